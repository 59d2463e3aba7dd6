#include "mechanisms/Switch.h"

#include "mechanisms/Openable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "shared/IOpenable.h"

namespace Dusklore {

void Switch::Describe(platform::ClassBuilder<Switch>& d) {
    d.Field("sound", &Switch::sound);
    d.Field("Openables", &Switch::Openables);
    d.Field("delayBetweenOpen", &Switch::delayBetweenOpen);
}

void Switch::OnTriggerEnter(platform::Collider2D& other) {
    // No memory of a press: every entry by the player starts the whole run again.
    if (other.Object().GetComponent<Player>()) StartSequence(open());
}

platform::Sequence Switch::open() {
    if (sound) sound->PlayOneShot(sound->clip);
    auto* sprite = GetComponent<platform::SpriteRenderer>();
    auto* collider = GetComponent<platform::Collider2D>();
    if (sprite && collider) {
        sprite->SetEnabled(false);
        collider->SetEnabled(false);
    }
    // Each target's object is noted now, so one destroyed during a pause is passed over.
    struct Target {
        Openable* openable;
        int objectId;
    };
    std::vector<Target> targets;
    for (Openable* o : Openables) targets.push_back({o, o ? o->Object().InstanceId() : 0});
    platform::Scene& scene = GetScene();
    for (const Target& t : targets) {
        if (t.openable && scene.FindByInstanceId(t.objectId))
            static_cast<IOpenable*>(t.openable)->Open(true);
        co_await platform::WaitSeconds{delayBetweenOpen};
    }
}

}  // namespace Dusklore
