/*
 * Gives a fuzzing process its own scratch folder, writes inputs into it as files, and aborts the
 * process when a required condition fails.
 */
#include "FuzzFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzkit {

FuzzFolder::FuzzFolder(const std::string& tag) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps parallel runs with the same tag apart. Ids get reused, so leftovers
    // under this name are removed first.
    const fs::path dir = base / ("dusklore-fuzz-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    path_ = dir.string();
}

FuzzFolder::~FuzzFolder() {
    // Takes the error code so that a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string FuzzFolder::Write(const std::string& relative,
                              std::span<const std::uint8_t> bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    Require(out.good());
    return file.string();
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzzkit
