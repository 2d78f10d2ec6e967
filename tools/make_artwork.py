#!/usr/bin/env python3
"""Draws every picture under resources/artwork/ and writes resources/artwork.qrc.

This script is the source of all of Quillo's artwork: the desktop background
tiles, the card faces used by the deck window and the print window's layout
diagrams, the start-up picture, the pictures of the card-separating
instructions and the window and document icons.  Nothing in
resources/artwork/ is edited by hand; change the drawing code here and rerun:

    /usr/bin/python3 tools/make_artwork.py            (from the repository root)

It needs Pillow (Debian package python3-pil) and the DejaVu fonts (Debian
package fonts-dejavu-core, used for the start-up picture's lettering).  Every
random choice comes from a seeded generator, so a rerun writes identical files.

Optional: --contact-sheet FILE.png renders all pictures onto one sheet (the
background tiles repeated 2x2, so a seam would show) for a quick look.
"""

import argparse
import math
import os
import random
import struct
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "resources", "artwork")
QRC_PATH = os.path.join(ROOT, "resources", "artwork.qrc")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

TAU = 2.0 * math.pi

_Resampling = getattr(Image, "Resampling", Image)
BOX = _Resampling.BOX
BICUBIC = _Resampling.BICUBIC
LANCZOS = _Resampling.LANCZOS
_Dither = getattr(Image, "Dither", Image)
_Quantize = getattr(Image, "Quantize", Image)

# Light grey of a dialog face; the 3D card faces and the print diagrams sit on it.
DIALOG_GREY = (240, 240, 240)


# ---------------------------------------------------------------------------
# Small drawing helpers
# ---------------------------------------------------------------------------

def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(round(v))


def mix(c1, c2, t):
    """Linear blend of two colours, t = 0 gives c1."""
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def shade(c, amount):
    """Adds amount to every channel."""
    return tuple(v + amount for v in c)


def smoothstep(t):
    return t * t * (3.0 - 2.0 * t)


def wrap_delta(d, period):
    """Shortest signed distance on a circle of the given period."""
    return (d + period / 2.0) % period - period / 2.0


def image_from(w, h, pixel):
    """Builds an RGB image from pixel(x, y) -> (r, g, b) with float channels."""
    data = []
    for y in range(h):
        for x in range(w):
            r, g, b = pixel(x, y)
            data.append((clamp8(r), clamp8(g), clamp8(b)))
    img = Image.new("RGB", (w, h))
    img.putdata(data)
    return img


def image_from_samples(w, h, pixel, n=4):
    """Like image_from, but averages n x n samples per pixel; pixel takes floats."""
    step = 1.0 / n
    offs = [(i + 0.5) * step for i in range(n)]
    count = float(n * n)

    def averaged(x, y):
        r = g = b = 0.0
        for oy in offs:
            for ox in offs:
                cr, cg, cb = pixel(x + ox, y + oy)
                r += cr
                g += cg
                b += cb
        return r / count, g / count, b / count

    return image_from(w, h, averaged)


def wrap_offsets(w, h):
    for dy in (-h, 0, h):
        for dx in (-w, 0, w):
            yield dx, dy


class TileNoise:
    """Smooth value noise that repeats every w x h pixels.

    The lattice has cells_x by cells_y random values which wrap around, so the
    noise at x = w equals the noise at x = 0 whatever the tile size."""

    def __init__(self, w, h, cells_x, cells_y, rng):
        self.w, self.h = w, h
        self.cx, self.cy = cells_x, cells_y
        self.grid = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def at(self, x, y):
        fx = (x % self.w) * self.cx / self.w
        fy = (y % self.h) * self.cy / self.h
        ix, iy = int(fx), int(fy)
        tx, ty = smoothstep(fx - ix), smoothstep(fy - iy)
        x0, x1 = ix % self.cx, (ix + 1) % self.cx
        y0, y1 = iy % self.cy, (iy + 1) % self.cy
        g = self.grid
        top = g[y0][x0] + (g[y0][x1] - g[y0][x0]) * tx
        bottom = g[y1][x0] + (g[y1][x1] - g[y1][x0]) * tx
        return top + (bottom - top) * ty


class TileFbm:
    """Several TileNoise layers added together; values roughly in 0..1."""

    def __init__(self, w, h, rng, layers):
        self.layers = [(TileNoise(w, h, cx, cy, rng), wt) for cx, cy, wt in layers]
        self.total = sum(wt for _, wt in self.layers)

    def at(self, x, y):
        return sum(n.at(x, y) * wt for n, wt in self.layers) / self.total


def grain_table(w, h, rng):
    """Independent per-pixel random values; repeats trivially with the tile."""
    return [[rng.random() for _ in range(w)] for _ in range(h)]


def supersampled(w, h, bg, paint, scale=4, mode="RGB"):
    """Lets paint(draw, scale) draw at scale x size, then box-filters it down."""
    big = Image.new(mode, (w * scale, h * scale), bg)
    paint(ImageDraw.Draw(big), scale)
    return big.resize((w, h), BOX)


def blur_wrapped(img, radius):
    """Gaussian blur that treats the picture as a tile, so the result still tiles."""
    w, h = img.size
    big = Image.new(img.mode, (w * 3, h * 3))
    for dx, dy in wrap_offsets(w, h):
        big.paste(img, (w + dx, h + dy))
    return big.filter(ImageFilter.GaussianBlur(radius)).crop((w, h, 2 * w, 2 * h))


def load_font(name, size):
    path = os.path.join(FONT_DIR, name)
    try:
        return ImageFont.truetype(path, size)
    except OSError:
        sys.exit("make_artwork: cannot open %s (install the Debian package "
                 "fonts-dejavu-core)" % path)


# ---------------------------------------------------------------------------
# Writers
# ---------------------------------------------------------------------------

def save_gif(img, path):
    pal = img.convert("RGB").quantize(colors=256, method=_Quantize.MEDIANCUT,
                                      dither=_Dither.NONE)
    pal.save(path, "GIF")


def save_jpeg(img, path):
    img.convert("RGB").save(path, "JPEG", quality=92, subsampling=0,
                            optimize=False, progressive=False)


def save_bmp(img, path):
    img.convert("RGB").save(path, "BMP")


