#pragma once

#include <QtWidgets/QWidget>

#include <memory>

// A volume-style button: five looks chosen by the value 0 to 100, and a
// pop-up with a vertical slider directly above it when clicked.
class KSliderButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool onTop READ onTop WRITE setOnTop)
    Q_PROPERTY(bool shadow READ shadow WRITE setShadow)
    Q_PROPERTY(int sliderHeight READ sliderHeight WRITE setSliderHeight)

public:
    explicit KSliderButton(QWidget* parent = nullptr);
    ~KSliderButton() override;

    int value() const;
    // The index, 0 to 4, of the state button on show.
    int state() const;

    void setButtonState(bool checked);

    bool onTop() const;
    // On: the pop-up becomes a parentless window above the others.
    void setOnTop(bool on);
    // Stored only: the window system of this platform draws no switchable
    // pop-up shadow.
    bool shadow() const;
    void setShadow(bool on);
    int sliderHeight() const;
    void setSliderHeight(int height);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Limits the value to 0 to 100 and emits valueChanged, changed or not.
    void setValue(int value);
    // On restores the remembered value; off remembers it and sets 0.
    void toggle(bool on);
    void toggle();

protected slots:
    void showSlider();

signals:
    void valueChanged(int value);
    void toggled(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
