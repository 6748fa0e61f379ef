// The HTS voice's labels, built from the notation alone. The fixtures are the
// labels open_jtalk makes for the same sentences (its accent phrases and
// accent types written in the notation); both must agree field by field, but
// for the parts of speech, which the notation does not have.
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

std::vector<std::string> Fixture(const std::string& name) {
  std::ifstream file(std::filesystem::path(YOMIAGE_LABEL_FIXTURES) / (name + ".lab"));
  EXPECT_TRUE(file) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST(FullContextLabels, AgreeWithOpenJTalkButForPartsOfSpeech) {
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
      EXPECT_EQ(WithoutWordClasses(labels[i]), WithoutWordClasses(expected[i]))
          << row.fixture << " label " << i;
    }
  }
}

}  // namespace
}  // namespace engine
