#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FixtureScenes.h"
#include "TestWorld.h"
#include "creatures/Egg.h"
#include "creatures/Enemy.h"
#include "creatures/Friend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/PathAgent.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/EchoLocatorManager.h"
#include "player/OnFootstepParticleCollision.h"
#include "player/Player.h"
#include "progress/DataManager.h"

namespace creaturetest {

// The walled room of tests/fixtures/scenes/CreatureRoom.json, loaded as Stage6 (a stage with
// a Friend badge): 8 by 6 around the origin, a wall down the middle from y = -1.5 to 1.5, real
// navigation and physics, the shipped player, enemy, friend and egg pieces. One physics step a
// frame at 50 frames a second.
class CreatureRoom {
  public:
    static constexpr float kFps = 50;
    static constexpr float kWallTop = 1.5f;

    CreatureRoom() : scenes({{"Stage6", testkit::FixturePath("scenes/CreatureRoom.json")}}) {
        Dusklore::DataManager::Reset();
        world.GetEngine().AddModule<platform::PhysicsWorld>();
        world.GetEngine().AddModule<platform::ParticleModule>();
        const platform::Status loaded = world.GetEngine().LoadSceneNow("Stage6");
        EXPECT_TRUE(loaded) << loaded.Error();
    }

    platform::Scene& Scene() { return world.GetScene(); }
    platform::SceneObject& Find(const std::string& path) {
        platform::SceneObject* o = Scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Dusklore::Enemy& GetEnemy() { return *Find("Enemy").GetComponent<Dusklore::Enemy>(); }
    Dusklore::Egg& GetEgg() { return *Find("Egg").GetComponent<Dusklore::Egg>(); }
    Dusklore::Friend& GetFriend() { return *Find("Friend").GetComponent<Dusklore::Friend>(); }
    Dusklore::Player& GetPlayer() { return *Find("Player").GetComponent<Dusklore::Player>(); }
    // Leaves only the named creatures in the room.
    void Only(std::initializer_list<const char*> keep) {
        for (const char* name : {"Enemy", "Friend", "Egg"}) {
            if (std::find_if(keep.begin(), keep.end(),
                             [&](const char* k) { return std::string(k) == name; }) == keep.end())
                Find(name).SetActive(false);
        }
    }
    // An echo emitter at `at` whose echoes report `origin`: one burst, played now.
    platform::ParticleSystem& Echo(platform::Vector2 at, platform::Vector2 origin) {
        platform::SceneObject& o = Scene().CreateObject("Echo" + std::to_string(++echoes));
        o.GetTransform().SetPosition(at);
        auto* ps = o.AddComponent<platform::ParticleSystem>();
        ps->playOnAwake = false;
        ps->StopAndClear();
        ps->looping = false;
        ps->duration = 0.05f;
        ps->rateOverTime = 0;
        ps->startSpeed = 3;
        ps->startLifetime = 0.5f;
        platform::ParticleBurst burst;
        burst.count = 90;
        ps->bursts = {burst};
        ps->shape.radius = 0.05f;
        ps->collision.enabled = true;
        // Each particle ends at what it hits, so an old burst cannot hit again later.
        ps->collision.lifetimeLoss = 1;
        auto* origins = o.AddComponent<Dusklore::OnFootstepParticleCollision>();
        world.Frames(1);
        origins->particleOrigin = origin;
        ps->Play();
        return *ps;
    }
    void Seconds(float s) { world.Frames(std::lround(s * kFps)); }
    platform::Vector2 At(const std::string& path) { return Find(path).GetTransform().Position(); }
    int LogCount(const std::string& line) const {
        const auto& lines = world.LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    static int OneShots(const platform::AudioSource* s) {
        return static_cast<int>(s->OneShotVolumeScales().size());
    }

    testkit::TestWorld world{kFps};
    testkit::FixtureScenes scenes;
    int echoes = 0;
};

}  // namespace creaturetest
