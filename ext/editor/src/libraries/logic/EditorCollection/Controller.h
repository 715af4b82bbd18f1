#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/EditorCollection/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QMap>

#include <map>
#include <memory>
#include <string>

namespace EditorCollection {

// The owner of every collection container of items of kind T, one per
// collection id, and of the items and previews in them. The scenes add an
// empty container for their id; the catalogues then register categories and
// items by request, each applied as one owner change of the named container.
// Items a change or removal takes out are deleted, with their previews,
// after the notification has gone out. A request for an id that no
// container has is ignored. GUI thread only.
template <class T>
class Controller : public virtual View<T>,
                   private virtual PubSub::Subscriber<RegisterItemRequest<T>, RegisterCategoriesRequest<T>,
                                                      GetCollectionRequest<T>, RegisterCategoryDescriptionRequest<T>,
                                                      RegisterNewCategoryRequest<T>>,
                   private virtual PubSub::Publisher<GetCollectionNotification<T>> {
public:
    Controller();
    ~Controller() override;

    void addRequested(Container<T>* container) override;
    void removeRequested(Container<T>* container) override;
    void changeRequested(Container<T>* container, Container<T>* wanted) override;

    void notify(const RegisterItemRequest<T>& request) override;
    void notify(const RegisterCategoriesRequest<T>& request) override;
    void notify(const GetCollectionRequest<T>& request) override;
    void notify(const RegisterCategoryDescriptionRequest<T>& request) override;
    void notify(const RegisterNewCategoryRequest<T>& request) override;

private:
    // Applies `edit` to the container of `collectionId` as its owner; logs
    // and drops a request for an id without container.
    template <class Edit>
    void edit(const std::string& collectionId, const char* request, Edit edit);
    // Publishes the change of `container` from `previous` as an owner's
    // change does: the view's own hooks, then the notification.
    void announce(const Container<T>* container, const Container<T>* previous);
    // Deletes the items of `old` that `current` no longer holds, and their previews.
    static void cleanUp(const Container<T>& old, const Container<T>& current);

    QMap<std::string, Container<T>*> collections;
    // A twin of each container that registrations edited, in the same state,
    // so that a registration hands on the previous state without copying
    // the whole collection: the twin takes the edit, trades states with the
    // container, and takes the edit again once the observers have it.
    std::map<const Container<T>*, std::unique_ptr<Container<T>>> twins;
    // Counts every change and removal of a container, to tell whether one
    // happened while a registration was being announced.
    unsigned long changes = 0;
};

}  // namespace EditorCollection
