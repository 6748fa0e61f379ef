"""The Windows zip speaks out of the box, under Wine.

    wine_zip_test.py --zip yomiage-windows-x64.zip --linux-build build

The zip is unpacked into a folder whose Japanese name holds the byte 0x5C
inside double-byte characters, and is run there as on a Japanese Windows
and as on an English one; the program renders the example story and
short texts with every voice, and the samples are compared with what the
Linux build makes of the same scripts. The converter turns a hundred
sentences of ordinary text into the notation byte for byte as the Linux
build does, and the program speaks what it writes. Exits with 77 (a skip, to CTest) when
this machine cannot run the program under Wine at all.
"""

import argparse
import array
import math
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
import zipfile
from pathlib import Path

from expected import cp932
from wine import WinePrefix, windows_path

WINE = None
FOLDER = None       # the unpacked yomiage\ folder
LINUX_BUILD = None

# The two builds run the same engine code on the same libraries' sources;
# only the C runtimes' math functions (glibc's against MinGW-w64's and
# msvcrt's: exp, log, pow, atof) differ in their last bits, which now and
# then rounds a sample the other way: by one unit, in one sample of some
# thousands. A wrong voice, speed or pitch moves thousands of units, and
# random dither would move every other sample.
MAX_SAMPLE_DIFFERENCE = 2
MAX_DIFFERING_SHARE = 0.01

# One phrase with accent phrases, accent nuclei, a devoiced mora and a
# question, so that the whole engine runs: labels, pitch shaping, vocoder,
# resampling.
TEXT = "きょうわ/い'い/て'んきで_すか？"

# A hundred sentences of Debian's Japanese documentation: kanji, numbers,
# Latin words, brackets and symbols.
SENTENCES = Path(__file__).resolve().parent / "fixtures" / "sentences.txt"

SWITCHED = cp932("【話者変更】")
ERROR_100 = cp932("【DllError】100:その他のエラー")


def read_wave(path):
    """The format (rate, channels, bytes per sample) and the samples."""
    with wave.open(str(path)) as file:
        layout = (file.getframerate(), file.getnchannels(), file.getsampwidth())
        return layout, array.array("h", file.readframes(file.getnframes()))


def render_on_windows(script):
    (FOLDER / "script.txt").write_bytes(cp932(script))
    result = WINE.run(FOLDER / "yomiage.exe", ["-o", "script.txt"], FOLDER)
    return result, read_wave(FOLDER / "script.wav")[1]


def render_on_linux(script):
    """The samples the Linux build writes for a script (CP932 bytes)."""
    with tempfile.TemporaryDirectory() as folder:
        (Path(folder) / "script.txt").write_bytes(script)
        subprocess.run([str(LINUX_BUILD / "yomiage"), "-o", "script.txt"], cwd=folder,
                       env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"}, check=True,
                       capture_output=True, timeout=120)
        return read_wave(Path(folder) / "script.wav")[1]


def convert_on_linux(path, options=()):
    """What the Linux build's converter writes for a file, with no user
    dictionary."""
    return subprocess.run([str(LINUX_BUILD / "yomiage-kana"), *options, path.name], cwd=path.parent,
                          env={"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin",
                               "XDG_CONFIG_HOME": "/nonexistent"},
                          capture_output=True, timeout=120)


def speech_share(samples):
    """The share of 20 ms frames above -40 dBFS."""
    frames = [samples[at:at + 160] for at in range(0, len(samples) - 159, 160)]
    loud = sum(1 for f in frames if math.sqrt(sum(s * s for s in f) / len(f)) > 328)
    return loud / max(len(frames), 1)


def largest_difference(first, second):
    return max((abs(a - b) for a, b in zip(first, second)), default=0)


def differing_share(first, second):
    return sum(1 for a, b in zip(first, second) if a != b) / max(len(first), 1)


def linux_hts_voices():
    """The Linux build's voice folders less the espeak-ng ones, which the
    Windows engine does not have."""
    return sorted(folder.name for folder in (LINUX_BUILD / "dll").iterdir()
                  if (folder / "AquesTalk.dll").exists() and not folder.name.startswith("espeak"))


