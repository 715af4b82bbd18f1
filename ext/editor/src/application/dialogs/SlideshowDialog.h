#pragma once

#include <interface/Timeline/View.h>

#include <QtWidgets/QDialog>

#include <memory>

class QShowEvent;
class QTime;

// The transition wizard: turns the project timeline into a slideshow in one
// step. OK gives every still image of the main video track one slide
// duration and every clip of that track one transition (the chosen one, a
// random draw per clip, or none) of one duration. Cancel changes nothing.
// Lives for one modal run. GUI thread only.
class SlideshowDialog : public QDialog, private Timeline::View {
    Q_OBJECT

public:
    // The combo box data of the two choices that are not one transition.
    static constexpr int RANDOM_TRANSITIONS = 0x0BADF00D;
    static constexpr int NO_TRANSITIONS = static_cast<int>(0xDEADF00D);

    explicit SlideshowDialog(QWidget* parent = nullptr);
    ~SlideshowDialog() override;

    // Follows this timeline instead of the one followed so far.
    void setTimeline(const Timeline::Object* timeline);

public slots:
    void accept() override;
    void updateTransitionDurationAvailability(int index);
    // Slide durations can be set only when the timeline has a still image.
    void updateSlideDurationAvailability();
    // Keeps the transition at least 10 ms shorter than a slide.
    void updateDuration(const QTime& time);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the transitions of the transitions collection by display name.
    void loadTransitions();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
