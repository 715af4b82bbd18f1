#include "interface/CompositionProvider/CompositionProvider.h"

CompositionProvider::CompositionProvider(QObject* parent) : QObject(parent) {}

CompositionProvider::~CompositionProvider() {
    Q_EMIT died();
}

void CompositionProvider::activate() {
    Q_EMIT activated();
}

void CompositionProvider::deactivate() {
    Q_EMIT deactivated();
}

void CompositionProvider::setComposition(const Composition::Object* composition) {
    composition_ = composition;
    if (composition_)
        Q_EMIT activated();
    else
        Q_EMIT deactivated();
}
