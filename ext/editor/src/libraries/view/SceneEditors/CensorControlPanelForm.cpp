#include "CensorControlPanelForm.h"

#include "ConcealEditor.h"
#include "HighlightEditor.h"

#include <widgets/KComboBox.h>
#include <widgets/KStackedWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>

void Ui_CensorControlPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("CensorControlPanel"));
    panel->resize(571, 204);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));

    gridLayout_4 = new QGridLayout(panel);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setHorizontalSpacing(16);
    gridLayout_4->setVerticalSpacing(14);
    gridLayout_4->setContentsMargins(48, 16, 16, 16);
    gridLayout_4->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 2);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(15);
    applyButton = new QPushButton(panel);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    horizontalLayout_2->addWidget(applyButton);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_4->addLayout(horizontalLayout_2, 2, 0, 1, 2);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(16);
    int top = 0;
    int right = 0;
    int bottom = 0;
    horizontalLayout->getContentsMargins(nullptr, &top, &right, &bottom);
    horizontalLayout->setContentsMargins(0, top, right, bottom);
    typeCombo = new KComboBox(panel);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    typeCombo->setMinimumSize(180, 0);
    typeCombo->setMaximumSize(180, 16777215);
    typeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    horizontalLayout->addWidget(typeCombo);
    modesStacked = new QStackedWidget(panel);
    modesStacked->setObjectName(QStringLiteral("modesStacked"));
    concealModesPage = new QWidget();
    concealModesPage->setObjectName(QStringLiteral("concealModesPage"));
    modesStacked->addWidget(concealModesPage);
    highlightModesPage = new QWidget();
    highlightModesPage->setObjectName(QStringLiteral("highlightModesPage"));
    modesStacked->addWidget(highlightModesPage);
    horizontalLayout->addWidget(modesStacked);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_4->addLayout(horizontalLayout, 0, 0, 1, 2);

    panelStacked = new KStackedWidget(panel);
    panelStacked->setObjectName(QStringLiteral("panelStacked"));
    concealPage = new ConcealEditor();
    concealPage->setObjectName(QStringLiteral("concealPage"));
    panelStacked->addWidget(concealPage);
    highlightPage = new HighlightEditor();
    highlightPage->setObjectName(QStringLiteral("highlightPage"));
    panelStacked->addWidget(highlightPage);
    gridLayout_4->addWidget(panelStacked, 1, 0);
    gridLayout_4->setRowStretch(4, 1);

    retranslateUi(panel);
    typeCombo->setCurrentIndex(0);
    panelStacked->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_CensorControlPanel::retranslateUi(QWidget* panel) {
    panel->setProperty("panel", QStringLiteral("censor"));
    panel->setProperty("headerText", QCoreApplication::translate("CensorControlPanel", "Censor & Put accent"));
    applyButton->setText(QCoreApplication::translate("CensorControlPanel", "Apply"));
    typeCombo->clear();
    typeCombo->insertItems(0, {QCoreApplication::translate("CensorControlPanel", "Conseal"),
                               QCoreApplication::translate("CensorControlPanel", "Highlight")});
}
