/*
 * Turns surface<TAB>notation lines into noun entries and finds those entries again in a text.
 * AddUserWords normalises each surface, reads its notation with ParseNotation into a katakana
 * pronunciation and an accent, and stores the word in bySurface. It also files the surface's byte
 * length, kept in descending order, under its first character in lengthsByFirstCharacter.
 * FindUserWords walks a text, tries the lengths filed for the character at each boundary, longest
 * first, against bySurface, and jumps past the first hit. Both maps must stay in step: every
 * surface in bySurface has its length listed under its first character.
 */
#include "reading/UserDictionary.h"

#include <algorithm>
#include <functional>

#include "text/Morae.h"
#include "text/KanaForms.h"
#include "text/Normalise.h"
#include "text/Utf8.h"

namespace kana {
namespace {

// The result of reading one notation; an empty problem means the pronunciation and accent can be
// used.
struct ParsedNotation {
  std::string pronunciation;
  int accent = 0;
  std::string problem;
};

// A word's notation: kana and ー, at most one ' after the nucleus, _ marks
// (whispering is decided again when the word is written).
ParsedNotation ParseNotation(std::string_view notation) {
  ParsedNotation parsed;
  for (std::size_t at = 0; at < notation.size();) {
    const Utf8Char c = DecodeUtf8(notation, at);
    at += c.length;
    if (c.code == U'_') continue;
    if (c.code == U'\'') {
      // A second ', or a ' before any kana, is refused; since the pronunciation is not empty by
      // then, the accent counted from it is at least 1, so 0 still means no ' seen.
      if (parsed.accent != 0 || parsed.pronunciation.empty()) {
        parsed.problem = "the notation must have at most one ' after a kana";
        return parsed;
      }
      // The accent is the number of morae before the '. The kana are turned to katakana first,
      // because small kana only join the mora before them in katakana: "きょ'う" gives キョ, one mora,
      // so accent 1.
      parsed.accent = CountMorae(ToKatakana(parsed.pronunciation));
      continue;
    }
    if (!IsHiragana(c.code) && !IsKatakana(c.code) && c.code != U'ー') {
      parsed.problem = "the notation may hold only kana, ー, ' and _";
      return parsed;
    }
    AppendUtf8(parsed.pronunciation, c.code);
  }
  if (parsed.pronunciation.empty()) parsed.problem = "the notation is empty";
  // The pronunciation is still turned to katakana when a problem is set; the caller skips such a
  // line anyway.
  parsed.pronunciation = ToKatakana(parsed.pronunciation);
  return parsed;
}

// The bytes of the surface's first character, the key under which its length is filed; a byte that
// starts no character gives a one-byte key.
std::string_view FirstCharacterBytes(std::string_view text) {
  return text.substr(0, DecodeUtf8(text, 0).length);
}

}  // namespace

std::vector<std::string> AddUserWords(UserDictionary& dictionary, std::string_view fileText) {
  std::vector<std::string> problems;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < fileText.size()) {
    std::size_t end = fileText.find('\n', start);
    if (end == std::string_view::npos) end = fileText.size();
    std::string_view line = fileText.substr(start, end - start);
    // The position moves past the newline; for a last line without one this passes the end and
    // stops the loop.
    start = end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A byte-order mark is removed only from the first line.
    if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (line.empty() || line.starts_with('#')) continue;
    const auto skip = [&](std::string_view why) {
      problems.push_back("line " + std::to_string(lineNumber) + ": " + std::string(why));
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      skip("no tab between the surface and the notation");
      continue;
    }
    // The surface is normalised as the analysed text is, so that FindUserWords can compare bytes
    // directly.
    const std::string surface = NormaliseText(line.substr(0, tab)).text;
    std::string_view notation = line.substr(tab + 1);
    while (notation.ends_with(' ') || notation.ends_with('\t')) notation.remove_suffix(1);
    if (surface.empty()) {
      skip("the surface is empty");
      continue;
    }
    // A byte that made no character was read as U+FFFD.
    if (!IsValidUtf8(line) || line.find("\xEF\xBF\xBD") != std::string_view::npos) {
      skip("the line holds a byte that is no text");
      continue;
    }
    const ParsedNotation parsed = ParseNotation(notation);
    if (!parsed.problem.empty()) {
      skip(parsed.problem);
      continue;
    }
    Word word;
    word.wordClass = WordClass::Noun;
    word.surface = surface;
    word.partOfSpeech = "名詞";
    word.pronunciation = parsed.pronunciation;
    word.morae = CountMorae(parsed.pronunciation);
    word.accent = parsed.accent;
    // A later line for the same surface replaces the earlier one.
    std::vector<std::size_t>& lengths =
        dictionary.lengthsByFirstCharacter[std::string(FirstCharacterBytes(surface))];
    // With std::greater the lengths stay longest first. For {9, 3} and a new length 6, the search
    // stops at 3 and 6 goes before it, giving {9, 6, 3}. A length already present is not added
    // twice.
    const auto longer = std::lower_bound(lengths.begin(), lengths.end(), surface.size(),
                                         std::greater<std::size_t>());
    if (longer == lengths.end() || *longer != surface.size()) lengths.insert(longer, surface.size());
    // A repeated surface has the same length, so its list needs no change.
    dictionary.bySurface.insert_or_assign(surface, std::move(word));
  }
  return problems;
}

std::vector<UserWordAt> FindUserWords(const UserDictionary& dictionary, std::string_view text,
                                      const std::vector<bool>& boundaries) {
  std::vector<UserWordAt> found;
  if (dictionary.Empty()) return found;
  // With no flags every position counts as a boundary; with flags, a position past their end never
  // does.
  const auto isBoundary = [&](std::size_t at) { return boundaries.empty() || (at < boundaries.size() && boundaries[at]); };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = DecodeUtf8(text, at).length;
    // The first-character lookup happens only where a word may start.
    const auto lengths = isBoundary(at) ? dictionary.lengthsByFirstCharacter.find(std::string(text.substr(at, length)))
                                        : dictionary.lengthsByFirstCharacter.end();
    const Word* match = nullptr;
    if (lengths != dictionary.lengthsByFirstCharacter.end()) {
      for (std::size_t wordLength : lengths->second) {
        // Lengths that run past the end of the text, or that end off a boundary, are passed over;
        // text.size() - at cannot underflow because at is inside the text.
        if (wordLength > text.size() - at || !isBoundary(at + wordLength)) continue;
        const auto word = dictionary.bySurface.find(std::string(text.substr(at, wordLength)));
        if (word != dictionary.bySurface.end()) {
          match = &word->second;
          break;
        }
      }
    }
    // With no match, the walk moves on by one whole character, so it never stops inside a
    // multi-byte character.
    if (match == nullptr) {
      at += length;
      continue;
    }
    // The entry's surface is exactly the matched piece, so its size is the piece's end.
    found.push_back({at, at + match->surface.size(), match});
    at += match->surface.size();
  }
  return found;
}

}  // namespace kana
