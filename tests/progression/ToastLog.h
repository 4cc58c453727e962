#pragma once
#include <string>
#include <vector>

#include "ui/IToastService.h"

namespace progression_test {

// Records the toasts a test's actions open: the key, and ":" with the argument when there is one.
struct ToastLog : ui::IToastService {
    std::vector<std::string> shown;
    void ShowToast(const std::string& key, const std::string& arg, bool) override {
        shown.push_back(arg.empty() ? key : key + ":" + arg);
    }
};

}  // namespace progression_test