class Story(unittest.TestCase):
    def test_the_example_story_is_spoken(self):
        result = WINE.run(FOLDER / "yomiage.exe", ["-o", "examples\\story-sjis.txt"], FOLDER)
        self.assertEqual(result.exit_code, 0)
        self.assertNotIn(cp932("【DllError】"), result.output)
        self.assertNotIn(cp932("の呼び出しに失敗しました。"), result.output)
        self.assertIn(SWITCHED + cp932(windows_path(FOLDER / "dll" / "f1" / "AquesTalk.dll")),
                      result.output)
        layout, samples = read_wave(FOLDER / "examples" / "story-sjis.wav")
        self.assertEqual(layout, (8000, 1, 2))

        # Speech all through: some 20 s, two thirds of it above -40 dBFS.
        self.assertGreater(len(samples) / 8000, 15)
        self.assertGreater(speech_share(samples), 0.5)

        # The same length and loudness as on Linux. The program starts every
        # image but the first at its first sound, so a unit's difference in
        # a quiet start moves the rest by a few samples: lengths and levels
        # are compared here, samples on single images below.
        linux = render_on_linux((FOLDER / "examples" / "story-sjis.txt").read_bytes())
        self.assertAlmostEqual(len(samples) / len(linux), 1, delta=0.001)
        level = math.sqrt(sum(s * s for s in samples) / len(samples))
        linux_level = math.sqrt(sum(s * s for s in linux) / len(linux))
        self.assertAlmostEqual(level / linux_level, 1, delta=0.01)


class Wideband(unittest.TestCase):
    def test_a_script_is_rendered_at_48000_hz(self):
        (FOLDER / "wide.txt").write_bytes(cp932(TEXT))
        result = WINE.run(FOLDER / "yomiage.exe", ["-r:48000", "-o", "wide.txt"], FOLDER)
        self.assertEqual(result.exit_code, 0, result.output)
        layout, samples = read_wave(FOLDER / "wide.wav")
        self.assertEqual(layout, (48000, 1, 2))
        # As long as the Linux build's render of the same script.
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "wide.txt").write_bytes(cp932(TEXT))
            subprocess.run([str(LINUX_BUILD / "yomiage"), "-r:48000", "-o", "wide.txt"], cwd=folder,
                           env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"}, check=True,
                           capture_output=True, timeout=120)
            linux_layout, linux = read_wave(Path(folder) / "wide.wav")
        self.assertEqual(linux_layout, layout)
        self.assertAlmostEqual(len(samples) / len(linux), 1, delta=0.001)
        self.assertGreater(len(samples) / 48000, 1)


class Voices(unittest.TestCase):
    def test_every_voice_sounds_as_on_linux(self):
        rows = [(voice, 100) for voice in linux_hts_voices()] + [("default", 60), ("default", 200)]
        spoken = {}
        spoken_on_linux = {}
        for voice, speed in rows:
            with self.subTest(voice=voice, speed=speed):
                script = f"<-d:{voice}><-S:{speed}>{TEXT}"
                result, samples = render_on_windows(script)
                self.assertEqual(result.exit_code, 0)
                self.assertNotIn(cp932("【DllError】"), result.output)
                if voice != "default":
                    path = windows_path(FOLDER / "dll" / voice / "AquesTalk.dll")
                    self.assertIn(SWITCHED + cp932(path) + b"\r\n", result.output)
                linux = render_on_linux(cp932(script))
                self.assertEqual(len(samples), len(linux))
                self.assertLessEqual(largest_difference(samples, linux), MAX_SAMPLE_DIFFERENCE)
                self.assertLess(differing_share(samples, linux), MAX_DIFFERING_SHARE)
                self.assertGreater(max(map(abs, samples)), 3000)
                if speed == 100:
                    spoken[voice] = samples
                    spoken_on_linux[voice] = linux
        # Each voice is a voice of its own, not the default one again, where
        # it is one on Linux (f2 is f1-happy by another name).
        for voice, samples in spoken.items():
            for other, other_samples in spoken.items():
                if voice < other and largest_difference(spoken_on_linux[voice], spoken_on_linux[other]) > 1000:
                    with self.subTest(voice=voice, other=other):
                        self.assertGreater(largest_difference(samples, other_samples), 1000)


