#pragma once

#include <functional>
#include <vector>

namespace Dusklore {

// The notification raised when stealth mode is switched, with the new value. Handlers run in
// the order they were added. It starts with one handler that does nothing, so raising it
// never needs a test for emptiness.
class OnTurtleSetDelegate {
  public:
    using Handler = std::function<void(bool enabled)>;

    OnTurtleSetDelegate();

    void Add(Handler handler);
    OnTurtleSetDelegate& operator+=(Handler handler);
    void operator()(bool enabled) const;
    int HandlerCount() const { return static_cast<int>(handlers_.size()); }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace Dusklore
