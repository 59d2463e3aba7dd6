#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Connection.h"
#include "player/Touchable.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Dusklore {

class Player;

// The clap surface: a touch anywhere on the screen claps when the finger is lifted, louder
// the longer it was held. Loud claps move the echo origin to this object and, from the third
// stage on, cost a clap from the stock; an empty stock opens the stage's ad menu instead.
// Holds are seconds of game time, so time spent paused does not count.
class Clap : public Touchable {
  public:
    // Weakest first: 0 quiet, 1 small, 2 medium, 3 strong. Each carries an
    // OnFootstepParticleCollision.
    std::vector<platform::ParticleSystem*> echolocators;
    platform::AudioSource* clapSound = nullptr;
    // Gives the stage and its HUD; optional.
    Player* player = nullptr;

    static void Describe(platform::ClassBuilder<Clap>& d);

    void Awake() override;

    // The clap for a finger held `hold` seconds: nothing for 0.1 s or less.
    void echolocate(float hold);

  protected:
    void touchBegan(platform::Vector2 pos) override;
    void touchEnded(platform::Vector2 pos) override;

  private:
    void clap(platform::ParticleSystem& clapLocator, bool isQuiet, float pitch, float vol);
    void setEchoOrigin(platform::ParticleSystem& clapLocator);
    void playClapSound(float pitch, float vol);
    void useClap();
    void showAdMenu();
    void onTurtleSet(bool enabled);

    float startTouch = 0;
    bool touchStarted = false;
    // The frame of the last stealth-mode switch: a touch that begins in it is the one that
    // switched, whichever of the two was handled first.
    std::int64_t turtleSetFrame = -1;
    // The HUD's stealth-mode notification; it stops reaching this clap when the clap goes.
    platform::Connection turtleSetConnection;
};

}  // namespace Dusklore
