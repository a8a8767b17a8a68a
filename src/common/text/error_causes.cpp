// The causes of failed calls in the program's words.
#include "common/text/error_causes.hpp"

#include <cerrno>
#include <cstdio>

#include "common/text/cp850.hpp"

// An error with a case gets a string literal, valid for the whole run; the rest leave the switch
// for the numbered text at the end. Texts with an umlaut or ß carry the _cp suffix; plain ASCII
// ones need none, as their bytes are the same in code page 850.
const char* Error_Cause(int error) {
  switch (error) {
    case 0: return "unbekannt";
    case ENOENT: return "nicht vorhanden";
    case EACCES: return "keine Zugriffsberechtigung";
    case EPERM: return "nicht erlaubt";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger"_cp;
    case EDQUOT: return "Speicherkontingent des Benutzers erschöpft"_cp;
    case EFBIG: return "Datei zu groß"_cp;
    case EIO: return "Ein-/Ausgabefehler";
    case EROFS: return "Datenträger nur lesbar"_cp;
    case EISDIR: return "keine Datei, sondern ein Ordner";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    case ELOOP: return "symbolische Verweise im Kreis oder zu viele";
    case ENAMETOOLONG: return "Name zu lang";
    // ENOTSUP and EOPNOTSUPP are one number on Linux, so a further case for the latter would not
    // compile there.
    case ENOTSUP: return "keine gewöhnliche Datei oder vom Dateisystem nicht unterstützt"_cp;
    case EEXIST: return "Name schon vergeben";
    case ENOTEMPTY: return "Ordner nicht leer";
    case EBUSY: return "Datei oder Gerät belegt"_cp;
    case ETXTBSY: return "Datei wird gerade ausgeführt"_cp;
    case EXDEV: return "Ziel auf einem anderen Datenträger"_cp;
    case EMLINK: return "zu viele Verweise auf die Datei";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "Arbeitsspeicher erschöpft"_cp;
    case EAGAIN: return "vorübergehend nicht verfügbar"_cp;
    case EINTR: return "unterbrochen";
    case EINVAL: return "ungültige Angabe"_cp;
    case EBADF: return "Datei nicht geöffnet"_cp;
    case EBADMSG: return "Daten beschädigt"_cp;
    case ENXIO: return "Gerät nicht vorhanden"_cp;
    case ENODEV: return "Gerät nicht vorhanden oder nicht geeignet"_cp;
    case ENOSYS: return "vom System nicht unterstützt"_cp;
    case ESTALE: return "Datei auf dem Netzlaufwerk nicht mehr gültig"_cp;
    case ETIMEDOUT: return "Zeitüberschreitung"_cp;
    default: break;
  }
  // One buffer per thread, so that threads do not overwrite each other's text. The words take 17
  // characters and an int at most 11, which with the terminator makes 29 of the 40 bytes.
  thread_local char text[40];
  std::snprintf(text, sizeof text, "Systemfehler Nr. %d", error);
  return text;
}
