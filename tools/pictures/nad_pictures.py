"""The pictures of the national-annex pages (data/install/NAD).

EC5TruvaNads.bmp   nine stacked pieces of the timber page: EN 1995-1-1 Tables 3.1,
                   3.2 and 7.2, the partial factors, the crack factor, the w_net,fin
                   rule, the partial factor in fire, k_shape, and Table NA.1 index (b)
                   of the German annex
NAD_Func*.bmp      the Eurocode functions beside the option rows of the EC2 page
NAD-Kbws.bmp       the EN 1990 Annex A1 factor tables of the EC0 page (buildings)
NAD_bridge_*.bmp   the EN 1990 Annex A2 factor tables of the EC0 page (bridges)

Texts are drawn with the program's own raster fonts (host/src/fontdata.cpp), so
the pictures read as the page around them.  Cells under the page's number fields
stay empty; the field positions are those of src/annex/na_ec5_page.cpp,
na_ec0_page.cpp and ec2_page.cpp.  Pixels of the transparent colour let the page
show through.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

BLACK = (0, 0, 0)
GRID = (110, 110, 110)
BAND = (220, 236, 250)
WHITE = (255, 255, 255)
CREAM = (255, 251, 240)   # transparent colour of the timber picture

# Greek letters and signs: the positions of the viewer font that show them.
SYMBOLS = {"α": 0xE0, "β": 0xBB, "γ": 0xC0, "Δ": 0xA3, "ε": 0xBE, "η": 0xC1, "θ": 0xB0,
           "μ": 0xC6, "ν": 0xC7, "ρ": 0xCB, "σ": 0xCC, "τ": 0xD6, "φ": 0xDA, "χ": 0xBC,
           "ψ": 0xB8, "≤": 0xF3, "≥": 0xF2, "²": 0xFD, "³": 0xFA, "°": 0xF8, }

# lambda is not in the font: a small bitmap of its own (9 rows above the base line).
LAMBDA = ["0110000", "0001000", "0001000", "0000100", "0001100", "0010100", "0100010",
          "0100010", "1000001"]


class Fonts:
    def __init__(self):
        text = open(os.path.join(ROOT, "host", "src", "fontdata.cpp"), encoding="utf-8").read()
        self.fonts = {}
        for m in re.finditer(r"\{(0x[0-9A-Fa-f]+), (\d+), (\d+), (\d+), (\d+), (\d+), (true|false), "
                             r"kGlyphs_(\w+), kBits_\w+\}", text):
            code, name = int(m.group(1), 16), m.group(8)
            bits = re.search(r"kBits_%s\[\] = \{(.*?)\};" % name, text, re.S).group(1)
            bits = [int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]+", bits)]
            glyphs = re.search(r"kGlyphs_%s\[256\] = \{(.*?)\n\};" % name, text, re.S).group(1)
            glyphs = [tuple(int(v) for v in g) for g in
                      re.findall(r"\{(-?\d+), (-?\d+), (\d+), (\d+), (\d+), (\d+)\}", glyphs)]
            self.fonts[code] = (glyphs, bits, int(m.group(6)))

    @staticmethod
    def codes(s):
        out = []
        for ch in s:
            if ch in SYMBOLS:
                out.append(SYMBOLS[ch])
            elif ch == "λ":
                out.append(-1)
            else:
                out.append(ch.encode("cp850")[0])
        return out

    def width(self, s, font=0x1002):
        glyphs, _, space = self.fonts[font]
        w = sum(8 if c < 0 else glyphs[c][4] for c in self.codes(s))
        return max(0, w - space)

    def text(self, canvas, x, y, s, font=0x1002, colour=BLACK):
        """Text with its base line at y."""
        glyphs, bits, _ = self.fonts[font]
        for c in self.codes(s):
            if c < 0:
                for r, row in enumerate(LAMBDA):
                    for k, b in enumerate(row):
                        if b == "1":
                            canvas.set(x + k, y - 9 + r, colour)
                x += 8
                continue
            left, top, w, h, adv, off = glyphs[c]
            bpr = (w + 7) // 8
            for r in range(h):
                for k in range(w):
                    if bits[off + r * bpr + k // 8] & (0x80 >> (k % 8)):
                        canvas.set(x + left + k, y - top + r, colour)
            x += adv
        return x


FONTS = None


def fonts():
    global FONTS
    if FONTS is None:
        FONTS = Fonts()
    return FONTS


def T(c, x, y, s, font=0x1002, colour=BLACK):
    """Text; "_" starts an index (small font, 2 pixels lower) up to the next blank or "^",
    "^{...}" is an exponent (small font, 5 pixels higher)."""
    f = fonts()
    parts = re.split(r"(\^\{[^}]*\}|_[^ ^]+\^?)", s)
    for p in parts:
        if p.startswith("^{"):
            x = f.text(c, x + 1, y - 5, p[2:-1], 0x1006, colour) + 1
        elif p.startswith("_"):
            x = f.text(c, x + 1, y + 2, p[1:].rstrip("^"), 0x1006, colour)
        elif p:
            x = f.text(c, x, y, p, font, colour)
    return x


def hline(c, x1, x2, y, colour=GRID):
    c.line(x1, y, x2, y, colour)


def vline(c, x, y1, y2, colour=GRID):
    c.line(x, y1, x, y2, colour)


def field_cell(c, x, y, chars=5, bg=None):
    """Clears the place of a number field whose text starts at (x, y)."""
    c.rect(x - 7, y - 13, x + 7 * chars + 7, y + 5, bg if bg else c.bg)


class Pic:
    def __init__(self, w, h, bg):
        from make_pictures import Canvas
        self.c = Canvas(w, h, bg)
        self.c.bg = bg


# ---------------------------------------------------------------------------
# EC5: nine pieces in one picture.  Field rows (pixels below a piece's top) as in
# na_ec5_page.cpp; the picture stands at x 16 of the page.

EC5_PIECES = [(0, 130, 368), (142, 237, 368), (244, 304, 368), (310, 415, 368), (418, 541, 368),
              (540, 697, 376), (700, 829, 376), (832, 944, 376), (940, 1049, 376)]
PX = 16  # page x of the picture


def ec5_picture(path):
    c = Pic(376, 1050, CREAM).c

    def piece_frame(n, title):
        # Pieces 6 and 9 begin on rows the pieces above them end on: their
        # frames start below those rows, so that each piece shows whole.
        top, bottom, w = EC5_PIECES[n - 1]
        first = top if n == 1 else max(top, EC5_PIECES[n - 2][1] + 1)
        last = bottom - 1 if n == 9 else min(bottom, EC5_PIECES[n][0]) - 1
        c.frame(0, first, w - 1, last, GRID)
        c.rect(1, first + 1, w - 2, first + 15, BAND)
        T(c, 6, first + 12, title, 0x1002)
        return top

    # 1: Table 3.1, k_mod of solid timber (rows 18 apart from 48).
    top = piece_frame(1, "Tabelle 3.1 - Werte für k_mod^ (Vollholz, Brettschichtholz)")
    T(c, 6, top + 30, "KLED", 0x1002)
    for k, sc in enumerate(("NKL 1", "NKL 2", "NKL 3")):
        T(c, 94 - PX + k * 54 - 2, top + 30, sc)
    hline(c, 1, 366, top + 34)
    for d, name in enumerate(("ständig", "lang", "mittel", "kurz", "sehr kurz")):
        y = top + 48 + 18 * d
        T(c, 6, y, name)
        hline(c, 1, 366, y + 6)
    for x in (70, 130, 184, 238):
        vline(c, x, top + 18, top + 129)

    # 2: Table NA.1 index (b), the check box at page x 38, row 64.
    top = piece_frame(2, "DIN EN 1995-1-1/NA Tabelle NA.1, Index (b)")
    T(c, 6, top + 34, "Einwirkungen aus Wind und Schnee (Geländehöhe > 1000 m):")
    T(c, 6, top + 46, "k_mod^ als Mittel aus kurz und sehr kurz")
    T(c, 40, top + 64, "Index (b) anwenden: k_mod^ = (k_mod,kurz^ + k_mod,sehr_kurz^) / 2")
    T(c, 6, top + 84, "ohne Index (b): Zuordnung nach Tabelle NA.1 wie angegeben")

    # 3: Table 3.2, k_def (row 46, fields at page x 92, 146, 200).
    top = piece_frame(3, "Tabelle 3.2 - Werte für k_def^ (Vollholz)")
    for k, sc in enumerate(("NKL 1", "NKL 2", "NKL 3")):
        T(c, 92 - PX + k * 54 - 2, top + 30, sc)
    hline(c, 1, 366, top + 34)
    T(c, 6, top + 46, "k_def^")
    for x in (66, 126, 180, 234):
        vline(c, x, top + 18, top + 59)

    # 4: Table 7.2, limits l/n (rows 21 apart from 54; fields at page x 106, 170).
    top = piece_frame(4, "Tabelle 7.2 - Grenzwerte der Durchbiegungen")
    T(c, 106 - PX - 16, top + 30, "Einfeldträger")
    T(c, 170 - PX + 22, top + 30, "Kragträger")
    T(c, 106 - PX - 16, top + 40, "l /", 0x1002)
    T(c, 170 - PX + 22, top + 40, "l_k^ /", 0x1002)
    hline(c, 1, 366, top + 44)
    for k, name in enumerate(("w_inst^", "w_fin^", "w_net,fin^")):
        y = top + 54 + 21 * k
        T(c, 6, y, name)
        T(c, 106 - PX - 16, y, "l/")
        T(c, 170 - PX - 16, y, "l/")
        hline(c, 1, 366, y + 7)

    # 5: partial factors gamma_M (rows 56, 76, 100; fields at page x 201).
    top = piece_frame(5, "Tabelle 2.3 - Teilsicherheitsbeiwerte γ_M^")
    T(c, 6, top + 34, "Situation")
    T(c, 104, top + 34, "Baustoff")
    T(c, 201 - PX + 4, top + 34, "γ_M^", 0x1000)
    T(c, 250, top + 34, "(Auswahl)")
    hline(c, 1, 366, top + 40)
    T(c, 6, top + 56, "ständig und")
    T(c, 6, top + 68, "vorübergehend")
    T(c, 104, top + 56, "Vollholz")
    T(c, 104, top + 76, "Brettschichtholz")
    hline(c, 1, 366, top + 84)
    T(c, 6, top + 100, "außergewöhnlich")
    T(c, 104, top + 100, "alle Holzarten")
    vline(c, 98, top + 18, top + 122)
    vline(c, 170, top + 18, top + 122)

    # 6: crack factor (radio buttons at page x 114, rows 40 and 98; fields at 187, rows 60, 78).
    top = piece_frame(6, "6.1.7(2) Rissfaktor k_cr^ (wirksame Breite b_ef^ = k_cr^ b)")
    T(c, 114 - PX + 12, top + 40, "EN 1995-1-1:")
    T(c, 6, top + 60, "Voll-, Brettschichtholz")
    T(c, 6, top + 78, "andere Holzwerkstoffe")
    for y in (60, 78):
        T(c, 187 - PX - 38, top + y, "k_cr^ =")
    hline(c, 1, 374, top + 86)
    T(c, 114 - PX + 12, top + 98, "DIN EN 1995-1-1/NA:")
    T(c, 114 - PX + 12, top + 112, "k_cr^ = 2,0 / f_v,k^   Nadelholz")
    T(c, 114 - PX + 12, top + 124, "k_cr^ = 0,67          Laubholz")
    T(c, 114 - PX + 12, top + 136, "k_cr^ = 2,5 / f_v,k^   Brettschichtholz")
    T(c, 114 - PX + 12, top + 148, "k_cr^ = 1,0           sonstige")

    # 7: the w_net,fin rule (radio buttons at page x 160, rows 64 and 100).
    top = piece_frame(7, "7.2 Netto-Enddurchbiegung w_net,fin^ = w_inst^ + w_creep^ - w_c^")
    T(c, 6, top + 38, "w_inst^ aus der Kombination:")
    T(c, 160 - PX + 12, top + 64, "charakteristisch, Gl. (2.2) bis (2.5)")
    T(c, 160 - PX + 12, top + 100, "quasi-ständig (NA, Änderung A1)")
    hline(c, 1, 374, top + 82)

    # 8: partial factor in fire (row 84, field at page x 201).
    top = piece_frame(8, "EN 1995-1-2, 2.3(1) Teilsicherheitsbeiwert im Brandfall")
    T(c, 6, top + 40, "Bemessungswert der Festigkeit: f_d,fi^ = k_mod,fi^ k_fi^ f_k^ / γ_M,fi^")
    T(c, 6, top + 84, "alle Holzarten")
    T(c, 201 - PX - 40, top + 84, "γ_M,fi^ =")

    # 9: k_shape (rows 62, 84; fields at page x 290).
    top = piece_frame(9, "6.1.8 Torsion: τ_tor,d^ ≤ k_shape^ f_v,d^")
    T(c, 6, top + 40, "Rechteckquerschnitt:  k_shape^ = min( 1 + a h/b ; k_max^ )")
    T(c, 6, top + 62, "Beiwert a (h/b)")
    T(c, 6, top + 84, "Obergrenze k_max^")
    T(c, 290 - PX - 30, top + 62, "a =")
    T(c, 290 - PX - 40, top + 84, "k_max^ =")
    c.save_bmp(path)


# ---------------------------------------------------------------------------
# EC2: the functions beside the option rows, 177 x 46.

EC2_FUNCTIONS = {
    "NAD_Func1": ["k_2^ = x (0,6 + 0,0014/ε_cu2^)", "k_4^ = x (0,6 + 0,0014/ε_cu2^)"],
    "NAD_Func2a": ["ν_min^ = x k^{3/2} f_ck^^{1/2}", "(x = 0,035 nach EN 1992-1-1)"],
    "NAD_Func2b": ["ν = x (1 - f_ck^/250)", "(x = 0,6 nach EN 1992-1-1)"],
    "NAD_Func2c": ["ν_l,min^ = x k^{3/2} f_lck^^{1/2}", "(x = 0,030 nach EN 1992-1-1)"],
    "NAD_Func2d": ["ν_l^ = x η_1^ (1 - f_lck^/250)", "(x = 0,5 nach EN 1992-1-1)"],
    "NAD_Func3a": ["A_s,min^ = x N_Ed^ / f_yd^", "≥ min A_s,min^ A_c^"],
    "NAD_Func3b": ["A_s,vmin^ = x A_c^", "(x = 0,002 nach EN 1992-1-1)"],
    "NAD_Func4": ["λ_c^ zwischen unterem und", "oberem Grenzwert (3.3.3)"],
    "NAD_Func5": ["A_s,min^ = x f_ctm^/f_yk^ b_t^ d", "≥ 0,0013 b_t^ d"],
    "NAD_Func6": ["ρ_w,min^ = x f_ck^^{1/2} / f_yk^", "(x = 0,08 nach EN 1992-1-1)"],
    "NAD_Func7a": ["ν_1^ = x (1 - f_ck^/250)", "(x = 0,6 nach EN 1992-1-1)"],
    "NAD_Func7b": ["ν_1l^ = x η_1^ (1 - f_lck^/250)", "(x = 0,5 nach EN 1992-1-1)"],
    "NAD_Func8": ["λ_lim^ = x A B C / n^{1/2}", "(x = 20 nach EN 1992-1-1)"],
}


def ec2_function(path, lines):
    c = Pic(177, 46, WHITE).c
    c.frame(0, 0, 176, 45, GRID)
    T(c, 5, 17, lines[0], 0x1000)
    T(c, 5, 36, lines[1], 0x1002)
    c.save_bmp(path)


# ---------------------------------------------------------------------------
# EC0: factor tables, white transparent, rows 22 pixels apart.

BUILDING_KINDS = ["ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenl.",
                  "Zwang", "Vorspannung", "außergewöhnliche Einw.", "Erdbeben"]
BRIDGE_KINDS = ["ständige Lasten", "Vorspannung linear", "Vorspannung nichtlinear",
                "Vorspannung lokal", "Setzung linear", "Setzung nichtlinear", "Straßenverkehr",
                "Fußgängerverkehr", "Schienenverkehr gr11 bis gr31", "Schienenverkehr gr16, gr17",
                "veränderliche Lasten", "Lasten aus Bauausführung", "Temperatur",
                "außergewöhnliche Einwirkung", "Erdbeben"]
GROUP_TITLES = ["ständige und vorübergehende Bemessungssituation",
                "außergewöhnliche Bemessungssituation", "Erdbebenbemessungssituation",
                "Gebrauchstauglichkeit und Ermüdung"]


def factor_table(c, top, title, table, rows, first, width):
    """A partial-factor table: rows (y below top, label) with sup/inf fields."""
    c.rect(1, top + 1, width - 2, top + 18, (232, 244, 240))
    T(c, 8, top + 14, title, 0x1000)
    T(c, 8, top + 32, table)
    T(c, 8, first - 26, "Einwirkung")
    T(c, 262 - 2, first - 26, "γ_F,sup^", 0x1000)
    T(c, 321 - 2, first - 26, "γ_F,inf^", 0x1000)
    hline(c, 4, width - 5, first - 18)
    for y, label in rows:
        T(c, 8, y, label)
        hline(c, 4, width - 5, y + 8)
    vline(c, 250, first - 40, rows[-1][0] + 8)
    vline(c, 310, first - 40, rows[-1][0] + 8)


def psi_table(c, top, title, rows, first, width, head=("ψ_0^", "ψ_1^", "ψ_2^"), xs=(231, 281, 331)):
    c.rect(1, top + 1, width - 2, top + 18, (232, 244, 240))
    T(c, 8, top + 14, title, 0x1000)
    T(c, 8, first - 26, "Einwirkung")
    for h, x in zip(head, xs):
        T(c, x + 4, first - 26, h, 0x1000)
    hline(c, 4, width - 5, first - 18)
    for y, label in rows:
        T(c, 8, y, label)
        hline(c, 4, width - 5, y + 8)
    for x in xs:
        vline(c, x - 10, first - 40, rows[-1][0] + 8)


def ec0_buildings(path):
    # Placed at page (0, 30); field rows in page y as in na_ec0_page.cpp.
    c = Pic(520, 1501, WHITE).c
    Y = lambda page_y: page_y - 30
    groups = [(124, range(5)), (369, range(6)), (613, [0, 1, 2, 3, 4, 6]), (861, range(5))]
    titles = ["Tabelle A1.2(B) - ständige und vorübergehende Situation",
              "Tabelle A1.3 - außergewöhnliche Bemessungssituation",
              "Tabelle A1.3 - Erdbebenbemessungssituation",
              "Tabelle A1.4 - Gebrauchstauglichkeit und Ermüdung"]
    for g, (first, kinds) in enumerate(groups):
        rows = [(Y(first + 22 * k if k < 5 else 745), BUILDING_KINDS[k]) for k in kinds]
        if g == 1:
            rows = [(Y(first + 22 * k), BUILDING_KINDS[k]) for k in kinds]
        factor_table(c, Y(first) - 70, "Teilsicherheitsbeiwerte", titles[g], rows, Y(first), 380)
    labels = ["Wohn-, Büroräume (A, B)", "Versammlung, Verkauf (C, D)", "Lagerräume (E)",
              "Fahrzeuge bis 30 kN (F)", "Fahrzeuge bis 160 kN (G)", "Dächer (H)",
              "Schnee/Eis bis 1000 m", "Schnee/Eis über 1000 m", "Wind", "Temperatur",
              "Baugrundsetzungen", "sonstige Einwirkungen"]
    rows = []
    for k, label in enumerate(labels):
        gap = 0 if k <= 2 else 1 if k <= 5 else 2
        rows.append((Y(1113 + 22 * (k + gap)), label))
    psi_table(c, Y(1113) - 70, "Tabelle A1.1 - Kombinationsbeiwerte ψ", rows, Y(1113), 430,
              ("ψ_0^", "ψ_1^", "ψ_2^", "ψ_2,E^"), (231, 281, 331, 381))
    c.save_bmp(path)


def ec0_bridge_factors(path, height, title, kinds, extra):
    c = Pic(382, height + 1, WHITE).c
    rows = [(94 + 22 * k, BRIDGE_KINDS[k]) for k in range(11)] + [(358, BRIDGE_KINDS[12])]
    if extra is not None:
        rows.append((380, BRIDGE_KINDS[extra]))
    factor_table(c, 0, "Teilsicherheitsbeiwerte (Brücken)", title, rows, 94, 382)
    c.save_bmp(path)


def ec0_bridge_psi(path, height, title, labels, first, second=None, a_rows=None):
    c = Pic(382, height + 1, WHITE).c
    rows = []
    for r, label in enumerate(labels):
        y = first + 22 * r if second is None or r <= 8 else second + 22 * (r - 9)
        rows.append((y, label))
    psi_table(c, 0, title, rows, first, 382)
    if a_rows:
        for r in (0, 1, 8):
            T(c, 281 + 10, rows[r][0], "a", 0x1000)
        T(c, 8, a_rows[0] - 24, "Faktor a (Anmerkung zu Tabelle A2.3):")
        for t, y in enumerate(a_rows):
            T(c, 8, y, ("1 Gleis belastet", "2 Gleise belastet", "3 und mehr Gleise")[t])
            T(c, 281 - 26, y, "a =")
    c.save_bmp(path)


ROAD = ["gr1a Doppelachse (TS)", "gr1a Flächenlast (UDL)", "gr1a Geh- und Radweg",
        "gr1b Einzelachse", "gr2 Horizontalkräfte", "gr3 Gehwegbelastung",
        "gr4 Menschengedränge (LM4)", "gr5 Spezialfahrzeuge (LM5)", "Wind F_Wk^",
        "Temperatur T_k^", "Baugrundsetzungen", "Temperaturlasten", "Schneelasten (Bauzeit)",
        "Lasten aus Bauausführung Q_c^"]
FOOT = ["gr1", "Q_fwk^", "gr2", "F_Wk^", "T_k^", "Q_Sn,k^ (Bauzeit)", "Q_c^"]
RAIL = ["LM 71", "SW/0", "SW/2", "Unbeladener Zug", "HSLM", "Seitenstoß", "Dienstwege",
        "Betriebslastenzug", "Horizontaler Erddruck", "Aerodynamische Einwirkungen",
        "gr11 (LM 71 + SW/0)", "gr12 (LM 71 + SW/0)", "gr13 (Bremsen/Anfahren)",
        "gr14 (Zentrifugalkraft)", "gr15 (unbeladener Zug)", "gr16 (SW/2)", "gr17 (SW/2)",
        "gr21 (LM 71 + SW/0)", "gr22 (LM 71 + SW/0)", "gr23 (Bremsen/Anfahren)",
        "gr24 (Zentrifugalkraft)", "gr26 (SW/2)", "gr27 (SW/2)", "gr31 (LM 71 + SW/0)",
        "Aerodynamische Einwirkungen", "Instandhaltung Dienstgehwege", "F_Wk^", "F_W^**",
        "T_k^", "Q_Sn,k^ (Bauzeit)", "Q_c^"]


def main():
    nad = os.path.join(ROOT, "data", "install", "NAD")
    ec5_picture(os.path.join(nad, "EC5TruvaNads.bmp"))
    for name, lines in EC2_FUNCTIONS.items():
        ec2_function(os.path.join(nad, name + ".bmp"), lines)
    ec0_buildings(os.path.join(nad, "NAD-Kbws.bmp"))
    tables = [("NAD_bridge_str_b", 375, "Tabelle A2.4(B) - ständige/vorübergehende Situation", None),
              ("NAD_bridge_ausser", 400, "Tabelle A2.5 - außergewöhnliche Situation", 13),
              ("NAD_bridge_erdbeben", 400, "Tabelle A2.5 - Erdbebensituation", 14),
              ("NAD_bridge_gebrauch", 375, "Tabelle A2.6 - Gebrauchstauglichkeit", None)]
    for name, height, title, extra in tables:
        ec0_bridge_factors(os.path.join(nad, name + ".bmp"), height, title, None, extra)
    ec0_bridge_psi(os.path.join(nad, "NAD_bridge_str_psi.bmp"), 400,
                   "Tabelle A2.1 - ψ-Beiwerte Straßenbrücken", ROAD, 75)
    ec0_bridge_psi(os.path.join(nad, "NAD_bridge_fuss_psi.bmp"), 241,
                   "Tabelle A2.2 - ψ-Beiwerte Fußgängerbrücken", FOOT, 75)
    ec0_bridge_psi(os.path.join(nad, "NAD_bridge_bahn_psi.bmp"), 864,
                   "Tabelle A2.3 - ψ-Beiwerte Eisenbahnbrücken", RAIL, 75, 291, (805, 827, 849))


if __name__ == "__main__":
    import sys
    sys.path.insert(0, HERE)
    main()
