#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FixtureScenes.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSources.h"
#include "platform/render/SceneLightSources.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Clap.h"
#include "progress/DataManager.h"

namespace platform {
namespace {

// Pixels that differ between two pictures of one size, and where the first one is.
struct Difference {
    int count = 0;
    int x = -1;
    int y = -1;
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                   int width) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (d.count++ == 0) {
            d.x = static_cast<int>(i) % width;
            d.y = static_cast<int>(i) / width;
        }
    }
    return d;
}

int LitPixels(const std::vector<std::uint32_t>& pixels) {
    int lit = 0;
    for (std::uint32_t p : pixels) lit += (p & 0xffffffu) != 0;
    return lit;
}

struct Case {
    std::string name;
    std::string scene;
    int width;
    int height;
    // Seconds run before each of the compared frames.
    std::vector<double> waits;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Lit tiles draw the very picture the full-screen passes draw, on screens whose sizes are
// and are not whole numbers of tiles and light buffer pixels.
class CompositingTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompositingTest, LitTilesDrawTheFullScreenPicture) {
    const Case& c = GetParam();
    Dusklore::DataManager::Reset();
    testkit::FixtureScenes assets{{{"RenderDemo", testkit::FixturePath("scenes/RenderDemo.json")}}};
    testkit::TestWorld world(60);
    Screen::SetSize(c.width, c.height);
    Engine& engine = world.GetEngine();
    auto& render = engine.AddModule<RenderModule>();
    ASSERT_EQ(render.GetCompositing(), WorldPass::Compositing::LitTiles);
    engine.AddModule<SceneLightSources>();
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<ParticleModule>();
    const Status loaded = engine.LoadSceneNow(c.scene);
    ASSERT_TRUE(loaded) << loaded.Error();
    for (double wait : c.waits) {
        world.Seconds(wait);
        if (auto* clap = world.GetScene().FindComponent<Dusklore::Clap>()) clap->echolocate(2);
        world.Frames(1);
        const std::vector<std::uint32_t> tiles = render.Pixels();
        render.SetCompositing(WorldPass::Compositing::FullScreen);
        render.Draw();
        const std::vector<std::uint32_t> full = render.Pixels();
        render.SetCompositing(WorldPass::Compositing::LitTiles);
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(c.width) * c.height);
        ASSERT_EQ(full.size(), tiles.size());
        // A picture with the world in it, not a dark screen that any way would draw.
        EXPECT_GT(LitPixels(full), c.width * c.height / 50);
        const Difference d = Compare(tiles, full, c.width);
        EXPECT_EQ(d.count, 0) << "first at " << d.x << ", " << d.y << " after " << wait << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CompositingTest,
    ::testing::Values(
        // The burst beside the near wall, the boulder and the turned crate, at two moments;
        // the screen is no whole number of tiles or light pixels either way.
        Case{"DemoOddSize", "RenderDemo", 270, 478, {0.6, 0.5}},
        // A screen an odd number of pixels wide, so a row's last pixel stands alone.
        Case{"DemoOddWidth", "RenderDemo", 271, 481, {0.6, 0.5}},
        // The maze stage after a clap, at half the phone's size, a whole number of both.
        Case{"MazeAfterAClap", "Stage2", 544, 960, {1.0, 0.4}}),
    [](const auto& info) { return info.param.name; });

float Brightness(Color c) {
    return std::max({c.r, c.g, c.b});
}

// A screen 240 by 160 pixels drawn off-screen, wider than high so that a side mistaken for the
// other shows, over a scene whose camera sees 2 units high, so 80 pixels a unit: the screen is
// 3 by 2 units around the origin.
struct SmallScreen {
    testkit::TestWorld world{60};
    RenderModule* render = nullptr;
    Scene* scene = nullptr;
    SmallScreen() {
        Screen::SetSize(240, 160);
        render = &world.GetEngine().AddModule<RenderModule>();
        scene = &world.NewScene();
        scene->CreateObject("Camera").AddComponent<Camera>()->orthographicSize = 1;
    }
};

