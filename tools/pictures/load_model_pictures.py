"""Pictures of the load-model editor (called by make_pictures.py).

Writes, relative to the repository root:
  src/loads/editor/load_model_pictures.cpp  the ten tree icons (16 x 16, one plane per
                                     colour of the tree palette) and the 1-bit
                                     pictures (28 x 24) of the editor's buttons
  data/private/Einwbuts.bmp          the background of the editor's button bar
                                     (575 x 32)
  data/private/infospot.bmp          the spot beside the hint on existing proofs
                                     (32 x 32)
  data/private/del_lpic.bmp          a load picture going into the bin, on the
                                     warning before a load case is deleted
                                     (64 x 64, yellow transparent)
  data/private/checkpic.bmp          a magnifier over a list, the legend of the
                                     check sheet (73 x 56, yellow transparent)
  data/private/copysave.bmp          the head of the dialog of saved load
                                     structures: a load structure going to and
                                     coming from the desk (360 x 40, magenta
                                     transparent)
"""
import os

from make_pictures import ROOT, Canvas, Bits

# The tree palette, in the order of the module's colour table.
TREE_RGB = [(0, 0, 0), (255, 255, 255), (0, 128, 0), (160, 192, 128), (200, 200, 170),
            (208, 208, 208), (240, 240, 240), (176, 176, 176), (224, 224, 224),
            (235, 245, 225)]
K, W, G, L, B, S, V, M, E, P = range(10)
N = 16


class Icon:
    def __init__(self):
        self.px = [[None] * N for _ in range(N)]

    def set(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, c)

    def frame(self, x1, y1, x2, y2, c):
        for x in range(x1, x2 + 1):
            self.set(x, y1, c)
            self.set(x, y2, c)
        for y in range(y1, y2 + 1):
            self.set(x1, y, c)
            self.set(x2, y, c)


def sheet(i, face, lines):
    # a page with a folded corner
    i.rect(3, 1, 12, 14, face)
    i.frame(3, 1, 12, 14, K)
    for x in range(10, 13):
        i.set(x, 1, None)
    i.set(10, 1, K)
    i.set(11, 2, K)
    i.set(12, 3, K)
    i.set(10, 2, K)
    i.set(10, 3, K)
    i.set(11, 3, K)
    for y in (5, 7, 9):
        for x in range(5, 11):
            i.set(x, y, lines)


def down_arrow(i, x, y, c, edge):
    # an arrow of 7 x 9 with its tip at (x + 3, y + 8)
    i.rect(x + 2, y, x + 4, y + 4, c)
    for k in range(4):
        for xx in range(x + k, x + 7 - k):
            i.set(xx, y + 5 + k, c)
    i.set(x + 1, y, edge)
    i.set(x + 5, y, edge)


def folder(i, face, dark):
    i.rect(1, 4, 14, 13, face)
    i.frame(1, 4, 14, 13, K)
    i.rect(2, 2, 6, 3, face)
    for x in range(2, 7):
        i.set(x, 2, K)
    i.set(1, 3, K)
    i.set(7, 3, K)
    for x in range(2, 14):
        i.set(x, 5, W)
        i.set(x, 12, dark)


def icon_action():
    i = Icon()
    i.rect(1, 12, 14, 14, B)
    i.frame(1, 12, 14, 14, K)
    for x0 in (1, 8):
        down_arrow(i, x0, 1, G, L)
    return i


def icon_load_case(face=W, arrow=G):
    i = Icon()
    sheet(i, face, M)
    down_arrow(i, 6, 5, arrow, arrow)
    return i


def icon_imperfection():
    i = Icon()
    # a column bent out of the straight line
    for y, x in enumerate([7, 7, 8, 8, 9, 9, 9, 10, 10, 9, 9, 9, 8, 8, 7, 7]):
        i.set(x, y, K)
        i.set(x + 1, y, G)
    for y in range(0, 16, 2):
        i.set(6, y, M)
    return i


def icon_root():
    i = Icon()
    i.rect(1, 1, 14, 14, P)
    i.frame(1, 1, 14, 14, K)
    # a sum sign
    for x in range(4, 12):
        i.set(x, 3, G)
        i.set(x, 12, G)
    for k in range(4):
        i.set(5 + k, 4 + k, G)
        i.set(5 + k, 11 - k, G)
    return i


def icon_folder():
    i = Icon()
    folder(i, B, M)
    return i


