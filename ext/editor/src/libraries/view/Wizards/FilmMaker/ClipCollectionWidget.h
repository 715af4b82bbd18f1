#pragma once

#include "view/Wizards/TileGrid/Widget.h"

#include <memory>

class QVBoxLayout;

namespace Timeline {
class Object;
}

namespace FilmMaker {

class ClipCollectionScene;
class ClipCollectionView;

// The form of the clip collection: the collection's view, filling the frame.
class Ui_ClipCollectionWidget {
public:
    QVBoxLayout* verticalLayout = nullptr;
    ClipCollectionView* clipCollection = nullptr;

    void setupUi(QFrame* frame);
};

// The clip collection of the film maker's import page: the view with its
// scene and the grid's keyboard shortcuts.
class ClipCollectionWidget : public TileGrid::Widget {
    Q_OBJECT

public:
    explicit ClipCollectionWidget(QWidget* parent = nullptr);
    ~ClipCollectionWidget() override;

    void setTimeline(const Timeline::Object* timeline);
    ClipCollectionScene* scene() const { return scene_; }
    ClipCollectionView* view() const { return ui_->clipCollection; }

private:
    std::unique_ptr<Ui_ClipCollectionWidget> ui_;
    ClipCollectionScene* scene_;
};

}  // namespace FilmMaker
