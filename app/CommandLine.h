#pragma once

#include <string>
#include <vector>

#include "Options.h"

namespace dusklore_app {

struct ParsedCommandLine {
    Options options;
    // Set when the run must not start: the one line to print and the exit code.
    std::string message;
    int exitCode = 0;
    bool stop = false;
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace dusklore_app
