#pragma once
#include <filesystem>
#include <string>

#include "platform/store/FileWriter.h"

namespace engine {

// The device's small key-value store (integers, floats, texts). Values live in memory; Save writes them
// as one JSON file, replaced atomically, so a crash leaves the previous or the new file, never half of one.
// A key holds one type: getting it as another type gives the default. Without an open file the store
// works in memory only. Main thread, like the rest of the engine (calls are serialised anyway); the file
// itself is written on the file writer, at most once a frame.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Keys and texts must be valid UTF-8 (the file is JSON); others are refused with a logged error.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Asks for the file to be written at the frame's end if anything changed by then; saves of one frame
    // are one write. The ticket reads false when no file is open or the write failed (logged; the
    // changes stay pending and the previous file is intact); reading it waits for the write.
    static store::WriteTicket Save();

    // Closes any open file, then loads `file`; a missing file means empty prefs. A damaged file is
    // renamed aside to "<file>.damaged-<UTC ticks>" with its bytes intact and the prefs start empty.
    // An unreadable file is left alone and the prefs run in memory only. Returns false in both cases.
    static bool Open(const std::filesystem::path& file);
    // Waits for the writes asked for, saves pending changes, then forgets every value and the file.
    // False when that save failed.
    static bool Close();
};

}  // namespace engine
