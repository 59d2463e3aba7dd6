#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

// Loads clips by name from one audio folder and keeps them for reuse, so a clip that many
// sources play is decoded once. Failures are not cached: a file fixed on disk loads next time.
class AudioClipCache {
  public:
    explicit AudioClipCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }

    // The cached clip, or the result of loading it now (see AudioClip::Load).
    AudioClipResult Get(std::string_view name);

    // Drops every cached clip; voices still holding one keep it alive.
    void Clear() { clips_.clear(); }
    std::size_t Size() const { return clips_.size(); }

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace platform
