#pragma once

#include <interface/Slideshow/View.h>

#include <QtCore/QTime>
#include <QtWidgets/QWidget>

#include <memory>
#include <utility>
#include <vector>

class KLabel;
class QAbstractButton;
class QButtonGroup;
class Ui_StepTransition;

// The slideshow wizard's second page: one of six transition styles and the
// longest transition, written into the slideshow; shows what it holds.
class StepTransition : public QWidget, public Slideshow::View {
    Q_OBJECT

public:
    StepTransition(const Slideshow::Object* slideshow, QWidget* parent = nullptr);
    ~StepTransition() override;

public Q_SLOTS:
    void changeStyle(QAbstractButton* button);
    void changeDuration(const QTime& duration);

protected:
    using Slideshow::View::slideshowChanged;
    void slideshowChanged() override;
    // The first show chooses crossfades.
    void showEvent(QShowEvent* event) override;

private:
    void updateTransition();
    void updateDuration();
    template <class Edit>
    void edit(const Edit& change);

    std::unique_ptr<Ui_StepTransition> ui;
    QButtonGroup* styles;
    std::vector<std::pair<QAbstractButton*, KLabel*>> pairs;
    const Slideshow::Object* slideshow_;
    bool shown = false;
};
