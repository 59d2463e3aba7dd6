/*
 * Looks a clip up by name and decodes it on a miss; a partly decoded clip is kept too, its error
 * returned only then.
 */
#include "platform/audio/AudioClipCache.h"

namespace platform {

AudioClipCache::AudioClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

AudioClipResult AudioClipCache::Get(std::string_view name) {
    if (auto found = clips_.find(name); found != clips_.end()) return {found->second, {}};
    AudioClipResult loaded = AudioClip::Load(folder_, name);
    if (loaded) clips_.emplace(std::string(name), loaded.clip);
    return loaded;
}

}  // namespace platform
