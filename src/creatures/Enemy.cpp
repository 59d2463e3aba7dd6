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
    if (!designatedTarget) target = &GetScene().CreateObject("Enemy Target");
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
    echoLocator->Play();
    destinationSetter->target = target;
    chaseStart = Now();
    StartSequence(targetSet());
    inChase = true;
}

void Enemy::SetTargetCore(Vector2 pos) {
    if ((pos - target->GetTransform().Position()).SqrMagnitude() < 1e-10f) return;
    target->GetTransform().SetPosition(pos);
    StopAllSequences();
    echoLocator->Play();
    pathAgent->SetDestination(target->GetTransform().Position());
    chaseStart = Now();
    // Started before the chase flag is raised: its first step must see whether this echo
    // began a chase from rest.
    StartSequence(targetSet());
    inChase = true;
}

platform::Sequence Enemy::targetSet() {
    if (hissSound->IsPlaying() || inChase) co_return;
    hissSound->PlayOneShot(hissSound->clip);
    co_await WaitSeconds{hissSound->ClipLength()};
}

void Enemy::Update() {
    const bool over = pathAgent->ReachedDestination() || Now() - chaseStart > chaseDuration;
    if (over && inChase) {
        inChase = false;
        StartSequence(targetReached());
    }
}

platform::Sequence Enemy::targetReached() {
    destinationSetter->target = nullptr;
    designatedTarget = false;
    co_await WaitSeconds{kCoolDown};
    echoLocator->Stop();
    if (!annoyedSound->IsPlaying()) annoyedSound->PlayOneShot(annoyedSound->clip);
}

void Enemy::OnCollisionEnter(const platform::Collision2D& collision) {
    platform::SceneObject& other = collision.Object();
    if (auto* liveable = other.GetComponent<ILiveable>(); liveable && liveable->IsAlive()) {
        liveable->Die();
        StartSequence(eat());
    }
    if (other.GetComponent<Boulder>()) pathAgent->canMove = false;
}

platform::Sequence Enemy::eat() {
    isEating = true;
    pathAgent->canMove = false;
    designatedTarget = false;
    inChase = false;
    if (!biteSound->IsPlaying()) {
        biteSound->PlayOneShot(biteSound->clip);
        co_await WaitSeconds{biteSound->ClipLength()};
    }
    if (!eatSound->IsPlaying()) {
        eatSound->PlayOneShot(eatSound->clip);
        co_await WaitSeconds{eatSound->ClipLength()};
    }
    echoLocator->Stop();
    pathAgent->canMove = true;
    isEating = false;
}

}  // namespace Dusklore
