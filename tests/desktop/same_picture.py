#!/usr/bin/env python3
"""Usage: same_picture.py A.png B.png. Fails unless the two indexed PNG files have the same size, palette and
pixel indices."""
import sys
from indexed_png import read_indexed_png

size_a, palette_a, rows_a = read_indexed_png(sys.argv[1])
size_b, palette_b, rows_b = read_indexed_png(sys.argv[2])
if size_a != size_b or palette_a != palette_b:
    sys.exit('size or palette differ: %s %s' % (size_a, size_b))
differing = [y for y in range(size_a[1]) if rows_a[y] != rows_b[y]]
if differing:
    sys.exit('pixel indices differ in %d rows, the first at y = %d' % (len(differing), differing[0]))
