// A word with its reading: what the accent-phrase stage works on.
#pragma once

#include <string>

namespace kana {

// How a word joins the words around it.
enum class WordClass {
  Noun,       // a noun that may form a compound with the next noun
  Number,     // a number, read whole, perhaps with its counter
  Content,    // a verb, adjective, adverb...: starts an accent phrase
  Dependent,  // a dependent noun or verb (こと, いる): starts one too
  Prefix,     // joins the word after it (its P rule)
  Suffix,     // joins the word before it (its C rule)
  Particle,   // particles and auxiliaries: join the word before (F rules)
};

// What a punctuation word stands for: no reading, only a pause.
enum class Pause { None, Comma, Period, Question };

struct Word {
  WordClass wordClass = WordClass::Content;
  Pause pause = Pause::None;
  std::string surface;
  std::string partOfSpeech;   // the dictionary's, which the F rules name
  std::string pronunciation;  // katakana, ー for long vowels
  int morae = 0;
  int accent = 0;             // 0 flat, n: falls after mora n
  std::string chainRule;      // C, P or F rules from the dictionary
  bool endsPhrase = false;    // a mark without reading that closes the phrase (・)
};

// A word with the given reading; its mora count from the pronunciation, its
// nucleus kept inside the word.
Word MakeWord(WordClass wordClass, std::string surface, std::string pronunciation, int accent,
              std::string partOfSpeech = "名詞", std::string chainRule = {});

// A punctuation word: no reading, only a pause.
Word PauseWord(Pause pause, std::string surface);

}  // namespace kana
