#!/usr/bin/env python3
"""Builds the program's four bitmap fonts (BDF, one glyph per code page 437 byte) from free X11 fonts.

This is a developer tool; the build only embeds the BDF files it writes. Run it from the repository root:

    tools/make_fonts.py [--x11 /usr/share/fonts/X11] [--out src/platform/fonts]

It needs `pcf2bdf` and the Debian packages xfonts-base (misc-fixed), xfonts-75dpi (Adobe Helvetica) and
xfonts-terminus (Terminus Font). src/platform/fonts/README.md names the source of every font and its licence.

The fonts:
  font31   headings: Adobe Helvetica Bold 12 px, advances one column tighter but the digits' (7, as tabular
           figures), compacted to 12 rows; symbols from misc-fixed 7x13B / 7x13; box drawing generated on 14
           rows; special glyphs drawn below.
  font32   small text: misc-fixed 6x9 moved up a row onto 8 rows (capitals with accents lose the gap above
           the letter), every glyph trimmed to its inked columns with no blank column of its own (with
           spacing 0 the glyphs touch), letters and digits stretched to 6 columns, i, l, t and the one drawn
           narrow; box drawing generated; special glyphs drawn below.
  font35   body text: Adobe Helvetica 12 px, advances one column tighter, compacted to 12 rows, W stretched
           to 12 columns; symbols from misc-fixed 6x12; box drawing generated; codes 0 ... 225 only.
  cell8x16 the 8 x 16 text-cell font: Terminus Font 16 px medium, unchanged apart from the code page.

Rows are counted from the top of the cell; a glyph's pixels are (column, row) pairs.
"""

import argparse
import os
import subprocess
import sys
import unicodedata

# --- code page 437 -------------------------------------------------------------------------------------------

# The picture characters that code page 437 shows for the control codes 1 ... 31.
CONTROL_PICTURES = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_char(code):
    """The Unicode character that code page 437 shows for a byte; None for the blanks 0 and 255."""
    if code == 0 or code == 255:
        return None
    if code < 32:
        return CONTROL_PICTURES[code - 1]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


# --- glyphs --------------------------------------------------------------------------------------------------


class Glyph:
    """A bitmap: pixels as (column, row) pairs, an advance width and optionally a fixed record height."""

    def __init__(self, width, pixels, height=None, origin=""):
        self.width = width
        self.pixels = frozenset(pixels)
        self.height = height
        self.origin = origin

    def rows_used(self):
        return sorted({y for _, y in self.pixels})

    def cols_used(self):
        return sorted({x for x, _ in self.pixels})

    def moved(self, dx=0, dy=0):
        return Glyph(self.width, {(x + dx, y + dy) for x, y in self.pixels}, self.height, self.origin)

    def with_width(self, width):
        return Glyph(width, self.pixels, self.height, self.origin)

    def row_bits(self, y):
        return frozenset(x for x, yy in self.pixels if yy == y)

    def without_row(self, row, keep_below):
        """Removes one row; keep_below=True moves the rows above it down, otherwise the rows below it up."""
        out = set()
        for x, y in self.pixels:
            if y == row:
                continue
            if keep_below:
                out.add((x, y + 1) if y < row else (x, y))
            else:
                out.add((x, y - 1) if y > row else (x, y))
        return Glyph(self.width, out, self.height, self.origin)


def art(lines, width=None, height=None, top=0, origin="drawn"):
    """A glyph from ASCII art: '#' is a set pixel, anything else blank; the first line is row `top`."""
    pixels = {(x, top + y) for y, line in enumerate(lines) for x, ch in enumerate(line) if ch == "#"}
    if width is None:
        width = max(len(line) for line in lines)
    return Glyph(width, pixels, height, origin)


def blank(width, origin="blank"):
    return Glyph(width, set(), None, origin)


# --- reading the sources -------------------------------------------------------------------------------------


