/*
 * Keeps int, float and string preferences in a map in memory and mirrors them to one versioned
 * JSON file. Changes set a dirty mark; Save files a request whose prepare step later takes a
 * snapshot and clears the mark, and a failed write sets it again. Open first closes the previous
 * file, then loads the new one completely or not at all. Without an open file the values still
 * work in memory, but Save is refused. One mutex guards all of this state.
 */
#include "platform/device/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonDepth.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Value = std::variant<int, float, std::string>;

// Parse accepts exactly this number, and Open moves a file with any other aside as damaged.
// Raising it therefore needs code that still reads the old format.
constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

struct State {
    // Recursive because the public methods nest: Open holds the lock while it calls Close, which
    // holds it while it calls Save.
    std::recursive_mutex mutex;
    std::map<std::string, Value> values;
    // Empty means memory only: Save refuses and nothing reaches the disk.
    std::optional<std::filesystem::path> file;
    // Set while the values differ from the last snapshot given to the writer, or after that write
    // failed.
    bool dirty = false;
};

State& Prefs() {
    static State state;
    return state;
}

// Keys and texts must pass this before they enter the map, because the JSON library's dump throws
// on invalid UTF-8. Example: the bytes C3 A9 give length 2 and code 0x03, then (0x03 << 6) | 0x29
// = 0xE9.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A continuation byte in lead position, or a byte from 0xF8 up.
            return false;
        }
        // A sequence cut off by the end of the text is rejected before the loop could read past
        // it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the sequence length: the smallest code that needs that many bytes. It rejects
        // overlong forms, so C0 80, which decodes to 0, fails against 0x80. Surrogates and codes
        // above 0x10FFFF are no characters either.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

Json FloatToJson(float value) {
    // JSON has no NaN or infinity; keep them as text so nothing turns into null.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Stored as a double, which holds every finite float exactly, so reading it back gives the
    // same float.
    return value;
}

std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Converting a double beyond the float range is undefined, so a number such as 1e39 is
        // refused instead.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<Value> ValueFromJson(const Json& entry) {
    // An entry is an object with one member that names its type, such as {"int": 5}. The size
    // check also keeps begin() from being read on an empty object.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const Json& v = member.value();
    if (type == "int") {
        // Tested first because the library's is_number_integer is true for unsigned numbers as
        // well, and a huge one would wrap when read as int64. The parser stores non-negative
        // integers as unsigned, so 2147483648 is refused here and negative numbers go to the next
        // branch.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return Value(static_cast<int>(u));
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                return std::nullopt;
            return Value(static_cast<int>(i));
        }
        return std::nullopt;
    }
    if (type == "float") {
        if (auto f = FloatFromJson(v)) return Value(*f);
        return std::nullopt;
    }
    if (type == "string" && v.is_string()) return Value(v.get<std::string>());
    return std::nullopt;
}

