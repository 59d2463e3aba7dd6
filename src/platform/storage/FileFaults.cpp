/*
 * Holds at most one fault for the whole process: Set replaces it, Clear removes it, and Files asks
 * Check around its system calls for an errno to fail with. Check does not use the fault up, so
 * matching calls keep failing until it is replaced or cleared.
 */
#include "platform/storage/FileFaults.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace platform {
namespace {

std::optional<FileFaults::Fault>& Current() {
    static std::optional<FileFaults::Fault> fault;
    return fault;
}

constexpr std::pair<const char*, FileStep> kSteps[] = {
    {"open-read", FileStep::OpenRead},   {"read", FileStep::Read},
    {"open-write", FileStep::OpenWrite}, {"write", FileStep::Write},
    {"flush", FileStep::Flush},          {"close", FileStep::Close},
    {"rename", FileStep::Rename},        {"folder-flush", FileStep::FolderFlush}};

// EINTR is not among these: Files retries on it, so a lasting fault with it would keep a read or
// write looping forever.
constexpr std::pair<const char*, int> kErrors[] = {
    {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EROFS", EROFS}, {"EIO", EIO},
    {"EMFILE", EMFILE}, {"EDQUOT", EDQUOT}, {"EPERM", EPERM}};

}  // namespace

void FileFaults::Set(const Fault& fault) {
    Current() = fault;
}

void FileFaults::Clear() {
    Current().reset();
}

int FileFaults::Check(FileStep step, const std::string& path) {
    const auto& fault = Current();
    if (!fault || fault->step != step) return 0;
    if (path.find(fault->pathPart) == std::string::npos) return 0;
    return fault->error;
}

// For "write:ENOSPC" the colon is at 5, giving the step "write" and the error "ENOSPC". pathPart
// keeps its empty default, so the fault covers every path until the caller narrows it.
Result<FileFaults::Fault> FileFaults::Parse(const std::string& text) {
    const std::size_t colon = text.find(':');
    const std::string step = text.substr(0, colon);
    const std::string error = colon == std::string::npos ? "" : text.substr(colon + 1);
    Fault fault;
    bool stepKnown = false;
    for (const auto& [name, value] : kSteps) {
        if (step == name) {
            fault.step = value;
            stepKnown = true;
        }
    }
    for (const auto& [name, value] : kErrors) {
        if (error == name) fault.error = value;
    }
    // An error still at 0 means no name matched, as no errno is 0.
    if (!stepKnown || fault.error == 0) {
        return Result<Fault>::Failure(
            "expected STEP:ERROR, STEP one of open-read, read, open-write, write, flush, close, "
            "rename, folder-flush and ERROR one of ENOSPC, EACCES, EROFS, EIO, EMFILE, EDQUOT, "
            "EPERM; got \"" +
            text + "\"");
    }
    return fault;
}

}  // namespace platform
