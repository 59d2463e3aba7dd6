/*
 * Checks how scene files become live scenes, and how bad ones are refused. The first tests parse
 * JSON text directly, without the engine loading it, and compare either the built objects or the
 * one error message. The fixture tests go through the engine instead: a scene file is written
 * where the assets are looked up, then loaded by name. The last group covers the timing of a load,
 * which is requested during play, carried out at the end of the frame, and leaves the running
 * scene alone when it fails. Hooks and event calls are observed through the journal shared by
 * ProbeComponent instances, so tests clear it before the part they measure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FixtureScenes.h"
#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneLoader.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

using namespace platform;
using testkit::ProbeComponent;

namespace {

// A component with an event, to wire listeners from a file.
struct Relay : Component {
    SceneEvent onFire;
    // Ties the JSON key "onFire" to the member, which lets the loader fill the event from a
    // component's entry.
    static void Describe(ClassBuilder<Relay>& d) { d.Field("onFire", &Relay::onFire); }
};

// Registers Relay before parsing, since a class name the registry does not know is refused. The
// file name given here is the "bad.json" prefix of the expected errors. The scene is only built
// and returned; it does not go live until a test hands it to an engine.
Result<std::unique_ptr<Scene>> Parse(const std::string& text) {
    ComponentRegistry::Register<Relay>("Relay");
    return SceneLoader::Parse(text, "bad.json", "Bad");
}

TEST(SceneLoaderTest, ReadsObjectsFieldsReferencesAndEvents) {
    testkit::TestWorld world;
    ProbeComponent::Journal().clear();
    // A refers to B/C before the file has reached B, so references must be resolved after the
    // objects exist. Paths run from the scene's root through the children, while the target "."
    // means the object that holds the event.
    auto scene = Parse(R"({"objects": [
        {"name": "A", "layer": 8, "position": [1, 2], "rotation": 90, "components": [
            {"class": "ProbeComponent", "tag": "a", "other": "B/C", "partner": {"object": "B/C"},
             "values": [0.5, 2]},
            {"class": "Relay", "onFire": [
                {"target": "B/C", "component": "ProbeComponent", "operation": "Ping"},
                {"target": ".", "component": "ProbeComponent", "operation": "Say", "argument": "hi"},
                {"target": "B/C", "component": "ProbeComponent", "operation": "Count", "argument": 3}]}]},
        {"name": "B", "active": false, "children": [
            {"name": "C", "components": [{"class": "ProbeComponent", "tag": "c", "enabled": false}]}]}]})");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_TRUE(ProbeComponent::Journal().empty()) << "no hook runs before the scene goes live";
    // The engine takes ownership here, leaving the parsed result with an empty pointer, so the
    // test goes on through the returned reference.
    Scene& s = world.GetEngine().SetScene(std::move(*scene));
    SceneObject* a = s.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Layer(), 8);
    EXPECT_EQ(a->GetTransform().Position(), (Vector2{1, 2}));
    auto* probe = a->GetComponent<ProbeComponent>();
    EXPECT_EQ(probe->other, s.Find("B/C"));
    // The same path gives an object for `other` but a component on that object for `partner`,
    // because the field's type decides what is looked up.
    EXPECT_EQ(probe->partner, s.Find("B/C")->GetComponent<ProbeComponent>());
    EXPECT_FALSE(probe->partner->Enabled());
    EXPECT_EQ(probe->values, (std::vector<float>{0.5f, 2}));
    EXPECT_FALSE(s.Find("B")->ActiveSelf());
    // Going live may have added hook lines, and the comparison below is for the event's calls
    // alone.
    ProbeComponent::Journal().clear();
    // Listeners run in file order. The two aimed at c run although its component is disabled and
    // its parent B is inactive, so neither state blocks an event's call.
    a->GetComponent<Relay>()->onFire.Invoke();
    EXPECT_EQ(ProbeComponent::Journal(),
              (std::vector<std::string>{"c.Ping", "a.Say hi", "c.Count 3"}));
}

// One malformed text and the complete error expected for it. The message is compared for equality,
// so a change of wording in the loader has to be repeated here.
struct BadCase {
    const char* text;
    const char* message;
};

class MalformedSceneTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedSceneTest, IsRefusedWithOneMessageNamingThePlace) {
    testkit::TestWorld world;
    auto scene = Parse(GetParam().text);
    ASSERT_FALSE(scene);
    EXPECT_EQ(scene.Error(), GetParam().message);
}

// Places are JSON pointers with indexes from zero: in "values": [1, "x"] the bad element is the
// second, hence /values/1. The first text is 13 bytes long and ends too early, so the parser
// reports byte 14, one past its end. A missing key is named by the path it would have had, such as
// /objects/0/name.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedSceneTest,
    ::testing::Values(
        BadCase{R"({"objects": [)", "bad.json: not valid JSON at byte 14"},
        BadCase{R"({"things": []})", "bad.json: /objects: missing"},
        BadCase{R"({"objects": [], "things": []})", "bad.json: /things: unknown key"},
        BadCase{R"({"objects": [{"components": []}]})", "bad.json: /objects/0/name: missing"},
        BadCase{R"({"objects": [{"name": "A", "colour": 1}]})",
                "bad.json: /objects/0/colour: unknown key"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                "bad.json: /objects/0/components/0/class: unknown component class \"Nope\""},
        BadCase{
            R"({"objects": [{"name": "A", "components": [{"class": "ProbeComponent", "tagg": "x"}]}]})",
            "bad.json: /objects/0/components/0/tagg: unknown key"},
        BadCase{
            R"({"objects": [{"name": "A", "components": [{"class": "ProbeComponent", "tag": 5}]}]})",
            "bad.json: /objects/0/components/0/tag: expected a text, got 5"},
        BadCase{
            R"({"objects": [{"name": "A", "components": [{"class": "ProbeComponent", "values": [1, "x"]}]}]})",
            "bad.json: /objects/0/components/0/values/1: expected a number, got \"x\""},
        BadCase{
            R"({"objects": [{"name": "A", "components": [{"class": "ProbeComponent", "other": "Missing"}]}]})",
            "bad.json: /objects/0/components/0/other: no object \"Missing\""},
        BadCase{
            R"({"objects": [{"name": "A", "components": [{"class": "ProbeComponent", "partner": "B"}]},
                                {"name": "B"}]})",
            "bad.json: /objects/0/components/0/partner: object \"B\" has no matching "
            "component"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"class": "Relay", "onFire": [
                    {"target": "A", "component": "ProbeComponent", "operation": "Ping"}]}]}]})",
                "bad.json: /objects/0/components/0/onFire/0: object \"A\" has no ProbeComponent"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"class": "Relay", "onFire": [
                    {"target": "A", "component": "ProbeComponent", "operation": "Count", "argument": "x"}]}]}]})",
                "bad.json: /objects/0/components/0/onFire/0/argument: expected an integer, "
                "got \"x\""},
        BadCase{R"({"objects": [{"name": "A", "layer": 40}]})",
                "bad.json: /objects/0/layer: expected an integer from 0 to 31, got 40"},
        BadCase{R"({"objects": [{"include": "../secrets"}]})",
                "bad.json: /objects/0/include: expected a piece name, got \"../secrets\""}));

// The tiny fixture scene "Tiny" among the game's assets, rewritten with one fault put in at a
// JSON pointer before each load.
class TinySceneFaultTest : public ::testing::Test {
  protected:
    // Writes the fixture, with `value` at `pointer` when one is given, as the scene file and
    // gives its path.
    std::string WriteScene(const char* pointer = nullptr, const nlohmann::json& value = {}) {
        // Works on a copy, so that one fault does not carry over into the next file written.
        nlohmann::json scene = fixture_;
        // Indexing by a JSON pointer replaces a value that is there and adds a last key that is
        // not, which is how the misspelt "tagg" gets into the component.
        if (pointer) scene[nlohmann::json::json_pointer(pointer)] = value;
        const std::string path = AssetPaths::Resolve("scenes/Tiny.json");
        // A fatal assertion cannot be used in a function that returns a value, so a failed write
        // is recorded and the test continues.
        EXPECT_TRUE(Files::WriteAllText(path, scene.dump(2)));
        return path;
    }

    testkit::FixtureScenes scenes_{{{"Tiny", testkit::FixturePath("scenes/Tiny.json")}}};
    nlohmann::json fixture_ =
        nlohmann::json::parse(*Files::ReadAllText(testkit::FixturePath("scenes/Tiny.json")));
};

TEST_F(TinySceneFaultTest, EachFaultIsRefusedNamingTheFileAndThePlace) {
    // The message leaves out the file name, because the path is known only once WriteScene has
    // returned it. The value is held as JSON so that one table can mix texts and numbers.
    struct Fault {
        const char* pointer;
        nlohmann::json value;
        const char* message;
    };
    const Fault faults[] = {
        // An unknown key.
        {"/objects/1/components/0/tagg", "p", "/objects/1/components/0/tagg: unknown key"},
        // A wrong type.
        {"/objects/1/components/0/tag", 5, "/objects/1/components/0/tag: expected a text, got 5"},
        // Enumerations out of range.
        {"/objects/0/components/0/simulationSpace", 7,
         "/objects/0/components/0/simulationSpace: expected one of Local, World, got 7"},
        {"/objects/0/components/0/shape/type", 42,
         "/objects/0/components/0/shape/type: expected one of Circle, Cone, Edge, got 42"},
        // Numbers out of range.
        {"/objects/0/layer", 32, "/objects/0/layer: expected an integer from 0 to 31, got 32"},
        {"/objects/0/components/0/bursts/0/count", -1,
         "/objects/0/components/0/bursts/0/count: expected an integer from 0 to 100000, got -1"},
        // Dangling references.
        {"/objects/1/components/0/other", "Nowhere",
         "/objects/1/components/0/other: no object \"Nowhere\""},
        {"/objects/1/components/0/partner", "Emitter",
         "/objects/1/components/0/partner: object \"Emitter\" has no matching component"},
    };
    testkit::TestWorld world;
    WriteScene();
    // The unchanged fixture has to load first; otherwise the refusals below could come from the
    // fixture and not from the fault put in.
    const Status clean = world.GetEngine().LoadSceneNow("Tiny");
    ASSERT_TRUE(clean) << clean.Error();
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.pointer);
        const std::string file = WriteScene(f.pointer, f.value);
        // One world serves all the faults, so each load also shows that an earlier refusal does
        // not get in the way of the next attempt.
        const Status loaded = world.GetEngine().LoadSceneNow("Tiny");
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.Error(), file + ": " + f.message);
    }
}

// The demo scene: a timeline that logs at known frames.
testkit::FixtureScenes DemoScene() {
    // The caller must keep the returned object in a variable for the whole test; a discarded
    // temporary would end before the scene is loaded.
    return testkit::FixtureScenes{{{"Demo", testkit::FixturePath("scenes/Demo.json")}}};
}

TEST(SceneLoadTest, LoadReplacesEverythingAtTheEndOfTheFrame) {
    const auto assets = DemoScene();
    testkit::TestWorld world;
    ProbeComponent::Journal().clear();
    Scene& first = world.NewScene("First");
    auto* p = first.CreateObject("Old").AddComponent<ProbeComponent>();
    p->tag = "old";
    // Runs the frame in which the new component starts up, so that after the clearing below the
    // journal holds nothing but the frame of the load.
    world.Frames(1);
    ProbeComponent::Journal().clear();
    SceneManager::LoadScene("Demo");
    // The request alone changes nothing yet: the old scene stays active for one more whole frame,
    // and its updates come before OnDisable and OnDestroy in the journal.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    world.Frames(1);
    EXPECT_EQ(ProbeComponent::Journal(),
              (std::vector<std::string>{"old.FixedUpdate", "old.Update", "old.LateUpdate",
                                        "old.OnDisable", "old.OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Demo");
    EXPECT_NE(world.GetScene().Find("Timeline"), nullptr);
}

// A failed request returns nothing to its caller, so the failure shows in the log. The old scene
// and its object must still be there after the frame in which the switch would have happened.
TEST(SceneLoadTest, FailedLoadKeepsTheCurrentScene) {
    testkit::TestWorld world;
    world.NewScene("First").CreateObject("Keep");
    SceneManager::LoadScene("NoSuchScene");
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_NE(world.GetScene().Find("Keep"), nullptr);
    // Must be fatal, since taking the last line of an empty log is undefined.
    ASSERT_FALSE(world.LogLines().empty());
    EXPECT_NE(world.LogLines().back().find("no scene \"NoSuchScene\""), std::string::npos);
}

TEST(SceneLoadTest, DemoSceneLogsAtTheExpectedFrames) {
    const auto assets = DemoScene();
    testkit::TestWorld world{60};
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Demo"));
    // Three seconds at 60 frames a second are 180 frames. The lines are 30, 30 and 90 frames apart
    // from frame 1 on, which are waits of 0.5, 0.5 and 1.5 s: 1 + 30 = 31, then 61, then 151, and
    // 151 / 60 prints as 2.52. Comparing the whole list also shows that nothing more is logged up
    // to frame 180.
    world.Seconds(3);
    // Start runs in frame 1 (game time 1/60); each wait counts from the previous line.
    EXPECT_EQ(world.LogLines(), (std::vector<std::string>{"demo tick at 0.52 (frame 31)",
                                                          "demo tick at 1.02 (frame 61)",
                                                          "demo tick at 2.52 (frame 151)"}));
}

}  // namespace
