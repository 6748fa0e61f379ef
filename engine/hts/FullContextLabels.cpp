#include "FullContextLabels.h"

#include <algorithm>
#include <string_view>

#include "MoraPhonemes.h"

namespace engine {
namespace {

// Parts of speech have no source in the notation. Every accent phrase is
// taken as one word, a common noun without conjugation: the most frequent
// word class, whose phrases the voice speaks plainly. Silences and pauses
// name no word at all, as in the labels the voice was trained on: with a
// word class there, parameter generation smooths the silence into the
// first and last morae, and an accent at the edge of a phrase comes out
// weaker.
constexpr std::string_view kWordClass = "02";
constexpr std::string_view kUnknown = "xx";

// The voice knows accent phrases up to the seventh of a breath group; from
// the eighth on it gives every phoneme some half a second. Later phrases
// are labelled as the seventh, which the voice speaks as it should.
constexpr int kLatestPhrasePosition = 7;

struct SpokenMora {
  MoraPhonemes phonemes;
  bool nucleus = false;
  Boundary boundaryAfter = Boundary::kNone;
};

struct AccentPhrase {
  int firstMora = 0;
  int moraCount = 0;
  int accentType = 0;  // the nucleus's place; a flat phrase is written with its mora count
  bool question = false;
  int breathGroup = 0;
};

struct BreathGroup {
  int firstPhrase = 0;
  int phraseCount = 0;
  int firstMora = 0;
  int moraCount = 0;
};

struct Utterance {
  std::vector<SpokenMora> morae;
  std::vector<int> phraseOfMora;
  std::vector<AccentPhrase> phrases;
  std::vector<BreathGroup> groups;
};

bool StartsAccentPhrase(Boundary before) { return before >= Boundary::kWord; }
bool StartsBreathGroup(Boundary before) { return before >= Boundary::kBreath; }

// The morae that have a sound, each with the boundary after it. A long-vowel
// mark repeats the last phoneme of the mora before it in its accent phrase
// (a vowel, devoiced or not, or N); at the start of a phrase or after っ it
// has nothing to lengthen and is left out, its boundary kept.
std::vector<SpokenMora> SpokenMorae(const std::vector<Mora>& morae) {
  std::vector<SpokenMora> spoken;
  bool phraseHasMora = false;
  for (const Mora& mora : morae) {
    SpokenMora next{PhonemesOf(mora), mora.accentNucleus, mora.boundaryAfter};
    if (mora.kind == MoraKind::kLongVowel) {
      const bool lengthens = phraseHasMora && spoken.back().phonemes.vowel != "cl";
      if (!lengthens) {
        if (!spoken.empty() && spoken.back().boundaryAfter < mora.boundaryAfter) {
          spoken.back().boundaryAfter = mora.boundaryAfter;
        }
        if (StartsAccentPhrase(mora.boundaryAfter)) phraseHasMora = false;
        continue;
      }
      next.phonemes = {"", spoken.back().phonemes.vowel};
    }
    spoken.push_back(next);
    phraseHasMora = !StartsAccentPhrase(mora.boundaryAfter);
  }
  return spoken;
}

Utterance Structure(const std::vector<Mora>& morae) {
  Utterance utterance;
  utterance.morae = SpokenMorae(morae);
  Boundary before = Boundary::kPeriod;  // the first mora starts everything
  for (int index = 0; index < static_cast<int>(utterance.morae.size()); ++index) {
    const SpokenMora& mora = utterance.morae[index];
    if (StartsBreathGroup(before)) {
      utterance.groups.push_back({static_cast<int>(utterance.phrases.size()), 0, index, 0});
    }
    if (StartsAccentPhrase(before)) {
      utterance.phrases.push_back({index, 0, 0, false, static_cast<int>(utterance.groups.size()) - 1});
      ++utterance.groups.back().phraseCount;
    }
    AccentPhrase& phrase = utterance.phrases.back();
    ++phrase.moraCount;
    ++utterance.groups.back().moraCount;
    if (mora.nucleus && phrase.accentType == 0) phrase.accentType = phrase.moraCount;
    if (mora.boundaryAfter == Boundary::kQuestion) phrase.question = true;
    utterance.phraseOfMora.push_back(static_cast<int>(utterance.phrases.size()) - 1);
    before = mora.boundaryAfter;
  }
  for (AccentPhrase& phrase : utterance.phrases) {
    if (phrase.accentType == 0) phrase.accentType = phrase.moraCount;
  }
  return utterance;
}

// One phoneme of the utterance. Silences stand between two accent phrases
// (either may be missing at the ends); a mora's phonemes inside one.
struct Phone {
  std::string_view name;
  int mora = -1;         // -1 for sil and pau
  int phraseBefore = -1;  // silences: the accent phrases on either side
  int phraseAfter = -1;
};

std::vector<Phone> Phones(const Utterance& utterance) {
  std::vector<Phone> phones;
  const int phraseCount = static_cast<int>(utterance.phrases.size());
  phones.push_back({"sil", -1, -1, 0});
  for (int index = 0; index < static_cast<int>(utterance.morae.size()); ++index) {
    const int phrase = utterance.phraseOfMora[index];
    const MoraPhonemes& phonemes = utterance.morae[index].phonemes;
    if (!phonemes.consonant.empty()) phones.push_back({phonemes.consonant, index});
    phones.push_back({phonemes.vowel, index});
    const bool lastOfPhrase = index + 1 == static_cast<int>(utterance.morae.size()) ||
                              utterance.phraseOfMora[index + 1] != phrase;
    if (lastOfPhrase && phrase + 1 < phraseCount &&
        utterance.phrases[phrase + 1].breathGroup != utterance.phrases[phrase].breathGroup) {
      phones.push_back({"pau", -1, phrase, phrase + 1});
    }
  }
  phones.push_back({"sil", -1, phraseCount - 1, -1});
  return phones;
}

bool IsDevoicedVowel(std::string_view phoneme) {
  return phoneme.size() == 1 && std::string_view{"AIUEO"}.find(phoneme[0]) != std::string_view::npos;
}

void Append(std::string& line, int value) { line += std::to_string(value); }

void AppendPhrase(std::string& line, const AccentPhrase& phrase, char betweenTypeAndFlag) {
  Append(line, phrase.moraCount);
  line += '_';
  Append(line, phrase.accentType);
  line += betweenTypeAndFlag;
  Append(line, phrase.question ? 1 : 0);
  line += "_xx";
}

void AppendGroupSize(std::string& line, const Utterance& utterance, int group) {
  if (group < 0 || group >= static_cast<int>(utterance.groups.size())) {
    line += "xx_xx";
    return;
  }
  Append(line, utterance.groups[group].phraseCount);
  line += '_';
  Append(line, utterance.groups[group].moraCount);
}

std::string Label(const Utterance& utterance, const std::vector<Phone>& phones, int at) {
  const Phone& phone = phones[at];
  auto nameAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(phones.size()) ? phones[index].name : kUnknown;
  };
  std::string line;
  line.reserve(200);
  line += nameAt(at - 2);
  line += '^';
  line += nameAt(at - 1);
  line += '-';
  line += phone.name;
  line += '+';
  line += nameAt(at + 1);
  line += '=';
  line += nameAt(at + 2);

