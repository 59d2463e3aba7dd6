// Feeds arbitrary bytes to the save-file reader, and as text to the progress JSON reader. Besides
// not crashing, whatever the save-file reader accepts must write back, to the bytes the general
// graph writer makes of it too, and what is written must read back and write to the same bytes
// again.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "progress/GameDataJson.h"
#include "progress/GameDataNrbf.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckGraph(std::span<const std::uint8_t> bytes) {
    const auto graph = platform::NrbfReader::Read(bytes);
    if (!graph) {
        Require(!graph.Error().empty());
        return;
    }
    const auto written = platform::NrbfWriter::Write(graph.Value());
    Require(written.Ok());
    const auto again = platform::NrbfReader::Read(written.Value());
    Require(again.Ok());
    const auto rewritten = platform::NrbfWriter::Write(again.Value());
    Require(rewritten.Ok() && rewritten.Value() == written.Value());
}

void CheckProgress(std::span<const std::uint8_t> bytes) {
    const auto tree = Dusklore::GameDataNrbf::Read(bytes);
    if (!tree) {
        return;
    }
    const std::string library = "Fuzz, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const auto written = Dusklore::GameDataNrbf::Write(tree.Value(), library);
    Require(written.Ok());
    const auto graph =
        platform::NrbfWriter::Write(Dusklore::GameDataNrbf::ToNrbf(tree.Value(), library));
    Require(graph.Ok() && graph.Value() == written.Value());
    const auto back = Dusklore::GameDataNrbf::Read(written.Value());
    Require(back.Ok());
    const auto rewritten = Dusklore::GameDataNrbf::Write(back.Value(), library);
    Require(rewritten.Ok() && rewritten.Value() == written.Value());
    Require(
        Dusklore::GameDataJson::FromText(Dusklore::GameDataJson::ToText(tree.Value()), "copy.json")
            .Ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckGraph(bytes);
    CheckProgress(bytes);
    (void)Dusklore::GameDataJson::FromText(
        std::string_view(reinterpret_cast<const char*>(data), size), "input.json");
    return 0;
}
