#include "reading/LatinWords.h"

#include <algorithm>
#include <vector>

#include "reading/LatinEndings.h"
#include "reading/ReadWords.h"
#include "text/Morae.h"
#include "text/Normalise.h"
#include "text/Utf8.h"

namespace kana {
namespace {

// Readings where SKK's first katakana candidate is wrong for ordinary text,
// or where it has none; and the capitals that are said as a word.
struct CorrectedReading {
  std::string_view word;
  std::string_view katakana;
};
constexpr CorrectedReading kCorrectedReadings[] = {
    {"java", "ジャバ"},       {"nasa", "ナサ"},     {"email", "イーメール"},
    {"wifi", "ワイファイ"},   {"git", "ギット"},    {"github", "ギットハブ"},
    {"ubuntu", "ウブントゥ"}, {"youtube", "ユーチューブ"}, {"iphone", "アイフォーン"},
    // Names and words of everyday computing that SKK lacks.
    {"app", "アップ"},            {"gmail", "ジーメール"},       {"tiktok", "ティックトック"},
    {"spotify", "スポティファイ"}, {"whatsapp", "ワッツアップ"},   {"kindle", "キンドル"},
    {"uber", "ウーバー"},          {"tesla", "テスラ"},           {"reddit", "レディット"},
    {"discord", "ディスコード"},   {"notion", "ノーション"},     {"figma", "フィグマ"},
    {"docker", "ドッカー"},        {"react", "リアクト"},         {"kotlin", "コトリン"},
    {"postgresql", "ポストグレスキューエル"}, {"mongodb", "モンゴディービー"},
    // Capitals said as a word, and one to spell that would be cut as Io + T.
    {"ram", "ラム"},    {"sim", "シム"},     {"pin", "ピン"},    {"json", "ジェイソン"},
    {"yaml", "ヤムル"}, {"saas", "サース"}, {"iot", "アイオーティー"},
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

char LowerCase(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = LowerCase(c);
  return lower;
}

// A key that is a Latin word: letters, with ' or - only inside.
bool IsLatinKey(std::string_view key) {
  if (key.empty() || !IsAsciiLetter(key.front()) || !IsAsciiLetter(key.back())) return false;
  for (char c : key) {
    if (!IsAsciiLetter(c) && c != '-' && c != '\'') return false;
  }
  return true;
}

// EUC-JP katakana (row 5) and the long-vowel mark as UTF-8; nothing when the
// candidate holds anything else. Checked before anything is built: most
// candidates that are not katakana fail on their first character.
bool IsEucJpKatakanaPair(unsigned char lead, unsigned char trail, bool first) {
  return (lead == 0xA5 && trail >= 0xA1 && trail <= 0xF6) || (lead == 0xA1 && trail == 0xBC && !first);
}

std::optional<std::string> KatakanaFromEucJp(std::string_view candidate) {
  if (candidate.size() < 2 || candidate.size() % 2 != 0) return std::nullopt;
  for (std::size_t at = 0; at < candidate.size(); at += 2) {
    if (!IsEucJpKatakanaPair(static_cast<unsigned char>(candidate[at]),
                             static_cast<unsigned char>(candidate[at + 1]), at == 0)) {
      return std::nullopt;
    }
  }
  std::string katakana;
  katakana.reserve(candidate.size() / 2 * 3);
  for (std::size_t at = 0; at < candidate.size(); at += 2) {
    const auto trail = static_cast<unsigned char>(candidate[at + 1]);
    // ァ (U+30A1) .. ヶ (U+30F6) and ー (U+30FC) are all E3 82 xx or E3 83 xx.
    const char32_t code = candidate[at] == '\xA1' ? U'\u30FC' : U'\u30A1' + (trail - 0xA1);
    katakana += '\xE3';
    katakana += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    katakana += static_cast<char>(0x80 | (code & 0x3F));
  }
  return katakana;
}

// The first candidate of "/cand1/cand2;note/" that is all katakana.
std::optional<std::string> FirstKatakanaCandidate(std::string_view candidates) {
  while (!candidates.empty()) {
    const std::size_t end = candidates.find('/');
    std::string_view candidate = candidates.substr(0, end);
    candidate = candidate.substr(0, candidate.find(';'));
    if (std::optional<std::string> katakana = KatakanaFromEucJp(candidate)) return katakana;
    if (end == std::string_view::npos) break;
    candidates.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<std::string> LookUp(const LatinDictionary& dictionary, std::string_view word) {
  const std::string lower = Lower(word);
  if (std::optional<std::string_view> corrected = CorrectedLatinReading(lower)) return std::string(*corrected);
  if (std::optional<std::string> katakana = SkkKatakana(dictionary, lower)) return katakana;
  // A word also written with a hyphen (wi-fi, e-mail) is the word without it.
  if (lower.find('-') == std::string::npos) return std::nullopt;
  std::string joined;
  for (char c : lower) {
    if (c != '-') joined.push_back(c);
  }
  if (std::optional<std::string_view> corrected = CorrectedLatinReading(joined)) return std::string(*corrected);
  return SkkKatakana(dictionary, joined);
}

int CompareLetters(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t at = 0; at < common; ++at) {
    const char a = LowerCase(left[at]);
    const char b = LowerCase(right[at]);
    if (a != b) return a < b ? -1 : 1;
  }
  return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

std::string_view KeyOf(const LatinDictionary& dictionary, const LatinDictionary::Entry& entry) {
  return std::string_view(dictionary.skk).substr(entry.key, entry.keyLength);
}

// Full-width letters, hyphens and apostrophes as ASCII; nothing for any
// other character.
std::optional<std::string> AsciiWord(std::string_view fullWidth) {
  std::string ascii;
  for (std::size_t at = 0; at < fullWidth.size();) {
    const Utf8Char c = DecodeUtf8(fullWidth, at);
    at += c.length;
    if (c.code >= U'Ａ' && c.code <= U'Ｚ') {
      ascii.push_back(static_cast<char>('A' + (c.code - U'Ａ')));
    } else if (c.code >= U'ａ' && c.code <= U'ｚ') {
      ascii.push_back(static_cast<char>('a' + (c.code - U'ａ')));
    } else if (c.code == U'－' || c.code == U'‐' || c.code == U'-') {
      ascii.push_back('-');
    } else if (c.code == U'’' || c.code == U'＇' || c.code == U'\'') {
      ascii.push_back('\'');
    } else {
      return std::nullopt;
    }
  }
  return ascii;
}

bool IsCapitalsWord(std::string_view word) {
  for (char c : word) {
    if (!IsUpper(c)) return false;
  }
  return !word.empty();
}

// The parts of a word joined at hyphens and case changes: PowerPoint,
// e-mail, HTTPServer (HTTP + Server), iPhone.
std::vector<std::string_view> SplitJoinedWord(std::string_view word) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= word.size(); ++at) {
    const bool end = at == word.size() || word[at] == '-' || word[at] == '\'';
    const bool caseChange =
        !end && at > start &&
        ((IsUpper(word[at]) && IsLower(word[at - 1])) ||
         (IsUpper(word[at]) && IsUpper(word[at - 1]) && at + 1 < word.size() && IsLower(word[at + 1])));
    if (end || caseChange) {
      if (at > start) parts.push_back(word.substr(start, at - start));
      start = end ? at + 1 : at;
    }
  }
  return parts;
}

std::string Spelled(std::string_view letters) {
  // The letter names are the dictionary's, for letters as it writes them.
  std::optional<Word> spelled = SpellLatin(NormaliseText(letters).text);
  return spelled ? spelled->pronunciation : std::string();
}

// A word the list lacks, read from the word it is made from (settings,
// tagging, youtuber).
std::optional<std::string> ReadDerived(const LatinDictionary& dictionary, std::string_view lowerCaseWord) {
  return ReadWithEnding(lowerCaseWord, [&dictionary](std::string_view base) { return LookUp(dictionary, base); });
}

// A joined word read part by part: letters and short capitals spelled, the
// rest looked up; nothing unless every part is read and one is a word.
std::optional<std::string> ReadByParts(const LatinDictionary& dictionary, std::string_view word) {
  const std::vector<std::string_view> parts = SplitJoinedWord(word);
  if (parts.size() < 2) return std::nullopt;
  std::string katakana;
  bool foundWord = false;
  for (std::string_view part : parts) {
    const bool spelled = part.size() == 1 || (IsCapitalsWord(part) && part.size() <= 4);
    std::optional<std::string> reading = spelled ? std::nullopt : LookUp(dictionary, part);
    if (!reading && !spelled) reading = ReadDerived(dictionary, Lower(part));
    if (reading) {
      foundWord = true;
    } else if (spelled) {
      reading = Spelled(part);
    } else {
      return std::nullopt;
    }
    katakana += *reading;
  }
  if (!foundWord) return std::nullopt;
  return katakana;
}

// Two words SKK has, written as one: smartphone スマートフォン, username,
// hashtags. The first part of four letters or more (a shorter one is
// mostly a prefix or a chance match: new-, mad-), the second of three; the
// longest first part wins.
std::optional<std::string> ReadCompound(const LatinDictionary& dictionary, std::string_view word) {
  constexpr std::size_t kShortestFirst = 4;
  constexpr std::size_t kShortestSecond = 3;
  if (word.size() < kShortestFirst + kShortestSecond) return std::nullopt;
  for (std::size_t cut = word.size() - kShortestSecond; cut >= kShortestFirst; --cut) {
    const std::optional<std::string> left = LookUp(dictionary, word.substr(0, cut));
    if (!left) continue;
    std::optional<std::string> right = LookUp(dictionary, word.substr(cut));
    if (!right) right = ReadDerived(dictionary, word.substr(cut));
    if (right) return *left + *right;
  }
  return std::nullopt;
}

// The vowel a mora ends in: a i u e o, or 0 for ン, ッ and ー.
char VowelOf(std::string_view mora) {
  static constexpr std::string_view kRows[] = {
      "アカサタナハマヤラワガザダバパァャヮ", "イキシチニヒミリギジヂビピィ",
      "ウクスツヌフムユルグズヅブプゥュヴ", "エケセテネヘメレゲゼデベペェ",
      "オコソトノホモヨロヲゴゾドボポォョ"};
  static constexpr char kVowels[] = {'a', 'i', 'u', 'e', 'o'};
  if (mora.empty()) return 0;
  // The last kana of the mora says its vowel (キャ ends in ャ).
  std::size_t last = 0;
  for (std::size_t at = 0; at < mora.size();) {
    last = at;
    at += DecodeUtf8(mora, at).length;
  }
  const std::string_view kana = mora.substr(last);
  for (int row = 0; row < 5; ++row) {
    if (kRows[row].find(kana) != std::string_view::npos) return kVowels[row];
  }
  return 0;
}

// イ after a, e, o or u (アイ, エイ), ウ after a, o or u, and a vowel after
// the same vowel: the pitch does not fall right after the first half.
bool IsSecondHalfOfLongVowel(std::string_view before, std::string_view mora) {
  const char previous = VowelOf(before);
  if (previous == 0) return false;
  if (mora == "イ") return previous != 'i';
  if (mora == "ウ") return previous == 'a' || previous == 'o' || previous == 'u';
  if (mora == "ア") return previous == 'a';
  if (mora == "エ") return previous == 'e';
  if (mora == "オ") return previous == 'o';
  return false;
}

}  // namespace

std::optional<std::string_view> CorrectedLatinReading(std::string_view lowerCaseWord) {
  for (const CorrectedReading& row : kCorrectedReadings) {
    if (row.word == lowerCaseWord) return row.katakana;
  }
  return std::nullopt;
}

LatinDictionary ReadSkkLatinWords(std::string eucJp) {
  LatinDictionary dictionary;
  dictionary.skk = std::move(eucJp);
  const std::string_view skk = dictionary.skk;
  if (skk.size() > UINT32_MAX) return {};
  for (std::size_t lineStart = 0; lineStart < skk.size();) {
    std::size_t lineEnd = skk.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = skk.size();
    const std::string_view line = skk.substr(lineStart, lineEnd - lineStart);
    const std::size_t keyEnd = !line.empty() && IsAsciiLetter(line.front()) ? line.find(" /") : std::string_view::npos;
    if (keyEnd != std::string_view::npos && IsLatinKey(line.substr(0, keyEnd))) {
      const LatinDictionary::Entry entry{static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(keyEnd),
                                         static_cast<std::uint32_t>(lineStart + keyEnd + 2),
                                         static_cast<std::uint32_t>(line.size() - keyEnd - 2)};
      const std::string_view key = line.substr(0, keyEnd);
      const bool capitals = std::any_of(key.begin(), key.end(), IsUpper);
      (capitals ? dictionary.otherEntries : dictionary.lowerCaseEntries).push_back(entry);
    }
    lineStart = lineEnd + 1;
  }
  // SKK files keep their entries sorted; sorting is only for one that does not.
  const auto inByteOrder = [&dictionary](const LatinDictionary::Entry& left, const LatinDictionary::Entry& right) {
    return KeyOf(dictionary, left) < KeyOf(dictionary, right);
  };
  if (!std::is_sorted(dictionary.lowerCaseEntries.begin(), dictionary.lowerCaseEntries.end(), inByteOrder)) {
    std::stable_sort(dictionary.lowerCaseEntries.begin(), dictionary.lowerCaseEntries.end(), inByteOrder);
  }
  std::stable_sort(dictionary.otherEntries.begin(), dictionary.otherEntries.end(),
                   [&dictionary](const LatinDictionary::Entry& left, const LatinDictionary::Entry& right) {
                     return CompareLetters(KeyOf(dictionary, left), KeyOf(dictionary, right)) < 0;
                   });
  return dictionary;
}

std::optional<std::string> SkkKatakana(const LatinDictionary& dictionary, std::string_view word) {
  // Keys are compared without regard to case. The lower-case entry is the
  // ordinary word (aids), before any in capitals (AIDS).
  for (const std::vector<LatinDictionary::Entry>* entries : {&dictionary.lowerCaseEntries, &dictionary.otherEntries}) {
    auto entry = std::lower_bound(entries->begin(), entries->end(), word,
                                  [&dictionary](const LatinDictionary::Entry& candidate, std::string_view wanted) {
                                    return CompareLetters(KeyOf(dictionary, candidate), wanted) < 0;
                                  });
    for (; entry != entries->end() && CompareLetters(KeyOf(dictionary, *entry), word) == 0; ++entry) {
      const std::string_view candidates =
          std::string_view(dictionary.skk).substr(entry->candidates, entry->candidatesLength);
      std::optional<std::string> katakana = FirstKatakanaCandidate(candidates);
      // A short key whose reading is far longer than its letters is an
      // abbreviation read out in full (db データベース, ps ポストスクリプト,
      // gui): a reader spells it.
      if (katakana && word.size() <= 3 && CountMorae(*katakana) > 2 * static_cast<int>(word.size())) continue;
      if (katakana) return katakana;
    }
  }
  return std::nullopt;
}

std::optional<Word> ReadLatinWord(const LatinDictionary& dictionary, std::string_view fullWidth) {
  const std::optional<std::string> word = AsciiWord(fullWidth);
  if (!word || word->empty()) return std::nullopt;
  std::optional<std::string> katakana;
  if (IsCapitalsWord(*word) && word->size() <= 4) {
    // PC, NHK, API are spelled; the few said as words are corrections.
    if (std::optional<std::string_view> corrected = CorrectedLatinReading(Lower(*word))) {
      katakana = std::string(*corrected);
    }
  } else if (word->size() > 1) {
    katakana = LookUp(dictionary, *word);
    // A contraction before its parts: let's is レッツ, not レット + エス.
    if (!katakana && word->find('\'') != std::string::npos) katakana = ReadDerived(dictionary, Lower(*word));
    if (!katakana) katakana = ReadByParts(dictionary, *word);
    const bool hyphenated = word->find('-') != std::string::npos;
    if (!katakana && !hyphenated) katakana = ReadDerived(dictionary, Lower(*word));
    if (!katakana && !hyphenated) katakana = ReadCompound(dictionary, Lower(*word));
  }
  if (!katakana) return std::nullopt;
  Word read;
  read.wordClass = WordClass::Noun;
  read.surface = std::string(fullWidth);
  read.partOfSpeech = "名詞";
  read.morae = CountMorae(*katakana);
  read.accent = LoanwordAccent(*katakana);
  read.pronunciation = std::move(*katakana);
  return read;
}

int LoanwordAccent(std::string_view katakana) {
  const std::vector<std::string_view> morae = SplitMorae(katakana);
  const int count = static_cast<int>(morae.size());
  if (count == 0) return 0;
  if (count <= 2) return 1;
  int nucleus = count - 2;  // 1-based: the third mora from the end
  while (nucleus > 1 && (IsSpecialMora(morae[nucleus - 1]) ||
                         IsSecondHalfOfLongVowel(morae[nucleus - 2], morae[nucleus - 1]))) {
    --nucleus;
  }
  return nucleus;
}

}  // namespace kana