def save_ico(images, path):
    """Writes a classic Windows icon: one 32-bit BGRA DIB plus AND mask per size.

    Pillow would resample one picture to every size and store PNG entries; the
    icons here are drawn pixel by pixel for each size instead."""
    entries = []
    for img in images:
        img = img.convert("RGBA")
        w, h = img.size
        px = img.load()
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = px[x, y]
                xor += bytes((b, g, r, a))
        row_bytes = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(row_bytes)
            for x in range(w):
                if px[x, y][3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0,
                             len(xor) + len(mask), 0, 0, 0, 0)
        entries.append((w, h, header + bytes(xor) + bytes(mask)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for w, h, blob in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32,
                           len(blob), offset)
        offset += len(blob)
    for _, _, blob in entries:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


# ---------------------------------------------------------------------------
# Background tiles.  Every tile repeats seamlessly: patterns are periodic
# functions of (x, y), or shapes drawn at all nine wrap offsets.
# ---------------------------------------------------------------------------

def tile_default():
    """Calm blue-grey linen: soft mottling and a faint woven texture."""
    w = h = 111
    rng = random.Random(1101)
    cloud = TileFbm(w, h, rng, [(3, 3, 0.55), (6, 6, 0.30), (12, 12, 0.15)])
    grain = grain_table(w, h, rng)
    rows = [rng.random() for _ in range(h)]
    cols = [rng.random() for _ in range(w)]
    base = (120, 136, 156)

    def pixel(x, y):
        v = (cloud.at(x, y) - 0.5) * 16.0
        v += (rows[y] - 0.5) * 3.0 + (cols[x] - 0.5) * 3.0
        v += (grain[y][x] - 0.5) * 3.0
        return shade(base, v)

    return image_from(w, h, pixel)


DIGIT_GLYPHS = {
    "0": ["0110", "1001", "1011", "1101", "1001", "1001", "0110"],
    "1": ["0010", "0110", "0010", "0010", "0010", "0010", "0111"],
}


def tile_digital():
    """Columns of falling green binary digits on a dark teal screen."""
    w, h = 159, 169
    rng = random.Random(1202)
    columns = 16
    rows = 13                       # 13 rows of 13 pixels
    screen = TileNoise(w, h, 3, 3, rng)
    img = image_from(w, h, lambda x, y: shade((8, 22, 28), (screen.at(x, y) - 0.5) * 8.0))
    px = img.load()
    for c in range(columns):
        x0 = int(round(c * w / float(columns))) + 3
        head = float(int(rng.random() * rows))
        length = 3 + rng.random() * 5
        for r in range(rows):
            behind = (head - r) % rows          # how far this cell trails the head
            level = max(0.0, 1.0 - behind / length) ** 1.3
            glyph = DIGIT_GLYPHS["01"[rng.random() < 0.5]]
            if behind == 0:
                colour = (214, 255, 228)
            else:
                colour = mix((18, 62, 54), (64, 226, 136), level)
            y0 = r * rows + 3
            for gy, line in enumerate(glyph):
                for gx, bit in enumerate(line):
                    if bit == "1":
                        px[(x0 + gx) % w, (y0 + gy) % h] = tuple(clamp8(v) for v in colour)
    # a soft glow under the bright heads
    return _lighten(img, blur_wrapped(img, 1.2), 0.6)


def _lighten(img, glow, amount):
    """Adds a fraction of glow on top of img (per channel, clipped)."""
    a, b = img.load(), glow.load()
    out = img.copy()
    o = out.load()
    w, h = img.size
    for y in range(h):
        for x in range(w):
            o[x, y] = tuple(clamp8(p + q * amount) for p, q in zip(a[x, y], b[x, y]))
    return out


def tile_desert():
    """Wind-rippled sand."""
    w, h = 160, 120
    rng = random.Random(1303)
    dunes = TileFbm(w, h, rng, [(2, 2, 0.6), (4, 3, 0.4)])
    warp = TileFbm(w, h, rng, [(4, 3, 0.7), (8, 6, 0.3)])
    grain = grain_table(w, h, rng)
    dark, light = (170, 124, 76), (238, 204, 152)

    def pixel(x, y):
        phase = 6.0 * y / h + 0.35 * math.sin(TAU * (2.0 * x / w) + 0.8) \
            + 0.12 * math.sin(TAU * (3.0 * x / w + 2.0 * y / h)) + 0.8 * warp.at(x, y)
        t = phase % 1.0
        ridge = t / 0.72 if t < 0.72 else (1.0 - t) / 0.28   # long lit slope, short shadow
        v = 0.25 + 0.55 * ridge + 0.35 * (dunes.at(x, y) - 0.5)
        c = mix(dark, light, max(0.0, min(1.0, v)))
        return shade(c, (grain[y][x] - 0.5) * 14.0)

    return image_from(w, h, pixel)


def tile_stucco():
    """Trowelled plaster lit from the top left."""
    w = h = 100
    rng = random.Random(1404)
    bumps = TileFbm(w, h, rng, [(5, 5, 0.30), (10, 10, 0.35), (25, 25, 0.25), (50, 50, 0.10)])
    height = [[min(bumps.at(x, y), 0.58) for x in range(w)] for y in range(h)]
    grain = grain_table(w, h, rng)
    base = (222, 210, 186)

    def pixel(x, y):
        slope = height[(y - 1) % h][(x - 1) % w] - height[(y + 1) % h][(x + 1) % w]
        v = slope * 260.0 + (height[y][x] - 0.5) * 20.0 + (grain[y][x] - 0.5) * 6.0
        return shade(base, v)

    return image_from(w, h, pixel)


def tile_bars():
    """Rounded steel-blue bars standing side by side."""
    w = h = 64
    rng = random.Random(1505)
    grain = grain_table(w, h, rng)
    dark, light = (52, 68, 96), (176, 194, 218)

    def pixel(x, y):
        u = x % 16
        if u == 15:
            return (34, 44, 64)
        t = (u + 0.5) / 15.0
        v = math.sin(math.pi * t) ** 0.8 * (1.0 - 0.35 * t)    # highlight left of centre
        c = mix(dark, light, v)
        return shade(c, (grain[y][x] - 0.5) * 5.0)

    return image_from(w, h, pixel)


LIGHT = (-0.45, -0.55, 0.70)


def _normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def _sphere_colour(dx, dy, r, base):
    """Shaded colour of a sphere of radius r at offset (dx, dy), or None outside."""
    d2 = (dx * dx + dy * dy) / (r * r)
    if d2 >= 1.0:
        return None
    nz = math.sqrt(1.0 - d2)
    n = (dx / r, dy / r, nz)
    l = _normalise(LIGHT)
    diffuse = max(0.0, sum(a * b for a, b in zip(n, l)))
    # Blinn highlight with the viewer straight ahead
    half = _normalise((l[0], l[1], l[2] + 1.0))
    gloss = max(0.0, sum(a * b for a, b in zip(n, half))) ** 40
    c = tuple(v * (0.22 + 0.85 * diffuse) for v in base)
    rim = (1.0 - nz) ** 3 * 40.0
    return tuple(v + 255.0 * gloss * 0.9 + rim for v in c)


def tile_bluesph():
    """Glossy blue spheres in a staggered lattice on midnight blue."""
    w = h = 64
    rng = random.Random(1606)
    cloud = TileFbm(w, h, rng, [(2, 2, 0.6), (4, 4, 0.4)])
    spheres = [(16.0, 16.0, 12.5, (40, 90, 210)), (48.0, 48.0, 12.5, (40, 90, 210)),
               (48.0, 16.0, 5.5, (70, 130, 230)), (16.0, 48.0, 5.5, (70, 130, 230))]

    def pixel(x, y):
        for cx, cy, r, base in spheres:
            c = _sphere_colour(wrap_delta(x - cx, w), wrap_delta(y - cy, h), r, base)
            if c is not None:
                return c
        bg = shade((14, 22, 58), (cloud.at(x, y) - 0.5) * 12.0)
        # soft shadows cast down and to the right
        dark = 0.0
        for cx, cy, r, _ in spheres:
            d = math.hypot(wrap_delta(x - cx - 3, w), wrap_delta(y - cy - 3, h))
            dark = max(dark, 1.0 - min(1.0, max(0.0, (d - r + 2.0) / 4.0)))
        return tuple(v * (1.0 - 0.6 * dark) for v in bg)

    return image_from_samples(w, h, pixel, n=4)


def tile_ccurtain():
    """Deep red velvet hanging in soft folds."""
    w = h = 64
    rng = random.Random(1707)
    fibres = [rng.random() for _ in range(w)]
    grain = grain_table(w, h, rng)
    dark, light = (70, 6, 16), (214, 64, 74)

    def fold(x):
        return (0.55 * math.cos(TAU * x / 64.0 + 0.4)
                + 0.30 * math.cos(TAU * 2.0 * x / 64.0 + 1.3)
                + 0.15 * math.cos(TAU * 4.0 * x / 64.0 + 2.1))

    def pixel(x, y):
        sway = 1.6 * math.sin(TAU * y / 64.0)
        xs = x + sway
        slope = fold(xs + 0.5) - fold(xs - 0.5)        # light falls on the left faces
        v = 0.5 + 0.42 * fold(xs) + slope * 2.2
        v = max(0.0, min(1.0, v))
        c = mix(dark, light, v * v * (1.6 - 0.6 * v))
        return shade(c, (fibres[x] - 0.5) * 8.0 + (grain[y][x] - 0.5) * 4.0)

    return image_from(w, h, pixel)


def tile_ch_link():
    """Galvanised chain-link fence in front of a blurred green hedge."""
    w = h = 64
    rng = random.Random(1808)
    hedge = TileFbm(w, h, rng, [(4, 4, 0.5), (8, 8, 0.3), (16, 16, 0.2)])
    spacing = 32.0
    radius = 1.1

    def wire_distance(a):
        u = a % spacing
        return min(u, spacing - u) / math.sqrt(2.0)

    def wire_colour(d):
        t = math.sqrt(max(0.0, 1.0 - (d / radius) ** 2))
        return mix((96, 104, 112), (226, 232, 236), t)

    def pixel(x, y):
        d1 = wire_distance(x + y)
        d2 = wire_distance(x - y)
        # at each crossing one wire passes over the other, alternating
        cell = int(math.floor((x + y) / spacing)) + int(math.floor((x - y) / spacing))
        first_on_top = cell % 2 == 0
        order = [(d1, True), (d2, False)]
        if not first_on_top:
            order.reverse()
        for d, _ in order:
            if d < radius:
                return wire_colour(d)
        bg = mix((34, 62, 40), (104, 140, 84), hedge.at(x, y))
        # the wires' shadow, 1 px right and 3 px down
        s = min(wire_distance(x - 1.0 + y - 3.0), wire_distance(x - 1.0 - (y - 3.0)))
        if s < radius + 0.6:
            bg = tuple(v * 0.62 for v in bg)
        return bg

    return image_from_samples(w, h, pixel, n=4)


def tile_granite():
    """Polished granite: small interlocking crystals of grey, black, pink and white."""
    w = h = 64
    rng = random.Random(1909)
    palette = [((146, 144, 148), 0.38), ((178, 174, 174), 0.22), ((176, 138, 130), 0.16),
               ((64, 62, 68), 0.16), ((222, 220, 214), 0.08)]

    def pick():
        r = rng.random()
        for colour, weight in palette:
            if r < weight:
                return colour
            r -= weight
        return palette[0][0]

    crystals = [(rng.random() * w, rng.random() * h, pick(), (rng.random() - 0.5) * 16.0)
                for _ in range(520)]
    grain = grain_table(w, h, rng)
    cloud = TileFbm(w, h, rng, [(4, 4, 0.6), (8, 8, 0.4)])

    def pixel(x, y):
        best, second, colour, tone = 1e9, 1e9, None, 0.0
        for cx, cy, c, t in crystals:
            dx = wrap_delta(x + 0.5 - cx, w)
            dy = wrap_delta(y + 0.5 - cy, h)
            d = dx * dx + dy * dy
            if d < best:
                best, second, colour, tone = d, best, c, t
            elif d < second:
                second = d
        edge = math.sqrt(second) - math.sqrt(best)      # small near a crystal boundary
        v = tone + (cloud.at(x, y) - 0.5) * 18.0 + (grain[y][x] - 0.5) * 10.0
        if edge < 0.5:
            v -= 10.0
        return shade(colour, v)

    return image_from(w, h, pixel)


def tile_neongrid():
    """Glowing cyan and magenta grid lines on black."""
    w = h = 64
    cyan, magenta = (40, 230, 255), (255, 60, 210)

    def glow(d):
        return math.exp(-(d / 0.7) ** 2) + 0.35 * math.exp(-d / 2.2)

    def pixel(x, y):
        dx = abs(wrap_delta(x - 8, 16))
        dy = abs(wrap_delta(y - 8, 16))
        gx, gy = glow(dx), glow(dy)
        c = [6.0, 4.0, 20.0]
        for i in range(3):
            c[i] += cyan[i] * gx + magenta[i] * gy
        if dx == 0 and dy == 0:
            c = [255.0, 255.0, 255.0]
        return c

    return image_from(w, h, pixel)


def tile_network():
    """A lattice of glowing nodes joined by thin links."""
    w = h = 64
    rng = random.Random(2121)
    nodes = []
    while len(nodes) < 7:
        p = (4 + rng.random() * 56, 4 + rng.random() * 56)
        if all(math.hypot(wrap_delta(p[0] - q[0], w), wrap_delta(p[1] - q[1], h)) > 17 for q in nodes):
            nodes.append(p)
    links = set()
    for i, p in enumerate(nodes):
        near = sorted(range(len(nodes)),
                      key=lambda j: math.hypot(wrap_delta(nodes[j][0] - p[0], w),
                                               wrap_delta(nodes[j][1] - p[1], h)))
        for j in near[1:4]:
            links.add((min(i, j), max(i, j)))
    cloud = TileFbm(w, h, rng, [(2, 2, 0.6), (4, 4, 0.4)])

    def paint(draw, s):
        for i, j in sorted(links):
            x0, y0 = nodes[i]
            ddx = wrap_delta(nodes[j][0] - x0, w)
            ddy = wrap_delta(nodes[j][1] - y0, h)
            for ox, oy in wrap_offsets(w, h):
                draw.line([(x0 + ox) * s, (y0 + oy) * s, (x0 + ddx + ox) * s, (y0 + ddy + oy) * s],
                          fill=(90, 160, 210, 255), width=s)

    lines = supersampled(w, h, (0, 0, 0, 0), paint, scale=4, mode="RGBA")
    lp = lines.load()

    def pixel(x, y):
        c = mix((14, 28, 52), (30, 52, 84), cloud.at(x, y))
        r, g, b, a = lp[x, y]
        c = mix(c, (r, g, b), a / 255.0)
        for nx, ny in nodes:
            d = math.hypot(wrap_delta(x + 0.5 - nx, w), wrap_delta(y + 0.5 - ny, h))
            if d < 2.6:
                c = mix(c, (235, 250, 255), min(1.0, 2.6 - d))
            c = tuple(v + a2 for v, a2 in zip(c, (60 * math.exp(-d / 2.5),
                                                     150 * math.exp(-d / 2.5),
                                                     200 * math.exp(-d / 2.5))))
        return c

    return image_from(w, h, pixel)


def tile_ohiostar():
    """An Ohio Star quilt block in indigo, red and cream calico."""
    w = h = 64
    rng = random.Random(2222)
    cream, indigo, sky, red = (238, 228, 202), (48, 66, 124), (150, 172, 212), (172, 52, 48)
    s = 3                                    # one unit of the 3x3 block is 64 px at this scale

    def paint(draw, scale):
        u = 64.0 * scale / 3.0

        def sq(i, j):
            return (i * u, j * u, (i + 1) * u, (j + 1) * u)

        for i in range(3):
            for j in range(3):
                draw.rectangle(sq(i, j), fill=cream)
        draw.rectangle(sq(1, 1), fill=red)
        # quarter-square triangle units on the four sides
        for i, j, inner in ((1, 0, "b"), (1, 2, "t"), (0, 1, "r"), (2, 1, "l")):
            x0, y0, x1, y1 = sq(i, j)
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            tri = {"t": [(x0, y0), (x1, y0), (cx, cy)], "b": [(x0, y1), (x1, y1), (cx, cy)],
                   "l": [(x0, y0), (x0, y1), (cx, cy)], "r": [(x1, y0), (x1, y1), (cx, cy)]}
            points = {"t": "lr", "b": "lr", "l": "tb", "r": "tb"}[inner]
            for side in points:
                draw.polygon(tri[side], fill=indigo)
            draw.polygon(tri[inner], fill=sky)

    block = supersampled(w, h, cream, paint, scale=s)
    grain = grain_table(w, h, rng)
    bp = block.load()

    def pixel(x, y):
        c = bp[x, y]
        # a woven look: faint alternating threads, plus seams around the block
        weave = ((x + y) % 2) * 4.0 - 2.0
        c = shade(c, weave + (grain[y][x] - 0.5) * 6.0)
        if x == 0 or y == 0:
            c = tuple(v * 0.78 for v in c)
        return c

    return image_from(w, h, pixel)


def tile_oldblue():
    """Faded blue damask: a trellis with small four-petal flowers."""
    w = h = 64
    rng = random.Random(2323)
    age = TileFbm(w, h, rng, [(2, 2, 0.5), (4, 4, 0.3), (8, 8, 0.2)])
    grain = grain_table(w, h, rng)

    def paint(draw, s):
        for cx, cy in ((0, 0), (32, 32)):
            for ox, oy in wrap_offsets(w, h):
                x, y = (cx + ox) * s, (cy + oy) * s
                for ang in range(4):
                    a = ang * math.pi / 2
                    px, py = x + math.cos(a) * 5 * s, y + math.sin(a) * 5 * s
                    draw.ellipse([px - 3.2 * s, py - 3.2 * s, px + 3.2 * s, py + 3.2 * s], fill=255)
                draw.ellipse([x - 2 * s, y - 2 * s, x + 2 * s, y + 2 * s], fill=140)
        # trellis: diamonds running between the flowers
        for k in range(-2, 4):
            for ox, oy in wrap_offsets(w, h):
                a = (k * 32 + ox) * s
                draw.line([a, oy * s, a + 64 * s, (64 + oy) * s], fill=150, width=s)
                draw.line([a + 64 * s, oy * s, a, (64 + oy) * s], fill=150, width=s)
        for cx, cy in ((32, 0), (0, 32)):
            for ox, oy in wrap_offsets(w, h):
                x, y = (cx + ox) * s, (cy + oy) * s
                draw.ellipse([x - 1.6 * s, y - 1.6 * s, x + 1.6 * s, y + 1.6 * s], fill=200)

    motif = supersampled(w, h, 0, paint, scale=4, mode="L").load()

    def pixel(x, y):
        c = mix((58, 82, 124), (80, 108, 152), age.at(x, y))
        c = mix(c, (150, 172, 204), motif[x, y] / 255.0 * 0.42)
        return shade(c, (grain[y][x] - 0.5) * 7.0)

    return image_from(w, h, pixel)


def tile_p_grid():
    """Engineering graph paper."""
    w = h = 64
    rng = random.Random(2424)
    grain = grain_table(w, h, rng)

    def pixel(x, y):
        c = (250, 250, 243)
        if x % 8 == 0 or y % 8 == 0:
            c = (204, 222, 236)
        if x % 32 == 0 or y % 32 == 0:
            c = (150, 184, 214)
        return shade(c, (grain[y][x] - 0.5) * 3.0)

    return image_from(w, h, pixel)


def tile_redbrick():
    """Red brick in running bond with pale mortar."""
    w = h = 64
    rng = random.Random(2525)
    tones = {}
    for course in range(4):
        for b in range(2):
            tones[(course, b)] = (150 + rng.random() * 34, 50 + rng.random() * 18, 36 + rng.random() * 12)
    grain = grain_table(w, h, rng)
    mottle = TileFbm(w, h, rng, [(8, 8, 0.6), (16, 16, 0.4)])

    def pixel(x, y):
        course = y // 16
        v = y % 16
        offset = 16 if course % 2 else 0
        u = (x - offset) % 64
        brick = u // 32
        u %= 32
        n = (grain[y][x] - 0.5)
        if v >= 14 or u >= 30:
            c = (186, 178, 164)
            if v == 14 or (u == 30 and v < 14):
                c = (140, 132, 120)      # shadow under and beside the brick
            return shade(c, n * 14.0)
        c = tones[(course, brick)]
        c = shade(c, (mottle.at(x, y) - 0.5) * 26.0 + n * 16.0)
        if v == 0 or u == 0:
            c = shade(c, 22.0)
        elif v == 13 or u == 29:
            c = shade(c, -22.0)
        return c

    return image_from(w, h, pixel)


def tile_s_noise():
    """Soft, fine grey static."""
    w = h = 64
    rng = random.Random(2626)
    raw = grain_table(w, h, rng)
    soft = TileFbm(w, h, rng, [(8, 8, 0.5), (16, 16, 0.5)])
    k = [(0, 0, 4), (-1, 0, 2), (1, 0, 2), (0, -1, 2), (0, 1, 2), (-1, -1, 1), (1, -1, 1), (-1, 1, 1), (1, 1, 1)]

    def pixel(x, y):
        v = sum(raw[(y + dy) % h][(x + dx) % w] * wt for dx, dy, wt in k) / 16.0
        v = (v - 0.5) * 120.0 + (soft.at(x, y) - 0.5) * 24.0
        return shade((152, 154, 158), v)

    return image_from(w, h, pixel)


def tile_stripes():
    """Diagonal two-tone stripes."""
    w = h = 16
    teal, pale = (96, 150, 156), (214, 228, 222)

    def pixel(x, y):
        return teal if (x + y) % 16 < 8 else pale

    return image_from_samples(w, h, pixel, n=4)


def tile_threads():
    """Plain-woven linen, each thread slightly different."""
    w = h = 64
    rng = random.Random(2727)
    warp = [rng.random() for _ in range(16)]
    weft = [rng.random() for _ in range(16)]
    grain = grain_table(w, h, rng)
    warp_c, weft_c = (204, 186, 150), (156, 124, 90)

    def pixel(x, y):
        i, j = x // 4, y // 4
        a, b = (x % 4 + 0.5) / 4.0, (y % 4 + 0.5) / 4.0
        if (i + j) % 2 == 0:                                  # warp thread on top
            across = math.sin(math.pi * a)
            along = 0.75 + 0.25 * math.sin(math.pi * b)
            c = shade(warp_c, (warp[i] - 0.5) * 24.0)
        else:
            across = math.sin(math.pi * b)
            along = 0.75 + 0.25 * math.sin(math.pi * a)
            c = shade(weft_c, (weft[j] - 0.5) * 24.0)
        f = (0.55 + 0.45 * across) * along
        return shade(tuple(v * f for v in c), (grain[y][x] - 0.5) * 8.0)

    return image_from(w, h, pixel)


def tile_wd_floor():
    """Honey-coloured oak floorboards with staggered joints."""
    w = h = 64
    rng = random.Random(2828)
    joints = [5, 37, 20, 52]
    tones = [rng.random() for _ in range(4)]
    # grain noise is laid along each board, so it is allowed to break at the joint
    board_noise = [[rng.random() for _ in range(9)] for _ in range(4)]
    grain = grain_table(w, h, rng)
    streaks = [rng.random() for _ in range(h)]
    light, dark = (212, 160, 102), (150, 98, 54)

    def along(board, u):
        f = u / 8.0
        i = int(f)
        t = smoothstep(f - i)
        vals = board_noise[board]
        return vals[i] + (vals[i + 1] - vals[i]) * t

    def pixel(x, y):
        board = y // 16
        v = y % 16
        u = (x - joints[board]) % 64
        if v == 0:
            return (78, 50, 28)
        if u == 0:
            return (96, 62, 34)
        ring = (v * 0.17 + 0.6 * along(board, u) + 0.12 * math.sin(u * 0.19 + board)) % 1.0
        line = math.exp(-((min(ring, 1.0 - ring)) / 0.08) ** 2)
        c = mix(light, dark, 0.12 + 0.38 * line + 0.3 * tones[board])
        c = shade(c, (streaks[y] - 0.5) * 10.0)
        if v == 1:
            c = shade(c, 14.0)
        elif v == 15:
            c = shade(c, -12.0)
        return shade(c, (grain[y][x] - 0.5) * 8.0)

    return image_from(w, h, pixel)


def tile_softgrid():
    """A gentle embossed grid on pale blue-grey."""
    w = h = 64
    rng = random.Random(2929)
    grain = grain_table(w, h, rng)
    base = (204, 210, 218)

    def ridge(d):
        return math.exp(-(d / 1.3) ** 2)

    def pixel(x, y):
        lx = ridge(wrap_delta(x - 8, 16)) + ridge(wrap_delta(y - 8, 16))
        sh = ridge(wrap_delta(x - 9.5, 16)) + ridge(wrap_delta(y - 9.5, 16))
        return shade(base, lx * 14.0 - sh * 9.0 + (grain[y][x] - 0.5) * 3.0)

    return image_from(w, h, pixel)


# key, format, drawing function
BACKGROUNDS = [
    ("DEFAULT", "jpg", tile_default),
    ("DIGITAL", "jpg", tile_digital),
    ("DESERT", "gif", tile_desert),
    ("STUCCO", "gif", tile_stucco),
    ("BARS", "gif", tile_bars),
    ("BLUESPH", "gif", tile_bluesph),
    ("CCURTIAN", "gif", tile_ccurtain),
    ("CH_LINK", "gif", tile_ch_link),
    ("GRANITE", "gif", tile_granite),
    ("NEONGRID", "gif", tile_neongrid),
    ("NETWORK", "gif", tile_network),
    ("OHIOSTAR", "gif", tile_ohiostar),
    ("OLDBLUE", "gif", tile_oldblue),
    ("P_GRID", "gif", tile_p_grid),
    ("REDBRICK", "gif", tile_redbrick),
    ("S_NOISE", "gif", tile_s_noise),
    ("STRIPES", "gif", tile_stripes),
    ("THREADS", "gif", tile_threads),
    ("WD_FLOOR", "gif", tile_wd_floor),
    ("SOFTGRID", "gif", tile_softgrid),
]


def make_backgrounds(files):
    for key, ext, draw in BACKGROUNDS:
        img = draw()
        name = "bkg_%s.%s" % (key.lower(), ext)
        path = os.path.join(OUT_DIR, name)
        (save_jpeg if ext == "jpg" else save_gif)(img, path)
        files.append(("bkg/" + key, name))


# ---------------------------------------------------------------------------
# Card faces and the print window's layout diagrams
# ---------------------------------------------------------------------------

CARD_W, CARD_H = 323, 90
WHITE_FACE = (255, 255, 255)
YELLOW_FACE = (255, 255, 128)


def card_face(face, rule):
    """A flat index card: thin grey border and a faint header rule at y 19.

    The answer text is drawn by the program just below the rule (y 24)."""
    img = Image.new("RGB", (CARD_W, CARD_H), face)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, CARD_W - 1, CARD_H - 1], outline=(150, 150, 150))
    d.line([4, 19, CARD_W - 5, 19], fill=rule)
    return img


