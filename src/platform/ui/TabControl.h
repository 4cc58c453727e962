#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

// Tabs with one page each: selecting a tab shows its page and hides every other page. A tab that
// carries a Button selects itself when tapped. Nothing is selected until a first selection.
class TabControl : public Component {
public:
    TIBBELOT_CLONEABLE(TabControl)
    TabControl() = default;

    struct Tab {
        Ref<GameObject> tab;
        Ref<GameObject> page;
    };
    std::vector<Tab> tabs;
    // Fired with the index after every selection, also of the tab already selected.
    Fresh<Event<int>> onTabSelected;

    // Adds a tab and its page (hidden until selected); returns its index.
    int AddTab(GameObject* tab, GameObject* page);
    // Shows that tab's page and hides the others; an index outside the tabs changes nothing and
    // returns false.
    bool Select(int index);
    // -1 while nothing is selected.
    int SelectedIndex() const { return selected_; }
    int IndexOf(const GameObject* tab) const;

private:
    Fresh<int> selected_{-1};
};

}  // namespace engine
