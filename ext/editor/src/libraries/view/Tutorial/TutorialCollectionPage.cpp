#include "TutorialCollectionPage.h"

#include "Callout.h"

#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>

#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

namespace {

const QString kFirstItem = QStringLiteral("collectionFirstItem");

}  // namespace

TutorialCollectionPage::TutorialCollectionPage(QWidget* parent, const char* buttonId, const char* viewId,
                                               const char* context, const char* text)
    : TutorialWidget(parent),
      dropArrow_(Callout::make(this, "dropArrow")),
      buttonId_(buttonId),
      context_(context),
      text_(text) {
    highlightWidgets({QStringLiteral("timelineView"), QString::fromLatin1(buttonId)});
    auto* view = qobject_cast<QGraphicsView*>(findTutorialWidget(QString::fromLatin1(viewId)));
    auto* scene = view ? qobject_cast<EditorCollection::CollectionSceneBase*>(view->scene()) : nullptr;
    if (scene) {
        // The first item the view shows, where the view shows it now.
        highlightRect(kFirstItem, [this, view, scene]() -> QRect {
            const QList<EditorCollection::CollectionItemBase*> items = scene->currentItems();
            if (items.isEmpty())
                return QRect();
            const EditorCollection::CollectionItemBase* item = items.first();
            const QPoint inView = view->mapFromScene(item->mapToScene(QPointF(0, 0)));
            const QPoint topLeft = view->viewport()->mapTo(parentWidget(), inView);
            return QRect(topLeft, item->previewSize());
        });
        // The callout stays at the item when the view scrolls or its grid
        // is laid out again.
        const auto follow = [this] {
            adjustPositions();
            update();
        };
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
        connect(scene, &QGraphicsScene::sceneRectChanged, this, follow);
    }
    TutorialCollectionPage::retranslate();
}

void TutorialCollectionPage::adjustPositions() {
    TutorialWidget::adjustPositions();
    using Callout::Side;
    dropArrow_->adjustSize();
    const QSize size = dropArrow_->size();
    const QRect item = outlinedRect(kFirstItem);
    if (item.isEmpty()) {
        const QRect button = outlinedRect(QString::fromLatin1(buttonId_));
        placeCallout(dropArrow_, Callout::around(size, button, {Side::Right, Side::Below}), button);
        return;
    }
    // From the item's last pixel; else beside the item.
    placeCallout(dropArrow_,
                 QList<QRect>{QRect(rectByID(kFirstItem).bottomRight(), size)} +
                     Callout::around(size, item, {Side::Below, Side::Right, Side::Left, Side::Above}),
                 item);
}

void TutorialCollectionPage::retranslate() { Callout::setText(dropArrow_, context_, text_); }
