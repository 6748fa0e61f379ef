// The phonemes of a mora in the HTS voice's phoneme set: an optional
// consonant and a vowel, or one of the moraic N and cl.
#pragma once

#include <string_view>

#include "KanaReader.h"

namespace engine {

struct MoraPhonemes {
  std::string_view consonant;  // empty for a vowel alone, N and cl
  std::string_view vowel;      // a i u e o, their devoiced A I U E O, N or cl
};

// The phonemes of a kana, ん or っ. A long-vowel mark has none of its own: it
// repeats the last phoneme of the mora before it (see FullContextLabels).
MoraPhonemes PhonemesOf(const Mora& mora);

}  // namespace engine
