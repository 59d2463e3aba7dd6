/*
 * Reads the build settings from JSON text or a file. Load passes the text to Parse, and either
 * returns the first failure as a message instead of settings.
 */
#include "platform/core/BuildSettings.h"

#include "platform/serialization/ObjectReader.h"
#include "platform/storage/Files.h"

namespace platform {

Result<BuildSettings> BuildSettings::Parse(const std::string& text, const std::string& file) {
    using R = Result<BuildSettings>;
    JsonDocument document(file);
    auto json = document.Parse(text);
    if (!json) return R::Failure(json.Error());
    // Starts from the defaults in the struct, which a missing key leaves in place.
    BuildSettings s;
    Status read = ObjectReader(JsonValue(*json, document))
                      .Field("product", s.product)
                      .Field("company", s.company)
                      .Field("version", s.version)
                      .Field("library", s.library)
                      .Finish();
    // Fields read before the error are dropped with s, so callers never see half-read settings.
    if (!read) return R::Failure(read.Error());
    return s;
}

Result<BuildSettings> BuildSettings::Load(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) return Result<BuildSettings>::Failure(text.Error());
    return Parse(*text, path);
}

}  // namespace platform
