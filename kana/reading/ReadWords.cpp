#include "reading/ReadWords.h"

#include <optional>

#include "text/Morae.h"
#include "reading/AddressMarks.h"
#include "reading/LatinNames.h"
#include "reading/LatinWords.h"
#include "reading/NumberRun.h"
#include "reading/SpokenForms.h"
#include "text/KanaForms.h"
#include "text/Utf8.h"

namespace kana {
namespace {

// The dictionary's own names of the letters A to Z.
constexpr std::string_view kLetterNames[26] = {
    "エイ", "ビー", "シー", "ディー", "イー", "エフ", "ジー", "エイチ", "アイ",
    "ジェイ", "ケイ", "エル", "エム", "エヌ", "オー", "ピー", "キュー", "アール",
    "エス", "ティー", "ユー", "ブイ", "ダブリュー", "エックス", "ワイ", "ズィー"};
constexpr std::string_view kDigitNames[10] = {"ゼロ", "イチ", "ニー", "サン", "ヨン",
                                              "ゴー", "ロク", "ナナ", "ハチ", "キュー"};

// Symbols that are read aloud, with their readings and accents.
struct SpokenSymbol {
  std::string_view symbol;
  std::string_view pronunciation;
  int accent;
};
constexpr SpokenSymbol kSpokenSymbols[] = {
    {"％", "パーセント", 3}, {"＆", "アンド", 1}, {"＋", "プラス", 1},
    {"＠", "アット", 1},     {"＝", "イコール", 2}, {"×", "カケル", 2},
    {"÷", "ワル", 1},         {"©", "コピーライト", 4}, {"〒", "ユービン", 0},
    {"№", "ナンバー", 1},
    {"㎡", "ヘーホーメートル", 5}, {"㎥", "リッポーメートル", 5}, {"㎠", "ヘーホーセンチメートル", 7},
    {"㎢", "ヘーホーキロメートル", 7}, {"㎟", "ヘーホーミリメートル", 7}, {"㎤", "リッポーセンチメートル", 7},
};

// Marks a reader voices as a pause: sentence ends, commas, and the marks
// that set words apart (an aside in brackets, a colon, a dash, dots).
struct PauseMark {
  char32_t mark;
  Pause pause;
};
constexpr PauseMark kPauseMarks[] = {
    {U'。', Pause::Period},   {U'．', Pause::Period},   {U'！', Pause::Period},  {U'‼', Pause::Period},
    {U'？', Pause::Question}, {U'⁉', Pause::Question}, {U'⁈', Pause::Question},
    {U'、', Pause::Comma},    {U'，', Pause::Comma},    {U'：', Pause::Comma},   {U'；', Pause::Comma},
    {U'…', Pause::Comma},    {U'‥', Pause::Comma},    {U'―', Pause::Comma},   {U'—', Pause::Comma},
    {U'─', Pause::Comma},    {U'（', Pause::Comma},    {U'）', Pause::Comma},   {U'〔', Pause::Comma},
    {U'〕', Pause::Comma},    {U'【', Pause::Comma},    {U'】', Pause::Comma},
};

// What a run of punctuation marks does (the strongest of its pauses);
// nothing when it holds anything else.
std::optional<Pause> PauseOf(std::string_view surface) {
  std::optional<Pause> strongest;
  for (std::size_t at = 0; at < surface.size();) {
    const Utf8Char c = DecodeUtf8(surface, at);
    at += c.length;
    const PauseMark* found = nullptr;
    for (const PauseMark& mark : kPauseMarks) {
      if (mark.mark == c.code) found = &mark;
    }
    if (found == nullptr) return std::nullopt;
    if (!strongest || static_cast<int>(found->pause) > static_cast<int>(*strongest)) strongest = found->pause;
  }
  return strongest;
}

bool IsClosingQuote(std::string_view surface) {
  return surface == "」" || surface == "』" || surface == "”" || surface == "’" || surface == "＂";
}

// Brackets and quotes only enclose: they are dropped and cut nothing.
bool IsEnclosingMark(char32_t c) {
  constexpr std::u32string_view kEnclosing =
      U"（）［］｛｝〈〉《》「」『』【】〔〕〖〗〘〙〚〛“”‘’＂＇｀«»＜＞‹›";
  return kEnclosing.find(c) != std::u32string_view::npos;
}

// Other marks without a reading (dashes, slashes, arrows, boxes, ※) set the
// words around them apart: a reader pauses there. Any other character the
// dictionary cannot read (an emoji, a rare kanji) is reported.
bool IsPausingMark(char32_t c) {
  return (c >= U'！' && c <= U'／') || (c >= U'：' && c <= U'＠') || (c >= U'［' && c <= U'｀') ||
         (c >= U'｛' && c <= U'～') || (c >= 0x2000 && c <= 0x206F) ||
         (c >= 0x3000 && c <= 0x303F && c != U'々' && c != U'〆') || (c >= 0xA1 && c <= 0xBF) ||
         c == U'・' || c == U'￥' || c == U'￤' || c == U'¬' || (c >= 0x2190 && c <= 0x21FF) ||
         (c >= 0x2500 && c <= 0x25FF) || c == U'〓';
}

WordClass ClassOf(const Morpheme& m) {
  const std::string& pos = m.partOfSpeech;
  if (pos == "助詞" || pos == "助動詞") return WordClass::Particle;
  if (pos == "接頭詞") return WordClass::Prefix;
  if (m.subclass1 == "接尾") return WordClass::Suffix;
  if (m.subclass1 == "非自立") return WordClass::Dependent;
  if (pos == "名詞") {
    if (m.subclass1 == "数") return WordClass::Number;
    // Pronouns and nouns used as adverbs (すべて, 午後) stand apart.
    if (m.subclass1 == "代名詞" || m.subclass1 == "副詞可能") return WordClass::Content;
    return WordClass::Noun;
  }
  if (m.subclass1 == "アルファベット") return WordClass::Noun;
  return WordClass::Content;
}

// The dictionary's pronunciation as the engine reads it: ヲ is said オ,
// and the mark ’ (a whispered vowel) is the writer's business.
std::string SpokenPronunciation(std::string_view pronunciation) {
  std::string spoken;
  for (std::size_t at = 0; at < pronunciation.size();) {
    const Utf8Char c = DecodeUtf8(pronunciation, at);
    at += c.length;
    if (c.code == U'’' || c.code == U'\'') continue;
    AppendUtf8(spoken, c.code == U'ヲ' ? U'オ' : c.code);
  }
  return spoken;
}

// A word the dictionary does not know: kana are read as written (a
// katakana loanword falls on its third mora from the end); nothing else
// can be read.
std::optional<Word> ReadUnknown(const Morpheme& m) {
  if (!IsKanaOnly(m.surface)) return std::nullopt;
  Word word = MakeWord(WordClass::Noun, m.surface, ToKatakana(m.surface), 0);
  const bool katakana = word.pronunciation == m.surface;
  if (katakana) word.accent = word.morae >= 3 ? word.morae - 2 : 1;
  return word;
}

bool IsLongVowelMarks(std::string_view surface) {
  if (surface.empty()) return false;
  for (std::size_t at = 0; at < surface.size();) {
    const Utf8Char c = DecodeUtf8(surface, at);
    at += c.length;
    if (c.code != U'ー') return false;
  }
  return true;
}


bool IsUnknownWord(const Morpheme& m) { return m.pronunciation.empty() || m.morae == 0; }

struct Reader {
  const std::vector<Morpheme>& morphemes;
  const LatinDictionary& latinWords;
  ReadResult result;
  std::size_t at = 0;

