#pragma once

#include "platform/audio/AudioVoice.h"
#include "platform/serialization/NumberRange.h"

namespace platform {

// A source's volume is a gain from silent to full; its pitch a speed factor the mixer and
// OpenAL both take (OpenAL refuses a pitch of 0 or less).
struct AudioRanges {
    static NumberRange Volume() { return NumberRange::Between(0, 1); }
    static NumberRange Pitch() {
        return NumberRange::Between(AudioVoice::kMinPitch, AudioVoice::kMaxPitch);
    }
};

}  // namespace platform
