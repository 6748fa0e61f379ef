// The bundled engine's reading of a text in the notation: the kana reader,
// the phonemes of every mora and the HTS voice's full-context labels with
// the spans the pitch is shaped over.
#include <cstdint>
#include <string>

#include "FullContextLabels.h"
#include "FuzzCheck.h"
#include "KanaReader.h"
#include "MoraPhonemes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The engine is handed NUL-terminated text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::KanaReading reading = engine::ReadKana(text.c_str());
  if (reading.code != 0) return 0;
  for (const engine::Mora& mora : reading.morae) {
    const engine::MoraPhonemes phonemes = engine::PhonemesOf(mora);
    FUZZ_CHECK(mora.kind == engine::MoraKind::kLongVowel || !phonemes.vowel.empty());
  }
  const engine::FullContextLabels labels = engine::MakeFullContextLabels(reading.morae);
  for (const engine::LabelSpan& span : labels.questionEnds) {
    FUZZ_CHECK(span.count > 0 && span.first + span.count <= labels.lines.size());
  }
  for (std::size_t vowel : labels.devoicedVowels) FUZZ_CHECK(vowel < labels.lines.size());
  // The pitch is shaped frame by frame over these spans.
  for (const engine::AccentPhraseMorae& phrase : labels.accentPhrases) {
    FUZZ_CHECK(phrase.nucleus == engine::AccentPhraseMorae::kFlat || phrase.nucleus < phrase.morae.size());
    for (const engine::LabelSpan& mora : phrase.morae) {
      FUZZ_CHECK(mora.count > 0 && mora.first + mora.count <= labels.lines.size());
    }
  }
  for (const std::string& line : labels.lines) FUZZ_CHECK(!line.empty());
  return 0;
}
