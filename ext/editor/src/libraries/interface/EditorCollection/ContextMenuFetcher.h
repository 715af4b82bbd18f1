#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>

class QMenu;

namespace EditorCollection {

// Has the context-menu handlers fill the menu of one collection item; the
// menu is complete when the constructor returns.
template <class T>
class ContextMenuFetcher : private PubSub::Publisher<FillContextMenu<T>> {
public:
    ContextMenuFetcher(const T* item, int status, QMenu* menu) : PubSub::Agent("ContextMenuFetcher") {
        PubSub::publish(FillContextMenu<T>(item, status, menu));
    }
};

}  // namespace EditorCollection
