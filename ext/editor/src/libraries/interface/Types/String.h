#pragma once

#include <relaybus/Object.h>

#include <QtCore/QString>

namespace Types {

// A text that is also a routing object. Model objects hold it as a pointer
// to const and share it; copies share the text through Qt's implicit sharing.
class String : public QString, public virtual PubSub::Object {
public:
    String() = default;
    String(const QString& text) : QString(text) {}
};

}  // namespace Types
