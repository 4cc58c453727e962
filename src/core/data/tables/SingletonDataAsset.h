#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/data/tables/SingletonAttribute.h"
#include "platform/engine/Resources.h"

namespace Data {

// A configuration data asset loaded once, on first use of Instance, from the JSON resource that
// T2 (a SingletonAttribute with a default constructor) names. T is default-constructible and reads
// itself with `void FromJson(const nlohmann::ordered_json&)`; an exception from it propagates and
// leaves no instance, so the next Instance tries again.
template <class T, class T2>
class SingletonDataAsset {
public:
    static T& Instance() {
        static_assert(std::is_base_of_v<SingletonAttribute, T2>, "T2 must be a Data::SingletonAttribute");
        if (!_instance) {
            const T2 attribute;
            const auto json = engine::Resources::LoadJson(attribute.Path());
            if (!json)
                throw std::runtime_error(
                    "Could not find any singleton scriptable object instance in the resource.");
            auto asset = std::make_unique<T>();
            asset->FromJson(*json);
            _instance = std::move(asset);
        }
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }
    // Forgets the loaded asset (tests, or after the assets folder changed).
    static void ResetInstance() { _instance.reset(); }

protected:
    SingletonDataAsset() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

// The name the rewards and island code use for the same base.
template <class T, class T2>
using SingletonScriptableObject = SingletonDataAsset<T, T2>;

}  // namespace Data
