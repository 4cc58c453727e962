// libFuzzer target: bytes as the settings file that overrides the shipped defaults.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/device/Settings.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = "/dev/shm/tibbelot-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        // The temporary stream closes at the end of this statement, so the defaults are on disk
        // before a Load reads them. They hold a value for each path the target asks for later.
        std::ofstream(std::filesystem::path(pattern) / "defaults.json")
            << R"({"save": {"password": "Qw3rty7Uiop9Asd"}, "screen": {"safeArea": [0, 0, 1, 1]},)"
            << R"( "platform": {"faults": {}, "standInDatabase": ""}, "volume": 0.5, "debug": false})";
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Folder() / "settings.json";
    {
        // The stream has to close before Load opens the same file, or buffered bytes could be
        // missing from it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The lookups ask for a string, a list of floats and a float, so an override of another type
    // meets the conversion too. An exception other than SettingsError escapes and stops the
    // fuzzer.
    try {
        engine::Settings::Load((Folder() / "defaults.json").string(), file.string());
        (void)engine::Settings::Get<std::string>("/save/password", "");
        (void)engine::Settings::Get<std::vector<float>>("/screen/safeArea", {});
        (void)engine::Settings::Get<float>("/volume", 0.f);
        (void)engine::Settings::All().dump();
    } catch (const engine::SettingsError&) {
        // A clear error for a bad file is the expected answer.
    }
    return 0;
}
