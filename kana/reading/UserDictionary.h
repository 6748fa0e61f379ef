// The user's own words: surface<TAB>notation lines that override the
// analysis where the surface stands as a word of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reading/Word.h"

namespace kana {

struct UserDictionary {
  // Words by their (normalised) surface.
  std::unordered_map<std::string, Word> bySurface;
  // For each first character of a surface, the byte lengths of the surfaces
  // that start with it, longest first: a place in a text is matched by
  // looking up one piece of each length, however many words share it.
  std::unordered_map<std::string, std::vector<std::size_t>> lengthsByFirstCharacter;
  bool Empty() const { return bySurface.empty(); }
};

// Adds the lines of one file; returns a message for every line that was
// skipped ("line 3: no tab between the surface and the notation"). Empty
// lines and lines starting with # are comments.
std::vector<std::string> AddUserWords(UserDictionary& dictionary, std::string_view fileText);

// A piece of normalised text: text to analyse, or one of the user's words.
// A user's word found in a text: its bytes there, and its entry.
struct UserWordAt {
  std::size_t begin = 0;
  std::size_t end = 0;
  const Word* word = nullptr;
};

// Every user word in the text from left to right, the longest one that
// matches at a place first. With `boundaries` (one flag for each byte of the
// text and one for its end), a word is found only where both its ends are
// word boundaries: 値 in 値を, not in 値段 or 価値.
std::vector<UserWordAt> FindUserWords(const UserDictionary& dictionary, std::string_view text,
                                      const std::vector<bool>& boundaries = {});

}  // namespace kana
