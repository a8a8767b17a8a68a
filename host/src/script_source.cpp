// The headless event source: events come from a script file, time advances
// only by the script ("wait") and by SleepMs.
//
// The whole script is read and checked when the source opens; a bad line
// ends the run with kScriptErrorExit and a message naming the line. The
// lines are taken in order: events are delivered at once, "wait MS" makes
// everything after it due MS later, "answer" and "expect" lines are also
// read ahead by the questions and message boxes that come before the next
// event.

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/regular_file.h"
#include "screen.hpp"

namespace host::internal {

namespace {

// A script is a few thousand lines at most; a larger file is no script.
constexpr std::size_t kScriptMax = 16u * 1024 * 1024;

// One step of the script. The kind decides which member counts: Ev uses ev, Answer and Wait use
// value, Expect and Snapshot use text. A script line can give several items, as click and type do.
struct Item {
  enum Kind { Ev, Answer, Expect, Wait, Snapshot } kind = Ev;
  Event ev;
  int value = 0;
  std::string text;
};

struct KeyName {
  const char* name;
  int code;
};

// The codes from F1 on lie above 0xFF, so they cannot be mistaken for the byte values that a type
// line sends as keys.
constexpr KeyName kKeyNames[] = {
    {"ENTER", 0x0D},     {"ESC", 0x1B},    {"TAB", 0x09},   {"BACKSPACE", 0x08},
    {"F1", 0x13B},       {"F2", 0x13C},    {"F3", 0x13D},   {"F4", 0x13E},
    {"F5", 0x13F},       {"F6", 0x140},    {"F7", 0x141},   {"F8", 0x142},
    {"F9", 0x143},       {"F10", 0x144},   {"F11", 0x185},  {"F12", 0x186},
    {"UP", 0x148},       {"DOWN", 0x150},  {"LEFT", 0x14B}, {"RIGHT", 0x14D},
    {"HOME", 0x147},     {"END", 0x14F},   {"PGUP", 0x149}, {"PGDN", 0x151},
    {"DEL", 0x153},      {"INS", 0x152},
};

[[noreturn]] void ScriptError(const std::string& path, int line, const std::string& what) {
  char head[64];
  std::snprintf(head, sizeof head, ", line %d: ", line);
  std::string msg = "script " + path + head + what;
  std::fprintf(stderr, "host: %s\n", msg.c_str());
  TranscriptLine(msg);
  ExitProcess(kScriptErrorExit);
}

// Splits a line into words; a word starting with '"' runs to the closing
// quote (\" and \\ inside). Returns false on an unterminated quote.
bool SplitLine(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted) {
  // words and quoted grow in step: type "a b" gives two words with the flags false and true. The
  // flags let ParseLine tell a quoted text from a bare word.
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash before any other character is kept as it stands.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          w += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          w += d;
        }
      }
      if (!closed) return false;
      // An empty pair of quotes still counts as a word, so an empty text can be given.
      words->push_back(w);
      quoted->push_back(true);
      continue;
    }
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    words->push_back(line.substr(start, i - start));
    quoted->push_back(false);
  }
  return true;
}

// Accepts a decimal number that fills the whole word and lies in lo..hi; *out is left alone
// otherwise. The bounds must themselves fit an int, because the value is narrowed after the check.
bool ParseInt(const std::string& s, long lo, long hi, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old value would reject a
  // good number.
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// Names are tried first, in any case of letters; then a hexadecimal code up to 0x1FF, which covers
// the whole table. Thus f1 gives 0x13B and 0x41 gives 65.
bool ParseKey(const std::string& s, int* code) {
  for (const auto& k : kKeyNames)
    if (strcasecmp(k.name, s.c_str()) == 0) {
      *code = k.code;
      return true;
    }
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    char* end = nullptr;
    long v = std::strtol(s.c_str() + 2, &end, 16);
    if (*end == '\0' && v >= 0 && v <= 0x1FF) {
      *code = static_cast<int>(v);
      return true;
    }
  }
  return false;
}

