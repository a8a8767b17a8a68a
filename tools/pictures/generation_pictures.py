"""Pictures of the generation sheet (called by make_pictures.py).

Writes, relative to the repository root:
  data/private/nchwgene.bmp   the picture of the take-over dialog (105 x 105,
                              grey 192 transparent): a stack of collective
                              sheets fed by a gear-like wheel
  data/private/bigdigit.bmp   the big digits 1 .. 10 behind the grouping
                              windows: ten cells of 48 x 73 side by side,
                              the cell i at x = 48 i holding the number i + 1,
                              white transparent
"""
import os

from make_pictures import ROOT, Canvas

GREY = (192, 192, 192)
WHITE = (255, 255, 255)

# Seven segments: a top, b upper right, c lower right, d bottom, e lower
# left, f upper left, g middle.
DIGITS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def segments(c, x, y, w, h, digit, colour):
    t = 4  # stroke
    mid = y + h // 2
    parts = {
        "a": (x + t, y, x + w - t, y + t - 1),
        "d": (x + t, y + h - t, x + w - t, y + h - 1),
        "g": (x + t, mid - t // 2, x + w - t, mid + t // 2 - 1),
        "f": (x, y + t, x + t - 1, mid),
        "b": (x + w - t, y + t, x + w - 1, mid),
        "e": (x, mid, x + t - 1, y + h - t),
        "c": (x + w - t, mid, x + w - 1, y + h - t),
    }
    for s in DIGITS[digit]:
        c.rect(*parts[s], colour)


def big_digits(path):
    c = Canvas(480, 73, WHITE)
    colour = (215, 215, 225)
    for i in range(10):
        text = str(i + 1)
        x0 = 48 * i
        if len(text) == 1:
            segments(c, x0 + 10, 8, 28, 57, text, colour)
        else:
            segments(c, x0 + 3, 8, 18, 57, text[0], colour)
            segments(c, x0 + 25, 8, 20, 57, text[1], colour)
    c.save_bmp(path)


def take_over(path):
    c = Canvas(105, 105, GREY)
    k = (0, 0, 0)
    # three collective sheets, one behind the other
    for d in (12, 6, 0):
        x, y = 40 + d, 14 + d
        c.rect(x, y, x + 44, y + 56, WHITE)
        c.frame(x, y, x + 44, y + 56, k)
        for r in range(5):
            c.line(x + 5, y + 10 + 9 * r, x + 39, y + 10 + 9 * r, (150, 150, 150))
    # the wheel that turns out the collectives
    cx, cy = 24, 72
    blue = (0, 0, 160)
    c.polygon([(cx - 14, cy - 6), (cx - 6, cy - 14), (cx + 6, cy - 14), (cx + 14, cy - 6),
               (cx + 14, cy + 6), (cx + 6, cy + 14), (cx - 6, cy + 14), (cx - 14, cy + 6)],
              (90, 120, 200), blue)
    c.rect(cx - 4, cy - 4, cx + 4, cy + 4, WHITE)
    # an arrow from the wheel to the sheets
    red = (200, 0, 0)
    for dd in (0, 1):
        c.line(cx + 14, cy - 14 + dd, 38, 52 + dd, red)
    c.line(38, 52, 31, 52, red)
    c.line(38, 52, 37, 59, red)
    c.save_bmp(path)


def main():
    priv = os.path.join(ROOT, "data", "private")
    take_over(os.path.join(priv, "nchwgene.bmp"))
    big_digits(os.path.join(priv, "bigdigit.bmp"))


if __name__ == "__main__":
    main()
