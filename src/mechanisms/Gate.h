#pragma once

#include "mechanisms/Openable.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace Dusklore {

// A barrier that a switch opens: solid and visible while it blocks, passable and invisible
// while open, and every change of state sends out an echo and a sound so it shows in the dark.
// The scene lays it out in its rest state (`shut`: collider and sprite on; not `shut`: both
// off); an inverted gate stands open and closes when opened.
class Gate : public Openable {
  public:
    // Each may be unset.
    platform::ParticleSystem* echoLocator = nullptr;
    platform::AudioSource* openSound = nullptr;
    platform::AudioSource* shutSound = nullptr;
    // Rest state, and the sense of Open: true opens a shut gate and closes an open one.
    bool shut = true;

    static void Describe(platform::ClassBuilder<Gate>& d);

    void Start() override;
    void Update() override {}
    void Open(bool o) override;

    bool IsOpen() const { return open; }

  private:
    platform::Sequence PlayOpenSound();
    platform::Sequence PlayShutSound();

    platform::Collider2D* blockage = nullptr;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    bool open = false;
};

}  // namespace Dusklore
