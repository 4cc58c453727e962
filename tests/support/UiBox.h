#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

// A UI object placed at r in its parent's bottom-left corner coordinates, for building test screens.
inline engine::GameObject* UiBox(engine::GameObject* parent, const std::string& name, engine::Rect r) {
    auto* g = engine::GameObject::Create(name, parent);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.Size());
    rt->SetAnchoredPosition(r.Min());
    return g;
}

}  // namespace testing_support
