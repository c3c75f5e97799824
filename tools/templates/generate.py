#!/usr/bin/env python3
"""Generates the shipped template sets and their favicons from one source per design.

Each design tools/templates/template<V>.html gives four plain template files that users may edit:
data/template<V>/index.html and article.html (with the video spot) and the same two files in
data/template<V>_novideo (without it). A source is the page once, with line blocks for what differs:

    {# a comment, dropped #}
    {% index %} ... {% end %}        only on the main page
    {% article %} ... {% end %}      only on article pages
    {% video %} ... {% end %}        only in the set with the video spot
    {% for n in 1 2 3 4 %} ... {% end %}
                                     the lines once per value, with every {n} replaced

Directives stand alone on their line; blocks nest. Everything else, the "#TAG#" tags included, is
copied as it is. The favicon of a design (favicon.svg and a 32 px favicon-32.png, in
data/template<V>/assets/images) is drawn here from a few shapes, so both files show the same picture.

Usage: tools/templates/generate.py [--check]
  --check  write nothing; list the shipped files that differ from what the sources give, exit 1 if any
"""

import argparse
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, '..', '..', 'data'))
DESIGNS = ('1', '2')
DIRECTIVE = re.compile(r'^\{%\s*(.*?)\s*%\}$')
COMMENT = re.compile(r'^\{#.*#\}$')


class SourceError(Exception):
    pass


def parse(lines, start=0, closing=False):
    """The block tree of the source lines: a list of strings and (directive, children) pairs."""
    nodes = []
    i = start
    while i < len(lines):
        line = lines[i]
        match = DIRECTIVE.match(line.strip())
        if COMMENT.match(line.strip()):
            i += 1
        elif not match:
            nodes.append(line)
            i += 1
        elif match.group(1) == 'end':
            if not closing:
                raise SourceError(f'line {i + 1}: end without a block')
            return nodes, i + 1
        else:
            words = match.group(1).split()
            if words[0] not in ('index', 'article', 'video', 'for') or \
                    (words[0] == 'for' and (len(words) < 4 or words[2] != 'in')) or \
                    (words[0] != 'for' and len(words) != 1):
                raise SourceError(f'line {i + 1}: unknown directive "{match.group(1)}"')
            children, i = parse(lines, i + 1, True)
            nodes.append((words, children))
    if closing:
        raise SourceError('a block is not closed with {% end %}')
    return nodes, i


def render(nodes, page, video):
    out = []
    for node in nodes:
        if isinstance(node, str):
            out.append(node)
            continue
        words, children = node
        if words[0] == 'for':
            for value in words[3:]:
                out += [line.replace('{' + words[1] + '}', value) for line in render(children, page, video)]
        elif words[0] == page or (words[0] == 'video' and video):
            out += render(children, page, video)
    return out


def pages(source_text):
    """(set suffix, file name) -> page text for the four template files of a design."""
    nodes, _ = parse(source_text.split('\n'))
    result = {}
    for suffix, video in (('', True), ('_novideo', False)):
        for page in ('index', 'article'):
            result[(suffix, page + '.html')] = '\n'.join(render(nodes, page, video))
    return result


# ---- favicons ----------------------------------------------------------------------------------
#
# A picture is a list of rounded rectangles on a 32 x 32 canvas: (x, y, width, height, radii of the
# corners top-left, top-right, bottom-right, bottom-left, fill). A fill is a colour "#rrggbb" or a
# diagonal gradient (from, to) running from the top-left to the bottom-right corner of the canvas.

SIZE = 32
ICONS = {
    # The magazine: a teal page with a warm headline and two lines of text.
    '1': [
        (0, 0, 32, 32, (7, 7, 7, 7), '#0a5c66'),
        (7, 8, 18, 4, (2, 2, 2, 2), '#f0a47c'),
        (7, 15, 18, 3, (1.5, 1.5, 1.5, 1.5), '#ffffff'),
        (7, 21, 12, 3, (1.5, 1.5, 1.5, 1.5), '#ffffff'),
    ],
    # The blog: the leaf of its logo, a green square with three round corners, and a light seed.
    '2': [
        (1, 1, 30, 30, (15, 15, 15, 4), ('#3f8a6f', '#184a3a')),
        (12, 12, 8, 8, (4, 4, 4, 4), '#e6efeb'),
    ],
}


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def inside(shape, px, py):
    x, y, w, h, (tl, tr, br, bl), _ = shape
    if not (x <= px <= x + w and y <= py <= y + h):
        return False
    for cx, cy, r, left, top in ((x + tl, y + tl, tl, True, True), (x + w - tr, y + tr, tr, False, True),
                                 (x + w - br, y + h - br, br, False, False), (x + bl, y + h - bl, bl, True, False)):
        if (px < cx if left else px > cx) and (py < cy if top else py > cy):
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return True


