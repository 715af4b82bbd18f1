#pragma once

#include <QtWidgets/QLineEdit>

// A line edit that keeps its full text apart and, while it does not have
// the focus, shows it elided to its width with the full text as tooltip.
class KLineEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool eliding READ isEliding WRITE setEliding)
    Q_PROPERTY(QString originalText READ originalText WRITE setOriginalText NOTIFY originalTextChanged)

public:
    explicit KLineEdit(QWidget* parent = nullptr);

    QString originalText() const;
    void setOriginalText(const QString& text);
    bool isEliding() const { return eliding_; }
    // Applies at the next update of the shown text.
    void setEliding(bool on) { eliding_ = on; }

signals:
    void originalTextChanged(QString text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateShownText();

    QString stored_;
    bool eliding_ = true;
    bool focused_ = false;
};
