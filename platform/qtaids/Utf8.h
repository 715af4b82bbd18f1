#pragma once

#include <QtCore/QString>

#include <string>

namespace Korvel::Util {

// Text held as UTF-8 bytes, as a QString.
QString Utf8ToQString(const std::string& text);

}  // namespace Korvel::Util
