#include "Utf8.h"

namespace Korvel::Util {

QString Utf8ToQString(const std::string& text) { return QString::fromUtf8(text.data(), int(text.size())); }

}  // namespace Korvel::Util
