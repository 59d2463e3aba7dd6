/*
 * Builds a stage wheel, its selection point and a camera in code, so that tests can run the dial
 * without the shipped scene. The stored progress goes in first, then the engine modules, then the
 * scene, and the dial object is activated last, because its arms and limits follow from that
 * progress. The progress store is reached through static calls and outlives a single world, so
 * each construction resets it.
 */
#include "DialWorld.h"

#include "platform/camera/CameraRig.h"
#include "platform/core/Scene.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptModule.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichTextLabel.h"
#include "progress/DataManager.h"

namespace menutest {

using namespace platform;
using Dusklore::DataManager;

Dusklore::GameData Stages(int count, const std::vector<int>& reached) {
    Dusklore::GameData data;
    // The list is created even for a count of 0, which gives progress with an empty list and not
    // one without a list.
    data.stages.emplace();
    for (int level = 1; level <= count; ++level) {
        Dusklore::StageData s;
        s.name = "Stage" + std::to_string(level);
        s.title = "Stage number " + std::to_string(level);
        s.level = level;
        // A level outside 1 to `count` matches no stage and is ignored; a repeated one changes
        // nothing.
        for (int r : reached) s.enabled = s.enabled || r == level;
        data.stages->Add(s);
    }
    return data;
}

DialWorld::DialWorld(const Setup& setup) : world(setup.fps) {
    DataManager::Reset();
    DataManager::ReplaceGameData(setup.progress);
    DataManager::SetHighestLevel(setup.highestLevel);
    DataManager::SetCurrentLevel(setup.currentLevel);
    Engine& engine = world.GetEngine();
    if (!setup.script.empty()) {
        auto script = InputScript::Parse(setup.script, "dial script");
        auto& input = engine.AddModule<InputModule>();
        input.ConnectScript(engine.AddModule<InputScriptModule>(std::move(*script)));
    }
    engine.AddModule<PhysicsWorld>();
    Scene& scene = world.NewScene("Menu");
    // Half the height of the view: 10 units across 1080 pixels make 17.78 units down 1920, so
    // 8.89. The 108 pixels a unit in Screen depend on it.
    scene.CreateObject("Main Camera").AddComponent<Camera>()->orthographicSize =
        10.0f * 1920 / 1080 / 2;

    SceneObject& arm = scene.CreateObject("Arm");
    arm.SetActive(false);
    SceneObject& label = scene.CreateObject("Label", &arm);
    label.AddComponent<RichTextLabel>();
    label.AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};

    SceneObject& point = scene.CreateObject("Selector");
    point.AddComponent<CircleCollider2D>()->radius = 1.0f;
    point.GetComponent<CircleCollider2D>()->isTrigger = true;
    if (setup.effector) {
        effector = point.AddComponent<PointEffector2D>();
        // A negative magnitude pulls towards the point.
        effector->forceMagnitude = -3;
        effector->angularDrag = 4;
    }
    selector = point.AddComponent<Dusklore::StageSelector>();

    SceneObject& o = scene.CreateObject("Dial");
    // Inactive until the fields below are set, so that nothing run on activation meets a missing
    // template or default settings.
    o.SetActive(false);
    body = o.AddComponent<Rigidbody2D>();
    body->mass = 0.15f;
    body->angularDrag = setup.angularDrag;
    hinge = o.AddComponent<HingeJoint2D>();
    dial = o.AddComponent<Dusklore::Dial>();
    dial->armTemplate = &arm;
    dial->translate = {3, 0, 0};
    dial->stageSelector = effector;
    dial->forceMode = setup.forceMode;
    dial->sensitity = setup.sensitity;
    o.SetActive(true);
}

std::vector<SceneObject*> DialWorld::Arms() const {
    std::vector<SceneObject*> arms;
    for (Transform* child : dial->GetTransform().Children()) {
        // The copies are found by the template's name. The template itself is not a child of the
        // dial and so is not listed.
        if (child->Owner().Name() == "Arm") arms.push_back(&child->Owner());
    }
    return arms;
}

std::vector<std::string> DialWorld::Labels() const {
    std::vector<std::string> texts;
    for (SceneObject* arm : Arms()) {
        auto* label = arm->GetComponentInChildren<RichTextLabel>(true);
        // An arm without a label still gets an entry, which keeps the indices in step with Arms().
        texts.push_back(label ? label->text : "");
    }
    return texts;
}

Vector2 DialWorld::Screen(Vector2 world) {
    return {540 + world.x * 108, 960 + world.y * 108};
}

}  // namespace menutest
