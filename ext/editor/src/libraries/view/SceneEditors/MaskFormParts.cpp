#include "MaskFormParts.h"

#include <widgets/KCustomSlider.h>
#include <widgets/KSpinBox.h>

#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QToolButton>

namespace MaskFormParts {

KCustomSlider* percentSlider(QWidget* parent, const char* name) {
    auto* slider = new KCustomSlider(parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setProperty("editableInFocus", true);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    return slider;
}

KSpinBox* percentSpin(QWidget* parent, const char* name, KCustomSlider* slider) {
    auto* spin = new KSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setProperty("editableInFocus", true);
    spin->setAlignment(Qt::AlignCenter);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setRange(0, 100);
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    return spin;
}

QToolButton* modeButton(QWidget* parent, QBoxLayout* layout, const char* name, bool checked) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString());
    button->setCheckable(true);
    button->setChecked(checked);
    layout->addWidget(button);
    return button;
}

QHBoxLayout* modeRow(const char* name) {
    auto* row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(name));
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QHBoxLayout* outlineRow(QWidget* panel, QVBoxLayout* column, QLabel*& label, QCheckBox*& outline) {
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(15);
    label = new QLabel(panel);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(label);
    outline = new QCheckBox(panel);
    outline->setObjectName(QStringLiteral("outline"));
    row->addWidget(outline);
    row->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    column->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->setStretch(2, 1);
    return row;
}

void setupModesContainer(QWidget* container, const char* name, int width) {
    if (container->objectName().isEmpty())
        container->setObjectName(QString::fromLatin1(name));
    container->resize(width, 24);
    container->setWindowTitle(QString());
    container->setProperty("styleHint", QStringLiteral("panel"));
}

void setCensorTexts(QWidget* widget, const QString& header) {
    widget->setProperty("panel", QStringLiteral("censor"));
    widget->setProperty("headerText", header);
}

}  // namespace MaskFormParts