def card_face_3d(face, rule):
    """The flat card at the top left with a grey shadow 4 px right, 3 px down."""
    img = Image.new("RGB", (CARD_W + 4, CARD_H + 3), DIALOG_GREY)
    d = ImageDraw.Draw(img)
    d.rectangle([4, 3, CARD_W + 3, CARD_H + 2], fill=(128, 128, 128))
    img.paste(card_face(face, rule), (0, 0))
    return img


def _card_outline(d, x0, y0, w, h, rule, lines):
    d.rectangle([x0 + 1, y0 + 1, x0 + w, y0 + h], fill=(150, 150, 150))          # shadow
    d.rectangle([x0, y0, x0 + w - 1, y0 + h - 1], fill=(255, 255, 255), outline=(64, 64, 64))
    if rule:
        d.line([x0 + 3, y0 + 5, x0 + w - 4, y0 + 5], fill=rule)
    for k in range(3):
        y = y0 + 10 + 4 * k
        d.line([x0 + 3, y, x0 + w - 4 - (8 if k == 2 else 0), y], fill=lines)


def _layout_pair(flipped):
    """A ruled card front bearing a large P beside a plain card back bearing
    the same letter: upright, or turned upside down (reading d) when the
    backs are flipped."""
    img = Image.new("RGB", (117, 37), DIALOG_GREY)
    d = ImageDraw.Draw(img)
    w, h, top = 44, 29, 4
    for x0, ruled in ((8, True), (65, False)):
        d.rectangle([x0 + 2, top + 2, x0 + w + 1, top + h + 1], fill=(150, 150, 150))   # shadow
        d.rectangle([x0, top, x0 + w - 1, top + h - 1], fill=(255, 255, 255), outline=(64, 64, 64))
        if ruled:
            d.line([x0 + 3, top + 6, x0 + w - 4, top + 6], fill=(220, 80, 80))
            for y in range(top + 11, top + h - 2, 5):
                d.line([x0 + 3, y, x0 + w - 4, y], fill=(120, 150, 210))
    font = load_font("DejaVuSans-Bold.ttf", 21)
    for x0, turn in ((8, False), (65, flipped)):
        letter = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(letter).text((w / 2, h / 2), "P", font=font, fill=(24, 48, 120, 255), anchor="mm")
        if turn:
            letter = letter.rotate(180)
        img.paste(letter, (x0, top), letter)
    return img


