/*
 * Builds Word values. MakeWord counts morae from the pronunciation and keeps the accent within the
 * word; PauseWord makes a punctuation word with only a pause and a surface.
 */
#include "reading/Word.h"

#include "text/Morae.h"

namespace kana {

Word MakeWord(WordClass wordClass, std::string surface, std::string pronunciation, int accent,
              std::string partOfSpeech, std::string chainRule) {
  Word word;
  word.wordClass = wordClass;
  word.surface = std::move(surface);
  word.partOfSpeech = std::move(partOfSpeech);
  // The morae are counted before the pronunciation is moved into the word.
  word.morae = CountMorae(pronunciation);
  word.pronunciation = std::move(pronunciation);
  // An accent past the last mora falls on the last one: accent 5 on a word of 3 morae becomes 3.
  word.accent = accent > word.morae ? word.morae : accent;
  word.chainRule = std::move(chainRule);
  return word;
}

Word PauseWord(Pause pause, std::string surface) {
  Word word;
  word.pause = pause;
  word.surface = std::move(surface);
  return word;
}

}  // namespace kana
