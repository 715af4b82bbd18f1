#pragma once

#include "view/Collection/CollectionItemBase.h"
#include "view/Collection/CollectionSceneBase.h"

#include <interface/EditorCollection/ContextMenuFetcher.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/EditorCollection/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDrag>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsSceneContextMenuEvent>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QMenu>

#include <map>
#include <memory>
#include <typeinfo>

namespace EditorCollection {

// The name and description tags of a collection item that carries them as
// `tag` and `description`, as every catalogue item kind does.
template <class T>
struct TagDescriber {
    static std::string nameTag(const T& item) { return item.tag; }
    static std::string descriptionTag(const T& item) { return item.description; }
};

// The scene of the collection `collectionId` of items of kind T: asks the
// collection's owner for the container of its id when built and gives it
// back when destroyed, keeps one graphics item per collection item, and
// shows the collection's categories. A second scene of an id that already
// has one gets no container and stays empty. An item whose status has bit
// 2 is dragged with the payload that dragData gives; the user's removable
// items go with their remove button.
template <class T, class Describer = TagDescriber<T>>
class TCollectionScene : public CollectionSceneBase,
                         public View<T>,
                         private PubSub::Subscriber<LocateItemRequest<T>>,
                         private PubSub::Publisher<RemovePersistentItemRequest<T>> {
public:
    using Items = typename View<T>::Items;

    TCollectionScene(QGraphicsView* view, const std::string& collectionId, const CollectionStyle* style,
                     QObject* parent = nullptr)
        : PubSub::Agent("CollectionScene"),
          CollectionSceneBase(view, QString::fromStdString(collectionId), style, parent),
          container_(new Container<T>) {
        container_->collectionId = collectionId;
        this->doAdd(container_, false);
        if (!this->collectionIsObserved(container_)) {
            // Refused: stop listening for a container that is about to go.
            this->observer.unsubscribe(static_cast<const PubSub::Object*>(container_));
            delete container_;
            container_ = nullptr;
        }
        PubSub::Subscriber<LocateItemRequest<T>>::subscribeAll(typeid(T).name());
    }

    ~TCollectionScene() override {
        PubSub::Subscriber<LocateItemRequest<T>>::unsubscribeAll(typeid(T).name());
        if (container_ && this->collectionIsObserved(container_))
            this->doRemove(container_);
    }

    // The followed container; null when the collection's owner refused it.
    const Container<T>* container() const { return container_; }
    CollectionItemBase* graphicsItem(const T* item) const {
        const auto found = graphicsItems_.find(item);
        return found == graphicsItems_.end() ? nullptr : found->second;
    }

    std::deque<std::string> categories() const override {
        return container_ ? container_->categories : std::deque<std::string>();
    }
    std::set<std::string> newCategories() const override {
        return container_ ? container_->newCategories : std::set<std::string>();
    }
    std::string defaultCategory() const override { return container_ ? container_->defaultCategory : std::string(); }

    void updateDescription() override {
        QString text;
        if (container_ && !currentCategory().empty()) {
            const auto found = container_->category2desc.find(currentCategory());
            if (found != container_->category2desc.end())
                text = Translator::translate(found->second);
        }
        emit descriptionUpdated(text);
    }

    // Takes a user's item out of the collection: its saved copy is
    // deleted, then the collection's owner drops and frees the item.
    void removeEntry(const T* item) {
        if (!container_)
            return;
        PubSub::publish(RemovePersistentItemRequest<T>(item));
        auto chain = this->change(container_);
        chain->removeItem(item);
    }

protected:
    // The graphics item of a new collection item; typed scenes make their own.
    virtual CollectionItemBase* createItem(const T* item) {
        (void)item;
        return new CollectionItemBase(collectionStyle());
    }

    void itemsAdded(const Items& items) override {
        for (const T* item : items) {
            if (graphicsItems_.count(item))
                continue;
            CollectionItemBase* graphics = createItem(item);
            graphics->setStatus(container_->item2status.at(item));
            graphics->setNameTag(Describer::nameTag(*item));
            graphics->setDescriptionTag(Describer::descriptionTag(*item));
            const auto image = container_->item2image.find(item);
            if (image != container_->item2image.end() && image->second)
                // In the picture's own format, the pixmap shares its pixels.
                graphics->setPreview(QPixmap::fromImage(*image->second, Qt::NoFormatConversion));
            graphicsItems_[item] = graphics;
            QObject::connect(graphics, &CollectionItemBase::clicked, this, [this, item] { itemClicked(item); });
            QObject::connect(graphics, &CollectionItemBase::dragRequested, this,
                             [this, item, graphics] { startDrag(item, graphics); });
            // After the button's click: the removal deletes the button.
            QObject::connect(
                graphics, &CollectionItemBase::removeRequested, this,
                [this, item] {
                    if (graphicsItems_.count(item))
                        removeEntry(item);
                },
                Qt::QueuedConnection);
            addCollectionItem(graphics, container_->item2categories.at(item));
            graphics->retranslate();
        }
    }

    // The user clicked the graphics item of `item`.
    virtual void itemClicked(const T* item) { (void)item; }

    // The payload of a drag of `item`, owned by the caller; null starts no
    // drag. Typed scenes give their kind's format.
    virtual QMimeData* dragData(const T* item) const {
        (void)item;
        return nullptr;
    }

    void itemsRemoved(const Items& items) override {
        for (const T* item : items) {
            const auto found = graphicsItems_.find(item);
            if (found == graphicsItems_.end())
                continue;
            removeCollectionItem(found->second);
            graphicsItems_.erase(found);
        }
    }

    void itemsStatusChanged() override {
        for (const auto& [item, graphics] : graphicsItems_)
            if (container_->item2status.at(item) != graphics->status())
                graphics->setStatus(container_->item2status.at(item));
    }

    // The menu of the item under the mouse, as the context-menu handlers
    // fill it; an empty menu is not shown.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override {
        const T* item = itemAt(event->scenePos());
        if (!item) {
            CollectionSceneBase::contextMenuEvent(event);
            return;
        }
        event->accept();
        QMenu menu;
        ContextMenuFetcher<T>(item, container_->item2status.at(item), &menu);
        if (!menu.isEmpty())
            menu.exec(event->screenPos());
    }

