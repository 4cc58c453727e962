#pragma once
#include <string>

#include "platform/engine/Component.h"

// Opens web addresses from buttons: in the device's browser, or in the in-app web view.
class OpenWebView : public engine::Component {
public:
    OpenWebView() = default;
    TIBBELOT_CLONEABLE(OpenWebView)

    // The options the in-app view opens with.
    struct ViewOptions {
        int style = 0;
        int orientation = 0;
        bool clearCookies = true;
        bool clearCache = true;
        bool showBackButton = true;
        bool showNavigationBar = true;
        bool multipleWindows = true;
        std::string customScheme = "USER_ CUSTOM_SCHEME";
    };
    static ViewOptions DefaultViewOptions() { return {}; }

    // False when the address was refused or could not be opened.
    bool OpenURL(const std::string& url);
    // The desktop has no in-app web view: the address goes to the browser, with the options logged.
    bool OpenView(const std::string& url);
};
