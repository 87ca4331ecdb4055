#!/usr/bin/env python3
"""Drives the player's live X11 window with xdotool, a real X client, and checks the outcome.

usage: x11_session.py PLAYER SCENARIO WORKDIR

SCENARIO holds the set-up (everything before the line "# actions"), then the actions in the
player's own input words, each pointer action preceded by `where` lines for its points. The
scenario is first played headless: that run is the reference, and its `where` lines say where on
the screen each point lies. Then the set-up alone is played with --x11, and the same actions are
done with xdotool in the live window. The committed values the live run prints must be the
reference's, and a screenshot of the live window must show, pixel for pixel, the form the
reference run left behind.

Two kinds of line differ between the runs: a comment `#live WORDS` is done in the live run only
(`#live layout NAME` switches the keyboard layout with setxkbmap, `#live key KEYS...` presses
xdotool key names, such as a dead key and its letter, `#live clipboard-set TEXT` puts TEXT on the
X clipboard with xclip, `#live clipboard-expect TEXT` fails unless xclip reads TEXT from it, `#live title-expect TEXT`
fails unless the window's title is TEXT), and a line ending in `# headless only` is
played headless only, where it stands for what the `#live` lines type. The layout is put back to
us at the end.

Exits 77 (skipped) when there is no display or no xdotool/xwd, unless VANTREL_REQUIRE_DISPLAY is
set: then that is a failure.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

SKIP = 77


def read_png(path):
    """Returns (width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB/RGBA, not interlaced")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def read_xwd(path):
    """Returns (width, height, rows of (r, g, b) tuples) of a TrueColor ZPixmap XWD dump."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError(path + ": only 24/32-bit ZPixmap dumps")
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = []
        for x in range(width):
            value = int.from_bytes(line[x * step:(x + 1) * step], "little" if byte_order == 0 else "big")
            row.append((channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)))
        rows.append(row)
    return width, height, rows


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def xdotool(*args):
    return run(["xdotool", *[str(a) for a in args]])


class Failure(Exception):
    pass


def main():
    if len(sys.argv) != 4:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    player, scenario, workdir = sys.argv[1:]
    if not os.environ.get("DISPLAY") or not shutil.which("xdotool") or not shutil.which("xwd"):
        # Where the display is required (CI under Xvfb), a missing piece is a failure.
        if os.environ.get("VANTREL_REQUIRE_DISPLAY"):
            raise Failure("needs $DISPLAY, xdotool and xwd, and VANTREL_REQUIRE_DISPLAY is set")
        print("skipped: needs $DISPLAY, xdotool and xwd")
        return SKIP
    os.makedirs(workdir, exist_ok=True)
    with open(scenario, encoding="utf-8") as f:
        text = f.read()
    setup, actions = text.split("# actions\n", 1)
    for word, tool in (("layout", "setxkbmap"), ("clipboard-set", "xclip"), ("clipboard-expect", "xclip")):
        if "\n#live %s " % word in actions and not shutil.which(tool):
            if os.environ.get("VANTREL_REQUIRE_DISPLAY"):
                raise Failure("the scenario's #live %s needs %s, and VANTREL_REQUIRE_DISPLAY is set" % (word, tool))
            print("skipped: the scenario's #live %s needs %s" % (word, tool))
            return SKIP

    # The reference: the whole scenario headless, with a snapshot of the form at its end.
    reference = run([player, "-", "--out", workdir], input=text + "snapshot reference.png\n")
    where = {}
    for line in reference.splitlines():
        m = re.fullmatch(r"where (?:(@\S+) )?(-?\d+) (-?\d+) (-?\d+) (-?\d+)", line)
        if m:
            where[(m.group(1) or "", int(m.group(2)), int(m.group(3)))] = (int(m.group(4)), int(m.group(5)))
    expected = [l for l in reference.splitlines() if l.startswith("OnValidateNodeData")]

    # A server that resets when its last client (the previous test) left refuses connections for
    # a moment: one connection, held until the script ends, waits that out and keeps the server
    # from resetting between the helpers' connections.
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    deadline = time.monotonic() + 10
    while not x11.XOpenDisplay(None):
        if time.monotonic() > deadline:
            raise Failure("the X server does not answer")
        time.sleep(0.1)

    # The live run: the set-up alone, then the actions through the X server.
    out_path = os.path.join(workdir, "live.out")
    setup_path = os.path.join(workdir, "setup.vsc")
    with open(setup_path, "w", encoding="utf-8") as f:
        f.write(setup)
    with open(out_path, "w", encoding="utf-8") as out:
        live = subprocess.Popen([player, setup_path, "--out", workdir, "--x11"], stdout=out,
                                stderr=subprocess.STDOUT)
    layout_changed = [False]
    helpers = []
    try:
        window, deadline = None, time.monotonic() + 20
        while window is None:
            if live.poll() is not None:
                raise Failure("the live player ended (status %d) before its window showed" % live.returncode)
            if time.monotonic() > deadline:
                raise Failure("no window of the live player showed within 20 s")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(live.pid)],
                                   capture_output=True, text=True).stdout.split()
            if found:
                window = found[0]
            else:
                time.sleep(0.2)
        time.sleep(0.5)

        def point(address, x, y):
            key = (address, x, y)
            if key not in where:
                raise Failure("no `where` line for %s %d %d in the scenario" % key)
            return where[key]

        for line in actions.splitlines():
            if line.startswith("#live "):
                live_words = line.split()[1:]
                if live_words[:1] == ["layout"] and len(live_words) == 2:
                    run(["setxkbmap", live_words[1]])
                    layout_changed[0] = True
                elif live_words[:1] == ["clipboard-set"]:
                    # xclip, in the foreground, owns the clipboard until it is ended at the end.
                    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL, text=True)
                    helpers.append(owner)
                    owner.stdin.write(line.split(None, 2)[2])
                    owner.stdin.close()
                    time.sleep(0.3)
                elif live_words[:1] == ["clipboard-expect"]:
                    want = line.split(None, 2)[2]
                    got_clip = run(["xclip", "-o", "-selection", "clipboard"], timeout=10)
                    if got_clip != want:
                        raise Failure("the X clipboard holds %r, not %r" % (got_clip, want))
                elif live_words[:1] == ["title-expect"]:
                    want = line.split(None, 2)[2] if len(live_words) > 1 else ""
                    got_title = xdotool("getwindowname", window).rstrip("\n")
                    if got_title != want:
                        raise Failure("the window is titled %r, not %r" % (got_title, want))
                elif live_words[:1] == ["key"] and len(live_words) > 1:
                    for name in live_words[1:]:
                        xdotool("key", name)
                        time.sleep(0.05)
                else:
                    raise Failure("the live run cannot do " + line)
                time.sleep(0.2)
                continue
            if line.rstrip().endswith("# headless only"):
                continue
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            verb, args = words[0], words[1:]
            address = args.pop(0) if args and args[0].startswith("@") else ""
            if verb in ("move", "press", "release", "click"):
                sx, sy = point(address, int(args[0]), int(args[1]))
                xdotool("mousemove", "--window", window, sx, sy)
                time.sleep(0.1)
                if verb != "move":
                    xdotool({"press": "mousedown", "release": "mouseup", "click": "click"}[verb], 1)
            elif verb == "type":
                xdotool("type", "--delay", 30, " ".join(args).strip('"'))
            elif verb == "key":
                name = {"Enter": "Return", "Esc": "Escape"}.get(args[0], args[0])
                mods = [m for m in args[1:] if m in ("ctrl", "shift", "alt")]
                xdotool("key", "+".join(mods + [name]))
            elif verb == "wait":
                time.sleep(int(args[0]) / 1000.0)
            elif verb not in ("where", "list", "get", "editor", "dump"):
                raise Failure("the live run cannot do " + line)
            time.sleep(0.2)

        time.sleep(0.5)
        xwd = os.path.join(workdir, "live.xwd")
        with open(xwd, "wb") as f:
            subprocess.run(["xwd", "-id", window, "-silent"], stdout=f, check=True)
        xdotool("windowclose", window)
        try:
            live.wait(timeout=10)
        except subprocess.TimeoutExpired:
            live.kill()
            live.wait()
    finally:
        for helper in helpers:
            if helper.poll() is None:
                helper.kill()
            helper.wait()
        if layout_changed[0]:
            subprocess.run(["setxkbmap", "us"], check=False)
        if live.poll() is None:
            live.kill()
            live.wait()

    with open(out_path, encoding="utf-8") as f:
        got = [l for l in f.read().splitlines() if l.startswith("OnValidateNodeData")]
    if got != expected:
        raise Failure("committed values differ:\n  live: %s\n  headless: %s" % (got, expected))

    rw, rh, ref = read_png(os.path.join(workdir, "reference.png"))
    lw, lh, shot = read_xwd(xwd)
    if lw < rw or lh < rh:
        raise Failure("the live window (%dx%d) is smaller than the form (%dx%d)" % (lw, lh, rw, rh))
    differing = [(x, y) for y in range(rh) for x in range(rw) if ref[y][x] != shot[y][x]]
    if differing:
        x, y = differing[0]
        raise Failure("%d pixels differ from the headless run; first at (%d, %d): live %s, headless %s" %
                      (len(differing), x, y, shot[y][x], ref[y][x]))
    print("live window: %d committed values as headless, %dx%d pixels identical" % (len(got), rw, rh))
    for line in got:
        print("  " + line)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, subprocess.CalledProcessError, ValueError) as e:
        print("FAILED: %s" % e, file=sys.stderr)
        sys.exit(1)
