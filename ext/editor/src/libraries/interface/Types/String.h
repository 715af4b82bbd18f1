#pragma once

#include <interface/Progress/RoutingObject.h>

#include <QtCore/QString>

namespace Types {

// A text that is also a routing object (a source path routes its jobs).
// Model objects hold it as a pointer to const and share it; copies share
// the text through Qt's implicit sharing.
class String : public QString, public Progress::RoutingObject {
public:
    String() = default;
    String(const QString& text) : QString(text) {}
};

}  // namespace Types