  const bool silence = phone.mora < 0;
  const int current = silence ? -1 : utterance.phraseOfMora[phone.mora];
  const int previous = silence ? phone.phraseBefore : current - 1;
  const int next = silence ? phone.phraseAfter : current + 1 < static_cast<int>(utterance.phrases.size()) ? current + 1 : -1;
  const AccentPhrase* phrase = silence ? nullptr : &utterance.phrases[current];

  line += "/A:";
  if (silence) {
    line += "xx+xx+xx";
  } else {
    const int position = phone.mora - phrase->firstMora + 1;
    Append(line, position - phrase->accentType);
    line += '+';
    Append(line, position);
    line += '+';
    Append(line, phrase->moraCount - position + 1);
  }

  line += "/B:";
  line += previous >= 0 && !silence ? kWordClass : kUnknown;
  line += "-xx_xx/C:";
  line += silence ? kUnknown : kWordClass;
  line += "_xx+xx/D:";
  line += next >= 0 && !silence ? kWordClass : kUnknown;
  line += "+xx_xx";

  // Between two phrases of one breath group there is no pause (1); between
  // breath groups there is (0). A silence itself leaves it unsaid.
  auto pauseFlag = [&](int other) {
    if (silence) return std::string_view{"xx"};
    return utterance.phrases[other].breathGroup == phrase->breathGroup ? std::string_view{"1"}
                                                                       : std::string_view{"0"};
  };

  line += "/E:";
  if (previous >= 0) {
    AppendPhrase(line, utterance.phrases[previous], '!');
    line += '-';
    line += pauseFlag(previous);
  } else {
    line += "xx_xx!xx_xx-xx";
  }

