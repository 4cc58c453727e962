/*
 * Keeps one process-wide table of sprite definitions and makes a sprite from a definition when it
 * is first asked for. The definitions arrive by an explicit load or by the first lookup, which
 * takes over a background read if one was started. Reading builds a separate list without touching
 * the table, and the table is changed under one mutex. Sprites are handed out as shared pointers,
 * so those still held outlive a reload or reset.
 */
#include "platform/engine/SpriteRegistry.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/render/SpriteComposer.h"
#include "platform/render/SpriteDefinitionParser.h"

namespace engine {

namespace {

struct Entry {
    SpriteDefinition definition;
    std::shared_ptr<Sprite> sprite;
    // Set once making the sprite was tried; true with a null sprite means it failed and is not
    // tried again.
    bool rendered = false;
};

struct State {
    std::recursive_mutex mutex;
    // Also true after a failed default read, when the table stays empty.
    bool loaded = false;
    std::vector<Entry> entries;  // definition order
    // Positions in entries, so it has to be rebuilt whenever entries is replaced. The transparent
    // comparison finds a string_view without building a string.
    std::map<std::string, size_t, std::less<>> byName;
    std::set<std::string, std::less<>> reported;
    // The default definitions being read ahead on a worker.
    std::future<std::vector<Entry>> prefetched;
};

State& Registry() {
    static State state;
    return state;
}

// Uses none of the registry's state, so it can run on a worker or before the mutex is taken. One
// bad file throws away the whole list.
std::vector<Entry> ReadDefinitions(std::string_view relDir) {
    auto dir = Resources::FullPath(relDir);
    if (!dir)
        throw std::runtime_error("Sprite definitions: \"" + std::string(relDir) +
                                 "\" is not a folder under the resources");
    std::error_code ec;
    if (!std::filesystem::is_directory(*dir, ec))
        throw std::runtime_error("Sprite definitions: no folder \"" + dir->string() + "\"");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(*dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(e.path().filename().string());
    // A folder that cannot be opened gives an empty iteration and sets ec; without this test it
    // would pass as a folder with no definitions.
    if (ec)
        throw std::runtime_error("Sprite definitions: cannot list \"" + dir->string() +
                                 "\": " + ec.message());
    // Directory order is unspecified, and sorting makes the definition order repeatable. The order
    // is by character, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());

    std::vector<Entry> entries;
    std::map<std::string, std::string> owner;
    for (const std::string& name : files) {
        const std::string rel = std::string(relDir) + "/" + name;
        auto json = Resources::LoadJson(rel);  // throws with file and line on bad JSON
        if (!json) throw std::runtime_error(rel + ": cannot be read");
        for (SpriteDefinition& def : SpriteDefinitionParser::Parse(*json, rel)) {
            // A failed emplace keeps the earlier entry, so the message can name the first file. A
            // repeat within one file is caught too. The name is copied here, before def is moved
            // from below.
            auto [it, fresh] = owner.emplace(def.name, rel);
            if (!fresh)
                throw std::runtime_error(rel + ": sprite \"" + def.name +
                                         "\": the name is already defined in " + it->second);
            entries.push_back(Entry{std::move(def), nullptr, false});
        }
    }
    return entries;
}

// The caller holds the mutex. Taking the prefetched result waits for the worker if needed,
// rethrows its exception here and leaves the future empty.
void EnsureLoaded(State& s) {
    if (s.loaded) return;
    s.loaded = true;  // a broken default set is reported once, not on every lookup
    try {
        std::vector<Entry> entries =
            s.prefetched.valid() ? s.prefetched.get() : ReadDefinitions(SpriteRegistry::kDefinitionDir);
        s.entries = std::move(entries);
        s.byName.clear();
        for (size_t i = 0; i < s.entries.size(); ++i) s.byName.emplace(s.entries[i].definition.name, i);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

// The sprite of a definition: cheap to make, since it is rasterised only where and at the size it is drawn.
std::shared_ptr<Sprite> Rendered(State&, Entry& e) {
    if (!e.rendered) {
        // Set before the attempt, so a definition that throws is logged once and later lookups
        // return null quietly.
        e.rendered = true;
        try {
            e.sprite = SpriteComposer::Drawn(e.definition);
        } catch (const std::exception& ex) {
            Debug::LogError(e.definition.file + ": sprite \"" + e.definition.name +
                            "\" could not be drawn: " + ex.what());
        }
    }
    return e.sprite;
}

}  // namespace

void SpriteRegistry::LoadDefinitions(std::string_view relDir) {
    // Read before locking: an exception leaves the current table untouched, and other threads can
    // go on looking up sprites meanwhile.
    std::vector<Entry> entries = ReadDefinitions(relDir);
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    // An unused prefetch is waited for and dropped unread, along with any exception it holds, so
    // it cannot replace these definitions later.
    if (s.prefetched.valid()) s.prefetched.wait();
    s.prefetched = {};
    s.entries = std::move(entries);
    s.byName.clear();
    for (size_t i = 0; i < s.entries.size(); ++i) s.byName.emplace(s.entries[i].definition.name, i);
    s.reported.clear();
    s.loaded = true;
}

std::shared_ptr<Sprite> SpriteRegistry::Get(std::string_view name) {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.byName.find(name);
    if (it == s.byName.end()) {
        // The insertion succeeds only the first time a name is missed, which limits the log to one
        // line per name until a load or reset clears the set.
        if (s.reported.emplace(name).second) Debug::LogError("No sprite named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Rendered(s, s.entries[it->second]);
}

std::vector<std::shared_ptr<Sprite>> SpriteRegistry::Load(std::string_view folder) {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    std::vector<std::shared_ptr<Sprite>> out;
    // A sprite that could not be made is left out, so the result may be shorter than Names for the
    // same folder.
    for (Entry& e : s.entries)
        if (e.definition.folder == folder)
            if (auto sprite = Rendered(s, e)) out.push_back(std::move(sprite));
    return out;
}

std::vector<std::string> SpriteRegistry::Names(std::string_view folder) {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    std::vector<std::string> out;
    for (const Entry& e : s.entries)
        if (folder.empty() || e.definition.folder == folder) out.push_back(e.definition.name);
    return out;
}

std::vector<std::string> SpriteRegistry::Folders() {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    std::vector<std::string> out;
    // A linear search keeps the folders in order of first appearance, where a set would sort them.
    for (const Entry& e : s.entries)
        if (std::find(out.begin(), out.end(), e.definition.folder) == out.end())
            out.push_back(e.definition.folder);
    return out;
}

void SpriteRegistry::PrefetchDefinitions() {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    if (s.loaded || s.prefetched.valid()) return;
    // The async policy forces a separate thread; a deferred read would run inside the first lookup
    // instead. An exception stays in the future until that lookup collects it.
    s.prefetched =
        std::async(std::launch::async, [] { return ReadDefinitions(SpriteRegistry::kDefinitionDir); });
}

void SpriteRegistry::WaitForPrefetch() {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    // Waits without collecting, so the first lookup can still take the result. The mutex is held
    // meanwhile, and lookups on other threads block too.
    if (s.prefetched.valid()) s.prefetched.wait();
}

void SpriteRegistry::Reset() {
    State& s = Registry();
    std::lock_guard lock(s.mutex);
    if (s.prefetched.valid()) s.prefetched.wait();
    s.prefetched = {};
    s.entries.clear();
    s.byName.clear();
    s.reported.clear();
    // Lets the next lookup read the default definitions again, even after an earlier failure.
    s.loaded = false;
}

}  // namespace engine
