#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class Ui_StepFinish;

// The slideshow wizard's last page: the build's progress, then its result.
class StepFinish : public QWidget {
    Q_OBJECT

public:
    explicit StepFinish(QWidget* parent = nullptr);
    ~StepFinish() override;

    void setSlideshowCreated();

public Q_SLOTS:
    void changeProgress(int minimum, int maximum, int value);

private:
    std::unique_ptr<Ui_StepFinish> ui;
};