class Source:
    """A font read from BDF: glyphs by Unicode code point, pixel rows counted from the top of the ascent."""

    def __init__(self, name, ascent, descent, glyphs):
        self.name = name
        self.ascent = ascent
        self.descent = descent
        self.glyphs = glyphs

    def get(self, ch):
        return self.glyphs.get(ord(ch))


def read_bdf_text(name, text):
    ascent = descent = None
    glyphs = {}
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        words = lines[i].split()
        if words and words[0] == "FONT_ASCENT":
            ascent = int(words[1])
        elif words and words[0] == "FONT_DESCENT":
            descent = int(words[1])
        elif words and words[0] == "STARTCHAR":
            code = advance = None
            box = (0, 0, 0, 0)
            bitmap = []
            i += 1
            while lines[i].split()[0] != "ENDCHAR":
                w = lines[i].split()
                if w[0] == "ENCODING":
                    code = int(w[1])
                elif w[0] == "DWIDTH":
                    advance = int(w[1])
                elif w[0] == "BBX":
                    box = tuple(int(v) for v in w[1:5])
                elif w[0] == "BITMAP":
                    i += 1
                    while lines[i].split()[0] != "ENDCHAR":
                        bitmap.append(lines[i].strip())
                        i += 1
                    break
                i += 1
            bw, bh, bx, by = box
            pixels = set()
            for r, hexrow in enumerate(bitmap):
                value = int(hexrow, 16) if hexrow else 0
                bits = len(hexrow) * 4
                for c in range(bw):
                    if value >> (bits - 1 - c) & 1:
                        pixels.add((bx + c, ascent - (by + bh) + r))
            if code is not None and code >= 0:
                glyphs[code] = Glyph(advance, pixels, None, "%s U+%04X" % (name, code))
        i += 1
    return Source(name, ascent, descent, glyphs)


def read_pcf(path):
    name = os.path.basename(path).split(".")[0]
    text = subprocess.run(["pcf2bdf", path], check=True, capture_output=True).stdout.decode("latin-1")
    return read_bdf_text(name, text)


# --- shaping -------------------------------------------------------------------------------------------------


def drop_repeated_rows(glyph, count, first, last, keep_below):
    """Removes `count` rows in first ... last, preferring rows equal to a neighbour (a straight stretch of a
    stem or bowl), nearest the middle of the range; keep_below says which side stays in place."""
    for _ in range(count):
        middle = (first + last) / 2
        candidates = [
            y
            for y in range(first, last + 1)
            if glyph.row_bits(y) and (glyph.row_bits(y) == glyph.row_bits(y - 1) or glyph.row_bits(y) == glyph.row_bits(y + 1))
        ]
        if candidates:
            row = min(candidates, key=lambda y: (abs(y - middle), y))
        else:
            row = first
        glyph = glyph.without_row(row, keep_below)
        if keep_below:
            first += 1
        else:
            last -= 1
    return glyph


def compact_to_rows(glyph, rows, baseline, body_top, close_gap_first=False):
    """Fits a glyph into rows 0 ... rows-1: a descender that reaches too low loses rows below the baseline, an
    accent that reaches too high first loses the blank row above the letter when close_gap_first is set (in
    the small font, where a letter body cannot spare a row), then lets the body below it lose rows."""
    used = glyph.rows_used()
    if not used:
        return glyph
    if used[-1] > rows - 1:
        glyph = drop_repeated_rows(glyph, used[-1] - (rows - 1), baseline + 1, used[-1], keep_below=False)
    used = glyph.rows_used()
    missing = -used[0]
    if missing > 0 and close_gap_first:
        gaps = [y for y in range(used[0] + 1, baseline) if not glyph.row_bits(y)]
        for y in reversed(gaps[:missing]):
            glyph = glyph.without_row(y, keep_below=True)
        missing -= min(missing, len(gaps))
    if missing > 0:
        glyph = drop_repeated_rows(glyph, missing, body_top, baseline, keep_below=True)
    return glyph


