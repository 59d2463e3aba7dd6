#pragma once

namespace Dusklore {

// Makes every component class of this folder known to the scene loader by its class name.
void RegisterMechanismClasses();

}  // namespace Dusklore
