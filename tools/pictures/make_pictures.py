#!/usr/bin/env python3
"""Draws the staircase program's pictures.

Writes, relative to the repository root:
  data/private/mainbuts.bmp            the main sheet's button bar: the eight buttons
                                       take their look from it
  data/private/bmp46/zolv_046_buts.bmp the staircase editor's faces of its first four
                                       buttons (rules, free material, loads, print control)
  data/private/bmp46/ZOLV_046.bmp      staircase elevation, input variant 1 (underside)
  data/private/bmp46/ZOLV_046a.bmp     staircase elevation, input variant 2 (top side)
  src/stairs/dialogs/stairs_pictures.cpp      1-bit button pictures (40 x 30) and help pictures
  data/private/UComment.bmp            the remark dialog's note pad (62 x 66)
  data/private/Glory3.bmp              the remark dialog's buttons: cancel, help, confirm
  data/install/NAD/*.bmp               the pictures of the national-annex pages
                                       (nad_pictures.py)
  data/private/ZivGrImportButton.bmp ... the grid kit's button pictures
                                       (kit_pictures.py)
  src/loads/editor/load_model_pictures.cpp, the load-model editor's tree icons, buttons,
  data/private/Einwbuts.bmp ...        bar, hint spot and the pictures of the
                                       delete warning, the check sheet and the
                                       saved load structures
                                       (load_model_pictures.py)
  src/proofs/sheets/proof_pictures.cpp, the proof-management sheet's tree icons, toolbar,
  data/private/nchwbuts.bmp ...        generation-rule panel and collective buttons
                                       (proof_pictures.py)
  data/private/nchwexud.bmp            button panel of the user-defined rule and the
                                       collective-table dialogs (extremal_pictures.py)
  data/private/nchwgene.bmp,           the take-over picture and the big digits of
  data/private/bigdigit.bmp            the generation sheet (generation_pictures.py)

Run from anywhere: python3 tools/pictures/make_pictures.py
Only the standard library is used. The output is deterministic.
"""
import math
import os
import struct

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# ---------------------------------------------------------------------------
# Canvas with 24-bit colour and a BMP writer.