// A light off the screen lights the floor at the screen's rim as far as its disc reaches in,
// on every side and either way of putting the world together, and one whose disc stays
// outside lights nothing.
TEST(OffScreenLight, LightsTheRimItsDiscReachesAndNothingElse) {
    SmallScreen screen;
    RenderModule& render = *screen.render;
    const float halfWidth = 1.5f;
    LightPoint light;
    light.size = 0;
    light.lightRadius = 0.5f;
    const int provider = RenderSources::AddLightProvider(
        [&light](std::vector<LightPoint>& out) { out.push_back(light); });
    const struct {
        const char* side;
        Vector2 outside;  // a unit vector out of the screen
        float edge;       // half the screen's size that way
        int x;            // the rim pixel next to the light
        int y;
    } sides[] = {
        {"left", {-1, 0}, halfWidth, 0, 80},
        {"right", {1, 0}, halfWidth, 239, 80},
        {"bottom", {0, -1}, 1, 120, 0},
        {"top", {0, 1}, 1, 120, 159},
    };
    for (WorldPass::Compositing way :
         {WorldPass::Compositing::LitTiles, WorldPass::Compositing::FullScreen}) {
        render.SetCompositing(way);
        for (const auto& side : sides) {
            SCOPED_TRACE(side.side);
            // A fifth of its radius beyond the rim: the disc reaches well in.
            light.position = side.outside * (side.edge + 0.1f);
            render.DrawNow();
            EXPECT_GT(Brightness(render.PixelAt(side.x, side.y)), 0.01f);
            // Its whole radius and more beyond: the screen stays dark.
            light.position = side.outside * (side.edge + 0.6f);
            render.DrawNow();
            int lit = 0;
            for (std::uint32_t p : render.Pixels()) lit += (p & 0xffffffu) != 0;
            EXPECT_EQ(lit, 0);
        }
    }
    RenderSources::Remove(provider);
}

// A piece of the level's geometry under a light shows in its own colour, either way of putting
// the world together, wherever on the screen it stands: off the middle in both directions, so
// that a side or a row mistaken for another leaves it out.
TEST(LitPiece, ShowsUnderItsLightWhereverItStands) {
    SmallScreen screen;
    RenderModule& render = *screen.render;
    SceneObject& crate = screen.scene->CreateObject("Crate");
    auto* sprite = crate.AddComponent<SpriteRenderer>();
    sprite->geometry = true;
    sprite->size = {0.25f, 0.25f};
    LightPoint light;
    light.size = 0;
    light.lightRadius = 0.3f;
    const int provider = RenderSources::AddLightProvider(
        [&light](std::vector<LightPoint>& out) { out.push_back(light); });
    for (const Vector2 at : {Vector2{1.1f, 0.65f}, Vector2{-1.1f, -0.65f}, Vector2{1.1f, -0.65f}}) {
        crate.GetTransform().SetPosition(at);
        light.position = at;
        for (WorldPass::Compositing way :
             {WorldPass::Compositing::LitTiles, WorldPass::Compositing::FullScreen}) {
            SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y << " lit tiles "
                                              << (way == WorldPass::Compositing::LitTiles));
            render.SetCompositing(way);
            render.DrawNow();
            // Lit bare floor stays far darker than a white piece.
            const Color c =
                render.PixelAt(static_cast<int>(120 + at.x * 80), static_cast<int>(80 + at.y * 80));
            EXPECT_GT(Brightness(c), 0.5f);
        }
    }
    RenderSources::Remove(provider);
}

// The shapes and the one light a provider hands the renderer, as long as the provider lives.
struct GivenShapes {
    std::vector<WorldShape> shapes;
    LightPoint light;
    int shapesId = RenderSources::AddGeometryProvider([this](std::vector<WorldShape>& out) {
        out.insert(out.end(), shapes.begin(), shapes.end());
    });
    int lightId = RenderSources::AddLightProvider(
        [this](std::vector<LightPoint>& out) { out.push_back(light); });
    GivenShapes() {
        light.size = 0;
        light.lightRadius = 0.75f;
    }
    ~GivenShapes() {
        RenderSources::Remove(shapesId);
        RenderSources::Remove(lightId);
    }
};

WorldShape MovingBox(Vector2 centre, float size, float degrees) {
    WorldShape box = WorldShape::Box(centre, {size, size}, degrees, Color{0.6f, 0.7f, 0.8f, 1});
    box.moves = true;
    return box;
}

