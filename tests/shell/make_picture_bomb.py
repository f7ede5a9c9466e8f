#!/usr/bin/env python3
"""Writes a black RGB PNG of SIZE x SIZE pixels to FILE, compressed as far as
zlib goes: a 5600 x 5600 picture (125 MB decoded) takes 92 KB.  The rows are
compressed as they are made, so the maker never holds the picture.

usage: make_picture_bomb.py FILE SIZE
"""
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    path, size = sys.argv[1], int(sys.argv[2])
    packer = zlib.compressobj(9)
    row = b"\0" * (1 + 3 * size)  # filter "none", then the pixels
    data = b"".join(packer.compress(row) for _ in range(size)) + packer.flush()
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", data))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
