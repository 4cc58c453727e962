#pragma once
#include <exception>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

// Sends UI events to handler components. An exception from a handler is logged with its object and
// the dispatch goes on.
struct ExecuteEvents {
    // Active and enabled components of g that implement H.
    template <class H>
    static std::vector<H*> Handlers(const GameObject* g) {
        std::vector<H*> out;
        if (!g || g->IsDestroyed() || !g->ActiveInHierarchy()) return out;
        for (const auto& c : g->Components())
            if (auto* h = ComponentType::As<H>(c.get()); h && !c->IsDestroyed() && c->IsActiveAndEnabled())
                out.push_back(h);
        return out;
    }

    // Calls fn on every H of g; true when g had one.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& fn) {
        auto handlers = Handlers<H>(g);
        for (H* h : handlers) {
            try {
                fn(*h);
            } catch (const std::exception& e) {
                Engine::ReportException(e, dynamic_cast<Component*>(h));
            }
        }
        return !handlers.empty();
    }

    // The nearest object at or above g with an H, or nullptr.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (; g; g = g->Parent())
            if (!Handlers<H>(g).empty()) return g;
        return nullptr;
    }

    // Sends to the nearest object at or above g with an H; returns that object or nullptr.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* g, F&& fn) {
        GameObject* target = GetEventHandler<H>(g);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine
