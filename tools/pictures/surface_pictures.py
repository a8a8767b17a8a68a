#!/usr/bin/env python3
"""Draws the pictures of the design-options sheet of surface positions.

Writes, relative to the repository root (each picture at the size of the
place its page gives it; the host draws a picture from its top-left corner
and cuts it at the place's edges):

data/install/tools (general page and crack block)
  fwbemop_Richt1.bmp  191 x 241  orthogonal net: the two bar directions turned
                                 by alpha against the x axis; the alpha field
                                 sits on the picture
  fwbemop_Richt2.bmp  211 x 241  radially symmetric net: radial bars (-1-) and
                                 rings (-2-) about the centre x0, y0
  fwbemop_Richt3.bmp  211 x 241  skew net: direction -1- at alpha from the x
                                 axis, direction -2- at beta from -1-
  fwbemop_Richt4.bmp  221 x 236  fanned net: bars -1- fanned out from the
                                 centre x0, y0, bars -2- straight at alpha
  fwbemop_Richt.bmp   211 x 381  shell element: directions -1- and -2- in the
                                 element's plane, its normal n and the faces n-
                                 and n+, with a cut through both layers
      The net pictures end with a section through the plate: z points down,
      z- is the top face, z+ the bottom face; the axis distances and base
      reinforcement rows of the page are those of these layers.
  fwbemop_Riss1.bmp   200 x 120  a wall in section with its two bar rows; the
                                 fields of their diameters sit on it
data/private
  gtoamatr.bmp        71 x 30    the face of the surface option sheet's button
                                 (58 x 21 at its top-left corner) that confirms
                                 and goes on to the material sheet: a check
                                 mark, an arrow and a small sheet with a plate,
                                 on grey 192, 192, 192 (its transparent colour)

White is the transparent colour of the net pictures; the crack picture is
transparent in the page's background colour (255, 251, 240). Field places
stay free; their positions are those of src/baropts/surface_sheet_pages.cpp
and surface_sheet_codes.cpp, counted from the picture's top-left corner.
Texts use the program's raster fonts (nad_pictures.py). Run from anywhere:
python3 tools/pictures/surface_pictures.py (standard library only,
deterministic).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_pictures import ROOT, Canvas  # noqa: E402
from make_option_pictures import disc, thick_line  # noqa: E402
import nad_pictures  # noqa: E402

nad_pictures.SYMBOLS.setdefault("Ø", 0x8C)

WHITE = (255, 255, 255)
PAPER = (255, 251, 240)
BLACK = (0, 0, 0)
EDGE = (60, 60, 60)
PLATE = (236, 236, 226)
CONCRETE = (200, 200, 200)
DIR1 = (200, 0, 0)          # bars of direction -1-
DIR2 = (0, 110, 170)        # bars of direction -2-
NET1 = (235, 150, 150)      # the net's lines, lighter than the arrows
NET2 = (140, 190, 225)
AXIS = (0, 0, 0)
DIM = (90, 90, 90)


def T(c, x, y, s, font=0x1000, colour=BLACK):
    return nad_pictures.T(c, x, y, s, font, colour)


def width(s, font=0x1000):
    return nad_pictures.fonts().width(s, font)


def label(c, x, y, s, colour=BLACK, bg=None, font=0x1000):
    """Text with its base line at y on a cleared patch (bg) so that net lines
    do not run through it."""
    if bg is not None:
        w = width(s.replace("_", ""), font)
        c.rect(x - 2, y - 11, x + w + 2, y + 4, bg)
    T(c, x, y, s, font, colour)


def arrow(c, x1, y1, x2, y2, colour, head=7, thick=1):
    if thick > 1:
        thick_line(c, int(x1), int(y1), int(x2), int(y2), colour, thick)
    else:
        c.line(int(x1), int(y1), int(x2), int(y2), colour)
    a = math.atan2(y2 - y1, x2 - x1)
    pts = [(int(round(x2)), int(round(y2)))]
    for s in (-1, 1):
        pts.append((int(round(x2 - head * math.cos(a + s * 0.4))),
                    int(round(y2 - head * math.sin(a + s * 0.4)))))
    c.polygon(pts, colour, colour)


def dashed(c, x1, y1, x2, y2, colour, on=4, off=3):
    n = max(abs(x2 - x1), abs(y2 - y1), 1)
    for i in range(n + 1):
        if i % (on + off) < on:
            c.set(int(round(x1 + (x2 - x1) * i / n)), int(round(y1 + (y2 - y1) * i / n)), colour)


def arc(c, cx, cy, r, a1, a2, colour):
    """An arc from angle a1 to a2 (degrees, counter-clockwise on the screen)."""
    n = max(8, int(abs(a2 - a1) * r / 20))
    for i in range(n + 1):
        a = math.radians(a1 + (a2 - a1) * i / n)
        c.set(int(round(cx + r * math.cos(a))), int(round(cy - r * math.sin(a))), colour)


def clipped(c, box, x1, y1, x2, y2, colour):
    """The part of a line inside box = (left, top, right, bottom)."""
    n = int(max(abs(x2 - x1), abs(y2 - y1))) + 1
    l, t, r, b = box
    for i in range(n + 1):
        x = int(round(x1 + (x2 - x1) * i / n))
        y = int(round(y1 + (y2 - y1) * i / n))
        if l < x < r and t < y < b:
            c.set(x, y, colour)


def family(c, box, ox, oy, angle, step, colour):
    """Parallel lines through the box at an angle (degrees from the x axis)."""
    ux, uy = math.cos(math.radians(angle)), -math.sin(math.radians(angle))
    nx, ny = -uy, ux
    reach = (box[2] - box[0]) + (box[3] - box[1])
    for k in range(-reach // step, reach // step + 1):
        px, py = ox + nx * k * step, oy + ny * k * step
        clipped(c, box, px - ux * reach, py - uy * reach, px + ux * reach, py + uy * reach, colour)


def plate(c, box):
    c.rect(box[0], box[1], box[2], box[3], PLATE)
    c.frame(box[0], box[1], box[2], box[3], EDGE)


def axes(c, ox, oy, x_end, y_end):
    arrow(c, ox, oy, x_end, oy, AXIS)
    arrow(c, ox, oy, ox, y_end, AXIS)
    label(c, x_end - 4, oy + 14, "x", bg=None)
    label(c, ox + 9, y_end + 10, "y", bg=None)


def direction(c, ox, oy, angle, length, colour, text, text_at):
    a = math.radians(angle)
    arrow(c, ox, oy, ox + length * math.cos(a), oy - length * math.sin(a), colour, head=8, thick=2)
    label(c, text_at[0], text_at[1], text, colour, PLATE)


def section(c, top, left, right, faces=("z-", "z+"), axis="z", up=False):
    """A cut through the plate: direction -1- outside (bars along the cut),
    -2- inside (bars across it, as dots); the axis points down from the first
    face to the second, or up with up set."""
    y1, y2 = top + 8, top + 40
    c.rect(left, y1, right, y2, CONCRETE)
    c.frame(left, y1, right, y2, EDGE)
    for y in (y1 + 5, y2 - 6):
        thick_line(c, left + 4, y, right - 4, y, DIR1, 2)
    for x in range(left + 10, right - 6, 14):
        disc(c, x, y1 + 11, 2, DIR2)
        disc(c, x, y2 - 10, 2, DIR2)
    lx = right + 8
    label(c, lx, y1 + 4, faces[0])
    label(c, lx, y2 + 4, faces[1])
    ax = lx + 26
    if up:
        arrow(c, ax, y2 + 10, ax, y1 - 6, AXIS)
        label(c, ax + 5, y1 + 2, axis)
    else:
        arrow(c, ax, y1 - 6, ax, y2 + 10, AXIS)
        label(c, ax + 5, y2 + 10, axis)
    # Which bars are which: -1- along the cut, -2- across it.
    y = top + 60
    thick_line(c, left, y - 4, left + 14, y - 4, DIR1, 2)
    T(c, left + 18, y, "-1-", 0x1002, DIR1)
    disc(c, left + 50, y - 4, 2, DIR2)
    T(c, left + 56, y, "-2-", 0x1002, DIR2)


def field_row(c, x_field, y, name, unit, chars=6):
    """The label before a number field whose text starts at x_field and the
    unit after its frame (chars characters of the page's number format)."""
    T(c, x_field - 10 - width(name.replace("_", "")), y, name)
    if unit:
        T(c, x_field + width("0" * chars) + 20, y, unit)


def orthogonal(path):
    c = Canvas(191, 241, WHITE)
    box = (6, 6, 184, 128)
    plate(c, box)
    ox, oy, alpha = 58, 112, 30
    family(c, box, ox, oy, alpha, 14, NET1)
    family(c, box, ox, oy, alpha + 90, 14, NET2)
    axes(c, ox, oy, 176, 16)
    arc(c, ox, oy, 36, 0, alpha, BLACK)
    label(c, ox + 40, oy - 8, "α", bg=PLATE)
    direction(c, ox, oy, alpha, 100, DIR1, "-1-", (148, 66))
    direction(c, ox, oy, alpha + 90, 70, DIR2, "-2-", (12, 54))
    field_row(c, 82, 153, "α =", "°")
    section(c, 166, 10, 130)
    c.save_bmp(path)


def radial(path):
    c = Canvas(211, 241, WHITE)
    box = (6, 6, 204, 118)
    plate(c, box)
    ox, oy = 20, 106
    mx, my = 118, 58
    for k in range(18):
        a = math.radians(20 * k)
        clipped(c, box, mx + 6 * math.cos(a), my - 6 * math.sin(a),
                mx + 300 * math.cos(a), my - 300 * math.sin(a), NET1)
    for r in range(16, 200, 16):
        n = int(2 * math.pi * r)
        for i in range(n):
            a = 2 * math.pi * i / n
            x, y = int(round(mx + r * math.cos(a))), int(round(my + r * math.sin(a)))
            if box[0] < x < box[2] and box[1] < y < box[3]:
                c.set(x, y, NET2)
    axes(c, ox, oy, 196, 14)
    dashed(c, mx, my, mx, oy, DIM)
    dashed(c, mx, my, ox, my, DIM)
    label(c, (ox + mx) // 2 - 6, oy - 4, "x_0", bg=PLATE)
    label(c, ox + 4, (my + oy) // 2 + 5, "y_0", bg=PLATE)
    disc(c, mx, my, 3, BLACK)
    direction(c, mx, my, 40, 50, DIR1, "-1-", (160, 32))
    a = math.radians(40)
    px, py = mx + 48 * math.cos(-a), my + 48 * math.sin(a)
    # -2- runs along the ring through a point below and right of the centre.
    tx, ty = math.cos(math.radians(50)), -math.sin(math.radians(50))
    arrow(c, px, py, px + 34 * tx, py + 34 * ty, DIR2, head=8, thick=2)
    label(c, int(px) + 8, int(py) + 16, "-2-", DIR2, PLATE)
    field_row(c, 104, 140, "x_0 =", "m", 5)
    field_row(c, 104, 161, "y_0 =", "m", 5)
    section(c, 172, 10, 140)
    c.save_bmp(path)


def skew(path):
    c = Canvas(211, 241, WHITE)
    box = (6, 6, 204, 118)
    plate(c, box)
    ox, oy, alpha, beta = 20, 108, 20, 60
    px, py = 66, 94             # where the two directions are drawn from
    family(c, box, px, py, alpha, 15, NET1)
    family(c, box, px, py, alpha + beta, 15, NET2)
    axes(c, ox, oy, 196, 14)
    dashed(c, px, py, px + 70, py, DIM)
    arc(c, px, py, 48, 0, alpha, BLACK)
    label(c, px + 54, py - 1, "α", bg=PLATE)
    arc(c, px, py, 30, alpha, alpha + beta, BLACK)
    label(c, px + 26, py - 32, "β", bg=PLATE)
    disc(c, px, py, 2, BLACK)
    direction(c, px, py, alpha, 110, DIR1, "-1-", (172, 58))
    direction(c, px, py, alpha + beta, 80, DIR2, "-2-", (92, 22))
    field_row(c, 110, 139, "α =", "°")
    field_row(c, 110, 160, "β =", "°")
    section(c, 172, 10, 140)
    c.save_bmp(path)


def fanned(path):
    c = Canvas(221, 236, WHITE)
    box = (6, 6, 214, 96)
    plate(c, box)
    ox, oy = 18, 88
    mx, my = 40, 70           # centre of the fan
    alpha = 75
    for k in range(-2, 7):
        a = math.radians(8 + 7 * k)
        clipped(c, box, mx, my, mx + 400 * math.cos(a), my - 400 * math.sin(a), NET1)
    family(c, box, mx, my, alpha, 16, NET2)
    axes(c, ox, oy, 206, 12)
    dashed(c, mx, my, mx, oy, DIM)
    dashed(c, mx, my, ox, my, DIM)
    disc(c, mx, my, 3, BLACK)
    label(c, mx + 4, oy - 3, "x_0", bg=PLATE)
    label(c, ox + 3, my - 6, "y_0", bg=PLATE)
    direction(c, mx, my, 22, 120, DIR1, "-1-", (168, 26))
    bx, by = 150, 84
    direction(c, bx, by, alpha, 64, DIR2, "-2-", (174, 46))
    arc(c, bx, by, 26, 0, alpha, BLACK)
    label(c, bx + 26, by - 12, "α", bg=PLATE)
    field_row(c, 148, 118, "x_0 =", "m", 5)
    field_row(c, 148, 139, "y_0 =", "m", 5)
    T(c, 4, 139, "α =")
    T(c, 36 + width("000000") + 20, 139, "°")
    section(c, 152, 10, 140)
    c.save_bmp(path)


def shell(path):
    c = Canvas(211, 381, WHITE)
    # A shell element seen from above at an angle: a parallelogram in its
    # plane, with the net and its directions, the normal n below.
    p1, p2, p3, p4 = (14, 170), (150, 206), (200, 102), (64, 66)
    c.polygon([p1, p2, p3, p4], PLATE, EDGE)

    def at(s, t):
        return (p1[0] + s * (p2[0] - p1[0]) + t * (p4[0] - p1[0]),
                p1[1] + s * (p2[1] - p1[1]) + t * (p4[1] - p1[1]))

    for i in range(1, 10):
        a, b = at(i / 10, 0.02), at(i / 10, 0.98)
        c.line(int(a[0]), int(a[1]), int(b[0]), int(b[1]), NET2)
        a, b = at(0.02, i / 10), at(0.98, i / 10)
        c.line(int(a[0]), int(a[1]), int(b[0]), int(b[1]), NET1)
    o = at(0.18, 0.2)
    e1 = at(0.75, 0.2)
    e2 = at(0.18, 0.82)
    arrow(c, o[0], o[1], e1[0], e1[1], DIR1, head=8, thick=2)
    arrow(c, o[0], o[1], e2[0], e2[1], DIR2, head=8, thick=2)
    label(c, int(e1[0]) - 6, int(e1[1]) + 18, "-1-", DIR1, WHITE)
    label(c, int(e2[0]) - 30, int(e2[1]) + 2, "-2-", DIR2, PLATE)
    # The normal of the element points to its n+ face.
    m = at(0.55, 0.5)
    arrow(c, m[0], m[1], m[0], 8, BLACK, head=8)
    disc(c, int(m[0]), int(m[1]), 2, BLACK)
    label(c, int(m[0]) + 7, 20, "n")
    section(c, 230, 14, 140, ("n+", "n-"), "n", up=True)
    c.save_bmp(path)


def crack_wall(path):
    c = Canvas(200, 120, PAPER)
    # Two diameter fields at x 23 and 123 (base line 40), their labels above.
    for x, name, colour in ((23, "-1-", DIR1), (123, "-2-", DIR2)):
        T(c, x - 7, 18, "Ø", 0x1000)
        T(c, x + 5, 18, name, 0x1000, colour)
        T(c, x + 34, 40, "mm")
    # The wall in section: the horizontal bars -1- along both faces, the
    # vertical bars -2- inside them, cut.
    y1, y2 = 66, 106
    c.rect(4, y1, 196, y2, CONCRETE)
    c.frame(4, y1, 196, y2, EDGE)
    for y in (y1 + 6, y2 - 7):
        thick_line(c, 8, y, 192, y, DIR1, 2)
    for x in range(16, 190, 16):
        disc(c, x, y1 + 12, 3, DIR2)
        disc(c, x, y2 - 12, 3, DIR2)
    # Leaders from the fields to their bars.
    c.line(34, 47, 34, y1 + 6, DIM)
    c.line(30, y1 + 2, 34, y1 + 6, DIM)
    c.line(134, 47, 128, y1 + 9, DIM)
    T(c, 4, 117, "beide Seiten gleich", 0x1002)
    c.save_bmp(path)


def material_button(path):
    """Drawn inside the button's 58 x 21 face at the top-left corner; the rest
    of the 71 x 30 place stays transparent."""
    c = Canvas(71, 30, (192, 192, 192))
    green = (0, 128, 0)
    thick_line(c, 5, 10, 9, 15, green, 3)
    thick_line(c, 9, 15, 18, 4, green, 3)
    thick_line(c, 21, 9, 31, 9, BLACK, 2)
    for k in range(4):
        c.line(34 - k, 7 + k, 34 - k, 11 - k + 1, BLACK)
    # A small sheet with a title bar and a plate in perspective on it.
    c.polygon([(38, 2), (54, 2), (54, 19), (38, 19)], WHITE, BLACK)
    c.rect(39, 3, 53, 5, (0, 0, 160))
    c.polygon([(40, 16), (48, 16), (52, 9), (44, 9)], CONCRETE, EDGE)
    c.line(43, 13, 49, 13, DIR1)
    c.save_bmp(path)


def main():
    tools = os.path.join(ROOT, "data", "install", "tools")
    orthogonal(os.path.join(tools, "fwbemop_Richt1.bmp"))
    radial(os.path.join(tools, "fwbemop_Richt2.bmp"))
    skew(os.path.join(tools, "fwbemop_Richt3.bmp"))
    fanned(os.path.join(tools, "fwbemop_Richt4.bmp"))
    shell(os.path.join(tools, "fwbemop_Richt.bmp"))
    crack_wall(os.path.join(tools, "fwbemop_Riss1.bmp"))
    material_button(os.path.join(ROOT, "data", "private", "gtoamatr.bmp"))


if __name__ == "__main__":
    main()
