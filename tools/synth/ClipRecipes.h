#pragma once

#include <span>

#include "Signal.h"

namespace synth {

// One entry per clip the game plays; `name` is the file name without ".wav". Every recipe
// returns a finished clip: faded (or seamless for loops) and normalised to -1 dBFS.
struct ClipRecipe {
    const char* name;
    Signal (*make)();
    bool loop;
};

std::span<const ClipRecipe> AllClipRecipes();

Signal MakeFootstep();
Signal MakeSplash();
Signal MakeClap();
Signal MakeHiss();
Signal MakeGrumble();
Signal MakeBite();
Signal MakeEat();
Signal MakeHeartbeat();
Signal MakeExplosion();
Signal MakeSaw();
Signal MakeBlood();
Signal MakeGong();
Signal MakeWindLoop();
Signal MakeChainRattle();
Signal MakeExitChime();
Signal MakeGateOpen();
Signal MakeGateShut();
Signal MakeSwitchClick();
Signal MakeDrips();
Signal MakeFall();
Signal MakeRockThud();

// Peak level every clip is normalised to, in dBFS.
inline constexpr double kPeakDbfs = -1.0;

}  // namespace synth
