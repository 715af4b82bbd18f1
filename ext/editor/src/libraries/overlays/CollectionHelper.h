#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtGui/QImage>

#include <optional>
#include <string>

namespace Overlay {

// Reads the "Title" collection and adds one saved user title to it. Made
// for one operation on the GUI thread.
class CollectionHelper : private PubSub::Subscriber<EditorCollection::GetCollectionNotification<Preset>>,
                         private PubSub::Publisher<EditorCollection::GetCollectionRequest<Preset>,
                                                   EditorCollection::RegisterItemRequest<Preset>,
                                                   EditorCollection::LocateItemRequest<Preset>> {
public:
    CollectionHelper();
    ~CollectionHelper() override;

    // Fetches the "Title" collection; without it the helper sees no titles.
    CollectionHelper& load();
    // The collection's titles in their order; none before load().
    std::deque<const Preset*> titles() const;
    // The preview of the first title with the tag; none without a match or
    // a preview.
    std::optional<QImage> preview(const std::string& tag) const;
    // Adds the loaded user title (taken over by the collection) as
    // removable, and asks the collection view to show it.
    void registerTitle(const EditorCollection::PersistentItem<Preset>& item);

private:
    void notify(const EditorCollection::GetCollectionNotification<Preset>& message) override;

    const EditorCollection::Container<Preset>* container_ = nullptr;
};

}  // namespace Overlay
