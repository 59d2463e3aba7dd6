#pragma once

namespace dusklore_app {

// `dusklore save show|to-json|from-json FILE [--data-dir DIR]`: looks at and repairs the
// progress save for players and support. Never changes the save on bad input. Returns the
// exit code (2 for bad arguments or input).
int RunSaveTool(int argc, char** argv);

}  // namespace dusklore_app
