#include "AnimationControlPanelForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>

namespace {

QFrame* plainFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

}  // namespace

void Ui_AnimationControlPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("AnimationControlPanel"));
    panel->resize(468, 378);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));
    panel->setProperty("panel", QStringLiteral("animation"));

    gridLayout_4 = new QGridLayout(panel);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setSpacing(0);
    gridLayout_4->setContentsMargins(48, 16, 16, 16);

    editPage = plainFrame(panel, "editPage");
    gridLayout_2 = new QGridLayout(editPage);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(15);
    gridLayout_2->setVerticalSpacing(16);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    editFrame = plainFrame(editPage, "editFrame");
    gridLayout = new QGridLayout(editFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(16);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    opacitySlider = new QSlider(editFrame);
    opacitySlider->setObjectName(QStringLiteral("opacitySlider"));
    opacitySlider->setOrientation(Qt::Horizontal);
    opacitySlider->setRange(0, 100);
    opacitySlider->setValue(100);
    gridLayout->addWidget(opacitySlider, 2, 1, 1, 2);
    opacitySpinBox = new QSpinBox(editFrame);
    opacitySpinBox->setObjectName(QStringLiteral("opacitySpinBox"));
    opacitySpinBox->setAlignment(Qt::AlignCenter);
    opacitySpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    opacitySpinBox->setRange(0, 100);
    opacitySpinBox->setValue(100);
    gridLayout->addWidget(opacitySpinBox, 2, 3);
    labelAngle = new QLabel(editFrame);
    labelAngle->setObjectName(QStringLiteral("labelAngle"));
    gridLayout->addWidget(labelAngle, 1, 0);
    labelOpacity = new QLabel(editFrame);
    labelOpacity->setObjectName(QStringLiteral("labelOpacity"));
    labelOpacity->setMinimumSize(96, 0);
    gridLayout->addWidget(labelOpacity, 2, 0);
    angleSpinBox = new QDoubleSpinBox(editFrame);
    angleSpinBox->setObjectName(QStringLiteral("angleSpinBox"));
    angleSpinBox->setAlignment(Qt::AlignCenter);
    angleSpinBox->setDecimals(1);
    angleSpinBox->setRange(-179.5, 180.0);
    angleSpinBox->setSingleStep(0.5);
    gridLayout->addWidget(angleSpinBox, 1, 1);
    gridLayout_2->addWidget(editFrame, 0, 0, 1, 2);
    addPointButton = new QPushButton(editPage);
    addPointButton->setObjectName(QStringLiteral("addPointButton"));
    addPointButton->setProperty("statisticsEvent", QStringLiteral("ANIMATION_POINT_ADDED"));
    gridLayout_2->addWidget(addPointButton, 1, 0);
    gridLayout_2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    gridLayout_4->addWidget(editPage, 1, 0);
    gridLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    gridLayout_4->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 1);

    addPage = plainFrame(panel, "addPage");
    gridLayout_3 = new QGridLayout(addPage);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(16);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    addPresetButton = new QPushButton(addPage);
    addPresetButton->setObjectName(QStringLiteral("addPresetButton"));
    addPresetButton->setProperty("statisticsEvent", QStringLiteral("ANIMATION_ADDED"));
    gridLayout_3->addWidget(addPresetButton, 1, 0);
    label = new QLabel(addPage);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    gridLayout_3->addWidget(label, 0, 0, 1, 2);
    gridLayout_4->addWidget(addPage, 0, 0, 1, 2);
    gridLayout_4->setColumnStretch(1, 1);

    retranslateUi(panel);
    QObject::connect(opacitySlider, &QSlider::valueChanged, opacitySpinBox, &QSpinBox::setValue);
    QObject::connect(opacitySpinBox, qOverload<int>(&QSpinBox::valueChanged), opacitySlider, &QSlider::setValue);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_AnimationControlPanel::retranslateUi(QWidget* panel) {
    panel->setProperty("headerText", QCoreApplication::translate("AnimationControlPanel", "Animation"));
    opacitySpinBox->setSuffix(QCoreApplication::translate("AnimationControlPanel", "%"));
    labelAngle->setText(QCoreApplication::translate("AnimationControlPanel", "Angle"));
    labelOpacity->setText(QCoreApplication::translate("AnimationControlPanel", "Opacity"));
    angleSpinBox->setSuffix(QCoreApplication::translate("AnimationControlPanel", " deg"));
    addPointButton->setText(QCoreApplication::translate("AnimationControlPanel", "Add new key frame"));
    addPresetButton->setText(QCoreApplication::translate("AnimationControlPanel", "Add animation"));
    label->setText(
        QCoreApplication::translate("AnimationControlPanel",
                                    "Add an animation and set up the object's position for each keyframe. The object "
                                    "will then smoothly move from one keyframe to another."));
}
