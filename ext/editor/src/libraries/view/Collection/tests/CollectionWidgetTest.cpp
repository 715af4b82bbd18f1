#include "CollectionTestBench.h"

#include "view/Collection/ButtonItem.h"
#include "view/Collection/CategoryRoles.h"
#include "view/Collection/CollectionItemBase.h"
#include "view/Collection/CollectionScenes.h"
#include "view/Collection/CollectionWidgets.h"
#include "view/Collection/ContextMenuController.h"

#include <logic/EditorCollection/Controller.h>
#include <logic/Effect/Registrator.h>

#include <interface/Translator/Translator.h>

#include <gtest/gtest.h>

#include <EventLoop.h>

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

#include <set>
#include <string>

namespace {

// The video effects browser of the workspace over the real collection
// controller and catalogue, shown.
class CollectionWidgetTest : public ::testing::Test {
protected:
    CollectionWidgetTest() {
        applyTestLook(*widget.collectionView());
        widget.resize(900, 600);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        registrator.registerVideoEffects();
        settle();
    }

    EffectScene* scene() const { return widget.effectScene(); }
    QListView* list() const { return widget.categoryList(); }
    QModelIndex row(int index) const { return list()->model()->index(index, 0); }

    void clickRow(int index) {
        list()->scrollTo(row(index));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(row(index)).center());
    }

    // Waits until the grid placed every shown item.
    void settle() {
        const auto placed = [this] {
            for (const EditorCollection::CollectionItemBase* item : scene()->currentItems())
                if (item->pos() == QPointF(0, 0))
                    return false;
            return true;
        };
        EXPECT_TRUE(TestSupport::pumpUntil(placed));
    }

    std::set<std::string> shownTags() const {
        std::set<std::string> tags;
        for (const EditorCollection::CollectionItemBase* item : scene()->currentItems())
            tags.insert(item->tag());
        return tags;
    }
    std::set<std::string> tagsOf(const std::string& category) const {
        std::set<std::string> tags;
        for (const Effect::Object* item : scene()->container()->items)
            if (category.empty() || scene()->container()->hasCategory(item, category))
                tags.insert(item->tag);
        return tags;
    }

    SettingsSandbox sandbox;
    EditorCollection::Controller<Effect::Object> controller;
    EffectCollectionWidget widget;
    Effect::Registrator registrator;
};

TEST_F(CollectionWidgetTest, ListsAllFavoritesAndEveryCategoryWithTheDefaultChosen) {
    const auto categories = scene()->categories();
    ASSERT_FALSE(categories.empty());
    ASSERT_EQ(list()->model()->rowCount(), static_cast<int>(categories.size()) + 2);
    EXPECT_TRUE(row(0).data(EditorCollection::AllRowRole).toBool());
    EXPECT_TRUE(row(1).data(EditorCollection::FavoritesRowRole).toBool());
    for (int index = 0; index < static_cast<int>(categories.size()); ++index) {
        EXPECT_EQ(row(index + 2).data(EditorCollection::CategoryKeyRole).toString().toStdString(),
                  categories[index]);
        EXPECT_EQ(row(index + 2).data(Qt::DisplayRole).toString(), QString(Translator::translate(categories[index])));
    }
    EXPECT_EQ(widget.selectedCategory(), scene()->defaultCategory());
    EXPECT_EQ(shownTags(), tagsOf(scene()->defaultCategory()));
    EXPECT_EQ(widget.collectionView()->property("tutorialID").toString(), "effectCollectionWidget");
}

TEST_F(CollectionWidgetTest, ClickingARowFiltersTheGrid) {
    const auto categories = scene()->categories();
    for (int index = 0; index < static_cast<int>(categories.size()); ++index) {
        clickRow(index + 2);
        EXPECT_EQ(widget.selectedCategory(), categories[index]);
        EXPECT_EQ(shownTags(), tagsOf(categories[index])) << categories[index];
    }
    clickRow(0);
    EXPECT_EQ(widget.selectedCategory(), "");
    EXPECT_EQ(shownTags(), tagsOf(""));
}

