#include <string_view>

#include "phrases/AccentPhrase.h"
#include "text/Morae.h"
#include "text/Utf8.h"

namespace kana {
namespace {

// The F rule a particle takes after a word of the given part of speech:
// its rules read "動詞%F2@1/形容詞%F4@-2"; empty when none names it.
std::string_view FRuleAfter(std::string_view rules, std::string_view partOfSpeech) {
  std::size_t start = 0;
  while (start < rules.size()) {
    std::size_t end = rules.find('/', start);
    if (end == std::string_view::npos) end = rules.size();
    const std::string_view entry = rules.substr(start, end - start);
    const std::size_t percent = entry.find('%');
    if (percent != std::string_view::npos && entry.substr(0, percent) == partOfSpeech) {
      return entry.substr(percent + 1);
    }
    start = end + 1;
  }
  return {};
}

Pause Stronger(Pause a, Pause b) { return static_cast<int>(a) >= static_cast<int>(b) ? a : b; }

// A verb's own ending: a dependent verb on the verb's stem (開けなさい,
// 落としちゃった, 少なすぎる), and ん before だ (行くんだって). After て a
// dependent verb (食べて/いる) keeps its own phrase, as the reference readers say it.
bool EndsVerb(const Word& previous, const Word& word) {
  if (word.wordClass != WordClass::Dependent) return false;
  if (word.partOfSpeech == "動詞" || word.partOfSpeech == "形容詞") {  // 少なすぎる, 分かりやすい
    // ちゃい and じゃい are ちゃう's own stem, which the analysis cuts as ちゃ + いる (食べちゃいます).
    const bool chauStem = previous.partOfSpeech == "助詞" && (previous.surface == "ちゃ" || previous.surface == "じゃ") &&
                          word.surface == "い";
    return previous.partOfSpeech == "動詞" || previous.partOfSpeech == "形容詞" ||
           previous.partOfSpeech == "助動詞" || chauStem;
  }
  return word.surface == "ん" && previous.partOfSpeech == "動詞";
}

// A number, or a word of the dictionary that counts (三つ, １つ).
bool IsCount(const Word& word) {
  constexpr std::u32string_view kNumerals = U"０１２３４５６７８９〇一二三四五六七八九十百千万億";
  if (word.wordClass == WordClass::Number) return true;
  return !word.surface.empty() && kNumerals.find(DecodeUtf8(word.surface, 0).code) != std::u32string_view::npos;
}

// Nouns that bound a number and are said with it: 3人以上, 5分以内, 三つ以上.
// (前 and 後 keep their own phrase: 一週間/前.)
bool BoundsNumber(const Word& previous, const Word& word) {
  constexpr std::string_view kBounds[] = {"以上", "以下", "以内", "未満", "以降", "以前", "以後", "余り"};
  if (word.partOfSpeech != "名詞" || !IsCount(previous)) return false;
  for (std::string_view bound : kBounds) {
    if (word.surface == bound) return true;
  }
  return false;
}

bool JoinsPhrase(const Word& previous, const Word& word) {
  if (word.wordClass == WordClass::Particle || word.wordClass == WordClass::Suffix) return true;
  if (BoundsNumber(previous, word)) return true;
  if (EndsVerb(previous, word)) return true;
  if (previous.wordClass == WordClass::Prefix) return true;
  // Nouns run together into one compound, and so does a number with the
  // noun it counts (10バイト is じゅうば'いと).
  return word.wordClass == WordClass::Noun &&
         (previous.wordClass == WordClass::Noun || previous.wordClass == WordClass::Number);
}

struct PhraseBuilder {
  std::vector<AccentPhrase> phrases;
  const Word* previous = nullptr;  // the last word of the open phrase

  void Start(const Word& word) {
    AccentPhrase phrase;
    phrase.pronunciation = word.pronunciation;
    phrase.morae = word.morae;
    phrase.accent = word.accent;
    phrase.startsWithDependent = word.wordClass == WordClass::Dependent;
    phrases.push_back(std::move(phrase));
  }

  void Join(const Word& word) {
    AccentPhrase& phrase = phrases.back();
    std::string_view rule;
    if (BoundsNumber(*previous, word)) {
      rule = word.chainRule;
    } else if (word.wordClass == WordClass::Particle || word.wordClass == WordClass::Dependent) {
      // An auxiliary conjugates like a verb, and takes a verb's rule.
      rule = FRuleAfter(word.chainRule, previous->partOfSpeech);
      if (rule.empty() && previous->partOfSpeech == "助動詞") rule = FRuleAfter(word.chainRule, "動詞");
      if (rule.empty()) rule = "F1";
    } else if (previous->wordClass == WordClass::Prefix) {
      rule = previous->chainRule;
    } else {
      rule = word.chainRule;
    }
    phrase.accent = JoinedAccent(phrase.morae, phrase.accent, word, rule);
    phrase.pronunciation += word.pronunciation;
    phrase.morae += word.morae;
  }

  void Add(const Word& word) {
    if (word.pause != Pause::None) {
      if (!phrases.empty()) phrases.back().pauseAfter = Stronger(phrases.back().pauseAfter, word.pause);
      previous = nullptr;
      return;
    }
    if (word.endsPhrase) previous = nullptr;
    if (word.morae == 0) return;
    if (previous != nullptr && JoinsPhrase(*previous, word)) {
      Join(word);
    } else {
      Start(word);
    }
    phrases.back().lastSurface = word.surface;
    phrases.back().lastPartOfSpeech = word.partOfSpeech;
    previous = &word;
  }
};

}  // namespace

std::vector<AccentPhrase> JoinAccentPhrases(const std::vector<Word>& words) {
  PhraseBuilder builder;
  for (const Word& word : words) builder.Add(word);
  // The pitch cannot fall right after ー, ン or ッ: the rules that place the
  // nucleus by counting morae may land there, and the fall comes a mora
  // earlier (へーきん'ふか is said へーき'んふか).
  for (AccentPhrase& phrase : builder.phrases) {
    if (phrase.accent < 2) continue;
    const std::vector<std::string_view> morae = SplitMorae(phrase.pronunciation);
    while (phrase.accent > 1 && static_cast<std::size_t>(phrase.accent) <= morae.size() &&
           IsSpecialMora(morae[static_cast<std::size_t>(phrase.accent - 1)])) {
      --phrase.accent;
    }
  }
  return std::move(builder.phrases);
}

}  // namespace kana
