#include "handlers/DragAndDropHandler.h"

#include "handlers/DragAndDropHandlerImpl.h"

DragAndDropHandler::DragAndDropHandler(QObject* parent) : QObject(parent), impl_(new Impl(this)) {}

DragAndDropHandler::~DragAndDropHandler() = default;

void DragAndDropHandler::registerSource(QObject* source, const QFlags<Type>& kinds) {
    impl_->registerSource(source, kinds);
}

void DragAndDropHandler::installEventFilterTo(QObject* object) {
    impl_->installEventFilterTo(object);
}

void DragAndDropHandler::handleEvent(QObject* source, QEvent* event) {
    impl_->handleEvent(source, event);
}

void DragAndDropHandler::setTimeline(const Timeline::Object* timeline) {
    impl_->setTimeline(timeline);
}

void DragAndDropHandler::setEnabled(bool enabled) {
    impl_->setEnabled(enabled);
}
