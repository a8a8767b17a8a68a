#!/usr/bin/env python3
"""Draws the pictures of the dialogs that the other two scripts leave out.

Writes, relative to the repository root (each picture is drawn at the size
of the place the dialog gives it; the host draws a picture from its top-left
corner and cuts it at the place's edges):

data/private/bmp46 (staircase loads sheet)
  ZOLV_046_pod.bmp     416 x 61  the landing supports in plan: three sides,
                                 the two side edges, the end edge only
  ZOLV_046_podk.bmp    416 x 61  a landing carried over consoles: the console
                                 strip of width b along the joint, in plan
  ZOLV_046_lkons.bmp   226 x 141 the load console of a landing carrying the end
                                 of a flight, with its strut-and-tie model
  ZOLV_046_akons.bmp   241 x 141 the support console at the end of a flight,
  ZOLV_046_akons0.bmp            indirect and direct load introduction
                       (the three models are those of the document's symbols
                       data/install/symbols/*KONSOLE*.OCM, drawn from them)
data/private (found through the resource folders)
  EC_button.bmp        80 x 32   the button of the national annexes: inactive
                                 cell at x 0, active cell at x 40
  zql_mat1..4.bmp      264 x 111 stress-strain laws of the free materials:
                                 concrete to the 1988 code (1) and the newer
                                 codes (3), steel likewise (2, 4)
  edt_brand.bmp        61 x 45   a column section exposed on four sides
  edt_brand_1.bmp      61 x 45   a beam section exposed at top and bottom
  edt_flammo.bmp       160 x 15  a row of flames over a top face
  edt_flamme.bmp       160 x 51  flames at a bottom or side face (rows of
                                 flames 17 pixels apart, so that a narrow or a
                                 low place shows whole flames)
  Save_PSC_Data.bmp    121 x 173 the data-set store's tabs: saving into,
  Load_PSC_Data.bmp    139 x 173 loading from and working on the store
  Work_PSC_Data.bmp    156 x 163
data/install/NAD
  EuroFlags.bmp        26 x 380  twenty flag cells of 19 rows (flag code c from
                                 row 19 c); 18 Germany, 19 the EC standard values,
                                 17 the sets of input files, 0 to 16 below
  Buttons.bmp          80 x 640  button strip; rows 435 cancel (20 x 20),
                                 458 ok (20 x 21), 577 pointer (42 x 8), 587 edit
                                 (9 x 7), 598 choose a document (40 x 41); inactive
                                 cell at x 0, active cell beside it
data/install/tools (design-options pages)
  bemop_fcd.bmp        215 x 84  parabola-rectangle law of concrete
  bemop_fyk.bmp        215 x 80  bilinear law of reinforcing steel
  stbemop_<kind>.bmp   210 x 250 the member sections with their reinforcement:
                                 PBu flanged beam (flange on top), PBo flanged
                                 beam (flange at the bottom), R rectangle,
                                 Kv circle, Kw circle with helix, Kr ring,
                                 DT double-T; 1x bars at top and bottom, 2x bars
                                 on all four sides, FW with the effective width
  stbemop_Wand.bmp     210 x 181 a wall with its outer and inner bars,
  stbemop_Wand2.bmp              and with the horizontal bars as a second layer

Run from anywhere: python3 tools/pictures/make_dialog_pictures.py (standard
library only, deterministic).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import FONT, ROOT, Canvas  # noqa: E402
from make_option_pictures import disc, thick_line  # noqa: E402

WHITE = (255, 255, 255)
PAPER = (255, 251, 240)        # background of the sheets and of the data-set list
BLACK = (0, 0, 0)
CONCRETE = (200, 200, 200)
STEEL = (200, 0, 0)
DIM = (0, 0, 160)
GREY = (128, 128, 128)
PALE = (225, 225, 225)
LAW = (0, 110, 0)

# Glyphs beyond the buttons' capitals: small letters, Greek, punctuation.
GLYPHS = dict(FONT)
GLYPHS.update({
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "b": ["10000", "10000", "10110", "11001", "10001", "10001", "11110"],
    "c": ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "f": ["00110", "01001", "01000", "11100", "01000", "01000", "01000"],
    "k": ["10000", "10000", "10010", "10100", "11000", "10100", "10010"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "w": ["00000", "00000", "10001", "10001", "10101", "10101", "01010"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "s": ["00000", "00000", "01110", "10000", "01110", "00001", "11110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "u": ["00000", "00000", "10001", "10001", "10001", "10011", "01101"],
    "y": ["00000", "10001", "10001", "01111", "00001", "10001", "01110"],
    "\u03b5": ["00000", "00000", "01111", "10000", "01110", "10000", "01111"],  # epsilon
    "\u03c3": ["00000", "00000", "01111", "10010", "10001", "10001", "01110"],  # sigma
    "\u03b2": ["01110", "10001", "10010", "10110", "10001", "11001", "10110"],  # beta
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "'": ["00100", "00100", "01000", "00000", "00000", "00000", "00000"],
})


def text(c, x, y, s, colour=BLACK):
    """Writes s with its top row at y; "_" starts a subscript (3 rows lower,
    to the end of the text)."""
    dy = 0
    for ch in s:
        if ch == "_":
            dy = 3
            continue
        for r, row in enumerate(GLYPHS[ch]):
            for k, bit in enumerate(row):
                if bit == "1":
                    c.set(x + k, y + dy + r, colour)
        x += 6


def text_width(s):
    return 6 * len(s.replace("_", "")) - 1


def arrow(c, x1, y1, x2, y2, colour, head=5):
    """A line with a filled head at (x2, y2)."""
    c.line(x1, y1, x2, y2, colour)
    a = math.atan2(y2 - y1, x2 - x1)
    pts = [(x2, y2)]
    for s in (-1, 1):
        pts.append((int(round(x2 - head * math.cos(a + s * 0.45))),
                    int(round(y2 - head * math.sin(a + s * 0.45)))))
    c.polygon(pts, colour, colour)


def dashed(c, x1, y1, x2, y2, colour, on=4, off=3):
    n = max(abs(x2 - x1), abs(y2 - y1))
    for i in range(0, n + 1):
        if i % (on + off) < on:
            c.set(int(round(x1 + (x2 - x1) * i / n)), int(round(y1 + (y2 - y1) * i / n)), colour)


def circle(c, cx, cy, r, colour):
    n = max(16, int(2 * math.pi * r))
    for i in range(n):
        a = 2 * math.pi * i / n
        c.set(int(round(cx + r * math.cos(a))), int(round(cy + r * math.sin(a))), colour)


def filled_circle(c, cx, cy, r, colour):
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r:
                c.set(cx + dx, cy + dy, colour)


def hatch(c, x1, y1, x2, y2, colour, step=4):
    """Diagonal hatching of a rectangle (a wall or a support band)."""
    for k in range(-(y2 - y1), x2 - x1 + 1, step):
        for t in range(0, y2 - y1 + 1):
            x = x1 + k + t
            if x1 <= x <= x2:
                c.set(x, y2 - t, colour)


# ---------------------------------------------------------------------------
# Staircase loads sheet.

def landing_plan(c, x0, y0, supported):
    """A landing in plan with the flight arriving from the left; supported is
    a set of "top", "bottom" and "end" (the edge opposite the flight)."""
    lx1, ly1, lx2, ly2 = x0 + 40, y0, x0 + 110, y0 + 36
    c.rect(lx1, ly1, lx2, ly2, CONCRETE)
    c.frame(lx1, ly1, lx2, ly2, BLACK)
    fx1, fy1, fy2 = x0 + 2, y0 + 8, y0 + 28
    c.rect(fx1, fy1, lx1, fy2, PALE)
    c.frame(fx1, fy1, lx1, fy2, BLACK)
    for x in range(fx1 + 6, lx1, 6):
        c.line(x, fy1, x, fy2, GREY)
    if "top" in supported:
        c.rect(lx1, ly1 - 5, lx2 + (5 if "end" in supported else 0), ly1 - 1, PALE)
        hatch(c, lx1, ly1 - 5, lx2 + (5 if "end" in supported else 0), ly1 - 1, BLACK)
    if "bottom" in supported:
        c.rect(lx1, ly2 + 1, lx2 + (5 if "end" in supported else 0), ly2 + 5, PALE)
        hatch(c, lx1, ly2 + 1, lx2 + (5 if "end" in supported else 0), ly2 + 5, BLACK)
    if "end" in supported:
        c.rect(lx2 + 1, ly1, lx2 + 5, ly2, PALE)
        hatch(c, lx2 + 1, ly1, lx2 + 5, ly2, BLACK)


def landing_supports(path):
    c = Canvas(416, 61, WHITE)
    for i, (label, sides) in enumerate((("DREISEITIG", {"top", "bottom", "end"}),
                                        ("ZWEISEITIG", {"top", "bottom"}),
                                        ("EINSEITIG", {"end"}))):
        x0 = 10 + i * 140
        landing_plan(c, x0, 8, sides)
        text(c, x0 + 75 - text_width(label) // 2, 52, label, GREY)
    c.save_bmp(path)


def landing_consoles(path):
    c = Canvas(416, 61, WHITE)
    x0 = 150
    landing_plan(c, x0, 8, {"top", "bottom", "end"})
    # The console strip along the joint, on the landing's side.
    jx = x0 + 40
    c.rect(jx + 1, 9, jx + 12, 43, (235, 200, 200))
    for y in range(11, 43, 4):
        c.line(jx + 2, y, jx + 11, y, STEEL)
    c.frame(jx, 8, jx + 12, 44, STEEL)
    # Its width b, dimensioned below the landing.
    yd = 55
    c.line(jx, 46, jx, yd + 2, DIM)
    c.line(jx + 12, 46, jx + 12, yd + 2, DIM)
    arrow(c, jx - 12, yd, jx, yd, DIM, 4)
    arrow(c, jx + 24, yd, jx + 12, yd, DIM, 4)
    text(c, jx + 28, yd - 4, "b", DIM)
    c.save_bmp(path)


def read_ocm(path):
    """The drawing records of a document symbol (centimetres, y downwards)."""
    with open(path) as f:
        lines = f.read().split("\n")
    records = []
    for line in lines[1:]:
        v = line.split()
        if not v or v[0] == "-1":
            break
        records.append([float(t) for t in v])
    return records


def draw_ocm(c, records, scale, ox, oy):
    colour, width, solid = BLACK, 1, True
    px = lambda x, y: (int(round(ox + x * scale)), int(round(oy + y * scale)))  # noqa: E731
    for r in records:
        kind = int(r[0])
        if kind == 50:
            colour = tuple(int(v) for v in r[1:4])
        elif kind == 6:
            width = max(1, int(round(r[1] * scale)))
        elif kind == 20:
            solid = int(r[1]) != 0
        elif kind == 18:
            n = int(r[1])
            pts = [px(r[2 + 2 * i], r[3 + 2 * i]) for i in range(n)]
            c.polygon(pts, colour if solid else WHITE, colour if solid else WHITE)
        elif kind == 1:
            (x1, y1), (x2, y2) = px(r[1], r[2]), px(r[3], r[4])
            if width > 1:
                thick_line(c, x1, y1, x2, y2, colour, width)
            else:
                c.line(x1, y1, x2, y2, colour)
        elif kind == 19:
            x, y = px(r[1], r[2])
            filled_circle(c, x, y, max(2, int(round(r[3] * scale))), colour)


def console(path, symbol, size):
    """A console picture drawn from its document symbol, fitted to size."""
    w, h = size
    records = read_ocm(os.path.join(ROOT, "data", "install", "symbols", symbol))
    xs = [r[i] for r in records if int(r[0]) in (1, 18)
          for i in (range(2, len(r), 2) if int(r[0]) == 18 else (1, 3))]
    ys = [r[i] for r in records if int(r[0]) in (1, 18)
          for i in (range(3, len(r), 2) if int(r[0]) == 18 else (2, 4))]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    scale = min((w - 16) / (x1 - x0), (h - 16) / (y1 - y0))
    ox = (w - (x1 - x0) * scale) / 2 - x0 * scale
    oy = (h - (y1 - y0) * scale) / 2 - y0 * scale
    c = Canvas(w, h, WHITE)
    draw_ocm(c, records, scale, ox, oy)
    c.save_bmp(path)


# ---------------------------------------------------------------------------
# Material laws.

def law_axes(c, ox, oy, x_end, y_end, x_label, y_label):
    arrow(c, ox, oy, x_end, oy, BLACK, 5)
    arrow(c, ox, oy, ox, y_end, BLACK, 5)
    text(c, x_end - text_width(x_label), oy - 12, x_label)
    text(c, ox + 5, y_end - 2, y_label)


def concrete_law(c, ox, oy, e2, eu, top, labels):
    """Parabola to e2, then constant to eu (pixels from the origin); labels:
    the plateau, e2 and eu."""
    pts = []
    for x in range(0, eu + 1):
        t = min(1.0, x / e2)
        pts.append((ox + x, oy - int(round(top * (1 - (1 - t) ** 2)))))
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        thick_line(c, xa, ya, xb, yb, LAW, 2)
    thick_line(c, ox + eu, oy - top, ox + eu, oy, LAW, 2)
    dashed(c, ox, oy - top, ox + e2, oy - top, GREY)
    dashed(c, ox + e2, oy - top, ox + e2, oy, GREY)
    plateau, l2, lu = labels
    text(c, ox - 3 - text_width(plateau), oy - top - 3, plateau)
    text(c, ox + e2 - text_width(l2) // 2, oy + 4, l2)
    text(c, ox + eu - text_width(lu) // 2 + 4, oy + 4, lu)


def steel_law(c, ox, oy, ey, eu, fy, ft, labels):
    """Elastic to (ey, fy), then rising to (eu, ft); labels: yield, tensile
    (or None), ey (or None), eu, slope (or None)."""
    ly, lt, ley, lu, les = labels
    thick_line(c, ox, oy, ox + ey, oy - fy, LAW, 2)
    thick_line(c, ox + ey, oy - fy, ox + eu, oy - ft, LAW, 2)
    dashed(c, ox, oy - fy, ox + ey, oy - fy, GREY)
    dashed(c, ox + eu, oy - ft, ox + eu, oy, GREY)
    text(c, ox - 3 - text_width(ly), oy - fy - 3, ly)
    if lt:
        dashed(c, ox, oy - ft, ox + eu, oy - ft, GREY)
        text(c, ox - 3 - text_width(lt), oy - ft - 7, lt)
    if ley:
        dashed(c, ox + ey, oy - fy, ox + ey, oy, GREY)
        text(c, ox + ey - text_width(ley) // 2, oy + 4, ley)
    text(c, ox + eu - text_width(lu) // 2, oy + 4, lu)
    if les:
        text(c, ox + ey // 2 + 4, oy - fy // 2 + 2, les)


def law_picture(path, w, h, draw):
    c = Canvas(w, h, WHITE)
    draw(c)
    c.save_bmp(path)


# ---------------------------------------------------------------------------
# Fire exposure.

FLAME = ["0000100000", "0001100000", "0001110000", "0011110100", "0011211100", "0112221100",
         "0122321110", "1123332110", "1123332210", "0112222100"]
FLAME_COLOURS = {"1": (220, 40, 0), "2": (255, 140, 0), "3": (255, 220, 0)}


def flame(c, x, y, flip=False):
    for r, row in enumerate(FLAME[::-1] if flip else FLAME):
        for k, ch in enumerate(row):
            if ch != "0":
                c.set(x + k, y + r, FLAME_COLOURS[ch])


def fire_section(path, columns):
    c = Canvas(61, 45, WHITE)
    x1, y1, x2, y2 = (14, 2, 46, 42) if columns else (0, 12, 60, 32)
    c.rect(x1, y1, x2, y2, CONCRETE)
    c.frame(x1, y1, x2, y2, BLACK)
    for x in (x1 + 5, x2 - 5):
        for y in (y1 + 5, y2 - 5):
            disc(c, x, y, 1, STEEL)
    c.save_bmp(path)


def flames_over(path):
    c = Canvas(160, 15, WHITE)
    for x in range(0, 160, 11):
        flame(c, x, 0, flip=True)
    c.save_bmp(path)


def flames_under(path):
    c = Canvas(160, 51, WHITE)
    for y in range(0, 51 - 9, 17):
        for x in range(0, 160, 11):
            flame(c, x, y)
    c.save_bmp(path)


# ---------------------------------------------------------------------------
# Buttons, flags and the data-set store.

def bevel(c, x1, y1, x2, y2, face, light, dark):
    c.rect(x1, y1, x2, y2, face)
    c.line(x1, y1, x2, y1, light)
    c.line(x1, y1, x1, y2, light)
    c.line(x1, y2, x2, y2, dark)
    c.line(x2, y1, x2, y2, dark)


def ec_button(path):
    c = Canvas(80, 32, WHITE)
    for cell, (blue, star, letters) in enumerate((((160, 160, 160), (215, 215, 215), (250, 250, 250)),
                                                 ((0, 51, 153), (255, 204, 0), (250, 250, 250)))):
        x0 = 40 * cell
        c.rect(x0 + 1, 1, x0 + 38, 30, blue)
        c.frame(x0 + 1, 1, x0 + 38, 30, (60, 60, 60))
        for k in range(12):
            a = 2 * math.pi * k / 12
            disc(c, x0 + 20 + int(round(11 * math.cos(a))), 16 + int(round(11 * math.sin(a))), 1, star)
        text(c, x0 + 15, 12, "EC", letters)
    c.save_bmp(path)


def flag(c, y0, draw):
    fc = Canvas(24, 17, WHITE)
    draw(fc)
    for y in range(17):
        for x in range(24):
            c.set(x, y0 + y, fc.px[y][x])
    c.frame(0, y0, 23, y0 + 16, (90, 90, 90))


def stripes(colours, vertical):
    def draw(f):
        n = len(colours)
        for i, col in enumerate(colours):
            if vertical:
                f.rect(24 * i // n, 0, 24 * (i + 1) // n - 1, 16, col)
            else:
                f.rect(0, 17 * i // n, 23, 17 * (i + 1) // n - 1, col)
    return draw


def nordic(field, cross, inner=None):
    def draw(f):
        f.rect(0, 0, 23, 16, field)
        f.rect(7, 0, 10, 16, cross)
        f.rect(0, 7, 23, 9, cross)
        if inner:
            f.rect(8, 0, 9, 16, inner)
            f.line(0, 8, 23, 8, inner)
    return draw


RED, BLUE, YELLOW, GREEN = (206, 17, 38), (0, 56, 147), (252, 209, 22), (0, 146, 70)


def greece(f):
    for i in range(9):
        f.rect(0, 17 * i // 9, 23, 17 * (i + 1) // 9 - 1, (13, 94, 175) if i % 2 == 0 else WHITE)
    f.rect(0, 0, 9, 8, (13, 94, 175))
    f.rect(4, 0, 5, 8, WHITE)
    f.rect(0, 4, 9, 4, WHITE)


def portugal(f):
    f.rect(0, 0, 9, 16, (0, 102, 0))
    f.rect(10, 0, 23, 16, (255, 0, 0))
    filled_circle(f, 10, 8, 4, (255, 230, 0))
    filled_circle(f, 10, 8, 2, (255, 0, 0))


def czech(f):
    f.rect(0, 0, 23, 7, WHITE)
    f.rect(0, 8, 23, 16, (215, 20, 26))
    f.polygon([(0, 0), (11, 8), (0, 16)], (17, 69, 126), (17, 69, 126))


def united_kingdom(f):
    f.rect(0, 0, 23, 16, (1, 33, 105))
    for d in (0, 1, -1):
        f.line(0, 0 + d, 23, 16 + d, WHITE)
        f.line(0, 16 + d, 23, 0 + d, WHITE)
    f.line(0, 0, 23, 16, (200, 16, 46))
    f.line(0, 16, 23, 0, (200, 16, 46))
    f.rect(9, 0, 14, 16, WHITE)
    f.rect(0, 6, 23, 10, WHITE)
    f.rect(10, 0, 13, 16, (200, 16, 46))
    f.rect(0, 7, 23, 9, (200, 16, 46))


def spain(f):
    f.rect(0, 0, 23, 16, (198, 11, 30))
    f.rect(0, 4, 23, 12, (255, 196, 0))


def input_file_flag(f):
    f.rect(0, 0, 23, 16, (235, 235, 235))
    text(f, 7, 5, "NA", (90, 90, 90))


def european(f):
    f.rect(0, 0, 23, 16, (0, 51, 153))
    for k in range(12):
        a = 2 * math.pi * k / 12
        f.set(12 + int(round(6 * math.cos(a))), 8 + int(round(6 * math.sin(a))), (255, 204, 0))


FLAGS = [
    stripes([(0, 0, 0), (253, 218, 36), (239, 51, 64)], True),       # 0 Belgien
    nordic((200, 16, 46), WHITE),                                     # 1 Dänemark
    nordic(WHITE, (0, 47, 108)),                                      # 2 Finnland
    stripes([(0, 35, 149), WHITE, (237, 41, 57)], True),              # 3 Frankreich
    greece,                                                           # 4 Griechenland
    stripes([(22, 155, 98), WHITE, (255, 136, 62)], True),            # 5 Irland
    stripes([GREEN, WHITE, RED], True),                               # 6 Italien
    stripes([(237, 41, 57), WHITE, (0, 161, 222)], False),            # 7 Luxemburg
    stripes([(174, 28, 40), WHITE, (33, 70, 139)], False),            # 8 Niederlande
    nordic((186, 12, 47), WHITE, (0, 32, 91)),                        # 9 Norwegen
    stripes([(237, 41, 57), WHITE, (237, 41, 57)], False),            # 10 Österreich
    stripes([WHITE, (220, 20, 60)], False),                           # 11 Polen
    portugal,                                                         # 12 Portugal
    nordic((0, 106, 167), (254, 204, 0)),                             # 13 Schweden
    spain,                                                            # 14 Spanien
    czech,                                                            # 15 Tschechien
    united_kingdom,                                                   # 16 Vereinigtes Königreich
    input_file_flag,                                                  # 17 sets of input files
    stripes([(0, 0, 0), (221, 0, 0), (255, 206, 0)], False),          # 18 Deutschland
    european,                                                         # 19 EC-Standardparameter
]


def euro_flags(path):
    c = Canvas(26, 19 * len(FLAGS), PAPER)
    for code, draw in enumerate(FLAGS):
        flag(c, 19 * code, draw)
    c.save_bmp(path)


FACE, LIGHT, DARK = (212, 208, 200), (255, 255, 255), (128, 128, 128)


def strip_buttons(path):
    c = Canvas(80, 640, PAPER)
    # Cancel and ok, 20 x 20 and 20 x 21.
    for cell in (0, 1):
        x0 = 20 * cell
        bevel(c, x0, 435, x0 + 19, 454, FACE, LIGHT, DARK)
        red = (200, 0, 0) if cell else GREY
        thick_line(c, x0 + 5, 440, x0 + 14, 449, red, 2)
        thick_line(c, x0 + 5, 449, x0 + 14, 440, red, 2)
        bevel(c, x0, 458, x0 + 19, 478, FACE, LIGHT, DARK)
        green = (0, 140, 0) if cell else GREY
        thick_line(c, x0 + 4, 468, x0 + 8, 472, green, 2)
        thick_line(c, x0 + 8, 472, x0 + 15, 463, green, 2)
    # Pointer from the "Auswahl:" head to the edit button, 42 x 8.
    for cell in (0, 1):
        x0 = 42 * cell
        col = GREY if cell == 0 else BLACK
        dashed(c, x0 + 1, 580, x0 + 36, 580, col, 2, 2)
        c.polygon([(x0 + 37, 577), (x0 + 41, 580), (x0 + 37, 583)], col, col)
    # Edit, 9 x 7: a pencil.
    for cell in (0, 1):
        x0 = 9 * cell
        col = GREY if cell == 0 else (0, 0, 160)
        c.line(x0 + 1, 593, x0 + 7, 587, col)
        c.line(x0 + 2, 593, x0 + 8, 587, col)
        c.set(x0 + 0, 593, BLACK)
    # Choose a document, 40 x 41: a sheet listing flags.
    for cell in (0, 1):
        x0 = 40 * cell
        bevel(c, x0, 598, x0 + 39, 638, FACE, LIGHT, DARK)
        c.polygon([(x0 + 8, 602), (x0 + 26, 602), (x0 + 32, 608), (x0 + 32, 634), (x0 + 8, 634)],
                  WHITE, BLACK)
        c.line(x0 + 26, 602, x0 + 26, 608, BLACK)
        c.line(x0 + 26, 608, x0 + 32, 608, BLACK)
        rows = [((0, 0, 0), (221, 0, 0), (255, 206, 0)), ((0, 51, 153),) * 3,
                ((237, 41, 57), WHITE, (237, 41, 57))]
        for i, cols in enumerate(rows):
            y = 611 + 7 * i
            for k, col in enumerate(cols):
                c.rect(x0 + 11, y + 2 * k, x0 + 16, y + 2 * k + 1, col if cell else PALE)
            c.frame(x0 + 10, y - 1, x0 + 17, y + 6, GREY)
            c.line(x0 + 20, y + 3, x0 + 29, y + 3, GREY)
    c.save_bmp(path)


def sheets(c, x, y, n, w=50, h=64):
    """A stack of n data sheets, the front one at (x, y)."""
    for k in range(n - 1, -1, -1):
        sx, sy = x + 5 * k, y - 5 * k
        c.rect(sx, sy, sx + w, sy + h, WHITE)
        c.frame(sx, sy, sx + w, sy + h, GREY)
        if k == 0:
            for r in range(8, h - 6, 8):
                c.line(sx + 6, sy + r, sx + w - 6, sy + r, PALE)


def store(c, x, y, w=70, h=50):
    """The data-set store: a drawer cabinet."""
    c.rect(x, y, x + w, y + h, (176, 196, 222))
    c.frame(x, y, x + w, y + h, (60, 80, 110))
    c.line(x, y + h // 2, x + w, y + h // 2, (60, 80, 110))
    for yy in (y + h // 4, y + 3 * h // 4):
        c.rect(x + w // 2 - 8, yy - 2, x + w // 2 + 8, yy + 1, (60, 80, 110))


def psc_save(path):
    c = Canvas(121, 173, PAPER)
    sheets(c, 12, 14, 3)
    store(c, 25, 118)
    thick_line(c, 45, 84, 45, 108, (0, 130, 0), 3)
    c.polygon([(38, 104), (55, 104), (46, 114)], (0, 130, 0), (0, 130, 0))
    c.save_bmp(path)


def psc_load(path):
    c = Canvas(139, 173, PAPER)
    store(c, 30, 10)
    thick_line(c, 60, 66, 60, 92, (0, 0, 180), 3)
    c.polygon([(53, 88), (70, 88), (61, 98)], (0, 0, 180), (0, 0, 180))
    sheets(c, 30, 104, 3)
    c.save_bmp(path)


def psc_work(path):
    c = Canvas(156, 163, PAPER)
    sheets(c, 25, 40, 2, 70, 90)
    # A pencil over the front sheet.
    for k in range(5):
        c.line(60 + k, 120, 120 + k, 60, (230, 170, 40))
    c.line(59, 120, 119, 60, BLACK)
    c.line(65, 120, 125, 60, BLACK)
    c.polygon([(59, 120), (64, 120), (54, 128)], (80, 80, 80), BLACK)
    c.rect(118, 58, 124, 62, (230, 120, 130))
    c.save_bmp(path)


# ---------------------------------------------------------------------------
# Sections of the design-options pages.

SEC_W, SEC_H = 210, 250


def axis_mark(c, x, y_edge, y_bar, label=None):
    """An axis distance: from a face to the centre of its bars."""
    c.line(x, y_edge, x, y_bar, DIM)
    c.line(x - 3, y_edge, x + 3, y_edge, DIM)
    c.line(x - 3, y_bar, x + 3, y_bar, DIM)
    if label:
        # Right of the mark, or left of it at the picture's right edge.
        lx = x + 5 if x + 5 + text_width(label) < c.w else x - 5 - text_width(label)
        text(c, lx, (y_edge + y_bar) // 2 - 3, label, DIM)


def axis_mark_x(c, y, x_edge, x_bar, label=None):
    c.line(x_edge, y, x_bar, y, DIM)
    c.line(x_edge, y - 3, x_edge, y + 3, DIM)
    c.line(x_bar, y - 3, x_bar, y + 3, DIM)
    if label:
        text(c, min(x_edge, x_bar) + (abs(x_bar - x_edge) - text_width(label)) // 2, y + 5, label,
             DIM)


def bars(c, pts, r=3):
    for x, y in pts:
        disc(c, x, y, r, STEEL)


def row(x1, x2, y, n):
    return [(x1 + (x2 - x1) * i // (n - 1), y) for i in range(n)]


def column(x, y1, y2, n):
    return [(x, y1 + (y2 - y1) * i // (n - 1)) for i in range(n)]


def effective_width(c, x1, x2, y):
    c.line(x1, y, x2, y, DIM)
    for x in (x1, x2):
        c.line(x, y - 4, x, y + 4, DIM)
    label = "b_eff"
    text(c, (x1 + x2 - text_width(label)) // 2, y - 10, label, DIM)


def flanged(path, flange_top, biaxial=False, width=False):
    c = Canvas(SEC_W, SEC_H, WHITE)
    fx1, fx2, wx1, wx2 = 12, 178, 67, 123
    if flange_top:
        fy1, fy2, wy1, wy2 = 40, 80, 80, 225
        outline = [(fx1, fy1), (fx2, fy1), (fx2, fy2), (wx2, fy2), (wx2, wy2), (wx1, wy2),
                   (wx1, fy2), (fx1, fy2)]
    else:
        fy1, fy2, wy1, wy2 = 185, 225, 40, 185
        outline = [(wx1, wy1), (wx2, wy1), (wx2, fy1), (fx2, fy1), (fx2, fy2), (fx1, fy2),
                   (fx1, fy1), (wx1, fy1)]
    c.polygon(outline, CONCRETE, BLACK)
    r = 9
    top_y = (fy1 if flange_top else wy1) + r
    bot_y = (wy2 if flange_top else fy2) - r
    if flange_top:
        bars(c, row(fx1 + 12, fx2 - 12, top_y, 7), 2)
        bars(c, row(wx1 + r, wx2 - r, bot_y, 3))
    else:
        bars(c, row(wx1 + r, wx2 - r, top_y, 3))
        bars(c, row(fx1 + 12, fx2 - 12, bot_y, 7), 2)
    if biaxial:
        bars(c, column(wx1 + r, wy1 + r + (12 if flange_top else 0),
                       wy2 - r - (0 if flange_top else 12), 4)[1:-1], 2)
        bars(c, column(wx2 - r, wy1 + r + (12 if flange_top else 0),
                       wy2 - r - (0 if flange_top else 12), 4)[1:-1], 2)
        ym = (wy1 + wy2) // 2 + (10 if flange_top else -10)
        axis_mark_x(c, ym, wx1, wx1 + r, None)
        axis_mark_x(c, ym, wx2, wx2 - r, None)
    axis_mark(c, (fx2 if flange_top else wx2) + 6, fy1 if flange_top else wy1, top_y, "r_o")
    axis_mark(c, (wx2 if flange_top else fx2) + 6, wy2 if flange_top else fy2, bot_y, "r_u")
    if width:
        effective_width(c, fx1, fx2, 20 if flange_top else 238)
    c.save_bmp(path)


def rectangle(path, biaxial):
    c = Canvas(SEC_W, SEC_H, WHITE)
    x1, y1, x2, y2, r = 55, 40, 155, 225, 10
    c.rect(x1, y1, x2, y2, CONCRETE)
    c.frame(x1, y1, x2, y2, BLACK)
    bars(c, row(x1 + r, x2 - r, y1 + r, 4))
    bars(c, row(x1 + r, x2 - r, y2 - r, 4))
    axis_mark(c, x2 + 8, y1, y1 + r, "r_o")
    axis_mark(c, x2 + 8, y2, y2 - r, "r_u")
    if biaxial:
        bars(c, column(x1 + r, y1 + r, y2 - r, 5)[1:-1])
        bars(c, column(x2 - r, y1 + r, y2 - r, 5)[1:-1])
        axis_mark_x(c, y1 - 8, x1, x1 + r)
        axis_mark_x(c, y1 - 8, x2, x2 - r)
        text(c, x1 - 2 - text_width("r_l"), y1 - 18, "r_l", DIM)
        text(c, x2 + 3, y1 - 18, "r_r", DIM)
    c.save_bmp(path)


def round_section(path, kind):
    c = Canvas(SEC_W, SEC_H, WHITE)
    cx, cy, R = 105, 130, 85
    filled_circle(c, cx, cy, R, CONCRETE)
    circle(c, cx, cy, R, BLACK)
    if kind == "ring":
        filled_circle(c, cx, cy, 45, WHITE)
        circle(c, cx, cy, 45, BLACK)
    rb = 70 if kind != "ring" else 65
    for k in range(10):
        a = 2 * math.pi * k / 10 + math.pi / 2
        disc(c, cx + int(round(rb * math.cos(a))), cy + int(round(rb * math.sin(a))), 3, STEEL)
    if kind == "helix":
        # The helix round the bars and its core diameter d_w.
        for d in (0, 1):
            circle(c, cx, cy, rb + 6 + d, STEEL)
        c.line(cx - rb - 6, cy, cx + rb + 6, cy, DIM)
        for x in (cx - rb - 6, cx + rb + 6):
            c.line(x, cy - 4, x, cy + 4, DIM)
        text(c, cx - text_width("d_w") // 2, cy - 10, "d_w", DIM)
    else:
        circle(c, cx, cy, rb + 6, STEEL)
    # The axis distance at the bottom.
    axis_mark(c, cx + 20, cy + int(round(math.sqrt(R * R - 400))),
              cy + int(round(math.sqrt(rb * rb - 400))) - 1, "r")
    c.save_bmp(path)


def double_t(path, biaxial):
    c = Canvas(SEC_W, SEC_H, WHITE)
    fx1, fx2, wx1, wx2 = 30, 180, 90, 120
    outline = [(fx1, 40), (fx2, 40), (fx2, 72), (wx2, 72), (wx2, 193), (fx2, 193), (fx2, 225),
               (fx1, 225), (fx1, 193), (wx1, 193), (wx1, 72), (fx1, 72)]
    c.polygon(outline, CONCRETE, BLACK)
    r = 9
    bars(c, row(fx1 + 12, fx2 - 12, 40 + r, 6), 2)
    bars(c, row(fx1 + 12, fx2 - 12, 225 - r, 6), 2)
    if biaxial:
        for y in (40 + r + 12, 225 - r - 12):
            bars(c, [(fx1 + 12, y), (fx2 - 12, y)], 2)
        axis_mark_x(c, 32, fx1, fx1 + 12)
        axis_mark_x(c, 32, fx2, fx2 - 12)
        text(c, fx1 - 2 - text_width("r_l"), 22, "r_l", DIM)
        text(c, fx2 + 3, 22, "r_r", DIM)
    axis_mark(c, fx2 + 8, 40, 40 + r, "r_o")
    axis_mark(c, fx2 + 8, 225, 225 - r, "r_u")
    c.save_bmp(path)


def wall(path, two_layers):
    c = Canvas(210, 181, WHITE)
    x1, y1, x2, y2 = 20, 75, 190, 125
    c.rect(x1, y1, x2, y2, CONCRETE)
    c.frame(x1, y1, x2, y2, BLACK)
    # Break lines at the ends: the wall goes on.
    for x in (x1, x2):
        c.line(x, y1, x, y2, WHITE)
        c.line(x - 3, y1 - 3, x + 3, y1 + 10, BLACK)
        c.line(x + 3, y1 + 10, x - 3, y1 + 25, BLACK)
        c.line(x - 3, y1 + 25, x + 3, y2 + 3, BLACK)
    r = 9
    for y, inner in ((y1 + r, False), (y2 - r, True)):
        if two_layers:
            # Vertical bars outside, the horizontal ones inside them.
            thick_line(c, x1 + 4, y + (5 if not inner else -6), x2 - 4, y + (5 if not inner else -6),
                       STEEL)
            bars(c, row(x1 + 12, x2 - 12, y, 8), 3)
        else:
            thick_line(c, x1 + 4, y, x2 - 4, y, STEEL)
            bars(c, row(x1 + 12, x2 - 12, y + (5 if not inner else -5), 8), 2)
    text(c, (x1 + x2 - text_width("AUSSEN")) // 2, y1 - 18, "AUSSEN")
    text(c, (x1 + x2 - text_width("INNEN")) // 2, y2 + 12, "INNEN")
    if two_layers:
        text(c, 20, 155, "VERTIKAL", STEEL)
        disc(c, 14, 158, 3, STEEL)
        text(c, 128, 155, "HORIZ.", STEEL)
        thick_line(c, 110, 158, 124, 158, STEEL)
    c.save_bmp(path)


# ---------------------------------------------------------------------------

def main():
    priv = os.path.join(ROOT, "data", "private")
    inst = os.path.join(ROOT, "data", "install")
    tools = os.path.join(inst, "tools")
    b46 = os.path.join(priv, "bmp46")

    landing_supports(os.path.join(b46, "ZOLV_046_pod.bmp"))
    landing_consoles(os.path.join(b46, "ZOLV_046_podk.bmp"))
    console(os.path.join(b46, "ZOLV_046_lkons.bmp"), "LKONSOLE.OCM", (226, 141))
    console(os.path.join(b46, "ZOLV_046_akons.bmp"), "AKONSOLE.OCM", (241, 141))
    console(os.path.join(b46, "ZOLV_046_akons0.bmp"), "AKONSOLE0.OCM", (241, 141))

    ec_button(os.path.join(priv, "EC_button.bmp"))
    law_picture(os.path.join(priv, "zql_mat1.bmp"), 264, 111, lambda c: (
        law_axes(c, 40, 92, 250, 6, "\u03b5_c", "\u03c3_c"),
        concrete_law(c, 40, 92, 80, 170, 62, ("\u03b2_R", "2.0", "3.5"))))
    law_picture(os.path.join(priv, "zql_mat3.bmp"), 264, 111, lambda c: (
        law_axes(c, 40, 92, 250, 6, "\u03b5_c", "\u03c3_c"),
        concrete_law(c, 40, 92, 80, 170, 62, ("f_ck", "\u03b5_c2", "\u03b5_c2u")),
        text(c, 70, 20, "n", LAW)))
    law_picture(os.path.join(priv, "zql_mat2.bmp"), 264, 111, lambda c: (
        law_axes(c, 40, 92, 250, 6, "\u03b5_s", "\u03c3_s"),
        steel_law(c, 40, 92, 40, 180, 60, 60, ("\u03b2_S", None, None, "5.0", "E_s"))))
    law_picture(os.path.join(priv, "zql_mat4.bmp"), 264, 111, lambda c: (
        law_axes(c, 40, 92, 250, 6, "\u03b5_s", "\u03c3_s"),
        steel_law(c, 40, 92, 40, 180, 55, 68, ("f_yk", "f_tk", None, "\u03b5_su", "E_s"))))
    fire_section(os.path.join(priv, "edt_brand.bmp"), True)
    fire_section(os.path.join(priv, "edt_brand_1.bmp"), False)
    flames_over(os.path.join(priv, "edt_flammo.bmp"))
    flames_under(os.path.join(priv, "edt_flamme.bmp"))
    psc_save(os.path.join(priv, "Save_PSC_Data.bmp"))
    psc_load(os.path.join(priv, "Load_PSC_Data.bmp"))
    psc_work(os.path.join(priv, "Work_PSC_Data.bmp"))

    euro_flags(os.path.join(inst, "NAD", "EuroFlags.bmp"))
    strip_buttons(os.path.join(inst, "NAD", "Buttons.bmp"))

    law_picture(os.path.join(tools, "bemop_fcd.bmp"), 215, 84, lambda c: (
        law_axes(c, 30, 66, 205, 4, "\u03b5_c", "\u03c3_c"),
        concrete_law(c, 30, 66, 70, 150, 46, ("f_cd", "\u03b5_c2", "\u03b5_cu2"))))
    law_picture(os.path.join(tools, "bemop_fyk.bmp"), 215, 80, lambda c: (
        law_axes(c, 30, 62, 205, 4, "\u03b5_s", "\u03c3_s"),
        steel_law(c, 30, 62, 30, 150, 38, 48, ("f_yk", "f_tk", None, "\u03b5_su", "E_s"))))
    flanged(os.path.join(tools, "stbemop_PBu1x.bmp"), True)
    flanged(os.path.join(tools, "stbemop_PBu2x.bmp"), True, biaxial=True)
    flanged(os.path.join(tools, "stbemop_PBuFW.bmp"), True, width=True)
    flanged(os.path.join(tools, "stbemop_PBo1x.bmp"), False)
    flanged(os.path.join(tools, "stbemop_PBoFW.bmp"), False, width=True)
    rectangle(os.path.join(tools, "stbemop_R1x.bmp"), False)
    rectangle(os.path.join(tools, "stbemop_R2x.bmp"), True)
    round_section(os.path.join(tools, "stbemop_Kv.bmp"), "solid")
    round_section(os.path.join(tools, "stbemop_Kw.bmp"), "helix")
    round_section(os.path.join(tools, "stbemop_Kr.bmp"), "ring")
    double_t(os.path.join(tools, "stbemop_DT1x.bmp"), False)
    double_t(os.path.join(tools, "stbemop_DT2x.bmp"), True)
    wall(os.path.join(tools, "stbemop_Wand.bmp"), False)
    wall(os.path.join(tools, "stbemop_Wand2.bmp"), True)


if __name__ == "__main__":
    main()
