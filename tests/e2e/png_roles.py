"""Counts pixels by the roles of the game's palette: cyan (the ship), warm (enemies), and
bright (shots, glows)."""
import sys

from png_colours import read_png

if __name__ == "__main__":
    w, h, bpp, rows = read_png(sys.argv[1])
    cyan = warm = bright = 0
    for r in rows:
        for x in range(0, w * bpp, bpp):
            red, green, blue = r[x], r[x + 1], r[x + 2]
            if blue > 150 and green > 150 and red < 120:
                cyan += 1
            if red > 150 and red > green + 60 and red > blue + 60:
                warm += 1
            if red + green + blue > 600:
                bright += 1
    print(cyan, warm, bright)
