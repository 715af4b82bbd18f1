#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>

// A combo box whose wheel handling can be switched off, whose pop-up list
// may grow wider than the box, whose current text is elided with the full
// text as tooltip, which may show a fixed text instead of the current item,
// and which may open a custom pop-up widget instead of its list.
class KComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool mouseWheelEnabled READ isMouseWheelEnabled WRITE setMouseWheelEnabled NOTIFY mouseWheelEnabledChanged)
    Q_PROPERTY(bool widePopupEnabled READ isWidePopupEnabled WRITE setWidePopupEnabled NOTIFY widePopupEnabledChanged)
    Q_PROPERTY(bool eliding READ isEliding WRITE setEliding NOTIFY elidingChanged)
    Q_PROPERTY(QString displayText READ displayText WRITE setDisplayText NOTIFY displayTextChanged)

public:
    explicit KComboBox(QWidget* parent = nullptr);

    bool isMouseWheelEnabled() const { return mouseWheelEnabled_; }
    void setMouseWheelEnabled(bool on);
    bool isWidePopupEnabled() const { return widePopupEnabled_; }
    // Replaces the pop-up list by one of the new width mode.
    void setWidePopupEnabled(bool on);
    bool isEliding() const { return eliding_; }
    // Applies at the next paint.
    void setEliding(bool on);
    QString displayText() const { return displayText_; }
    void setDisplayText(const QString& text);

    // Shown instead of the list pop-up; not owned. Null restores the list.
    void setCustomPopup(QWidget* popup);

    QSize minimumSizeHint() const override;
    void showPopup() override;
    void hidePopup() override;

signals:
    void mouseWheelEnabledChanged();
    void widePopupEnabledChanged();
    void elidingChanged();
    void displayTextChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool mouseWheelEnabled_ = true;
    bool widePopupEnabled_ = true;
    bool eliding_ = true;
    QString displayText_;
    QPointer<QWidget> customPopup_;
};