def icon_unused():
    i = Icon()
    sheet(i, V, S)
    return i


def icon_imperfection_node():
    i = Icon()
    folder(i, L, G)
    for y, x in zip(range(6, 12), [7, 8, 8, 8, 8, 7]):
        i.set(x, y, K)
    return i


def icon_unassigned_node():
    i = Icon()
    folder(i, E, M)
    return i


def icon_new_load_case():
    i = icon_load_case()
    # a star at the top left
    for (x, y) in [(1, 1), (2, 2), (3, 3), (3, 1), (1, 3), (2, 0), (2, 4), (0, 2), (4, 2)]:
        i.set(x, y, G)
    return i


ICONS = [icon_action(), icon_load_case(), icon_imperfection(), icon_root(),
         icon_load_case(E, M), icon_folder(), icon_unused(), icon_imperfection_node(),
         icon_unassigned_node(), icon_new_load_case()]


def planes(icon):
    used = sorted({c for row in icon.px for c in row if c is not None})
    out = []
    for c in used:
        data = []
        for row in icon.px:
            v = 0
            for x in range(N):
                if row[x] == c:
                    v |= 0x8000 >> x
            data += [v >> 8, v & 0xFF]
        out.append((c, data))
    return out


# Buttons: 28 x 24 one-bit pictures.
def b_save(b):       # a disk
    for x in range(6, 22):
        b.set(x, 3)
        b.set(x, 20)
    for y in range(3, 21):
        b.set(6, y)
        b.set(21, y)
    for x in range(9, 19):
        b.set(x, 8)
    for y in range(3, 9):
        b.set(9, y)
        b.set(18, y)
    for x in range(10, 18):
        for y in range(13, 18):
            b.set(x, y)


def b_plus(b, x=22, y=2):
    for k in range(-2, 3):
        b.set(x + k, y + 2)
        b.set(x, y + 2 + k)


def b_arrows(b, x0):
    for x in (x0, x0 + 6):
        b.line(x, 4, x, 16)
        b.line(x - 2, 14, x, 16)
        b.line(x + 2, 14, x, 16)


def b_action(b):
    b_arrows(b, 8)
    b.line(4, 19, 20, 19)
    b.line(4, 20, 20, 20)
    b_plus(b)


def b_folder(b):
    for x in range(3, 21):
        b.set(x, 8)
        b.set(x, 19)
    for y in range(8, 20):
        b.set(3, y)
        b.set(20, y)
    b.line(3, 8, 5, 5)
    b.line(5, 5, 10, 5)
    b.line(10, 5, 12, 8)
    b_plus(b)


def b_page(b, x1=5, x2=17):
    for x in range(x1, x2 + 1):
        b.set(x, 3)
        b.set(x, 21)
    for y in range(3, 22):
        b.set(x1, y)
        b.set(x2, y)
    for y in (8, 12, 16):
        b.line(x1 + 3, y, x2 - 3, y)


def b_load_case(b):
    b_page(b)
    b_plus(b)


def b_imperfection(b):
    for y, x in enumerate([10, 10, 11, 11, 12, 12, 13, 13, 13, 13, 13, 12, 12, 11, 11, 10, 10,
                           10, 10, 10]):
        b.set(x, y + 2)
        b.set(x + 1, y + 2)
    b_plus(b)


def b_notes(b):
    b_page(b)
    b.line(14, 18, 22, 6)
    b.line(15, 18, 23, 6)


def b_delete(b):    # a bin
    b.line(6, 5, 20, 5)
    b.line(10, 3, 16, 3)
    for y in range(6, 21):
        b.set(7, y)
        b.set(19, y)
    b.line(7, 20, 19, 20)
    for x in (10, 13, 16):
        b.line(x, 8, x, 18)


def b_display(b):   # an eye
    b.line(3, 12, 9, 7)
    b.line(9, 7, 17, 7)
    b.line(17, 7, 23, 12)
    b.line(3, 12, 9, 17)
    b.line(9, 17, 17, 17)
    b.line(17, 17, 23, 12)
    for x in range(11, 16):
        for y in range(10, 15):
            b.set(x, y)


def b_overview(b):  # a table
    for y in (4, 9, 14, 19):
        b.line(3, y, 23, y)
    for x in (3, 10, 23):
        b.line(x, 4, x, 19)


def b_renumber(b):  # 1 2 3
    b.text(4, 8, "123")