// A moving wall that only moved along is drawn where it now is, grain and all, as it was drawn
// before: with the light that moved along with it, the whole picture moves by whole pixels.
TEST(MovingWall, MovedAlongMovesItsWholePicture) {
    SmallScreen screen;
    RenderModule& render = *screen.render;
    GivenShapes given;
    for (WorldPass::Compositing way :
         {WorldPass::Compositing::LitTiles, WorldPass::Compositing::FullScreen}) {
        SCOPED_TRACE(way == WorldPass::Compositing::LitTiles ? "lit tiles" : "full screen");
        render.SetCompositing(way);
        given.shapes = {MovingBox({-0.5f, -0.25f}, 0.5f, 0)};
        given.light.position = {-0.5f, -0.25f};
        render.DrawNow();
        const std::vector<std::uint32_t> before = render.Pixels();
        // 20 pixels right and 10 up, at 80 pixels a unit.
        given.shapes = {MovingBox({-0.25f, -0.125f}, 0.5f, 0)};
        given.light.position = {-0.25f, -0.125f};
        render.DrawNow();
        const std::vector<std::uint32_t> after = render.Pixels();
        int differ = 0;
        for (int y = 10; y < 160; ++y) {
            for (int x = 0; x < 220; ++x)
                differ += after[(y - 10) * 240 + x + 20] != before[y * 240 + x];
        }
        EXPECT_EQ(differ, 0);
        EXPECT_NE(after, before);
        given.shapes.clear();
        render.DrawNow();
    }
}

// A moving wall that turned or changed in size is built again: it looks as a wall first drawn
// as it now stands does.
TEST(MovingWall, TurnedOrResizedIsBuiltAgain) {
    SmallScreen screen;
    RenderModule& render = *screen.render;
    GivenShapes given;
    given.light.position = {0.3f, 0.1f};
    const WorldShape first = MovingBox({0.3f, 0.1f}, 0.5f, 0);
    const struct {
        const char* name;
        WorldShape now;
    } cases[] = {
        {"turned", MovingBox({0.3f, 0.1f}, 0.5f, 30)},
        {"turned and moved", MovingBox({0.1f, 0.2f}, 0.5f, 30)},
        {"grown", MovingBox({0.3f, 0.1f}, 0.6f, 0)},
    };
    for (WorldPass::Compositing way :
         {WorldPass::Compositing::LitTiles, WorldPass::Compositing::FullScreen}) {
        render.SetCompositing(way);
        for (const auto& c : cases) {
            SCOPED_TRACE(
                ::testing::Message()
                << c.name
                << (way == WorldPass::Compositing::LitTiles ? " lit tiles" : " full screen"));
            given.shapes = {first};
            render.DrawNow();
            given.shapes = {c.now};
            render.DrawNow();
            const std::vector<std::uint32_t> changed = render.Pixels();
            given.shapes.clear();
            render.DrawNow();
            given.shapes = {c.now};
            render.DrawNow();
            const Difference d = Compare(changed, render.Pixels(), 240);
            EXPECT_EQ(d.count, 0) << "first at " << d.x << ", " << d.y;
            given.shapes.clear();
            render.DrawNow();
        }
    }
}

// A wall an echo touched stays lit where it was touched after the echo has died, and goes
// dark again within a couple of seconds.
TEST(WallMemory, TouchedWallGlowsAfterTheEchoAndFades) {
    testkit::TestWorld world(60);
    Screen::SetSize(200, 200);
    Engine& engine = world.GetEngine();
    auto& render = engine.AddModule<RenderModule>();
    engine.AddModule<SceneLightSources>();
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<ParticleModule>();
    Scene& scene = world.NewScene();
    scene.CreateObject("Camera").AddComponent<Camera>()->orthographicSize = 2;
    SceneObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetPosition({1.5f, 0});
    wall.AddComponent<BoxCollider2D>()->size = {1, 4};
    auto* echo = scene.CreateObject("Echo").AddComponent<ParticleSystem>();
    echo->StopAndClear();
    echo->simulationSpace = ParticleSimulationSpace::World;
    echo->shape.enabled = false;
    echo->startSpeed = 6;
    echo->startLifetime = 0.3f;
    echo->lightRadius = 0.4f;
    echo->collision.enabled = true;
    echo->Emit(10);
    const auto wallFace = [&] {
        const Vector2 p = Camera::Main()->WorldToScreen({1.02f, 0});
        return Brightness(render.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    // The echoes reach the face at x 1 in a sixth of a second and are gone at 0.3 s.
    world.Seconds(0.5);
    ASSERT_EQ(echo->ParticleCount(), 0);
    const float remembered = wallFace();
    EXPECT_GT(remembered, 0.2f);
    world.Seconds(0.8);
    EXPECT_LT(wallFace(), remembered);
    world.Seconds(TouchMemory::kSeconds);
    EXPECT_LT(wallFace(), 0.02f);
}

}  // namespace
}  // namespace platform
