"""What the Windows zip holds, checked without running anything.

    zip_contents_test.py --zip yomiage-windows-x64.zip --program yomiage.exe
                         --voices default f1 ... --voice-data nitech_jp_atr503_m001.htsvoice
                         --bundled-voice-data voices/tohoku-f01/tohoku-f01-neutral.htsvoice ...
                         --dictionary-settings kana/analysis/dicrc

The zip holds one folder, yomiage\\, with the program, the bundled engine in
every voice folder the build made (nothing else in dll\\ but the voice data),
the converter with its dictionary, the READMEs, the examples, and the
licence and attribution texts.
"""

import argparse
import sys
import unittest
import zipfile
from pathlib import Path

from wine import pe_machine_of_bytes

ARGS = None
TOP = "yomiage/"
VOICE_DATA = "dll/nitech_jp_atr503_m001.htsvoice"

# Files every zip holds besides the voice folders, and what each is for.
FILES = [
    ("yomiage.exe", "the program"),
    ("yomiage-kana.exe", "the converter from ordinary text to the notation"),
    ("dic/sys.dic", "the converter's dictionary"),
    ("dic/matrix.bin", "the dictionary's connection costs"),
    ("dic/char.bin", "the dictionary's character classes"),
    ("dic/unk.dic", "the dictionary's unknown words"),
    ("dic/dicrc", "the converter's settings for the dictionary"),
    ("skk/SKK-JISYO.L", "the katakana readings of English words"),
    ("README.md", "the README"),
    ("engine/README.md", "the notation, which the README links to"),
    ("examples/story-sjis.txt", "the example script in Shift-JIS"),
    ("examples/story-utf8.txt", "the example script in UTF-8"),
    ("examples/text/story.txt", "the example of ordinary text for the converter"),
    (VOICE_DATA, "the male HTS voice's data, shared by every voice folder"),
    ("licences/README.txt", "what is under which licence"),
    ("licences/GPL-3.txt", "the program's licence"),
    ("licences/hts-voice-nitech-jp-atr503-m001.txt", "the male voice's licence (CC BY 3.0)"),
    ("licences/hts-voice-tohoku-f01.txt", "the female voice's attribution and licence (CC BY 4.0)"),
    ("licences/CC-BY-4.0.txt", "the full text of CC BY 4.0"),
    ("licences/hts_engine/COPYING.txt", "hts_engine API's licence"),
    ("licences/hts_engine/SOURCE.txt", "hts_engine API's source package"),
    ("licences/soxr/LICENCE.txt", "soxr's licence"),
    ("licences/soxr/COPYING.LGPL.txt", "the LGPL that soxr is under"),
    ("licences/soxr/SOURCE.txt", "soxr's source package"),
    ("licences/mecab/BSD.txt", "MeCab's licence, under which it is used"),
    ("licences/mecab/SOURCE.txt", "MeCab's source package"),
    ("licences/open-jtalk-mecab-naist-jdic.txt", "the dictionary's licence (BSD-3-Clause)"),
    ("licences/skkdic.txt", "the English words' licence (GPL-2+)"),
    ("licences/mingw-w64-runtime.txt", "the MinGW-w64 runtime's licences"),
    ("licences/gcc-runtime.txt", "GCC's runtime libraries' licence"),
]


class ZipContents(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(ARGS.zip) as archive:
            cls.files = {info.filename: archive.read(info) for info in archive.infolist()
                         if not info.is_dir()}

    def read(self, name):
        return self.files[TOP + name]

    def test_one_top_folder(self):
        self.assertEqual([name for name in self.files if not name.startswith(TOP)], [])

    def test_the_files_beside_the_voices(self):
        for name, purpose in FILES:
            with self.subTest(name, purpose=purpose):
                self.assertIn(TOP + name, self.files)
                self.assertGreater(len(self.read(name)), 0)

    def test_every_voice_folder_holds_the_bundled_engine(self):
        voices = {name.split("/")[2] for name in self.files
                  if name.startswith(TOP + "dll/") and name.count("/") == 3}
        self.assertEqual(voices, set(ARGS.voices))
        engines = {self.read(f"dll/{voice}/AquesTalk.dll") for voice in ARGS.voices}
        self.assertEqual(len(engines), 1)
        program_machine = pe_machine_of_bytes(ARGS.program.read_bytes())
        self.assertEqual(pe_machine_of_bytes(self.read("yomiage.exe")), program_machine)
        self.assertEqual(pe_machine_of_bytes(engines.pop()), program_machine)
        self.assertEqual({name for name in self.files
                          if name.startswith(TOP + "dll/") and name.count("/") == 2},
                         {TOP + VOICE_DATA} | {TOP + "dll/" + voice.name for voice in ARGS.bundled_voice_data})

    def test_the_dictionary_and_its_settings(self):
        debian = Path("/var/lib/mecab/dic/open-jtalk/naist-jdic")
        for name in ["sys.dic", "matrix.bin", "char.bin", "unk.dic"]:
            with self.subTest(name):
                self.assertEqual(self.read(f"dic/{name}"), (debian / name).read_bytes())
        self.assertEqual(self.read("dic/dicrc"), ARGS.dictionary_settings.read_bytes())
        self.assertEqual(pe_machine_of_bytes(self.read("yomiage-kana.exe")),
                         pe_machine_of_bytes(ARGS.program.read_bytes()))
        self.assertEqual(self.read("licences/open-jtalk-mecab-naist-jdic.txt"),
                         Path("/usr/share/doc/open-jtalk-mecab-naist-jdic/copyright").read_bytes())
        self.assertIn(b"Nara Institute of Science and Technology", self.read("licences/README.txt"))
        self.assertEqual(self.read("skk/SKK-JISYO.L"), Path("/usr/share/skk/SKK-JISYO.L").read_bytes())
        self.assertEqual(self.read("licences/skkdic.txt"), Path("/usr/share/doc/skkdic/copyright").read_bytes())
        self.assertIn(b"SKK Development Team", self.read("licences/README.txt"))

    def test_the_voice_data_and_its_attribution_are_debians(self):
        self.assertEqual(self.read(VOICE_DATA), ARGS.voice_data.read_bytes())
        self.assertEqual(self.read("licences/hts-voice-nitech-jp-atr503-m001.txt"),
                         Path("/usr/share/doc/hts-voice-nitech-jp-atr503-m001/copyright").read_bytes())
        self.assertIn(b"Nagoya Institute of Technology", self.read("licences/README.txt"))

    def test_the_bundled_voice_data_are_the_repositorys(self):
        for voice in ARGS.bundled_voice_data:
            with self.subTest(voice.name):
                self.assertEqual(self.read("dll/" + voice.name), voice.read_bytes())
        self.assertIn(b"Tohoku University", self.read("licences/hts-voice-tohoku-f01.txt"))
        self.assertIn(b"Tohoku University", self.read("licences/README.txt"))
        self.assertIn(b"Attribution 4.0 International", self.read("licences/CC-BY-4.0.txt"))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", type=Path, required=True)
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--voices", nargs="+", required=True)
    parser.add_argument("--voice-data", type=Path, required=True)
    parser.add_argument("--bundled-voice-data", type=Path, nargs="+", required=True)
    parser.add_argument("--dictionary-settings", type=Path, required=True)
    ARGS, rest = parser.parse_known_args()
    if not ARGS.zip.exists():
        print(f"{ARGS.zip} is missing: scripts/package-windows.sh makes it")
        return 1
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
