#include "handlers/DragAndDropHandlerImpl.h"

#include "handlers/OverlayHandler.h"
#include "handlers/PackageHandler.h"
#include "handlers/ProjectHandler.h"

#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Object.h>

#include <QtGui/QDropEvent>

#include <glog/logging.h>

#include <string>

// Passes every event of the watched object to the handler and lets it go
// on.
class DragAndDropHandler::Impl::EventFilter : public QObject {
public:
    EventFilter(Impl* impl, QObject* watched) : QObject(impl), impl_(impl), watched_(watched) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_)
            impl_->handleEvent(object, event);
        return false;
    }

private:
    Impl* impl_;
    QObject* watched_;
};

DragAndDropHandler::Impl::Impl(DragAndDropHandler* owner)
    : PubSub::Agent("DragAndDropHandler::Impl"), QObject(owner), owner_(owner) {
    subscribe(AppEvents::globalObject());
}

DragAndDropHandler::Impl::~Impl() = default;

void DragAndDropHandler::Impl::registerSource(QObject* source, const QFlags<DragAndDropHandler::Type>& kinds) {
    if (!source)
        return;
    const bool projects = kinds.testFlag(DragAndDropHandler::Projects);
    const bool overlays = kinds.testFlag(DragAndDropHandler::Overlays);
    if (projects)
        handlers_.emplace(source, new ProjectHandler(source));
    if (overlays)
        handlers_.emplace(source, new OverlayHandler(source, [this](Overlay::Preset* preset) { addOverlay(preset); }));
    if (projects && overlays)
        handlers_.emplace(source, new PackageHandler(source));
    connect(source, &QObject::destroyed, this, [this, source] { forgetSource(source); });
}

void DragAndDropHandler::Impl::installEventFilterTo(QObject* object) {
    if (object)
        object->installEventFilter(new EventFilter(this, object));
}

void DragAndDropHandler::Impl::forgetSource(QObject* source) {
    handlers_.erase(source);
}

void DragAndDropHandler::Impl::handleEvent(QObject* source, QEvent* event) {
    if (!enabled_)
        return;
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return;
    event->ignore();
    const auto [first, last] = handlers_.equal_range(source);
    for (auto entry = std::make_reverse_iterator(last); entry != std::make_reverse_iterator(first); ++entry) {
        AbstractHandler* handler = entry->second;
        if (!handler)
            continue;
        if (type == QEvent::DragEnter)
            handler->handleDragEnterEvent(static_cast<QDragEnterEvent*>(event));
        else if (type == QEvent::DragMove)
            handler->handleDragMoveEvent(static_cast<QDragMoveEvent*>(event));
        else
            handler->handleDropEvent(static_cast<QDropEvent*>(event));
        if (event->isAccepted())
            return;
    }
}

void DragAndDropHandler::Impl::setTimeline(const Timeline::Object* timeline) {
    if (timeline == timeline_)
        return;
    if (timeline_)
        timelineForget(timeline_);
    timeline_ = timeline;
    if (timeline_)
        timelineObserve(timeline_);
}

void DragAndDropHandler::Impl::timelineRemoved(const Timeline::Object* timeline) {
    if (timeline == timeline_)
        timeline_ = nullptr;
}

void DragAndDropHandler::Impl::addOverlay(Overlay::Preset* preset) {
    if (!timeline_) {
        LOG(ERROR) << "Dropped overlay preset ignored: no timeline";
        delete preset;
        return;
    }
    // The preset passes to the new clip with the request.
    const int presetType = preset->type;
    const std::string tag = preset->tag;
    addOverlayClip(timeline_, preset);

    if (timeline_ && timeline_->selection && !timeline_->selection->items.empty())
        emit owner_->editRequested(*timeline_->selection->items.begin());

    const int itemType = presetType >= 1 && presetType <= 3 ? presetType : 1;
    PubSub::publish(Statistics::CollectionItemAddedNotification(static_cast<Statistics::CollectionItemType>(itemType),
                                                                tag, Statistics::AddingMethod::DragAndDropOnPlayer));
}

void DragAndDropHandler::Impl::notify(const AppEvents::TutorialStateNotification& notification) {
    enabled_ = !notification.running;
}
