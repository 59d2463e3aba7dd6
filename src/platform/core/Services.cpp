/*
 * Picks the current set of services: the installed engine's, which is only pointed to, or an owned
 * fallback.
 */
#include "platform/core/Services.h"

#include <atomic>

namespace platform {
namespace {

struct Installed {
    Services* engine = nullptr;
    std::unique_ptr<Services> own = std::make_unique<Services>();
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

Services& Services::Current() {
    Installed& s = State();
    return s.engine ? *s.engine : *s.own;
}

void Services::Install(Services* services) {
    Installed& s = State();
    s.engine = services;
    if (!services) s.own = std::make_unique<Services>();
}

std::size_t Services::NewSlot() {
    // Atomic, so slots requested from different threads at the same time still differ.
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace platform