def layout_nonflip():
    return _layout_pair(False)


def layout_flip():
    return _layout_pair(True)


def greyed(img):
    """The disabled look: colours drained and faded towards the dialog grey."""
    def pixel(x, y):
        r, g, b = img.getpixel((x, y))
        lum = 0.299 * r + 0.587 * g + 0.114 * b
        v = 240.0 - (240.0 - lum) * 0.45
        return (v, v, v)
    return image_from(img.size[0], img.size[1], pixel)


def make_wallpapers(files):
    white_rule = (236, 196, 196)
    yellow_rule = (226, 196, 104)
    pictures = [
        ("White Flat", "white_flat.bmp", card_face(WHITE_FACE, white_rule)),
        ("White 3D", "white_3d.bmp", card_face_3d(WHITE_FACE, white_rule)),
        ("Yellow Flat", "yellow_flat.bmp", card_face(YELLOW_FACE, yellow_rule)),
        ("Yellow 3D", "yellow_3d.bmp", card_face_3d(YELLOW_FACE, yellow_rule)),
        ("Flip", "flip.bmp", layout_flip()),
        ("NonFlip", "nonflip.bmp", layout_nonflip()),
        ("FlipDisabled", "flipdisabled.bmp", greyed(layout_nonflip())),
    ]
    for key, name, img in pictures:
        save_bmp(img, os.path.join(OUT_DIR, name))
        files.append(("wallpaper/" + key, name))


