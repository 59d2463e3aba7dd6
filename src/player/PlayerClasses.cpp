/*
 * Enters the player components in the platform's component registry, each under a text key that
 * matches its class name.
 */
#include "player/PlayerClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "player/Clap.h"
#include "player/EchoLocatorManager.h"
#include "player/InvokeOnTouch.h"
#include "player/KeyClap.h"
#include "player/LevelTilt.h"
#include "player/OnFootstepParticleCollision.h"
#include "player/Player.h"
#include "player/PlayerFigure.h"
#include "player/TouchManager.h"
#include "player/Touchable.h"

namespace Dusklore {

// The keys are plain strings, independent of the C++ identifiers, so renaming a class leaves its
// key as it was until the string is edited too.
void RegisterPlayerClasses() {
    using R = platform::ComponentRegistry;
    R::Register<Clap>("Clap");
    R::Register<EchoLocatorManager>("EchoLocatorManager");
    R::Register<InvokeOnTouch>("InvokeOnTouch");
    R::Register<KeyClap>("KeyClap");
    R::Register<LevelTilt>("LevelTilt");
    R::Register<OnFootstepParticleCollision>("OnFootstepParticleCollision");
    R::Register<Player>("Player");
    R::Register<PlayerFigure>("PlayerFigure");
    R::Register<TouchManager>("TouchManager");
    R::Register<Touchable>("Touchable");
}

}  // namespace Dusklore
