#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QObject>

class NavigationPanel;

// Opens the titles page whenever an overlay preset, of any kind, is to be
// located in its collection.
class TabSwitcher : public QObject,
                    public PubSub::Subscriber<EditorCollection::LocateItemRequest<Overlay::Preset>> {
public:
    explicit TabSwitcher(NavigationPanel* panel);
    ~TabSwitcher() override;

    void notify(const EditorCollection::LocateItemRequest<Overlay::Preset>& request) override;

private:
    NavigationPanel* panel_;
};