# ---------------------------------------------------------------------------
# Start-up picture
# ---------------------------------------------------------------------------

def _ruled_card(w, h, s, rng, tint, writing):
    """A ruled index card (RGBA, at scale s); writing adds a few lines of pen scribble."""
    card = Image.new("RGBA", (w * s, h * s), tint + (255,))
    d = ImageDraw.Draw(card)
    d.rectangle([0, 0, w * s - 1, h * s - 1], outline=(150, 150, 140, 255), width=s)
    d.line([4 * s, 16 * s, (w - 4) * s, 16 * s], fill=(222, 96, 96, 255), width=s)
    y = 26
    while y < h - 4:
        d.line([4 * s, y * s, (w - 4) * s, y * s], fill=(160, 188, 230, 255), width=s)
        y += 9
    if not writing:
        return card
    # cursive-looking scribble: words of small rounded humps resting on a rule
    for base, words in ((14.2, 2), (24.2, 4), (33.2, 3)):
        x = 8.0
        for _ in range(words):
            length = 9.0 + rng.random() * 14.0
            pts = []
            t = 0.0
            while t <= length:
                lift = 2.3 * abs(math.sin(math.pi * t / 3.4)) ** 0.8
                pts.append(((x + t + 0.5 * lift) * s, (base - lift) * s))
                t += 0.2
            d.line(pts, fill=(34, 48, 112, 255), width=max(1, s * 2 // 3), joint="curve")
            x += length + 4.0 + rng.random() * 2.0
            if x > w - 20:
                break
    return card


def make_splash(files):
    """The start-up picture: a fan of index cards and the program's name."""
    W, H, s = 414, 196, 3
    rng = random.Random(3030)

    def pixel(x, y):
        # deep blue, lighter towards the upper right, with faint horizontal bands
        t = min(1.0, max(0.0, 0.55 * x / W + 0.45 * (1.0 - y / H)))
        c = mix((14, 30, 76), (44, 98, 150), t)
        return shade(c, 3.0 * math.sin(y * 0.9))

    bg = image_from(W, H, pixel).resize((W * s, H * s), BICUBIC).convert("RGBA")

    # fanned stack: each card turned about a common point below the stack
    card_w, card_h = 118, 74
    pivot = (104 * s, 180 * s)
    pos = (45 * s, 66 * s)
    fan = ((21, (232, 232, 222)), (11, (240, 240, 232)), (1, (248, 248, 242)), (-9, (255, 255, 252)))
    for n, (angle, tint) in enumerate(fan):
        card = _ruled_card(card_w, card_h, s, rng, tint, writing=(n == len(fan) - 1))
        layer = Image.new("RGBA", bg.size, (0, 0, 0, 0))
        layer.paste(card, pos)
        shadow = Image.new("RGBA", bg.size, (0, 0, 0, 0))
        ImageDraw.Draw(shadow).rectangle([pos[0] + 3 * s, pos[1] + 4 * s,
                                          pos[0] + (card_w + 3) * s, pos[1] + (card_h + 4) * s],
                                         fill=(0, 0, 20, 120))
        shadow = shadow.filter(ImageFilter.GaussianBlur(2.5 * s))
        bg = Image.alpha_composite(bg, shadow.rotate(angle, BICUBIC, center=pivot))
        bg = Image.alpha_composite(bg, layer.rotate(angle, BICUBIC, center=pivot))

    title_font = load_font("DejaVuSerif-Bold.ttf", 50 * s)
    ver_font = load_font("DejaVuSans-Bold.ttf", 19 * s)
    sub_font = load_font("DejaVuSans.ttf", 11 * s)
    title, version = "Quillo", "1.0"
    subtitle = "Flash cards for study, quiz and test"
    measure = ImageDraw.Draw(bg)
    title_box = measure.textbbox((0, 0), title, font=title_font)
    ver_box = measure.textbbox((0, 0), version, font=ver_font)
    sub_box = measure.textbbox((0, 0), subtitle, font=sub_font)
    gap = 7 * s
    group_w = (title_box[2] - title_box[0]) + gap + (ver_box[2] - ver_box[0])
    right_edge = (W - 16) * s
    tx = right_edge - max(group_w, sub_box[2] - sub_box[0]) - title_box[0]
    ty = 50 * s - title_box[1]
    baseline = ty + title_box[3]

    shadow = Image.new("RGBA", bg.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).text((tx + 3 * s, ty + 3 * s), title, font=title_font, fill=(0, 0, 16, 180))
    bg = Image.alpha_composite(bg, shadow.filter(ImageFilter.GaussianBlur(2 * s)))
    d = ImageDraw.Draw(bg)
    d.text((tx, ty), title, font=title_font, fill=(255, 255, 255, 255))
    vx = tx + title_box[2] + gap
    d.text((vx, baseline - ver_box[3]), version, font=ver_font, fill=(246, 204, 92, 255))
    rule_y = baseline + 14 * s
    d.line([tx + title_box[0], rule_y, right_edge, rule_y], fill=(246, 204, 92, 255), width=s)
    d.text((tx + title_box[0] - sub_box[0], rule_y + 8 * s), subtitle, font=sub_font,
           fill=(214, 226, 244, 255))

    img = bg.convert("RGB").resize((W, H), LANCZOS)
    # a raised one-pixel bevel round the edge
    d = ImageDraw.Draw(img)
    d.line([0, 0, W - 1, 0], fill=(120, 160, 210))
    d.line([0, 0, 0, H - 1], fill=(120, 160, 210))
    d.line([0, H - 1, W - 1, H - 1], fill=(6, 12, 34))
    d.line([W - 1, 0, W - 1, H - 1], fill=(6, 12, 34))
    save_bmp(img, os.path.join(OUT_DIR, "splash.bmp"))
    files.append(("splash", "splash.bmp"))


# ---------------------------------------------------------------------------
# Icons, drawn pixel by pixel for each size
# ---------------------------------------------------------------------------

OUTLINE = (60, 60, 68, 255)
PAPER = (255, 255, 255, 255)
RED_RULE = (214, 52, 52, 255)
BLUE_RULE = (120, 150, 220, 255)
SHADOW = (0, 0, 0, 70)


def _icon_card(d, x0, y0, x1, y1, ruled=True, paper=PAPER, dog_ear=0):
    """A card from (x0, y0) to (x1, y1) inclusive, with a soft 1 px shadow."""
    d.line([x0 + 1, y1 + 1, x1 + 1, y1 + 1], fill=SHADOW)
    d.line([x1 + 1, y0 + 1, x1 + 1, y1], fill=SHADOW)
    if dog_ear:
        e = dog_ear
        d.polygon([(x0, y0), (x1 - e, y0), (x1, y0 + e), (x1, y1), (x0, y1)], fill=paper, outline=OUTLINE)
        d.polygon([(x1 - e, y0), (x1 - e, y0 + e), (x1, y0 + e)], fill=(210, 210, 214, 255), outline=OUTLINE)
    else:
        d.rectangle([x0, y0, x1, y1], fill=paper, outline=OUTLINE)
    if not ruled:
        return
    height = y1 - y0
    gap = max(2, height // 5)
    rule_y = y0 + max(2, gap)
    inset = 2 if x1 - x0 < 20 else 3
    d.line([x0 + inset, rule_y, x1 - inset - (dog_ear if dog_ear else 0), rule_y], fill=RED_RULE)
    y = rule_y + gap
    while y <= y1 - 2:
        d.line([x0 + inset, y, x1 - inset, y], fill=BLUE_RULE)
        y += gap


def icon_deck_card(size):
    """frmMain: one ruled index card."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if size == 16:
        _icon_card(d, 0, 2, 14, 12)
    else:
        _icon_card(d, 1, 5, 29, 25)
    return img


def icon_card_stack(size):
    """MDIForm1: a stack of three cards."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if size == 16:
        _icon_card(d, 4, 1, 14, 8, ruled=False, paper=(255, 244, 170, 255))
        _icon_card(d, 2, 3, 12, 10, ruled=False, paper=(214, 232, 250, 255))
        _icon_card(d, 0, 5, 11, 13)
    else:
        _icon_card(d, 8, 2, 30, 16, ruled=False, paper=(255, 244, 170, 255))
        _icon_card(d, 4, 6, 26, 20, ruled=False, paper=(214, 232, 250, 255))
        _icon_card(d, 0, 10, 23, 26)
    return img


def icon_document(size):
    """Pindra: a card with a folded corner, red header rule and blue lines."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if size == 16:
        _icon_card(d, 0, 2, 14, 12, dog_ear=3)
    elif size == 32:
        _icon_card(d, 1, 5, 29, 25, dog_ear=6)
    else:
        _icon_card(d, 1, 8, 45, 39, dog_ear=9)
    return img


def icon_info(size=32):
    """frmInfo: a ruled card with a blue "i" badge."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    _icon_card(d, 0, 3, 27, 22)

    def paint(draw, s):
        cx, cy, r = 22.5 * s, 22.5 * s, 9.0 * s
        draw.ellipse([cx - r + s, cy - r + s, cx + r + s, cy + r + s], fill=(0, 0, 0, 70))
        draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 255))
        r2 = r - 1.2 * s
        draw.ellipse([cx - r2, cy - r2, cx + r2, cy + r2], fill=(36, 86, 190, 255))
        draw.ellipse([cx - 1.5 * s, cy - 6.2 * s, cx + 1.5 * s, cy - 3.2 * s], fill=(255, 255, 255, 255))
        draw.rectangle([cx - 1.4 * s, cy - 1.8 * s, cx + 1.4 * s, cy + 5.6 * s], fill=(255, 255, 255, 255))

    badge = supersampled(size, size, (0, 0, 0, 0), paint, scale=4, mode="RGBA")
    return Image.alpha_composite(img, badge)


def make_icons(files):
    icons = [
        ("icons/frmMain", "frmMain.ico", [icon_deck_card(16), icon_deck_card(32)]),
        ("icons/MDIForm1", "MDIForm1.ico", [icon_card_stack(16), icon_card_stack(32)]),
        ("icons/Pindra", "Pindra.ico", [icon_document(16), icon_document(32), icon_document(48)]),
        ("icons/frmInfo", "frmInfo.ico", [icon_info(32)]),
    ]
    for alias, name, images in icons:
        save_ico(images, os.path.join(OUT_DIR, name))
        files.append((alias, name))


# ---------------------------------------------------------------------------
# Card-separating instructions: six pictures of 360 x 360 pixels.  The window
# shows only their top-left part (about 250 x 230 pixels) and lays the step's
# text over the band from row 172 down, so the drawing stays above that band
# and everything else is plain white.
# ---------------------------------------------------------------------------

STEP_SIZE = 360
STEP_SCALE = 3
PAPER_EDGE = (120, 120, 128, 255)
PRINT_GREY = (150, 150, 158, 255)
PRINT_TITLE = (70, 70, 90, 255)
FOLD_LINE = (150, 170, 210, 255)
ARROW = (196, 60, 40, 255)


class StepCanvas:
    """Draws in picture pixels on a canvas STEP_SCALE times larger."""

    def __init__(self, seed):
        self.s = STEP_SCALE
        self.img = Image.new("RGBA", (STEP_SIZE * self.s, STEP_SIZE * self.s), (255, 255, 255, 255))
        self.d = ImageDraw.Draw(self.img)
        self.rng = random.Random(seed)

    def p(self, x, y):
        return (x * self.s, y * self.s)

    def poly(self, pts, fill=None, outline=None, width=1.0):
        pts = [self.p(x, y) for x, y in pts]
        if fill:
            self.d.polygon(pts, fill=fill)
        if outline:
            self.d.line(pts + [pts[0]], fill=outline, width=max(1, int(width * self.s)), joint="curve")

    def line(self, pts, fill, width=1.0):
        self.d.line([self.p(x, y) for x, y in pts], fill=fill, width=max(1, int(width * self.s)), joint="curve")

    def dashed(self, x0, y0, x1, y1, fill=FOLD_LINE, dash=3.0):
        length = math.hypot(x1 - x0, y1 - y0)
        n = max(1, int(length / (2 * dash)))
        for k in range(n):
            t0, t1 = (2 * k) * dash / length, min(1.0, (2 * k + 1) * dash / length)
            self.line([(x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0), (x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1)], fill)

    def shadow(self, pts, dx=2.5, dy=2.5):
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).polygon([self.p(x + dx, y + dy) for x, y in pts], fill=(0, 0, 30, 70))
        self.img = Image.alpha_composite(self.img, layer.filter(ImageFilter.GaussianBlur(1.5 * self.s)))
        self.d = ImageDraw.Draw(self.img)

    def torn(self, x0, x1, y, amount=1.2):
        """Points of a torn edge from x0 to x1 along row y."""
        pts, x = [], x0
        while x < x1:
            pts.append((x, y + (self.rng.random() - 0.5) * 2 * amount))
            x += 2.0
        pts.append((x1, y))
        return pts

    def printed_card(self, x, y, w, h, faint=False):
        """The print of one card: a title line and a few lines of text."""
        title = PRINT_TITLE if not faint else (170, 170, 186, 255)
        text = PRINT_GREY if not faint else (205, 205, 212, 255)
        self.line([(x + 4, y + 5), (x + w * 0.55, y + 5)], title, 1.6)
        for k in range(3):
            yy = y + 10 + 5 * k
            if yy > y + h - 4:
                break
            self.line([(x + 4, yy), (x + w - 5 - (10 if k == 2 else 0), yy)], text, 1.0)

    def sheet(self, x, y, w, h, rows, cols, faint=False, edges=None):
        """A sheet of rows x cols printed cards; edges may replace the outline."""
        outline = edges or [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        self.shadow(outline)
        self.poly(outline, fill=(255, 255, 255, 255), outline=PAPER_EDGE)
        cw, ch = w / cols, h / rows
        for r in range(rows):
            for c in range(cols):
                self.printed_card(x + c * cw, y + r * ch, cw, ch, faint)
        for r in range(1, rows):
            self.dashed(x + 2, y + r * ch, x + w - 2, y + r * ch)
        for c in range(1, cols):
            self.dashed(x + c * cw, y + 2, x + c * cw, y + h - 2)

    def arrow(self, pts, width=2.0):
        """A curve through pts ending in an arrow head."""
        self.line(pts, ARROW, width)
        (ax, ay), (bx, by) = pts[-2], pts[-1]
        n = math.hypot(bx - ax, by - ay) or 1.0
        tx, ty = (bx - ax) / n, (by - ay) / n
        tip = (bx + tx * 5, by + ty * 5)
        self.poly([tip, (bx - ty * 4, by + tx * 4), (bx + ty * 4, by - tx * 4)], fill=ARROW)

    def finish(self):
        return self.img.convert("RGB").resize((STEP_SIZE, STEP_SIZE), LANCZOS)


def _arc(cx, cy, rx, ry, a0, a1, steps=40):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]


