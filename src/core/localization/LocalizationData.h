#pragma once
#include <string>

#include "core/data/tables/IKey.h"
#include "core/localization/Languages.h"

namespace Localization {

// One row of the text table: a key and its text in each language, in the order of Languages.
struct LocalizationData : IKey {
    static constexpr std::string_view TypeName = "Localization.LocalizationData";
    using KeyType = std::string;

    std::string key;
    std::string english, korean, japanese, spanish, chinese_CN, chinese_TW, french, german, vietnamese,
        indonesian, filipino, arabic;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    // The cell of `language`; nullptr for a value outside the twelve.
    const std::string* Text(Languages language) const;

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("english", english);
        v("korean", korean);
        v("japanese", japanese);
        v("spanish", spanish);
        v("chinese_CN", chinese_CN);
        v("chinese_TW", chinese_TW);
        v("french", french);
        v("german", german);
        v("vietnamese", vietnamese);
        v("indonesian", indonesian);
        v("filipino", filipino);
        v("arabic", arabic);
    }
};

}  // namespace Localization
