/*
 * Holds the table that pairs each clip name with its generator function and loop flag, and hands
 * it out as a read-only view.
 */
#include "ClipRecipes.h"

#include <array>

namespace synth {

std::span<const ClipRecipe> AllClipRecipes() {
    // Static storage keeps the returned span valid after the call. The size must match the list:
    // an extra entry fails to compile, while a missing one leaves a null name and function at the
    // end.
    static const std::array<ClipRecipe, 21> recipes{{
        {"footstep", MakeFootstep, false},
        {"splash", MakeSplash, false},
        {"clap", MakeClap, false},
        {"hiss", MakeHiss, false},
        {"grumble", MakeGrumble, false},
        {"bite", MakeBite, false},
        {"eat", MakeEat, false},
        {"heartbeat", MakeHeartbeat, false},
        {"explosion", MakeExplosion, false},
        {"saw", MakeSaw, true},
        {"blood", MakeBlood, false},
        {"gong", MakeGong, false},
        {"wind_loop", MakeWindLoop, true},
        {"chain_rattle", MakeChainRattle, false},
        {"exit_chime", MakeExitChime, false},
        {"gate_open", MakeGateOpen, false},
        {"gate_shut", MakeGateShut, false},
        {"switch_click", MakeSwitchClick, false},
        {"drips", MakeDrips, true},
        {"fall", MakeFall, false},
        {"rock_thud", MakeRockThud, false},
    }};
    return recipes;
}

}  // namespace synth