def colour_at(fill, px, py):
    if isinstance(fill, str):
        return rgb(fill)
    t = (px + py) / (2 * SIZE)
    a, b = rgb(fill[0]), rgb(fill[1])
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def raster(shapes, samples=8):
    """RGBA rows: every pixel averaged over samples x samples points, shapes painted in order."""
    rows = []
    for row in range(SIZE):
        line = bytearray()
        for column in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px = column + (sx + 0.5) / samples
                    py = row + (sy + 0.5) / samples
                    colour = None
                    for shape in shapes:
                        if inside(shape, px, py):
                            colour = colour_at(shape[5], px, py)
                    if colour:
                        for i in range(3):
                            total[i] += colour[i]
                        total[3] += 1
            covered = total[3]
            alpha = covered / (samples * samples)
            line += bytes(round(total[i] / covered) if covered else 0 for i in range(3))
            line.append(round(alpha * 255))
        rows.append(bytes(line))
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\x00' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def svg(shapes):
    def number(value):
        return f'{value:g}'
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}">']
    gradients = 0
    for x, y, w, h, (tl, tr, br, bl), fill in shapes:
        if not isinstance(fill, str):
            gradients += 1
            parts.append(f'<linearGradient id="g{gradients}" gradientUnits="userSpaceOnUse" x1="0" y1="0" '
                         f'x2="{SIZE}" y2="{SIZE}"><stop offset="0" stop-color="{fill[0]}"/>'
                         f'<stop offset="1" stop-color="{fill[1]}"/></linearGradient>')
            fill = f'url(#g{gradients})'
        path = (f'M{number(x + tl)} {number(y)}H{number(x + w - tr)}'
                f'A{number(tr)} {number(tr)} 0 0 1 {number(x + w)} {number(y + tr)}V{number(y + h - br)}'
                f'A{number(br)} {number(br)} 0 0 1 {number(x + w - br)} {number(y + h)}H{number(x + bl)}'
                f'A{number(bl)} {number(bl)} 0 0 1 {number(x)} {number(y + h - bl)}V{number(y + tl)}'
                f'A{number(tl)} {number(tl)} 0 0 1 {number(x + tl)} {number(y)}Z')
        parts.append(f'<path d="{path}" fill="{fill}"/>')
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def outputs():
    """Path below data/ -> bytes of every file the sources give."""
    files = {}
    for design in DESIGNS:
        with open(os.path.join(HERE, f'template{design}.html'), encoding='utf-8') as handle:
            source = handle.read()
        try:
            for (suffix, name), text in pages(source).items():
                files[os.path.join(f'template{design}{suffix}', name)] = text.encode('utf-8')
        except SourceError as error:
            raise SystemExit(f'template{design}.html: {error}')
        images = os.path.join(f'template{design}', 'assets', 'images')
        files[os.path.join(images, 'favicon.svg')] = svg(ICONS[design]).encode('utf-8')
        files[os.path.join(images, 'favicon-32.png')] = png(raster(ICONS[design]))
    return files


def main():
    parser = argparse.ArgumentParser(description='Generates the shipped template sets from their sources.')
    parser.add_argument('--check', action='store_true', help='only report shipped files that are not current')
    args = parser.parse_args()
    stale = []
    for relative, content in sorted(outputs().items()):
        path = os.path.join(DATA, relative)
        try:
            with open(path, 'rb') as handle:
                current = handle.read() == content
        except OSError:
            current = False
        if current:
            continue
        stale.append(relative)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'wb') as handle:
                handle.write(content)
    if args.check and stale:
        for relative in stale:
            print(f'data/{relative} is not what tools/templates gives: run tools/templates/generate.py')
        return 1
    for relative in stale:
        print(f'wrote data/{relative}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
