// What the notation asks of the pitch and the voice does not quite do by
// itself: whispered vowels, the fall right after a nucleus and the rise of a
// question. The voicing is set on the state sequence, before parameter
// generation; the accents and the rise are drawn on the generated log F0,
// before waveform generation.
#pragma once

#include <HTS_engine.h>

#include "FullContextLabels.h"

namespace engine {

// Devoiced vowels lose their voicing (the voice gives some of them a pitch),
// and the last vowel of a question keeps all of it (the voice whispers many
// a final vowel, and a whisper cannot rise), as does the vowel right after a
// nucleus that the notation does not devoice (a whisper cannot be heard to
// fall).
void SetVoicing(HTS_SStreamSet& states, const FullContextLabels& labels);

// Each accent phrase holds its pitch up to its nucleus (a flat phrase, to
// its end) and falls right after it, as much as the notation asks: where the
// voice sinks early or falls too little or too late, the morae are moved,
// with ramps between them; a phrase it says so already is left as it is.
void ShapeAccents(HTS_Engine* engine, const FullContextLabels& labels);

// Over the voiced frames of each question's last mora the log F0 becomes a
// rise.
void RaiseQuestionEnds(HTS_Engine* engine, const FullContextLabels& labels);

}  // namespace engine
