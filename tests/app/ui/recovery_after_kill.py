#!/usr/bin/python3
"""The real program killed while a song is modified offers it back on the next start.

Starts quillon on its own X server (Xvfb) with a scratch home, opens a song, types a line, waits
for the recovery copy, kills the program with SIGKILL and starts it again: the offer must appear,
Yes must bring the song back as a modified song (Exit asks to save it) and saving it must write
the typed line into the song and leave no recovery copy behind.

Usage: recovery_after_kill.py QUILLON [SCREENSHOT.png]
Exit code 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
"""

import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 60  # seconds for each thing awaited; a slow machine only waits longer
TYPED = "E , 0, x, x, x, x, x, W"
SONG = "*ZTEMPOZ: 100\r\nC , x, 3, 2, 0, 1, 0, Q\r\nG , 3, 2, 0, 0, 0, 3, H\r\n"


class Failure(Exception):
    pass


def wait_for(what, check, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("gave up waiting for " + what)
        time.sleep(0.2)


class Display:
    """An Xvfb server of its own, so that nothing else on the machine sees or moves its windows."""

    def __init__(self):
        # Another X server starting at the same moment can take the number this one was given:
        # a display that does not answer is given up and another one started.
        for _ in range(5):
            if self.start() and self.server.poll() is None and self.answers():
                return
            self.close()
        raise Failure("no Xvfb display answered")

    def answers(self):
        env = dict(os.environ, DISPLAY=self.name)
        return subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True,
                              timeout=TIMEOUT).returncode == 0

    def start(self):
        read_end, write_end = os.pipe()
        # A number of its own, far from the low ones that other servers (and their ends) use.
        self.server = subprocess.Popen(
            ["Xvfb", ":" + str(random.randint(1000, 30000)), "-displayfd", str(write_end),
             "-screen", "0", "1280x900x24", "-nolisten", "tcp"], pass_fds=[write_end],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        self.name = ":" + number
        return bool(number)

    def close(self):
        if self.server.poll() is None:
            self.server.terminate()
        self.server.wait()


class Program:
    def __init__(self, quillon, env, args):
        self.env = env
        self.process = subprocess.Popen([quillon, "--midi=recording"] + args, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def xdotool(self, *args):
        run = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                             text=True)
        return run.stdout.strip()

    def windows(self):
        """The program's visible windows by their names."""
        if self.process.poll() is not None:
            raise Failure("quillon ended early: " + self.process.stderr.read().decode())
        ids = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)).split()
        return {window: self.xdotool("getwindowname", window) for window in ids}

    def window_named(self, part):
        return next((w for w, name in self.windows().items() if part in name), None)

    def message_box(self, main_window):
        """A visible window of the program other than the main window."""
        return next((w for w in self.windows() if w != main_window), None)

    def keys(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--clearmodifiers", *keys)


def copies(data_home):
    found = []
    for folder, _, names in os.walk(data_home):
        found += [os.path.join(folder, n) for n in names if n.endswith(".recovery")]
    return found


def copy_holding(data_home, text):
    for path in copies(data_home):
        with open(path, encoding="utf-8", errors="replace") as f:
            if text in f.read():
                return path
    return None


def run(quillon, screenshot, scratch):
    home = os.path.join(scratch, "home")
    data_home = os.path.join(home, "data")
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(os.path.join(home, "songs"))
    os.makedirs(runtime, mode=0o700)
    song = os.path.join(home, "songs", "song.qvg")
    with open(song, "w", newline="") as f:
        f.write(SONG)

    display = Display()
    env = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=data_home,
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="xcb")
    programs = []
    try:
        # First run: the song opened, a line typed at its end, the copy written, then SIGKILL.
        first = Program(quillon, env, [song])
        programs.append(first)
        main = wait_for("the window with the song", lambda: first.window_named("song.qvg"))
        first.xdotool("mousemove", "--window", main, "500", "200", "click", "1")
        first.xdotool("windowfocus", "--sync", main, "key", "--clearmodifiers", "ctrl+End",
                      "Return", "type", "--delay", "1", TYPED)
        written = wait_for("the recovery copy of the typed line",
                           lambda: copy_holding(data_home, TYPED), timeout=TIMEOUT + 30)
        first.process.send_signal(signal.SIGKILL)
        first.process.wait()
        if not os.path.exists(written):
            raise Failure("the copy went with the killed program")
        with open(song, newline="") as f:
            if f.read() != SONG:
                raise Failure("the song file changed although it was never saved")

        # Second run, without a song: the offer comes first.
        second = Program(quillon, env, [])
        programs.append(second)
        main = wait_for("the main window", lambda: second.window_named("  -  "))
        box = wait_for("the offer to restore", lambda: second.message_box(main))
        if screenshot:
            subprocess.run(["import", "-window", "root", screenshot], env=env, check=False)
        second.keys(box, "Return")  # Yes is the default button
        wait_for("the restored song in the caption", lambda: second.window_named("song.qvg"))

        # Restored as a modified song: Exit asks to save it, and Yes writes it.
        main = second.window_named("song.qvg")
        # The menu must be open before its item's key goes: on a busy machine an early "x" would
        # be typed into the song instead.
        second.keys(main, "alt+f")
        menu = wait_for("the File menu", lambda: second.message_box(main))
        second.xdotool("key", "--clearmodifiers", "x")
        box = wait_for("the question to save the restored song",
                       lambda: next((w for w in second.windows() if w not in (main, menu)), None))
        second.keys(box, "Return")
        code = second.process.wait(timeout=TIMEOUT)
        if code != 0:
            raise Failure("quillon ended with " + str(code) + ":\n" +
                          second.process.stderr.read().decode(errors="replace"))
        with open(song, newline="") as f:
            saved = f.read()
        expected_lines = ["C , x, 3, 2, 0, 1, 0, Q", "G , 3, 2, 0, 0, 0, 3, H", TYPED]
        if [line for line in saved.split("\r\n") if line and not line.startswith("*")] != \
                expected_lines or "*ZTEMPOZ: 100" not in saved:
            raise Failure("the saved song is not the restored one:\n" + saved)
        if copies(data_home):
            raise Failure("a recovery copy is left after the save: " + str(copies(data_home)))
    finally:
        for program in programs:
            if program.process.poll() is None:
                program.process.kill()
                program.process.wait()
        display.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("SKIP: " + tool + " is not installed; it is needed to run the window on a "
                  "display of its own and to type into it")
            return SKIP
    screenshot = sys.argv[2] if len(sys.argv) > 2 else None
    scratch = tempfile.mkdtemp(prefix="quillon-recovery-")
    try:
        run(sys.argv[1], screenshot, scratch)
    except Failure as failure:
        print("FAILED: " + str(failure))
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("passed: the killed program's song came back modified and was saved")
    return 0


if __name__ == "__main__":
    sys.exit(main())
