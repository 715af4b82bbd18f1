// Saving an edited title as the user's own: stored as a bundle, named
// uniquely, listed at once, and failures reported as what they are.
#include "CollectionStandIn.h"
#include "StockSandbox.h"

#include <overlays/UserPresets.h>

#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <logic/PersistentCollection/PersistentItemController.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class UserPresetsTest : public testing::Test {
public:
    UserPresetsTest() {
        source.type = 1;
        source.scriptId = "Simple1";
        source.scriptSpeed = 1.5;
        source.tag = "SavingSource";
        source.description = "Desc SavingSource";
        for (int type : {1, 2}) {
            Overlay::Item item;
            item.type = type;
            item.text = type == 1 ? "<p>Hello</p>" : "<svg/>";
            item.scriptRole = "MainTitle";
            source.items.push_back(item);
        }
        Translator::registerTranslation("SavingSource", Types::String("Opening"));
    }

    // Adds a title to the collection, shown under `name`.
    const Overlay::Preset* title(const std::string& tag, const QString& name, const Types::Image* preview = nullptr) {
        auto* preset = new Overlay::Preset(source);
        preset->tag = tag;
        Translator::registerTranslation(tag, Types::String(name));
        PubSub::publish(EditorCollection::RegisterItemRequest<Overlay::Preset>("Title", preset, preview,
                                                                               {"category_basic"}, 7));
        return preset;
    }

    // The shown names of the user's titles, in collection order.
    Strings userNames() const {
        Strings names;
        for (const std::string& tag : collection.tags("Title", "category_my_titles"))
            names.push_back(Translator::translate(tag).toStdString());
        return names;
    }

    QStringList savedFolders() const {
        return QDir(Settings::userOverlaysPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    StockSandbox sandbox;
    EditorCollection::PersistentItemController<Overlay::Preset> saved{Settings::userOverlaysPath(),
                                                                      sandbox.settings().makeFolder("downloads")};
    CollectionStandIn<Overlay::Preset> collection;
    Overlay::Preset source;
};

TEST_F(UserPresetsTest, SavingATitleTwiceGivesTwoDistinctNamesBothListedAtOnce) {
    auto* preview = new Types::Image(QImage(6, 3, QImage::Format_ARGB32));
    preview->fill(Qt::red);
    title("SavingSource", "Opening", preview);

    ASSERT_EQ(Overlay::saveUserPreset(&source, QString()), Overlay::SaveOutcome::Saved);
    EXPECT_EQ(userNames(), (Strings{"Opening_01"}));
    ASSERT_EQ(Overlay::saveUserPreset(&source, QString()), Overlay::SaveOutcome::Saved);
    EXPECT_EQ(userNames(), (Strings{"Opening_01", "Opening_02"})) << "the first keeps its name";

    const Strings tags = collection.tags("Title", "category_my_titles");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_NE(tags[0], tags[1]);
    EXPECT_EQ(savedFolders().size(), 2);
    for (const std::string& tag : tags) {
        EXPECT_EQ(tag.size(), 38u);
        EXPECT_EQ(tag.front(), '{');
        EXPECT_TRUE(savedFolders().contains(QString::fromStdString(tag))) << "the bundle is named after the tag";
        const Overlay::Preset* mine = collection.find("Title", tag);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(*mine, source);
        EXPECT_EQ(mine->type, 1);
        EXPECT_EQ(mine->description, "Desc SavingSource");
        const auto& titles = collection.collections.at("Title");
        EXPECT_EQ(titles.item2categories.at(mine), (std::set<std::string>{"category_my_titles"}));
        EXPECT_EQ(titles.item2status.at(mine), 15);
        const Types::Image* shown = titles.item2image.at(mine);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->size(), QSize(6, 3)) << "the source's preview";
        EXPECT_EQ(shown->pixel(0, 0), QColor(Qt::red).rgba());
    }
    ASSERT_EQ(collection.located.size(), 2u);
    EXPECT_EQ(collection.located[1]->tag, tags[1]) << "the new title is shown";
    EXPECT_EQ(source.tag, "SavingSource") << "the source is left alone";
    EXPECT_EQ(Translator::translate("SavingSource").toStdString(), "Opening");
}

TEST_F(UserPresetsTest, ATypedNameIsKeptWhileFreeAndNumberedWhenTaken) {
    title("SavingSource", "Opening");
    ASSERT_EQ(Overlay::saveUserPreset(&source, "Road trip"), Overlay::SaveOutcome::Saved);
    ASSERT_EQ(Overlay::saveUserPreset(&source, "Road trip"), Overlay::SaveOutcome::Saved);
    EXPECT_EQ(userNames(), (Strings{"Road trip", "Road trip_01"}));
}

