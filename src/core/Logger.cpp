/*
 * Defines the log switch, on at start, and registers a reset that turns it on again.
 */
#include "core/Logger.h"

#include "platform/engine/StaticState.h"

namespace CustomLogger {

bool Logger::EnableLogs = true;

namespace {
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("CustomLogger::Logger::EnableLogs", [] { Logger::EnableLogs = true; });
}  // namespace

}  // namespace CustomLogger
