/*
 * Exposes Open by name; the base version ignores its argument and does nothing.
 */
#include "mechanisms/Openable.h"

#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void Openable::Describe(platform::ClassBuilder<Openable>& d) {
    d.Operation("Open", &Openable::Open);
}

void Openable::Open(bool) {}

}  // namespace Dusklore
