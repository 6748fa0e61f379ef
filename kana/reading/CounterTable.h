// How each counter sounds after a number: its kana after each kind of
// number word, the digits it changes, and where the pitch falls.
#pragma once

#include <string_view>

namespace kana {

struct CounterRule {
  std::string_view surface;
  // After most numbers (ニン in サンニン). Empty: the counter only has whole
  // readings (ヒトツ ... トー).
  std::string_view plain;
  // After a number word shortened to ッ (ポン in イッポン), for the words in
  // `gemination` (a GeminationSet).
  std::string_view geminated = {};
  unsigned gemination = 0;
  // After サン, after ヨン, and after the other words ending in ン (セン, マン);
  // empty means `plain`.
  std::string_view afterSan = {};
  std::string_view afterYon = {};
  std::string_view afterOtherN = {};
  // The reading of a last digit 4, 7 or 9 in front of this counter (ヨジ,
  // シチガツ, クガツ); empty keeps ヨン, ナナ, キュー.
  std::string_view four = {};
  std::string_view seven = {};
  std::string_view nine = {};
  // One word for a last digit 4 and the counter together (ジューヨッカ), said flat.
  std::string_view fourWithCounter = {};
  // 0: the number keeps its own accent and the counter follows low (サ'ンネン).
  // n: the pitch falls after the counter's own mora n (サンジ'カン).
  int accentInCounter = 0;
  bool takesFractions = false;
  int largest = 0;  // 0: any number; 12 for months
};

// The rule for a counter as written, including its other spellings (才, か月,
// ％); nullptr when the counter is not one we read.
const CounterRule* FindCounter(std::string_view surface);

// A number and counter said as one word of their own (ヒトリ, フタツ, ハツカ).
struct WholeReading {
  std::string_view counter;
  int number;
  std::string_view pronunciation;
  int accent;
};

// nullptr when the number goes with the counter by the counter's rule.
const WholeReading* FindWholeReading(std::string_view counter, int number);

}  // namespace kana