def line_points(x1, y1, x2, y2):
    """The pixels of a line from (x1, y1) to (x2, y2), both ends included."""
    dx, dy = abs(x2 - x1), -abs(y2 - y1)
    sx, sy = (1 if x1 < x2 else -1), (1 if y1 < y2 else -1)
    err = dx + dy
    while True:
        yield x1, y1
        if x1 == x2 and y1 == y2:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x1 += sx
        if e2 <= dx:
            err += dx
            y1 += sy


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x1, y1, x2, y2, c):
        for x, y in line_points(x1, y1, x2, y2):
            self.set(x, y, c)

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, c)

    def frame(self, x1, y1, x2, y2, c):
        self.line(x1, y1, x2, y1, c)
        self.line(x2, y1, x2, y2, c)
        self.line(x2, y2, x1, y2, c)
        self.line(x1, y2, x1, y1, c)

    def polygon(self, pts, fill, edge):
        # Scan-line fill of a simple polygon, then its outline.
        ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            n = len(pts)
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if ya == yb:
                    continue
                if min(ya, yb) <= y < max(ya, yb):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(round(xs[i])), int(round(xs[i + 1])) + 1):
                    self.set(x, y, fill)
        for i in range(len(pts)):
            self.line(*pts[i], *pts[(i + 1) % len(pts)], edge)

    def save_bmp(self, path):
        """An 8-bit palette BMP (the pictures use only a few colours)."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        colours = sorted({c for row in self.px for c in row})
        assert len(colours) <= 256
        index = {c: i for i, c in enumerate(colours)}
        row = (self.w + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            r = bytearray(index[c] for c in self.px[y])
            r += b"\0" * (row - len(r))
            data += r
        palette = b"".join(bytes((cb, cg, cr, 0)) for (cr, cg, cb) in colours)
        palette += b"\0" * (4 * 256 - len(palette))
        offset = 54 + len(palette)
        header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 8, 0, len(data), 2835, 2835,
                           256, 0)
        with open(path, "wb") as f:
            f.write(header + info + palette + data)


# ---------------------------------------------------------------------------
# A 5 x 7 pixel font for the button and help pictures.

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "?": ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    " ": ["00000"] * 7,
}


class Bits:
    """A 1-bit picture, rows from the top."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.b = [[0] * w for _ in range(h)]

    def set(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.b[y][x] = 1

    def line(self, x1, y1, x2, y2):
        for x, y in line_points(x1, y1, x2, y2):
            self.set(x, y)

    def text(self, x, y, s):
        for ch in s:
            for r, row in enumerate(FONT[ch]):
                for c, bit in enumerate(row):
                    if bit == "1":
                        self.set(x + c, y + r)
            x += 6

    def centred_text(self, y, s):
        self.text((self.w - (6 * len(s) - 1)) // 2, y, s)

    def rows(self):
        bpr = (self.w + 7) // 8
        out = []
        for row in self.b:
            for i in range(bpr):
                v = 0
                for k in range(8):
                    x = i * 8 + k
                    if x < self.w and row[x]:
                        v |= 0x80 >> k
                out.append(v)
        return bpr, out


def button(label, icon):
    b = Bits(40, 30)
    icon(b)
    b.centred_text(21, label)
    return b


def icon_material(b):      # a concrete block with bars
    for x in range(10, 30):
        b.set(x, 3)
        b.set(x, 16)
    for y in range(3, 17):
        b.set(10, y)
        b.set(29, y)
    for x in (14, 20, 26):
        b.set(x, 13), b.set(x - 1, 13), b.set(x, 12), b.set(x - 1, 12)


def icon_geometry(b):      # three steps
    pts = [(8, 17), (8, 13), (15, 13), (15, 9), (22, 9), (22, 5), (31, 5)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        b.line(xa, ya, xb, yb)
    b.line(8, 17, 31, 5)


def icon_loads(b):         # arrows onto a beam
    b.line(6, 16, 33, 16)
    for x in (10, 16, 22, 28):
        b.line(x, 3, x, 13)
        b.line(x - 2, 11, x, 13)
        b.line(x + 2, 11, x, 13)


def icon_options(b):       # check boxes
    for y0 in (3, 11):
        for x in range(9, 16):
            b.set(x, y0), b.set(x, y0 + 6)
        for y in range(y0, y0 + 7):
            b.set(9, y), b.set(15, y)
        b.line(18, y0 + 3, 31, y0 + 3)
    b.line(10, 6, 12, 8), b.line(12, 8, 15, 3)


def icon_calculate(b):     # a moment diagram
    b.line(6, 5, 33, 5)
    for x in range(6, 34):
        t = (x - 6) / 27.0
        b.set(x, 5 + int(round(40 * t * (1 - t))))


def icon_print(b):         # a printer
    for x in range(8, 32):
        b.set(x, 7), b.set(x, 15)
    for y in range(7, 16):
        b.set(8, y), b.set(31, y)
    for x in range(13, 27):
        b.set(x, 2), b.set(x, 12)
    for y in range(2, 8):
        b.set(13, y), b.set(26, y)


def icon_help(b):
    b.text(17, 5, "?")


def icon_end(b):           # a door with an arrow
    for y in range(2, 18):
        b.set(12, y), b.set(24, y)
    for x in range(12, 25):
        b.set(x, 2)
    b.line(17, 10, 33, 10)
    b.line(30, 7, 33, 10)
    b.line(30, 13, 33, 10)


BUTTONS = [  # in the order of the main sheet: x 8, 53, 98, 143, 220, 265, 310, 355
    ("MAT", icon_material),
    ("GEO", icon_geometry),
    ("LAST", icon_loads),
    ("OPT", icon_options),
    ("RECH", icon_calculate),
    ("DRUCK", icon_print),
    ("HILFE", icon_help),
    ("ENDE", icon_end),
]

HELP_SIZES = {}
for i in (1, 2, 4):
    HELP_SIZES[i] = (40, 20)
HELP_SIZES[3] = (64, 20)
for i in list(range(8, 16)) + list(range(23, 29)):
    HELP_SIZES[i] = (48, 32)
for i in (16, 17):
    HELP_SIZES[i] = (34, 26)
for i in (18, 19, 20, 21):
    HELP_SIZES[i] = (22, 20)
HELP_SIZES[22] = (25, 20)
for i in (29, 37):
    HELP_SIZES[i] = (64, 25)
for i in (30, 31):
    HELP_SIZES[i] = (64, 16)
HELP_SIZES[32] = (64, 22)
for i in (33, 34):
    HELP_SIZES[i] = (16, 12)
for i in (35, 36):
    HELP_SIZES[i] = (25, 18)


def help_picture(index):
    w, h = HELP_SIZES[index]
    b = Bits(w, h)
    for x in range(w):
        b.set(x, 0), b.set(x, h - 1)
    for y in range(h):
        b.set(0, y), b.set(w - 1, y)
    label = str(index)
    if 6 * len(label) - 1 <= w - 4 and h >= 11:
        b.text((w - (6 * len(label) - 1)) // 2, (h - 7) // 2, label)
    else:
        b.line(2, 2, w - 3, h - 3)
    return b


def c_rows(name, bits):
    bpr, data = bits.rows()
    lines = []
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02X" % v for v in data[i:i + 12]) + ",")
    return bpr, "const unsigned char %s[] = {\n%s\n};\n" % (name, "\n".join(lines))


def write_rasters(path):
    out = [
        "// Generated by tools/pictures/make_pictures.py; do not edit.",
        "// 1-bit pictures of the main sheet's buttons and of the help pages.",
        '#include "stairs/dialogs/stairs_pictures.hpp"',
        "",
        "namespace {",
        "",
    ]
    entries = []
    for i, (label, icon) in enumerate(BUTTONS):
        bpr, text = c_rows("kButton%d" % i, button(label, icon))
        out.append(text)
        entries.append("    {40, 30, %d, kButton%d}," % (bpr, i))
    helps = []
    for i in sorted(HELP_SIZES):
        b = help_picture(i)
        bpr, text = c_rows("kHelp%d" % i, b)
        out.append(text)
        helps.append((i, b.w, b.h, bpr))
    out.append("}  // namespace")
    out.append("")
    out.append("const Raster Stairs_Button_Pictures[8] = {")
    out += entries
    out.append("};")
    out.append("")
    out.append("const Raster* Stairs_Help_Picture(int index) {")
    out.append("  switch (index) {")
    for i, w, h, bpr in helps:
        out.append("    case %d: {" % i)
        out.append("      static const Raster r = {%d, %d, %d, kHelp%d};" % (w, h, bpr, i))
        out.append("      return &r;")
        out.append("    }")
    out.append("    default:")
    out.append("      return nullptr;")
    out.append("  }")
    out.append("}")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


# ---------------------------------------------------------------------------
# Colour pictures.

TRANSPARENT_GREY = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
CONCRETE = (200, 200, 200)
EDGE = (60, 60, 60)
DIM = (0, 0, 160)


FACE = (177, 139, 95)
FACE_LIGHT = (229, 175, 113)
FACE_DARK = (97, 76, 52)

# Left edges of the eight buttons on the main sheet (the bar is drawn at 7, 3;
# a button with a 40 x 30 picture covers 44 x 34 points from (x, 4)).
BUTTON_X = [8, 53, 98, 143, 220, 265, 310, 355]


def face(c, x, y, bits):
    """A bevelled button face of 44 x 34 points with the picture on it."""
    c.rect(x, y, x + 43, y + 33, FACE)
    c.line(x, y, x + 43, y, FACE_LIGHT)
    c.line(x, y, x, y + 33, FACE_LIGHT)
    c.line(x + 1, y + 1, x + 42, y + 1, FACE_LIGHT)
    c.line(x + 1, y + 1, x + 1, y + 32, FACE_LIGHT)
    c.line(x, y + 33, x + 43, y + 33, FACE_DARK)
    c.line(x + 43, y, x + 43, y + 33, FACE_DARK)
    c.line(x + 1, y + 32, x + 42, y + 32, FACE_DARK)
    c.line(x + 42, y + 1, x + 42, y + 32, FACE_DARK)
    for yy in range(bits.h):
        for xx in range(bits.w):
            if bits.b[yy][xx]:
                c.set(x + 2 + xx, y + 2 + yy, BLACK)


def button_bar(path, faces):
    """The bar that the buttons take their look from (425 x 43 points)."""
    c = Canvas(425, 43, TRANSPARENT_GREY)
    for (x1, x2) in ((0, 182), (211, 418)):
        c.line(x1, 0, x2, 0, FACE_DARK)
        c.line(x1, 0, x1, 39, FACE_DARK)
        c.line(x1, 40, x2, 40, FACE_LIGHT)
        c.line(x2, 0, x2, 40, FACE_LIGHT)
    for slot, bits in faces:
        face(c, BUTTON_X[slot] - 7, 1, bits)
    c.save_bmp(path)


# The editor's pictures of its first four buttons (ids 2, 1, 4, 3).
def icon_rules(b):         # a step with its dimension marks
    b.line(8, 17, 8, 9), b.line(8, 9, 20, 9), b.line(20, 9, 20, 3), b.line(20, 3, 32, 3)
    b.line(26, 9, 26, 17), b.line(24, 15, 26, 17), b.line(28, 15, 26, 17)


def icon_free(b):          # a stress-strain curve
    b.line(6, 17, 34, 17), b.line(8, 2, 8, 18)
    for x in range(8, 30):
        t = min(1.0, (x - 8) / 14.0)
        b.set(x, 17 - int(round(13 * (2 * t - t * t))))


EDITOR_BUTTONS = [("REGEL", icon_rules), ("FREI", icon_free), ("LAST", icon_loads),
                  ("DRUCK", icon_print)]


def elevation(path, variant):
    """Elevation of a flight between two landings, 710 x 330 points.

    The form lays its fields over it (form y = picture y + 170): the lower
    landing at the left (top edge at form y 410), the flight rising to the
    upper landing at the right (top edge at form y 200).
    """
    c = Canvas(710, 330, WHITE)
    top_lo, top_up = 240, 30          # top edges of the landings
    x_foot, x_head = 135, 560         # plan ends of the flight (first and last edge)
    steps = 8
    dx = (x_head - x_foot) / steps
    dy = (top_lo - top_up) / steps
    slab = 30                         # drawn slab thickness (vertical)
    # The upper landing is drawn thinner: its underside stays clear of the
    # form's "ABTRITT" below it (form y 231 to 240, x 551 to 595).
    slab_up = 22
    # Landings.
    c.polygon([(5, top_lo), (x_foot, top_lo), (x_foot, top_lo + slab), (5, top_lo + slab)],
              CONCRETE, EDGE)
    c.polygon([(x_head, top_up), (705, top_up), (705, top_up + slab_up), (x_head, top_up + slab_up)],
              CONCRETE, EDGE)
    # Flight slab with its steps.
    pts = [(x_foot, top_lo)]
    for k in range(steps):
        x = int(round(x_foot + k * dx))
        y = int(round(top_lo - (k + 1) * dy))
        pts.append((x, y))
        pts.append((int(round(x_foot + (k + 1) * dx)), y))
    pts[-1] = (x_head, top_up)
    pts += [(x_head, top_up + slab_up), (x_foot, top_lo + slab)]
    c.polygon(pts, CONCRETE, EDGE)
    # Dimension line of the plan lengths (the length fields stand under it,
    # their frames from form y 467; the ticks end above them and clear of the
    # fields' left edges at form x 75 and 85).
    yd = 295
    c.line(5, yd, 705, yd, DIM)
    ticks = [5, 70 if variant == 1 else 80, x_foot, x_head, 620, 705]
    for x in ticks:
        c.line(x, yd - 6, x, yd + 1, DIM)
    if variant == 1:
        # Underside: the slab's lower edge is measured; mark it in blue.
        c.line(x_foot, top_lo + slab, x_head, top_up + slab_up, DIM)
        c.line(x_foot, top_lo + slab + 1, x_head, top_up + slab_up + 1, DIM)
    else:
        # Top side: heights of the step-on zones at foot and head.
        c.line(x_foot - 8, top_lo, x_foot - 8, top_lo + slab, DIM)
        c.line(x_head + 8, top_up, x_head + 8, top_up + slab_up, DIM)
        c.line(x_foot, top_lo - 1, x_head, top_up - 1, DIM)
    # Storey height at the left, its line broken where the form writes
    # "Geschosshöhe" and its field (form y 276 to 318).
    c.line(60, top_lo, 60, 150, DIM)
    c.line(60, 104, 60, 80, DIM)
    c.line(55, 80, 65, 80, DIM)
    c.save_bmp(path)


def busy_symbol(path):
    """Twelve frames of 84 x 84 at x = 1 + 85 k, y = 1: a ring of dots that
    turns by 30 degrees a frame, on the transparent yellow."""
    yellow = (255, 255, 0)
    c = Canvas(1 + 85 * 12, 86, yellow)
    for k in range(12):
        x0, y0 = 1 + 85 * k, 1
        for i in range(12):
            a = math.radians(30 * (i + k))
            cx, cy = x0 + 42 + 30 * math.cos(a), y0 + 42 + 30 * math.sin(a)
            shade = 40 + 17 * i   # the head of the ring darkest
            col = (shade, shade, min(255, shade + 60))
            r = 3 + i // 4
            for y in range(int(cy) - r, int(cy) + r + 1):
                for x in range(int(cx) - r, int(cx) + r + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        c.set(x, y, col)
    c.save_bmp(path)


def hourglass(path):
    """Twelve frames of 31 x 61 side by side: an hourglass whose sand runs
    down, on the transparent grey."""
    grey = (192, 192, 192)
    glass, sand, wood = (90, 90, 90), (214, 170, 60), (120, 80, 40)
    c = Canvas(31 * 12, 61, grey)
    for k in range(12):
        x0 = 31 * k
        c.rect(x0 + 2, 0, x0 + 28, 3, wood)
        c.rect(x0 + 2, 57, x0 + 28, 60, wood)
        top = [(x0 + 5, 4), (x0 + 25, 4), (x0 + 16, 30), (x0 + 14, 30)]
        bottom = [(x0 + 14, 30), (x0 + 16, 30), (x0 + 25, 56), (x0 + 5, 56)]
        left_top = 26 * (11 - k) // 11      # rows of sand still above
        for y in range(30 - left_top, 30):
            half = (30 - y) * 10 // 26
            c.rect(x0 + 15 - half, y, x0 + 15 + half, y, sand)
        for y in range(56 - (26 - left_top), 57):
            half = (y - 30) * 10 // 26
            c.rect(x0 + 15 - half, y, x0 + 15 + half, y, sand)
        if 0 < k < 11:
            c.line(x0 + 15, 30, x0 + 15, 55, sand)
        for pts in (top, bottom):
            for i in range(len(pts)):
                c.line(*pts[i], *pts[(i + 1) % len(pts)], glass)
    c.save_bmp(path)


# The remark dialog's pictures share its background, which they take as the
# transparent colour.
REMARK_BG = (255, 251, 240)


def remark_picture(path):
    """62 x 66: a note pad with lines and a pencil across it."""
    c = Canvas(62, 66, REMARK_BG)
    paper, edge, ink = (255, 255, 255), (90, 90, 90), (120, 150, 200)
    c.rect(6, 8, 46, 62, paper)
    c.frame(6, 8, 46, 62, edge)
    for x in range(10, 44, 6):             # the binding rings
        c.rect(x, 5, x + 1, 11, edge)
    for y in range(20, 60, 7):
        c.line(10, y, 42, y, ink)
    wood, lead, eraser = (230, 180, 40), (60, 60, 60), (220, 110, 120)
    body = [(30, 52), (54, 14), (60, 18), (36, 56)]
    c.polygon(body, wood, (150, 110, 20))
    c.polygon([(30, 52), (36, 56), (28, 62)], (240, 210, 170), (150, 110, 20))
    c.line(28, 62, 29, 60, lead)
    c.polygon([(54, 14), (60, 18), (61, 14), (57, 10)], eraser, (150, 60, 70))
    c.save_bmp(path)


def glory_buttons(path):
    """Three rows of four 36 x 36 cells (inactive, normal, hover, pressed) at
    y 0, 36 and 72: cancel (a cross), help (a question mark), confirm (a
    check mark)."""
    c = Canvas(4 * 36, 3 * 36, REMARK_BG)
    looks = [((200, 200, 200), (150, 150, 150)), ((240, 240, 240), (60, 60, 60)),
             ((250, 250, 210), (40, 40, 40)), ((210, 210, 210), (20, 20, 20))]
    marks = [(200, 30, 30), (30, 80, 200), (30, 150, 40)]
    for row in range(3):
        for cell, (face_colour, frame_colour) in enumerate(looks):
            x0, y0 = 36 * cell, 36 * row
            c.rect(x0 + 2, y0 + 2, x0 + 33, y0 + 33, face_colour)
            c.frame(x0 + 2, y0 + 2, x0 + 33, y0 + 33, frame_colour)
            ink = marks[row] if cell else (150, 150, 150)
            d = 1 if cell == 3 else 0     # pressed: one pixel down and right
            for w in range(3):
                if row == 0:
                    c.line(x0 + 10 + w + d, y0 + 10 + d, x0 + 25 + w + d, y0 + 25 + d, ink)
                    c.line(x0 + 25 + w + d, y0 + 10 + d, x0 + 10 + w + d, y0 + 25 + d, ink)
                elif row == 2:
                    c.line(x0 + 9 + w + d, y0 + 18 + d, x0 + 15 + w + d, y0 + 25 + d, ink)
                    c.line(x0 + 15 + w + d, y0 + 25 + d, x0 + 26 + w + d, y0 + 10 + d, ink)
            if row == 1:
                for a in range(180, -91, -10):    # the hook of the question mark
                    t = math.radians(a)
                    for r in (5, 6, 7):
                        c.set(x0 + 18 + d + int(round(r * math.cos(t))),
                              y0 + 12 + d - int(round(r * math.sin(t))), ink)
                c.rect(x0 + 17 + d, y0 + 19 + d, x0 + 19 + d, y0 + 23 + d, ink)
                c.rect(x0 + 17 + d, y0 + 26 + d, x0 + 19 + d, y0 + 28 + d, ink)
    c.save_bmp(path)


def turning_arrow(path):
    """Eighteen frames of 63 x 63 side by side (1134 x 63): an arrow on a
    circle that turns by 20 degrees a frame. Palette index 201 is the
    transparent background."""
    w, h, frames = 63 * 18, 63, 18
    px = [[201] * w for _ in range(h)]
    for k in range(frames):
        x0 = 63 * k
        cx, cy = x0 + 31, 31
        start = 20 * k
        for a in range(start, start + 270, 2):    # the shaft: three quarters
            t = math.radians(a)
            for r in range(20, 25):
                x, y = int(round(cx + r * math.cos(t))), int(round(cy - r * math.sin(t)))
                px[y][x] = 1
        t = math.radians(start + 270)              # the head at the end
        tip = (cx + 22 * math.cos(t + 0.35), cy - 22 * math.sin(t + 0.35))
        base1 = (cx + 14 * math.cos(t), cy - 14 * math.sin(t))
        base2 = (cx + 30 * math.cos(t), cy - 30 * math.sin(t))
        for i in range(0, 101):
            for j in range(0, 101 - i):
                u, v = i / 100, j / 100
                x = base1[0] + u * (base2[0] - base1[0]) + v * (tip[0] - base1[0])
                y = base1[1] + u * (base2[1] - base1[1]) + v * (tip[1] - base1[1])
                xi, yi = int(round(x)), int(round(y))
                if x0 <= xi < x0 + 63 and 0 <= yi < h:
                    px[yi][xi] = 1
    palette = bytearray(4 * 256)
    palette[4 * 1:4 * 1 + 4] = bytes((160, 60, 20, 0))     # the arrow (B, G, R)
    palette[4 * 201:4 * 201 + 4] = bytes((192, 192, 192, 0))
    row = (w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        data += bytes(px[y]) + b"\0" * (row - w)
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + info + palette + data)


def main():
    priv = os.path.join(ROOT, "data", "private")
    button_bar(os.path.join(priv, "mainbuts.bmp"),
               [(i, button(label, icon)) for i, (label, icon) in enumerate(BUTTONS)])
    button_bar(os.path.join(priv, "bmp46", "zolv_046_buts.bmp"),
               [(i, button(label, icon)) for i, (label, icon) in enumerate(EDITOR_BUTTONS)])
    elevation(os.path.join(priv, "bmp46", "ZOLV_046.bmp"), 1)
    elevation(os.path.join(priv, "bmp46", "ZOLV_046a.bmp"), 2)
    write_rasters(os.path.join(ROOT, "src", "stairs", "dialogs", "stairs_pictures.cpp"))
    busy_symbol(os.path.join(priv, "Anima2.bmp"))
    turning_arrow(os.path.join(priv, "Anima1.bmp"))
    hourglass(os.path.join(priv, "animsandclock.bmp"))
    remark_picture(os.path.join(priv, "UComment.bmp"))
    glory_buttons(os.path.join(priv, "Glory3.bmp"))
    import nad_pictures
    nad_pictures.main()
    import kit_pictures
    kit_pictures.main()
    import load_model_pictures
    load_model_pictures.main()
    import proof_pictures
    proof_pictures.main()
    import extremal_pictures
    extremal_pictures.main()
    import generation_pictures
    generation_pictures.main()


if __name__ == "__main__":
    main()
