#pragma once

#include "view/Wizards/TileGrid/Widget.h"

#include <memory>

class SlideCollectionScene;
class SlideCollectionView;
class QVBoxLayout;

namespace Slideshow {
class Object;
}

// The form of the slide strip: the strip's view, filling the frame.
class Ui_SlideCollectionWidget {
public:
    QVBoxLayout* verticalLayout = nullptr;
    SlideCollectionView* slideCollection = nullptr;

    void setupUi(QFrame* frame);
};

// The slide strip of the slideshow wizard's photo step: the view with its
// scene; Ctrl+R rotates the selected slides.
class SlideCollectionWidget : public TileGrid::Widget {
    Q_OBJECT

public:
    explicit SlideCollectionWidget(QWidget* parent = nullptr);
    ~SlideCollectionWidget() override;

    void setSlideshow(const Slideshow::Object* slideshow);
    SlideCollectionScene* scene() const { return scene_; }
    SlideCollectionView* view() const { return ui_->slideCollection; }

public slots:
    void rotateSelected();

private:
    std::unique_ptr<Ui_SlideCollectionWidget> ui_;
    SlideCollectionScene* scene_;
};
