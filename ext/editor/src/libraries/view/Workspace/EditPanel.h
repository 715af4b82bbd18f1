#pragma once

#include <interface/Timeline/View.h>

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class QAbstractButton;

// The strip of edit buttons above the timeline. Delete, split and rotate
// change the followed timeline's selected clips themselves, through change
// and split requests to the timeline's owner; every other button only asks
// for its tool, page, wizard, undo or redo. Which buttons show, and in what
// order, is settled once by the strip's identifier list. Buttons are
// enabled by the window's control conditions, not here. GUI thread only.
class EditPanel : public QWidget, private Timeline::View {
    Q_OBJECT

public:
    explicit EditPanel(QWidget* parent = nullptr);
    ~EditPanel() override;

    // Follows `timeline` (may be null) instead of the one followed so far.
    void setTimeline(const Timeline::Object* timeline);

    // The voice-over button, which joins the navigation column's group.
    QList<QAbstractButton*> navigationButtons() const;
    // The screen-record and video-record buttons, which start the companion
    // capture applications by their integration tags.
    QList<QAbstractButton*> actionButtons() const;

signals:
    void slideshowMasterRequested();
    void colorCorrectionRequested();
    void cropRequested();
    void editRequested();
    void audioEditRequested();
    void voiceOverRequested();
    void screenRecordRequested();
    void videoRecordRequested();
    void undoRequested();
    void redoRequested();

public slots:
    // Cuts the selected clips at the playhead, those at least the minimum
    // duration away from both of their ends; linked sound follows its clip.
    void splitCurrent();
    // Removes the selected clips in one change of the timeline.
    void deleteSelected();
    // Turns each selected video clip a quarter turn further.
    void rotateSelected();
    void highlightSlideshowButton();
    void clearHighlight();

protected:
    void changeEvent(QEvent* event) override;

private:
    void selectionChanged() override;
    // The selected clips, none without a followed timeline.
    std::set<const Timeline::Clip*> selectedClips() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