def step_sheet():
    """1: the printed sheet, eight cards in four rows of two."""
    c = StepCanvas(4101)
    c.sheet(77, 6, 100, 152, 4, 2)
    return c.finish()


def step_fold_half():
    """2: the top half folded down onto the bottom half."""
    c = StepCanvas(4102)
    c.dashed(77, 6, 177, 6, (200, 200, 210, 255))
    c.dashed(77, 6, 77, 82, (200, 200, 210, 255))
    c.dashed(177, 6, 177, 82, (200, 200, 210, 255))
    c.sheet(77, 82, 100, 76, 2, 2)
    # the top half on its way down, seen from the side: a lifted flap
    flap = [(77, 82), (177, 82), (185, 40), (85, 40)]
    c.shadow(flap)
    c.poly(flap, fill=(246, 246, 250, 255), outline=PAPER_EDGE)
    c.dashed(81, 61, 181, 61)
    c.arrow(_arc(200, 82, 24, 58, -80, 60), 2.2)
    return c.finish()


def step_quarter():
    """3: one quarter folded back toward the centre fold."""
    c = StepCanvas(4103)
    # the folded half, two layers
    c.sheet(77, 82, 100, 76, 2, 2)
    c.line([(77, 158), (177, 158)], PAPER_EDGE, 2.0)
    # its upper quarter bent backwards behind the rest
    back = [(77, 120), (177, 120), (171, 70), (71, 70)]
    c.shadow(back, 1.5, 1.5)
    c.poly(back, fill=(226, 228, 236, 255), outline=PAPER_EDGE)
    c.sheet(77, 120, 100, 38, 1, 2)
    c.dashed(77, 120, 177, 120, ARROW)
    c.arrow(_arc(200, 110, 18, 34, -60, 80)[::-1], 2.2)
    return c.finish()


