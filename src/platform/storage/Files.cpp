/*
 * Wraps the system's file calls so that failures come back as a Status or Result with the path and
 * the reason in the text. Most steps first ask Injected, which can stand in for a failing call by
 * setting errno, so real and injected failures take the same branches. Both writers share WriteFd.
 * Since errno lasts only until the next call that changes it, messages are built before any
 * cleanup.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/FileFaults.h"

namespace platform {
namespace {

// Reads errno, so it must run before anything else that could change it.
Status Errno(const std::string& what, const std::string& path) {
    return Status::Failure(what + " " + path + ": " + std::strerror(errno));
}

// Whether a fault set for this step fails the call; errno is then set as the system would.
bool Injected(FileStep step, const std::string& path) {
    const int error = FileFaults::Check(step, path);
    if (error != 0) errno = error;
    return error != 0;
}

// Failure holds only the system's reason, turned into text before the caller's close can change
// errno; the caller adds the path.
Status WriteFd(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = Injected(FileStep::Write, path)
                              ? -1
                              : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Failure(std::strerror(errno));
        }
        // A write may take fewer bytes than asked: if 4 of 10 are accepted, the next call sends
        // the other 6 from offset 4.
        done += static_cast<std::size_t>(n);
    }
    return Status::Success();
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, ec);
}

Result<std::string> Files::ReadAllText(const std::string& path) {
    const int fd =
        Injected(FileStep::OpenRead, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Failure(Errno("cannot open", path).Error());
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        // Reads until 0 marks the end, so the size need not be known. A file of 100000 bytes takes
        // at least two reads, as the buffer holds 65536; an empty file gives an empty string and
        // succeeds.
        const ssize_t got = Injected(FileStep::Read, path) ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // Built before close, which may overwrite errno.
            const Status failed = Errno("cannot read", path);
            ::close(fd);
            return Result<std::string>::Failure(failed.Error());
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

Status Files::WriteAllText(const std::string& path, const std::string& text) {
    // Opening truncates the file before any byte is written, so a failure midway leaves it short.
    // WriteAtomically is for content that must survive that.
    const int fd = Injected(FileStep::OpenWrite, path)
                       ? -1
                       : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot open", path);
    Status s = WriteFd(fd, text, path);
    // The real close comes first, so an injected failure does not leak the descriptor.
    const bool closed = ::close(fd) == 0 && !Injected(FileStep::Close, path);
    // A close failure is reported only when the write succeeded; otherwise the earlier error is
    // the one to tell.
    if (!closed && s) return Errno("cannot close", path);
    if (!s) return Status::Failure("cannot write " + path + ": " + s.Error());
    return Status::Success();
}

Status Files::WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    const int fd = Injected(FileStep::OpenWrite, tmp)
                       ? -1
                       : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot open", tmp);
    Status s = WriteFd(fd, bytes, tmp);
    // The flush must precede the rename, or a power cut could leave the final name on content that
    // never reached storage. It is skipped after a failed write, which keeps the first reason.
    if (s && (Injected(FileStep::Flush, tmp) || ::fsync(fd) != 0)) {
        s = Status::Failure(std::strerror(errno));
    }
    const bool closed = ::close(fd) == 0 && !Injected(FileStep::Close, tmp);
    if (!closed && s) s = Status::Failure(std::strerror(errno));
    // Up to here only the temporary file was touched, so giving up leaves the old content in
    // place.
    if (!s) {
        ::unlink(tmp.c_str());
        return Status::Failure("cannot write " + tmp + ": " + s.Error());
    }
    // Faults for this step match the final path, while the steps above match the name ending in
    // ".tmp".
    if (Injected(FileStep::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        Status failed = Errno("cannot replace", path);
        ::unlink(tmp.c_str());
        return failed;
    }
    // The new content is in place, but until the folder is flushed a power cut may still
    // bring back the old one; the caller hears of it, as nothing was lost yet.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.json" has no parent part, so its folder is the current one.
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const bool flushed = !Injected(FileStep::FolderFlush, path) && ::fsync(dir) == 0;
        // Saved now because the check after close still needs it.
        const int error = flushed ? 0 : errno;
        const Status failed =
            flushed ? Status::Success() : Errno("cannot flush the folder of", path);
        ::close(dir);
        // Some file systems cannot flush a folder at all; their renames are as safe as they get.
        if (!flushed && error != EINVAL) return failed;
    }
    return Status::Success();
}

Status Files::Rename(const std::string& from, const std::string& to) {
    // An injected fault is matched against the old name, not the new one.
    if (Injected(FileStep::Rename, from) || ::rename(from.c_str(), to.c_str()) != 0) {
        return Errno("cannot rename", from);
    }
    return Status::Success();
}

Status Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the error code, not the return value: create_directories returns false without an
    // error when the folder already exists.
    if (ec) return Status::Failure("cannot create " + path + ": " + ec.message());
    return Status::Success();
}

}  // namespace platform
