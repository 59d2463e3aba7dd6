#pragma once

namespace platform {

// Makes every component class of this folder known to the scene loader by its class name.
void RegisterPlatformClasses();

}  // namespace platform
