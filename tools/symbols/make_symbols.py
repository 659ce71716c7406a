#!/usr/bin/python3
"""Draws Kestrova's stitch symbols and stitch pictures from one source.

Writes, under the repository's resources/ folder:
  symbols/vesksoftware.ttf      the symbol font (family "Vesksoftware")
  symbols/newsymbols.png        the standard symbol sheet, rendered from that font
  support/oldsymbols.png        the older sets and the knitting set, also rendered from fonts
  support/symbols.png
  support/knitsymbols.png
  stitches/*.png                tent masks, stitch textures, blend overlay and stitch looks

Run by hand with Debian's python3 (python3-fonttools, python3-pil, fonts-dejavu-core):
  /usr/bin/python3 tools/symbols/make_symbols.py
The output is deterministic; commit it together with any change here.

A sheet is 16,384 x 64 pixels: tile n (64 x 64) at x = 64 n, 254 symbols, tiles 254 and 255 blank,
black strokes on white. Symbol n of the standard set is the font's glyph at the character code of
entry n of the default symbol mapping (default_mapping below, mirrored in src/design/SymbolMapping.cpp).
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

TILE = 64
TILES = 256
USABLE = 254
UNITS_PER_PX = 16  # font units per tile pixel: the em (1024 units) is the tile's 64 pixels
EM = TILE * UNITS_PER_PX
BASELINE = 52  # tile row of the baseline; ascent 52 px, descent 12 px
DEJAVU = "/usr/share/fonts/truetype/dejavu/"

# Two tiles closer than this (sum of absolute coverage differences over a 10 x 10 rendering, in
# whole pixels) would be confused by a stitcher; the test suite checks the same figure.
MIN_DISTANCE_10PX = 7.0
# The same for the bare shapes fitted into 6 x 6: catches one shape drawn in two weights.
MIN_SHAPE_6PX = 2.0


def default_mapping():
    """Symbol number -> character code for entries 0..254 of the default symbol mapping."""
    codes = [i + 5 for i in range(255)]
    codes[1], codes[4], codes[63], codes[168] = 68, 246, 266, 257
    # 241 and 252 would collide with the moved entries 4 (246) and 168 (257): give them codes of
    # their own so that no two symbols share a character of the font.
    codes[241], codes[252] = 267, 268
    assert len(set(codes)) == len(codes)
    return codes


# ---------------------------------------------------------------------------------------------
# Outlines. Shapes are built in tile pixels (y down) and written in font units (y up). Filled
# contours are clockwise on screen; holes run the other way, so non-zero filling cuts them out.


class Shape:
    def __init__(self):
        self.contours = []  # lists of (x, y) tile points, or ("q", points) for quadratic loops

    def poly(self, pts, hole=False):
        pts = list(pts)
        if _area(pts) < 0:
            pts.reverse()
        if hole:
            pts.reverse()
        self.contours.append(pts)
        return self

    def draw(self, pen):
        for pts in self.contours:
            pen.moveTo(_fu(pts[0]))
            for p in pts[1:]:
                pen.lineTo(_fu(p))
            pen.closePath()


def _area(pts):
    # Positive for clockwise on screen (y down).
    a = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        a += x0 * y1 - x1 * y0
    return a


def _fu(p):
    return (round(p[0] * UNITS_PER_PX), round((BASELINE - p[1]) * UNITS_PER_PX))


def circle_pts(cx, cy, r, n=48, start=0.0, sweep=2 * math.pi):
    return [(cx + r * math.cos(start + sweep * k / n), cy + r * math.sin(start + sweep * k / n)) for k in range(n)]


def regular(cx, cy, r, sides, rot=-math.pi / 2):
    return [(cx + r * math.cos(rot + 2 * math.pi * k / sides), cy + r * math.sin(rot + 2 * math.pi * k / sides))
            for k in range(sides)]


def scaled(pts, cx, cy, f):
    return [(cx + (x - cx) * f, cy + (y - cy) * f) for x, y in pts]


def bar(x0, y0, x1, y1, w):
    """A straight stroke of width w from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * w / 2, dx / length * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


C, R, W = 32.0, 26.0, 6.0  # centre, outer radius and stroke width of the drawn shapes


def outline(pts, width=W, centre=(C, C), inner=None):
    s = Shape().poly(pts)
    cx, cy = centre
    r = max(math.hypot(x - cx, y - cy) for x, y in pts)
    s.poly(inner if inner else scaled(pts, cx, cy, (r - width * 1.15) / r), hole=True)
    return s


