#pragma once

#include "view/Wizards/TileGrid/MoveController.h"
#include "view/Wizards/TileGrid/Scene.h"

#include <interface/Slideshow/View.h>
#include <util/Scheduler.h>

#include <QtCore/QSet>

#include <map>

class SlideCollectionStyle;
class SlideCollectionView;
// The slide tiles' drag controller: the grid's own, in the style's colour.
using SlideMoveController = TileGrid::MoveController;

// The scene of the slideshow's slide strip: one tile per slide of the
// observed slideshow, in slide order (sorted one turn of the event loop
// after a change of the slide list). Drops publish slide add requests;
// dragging tiles writes the display order into the slide list, and the
// tiles' buttons and the selection rotate and remove slides. With no
// slideshow set, rotation, removal and reordering do nothing.
class SlideCollectionScene : public TileGrid::Scene, public Slideshow::View {
    Q_OBJECT

public:
    class SlideItem;

    explicit SlideCollectionScene(SlideCollectionView* view);
    ~SlideCollectionScene() override;

    const SlideCollectionStyle* style() const;
    void setSlideshow(const Slideshow::Object* slideshow);
    const Slideshow::Object* slideshow() const { return slideshow_; }
    QSet<const Slideshow::Slide*> selectedSlides() const;

public slots:
    void removeSelected() override;
    void rotateSelected();
    void removeSlide(const Slideshow::Slide* slide);
    void rotateSlide(const Slideshow::Slide* slide);
    void sortSlides();

protected:
    using Slideshow::View::slideshowChanged;
    using Slideshow::Details::SlideViewBase::slideAdded;
    using Slideshow::Details::SlideViewBase::slideRemoved;
    using Slideshow::Details::ObjectViewBase::slideshowRemoved;
    void slideshowChanged(const Slideshow::Object* slideshow, const Slideshow::Object* old) override;
    void slideshowRemoved(const Slideshow::Object* slideshow) override;
    void slideAdded(const Slideshow::Slide* slide) override;
    void slideRemoved(const Slideshow::Slide* slide) override;

    void publishFile(const QString& path, int position) override;
    bool hasContent() const override;
    void onDragFinished(const QList<QGraphicsItem*>& items) override;

private:
    // One change of the observed slideshow; nothing without one.
    template <class Edit>
    void editSlideshow(const Edit& edit);

    const SlideCollectionView* view_;
    const Slideshow::Object* slideshow_ = nullptr;
    std::map<const Slideshow::Slide*, SlideItem*> tiles_;
    Korvel::Util::Scheduler<SlideCollectionScene> sortScheduler_{this, &SlideCollectionScene::sortSlides, 0};
};
