#include "KSliderButton.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <array>

namespace {

const int kStateCount = 5;

int stateOf(int value) {
    return value == 0 ? 0 : std::min(kStateCount - 1, value / 25 + 1);
}

}  // namespace

struct KSliderButton::Impl {
    std::array<QToolButton*, kStateCount> buttons{};
    QStackedWidget* stack = nullptr;
    QPointer<QFrame> frame;
    QSlider* slider = nullptr;
    int remembered = 0;
    bool on = false;
    bool onTop = false;
    bool shadow = true;
    int sliderHeight = 120;
};

KSliderButton::KSliderButton(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
    d->stack = new QStackedWidget(this);
    d->stack->setProperty("styleTag", QStringLiteral("KSliderButtonMain"));
    for (int i = 0; i < kStateCount; ++i) {
        auto* button = new QToolButton(d->stack);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("styleTag", QStringLiteral("KSliderButton%1").arg(i));
        d->stack->addWidget(button);
        d->buttons[i] = button;
    }

    d->frame = new QFrame(this, Qt::Popup);
    d->frame->setObjectName(QStringLiteral("sliderFrame"));
    d->frame->hide();
    auto* layout = new QHBoxLayout(d->frame);
    layout->setContentsMargins(0, 5, 0, 5);
    d->slider = new QSlider(Qt::Vertical, d->frame);
    d->slider->setObjectName(QStringLiteral("slider"));
    d->slider->setRange(0, 100);
    d->slider->installEventFilter(this);
    layout->addStretch();
    layout->addWidget(d->slider);
    layout->addStretch();

    d->stack->setCurrentIndex(kStateCount - 1);
    connect(d->slider, &QSlider::valueChanged, this, &KSliderButton::setValue);
    for (QToolButton* button : d->buttons)
        connect(button, &QToolButton::clicked, this, &KSliderButton::showSlider);
}

KSliderButton::~KSliderButton() {
    if (d->frame && d->frame->parent() != this)
        delete d->frame;
}

int KSliderButton::value() const {
    return d->slider->value();
}

int KSliderButton::state() const {
    return d->stack->currentIndex();
}

void KSliderButton::setValue(int value) {
    value = std::clamp(value, 0, 100);
    {
        const QSignalBlocker blocker(d->slider);
        d->slider->setValue(value);
    }
    d->stack->setCurrentIndex(stateOf(value));
    emit valueChanged(value);
}

void KSliderButton::toggle(bool on) {
    if (on) {
        setValue(d->remembered);
    } else {
        d->remembered = d->slider->value();
        setValue(0);
    }
    d->on = on;
    emit toggled(on);
}

void KSliderButton::toggle() {
    toggle(!d->on);
}

void KSliderButton::showSlider() {
    d->frame->resize(width(), d->sliderHeight);
    d->frame->move(mapToGlobal(QPoint(0, 0)) - QPoint(0, d->sliderHeight));
    d->frame->show();
    d->slider->setFocus();
}

void KSliderButton::setButtonState(bool checked) {
    for (QToolButton* button : d->buttons)
        button->setChecked(checked);
}

bool KSliderButton::onTop() const {
    return d->onTop;
}

void KSliderButton::setOnTop(bool on) {
    if (on == d->onTop)
        return;
    d->onTop = on;
    const Qt::WindowFlags type = on ? Qt::SplashScreen : Qt::Popup;
    const Qt::WindowFlags flags = (d->frame->windowFlags() & ~Qt::WindowType_Mask) | type;
    d->frame->setParent(on ? nullptr : this, flags);
}

bool KSliderButton::shadow() const {
    return d->shadow;
}

void KSliderButton::setShadow(bool on) {
    d->shadow = on;
}

int KSliderButton::sliderHeight() const {
    return d->sliderHeight;
}

void KSliderButton::setSliderHeight(int height) {
    d->sliderHeight = height;
}

bool KSliderButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == d->slider) {
        if (event->type() == QEvent::FocusIn) {
            setButtonState(true);
        } else if (event->type() == QEvent::FocusOut) {
            setButtonState(false);
            d->frame->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}