TEST_F(UserPresetsTest, ASourceWithoutPreviewGetsAGraySquare) {
    title("SavingSource", "Opening");
    ASSERT_EQ(Overlay::saveUserPreset(&source, "Grey"), Overlay::SaveOutcome::Saved);
    const Overlay::Preset* mine = collection.find("Title", collection.tags("Title", "category_my_titles").at(0));
    const Types::Image* preview = collection.collections.at("Title").item2image.at(mine);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->size(), QSize(80, 80));
    EXPECT_EQ(preview->pixel(40, 40), QColor(Qt::gray).rgba());
}

TEST_F(UserPresetsTest, NextNameNumbersFromTheBaseOfATakenName) {
    int counter = 0;
    auto taken = [&](std::initializer_list<QString> names) {
        for (const QString& name : names)
            title("NextName" + std::to_string(counter++), name);
    };
    taken({"N", "N_01", "P_07", "Q", "R", "S"});
    for (int n = 1; n <= 9; ++n)
        taken({QStringLiteral("R_%1").arg(n, 2, 10, QLatin1Char('0'))});
    for (int n = 1; n <= 99; ++n)
        taken({QStringLiteral("S_%1").arg(n, 2, 10, QLatin1Char('0'))});

    const std::vector<std::pair<QString, QString>> cases{
        {"M", "M"},         // free
        {"N", "N_02"},      // N_01 is taken too
        {"P_07", "P_01"},   // the suffix is stripped first
        {"P_08", "P_08"},   // free, although it looks numbered
        {"Q", "Q_01"},
        {"R", "R_10"},
        {"S", "S_100"},
        {"n", "n"},         // names compare case-sensitively
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Overlay::nextName(name).toStdString(), expected.toStdString()) << name.toStdString();
}

TEST_F(UserPresetsTest, WithoutATitleCollectionTheNameStaysAndTheTitleIsStillSaved) {
    EXPECT_EQ(Overlay::nextName("Opening").toStdString(), "Opening");
    ASSERT_EQ(Overlay::saveUserPreset(&source, QString()), Overlay::SaveOutcome::Saved);
    EXPECT_EQ(userNames(), (Strings{"Opening"}));
}

TEST_F(UserPresetsTest, AFailedStoreIsReportedAndLeavesNothingBehind) {
    title("SavingSource", "Opening");
    // The user's folder cannot be made: a file is in its place.
    QDir().mkpath(QFileInfo(QDir::cleanPath(Settings::userOverlaysPath())).path());
    QFile blocker(QDir::cleanPath(Settings::userOverlaysPath()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const Overlay::SaveOutcome outcome = Overlay::saveUserPreset(&source, "Lost");
    EXPECT_EQ(outcome, Overlay::SaveOutcome::NotSaved);
    EXPECT_EQ(Overlay::saveOutcomeTitle(outcome).toStdString(), "Save error");
    EXPECT_EQ(Overlay::saveOutcomeText(outcome).toStdString(), "Can't store the item");
    EXPECT_TRUE(collection.tags("Title", "category_my_titles").empty());
    EXPECT_TRUE(collection.located.empty());
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
    EXPECT_EQ(Overlay::saveUserPreset(nullptr, "Nothing"), Overlay::SaveOutcome::NotSaved);
}

// Stores as asked, yet answers every load with nothing.
class StoreWithoutReadBack
    : public PubSub::Subscriber<EditorCollection::LoadPersistentItemRequest<Overlay::Preset>,
                                EditorCollection::StorePersistentItemRequest<Overlay::Preset>>,
      public PubSub::Publisher<EditorCollection::LoadPersistentItemNotification<Overlay::Preset>,
                               EditorCollection::StorePersistentItemNotification<Overlay::Preset>> {
public:
    StoreWithoutReadBack() : PubSub::Agent("PersistentItemController") {
        subscribeAll(typeid(EditorCollection::PersistentItem<Overlay::Preset>).name());
    }
    void notify(const EditorCollection::LoadPersistentItemRequest<Overlay::Preset>& request) override {
        PubSub::publish(EditorCollection::LoadPersistentItemNotification<Overlay::Preset>(request.object, {}));
    }
    void notify(const EditorCollection::StorePersistentItemRequest<Overlay::Preset>& request) override {
        PubSub::publish(EditorCollection::StorePersistentItemNotification<Overlay::Preset>(request.object, true));
    }
};

TEST(UserPresetsOutcome, AStoredTitleThatCannotBeListedIsNotReportedAsUnstored) {
    StockSandbox sandbox;
    CollectionStandIn<Overlay::Preset> collection;
    StoreWithoutReadBack store;
    Overlay::Preset source;
    source.type = 1;
    source.tag = "Unlisted";

    const Overlay::SaveOutcome outcome = Overlay::saveUserPreset(&source, "Kept");
    EXPECT_EQ(outcome, Overlay::SaveOutcome::SavedUnlisted);
    EXPECT_NE(Overlay::saveOutcomeText(outcome).toStdString(), "Can't store the item");
    EXPECT_NE(Overlay::saveOutcomeTitle(outcome).toStdString(), "Save error");
    EXPECT_TRUE(Overlay::saveOutcomeText(Overlay::SaveOutcome::Saved).isEmpty());
}

}  // namespace
