"""hox.exe on a Windows console, read back from the terminal.

Run in a pseudo-terminal, wine puts a console between the program and the
terminal, as a console window does, and passes on what the console shows in
the terminal's UTF-8. Its code page there is 437, so text that reaches it as
UTF-8 bytes shows garbled ("Z├╝rich"). A stream that is not the console must still
get the program's exact bytes.

    windows_console_test.py WINE_RUN HOX_EXE [unittest arguments]
"""

import fcntl
import os
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
import zipfile

WINE_RUN = ""
HOX = ""
ZONE_ARCHIVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                            "zoneinfo.zip")

# The longest a run may take, setting up the wine prefix included.
RUN_SECONDS = 120

# What wine's console sends besides the text: cursor hidden and shown,
# erasing to the end of the line, carriage returns before each line feed,
# and moves to the right over blanks.
CONSOLE_NOISE = re.compile(r"\x1b\[\?25[hl]|\x1b\[K|\r")
CURSOR_FORWARD = re.compile(r"\x1b\[(\d*)C")


def screen_text(data):
    """The text a person sees, from what the terminal got."""
    text = CONSOLE_NOISE.sub("", data.decode("utf-8", "backslashreplace"))
    return CURSOR_FORWARD.sub(lambda m: " " * int(m.group(1) or "1"), text)


def windows_path(path):
    """A host path as wine shows it: the host's root is drive Z."""
    return "Z:" + path.replace("/", "\\")


class Run:
    """One run of hox.exe with a terminal behind every standard stream but
    those sent to files."""

    def __init__(self, args, zoneinfo=None, stdout=None, stderr=None):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("DISPLAY", "HOX_EAST_ASIAN_WIDTH")}
        # The terminal's encoding, which wine writes in; the zone of every
        # other wine run in this prefix.
        env.update(LANG="C.UTF-8", TZ="UTC")
        if zoneinfo:
            env["ZONEINFO"] = windows_path(zoneinfo)

        master, terminal = os.openpty()
        # Wide enough that no line wraps, whatever the profile directory.
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 60, 250, 0, 0))
        files = [open(path, "wb") if path else None for path in (stdout, stderr)]
        try:
            process = subprocess.Popen(
                [WINE_RUN, HOX] + args, env=env, stdin=terminal,
                stdout=files[0] or terminal, stderr=files[1] or terminal,
                start_new_session=True)
        finally:
            os.close(terminal)
            for f in files:
                if f:
                    f.close()

        # Until every process holding the terminal has closed it: wine's
        # console may still be writing when the program has ended.
        data = b""
        deadline = time.monotonic() + RUN_SECONDS

        def give_up():
            os.killpg(process.pid, signal.SIGKILL)
            return AssertionError(f"hox.exe {args} took over {RUN_SECONDS} s; "
                                  f"the terminal got {data!r}")

        try:
            while True:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise give_up()
                if not select.select([master], [], [], left)[0]:
                    continue
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # EIO: no one holds the terminal any more
                    break
                if not chunk:
                    break
                data += chunk
            try:
                self.status = process.wait(timeout=max(1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                raise give_up() from None
        finally:
            os.close(master)
        self.raw = data
        self.screen = screen_text(data)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class WindowsConsole(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        # Zones whose names, and so headings, are beyond ASCII.
        cls.zoneinfo = os.path.join(cls.dir.name, "zoneinfo")
        os.mkdir(cls.zoneinfo)
        with zipfile.ZipFile(ZONE_ARCHIVE) as archive:
            for name, zone in (("Z\u00fcrich", "Europe/Zurich"), ("\u6771\u4eac", "Asia/Tokyo")):
                with open(os.path.join(cls.zoneinfo, name), "wb") as f:
                    f.write(archive.read(zone))

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_message_on_standard_error(self):
        run = Run(["-include-local-timezone=false", "-timezones", "Europe/Z\u00fcrich"])
        self.assertEqual(run.screen, "unknown time zone Europe/Z\u00fcrich\n", run.raw)
        self.assertEqual(run.status, 1)

    def test_table_on_standard_output(self):
        border = "+--------+-------+\n"
        table = border + "| Z\u00dcRICH | \u6771\u4eac  |\n" + border
        for hour in range(24):
            table += f"| {hour:02}:00  | {(hour + 8) % 24:02}:00 |\n"
        table += border
        args = ["-include-local-timezone=false", "-date", "2024-01-15",
                "-timezones", "Z\u00fcrich,\u6771\u4eac"]

        on_console = Run(args, zoneinfo=self.zoneinfo)
        self.assertEqual(on_console.screen, table, on_console.raw)
        self.assertEqual(on_console.status, 0)

        # Standard output to a file while standard error is the console.
        to_file = Run(args, zoneinfo=self.zoneinfo, stdout=self.path("table.txt"))
        self.assertEqual(read_bytes(self.path("table.txt")), table.encode("utf-8"))
        self.assertEqual(to_file.raw, b"")
        self.assertEqual(to_file.status, 0)

    def test_message_and_help_text(self):
        args = ["-z\u00fcrich"]
        # Standard error to a file while standard output is the console.
        to_file = Run(args, stderr=self.path("help.txt"))
        written = read_bytes(self.path("help.txt"))
        self.assertTrue(written.startswith(
            b"flag provided but not defined: -z\xc3\xbcrich\nUsage of hox:\n  -config-file string\n"
            b"    \tConfig file path (default \"C:\\\\"), written)
        self.assertEqual(to_file.raw, b"")
        self.assertEqual(to_file.status, 2)

        # The console moves to the next tab stop for the tab of each second
        # line, past the four blanks before it.
        on_console = Run(args)
        self.assertEqual(on_console.screen, written.decode("utf-8").expandtabs(8), on_console.raw)
        self.assertEqual(on_console.status, 2)


if __name__ == "__main__":
    WINE_RUN, HOX = sys.argv[1:3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
