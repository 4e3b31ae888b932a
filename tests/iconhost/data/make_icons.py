#!/usr/bin/env python3
# Writes the icon host's fixture icons into res/icons: a PNG with its @2x twin, an ICO of three
# frames that differ in colour (so that a test tells which frame was drawn), and files that no
# decoder accepts. Each picture carries a diagonal, so that scaling shows in its pixels.
import struct
import zlib
from pathlib import Path

ICONS = Path(__file__).resolve().parent / "res" / "icons"


def pixels(size, colour):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if x == y or x + 1 == y:
                row.append((255, 255, 255, 255))
            elif x > size - 4:
                row.append(colour[:3] + (96,))  # a translucent edge
            else:
                row.append(colour)
        rows.append(row)
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_frame(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + b"\0" * (mask_row * size)


def ico(frames):
    head = struct.pack("<HHH", 0, 1, len(frames))
    offset = 6 + 16 * len(frames)
    entries, data = b"", b""
    for rows in frames:
        image = bmp_frame(rows)
        size = len(rows)
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return head + entries + data


ICONS.mkdir(parents=True, exist_ok=True)
(ICONS / "badge.png").write_bytes(png(pixels(24, (200, 40, 40, 255))))
(ICONS / "badge@2x.png").write_bytes(png(pixels(48, (40, 40, 200, 255))))
(ICONS / "frames.ico").write_bytes(ico([pixels(16, (220, 0, 0, 255)), pixels(32, (0, 160, 0, 255)),
                                       pixels(48, (0, 0, 220, 255))]))
(ICONS / "corrupt.png").write_bytes(b"\x89PNG\r\n\x1a\n" + b"no picture follows")
(ICONS / "corrupt.svg").write_bytes(b"<svg xmlns='http://www.w3.org/2000/svg'><g>")
