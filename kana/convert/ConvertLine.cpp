#include "convert/ConvertLine.h"

#include "phrases/BreathPauses.h"
#include "reading/ReadWords.h"
#include "text/Normalise.h"
#include "text/ScriptLine.h"
#include "text/Utf8.h"
#include "writer/WriteNotation.h"

namespace kana {
namespace {

// MeCab's lattice grows with its sentence: a line of megabytes is analysed
// in pieces of at most this many bytes, cut after a sentence end, a comma
// or, failing those, any character.
constexpr std::size_t kMaxAnalysedBytes = 4096;

std::size_t PieceEnd(std::string_view text) {
  if (text.size() <= kMaxAnalysedBytes) return text.size();
  std::size_t cut = 0;
  std::size_t lastCharacterEnd = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    if (at + c.length > kMaxAnalysedBytes) break;
    at += c.length;
    lastCharacterEnd = at;
    if (c.code == U'。' || c.code == U'、' || c.code == U'！' || c.code == U'？' || c.code == U'，') {
      cut = at;
    }
  }
  return cut != 0 ? cut : lastCharacterEnd;
}

// The user's word as the analysis takes it: a noun with its reading.
Morpheme UserMorpheme(const Word& word) {
  Morpheme morpheme;
  morpheme.partOfSpeech = "名詞";
  morpheme.subclass1 = "固有名詞";
  morpheme.pronunciation = word.pronunciation;
  morpheme.morae = word.morae;
  morpheme.accent = word.accent;
  return morpheme;
}

// Where the analysis puts word boundaries in the text, by byte: a user's
// word applies only with a boundary at both its ends.
std::vector<bool> WordBoundaries(Analyser& analyser, std::string_view text) {
  std::vector<bool> boundaries(text.size() + 1, false);
  boundaries[text.size()] = true;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t end = PieceEnd(text.substr(offset));
    boundaries[offset] = true;
    for (const Morpheme& morpheme : Analyse(analyser, text.substr(offset, end), {})) {
      boundaries[offset + morpheme.begin] = true;
      boundaries[offset + morpheme.begin + morpheme.surface.size()] = true;
    }
    offset += end;
  }
  return boundaries;
}

std::string ConvertText(const Converter& converter, std::string_view text, bool endsLine,
                        std::vector<char32_t>& unreadable) {
  const NormalisedText normalised = NormaliseText(text);
  unreadable.insert(unreadable.end(), normalised.unreadable.begin(), normalised.unreadable.end());
  std::vector<FixedWord> userWords;
  std::vector<UserWordAt> userWordsFound = FindUserWords(*converter.userWords, normalised.text);
  if (!userWordsFound.empty()) {
    userWordsFound = FindUserWords(*converter.userWords, normalised.text,
                                   WordBoundaries(*converter.analyser, normalised.text));
  }
  for (const UserWordAt& found : userWordsFound) {
    userWords.push_back({found.begin, found.end, UserMorpheme(*found.word)});
  }
  ReadResult read;
  std::string_view rest = normalised.text;
  std::size_t restOffset = 0;
  std::size_t nextUserWord = 0;
  while (!rest.empty()) {
    std::size_t end = PieceEnd(rest);
    // Never cut through a user's word.
    std::vector<FixedWord> fixed;
    for (; nextUserWord < userWords.size() && userWords[nextUserWord].begin < restOffset + end; ++nextUserWord) {
      FixedWord word = userWords[nextUserWord];
      if (word.end > restOffset + end) end = word.end - restOffset;
      word.begin -= restOffset;
      word.end -= restOffset;
      fixed.push_back(std::move(word));
    }
    static const LatinDictionary kNoLatinWords;
    ReadResult piece = ReadWords(Analyse(*converter.analyser, rest.substr(0, end), fixed),
                                 converter.latinWords != nullptr ? *converter.latinWords : kNoLatinWords);
    read.words.insert(read.words.end(), std::make_move_iterator(piece.words.begin()),
                      std::make_move_iterator(piece.words.end()));
    read.unreadable.insert(read.unreadable.end(), piece.unreadable.begin(), piece.unreadable.end());
    rest.remove_prefix(end);
    restOffset += end;
  }
  unreadable.insert(unreadable.end(), read.unreadable.begin(), read.unreadable.end());
  // A line that ends on a closing bracket or a dash ends its sentence there;
  // a written 、 at the end goes on into the next line.
  if (endsLine && !read.words.empty() && read.words.back().pause == Pause::Comma) {
    const std::string& mark = read.words.back().surface;
    if (mark != "、" && mark != "，" && !mark.empty()) read.words.back().pause = Pause::Period;
  }
  std::vector<AccentPhrase> phrases = JoinAccentPhrases(read.words);
  InsertBreathPauses(phrases);
  return WriteNotation(phrases, endsLine);
}

}  // namespace

ConvertedLine ConvertLine(const Converter& converter, std::string_view line) {
  ConvertedLine converted;
  const std::vector<LineSegment> segments = SplitStatements(line);
  std::size_t lastText = segments.size();
  for (std::size_t index = 0; index < segments.size(); ++index) {
    if (!segments[index].isStatement) lastText = index;
  }
  for (std::size_t index = 0; index < segments.size(); ++index) {
    const LineSegment& segment = segments[index];
    if (segment.isStatement || IsNotation(segment.text)) {
      converted.notation += segment.text;
    } else {
      converted.notation +=
          ConvertText(converter, segment.text, index == lastText, converted.unreadable);
    }
  }
  return converted;
}

}  // namespace kana