def b_groups(b):    # A B
    b.text(6, 8, "A")
    b.text(16, 8, "A")
    b.line(3, 18, 24, 18)


def b_check(b):     # a check mark in a box
    for x in range(4, 23):
        b.set(x, 3)
        b.set(x, 20)
    for y in range(3, 21):
        b.set(4, y)
        b.set(22, y)
    b.line(8, 12, 12, 16)
    b.line(12, 16, 19, 7)
    b.line(8, 13, 12, 17)
    b.line(12, 17, 19, 8)


def b_cancel(b):
    b.line(7, 5, 20, 18)
    b.line(8, 5, 21, 18)
    b.line(20, 5, 7, 18)
    b.line(21, 5, 8, 18)


def b_help(b):
    b.text(11, 8, "?")
    b.text(12, 8, "?")


def b_finish(b):
    b.line(5, 12, 11, 18)
    b.line(11, 18, 22, 5)
    b.line(5, 13, 11, 19)
    b.line(11, 19, 22, 6)


def b_import(b):
    b_page(b, 12, 23)
    b.line(2, 12, 10, 12)
    b.line(7, 9, 10, 12)
    b.line(7, 15, 10, 12)


# (event, picture) in the bar's order.
BUTTONS = [(1, b_save), (2, b_action), (7, b_folder), (3, b_load_case), (4, b_imperfection),
           (18, b_notes), (5, b_delete), (17, b_display), (8, b_overview), (6, b_renumber),
           (14, b_groups), (9, b_check), (10, b_cancel), (11, b_help), (12, b_finish),
           (13, b_import)]


def c_bytes(data):
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % v for v in data[i:i + 16]) + ",")
    return "\n".join(lines)


