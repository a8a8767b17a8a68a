"""Pictures of the grid cell kit's buttons (called by make_pictures.py).

Writes into data/private:
  ZivGrImportButton.bmp          204 x 112 strips of four 51-pixel cells
                                 (inactive, normal, hover, pressed): row y 0
                                 (33 high) a component with an arrow, y 36
                                 (36 high) a bin over load arrows, y 76 (36
                                 high) a file with an arrow
  deskbuts.bmp                   152 x 288: four 38 x 38 cells at y 250, a
                                 folder with a magnifier
  ZivKX.bmp                      55 x 14: "KX" in a small frame at the left
  textbuttonbg.bmp,              400 x 19 soft gradients behind text buttons
  TextButtonBg_ro.bmp,           (normal, under the pointer, inactive,
  TextButtonBgInaktive.bmp,      inactive under the pointer); the host's
  TextButtonBgInaktive_ro.bmp    case-blind lookup also finds the first as
                                 "TextButtonBg.bmp"
  but_hinweise_reaktivieren.bmp  848 x 21: four 212 x 21 cells with the text
                                 "Hinweise reaktivieren"
"""
import os

from make_pictures import ROOT, Canvas
from make_dialog_pictures import GLYPHS, text, text_width, arrow

GLYPHS.setdefault("v", ["00000", "00000", "10001", "10001", "10001", "01010", "00100"])
GLYPHS.setdefault("X", ["10001", "10001", "01010", "00100", "01010", "10001", "10001"])

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
PAPER = (255, 251, 240)
LOAD_BACK = (198, 222, 228)

# Cell looks: (face, edge, icon colour, shift).
LOOKS = [
    ((224, 224, 224), (176, 176, 176), (160, 160, 160), 0),  # inactive
    ((236, 240, 246), (112, 128, 150), (0, 70, 140), 0),     # normal
    ((255, 246, 214), (200, 140, 20), (0, 90, 180), 0),      # hover
    ((206, 214, 226), (70, 80, 100), (0, 50, 110), 1),       # pressed
]


def cell_face(c, x, y, w, h, look):
    face, edge, _, _ = look
    c.rect(x + 1, y + 1, x + w - 2, y + h - 2, face)
    c.frame(x + 1, y + 1, x + w - 2, y + h - 2, edge)


def component_icon(c, x, y, colour):
    # a block in perspective with an arrow out of it
    c.frame(x + 8, y + 12, x + 24, y + 24, colour)
    c.line(x + 8, y + 12, x + 13, y + 7, colour)
    c.line(x + 24, y + 12, x + 29, y + 7, colour)
    c.line(x + 13, y + 7, x + 29, y + 7, colour)
    c.line(x + 29, y + 7, x + 29, y + 19, colour)
    c.line(x + 24, y + 24, x + 29, y + 19, colour)
    arrow(c, x + 31, y + 16, x + 44, y + 16, colour)


def bin_icon(c, x, y, colour):
    # load arrows under a bin
    for k in range(4):
        arrow(c, x + 10 + 9 * k, y + 22, x + 10 + 9 * k, y + 31, colour, head=3)
    c.line(x + 15, y + 4, x + 36, y + 4, colour)
    c.rect(x + 22, y + 2, x + 29, y + 3, colour)
    c.polygon([(x + 17, y + 6), (x + 34, y + 6), (x + 32, y + 19), (x + 19, y + 19)],
              colour, colour)
    for k in range(3):
        c.line(x + 21 + 4 * k, y + 8, x + 21 + 4 * k, y + 17, WHITE)


def file_icon(c, x, y, colour):
    # a sheet with a folded corner and an arrow
    c.polygon([(x + 8, y + 5), (x + 20, y + 5), (x + 26, y + 11), (x + 26, y + 30),
               (x + 8, y + 30)], WHITE, colour)
    c.line(x + 20, y + 5, x + 20, y + 11, colour)
    c.line(x + 20, y + 11, x + 26, y + 11, colour)
    for k in range(4):
        c.line(x + 11, y + 15 + 4 * k, x + 23, y + 15 + 4 * k, colour)
    arrow(c, x + 28, y + 18, x + 44, y + 18, colour)