TEST_F(CollectionWidgetTest, TheSearchFieldFiltersByNameAndClearingRestores) {
    clickRow(0);
    settle();
    const QString name = scene()->currentItems().first()->name();
    const QString fragment = name.left(4);
    auto* search = widget.findChild<QLineEdit*>("nameSearch");
    QTest::keyClicks(search, fragment);
    ASSERT_FALSE(scene()->currentItems().isEmpty());
    EXPECT_LT(scene()->currentItems().size(), static_cast<int>(tagsOf("").size()));
    for (const EditorCollection::CollectionItemBase* item : scene()->currentItems())
        EXPECT_TRUE(item->name().contains(fragment, Qt::CaseInsensitive)) << item->name().toStdString();
    QTest::mouseClick(widget.findChild<QToolButton*>("clearName"), Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(shownTags(), tagsOf(""));
}

TEST_F(CollectionWidgetTest, TheFavoritesRowShowsOnlyFavouritesWithItsDescription) {
    clickRow(0);
    settle();
    EditorCollection::CollectionItemBase* item = scene()->currentItems().at(1);
    const QPoint centre = widget.collectionView()->mapFromScene(item->sceneBoundingRect().center());
    QTest::mouseMove(widget.collectionView()->viewport(), centre);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return item->favoriteButton()->isVisible(); }));
    const QPoint button = widget.collectionView()->mapFromScene(item->favoriteButton()->sceneBoundingRect().center());
    QTest::mouseMove(widget.collectionView()->viewport(), button);
    QTest::mouseClick(widget.collectionView()->viewport(), Qt::LeftButton, {}, button);
    ASSERT_EQ(scene()->favoriteTags(), std::set<std::string>{item->tag()});

    clickRow(1);
    EXPECT_EQ(widget.selectedCategory(), "");
    EXPECT_EQ(shownTags(), std::set<std::string>{item->tag()});
    auto* description = widget.findChild<QLabel*>("description");
    EXPECT_EQ(description->text(), QString(Translator::translate("favorite effects descr")));
    EXPECT_TRUE(description->isVisible());

    clickRow(0);
    EXPECT_EQ(shownTags(), tagsOf(""));
}