    void categoriesChanged() override { emit categoriesUpdated(); }
    // A burst of registrations is filtered once, by the deferred sort.
    void collectionChanged() override { scheduleSort(); }

private:
    enum { Draggable = 2 };

    // Runs the drag of `item` to its end, with its preview as the picture.
    void startDrag(const T* item, CollectionItemBase* graphics) {
        if (!container_ || !(container_->item2status.at(item) & Draggable) || views().isEmpty())
            return;
        std::unique_ptr<QMimeData> data(dragData(item));
        if (!data)
            return;
        // The drag deletes itself once it has run.
        auto* drag = new QDrag(views().first()->viewport());
        drag->setMimeData(data.release());
        const QSize size = graphics->previewSize();
        if (!graphics->preview().isNull() && !size.isEmpty()) {
            drag->setPixmap(graphics->preview().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            drag->setHotSpot(QPoint(size.width() / 2, size.height() / 2));
        }
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    }

    // The collection item whose graphics item, or one of its buttons, lies
    // under the scene point.
    const T* itemAt(const QPointF& point) const {
        for (QGraphicsItem* under : items(point))
            for (QGraphicsItem* graphics = under; graphics; graphics = graphics->parentItem())
                for (const auto& [item, shown] : graphicsItems_)
                    if (shown == graphics && shown->isVisible())
                        return item;
        return nullptr;
    }

    void notify(const LocateItemRequest<T>& request) override {
        CollectionItemBase* graphics = graphicsItem(request.object);
        if (!graphics)
            return;
        const auto& itemCategories = container_->item2categories.at(request.object);
        emit categoryRequested(itemCategories.empty() ? QString()
                                                      : QString::fromStdString(*itemCategories.begin()));
        emit itemHighlightRequested(graphics);
    }

    Container<T>* container_;
    std::map<const T*, CollectionItemBase*> graphicsItems_;
};

}  // namespace EditorCollection
