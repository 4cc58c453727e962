// libFuzzer target: bytes as a save file, as the gzip stream inside one, or as the document text,
// through the store's decrypt, gunzip and parse, the record readers and the re-save.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/CharCustomizingSaveData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/CouponData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/FoodData.h"
#include "core/data/HighScoreData.h"
#include "core/data/MissionData.h"
#include "core/data/OptionData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/SaveRecordCodec.h"
#include "core/data/TutorialSaveData.h"
#include "platform/store/Gzip.h"
#include "platform/store/SaveCipher.h"
#include "platform/store/SaveFileStore.h"

namespace {

using namespace engine::store;
constexpr std::string_view Password = "Fuzz4Save7Keys1";
constexpr std::string_view File = "PlayerSaveData.sav";

// The folder is made once per process, on the first call, and the static keeps its path, so each
// input reuses it and overwrites the files of the one before. mkdtemp fills in the six X
// characters in place, which is why the pattern is a writable string and not a literal. Without a
// folder no input could be tried, so the process aborts.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = "/dev/shm/tibbelot-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Reads one record type by two routes, the parsed entry and the raw text, and turns each result
// back into JSON. A std::exception counts as an ordinary refusal of malformed input; a crash still
// reaches the fuzzer. The two try blocks are separate so that the text route runs even when the
// entry route throws.
template <class T>
void ReadAs(const nlohmann::ordered_json& entry, const std::string& text) {
    try {
        auto record = core::SaveRecordCodec::ReadEntry<T>(entry, "fuzz");
        (void)record->ToRecordJson().dump();
    } catch (const std::exception&) {
    }
    try {
        auto record = SaveNLoadManager::GetDataFromRawFileString<T>(text);
        (void)record->ToRecordJson().dump();
    } catch (const std::exception&) {
    }
}

void ReadRecords(const nlohmann::ordered_json& entry, const std::string& text) {
    ReadAs<Data::PlayerData>(entry, text);
    ReadAs<Data::OptionData>(entry, text);
    ReadAs<Data::CharacterData>(entry, text);
    ReadAs<Data::FoodData>(entry, text);
    ReadAs<DailyReward::DailyRewardSaveData>(entry, text);
    ReadAs<Data::CharacterCollection>(entry, text);
    ReadAs<Data::HighScoreData>(entry, text);
    ReadAs<Rooms::Data::RoomSaveData>(entry, text);
    ReadAs<Data::MissionData>(entry, text);
    ReadAs<CharacterCustomizing::Data::CharCustomizingSaveData>(entry, text);
    ReadAs<Data::AttendanceCheckData>(entry, text);
    ReadAs<CollectiblesLand::Scripts::Data::CollectiblesLandSaveData>(entry, text);
    ReadAs<AdReward::AdRewardData>(entry, text);
    ReadAs<Data::CouponData>(entry, text);
    ReadAs<TBTutorial::Scripts::TutorialSaveData>(entry, text);
}

}  // namespace

// The first byte picks the layer and the rest is the payload: 7 % 3 is 1, so a first byte of 7
// seals the payload as a gzip stream. An empty input has no such byte and returns before data[0]
// is read. Starting at a chosen layer lets mutated bytes reach the parser without first having to
// form a valid sealed file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static SaveFileStore store(Folder(), Password);
    // The key comes from the same password the store is given, which is what lets the store open
    // the files sealed here.
    static const auto key = SaveKey::ForPassword(Password);
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    Bytes file;
    try {
        switch (data[0] % 3) {
            case 0:  // the file's bytes as found on disk
                file.assign(rest.begin(), rest.end());
                break;
            case 1:  // a sound seal around any gzip stream
                file = SaveCipher::Seal(*key, rest);
                break;
            default:  // a sound seal and gzip around any document text
                file = SaveCipher::Seal(*key, Gzip::Compress(rest));
                break;
        }
    } catch (const std::exception&) {
        return 0;
    }
    {
        // The inner scope closes and flushes the stream before the store opens the file by name,
        // and trunc drops the tail of a longer earlier input.
        std::ofstream out(Folder() / File, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    const auto raw = store.ReadRawDocument(File);
    const auto loaded = store.Load("PlayerSaveData", File);
    if (loaded.IsOk()) ReadRecords(loaded.value, raw.value);
    // The re-save of a start: reads the document again and writes it back.
    (void)store.Save("OptionSaveData", nlohmann::ordered_json::object(), File);
    // raw was read before the save above, so the copy is made from the document as it was found.
    if (raw.IsOk()) (void)store.WriteRawDocument("Copy.sav", raw.value);
    return 0;
}
