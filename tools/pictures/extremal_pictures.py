"""Pictures of the rule and collective-table dialogs (called by make_pictures.py).

Writes, relative to the repository root:
  data/private/nchwexud.bmp   the button panel of the user-defined extremal
                              rule and of the program-assisted collective
                              table (185 x 101, grey 192 transparent): the
                              reset button at (128, 0), cancel, help and
                              generate at (0, 51), (48, 51) and (96, 51),
                              each 44 x 44
"""
import os

from make_pictures import ROOT, Canvas
from proof_pictures import face

GREY = (192, 192, 192)


def panel(path):
    c = Canvas(185, 101, GREY)
    k = (0, 0, 0)
    # reset: a turning arrow
    face(c, 128, 0, 44, 44)
    c.line(139, 14, 160, 14, k)
    c.line(160, 14, 160, 30, k)
    c.line(160, 30, 142, 30, k)
    c.line(142, 30, 147, 25, k)
    c.line(142, 30, 147, 35, k)
    # cancel: a red cross
    face(c, 0, 51, 44, 44)
    red = (200, 0, 0)
    for d in (0, 1):
        c.line(12 + d, 63, 31 + d, 82, red)
        c.line(31 + d, 63, 12 + d, 82, red)
    # help: a question mark
    face(c, 48, 51, 44, 44)
    blue = (0, 0, 160)
    c.line(63, 64, 66, 61, blue)
    c.line(66, 61, 74, 61, blue)
    c.line(74, 61, 77, 64, blue)
    c.line(77, 64, 77, 68, blue)
    c.line(77, 68, 70, 73, blue)
    c.line(70, 73, 70, 78, blue)
    c.rect(69, 82, 71, 84, blue)
    # generate: a table with a green check mark
    face(c, 96, 51, 44, 44)
    c.rect(106, 60, 130, 86, (255, 255, 255))
    c.frame(106, 60, 130, 86, k)
    for r in range(4):
        c.line(108, 65 + 5 * r, 128, 65 + 5 * r, (150, 150, 150))
    green = (0, 150, 0)
    for d in (0, 1):
        c.line(110, 74 + d, 115, 80 + d, green)
        c.line(115, 80 + d, 126, 66 + d, green)
    c.save_bmp(path)


def main():
    panel(os.path.join(ROOT, "data", "private", "nchwexud.bmp"))


if __name__ == "__main__":
    main()
