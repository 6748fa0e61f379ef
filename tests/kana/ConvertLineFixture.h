// The whole pipeline on the real dictionary, opened once for a suite: text
// in, notation out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Analyser.h"
#include "convert/ConvertLine.h"

namespace kanatest {

struct Row {
  std::string text;
  std::string notation;
};

class ConvertLineFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kana::OpenedAnalyser opened = kana::OpenAnalyser(YOMIAGE_KANA_DICTIONARY);
    ASSERT_TRUE(opened.analyser) << opened.error;
    analyser_ = std::move(opened.analyser);
  }
  static void TearDownTestSuite() { analyser_.reset(); }

  kana::ConvertedLine Convert(const std::string& text) const {
    return kana::ConvertLine(kana::Converter{analyser_.get(), &userWords_, &latinWords_}, text);
  }
  void CheckRows(const std::vector<Row>& rows) const {
    for (const Row& row : rows) EXPECT_EQ(Convert(row.text).notation, row.notation) << row.text;
  }

  static inline kana::AnalyserHandle analyser_;
  kana::UserDictionary userWords_;
  kana::LatinDictionary latinWords_;  // none unless a test gives one: Latin words are spelled
};

}  // namespace kanatest
