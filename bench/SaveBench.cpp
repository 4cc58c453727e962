#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/data/CharacterData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/store/AtomicFile.h"
#include "support/DiskSaves.h"
#include "support/TestEngine.h"
#if __has_include("platform/store/FileWriter.h")
#include "platform/store/FileWriter.h"
#define TIBBELOT_HAS_FILE_WRITER 1
#endif

namespace {

const std::string CareId(Data::CharacterData::SaveId);

// The frame's end, where the frame's saves go to the writer; a build that writes on the spot has none.
void EndOfFrame() {
#ifdef TIBBELOT_HAS_FILE_WRITER
    engine::store::FileWriter::EndFrame();
#endif
}

// Waits until the save asked for is on the disk (a build that writes on the spot is there already).
void WaitForTheDisk() {
#ifdef TIBBELOT_HAS_FILE_WRITER
    SaveNLoadManager::Flush();
#endif
}

// A new game's records saved to a real data folder (on the disk, so the syncs cost what they cost).
struct CareSaves {
    testing_support::TestEngine engine;
    testing_support::DiskSaves disk;
    int step = 0;

    CareSaves() {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::SaveAllDataToLocal();
        WaitForTheDisk();
    }
    ~CareSaves() { Data::StaticData::RecreateAllForTests(); }

    // A care action changes the pet's care record, and the record is saved (as its delayed save does).
    void CareAction() {
        step = 1 - step;
        Data::StaticData::Character().CareData.Hungry.SetValue(step ? 65 : 60);
        SaveNLoadManager::SaveDataToLocal(CareId);
    }
};

// What the frame spends on a care action's save: the request and the frame's end, where the record is
// taken and handed over. The writer's own work is waited for outside the timing.
void BM_CareActionSaveOnTheFrame(benchmark::State& state) {
    CareSaves saves;
    for (auto _ : state) {
        saves.CareAction();
        EndOfFrame();
        state.PauseTiming();
        WaitForTheDisk();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CareActionSaveOnTheFrame)->Unit(benchmark::kMicrosecond);

// The same save from the request until it is on the disk: the record's document, its encryption, the
// write, the syncs and the rename, wherever they run.
void BM_CareActionSaveToTheDisk(benchmark::State& state) {
    CareSaves saves;
    for (auto _ : state) {
        saves.CareAction();
        EndOfFrame();
        WaitForTheDisk();
    }
}
BENCHMARK(BM_CareActionSaveToTheDisk)->Unit(benchmark::kMicrosecond);

// The floor: the plain write, sync, rename and folder sync of a file as large as the care record's.
void BM_CareActionSaveFloorWriteSyncRename(benchmark::State& state) {
    CareSaves saves;
    const auto file = std::filesystem::path(engine::Application::PersistentDataPath()) /
                      SaveNLoadManager::FileNameOf(CareId);
    const auto bytes = engine::store::AtomicFile::Read(file, 1 << 20).bytes;
    if (bytes.empty()) state.SkipWithError("the care record was not saved");
    const auto target = file.parent_path() / "floor.bin";
    for (auto _ : state)
        if (engine::store::AtomicFile::Replace(target, bytes)) state.SkipWithError("the write failed");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CareActionSaveFloorWriteSyncRename)->Unit(benchmark::kMicrosecond);

}  // namespace