class VoiceData(unittest.TestCase):
    """Where a copy of the bundled engine finds the voice data."""

    def test_beside_the_library_or_one_folder_up(self):
        engine = FOLDER / "dll" / "default" / "AquesTalk.dll"
        # The default voice's data: a folder speaks whatever voice file it holds.
        voice_data = FOLDER / "dll" / "nitech_jp_atr503_m001.htsvoice"
        default_voice = render_on_windows(f"<-d:default>{TEXT}")[1]
        # 表 ends in the byte 0x5C: the folder above must still be found.
        added = FOLDER / "dll" / "表現"
        portable = FOLDER / "portable"
        bare = FOLDER / "bare"
        for folder in [added, portable, bare]:
            folder.mkdir()
            shutil.copy(engine, folder / "AquesTalk.dll")
        shutil.copy(voice_data, portable)
        # An unknown folder name gets the default voice; a folder that holds
        # a voice file speaks it as a voice of the user's own, at its own
        # fixed level: the same speech, at another level.
        rows = [
            ("a voice folder of the user's own, in dll\\", "<-d:表現>", "default"),
            ("a folder that holds the voice data", f"<-D:{windows_path(portable / 'AquesTalk.dll')}>", "own"),
            ("a folder without them", f"<-D:{windows_path(bare / 'AquesTalk.dll')}>", None),
        ]
        for name, switch, speaks in rows:
            with self.subTest(name):
                result, samples = render_on_windows(switch + TEXT)
                self.assertEqual(result.exit_code, 0)
                self.assertNotIn(cp932("の呼び出しに失敗しました。"), result.output)
                if speaks == "default":
                    self.assertEqual(samples, default_voice)
                elif speaks == "own":
                    self.assertEqual(len(samples), len(default_voice))
                    self.assertGreater(max(map(abs, samples)), 3000)
                else:
                    self.assertIn(ERROR_100 + b"\r\n", result.output)
                    self.assertEqual(samples, array.array("h"))


class Converter(unittest.TestCase):
    """yomiage-kana.exe with the dictionary in the zip's dic\\ folder, found
    from the program's own path."""

    def test_sentences_convert_as_on_linux(self):
        text = SENTENCES.read_text(encoding="utf-8")
        # A character the dictionary has no reading for, so that the
        # warnings are compared too.
        text += "記号★だけ\n"
        for encoding, data in [("utf8", text.encode("utf-8")), ("sjis", cp932(text))]:
            with self.subTest(encoding=encoding):
                name = f"sentences-{encoding}.txt"
                (FOLDER / name).write_bytes(data)
                windows = WINE.run(FOLDER / "yomiage-kana.exe", [name], FOLDER)
                linux = convert_on_linux(FOLDER / name)
                self.assertEqual(linux.returncode, 0, linux.stderr)
                self.assertEqual(windows.exit_code, 0, windows.errors)
                self.assertEqual(windows.output, linux.stdout)
                self.assertEqual(windows.output.count(b"\n"), text.count("\n"))
                # Warnings in the ANSI code page, one console line each.
                self.assertIn("★".encode("utf-8"), linux.stderr)
                self.assertEqual(windows.errors.decode("cp932").replace("\r\n", "\n"),
                                 linux.stderr.decode("utf-8"))

    def test_standard_input_gives_utf8(self):
        text = cp932(SENTENCES.read_text(encoding="utf-8"))
        windows = WINE.run(FOLDER / "yomiage-kana.exe", [], FOLDER, input=text)
        self.assertEqual(windows.exit_code, 0, windows.errors)
        linux = subprocess.run([str(LINUX_BUILD / "yomiage-kana")], input=text, capture_output=True,
                               env={"LC_ALL": "C.UTF-8", "XDG_CONFIG_HOME": "/nonexistent"}, timeout=120)
        self.assertEqual(windows.output, linux.stdout)
        self.assertEqual(windows.output.decode("utf-8").count("\n"), text.count(b"\n"))

    def test_its_output_is_spoken(self):
        story = FOLDER / "examples" / "text" / "story.txt"
        converted = WINE.run(FOLDER / "yomiage-kana.exe", ["-e", "sjis", "examples\\text\\story.txt"],
                             FOLDER)
        self.assertEqual(converted.exit_code, 0, converted.errors)
        self.assertEqual(converted.output, convert_on_linux(story, ["-e", "sjis"]).stdout)
        (FOLDER / "story-kana.txt").write_bytes(converted.output)
        result = WINE.run(FOLDER / "yomiage.exe", ["-o", "story-kana.txt"], FOLDER)
        self.assertEqual(result.exit_code, 0)
        self.assertNotIn(cp932("【DllError】"), result.output)
        layout, samples = read_wave(FOLDER / "story-kana.wav")
        self.assertEqual(layout, (8000, 1, 2))
        self.assertGreater(len(samples) / 8000, 10)
        self.assertGreater(speech_share(samples), 0.5)

    def test_a_missing_dictionary_is_reported(self):
        shutil.move(FOLDER / "dic", FOLDER / "dic-away")
        try:
            result = WINE.run(FOLDER / "yomiage-kana.exe", ["examples\\text\\story.txt"], FOLDER)
        finally:
            shutil.move(FOLDER / "dic-away", FOLDER / "dic")
        self.assertEqual(result.exit_code, 1)
        self.assertEqual(result.output, b"")
        self.assertIn(cp932("yomiage-kana: cannot load the dictionary"), result.errors)


