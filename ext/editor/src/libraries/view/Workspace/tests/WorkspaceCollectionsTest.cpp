// The collection pages of the workspace over the real collection
// controllers: the catalogues registered after the workspace was built show
// in each page's grid, and the import page shows the adding buttons for the
// user's own files.
#include "../WorkspaceWidget.h"

#include <SettingsSandbox.h>

#include <logic/EditorCollection/Controller.h>
#include <logic/Effect/Registrator.h>
#include <logic/Transition/Registrator.h>
#include <view/Collection/CategoryRoles.h>
#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/ImportCollectionWidget.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <gtest/gtest.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>

#include <string>

namespace {

using namespace EditorCollection;

// Registers one item of kind T in a collection under one category.
template <class T>
void registerOne(const std::string& collectionId, const std::string& tag, const std::string& category) {
    PubSub::publish(RegisterCategoriesRequest<T>(collectionId, {category}, category));
    auto* item = new T;
    item->tag = tag;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    PubSub::publish(RegisterItemRequest<T>(collectionId, item, new Types::Image(picture), {category}, 3));
}

class WorkspaceCollectionsTest : public ::testing::Test {
protected:
    WorkspaceCollectionsTest() {
        workspace.resize(1000, 700);
        workspace.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&workspace));
        transitions.registerTransitions();
        effects.registerVideoEffects();
        registerOne<Overlay::Preset>(CollectionID::TITLES, "Plain title", "category_basic");
        registerOne<Overlay::Preset>(CollectionID::CALLOUTS, "Arrow", "category_sketch");
        registerOne<Overlay::Preset>(CollectionID::STICKERS, "Balloon", "category_summer");
        PubSub::publish(RegisterCategoriesRequest<Import::Object>(CollectionID::IMPORTS,
                                                                  {"user_files", "sample_video"}, "sample_video"));
        registerOne<Import::Object>(CollectionID::IMPORTS, "Sea", "sample_video");
    }

    CollectionWidget* collection(const char* name) const {
        return workspace.findChild<CollectionWidget*>(QString::fromLatin1(name));
    }

    SettingsSandbox sandbox;
    Controller<Transition::Object> transitionCollections;
    Controller<Overlay::Preset> overlayCollections;
    Controller<Effect::Object> effectCollections;
    Controller<Import::Object> importCollections;
    WorkspaceWidget workspace;
    Transition::Registrator transitions;
    Effect::Registrator effects;
};

TEST_F(WorkspaceCollectionsTest, EveryCollectionPageShowsItsRegisteredItems) {
    const struct {
        const char* name;
        const char* tutorialId;
    } pages[] = {
        {"transitionCollection", "transitionCollectionWidget"},
        {"tileCollection", "titleCollectionWidget"},
        {"calloutCollection", "calloutCollectionWidget"},
        {"stickerCollection", "stickerCollectionWidget"},
        {"effectsCollection", "effectCollectionWidget"},
        {"addMediaCollection", ""},
    };
    for (const auto& page : pages) {
        CollectionWidget* widget = collection(page.name);
        ASSERT_NE(widget, nullptr) << page.name;
        ASSERT_NE(widget->scene(), nullptr) << page.name;
        EXPECT_EQ(widget->scene()->parent(), widget->collectionView()) << page.name;
        EXPECT_EQ(widget->collectionView()->property("tutorialID").toString(), page.tutorialId);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !widget->scene()->currentItems().isEmpty(); })) << page.name;
        EXPECT_FALSE(widget->selectedCategory().empty()) << page.name;
    }
    EXPECT_EQ(collection("tileCollection")->scene()->currentItems().first()->tag(), "Plain title");
}

TEST_F(WorkspaceCollectionsTest, TheUsersFilesCategoryShowsTheAddingButtons) {
    auto* imports = workspace.findChild<ImportCollectionWidget*>(QStringLiteral("addMediaCollection"));
    ASSERT_NE(imports, nullptr);
    QListView* list = imports->categoryList();
    ASSERT_EQ(list->model()->rowCount(), 2);  // no "All" row
    auto* stack = imports->findChild<QStackedWidget*>(QStringLiteral("widgetStack"));
    auto* buttons = workspace.findChild<QWidget*>(QStringLiteral("addMediaWidget"));
    EXPECT_EQ(stack->currentWidget()->objectName(), "collectionPage");

    workspace.gotoAddMediaPage();
    const QModelIndex userFiles = list->model()->index(0, 0);
    ASSERT_EQ(userFiles.data(CategoryKeyRole).toString(), "user_files");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(userFiles).center());
    EXPECT_EQ(stack->currentWidget(), buttons);
    EXPECT_TRUE(buttons->isVisible());

    const QModelIndex samples = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(samples).center());
    EXPECT_EQ(stack->currentWidget()->objectName(), "collectionPage");
    EXPECT_FALSE(buttons->isVisible());
}

}  // namespace
