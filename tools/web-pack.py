#!/usr/bin/env python3
"""The browser build's data and offline copy.

  web-pack.py data --share SHARE --font FONT --plan web/packages.txt --cache DIR --out WWW
      The files of SHARE (a native build's share/zandrimo) and the font, made smaller for the
      network (pictures to palette PNGs where that keeps them looking the same, songs at a lower
      rate), packed as the plan says into WWW/<package>.data, and WWW/packages.json, the index
      the page loads them by (each file's place in its package, and a picture's size, so the
      game can lay out a picture that has not arrived yet).

  web-pack.py worker --www WWW --template web/sw.js
      WWW/sw.js: the service worker, with the list of every file of the page and the build's
      name, a hash of all of them (a new build is a new name, and so a new cache).

Outputs whose bytes did not change are left alone. The smaller pictures and songs are kept in
the cache folder by the hash of what they were made from.
"""
import argparse
import concurrent.futures
import fnmatch
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

# Pictures: at most this far from the original (pngquant's quality, 0-100); a picture the
# palette cannot keep that close stays as it is.
PNG_QUALITY = '85-100'
# Songs (files this large are songs, not effects): Vorbis at this rate and quality.
SONG_MIN_BYTES = 200_000
SONG_RATE = 32000
SONG_QUALITY = '0'
SHRINK_VERSION = b'shrink-1 ' + PNG_QUALITY.encode() + b' ' + str(SONG_RATE).encode() + b' ' + SONG_QUALITY.encode()


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', data[16:24])


def shrink_png(data, work):
    src, out = os.path.join(work, 'in.png'), os.path.join(work, 'out.png')
    with open(src, 'wb') as f:
        f.write(data)
    # No dithering: the game's art is flat colours and soft edges, which dithering only speckles.
    run = subprocess.run(['pngquant', '--quality=' + PNG_QUALITY, '--speed', '1', '--nofs', '--strip', '--skip-if-larger',
                          '--force', '--output', out, src], capture_output=True)
    if run.returncode in (98, 99):  # larger, or not close enough: the original
        return data
    if run.returncode != 0:
        raise RuntimeError('pngquant failed: ' + run.stderr.decode(errors='replace'))
    with open(out, 'rb') as f:
        smaller = f.read()
    return smaller if len(smaller) < len(data) and png_size(smaller) == png_size(data) else data


def shrink_song(data, work):
    src, wav, out = (os.path.join(work, n) for n in ('in.ogg', 'song.wav', 'out.ogg'))
    with open(src, 'wb') as f:
        f.write(data)
    subprocess.run(['sox', src, '-r', str(SONG_RATE), wav], check=True, capture_output=True)
    subprocess.run(['oggenc', '-Q', '-q', SONG_QUALITY, '-o', out, wav], check=True, capture_output=True)
    with open(out, 'rb') as f:
        smaller = f.read()
    return smaller if len(smaller) < len(data) else data


def shrunk(name, data, cache):
    if name.endswith('.png'):
        how = shrink_png
    elif name.endswith('.ogg') and len(data) >= SONG_MIN_BYTES:
        how = shrink_song
    else:
        return data
    key = hashlib.sha256(SHRINK_VERSION + b'\0' + data).hexdigest()
    kept = os.path.join(cache, key)
    if os.path.exists(kept):
        with open(kept, 'rb') as f:
            return f.read()
    with tempfile.TemporaryDirectory(dir=cache) as work:
        result = how(data, work)
    write_if_changed(kept, result)
    return result


def read_plan(path):
    rules = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].split()
            if not line:
                continue
            if len(line) != 2:
                sys.exit(f'web-pack: {path}:{number}: a rule is a package and a pattern')
            rules.append(tuple(line))
    order = []
    for package, _ in rules:
        if package not in order:
            order.append(package)
    return rules, order