  void Unreadable(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const Utf8Char c = DecodeUtf8(text, i);
      i += c.length;
      if (IsEnclosingMark(c.code)) continue;
      if (!IsPausingMark(c.code)) {
        result.unreadable.push_back(c.code);
      } else if (!result.words.empty() && result.words.back().pause == Pause::None) {
        result.words.push_back(PauseWord(Pause::Comma, std::string(text)));
      }
    }
  }

  void ReadOne() {
    const Morpheme& m = morphemes[at];
    if (std::optional<Word> mark = ReadAddressMark(morphemes, at)) {
      result.words.push_back(std::move(*mark));
      return;
    }
    if (std::optional<Word> word = ReadAbbreviation(morphemes, at)) {
      result.words.push_back(std::move(*word));
      ++at;  // its point
      return;
    }
    if (std::optional<Pause> pause = PauseOf(m.surface)) {
      // A quoted sentence goes on after its closing quote: 「行きます。」と言った.
      if (*pause == Pause::Period && QuoteGoesOn()) pause = Pause::Comma;
      if (*pause == Pause::Period && AsksAQuestion()) pause = Pause::Question;
      result.words.push_back(PauseWord(*pause, m.surface));
      return;
    }
    // ・ between words ends a phrase without a pause (赤・青・黄).
    if (m.surface == "・") {
      Word word = PauseWord(Pause::None, m.surface);
      word.endsPhrase = true;
      result.words.push_back(std::move(word));
      return;
    }
    // 々 repeats the word before it: 村々 is むらむら.
    if (m.surface == "々" && !result.words.empty() && result.words.back().pause == Pause::None &&
        result.words.back().morae > 0) {
      const Word& before = result.words.back();
      result.words.push_back(MakeWord(WordClass::Suffix, m.surface, before.pronunciation, 0, "名詞", "C5"));
      return;
    }
    // A long-vowel mark the analysis leaves on its own lengthens the word
    // before it (ありがとー, おいしー).
    if (IsLongVowelMarks(m.surface) && !result.words.empty() && result.words.back().pause == Pause::None &&
        result.words.back().morae > 0) {
      result.words.push_back(MakeWord(WordClass::Suffix, m.surface, m.surface, 0, "名詞", "C5"));
      return;
    }
    const bool wave = m.surface == "～" || m.surface == "〜";
    const bool spokenBefore = !result.words.empty() && result.words.back().pause == Pause::None &&
                              result.words.back().morae > 0;
    // A wave dash where the words end draws out the last sound (こんにちは〜,
    // よろしく〜！).
    if (wave && spokenBefore && !m.spaceBefore && EndsWords(at + 1) && !ClosesWaveDashes()) {
      // After a number it is a range left open (10時〜, from ten).
      if (result.words.back().wordClass == WordClass::Number) {
        result.words.push_back(MakeWord(WordClass::Particle, m.surface, "カラ", 0, "助詞", "名詞%F1"));
      } else {
        result.words.push_back(MakeWord(WordClass::Suffix, m.surface, "ー", 0, "名詞", "C5"));
      }
      return;
    }
    // ～ between two numbers is said から (3〜5人), and so is a dash between
    // two times (10:00-18:00, 9時-17時).
    const bool rangeMark = wave || (IsHyphen(m.surface) && TimeBefore());
    if (rangeMark && spokenBefore && result.words.back().wordClass == WordClass::Number &&
        at + 1 < morphemes.size() && morphemes[at + 1].subclass1 == "数") {
      result.words.push_back(MakeWord(WordClass::Particle, m.surface, "カラ", 0, "助詞", "名詞%F1"));
      return;
    }
    for (const SpokenSymbol& symbol : kSpokenSymbols) {
      if (m.surface == symbol.symbol) {
        result.words.push_back(
            MakeWord(WordClass::Noun, m.surface, std::string(symbol.pronunciation), symbol.accent));
        return;
      }
    }
    if (m.partOfSpeech == "記号" && m.subclass1 != "アルファベット") {
      Unreadable(m.surface);  // a pause, or reported
      return;
    }
    if (IsUnknownWord(m)) {
      if (ReadLatinWordAt()) return;
      if (std::optional<Word> spelled = SpellLatin(m.surface)) {
        result.words.push_back(std::move(*spelled));
      } else if (std::optional<Word> word = ReadUnknown(m)) {
        result.words.push_back(std::move(*word));
      } else {
        Unreadable(m.surface);
      }
      return;
    }
    Word word = MakeWord(ClassOf(m), m.surface, SpokenPronunciation(m.pronunciation), m.accent,
                         m.partOfSpeech, m.chainRule);
    MendReading(word);
    const bool wordBefore = !result.words.empty() && result.words.back().pause == Pause::None;
    MendSpokenForm(word, wordBefore ? &result.words.back() : nullptr);
    result.words.push_back(std::move(word));
    // A reader breathes after a clause that ends in が (…ですが、), but not
    // after the case particle.
    if (m.surface == "が" && m.subclass1 == "接続助詞" && at + 1 < morphemes.size() &&
        !PauseOf(morphemes[at + 1].surface)) {
      result.words.push_back(PauseWord(Pause::Comma, {}));
    }
  }