// UTF-8 text to code page 850 bytes; false (with the offending code point)
// when a character has no byte or the UTF-8 is malformed.
bool TextToCp850(const std::string& text, std::string* out, char32_t* bad) {
  // The lead byte gives the length and the top bits, each following byte adds six more: C3 BC
  // becomes 0x03 * 64 + 0x3C = U+00FC. Malformed input is reported as U+FFFD. Bytes are appended
  // to *out, so a failure leaves those converted before it.
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { *bad = 0xFFFD; return false; }
    // Checked before the loop below, which would otherwise read past the end of a cut-off
    // character.
    if (i + len > text.size()) { *bad = 0xFFFD; return false; }
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) { *bad = 0xFFFD; return false; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    int b = cp850::FromUnicode(cp);
    if (b < 0) { *bad = cp; return false; }
    *out += static_cast<char>(b);
    i += len;
  }
  return true;
}

// Letters, digits, '_', '-' and '.' leave no way to write a folder separator. Five characters are
// the least that put something before ".png", and they keep the pointer to the last four inside
// the string.
bool IsPlainPngName(const std::string& s) {
  if (s.size() < 5 || s[0] == '.') return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return strcasecmp(s.c_str() + s.size() - 4, ".png") == 0;
}

// Plays the items in order on a clock of its own. pos_ is the next item, now_ the script time and
// due_ the time from which that item may be taken. The list does not grow after loading, so
// references into it stay valid.
class ScriptSource final : public EventSource {
 public:
  explicit ScriptSource(const std::string& path) : path_(path) {
    if (!path.empty()) Load();
  }

  // A negative timeout waits without limit. With now_ at 100 and a "wait 50" taken, due_ is 150:
  // Next(20) moves the clock to 120 and times out, a following Next(30) reaches 150 and goes on
  // with the item there.
  Status Next(int timeout_ms, Event* out) override {
    long long deadline = timeout_ms < 0 ? -1 : now_ + timeout_ms;
    for (;;) {
      // Tested before the due time, so a wait on the last line does not move the clock.
      if (pos_ >= items_.size()) return Status::Exhausted;
      if (due_ > now_) {
        if (deadline >= 0 && due_ > deadline) {
          now_ = deadline;
          return Status::Timeout;
        }
        now_ = due_;
      }
      const Item& it = items_[pos_++];
      if (it.kind == Item::Ev) {
        *out = it.ev;
        return Status::Event;
      }
      Take(it);
    }
  }

  // Leaves the clock alone and stops at an item not yet due. Lines before the next event are
  // carried out even when the result is false; an event of another kind stays for Next.
  bool TakeKeyIfNext(Event* out) override {
    while (pos_ < items_.size() && due_ <= now_) {
      const Item& it = items_[pos_];
      if (it.kind == Item::Ev) {
        if (it.ev.kind != EventKind::Key) return false;
        *out = it.ev;
        ++pos_;
        return true;
      }
      ++pos_;
      Take(it);
    }
    return false;
  }

  // The same walk as TakeKeyIfNext, for a close request, which is used up when found.
  bool TakeWaitingClose() override {
    while (pos_ < items_.size() && due_ <= now_) {
      const Item& it = items_[pos_];
      if (it.kind == Item::Ev) {
        if (it.ev.kind != EventKind::Close) return false;
        ++pos_;
        return true;
      }
      ++pos_;
      Take(it);
    }
    return false;
  }

  bool AtEnd() override { return pos_ >= items_.size(); }
  long long Now() override { return now_; }
  // Sleeping may pass due_; the waiting item is then simply due at once.
  void Sleep(int ms) override {
    if (ms > 0) now_ += ms;
  }

  // 1 for yes, 0 for no, -1 when the script has no answer ready.
  int TakeAnswer() override {
    ReadAhead();
    if (answers_.empty()) return -1;
    int a = answers_.front();
    answers_.pop_front();
    return a;
  }

  bool TakeExpectation(std::string* text) override {
    ReadAhead();
    if (expects_.empty()) return false;
    *text = expects_.front();
    expects_.pop_front();
    return true;
  }

