// The names that the effects and transitions pages show, as a user reads
// them with the program's own catalogue of texts: every item of every
// category and every category in words, each name whole or cut at its end
// with an ellipsis within its tile, and no preview a blank picture.
#include "MainWindowFixture.h"

#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/EditorCollection/Controller.h>
#include <logic/Effect/Registrator.h>
#include <logic/Transition/Registrator.h>

#include <interface/Effect/Object.h>
#include <interface/Transition/Object.h>

#include <appshell/LookAndFeelManager.h>
#include <appshell/StyleSheets.h>
#include <basekit/ioPath.h>

#include <EventLoop.h>

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QListView>

#include <memory>
#include <set>
#include <string>

namespace MainWindowTests {
namespace {

using namespace EditorCollection;

const QChar ellipsis(0x2026);

// A key that is words already: words with spaces, a single word or an
// abbreviation.
bool isWords(const std::string& key) {
    static const QRegularExpression words(QStringLiteral("^([A-Z][a-z]+|[A-Z]+|.* .*)$"));
    return words.match(QString::fromStdString(key)).hasMatch();
}

// The spread of grey levels of a picture: 0 for one flat colour.
int spread(const QImage& picture) {
    int lowest = 255, highest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
        }
    return highest - lowest;
}

class CatalogueNamesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        look = std::make_unique<Korvel::App::LookAndFeelManager>(Korvel::ioPath(KORVEL_RESOURCES), "ThemeName",
                                                                  std::vector<std::string>{"ProductResources"},
                                                                  std::vector<std::string>{});
        look->Load("en_US", "Default");
        dropWindow();
        transitionCollections = std::make_unique<Controller<Transition::Object>>();
        effectCollections = std::make_unique<Controller<Effect::Object>>();
        makeWindow();
        Korvel::App::ApplyStyleSheet();
        Transition::Registrator().registerTransitions();
        Effect::Registrator().registerVideoEffects();
    }

    void TearDown() override {
        if (window)
            dropWindow();
        effectCollections.reset();
        transitionCollections.reset();
        look.reset();
        qApp->setStyleSheet(QString());
        MainWindowFixture::TearDown();
    }

    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }

    // Clicks every category of the page in turn and checks its name and the
    // names of its items; gives the tags seen.
    std::set<std::string> checkEveryCategory(CollectionWidget* page) {
        std::set<std::string> seen;
        QListView* list = page->categoryList();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const std::string category = page->selectedCategory();
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
            const QString shown = index.data(Qt::DisplayRole).toString();
            SCOPED_TRACE(shown.toStdString());
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_FALSE(shown.contains(QLatin1Char('_'))) << "a raw key";
            EXPECT_FALSE(shown.startsWith(QLatin1String("category"))) << "a raw key";
            if (page->selectedCategory().empty() || page->selectedCategory() == category)
                continue;  // "All", "Favorites" or a row that selects nothing new
            const QList<CollectionItemBase*> items = placedItems(page);
            EXPECT_FALSE(items.isEmpty());
            for (const CollectionItemBase* item : items) {
                seen.insert(item->tag());
                checkName(*item);
            }
        }
        return seen;
    }

    static void checkName(const CollectionItemBase& item) {
        const std::string key = item.tag();
        SCOPED_TRACE(key);
        const QString name = item.name();
        const QString shown = item.shownName();
        if (!isWords(key)) {
            EXPECT_NE(name.toStdString(), key) << "the raw key is shown";
        }
        EXPECT_FALSE(name.contains(QLatin1Char('_')));
        const QFontMetrics metrics(item.scene()->font());
        const QStringList lines = shown.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), item.previewSize().width()) << line.toStdString();
        // Whole, or its beginning cut at the end with an ellipsis.
        QString joined = lines.join(QLatin1Char(' '));
        if (joined.endsWith(ellipsis)) {
            joined.chop(1);
            QString squeezed = name;
            EXPECT_TRUE(squeezed.remove(QLatin1Char(' ')).startsWith(joined.remove(QLatin1Char(' '))))
                << shown.toStdString();
        } else {
            EXPECT_EQ(joined.simplified().remove(QLatin1Char(' ')), QString(name).remove(QLatin1Char(' ')))
                << shown.toStdString();
        }
    }

    // The grab of the item's preview on its page.
    QImage grabPreview(CollectionWidget* page, const std::string& tag) {
        for (int row = 0; row < page->categoryList()->model()->rowCount(); ++row) {
            QListView* list = page->categoryList();
            const QModelIndex index = list->model()->index(row, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
            if (page->selectedCategory().empty())
                continue;
            for (CollectionItemBase* item : placedItems(page))
                if (item->tag() == tag) {
                    CollectionView* view = page->collectionView();
                    view->ensureVisible(item, 0, 0);
                    TestSupport::settle();
                    const QRect shown = view->mapFromScene(item->mapToScene(QRectF(QPointF(), item->previewSize())))
                                            .boundingRect()
                                            .adjusted(2, 2, -2, -2);
                    return view->viewport()->grab(shown).toImage();
                }
        }
        return {};
    }

    std::unique_ptr<Korvel::App::LookAndFeelManager> look;
    std::unique_ptr<Controller<Transition::Object>> transitionCollections;
    std::unique_ptr<Controller<Effect::Object>> effectCollections;
};

