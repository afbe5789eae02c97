#!/usr/bin/env bash
# Cuts the game's three fonts down to the characters its texts use, for the
# browser page (tools/web-build.sh), with Debian's pyftsubset (fonttools):
#   tools/web-fonts.sh GLYPHS OUT_DIR
# GLYPHS is what `leapfin --list-glyphs` prints ("U+0020-007E,U+0401,...").
# Hinting goes (the game's rasteriser does not use it); kerning stays. Each
# font made is checked to map every one of the characters.
set -euo pipefail
glyphs="$1"
out="$2"
fonts=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
for font in DejaVuSans DejaVuSans-Bold DejaVuSansCondensed; do
  pyftsubset "$fonts/$font.ttf" --unicodes="$glyphs" --no-hinting --layout-features=kern \
    --output-file="$out/$font.ttf"
done
/usr/bin/python3 - "$glyphs" "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
from fontTools.unicode import Unicode
glyphs, out = sys.argv[1], sys.argv[2]
wanted = set()
for part in glyphs.split(','):
    lo, _, hi = part[2:].partition('-')
    wanted.update(range(int(lo, 16), int(hi or lo, 16) + 1))
for name in ('DejaVuSans', 'DejaVuSans-Bold', 'DejaVuSansCondensed'):
    cmap = TTFont(f'{out}/{name}.ttf').getBestCmap()
    lost = sorted(c for c in wanted if c not in cmap)
    if lost:
        sys.exit(f'web-fonts: {out}/{name}.ttf cannot draw ' + ', '.join(f'U+{c:04X}' for c in lost))
PY
