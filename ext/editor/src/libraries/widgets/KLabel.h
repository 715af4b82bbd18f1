#pragma once

#include <QtWidgets/QLabel>

// A label that keeps its full text apart from the shown text, elides the
// shown text to its width with the full text as tooltip, and emits
// clicked() on a press.
class KLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString originalText READ originalText WRITE setOriginalText NOTIFY originalTextChanged)
    Q_PROPERTY(bool eliding READ isEliding WRITE setEliding)
    Q_PROPERTY(bool clickable READ isClickable WRITE setClickable)

public:
    static const char* const CLICKABLE;

    explicit KLabel(QWidget* parent = nullptr);

    QString originalText() const;
    void setOriginalText(const QString& text);
    bool isEliding() const { return eliding_; }
    void setEliding(bool on);
    bool isClickable() const { return clickable_; }
    void setClickable(bool on) { clickable_ = on; }

signals:
    void clicked();
    void originalTextChanged(QString text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateShownText();

    QString stored_;
    bool eliding_ = true;
    bool clickable_ = true;
};
