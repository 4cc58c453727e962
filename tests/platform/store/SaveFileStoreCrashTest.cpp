#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include "platform/store/SaveFileStore.h"

namespace engine::store {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::string_view Password = "Crash5Test7Pass";
constexpr std::string_view File = "CharacterCareSaveData.sav";

// Removes the folder however the test ends.
struct FolderGuard {
    fs::path path;
    ~FolderGuard() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

ordered_json Version(std::int64_t n) {
    return ordered_json{{"n", n}, {"check", "v" + std::to_string(n * 7)}};
}

// A child process saves in a tight loop and is killed at a random moment, over and over. Whatever the
// moment, the file must afterwards hold a complete version, never an older one, and the other entry of
// the document must survive every read-modify-write.
TEST(SaveFileStoreCrashTest, AKilledWriterLeavesTheOldOrTheNewVersionNeverADamagedFile) {
    std::string pattern = (fs::temp_directory_path() / "tibbelot-crash-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const FolderGuard guard{pattern};
    const fs::path& folder = guard.path;

    SaveFileStore store(folder, Password);  // derives the key once; the children inherit it
    ASSERT_TRUE(store.Save("Other", ordered_json{{"kept", true}}, File));
    ASSERT_TRUE(store.Save("Counter", Version(0), File));

    // The kill window spans a few saves as this machine does them (a loaded machine or a sanitized build
    // saves slower), so some kills land after a completed save and some inside one.
    const auto saveStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.Save("Counter", Version(0), File));
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - saveStart)
                                .count();
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<std::int64_t> delayMicros(0, std::max<std::int64_t>(3000, 4 * saveMicros));
    std::int64_t last = 0;
    int advanced = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const LoadResult current = store.Load("Counter", File);
            if (!current.IsOk()) ::_exit(3);
            std::int64_t n = current.value["n"].get<std::int64_t>();
            for (;;)
                if (!store.Save("Counter", Version(++n), File)) ::_exit(4);
        }
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        const LoadResult loaded = store.Load("Counter", File);
        ASSERT_EQ(loaded.status, LoadStatus::Ok) << loaded.reason;
        const std::int64_t n = loaded.value["n"].get<std::int64_t>();
        ASSERT_GE(n, last);
        ASSERT_EQ(loaded.value, Version(n));
        ASSERT_EQ(store.Load("Other", File).value, (ordered_json{{"kept", true}}));
        if (n > last) ++advanced;
        last = n;
    }
    EXPECT_GT(advanced, 0) << "no kill landed after a completed save; the test proved nothing";

    // Temporary files of the killed writes go when the folder is next opened.
    SaveFileStore reopened(folder, Password);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{std::string(File), std::string(SaveFileStore::KeyCheckFileName)}));
    EXPECT_EQ(reopened.Load("Counter", File).value, Version(last));
}

}  // namespace
}  // namespace engine::store
