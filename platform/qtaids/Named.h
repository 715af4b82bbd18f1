#pragma once

#include <QtCore/QString>

namespace Korvel::Util {

// Gives a newly made widget, layout or action its object name and hands it
// back, for building forms in code.
template <class W>
W* named(W* made, const QString& name) {
    made->setObjectName(name);
    return made;
}

}  // namespace Korvel::Util
