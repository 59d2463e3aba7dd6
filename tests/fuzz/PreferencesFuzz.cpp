// Feeds arbitrary bytes to the preferences store as its file. Whatever the store makes of a file
// (its values, or the defaults for a damaged one) must save, and what it saves must read back
// and save to the same text again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace {

using fuzzkit::Require;

fuzzkit::FuzzFolder& Folder() {
    static fuzzkit::FuzzFolder folder("preferences");
    return folder;
}

std::string SaveAndRead() {
    Require(platform::Preferences::Save());
    auto text = platform::Files::ReadAllText(platform::Preferences::FilePath());
    Require(text.Ok());
    return *text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEchoToStderr(false);
    platform::DataFolder::SetPath(Folder().Path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Folder().Write("preferences.json", std::span<const std::uint8_t>(data, size));
    platform::Preferences::Reload();
    const std::string first = SaveAndRead();
    platform::Preferences::Reload();
    Require(SaveAndRead() == first);
    return 0;
}
