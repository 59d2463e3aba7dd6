#include "stage/OnTurtleSetDelegate.h"

#include <utility>

namespace Dusklore {

OnTurtleSetDelegate::OnTurtleSetDelegate() : handlers_{[](bool) {}} {}

void OnTurtleSetDelegate::Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

OnTurtleSetDelegate& OnTurtleSetDelegate::operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
}

void OnTurtleSetDelegate::operator()(bool enabled) const {
    // A copy, so that a handler may add another without disturbing this round.
    const std::vector<Handler> round = handlers_;
    for (const Handler& h : round) h(enabled);
}

}  // namespace Dusklore
