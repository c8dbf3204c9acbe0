#!/usr/bin/env python3
"""Makes the seed corpora of the TGA, Ogg and video-clip fuzz targets from the content tool's own
output (build/<preset>/run/Resource), small enough that a short run gets past the headers:

    python3 fuzz/make_seeds.py build/asan/run/Resource

TGA: one picture of each kind the reader accepts, cut down to a few pixels from real content:
24-bit and 32-bit true colour, 8-bit grey (the luminance of the 24-bit one), a bottom-up picture
and one with an image-ID field. Ogg: the shortest sound. Clip: the shortest video, whole.
"""
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build', 'asan', 'run', 'Resource')


def read_tga(path):
    data = open(path, 'rb').read()
    id_len, _, kind = data[0], data[1], data[2]
    w, h = struct.unpack_from('<HH', data, 12)
    bpp, attr = data[16], data[17]
    start = 18 + id_len
    return kind, w, h, bpp, attr, data[start:start + w * h * (bpp // 8)]


def crop(pixels, w, bpp, cw, ch):
    step = bpp // 8
    return b''.join(pixels[y * w * step:(y * w + cw) * step] for y in range(ch))


def tga(kind, w, h, bpp, attr, pixels, image_id=b''):
    header = struct.pack('<BBBHHBHHHHBB', len(image_id), 0, kind, 0, 0, 0, 0, 0, w, h, bpp, attr)
    return header + image_id + pixels


def write(target, name, data):
    folder = os.path.join(here, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def main():
    tex = os.path.join(root, 'Texture')
    kind, w, h, bpp, attr, px = read_tga(os.path.join(tex, 'M_TEX_NOTEXTURE.tga'))
    assert (kind, bpp) == (2, 24), 'the no-texture picture is 24-bit true colour'
    write('tga', 'rgb24.tga', tga(2, w, h, 24, attr, px))
    write('tga', 'rgb24-bottom-up-id.tga', tga(2, 4, 4, 24, attr & ~0x20, crop(px, w, 24, 4, 4), b'HK'))
    grey = bytes((px[i] * 29 + px[i + 1] * 150 + px[i + 2] * 77) // 256 for i in range(0, len(px), 3))
    write('tga', 'grey8.tga', tga(3, w, h, 8, attr & 0x30, grey))

    kind, w, h, bpp, attr, px = read_tga(os.path.join(tex, 'Effect', 'E_TEX_ExplosiveGradient.tga'))
    assert (kind, bpp) == (2, 32), 'the explosive gradient is 32-bit true colour'
    write('tga', 'rgba32.tga', tga(2, 16, 4, 32, attr, crop(px, w, 32, 16, 4)))

    sounds = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(root, 'Sound')) for f in fs if f.endswith('.ogg')]
    shortest = min(sounds, key=os.path.getsize)
    write('ogg_sound', 'short.ogg', open(shortest, 'rb').read())

    clips = [os.path.join(root, 'Videos', f) for f in os.listdir(os.path.join(root, 'Videos')) if f.endswith('.avi')]
    write('video_clip', 'short.avi', open(min(clips, key=os.path.getsize), 'rb').read())


main()
