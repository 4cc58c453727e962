// Synthesises every interface sound, music track and pet voice as WAV files:
//   tibbelot_clipgen OUT_DIR
// writes OUT_DIR/ui/<id>.wav, OUT_DIR/music/<id>.wav, OUT_DIR/voice/<id>.wav and, last, OUT_DIR/clips.txt
// listing them. The output depends only on this program, so builds are reproducible.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Recipes.h"
#include "Synth.h"
#include "Wav.h"
#include "core/audio/BGMAudioType.h"
#include "core/audio/UIAudioType.h"

namespace fs = std::filesystem;

// Returns 2 for wrong usage, 1 for the first failure and 0 when everything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tibbelot_clipgen OUT_DIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    struct Job {
        std::string folder;
        std::string id;
        std::vector<float> (*make)(std::string_view);
    };
    std::vector<Job> jobs;
// #name turns the enumerator's name into the id, so a recipe key must match it letter for letter;
// value is not used.
#define TIBBELOT_UI_JOB(name, value) jobs.push_back({"ui", #name, clipgen::MakeUiSound});
    TIBBELOT_UI_AUDIO_TYPES(TIBBELOT_UI_JOB)
#undef TIBBELOT_UI_JOB
#define TIBBELOT_BGM_JOB(name, value) jobs.push_back({"music", #name, clipgen::MakeMusic});
    TIBBELOT_BGM_AUDIO_TYPES(TIBBELOT_BGM_JOB)
#undef TIBBELOT_BGM_JOB
    for (auto id : clipgen::VoiceIds()) jobs.push_back({"voice", std::string(id), clipgen::MakeVoice});

    std::error_code ec;
    // These names must match the folder of each job, since WriteWav doesn't create directories.
    for (const char* folder : {"ui", "music", "voice"}) {
        fs::create_directories(out / folder, ec);
        if (ec) {
            std::cerr << "tibbelot_clipgen: cannot create " << (out / folder) << ": " << ec.message() << "\n";
            return 1;
        }
    }
    // The old list goes before any sound is written, so a run that stops halfway doesn't leave it
    // describing a mixed set of files.
    fs::remove(out / "clips.txt", ec);
    std::string manifest;
    for (const auto& job : jobs) {
        const std::vector<float> samples = job.make(job.id);
        // The makers return no samples for an id they don't know, so a new enumerator without a
        // recipe fails here.
        if (samples.empty()) {
            std::cerr << "tibbelot_clipgen: no recipe for " << job.folder << "/" << job.id << "\n";
            return 1;
        }
        // Serves as both the path under OUT_DIR and the line in the list, so the two can't differ.
        const std::string rel = job.folder + "/" + job.id + ".wav";
        std::string error;
        if (!clipgen::WriteWav(out / rel, samples, clipgen::kSampleRate, error)) {
            std::cerr << "tibbelot_clipgen: " << error << "\n";
            return 1;
        }
        manifest += rel + "\n";
    }
    std::ofstream list(out / "clips.txt", std::ios::trunc);
    if (!(list << manifest) || !list.flush()) {
        std::cerr << "tibbelot_clipgen: cannot write " << (out / "clips.txt") << "\n";
        return 1;
    }
    return 0;
}
