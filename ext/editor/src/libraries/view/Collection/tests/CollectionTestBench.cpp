#include "CollectionTestBench.h"

#include "view/Collection/CollectionItemBase.h"

#include <appshell/Application.h>
#include <appshell/SettingsManager.h>
#include <settings/Settings.h>

#include <QtTest/QTest>

#include <EventLoop.h>

TestScene::TestScene(CollectionView* view, const QString& name)
    : EditorCollection::CollectionSceneBase(view, name, view, nullptr) {}

void TestScene::updateDescription() { ++descriptions; }

namespace {

QPixmap filled(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

}  // namespace

void applyTestLook(CollectionView& view) {
    view.setPreviewWidth(80);
    view.setPreviewHeight(60);
    view.setTextStrings(2);
    view.setTextSpacing(4);
    view.setHorisontalSpacing(10);
    view.setVerticalSpacing(12);
    view.setCMarginLeft(5);
    view.setCMarginTop(6);
    view.setCMarginRight(7);
    view.setCMarginBottom(8);
    view.setTextNormalColor(Qt::gray);
    view.setTextHoverColor(Qt::white);
    view.setTextPressedColor(Qt::yellow);
    view.setFavIconNormal(filled(Qt::darkRed));
    view.setFavIconHover(filled(Qt::red));
    view.setFavIconActive(filled(Qt::magenta));
    view.setFavIconWidth(16);
    view.setFavIconHeight(16);
    view.setFavIconMarginH(2);
    view.setFavIconMarginV(2);
    view.setRemoveIconNormal(filled(Qt::darkBlue));
    view.setRemoveIconHover(filled(Qt::blue));
    view.setRemoveIconActive(filled(Qt::cyan));
    view.setRemoveIconWidth(16);
    view.setRemoveIconHeight(16);
    view.setRemoveIconMarginH(60);
    view.setRemoveIconMarginV(2);
    view.setNewItemPixmap(filled(Qt::green));
    view.setNewItemWidth(12);
    view.setNewItemHeight(10);
}

CollectionTestBench::CollectionTestBench() : view(std::make_unique<CollectionView>()) {
    applyTestLook(*view);
    view->resize(400, 300);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    recreateScene();
}

CollectionTestBench::~CollectionTestBench() { scene.reset(); }

void CollectionTestBench::recreateScene() {
    scene.reset();
    scene = std::make_unique<TestScene>(view.get(), QStringLiteral("Effects"));
}

EditorCollection::CollectionItemBase* CollectionTestBench::add(const std::string& name, int status,
                                                               const std::set<std::string>& categories) {
    auto* item = new EditorCollection::CollectionItemBase(view.get());
    item->setNameTag(name);
    item->setStatus(status);
    scene->addCollectionItem(item, categories);
    return item;
}

void CollectionTestBench::settle() {
    // The sort runs from the event loop and places every shown item in the
    // grid, away from the origin where new items sit.
    const auto placed = [this] {
        for (const EditorCollection::CollectionItemBase* item : scene->currentItems())
            if (item->pos() == QPointF(0, 0))
                return false;
        return true;
    };
    EXPECT_TRUE(TestSupport::pumpUntil(placed));
}

std::vector<std::string> CollectionTestBench::visibleTags() const {
    std::vector<std::string> tags;
    for (const EditorCollection::CollectionItemBase* item : scene->currentItems())
        tags.push_back(item->tag());
    return tags;
}

QPoint CollectionTestBench::viewportPoint(const QGraphicsItem* item) const {
    return view->mapFromScene(item->mapToScene(item->boundingRect().center()));
}

QStringList CollectionTestBench::storedFavorites() const {
    // Read as a new process would: through a store that loads the file now.
    auto& application = Korvel::App::Application::instance();
    const auto running = application.GetSettingsManager();
    application.SetSettingsManager(std::make_shared<Korvel::App::SettingsManager>(sandbox.globalStoreFile()));
    const QStringList stored = Settings::favoriteItems(QStringLiteral("Effects"));
    application.SetSettingsManager(running);
    return stored;
}
