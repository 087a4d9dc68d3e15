#!/usr/bin/python3
"""Measures how the game answers keys in a real pseudo-terminal, side by side
with gtypist (a terminal typing tutor, Debian package gtypist).

For each place (levels 1 to 3, the practice area, a gtypist drill) it starts
the program in an 80 x 25 pty, reads the screen through a terminal emulator
(python3-pyte), types correct keys read off the screen and reports:

  - key answer: time from writing a key to the first byte the program writes
    after it (median and p99, milliseconds), and to the last byte of that
    answer ("whole", median);
  - processor time per key (user + system, from /proc/PID/schedstat);
  - wakeups per second on a still screen (context switches over a few
    seconds without keys, from /proc/PID/status).

  tools/measure_keys.py [--game build/tavrion] [--play build/play] [--keys 300]
                        [--rounds 3] [--paired]

With more than one round every place is measured once a round, in turn,
and the median of the rounds closes the report: the machine's slow spells
then fall on the game and gtypist alike. With --paired gtypist runs beside
each place of the game and the two are typed a key each in turn, so that
both answer under the same load at the same moments ("level 1: gtypist" is
gtypist's figures from level 1's run). The gtypist drill is then typed
beside a second gtypist: how far two copies of one program differ shows
how much of a difference the machine makes by itself.

Needs: python3-pyte, gtypist (apt-get install python3-pyte gtypist).
Speed is measured here, never asserted in a test.
"""

import argparse
import fcntl
import os
import select
import shutil
import signal
import statistics
import struct
import tempfile
import termios
import time

import pyte

COLUMNS, ROWS = 80, 25


class Screen(pyte.Screen):
    """pyte's screen with the repeat sequence (CSI n b) that xterm has and
    ncurses uses."""

    last = " "

    def draw(self, data):
        if data:
            self.last = data[-1]
        super().draw(data)

    def repeat_last(self, count=1, *args, **kwargs):
        super().draw(self.last * max(count, 1))


class Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last")
    events = pyte.ByteStream.events | {"repeat_last"}


class Pty:
    """A program on an 80 x 25 pseudo-terminal, its screen kept by pyte."""

    def __init__(self, argv, cwd, env):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        pid = os.fork()
        if pid == 0:
            os.close(master)
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            if slave > 2:
                os.close(slave)
            os.chdir(cwd)
            os.execvpe(argv[0], argv, env)
        os.close(slave)
        self.pid, self.fd = pid, master
        self.screen = Screen(COLUMNS, ROWS)
        self.stream = Stream(self.screen)

    def read(self, timeout):
        """Bytes the program wrote within timeout seconds (b'' if none)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return b""
        self.arrival = time.perf_counter()
        self.stream.feed(data)
        return data

    def settle(self, quiet=0.02, limit=0.3):
        """Reads until the program has been quiet for a while."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if not self.read(quiet):
                return

    def send(self, data):
        os.write(self.fd, data)

    def text(self):
        return "\n".join(self.screen.display)

    def row(self, index):
        return self.screen.display[index]

    def wait_for(self, text, limit=5.0):
        end = time.monotonic() + limit
        while text not in self.text():
            if time.monotonic() > end:
                raise RuntimeError("no %r on the screen:\n%s" % (text, self.text()))
            self.read(0.05)

    def cpu_ns(self):
        with open("/proc/%d/schedstat" % self.pid) as f:
            return int(f.read().split()[0])

    def wakeups(self):
        total = 0
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                # Sleeps that ended: preemption by other work is not a wakeup.
                if line.startswith("voluntary_ctxt_switches"):
                    total += int(line.split()[1])
        return total

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def still_wakeups(p, seconds):
    p.settle()
    before = p.wakeups()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        p.read(end - time.monotonic())
    return (p.wakeups() - before) / seconds


class Typist:
    """Types keys into one program, each read off its screen, one per step;
    keeps the latencies (ms) to the first and to the last byte of each
    answer."""

    def __init__(self, p, next_key):
        self.p, self.next_key = p, next_key
        self.latencies, self.completions = [], []
        self.finished = False
        p.settle()
        self.cpu_before = p.cpu_ns()

    def step(self):
        # What the program wrote while another was typed (a frame of an
        # animation) is taken first, or it would pass for the answer.
        while self.p.read(0):
            pass
        key = self.next_key(self.p)
        if key is None:
            self.finished = True
            return
        sent = time.perf_counter()
        self.p.send(key)
        if self.p.read(0.5):
            self.latencies.append((self.p.arrival - sent) * 1000)
            self.p.settle()
            self.completions.append((self.p.arrival - sent) * 1000)

    def cpu_per_key(self):
        return (self.p.cpu_ns() - self.cpu_before) / max(len(self.latencies), 1)


