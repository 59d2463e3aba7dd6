#pragma once

namespace testkit {

// Makes the test kit's own component classes (the hook probe and the demo scene's
// components) known to the scene loader, beside the game's.
void RegisterTestClasses();

}  // namespace testkit
