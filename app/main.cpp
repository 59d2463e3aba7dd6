#include <cstdio>

#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
    const dusklore_app::ParsedCommandLine parsed = dusklore_app::ParseCommandLine(argc, argv);
    if (parsed.stop) {
        std::fprintf(parsed.exitCode ? stderr : stdout, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return dusklore_app::RunGame(parsed.options);
}
