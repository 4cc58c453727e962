#include "core/boot/ServerAddress.h"

#include "platform/device/Settings.h"
#include "platform/engine/StaticState.h"

namespace boot {

namespace {
// A function-local static is built on first use, so it is ready even when another file's static
// initialiser asks for it.
std::string& StandInBase() {
    static std::string s;
    return s;
}
std::string& StandInHost() {
    static std::string s;
    return s;
}
std::string WithoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("boot::ServerAddress", &ServerAddress::ResetForTests);
}  // namespace

std::string ServerAddress::BaseUrl() {
    std::string configured = engine::Settings::Get<std::string>("/server/baseUrl", "");
    return WithoutTrailingSlash(configured.empty() ? StandInBase() : configured);
}

std::string ServerAddress::ConnectivityHost() {
    std::string configured = engine::Settings::Get<std::string>("/net/connectivityHost", "");
    return WithoutTrailingSlash(configured.empty() ? StandInHost() : configured);
}

std::string ServerAddress::ProbeUrl() {
    std::string host = ConnectivityHost();
    if (host.find("://") == std::string::npos) host = "http://" + host;
    // ConnectivityHost has stripped trailing slashes, so "host//" still joins with a single slash
    // here.
    return host + "/generate_204";
}

void ServerAddress::SetStandIn(std::string baseUrl, std::string connectivityHost) {
    StandInBase() = std::move(baseUrl);
    StandInHost() = std::move(connectivityHost);
}

void ServerAddress::ResetForTests() {
    SetStandIn("", "");
}

}  // namespace boot
