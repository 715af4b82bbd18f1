#include "view/Wizards/Slideshow/SlideCollectionScene.h"

#include "view/Wizards/Slideshow/SlideCollectionView.h"
#include "view/Wizards/Slideshow/SlideItem.h"

#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Types/String.h>

#include <QtCore/QHash>

#include <algorithm>

SlideCollectionScene::SlideCollectionScene(SlideCollectionView* view)
    : PubSub::Agent("SlideCollectionScene"), TileGrid::Scene(view), view_(view) {}

SlideCollectionScene::~SlideCollectionScene() = default;

const SlideCollectionStyle* SlideCollectionScene::style() const {
    return view_;
}

void SlideCollectionScene::setSlideshow(const Slideshow::Object* slideshow) {
    if (slideshow_)
        slideshowForget(slideshow_);
    slideshow_ = slideshow;
    if (slideshow)
        slideshowObserve(slideshow);
}

QSet<const Slideshow::Slide*> SlideCollectionScene::selectedSlides() const {
    QSet<const Slideshow::Slide*> slides;
    for (const auto& [slide, tile] : tiles_)
        if (tile->isSelected())
            slides.insert(slide);
    return slides;
}

template <class Edit>
void SlideCollectionScene::editSlideshow(const Edit& edit) {
    if (!slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    auto chain = Message::View<Slideshow::Object>::change(slideshow_);
    edit(*chain);
}

void SlideCollectionScene::removeSelected() {
    const QSet<const Slideshow::Slide*> slides = selectedSlides();
    editSlideshow([&slides](Slideshow::Object& copy) {
        for (const Slideshow::Slide* slide : slides)
            copy.removeSlide(slide);
    });
}

void SlideCollectionScene::removeSlide(const Slideshow::Slide* slide) {
    editSlideshow([slide](Slideshow::Object& copy) { copy.removeSlide(slide); });
}

void SlideCollectionScene::rotateSelected() {
    for (const Slideshow::Slide* slide : selectedSlides())
        rotateSlide(slide);
}

void SlideCollectionScene::rotateSlide(const Slideshow::Slide* slide) {
    if (!slideshow_ || !slideIsObserved(slide))
        return;
    Slideshow::Slide turned(*slide);
    turned.angle = (slide->angle + 90) % 360;
    Message::View<Slideshow::Slide>::doChange(slide, &turned);
}

void SlideCollectionScene::slideshowChanged(const Slideshow::Object*, const Slideshow::Object* old) {
    if (slideshow_ && old->slides != slideshow_->slides)
        sortScheduler_.schedule();
}

void SlideCollectionScene::slideshowRemoved(const Slideshow::Object* slideshow) {
    if (slideshow == slideshow_)
        slideshow_ = nullptr;
}

void SlideCollectionScene::sortSlides() {
    if (!slideshow_)
        return;
    QList<QGraphicsItem*> order;
    order.reserve(static_cast<int>(slideshow_->slides.size()));
    for (const Slideshow::Slide* slide : slideshow_->slides) {
        const auto tile = tiles_.find(slide);
        order.append(tile != tiles_.end() ? tile->second : nullptr);
    }
    sortTiles(order);
}

void SlideCollectionScene::slideAdded(const Slideshow::Slide* slide) {
    if (tiles_.count(slide))
        return;
    auto* tile = new SlideItem(slide);
    connect(tile, &SlideItem::rotateRequested, this, &SlideCollectionScene::rotateSlide);
    connect(tile, &SlideItem::removeRequested, this, &SlideCollectionScene::removeSlide);
    tiles_.emplace(slide, tile);
    insertTile(tile);
}

void SlideCollectionScene::slideRemoved(const Slideshow::Slide* slide) {
    const auto tile = tiles_.find(slide);
    if (tile == tiles_.end())
        return;
    SlideItem* item = tile->second;
    tiles_.erase(tile);
    removeTile(item);
}

void SlideCollectionScene::publishFile(const QString& path, int position) {
    const Types::String file(path);
    PubSub::publish(Slideshow::SlideAddRequest(slideshow_, file, position));
}

bool SlideCollectionScene::hasContent() const {
    return slideshow_ && !slideshow_->slides.empty();
}

void SlideCollectionScene::onDragFinished(const QList<QGraphicsItem*>&) {
    QHash<const Slideshow::Slide*, int> rank;
    const QList<QGraphicsItem*> shown = tiles();
    for (int i = 0; i < shown.size(); ++i)
        rank.insert(static_cast<SlideItem*>(shown.at(i))->slide(), i);
    editSlideshow([&rank](Slideshow::Object& copy) {
        std::sort(copy.slides.begin(), copy.slides.end(), [&rank](const Slideshow::Slide* a, const Slideshow::Slide* b) {
            return rank.value(a, -1) < rank.value(b, -1);
        });
    });
}
