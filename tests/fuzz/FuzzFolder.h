#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fuzzkit {

// A scratch folder for one fuzzing process, for readers that take a path: each input is written
// there as a file. It lives in memory where the system offers that (/dev/shm), so that writing
// every input costs little, and is removed with the object.
class FuzzFolder {
  public:
    explicit FuzzFolder(const std::string& tag);
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder();

    const std::string& Path() const { return path_; }
    // Writes `bytes` to `relative` inside the folder, making its folders; gives the full path.
    std::string Write(const std::string& relative, std::span<const std::uint8_t> bytes) const;

  private:
    std::string path_;
};

// Stops the run when a property of the reader does not hold, so libFuzzer keeps the input.
void Require(bool condition);

}  // namespace fuzzkit
