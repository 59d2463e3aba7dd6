#pragma once

#include <string>

namespace testkit {

// Loads a scene "ranges.json" of one object holding the component written as JSON; the loader's
// error, or "" when the scene loads. Needs the classes registered (a TestWorld does that).
std::string ComponentLoadError(const std::string& componentJson);

// The place of the first component's field in such a scene, as errors name it:
// "ranges.json: /objects/0/components/0/<field>: ".
std::string ComponentFieldPlace(const std::string& field);

}  // namespace testkit
