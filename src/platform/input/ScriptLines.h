#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace platform {

// The lines of a script of words, as the input script and the test routes write them: `#` starts
// a comment, blank lines are skipped, and each error names the file and the line.
class ScriptLines {
  public:
    ScriptLines(const std::string& text, const std::string& file) : lines_(text), file_(file) {}

    // The words of the next line that has any; false at the end.
    bool Next(std::vector<std::string>& words);
    int Number() const { return number_; }
    // "FILE: line N: expected WHAT", for the line read last.
    std::string Expected(const std::string& what) const;

    // A number that fits a float (every number of a script ends up in one), in all of `word`.
    static bool ParseNumber(const std::string& word, double& out);

  private:
    std::istringstream lines_;
    std::string file_;
    int number_ = 0;
};

}  // namespace platform
