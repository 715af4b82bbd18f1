#pragma once

#include <handlers/DragAndDropHandler.h>
#include <interface/AppEvents/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/View.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <map>

class AbstractHandler;

namespace Overlay {
class Preset;
}

class DragAndDropHandler::Impl : public QObject,
                                 public Timeline::View,
                                 public PubSub::Publisher<Statistics::CollectionItemAddedNotification>,
                                 public PubSub::Subscriber<AppEvents::TutorialStateNotification> {
public:
    explicit Impl(DragAndDropHandler* owner);
    ~Impl() override;

    void registerSource(QObject* source, const QFlags<DragAndDropHandler::Type>& kinds);
    void installEventFilterTo(QObject* object);
    void handleEvent(QObject* source, QEvent* event);
    void setTimeline(const Timeline::Object* timeline);
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Asks for an overlay clip of the preset, which passes to the timeline.
    void addOverlay(Overlay::Preset* preset);

    void notify(const AppEvents::TutorialStateNotification& notification) override;

protected:
    void timelineRemoved(const Timeline::Object* timeline) override;

private:
    class EventFilter;

    void forgetSource(QObject* source);

    DragAndDropHandler* owner_;
    // A source's handlers in the order they were added; they are children of
    // the source.
    std::multimap<QObject*, QPointer<AbstractHandler>> handlers_;
    const Timeline::Object* timeline_ = nullptr;
    bool enabled_ = true;
};
