/*
 * Tests how OpenOutputFile chooses and opens the WAV output. It derives a name from the input by
 * replacing its last extension with ".wav", and falls back from a named path it cannot use to that
 * derived one. It will not write over the input file through a symlink or hard link, nor take over
 * a file another process has locked. In append mode it accepts only an empty file or one with the
 * 44-byte WAV layout at a rate the program writes. Each test works in a TempDir of its own, and
 * Open captures the console so the failure line can be compared exactly.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "ConsoleCapture.h"
#include "TestSupport.h"
#include "WaveImages.h"
#include "audio/OutputFile.h"
#include "audio/PatchWaveHeader.h"
#include "audio/WriteWave.h"

namespace {

namespace fs = std::filesystem;
using audiotest::AsString;
using audiotest::ConsoleCapture;
using audiotest::MakeImage;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

// The failure line is these two pieces around the last path tried, followed by a newline.
const std::string kCannotCreateOpen = "出力ファイル「";
const std::string kCannotCreateClose = "」が生成できません。";

struct DerivedCase {
  std::string inputArgument;
  std::string derived;
};

// The cut is at the last "." anywhere in the argument, folder part included, so "old.notes/story"
// becomes "old.wav". A trailing "." or a differently cased ".Wav" is replaced too, and a name
// without any "." gets ".wav" appended.
TEST(DerivedOutputPath, Table) {
  const DerivedCase cases[] = {
      {"story.txt", "story.wav"},
      {"docs/story.txt", "docs/story.wav"},
      {"story", "story.wav"},
      {"old.notes/story", "old.wav"},
      {"a.b.c", "a.b.wav"},
      {".hidden", ".wav"},
      {"story.", "story.wav"},
      {"story.Wav", "story.wav"},
      {"こんにちは", "こんにちは.wav"},  // a literal phonetic text holds no "."
  };
  for (const DerivedCase& row : cases) {
    EXPECT_EQ(audio::DerivedOutputPath(row.inputArgument), row.derived) << row.inputArgument;
  }
}

// Opens as the driver does and reports what was printed.
struct OpenResult {
  bool opened;
  std::string outputPath;
  std::string console;
};

// The output path is copied into the result because OpenOutputFile rewrites it to the path it
// actually used, and the console is captured only for the length of that call.
OpenResult Open(const std::string& outputPath, const std::string& inputArgument, bool append,
                audio::OutputFile& file) {
  OpenResult result{false, outputPath, ""};
  ConsoleCapture console;
  result.opened = audio::OpenOutputFile(result.outputPath, inputArgument, append, file);
  result.console = console.Take();
  return result;
}

class OpenOutputFileTest : public ::testing::Test {
 protected:
  // Closing in the destructor releases the file even when an assertion ends the test early.
  ~OpenOutputFileTest() override { audio::CloseOutputFile(file_); }

  std::string Path(const std::string& name) const { return (folder_.path / name).string(); }

  TempDir folder_;
  audio::OutputFile file_;
};

TEST_F(OpenOutputFileTest, CreateEmptiesAnExistingFile) {
  WriteFileBytes(Path("story.wav"), AsString(MakeImage({1, 2, 3})));
  // An empty output path selects the derived name. The existing file is emptied and a 44-byte
  // header is written at once, with size fields already consistent.
  const OpenResult result = Open("", Path("story.txt"), false, file_);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.outputPath, Path("story.wav"));
  EXPECT_EQ(result.console, "");
  // Emptied, and a WAV file without samples at once.
  const std::string header = ReadFileBytes(Path("story.wav"));
  EXPECT_EQ(header.size(), 44u);
  EXPECT_EQ(header, audiotest::WithSizeFields(header));
}

TEST_F(OpenOutputFileTest, AppendToAMissingFileCreatesIt) {
  const OpenResult result = Open(Path("new.wav"), Path("story.txt"), true, file_);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.outputPath, Path("new.wav"));
  EXPECT_TRUE(fs::exists(Path("new.wav")));
  // Appending to a named path that does not exist creates that file, and the derived name is left
  // untouched.
  EXPECT_FALSE(fs::exists(Path("story.wav")));
}

TEST_F(OpenOutputFileTest, NameInAMissingFolderFallsBackToTheDerivedName) {
  // A folder that does not exist makes the named path fail quietly, with no line printed, and the
  // derived name is used instead.
  const OpenResult result = Open(Path("missing/out.wav"), Path("story.txt"), false, file_);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.outputPath, Path("story.wav"));
  EXPECT_EQ(result.console, "");
  EXPECT_TRUE(fs::exists(Path("story.wav")));
}

TEST_F(OpenOutputFileTest, WhenBothNamesFailTheDerivedOneIsNamed) {
  const std::string input = Path("nofolder/story.txt");
  const OpenResult result = Open(Path("missing/out.wav"), input, false, file_);
  EXPECT_FALSE(result.opened);
  EXPECT_FALSE(file_.handle.IsOpen());
  // When both names fail, the result and the printed line carry the derived path, the last one
  // tried.
  EXPECT_EQ(result.outputPath, Path("nofolder/story.wav"));
  EXPECT_EQ(result.console,
            kCannotCreateOpen + Path("nofolder/story.wav") + kCannotCreateClose + "\n");
}

// The input is reached by its own name, by a symlink and by a hard link, in both create and append
// mode. Each time the open falls back to the derived name and the script stays intact. A hard link
// shares no path text with the input, so recognising it needs more than comparing names.
TEST_F(OpenOutputFileTest, TheInputFileIsNeverTheOutput) {
  const std::string script = "script text, not to be lost";
  WriteFileBytes(Path("story.txt"), script);
  fs::create_symlink(Path("story.txt"), Path("alias.wav"));
  fs::create_hard_link(Path("story.txt"), Path("hardlink.wav"));
  for (const std::string& named : {Path("story.txt"), Path("alias.wav"), Path("hardlink.wav")}) {
    for (bool append : {false, true}) {
      audio::OutputFile file;
      const OpenResult result = Open(named, Path("story.txt"), append, file);
      EXPECT_TRUE(result.opened) << named;
      EXPECT_EQ(result.outputPath, Path("story.wav")) << named;
      audio::CloseOutputFile(file);
      EXPECT_EQ(ReadFileBytes(Path("story.txt")), script) << named;
    }
  }
}

// On a file system that ignores case, "Story.Wav" and its derived name
// "Story.wav" are one file; a link stands in for that here.
TEST_F(OpenOutputFileTest, DerivedNameThatIsTheInputIsRefused) {
  // The derived name leads to the input itself, so no candidate is left and the open fails without
  // changing the script.
  const std::string script = "<-S:120>";
  WriteFileBytes(Path("Story.Wav"), script);
  fs::create_symlink(Path("Story.Wav"), Path("Story.wav"));
  const OpenResult result = Open("", Path("Story.Wav"), false, file_);
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.console, kCannotCreateOpen + Path("Story.wav") + kCannotCreateClose + "\n");
  EXPECT_EQ(ReadFileBytes(Path("Story.Wav")), script);
}

// Another descriptor holds an exclusive flock. LOCK_NB makes the test fail rather than block if
// the lock cannot be taken, and the open must go to the derived name without touching the locked
// file.
TEST_F(OpenOutputFileTest, FileHeldByAnotherRunIsNotTakenOver) {
  const std::string held = AsString(MakeImage({7, 7}));
  WriteFileBytes(Path("shared.wav"), held);
  const int other = open(Path("shared.wav").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  const OpenResult result = Open(Path("shared.wav"), Path("story.txt"), false, file_);
  close(other);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.outputPath, Path("story.wav"));
  EXPECT_EQ(ReadFileBytes(Path("shared.wav")), held);
}

struct AppendCase {
  const char* name;
  std::string content;
  bool accepted;
};

// Takes the bytes by value, so each case gets its own changed copy.
std::string WithByte(std::string bytes, std::size_t offset, char value) {
  bytes[offset] = value;
  return bytes;
}

// A 44-byte WAV file of another format, as a recorder would write it: the
// fmt chunk's fields consistent with each other.
std::string WaveOfFormat(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate,
                         std::uint16_t bitsPerSample) {
  // Starts from a 4-sample image and rewrites the fmt fields at offsets 20 to 34, keeping them
  // consistent: stereo 16-bit gives blockAlign 4, and 44100 Hz gives a byte rate of 176400.
  std::string wave = AsString(MakeImage({1, 2, 3, 4}));
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
  // Writes the value little-endian, low byte first, over the given number of bytes.
  const auto put = [&wave](std::size_t offset, std::uint32_t value, std::size_t bytes) {
    for (std::size_t index = 0; index < bytes; ++index) {
      wave[offset + index] = static_cast<char>(value >> (8 * index));
    }
  };
  put(20, formatTag, 2);
  put(22, channels, 2);
  put(24, rate, 4);
  put(28, rate * blockAlign, 4);
  put(32, blockAlign, 2);
  put(34, bitsPerSample, 2);
  return wave;
}

// Appending patches bytes 4 and 40 at the end and adds 8000 Hz mono 16-bit
// samples, so only files with the 44-byte WAV layout of that format (or
// empty ones) are taken; any other stays as it was.
TEST_F(OpenOutputFileTest, AppendTakesOnlyFilesOfTheWaveLayout) {
  const std::string wave = AsString(MakeImage({1, 2}));
  // What a tagging program adds behind the samples.
  const std::string list = std::string("LIST\x10\0\0\0INFOISFT\x04\0\0\0sox\0", 24);
  std::string taggedOddData = AsString(MakeImage({1, 2}));
  taggedOddData.push_back('\x03');  // one byte of data, then its pad byte
  taggedOddData.push_back('\0');
  // A data size of 5 covers the two samples plus the 0x03 byte, and the trailing zero is the pad
  // byte that puts the next chunk at an even offset.
  taggedOddData[40] = 5;
  constexpr std::uint16_t kPcm = 1;
  constexpr std::uint16_t kFloat = 3;
  constexpr std::uint16_t kALaw = 6;
  // Accepted cases are the ones the later writes can extend safely. These are 8000, 16000 and
  // 48000 Hz mono 16-bit PCM with nothing but samples after the header, including samples beyond
  // the data size or a data size beyond the file. Other rates, formats, a stray odd byte and
  // trailing chunks are refused.
  const AppendCase cases[] = {
      {"a WAV file of the 44-byte layout", wave, true},
      {"an empty file", "", true},
      {"a WAV header without samples", wave.substr(0, 44), true},
      {"a text file", std::string(200, 'x'), false},
      {"shorter than a header", wave.substr(0, 43), false},
      {"not RIFF", WithByte(wave, 0, 'X'), false},
      {"not WAVE", WithByte(wave, 8, 'X'), false},
      {"a longer fmt chunk", WithByte(wave, 16, 18), false},
      {"no data chunk at 36", WithByte(wave, 36, 'X'), false},
      {"the program's format, written out", WaveOfFormat(kPcm, 1, 8000, 16), true},
      {"16 kHz", WaveOfFormat(kPcm, 1, 16000, 16), true},  // a rate -r writes
      {"48 kHz", WaveOfFormat(kPcm, 1, 48000, 16), true},
      {"11.025 kHz", WaveOfFormat(kPcm, 1, 11025, 16), false},  // one it does not
      {"44.1 kHz stereo", WaveOfFormat(kPcm, 2, 44100, 16), false},
      {"8 kHz stereo", WaveOfFormat(kPcm, 2, 8000, 16), false},
      {"8 kHz 8-bit", WaveOfFormat(kPcm, 1, 8000, 8), false},
      {"8 kHz 32-bit float", WaveOfFormat(kFloat, 1, 8000, 32), false},
      {"8 kHz A-law", WaveOfFormat(kALaw, 1, 8000, 8), false},
      {"8 kHz 16-bit, another format tag", WaveOfFormat(kALaw, 1, 8000, 16), false},
      {"half a sample at the end", wave + "\x05", false},
      {"a LIST chunk after the data", wave + list, false},
      {"a LIST chunk after odd data and its pad byte", taggedOddData + list, false},
      {"samples beyond the data size (a run stopped before counting them)",
       wave + audiotest::SampleBytes({3, 4, 5, 6}), true},
      {"text-like samples beyond the data size", wave + "LIST\xFF\xFF\0\0", true},
      {"a data size beyond the file", WithByte(wave, 40, 100), true},
  };
  for (const AppendCase& row : cases) {
    TempDir folder;
    const std::string target = (folder.path / "target.wav").string();
    const std::string input = (folder.path / "story.txt").string();
    WriteFileBytes(target, row.content);
    audio::OutputFile file;
    const OpenResult result = Open(target, input, true, file);
    ASSERT_TRUE(result.opened) << row.name;
    // A refused target makes the open fall back to story.wav in the same folder, which does not
    // exist yet, so the open still succeeds.
    EXPECT_EQ(result.outputPath, row.accepted ? target : (folder.path / "story.wav").string())
        << row.name;
    audio::CloseOutputFile(file);
    // An empty file taken becomes a WAV file without samples at once.
    const std::string header = AsString(MakeImage({}));
    // The target keeps its bytes unless it was empty and accepted, in which case it now holds a
    // bare header.
    EXPECT_EQ(ReadFileBytes(target), row.accepted && row.content.empty() ? header : row.content)
        << row.name;
  }
}

// In append mode both the named file and the derived file fail the layout check, so the open fails
// and neither file is written.
TEST_F(OpenOutputFileTest, AppendRefusalOfBothNamesLeavesBothFilesAlone) {
  WriteFileBytes(Path("notes.txt"), "my notes");
  WriteFileBytes(Path("story.wav"), "not a wave file either");
  const OpenResult result = Open(Path("notes.txt"), Path("story.txt"), true, file_);
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.console, kCannotCreateOpen + Path("story.wav") + kCannotCreateClose + "\n");
  EXPECT_EQ(ReadFileBytes(Path("notes.txt")), "my notes");
  EXPECT_EQ(ReadFileBytes(Path("story.wav")), "not a wave file either");
}

TEST_F(OpenOutputFileTest, AppendStartsAtTheEnd) {
  const std::string existing = AsString(MakeImage({1, 2}));
  WriteFileBytes(Path("story.wav"), existing);
  // An empty output path with append set appends to the derived story.wav.
  ASSERT_TRUE(Open("", Path("story.txt"), true, file_).opened);
  const std::vector<std::uint8_t> image = MakeImage({0, 9});
  audio::WriteWave(file_, image.data(), image.size());
  audio::CloseOutputFile(file_);
  // Only the sound after the image's leading zero sample is appended, and the size fields already
  // match after closing without PatchWaveHeader.
  EXPECT_EQ(ReadFileBytes(Path("story.wav")),
            audiotest::WithSizeFields(existing + audiotest::SampleBytes({9})));
}

}  // namespace