  // True when nothing more is said from `index` on: the end, or a mark that
  // makes a pause or draws out a sound.
  bool EndsWords(std::size_t index) const {
    if (index >= morphemes.size()) return true;
    const std::string& surface = morphemes[index].surface;
    return PauseOf(surface).has_value() || IsLongVowelMarks(surface) || surface == "～" || surface == "〜";
  }

  // True when the mark at `index` follows no word directly: it opens
  // something (〜愛の物語〜, 「始まり」〜旅立ち〜).
  bool StandsApart(std::size_t index) const {
    if (index == 0 || morphemes[index].spaceBefore) return true;
    const std::string& before = morphemes[index - 1].surface;
    return PauseOf(before).has_value() || IsEnclosingMark(DecodeUtf8(before, 0).code);
  }

  // True when a wave dash before this one in the sentence opened a title or
  // an aside (〜愛の物語〜): the pair only encloses.
  bool ClosesWaveDashes() const {
    for (std::size_t index = at; index-- > 0;) {
      const std::string& surface = morphemes[index].surface;
      if (surface == "～" || surface == "〜") return StandsApart(index);
      if (std::optional<Pause> pause = PauseOf(surface); pause && *pause != Pause::Comma) return false;
    }
    return false;
  }

  // True when a time ends right before `at`: 18:00, 9時.
  bool TimeBefore() const {
    if (at == 0 || morphemes[at].spaceBefore) return false;
    if (morphemes[at - 1].surface == "時") return true;
    std::size_t before = at;
    while (before > 0 && morphemes[before - 1].subclass1 == "数") --before;
    return before < at && before > 0 && morphemes[before - 1].surface == "：";
  }

