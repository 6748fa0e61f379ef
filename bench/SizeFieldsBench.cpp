// The cost of one update of the output file's size fields, the two small
// writes that follow every phrase and every pause written, on a real file.
// bench/size_fields_cost.sh sets it against a long render.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/OutputFile.h"
#include "audio/SizeFields.h"
#include "audio/WriteWave.h"

namespace {

void BM_UpdateSizeFields(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "yomiage-size-fields-bench.wav";
  std::string outputPath = path.string();
  audio::OutputFile file;
  if (!audio::OpenOutputFile(outputPath, "", false, file)) {
    state.SkipWithError("cannot create the file");
    return;
  }
  // A header and ten seconds of sound, as a render would have written them.
  const std::vector<std::uint8_t> image(44 + 160000, 0);
  audio::WriteWave(file, image.data(), image.size());
  for (auto _ : state) audio::UpdateSizeFields(file);
  audio::CloseOutputFile(file);
  std::filesystem::remove(path);
}
BENCHMARK(BM_UpdateSizeFields);

}  // namespace

BENCHMARK_MAIN();
