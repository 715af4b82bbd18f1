#pragma once

#include <QtWidgets/QStackedWidget>

// A stacked widget that, with `autoFit`, takes the size of its current page.
class KStackedWidget : public QStackedWidget {
    Q_OBJECT
    Q_PROPERTY(bool autoFit READ autoFit WRITE setAutoFit)

public:
    explicit KStackedWidget(QWidget* parent = nullptr);

    bool autoFit() const { return autoFit_; }
    void setAutoFit(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void fitToContent();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool autoFit_ = true;
};