def shapes():
    """The drawn shapes, in order of preference: name -> Shape."""
    out = {}
    circ = circle_pts(C, C, R)
    sq = [(C - 23, C - 23), (C + 23, C - 23), (C + 23, C + 23), (C - 23, C + 23)]
    dia = [(C, C - 28), (C + 28, C), (C, C + 28), (C - 28, C)]
    tri_up = [(C, 6), (58, 54), (6, 54)]
    hexa = regular(C, C, 28, 6, 0)
    dot = circle_pts(C, C, 8)
    small_sq = [(C - 8, C - 8), (C + 8, C - 8), (C + 8, C + 8), (C - 8, C + 8)]

    def add(name, s):
        out[name] = s

    add("circle_filled", Shape().poly(circ))
    add("square_filled", Shape().poly(sq))
    add("triangle_filled", Shape().poly(tri_up))
    add("diamond_filled", Shape().poly(dia))
    add("circle", outline(circ))
    add("square", outline(sq))
    add("triangle", outline(tri_up, inner=scaled(tri_up, C, 38, 0.55)))
    add("diamond", outline(dia))
    add("triangle_down_filled", Shape().poly([(x, 64 - y) for x, y in tri_up]))
    add("triangle_left_filled", Shape().poly([(y, x) for x, y in tri_up]))
    add("triangle_right_filled", Shape().poly([(64 - y, x) for x, y in tri_up]))
    add("circle_dot", outline(circ).poly(dot))
    add("square_dot", outline(sq).poly(small_sq))
    add("diamond_dot", outline(dia).poly(scaled(dia, C, C, 0.3)))
    add("hexagon_filled", Shape().poly(hexa))
    add("hexagon", outline(hexa))
    add("star_filled", Shape().poly([p for k in range(5) for p in (regular(C, C + 2, 30, 5)[k],
                                                                     regular(C, C + 2, 12, 5, -math.pi / 2 + math.pi / 5)[k])]))
    half = circle_pts(C, C, R, 24, math.pi / 2, math.pi)
    add("circle_left_half", outline(circ).poly(half + [(C, C - R)]))
    add("circle_top_half", outline(circ).poly(circle_pts(C, C, R, 24, math.pi, math.pi) + [(C + R, C)]))
    add("square_left_half", outline(sq).poly([(C - 23, C - 23), (C, C - 23), (C, C + 23), (C - 23, C + 23)]))
    add("square_top_half", outline(sq).poly([(C - 23, C - 23), (C + 23, C - 23), (C + 23, C), (C - 23, C)]))
    add("square_diagonal_half", outline(sq).poly([(C - 23, C - 23), (C + 23, C + 23), (C - 23, C + 23)]))
    add("diamond_top_half", outline(dia).poly([(C, C - 28), (C + 28, C), (C - 28, C)]))
    add("plus", Shape().poly(bar(C, 6, C, 58, 9)).poly(bar(6, C, 58, C, 9)))
    add("cross", Shape().poly(bar(10, 10, 54, 54, 9)).poly(bar(54, 10, 10, 54, 9)))
    add("square_plus", outline(sq).poly(bar(C, 12, C, 52, 6)).poly(bar(12, C, 52, C, 6)))
    add("circle_cross", outline(circ).poly(bar(17, 17, 47, 47, 6)).poly(bar(47, 17, 17, 47, 6)))
    add("square_in_square", outline(sq).poly([(C - 12, C - 12), (C + 12, C - 12), (C + 12, C + 12), (C - 12, C + 12)]))
    add("bullseye", outline(circ).poly(circle_pts(C, C, 13)).poly(circle_pts(C, C, 8), hole=True))
    add("bars_horizontal", Shape().poly(bar(6, 20, 58, 20, 9)).poly(bar(6, 44, 58, 44, 9)))
    add("bars_vertical", Shape().poly(bar(20, 6, 20, 58, 9)).poly(bar(44, 6, 44, 58, 9)))
    add("slash", Shape().poly(bar(12, 56, 52, 8, 10)))
    add("backslash", Shape().poly(bar(12, 8, 52, 56, 10)))
    add("dash", Shape().poly(bar(6, C, 58, C, 12)))
    add("pipe", Shape().poly(bar(C, 6, C, 58, 12)))
    add("four_dots", Shape().poly(circle_pts(18, 18, 8)).poly(circle_pts(46, 18, 8))
        .poly(circle_pts(18, 46, 8)).poly(circle_pts(46, 46, 8)))
    add("two_dots", Shape().poly(circle_pts(18, 46, 9)).poly(circle_pts(46, 18, 9)))
    add("three_dots", Shape().poly(circle_pts(C, 16, 9)).poly(circle_pts(16, 46, 9)).poly(circle_pts(48, 46, 9)))
    add("dot", Shape().poly(circle_pts(C, C, 11)))
    add("corner_tl", Shape().poly([(8, 8), (56, 8), (56, 20), (20, 20), (20, 56), (8, 56)]))
    add("corner_br", Shape().poly([(56, 56), (8, 56), (8, 44), (44, 44), (44, 8), (56, 8)]))
    add("tee_down", Shape().poly(bar(6, 52, 58, 52, 11)).poly(bar(C, 6, C, 52, 11)))
    add("chevron_up", Shape().poly(bar(8, 46, C, 18, 10)).poly(bar(C, 18, 56, 46, 10)).poly(circle_pts(C, 18, 5)))
    add("hourglass", Shape().poly([(10, 8), (54, 8), (10, 56), (54, 56)][:2] + [(C, C)])
        .poly([(C, C), (54, 56), (10, 56)]))
    add("bowtie", Shape().poly([(8, 10), (C, C), (8, 54)]).poly([(56, 10), (56, 54), (C, C)]))
    add("square_small_filled", Shape().poly(scaled(sq, C, C, 0.55)))
    add("circle_ring_thick", outline(circ, width=11))
    add("octagon", outline(regular(C, C, 28, 8, math.pi / 8)))
    add("pentagon_filled", Shape().poly(regular(C, C + 3, 29, 5)))
    add("circle_minus", outline(circ).poly(bar(14, C, 50, C, 7)))
    add("circle_bar", outline(circ).poly(bar(C, 14, C, 50, 7)))
    add("diamond_plus", outline(dia).poly(bar(C, 12, C, 52, 5)).poly(bar(12, C, 52, C, 5)))
    add("dice_five", Shape().poly(circle_pts(16, 16, 7)).poly(circle_pts(48, 16, 7)).poly(circle_pts(C, C, 7))
        .poly(circle_pts(16, 48, 7)).poly(circle_pts(48, 48, 7)))
    add("square_corners", Shape().poly([(6, 6), (26, 6), (26, 14), (14, 14), (14, 26), (6, 26)])
        .poly([(58, 58), (38, 58), (38, 50), (50, 50), (50, 38), (58, 38)])
        .poly([(58, 6), (58, 26), (50, 26), (50, 14), (38, 14), (38, 6)])
        .poly([(6, 58), (6, 38), (14, 38), (14, 50), (26, 50), (26, 58)]))
    add("triangle_down_dot", outline([(x, 64 - y) for x, y in tri_up], inner=scaled([(x, 64 - y) for x, y in tri_up], C, 26, 0.55))
        .poly(circle_pts(C, 24, 6)))
    return out


