#pragma once

#include "Options.h"

namespace dusklore_app {

// Sets the engine up as the options say and runs the game; returns the exit code.
int RunGame(const Options& options);

}  // namespace dusklore_app
