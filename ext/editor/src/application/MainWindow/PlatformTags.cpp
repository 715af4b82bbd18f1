#include "MainWindow/PlatformTags.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

namespace {

#ifdef Q_OS_MACOS
const QLatin1String otherPlatform("win");
#else
const QLatin1String otherPlatform("mac");
#endif

bool ofOtherPlatform(const QObject* item) { return item->property("platformTag").toString() == otherPlatform; }

}  // namespace

void applyPlatformTags(QWidget* root) {
    for (QAction* action : root->findChildren<QAction*>())
        if (ofOtherPlatform(action))
            action->setVisible(false);
    for (QMenu* menu : root->findChildren<QMenu*>())
        if (ofOtherPlatform(menu))
            menu->menuAction()->setVisible(false);
}
