#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRunner.h"
#include "platform/net/GameServer.h"
#include "support/TestEngine.h"

using engine::net::GameServer;
using engine::net::GameServerScript;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

// A reply that is otherwise usable but carries a member nested 100,000 levels deep.
std::string WithDeepMember(const std::string& usable) {
    constexpr int kDepth = 100000;
    return usable.substr(0, usable.size() - 1) + ",\"x\":" + std::string(kDepth, '[') +
           std::string(kDepth, ']') + "}";
}

// The real program against a server whose every reply nests far too deep: each counts as no answer, so
// the newer version it names shows no update popup, and the game starts.
TEST(HostileServerTest, DeeplyNestedRepliesCountAsNoAnswerAndTheGameStarts) {
    TempDir dir;
    GameServer server(GameServerScript::FromJson(
        nlohmann::json{
            {GameServerScript::kUserStatusPath, {{"body", WithDeepMember(R"({"is_success":true})")}}},
            {GameServerScript::kVersionPath, {{"body", WithDeepMember(R"({"androidVersion":"99.0.0"})")}}},
            {GameServerScript::kDownloadLinkPath,
             {{"body", WithDeepMember(R"({"androidURL":"https://tibbelot.example/x"})")}}}},
        "1.0.0"));
    server.Start("127.0.0.1", 0);
    const std::string settings = testing_support::ServerSettingsFile(dir.Str(), server);
    auto r =
        RunProgram("--headless --frames 2400 --settings " + settings + " --data-dir " + dir.Str() + "/d");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("scene: Ingame"), std::string::npos) << "the game stopped at the title\n" << r.err;
    int versionAsks = 0;
    for (const auto& request : server.Requests())
        versionAsks += request.path == GameServerScript::kVersionPath;
    EXPECT_EQ(versionAsks, 4) << "a refused reply is asked again as an unanswered one is";
}

}  // namespace
