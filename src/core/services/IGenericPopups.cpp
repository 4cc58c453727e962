/*
 * Answers popup requests without a popup service by logging them; only the yes popup also runs a
 * callback, its on-hide action.
 */
#include "core/services/IGenericPopups.h"

#include "core/Services.h"

namespace core {

IGenericPopups& IGenericPopups::Null() {
    static NullGenericPopups null;
    return null;
}
void NullGenericPopups::ShowYes(YesSetting setting) {
    Services::LogMissing("IGenericPopups", "ShowYes");
    // Only the hide action runs; yesAction is dropped because nobody pressed yes.
    if (setting.onHideAction) setting.onHideAction();
}
void NullGenericPopups::ShowLoading(const LoadingSetting&) {
    Services::LogMissing("IGenericPopups", "ShowLoading");
}
void NullGenericPopups::CloseLoading() {
    Services::LogMissing("IGenericPopups", "CloseLoading");
}
void NullGenericPopups::ShowToast(const std::string&, bool, UIAudioType, bool) {
    Services::LogMissing("IGenericPopups", "ShowToast");
}

}  // namespace core