def type_keys(typists, keys, gap):
    """Types keys into each program in turn, a key at a time."""
    for _ in range(keys):
        for typist in typists:
            if not typist.finished:
                typist.step()
                if gap:
                    time.sleep(gap)


# ---- The game ----


def start_game(game, play, level):
    work = tempfile.mkdtemp(prefix="tavrion-measure.")
    shutil.copytree(play, work, dirs_exist_ok=True)
    with open(os.path.join(work, "STUDENT.DAT"), "w") as f:
        f.write("! STUDENT.DAT\n.StudentName,Ada\n.MaxLevel,4\n.Level,1\n.Difficulty,1\n")
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    env.pop("LC_ALL", None)
    p = Pty([os.path.abspath(game)], work, env)
    p.workdir = work
    p.wait_for("Press ENTER to begin")
    p.send(b"\r")
    p.wait_for("Main menu")
    p.send(level.encode())
    p.settle(0.1, 0.5)
    p.send(b"\r")
    # Intro pages and the get-ready page, each left with Enter once it shows.
    end = time.monotonic() + 20
    while True:
        p.settle(0.1, 0.6)
        if "Keys: 0" in p.text() and "Errors: 0" in p.text():
            break
        if time.monotonic() > end:
            raise RuntimeError("the level did not start:\n" + p.text())
        p.send(b"\r")
    p.settle(0.1, 1.0)
    return p


def head_letter(p):
    best = None
    for r in range(2, 10):
        line = p.row(r)[2:78]
        for i, c in enumerate(line):
            if ("A" <= c <= "Z" or c == ";") and (best is None or i < best[0]):
                best = (i, c)
    return best[1].lower().encode() if best else None


def level3_key(p):
    # A finished castle shows a fence at the typing place instead of text
    # until the next second (the last sentence ends in one further right).
    end = time.monotonic() + 1.5
    while "| | | |" in p.row(10)[11:20] and time.monotonic() < end:
        p.read(0.05)
    p.settle()
    c = p.row(10)[11]
    # The blank to type is shown as an underscore.
    return b" " if c == "_" else c.encode("cp437")


def practice_key(p):
    # The marker stands below the next character, behind what was typed.
    for r in range(16, 2, -1):
        line = p.row(r)
        i = line.rfind("\u2302")
        if i >= 0:
            c = p.row(r - 1)[i]
            return b"\r" if c == "" else c.encode("cp437")
    return None


class ForestKeys:
    """Level 2: the line after the hero; typed letters leave it at the front."""

    def __init__(self):
        self.rest = ""

    def __call__(self, p):
        self.rest = self.rest[1:]
        for r in range(2, 11):
            line = p.row(r)
            mouth = line.find("_/ ")
            if mouth < 0:
                continue
            tail = line[mouth + 2 : 77].rstrip()
            if self.rest.strip():
                i = tail.find(self.rest.strip())
                if i >= 0:
                    lead = len(self.rest) - len(self.rest.lstrip())
                    self.rest = self.rest[:lead] + tail[i:]
                    return self.rest[0].encode("cp437")
            self.rest = tail.lstrip()
            return self.rest[0].encode("cp437") if self.rest else None
        return None


def errors_on_screen(p):
    for line in p.screen.display:
        i = line.find("Errors:")
        if i >= 0:
            return line[i + 7 :].split()[0]
    return "?"


# ---- gtypist ----

DRILL = [
    "the quick brown fox jumps over the lazy dog and the cat sat on",
    "a mat while the sun went down over the far blue hills of home",
]


def start_gtypist():
    work = tempfile.mkdtemp(prefix="gtypist-measure.")
    with open(os.path.join(work, "measure.typ"), "w") as f:
        f.write("*:START\nB:Measure\nD:%s\n :%s\nG:START\n" % (DRILL[0], DRILL[1]))
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", HOME=work)
    p = Pty(["gtypist", "-S", "measure.typ"], work, env)
    p.workdir = work
    p.wait_for(DRILL[1])
    p.settle(0.1, 0.5)
    return p


