#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/FieldIO.h"
#include "core/data/ISavable.h"

namespace core {

// The save document of one record:
//   {"<saveId>": {"__type": "ISavable", "value": {"__type": "<record type>", <stored fields>...}}}
// The store keeps the entry under the save id; this class makes and reads the entry and does the
// field-by-field merge of a load.
class SaveRecordCodec {
public:
    static constexpr std::string_view DeclaredType = "ISavable";

    static nlohmann::ordered_json MakeEntry(const ISavable& record) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["__type"] = std::string(DeclaredType);
        entry["value"] = record.ToRecordJson();
        return entry;
    }

    // Reads the record object of an entry into a new T. Throws fieldio::FieldError when the entry is not
    // of that layout or holds another record type. `presence` receives how each stored field appeared.
    template <class T>
    static std::unique_ptr<T> ReadEntry(const nlohmann::ordered_json& entry, const std::string& where,
                                        std::vector<fieldio::Presence>* presence = nullptr) {
        if (!entry.is_object()) throw fieldio::FieldError(where + " must be an object");
        auto value = entry.find("value");
        if (value == entry.end()) throw fieldio::FieldError(where + " has no \"value\"");
        return ReadRecordObject<T>(*value, where, presence);
    }

    // Reads a record object ("__type" first, then the fields) into a new T.
    template <class T>
    static std::unique_ptr<T> ReadRecordObject(const nlohmann::ordered_json& object, const std::string& where,
                                               std::vector<fieldio::Presence>* presence = nullptr) {
        if (!object.is_object()) throw fieldio::FieldError(where + ".value must be an object");
        auto type = object.find("__type");
        if (type == object.end() || !type->is_string() || type->get<std::string>() != T::TypeName)
            throw fieldio::FieldError(where + " does not hold a " + std::string(T::TypeName) + " (type " +
                                      (type == object.end() ? std::string("missing") : "of another record") +
                                      ")");
        auto record = std::make_unique<T>();
        fieldio::Reader<T> reader{&object, where, presence};
        record->VisitFields(reader);
        return record;
    }

    // The load merge: for every stored field the live record takes the stored value when the stored
    // record has one, otherwise the new-game value. A field the text wrote as null, or lacked while its
    // constructor value means "nothing" (see fieldio::AbsentIsEmpty), counts as having none. Fields that
    // are not stored come from the stored record as constructed (or the new-game record without one),
    // so derived tables, observers and savers of the old live record are dropped.
    template <class T>
    static void Merge(T& initData, T* saveData, const std::vector<fieldio::Presence>& presence, T& live) {
        if (!saveData) {
            live = std::move(initData);
            return;
        }
        PointerCollector collect;
        initData.VisitFields(collect);
        FillFromInit fill{collect.pointers, presence};
        saveData->VisitFields(fill);
        live = std::move(*saveData);
    }

    // Whether two records hold the same stored values. Dates are left out: a new-game record stamps the
    // time it was made, which says nothing about progress.
    template <class T>
    static bool SameStoredValues(T& a, T& b) {
        PointerCollector collect;
        b.VisitFields(collect);
        CompareFields compare{collect.pointers};
        a.VisitFields(compare);
        return compare.same;
    }

private:
    template <class F>
    static constexpr bool IsDate = std::is_same_v<F, engine::DateTime> ||
                                   std::is_same_v<F, engine::rx::ReactiveProperty<engine::DateTime>>;

    struct CompareFields {
        const std::vector<void*>& other;
        std::size_t index = 0;
        bool same = true;
        template <class F>
        void operator()(const char*, F& field) {
            const F& theirs = *static_cast<const F*>(other.at(index++));
            if constexpr (!IsDate<F>)
                if (same && fieldio::Write(field) != fieldio::Write(theirs)) same = false;
        }
    };
    struct PointerCollector {
        std::vector<void*> pointers;
        template <class F>
        void operator()(const char*, F& field) {
            pointers.push_back(&field);
        }
    };
    struct FillFromInit {
        const std::vector<void*>& initFields;
        const std::vector<fieldio::Presence>& presence;
        std::size_t index = 0;
        template <class F>
        void operator()(const char*, F& field) {
            // Both records are of the same type, so the i-th field has the same type in each.
            F& fromInit = *static_cast<F*>(initFields.at(index));
            fieldio::Presence seen = index < presence.size() ? presence[index] : fieldio::Presence::Present;
            ++index;
            bool empty = seen == fieldio::Presence::Null ||
                         (seen == fieldio::Presence::Absent && fieldio::AbsentIsEmpty<F>);
            if (empty) field = std::move(fromInit);
        }
    };
};

}  // namespace core
