/*
 * Checks how a stage-selection wheel is laid out, limited and turned, by running it in a simulated
 * world and reading its hinge, its body and the log. The table-driven cases fix the progress, let
 * the wheel settle and compare arms, limits, angle and selected stage. The other tests write a
 * finger's path as input script text, which has to be in the setup before the world is built, then
 * advance time and look at the outcome. Angles are in degrees, counter-clockwise positive for the
 * body and clockwise positive for the hinge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DialWorld.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

using namespace platform;
using menutest::DialWorld;
using Labels = std::vector<std::string>;

namespace {

// The log keeps selections in order, so overwriting on each match leaves the latest one. With none
// logged the result is an empty string, which matches no expected selection.
std::string LastSelection(const testkit::TestWorld& world) {
    std::string last;
    for (const std::string& l : world.LogLines()) {
        if (l.rfind("SelectedStage: ", 0) == 0) last = l;
    }
    return last;
}

// With n stages the arms stand 360 / n degrees apart; `upper` is (highest open level - 1) spreads
// and `rotation` is minus (current - 1) spreads. For 8 stages with 5 open and 4 current that is 4
// x 45 = 180 and -3 x 45 = -135. `upper` is compared only when `limited` is true.
struct LayoutCase {
    const char* what;
    int stages;
    std::vector<int> reached;
    int highest;
    int current;
    Labels labels;
    bool limited;
    float upper;
    // The wheel's angle once settled, degrees counter-clockwise.
    float rotation;
    const char* selected;
};

class DialLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DialLayout, BuildsItsArmsLimitsAndStartAngleFromTheProgress) {
    const LayoutCase& c = GetParam();
    DialWorld::Setup setup;
    setup.progress = menutest::Stages(c.stages, c.reached);
    setup.highestLevel = c.highest;
    setup.currentLevel = c.current;
    DialWorld d(setup);
    EXPECT_EQ(d.Labels(), c.labels);
    const auto arms = d.Arms();
    for (std::size_t i = 0; i < arms.size(); ++i) {
        // No stages still leaves one arm, at angle 0, so the zero count must not reach the
        // division. With 8 stages arm 3 belongs at 3 x 45 = 135.
        const float spread = c.stages > 0 ? 360.0f / c.stages : 0;
        EXPECT_FLOAT_EQ(arms[i]->GetTransform().LocalRotation(), spread * i) << "arm " << i;
        EXPECT_TRUE(arms[i]->ActiveSelf());
    }
    EXPECT_EQ(d.hinge->useLimits, c.limited);
    if (c.limited) {
        EXPECT_FLOAT_EQ(d.hinge->lowerAngle, 0);
        EXPECT_FLOAT_EQ(d.hinge->upperAngle, c.upper);
    }
    // Half a second at the default 50 frames a second, for the wheel to settle before it is
    // measured.
    d.world.Frames(25);
    // The difference wraps at a full turn, so this check alone would take 90 for -270. The joint
    // angle below has to be 270 there and not -90, which tells three quarters clockwise from a
    // quarter back.
    EXPECT_NEAR(math::DeltaAngle(d.body->GetTransform().Rotation(), c.rotation), 0.0f, 0.5f);
    // The hinge counts the clockwise turn from rest.
    EXPECT_NEAR(d.hinge->JointAngle(), -c.rotation, 0.5f);
    EXPECT_EQ(LastSelection(d.world), std::string("SelectedStage: ") + c.selected);
}

const Labels kLocked5{"1", "2", "3", "-", "-", "-", "-", "-"};

// A gap in the progress does not stop the wheel: with 1, 2 and 5 reached the limit runs to level
// 5, 4 x 45 = 180, past the dashes on 3 and 4. Once all eight are reached there is no limit and
// the wheel can go right round.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialLayout,
    ::testing::Values(
        LayoutCase{"three of eight reached", 8, {1, 2, 3}, 3, 1, kLocked5, true, 90, 0, "Stage1"},
        LayoutCase{"all reached: no limit",
                   8,
                   {1, 2, 3, 4, 5, 6, 7, 8},
                   8,
                   1,
                   {"1", "2", "3", "4", "5", "6", "7", "8"},
                   false,
                   0,
                   0,
                   "Stage1"},
        LayoutCase{"a record reached beyond the stored highest level raises the limit",
                   8,
                   {1, 2, 5},
                   2,
                   2,
                   {"1", "2", "-", "-", "5", "-", "-", "-"},
                   true,
                   180,
                   -45,
                   "Stage2"},
        LayoutCase{"current level 4 of 8 starts three arms clockwise",
                   8,
                   {1, 2, 3, 4, 5, 6, 7, 8},
                   8,
                   4,
                   {"1", "2", "3", "4", "5", "6", "7", "8"},
                   false,
                   0,
                   -135,
                   "Stage4"},
        LayoutCase{"the same within limits",
                   8,
                   {1, 2, 3, 4, 5},
                   5,
                   4,
                   {"1", "2", "3", "4", "5", "-", "-", "-"},
                   true,
                   180,
                   -135,
                   "Stage4"},
        LayoutCase{"seven of eight, the last played: three quarters clockwise, not a quarter back",
                   8,
                   {1, 2, 3, 4, 5, 6, 7},
                   7,
                   7,
                   {"1", "2", "3", "4", "5", "6", "7", "-"},
                   true,
                   270,
                   -270,
                   "Stage7"},
        LayoutCase{"a new player: the first stage is open",
                   8,
                   {},
                   1,
                   1,
                   {"1", "-", "-", "-", "-", "-", "-", "-"},
                   true,
                   0,
                   0,
                   "Stage1"},
        LayoutCase{"no records: one playable arm, locked at rest",
                   0,
                   {},
                   1,
                   1,
                   {"1"},
                   true,
                   0,
                   0,
                   "Stage1"}));

// A finger circling the screen point `centre` at `radius` pixels from `from` to `to` degrees
// in `steps` moves, one every `dt` seconds after going down at `t`; it lifts `dt` after the
// last move unless `lift` is false.
std::string Circle(Vector2 centre, float radius, float from, float to, int steps, double t,
                   double dt, bool lift = true) {
    std::string s;
    char line[96];
    // Angle 0 lies to the right of the centre and screen y grows upwards, as in DialWorld::Screen,
    // so a falling angle is a clockwise finger.
    auto at = [&](float deg) {
        const float r = deg * math::kDeg2Rad;
        return Vector2{centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
    };
    Vector2 p = at(from);
    std::snprintf(line, sizeof line, "%.4f mouse down %.3f %.3f\n", t, p.x, p.y);
    s += line;
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start angle, so rounding does not add up over the
        // moves. From 90 to -180 in 75 steps the moves are 3.6 degrees apart and the first one
        // stands at 86.4.
        p = at(from + (to - from) * i / steps);
        std::snprintf(line, sizeof line, "%.4f mouse move %.3f %.3f\n", t + dt * i, p.x, p.y);
        s += line;
    }
    // The lift repeats the last position, so it adds no turn of its own.
    if (lift) {
        std::snprintf(line, sizeof line, "%.4f mouse up %.3f %.3f\n", t + dt * (steps + 1), p.x,
                      p.y);
        s += line;
    }
    return s;
}

TEST(Dial, AClockwiseFingerTurnsItUpToTheHighestUnlockedLevelAndNoFurther) {
    DialWorld::Setup setup;
    setup.progress = menutest::Stages(8, {1, 2, 3});
    setup.highestLevel = 3;
    // Three quarters of a turn round the wheel's centre, over a second and a half.
    setup.script = Circle(DialWorld::Screen({0, 0}), 300, 90, -180, 75, 0.5, 0.02);
    DialWorld d(setup);
    // The finger lifts at 0.5 + 76 x 0.02 = 2.02 s, which leaves almost three seconds to come to
    // rest. With 3 of 8 open the limit is 2 x 45 = 90, a third of what the finger covers.
    d.world.Seconds(5);
    EXPECT_NEAR(d.hinge->JointAngle(), 90.0f, 2.0f);
    std::vector<std::string> selections;
    for (const std::string& l : d.world.LogLines()) {
        if (l.rfind("SelectedStage: ", 0) == 0) selections.push_back(l);
    }
    // The whole sequence is compared, so skipping a stage or falling back to an earlier one would
    // fail as well.
    EXPECT_EQ(selections,
              (Labels{"SelectedStage: Stage1", "SelectedStage: Stage2", "SelectedStage: Stage3"}));
    EXPECT_EQ(d.selector->SelectedStage(), "Stage3");
}

TEST(Dial, AFingerFarFromTheWheelCirclingCounterClockwiseTurnsItCounterClockwise) {
    // Both fingers sweep the same 40 degrees, but the one at 3000 pixels runs far outside the 1080
    // x 1920 screen. The direction has to hold at either distance.
    for (float radius : {200.0f, 3000.0f}) {
        SCOPED_TRACE(radius);
        DialWorld::Setup setup;
        setup.progress = menutest::Stages(8, {1, 2, 3, 4, 5, 6, 7, 8});
        setup.highestLevel = 8;
        // With no pull from a selection point, the spin measured comes from the finger.
        setup.effector = false;
        setup.script = Circle(DialWorld::Screen({0, 0}), radius, 0, 40, 10, 0.5, 0.02, false);
        DialWorld d(setup);
        d.world.Seconds(0.8);
        EXPECT_GT(d.body->AngularVelocity(), 10.0f);
        EXPECT_GT(d.body->GetTransform().Rotation(), 1.0f);
    }
}

TEST(Dial, TheSelectionPointLetsGoWhileAFingerIsDown) {
    DialWorld::Setup setup;
    setup.progress = menutest::Stages(8, {1, 2, 3});
    setup.highestLevel = 3;
    setup.script = Circle(DialWorld::Screen({0, 0}), 300, 90, 80, 5, 0.5, 0.1);
    DialWorld d(setup);
    // The finger goes down at 0.5 s, moves from 0.6 to 1.0 s and lifts at 1.1 s. The waits add up,
    // so the checks fall at 0.45, 0.55, 1.05 and 1.15 s, just before and after each change.
    d.world.Seconds(0.45);
    EXPECT_TRUE(d.effector->Enabled());
    d.world.Seconds(0.1);
    EXPECT_FALSE(d.effector->Enabled());
    d.world.Seconds(0.5);
    EXPECT_FALSE(d.effector->Enabled());
    d.world.Seconds(0.1);
    EXPECT_TRUE(d.effector->Enabled());
}

// 200 frames a second: four frames to a physics step. The finger goes down in the frame of
// the step at 0.02 s, and the frames up to the next step (at 0.04 s) bring its moves.
struct StepTurn {
    const char* what;
    std::vector<float> moves;
    bool liftBeforeTheStep;
    // Degrees the step passes on as torque.
    float passed;
};

// Reads the spin right after the step at 0.04 s, which is 8 frames of 5 ms. Events written at
// 0.021, 0.026 and 0.031 s fall to the frames at 0.025, 0.030 and 0.035 s, so at most three moves
// or lifts fit in before that step.
float SpinAfterOneStep(const StepTurn& c) {
    DialWorld::Setup setup;
    setup.progress = menutest::Stages(8, {1, 2, 3, 4, 5, 6, 7, 8});
    setup.highestLevel = 8;
    setup.fps = 200;
    // Neither a pull nor drag may alter the spin, or it would no longer be in proportion to the
    // turn passed on.
    setup.effector = false;
    setup.angularDrag = 0;
    setup.forceMode = ForceMode2D::Impulse;
    // Gentle enough that no spin reaches the physics engine's top turning speed.
    setup.sensitity = 0.01f;
    const Vector2 centre = DialWorld::Screen({0, 0});
    char line[96];
    std::snprintf(line, sizeof line, "0.016 mouse down %.3f %.3f\n", centre.x + 300, centre.y);
    setup.script = line;
    float angle = 0;
    double t = 0.021;
    for (float m : c.moves) {
        angle += m * math::kDeg2Rad;
        std::snprintf(line, sizeof line, "%.3f mouse move %.3f %.3f\n", t,
                      centre.x + 300 * std::cos(angle), centre.y + 300 * std::sin(angle));
        setup.script += line;
        t += 0.005;
    }
    if (c.liftBeforeTheStep) {
        std::snprintf(line, sizeof line, "%.3f mouse up %.3f %.3f\n", t,
                      centre.x + 300 * std::cos(angle), centre.y + 300 * std::sin(angle));
        setup.script += line;
    }
    DialWorld d(setup);
    d.world.Frames(8);
    return d.body->AngularVelocity();
}

TEST(Dial, EachPhysicsStepPassesOnAtMostCeilDegrees) {
    // The reference run gives the spin for one degree, so the cases below need no figures for mass
    // or inertia. Its half turn is split into three moves because a single jump of 180 degrees has
    // no direction.
    const StepTurn reference{"exactly ceil", {60, 60, 60}, false, 180};
    const float perDegree = SpinAfterOneStep(reference) / reference.passed;
    // With no spin in the reference, the expected values would all be zero and a dead wheel would
    // pass.
    ASSERT_GT(perDegree, 0);
    for (const StepTurn& c : {
             StepTurn{"more than ceil in three moves", {70, 70, 70}, false, 180},
             StepTurn{"less than ceil", {40, 40, 40}, false, 120},
             StepTurn{"more than ceil clockwise", {-70, -70, -70}, false, -180},
             StepTurn{"a finger lifted before the step drops its turn", {40, 40}, true, 0},
         }) {
        SCOPED_TRACE(c.what);
        // The tolerance is half a degree's worth of spin. Three moves of 70 make 210 but have to
        // count as 180; passing them on in full would miss by 30 degrees' worth.
        EXPECT_NEAR(SpinAfterOneStep(c), perDegree * c.passed, std::fabs(perDegree) * 0.5f);
    }
}

}  // namespace
