// What the notation asks of the pitch and the voice does not quite do by
// itself: whispered vowels and the rise of a question. The voicing is set on
// the state sequence, before parameter generation; the rise is drawn on the
// generated log F0, before waveform generation.
#pragma once

#include <HTS_engine.h>

#include "FullContextLabels.h"

namespace engine {

// Devoiced vowels lose their voicing (the voice gives some of them a pitch),
// and the last vowel of a question keeps all of it (the voice whispers many
// a final vowel, and a whisper cannot rise).
void SetVoicing(HTS_SStreamSet& states, const FullContextLabels& labels);

// Over the voiced frames of each question's last mora the log F0 becomes a
// rise.
void RaiseQuestionEnds(HTS_Engine* engine, const FullContextLabels& labels);

}  // namespace engine
