#include "view/Collection/Retranslator.h"

#include "view/Collection/ContextMenuController.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QWidget>

namespace EditorCollection {

bool Retranslator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LanguageChange && watched->isWidgetType())
        for (QAction* action : static_cast<QWidget*>(watched)->actions()) {
            const QVariant id = action->property("id");
            if (!id.isValid())
                continue;
            const QString text = ContextMenuController::actionText(id.toInt());
            if (!text.isEmpty())
                action->setText(text);
        }
    return false;
}

}  // namespace EditorCollection
