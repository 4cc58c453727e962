/*
 * Passes addresses to the platform's browser call; both methods return its result, and the view
 * options go no further than the log line.
 */
#include "ui/widgets/OpenWebView.h"

#include "core/Logger.h"
#include "platform/device/Application.h"

bool OpenWebView::OpenURL(const std::string& url) {
    return engine::Application::OpenURL(url);
}

bool OpenWebView::OpenView(const std::string& url) {
    const ViewOptions options = DefaultViewOptions();
    CustomLogger::Logger::LogFormat(
        "OpenWebView: in-app view (style {0}, orientation {1}, scheme {2}) for {3}", options.style,
        options.orientation, options.customScheme, url);
    return engine::Application::OpenURL(url);
}
