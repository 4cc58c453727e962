#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/FieldIO.h"

// The contract of a save record. Init sets the values of a new game on a fresh record; OnLoaded runs on
// the live record after loading to fill what is missing, build derived tables and install observers.
class ISavable {
public:
    virtual ~ISavable() = default;
    virtual void Init() = 0;
    virtual void OnLoaded() = 0;

    // The record's concrete type as written in its save document.
    virtual std::string_view GetTypeName() const = 0;
    // The record object of the save document: "__type" first, then the stored fields by name.
    virtual nlohmann::ordered_json ToRecordJson() const = 0;

protected:
    ISavable() = default;
    ISavable(const ISavable&) = default;
    ISavable(ISavable&&) = default;
    ISavable& operator=(const ISavable&) = default;
    ISavable& operator=(ISavable&&) = default;
};

namespace core {

// Implements the document side of ISavable from T's TypeName and VisitFields.
template <class T>
class Savable : public ISavable {
public:
    std::string_view GetTypeName() const override { return T::TypeName; }
    nlohmann::ordered_json ToRecordJson() const override {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        object["__type"] = std::string(T::TypeName);
        fieldio::Writer<T> writer{&object};
        const_cast<T&>(static_cast<const T&>(*this)).VisitFields(writer);  // the writer only reads
        return object;
    }
};

}  // namespace core
