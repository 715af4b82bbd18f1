#include "ButtonStrip.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace ButtonStrip {

QList<QWidget*> arrange(QWidget* frame, const QList<QAbstractButton*>& buttons, const QStringList& ids) {
    QList<QWidget*> order;
    for (QAbstractButton* button : buttons) {
        button->setVisible(ids.contains(button->property("id").toString()));
        order << button;
    }
    // From the last entry to the first, each moves to the front; a listed
    // id takes the first widget that carries it.
    for (auto id = ids.crbegin(); id != ids.crend(); ++id) {
        if (*id == QLatin1String("|")) {
            auto* separator = new QWidget(frame);
            separator->setProperty("styleHint", QStringLiteral("spacer"));
            order.prepend(separator);
            continue;
        }
        for (int i = 0; i < order.size(); ++i) {
            if (order[i]->property("id").toString() == *id) {
                order.move(i, 0);
                break;
            }
        }
    }
    QLayout* layout = frame->layout();
    for (QWidget* widget : order)
        layout->removeWidget(widget);
    for (QWidget* widget : order)
        layout->addWidget(widget);
    return order;
}

}  // namespace ButtonStrip
