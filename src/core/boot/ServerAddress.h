#pragma once
#include <string>

namespace boot {

// Where the game server and the connectivity probe are: the settings "/server/baseUrl" and
// "/net/connectivityHost", or, where a setting is empty, the stand-in the app started.
class ServerAddress {
public:
    static std::string BaseUrl();
    static std::string ConnectivityHost();
    // The connectivity probe's address: the host (http unless it names its scheme) + "/generate_204".
    static std::string ProbeUrl();
    static void SetStandIn(std::string baseUrl, std::string connectivityHost);
    static void ResetForTests();
};

}  // namespace boot
