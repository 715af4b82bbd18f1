#include "MaskControls.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QSlider>

namespace MaskControls {

int toPercent(double fraction) { return static_cast<int>(fraction * 100 + 0.5); }

double fromPercent(int percent) { return percent / 100.0; }

void showValueAsToolTip(QSlider* slider) {
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [slider](int value) { slider->setToolTip(QStringLiteral("%1%").arg(value)); });
}

QButtonGroup* exclusiveGroup(QObject* owner, std::initializer_list<QAbstractButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QAbstractButton* button : buttons)
        group->addButton(button);
    return group;
}

void check(std::initializer_list<QAbstractButton*> buttons, int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return;
    buttons.begin()[index]->setChecked(true);
}

void enableAll(const QList<QWidget*>& widgets, bool enabled) {
    for (QWidget* widget : widgets)
        if (widget)
            widget->setEnabled(enabled);
}

}  // namespace MaskControls
