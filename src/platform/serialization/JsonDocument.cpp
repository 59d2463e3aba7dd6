/*
 * Parses JSON text and turns the library's exceptions into failed results that start with the
 * document's file name.
 */
#include "platform/serialization/JsonDocument.h"

namespace platform {

Result<nlohmann::json> JsonDocument::Parse(std::string_view text) const {
    using R = Result<nlohmann::json>;
    try {
        return R(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // Must stand before the handler for the base class, which would otherwise take syntax
        // errors too and lose the byte position.
        return R::Failure(file_ + ": not valid JSON at byte " + std::to_string(e.byte));
    } catch (const nlohmann::json::exception& e) {
        // Numbers too large for a double; the library's text after its "[json.exception...] ".
        const std::string what = e.what();
        const std::size_t start = what.find("] ");
        return R::Failure(file_ + ": not valid JSON: " +
                          (start == std::string::npos ? what : what.substr(start + 2)));
    }
}

}  // namespace platform
