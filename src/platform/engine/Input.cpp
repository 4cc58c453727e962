#include "platform/engine/Input.h"

#include <array>

namespace engine {

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
std::array<bool, kKeys> g_held{};
std::array<bool, kKeys> g_down{};
std::array<bool, kKeys> g_up{};
struct QueuedKey {
    KeyCode key;
    bool down;
};
std::vector<QueuedKey> g_queue;
size_t Index(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return g_held[Index(k)] || g_down[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return g_down[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return g_up[Index(k)]; }
bool Input::AnyKeyDown() {
    for (bool d : g_down)
        if (d) return true;
    return false;
}

void Input::QueueKey(KeyCode k, bool down) { g_queue.push_back({k, down}); }

void Input::BeginFrame() {
    g_down.fill(false);
    g_up.fill(false);
    for (auto& q : g_queue) {
        size_t i = Index(q.key);
        if (i == 0) continue;
        if (q.down) {
            if (!g_held[i]) g_down[i] = true;
            g_held[i] = true;
        } else {
            if (g_held[i]) g_up[i] = true;
            g_held[i] = false;
        }
    }
    g_queue.clear();
}

void Input::Reset() {
    g_held.fill(false);
    g_down.fill(false);
    g_up.fill(false);
    g_queue.clear();
}

}  // namespace engine
