#include "NavigationPopupForm.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

void Ui_NavigationPopup::setupUi(QDialog* popup) {
    if (popup->objectName().isEmpty())
        popup->setObjectName(QStringLiteral("NavigationPopup"));
    popup->resize(92, 96);
    popup->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    navigationLayout = new QVBoxLayout(popup);
    navigationLayout->setObjectName(QStringLiteral("navigationLayout"));
    navigationLayout->setSpacing(0);
    navigationLayout->setContentsMargins(8, 8, 8, 8);
    navigationList = new QListWidget(popup);
    navigationList->setObjectName(QStringLiteral("navigationList"));
    navigationList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    navigationList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navigationList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navigationList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    navigationList->setSelectionMode(QAbstractItemView::NoSelection);
    navigationLayout->addWidget(navigationList);
    retranslateUi(popup);
    QMetaObject::connectSlotsByName(popup);
}

void Ui_NavigationPopup::retranslateUi(QDialog* popup) { popup->setWindowTitle(QString()); }
