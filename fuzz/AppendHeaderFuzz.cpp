// Appending (-a) onto a file of any content. The file is taken only when its
// header is of the program's own layout and format; then one phrase goes on
// its end and the size fields describe the file. Any other file stays byte
// for byte as it was, and the run goes to the derived name.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "audio/OutputFile.h"
#include "audio/WaveFormat.h"
#include "audio/WriteWave.h"
#include "audio/PatchWaveHeader.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed at its end.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "yomiage-append-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { fs::remove_all(Folder()); });
    return fs::path(pattern);
  }();
  return folder;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Field(const std::string& bytes, std::size_t offset) {
  return audio::ReadLe32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path target = Folder() / "target.wav";
  const fs::path derived = Folder() / "story.wav";
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::ofstream(target, std::ios::binary | std::ios::trunc).write(original.data(), original.size());
  fs::remove(derived);

  std::string outputPath = target.string();
  audio::OutputFile file;
  // The derived name is free and creatable, so one of the two always opens.
  FUZZ_CHECK(audio::OpenOutputFile(outputPath, (Folder() / "story.txt").string(), true, file));
  const bool taken = outputPath == target.string();

  // One phrase: a header of the program's format and three samples.
  std::array<std::uint8_t, audio::kWaveHeaderBytes + 6> image{};
  const auto header = audio::CanonicalWaveHeader();
  std::copy(header.begin(), header.end(), image.begin());
  audio::WriteLe32(image.data() + audio::kRiffSizeOffset, image.size() - 8);
  audio::WriteLe32(image.data() + audio::kDataSizeOffset, 6);
  image[45] = 1;
  image[47] = 2;
  image[49] = 3;
  audio::WriteWave(file, image.data(), image.size());
  audio::PatchWaveHeader(file);
  audio::CloseOutputFile(file);

  const std::string written = ReadAll(taken ? target : derived);
  FUZZ_CHECK(written.size() >= audio::kWaveHeaderBytes);
  FUZZ_CHECK(audio::CanonicalWaveRate(reinterpret_cast<const std::uint8_t*>(written.data())).has_value());
  FUZZ_CHECK(Field(written, audio::kRiffSizeOffset) == written.size() - 8);
  FUZZ_CHECK(Field(written, audio::kDataSizeOffset) == written.size() - audio::kWaveHeaderBytes);
  if (taken && !original.empty()) {
    // The file keeps its samples and gains the phrase's sound after them.
    FUZZ_CHECK(written.size() == original.size() + 6);
    FUZZ_CHECK(written.compare(audio::kWaveHeaderBytes, original.size() - audio::kWaveHeaderBytes,
                               original, audio::kWaveHeaderBytes) == 0);
  }
  if (!taken) FUZZ_CHECK(ReadAll(target) == original);
  return 0;
}