def step_flip():
    """4: turned over, the other quarter folded back: a strip of four layers."""
    c = StepCanvas(4104)
    # turning arrows around the strip
    c.arrow(_arc(60, 60, 26, 26, 200, 330), 2.0)
    c.arrow(_arc(60, 60, 26, 26, 20, 150), 2.0)
    c.sheet(42, 50, 36, 22, 1, 1)
    # the folded strip, its folded layers showing at the edges
    c.sheet(100, 100, 100, 38, 1, 2)
    for k in range(1, 4):
        c.line([(100 + k * 1.6, 138 + k * 1.8), (200 + k * 1.6, 138 + k * 1.8)], PAPER_EDGE, 1.0)
    # the folds seen from the side: a zig-zag of four layers
    c.line([(218, 30), (240, 33), (218, 36), (240, 39), (218, 42)], PAPER_EDGE, 1.6)
    return c.finish()


def step_strips():
    """5: torn along the folds into four strips of two cards."""
    c = StepCanvas(4105)
    for k in range(4):
        y = 8 + k * 40
        x = 70 + (3 if k % 2 else -3)
        top = c.torn(x, x + 100, y) if k else [(x, y), (x + 100, y)]
        bottom = c.torn(x, x + 100, y + 32) if k < 3 else [(x, y + 32), (x + 100, y + 32)]
        c.sheet(x, y, 100, 32, 1, 2, edges=top + bottom[::-1])
    return c.finish()


