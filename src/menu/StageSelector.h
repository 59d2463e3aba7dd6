#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Dusklore {

class Stage;
class StageInfo;

// The selection point beside the dial: a trigger volume whose latest entering arm label names
// the selected stage ("Stage" and the label's text) and fills the info panel. Before any label
// has entered, the selection is "Stage1".
class StageSelector : public platform::Component {
  public:
    // The menu scene's stage controller, which loads the selection.
    Stage* stage = nullptr;
    // Optional.
    StageInfo* stageInfo = nullptr;

    static void Describe(platform::ClassBuilder<StageSelector>& d);

    void OnTriggerEnter(platform::Collider2D& other) override;
    // Loads the selected stage behind the white cover, through the menu's stage controller.
    void PlaySelectedStage();
    const std::string& SelectedStage() const { return selectedStage; }

  private:
    void SetStageInfo(int level);

    std::string selectedStage = "Stage1";
};

}  // namespace Dusklore