# ---------------------------------------------------------------------------------------------
# Glyphs taken from DejaVu, scaled to fill the tile.

# Glyphs that look like another candidate at 10 pixels (the same shape in another weight or size, a
# letter and its lower-case or Greek twin) are left out of the lists; the distance check below
# catches what is left.
LETTERS = "ABCDEFGHJKLMNPQRTUVWYZ" + "234679" + "adefhmnrty"
GREEK = "βδεηλμξπσΓΔΘΞΠΣΦΨΩ"
SIGNS = ("#$%&@?!§¶€£¥¢©±÷∞≈≠≤≥∠¬¤¿‡※⁂∀∴∵⊟⌒♭♯♮"
         "♠♣♥♤♧♡♪♫♩♬☺☻☀☁☂☃★☆✓✗✚✱✿❀♔♕♖♚♛♜♞⚑⚐⚓☯☮✈☎⌂♂♀♃⚡☢☣⚙⚛♻✂✉✎❄❖"
         "◈◔◕◘◙◢◣◤◥◨◫◬◭◮▷▽◁▢▤▥▦▧▭▯▰▱⬠☖☗☛♨✌✍✞✠✡❚➤➦"
         "←↑→↓↔↕↖↗↘↙⇐⇑⇒⇓↺↻⌘⌖⌬⏏☑☒✜✥✦✧✪✶✸✽"
         "♈♉♊♋♌♍♎♏♐♑♒♓♅♆♇☊☋☌☍☄"
         "ÆŒØðǄȢʬʭЖЦШЪЫЮ")

