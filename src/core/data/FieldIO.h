/*
 * Converts C++ values to JSON and back, choosing the branch by type at compile time. Write and
 * Read handle plain values themselves, pass classes with VisitFields to Writer or Reader, and pass
 * whatever is left to the container overloads; these call Write or Read again for each field or
 * element, so nesting of any depth works. The two sides mirror each other, so a type added to one
 * needs a matching branch in the other. Reading carries a path in `where` that grows at each level
 * and ends up in the error message.
 */
#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/rx/ReactiveDictionary.h"
#include "platform/engine/rx/ReactiveProperty.h"

// JSON form of the stored fields of save records. Records and the plain objects inside them list their
// stored fields once in `template <class V> void VisitFields(V& v)` by calling v("name", field) for each;
// writing, reading and the load merge all walk that list.
//
// Reading is strict about types: a value of the wrong JSON kind throws FieldError, so a file of the wrong
// shape is treated as damaged instead of being half read. Members the text lacks keep the object's
// constructor value; members it has that the object does not know are ignored.
namespace core::fieldio {

using Json = nlohmann::ordered_json;

// A type of its own lets a caller tell JSON of the wrong shape from text that does not parse,
// which the JSON library reports with its own exceptions.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a field appeared in the text being read.
enum class Presence { Absent, Null, Present };

// True only for the exact wrapper type; the primary template answers false for everything else.
// IsOptional works the same way.
template <class T>
struct IsReactiveProperty : std::false_type {};
template <class T>
struct IsReactiveProperty<engine::rx::ReactiveProperty<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Stands in for a visitor so that HasFields can ask whether VisitFields would accept one. The
// check is made at compile time and visits nothing; the templated operator takes a field of any
// type.
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};
template <class T>
concept HasFields = requires(T& t, FieldProbe& v) {
    t.VisitFields(v);
};

// A field whose constructor value counts as "nothing stored" for the load merge: reactive values, nested
// objects, texts and optional values. Numbers, flags, enumerations, dates and containers always hold a
// value of their own.
template <class T>
constexpr bool AbsentIsEmpty =
    IsReactiveProperty<T>::value || HasFields<T> || IsOptional<T>::value || std::is_same_v<T, std::string>;

// A field that may be written as JSON null.
template <class T>
constexpr bool Nullable =
    !(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, engine::DateTime>);

// ---- map keys ----

template <class K>
std::string KeyToText(const K& key) {
    // Enumeration keys are written as their number, not their name, so renaming an enumerator
    // keeps stored maps readable while renumbering it does not.
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<long long>(key));
    else
        return std::to_string(key);
}

template <class K>
K KeyFromText(const std::string& text, const std::string& where) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        long long n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text must be one number. "12" passes; "12a" stops before the end, and "" and
        // "x" give an error code, so all three throw.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw FieldError(where + " has a key that is not a number");
        if constexpr (std::is_enum_v<K>)
            return static_cast<K>(n);
        else
            return static_cast<K>(n);
    }
}

// ---- writing ----

template <class T>
Json Write(const T& value);
// The container overloads are declared ahead of Write because argument-dependent lookup would not
// find them later: for a std::vector<int> it searches std, not this namespace.
template <class V>
Json WriteContainer(const std::vector<V>& items);
template <class V>
Json WriteContainer(const std::set<V>& items);
template <class K, class V>
Json WriteContainer(const std::map<K, V>& items);
template <class K, class V>
Json WriteContainer(const engine::rx::ReactiveDictionary<K, V>& items);

