// The HTS voice's labels, built from the notation alone. The fixtures are the
// labels open_jtalk makes for the same sentences (its accent phrases and
// accent types written in the notation); both must agree field by field. The
// parts of speech agree where they name no word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "FullContextLabels.h"
#include "KanaReader.h"

namespace engine {
namespace {

std::vector<std::string> LabelsOf(const char* notation) {
  const KanaReading reading = ReadKana(notation);
  EXPECT_EQ(reading.code, 0) << notation;
  return MakeFullContextLabels(reading.morae).lines;
}

// The B, C and D fields hold parts of speech.
std::string WithoutWordClasses(const std::string& label) {
  static const std::regex wordClasses("/B:[^/]*/C:[^/]*/D:[^/]*");
  return std::regex_replace(label, wordClasses, "/B:-/C:-/D:-");
}

// The parts of speech of the word before (B), this word (C) and the word
// after (D), each a word class with its conjugation, or xx for no word.
// open_jtalk knows the words; the notation knows accent phrases, each taken
// as one common noun (02) without conjugation. Where open_jtalk names no
// word, the engine names none either. A silence or a pause names none at
// all, as in the labels the voice was trained on; there open_jtalk names the
// neighbouring words.
void ExpectWordClassesAgree(const std::string& ours, const std::string& theirs, const std::string& where) {
  static const std::regex fields("-(\\w+)\\+.*/B:([^/]*)/C:([^/]*)/D:([^/]*)/");
  std::smatch own, open;
  ASSERT_TRUE(std::regex_search(ours, own, fields)) << where << ": " << ours;
  ASSERT_TRUE(std::regex_search(theirs, open, fields)) << where << ": " << theirs;
  const bool silence = own[1] == "sil" || own[1] == "pau";
  const char* const noWord[] = {"xx-xx_xx", "xx_xx+xx", "xx+xx_xx"};
  const char* const noun[] = {"02-xx_xx", "02_xx+xx", "02+xx_xx"};
  for (int field = 0; field < 3; ++field) {
    const std::string value = own[field + 2];
    if (silence || open[field + 2].str().starts_with("xx")) {
      EXPECT_EQ(value, noWord[field]) << where << ": " << ours;
    } else {
      EXPECT_TRUE(value == noun[field] || value == noWord[field]) << where << ": " << ours;
    }
  }
}

std::vector<std::string> Fixture(const std::string& name) {
  std::ifstream file(std::filesystem::path(YOMIAGE_LABEL_FIXTURES) / (name + ".lab"));
  EXPECT_TRUE(file) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST(FullContextLabels, AgreeWithOpenJTalk) {
  struct Case {
    const char* fixture;
    const char* notation;
  };
  const Case cases[] = {
      // Accent phrases without a pause, two breath groups, a question at the end.
      {"sentences", "きょ'ーわ/い'い/てんきで'_すね。ちょ'っと/さ'んぽに/いきませ'んか？"},
      {"longvowel", "ら'ーめんを/たべた'いで_す"},
      // A question inside the text, flat phrases, devoiced vowels.
      {"questions", "あな'たわ/だれ'で_すか？わたしわ/やまだで'_す。"},
      {"geminate", "ぼ'くの/ともだちが/きっぷお/かいま'_した、で'も/でんしゃわ/もーで'て/いま'_した。"},
      {"comma_question", "み'どりの、はな？"},
      {"glottal", "あ'っ"},
      {"joined", "さくらが/さ'いた"},
  };
  for (const Case& row : cases) {
    const std::vector<std::string> expected = Fixture(row.fixture);
    const std::vector<std::string> labels = LabelsOf(row.notation);
    ASSERT_EQ(labels.size(), expected.size()) << row.fixture;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string where = std::string(row.fixture) + " label " + std::to_string(i);
      EXPECT_EQ(WithoutWordClasses(labels[i]), WithoutWordClasses(expected[i])) << where;
      ExpectWordClassesAgree(labels[i], expected[i], where);
    }
  }
}

// The phonemes of the labels, each accent phrase opened by its mora count,
// accent type and question flag: "sil [2_1#0] a m e sil".
std::string Shape(const std::vector<std::string>& labels) {
  static const std::regex fields(R"(^[^-]*-([^+]*)\+.*/F:((\w+)_(\w+)#(\w+)_[^/]*))");
  std::string shape, phrase;
  for (const std::string& label : labels) {
    std::smatch match;
    if (!std::regex_search(label, match, fields)) return "unreadable label: " + label;
    // The whole F field tells one phrase from the next, its place included.
    const bool silence = match[3] == "xx";
    if (!silence && match[2] != phrase) {
      shape += "[" + match[3].str() + "_" + match[4].str() + "#" + match[5].str() + "] ";
    }
    phrase = silence ? "" : match[2].str();
    shape += match[1].str() + " ";
  }
  if (!shape.empty()) shape.pop_back();
  return shape;
}

TEST(FullContextLabels, NotationFeatures) {
  struct Case {
    const char* notation;
    const char* shape;
  };
  const Case cases[] = {
      // Long vowels repeat the phoneme before them; at the start of a phrase
      // or after っ they have nothing to lengthen.
      {"らーめん", "sil [4_4#0] r a a m e N sil"},
      {"んー", "sil [2_2#0] N N sil"},
      {"ーあ", "sil [1_1#0] a sil"},
      {"あっー", "sil [2_2#0] a cl sil"},
      {"あ/ーい", "sil [1_1#0] a [1_1#0] i sil"},
      // っ and ん are morae of their own.
      {"がっこー", "sil [4_4#0] g a cl k o o sil"},
      {"さんぽ", "sil [3_3#0] s a N p o sil"},
      // Devoicing takes the voice's devoiced vowel; ん has no vowel to devoice.
      {"で_す", "sil [2_2#0] d e s U sil"},
      {"_ちか_ら", "sil [3_3#0] ch I k a r A sil"},
      {"_ん", "sil [1_1#0] N sil"},
      // Joined pairs, katakana and the loanword sounds.
      {"キャ/ふぁ/てぃ/ヴ", "sil [1_1#0] ky a [1_1#0] f a [1_1#0] t i [1_1#0] v u sil"},
      {"しぇ/つぁ/とぅ/ふゅ/うぃ", "sil [1_1#0] sh e [1_1#0] ts a [1_1#0] t u [1_1#0] hy u [1_1#0] w i sil"},
      // "/" and the space start an accent phrase, "+" joins, "'" is the nucleus.
      {"いい/てんき", "sil [2_2#0] i i [3_3#0] t e N k i sil"},
      {"いい てんき", "sil [2_2#0] i i [3_3#0] t e N k i sil"},
      {"てんき+です", "sil [5_5#0] t e N k i d e s u sil"},
      {"は'し+が", "sil [3_1#0] h a sh i g a sil"},
      {"はし'が'", "sil [3_2#0] h a sh i g a sil"},
      // Marks end a breath group with a pause; the last one adds none.
      {"あめ、ゆき。", "sil [2_2#0] a m e pau [2_2#0] y u k i sil"},
      {"あめ;ゆき,はれ", "sil [2_2#0] a m e pau [2_2#0] y u k i pau [2_2#0] h a r e sil"},
      {"、。あめ", "sil [2_2#0] a m e sil"},
      // ？ makes the phrase before it a question.
      {"あめ？", "sil [2_2#1] a m e sil"},
      {"あめ？ゆき", "sil [2_2#1] a m e pau [2_2#0] y u k i sil"},
      {"あめ/ゆき？", "sil [2_2#0] a m e [2_2#1] y u k i sil"},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(Shape(LabelsOf(row.notation)), row.shape) << row.notation;
  }
}

TEST(FullContextLabels, NothingToSayGivesNoLabels) {
  for (const char* notation : {"ー", "ーー、ー"}) {
    const KanaReading reading = ReadKana(notation);
    EXPECT_TRUE(MakeFullContextLabels(reading.morae).lines.empty()) << notation;
  }
}

TEST(FullContextLabels, PhrasesPastTheSeventhOfABreathGroupCountAsTheSeventh) {
  // sil, then one vowel for each phrase.
  const std::vector<std::string> labels = LabelsOf("あ/い/う/え/お/あ/い/う/え");
  ASSERT_EQ(labels.size(), 11u);
  EXPECT_NE(labels[7].find("/F:1_1#0_xx@7_3|7_3/"), std::string::npos) << labels[7];
  EXPECT_NE(labels[8].find("/F:1_1#0_xx@7_2|8_2/"), std::string::npos) << labels[8];
  EXPECT_NE(labels[9].find("/F:1_1#0_xx@7_1|9_1/"), std::string::npos) << labels[9];
}

TEST(FullContextLabels, QuestionEndsAndDevoicedVowelsAreMarked) {
  const KanaReading reading = ReadKana("で_すか？そう");
  const FullContextLabels labels = MakeFullContextLabels(reading.morae);
  // sil d e s U k a pau s o u sil
  ASSERT_EQ(labels.questionEnds.size(), 1u);
  EXPECT_EQ(labels.questionEnds[0].first, 5u);
  EXPECT_EQ(labels.questionEnds[0].count, 2u);
  EXPECT_EQ(labels.devoicedVowels, std::vector<std::size_t>{4});
}

}  // namespace
}  // namespace engine
