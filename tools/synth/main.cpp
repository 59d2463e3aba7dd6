// dusklore-synth: renders every sound clip of the game into a folder as 16-bit mono WAV.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ClipRecipes.h"

// Exit codes: 1 when the folder or a file cannot be written, 2 when --only matches no clip.
// Parsing problems return the library's own code.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound clips (16-bit mono WAV, 44100 Hz)"};
    std::filesystem::path out;
    std::string only;
    app.add_option("--out", out, "Folder the .wav files are written to (created if missing)")
        ->required();
    app.add_option("--only", only, "Render just this clip (file name without .wav)");
    // This macro returns from main by itself on a bad option or --help, so nothing below runs and
    // no folder is made.
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    // An existing folder is not an error, so repeated runs into the same place work.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "dusklore-synth: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    bool found = false;
    for (const synth::ClipRecipe& recipe : synth::AllClipRecipes()) {
        // An empty name selects every clip; otherwise the match must be exact, including case.
        if (!only.empty() && only != recipe.name) continue;
        found = true;
        const synth::Signal clip = recipe.make();
        const std::filesystem::path path = out / (std::string(recipe.name) + ".wav");
        const std::string error = clip.WriteWav(path);
        if (!error.empty()) {
            std::fprintf(stderr, "dusklore-synth: %s\n", error.c_str());
            // The first failed write ends the run; clips written before it stay in the folder.
            return 1;
        }
        std::printf("%-14s %5.2f s  rms %.3f%s\n", recipe.name, clip.Seconds(), clip.Rms(),
                    recipe.loop ? "  loop" : "");
    }
    if (!found) {
        std::fprintf(stderr, "dusklore-synth: no clip named '%s'\n", only.c_str());
        return 2;
    }
    return 0;
}