BOX = 50.0  # largest side of a glyph in tile pixels


class GlyphSource:
    def __init__(self, path):
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()

    def shape(self, ch, box=BOX):
        name = self.cmap.get(ord(ch))
        if name is None:
            return None
        rec = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(rec)
        bounds = BoundsPen(self.glyphs)
        rec.replay(bounds)
        if bounds.bounds is None:
            return None
        x0, y0, x1, y1 = bounds.bounds
        w, h = x1 - x0, y1 - y0
        if w <= 0 or h <= 0:
            return None
        # Fit the box, but keep bars and dots from turning into huge blocks.
        f = box / max(w, h)
        fu = f * UNITS_PER_PX
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        # Font units of the source -> font units of ours, centred on the tile.
        dx = C * UNITS_PER_PX - cx * fu
        dy = (BASELINE - C) * UNITS_PER_PX - cy * fu
        return _Recorded(rec, (fu, 0, 0, fu, dx, dy))


class _Recorded:
    def __init__(self, rec, matrix):
        self.rec, self.matrix = rec, matrix

    def draw(self, pen):
        self.rec.replay(TransformPen(pen, self.matrix))


def candidates():
    """(name, outline) pairs in order of preference."""
    out = list(shapes().items())
    bold = GlyphSource(DEJAVU + "DejaVuSans-Bold.ttf")
    plain = GlyphSource(DEJAVU + "DejaVuSans.ttf")
    for ch in LETTERS + GREEK + SIGNS:
        s = bold.shape(ch) or plain.shape(ch)
        if s is not None:
            out.append(("u%04X" % ord(ch), s))
    return out


# ---------------------------------------------------------------------------------------------
# Rendering and selection.


def glyph_program(outline_):
    pen = TTGlyphPen(None)
    outline_.draw(pen)
    return pen.glyph()


def rasterise(outline_):
    """A 64 x 64 tile ('L', 0 ink, 255 ground) of an outline, through a one-glyph font."""
    fb = build_font([("g", outline_)], {65: "g"}, "Probe")
    path = "/tmp/kestrova-probe.ttf"
    fb.save(path)
    return render_code(ImageFont.truetype(path, TILE), 65)


def render_code(font, code):
    # One character at em = 64 px with the baseline at row BASELINE, made binary: the tiles are
    # recoloured by exact black and white values. getmask2 draws control characters too.
    mask, (left, top) = font.getmask2(chr(code), mode="L", anchor="ls")
    tile = Image.new("L", (TILE, TILE), 255)
    if mask.size[0] and mask.size[1]:
        glyph = Image.frombytes("L", mask.size, bytes(mask))
        tile.paste(0, (left, BASELINE + top), glyph)
    return tile.point(lambda v: 0 if v < 128 else 255)


def coverage10(tile):
    small = tile.resize((10, 10), Image.BOX)
    return [(255 - v) / 255.0 for v in small.getdata()]


