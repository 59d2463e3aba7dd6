/*
 * Splits script text into words line by line and checks numbers strictly, keeping a line count for
 * error messages.
 */
#include "platform/input/ScriptLines.h"

#include <cmath>
#include <limits>

namespace platform {

bool ScriptLines::Next(std::vector<std::string>& words) {
    std::string line;
    while (std::getline(lines_, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number_;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        words.clear();
        for (std::string word; split >> word;) words.push_back(word);
        if (!words.empty()) return true;
    }
    return false;
}

std::string ScriptLines::Expected(const std::string& what) const {
    return file_ + ": line " + std::to_string(number_) + ": expected " + what;
}

bool ScriptLines::ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    std::size_t used = 0;
    try {
        // stod stops at the first character it can't use, so "1.5x" parses with used at 3 and
        // fails the length check below.
        out = std::stod(word, &used);
    } catch (...) {
        return false;
    }
    // One beyond a float's range would turn to infinity there.
    return used == word.size() && std::fabs(out) <= std::numeric_limits<float>::max();
}

}  // namespace platform
