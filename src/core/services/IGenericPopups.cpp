#include "core/services/IGenericPopups.h"

#include "core/Services.h"

namespace core {

IGenericPopups& IGenericPopups::Null() {
    static NullGenericPopups null;
    return null;
}
void NullGenericPopups::ShowYesNo(const YesSetting&) {
    Services::LogMissing("IGenericPopups", "ShowYesNo");
}
void NullGenericPopups::ShowLoading(const LoadingSetting&) {
    Services::LogMissing("IGenericPopups", "ShowLoading");
}
void NullGenericPopups::CloseLoading() {
    Services::LogMissing("IGenericPopups", "CloseLoading");
}

}  // namespace core