def trimmed(glyph, extra):
    """Moves the inked columns to the left edge; the advance becomes the inked width plus `extra` columns."""
    cols = glyph.cols_used()
    if not cols:
        return glyph
    return glyph.moved(dx=-cols[0]).with_width(cols[-1] - cols[0] + 1 + extra)


def tightened(glyph, by):
    """Narrows a proportional glyph's advance by `by` blank columns, taken from its left side bearing first,
    so that the blank column the caller adds after every glyph does not double the font's own spacing. Ink
    left of the origin is moved right, as the program's glyphs start at their left edge."""
    cols = glyph.cols_used()
    if not cols:
        return glyph.with_width(max(glyph.width - by, 0))
    shift = -min(cols[0], by) if cols[0] >= 0 else -cols[0]
    width = max(glyph.width - by, cols[-1] + shift + 1)
    return glyph.moved(dx=shift).with_width(width)


def widened(glyph, width):
    """Stretches a glyph whose ink starts at column 0 to `width` inked columns by doubling columns spread
    evenly over its inside (one extra column doubles the middle one), so that symmetric shapes stay so."""
    ink = glyph.cols_used()[-1] + 1
    extra = width - ink
    doubled = {round((i + 1) * (ink - 1) / (extra + 1)) for i in range(extra)}
    pixels = set()
    for x, y in glyph.pixels:
        shift = sum(1 for d in doubled if d < x)
        pixels.add((x + shift, y))
        if x in doubled:
            pixels.add((x + shift + 1, y))
    return Glyph(width, pixels, glyph.height, glyph.origin)


def to_width(glyph, width):
    """A glyph stretched to the advance `width` (None keeps it), its ink widened and its blank columns kept."""
    if width is None or width == glyph.width:
        return glyph
    ink = glyph.cols_used()[-1] + 1
    blank = glyph.width - ink
    if width < glyph.width:
        sys.exit("%s: advance %d wider than %d" % (glyph.origin, glyph.width, width))
    return widened(glyph, width - blank).with_width(width)


def accent_rows(ch):
    """How many top rows of a small-font letter hold its accent: the capitals' accents were moved onto row 0,
    the small letters' stand above their x-height on row 2."""
    decomposed = unicodedata.normalize("NFD", ch)
    if len(decomposed) < 2 or not decomposed[0].isalpha() or decomposed[1] not in "\u0308\u0302":
        return 0  # only umlauts and circumflexes are dots that doubling would tear apart
    return 1 if decomposed[0].isupper() else 2


