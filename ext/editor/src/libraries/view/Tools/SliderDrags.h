#pragma once

#include <QtCore/QObject>

#include <memory>

class ToolPanel;

// Makes one mouse gesture on a slider of a tool panel one undo step: the
// press opens a transaction on the timeline of the panel's session; the
// release, or the slider hiding meanwhile, runs the apply still scheduled
// and commits. The sliders the panel holds are followed from its first show
// on; those added later join at its next show.
class SliderDrags : public QObject {
public:
    explicit SliderDrags(ToolPanel* panel);
    ~SliderDrags() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void start(QObject* slider);
    void finish();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
