#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

Status Errno(const std::string& what, const std::string& path) {
    return Status::Failure(what + " " + path + ": " + std::strerror(errno));
}

Status WriteFd(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Failure(std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    return Status::Success();
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

Result<std::string> Files::ReadAllText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Failure(Errno("cannot open", path).Error());
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot open", path);
    Status s = WriteFd(fd, text);
    if (::close(fd) != 0 && s) return Errno("cannot close", path);
    if (!s) return Status::Failure("cannot write " + path + ": " + s.Error());
    return Status::Success();
}

Status Files::WriteAtomically(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot open", tmp);
    Status s = WriteFd(fd, bytes);
    if (s && ::fsync(fd) != 0) s = Status::Failure(std::strerror(errno));
    if (::close(fd) != 0 && s) s = Status::Failure(std::strerror(errno));
    if (!s) {
        ::unlink(tmp.c_str());
        return Status::Failure("cannot write " + tmp + ": " + s.Error());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Status failed = Errno("cannot replace", path);
        ::unlink(tmp.c_str());
        return failed;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::Success();
}

Status Files::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Errno("cannot rename", from);
    return Status::Success();
}

Status Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return Status::Failure("cannot create " + path + ": " + ec.message());
    return Status::Success();
}

}  // namespace platform