class DrillKeys:
    def __init__(self):
        self.line, self.pos = 0, 0

    def __call__(self, p):
        if "to repeat" in p.text():
            # The drill's end: start it again (not a measured key).
            p.send(b"R")
            p.wait_for("Drill")
            p.settle(0.1, 0.5)
            self.line, self.pos = 0, 0
        text = DRILL[self.line]
        if self.pos < len(text):
            key = text[self.pos].encode()
            self.pos += 1
        else:
            key = b"\r"
            self.line, self.pos = (self.line + 1) % len(DRILL), 0
        return key


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "tavrion"))
    parser.add_argument("--play", default=os.path.join(here, "..", "build", "play"))
    parser.add_argument("--keys", type=int, default=300)
    parser.add_argument("--still", type=float, default=4.0, help="seconds of still screen")
    parser.add_argument("--gap", type=float, default=0.01, help="pause between keys (s)")
    parser.add_argument("--only", default="", help="comma list: gtypist,level1,level2,level3,practice")
    parser.add_argument("--rounds", type=int, default=1, help="times to measure every place, in turn")
    parser.add_argument("--paired", action="store_true",
                        help="run gtypist beside each place of the game, a key to each in turn")
    args = parser.parse_args()

    places = [
        ("gtypist drill", "gtypist", start_gtypist, DrillKeys),
        ("level 1", "level1", lambda: start_game(args.game, args.play, "1"), lambda: head_letter),
        ("level 2", "level2", lambda: start_game(args.game, args.play, "2"), ForestKeys),
        ("level 3", "level3", lambda: start_game(args.game, args.play, "3"), lambda: level3_key),
        ("practice", "practice", lambda: start_game(args.game, args.play, "p"), lambda: practice_key),
    ]
    only = set(filter(None, args.only.split(",")))
    header = "%-18s %8s %8s %8s %10s %10s %7s %s" % (
        "place", "median", "p99", "whole", "cpu/key", "still/s", "keys", "errors")
    row = "%-18s %6.3fms %6.3fms %6.3fms %8.1fus %10.1f %7d %s"
    print(header)
    # Each round measures every place once, one after the other, so that a
    # slow spell of the machine falls on all of them alike.
    results = {}
    for round_number in range(args.rounds):
        if args.rounds > 1:
            print("round %d" % (round_number + 1))
        for name, tag, start, keys in places:
            if only and tag not in only:
                continue
            beside = places[0] if args.paired else None
            names = (name, name + ": gtypist") if beside else (name,)
            for figures_name, figures in zip(names, measure_place(start, keys, tag, args, beside)):
                results.setdefault(figures_name, []).append(figures)
                print(row % ((figures_name,) + figures))
    if args.rounds > 1:
        print("median of the rounds")
        for name, rounds in results.items():
            columns = list(zip(*rounds))
            medians = tuple(statistics.median(c) for c in columns[:6])
            errors = "/".join(sorted(set(columns[6])))
            print(row % ((name,) + medians + (errors,)))


def measure_place(start, keys, tag, args, beside=None):
    """One place, and the program beside it if any, typed in turn: the
    figures of each as (median, p99, whole, cpu us, still/s, keys, errors)."""
    programs = [(start(), keys, tag)]
    try:
        if beside is not None:
            programs.append((beside[2](), beside[3], beside[1]))
        wakeups = [still_wakeups(p, args.still) for p, _, _ in programs]
        typists = [Typist(p, next_key()) for p, next_key, _ in programs]
        type_keys(typists, args.keys, args.gap)
        results = []
        for (p, _, program_tag), typist, still in zip(programs, typists, wakeups):
            latencies = sorted(typist.latencies)
            done = statistics.median(typist.completions) if typist.completions else 0
            p99 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))] if latencies else 0
            median = statistics.median(latencies) if latencies else 0
            errors = errors_on_screen(p) if program_tag != "gtypist" else "-"
            results.append((median, p99, done, typist.cpu_per_key() / 1000, still, len(latencies), errors))
        return results
    finally:
        for p, _, _ in programs:
            p.close()
            shutil.rmtree(p.workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
