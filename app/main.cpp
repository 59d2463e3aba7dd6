/*
 * Sends "save" and its arguments to the save tool and everything else through the parser to the
 * game; help goes to standard output, errors to standard error.
 */
#include <cstdio>
#include <string_view>

#include "CommandLine.h"
#include "Game.h"
#include "SaveTool.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "save")
        return dusklore_app::RunSaveTool(argc - 1, argv + 1);
    const dusklore_app::ParsedCommandLine parsed = dusklore_app::ParseCommandLine(argc, argv);
    if (parsed.stop) {
        std::fprintf(parsed.exitCode ? stderr : stdout, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return dusklore_app::RunGame(parsed.options);
}