 private:
  // The whole script, read only from a regular file of bounded size: the
  // open of a FIFO would wait for a writer, a device such as /dev/zero
  // would be read without end.
  void Load() {
    std::string text;
    char cause[160] = "";
    // The cause is in code page 850 and is turned to UTF-8 for the message.
    if (!Read_Regular_File(path_.c_str(), kScriptMax, &text, cause, sizeof cause))
      ScriptError(path_, 0, "cannot be read: " + cp850::ToUtf8(cause));
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      // Blank and comment lines are counted too, so the number matches the line in the file. A
      // last line without a newline is parsed as well.
      ParseLine(text.substr(start, end - start), ++number);
      start = end + 1;
    }
  }

  void AddEvent(const Event& ev) {
    Item it;
    it.ev = ev;
    items_.push_back(it);
  }

  // Checks one line and appends its items. bad does not return, so the code after each check can
  // rely on it having passed.
  void ParseLine(const std::string& line, int number) {
    std::vector<std::string> w;
    std::vector<bool> q;
    if (!SplitLine(line, &w, &q)) ScriptError(path_, number, "unterminated quote: " + line);
    // A '#' starts a comment only as the first character of the line's first word; after a command
    // it is an extra word and is refused.
    if (w.empty() || (!q[0] && w[0][0] == '#')) return;
    auto bad = [&](const char* why) { ScriptError(path_, number, std::string(why) + ": " + line); };
    const std::string& cmd = w[0];
    std::size_t n = w.size();
    Event ev;
    Item it;
    if (cmd == "move" || cmd == "click" || cmd == "press" || cmd == "release") {
      bool allow_button = cmd != "move";
      if (n < 3 || n > (allow_button ? 4u : 3u)) bad("expected X Y");
      if (!ParseInt(w[1], -100000, 100000, &ev.x) || !ParseInt(w[2], -100000, 100000, &ev.y))
        bad("bad coordinate");
      ev.button = 1;
      if (n == 4) {
        if (w[3] == "right") ev.button = 2;
        else if (w[3] != "left") bad("expected left or right");
      }
      if (cmd == "move") {
        ev.kind = EventKind::Move;
        ev.button = 0;
        AddEvent(ev);
      } else if (cmd == "press" || cmd == "release") {
        ev.kind = cmd == "press" ? EventKind::Press : EventKind::Release;
        AddEvent(ev);
      } else {
        // A click is two items, so two calls of Next are needed to deliver it.
        ev.kind = EventKind::Press;
        AddEvent(ev);
        ev.kind = EventKind::Release;
        AddEvent(ev);
      }
    } else if (cmd == "wheel") {
      if (n != 2 || !ParseInt(w[1], -1000, 1000, &ev.wheel) || ev.wheel == 0)
        bad("expected a non-zero wheel step");
      ev.kind = EventKind::Wheel;
      AddEvent(ev);
    } else if (cmd == "key") {
      if (n != 2 || !ParseKey(w[1], &ev.key)) bad("unknown key");
      ev.kind = EventKind::Key;
      AddEvent(ev);
    } else if (cmd == "type") {
      if (n != 2 || !q[1]) bad("expected a quoted text");
      std::string bytes;
      char32_t cp = 0;
      if (!TextToCp850(w[1], &bytes, &cp)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "character U+%04X not in code page 850", unsigned(cp));
        bad(buf);
      }
      // One key event per byte. The unsigned type keeps bytes above 0x7F positive: U+00FC is byte
      // 0x81 and arrives as key 129.
      for (unsigned char b : bytes) {
        ev.kind = EventKind::Key;
        ev.key = b;
        AddEvent(ev);
      }
    } else if (cmd == "button") {
      if (n != 2 || !ParseInt(w[1], 1, 1000000000, &ev.element)) bad("expected an event id");
      ev.kind = EventKind::Element;
      AddEvent(ev);
    } else if (cmd == "tree") {
      if (n != 3 || (w[1] != "click" && w[1] != "toggle") || !q[2])
        bad("expected click or toggle and a quoted text");
      char32_t cp = 0;
      if (!TextToCp850(w[2], &ev.text, &cp)) bad("text not in code page 850");
      ev.kind = EventKind::TreeItem;
      // The key member carries the choice here: 1 for toggle, 0 for click.
      ev.key = w[1] == "toggle" ? 1 : 0;
      ev.utf8 = w[2];
      AddEvent(ev);
    } else if (cmd == "cell") {
      if (n != 5 || !q[4] || !ParseInt(w[1], 1, 1000000000, &ev.element) ||
          !ParseInt(w[2], 0, 1000000, &ev.row) || !ParseInt(w[3], 0, 1000, &ev.column))
        bad("expected ID ROW COLUMN and a quoted text");
      char32_t cp = 0;
      if (!TextToCp850(w[4], &ev.text, &cp)) bad("text not in code page 850");
      ev.kind = EventKind::Cell;
      ev.utf8 = w[4];
      AddEvent(ev);
    } else if (cmd == "answer") {
      if (n != 2 || (w[1] != "yes" && w[1] != "no")) bad("expected yes or no");
      it.kind = Item::Answer;
      it.value = w[1] == "yes" ? 1 : 0;
      items_.push_back(it);
    } else if (cmd == "close") {
      if (n != 1) bad("close takes nothing");
      ev.kind = EventKind::Close;
      AddEvent(ev);
    } else if (cmd == "signal") {
      if (n != 2) bad("expected INT, ABRT or FPE");
      // The signal number travels in key; nothing is raised here.
      if (w[1] == "INT") ev.key = SIGINT;
      else if (w[1] == "ABRT") ev.key = SIGABRT;
      else if (w[1] == "FPE") ev.key = SIGFPE;
      else bad("expected INT, ABRT or FPE");
      ev.kind = EventKind::Signal;
      AddEvent(ev);
    } else if (cmd == "wait") {
      // At most 86400000 ms, which is one day.
      if (n != 2 || !ParseInt(w[1], 0, 86400000, &it.value)) bad("expected milliseconds");
      it.kind = Item::Wait;
      items_.push_back(it);
    } else if (cmd == "snapshot") {
      if (n != 2 || !IsPlainPngName(w[1])) bad("expected a plain NAME.png");
      it.kind = Item::Snapshot;
      it.text = w[1];
      items_.push_back(it);
    } else if (cmd == "expect") {
      if (n != 2 || !q[1]) bad("expected a quoted text");
      it.kind = Item::Expect;
      it.text = w[1];
      items_.push_back(it);
    } else {
      bad("unknown command");
    }
  }

  // Carries out a line that is not an event.
  void Take(const Item& it) {
    switch (it.kind) {
      case Item::Answer: answers_.push_back(it.value); break;
      case Item::Expect: expects_.push_back(it.text); break;
      // Counted from the clock when the line is taken. Next reaches the due time before it takes a
      // second wait, so "wait 10" and "wait 20" add up to 30.
      case Item::Wait: due_ = now_ + it.value; break;
      case Item::Snapshot: {
        // An empty path is noted as failed in the transcript and the run goes on; a failed write
        // to a real path ends it.
        std::string path = OutputPath(it.text);
        bool ok = !path.empty() && WriteScreenPng(path);
        TranscriptLine("snapshot " + it.text + (ok ? "" : " failed"));
        // The output folder takes no more: the old snapshot stays, and the
        // run ends saying which file and why.
        if (!ok && !path.empty())
          EndForOutputFailure(LastOutputFailure().path, LastOutputFailure().error);
        break;
      }
      case Item::Ev: break;
    }
  }

  // Answers and expectations that stand before the next event or wait.
  void ReadAhead() {
    // due_ is not looked at: once a wait has been taken, the answers behind it can be read before
    // its time is up. A snapshot stops the reading as well.
    while (pos_ < items_.size() &&
           (items_[pos_].kind == Item::Answer || items_[pos_].kind == Item::Expect))
      Take(items_[pos_++]);
  }

  std::string path_;
  std::vector<Item> items_;
  std::size_t pos_ = 0;
  // Milliseconds of script time, starting at 0; it does not follow the real clock.
  long long now_ = 0;
  long long due_ = 0;
  // Filled in script order by Take. An answer stays queued until a question asks for it, even when
  // events are delivered in between.
  std::deque<int> answers_;
  std::deque<std::string> expects_;
};

}  // namespace

// The constructor reads and checks the script, so a bad line ends the process here, before the
// first event.
std::unique_ptr<EventSource> MakeScriptSource(const std::string& path) {
  return std::make_unique<ScriptSource>(path);
}

}  // namespace host::internal
