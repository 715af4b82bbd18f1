#pragma once

#include "view/Wizards/TileGrid/MoveController.h"
#include "view/Wizards/TileGrid/Scene.h"

#include <interface/Timeline/View.h>

#include <QtCore/QSet>

#include <map>

namespace FilmMaker {

class ClipCollectionStyle;
class ClipCollectionView;
// The clip tiles' drag controller: the grid's own, in the style's colour.
using ClipMoveController = TileGrid::MoveController;

// The scene of the film maker's clip collection: one tile per clip on the
// main video track of the observed import timeline, re-sorted by timestamp
// whenever the set of those clips changes. Drops publish video add
// requests; dragging tiles writes the display order into the clips'
// timestamps, and the tiles' buttons and the selection remove clips. A
// hovered tile steps through its clip's film strip. With no timeline set,
// removal and reordering do nothing.
class ClipCollectionScene : public TileGrid::Scene, public Timeline::View {
    Q_OBJECT

public:
    class ClipItem;
    class PreviewController;

    explicit ClipCollectionScene(ClipCollectionView* view);
    ~ClipCollectionScene() override;

    const ClipCollectionStyle* style() const;
    void setTimeline(const Timeline::Object* timeline);
    const Timeline::Object* timeline() const { return timeline_; }
    QSet<const Timeline::Clip*> selectedSlides() const;
    PreviewController* previewController() const { return preview_; }

public slots:
    void removeSelected() override;
    void removeSlide(const Timeline::Clip* clip);
    void sortSlides();

protected:
    using Timeline::View::timelineChanged;
    using Timeline::Details::ObjectViewBase::timelineRemoved;
    using Timeline::Details::ClipViewBase::clipAdded;
    using Timeline::Details::ClipViewBase::clipRemoved;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old) override;
    void timelineRemoved(const Timeline::Object* timeline) override;
    void clipAdded(const Timeline::Clip* clip) override;
    void clipRemoved(const Timeline::Clip* clip) override;

    void prepareTile(QGraphicsObject* tile) override;
    void publishFile(const QString& path, int position) override;
    bool hasContent() const override;
    bool arrangesOnFileDrag() const override { return true; }
    void filesDropped() override;
    void onDragFinished(const QList<QGraphicsItem*>& items) override;

private:
    // One change of the observed timeline; nothing without one.
    template <class Edit>
    void editTimeline(const Edit& edit);

    const ClipCollectionView* view_;
    const Timeline::Object* timeline_ = nullptr;
    std::map<const Timeline::Clip*, ClipItem*> tiles_;
    PreviewController* preview_;
};

}  // namespace FilmMaker
