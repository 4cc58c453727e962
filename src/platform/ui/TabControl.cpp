/*
 * Keeps tabs and pages in pairs, and sends both button clicks and direct calls through Select,
 * which switches the pages before it fires the event.
 */
#include "platform/ui/TabControl.h"

#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace engine {

int TabControl::AddTab(GameObject* tab, GameObject* page) {
    const int index = static_cast<int>(tabs.size());
    tabs.push_back({Ref<GameObject>(tab), Ref<GameObject>(page)});
    if (page) page->SetActive(false);
    if (auto* button = tab ? tab->GetComponent<Button>() : nullptr) {
        // The listener looks the control up at each click and does nothing if it no longer
        // resolves. The index is fixed here, so the buttons depend on tabs keeping its order.
        Ref<TabControl> self(this);
        button->onClick().AddListener(Delegate<void()>([self, index] {
            if (TabControl* control = self.Get()) control->Select(index);
        }));
    }
    return index;
}

bool TabControl::Select(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return false;
    selected_ = index;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (GameObject* page = tabs[static_cast<std::size_t>(i)].page.Get()) page->SetActive(i == index);
    // Fired last, so listeners find selected_ and the pages already switched.
    onTabSelected.Invoke(index);
    return true;
}

int TabControl::IndexOf(const GameObject* tab) const {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (tabs[static_cast<std::size_t>(i)].tab.Get() == tab) return i;
    return -1;
}

}  // namespace engine