TEST_F(CollectionWidgetTest, ARequestedCategoryBecomesTheOnlySelectedRow) {
    const std::string last = scene()->categories().back();
    emit scene()->categoryRequested(QString::fromStdString(last));
    EXPECT_EQ(widget.selectedCategory(), last);
    EXPECT_EQ(list()->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(shownTags(), tagsOf(last));
    emit scene()->categoryRequested(QStringLiteral("no such category"));
    EXPECT_EQ(widget.selectedCategory(), last);
}

TEST_F(CollectionWidgetTest, RebuildingKeepsTheSelectedPosition) {
    clickRow(3);
    const std::string chosen = widget.selectedCategory();
    emit scene()->categoriesUpdated();
    EXPECT_EQ(list()->selectionModel()->selectedIndexes().value(0).row(), 3);
    EXPECT_EQ(widget.selectedCategory(), chosen);
}

TEST_F(CollectionWidgetTest, TheDescriptionShowsOnlyWithText) {
    auto* description = widget.findChild<QLabel*>("description");
    widget.setDescription(QString());
    EXPECT_FALSE(description->isVisible());
    widget.setDescription(QStringLiteral("words"));
    EXPECT_TRUE(description->isVisible());
}

TEST_F(CollectionWidgetTest, AGrabShowsTheItemPictures) {
    clickRow(0);
    settle();
    const QImage grab = widget.collectionView()->viewport()->grab().toImage();
    int checked = 0;
    for (const EditorCollection::CollectionItemBase* item : scene()->currentItems()) {
        const QRect shown = widget.collectionView()->mapFromScene(item->sceneBoundingRect()).boundingRect();
        if (!grab.rect().contains(shown))
            continue;
        const QImage preview = item->preview().toImage();
        ASSERT_FALSE(preview.isNull()) << item->tag();
        // The picture's colours reach the grab inside the item's area.
        std::set<QRgb> colours;
        for (int y = shown.top(); y < shown.top() + 60; y += 3)
            for (int x = shown.left(); x <= shown.right(); x += 3)
                colours.insert(grab.pixel(x, y));
        EXPECT_GT(colours.size(), 3u) << item->tag();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(CollectionWidgetTest, CollapsingTheFiltersNarrowsTheBoxToNothing) {
    auto* box = widget.findChild<QWidget*>("filtersBox");
    widget.setFiltersBlockWidth(120);
    EXPECT_EQ(box->maximumWidth(), 120);
    QTest::mouseClick(widget.findChild<QToolButton*>("switchFilters"), Qt::LeftButton);
    TestSupport::pumpUntil([&] { return box->maximumWidth() == 0; });
    ASSERT_EQ(box->maximumWidth(), 0);
    EXPECT_EQ(widget.findChild<QToolButton*>("switchFilters")->property("styleHint").toString(), "show");
    widget.setFiltersBlockWidth(100);
    EXPECT_EQ(box->maximumWidth(), 0);
    QTest::mouseClick(widget.findChild<QToolButton*>("switchFilters"), Qt::LeftButton);
    TestSupport::pumpUntil([&] { return box->maximumWidth() == 100; });
    ASSERT_EQ(box->maximumWidth(), 100);
}

// The switch button and its frame are hovered together: the mouse over the
// frame above the button shows the button's :hover look, and leaving the
// frame shows neither.
TEST_F(CollectionWidgetTest, TheSwitchButtonAndItsFrameAreHoveredTogether) {
    auto* button = widget.findChild<QToolButton*>("switchFilters");
    auto* frame = widget.findChild<QFrame*>("switchFiltersFrame");
    const QColor hovered(200, 0, 0);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: white; }"
                                         "QToolButton:hover { background: rgb(200, 0, 0); }"));
    const auto buttonColour = [button] {
        return button->grab().toImage().pixelColor(button->width() / 2, button->height() / 2);
    };
    ASSERT_GT(button->y(), 4) << "the frame reaches above the button";

    QTest::mouseMove(frame, QPoint(frame->width() / 2, 2));
    EXPECT_TRUE(button->testAttribute(Qt::WA_UnderMouse));
    EXPECT_EQ(buttonColour(), hovered);

    QTest::mouseMove(widget.collectionView()->viewport(), QPoint(5, 5));
    EXPECT_FALSE(button->testAttribute(Qt::WA_UnderMouse));
    EXPECT_FALSE(frame->testAttribute(Qt::WA_UnderMouse));
    EXPECT_NE(buttonColour(), hovered);
}

// A right click on an item opens the menu that the context-menu handlers
// fill for it; one beside the items opens none.
TEST_F(CollectionWidgetTest, ARightClickOnAnItemOpensItsMenu) {
    EditorCollection::ContextMenuController menus;
    QGraphicsView* view = widget.collectionView();
    const auto rightClick = [&](const QPoint& at) {
        QStringList texts;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = true;
                for (const QAction* action : menu->actions())
                    texts << action->text();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        QCoreApplication::processEvents();
        return std::make_pair(shown, texts);
    };

    const EditorCollection::CollectionItemBase* item = scene()->currentItems().value(0);
    ASSERT_NE(item, nullptr);
    const auto [shown, texts] = rightClick(view->mapFromScene(item->sceneBoundingRect().center()));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(texts.contains(EditorCollection::ContextMenuController::actionText(1))) << texts.join(", ").toStdString();

    const QPoint beside(view->viewport()->width() - 2, view->viewport()->height() - 2);
    ASSERT_TRUE(view->itemAt(beside) == nullptr) << "the corner holds no item";
    EXPECT_FALSE(rightClick(beside).first);
}

}  // namespace
