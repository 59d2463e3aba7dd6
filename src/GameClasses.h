#pragma once

namespace Dusklore {

// Makes every component class of the engine and the game known to the scene loader. The
// executable, the tests and the benchmarks call it before loading a scene; calling it again
// does no harm.
void RegisterGameClasses();

}  // namespace Dusklore