TEST_F(CatalogueNamesTest, EveryEffectTransitionAndCategoryShowsItsNameInWords) {
    workspace()->gotoEffectsPage();
    auto* effects = workspace()->findChild<CollectionWidget*>(QStringLiteral("effectsCollection"));
    ASSERT_TRUE(effects);
    const std::set<std::string> effectTags = checkEveryCategory(effects);
    EXPECT_GE(effectTags.size(), 160u) << "the whole video catalogue";
    EXPECT_TRUE(effectTags.count("CameraShake"));

    workspace()->gotoTransitionsPage();
    auto* transitions = workspace()->findChild<CollectionWidget*>(QStringLiteral("transitionCollection"));
    ASSERT_TRUE(transitions);
    const std::set<std::string> transitionTags = checkEveryCategory(transitions);
    EXPECT_GE(transitionTags.size(), 100u) << "the whole transition catalogue";
    EXPECT_TRUE(transitionTags.count("MatrixSmallBlocksSmooth"));
}

TEST_F(CatalogueNamesTest, NamesReadAsWordsAndALongOneEndsInAnEllipsis) {
    workspace()->gotoEffectsPage();
    auto* effects = workspace()->findChild<CollectionWidget*>(QStringLiteral("effectsCollection"));
    ASSERT_TRUE(effects);
    const QList<CollectionItemBase*> items = placedItems(effects);
    ASSERT_FALSE(items.isEmpty());
    std::map<std::string, QString> names;
    for (int row = 0; row < effects->categoryList()->model()->rowCount(); ++row) {
        QListView* list = effects->categoryList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
        if (effects->selectedCategory().empty())
            continue;  // "All" or "Favorites"
        for (CollectionItemBase* item : placedItems(effects))
            names[item->tag()] = item->shownName().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    EXPECT_EQ(names["CameraShake"], QStringLiteral("Camera Shake"));
    EXPECT_EQ(names["PopArt4Tiles"], QStringLiteral("Pop Art, 4 Tiles"));

    // One word longer than two lines of the tile.
    CollectionItemBase* item = items.first();
    item->setNameTag("Supercalifragilisticexpialidociouslyextraordinarilylong");
    const QStringList lines = item->shownName().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QStringLiteral("Supercalifragilisticexpialidociouslyextraordinarilylong").startsWith(lines[0]));
    EXPECT_TRUE(lines[1].endsWith(ellipsis)) << lines[1].toStdString();
    EXPECT_FALSE(lines[1].startsWith(ellipsis));
}

TEST_F(CatalogueNamesTest, TheHalftoneColourAndFadeThroughBlackPreviewsShowAPicture) {
    workspace()->gotoEffectsPage();
    auto* effects = workspace()->findChild<CollectionWidget*>(QStringLiteral("effectsCollection"));
    ASSERT_TRUE(effects);
    const QImage halftone = grabPreview(effects, "HalfToneColour");
    ASSERT_FALSE(halftone.isNull());
    EXPECT_GT(spread(halftone), 60) << "a picture, not one flat colour";

    workspace()->gotoTransitionsPage();
    auto* transitions = workspace()->findChild<CollectionWidget*>(QStringLiteral("transitionCollection"));
    ASSERT_TRUE(transitions);
    const QImage fade = grabPreview(transitions, "FadeInFadeOut");
    ASSERT_FALSE(fade.isNull());
    EXPECT_GT(spread(fade), 40) << "a picture, not one flat colour";
}

}  // namespace
}  // namespace MainWindowTests
