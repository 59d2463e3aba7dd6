#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "CreatureRoom.h"
#include "platform/core/Time.h"
#include "platform/navigation/DestinationSetter.h"
#include "platform/physics/BoxCollider2D.h"
#include "shared/Boulder.h"

using namespace platform;
using creaturetest::CreatureRoom;
using Dusklore::Enemy;

namespace {

// Where a clap behind the middle wall came from, seen from the enemy's half of the room.
constexpr Vector2 kClapAt{-2.5f, 0};

class EnemyTest : public ::testing::Test {
  public:
    EnemyTest() {
        room.Only({"Enemy"});
        room.world.Frames(1);
        enemy = &room.GetEnemy();
        agent = enemy->GetComponent<PathAgent>();
        glow = enemy->GetComponent<ParticleSystem>();
    }
    int Hisses() const { return CreatureRoom::OneShots(enemy->hissSound); }
    int Grumbles() const { return CreatureRoom::OneShots(enemy->annoyedSound); }
    // Frames until the chase ends; its seconds, or -1 after `limit`.
    float UntilChaseEnds(float limit, const std::function<void(Vector2)>& watch = {}) {
        for (int i = 1; i <= std::lround(limit * CreatureRoom::kFps); ++i) {
            room.world.Frames(1);
            if (watch) watch(room.At("Enemy"));
            if (!enemy->InChase()) return static_cast<float>(i) / CreatureRoom::kFps;
        }
        return -1;
    }
    // An enemy too slow to arrive anywhere within the tests' times.
    void Crawl() { agent->speed = 0.01f; }

