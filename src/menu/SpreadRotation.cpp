/*
 * Lays out the dial's arms at equal angles and numbers their labels, working only from OnValidate
 * and only while execute is set. The flag is not cleared, so each later validation lays them out
 * again.
 */
#include "menu/SpreadRotation.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RichTextLabel.h"

namespace Dusklore {

void SpreadRotation::Describe(platform::ClassBuilder<SpreadRotation>& d) {
    d.Field("arms", &SpreadRotation::arms);
    d.Field("translate", &SpreadRotation::translate);
    d.Field("execute", &SpreadRotation::execute);
}

void SpreadRotation::OnValidate() {
    if (execute) spread();
}

void SpreadRotation::spread() {
    if (arms.empty()) return;
    const float step = 360.0f / static_cast<float>(arms.size());
    float angle = 0;
    int number = 1;
    for (platform::SceneObject* arm : arms) {
        if (arm) {
            arm->GetTransform().SetLocalEulerAngles({0, 0, angle});
            if (auto* label = arm->GetComponentInChildren<platform::RichTextLabel>(true)) {
                label->GetTransform().SetLocalPosition(translate.XY());
                label->text = std::to_string(number);
                ++number;
            }
        }
        // Advances for empty entries too, while the number does not: four entries with the second
        // empty stand at 0, 180 and 270 degrees, labelled 1, 2 and 3.
        angle += step;
    }
}

}  // namespace Dusklore