def step_cards():
    """6: each strip folded in half and torn: eight cards."""
    c = StepCanvas(4106)
    for k in range(4):
        y = 8 + k * 40
        for side in range(2):
            x = 60 + side * 70 + (2 if k % 2 else -2)
            left = [(x, y), (x, y + 32)]
            right = [(p[1], p[0]) for p in c.torn(y, y + 32, x + 48)]
            edges = left[:1] + [(x + 48, y)] + right + [(x + 48, y + 32), (x, y + 32)]
            c.sheet(x, y, 48, 32, 1, 1, edges=edges)
    return c.finish()


def make_instructions(files):
    steps = [step_sheet, step_fold_half, step_quarter, step_flip, step_strips, step_cards]
    for n, draw in enumerate(steps, 1):
        name = "instruct_%d.jpg" % n
        save_jpeg(draw(), os.path.join(OUT_DIR, name))
        files.append(("instruct/%d" % n, name))


def icon_mail(size=32):
    """The About box's link: a letter in its envelope."""
    def paint(draw, s):
        x0, y0, x1, y1 = 2 * s, 8 * s, 29 * s, 26 * s
        draw.rectangle([x0 + s, y0 + s, x1 + s, y1 + s], fill=(0, 0, 0, 60))
        draw.rectangle([x0, y0, x1, y1], fill=(252, 248, 232, 255), outline=(60, 60, 68, 255), width=s)
        mid = ((x0 + x1) / 2, (y0 + y1) / 2 + 2 * s)
        draw.line([(x0, y0), mid, (x1, y0)], fill=(60, 60, 68, 255), width=s)
        draw.line([(x0, y1), (x0 + 10 * s, mid[1] - 3 * s)], fill=(160, 150, 130, 255), width=s)
        draw.line([(x1, y1), (x1 - 10 * s, mid[1] - 3 * s)], fill=(160, 150, 130, 255), width=s)
        draw.rectangle([x1 - 7 * s, y0 + 3 * s, x1 - 3 * s, y0 + 7 * s], fill=(214, 52, 52, 255))
    return supersampled(size, size, (0, 0, 0, 0), paint, scale=4, mode="RGBA")


def icon_torn_cards(size):
    """frmInstruct: a card sheet torn into two cards."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if size == 16:
        _icon_card(d, 0, 4, 6, 12, ruled=False)
        _icon_card(d, 8, 3, 14, 11, ruled=False)
    else:
        _icon_card(d, 0, 8, 13, 24)
        _icon_card(d, 16, 6, 29, 22)
    return img


def make_instruction_icons(files):
    img = icon_mail()
    img.save(os.path.join(OUT_DIR, "mail.png"))
    files.append(("icons/mail", "mail.png"))
    save_ico([icon_torn_cards(16), icon_torn_cards(32)], os.path.join(OUT_DIR, "frmInstruct.ico"))
    files.append(("icons/frmInstruct", "frmInstruct.ico"))


# ---------------------------------------------------------------------------

def write_qrc(files):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/artwork">']
    for alias, name in files:
        lines.append('    <file alias="%s">artwork/%s</file>' % (alias, name))
    lines += ["</qresource>", "</RCC>", ""]
    with open(QRC_PATH, "w", newline="\n") as f:
        f.write("\n".join(lines))


def contact_sheet(files, path):
    """All pictures on one sheet; tiles are shown 2x2 so seams would be visible."""
    pad, x, y, row_h, width = 10, 10, 10, 0, 1000
    placed = []
    for alias, name in files:
        saved = Image.open(os.path.join(OUT_DIR, name))   # show what was written, not the drawing
        if name.endswith(".ico"):
            sizes = sorted(saved.ico.sizes())
            frames = [saved.ico.getimage(sz).convert("RGBA") for sz in sizes]
            shown = Image.new("RGBA", (sum(f.size[0] + 2 for f in frames), max(f.size[1] for f in frames)))
            ox = 0
            for f in frames:
                shown.paste(f, (ox, 0))
                ox += f.size[0] + 2
        else:
            shown = saved.convert("RGBA")
        if alias.startswith("bkg/"):
            w, h = shown.size
            tiled = Image.new("RGBA", (w * 2, h * 2))
            for ox, oy in ((0, 0), (w, 0), (0, h), (w, h)):
                tiled.paste(shown, (ox, oy))
            shown = tiled
        elif alias.startswith("icons/"):
            shown = shown.resize((shown.size[0] * 3, shown.size[1] * 3), _Resampling.NEAREST)
        if x + shown.size[0] > width:
            x, y, row_h = pad, y + row_h + pad + 12, 0
        placed.append((x, y, shown, alias))
        x += shown.size[0] + pad
        row_h = max(row_h, shown.size[1])
    sheet = Image.new("RGB", (width, y + row_h + pad + 12), (128, 128, 128))
    d = ImageDraw.Draw(sheet)
    for x, y, shown, alias in placed:
        sheet.paste(shown, (x, y), shown)
        d.text((x, y + shown.size[1] + 1), alias, fill=(0, 0, 0))
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--contact-sheet", metavar="PNG", help="also render all pictures onto one sheet")
    args = parser.parse_args()

    os.makedirs(OUT_DIR, exist_ok=True)
    files = []
    make_backgrounds(files)
    make_wallpapers(files)
    make_splash(files)
    make_icons(files)
    make_instructions(files)
    make_instruction_icons(files)
    write_qrc(files)
    if args.contact_sheet:
        contact_sheet(files, args.contact_sheet)
    for alias, name in files:
        print("%-24s resources/artwork/%s" % (alias, name))


if __name__ == "__main__":
    main()
