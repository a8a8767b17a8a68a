#!/usr/bin/env python3
"""Draws the pictures of the bar design-options pages.

Writes, relative to the repository root:
  data/install/tools/stbemop_sym.bmp     the choice strip "Bewehrungsanordnung": four cells
                                         of 119 x 39 pixels one under the other, the left
                                         column in colour (active), the right one in grey
                                         (inactive); cells: symmetric on all sides, top =
                                         bottom, left = right, unsymmetric
  data/install/tools/stbemop_Treppe.bmp  a flight of stairs in section with the slab's
                                         reinforcement and its axis distances
  data/install/tools/stbemop_Winkl.bmp   an angle (L-shaped) section with its
                                         reinforcement along both legs
  data/install/tools/gtoamatr2.bmp       the button of the stand-alone option sheet that
                                         confirms and goes on to the material sheet: a
                                         check mark, an arrow and a small property sheet
                                         on grey 192, 192, 192 (its transparent colour)

White is the transparent colour of the pages. Run from anywhere:
python3 tools/pictures/make_option_pictures.py (standard library only, deterministic).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import BLACK, CONCRETE, DIM, ROOT, WHITE, Canvas  # noqa: E402

STEEL = (200, 0, 0)
GREY = (128, 128, 128)
PALE = (225, 225, 225)


def disc(c, x, y, r, colour):
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r + r:
                c.set(x + dx, y + dy, colour)


def thick_line(c, x1, y1, x2, y2, colour, width=2):
    for k in range(width):
        if abs(x2 - x1) >= abs(y2 - y1):
            c.line(x1, y1 + k, x2, y2 + k, colour)
        else:
            c.line(x1 + k, y1, x2 + k, y2, colour)


# Bars of one cell of the arrangement strip: (top, bottom, left, right), each a
# bar radius (0: no bars on that side).
ARRANGEMENTS = [
    (3, 3, 3, 3),  # symmetric on all sides
    (3, 3, 2, 2),  # top = bottom, left = right, the faces differ
    (2, 2, 3, 3),  # left = right carry more
    (2, 4, 0, 2),  # unsymmetric
]


def arrangement_cell(c, ox, oy, bars, active):
    concrete = CONCRETE if active else PALE
    edge = BLACK if active else GREY
    steel = STEEL if active else GREY
    # The section, 71 x 31 pixels, centred in the 119 x 39 cell.
    x1, y1, x2, y2 = ox + 24, oy + 4, ox + 94, oy + 34
    c.rect(x1, y1, x2, y2, concrete)
    c.frame(x1, y1, x2, y2, edge)
    top, bottom, left, right = bars
    for i in range(5):
        x = x1 + 8 + i * (x2 - x1 - 16) // 4
        if top:
            disc(c, x, y1 + 6, top, steel)
        if bottom:
            disc(c, x, y2 - 6, bottom, steel)
    for y in (y1 + 15,):
        if left:
            disc(c, x1 + 6, y, left, steel)
        if right:
            disc(c, x2 - 6, y, right, steel)


def arrangement_strip(path):
    w, h = 119, 39
    c = Canvas(2 * w, 4 * h, WHITE)
    for i, bars in enumerate(ARRANGEMENTS):
        arrangement_cell(c, 0, i * h, bars, True)
        arrangement_cell(c, w, i * h, bars, False)
    c.save_bmp(path)


def staircase(path):
    c = Canvas(210, 180, WHITE)
    rise, going, steps = 18, 26, 5
    x0, y0 = 20, 150  # foot of the flight, top of the lower landing
    # Lower and upper landing slabs and the waist between them.
    thickness = 16
    x_head = x0 + steps * going
    y_head = y0 - steps * rise
    outline = [(4, y0), (x0, y0)]
    for i in range(steps):
        outline.append((x0 + i * going, y0 - (i + 1) * rise))
        outline.append((x0 + (i + 1) * going, y0 - (i + 1) * rise))
    outline += [(205, y_head), (205, y_head + thickness), (x_head + 6, y_head + thickness),
                (x0 + 6, y0 + thickness), (4, y0 + thickness)]
    c.polygon(outline, CONCRETE, BLACK)
    # Bottom reinforcement along the waist and in the landings, top bars at
    # the kinks.
    cover = 4
    thick_line(c, 6, y0 + thickness - cover, x0 + 4, y0 + thickness - cover, STEEL)
    thick_line(c, x0 + 4, y0 + thickness - cover, x_head + 4, y_head + thickness - cover, STEEL)
    thick_line(c, x_head + 4, y_head + thickness - cover, 203, y_head + thickness - cover, STEEL)
    thick_line(c, x0 - 12, y0 + cover, x0 + 30, y0 + cover - 22, STEEL)
    thick_line(c, x_head - 30, y_head + cover + 10, x_head + 30, y_head + cover, STEEL)
    # Axis distance marks at the underside of the waist.
    xm = x0 + 3 * going
    ym = y0 + thickness - (xm - x0) * steps * rise // (steps * going)
    c.line(xm + 14, ym - 4, xm + 14, ym + 6, DIM)
    c.line(xm + 10, ym + 6, xm + 18, ym + 6, DIM)
    c.line(xm + 10, ym - 4, xm + 18, ym - 4, DIM)
    c.save_bmp(path)


def angle(path):
    c = Canvas(210, 160, WHITE)
    # An L-shaped section: a vertical leg on a horizontal one.
    t = 22
    x1, y1, x2, y2 = 40, 10, 190, 150
    outline = [(x1, y1), (x1 + t, y1), (x1 + t, y2 - t), (x2, y2 - t), (x2, y2), (x1, y2)]
    c.polygon(outline, CONCRETE, BLACK)
    cover = 6
    # Outer bars around the corner, inner bars along both legs.
    thick_line(c, x1 + cover, y1 + cover, x1 + cover, y2 - cover, STEEL)
    thick_line(c, x1 + cover, y2 - cover - 1, x2 - cover, y2 - cover - 1, STEEL)
    thick_line(c, x1 + t - cover - 1, y1 + cover, x1 + t - cover - 1, y2 - t - cover, STEEL)
    thick_line(c, x1 + t - cover - 1, y2 - t + cover - 1, x2 - cover, y2 - t + cover - 1, STEEL)
    # Bars across, as dots.
    for y in range(y1 + 20, y2 - t - 4, 20):
        disc(c, x1 + cover + 4, y, 2, STEEL)
    for x in range(x1 + t + 20, x2 - 4, 20):
        disc(c, x, y2 - cover - 5, 2, STEEL)
    # The right angle between the legs, marked at the inner corner.
    cx, cy = x1 + t, y2 - t
    c.line(cx + 4, cy - 16, cx + 16, cy - 16, DIM)
    c.line(cx + 16, cy - 16, cx + 16, cy - 4, DIM)
    disc(c, cx + 10, cy - 10, 1, DIM)
    c.save_bmp(path)


def material_button(path):
    c = Canvas(71, 30, (192, 192, 192))
    green = (0, 128, 0)
    # A check mark on the left.
    thick_line(c, 6, 15, 11, 21, green, 3)
    thick_line(c, 11, 21, 22, 7, green, 3)
    # An arrow to the sheet.
    thick_line(c, 26, 14, 40, 14, BLACK, 2)
    for k in range(5):
        c.line(40 - k, 10 + k, 40 - k, 18 - k, BLACK)
    # A small property sheet with a title bar and three rows of values.
    c.polygon([(46, 4), (66, 4), (66, 26), (46, 26)], WHITE, BLACK)
    for x in range(47, 66):
        for y in range(5, 9):
            c.set(x, y, DIM)
    for y in (13, 17, 21):
        c.line(49, y, 56, y, GREY)
        c.line(59, y, 63, y, STEEL)
    c.save_bmp(path)


def main():
    tools = os.path.join(ROOT, "data", "install", "tools")
    arrangement_strip(os.path.join(tools, "stbemop_sym.bmp"))
    staircase(os.path.join(tools, "stbemop_Treppe.bmp"))
    angle(os.path.join(tools, "stbemop_Winkl.bmp"))
    material_button(os.path.join(tools, "gtoamatr2.bmp"))


if __name__ == "__main__":
    main()