def share_files(share, font):
    """(name under share/zandrimo, file) of everything the page carries."""
    files = []
    for top in ('resources',):
        for folder, dirs, names in os.walk(os.path.join(share, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
            for n in sorted(names):
                if n.startswith('.'):
                    continue  # the generators' stamps
                full = os.path.join(folder, n)
                files.append((os.path.relpath(full, share).replace(os.sep, '/'), full))
    files.append(('tour.scn', os.path.join(share, 'tour.scn')))
    files.append(('fonts/game.ttf', font))
    return files


def pack(args):
    rules, order = read_plan(args.plan)
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.cache, exist_ok=True)
    files = share_files(args.share, args.font)

    def load(item):
        name, full = item
        with open(full, 'rb') as f:
            data = f.read()
        return name, len(data), shrunk(name, data, args.cache)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        loaded = list(pool.map(load, files))

    groups = {p: [] for p in order}
    for name, _, data in loaded:
        package = next((p for p, pattern in rules if fnmatch.fnmatchcase(name, pattern)), None)
        if package is None:
            sys.exit(f'web-pack: no package of {args.plan} takes {name}')
        groups[package].append((name, data))

    # Cut in parts of at most the limit (a file larger than it is a part alone).
    packages = []
    for package in order:
        parts, part, size = [], [], 0
        for name, data in groups[package]:
            if part and size + len(data) > args.limit:
                parts.append(part)
                part, size = [], 0
            part.append((name, data))
            size += len(data)
        if part:
            parts.append(part)
        for i, part in enumerate(parts):
            packages.append((package if len(parts) == 1 else f'{package}-{i + 1}', part))

    index = {'packages': []}
    written = set()
    for package, part in packages:
        blob, entries = bytearray(), []
        for name, data in part:
            entry = {'path': name, 'offset': len(blob), 'size': len(data)}
            if name.endswith('.png') and png_size(data):
                entry['width'], entry['height'] = png_size(data)
            entries.append(entry)
            blob += data
        file = package + '.data'
        write_if_changed(os.path.join(args.out, file), bytes(blob))
        written.add(file)
        index['packages'].append({'name': package, 'file': file, 'bytes': len(blob), 'files': entries})
    # Packages of an earlier plan go.
    for old in os.listdir(args.out):
        if old.endswith('.data') and old not in written:
            os.remove(os.path.join(args.out, old))
    write_if_changed(os.path.join(args.out, 'packages.json'), (json.dumps(index, indent=1) + '\n').encode())

    before = sum(size for _, size, _ in loaded)
    after = sum(len(data) for _, _, data in loaded)
    print(f'web-pack: {len(loaded)} files, {before / 2**20:.2f} MiB made {after / 2**20:.2f} MiB, in ' +
          ', '.join(f'{p["name"]} {p["bytes"] / 2**20:.2f} MiB' for p in index['packages']))


def worker(args):
    names = sorted(n for n in os.listdir(args.www)
                   if os.path.isfile(os.path.join(args.www, n)) and n != 'sw.js' and not n.endswith('.tmp'))
    build = hashlib.sha256()
    for n in names:
        with open(os.path.join(args.www, n), 'rb') as f:
            build.update(n.encode() + b'\0' + hashlib.sha256(f.read()).digest())
    with open(args.template) as f:
        template = f.read()
    text = template.replace('@BUILD@', build.hexdigest()[:16]).replace('@FILES@', json.dumps(names))
    write_if_changed(os.path.join(args.www, 'sw.js'), text.encode())
    print(f'web-pack: the offline copy is build {build.hexdigest()[:16]}, {len(names)} files')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest='what', required=True)
    data = sub.add_parser('data')
    data.add_argument('--share', required=True)
    data.add_argument('--font', required=True)
    data.add_argument('--plan', required=True)
    data.add_argument('--cache', required=True)
    data.add_argument('--out', required=True)
    data.add_argument('--limit', type=int, default=2 << 20, help='the largest package in bytes (default 2 MiB)')
    data.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    sw = sub.add_parser('worker')
    sw.add_argument('--www', required=True)
    sw.add_argument('--template', required=True)
    args = parser.parse_args()
    for tool in (('pngquant', 'sox', 'oggenc') if args.what == 'data' else ()):
        if not shutil.which(tool):
            sys.exit(f'web-pack: {tool} is missing (tools/install-deps.sh --web installs it)')
    pack(args) if args.what == 'data' else worker(args)


if __name__ == '__main__':
    main()
