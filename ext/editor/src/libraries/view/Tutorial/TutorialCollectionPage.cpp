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
    : TutorialWidget(parent), dropArrow_(Callout::make(this, "dropArrow")), context_(context), text_(text) {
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
    dropArrow_->move(rectByID(kFirstItem).bottomRight());
}

void TutorialCollectionPage::retranslate() { Callout::setText(dropArrow_, context_, text_); }
