#pragma once

#include <QtCore/QStringList>

namespace Configuration {

// The tools the toolset creates, by tool id, in the order of creation, of
// the header lists and of the tool menu.
extern const QStringList videoTools;
extern const QStringList audioTools;

}  // namespace Configuration
