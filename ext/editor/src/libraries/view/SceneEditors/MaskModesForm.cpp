#include "MaskModesForm.h"

#include "MaskFormParts.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

using namespace MaskFormParts;

void Ui_MaskModes::setupRows(QWidget* container, const char* name, int width) {
    setupModesContainer(container, name, width);
    horizontalLayout = new QHBoxLayout(container);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(16);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = modeRow("horizontalLayout_4");
    square = modeButton(container, horizontalLayout_4, "square", true);
    round = modeButton(container, horizontalLayout_4, "round", false);
    horizontalLayout->addLayout(horizontalLayout_4);
    horizontalLayout_5 = modeRow("horizontalLayout_5");
    blur = modeButton(container, horizontalLayout_5, "blur", false);
    matte = modeButton(container, horizontalLayout_5, "matte", true);
}

void Ui_MaskModes::finishRows() {
    horizontalLayout->addLayout(horizontalLayout_5);
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void Ui_MaskModes::translateRows(QWidget* container, const char* context) {
    setCensorTexts(container, QCoreApplication::translate(context, "Censor & Put accent"));
    square->setToolTip(QCoreApplication::translate(context, "Rectangular mask"));
    round->setToolTip(QCoreApplication::translate(context, "Elliptical mask"));
    blur->setToolTip(QCoreApplication::translate(context, "Blur"));
    matte->setToolTip(QCoreApplication::translate(context, "Matte"));
}