def shape10(tile):
    """The symbol's shape regardless of its size: its ink, cut to its bounds, fitted into 10 x 10."""
    box = Image.eval(tile, lambda v: 255 - v).getbbox()
    ink = tile.crop(box)
    w, h = ink.size
    f = 10.0 / max(w, h)
    small = ink.resize((max(1, round(w * f)), max(1, round(h * f))), Image.BOX)
    out = Image.new("L", (10, 10), 255)
    out.paste(small, ((10 - small.size[0]) // 2, (10 - small.size[1]) // 2))
    return [(255 - v) / 255.0 for v in out.getdata()]


def shape6(tile):
    box = Image.eval(tile, lambda v: 255 - v).getbbox()
    ink = tile.crop(box)
    w, h = ink.size
    f = 6.0 / max(w, h)
    small = ink.resize((max(1, round(w * f)), max(1, round(h * f))), Image.BOX)
    out = Image.new("L", (6, 6), 255)
    out.paste(small, ((6 - small.size[0]) // 2, (6 - small.size[1]) // 2))
    return [(255 - v) / 255.0 for v in out.getdata()]


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def select(cands, count, forced=()):
    """The first `count` candidates that differ from every earlier one both as drawn at 10 px and
    in shape alone (the same shape at another size is a likely mix-up)."""
    chosen, looks = [], []
    for name, outline_ in list(forced) + cands:
        tile = rasterise(outline_)
        ink = sum(1 for v in tile.getdata() if v == 0)
        if ink < 120 or ink > 64 * 64 * 0.8:
            continue
        look = (coverage10(tile), shape10(tile), shape6(tile))
        if any(distance(look[0], c[0]) < MIN_DISTANCE_10PX or distance(look[1], c[1]) < MIN_DISTANCE_10PX
               or distance(look[2], c[2]) < MIN_SHAPE_6PX for c in looks):
            continue
        chosen.append((name, outline_))
        looks.append(look)
        if len(chosen) == count:
            return chosen
    raise SystemExit("only %d distinct symbols found" % len(chosen))


def build_font(glyphs, cmap, family):
    order = [".notdef", "blank"] + [n for n, _ in glyphs]
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    programs = {".notdef": TTGlyphPen(None).glyph(), "blank": TTGlyphPen(None).glyph()}
    for n, o in glyphs:
        programs[n] = glyph_program(o)
    fb.setupGlyf(programs)
    # The left side bearing must be the outline's xMin, or renderers shift the glyph to x = 0.
    lsb = {".notdef": 0, "blank": 0}
    for n, o in glyphs:
        bp = BoundsPen(None)
        o.draw(bp)
        lsb[n] = round(bp.bounds[0]) if bp.bounds else 0
    fb.setupHorizontalMetrics({n: (EM, lsb[n]) for n in order})
    fb.setupHorizontalHeader(ascent=BASELINE * UNITS_PER_PX, descent=-(TILE - BASELINE) * UNITS_PER_PX)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family + " Regular",
        "fullName": family,
        "psName": family + "-Regular",
        "version": "Version 1.0",
        "copyright": "Kestrova symbol font; outlines drawn by Kestrova's generator and from DejaVu fonts",
        "licenseDescription": "Bitstream Vera / DejaVu font licence for the DejaVu-derived outlines",
    })
    fb.setupOS2(sTypoAscender=BASELINE * UNITS_PER_PX, sTypoDescender=-(TILE - BASELINE) * UNITS_PER_PX,
                usWinAscent=BASELINE * UNITS_PER_PX, usWinDescent=(TILE - BASELINE) * UNITS_PER_PX,
                sTypoLineGap=0, fsType=0)
    fb.setupPost()
    fb.setupHead(unitsPerEm=EM)
    return fb


def sheet_from_font(path, codes):
    """The 16,384 x 64 sheet: tile n is the glyph at codes[n] (None leaves the tile blank)."""
    font = ImageFont.truetype(path, TILE)
    sheet = Image.new("L", (TILE * TILES, TILE), 255)
    for n, code in enumerate(codes):
        if code is not None:
            sheet.paste(render_code(font, code), (TILE * n, 0))
    return sheet


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


# ---------------------------------------------------------------------------------------------
# The sets.


def knitting_shapes():
    """Symbols 1..36 of the knitting set, in the order of the knitting palette's stitches."""
    s = {}
    sq = [(6, 6), (58, 6), (58, 58), (6, 58)]

    def k(i, shape):
        s[i] = shape

    k(1, Shape().poly(bar(C, 10, C, 54, 6)))                                   # knit: a bar
    k(2, Shape().poly(bar(10, C, 54, C, 8)))                                   # purl: a dash
    k(3, Shape().poly(circle_pts(C, C, 9)))                                    # purl on colour chart: dot
    k(4, outline(circle_pts(C, C, 22)))                                        # yarn over: circle
    k(5, Shape().poly(bar(14, 54, 50, 10, 8)))                                 # k2tog: /
    k(6, Shape().poly(bar(14, 54, 50, 10, 8)).poly(bar(10, 46, 54, 46, 6)))    # p2tog: / with dash
    k(7, Shape().poly(bar(14, 10, 50, 54, 8)))                                 # ssk: \
    k(8, Shape().poly(bar(14, 10, 50, 54, 8)).poly(bar(10, 46, 54, 46, 6)))    # ssp: \ with dash
    k(9, Shape().poly(bar(C, 10, C, 54, 7)).poly(bar(C, 34, 12, 54, 7)))       # right-slanting inc
    k(10, Shape().poly(bar(C, 10, C, 54, 7)).poly(bar(C, 34, 52, 54, 7)))      # left-slanting inc
    k(11, Shape().poly(bar(C, 8, C, 56, 6)).poly(bar(10, 50, 54, 50, 6)))      # slip, yarn at WS
    k(12, Shape().poly(bar(C, 8, C, 56, 6)).poly(bar(10, 14, 54, 14, 6)))      # slip, yarn at RS
    k(13, Shape().poly(bar(12, 54, 52, 10, 7)).poly(bar(12, 38, 36, 12, 6)))   # k3tog
    k(14, Shape().poly(bar(12, 10, 52, 54, 7)).poly(bar(28, 12, 52, 38, 6)))   # sk2p
    k(15, Shape().poly([(C, 8), (56, 56), (8, 56)]))                           # s2kp2: filled triangle
    k(16, Shape().poly(bar(22, 54, 42, 10, 6)).poly(bar(22, 10, 42, 54, 6)))   # k1 tbl: narrow x
    k(17, Shape().poly(bar(22, 54, 42, 10, 6)).poly(bar(22, 10, 42, 54, 6)).poly(bar(8, C, 56, C, 5)))
    k(18, Shape().poly(regular(C, C, 26, 5)).poly(regular(C, C, 10, 5), hole=True))  # bobble
    k(19, Shape().poly(sq))                                                     # no stitch: block
    k(20, Shape().poly(bar(14, 14, 50, 50, 6)).poly(bar(14, 50, 50, 14, 6)).poly(bar(C, 6, C, 58, 6)))
    k(21, Shape().poly(bar(14, 14, 50, 50, 6)).poly(bar(14, 50, 50, 14, 6)).poly(bar(6, C, 58, C, 6)))
    for i, n in ((22, 3), (23, 4), (24, 5)):                                   # inc 1-to-n: fan of n
        sh = Shape()
        for j in range(n):
            a = math.pi * (0.15 + 0.7 * j / (n - 1))
            sh.poly(bar(C, 56, C - 26 * math.cos(a), 56 - 44 * math.sin(a), 5))
        k(i, sh)
    k(25, Shape().poly([(8, 56), (56, 8), (56, 56)]).poly(bar(40, 40, 56, 40, 4)))
    k(26, Shape().poly([(8, 8), (56, 56), (8, 56)]).poly(bar(8, 40, 24, 40, 4)))
    k(27, Shape().poly([(8, 8), (56, 8), (C, 56)]))                            # dec 4-to-1 vertical
    k(28, Shape().poly(regular(C, C, 27, 5)))                                  # dec 5-to-1
    k(29, Shape().poly(bar(C, 8, C, 56, 6)).poly(bar(12, 24, 52, 24, 5)).poly(bar(12, 40, 52, 40, 5)))
    k(30, Shape().poly([(8, 24), (56, 24), (56, 40), (8, 40)]).poly([(22, 8), (42, 8), (42, 56), (22, 56)]))
    cable = [(31, 2, 1, True), (32, 2, 1, False), (33, 2, 2, True), (34, 2, 2, False), (35, 2, 2, True),
             (36, 2, 2, False)]
    for i, a, b, right in cable:                                               # cables: crossing bars
        sh = Shape().poly(bar(8, 56, 56, 8, 7) if right else bar(8, 8, 56, 56, 7))
        back = bar(8, 8, 56, 56, 4) if right else bar(8, 56, 56, 8, 4)
        sh.poly(back)
        if b == 1:
            sh.poly(bar(10, 52, 54, 52, 4))
        if i in (35, 36):
            sh.contours += outline([(6, 6), (58, 6), (58, 58), (6, 58)], width=4).contours
        if i in (33, 34):
            sh.poly(bar(6, 6, 58, 6, 5))
        k(i, sh)
    return s


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    res = os.path.join(root, "resources")
    mapping = default_mapping()

    # The standard set and its font.
    chosen = select(candidates(), USABLE)
    glyphs = [("sym%03d" % n, o) for n, (_, o) in enumerate(chosen)]
    cmap = {mapping[n]: "sym%03d" % n for n in range(USABLE)}
    cmap[mapping[254]] = "blank"
    fb = build_font(glyphs, cmap, "Vesksoftware")
    font_path = os.path.join(res, "symbols", "vesksoftware.ttf")
    os.makedirs(os.path.dirname(font_path), exist_ok=True)
    fb.save(font_path)
    codes = [mapping[n] for n in range(USABLE)] + [None, None]
    save_png(sheet_from_font(font_path, codes), os.path.join(res, "symbols", "newsymbols.png"))
    with open(os.path.join(os.path.dirname(__file__), "chosen.txt"), "w") as f:
        f.write("".join("%d %s\n" % (n, name) for n, (name, _) in enumerate(chosen)))

    # Older sets: the same symbols in another order (letters and digits first, as sets of old did),
    # and a bolder cut of the letter set; each through a font of its own.
    by_name = dict(candidates())
    names = [n for n, _ in chosen]
    old_order = sorted(names, key=lambda n: (not n.startswith("u"), n))
    write_set(res, "oldsymbols.png", [(n, by_name[n]) for n in old_order], "KestrovaOld")
    heavy = GlyphSource(DEJAVU + "DejaVuSansCondensed-Bold.ttf")
    plain = GlyphSource(DEJAVU + "DejaVuSansCondensed.ttf")
    cands = []
    for ch in LETTERS + GREEK + SIGNS:
        s = heavy.shape(ch, 46) or plain.shape(ch, 46)
        if s is not None:
            cands.append(("u%04X" % ord(ch), s))
    serif = GlyphSource(DEJAVU + "DejaVuSerif-Bold.ttf")
    more = [("s%04X" % ord(ch), serif.shape(ch, 46)) for ch in LETTERS + GREEK + SIGNS if serif.shape(ch, 46)]
    write_set(res, "symbols.png", select(cands + list(shapes().items()) + more, USABLE), "KestrovaClassic")

    # Knitting: its 36 stitch symbols at 1..36, then standard symbols that differ from them.
    knit = knitting_shapes()
    forced = [("knit%02d" % i, knit[i]) for i in range(1, 37)]
    rest = select(candidates(), USABLE, forced=forced)
    knit_list = [rest[36]] + rest[:36] + rest[37:USABLE]  # tile 0, stitches 1..36, the rest
    write_set(res, "knitsymbols.png", knit_list, "KestrovaKnit")

    make_stitch_pictures(os.path.join(res, "stitches"))


def write_set(res, file_name, glyphs, family):
    glyphs = glyphs[:USABLE]
    assert len(glyphs) == USABLE, file_name
    named = [("s%03d" % n, o) for n, (_, o) in enumerate(glyphs)]
    fb = build_font(named, {0xE000 + n: "s%03d" % n for n in range(USABLE)}, family)
    path = "/tmp/kestrova-%s.ttf" % family
    fb.save(path)
    save_png(sheet_from_font(path, [0xE000 + n for n in range(USABLE)] + [None, None]),
             os.path.join(res, "support", file_name))


# ---------------------------------------------------------------------------------------------
# Stitch pictures, 64 x 64. Masks are opaque black and white; textures are grey shading with
# alpha, laid over a tile filled with the thread colour.


def supersample(draw_fn, mode="RGBA", ground=(0, 0, 0, 0), factor=4):
    big = Image.new(mode, (TILE * factor, TILE * factor), ground)
    draw_fn(ImageDraw.Draw(big), factor)
    return big.resize((TILE, TILE), Image.LANCZOS)


def tent_mask(half_width):
    # Black keeps the stitch (a band along the lower-left to upper-right diagonal), white cuts.
    def draw(d, f):
        w = half_width * f
        s = TILE * f
        d.polygon([(-w, s - w), (s - w, -w), (s + w, w), (w, s + w)], fill=(0, 0, 0))
    img = supersample(draw, "RGB", (255, 255, 255))
    return img.point(lambda v: 0 if v < 128 else 255)


def strand_texture(lines, base_alpha=0):
    """Shading strokes: lines of (x0, y0, x1, y1, width, (grey, alpha))."""
    def draw(d, f):
        for x0, y0, x1, y1, w, colour in lines:
            d.line([(x0 * f, y0 * f), (x1 * f, y1 * f)], fill=colour, width=int(w * f))
    return supersample(draw)


def make_stitch_pictures(folder):
    os.makedirs(folder, exist_ok=True)
    for name, hw in (("tentmaskmini", 7), ("tentmaskTiny", 11), ("tentmaskSlim", 15), ("tentmaskfluffy", 21)):
        save_png(tent_mask(hw), os.path.join(folder, name + ".png"))

    # A cross stitch: two crossing strands with highlights and shadows, cloth showing at the edges.
    cross = []
    for k in range(-3, 4):
        o = k * 4
        shade = (255, 70) if k < 0 else (0, 60)
        cross.append((4 + o, 60 + o, 60 + o, 4 + o, 2, (shade[0],) * 3 + (shade[1],)))
    for k in range(-3, 4):
        o = k * 4
        shade = (255, 90) if k < 0 else (0, 80)
        cross.append((4 - o, 4 + o, 60 - o, 60 + o, 2, (shade[0],) * 3 + (shade[1],)))
    save_png(strand_texture(cross), os.path.join(folder, "virtualstitch.png"))

    # A tent stitch: one strand along the diagonal, twisted.
    tent = []
    for k in range(-5, 6):
        o = k * 3
        tent.append((o, 64 + o, 64 + o, o, 2, (255, 255, 255, 80) if k % 2 else (0, 0, 0, 70)))
    save_png(strand_texture(tent), os.path.join(folder, "virtualstitchtap.png"))

    # Non-square cells (knitting proportions): a V of two plies.
    vee = []
    for k in range(-2, 3):
        vee.append((6 + k * 4, 4, C + k * 2, 60, 3, (255, 255, 255, 70) if k < 0 else (0, 0, 0, 70)))
        vee.append((58 + k * 4, 4, C + k * 2, 60, 3, (255, 255, 255, 70) if k < 0 else (0, 0, 0, 70)))
    save_png(strand_texture(vee), os.path.join(folder, "virtualstitch2.png"))

    # Blend overlay: black where the second thread shows (every other ply), white elsewhere.
    def blend(d, f):
        for k in range(-6, 7, 2):
            o = k * 5
            d.line([(4 * f - o * f, 60 * f - o * f), (60 * f - o * f, 4 * f - o * f)], fill=(0, 0, 0), width=4 * f)
            d.line([(4 * f + o * f, 4 * f - o * f), (60 * f + o * f, 60 * f - o * f)], fill=(0, 0, 0), width=4 * f)
    img = supersample(blend, "RGB", (255, 255, 255))
    save_png(img.point(lambda v: 0 if v < 128 else 255), os.path.join(folder, "virtualstitchblend.png"))

    # Looks: a cut diamond's facets, a balloon's shading, a pixel-craft block's bevel.
    def diamond(d, f):
        s = TILE * f
        c = s / 2
        d.polygon([(0, 0), (s, 0), (c, c)], fill=(255, 255, 255, 90))
        d.polygon([(s, 0), (s, s), (c, c)], fill=(0, 0, 0, 60))
        d.polygon([(0, s), (s, s), (c, c)], fill=(0, 0, 0, 110))
        d.polygon([(0, 0), (0, s), (c, c)], fill=(255, 255, 255, 40))
        d.polygon([(c - 12 * f, c - 12 * f), (c + 12 * f, c - 12 * f), (c + 12 * f, c + 12 * f),
                   (c - 12 * f, c + 12 * f)], outline=(0, 0, 0, 70), width=f)
    save_png(supersample(diamond), os.path.join(folder, "diamond5d.png"))

    def balloon(d, f):
        s = TILE * f
        for r in range(32, 0, -1):
            a = int(120 * (r / 32) ** 3)
            d.ellipse([(C - r) * f, (C - r) * f, (C + r) * f, (C + r) * f], fill=(0, 0, 0, a))
        d.rectangle([0, 0, s, s], outline=(0, 0, 0, 120), width=2 * f)
    save_png(supersample(balloon), os.path.join(folder, "balloon.png"))

    def pixelhob(d, f):
        s = TILE * f
        b = 8 * f
        d.polygon([(0, 0), (s, 0), (s - b, b), (b, b), (b, s - b), (0, s)], fill=(255, 255, 255, 110))
        d.polygon([(s, s), (0, s), (b, s - b), (s - b, s - b), (s - b, b), (s, 0)], fill=(0, 0, 0, 100))
        d.ellipse([20 * f, 20 * f, 44 * f, 44 * f], outline=(0, 0, 0, 60), width=3 * f)
    save_png(supersample(pixelhob), os.path.join(folder, "pixelhob.png"))


if __name__ == "__main__":
    main()
