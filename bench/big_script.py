#!/usr/bin/env python3
"""Reading and parsing a big script, as the whole program does it.

    bench/big_script.py [--build build] [--megabytes 60] [--repeats 5]

Builds one long narration script and writes it three times, each file of the
given size in its own encoding: Shift-JIS, UTF-8, and the same text in ASCII
(every kana spelt with as many ASCII letters as it has Shift-JIS bytes, "？"
as the soft mark "/", so the parser meets the same phrases). Runs
`yomiage -o -m:0` on each in an installation without any engine, so the run
is reading, converting, parsing and interpreting, with nothing spoken. The
text has no marks that pause ("、", "。", "," or <-B:...>): without an engine
every pause would still go into the WAV file, and this is no benchmark of
writing silence.

Reports, for the best of the repeats, the throughput in megabytes of script a
second and the peak resident size as a multiple of the script's size.

Goals: Shift-JIS at 300 MB/s or more and UTF-8 at 200 MB/s or more, each
with a peak resident size of at most 3 times the script.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

MB = 1 << 20

# Narration as a user would write it in the notation: kana words, spaces,
# accent and devoicing marks, questions, soft phrase marks, line breaks and
# now and then a control statement.
PIECES = [
    "むかしむかし あるところに おじいさんと おばあさんが すんでいました/",
    "おじいさんは やまへ しばかりに いきました+",
    "おばあさんは かわへ せんたくに いきました;",
    "どんぶらこ どんぶらこと おおきな ももが ながれてきました？",
    "これは いい おみやげに なると おもいませんか？",
    "キョーワ ハレ'_デス/アシタモ ハレルデショーカ？",
    "ありがとう ございました\r\n",
    "\n",
    "<-S:120>", "<-s:90>", "<-V:80>", "<-v:110>",
    "<-c:だいいっしょう ももたろう>",
    "<-x:しらない たぐ>",
]
SOFT_QUESTION = {"？": "/"}


SCRIPTS = {
    "Shift-JIS": ("sjis.txt", lambda piece: piece.encode("cp932")),
    "UTF-8": ("utf8.txt", lambda piece: piece.encode("utf-8")),
    "ASCII": ("ascii.txt", lambda piece: ascii_form(piece).encode("ascii")),
}


def script_pieces(size):
    """The piece sequence of a script of about `size` Shift-JIS bytes."""
    rnd = random.Random(2026)
    pieces, total = [], 0
    while total < size:
        piece = rnd.choice(PIECES)
        pieces.append(piece)
        total += len(piece.encode("cp932"))
    return pieces


def ascii_form(piece):
    out = []
    for ch in piece:
        if ord(ch) < 0x80:
            out.append(ch)
        elif ch in SOFT_QUESTION:
            out.append(SOFT_QUESTION[ch] + " " * (len(ch.encode("cp932")) - 1))
        else:
            out.append("ka"[:len(ch.encode("cp932"))])
    return "".join(out)


def write_script(path, pieces, encode, size):
    """Writes whole pieces, as many as `size` bytes hold."""
    data = bytearray()
    for piece in pieces:
        encoded = encode(piece)
        if len(data) + len(encoded) > size:
            break
        data += encoded
    path.write_bytes(bytes(data))


def write_scripts(folder, size):
    """The three scripts, each taking the same piece sequence as far as its
    size allows."""
    pieces = script_pieces(size + MB)
    for name, (file_name, encode) in SCRIPTS.items():
        write_script(folder / file_name, pieces, encode, size)


def run_once(program, script):
    """Wall seconds and peak resident bytes of one run."""
    start = time.perf_counter()
    child = subprocess.Popen([str(program), "-o", "-m:0", "-f:" + str(script.with_suffix(".wav")),
                              str(script)], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{program} {script} ended with {child.returncode}")
    return seconds, usage.ru_maxrss * 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--megabytes", type=int, default=60)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--write-scripts", metavar="FOLDER", help=argparse.SUPPRESS)
    args = parser.parse_args()
    size = args.megabytes * MB
    if args.write_scripts:
        write_scripts(Path(args.write_scripts), size)
        return

    built = Path(args.build) / "yomiage"
    if not built.exists():
        sys.exit(f"no {built}: build first")

    with tempfile.TemporaryDirectory(prefix="yomiage-big-script-") as work:
        work = Path(work)
        # An installation with an empty dll/ folder: no voice, nothing spoken.
        program = work / "yomiage"
        shutil.copy(built, program)
        (work / "dll").mkdir()
        # Written by a process of its own: a child's peak resident size starts
        # from its parent's, and this one stays small.
        subprocess.run([sys.executable, __file__, "--megabytes", str(args.megabytes),
                        "--write-scripts", str(work)], check=True)

        goals = {"Shift-JIS": 300, "UTF-8": 200}
        print(f"yomiage -o -m:0 without an engine, {args.megabytes} MB scripts, "
              f"best of {args.repeats} runs")
        print(f"{'script':<10} {'seconds':>8} {'MB/s':>8} {'peak MB':>8} {'peak/size':>9}  goal")
        for name, (file_name, _) in SCRIPTS.items():
            path = work / file_name
            runs = [run_once(program, path) for _ in range(args.repeats)]
            seconds = min(run[0] for run in runs)
            peak = max(run[1] for run in runs)
            script_size = path.stat().st_size
            throughput = script_size / MB / seconds
            ratio = peak / script_size
            verdict = ""
            if name in goals:
                met = throughput >= goals[name] and ratio <= 3
                verdict = (f">= {goals[name]} MB/s, <= 3x: " + ("met" if met else "MISSED"))
            print(f"{name:<10} {seconds:8.3f} {throughput:8.0f} {peak / MB:8.0f} {ratio:8.2f}x  {verdict}")


if __name__ == "__main__":
    main()
