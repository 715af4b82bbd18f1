// The collection pages preview the item the user clicks: the workspace over
// the real collection and preview controllers, the player's six preview
// providers handed to it as the main window does, and the player's list of
// composition providers. A click on a tile of a shown page points that
// page's preview, and only it, at the clicked item, and the player shows it.
#include "PreviewTestSupport.h"

#include "../WorkspaceWidget.h"

#include <SettingsSandbox.h>

#include <logic/EditorCollection/Controller.h>
#include <logic/Preview/SamplePictures.h>
#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionItemPromo.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionScenes.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidgets.h>
#include <widgets/PreviewProviders/PlayerProviderList.h>
#include <widgets/PreviewProviders/PreviewProviders.h>

#include <appshell/Application.h>
#include <appshell/LinksManager.h>
#include <basekit/ioPath.h>
#include <engine/effects/SettingsEffectFlip.h>

#include <interface/CompositionProvider/Registrator.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Transition/Id.h>
#include <interface/Types/Image.h>

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EditorCollection;

template <class T>
using Items = std::map<std::string, const T*>;

const char* const testCategory = "category_test";
// In display order; the test clicks the last, never the first.
const std::vector<std::string> tags = {"Alpha", "Bravo", "Charlie"};

QImage thumbnail() {
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

template <class T>
T* make() {
    return new T;
}
template <>
Transition::Object* make<Transition::Object>() {
    return new Transition::Object(Transition::Id::Crossfade);
}
template <>
Effect::Object* make<Effect::Object>() {
    return new ClipTest::TestEffect("Flip", 0);
}

// Registers one item of kind T per tag, the collection's only category, with
// the status bits given, and returns them by tag. `fill` completes each
// item once it has its tag. The collection owns them.
template <class T>
Items<T> registerItems(const std::string& collectionId, const std::vector<std::string>& names, int status = 3,
                       const std::string& category = testCategory, const std::function<void(T&)>& fill = {}) {
    PubSub::publish(RegisterCategoriesRequest<T>(collectionId, {category}, category));
    Items<T> items;
    for (const std::string& name : names) {
        T* item = make<T>();
        item->tag = name;
        if (fill)
            fill(*item);
        PubSub::publish(RegisterItemRequest<T>(collectionId, item, new Types::Image(thumbnail()), {category}, status));
        items[name] = item;
    }
    return items;
}

// The tag of the item the preview shows: "none" without a target, "another
// object" for a target that is not one of the items.
template <class T>
std::string previewed(const PreviewProvider<T>& provider, const Items<T>& items) {
    const Preview::Object<T>* preview = provider.preview();
    if (!preview || !preview->target)
        return "none";
    for (const auto& [tag, item] : items)
        if (item == preview->target)
            return tag;
    return "another object";
}

template <class T>
bool picturesOpened(const PreviewProvider<T>& provider) {
    return provider.preview() && TestSupport::pumpUntil([&provider] {
               const auto& files = provider.preview()->files;
               return std::all_of(files.begin(), files.end(), [](const Media::File* f) { return f->isOpened; });
           });
}

// The player's six previews, made as the main window makes them.
struct Providers {
    TransitionPreviewProvider transition;
    TitlePreviewProvider title;
    CalloutPreviewProvider callout;
    CalloutPreviewProvider sticker;
    EffectPreviewProvider effect;
    ImportPreviewProvider import;

    // Which previews have a target: transition, title, callout, sticker, effect, import.
    std::string targeted() const {
        std::string shown;
        shown += transition.preview()->target ? 'T' : '-';
        shown += title.preview()->target ? 'i' : '-';
        shown += callout.preview()->target ? 'c' : '-';
        shown += sticker.preview()->target ? 's' : '-';
        shown += effect.preview()->target ? 'E' : '-';
        shown += import.preview()->target ? 'I' : '-';
        return shown;
    }
    bool opened() const {
        return picturesOpened(transition) && picturesOpened(title) && picturesOpened(callout) &&
               picturesOpened(sticker) && picturesOpened(effect) && picturesOpened(import);
    }
};

// One collection page with its registered items, as the test sees it.
struct Page {
    CollectionWidget* widget = nullptr;
    const CompositionProvider* provider = nullptr;
    // The tag of the item its preview shows (see `previewed`).
    std::function<std::string()> previewed;
};

class WorkspacePreviewsTest : public PreviewTest::Fixture {
protected:
    WorkspacePreviewsTest() {
        // The providers read their sample pictures from the resources.
        Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath(resources.path().toStdString()));
        EXPECT_TRUE(Preview::writeSamplePictures().empty());
        chain.catalogue.entries["Flip"] = {[] { return new Korvel::Proc::SettingsEffectFlip(true, false); }, "DEFAULT"};
        // The sample video page's promotion tile shows with its link.
        QSettings links(resources.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
        links.setValue(QStringLiteral("Links/STOCK_VIDEO_URL_import"), QStringLiteral("https://video.example.org/try"));
        links.sync();
        Korvel::App::Application::instance().SetLinksManager(
            std::make_shared<Korvel::App::LinksManager>(links.fileName()));
        CompositionProviderRegistrator(&project, true);
        player.useDefaultProvider();
        providers = std::make_unique<Providers>();
        workspace = std::make_unique<WorkspaceWidget>();
        workspace->setTransitionPreview(providers->transition.preview());
        workspace->setTitlePreview(providers->title.preview());
        workspace->setCalloutPreview(providers->callout.preview());
        workspace->setStickerPreview(providers->sticker.preview());
        workspace->setEffectPreview(providers->effect.preview());
        workspace->setImportPreview(providers->import.preview());
        workspace->resize(1000, 700);
        workspace->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
        EXPECT_TRUE(providers->opened());
    }
    ~WorkspacePreviewsTest() override {
        workspace.reset();
        providers.reset();
        Korvel::App::Application::instance().SetLinksManager(nullptr);
        Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath());
    }

public:
    // Registers the test's items in the collection of a page and
    // describes that page.
    template <class T, class Widget, class Provider>
    Page registerPage(const char* name, const std::string& collectionId, Provider Providers::*member) {
        const PreviewProvider<T>& provider = providers.get()->*member;
        const Items<T> items = registerItems<T>(collectionId, tags);
        auto* widget = workspace->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return {widget, &provider, [&provider, items] { return previewed(provider, items); }};
    }

protected:
    // The shown tile of `tag` on the page, once laid out.
    static CollectionItemBase* tile(const CollectionWidget* widget, const std::string& tag) {
        CollectionItemBase* found = nullptr;
        TestSupport::pumpUntil([&] {
            for (CollectionItemBase* item : widget->scene()->currentItems())
                if (item->tag() == tag && item->isVisible())
                    found = item;
            return found != nullptr;
        });
        return found;
    }
    // A left click in the middle of the tile's picture, on the page's view.
    static void click(const CollectionWidget* widget, CollectionItemBase* item) {
        ASSERT_NE(item, nullptr);
        // The grid is sorted and laid out by deferred calls.
        TestSupport::settle();
        CollectionView* view = widget->collectionView();
        view->ensureVisible(item, 0, 0);
        const QSize picture = item->previewSize();
        const QPointF centre = item->mapToScene(QPointF(picture.width() / 2.0, picture.height() / 2.0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(centre));
    }

    QTemporaryDir resources;
    SettingsSandbox sandbox;
    Controller<Transition::Object> transitionCollections;
    Controller<Overlay::Preset> overlayCollections;
    Controller<Effect::Object> effectCollections;
    Controller<Import::Object> importCollections;
    // The player's side: the project's composition is its default.
    PlayerProviderList player;
    CompositionProvider project;
    std::unique_ptr<Providers> providers;
    std::unique_ptr<WorkspaceWidget> workspace;
};

struct PageRow {
    const char* name;
    void (WorkspaceWidget::*go)();
    // Registers the page's items and describes the page.
    std::function<Page(WorkspacePreviewsTest&)> make;
    const char* targeted;
};

template <class T, class Widget, class Provider>
std::function<Page(WorkspacePreviewsTest&)> pageOf(const char* widget, const std::string& collectionId,
                                                   Provider Providers::*provider) {
    return [=](WorkspacePreviewsTest& test) { return test.registerPage<T, Widget>(widget, collectionId, provider); };
}

class WorkspacePreviewsPageTest : public WorkspacePreviewsTest, public testing::WithParamInterface<PageRow> {};

TEST_P(WorkspacePreviewsPageTest, AClickedTilePreviewsThatItemOnThePlayer) {
    const PageRow& row = GetParam();
    const Page page = row.make(*this);
    ASSERT_NE(page.widget, nullptr);
    (workspace.get()->*row.go)();
    ASSERT_TRUE(page.widget->isVisible());
    CollectionItemBase* charlie = tile(page.widget, "Charlie");
    ASSERT_NE(charlie, nullptr);
    ASSERT_NE(page.widget->scene()->currentItems().first(), charlie) << "not the first tile";
    EXPECT_EQ(page.previewed(), "none");

    click(page.widget, charlie);
    EXPECT_EQ(page.previewed(), "Charlie");
    EXPECT_EQ(providers->targeted(), row.targeted) << "only this page's preview";
    ASSERT_NE(page.provider->composition(), nullptr);
    EXPECT_EQ(player.current(), page.provider) << "the player shows the preview";

    click(page.widget, tile(page.widget, "Bravo"));
    EXPECT_EQ(page.previewed(), "Bravo");
    EXPECT_EQ(player.current(), page.provider);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WorkspacePreviewsPageTest,
    testing::Values(
        PageRow{
            "transitions", &WorkspaceWidget::gotoTransitionsPage,
            pageOf<Transition::Object, TransitionCollectionWidget>("transitionCollection", CollectionID::TRANSITIONS,
                                                                   &Providers::transition),
            "T-----"},
        PageRow{
            "titles", &WorkspaceWidget::gotoTitlesPage,
            pageOf<Overlay::Preset, TitleCollectionWidget>("tileCollection", CollectionID::TITLES, &Providers::title),
            "-i----"},
        PageRow{"callouts", &WorkspaceWidget::gotoCalloutsPage,
                pageOf<Overlay::Preset, CalloutCollectionWidget>("calloutCollection", CollectionID::CALLOUTS,
                                                                 &Providers::callout),
                "--c---"},
        PageRow{"stickers", &WorkspaceWidget::gotoStickersPage,
                pageOf<Overlay::Preset, StickerCollectionWidget>("stickerCollection", CollectionID::STICKERS,
                                                                 &Providers::sticker),
                "---s--"},
        PageRow{"effects", &WorkspaceWidget::gotoEffectsPage,
                pageOf<Effect::Object, EffectCollectionWidget>("effectsCollection", CollectionID::EFFECTS_VIDEO,
                                                               &Providers::effect),
                "----E-"}),
    [](const testing::TestParamInfo<PageRow>& info) { return std::string(info.param.name); });

// The import page: its first tile is the category's promotion tile, which
// previews nothing; the clicked sample's own picture shows on the player.
TEST_F(WorkspacePreviewsTest, AClickedSampleShowsItsOwnPictureOnThePlayer) {
    const std::map<std::string, QColor> colours = {
        {"Alpha", QColor(220, 30, 30)}, {"Bravo", QColor(30, 200, 30)}, {"Charlie", QColor(30, 30, 220)}};
    const Items<Import::Object> samples =
        registerItems<Import::Object>(CollectionID::IMPORTS, tags, 3, "sample_video", [&](Import::Object& sample) {
            sample.kind = 2;
            sample.location = PreviewTest::picture("sample_" + sample.tag, colours.at(sample.tag));
        });
    auto* widget = workspace->findChild<CollectionWidget*>(QStringLiteral("addMediaCollection"));
    ASSERT_NE(widget, nullptr);
    workspace->gotoAddMediaPage();
    ASSERT_TRUE(TestSupport::pumpUntil([widget] { return widget->selectedCategory() == "sample_video"; }));
    CollectionItemBase* charlie = tile(widget, "Charlie");
    ASSERT_NE(charlie, nullptr);
    CollectionItemBase* first = widget->scene()->currentItems().first();
    ASSERT_NE(dynamic_cast<CollectionItemPromo*>(first), nullptr) << "the promotion tile leads";

    click(widget, first);
    EXPECT_EQ(previewed(providers->import, samples), "none");
    click(widget, charlie);
    EXPECT_EQ(previewed(providers->import, samples), "Charlie");
    EXPECT_EQ(providers->targeted(), "-----I");
    ASSERT_EQ(player.current(), &providers->import);

    const auto* engine = imports.engines().at(providers->import.preview());
    ASSERT_TRUE(TestSupport::pumpUntil([engine] { return engine->currentFile() && engine->currentFile()->isOpened; }));
    const PreviewTest::VideoObject* stream = play(player.current()->composition());
    ASSERT_NE(stream, nullptr);
    const QColor shown = at(stream, 1000);
    EXPECT_TRUE(PreviewTest::near(shown, colours.at("Charlie"))) << PreviewTest::name(shown);
    stop(stream);
}

// Overlay presets with the status bits given: bit 1 lets an item be previewed.
class WorkspacePreviewsTitleTest : public WorkspacePreviewsTest {
protected:
    WorkspacePreviewsTitleTest() {
        titles = registerItems<Overlay::Preset>(CollectionID::TITLES, tags);
        const Items<Overlay::Preset> fixed = registerItems<Overlay::Preset>(CollectionID::TITLES, {"Delta"}, 4);
        titles.insert(fixed.begin(), fixed.end());
        widget = workspace->findChild<TitleCollectionWidget*>(QStringLiteral("tileCollection"));
        workspace->gotoTitlesPage();
    }
    std::string shown() const { return previewed(providers->title, titles); }

    Items<Overlay::Preset> titles;
    TitleCollectionWidget* widget = nullptr;
};

TEST_F(WorkspacePreviewsTitleTest, AnItemThatCannotBePreviewedLeavesThePreview) {
    click(widget, tile(widget, "Bravo"));
    ASSERT_EQ(shown(), "Bravo");
    click(widget, tile(widget, "Delta"));
    EXPECT_EQ(shown(), "Bravo");
    EXPECT_EQ(player.current(), &providers->title);
}

TEST_F(WorkspacePreviewsTitleTest, RemovingThePreviewedItemEndsThePreview) {
    click(widget, tile(widget, "Charlie"));
    ASSERT_EQ(shown(), "Charlie");
    widget->titleScene()->removeEntry(titles.at("Alpha"));
    EXPECT_EQ(shown(), "Charlie") << "another item went";
    EXPECT_EQ(player.current(), &providers->title);

    widget->titleScene()->removeEntry(titles.at("Charlie"));
    EXPECT_EQ(providers->title.preview()->target, nullptr);
    EXPECT_EQ(providers->title.composition(), nullptr);
    EXPECT_EQ(player.current(), &project) << "back to the project";
}

TEST_F(WorkspacePreviewsTitleTest, APageWhosePreviewEndedPreviewsNothing) {
    providers.reset();
    click(widget, tile(widget, "Charlie"));
    EXPECT_EQ(player.current(), &project) << "nothing to show";
}

}  // namespace
