#include "Callout.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRect>
#include <QtWidgets/QLabel>

namespace Callout {

QLabel* make(QWidget* page, const char* name) {
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void setText(QLabel* callout, const char* context, const char* text) {
    callout->setText(QCoreApplication::translate(context, text));
    callout->adjustSize();
}

void besideRight(QLabel* callout, const QRect& rect) {
    callout->adjustSize();
    callout->move(rect.center().x() + rect.width() / 2, rect.center().y() - callout->height() / 2);
}

}  // namespace Callout
