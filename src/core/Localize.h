#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

namespace Localization {

enum class Languages {
    English = 0, Korean = 1, Japanese = 2, Spanish = 3, Chinese_CN = 4, Chinese_TW = 5,
    French = 6, German = 7, Vietnamese = 8, Indonesian = 9, Filipino = 10, Arabic = 11
};

// Boot step 1: the text table. The table itself comes with the localisation work; the step is done
// at once, as it is with the shipped data.
class Localize : public Singleton<Localize>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "Localization.Localize";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Completed();
    }
    void StartProcess() override {}
};

}  // namespace Localization