// Visitor handed to VisitFields for writing. Each call adds one member to `out`, which must
// already be a JSON object and outlive the visitor; members appear in the order VisitFields lists
// them, since ordered_json keeps insertion order.
template <class T>
struct Writer {
    Json* out;
    template <class F>
    void operator()(const char* name, F& field) {
        (*out)[name] = Write(field);
    }
};

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return value.ToRoundTripString();
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional is still written, as null, so reading can tell it from a member that
        // is absent.
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsReactiveProperty<T>::value) {
        return Write(value.Value());
    } else if constexpr (HasFields<T>) {
        // Starts as an object, so a class that lists no fields gives {} and not null, which Read
        // would refuse.
        Json object = Json::object();
        Writer<T> writer{&object};
        const_cast<T&>(value).VisitFields(writer);  // the writer only reads
        return object;
    } else {
        // Last branch: a type with no matching WriteContainer overload fails to compile here.
        return WriteContainer(value);
    }
}

template <class V>
Json WriteContainer(const std::vector<V>& items) {
    // An explicit array makes an empty list [] instead of null; ReadContainer accepts only an
    // array.
    Json array = Json::array();
    for (const auto& item : items) array.push_back(Write(item));
    return array;
}
template <class V>
Json WriteContainer(const std::set<V>& items) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(Write(item));
    return array;
}
template <class K, class V>
Json WriteContainer(const std::map<K, V>& items) {
    Json object = Json::object();
    // JSON member names are texts, so number and enumeration keys go through KeyToText, and
    // KeyFromText turns them back.
    for (const auto& [key, item] : items) object[KeyToText(key)] = Write(item);
    return object;
}
template <class K, class V>
Json WriteContainer(const engine::rx::ReactiveDictionary<K, V>& items) {
    Json object = Json::object();
    for (const auto& [key, item] : items) object[KeyToText(key)] = Write(item);
    return object;
}

// ---- reading ----

template <class T>
void Read(const Json& json, T& out, const std::string& where);
template <class V>
void ReadContainer(const Json& json, std::vector<V>& out, const std::string& where);
template <class V>
void ReadContainer(const Json& json, std::set<V>& out, const std::string& where);
template <class K, class V>
void ReadContainer(const Json& json, std::map<K, V>& out, const std::string& where);
template <class K, class V>
void ReadContainer(const Json& json, engine::rx::ReactiveDictionary<K, V>& out, const std::string& where);

// Reads the named members of an object into the fields of `target`; reports how each field appeared.
template <class T>
struct Reader {
    const Json* in;
    // Path of the object being read. With "save" here, the entry "apple" of the map FoodDict is
    // reported as "save.FoodDict.apple".
    std::string where;
    // Optional report that gets one entry per visited field, in VisitFields order, so entry i
    // belongs to field i. Read leaves it unset for nested objects, so their fields are not
    // reported.
    std::vector<Presence>* presence = nullptr;

    template <class F>
    void operator()(const char* name, F& field) {
        auto it = in->find(name);
        Presence seen = Presence::Absent;
        if (it != in->end()) {
            if (it->is_null()) {
                // Null is refused for numbers, flags, enumerations and dates. Other fields accept
                // it and keep their present value, except an optional, which is emptied below.
                if constexpr (!Nullable<F>) throw FieldError(where + "." + name + " must not be null");
                seen = Presence::Null;
                if constexpr (IsOptional<F>::value) field.reset();
            } else {
                Read(*it, field, where + "." + name);
                seen = Presence::Present;
            }
        }
        // Absent fields are pushed as well; skipping them would shift every later entry.
        if (presence) presence->push_back(seen);
    }
};

template <class I>
I ReadInteger(const Json& json, const std::string& where) {
    if (json.is_number_integer()) {
        // Unsigned values are compared as unsigned, because one above the signed 64-bit maximum
        // would turn negative as int64_t and slip past the upper check.
        if (json.is_number_unsigned()) {
            auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                throw FieldError(where + " is out of range");
            return static_cast<I>(v);
        }
        auto v = json.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            throw FieldError(where + " is out of range");
        return static_cast<I>(v);
    }
    throw FieldError(where + " must be a whole number, not " + json.type_name());
}

