/*
 * Lets a test read back which calls reached its components and in what order. Hooks and operations
 * alike go through Note, which appends to one list common to all probes, so the tag tells them
 * apart.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace testkit {

// Records every hook it gets as "<tag>.<hook>" into a shared journal.
class ProbeComponent : public platform::Component {
  public:
    // Returned by reference, so a caller can clear entries left from before.
    static std::vector<std::string>& Journal();
    std::string tag = "probe";

    static void Describe(platform::ClassBuilder<ProbeComponent>& d);
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    // With tag "a", Say("hi") is noted as "a.Say hi".
    void Say(const std::string& what) { Note("Say " + what); }
    void Count(int n) { Note("Count " + std::to_string(n)); }

    platform::SceneObject* other = nullptr;
    ProbeComponent* partner = nullptr;
    std::vector<float> values;

  private:
    void Note(const std::string& hook) { Journal().push_back(tag + "." + hook); }
};

}  // namespace testkit
