"""Reading and writing the console's screenshots (8-bit RGB or RGBA PNG, not interlaced)
with the standard library alone: enough to compare two pictures and to put them side by
side."""

import struct
import zlib
from itertools import accumulate
from operator import add

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_BYTES_PER_PIXEL = {2: 3, 6: 4}  # colour type: RGB, RGBA
_low_byte = (255).__and__


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def rgb_rows(self):
        """The rows as RGB, an alpha channel dropped (the console's shots are opaque)."""
        if self.channels == 3:
            return self.rows
        out = []
        for row in self.rows:
            rgb = bytearray(self.width * 3)
            for c in range(3):
                rgb[c::3] = row[c::4]
            out.append(bytes(rgb))
        return out


def _chunks(data):
    if data[:8] != _SIGNATURE:
        raise ValueError("not a PNG file")
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _unfilter(kind, line, prev, bpp):
    """One scanline undone from its filter (the five filters every PNG writer may use)."""
    if kind == 0:
        return line
    if kind == 1:  # Sub: a running sum per channel
        out = bytearray(len(line))
        for c in range(bpp):
            out[c::bpp] = bytes(map(_low_byte, accumulate(line[c::bpp])))
        return bytes(out)
    if kind == 2:  # Up
        return bytes(map(_low_byte, map(add, line, prev)))
    out = bytearray(line)
    if kind == 3:  # Average
        for i in range(len(out)):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + prev[i]) >> 1)) & 255
        return bytes(out)
    if kind == 4:  # Paeth
        for i in range(len(out)):
            if i >= bpp:
                a, c = out[i - bpp], prev[i - bpp]
            else:
                a = c = 0
            b = prev[i]
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            out[i] = (out[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        return bytes(out)
    raise ValueError(f"unknown PNG filter {kind}")


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    header, compressed = None, []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in _BYTES_PER_PIXEL or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing")
    bpp = _BYTES_PER_PIXEL[colour]
    raw = zlib.decompress(b"".join(compressed))
    stride = width * bpp
    rows, prev = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        prev = _unfilter(raw[start], raw[start + 1:start + 1 + stride], prev, bpp)
        rows.append(prev)
    return Picture(width, height, bpp, rows)


def same_pixels(path_a, path_b, regions=None):
    """Whether two pictures show the same pixels (their files may still differ), only inside
    the rectangles `regions` = [(x, y, width, height), ...] if they are given."""
    with open(path_a, "rb") as f:
        a = f.read()
    with open(path_b, "rb") as f:
        b = f.read()
    if a == b:
        return True
    pa, pb = read(path_a), read(path_b)
    if (pa.width, pa.height) != (pb.width, pb.height):
        return False
    rows_a, rows_b = pa.rgb_rows(), pb.rgb_rows()
    for x, y, w, h in regions or [(0, 0, pa.width, pa.height)]:
        for row_a, row_b in zip(rows_a[y:y + h], rows_b[y:y + h]):
            if row_a[x * 3:(x + w) * 3] != row_b[x * 3:(x + w) * 3]:
                return False
    return True


def write(path, width, rows):
    """An RGB picture, rows of width * 3 bytes."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(_SIGNATURE)
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def side_by_side(left_path, right_path, out_path, gap=16, gap_colour=(40, 28, 20)):
    """The two pictures next to each other, the left one first, tops aligned."""
    left, right = read(left_path), read(right_path)
    height = max(left.height, right.height)
    lrows, rrows = left.rgb_rows(), right.rgb_rows()
    between = bytes(gap_colour) * gap
    blank_left, blank_right = bytes(left.width * 3), bytes(right.width * 3)
    rows = [(lrows[y] if y < left.height else blank_left) + between
            + (rrows[y] if y < right.height else blank_right) for y in range(height)]
    write(out_path, left.width + gap + right.width, rows)
