#include "platform/storage/Resources.h"

#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // Names come from code, but keep them inside the resources folder all the same.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return std::nullopt;
    }
    for (const char* extension : {".json", ".txt", ""}) {
        const std::string path = AssetPaths::Resolve("resources/" + name + extension);
        if (!Files::Exists(path)) continue;
        if (auto text = Files::ReadAllText(path)) return *text;
    }
    return std::nullopt;
}

}  // namespace platform
