/*
 * Sends each log line to stderr, the log file, the capture buffer and the listeners, in that
 * order, skipping those that are off. All of them share one process-wide state.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

namespace platform {
namespace {

struct LogState {
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
    std::unique_ptr<std::ofstream> file;
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(const std::string& line) {
    LogState& s = State();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file && *s.file) {
        *s.file << line << '\n';
        // Flushed per line so that the lines already written survive an abort.
        s.file->flush();
    }
    if (s.capturing) s.captured.push_back(line);
    for (auto& [id, listener] : s.listeners) listener(line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file closes first, so a failed open leaves no log file at all.
    s.file.reset();
    if (path.empty()) return;
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*s.file) {
        s.file.reset();
        std::fprintf(stderr, "cannot open the log file %s\n", path.c_str());
    }
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::BeginCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::vector<std::string> Log::EndCapture() {
    State().capturing = false;
    return std::move(State().captured);
}

const std::vector<std::string>& Log::Captured() {
    return State().captured;
}

// Ids count up and are not reused, so a stale id cannot remove a newer listener.
int Log::AddListener(Listener listener) {
    LogState& s = State();
    const int id = s.nextListener++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    State().listeners.erase(id);
}

}  // namespace platform
