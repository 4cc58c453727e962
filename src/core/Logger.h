/*
 * Routes messages to engine::Debug at the log, warning, error and exception levels. Plain calls
 * turn a value into text with core::ToText, the Format variants build it with core::Format, and a
 * context object is passed along where one is given. The switch is tested before the text is
 * built, so a silent logger spends nothing on formatting.
 */
#pragma once
#include <exception>
#include <string>

#include "core/CompositeFormat.h"
#include "platform/engine/Debug.h"

namespace CustomLogger {

// The game's one logging facade. With EnableLogs false every level is silent.
class Logger {
public:
    static bool EnableLogs;  // true at start

    template <class T>
    static void Log(const T& message) {
        if (EnableLogs) engine::Debug::Log(core::ToText(message));
    }
    // The caller's argument expressions are evaluated even when logging is off; only the
    // formatting is skipped.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (EnableLogs) engine::Debug::Log(core::Format(format, args...));
    }
    template <class... Args>
    static void LogFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        if (EnableLogs) engine::Debug::Log(core::Format(format, args...), context);
    }

    template <class T>
    static void LogError(const T& message, const engine::Object* context = nullptr) {
        if (EnableLogs) engine::Debug::LogError(core::ToText(message), context);
    }
    // Takes the text from what(). It wins over the template for an argument whose static type is
    // std::exception, as in a catch by base reference.
    static void LogError(const std::exception& e) {
        if (EnableLogs) engine::Debug::LogError(e.what());
    }
    template <class... Args>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        if (EnableLogs) engine::Debug::LogError(core::Format(format, args...), context);
    }

    template <class T>
    static void LogWarning(const T& message, const engine::Object* context = nullptr) {
        if (EnableLogs) engine::Debug::LogWarning(core::ToText(message), context);
    }
    template <class... Args>
    static void LogWarningFormat(const engine::Object* context, std::string_view format,
                                 const Args&... args) {
        if (EnableLogs) engine::Debug::LogWarning(core::Format(format, args...), context);
    }

    static void LogException(const std::exception& e, const engine::Object* context = nullptr) {
        if (EnableLogs) engine::Debug::LogException(e, context);
    }
    // Never produces output.
    template <class T>
    static void LogAssertion(const T&) {}
};

}  // namespace CustomLogger