template <class T>
void Read(const Json& json, T& out, const std::string& where) {
    // Must come before the integral branch, since bool is an integral type and would otherwise be
    // read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw FieldError(where + " must be true or false, not " + json.type_name());
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        // The number must fit 32 bits but is not matched against the enumerators, so a value
        // without a name is kept as read.
        out = static_cast<T>(ReadInteger<std::int32_t>(json, where));
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(json, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are accepted too: 3 reads as 3.0.
        if (!json.is_number()) throw FieldError(where + " must be a number, not " + json.type_name());
        out = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throw FieldError(where + " must be a text, not " + json.type_name());
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        if (!json.is_string()) throw FieldError(where + " must be a date text, not " + json.type_name());
        auto parsed = engine::DateTime::TryParseRoundTrip(json.get<std::string>());
        if (!parsed) throw FieldError(where + " is not a date");
        out = *parsed;
    } else if constexpr (IsOptional<T>::value) {
        // Reader deals with null members itself, so this covers null met elsewhere, such as an
        // element of a list of optionals.
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            Read(json, value, where);
            out = std::move(value);
        }
    } else if constexpr (IsReactiveProperty<T>::value) {
        // decay_t strips reference and const from the getter's type, giving a local that can be
        // filled and then moved into a new property.
        std::decay_t<decltype(out.Value())> value{};
        Read(json, value, where);
        out = T(std::move(value));
    } else if constexpr (HasFields<T>) {
        if (!json.is_object()) throw FieldError(where + " must be an object, not " + json.type_name());
        // Fields are read straight into `out`, so when a later member throws, the earlier ones
        // already hold new values. The containers below differ: they fill a local first.
        Reader<T> reader{&json, where};
        out.VisitFields(reader);
    } else {
        ReadContainer(json, out, where);
    }
}

template <class V>
void ReadContainer(const Json& json, std::vector<V>& out, const std::string& where) {
    if (!json.is_array()) throw FieldError(where + " must be a list, not " + json.type_name());
    // Collected in a local and moved at the end, so an element that throws leaves the old contents
    // of `out` untouched, and a successful read replaces them instead of appending.
    std::vector<V> items;
    for (const auto& element : json) {
        V item{};
        // Elements do not pass through Reader, so its tolerance for null does not apply: a null in
        // a list of texts throws.
        Read(element, item, where + "[]");
        items.push_back(std::move(item));
    }
    out = std::move(items);
}
template <class V>
void ReadContainer(const Json& json, std::set<V>& out, const std::string& where) {
    if (!json.is_array()) throw FieldError(where + " must be a list, not " + json.type_name());
    std::set<V> items;
    for (const auto& element : json) {
        V item{};
        Read(element, item, where + "[]");
        // Repeated elements collapse into one without an error.
        items.insert(std::move(item));
    }
    out = std::move(items);
}
template <class K, class V>
void ReadContainer(const Json& json, std::map<K, V>& out, const std::string& where) {
    if (!json.is_object()) throw FieldError(where + " must be an object, not " + json.type_name());
    std::map<K, V> items;
    for (const auto& [text, element] : json.items()) {
        K key = KeyFromText<K>(text, where);
        V item{};
        Read(element, item, where + "." + text);
        // Different texts can give the same key, as "1" and "01" do for a number; the last one
        // read wins.
        items.insert_or_assign(std::move(key), std::move(item));
    }
    out = std::move(items);
}
template <class K, class V>
void ReadContainer(const Json& json, engine::rx::ReactiveDictionary<K, V>& out, const std::string& where) {
    if (!json.is_object()) throw FieldError(where + " must be an object, not " + json.type_name());
    engine::rx::ReactiveDictionary<K, V> items;
    for (const auto& [text, element] : json.items()) {
        K key = KeyFromText<K>(text, where);
        V item{};
        Read(element, item, where + "." + text);
        items.Set(std::move(key), std::move(item));
    }
    out = std::move(items);
}

}  // namespace core::fieldio
