#!/usr/bin/env python3
"""Draws FindFile.gif, the search window's animation: a magnifying glass
sweeping over a sheet of paper, 32 x 32 pixels, eight frames in a loop.
Run it to redraw the picture:  python3 FindFile_gif.py > FindFile.gif"""
import math
import struct
import sys

SIZE = 32
FRAMES = 8
# Index 0 is transparent.
PALETTE = [(255, 255, 255), (255, 255, 255), (64, 64, 64), (200, 200, 200), (43, 108, 176), (192, 122, 18),
           (170, 210, 240), (120, 120, 120)]
TRANSPARENT, PAPER, INK, LINE, BLUE, HANDLE, GLASS, EDGE = range(8)


def frame(step):
    px = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for y in range(4, 28):  # the sheet, with its text lines
        for x in range(6, 24):
            px[y][x] = EDGE if x in (6, 23) or y in (4, 27) else PAPER
    for y in range(8, 26, 3):
        for x in range(9, 21 if y % 2 else 18):
            px[y][x] = LINE
    angle = 2 * math.pi * step / FRAMES  # the glass goes round the sheet
    cx, cy = 15 + 5 * math.cos(angle), 15 + 5 * math.sin(angle)
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            if d <= 4.2:
                px[y][x] = GLASS if px[y][x] in (TRANSPARENT, PAPER) else BLUE
            elif d <= 5.6:
                px[y][x] = INK
    for t in range(5):  # the handle, down and to the right
        for w in (0, 1):
            x, y = int(cx + 4 + t + w), int(cy + 4 + t)
            if 0 <= x < SIZE and 0 <= y < SIZE:
                px[y][x] = HANDLE
    return [c for row in px for c in row]


def lzw(pixels, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {(i,): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    run = (pixels[0],)
    for p in pixels[1:]:
        longer = run + (p,)
        if longer in table:
            run = longer
            continue
        emit(table[run])
        if next_code < 4096:
            table[longer] = next_code
            if next_code == (1 << size) and size < 12:
                size += 1
            next_code += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        run = (p,)
    emit(table[run])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif():
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0xF2, 0, 0)  # global colour table of 8
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in range(FRAMES):
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, 10, TRANSPARENT, 0)  # 100 ms, transparent
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        packed = lzw(frame(step), 3)
        data += bytes((3,))
        for i in range(0, len(packed), 255):
            chunk = packed[i:i + 255]
            data += bytes((len(chunk),)) + chunk
        data += b"\x00"
    data += b"\x3B"
    return bytes(data)


if __name__ == "__main__":
    sys.stdout.buffer.write(gif())
