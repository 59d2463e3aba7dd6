#pragma once

#include "platform/core/Component.h"
#include "shared/IOpenable.h"

namespace Dusklore {

// Something a switch can open. On its own it does nothing, so a plain one in a switch's list
// is a harmless target; a gate is the one that acts.
class Openable : public platform::Component, public IOpenable {
  public:
    static void Describe(platform::ClassBuilder<Openable>& d);

    void Open(bool open) override;
};

}  // namespace Dusklore
