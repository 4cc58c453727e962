#include <benchmark/benchmark.h>

#include <memory>

#include "core/boot/NetworkHandler.h"
#include "core/boot/QLNetRequest.h"
#include "platform/engine/Engine.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/GameServer.h"

using namespace engine;

namespace {

// One version request through the queue and the curl client to the stand-in on loopback and back,
// with frames run back to back (no frame pacing): wall time and frames per request.
void BM_QueuedRequestOverLoopback(benchmark::State& state) {
    net::GameServer server(net::GameServerScript::Default("1.0.0"));
    server.Start("127.0.0.1", 0);
    {
        Engine engine;
        net::HttpClient::SetCurrent(std::make_shared<net::CurlHttpClient>());
        const std::string url = server.BaseUrl() + net::GameServerScript::kVersionPath;
        long frames = 0;
        for (auto _ : state) {
            bool done = false;
            QLNetRequest::Request(url, "{\"user_id\":\"1\"}", [&](const std::string&) { done = true; });
            while (!done) {
                engine.Tick(1.0 / 60);
                ++frames;
            }
        }
        state.counters["frames_per_request"] =
            benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
        engine.Shutdown();
        net::HttpClient::Reset();
        NetworkHandler::ResetForTests();
    }
    server.Stop();
}
BENCHMARK(BM_QueuedRequestOverLoopback)->Unit(benchmark::kMicrosecond);

}  // namespace
