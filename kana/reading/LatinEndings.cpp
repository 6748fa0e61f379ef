/*
 * Reads an English word carrying an ending that the word list lacks: it finds the base through the
 * caller's lookUp and reshapes the base's katakana. ReadWithEnding tries contractions, then plural
 * -s, -ing, -er and -ed, in that order, and returns the first that succeeds. Each reader builds an
 * ordered list of possible bases and takes the first one lookUp knows. It then rewrites the last
 * mora of that base's reading using small tables.
 */
#include "reading/LatinEndings.h"

#include <vector>

#include "text/Morae.h"

namespace kana {
namespace {

std::string_view LastMora(std::string_view katakana) {
  const std::vector<std::string_view> morae = SplitMorae(katakana);
  return morae.empty() ? std::string_view() : morae.back();
}

std::string WithoutLastMora(const std::string& katakana) {
  return katakana.substr(0, katakana.size() - LastMora(katakana).size());
}

struct Base {
  std::string written;   // the base word, found
  std::string katakana;  // its reading
};

// The first of the bases that the word list has.
std::optional<Base> FirstFound(const std::vector<std::string>& candidates, const LookUpLatinWord& lookUp) {
  for (const std::string& written : candidates) {
    // Candidates under two characters are never looked up; the first one lookUp knows wins, so
    // candidate order sets priority.
    if (written.size() < 2) continue;
    if (std::optional<std::string> katakana = lookUp(written)) return Base{written, std::move(*katakana)};
  }
  return std::nullopt;
}

bool EndsInDoubledConsonant(std::string_view word) {
  constexpr std::string_view kVowels = "aeiouy";
  // True when the last two letters are the same consonant, as the gg of tagg; y counts as a vowel
  // here.
  return word.size() >= 2 && word.back() == word[word.size() - 2] && kVowels.find(word.back()) == std::string_view::npos;
}

// A plural or a verb's -s. After a voiceless ending the s is ス, and t/d
// melt into ツ/ズ with it.
std::optional<std::string> ReadPlural(std::string_view word, const LookUpLatinWord& lookUp) {
  // Needs at least four letters and a final s, but not ss, us or is, so words such as boss, bus
  // and this are left alone.
  if (word.size() < 4 || word.back() != 's' || word.ends_with("ss") || word.ends_with("us") ||
      word.ends_with("is")) {
    return std::nullopt;
  }
  // Candidates are tried in order: cities gives citie, citi, city; boxes gives boxe, box.
  std::vector<std::string> candidates = {std::string(word.substr(0, word.size() - 1))};
  if (word.ends_with("es")) candidates.emplace_back(word.substr(0, word.size() - 2));
  if (word.ends_with("ies")) candidates.push_back(std::string(word.substr(0, word.size() - 3)) + "y");
  std::optional<Base> base = FirstFound(candidates, lookUp);
  if (!base) return std::nullopt;
  struct Ending {
    std::string_view letters;  // how the base ends in writing
    std::string_view mora;     // and in its reading
    std::string_view said;     // what that mora becomes
  };
  static constexpr Ending kEndings[] = {
      {"t", "ト", "ツ"},    {"te", "ト", "ツ"},   {"d", "ド", "ズ"},    {"de", "ド", "ズ"},
      {"k", "ク", "クス"},  {"ke", "ク", "クス"}, {"p", "プ", "プス"},  {"pe", "プ", "プス"},
      {"f", "フ", "フス"},  {"fe", "フ", "フス"}, {"ng", "グ", "グス"}, {"th", "ス", "ス"},
  };
  // Both the spelling and the reading must end as listed. If lookUp read cat as キャット, the letter t
  // and the mora ト match, giving キャッ plus ツ, キャッツ. Any other base just takes ズ.
  const std::string_view last = LastMora(base->katakana);
  for (const Ending& ending : kEndings) {
    if (base->written.ends_with(ending.letters) && last == ending.mora) {
      return WithoutLastMora(base->katakana) + std::string(ending.said);
    }
  }
  return base->katakana + "ズ";
}

// A consonant mora of the u row and its i-row and a-row forms, as -ing and
// -er join onto it: タグ タギング, ユーチューブ ユーチューバー.
struct ConsonantMora {
  std::string_view u, i, a;
};
constexpr ConsonantMora kConsonantMorae[] = {
    {"ク", "キ", "カ"}, {"グ", "ギ", "ガ"}, {"プ", "ピ", "パ"}, {"ブ", "ビ", "バ"},   {"ト", "ティ", "タ"},
    {"ド", "ディ", "ダ"}, {"ル", "リ", "ラ"}, {"ム", "ミ", "マ"}, {"フ", "フィ", "ファ"}, {"ス", "シ", "サ"},
    {"ズ", "ジ", "ザ"}, {"ジ", "ジ", "ジャ"}, {"チ", "チ", "チャ"}, {"シュ", "シ", "シャ"},
};

const ConsonantMora* ConsonantEnding(std::string_view katakana) {
  const std::string_view last = LastMora(katakana);
  for (const ConsonantMora& mora : kConsonantMorae) {
    if (mora.u == last) return &mora;
  }
  return nullptr;
}

// The bases of a word with -ing, -er or -ed: tagging tag, coding code,
// youtuber youtube, updated update.
std::vector<std::string> BasesBefore(std::string_view word, std::string_view ending) {
  // Bases come in order: the stem, the stem minus a doubled consonant, then the stem plus e.
  // tagging gives tagg, tag, tagge; coding gives cod, code.
  const std::string_view stem = word.substr(0, word.size() - ending.size());
  std::vector<std::string> bases = {std::string(stem)};
  if (EndsInDoubledConsonant(stem)) bases.emplace_back(stem.substr(0, stem.size() - 1));
  bases.push_back(std::string(stem) + "e");
  return bases;
}

std::optional<std::string> ReadIng(std::string_view word, const LookUpLatinWord& lookUp) {
  // Six letters at least, so the stem has three or more.
  if (word.size() < 6 || !word.ends_with("ing")) return std::nullopt;
  std::optional<Base> base = FirstFound(BasesBefore(word, "ing"), lookUp);
  if (!base) return std::nullopt;
  // A base ending in a listed mora swaps it for the i-row form, so タグ becomes タギング. A base ending
  // in ン takes ニング; any other takes イング.
  if (const ConsonantMora* mora = ConsonantEnding(base->katakana)) {
    return WithoutLastMora(base->katakana) + std::string(mora->i) + "ング";
  }
  if (LastMora(base->katakana) == "ン") return base->katakana + "ニング";
  return base->katakana + "イング";
}

std::optional<std::string> ReadEr(std::string_view word, const LookUpLatinWord& lookUp) {
  if (word.size() < 5 || !word.ends_with("er")) return std::nullopt;
  std::vector<std::string> bases = BasesBefore(word, "er");
  bases.emplace_back(word.substr(0, word.size() - 1));  // youtube + r
  std::optional<Base> base = FirstFound(bases, lookUp);
  if (!base) return std::nullopt;
  // ユーチューブ ends in ブ, so it becomes ユーチュー, バ and ー. A base ending in ン takes ナー; any other ending
  // gives nothing.
  if (const ConsonantMora* mora = ConsonantEnding(base->katakana)) {
    return WithoutLastMora(base->katakana) + std::string(mora->a) + "ー";
  }
  if (LastMora(base->katakana) == "ン") return base->katakana + "ナー";
  return std::nullopt;
}

std::optional<std::string> ReadEd(std::string_view word, const LookUpLatinWord& lookUp) {
  if (word.size() < 5 || !word.ends_with("ed")) return std::nullopt;
  std::vector<std::string> bases = BasesBefore(word, "ed");
  bases.emplace_back(word.substr(0, word.size() - 1));  // update + d
  std::optional<Base> base = FirstFound(bases, lookUp);
  if (!base) return std::nullopt;
  const std::string_view last = LastMora(base->katakana);
  // ト and ド gain a syllable (テッド, デッド), listed voiceless morae add ト, and the rest add ド. If
  // update read アップデート, the result is アップデーテッド.
  if (last == "ト") return WithoutLastMora(base->katakana) + "テッド";
  if (last == "ド") return WithoutLastMora(base->katakana) + "デッド";
  constexpr std::string_view kVoiceless[] = {"ク", "プ", "フ", "ス", "シュ", "チ"};
  for (std::string_view voiceless : kVoiceless) {
    if (last == voiceless) return base->katakana + "ト";
  }
  return base->katakana + "ド";
}

// Contractions, said as katakana writes them; 's is read as a plural is
// (let's レッツ, it's イッツ, John's).
struct Contraction {
  std::string_view written;
  std::string_view katakana;
};
constexpr Contraction kContractions[] = {
    {"don't", "ドント"},     {"can't", "キャント"},     {"won't", "ウォント"},   {"isn't", "イズント"},
    {"aren't", "アーント"},  {"doesn't", "ダズント"},   {"didn't", "ディドント"}, {"wasn't", "ワズント"},
    {"i'm", "アイム"},       {"i'll", "アイル"},        {"i've", "アイブ"},      {"i'd", "アイド"},
    {"you're", "ユーア"},    {"you'll", "ユール"},      {"we're", "ウィーア"},   {"they're", "ゼア"},
};

// Listed contractions are matched first by exact text. Otherwise a word ending in 's is rebuilt
// with a plain s and read as a plural, so john's goes through ReadPlural as johns.
std::optional<std::string> ReadContraction(std::string_view word, const LookUpLatinWord& lookUp) {
  for (const Contraction& contraction : kContractions) {
    if (contraction.written == word) return std::string(contraction.katakana);
  }
  if (word.size() < 4 || !word.ends_with("'s")) return std::nullopt;
  std::string plural(word.substr(0, word.size() - 2));
  plural += 's';
  return ReadPlural(plural, lookUp);
}

}  // namespace

std::optional<std::string> ReadWithEnding(std::string_view lowerCaseWord, const LookUpLatinWord& lookUp) {
  // A word containing an apostrophe goes only to the contraction reader. Table comparisons are
  // exact on lowercase ASCII, so uppercase letters would not match.
  if (lowerCaseWord.find('\'') != std::string_view::npos) return ReadContraction(lowerCaseWord, lookUp);
  if (std::optional<std::string> plural = ReadPlural(lowerCaseWord, lookUp)) return plural;
  if (std::optional<std::string> ing = ReadIng(lowerCaseWord, lookUp)) return ing;
  if (std::optional<std::string> er = ReadEr(lowerCaseWord, lookUp)) return er;
  return ReadEd(lowerCaseWord, lookUp);
}

}  // namespace kana
