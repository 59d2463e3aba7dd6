/*
 * Runs the stages at a large and a small screen size and checks that hints and HUD parts keep
 * clear of each other, that the HUD stays in the safe area and that text is big enough to read.
 * ExpectHintsClear is the shared overlap check: HudLayoutTest calls it while an input script
 * plays, RouteHints from a callback of the route walker. Both sample every fifth frame and demand
 * that some hint was seen, so a run without visible hints cannot pass. The screen size is set
 * before the scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStart.h"
#include "Route.h"
#include "RouteWalker.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/WorldLabelFade.h"
#include "progress/DataManager.h"

using namespace platform;
using Dusklore::DataManager;

namespace {

// One parameter set: the scene to load, the file that drives it and the screen size. HudLayoutTest
// looks for the file in the playthrough directory, RouteHints in its routes folder.
struct Run {
    const char* scene;
    const char* script;
    int width;
    int height;
};

std::string Describe(const ScreenRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

// Every label that shows, clear of every other and of everything the interface shows. Returns
// how many labels showed.
int ExpectHintsClear(Scene& scene, FontLibrary& fonts, const std::string& when) {
    // Read again on each call, because the interface and the labels can change from frame to
    // frame.
    const std::vector<ScreenRect> ui = WorldLabelFade::InterfaceRects(scene, fonts);
    std::vector<const WorldLabelFade*> shown;
    for (const WorldLabelFade* label : scene.FindComponents<WorldLabelFade>()) {
        // A label that is fully faded out may lie over anything, so it is neither checked nor
        // counted.
        if (label->Visibility() <= 0) continue;
        const std::string name = label->Object().Name();
        for (const ScreenRect& r : ui)
            EXPECT_GT(WorldLabelFade::Gap(label->Bounds(), r), 0)
                << name << " " << Describe(label->Bounds()) << " on the HUD at " << Describe(r)
                << ", " << when;
        // Compares only with the labels accepted so far, which covers each pair once: with A, B
        // and C showing, B is checked against A, then C against A and B. A gap of exactly 0 fails
        // too.
        for (const WorldLabelFade* other : shown)
            EXPECT_GT(WorldLabelFade::Gap(label->Bounds(), other->Bounds()), 0)
                << name << " on " << other->Object().Name() << ", " << when;
        shown.push_back(label);
    }
    return static_cast<int>(shown.size());
}

// The shipped stages on a phone-shaped screen, walked by their scripts.
class HudLayoutTest : public ::testing::TestWithParam<Run> {
  protected:
    // A failed ASSERT here keeps the test body from running, so the bodies can rely on a loaded
    // scene. The input module is connected to the script module before the load.
    void SetUp() override {
        DataManager::Reset();
        Screen::SetSize(GetParam().width, GetParam().height);
        auto script =
            InputScript::Load(std::string(DUSKLORE_PLAYTHROUGH_DIR) + "/" + GetParam().script);
        ASSERT_TRUE(script) << script.Error();
        Engine& engine = world.GetEngine();
        auto& input = engine.AddModule<InputModule>();
        input.ConnectScript(engine.AddModule<InputScriptModule>(std::move(*script)));
        engine.AddModule<PhysicsWorld>();
        engine.AddModule<ParticleModule>();
        Status loaded = engine.LoadSceneNow(GetParam().scene);
        ASSERT_TRUE(loaded) << loaded.Error();
    }
    Canvas& Hud() { return *world.GetScene().Find("Hud")->GetComponent<Canvas>(); }

    int ExpectLabelsClear(const std::string& when) {
        return ExpectHintsClear(world.GetScene(), fonts, when);
    }

    testkit::TestWorld world{50};
    FontLibrary fonts{nullptr};
};

TEST_P(HudLayoutTest, HintsNeverOverlapEachOtherOrTheHudAlongThePlaythrough) {
    world.Frames(1);
    EXPECT_GT(ExpectLabelsClear("at the start"), 0) << "no hint shows at the start";
    int framesWithHints = 0;
    // Runs at most 500 frames with a check on every fifth, so up to 100 checks. It stops at the
    // first failure, since a lasting overlap would otherwise be reported again and again.
    for (int frame = 1; frame <= 10 * 50 && !HasFailure(); ++frame) {
        world.Frames(1);
        // The remainder is tested first, so the overlap check does not run on the frames in
        // between.
        if (frame % 5 == 0 && ExpectLabelsClear("frame " + std::to_string(frame)) > 0)
            ++framesWithHints;
    }
    EXPECT_GT(framesWithHints, 0);
}

TEST_P(HudLayoutTest, TheHudStaysInTheSafeAreaAndTheGaugeClearOfTheButtons) {
    world.Frames(2);
    const ScreenRect safe = Hud().SafeRect();
    ASSERT_GT(safe.width, 0);
    for (const Graphic* g : Hud().Object().GetComponentsInChildren<Graphic>()) {
        const ScreenRect r = UiLayout::RectOf(g->Object());
        const std::string name = g->Object().Name();
        EXPECT_GE(r.x, safe.x) << name;
        EXPECT_GE(r.y, safe.y) << name;
        EXPECT_LE(r.Right(), safe.Right()) << name;
        EXPECT_LE(r.Top(), safe.Top()) << name;
    }
    SceneObject* gauge = world.GetScene().Find("Hud/Stealth");
    ASSERT_NE(gauge, nullptr);
    const std::vector<Button*> buttons = Hud().Object().GetComponentsInChildren<Button>();
    // Guards the loop below, which would pass without checking anything if no buttons were found.
    ASSERT_GE(buttons.size(), 2u);
    for (const Graphic* part : gauge->GetComponentsInChildren<Graphic>()) {
        // Text is measured by the bounds of its laid-out lines, which can differ from the
        // rectangle of its object; other graphics are taken by their rectangle.
        const ScreenRect r =
            part->GetComponent<Text>()
                ? TextLayout::Of(fonts, *part->GetComponent<Text>(),
                                 UiLayout::RectOf(part->Object()), Hud().ScaleFactor())
                      .bounds
                : UiLayout::RectOf(part->Object());
        for (const Button* b : buttons)
            EXPECT_GT(WorldLabelFade::Gap(r, UiLayout::RectOf(b->Object())), 0)
                << part->Object().Name() << " under " << b->Object().Name();
    }
}

// Each stage appears at two sizes, so the width goes into the test name to keep it unique, as in
// Stage1_1080 and Stage1_540.
INSTANTIATE_TEST_SUITE_P(Stages, HudLayoutTest,
                         ::testing::Values(Run{"Stage1", "stage1-walk.input", 1080, 1920},
                                           Run{"Stage1", "stage1-walk.input", 540, 960},
                                           Run{"Stage2", "stage2-walk.input", 1080, 1920},
                                           Run{"Stage2", "stage2-walk.input", 540, 960}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "_" +
                                    std::to_string(info.param.width);
                         });

// Every shipped stage walked along its route, on a phone's screen and a small window: the hints
// that show are clear of each other and of the HUD all the way, and some do show.
class RouteHints : public ::testing::TestWithParam<Run> {
  protected:
    testkit::TestWorld world{50};
    FontLibrary fonts{nullptr};
};

TEST_P(RouteHints, NeverOverlapEachOtherOrTheHud) {
    Screen::SetSize(GetParam().width, GetParam().height);
    auto route = testkit::Route::Load(std::string(DUSKLORE_PLAYTHROUGH_DIR) + "/routes/" +
                                      GetParam().script);
    ASSERT_TRUE(route) << route.Error();
    InputModule* input = testkit::StartGame(world, GetParam().scene);
    ASSERT_NE(input, nullptr);
    testkit::RouteWalker walker(world, *input);
    int frame = 0;
    int framesWithHints = 0;
    // The counter goes up before the test, so the first check falls on frame 5. After a failure
    // the walk goes on but the checks stop, which keeps the output to the first overlap.
    walker.afterEachFrame = [&] {
        if (++frame % 5 != 0 || HasFailure()) return;
        if (ExpectHintsClear(world.GetScene(), fonts, "frame " + std::to_string(frame)) > 0)
            ++framesWithHints;
    };
    const testkit::RouteOutcome outcome = walker.Walk(*route);
    // Only a won walk has covered the route to its end; one cut short would leave the rest of the
    // stage unchecked.
    EXPECT_EQ(outcome.end, testkit::RouteOutcome::End::Won) << outcome.Describe();
    EXPECT_GT(framesWithHints, 0);
}

// Stages and routes are paired by index, so both arrays must keep the same order and length, and
// the loop bound must match them. Eight stages at two sizes give 16 runs.
std::vector<Run> EveryStageOnTwoScreens() {
    std::vector<Run> runs;
    static const char* const stages[] = {"Stage1", "Stage2", "Stage3", "Stage4",
                                         "Stage5", "Stage6", "Stage7", "Stage8"};
    static const char* const routes[] = {"Stage1.route", "Stage2.route", "Stage3.route",
                                         "Stage4.route", "Stage5.route", "Stage6.route",
                                         "Stage7.route", "Stage8.route"};
    for (int i = 0; i < 8; ++i) {
        runs.push_back(Run{stages[i], routes[i], 1080, 1920});
        runs.push_back(Run{stages[i], routes[i], 540, 960});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Stages, RouteHints, ::testing::ValuesIn(EveryStageOnTwoScreens()),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "_" +
                                    std::to_string(info.param.width);
                         });

// A 1080 x 1920 layout on a phone about 360 points wide shows at a third of its size; a small
// window of 360 x 640 pixels shows it at a third as well.
TEST(HudText, ReadsOnAPhoneAndOnASmallWindow) {
    testkit::TestWorld world{50};
    DataManager::Reset();
    // Loading a stage replaces the scene, so the canvas, texts, camera and hints are fetched anew
    // in each pass.
    for (const char* stage : {"Stage1", "Stage2"}) {
        // Set again in each pass because the end of the one before leaves the screen at 360 x 640.
        Screen::SetSize(1080, 1920);
        ASSERT_TRUE(world.GetEngine().LoadSceneNow(stage));
        world.Frames(1);
        Scene& scene = world.GetScene();
        const Canvas& hud = *scene.Find("Hud")->GetComponent<Canvas>();
        const std::vector<Text*> texts = hud.Object().GetComponentsInChildren<Text>(true);
        ASSERT_GT(texts.size(), 5u);
        for (const Text* t : texts) {
            // With a scale factor of 1, a font size of 36 gives 12 and just passes, while 35 gives
            // about 11.7 and fails.
            EXPECT_GE(t->fontSize * hud.ScaleFactor() / 3, 12)
                << stage << " " << t->Object().Name();
        }
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        const std::vector<WorldLabelFade*> hints = scene.FindComponents<WorldLabelFade>();
        ASSERT_FALSE(hints.empty());
        for (const WorldLabelFade* hint : hints) {
            // Hints are sized in world units, so dividing by the units per pixel turns the size
            // into pixels: 0.36 at 0.01 units per pixel is 36, a third of which is 12.
            const float size = hint->GetComponent<Text>()->fontSize / camera->UnitsPerPixel();
            EXPECT_GE(size / 3, 12) << stage << " " << hint->Object().Name();
        }
        // No frame runs after this, so the loop below counts on ScaleFactor following the new
        // screen size when it is asked.
        Screen::SetSize(360, 640);
        for (const Text* t : texts) {
            // There is no division by 3 here, since the window itself is already that small. The
            // bar is 9 rather than 12: at a scale of one third, a font size of 27 just reaches it.
            EXPECT_GE(t->fontSize * hud.ScaleFactor(), 9) << stage << " " << t->Object().Name();
        }
    }
}

}  // namespace