  // A Latin word the dictionary lacks, read as a loanword; a hyphen joins
  // it with the Latin word after it (e-mail).
  bool ReadLatinWordAt() {
    std::size_t last = at;
    std::string written = morphemes[at].surface;
    while (last + 2 < morphemes.size() && IsHyphen(morphemes[last + 1].surface) &&
           IsUnknownWord(morphemes[last + 2]) && !morphemes[last + 1].spaceBefore &&
           !morphemes[last + 2].spaceBefore) {
      written += morphemes[last + 1].surface + morphemes[last + 2].surface;
      last += 2;
    }
    std::optional<Word> word = ReadLatinWord(latinWords, written);
    if (!word && last != at) {
      last = at;
      word = ReadLatinWord(latinWords, morphemes[at].surface);
    }
    if (!word) return false;
    result.words.push_back(std::move(*word));
    at = last;
    return true;
  }

  // True when the sentence read so far ends in か and asks with a question
  // word (何曜日ですか。): a reader raises it as a question whether or not
  // it is written with ？.
  bool AsksAQuestion() const {
    constexpr std::string_view kQuestionWords[] = {"何",   "誰",   "どこ",   "何処", "いつ", "どう", "どれ",
                                                   "どちら", "どっち", "なぜ", "何故", "いくら", "いくつ",
                                                   "どんな", "どの", "どうして"};
    if (result.words.empty()) return false;
    const Word& last = result.words.back();
    if (last.pause != Pause::None || last.surface != "か" || last.partOfSpeech != "助詞") return false;
    for (auto word = result.words.rbegin(); word != result.words.rend(); ++word) {
      if (word->pause == Pause::Period || word->pause == Pause::Question) break;
      for (std::string_view question : kQuestionWords) {
        if (word->surface.starts_with(question)) return true;
      }
    }
    return false;
  }

