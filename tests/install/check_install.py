#!/usr/bin/env python3
"""The installed game as a desktop sees it.

check_install.py --build DIR --source DIR files
    Installs the build into scratch prefixes, including awkward ones (a space, $, quotes, %, ;),
    and checks that the menu entry starts the installed game whatever the prefix,
    that the icons have their sizes, that the metainfo names the entry and the version the game
    reports (and the Debian changelog's), that the installed game plays its tour from the
    installed resources, that a prefix no menu entry can hold fails the install, and that
    tools/uninstall.sh takes everything back but the player's data.

check_install.py --build DIR --source DIR validate
    desktop-file-validate and appstreamcli validate --no-net on the installed files (and on the
    metainfo with screenshots listed); exit 77 (skipped) when either tool is missing.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

APP_ID = "org.zandrimo.Zandrimo"
ICON_SIZES = (48, 64, 128, 256, 512)
# (CMake itself cannot install under a folder whose name holds a backslash.)
AWKWARD_PREFIXES = ("plain", "with space", "dollar $HOME", 'quote " and ` tick', "50% off", "semi;colon & (brackets)")

failures = []
# What runs the installed game: nothing, or the emulator of a cross build (--emulator).
emulator = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)
    return ok


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(rf"{name}:[A-Z]+=(.*)$", line.rstrip("\n"))
            if m:
                return m.group(1)
    return ""


def install(build, prefix, component=None):
    cmd = ["cmake", "--install", build, "--prefix", prefix]
    if component:
        cmd += ["--component", component]
    env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)


def desktop_entry(prefix):
    """The [Desktop Entry] group as a dict of raw values."""
    path = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if "=" in line and not line.startswith(("#", "[")):
                key, value = line.split("=", 1)
                entry[key] = value
    return entry


def exec_argv(value):
    """The program and arguments a launcher runs for an Exec value, read by the desktop entry
    rules: first the string escapes, then the quoting, with %% for a percent sign."""
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    text, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in escapes:
            text += escapes[value[i + 1]]
            i += 2
        else:
            text += value[i]
            i += 1
    argv, arg, quoted, started, i = [], "", False, False, 0
    reserved = set("\t\n\"'\\><~|&;$*?#()`")
    while i < len(text):
        c = text[i]
        if c == "%":
            if text[i + 1:i + 2] != "%":
                raise ValueError("field code in " + value)
            arg += "%"
            started = True
            i += 2
            continue
        if quoted:
            if c == "\\" and text[i + 1:i + 2] in ('"', "`", "$", "\\"):
                arg += text[i + 1]
                i += 2
                continue
            if c == '"':
                quoted = False
            elif c in "`$\\":
                raise ValueError("unescaped %r inside quotes in %s" % (c, value))
            else:
                arg += c
        elif c == '"':
            quoted = started = True
        elif c == " ":
            if started:
                argv.append(arg)
            arg, started = "", False
        elif c in reserved:
            raise ValueError("reserved %r outside quotes in %s" % (c, value))
        else:
            arg += c
            started = True
        i += 1
    if quoted:
        raise ValueError("unclosed quote in " + value)
    if started:
        argv.append(arg)
    return argv


def png_header(path):
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def newest_release(metainfo):
    root = ET.parse(metainfo).getroot()
    releases = root.findall("./releases/release")
    return root, (releases[0].get("version") if releases else None)


def changelog_version(source):
    with open(os.path.join(source, "debian", "changelog"), encoding="utf-8") as f:
        m = re.match(r"\S+ \(([^)]+)\)", f.readline())
    return m.group(1).split("-")[0] if m else None


def check_files(build, source, scratch):
    bindir = cache_value(build, "ZANDRIMO_INSTALL_BINDIR") or "bin"

    # The menu entry names the game where it was installed, whatever the prefix holds.
    for name in AWKWARD_PREFIXES:
        prefix = os.path.join(scratch, name)
        r = install(build, prefix, "desktop")
        if not check(r.returncode == 0, "install into %r: %s" % (name, r.stdout[-500:])):
            continue
        entry = desktop_entry(prefix)
        try:
            argv = exec_argv(entry.get("Exec", ""))
        except ValueError as e:
            check(False, "Exec for %r cannot be read: %s" % (name, e))
            continue
        check(argv == [os.path.join(prefix, bindir, "zandrimo")],
              "Exec for %r runs %r, not the installed game" % (name, argv))
        check(entry.get("Icon") == APP_ID, "Icon is %r" % entry.get("Icon"))
        check(entry.get("Type") == "Application" and "Game" in entry.get("Categories", "").split(";"),
              "the entry is not a game application")

    # A prefix with a line break cannot be written into an entry: the install says so.
    bad = os.path.join(scratch, "line\nbreak")
    r = install(build, bad, "desktop")
    check(r.returncode != 0, "an install into a prefix with a line break succeeded")
    check(not os.path.exists(os.path.join(bad, "share", "applications", APP_ID + ".desktop")),
          "an entry was written for a prefix with a line break")

    # The whole game, into a prefix with a space and a dollar sign.
    prefix = os.path.join(scratch, "full $ install")
    r = install(build, prefix)
    if not check(r.returncode == 0, "full install: " + r.stdout[-500:]):
        return
    try:
        game = exec_argv(desktop_entry(prefix)["Exec"])[0]
    except ValueError as e:
        check(False, "the full install's Exec cannot be read: %s" % e)
        return
    version = subprocess.run(emulator + [game, "--version"], stdout=subprocess.PIPE, text=True).stdout.split()
    version = version[-1] if version else None

    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        head = png_header(icon) if os.path.isfile(icon) else None
        check(head == (size, size, 6), "icon %d: %s is %r, not an RGBA picture of %d px" % (size, icon, head, size))

    metainfo = os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
    root, release = newest_release(metainfo)
    check(root.findtext("id") == APP_ID, "the metainfo's id is %r" % root.findtext("id"))
    check(root.findtext("launchable") == APP_ID + ".desktop", "the metainfo launches %r" % root.findtext("launchable"))
    check(release is not None and release == version, "the newest release is %r, the game says %r" % (release, version))
    check(changelog_version(source) == version,
          "debian/changelog's version is %r, the game says %r" % (changelog_version(source), version))
    check(root.find("content_rating") is not None, "no content rating")
    shots = root.findall("./screenshots/screenshot/image")
    url = cache_value(build, "ZANDRIMO_SCREENSHOT_URL")
    check(bool(shots) == bool(url), "%d screenshots listed with the address %r" % (len(shots), url))

    # The installed game plays its installed tour from the installed resources.
    tour = os.path.join(prefix, "share", "zandrimo", "tour.scn")
    run_dir = os.path.join(scratch, "tour-run")
    os.makedirs(os.path.join(run_dir, "pictures"))
    env = dict(os.environ, XDG_PICTURES_DIR=os.path.join(run_dir, "pictures"))
    r = subprocess.run(emulator + [game, "--headless", "--script", tour, "--data-dir", os.path.join(run_dir, "data"),
                        "--out", os.path.join(run_dir, "out"), "--seed", "1", "--language", "en"],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    check(r.returncode == 0, "the installed game failed its tour: " + r.stdout[-1500:])
    check(os.path.isfile(os.path.join(run_dir, "out", "20-dance.png")), "the installed tour took no dance picture")

    # make uninstall takes back everything but the player's data (which under ~/.local shares
    # share/zandrimo with the resources) and other programs' files.
    data = os.path.join(prefix, "share", "zandrimo")
    keep = {os.path.join(data, "settings.json"), os.path.join(data, "tour", "01-intro.png"),
            os.path.join(prefix, "share", "applications", "other.desktop")}
    for f in keep:
        os.makedirs(os.path.dirname(f), exist_ok=True)
        with open(f, "w") as out:
            out.write("{}\n")
    r = subprocess.run([os.path.join(source, "tools", "uninstall.sh"), prefix], env=dict(os.environ, BUILD=build),
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    check(r.returncode == 0, "uninstall failed: " + r.stdout[-500:])
    left = {os.path.join(d, f) for d, _, files in os.walk(prefix) for f in files}
    check(left == keep, "after uninstalling, left: %s; gone: %s" % (sorted(left - keep), sorted(keep - left)))


def check_validators(build, source, scratch):
    tools = ("desktop-file-validate", "appstreamcli")
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print("%s not installed: skipped" % " and ".join(missing))
        return 77
    for name in ("plain", 'with space, $, % and "'):
        prefix = os.path.join(scratch, name)
        r = install(build, prefix, "desktop")
        if not check(r.returncode == 0, "install into %r: %s" % (name, r.stdout[-500:])):
            continue
        r = subprocess.run(["desktop-file-validate", os.path.join(prefix, "share", "applications", APP_ID + ".desktop")],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        check(r.returncode == 0 and not r.stdout.strip(), "desktop-file-validate (%r): %s" % (name, r.stdout))
        r = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain",
                            os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        check(r.returncode == 0, "appstreamcli validate (%r): %s" % (name, r.stdout))
    # The same metainfo with its screenshots at an address, as it is once they are published.
    listed = os.path.join(scratch, "with-screenshots", APP_ID + ".metainfo.xml")
    r = subprocess.run(["cmake", "-DZANDRIMO_METAINFO_OUT=" + listed,
                        "-DZANDRIMO_SCREENSHOT_URL=https://example.org/zandrimo/screenshots",
                        "-P", os.path.join(source, "cmake", "desktop_files.cmake")],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if check(r.returncode == 0, "writing the metainfo with screenshots: " + r.stdout):
        root = ET.parse(listed).getroot()
        check(len(root.findall("./screenshots/screenshot")) >= 3, "fewer than three screenshots listed")
        r = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain", listed],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        check(r.returncode == 0, "appstreamcli validate (screenshots listed): " + r.stdout)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--emulator", default="", help="the program that runs the build's binaries (a cross build)")
    parser.add_argument("what", choices=("files", "validate"))
    args = parser.parse_args()
    if args.emulator:
        emulator.append(args.emulator)
    scratch = tempfile.mkdtemp(prefix="zandrimo-install-")
    try:
        if args.what == "files":
            check_files(os.path.abspath(args.build), os.path.abspath(args.source), scratch)
            rc = 0
        else:
            rc = check_validators(os.path.abspath(args.build), os.path.abspath(args.source), scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    return rc


if __name__ == "__main__":
    sys.exit(main())
