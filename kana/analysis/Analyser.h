// Morphological analysis with MeCab and the dictionary it is given.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Morpheme.h"

namespace kana {

struct Analyser;
struct CloseAnalyser {
  void operator()(Analyser* analyser) const;
};
using AnalyserHandle = std::unique_ptr<Analyser, CloseAnalyser>;

// The settings MeCab needs beside a dictionary that ships none.
extern const std::string_view kDictionarySettings;

struct OpenedAnalyser {
  AnalyserHandle analyser;  // null on failure
  std::string error;        // why, in MeCab's words
};

// Loads the dictionary folder (memory-mapped, not copied).
OpenedAnalyser OpenAnalyser(const std::string& dictionaryFolder);

// The morphemes of a text that holds no NUL.
std::vector<Morpheme> Analyse(Analyser& analyser, std::string_view text);

}  // namespace kana