  // True when closing quotes follow the morpheme at `at` and a particle
  // follows them.
  bool QuoteGoesOn() const {
    std::size_t next = at + 1;
    if (next >= morphemes.size() || !IsClosingQuote(morphemes[next].surface)) return false;
    while (next < morphemes.size() && IsClosingQuote(morphemes[next].surface)) ++next;
    return next < morphemes.size() && morphemes[next].partOfSpeech == "助詞";
  }

  // Two readings the dictionary prefers where a reader would not: 値 on its
  // own is あたい and after a noun ち (しきい値, デフォルト値), never ね; 行
  // is ぎょう (a line of text), not the literary くだり.
  void MendReading(Word& word) const {
    if (word.surface == "値" && word.pronunciation == "ネ") {
      const bool afterNoun = !result.words.empty() && result.words.back().pause == Pause::None &&
                             (result.words.back().wordClass == WordClass::Noun ||
                              result.words.back().wordClass == WordClass::Suffix);
      word = afterNoun ? MakeWord(WordClass::Suffix, word.surface, "チ", 0, "名詞", "C1")
                       : MakeWord(WordClass::Noun, word.surface, "アタイ", 0, "名詞", "C1");
    } else if (word.surface == "行" && word.pronunciation == "クダリ") {
      word = MakeWord(WordClass::Noun, word.surface, "ギョー", 1, "名詞", "C1");
    }
  }

  void Run() {
    while (at < morphemes.size()) {
      const std::size_t first = result.words.size();
      const bool joins = JoinsLatinName(morphemes, at, result.words);
      if (!joins) {
        if (std::optional<CutLatinWord> cut = ReadCutLatinWord(morphemes, at, latinWords)) {
          result.words.push_back(std::move(cut->word));
          at = cut->end;
          continue;
        }
      }
      if (joins && IsHyphen(morphemes[at].surface)) ++at;
      if (MayStartNumber(morphemes[at])) {
        if (std::optional<NumberRun> run = ReadNumberRun(morphemes, at, result.words)) {
          for (Word& word : run->words) result.words.push_back(std::move(word));
          at = run->end;
          if (joins) JoinLatinName(result.words, first);
          continue;
        }
      }
      ReadOne();
      ++at;
      if (joins) JoinLatinName(result.words, first);
    }
    if (AsksAQuestion()) result.words.push_back(PauseWord(Pause::Question, {}));
  }
};

}  // namespace

std::optional<Word> SpellLatin(std::string_view fullWidth) {
  std::string pronunciation;
  int lastLetterStart = 0;
  for (std::size_t at = 0; at < fullWidth.size();) {
    const Utf8Char c = DecodeUtf8(fullWidth, at);
    at += c.length;
    std::string_view name;
    if (c.code >= U'Ａ' && c.code <= U'Ｚ') {
      name = kLetterNames[c.code - U'Ａ'];
    } else if (c.code >= U'ａ' && c.code <= U'ｚ') {
      name = kLetterNames[c.code - U'ａ'];
    } else if (IsFullWidthDigit(c.code)) {
      name = kDigitNames[c.code - U'０'];
    } else {
      return std::nullopt;
    }
    lastLetterStart = CountMorae(pronunciation);
    pronunciation += name;
  }
  if (pronunciation.empty()) return std::nullopt;
  // Spelled letters make one compound, which falls on its last letter.
  return MakeWord(WordClass::Noun, std::string(fullWidth), pronunciation, lastLetterStart + 1);
}

ReadResult ReadWords(const std::vector<Morpheme>& morphemes, const LatinDictionary& latinWords) {
  Reader reader{morphemes, latinWords, {}};
  reader.Run();
  return std::move(reader.result);
}

}  // namespace kana
