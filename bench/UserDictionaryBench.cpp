// Loading a user dictionary of many words that share their first character,
// and finding its words in a line: both should grow with the number of
// words, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "reading/UserDictionary.h"

namespace {

// `count` lines of words that all start with 語, each followed by four kana
// (enough for 200,000 different surfaces), with their notation.
std::string MakeDictionary(std::size_t count) {
  const char* const kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ",
                              "さ", "し", "す", "せ", "そ", "た", "ち", "つ", "て", "と",
                              "な", "に", "ぬ", "ね", "の"};
  constexpr std::size_t kKana = std::size(kana);
  std::string text;
  for (std::size_t index = 0; index < count; ++index) {
    std::string tail;
    for (std::size_t digit = 0, rest = index; digit < 4; ++digit, rest /= kKana) tail += kana[rest % kKana];
    text += "語" + tail + "\tご'" + tail + "\n";
  }
  return text;
}

void BM_AddUserWords(benchmark::State& state) {
  const std::string file = MakeDictionary(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    kana::UserDictionary dictionary;
    benchmark::DoNotOptimize(kana::AddUserWords(dictionary, file));
    benchmark::DoNotOptimize(dictionary.Empty());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddUserWords)->Arg(5000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_FindUserWords(benchmark::State& state) {
  kana::UserDictionary dictionary;
  kana::AddUserWords(dictionary, MakeDictionary(static_cast<std::size_t>(state.range(0))));
  std::string line;
  for (int repeat = 0; repeat < 20; ++repeat) line += "語かきくけこと語ぬねのはひ、";
  for (auto _ : state) benchmark::DoNotOptimize(kana::FindUserWords(dictionary, line));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_FindUserWords)->Arg(5000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
