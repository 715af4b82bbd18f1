#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QMap>
#include <QtCore/QString>

namespace EditorCollection {

// Answers the load, store and remove requests about the user's saved items
// of kind T (Overlay::Preset, Import::Object), each item a folder bundle.
// A load lists every item bundle below a folder and hands the items to the
// requester, registering the texts of each item's own keys (its tag and
// description); a store writes one item into a folder; a remove deletes the
// folder of an item that a load listed, and only when it is a bundle that a
// store made inside the user-items folder. GUI thread only.
template <class T>
class PersistentItemController
    : public PubSub::Subscriber<LoadPersistentItemRequest<T>, StorePersistentItemRequest<T>,
                                RemovePersistentItemRequest<T>>,
      public PubSub::Publisher<LoadPersistentItemNotification<T>, StorePersistentItemNotification<T>> {
public:
    // `itemsFolder` is where the user's items are stored: the only place
    // where a remove deletes anything. `downloadsFolder` replaces the
    // placeholder of downloadable resources in import locations.
    PersistentItemController(const QString& itemsFolder, const QString& downloadsFolder);
    ~PersistentItemController() override;

    void notify(const LoadPersistentItemRequest<T>& request) override;
    void notify(const StorePersistentItemRequest<T>& request) override;
    void notify(const RemovePersistentItemRequest<T>& request) override;

private:
    // Adjusts a loaded item to this platform.
    void fixup(PersistentItem<T>* item) const;

    const QString itemsFolder_;
    const QString downloadsFolder_;
    QMap<const T*, QString> bundleFolders_;
};

}  // namespace EditorCollection
