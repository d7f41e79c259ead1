#!/usr/bin/python3
"""tools/compare-pictures.py [--tolerance N [--stray F]] [--pictures-only] [--skip PATTERN]... EXPECTED ACTUAL

Compares two folders file by file (the same relative paths): a PNG matches when its pixels do
(size, then every channel within N levels, 0 by default: pixel for pixel; with --stray, a
fraction F of each picture's pixels may be further off), any other file when its bytes do; files whose names match a --skip pattern are left out. Prints one line per file that does not match and a summary; exits 1 when a file
differs or is missing on either side, 2 on a usage error. Needs Pillow (Debian: python3-pil).
"""
import argparse
import fnmatch
import os
import sys

from PIL import Image, ImageChops


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for name in names:
            if name.startswith("."):  # the generators' stamps
                continue
            out.add(os.path.relpath(os.path.join(folder, name), root))
    return out


def compare_png(a, b, tolerance, stray):
    """None when the pictures match; otherwise what differs."""
    with Image.open(a) as ia, Image.open(b) as ib:
        if ia.size != ib.size:
            return f"size {ia.size[0]}x{ia.size[1]} against {ib.size[0]}x{ib.size[1]}"
        ia = ia.convert("RGBA")
        ib = ib.convert("RGBA")
        diff = ImageChops.difference(ia, ib)
        worst = max(high for _, high in diff.getextrema())
        if worst <= tolerance:
            return None
        # Pixels with a channel past the tolerance.
        over = 0
        for px in diff.getdata():
            if max(px) > tolerance:
                over += 1
        if over <= stray * ia.size[0] * ia.size[1]:
            return None
        return f"{over} pixels differ by more than {tolerance} (at most {worst} levels)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[2])
    parser.add_argument("--tolerance", type=int, default=0, help="levels a channel may differ by")
    parser.add_argument("--stray", type=float, default=0.0, metavar="F",
                        help="fraction of a picture's pixels that may differ by more than the tolerance")
    parser.add_argument("--pictures-only", action="store_true", help="compare only the PNG files")
    parser.add_argument("--skip", action="append", default=[], metavar="PATTERN",
                        help="leave out the files whose names match (e.g. '*.ogg')")
    parser.add_argument("expected")
    parser.add_argument("actual")
    args = parser.parse_args()
    for d in (args.expected, args.actual):
        if not os.path.isdir(d):
            print(f"compare-pictures: {d} is not a folder", file=sys.stderr)
            return 2
    expected = files_under(args.expected)
    actual = files_under(args.actual)
    def kept(f):
        return not any(fnmatch.fnmatch(os.path.basename(f), pattern) for pattern in args.skip)

    expected = set(filter(kept, expected))
    actual = set(filter(kept, actual))
    if args.pictures_only:
        expected = {f for f in expected if f.endswith(".png")}
        actual = {f for f in actual if f.endswith(".png")}
    problems = 0
    for f in sorted(expected - actual):
        print(f"missing: {f}")
        problems += 1
    for f in sorted(actual - expected):
        print(f"extra: {f}")
        problems += 1
    same_bytes = 0
    for f in sorted(expected & actual):
        a = os.path.join(args.expected, f)
        b = os.path.join(args.actual, f)
        with open(a, "rb") as fa, open(b, "rb") as fb:
            if fa.read() == fb.read():
                same_bytes += 1
                continue
        if f.endswith(".png"):
            why = compare_png(a, b, args.tolerance, args.stray)
            if why is None:
                continue
        else:
            why = "bytes differ"
        print(f"differs: {f}: {why}")
        problems += 1
    both = len(expected & actual)
    print(f"compare-pictures: {both} files compared, {same_bytes} byte for byte the same, "
          f"{problems} not matching (tolerance {args.tolerance} levels, stray pixels {args.stray:g})")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
