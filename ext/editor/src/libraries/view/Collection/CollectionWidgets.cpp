#include "view/Collection/CollectionWidgets.h"

#include "view/Collection/CollectionScenes.h"
#include "view/Collection/CollectionView.h"

#include <interface/EditorCollection/CollectionID.h>

#include <QtCore/QVariant>

namespace {

// Tags the view for the tutorials, shows the scene, and adds "Favorites".
template <class Scene>
Scene* install(CollectionWidget& widget, const char* tutorialId, Scene* scene, const char* favoritesKey) {
    widget.setScene(scene);
    widget.enableFavorites(favoritesKey);
    widget.collectionView()->setProperty("tutorialID", QString::fromLatin1(tutorialId));
    return scene;
}

}  // namespace

TransitionCollectionWidget::TransitionCollectionWidget(QWidget* parent)
    : CollectionWidget(parent),
      scene_(install(*this, "transitionCollectionWidget", new TransitionScene(collectionView(), collectionStyle()),
                     "favorite transitions descr")) {}

TransitionCollectionWidget::~TransitionCollectionWidget() = default;

TitleCollectionWidget::TitleCollectionWidget(QWidget* parent)
    : CollectionWidget(parent),
      scene_(install(*this, "titleCollectionWidget",
                     new TitleScene(collectionView(), collectionStyle(), EditorCollection::CollectionID::TITLES),
                     "favorite titles descr")) {}

TitleCollectionWidget::~TitleCollectionWidget() = default;

CalloutCollectionWidget::CalloutCollectionWidget(QWidget* parent)
    : CollectionWidget(parent),
      scene_(install(*this, "calloutCollectionWidget",
                     new TitleScene(collectionView(), collectionStyle(), EditorCollection::CollectionID::CALLOUTS),
                     "favorite callouts descr")) {}

CalloutCollectionWidget::~CalloutCollectionWidget() = default;

StickerCollectionWidget::StickerCollectionWidget(QWidget* parent)
    : CollectionWidget(parent),
      scene_(install(*this, "stickerCollectionWidget",
                     new TitleScene(collectionView(), collectionStyle(), EditorCollection::CollectionID::STICKERS),
                     "favorite sticker descr")) {}

StickerCollectionWidget::~StickerCollectionWidget() = default;

EffectCollectionWidget::EffectCollectionWidget(QWidget* parent)
    : CollectionWidget(parent),
      scene_(install(*this, "effectCollectionWidget", new EffectScene(collectionView(), collectionStyle(), 0),
                     "favorite effects descr")) {}

EffectCollectionWidget::~EffectCollectionWidget() = default;
