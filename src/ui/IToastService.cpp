#include "ui/IToastService.h"

#include "core/Logger.h"

namespace ui {

namespace {
class NullToastService : public IToastService {
public:
    void ShowToast(const std::string& textKey, const std::string&, bool) override {
        CustomLogger::Logger::Log("Toast (no popup framework): " + textKey);
    }
};
IToastService*& Registered() {
    static IToastService* registered = nullptr;
    return registered;
}
}  // namespace

IToastService& IToastService::Get() {
    static NullToastService null;
    return Registered() ? *Registered() : null;
}
void IToastService::Register(IToastService* implementation) {
    Registered() = implementation;
}
void IToastService::Unregister(IToastService* implementation) {
    if (Registered() == implementation) Registered() = nullptr;
}

}  // namespace ui
