#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

namespace Korvel::Gui {

// A button that shows a colour and picks a new one from a target widget:
// while picking, a click on the target takes the colour under the pointer
// from a grab of the target (so any widget that paints itself will do) and
// ends the picking; Escape ends it without a colour. A click on the button
// starts or stops the picking. GUI thread only.
class WidgetColorPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit WidgetColorPickerButton(QWidget* parent = nullptr);
    ~WidgetColorPickerButton() override;

    QColor color() const;
    // Shows the colour; no colorChanged.
    void setColor(const QColor& color);

    // Not owned; forgotten when destroyed.
    void setTargetWidget(QWidget* target);
    QWidget* targetWidget() const;

    bool isPicking() const;

public slots:
    // Nothing without a target or while picking.
    void startPicking();
    // Nothing unless picking.
    void stopPicking();

signals:
    void pickingStarted();
    void pickingFinished();
    // A colour picked from the target.
    void colorChanged(QColor color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showColor();
    bool isOnTarget(QObject* object) const;

    QColor color_;
    QPointer<QWidget> target_;
    bool picking_ = false;
};

}  // namespace Korvel::Gui
