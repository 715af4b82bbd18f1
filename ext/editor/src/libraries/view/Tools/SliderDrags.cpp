#include "SliderDrags.h"

#include "ToolPanel.h"

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Object.h>

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractSlider>

#include <utility>

namespace {

class TransactionRequests : public State::View<Timeline::Object> {
public:
    TransactionRequests() : PubSub::Agent("SliderDrags") {}
};

}  // namespace

struct SliderDrags::Impl {
    explicit Impl(ToolPanel* panel) : panel(panel) {}

    ToolPanel* panel;
    TransactionRequests requests;
    // The slider pressed and the timeline of its transaction, while a
    // gesture lasts.
    QPointer<QObject> pressed;
    const Timeline::Object* timeline = nullptr;
};

SliderDrags::SliderDrags(ToolPanel* panel) : QObject(panel), impl_(std::make_unique<Impl>(panel)) {
    panel->installEventFilter(this);
}

SliderDrags::~SliderDrags() {
    // The panel is going: what was applied so far makes the step.
    if (impl_->timeline)
        impl_->requests.commitTransaction(impl_->timeline);
}

bool SliderDrags::eventFilter(QObject* watched, QEvent* event) {
    if (watched == impl_->panel) {
        if (event->type() == QEvent::Show)
            follow();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            start(watched);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
        if (watched == impl_->pressed)
            finish();
        break;
    default: break;
    }
    return false;
}

void SliderDrags::follow() {
    // Installing again only moves the filter to the front.
    for (QAbstractSlider* slider : impl_->panel->findChildren<QAbstractSlider*>())
        slider->installEventFilter(this);
}

void SliderDrags::start(QObject* slider) {
    if (impl_->pressed)
        return;
    const Editor::Object* session = impl_->panel->editor();
    if (!session || !session->timeline)
        return;
    impl_->pressed = slider;
    impl_->timeline = session->timeline;
    impl_->requests.startTransaction(impl_->timeline);
}

void SliderDrags::finish() {
    if (!impl_->timeline)
        return;
    const Timeline::Object* timeline = std::exchange(impl_->timeline, nullptr);
    impl_->pressed = nullptr;
    // The last value's apply belongs to the gesture.
    if (const Editor::Object* session = impl_->panel->editor(); session && session->engine)
        session->engine->applyNow(session);
    impl_->requests.commitTransaction(timeline);
}
