/*
 * Compares an attempt with the badge's threshold and records success, which a later failed attempt
 * does not undo.
 */
#include "progress/Achievement.h"

namespace Dusklore {

bool Achievement::Attempt(float attempt) {
    const bool success = kind == KIND::Time ? attempt < data : attempt >= data;
    completed = completed || success;
    return success;
}

}  // namespace Dusklore
