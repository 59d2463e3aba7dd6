/*
 * Builds the text of messages about a place in a JSON file and the pointers that name such places.
 */
#include "platform/serialization/JsonPlace.h"

namespace platform {

std::string JsonPlace::Describe(std::string_view message) const {
    std::string text = file_ + ": ";
    if (!pointer_.empty()) text += pointer_ + ": ";
    return text.append(message);
}

// Escapes in one pass, so the '~' of an inserted "~1" is not escaped again: key "a/b~c" below "/x"
// gives "/x/a~1b~0c".
std::string JsonPlace::MemberPointer(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPlace::ItemPointer(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

}  // namespace platform
