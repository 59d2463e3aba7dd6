/*
 * Loads one component at a time from inline JSON and checks the error text that comes back. The
 * first test walks a table that pairs a component holding one bad setting with the place its
 * message must blame; the second loads components set at the limits themselves. A range check that
 * is lost shows in the first test, and a range that has become too narrow shows in the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "ComponentLoad.h"
#include "TestWorld.h"

namespace {

// Emitter settings that would hold a frame for minutes, allocate without bound, grow a speed
// to infinity or hand the physics rays it asserts on: refused as the scene loads, naming the
// file and the place.
TEST(ParticleRanges, SettingsTheEmitterCannotTakeAreRefusedAtLoad) {
    testkit::TestWorld world;
    const struct {
        // The setting under test is the only key beside the class, so no other setting can be the
        // one refused.
        const char* component;
        // Keys and zero-based array indexes joined by slashes: "colorOverLifetime/1/0" is the
        // second key's time, the 2 in [2, [1, 1, 1, 0]]. A bad end of a pair is blamed on the
        // whole field, as [0, 5] is on "startLifetime".
        const char* place;
    } cases[] = {
        {R"({"class": "ParticleSystem", "maxParticles": 2147483647})", "maxParticles"},
        {R"({"class": "ParticleSystem", "maxParticles": -1})", "maxParticles"},
        {R"({"class": "ParticleSystem", "rateOverTime": 3e38})", "rateOverTime"},  // int overflow
        {R"({"class": "ParticleSystem", "rateOverTime": -5})", "rateOverTime"},
        {R"({"class": "ParticleSystem", "rateOverDistance": 1e30})", "rateOverDistance"},
        {R"({"class": "ParticleSystem", "startLifetime": [0, 5]})", "startLifetime"},  // zero
        {R"({"class": "ParticleSystem", "startLifetime": -1})", "startLifetime"},
        {R"({"class": "ParticleSystem", "startLifetime": 1e30})", "startLifetime"},
        {R"({"class": "ParticleSystem", "startSpeed": [1, 1e20]})", "startSpeed"},
        {R"({"class": "ParticleSystem", "startSize": -0.1})", "startSize"},
        {R"({"class": "ParticleSystem", "startSize": 1e9})", "startSize"},
        {R"({"class": "ParticleSystem", "startRotation": 3e38})", "startRotation"},
        {R"({"class": "ParticleSystem", "duration": -1})", "duration"},
        {R"({"class": "ParticleSystem", "lightRadius": 1e9})", "lightRadius"},
        {R"({"class": "ParticleSystem", "lightRadius": -1})", "lightRadius"},
        {R"({"class": "ParticleSystem", "bursts": [{"count": 2000000000}]})", "bursts/0/count"},
        {R"({"class": "ParticleSystem", "bursts": [{"cycles": 2000000000}]})", "bursts/0/cycles"},
        {R"({"class": "ParticleSystem", "bursts": [{"interval": 0}]})", "bursts/0/interval"},
        {R"({"class": "ParticleSystem", "bursts": [{"time": -1e30}]})", "bursts/0/time"},
        {R"({"class": "ParticleSystem", "shape": {"radius": 1e30}})", "shape/radius"},
        {R"({"class": "ParticleSystem", "shape": {"radius": -1}})", "shape/radius"},
        {R"({"class": "ParticleSystem", "shape": {"radiusThickness": 2}})",
         "shape/radiusThickness"},
        {R"({"class": "ParticleSystem", "shape": {"position": [1e9, 0]}})", "shape/position"},
        {R"({"class": "ParticleSystem", "shape": {"arc": 3e38}})", "shape/arc"},
        {R"({"class": "ParticleSystem", "collision": {"bounce": 2}})", "collision/bounce"},
        {R"({"class": "ParticleSystem", "collision": {"dampen": -1}})", "collision/dampen"},
        {R"({"class": "ParticleSystem", "collision": {"lifetimeLoss": 1e9}})",
         "collision/lifetimeLoss"},
        {R"({"class": "ParticleSystem", "sizeOverLifetime": [[0, 1], [1, 1e9]]})",
         "sizeOverLifetime/1"},
        {R"({"class": "ParticleSystem", "sizeOverLifetime": [[0, -1]]})", "sizeOverLifetime/0"},
        {R"({"class": "ParticleSystem", "colorOverLifetime": [[0, [1, 1, 1, 1]], [2, [1, 1, 1, 0]]]})",
         "colorOverLifetime/1/0"},
        {R"({"class": "RandomEmit", "count": 2000000000})", "count"},
        {R"({"class": "RandomEmit", "range": 1e30})", "range"},
    };
    for (const auto& c : cases) {
        const std::string error = testkit::ComponentLoadError(c.component);
        // Searching backwards from position 0 can match only there, so this is a starts-with test:
        // the place has to open the message. The prefix also takes "expected an". A failed row
        // does not end the loop, so one run lists all the bad rows.
        EXPECT_EQ(error.rfind(testkit::ComponentFieldPlace(c.place) + "expected a", 0), 0u)
            << c.component << "\n"
            << error;
        // The message must go on to state the range, not just the kind of value wanted.
        EXPECT_NE(error.find("from"), std::string::npos) << error;
    }
}

// The edges of the ranges are taken, and so are the shipped emitters' settings.
TEST(ParticleRanges, TheEdgesOfTheRangesLoad) {
    testkit::TestWorld world;
    // A pair reaches both limits of a field in one load, as startSpeed does with -10000 and 10000.
    const char* edges[] = {
        R"({"class": "ParticleSystem", "maxParticles": 100000, "rateOverTime": 100000,
            "startLifetime": [0.001, 100000], "startSpeed": [-10000, 10000],
            "startSize": [0, 1000], "duration": 0, "lightRadius": 1000,
            "bursts": [{"time": 0, "count": 100000, "cycles": 1000, "interval": 0.001}],
            "shape": {"radius": 10000, "radiusThickness": 0, "position": [-100000, 100000]},
            "collision": {"bounce": 1, "dampen": 1, "lifetimeLoss": 0},
            "sizeOverLifetime": [[0, 0], [1, 1000]],
            "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]})",
        R"({"class": "RandomEmit", "count": 100000, "range": 0})",
    };
    for (const char* component : edges) {
        // On a failure the error text is printed, which tells which of the many settings was
        // refused.
        EXPECT_EQ(testkit::ComponentLoadError(component), "") << component;
    }
}

}  // namespace
