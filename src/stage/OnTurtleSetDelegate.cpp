/*
 * Forwards adding and raising to one signal, which is declared before doNothing_ so that it exists
 * when the constructor connects to it.
 */
#include "stage/OnTurtleSetDelegate.h"

#include <utility>

namespace Dusklore {

OnTurtleSetDelegate::OnTurtleSetDelegate() : doNothing_(signal_.Connect([](bool) {})) {}

platform::Connection OnTurtleSetDelegate::Add(Handler handler) {
    return signal_.Connect(std::move(handler));
}

void OnTurtleSetDelegate::operator()(bool enabled) const {
    signal_.Raise(enabled);
}

}  // namespace Dusklore
