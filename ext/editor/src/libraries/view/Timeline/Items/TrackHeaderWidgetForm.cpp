#include "view/Timeline/Items/TrackHeaderWidgetForm.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariant>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QToolButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
    button->setSizePolicy(policy);
    button->setMinimumSize(QSize(17, 14));
    button->setMaximumSize(QSize(17, 14));
    button->setCheckable(true);
    return button;
}

}  // namespace

void Ui_TrackHeaderWidget::setupUi(QWidget* widget) {
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("TrackHeaderWidget"));
    widget->resize(63, 58);
    widget->setMinimumSize(QSize(63, 0));
    widget->setMaximumSize(QSize(63, 16777215));
    QPalette palette;
    const QBrush base(QColor(255, 255, 255, 0));
    const QBrush window(QColor(237, 237, 237, 0));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Base, base);
        palette.setBrush(group, QPalette::Window, window);
    }
    palette.setBrush(QPalette::Disabled, QPalette::Base, window);
    palette.setBrush(QPalette::Disabled, QPalette::Window, window);
    widget->setPalette(palette);
    widget->setProperty("lineWidth", QVariant(0));

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(2, 4, 4, 4);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    image = new QLabel(widget);
    image->setObjectName(QStringLiteral("image"));
    image->setMinimumSize(QSize(30, 26));
    image->setMaximumSize(QSize(30, 26));
    image->setAlignment(Qt::AlignCenter);
    horizontalLayout_2->addWidget(image);
    verticalLayout->addLayout(horizontalLayout_2);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(0);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    hide = makeButton(widget, "hide");
    horizontalLayout->addWidget(hide);
    spacer = new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(spacer);
    mute = makeButton(widget, "mute");
    horizontalLayout->addWidget(mute);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(widget);
    QMetaObject::connectSlotsByName(widget);
}

void Ui_TrackHeaderWidget::retranslateUi(QWidget* widget) {
    widget->setWindowTitle(QString());
    image->setText(QString());
    hide->setText(QString());
    mute->setText(QString());
}
