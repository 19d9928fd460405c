#!/usr/bin/env python3
"""The desktop build's Resources split in two for the page: what the title screen needs, packed
with the game's script and preloaded before the first frame, and the rest, in data files of
their own that the page fetches while the title shows.

Each late file has a stand-in in the preloaded folder, so that the game's start-up finds, opens
and loads every file as on the desktop: a picture's stand-in is its own header with black pixels
packed in runs (the same surface, filled in when the file arrives), a song's or effect's is zeros
(the page's mixer loads them only once they have arrived). A sound's stand-in travels empty: the
page makes it zeros of its file's size before the game starts, so that no megabytes of zeros are
unpacked or read on the way to the first frame. The list of late files is preloaded too, as
/late-files: one line for each, "DATA_FILE SIZE PATH", in the order of its data file.

A song's 16-bit samples travel as the differences between neighbouring samples, low bytes then
high bytes, which gzip packs a third smaller than the samples themselves; the page adds them up
again before the game sees the file. Such a file's line names the packed spans as a fourth field,
"OFFSET:BYTES,OFFSET:BYTES...", offsets from the file's start.

Usage: split_resources.py RESOURCES OUT_DIR
  writes OUT_DIR/first/Resources/, OUT_DIR/first/late-files and OUT_DIR/<data file> for each
"""
import glob
import os
import shutil
import struct
import sys

# The late files, by the data file that brings them, in the order the page fetches them: the
# pictures of play, the songs and every sound effect (*.ogg), then a song the game loads but never
# plays. The buttons' small pictures are not late: they come whole with the title's files. The
# page holds a tap that starts play until the first data file is in.
LATE = {
    'glintrow-play.data': ['JewelSheet.tga', 'alphaback1.tga', 'dialogbox360-200.tga',
                           'target1.tga', '1980-Autonomus.s3m', '1984-Network.s3m', '*.ogg'],
    'glintrow-unplayed.data': ['1981-DataJack.s3m'],
}
TGA_HEADER_BYTES = 18
TGA_UNPACKED = (2, 3)  # true colour and grey
S3M_SAMPLE_16_BIT = 4
S3M_SAMPLE_STEREO = 2


def picture_stand_in(name, data):
    """The TGA's header and colour map, for a picture of one black pixel of the same kind: the
    game keeps the surface it makes of it, and the real picture's pixels move into that surface
    when the file arrives."""
    header = bytearray(data[:TGA_HEADER_BYTES])
    if len(header) < TGA_HEADER_BYTES or header[2] not in TGA_UNPACKED:
        sys.exit(f'{name}: a late picture must be an unpacked true-colour or grey TGA')
    map_bytes = int.from_bytes(header[5:7], 'little') * ((header[7] + 7) // 8)
    id_and_map = data[TGA_HEADER_BYTES:TGA_HEADER_BYTES + header[0] + map_bytes]
    struct.pack_into('<HH', header, 12, 1, 1)
    black = bytes((header[16] + 7) // 8)
    return bytes(header) + id_and_map + black


def stand_in(name, data):
    """What travels of a late file's stand-in: a picture's whole, a sound's nothing."""
    return picture_stand_in(name, data) if name.lower().endswith('.tga') else b''


def s3m_sample_spans(name, data):
    """(offset, bytes) of each 16-bit sample of an S3M module."""
    orders, instruments = struct.unpack_from('<HH', data, 0x20)
    pointers = struct.unpack_from(f'<{instruments}H', data, 0x60 + orders)
    spans = []
    for pointer in pointers:
        at = pointer * 16
        kind, high = data[at], data[at + 13]
        low, length = struct.unpack_from('<HI', data, at + 14)
        flags = data[at + 31]
        if kind != 1 or not flags & S3M_SAMPLE_16_BIT or length == 0:
            continue  # no sample, or 8-bit: left as it is
        offset = ((high << 16) | low) * 16
        size = length * 2 * (2 if flags & S3M_SAMPLE_STEREO else 1)
        if offset + size > len(data):
            sys.exit(f'{name}: a sample runs past the end of the module')
        spans.append((offset, size))
    return spans


def packed_samples(data, spans):
    """The module with each span's samples as differences, low bytes first, then high bytes."""
    packed = bytearray(data)
    for offset, size in spans:
        samples = struct.unpack_from(f'<{size // 2}H', data, offset)
        deltas = [(sample - before) & 0xFFFF
                  for sample, before in zip(samples, (0,) + samples[:-1])]
        packed[offset:offset + size] = (bytes(delta & 0xFF for delta in deltas) +
                                        bytes(delta >> 8 for delta in deltas))
    return bytes(packed)


def travelling_form(name, data):
    """What the data file carries of a late file, and the line's fourth field, if any."""
    if not name.lower().endswith('.s3m'):
        return data, ''
    spans = s3m_sample_spans(name, data)
    field = ','.join(f'{at}:{size}' for at, size in spans)
    return packed_samples(data, spans), f' {field}' if field else ''


def expanded(resources, names):
    return [os.path.basename(found) for name in names
            for found in sorted(glob.glob(os.path.join(resources, name)))]


def main():
    resources, out = sys.argv[1:]
    first = os.path.join(out, 'first')
    shutil.rmtree(first, ignore_errors=True)
    shutil.copytree(resources, os.path.join(first, 'Resources'))
    listing = []
    for data_file, names in LATE.items():
        with open(os.path.join(out, data_file), 'wb') as late:
            for name in expanded(resources, names):
                with open(os.path.join(resources, name), 'rb') as file:
                    data = file.read()
                carried, spans = travelling_form(name, data)
                late.write(carried)
                with open(os.path.join(first, 'Resources', name), 'wb') as file:
                    file.write(stand_in(name, data))
                listing.append(f'{data_file} {len(data)} Resources/{name}{spans}\n')
    with open(os.path.join(first, 'late-files'), 'w', encoding='utf-8') as file:
        file.writelines(listing)


if __name__ == '__main__':
    main()
