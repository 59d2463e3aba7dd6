/*
 * Wraps one component's JSON in the smallest scene text and hands it to the scene loader, to test
 * how fields are checked.
 */
#include "ComponentLoad.h"

#include "platform/core/SceneLoader.h"

namespace testkit {

std::string ComponentLoadError(const std::string& componentJson) {
    const std::string text =
        R"({"objects": [{"name": "A", "components": [)" + componentJson + "]}]}";
    auto scene = platform::SceneLoader::Parse(text, "ranges.json", "Ranges");
    return scene ? std::string() : scene.Error();
}

// Both indices are 0 because that scene has one object with one component.
std::string ComponentFieldPlace(const std::string& field) {
    return "ranges.json: /objects/0/components/0/" + field + ": ";
}

}  // namespace testkit