// The whole file or nothing: a file we wrote ourselves has no bad entry, so one means damage.
std::optional<std::map<std::string, Value>> Parse(const store::Bytes& bytes) {
    if (store::JsonNestsDeeperThan({reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return std::nullopt;
    // The last argument turns exceptions off; malformed text comes back as a discarded value.
    const Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto version = doc.find("version");
    const auto prefs = doc.find("prefs");
    if (version == doc.end() || *version != kFormatVersion || prefs == doc.end() || !prefs->is_object())
        return std::nullopt;
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : prefs->items()) {
        auto value = ValueFromJson(entry);
        if (!value) return std::nullopt;
        values[key] = std::move(*value);
    }
    return values;
}

// One float gives {"version": 1, "prefs": {"volume": {"float": 0.5}}}, indented. The map is sorted
// and the JSON type keeps insertion order, so equal values give equal text.
std::string Serialise(const std::map<std::string, Value>& values) {
    Json prefs = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            prefs[key] = Json{{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            prefs[key] = Json{{"float", FloatToJson(*f)}};
        else
            prefs[key] = Json{{"string", std::get<std::string>(value)}};
    }
    Json doc = Json::object();
    doc["version"] = kFormatVersion;
    doc["prefs"] = std::move(prefs);
    return doc.dump(2) + "\n";
}

// A name beside the file that no earlier damaged copy has taken.
std::filesystem::path DamagedName(const std::filesystem::path& file) {
    // Ticks make the name differ from one time to another; if it is taken, the loop tries "-1",
    // "-2" and so on after it. When exists reports an error it returns false, which ends the loop.
    const std::string base = file.string() + ".damaged-" + std::to_string(Clock::UtcNow().Ticks());
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Types are not converted: a key set with SetInt gives GetFloat its default, just as a missing key
// does.
template <class T>
T Get(const std::string& key, T defaultValue) {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(const std::string& key, Value value) {
    if (!IsValidUtf8(key)) {
        Debug::LogError("PlayerPrefs: refused a key that is not valid UTF-8");
        return;
    }
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    // Setting the value a key already holds changes nothing to save.
    auto [at, added] = s.values.try_emplace(key, value);
    // The variant compares type and value, so replacing int 1 by float 1 counts as a change. NaN
    // never equals itself, so setting it again marks the preferences dirty each time.
    if (!added && at->second == value) return;
    at->second = std::move(value);
    s.dirty = true;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    // The text is checked here and the key in Set. The message shows "?" for an invalid key, to
    // keep bad bytes out of the log.
    if (!IsValidUtf8(value)) {
        Debug::LogError("PlayerPrefs: refused the text for \"" + (IsValidUtf8(key) ? key : std::string("?")) +
                        "\", it is not valid UTF-8");
        return;
    }
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    // Deleting a key that isn't there leaves nothing to save.
    if (s.values.erase(key) != 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    // Must be asked before clear, which would make the map look empty in every case.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

store::WriteTicket PlayerPrefs::Save() {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    if (!s.file) return store::WriteTicket::Refused("no preferences file is open");
    const std::filesystem::path file = *s.file;
    // What is written is taken at the frame's end, so the saves of a frame write the file once.
    auto prepare = []() -> store::FileWriter::Write {
        // Runs later than Save itself, so it takes the lock again and reads the state as it is
        // then. With the file closed or nothing dirty it returns an empty write.
        State& s = Prefs();
        std::lock_guard lock(s.mutex);
        if (!s.file || !s.dirty) return {};
        // Cleared together with the snapshot under one lock, so a Set that follows marks the state
        // dirty again and isn't lost.
        s.dirty = false;
        // The write owns copies of the path and the text, so it touches neither the shared state
        // nor the lock.
        return [file = *s.file, text = Serialise(s.values)]() -> std::optional<std::string> {
            if (file.has_parent_path()) {
                std::error_code ec;
                std::filesystem::create_directories(file.parent_path(), ec);
            }
            if (auto failure = store::AtomicFile::Replace(file, store::AsBytes(text)))
                return "cannot save " + file.string() + ": " + *failure;
            return std::nullopt;
        };
    };
    auto report = [file](const std::optional<std::string>& failure) {
        if (!failure) return;
        Debug::LogError("PlayerPrefs: " + *failure);
        State& s = Prefs();
        std::lock_guard lock(s.mutex);
        // Makes a later Save try again, but only while the same file is open; otherwise the
        // failure would mark the values of another file.
        if (s.file == file) s.dirty = true;
    };
    return store::FileWriter::Request("prefs:" + file.string(), std::move(prepare), std::move(report));
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    // Saves pending changes to the previous file and then empties the map, so values set before
    // Open don't carry over into the new file.
    Close();

    const auto read = store::AtomicFile::Read(file, kMaxFileSize);
    // A first run: nothing is created yet, the file appears with the first save that has changes.
    if (read.status == store::AtomicFile::ReadStatus::Missing) {
        s.file = file;
        return true;
    }
    if (read.status == store::AtomicFile::ReadStatus::Error) {
        // Never write over a file we could not read: it may hold everything the player has.
        Debug::LogError("PlayerPrefs: cannot read " + file.string() + " (" + read.error +
                        "); preferences are kept in memory only");
        return false;
    }
    if (read.status == store::AtomicFile::ReadStatus::Ok) {
        if (auto values = Parse(read.bytes)) {
            s.values = std::move(*values);
            s.file = file;
            return true;
        }
    }

    // Reached when the content does not parse or the read ended in some other status. The old file
    // is renamed, not deleted, before a save can take its name.
    const std::filesystem::path aside = DamagedName(file);
    if (auto failure = store::AtomicFile::Rename(file, aside)) {
        Debug::LogError("PlayerPrefs: " + file.string() + " is damaged and cannot be moved aside (" +
                        *failure + "); preferences are kept in memory only");
        return false;
    }
    Debug::LogError("PlayerPrefs: " + file.string() + " is damaged; moved it to " +
                    aside.filename().string() + " and started with empty preferences");
    // From here saving works again although the result is false, so false alone does not mean
    // memory only.
    s.file = file;
    return false;
}

bool PlayerPrefs::Close() {
    State& s = Prefs();
    std::lock_guard lock(s.mutex);
    // The writes already asked for first: one that failed leaves its changes pending for this save.
    store::FileWriter::Flush();
    // No file or no changes counts as saved. This has to come before the lines below, since the
    // prepare step of Save reads the values, the file and the dirty mark.
    const bool saved = !s.file || !s.dirty || Save().Written();
    s.values.clear();
    s.file.reset();
    s.dirty = false;
    return saved;
}

}  // namespace engine
