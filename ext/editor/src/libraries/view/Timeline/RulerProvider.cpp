#include "view/Timeline/RulerProvider.h"

#include <interface/Ruler/Object.h>

RulerProvider::RulerProvider(QObject* parent)
    : PubSub::Agent("RulerProvider"), QObject(parent), object(std::make_unique<Ruler::Object>()) {
    Message::View<Ruler::Object>::doAdd(object.get(), false);
}

RulerProvider::~RulerProvider() {
    Message::View<Ruler::Object>::doRemove(object.get());
}