  line += "/F:";
  int group = -1;
  if (silence) {
    line += "xx_xx#xx_xx@xx_xx|xx_xx";
  } else {
    group = phrase->breathGroup;
    const BreathGroup& breathGroup = utterance.groups[group];
    AppendPhrase(line, *phrase, '#');
    line += '@';
    Append(line, std::min(current - breathGroup.firstPhrase + 1, kLatestPhrasePosition));
    line += '_';
    Append(line, breathGroup.firstPhrase + breathGroup.phraseCount - current);
    line += '|';
    Append(line, phrase->firstMora - breathGroup.firstMora + 1);
    line += '_';
    Append(line, breathGroup.firstMora + breathGroup.moraCount - phrase->firstMora);
  }

  line += "/G:";
  if (next >= 0) {
    AppendPhrase(line, utterance.phrases[next], '%');
    line += '_';
    line += pauseFlag(next);
  } else {
    line += "xx_xx%xx_xx_xx";
  }

  // A silence lies between the breath groups of the phrases around it.
  const int groupBefore = silence ? (previous >= 0 ? utterance.phrases[previous].breathGroup : -1) : group - 1;
  const int groupAfter = silence ? (next >= 0 ? utterance.phrases[next].breathGroup : -1) : group + 1;
  line += "/H:";
  AppendGroupSize(line, utterance, groupBefore);

  const int groupCount = static_cast<int>(utterance.groups.size());
  const int phraseCount = static_cast<int>(utterance.phrases.size());
  const int moraCount = static_cast<int>(utterance.morae.size());
  line += "/I:";
  if (silence) {
    line += "xx-xx@xx+xx&xx-xx|xx+xx";
  } else {
    const BreathGroup& breathGroup = utterance.groups[group];
    Append(line, breathGroup.phraseCount);
    line += '-';
    Append(line, breathGroup.moraCount);
    line += '@';
    Append(line, group + 1);
    line += '+';
    Append(line, groupCount - group);
    line += '&';
    Append(line, breathGroup.firstPhrase + 1);
    line += '-';
    Append(line, phraseCount - breathGroup.firstPhrase);
    line += '|';
    Append(line, breathGroup.firstMora + 1);
    line += '+';
    Append(line, moraCount - breathGroup.firstMora);
  }

  line += "/J:";
  AppendGroupSize(line, utterance, groupAfter);
  line += "/K:";
  Append(line, groupCount);
  line += '+';
  Append(line, phraseCount);
  line += '-';
  Append(line, moraCount);
  return line;
}

// Files the phone `at` (of a mora) under its mora and accent phrase.
void AddToAccentPhrase(const Utterance& utterance, const std::vector<Phone>& phones, int at,
                       std::vector<AccentPhraseMorae>& phrases) {
  const int mora = phones[at].mora;
  const auto phraseOf = [&](const LabelSpan& span) { return utterance.phraseOfMora[phones[span.first].mora]; };
  if (phrases.empty() || phraseOf(phrases.back().morae.back()) != utterance.phraseOfMora[mora]) {
    phrases.emplace_back();
  }
  AccentPhraseMorae& phrase = phrases.back();
  if (phrase.morae.empty() || phones[phrase.morae.back().first].mora != mora) {
    if (utterance.morae[mora].nucleus && phrase.nucleus == AccentPhraseMorae::kFlat) {
      phrase.nucleus = phrase.morae.size();
    }
    phrase.morae.push_back({static_cast<std::size_t>(at), 0});
  }
  ++phrase.morae.back().count;
}

}  // namespace

FullContextLabels MakeFullContextLabels(const std::vector<Mora>& morae) {
  FullContextLabels labels;
  const Utterance utterance = Structure(morae);
  if (utterance.morae.empty()) return labels;
  const std::vector<Phone> phones = Phones(utterance);
  labels.lines.reserve(phones.size());
  for (int at = 0; at < static_cast<int>(phones.size()); ++at) {
    labels.lines.push_back(Label(utterance, phones, at));
    if (IsDevoicedVowel(phones[at].name)) labels.devoicedVowels.push_back(static_cast<std::size_t>(at));
    const int mora = phones[at].mora;
    if (mora >= 0) AddToAccentPhrase(utterance, phones, at, labels.accentPhrases);
    if (mora < 0 || utterance.morae[mora].boundaryAfter != Boundary::kQuestion) continue;
    if (labels.questionEnds.empty() || phones[labels.questionEnds.back().first].mora != mora) {
      labels.questionEnds.push_back({static_cast<std::size_t>(at), 0});
    }
    ++labels.questionEnds.back().count;
  }
  return labels;
}

}  // namespace engine
