#pragma once

namespace Dusklore {

// Registers the creature component classes with the scene loader.
void RegisterCreatureClasses();

}  // namespace Dusklore
