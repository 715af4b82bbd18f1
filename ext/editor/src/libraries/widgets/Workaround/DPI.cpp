#include "DPI.h"

#include <QtCore/QCoreApplication>

namespace Workaround {

void DPI::apply() {
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

}  // namespace Workaround
