/*
 * Turns the arm label that last entered a trigger into a stage name and, on request, hands that
 * name to the stage controller. OnTriggerEnter stores the name in selectedStage and, when the
 * label is a number, looks up that stage's data for the info panel. PlaySelectedStage reads
 * selectedStage later, so the last label to enter decides what loads.
 */
#include "menu/StageSelector.h"

#include <cctype>
#include <charconv>

#include "menu/StageInfo.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RichTextLabel.h"
#include "progress/DataManager.h"
#include "stage/Stage.h"

namespace Dusklore {

namespace {
// A whole decimal number with optional blanks around it and an optional sign; a locked arm's
// "-" is none.
bool ReadsAsInteger(const std::string& text, int& out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // std::from_chars takes a minus but no plus, so the plus is skipped here: " +12 " is read from
    // "12" and gives 12.
    if (begin < end && text[begin] == '+') ++begin;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (first == last) return false;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    // Text left over, as in "12a", and a number too large for int both fail.
    return ec == std::errc() && ptr == last;
}
}  // namespace

void StageSelector::Describe(platform::ClassBuilder<StageSelector>& d) {
    d.Field("stage", &StageSelector::stage);
    d.Field("stageInfo", &StageSelector::stageInfo);
    d.Operation("PlaySelectedStage", &StageSelector::PlaySelectedStage);
}

void StageSelector::OnTriggerEnter(platform::Collider2D& other) {
    const auto* label = other.Object().GetComponent<platform::RichTextLabel>();
    if (!label) return;
    selectedStage = DataManager::stagePrefix + label->text;
    platform::Log::Write("SelectedStage: " + selectedStage);
    int level = 0;
    if (ReadsAsInteger(label->text, level)) SetStageInfo(level);
}

void StageSelector::SetStageInfo(int level) {
    if (stageInfo) stageInfo->SetStageInfo(DataManager::GetStageData(level));
}

void StageSelector::PlaySelectedStage() {
    if (!stage) return;
    // NextStage is not passed the name, so nextScene is set first.
    stage->nextScene = selectedStage;
    stage->NextStage(0);
}

}  // namespace Dusklore
