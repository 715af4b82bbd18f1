#pragma once

#include <QtWidgets/QLineEdit>

// A line edit for a path. While it does not have the focus it shows the
// path from its start, elided in the middle where it does not fit, with
// the whole path as its tooltip; with the focus it edits the whole path.
class KPathEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shownText)

public:
    explicit KPathEdit(QWidget* parent = nullptr);

    // What the field shows of its path now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the field draws its text.
    QRect textArea() const;
    QString elided() const;
    void updateToolTip();
};
