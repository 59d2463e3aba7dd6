/*
 * Registers the five creature component classes under their class names. The strings are the
 * registry's keys, so changing one breaks any lookup by the old name.
 */
#include "creatures/CreatureClasses.h"

#include "creatures/AstarScan.h"
#include "creatures/Egg.h"
#include "creatures/Enemy.h"
#include "creatures/Friend.h"
#include "creatures/FriendStatic.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterCreatureClasses() {
    using R = platform::ComponentRegistry;
    R::Register<AstarScan>("AstarScan");
    R::Register<Egg>("Egg");
    R::Register<Enemy>("Enemy");
    R::Register<Friend>("Friend");
    R::Register<FriendStatic>("FriendStatic");
}

}  // namespace Dusklore
