"""Reads and writes 8-bit RGB/RGBA PNGs and lays pictures out side by side,
with nothing outside Python's standard library (the docs scripts run where
no imaging package is installed)."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Returns (width, height, rows) with rows of RGB bytes."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                corner = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, previous[i], corner)) & 255
        rows.append(line)
        previous = line
    if channels == 4:
        rows = [bytearray(b for i in range(0, stride, 4) for b in row[i:i + 3]) for row in rows]
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def tile(paths, columns, gap, background=(24, 20, 40)):
    """One picture of the given ones in rows of `columns`, all as large as the
    first, `gap` pixels apart and around."""
    pictures = [read_png(p) for p in paths]
    width, height = pictures[0][0], pictures[0][1]
    rows_of_tiles = (len(pictures) + columns - 1) // columns
    out_w = columns * width + (columns + 1) * gap
    out_h = rows_of_tiles * height + (rows_of_tiles + 1) * gap
    fill = bytes(background)
    out = [bytearray(fill * out_w) for _ in range(out_h)]
    for n, (w, h, rows) in enumerate(pictures):
        if (w, h) != (width, height):
            raise ValueError(f"{paths[n]}: {w}x{h}, not {width}x{height}")
        x0 = gap + (n % columns) * (width + gap)
        y0 = gap + (n // columns) * (height + gap)
        for y in range(height):
            out[y0 + y][x0 * 3:(x0 + width) * 3] = rows[y]
    return out_w, out_h, out