    CreatureRoom room;
    Enemy* enemy = nullptr;
    PathAgent* agent = nullptr;
    ParticleSystem* glow = nullptr;
};

TEST_F(EnemyTest, HearsAClapRunsRoundTheWallToItsOriginCoolsDownAndGrumbles) {
    EXPECT_FALSE(enemy->InChase());
    EXPECT_FALSE(glow->IsEmitting());
    // A clap's echo reaches the enemy from beside it; its origin lies behind the wall.
    room.Echo(room.At("Enemy") + Vector2{-0.6f, 0}, kClapAt);
    for (int i = 0; i < 10 && !enemy->InChase(); ++i) room.world.Frames(1);
    ASSERT_TRUE(enemy->InChase());
    EXPECT_EQ(room.Find("Enemy Target").GetTransform().Position(), kClapAt);
    EXPECT_TRUE(glow->IsEmitting());
    EXPECT_EQ(Hisses(), 1);

    float furthestFromTheMiddle = 0;
    const float took = UntilChaseEnds(12, [&](Vector2 p) {
        if (std::fabs(p.x) < 0.45f) {
            EXPECT_GT(std::fabs(p.y), CreatureRoom::kWallTop) << p.x << ", " << p.y;
            furthestFromTheMiddle = std::max(furthestFromTheMiddle, std::fabs(p.y));
        }
    });
    ASSERT_GT(took, 0) << "never arrived";
    EXPECT_GT(furthestFromTheMiddle, CreatureRoom::kWallTop);
    EXPECT_LE(Vector2::Distance(room.At("Enemy"), kClapAt), agent->endReachedDistance + 0.01f);

    // Cooling down: still glowing, no grumble until 4 s have passed.
    room.Seconds(3.9f);
    EXPECT_TRUE(glow->IsEmitting());
    EXPECT_EQ(Grumbles(), 0);
    room.Seconds(0.2f);
    EXPECT_FALSE(glow->IsEmitting());
    EXPECT_EQ(Grumbles(), 1);
}

TEST_F(EnemyTest, AChaseThatNeverArrivesEndsTenSecondsAfterItsLastEcho) {
    Crawl();
    enemy->ParticleCollide({-2, 2});
    room.Seconds(5);
    // The same origin again renews nothing.
    enemy->ParticleCollide({-2, 2});
    EXPECT_NEAR(UntilChaseEnds(6), 5.0f, 0.05f);
    room.Seconds(3.9f);
    EXPECT_EQ(Grumbles(), 0);
    room.Seconds(0.2f);
    EXPECT_EQ(Grumbles(), 1);
}

// Which echoes an enemy takes: each row brings the enemy into a state, then sends an echo.
struct EchoCase {
    const char* what;
    std::function<void(EnemyTest&)> before;
    Vector2 echo;
    bool accepted;
    int hissesAfter;
    // The chase (if any) still runs this long after the echo.
    float chaseLeft;
};

class EnemyEchoes : public EnemyTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(EnemyEchoes, AcceptOrIgnore) {
    const EchoCase& c = GetParam();
    Crawl();
    // Hiss clips end within a second, so each row counts the hisses it causes.
    c.before(*this);
    const Vector2 marker = room.Find("Enemy Target").GetTransform().Position();
    const int hissesBefore = Hisses();
    enemy->ParticleCollide(c.echo);
    EXPECT_EQ(room.Find("Enemy Target").GetTransform().Position(), c.accepted ? c.echo : marker);
    EXPECT_EQ(Hisses() - hissesBefore, c.hissesAfter);
    if (c.accepted) {
        EXPECT_EQ(agent->Destination(), c.echo);
    }
    if (c.chaseLeft > 0) {
        EXPECT_NEAR(UntilChaseEnds(c.chaseLeft + 1), c.chaseLeft, 0.05f);
    } else {
        EXPECT_FALSE(enemy->InChase());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyEchoes,
    ::testing::Values(
        // At rest: a new chase, with a hiss and the full ten seconds.
        EchoCase{"AtRest", [](EnemyTest&) {}, {-2, 2}, true, 1, 10},
        // The marker starts at the world origin, so an echo from there is the same origin.
        EchoCase{"FirstEchoFromTheWorldOrigin", [](EnemyTest&) {}, {0, 0}, false, 0, 0},
        // Within 0.00001 of the marker is the same place: the timer is not renewed.
        EchoCase{"SameOriginDuringAChase",
                 [](EnemyTest& t) {
                     t.enemy->ParticleCollide({-2, 2});
                     t.room.Seconds(3);
                 },
                 {-2, 2.000001f},
                 false,
                 0,
                 7},
        // A new origin during a chase: new destination, the timer starts again, no hiss.
        EchoCase{"NewOriginDuringAChase",
                 [](EnemyTest& t) {
                     t.enemy->ParticleCollide({-2, 2});
                     t.room.Seconds(3);
                 },
                 {-2, -2},
                 true,
                 0,
                 10},
        // During the cool-down: a chase from rest again, with a hiss.
        EchoCase{"DuringTheCoolDown",
                 [](EnemyTest& t) {
                     t.agent->speed = 0;
                     t.enemy->chaseDuration = 1;
                     t.enemy->ParticleCollide({-2, 2});
                     t.room.Seconds(2);
                     t.enemy->chaseDuration = 10;
                 },
                 {-2, -2},
                 true,
                 1,
                 10}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyTest, AnEchoDuringTheCoolDownKeepsItGlowingAndSilencesTheGrumble) {
    enemy->chaseDuration = 1;
    Crawl();
    enemy->ParticleCollide({-2, 2});
    room.Seconds(3);
    ASSERT_FALSE(enemy->InChase());
    enemy->ParticleCollide({-2, -2});
    room.Seconds(3);
    EXPECT_TRUE(glow->IsEmitting());
    EXPECT_EQ(Grumbles(), 0);
}

TEST_F(EnemyTest, WhileTimeStandsChasesDoNotTimeOutAndTheCoolDownHolds) {
    Crawl();
    enemy->chaseDuration = 1;
    enemy->ParticleCollide({-2, 2});
    Time::SetTimeScale(0);
    room.Seconds(5);
    EXPECT_TRUE(enemy->InChase());
    Time::SetTimeScale(1);
    room.Seconds(1.5f);
    ASSERT_FALSE(enemy->InChase());
    Time::SetTimeScale(0);
    room.Seconds(10);
    EXPECT_TRUE(glow->IsEmitting());
    EXPECT_EQ(Grumbles(), 0);
    Time::SetTimeScale(1);
    room.Seconds(4);
    EXPECT_EQ(Grumbles(), 1);
}

TEST_F(EnemyTest, ABoulderStopsItButEchoesStillRestartItsChase) {
    SceneObject& boulder = room.Scene().CreateObject("Boulder");
    boulder.GetTransform().SetPosition(room.At("Enemy") + Vector2{0, 0.6f});
    boulder.AddComponent<BoxCollider2D>()->size = {0.6f, 0.3f};
    boulder.AddComponent<Dusklore::Boulder>();
    enemy->ParticleCollide({2.5f, 2.5f});
    room.Seconds(1.5f);
    EXPECT_FALSE(agent->canMove);
    const Vector2 stopped = room.At("Enemy");
    enemy->ParticleCollide({-2, -2});
    EXPECT_EQ(agent->Destination(), Vector2(-2, -2));
    room.Seconds(2);
    EXPECT_TRUE(enemy->InChase());
    EXPECT_LT(Vector2::Distance(room.At("Enemy"), stopped), 0.05f);
}

// Designated mode, set before the enemy wakes, as a scene sets it.
class DesignatedEnemy : public ::testing::Test {
  protected:
    DesignatedEnemy() {
        room.Only({"Enemy"});
        prey = &room.Scene().CreateObject("Prey");
        prey->GetTransform().SetPosition({2.5f, 2.5f});
        Enemy& e = room.GetEnemy();
        e.designatedTarget = true;
        e.target = prey;
        room.world.Frames(1);
        enemy = &e;
    }
    CreatureRoom room;
    SceneObject* prey = nullptr;
    Enemy* enemy = nullptr;
};

TEST_F(DesignatedEnemy, ChasesItsTargetFromTheStartIgnoresEchoesThenHuntsByEar) {
    EXPECT_TRUE(enemy->InChase());
    EXPECT_EQ(CreatureRoom::OneShots(enemy->hissSound), 1);
    EXPECT_TRUE(enemy->GetComponent<ParticleSystem>()->IsEmitting());
    EXPECT_EQ(enemy->target, prey);
    // The destination follows the target every frame; echoes change nothing.
    prey->GetTransform().SetPosition({3, 2.5f});
    enemy->ParticleCollide({-2, -2});
    room.world.Frames(1);
    auto* agent = enemy->GetComponent<PathAgent>();
    EXPECT_EQ(agent->Destination(), Vector2(3, 2.5f));
    EXPECT_EQ(prey->GetTransform().Position(), Vector2(3, 2.5f));
    // It arrives; the chase ends and designated mode with it.
    for (int i = 0; i < 250 && enemy->InChase(); ++i) room.world.Frames(1);
    ASSERT_FALSE(enemy->InChase());
    EXPECT_FALSE(enemy->designatedTarget);
    EXPECT_EQ(enemy->GetComponent<DestinationSetter>()->target, nullptr);
    // Now echoes start chases; they move a marker of the enemy's own, never the scene's
    // object (which could be the player).
    enemy->ParticleCollide({-2, -2});
    EXPECT_TRUE(enemy->InChase());
    EXPECT_EQ(prey->GetTransform().Position(), Vector2(3, 2.5f));
    ASSERT_NE(enemy->target, prey);
    EXPECT_EQ(enemy->target->Name(), "Enemy Target");
    EXPECT_EQ(enemy->target->GetTransform().Position(), Vector2(-2, -2));
    EXPECT_EQ(agent->Destination(), Vector2(-2, -2));
}

}  // namespace

namespace {

TEST(EnemyMeetsPlayer, KillsTheLivePlayerOnceEatsAndTheStageReloads) {
    CreatureRoom room;
    room.Only({"Enemy"});
    room.world.Frames(1);
    Enemy& enemy = room.GetEnemy();
    Dusklore::Player& player = room.GetPlayer();
    enemy.ParticleCollide(room.At("Player"));
    int frames = 0;
    while (player.IsAlive() && frames++ < 15 * 50) room.world.Frames(1);
    ASSERT_FALSE(player.IsAlive()) << "never caught the player";
    // Killed before the eating sounds: bite first, then eat.
    EXPECT_TRUE(enemy.IsEating());
    EXPECT_FALSE(enemy.InChase());
    EXPECT_EQ(CreatureRoom::OneShots(enemy.biteSound), 1);
    EXPECT_EQ(CreatureRoom::OneShots(enemy.eatSound), 0);
    room.Seconds(0.3f);
    EXPECT_EQ(CreatureRoom::OneShots(enemy.eatSound), 1);
    room.Seconds(1);
    EXPECT_FALSE(enemy.IsEating());
    EXPECT_FALSE(enemy.GetComponent<ParticleSystem>()->IsEmitting());
    // It walks on into the dead player without eating it again.
    room.Seconds(2);
    EXPECT_FALSE(enemy.IsEating());
    EXPECT_EQ(CreatureRoom::OneShots(enemy.biteSound), 0);
    // The death flow reloads the stage: a live player again.
    room.Seconds(5);
    EXPECT_TRUE(room.GetPlayer().IsAlive());
    EXPECT_NE(&room.GetPlayer(), &player);
}

}  // namespace
