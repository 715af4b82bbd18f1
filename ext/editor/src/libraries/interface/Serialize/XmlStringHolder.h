#pragma once

#include <QtCore/QLatin1String>

namespace Serialize {

// The fixed element and attribute names of the XML archive. They are ASCII,
// so the same text serves the writer as UTF-8 and the reader as Latin-1.
struct XmlStringHolder {
    QLatin1String archive{"Archive"};
    QLatin1String rootObject{"RootObject"};
    QLatin1String rootRef{"RootRef"};
    QLatin1String type{"type"};
    QLatin1String value{"value"};
    QLatin1String binaryData{"binaryData"};
    QLatin1String ref{"ref"};
    QLatin1String objectId{"objectId"};
    QLatin1String size{"size"};
    QLatin1String isNull{"isNull"};
    QLatin1String item{"Item"};
    QLatin1String index{"index"};
};

extern const XmlStringHolder g_holder;

}  // namespace Serialize