def import_strip(path):
    c = Canvas(204, 112, WHITE)
    c.rect(0, 36, 203, 71, LOAD_BACK)
    rows = [(0, 33, component_icon), (36, 36, bin_icon), (76, 36, file_icon)]
    for y0, h, icon in rows:
        for i, look in enumerate(LOOKS):
            x0 = 51 * i
            cell_face(c, x0, y0, 51, h, look)
            s = look[3]
            icon(c, x0 + s, y0 + s + (0 if h == 36 else -2), look[2])
    c.save_bmp(path)


def desk_buttons(path):
    c = Canvas(152, 288, PAPER)
    for i, look in enumerate(LOOKS):
        x0, y0, s = 38 * i, 250 + look[3], look[3]
        cell_face(c, 38 * i, 250, 38, 38, look)
        col = look[2]
        folder = (240, 200, 90) if i else (200, 200, 200)
        c.polygon([(x0 + 5 + s, y0 + 10), (x0 + 13 + s, y0 + 10), (x0 + 16 + s, y0 + 13),
                   (x0 + 30 + s, y0 + 13), (x0 + 30 + s, y0 + 29), (x0 + 5 + s, y0 + 29)],
                  folder, col)
        # magnifier: a ring and a handle
        cx, cy = x0 + 22 + s, y0 + 20
        for dx in range(-6, 7):
            for dy in range(-6, 7):
                d = dx * dx + dy * dy
                if 16 <= d <= 36:
                    c.set(cx + dx, cy + dy, col)
                elif d < 16:
                    c.set(cx + dx, cy + dy, WHITE)
        for k in range(5):
            c.rect(cx + 4 + k, cy + 4 + k, cx + 5 + k, cy + 5 + k, col)
    c.save_bmp(path)


def kx_mark(path):
    c = Canvas(55, 14, WHITE)
    blue = (0, 60, 140)
    # at the left: the text after the mark starts 21 pixels to the right
    c.frame(0, 0, 17, 13, blue)
    text(c, 9 - text_width("KX") // 2, 3, "KX", blue)
    c.save_bmp(path)


def gradient(path, top, bottom):
    c = Canvas(400, 19, WHITE)
    for y in range(19):
        t = y / 18.0
        col = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        c.rect(0, y, 399, y, col)
    c.save_bmp(path)


def hints_button(path):
    c = Canvas(848, 21, PAPER)
    label = "Hinweise reaktivieren"
    for i, look in enumerate(LOOKS):
        x0, s = 212 * i, look[3]
        cell_face(c, x0, 0, 212, 21, look)
        col = look[2] if i else (150, 150, 150)
        text(c, x0 + (212 - text_width(label)) // 2 + s, 7 + s, label, col)
    c.save_bmp(path)


def main():
    priv = os.path.join(ROOT, "data", "private")
    import_strip(os.path.join(priv, "ZivGrImportButton.bmp"))
    desk_buttons(os.path.join(priv, "deskbuts.bmp"))
    kx_mark(os.path.join(priv, "ZivKX.bmp"))
    gradient(os.path.join(priv, "textbuttonbg.bmp"), (252, 252, 252), (214, 220, 230))
    gradient(os.path.join(priv, "TextButtonBg_ro.bmp"), (255, 250, 232), (246, 214, 150))
    gradient(os.path.join(priv, "TextButtonBgInaktive.bmp"), (246, 246, 246), (230, 230, 230))
    gradient(os.path.join(priv, "TextButtonBgInaktive_ro.bmp"), (248, 248, 248), (236, 236, 236))
    hints_button(os.path.join(priv, "but_hinweise_reaktivieren.bmp"))


if __name__ == "__main__":
    main()
