/*
 * Drives the hunt through two flags, inChase and isEating. Echoes come in through ParticleCollide
 * or SetTarget and, unless the enemy is eating or in designated mode, SetTargetCore moves the
 * marker, sends the path agent there and restarts the chase clock. Update ends the chase on
 * arrival or timeout and starts the cool-down sequence; bumping into something alive starts eat,
 * which ends the chase itself. A new chase stops the sequences still running, so an old cool-down
 * cannot darken its glow.
 */
#include "creatures/Enemy.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/DestinationSetter.h"
#include "platform/navigation/PathAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collision2D.h"
#include "shared/Boulder.h"
#include "shared/ILiveable.h"

namespace Dusklore {

using platform::Time;
using platform::Vector2;
using platform::WaitSeconds;

namespace {

constexpr float kCoolDown = 4.0f;

float Now() {
    return static_cast<float>(Time::GameTime());
}

// A scene that leaves a sound or the emitter out loses that sound or glow, not the stage.
bool Playing(const platform::AudioSource* s) {
    return s && s->IsPlaying();
}
// Returns the clip's length so that a sequence can wait until the sound is over; without a source
// the wait is zero seconds.
float PlayOnce(platform::AudioSource* s) {
    if (!s) return 0;
    s->PlayOneShot(s->clip);
    return s->ClipLength();
}
void Glow(platform::ParticleSystem* e, bool on) {
    if (!e) return;
    if (on) {
        e->Play();
    } else {
        e->Stop();
    }
}

}  // namespace

void Enemy::Describe(platform::ClassBuilder<Enemy>& d) {
    d.Field("head", &Enemy::head);
    d.Field("hissSound", &Enemy::hissSound);
    d.Field("annoyedSound", &Enemy::annoyedSound);
    d.Field("eatSound", &Enemy::eatSound);
    d.Field("biteSound", &Enemy::biteSound);
    d.Field("chaseDuration", &Enemy::chaseDuration);
    d.Field("designatedTarget", &Enemy::designatedTarget);
    d.Field("target", &Enemy::target);
}

void Enemy::Awake() {
    echoLocator = GetComponent<platform::ParticleSystem>();
    destinationSetter = GetComponent<platform::DestinationSetter>();
    pathAgent = GetComponent<platform::PathAgent>();
    // Outside designated mode target and ownMarker are the same object from the start, which lets
    // SetTargetCore move it directly.
    if (!designatedTarget) {
        ownMarker = &GetScene().CreateObject("Enemy Target");
        target = ownMarker;
    }
    isEating = false;
}

void Enemy::Start() {
    if (designatedTarget) SetDesignatedTarget();
}

void Enemy::ParticleCollide(Vector2 pos) {
    if (!isEating && !designatedTarget) SetTargetCore(pos);
}

void Enemy::SetTarget(Vector2 pos) {
    if (!isEating && !designatedTarget) SetTargetCore(pos);
}

void Enemy::SetDesignatedTarget() {
    StopAllSequences();
    Glow(echoLocator, true);
    if (destinationSetter) destinationSetter->target = target;
    chaseStart = Now();
    StartSequence(targetSet());
    inChase = true;
}

void Enemy::SetTargetCore(Vector2 pos) {
    if (!target) {
        if (!ownMarker) ownMarker = &GetScene().CreateObject("Enemy Target");
        target = ownMarker;
    }
    // An echo from where the marker already stands, within 0.00001 units, is dropped: it starts no
    // chase and does not renew the clock of a running one.
    if ((pos - target->GetTransform().Position()).SqrMagnitude() < 1e-10f) return;
    // The object a designated chase followed belongs to the scene (it may be the player):
    // echoes move a marker of the enemy's own, which starts where that object stands.
    if (target != ownMarker) {
        if (!ownMarker) ownMarker = &GetScene().CreateObject("Enemy Target");
        ownMarker->GetTransform().SetPosition(target->GetTransform().Position());
        target = ownMarker;
    }
    target->GetTransform().SetPosition(pos);
    StopAllSequences();
    Glow(echoLocator, true);
    if (pathAgent) pathAgent->SetDestination(target->GetTransform().Position());
    chaseStart = Now();
    // Started before the chase flag is raised: its first step must see whether this echo
    // began a chase from rest.
    StartSequence(targetSet());
    inChase = true;
}

platform::Sequence Enemy::targetSet() {
    if (Playing(hissSound) || inChase) co_return;
    co_await WaitSeconds{PlayOnce(hissSound)};
}

void Enemy::Update() {
    const bool arrived = pathAgent && pathAgent->ReachedDestination();
    const bool over = arrived || Now() - chaseStart > chaseDuration;
    if (over && inChase) {
        // Lowered before the sequence starts, so one chase ends once. With chaseDuration 10 and
        // the last accepted echo at 20 seconds, the chase times out just after 30 and the glow
        // goes out about 4 seconds later.
        inChase = false;
        StartSequence(targetReached());
    }
}

platform::Sequence Enemy::targetReached() {
    if (destinationSetter) destinationSetter->target = nullptr;
    // From here on echoes are accepted again, even during the cool-down; one that starts a chase
    // stops this sequence before the glow goes out.
    designatedTarget = false;
    co_await WaitSeconds{kCoolDown};
    Glow(echoLocator, false);
    if (!Playing(annoyedSound)) PlayOnce(annoyedSound);
}

void Enemy::OnCollisionEnter(const platform::Collision2D& collision) {
    platform::SceneObject& other = collision.Object();
    if (auto* liveable = other.GetComponent<ILiveable>(); liveable && liveable->IsAlive()) {
        liveable->Die();
        StartSequence(eat());
    }
    if (other.GetComponent<Boulder>() && pathAgent) pathAgent->canMove = false;
}

platform::Sequence Enemy::eat() {
    // While this is set echoes are refused, so SetTargetCore cannot stop this sequence halfway and
    // leave canMove false.
    isEating = true;
    if (pathAgent) pathAgent->canMove = false;
    designatedTarget = false;
    // Keeps Update from starting targetReached for the chase that this meal has ended.
    inChase = false;
    if (!Playing(biteSound)) co_await WaitSeconds{PlayOnce(biteSound)};
    if (!Playing(eatSound)) co_await WaitSeconds{PlayOnce(eatSound)};
    Glow(echoLocator, false);
    if (pathAgent) pathAgent->canMove = true;
    isEating = false;
}

}  // namespace Dusklore
