#include "TabSwitcher.h"

#include "NavigationPanel.h"

#include <typeinfo>

TabSwitcher::TabSwitcher(NavigationPanel* panel)
    : PubSub::Agent("NavigationPanel::TabSwitcher"), QObject(panel), panel_(panel) {
    subscribeAll(typeid(Overlay::Preset).name());
}

TabSwitcher::~TabSwitcher() { unsubscribeAll(typeid(Overlay::Preset).name()); }

void TabSwitcher::notify(const EditorCollection::LocateItemRequest<Overlay::Preset>&) { panel_->clickButtonTitles(); }
