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

// A stretch of the text that must come out as one word, whatever the
// dictionary would make of it, with the reading it is given.
struct FixedWord {
  std::size_t begin = 0;  // byte offsets in the text
  std::size_t end = 0;
  Morpheme morpheme;      // its surface is taken from the text
};

// The morphemes of a text that holds no NUL; each fixed word is one
// morpheme, analysed in context with the words around it.
std::vector<Morpheme> Analyse(Analyser& analyser, std::string_view text,
                              const std::vector<FixedWord>& fixedWords = {});

}  // namespace kana