def accent_respaced(stretched, source, rows):
    """A stretched letter with the umlaut or circumflex of its narrower source set anew on its top rows:
    doubling columns would thicken one dot and not the other. Two dots go to the second column from either
    edge, a single point above them to the middle."""
    if rows == 0:
        return stretched
    width = stretched.width
    pixels = {(x, y) for x, y in stretched.pixels if y >= rows}
    accent = {y: sorted(x for x, yy in source.pixels if yy == y) for y in range(rows)}
    for y, xs in accent.items():
        below = accent.get(y + 1, [])
        if len(xs) == 2:
            pixels |= {(1, y), (width - 2, y)}
        elif len(xs) == 1 and len(below) == 2:
            pixels |= {(width // 2 - 1, y), (width // 2, y)} if width % 2 == 0 else {(width // 2, y)}
    return Glyph(width, pixels, stretched.height, stretched.origin)


def on_baseline(glyph, source_baseline, baseline):
    return glyph.moved(dy=baseline - source_baseline)


# --- box drawing and blocks ----------------------------------------------------------------------------------

# Each box-drawing character on a 5 x 5 plan: the middle row and column are the single line, their neighbours
# the two lines of a double line, and the outer row or column stretches to the edge of the cell.
BOX_PLANS = {
    "│": ["..#..", "..#..", "..#..", "..#..", "..#.."],
    "┤": ["..#..", "..#..", "###..", "..#..", "..#.."],
    "╡": ["..#..", "###..", "..#..", "###..", "..#.."],
    "╢": [".#.#.", ".#.#.", "##.#.", ".#.#.", ".#.#."],
    "╖": [".....", ".....", "####.", ".#.#.", ".#.#."],
    "╕": [".....", "###..", "..#..", "###..", "..#.."],
    "╣": [".#.#.", "##.#.", "...#.", "##.#.", ".#.#."],
    "║": [".#.#.", ".#.#.", ".#.#.", ".#.#.", ".#.#."],
    "╗": [".....", "####.", "...#.", "##.#.", ".#.#."],
    "╝": [".#.#.", "##.#.", "...#.", "####.", "....."],
    "╜": [".#.#.", ".#.#.", "####.", ".....", "....."],
    "╛": ["..#..", "###..", "..#..", "###..", "....."],
    "┐": [".....", ".....", "###..", "..#..", "..#.."],
    "└": ["..#..", "..#..", "..###", ".....", "....."],
    "┴": ["..#..", "..#..", "#####", ".....", "....."],
    "┬": [".....", ".....", "#####", "..#..", "..#.."],
    "├": ["..#..", "..#..", "..###", "..#..", "..#.."],
    "─": [".....", ".....", "#####", ".....", "....."],
    "┼": ["..#..", "..#..", "#####", "..#..", "..#.."],
    "╞": ["..#..", "..###", "..#..", "..###", "..#.."],
    "╟": [".#.#.", ".#.#.", ".#.##", ".#.#.", ".#.#."],
    "╚": [".#.#.", ".#.##", ".#...", ".####", "....."],
    "╔": [".....", ".####", ".#...", ".#.##", ".#.#."],
    "╩": [".#.#.", "##.##", ".....", "#####", "....."],
    "╦": [".....", "#####", ".....", "##.##", ".#.#."],
    "╠": [".#.#.", ".#.##", ".#...", ".#.##", ".#.#."],
    "═": [".....", "#####", ".....", "#####", "....."],
    "╬": [".#.#.", "##.##", ".....", "##.##", ".#.#."],
    "╧": ["..#..", "#####", ".....", "#####", "....."],
    "╨": [".#.#.", ".#.#.", "#####", ".....", "....."],
    "╤": [".....", "#####", ".....", "#####", "..#.."],
    "╥": [".....", ".....", "#####", ".#.#.", ".#.#."],
    "╙": [".#.#.", ".#.#.", ".####", ".....", "....."],
    "╘": ["..#..", "..###", "..#..", "..###", "....."],
    "╒": [".....", "..###", "..#..", "..###", "..#.."],
    "╓": [".....", ".....", ".####", ".#.#.", ".#.#."],
    "╫": [".#.#.", ".#.#.", "#####", ".#.#.", ".#.#."],
    "╪": ["..#..", "#####", "..#..", "#####", "..#.."],
    "┘": ["..#..", "..#..", "###..", ".....", "....."],
    "┌": [".....", ".....", "..###", "..#..", "..#.."],
}


def plan_spans(size, centre):
    """The cell rows (or columns) that each of the five plan positions covers."""
    return [range(0, centre - 1), [centre - 1], [centre], [centre + 1], range(centre + 2, size)]


def box_glyph(ch, width, height, cx, cy, origin):
    cols = plan_spans(width, cx)
    rows = plan_spans(height, cy)
    pixels = set()
    for py, line in enumerate(BOX_PLANS[ch]):
        for px, mark in enumerate(line):
            if mark == "#":
                pixels.update((x, y) for y in rows[py] for x in cols[px])
    return Glyph(width, pixels, height, origin)


def block_glyph(ch, width, height, origin):
    def cell(test):
        return Glyph(width, {(x, y) for y in range(height) for x in range(width) if test(x, y)}, height, origin)

    def light(x, y):
        return (x + 2 * (y % 2)) % 4 == 0

    shades = {
        "░": light,
        "▒": lambda x, y: (x + y) % 2 == 0,
        "▓": lambda x, y: not light(x, y),
        "█": lambda x, y: True,
        "▄": lambda x, y: y >= height // 2,
        "▌": lambda x, y: x < width // 2,
        "▐": lambda x, y: x >= width // 2,
        "▀": lambda x, y: y < height // 2,
    }
    return cell(shades[ch])


BLOCKS = "░▒▓█▄▌▐▀"


def is_box_or_block(ch):
    return ch is not None and (ch in BOX_PLANS or ch in BLOCKS)


# --- hand-drawn glyphs ---------------------------------------------------------------------------------------

# Font 31. The circled signs stand on the baseline like capitals; the key cap is an 11 x 11 outline with a
# blank row below, and the arrows 21 ... 24 fit inside it when drawn two pixels right of and below it.
FONT31_SPECIAL = {
    13: art(
        [
            "..####..",
            ".#....#.",
            "#.###..#",
            "#.#..#.#",
            "#.###..#",
            "#.#.#..#",
            "#.#..#.#",
            ".#....#.",
            "..####..",
        ],
        width=8, height=12, top=1, origin="drawn: registered sign",
    ),
    14: art(
        [
            "..####..",
            ".#....#.",
            "#..###.#",
            "#.#...##",
            "#.#....#",
            "#.#...##",
            "#..###.#",
            ".#....#.",
            "..####..",
        ],
        width=8, height=12, top=1, origin="drawn: circled C",
    ),
    18: art(
        [
            ".#########.",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            ".#########.",
        ],
        width=11, height=12, origin="drawn: key cap",
    ),
    21: art(
        [
            "...#...",
            "..###..",
            ".#####.",
            "#######",
            "..###..",
            "..###..",
            "..###..",
        ],
        origin="drawn: arrow up",
    ),
    22: art(
        [
            "..###..",
            "..###..",
            "..###..",
            "#######",
            ".#####.",
            "..###..",
            "...#...",
        ],
        origin="drawn: arrow down",
    ),
    23: art(
        [
            "##.....",
            "####...",
            "######.",
            "#######",
            "######.",
            "####...",
            "##.....",
        ],
        origin="drawn: arrow head right",
    ),
    24: art(
        [
            ".....##",
            "...####",
            ".######",
            "#######",
            ".######",
            "...####",
            ".....##",
        ],
        origin="drawn: arrow head left",
    ),
    # Bold forms of two formula signs that the bold source font lacks.
    247: art([".##...#", "#..###.", ".......", ".##...#", "#..###."], top=4, origin="drawn: almost equal"),
    251: art(
        [
            ".....##",
            ".....##",
            "....##.",
            "....##.",
            "##..##.",
            ".####..",
            "..###..",
            "...#...",
        ],
        top=2, origin="drawn: square root",
    ),
    253: art([".###.", "##.##", "..##.", ".##..", "#####"], top=1, origin="drawn: superscript two"),
    197: art(
        [
            ".....#..",
            ".....##.",
            "########",
            ".....##.",
            ".....#..",
        ],
        width=8, top=4, origin="drawn: axis arrow",
    ),
}

# Font 32: the arrows five inked columns in a six-column cell, eight rows; the letters and signs as wide as
# their ink.
FONT32_SPECIAL = {
    24: art(["..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.."], width=6, height=8, origin="drawn: small arrow up"),
    25: art(["..#..", "..#..", "..#..", "..#..", "#.#.#", ".###.", "..#.."], width=6, height=8, origin="drawn: small arrow down"),
    26: art(["..#..", "...#.", "#####", "...#.", "..#.."], width=6, height=8, top=2, origin="drawn: small arrow right"),
    27: art(["..#..", ".#...", "#####", ".#...", "..#.."], width=6, height=8, top=2, origin="drawn: small arrow left"),
    # Formula signs whose source forms do not read well at this size.
    247: art([".##.#", "#.##.", ".....", ".##.#", "#.##."], top=1, origin="drawn: almost equal"),
    249: art(["##", "##"], top=2, origin="drawn: bullet operator"),
    # The narrow letters and the narrow one, which the source draws with serifs that do not fit their widths.
    ord("i"): art([".#", "..", "##", ".#", ".#", ".#"], height=8, origin="drawn: i"),
    ord("l"): art(["##", ".#", ".#", ".#", ".#", ".#"], height=8, origin="drawn: l"),
    ord("t"): art([".#.", ".#.", "###", ".#.", ".#.", "..#"], height=8, origin="drawn: t"),
    ord("1"): art([".#..", "##..", ".#..", ".#..", ".#..", "####"], height=8, origin="drawn: digit one"),
    165: art(
        [
            "#......",
            "#......",
            "#...#..",
            "#....#.",
            "#######",
            ".....#.",
            "....#..",
        ],
        width=8, height=8, origin="drawn: return key arrow",
    ),
}


# --- assembling the fonts ------------------------------------------------------------------------------------


class FontPlan:
    def __init__(self, name, family, code_count, ascent, descent, space):
        self.name = name
        self.family = family
        self.code_count = code_count
        self.ascent = ascent
        self.descent = descent
        self.space = space
        self.glyphs = {}
        self.sources = []
        self.notices = []


def hyphen_row(glyph):
    return glyph.rows_used()[0]


def build_helvetica_font(plan, main, fill, fill_bold, box_width, box_height, special, widths, own_advance):
    """Fonts 31 and 35: Adobe Helvetica on a 12-row cell (baseline on row 9), one column tighter than its own
    advances because the caller adds a blank column after every glyph, except the characters in
    `own_advance`; the characters in `widths` stretched to their advance; the rest of code page 437 from
    misc-fixed, trimmed to its ink; the box drawing generated around the row of the hyphen."""
    baseline = plan.ascent - 1
    rows = 12
    hyphen = compact_to_rows(on_baseline(main.get("-"), main.ascent - 1, baseline), rows, baseline, 2)
    cy = hyphen_row(hyphen)
    cx = (box_width - 1) // 2
    for code in range(plan.code_count):
        ch = cp437_char(code)
        if code in special:
            glyph = special[code]
        elif ch is None or ch == " ":
            glyph = blank(plan.space)
        elif is_box_or_block(ch):
            if ch in BOX_PLANS:
                glyph = box_glyph(ch, box_width, box_height, cx, cy, "generated box drawing")
            else:
                glyph = block_glyph(ch, box_width, box_height, "generated block")
        elif main.get(ch) is not None:
            glyph = on_baseline(main.get(ch), main.ascent - 1, baseline)
            glyph = compact_to_rows(glyph, rows, baseline, 2)
            if ch not in own_advance:
                glyph = tightened(glyph, 1)
            if ch == "1" and ch in widths:
                # Helvetica's one is as wide as the other digits; a narrow one keeps "10" from gaping.
                glyph = trimmed(glyph, 1)
            glyph = to_width(glyph, widths.get(ch))
        else:
            source = fill_bold if fill_bold is not None and fill_bold.get(ch) is not None else fill
            glyph = on_baseline(source.get(ch), source.ascent - 1, baseline)
            glyph = compact_to_rows(glyph, rows, baseline, 2)
            glyph = trimmed(glyph, 0)
        plan.glyphs[code] = glyph


def build_font31(x11):
    plan = FontPlan("font31", "Voltarikum Heading", 256, 10, 4, 4)
    main = read_pcf(os.path.join(x11, "75dpi/helvB12.pcf.gz"))
    fill_bold = read_pcf(os.path.join(x11, "misc/7x13B.pcf.gz"))
    fill = read_pcf(os.path.join(x11, "misc/7x13.pcf.gz"))
    # The digits keep Helvetica's own advance of seven, a blank column included, as tabular figures.
    build_helvetica_font(plan, main, fill, fill_bold, 7, 14, FONT31_SPECIAL, {}, "0123456789")
    plan.sources = ["Adobe Helvetica Bold 12 px (xfonts-75dpi helvB12)", "misc-fixed 7x13B and 7x13 (xfonts-base)"]
    plan.notices = [ADOBE_NOTICE]
    return plan


def build_font35(x11):
    plan = FontPlan("font35", "Voltarikum Body", 226, 10, 2, 3)
    main = read_pcf(os.path.join(x11, "75dpi/helvR12.pcf.gz"))
    fill = read_pcf(os.path.join(x11, "misc/6x12.pcf.gz"))
    widths = {d: 6 for d in "023456789"} | {"1": 4, "A": 8, "a": 6, "W": 12}
    build_helvetica_font(plan, main, fill, None, 6, 12, {}, widths, "")
    plan.sources = ["Adobe Helvetica 12 px (xfonts-75dpi helvR12)", "misc-fixed 6x12 (xfonts-base)"]
    plan.notices = [ADOBE_NOTICE]
    return plan


def build_font32(x11):
    plan = FontPlan("font32", "Voltarikum Small", 256, 6, 2, 4)
    main = read_pcf(os.path.join(x11, "misc/6x9.pcf.gz"))
    baseline = plan.ascent - 1
    cy = hyphen_row(on_baseline(main.get("-"), main.ascent - 1, baseline))
    for code in range(plan.code_count):
        ch = cp437_char(code)
        if code in FONT32_SPECIAL:
            glyph = FONT32_SPECIAL[code]
        elif ch is None or ch == " ":
            glyph = blank(plan.space)
        elif ch in BOX_PLANS:
            glyph = box_glyph(ch, 6, 8, 2, cy, "generated box drawing")
        elif ch in BLOCKS:
            glyph = block_glyph(ch, 6, 8, "generated block")
        else:
            glyph = on_baseline(main.get(ch), main.ascent - 1, baseline)
            glyph = compact_to_rows(glyph, 8, baseline, 1, close_gap_first=True)
            glyph = trimmed(glyph, 0)
            # The source's letters and digits are four or five columns wide; the small font's are six, but f.
            if ch.isalnum() and ch != "f" and glyph.width >= 4:
                glyph = accent_respaced(to_width(glyph, 6), glyph, accent_rows(ch))
        plan.glyphs[code] = glyph
    plan.sources = ["misc-fixed 6x9 (xfonts-base)"]
    return plan


def build_cell_font(x11):
    plan = FontPlan("cell8x16", "Voltarikum Cell", 256, 12, 4, 8)
    main = read_pcf(os.path.join(x11, "misc/ter-u16n_unicode.pcf.gz"))
    for code in range(plan.code_count):
        ch = cp437_char(code)
        if ch is None or ch == " ":
            glyph = blank(8)
        else:
            glyph = main.get(ch)
        plan.glyphs[code] = glyph.with_width(8)
    plan.sources = ["Terminus Font 16 px medium, ter-u16n (xfonts-terminus), SIL Open Font License 1.1"]
    plan.notices = [TERMINUS_NOTICE]
    return plan


ADOBE_NOTICE = (
    "Copyright 1984-1989, 1994 Adobe Systems Incorporated. Copyright 1988, 1994 Digital Equipment Corporation. "
    "See LICENSE-adobe-75dpi.txt."
)
TERMINUS_NOTICE = (
    "Copyright (c) 2010-2014 Dimitar Toshkov Zhekov, with Reserved Font Name Terminus Font. Modified version "
    "under the SIL Open Font License 1.1, see LICENSE-terminus.txt."
)


# --- checking and writing ------------------------------------------------------------------------------------


def check(plan, max_rows):
    for code, glyph in plan.glyphs.items():
        rows, cols = glyph.rows_used(), glyph.cols_used()
        where = "%s code %d (%s)" % (plan.name, code, glyph.origin)
        if rows and (rows[0] < 0 or rows[-1] >= max_rows):
            sys.exit("%s: rows %d..%d do not fit" % (where, rows[0], rows[-1]))
        if cols and (cols[0] < 0 or cols[-1] >= 32):
            sys.exit("%s: columns %d..%d do not fit" % (where, cols[0], cols[-1]))
        if not 0 <= glyph.width <= 32:
            sys.exit("%s: width %d" % (where, glyph.width))


def glyph_record(code, glyph, ascent):
    rows, cols = glyph.rows_used(), glyph.cols_used()
    lines = ["STARTCHAR C%03d" % code, "ENCODING %d" % code]
    lines.append("SWIDTH %d 0" % round(glyph.width * 1000 / (ascent + 4)))
    lines.append("DWIDTH %d 0" % glyph.width)
    if not rows and glyph.height is None:
        lines += ["BBX 0 0 0 0", "BITMAP", "ENDCHAR"]
        return lines
    top = 0 if glyph.height is not None else rows[0]
    bottom = glyph.height - 1 if glyph.height is not None else rows[-1]
    if rows:
        bottom = max(bottom, rows[-1])
    right = cols[-1] + 1 if cols else 1
    box_w, box_h = right, bottom - top + 1
    lines.append("BBX %d %d 0 %d" % (box_w, box_h, ascent - bottom - 1))
    lines.append("BITMAP")
    digits = (box_w + 7) // 8 * 2
    for y in range(top, bottom + 1):
        value = 0
        for x in range(box_w):
            if (x, y) in glyph.pixels:
                value |= 1 << (digits * 4 - 1 - x)
        lines.append("%0*X" % (digits, value))
    lines.append("ENDCHAR")
    return lines


def bdf_text(plan):
    height = plan.ascent + plan.descent
    widest = max(g.width for g in plan.glyphs.values())
    out = [
        "STARTFONT 2.1",
        "COMMENT Generated by tools/make_fonts.py: edit the tool, not this file.",
    ]
    out += ["COMMENT Source: %s" % s for s in plan.sources]
    out += ["COMMENT %s" % n for n in plan.notices]
    out += [
        "FONT -Voltarikum-%s-Medium-R-Normal--%d-%d-75-75-P-%d-CP437" % (plan.family.replace(" ", ""), height, height * 10, widest * 10),
        "SIZE %d 75 75" % height,
        "FONTBOUNDINGBOX %d %d 0 %d" % (32 if widest > 16 else 16, height, -plan.descent),
        "STARTPROPERTIES 3",
        "FONT_ASCENT %d" % plan.ascent,
        "FONT_DESCENT %d" % plan.descent,
        "DEFAULT_CHAR 32",
        "ENDPROPERTIES",
        "CHARS %d" % len(plan.glyphs),
    ]
    for code in sorted(plan.glyphs):
        out += glyph_record(code, plan.glyphs[code], plan.ascent)
    out.append("ENDFONT")
    text = "\n".join(out) + "\n"
    # The build embeds the text as a raw string literal, which this sequence would end.
    if ")vtx" in text:
        sys.exit("%s: text would not embed cleanly" % plan.name)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--x11", default="/usr/share/fonts/X11", help="folder holding misc/ and 75dpi/")
    parser.add_argument("--out", default="src/platform/fonts", help="where the BDF files go")
    args = parser.parse_args()
    plans = [
        (build_font31(args.x11), 14),
        (build_font32(args.x11), 8),
        (build_font35(args.x11), 12),
        (build_cell_font(args.x11), 16),
    ]
    os.makedirs(args.out, exist_ok=True)
    for plan, max_rows in plans:
        check(plan, max_rows)
        with open(os.path.join(args.out, plan.name + ".bdf"), "w", encoding="ascii", newline="\n") as f:
            f.write(bdf_text(plan))
        print("wrote %s: %d glyphs" % (plan.name, len(plan.glyphs)))


if __name__ == "__main__":
    main()
