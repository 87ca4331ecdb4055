#!/usr/bin/env python3
"""Takes the X display away from the live player and the settings inspector and checks that each
ends with status 1 and the reason on standard error.

usage: x11_lost_display.py PLAYER INSPECTOR SETTINGS WORKDIR

Each program runs with --x11 on an X server of this script's own (Xvfb), so that the server can
be killed without harm to anyone else. The display goes away in three ways: the server is killed,
the program's connection is closed by another client (XKillClient, what a window manager does to
a client that ignores a close request), and the window is destroyed by another client while a
mouse button is held in it. A program whose window is closed normally ends with status 0.

Exits 77 (skipped) without Xvfb or xdotool, unless VANTREL_REQUIRE_DISPLAY is set: then that is a
failure.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77


class Failure(Exception):
    pass


class Server:
    """An Xvfb of its own, on the display number it picks."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.process.poll() is not None:
                os.close(read)
                raise Failure("Xvfb did not start")
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


def xdotool(server, *args):
    return subprocess.run(["xdotool", *[str(a) for a in args]], env=server.env(), capture_output=True,
                          text=True).stdout


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33


def other_client(server, window, action):
    """Another client, through libX11 itself: destroys the window, or asks it to close as a window
    manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(server.display.encode())
    if not display:
        raise Failure("cannot open " + server.display + " as another client")
    if action == "destroy":
        x11.XDestroyWindow(display, int(window))
    else:
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = int(window)
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.l[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


def wait_for_window(server, program):
    deadline = time.monotonic() + 20
    while True:
        if program.poll() is not None:
            raise Failure("the program ended (status %d) before its window showed" % program.returncode)
        if time.monotonic() > deadline:
            raise Failure("no window of the program showed within 20 s")
        found = xdotool(server, "search", "--onlyvisible", "--pid", str(program.pid)).split()
        if found:
            time.sleep(0.3)
            return found[0]
        time.sleep(0.1)


# How the display goes away, and what the program must say on standard error (None: it ends
# normally, with status 0 and nothing there).
WAYS = [
    ("server killed", "the connection to the X display was lost"),
    ("connection closed", "the connection to the X display was lost"),
    ("window destroyed mid-drag", "the window was destroyed from outside"),
    ("window asked to close", None),
]


def check(name, command, way, reason):
    server = Server()
    try:
        program = subprocess.Popen(command, env=server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   text=True)
        try:
            window = wait_for_window(server, program)
            if way == "server killed":
                server.kill()
            elif way == "connection closed":
                xdotool(server, "windowkill", window)
            elif way == "window destroyed mid-drag":
                xdotool(server, "mousemove", "--window", window, 40, 20)
                xdotool(server, "mousedown", 1)
                xdotool(server, "mousemove", "--window", window, 80, 20)
                other_client(server, window, "destroy")
            else:
                other_client(server, window, "close")
            try:
                _, err = program.communicate(timeout=15)
            except subprocess.TimeoutExpired:
                raise Failure("%s: still running 15 s after the display went away (%s)" % (name, way))
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
    finally:
        server.kill()
    want = 1 if reason else 0
    problems = []
    if program.returncode != want:
        problems.append("status %d, expected %d" % (program.returncode, want))
    if reason and reason not in err:
        problems.append("standard error lacks %r: %r" % (reason, err))
    if not reason and err:
        problems.append("standard error not empty: %r" % err)
    return ["%s, %s: %s" % (name, way, p) for p in problems]


def main():
    if len(sys.argv) != 5:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    player, inspector, settings, workdir = sys.argv[1:]
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        if os.environ.get("VANTREL_REQUIRE_DISPLAY"):
            raise Failure("needs Xvfb and xdotool, and VANTREL_REQUIRE_DISPLAY is set")
        print("skipped: needs Xvfb and xdotool")
        return SKIP
    os.makedirs(workdir, exist_ok=True)
    scenario = os.path.join(workdir, "lost_display.vsc")
    with open(scenario, "w", encoding="utf-8") as f:
        f.write('view 200 100\nadd - "Root"\nadd "Root" "Child"\nexpand "Root"\n')
    programs = [
        ("player", [player, scenario, "--out", workdir, "--x11"]),
        ("inspector", [inspector, settings, "--x11"]),
    ]
    problems = []
    for name, command in programs:
        for way, reason in WAYS:
            found = check(name, command, way, reason)
            print("%-10s %-26s %s" % (name, way, "FAILED" if found else "ok"))
            problems += found
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("x11_lost_display: " + str(e), file=sys.stderr)
        sys.exit(1)
