"""Counts strongly red pixels (the boss's health bar) in a horizontal band of a PNG."""
import sys

from png_colours import read_png

if __name__ == "__main__":
    w, h, bpp, rows = read_png(sys.argv[1])
    top, bottom = int(sys.argv[2]), int(sys.argv[3])
    red = 0
    for r in rows[top:bottom]:
        for x in range(0, w * bpp, bpp):
            if r[x] > 180 and r[x + 1] < 80 and r[x + 2] < 80:
                red += 1
    print(red)
