#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QPushButton;

// A small modal window with a text line, a progress bar and Cancel, shown
// while an exported file is uploaded. The caller sets its title, flags and
// properties. `canceled()` comes each time the window is rejected.
class ProgressDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProgressDialog(QWidget* parent = nullptr);
    ~ProgressDialog() override;

    void setLabelText(const QString& text);
    QPushButton* cancelButton() const;

public slots:
    void setMinimum(int value);
    void setMaximum(int value);
    void setValue(int value);

signals:
    void canceled();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