# Wine under this locale is an English Windows: the ANSI code page is 1252,
# which spells neither the folder's name nor the files' below.
ENGLISH_WINDOWS = [("LANG", "C.UTF-8"), ("LC_ALL", "C.UTF-8")]


class EnglishWindows(unittest.TestCase):
    """The zip in a Japanese-named folder on an English Windows: the program
    finds its engine and voice data, the converter its dictionary, and both
    open files whose names the ANSI code page lacks."""

    def test_converted_text_is_spoken(self):
        text = "今日は良い天気ですね。駅まで歩いて5分です。\n"
        source = FOLDER / "物語😀.txt"
        source.write_bytes(text.encode("utf-8"))
        converted = WINE.run(FOLDER / "yomiage-kana.exe", [source.name], FOLDER, ENGLISH_WINDOWS)
        self.assertEqual(converted.exit_code, 0, converted.errors)
        self.assertEqual(converted.errors, b"")
        self.assertEqual(converted.output, convert_on_linux(source).stdout)
        (FOLDER / "話😀.txt").write_bytes(converted.output)
        result = WINE.run(FOLDER / "yomiage.exe", ["-o", "話😀.txt"], FOLDER, ENGLISH_WINDOWS)
        self.assertEqual(result.exit_code, 0)
        self.assertNotIn(cp932("の呼び出しに失敗しました。"), result.output)
        self.assertNotIn(cp932("【DllError】"), result.output)
        samples = read_wave(FOLDER / "話😀.wav")[1]
        linux = render_on_linux(converted.output)
        self.assertEqual(len(samples), len(linux))
        self.assertLessEqual(largest_difference(samples, linux), MAX_SAMPLE_DIFFERENCE)
        self.assertGreater(speech_share(samples), 0.5)


def main():
    global WINE, FOLDER, LINUX_BUILD
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", type=Path, required=True)
    parser.add_argument("--linux-build", type=Path, required=True)
    args, rest = parser.parse_known_args()
    if not args.zip.exists():
        print(f"{args.zip} is missing: scripts/package-windows.sh makes it")
        return 1
    unpacked = Path(tempfile.mkdtemp(prefix="yomiage-zip-"))
    try:
        # ソ and 表 end in the byte 0x5C, the backslash.
        place = unpacked / "ソフト表"
        with zipfile.ZipFile(args.zip) as archive:
            archive.extractall(place)
        FOLDER = place / "yomiage"
        LINUX_BUILD = args.linux_build.resolve()
        WINE = WinePrefix(FOLDER / "yomiage.exe")
        reason = WINE.why_not_runnable()
        if reason:
            print(f"SKIPPED: {reason}")
            return 77
        for program in ["yomiage", "yomiage-kana"]:
            if not (LINUX_BUILD / program).exists():
                print(f"{LINUX_BUILD}/{program} is missing: the Linux build (scripts/build.sh) is compared with")
                return 1
        program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
        return 0 if program.result.wasSuccessful() else 1
    finally:
        if WINE:
            WINE.stop()
        shutil.rmtree(unpacked, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