def write_cpp(path):
    out = [
        "// Generated by tools/pictures/load_model_pictures.py; do not edit.",
        "// The tree icons and the button pictures of the load-model editor.",
        '#include "loads/editor/load_model_pictures.hpp"',
        "",
        "namespace {",
        "",
    ]
    icon_entries = []
    for n, icon in enumerate(ICONS):
        ps = planes(icon)
        for k, (c, data) in enumerate(ps):
            out.append("const unsigned char kIcon%d_%d[] = {\n%s\n};" % (n, k, c_bytes(data)))
        out.append("const int kIcon%dColours[] = {%s};" % (n, ", ".join(str(c) for c, _ in ps)))
        out.append("")
        icon_entries.append((n, len(ps)))
    for event, draw in BUTTONS:
        b = Bits(28, 24)
        draw(b)
        bpr, data = b.rows()
        out.append("const unsigned char kButton%d[] = {\n%s\n};" % (event, c_bytes(data)))
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const Load_Tree_Icon Load_Tree_Icons[kLoad_Tree_Icon_Count] = {")
    for n, count in icon_entries:
        planes_list = ", ".join("kIcon%d_%d" % (n, k) for k in range(count))
        out.append("    {%d, kIcon%dColours, {%s}}," % (count, n, planes_list))
    out.append("};")
    out.append("")
    out.append("const Raster* Load_Editor_Button_Picture(int event) {")
    out.append("  switch (event) {")
    for event, _ in BUTTONS:
        out.append("    case %d: {" % event)
        out.append("      static const Raster r = {28, 24, 4, kButton%d};" % event)
        out.append("      return &r;")
        out.append("    }")
    out.append("    default:")
    out.append("      return nullptr;")
    out.append("  }")
    out.append("}")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def bar_background(path):
    c = Canvas(575, 32, (236, 232, 220))
    for y in range(32):
        shade = 246 - y
        c.line(0, y, 574, y, (shade, shade - 4, shade - 16))
    c.frame(0, 0, 574, 31, (150, 146, 130))
    c.line(1, 1, 573, 1, (255, 255, 250))
    c.save_bmp(path)


def info_spot(path):
    c = Canvas(32, 32, (255, 0, 255))
    for y in range(32):
        for x in range(32):
            d = (x - 15.5) ** 2 + (y - 15.5) ** 2
            if d <= 14.5 ** 2:
                c.set(x, y, (255, 204, 0) if d > 12 ** 2 else (255, 236, 120))
    for y in range(7, 19):
        c.rect(14, y, 17, y, (0, 0, 0))
    c.rect(14, 22, 17, 25, (0, 0, 0))
    c.save_bmp(path)


YELLOW = (255, 255, 0)


def delete_picture(path):
    c = Canvas(64, 64, YELLOW)
    # the load picture: a beam with arrows of a line load
    c.rect(4, 4, 39, 33, (255, 255, 255))
    c.frame(4, 4, 39, 33, (0, 0, 0))
    c.rect(8, 26, 35, 28, (90, 90, 90))
    for x in range(10, 35, 6):
        c.line(x, 10, x, 23, (200, 0, 0))
        c.line(x - 2, 21, x, 23, (200, 0, 0))
        c.line(x + 2, 21, x, 23, (200, 0, 0))
    c.line(8, 10, 35, 10, (200, 0, 0))
    # the bin
    c.rect(30, 30, 59, 33, (120, 120, 120))
    c.rect(40, 27, 49, 29, (120, 120, 120))
    c.rect(32, 35, 57, 61, (170, 170, 170))
    c.frame(32, 35, 57, 61, (60, 60, 60))
    for x in (38, 44, 50):
        c.line(x, 39, x, 57, (90, 90, 90))
    c.save_bmp(path)


def check_picture(path):
    c = Canvas(73, 56, YELLOW)
    # a list with a check mark in each row
    c.rect(2, 2, 46, 53, (255, 255, 255))
    c.frame(2, 2, 46, 53, (0, 0, 0))
    for k, y in enumerate(range(9, 50, 10)):
        mark = (0, 120, 0) if k != 2 else (200, 0, 0)
        c.line(6, y, 8, y + 2, mark)
        c.line(8, y + 2, 12, y - 2, mark)
        c.line(16, y, 40, y, (110, 110, 110))
    # the magnifier
    for y in range(56):
        for x in range(73):
            d = (x - 50) ** 2 + (y - 24) ** 2
            if 11 ** 2 < d <= 14 ** 2:
                c.set(x, y, (40, 40, 40))
            elif d <= 11 ** 2:
                c.set(x, y, (200, 230, 245))
    for t in range(-2, 3):
        c.line(59 + t, 35, 69 + t, 50, (120, 80, 30))
    c.save_bmp(path)


def copy_save_picture(path):
    c = Canvas(360, 40, (255, 0, 255))
    # the load structure: a small tree of an action and its load cases
    c.rect(8, 4, 23, 9, (160, 192, 128))
    c.frame(8, 4, 23, 9, (0, 0, 0))
    for k, y in enumerate((16, 25, 34)):
        c.line(12, 10, 12, y, (0, 0, 0))
        c.line(12, y, 18, y, (0, 0, 0))
        c.rect(19, y - 3, 44, y + 2, (255, 255, 255))
        c.frame(19, y - 3, 44, y + 2, (0, 0, 0))
        c.line(23, y, 40, y, (0, 128, 0))
    # arrows to the desk and back
    for y, right in ((14, True), (26, False)):
        c.line(60, y, 290, y, (0, 0, 160))
        c.line(60, y + 1, 290, y + 1, (0, 0, 160))
        tip = 296 if right else 54
        d = -1 if right else 1
        for k in range(6):
            c.line(tip + d * k, y - k, tip + d * k, y + 1 + k, (0, 0, 160))
    # the desk: a table top with a drawer
    c.rect(300, 12, 354, 16, (150, 100, 50))
    c.frame(300, 12, 354, 16, (60, 40, 20))
    c.rect(304, 17, 308, 37, (120, 80, 40))
    c.rect(346, 17, 350, 37, (120, 80, 40))
    c.rect(326, 17, 345, 26, (170, 120, 70))
    c.frame(326, 17, 345, 26, (60, 40, 20))
    c.line(333, 21, 338, 21, (60, 40, 20))
    # a sheet lying on it
    c.rect(312, 6, 330, 11, (255, 255, 255))
    c.frame(312, 6, 330, 11, (0, 0, 0))
    c.save_bmp(path)


def main():
    write_cpp(os.path.join(ROOT, "src", "loads", "editor", "load_model_pictures.cpp"))
    priv = os.path.join(ROOT, "data", "private")
    bar_background(os.path.join(priv, "Einwbuts.bmp"))
    info_spot(os.path.join(priv, "infospot.bmp"))
    delete_picture(os.path.join(priv, "del_lpic.bmp"))
    check_picture(os.path.join(priv, "checkpic.bmp"))
    copy_save_picture(os.path.join(priv, "copysave.bmp"))


if __name__ == "__main__":
    main()
