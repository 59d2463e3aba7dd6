// Feeds arbitrary text to the animator controller reader, clips included. Whatever it accepts
// must hold together (every index it made points inside its lists) and every curve must
// evaluate at any clip time.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "platform/animation/AnimatorController.h"

namespace {

using fuzzkit::Require;
using platform::AnimatorController;

bool Inside(int index, std::size_t size, bool noneAllowed) {
    return (noneAllowed && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < size);
}

void CheckClip(const platform::AnimationClip& clip) {
    const float times[] = {-1.0f, 0.0f, clip.length * 0.5f, clip.length, clip.length * 2 + 1};
    for (const auto& curve : clip.curves) {
        for (float t : times) (void)curve.Evaluate(t);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto controller = AnimatorController::Parse(text, "Fuzz.json");
    if (!controller) {
        Require(controller.Error().rfind("Fuzz.json", 0) == 0);
        return 0;
    }
    const auto& c = *controller;
    Require(Inside(c.defaultState, c.states.size(), false));
    for (const auto& state : c.states) {
        Require(Inside(state.speedParameter, c.parameters.size(), true));
        Require(Inside(state.next, c.states.size(), true));
        CheckClip(state.clip);
    }
    for (const auto& t : c.transitions) {
        Require(Inside(t.from, c.states.size(), true));
        Require(Inside(t.to, c.states.size(), false));
        Require(Inside(t.trigger, c.parameters.size(), false));
    }
    return 0;
}
