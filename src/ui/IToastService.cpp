/*
 * Supplies one shared fallback toast service that shows nothing: a request ends in a log call and
 * its arguments are ignored.
 */
#include "ui/IToastService.h"

#include "core/Services.h"

namespace ui {

namespace {
class NullToastService : public IToastService {
public:
    void ShowToast(const std::string&, const std::string&, bool) override {
        core::Services::LogMissing("IToastService", "ShowToast");
    }
};
}  // namespace

IToastService& IToastService::Null() {
    static NullToastService null;
    return null;
}

}  // namespace ui
