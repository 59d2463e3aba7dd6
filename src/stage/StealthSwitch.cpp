/*
 * Turns one flag, the HUD's stealth mode, into two colours and a word: Start and LateUpdate both
 * call show, which reads the flag and writes whichever displays are set. They are rewritten even
 * when nothing changed, so no earlier state has to be kept or compared.
 */
#include "stage/StealthSwitch.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage/Hud.h"

namespace Dusklore {

void StealthSwitch::Describe(platform::ClassBuilder<StealthSwitch>& d) {
    d.Field("hud", &StealthSwitch::hud);
    d.Field("plate", &StealthSwitch::plate);
    d.Field("icon", &StealthSwitch::icon);
    d.Field("state", &StealthSwitch::state);
    d.Field("onColor", &StealthSwitch::onColor);
    d.Field("offColor", &StealthSwitch::offColor);
    d.Field("iconOnColor", &StealthSwitch::iconOnColor);
    d.Field("iconOffColor", &StealthSwitch::iconOffColor);
    d.Field("onText", &StealthSwitch::onText);
    d.Field("offText", &StealthSwitch::offText);
}

void StealthSwitch::Start() {
    show();
}

// Read each frame rather than told: the HUD's flag is the one truth, whoever set it.
void StealthSwitch::LateUpdate() {
    show();
}

void StealthSwitch::show() {
    // Without a HUD the switch shows as off.
    const bool on = hud && hud->Turtle();
    if (plate) plate->color = on ? onColor : offColor;
    if (icon) icon->color = on ? iconOnColor : iconOffColor;
    if (state) state->text = on ? onText : offText;
}

}  // namespace Dusklore
