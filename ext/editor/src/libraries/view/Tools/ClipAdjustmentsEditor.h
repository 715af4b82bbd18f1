#pragma once

#include <interface/Timeline/View.h>

#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <memory>

// The adjustments of one clip: its effects (other than the
// picture-in-picture ones), a speed other than 1, a stabilization, the
// volume normalization and the reversed play. The popup lists them and
// takes one off in one change of the clip or of its timeline; it closes
// once the clip has none left.
class ClipAdjustmentsEditor : public QFrame, public Timeline::View {
    Q_OBJECT
public:
    // A popup over the clip, following it while it lives.
    explicit ClipAdjustmentsEditor(const Timeline::Clip* clip, QWidget* parent = nullptr);
    ~ClipAdjustmentsEditor() override;

    // The clip's adjustments in display order.
    static QStringList adjustments(const Timeline::Clip* clip);
    // A new popup for the clip, shown at the global position; it deletes
    // itself when closed. Nothing for a clip without adjustments.
    static void showAdjustments(const Timeline::Clip* clip, QPoint position);

    // Takes off the adjustment at the row; nothing for a row not listed.
    void removeAdjustment(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    using Timeline::View::timelineChanged;
    void timelineChanged(const Timeline::Object* timeline) override;
    void clipChanged(const Timeline::Clip* clip) override;
    void clipRemoved(const Timeline::Clip* clip) override;
    void rebuild();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
