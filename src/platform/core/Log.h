#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The engine's log: plain lines without levels. Lines go to stderr and, once a file is set,
// to that file; tests capture them instead.
class Log {
  public:
    static void Write(const std::string& line);

    // Appends every line to `path` from now on; an empty path stops writing to a file.
    static void SetFile(const std::string& path);
    static void SetEchoToStderr(bool echo);

    // While a capture is active the lines are kept in memory (and still echoed if set).
    static void BeginCapture();
    static std::vector<std::string> EndCapture();
    static const std::vector<std::string>& Captured();

    // Extra listeners, e.g. a headless run that hashes its log.
    using Listener = std::function<void(const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace platform
