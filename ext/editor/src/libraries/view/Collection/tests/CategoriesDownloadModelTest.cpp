#include "DownloadTestBench.h"

#include "view/Collection/CategoriesDownloadModel.h"
#include "view/Collection/CategoryRoles.h"

#include <logic/EditorCollection/Controller.h>
#include <logic/EditorCollection/DownloadItemController.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/View.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QStandardItemModel>

#include <set>
#include <string>

namespace {

using Requester = EditorCollection::DownloadItemController<Import::Object>;
using Model = EditorCollection::CategoriesDownloadModel<Import::Object>;
using Answer = TestHttpServer::Answer;

// Holds the import collection's container, as the import scene does, and
// gives it back at the end, when the controller deletes its items.
class ImportsCollection : public EditorCollection::View<Import::Object> {
public:
    ImportsCollection() : PubSub::Agent("ImportScene"), container_(new EditorCollection::Container<Import::Object>) {
        container_->collectionId = EditorCollection::CollectionID::IMPORTS;
        doAdd(container_, false);
    }
    ~ImportsCollection() override { doRemove(container_); }

private:
    EditorCollection::Container<Import::Object>* container_;
};

// The import collection with four items: "loud" (sound) and "tune"
// (music) missing, "both" in music and sound missing, "here" (sound) on disk.
class CategoriesDownloadModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        loud = add("loud", {"sound"});
        tune = add("tune", {"music"});
        both = add("both", {"music", "sound"});
        here = add("here", {"sound"});
        QFile file(bench.path("here"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const char* key : {"sound", "music", "video", ""})
            rows.appendRow(new QStandardItem(QString::fromLatin1(key)));
        for (int row = 0; row < rows.rowCount(); ++row)
            rows.setData(rows.index(row, 0), rows.item(row)->text(), EditorCollection::CategoryKeyRole);
    }

    const Import::Object* add(const char* name, std::set<std::string> categories) {
        auto* item = new Import::Object;
        item->tag = name;
        item->remoteUrl = bench.server.url(QStringLiteral("/") + name).toString().toStdString();
        item->location = bench.path(name).toStdString();
        PubSub::publish(EditorCollection::RegisterItemRequest<Import::Object>(EditorCollection::CollectionID::IMPORTS,
                                                                              item, nullptr, std::move(categories), 0));
        return item;
    }

    QVariant value(const char* key, int role) const {
        const auto found = rows.findItems(QString::fromLatin1(key));
        return found.isEmpty() ? QVariant() : found.first()->data(role);
    }
    bool flag(const char* key, int role) const { return value(key, role).toBool(); }

    DownloadTestBench bench;
    EditorCollection::Controller<Import::Object> collections;
    ImportsCollection imports;
    QStandardItemModel rows;
    const Import::Object* loud = nullptr;
    const Import::Object* tune = nullptr;
    const Import::Object* both = nullptr;
    const Import::Object* here = nullptr;
};

TEST_F(CategoriesDownloadModelTest, NewRowsGetTheirDownloadableStateOnly) {
    Model model(EditorCollection::CollectionID::IMPORTS, &rows, nullptr);
    rows.appendRow(new QStandardItem(QStringLiteral("new")));
    TestSupport::settle();
    EXPECT_TRUE(flag("sound", EditorCollection::DownloadableRole));
    EXPECT_TRUE(flag("music", EditorCollection::DownloadableRole));
    EXPECT_FALSE(flag("video", EditorCollection::DownloadableRole));
    EXPECT_FALSE(value("sound", EditorCollection::DownloadingRole).isValid());

    // The sound category's files arrive: not downloadable at the next update.
    for (const char* name : {"loud", "both"}) {
        QFile file(bench.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    model.updateDownloadableStates();
    EXPECT_FALSE(flag("sound", EditorCollection::DownloadableRole));
    EXPECT_TRUE(flag("music", EditorCollection::DownloadableRole));
    ASSERT_TRUE(QFile::remove(bench.path("both")));
    model.updateDownloadableStates();
    EXPECT_TRUE(flag("sound", EditorCollection::DownloadableRole));
}

TEST_F(CategoriesDownloadModelTest, FollowsDownloadingAndFailedCategories) {
    bench.serve("both", {200, "x", -1, 0, {}});
    bench.serve("tune", {500, {}, -1, -1, {}});
    Model model(EditorCollection::CollectionID::IMPORTS, &rows, nullptr);
    Requester requester;
    // A freshly added object changes no row.
    TestSupport::settle();
    EXPECT_FALSE(value("music", EditorCollection::DownloadingRole).isValid());

    // A failure marks its category.
    requester.downloadItems({tune});
    ASSERT_TRUE(bench.waitFor([&] { return flag("music", EditorCollection::DownloadFailedRole); }));
    EXPECT_FALSE(flag("music", EditorCollection::DownloadingRole));

    // An item of two categories marks both.
    requester.downloadItems({both});
    ASSERT_TRUE(bench.waitFor([&] { return flag("music", EditorCollection::DownloadingRole); }));
    EXPECT_TRUE(flag("sound", EditorCollection::DownloadingRole));
    EXPECT_FALSE(flag("video", EditorCollection::DownloadingRole));
    EXPECT_FALSE(flag("", EditorCollection::DownloadingRole));

    // The failure still shows while "both" keeps music downloading.
    EXPECT_TRUE(flag("music", EditorCollection::DownloadFailedRole));
    EXPECT_FALSE(flag("sound", EditorCollection::DownloadFailedRole));

    ASSERT_TRUE(bench.waitFor([&] { return bench.server.held("/both") == 1; }));
    bench.server.release("/both");
    ASSERT_TRUE(bench.waitFor([&] { return !flag("sound", EditorCollection::DownloadingRole); }));
    EXPECT_FALSE(flag("music", EditorCollection::DownloadingRole));
    EXPECT_TRUE(flag("music", EditorCollection::DownloadFailedRole));
    // "loud" is still missing, "both" is here now.
    EXPECT_TRUE(flag("sound", EditorCollection::DownloadableRole));
    EXPECT_TRUE(flag("music", EditorCollection::DownloadableRole));
}

TEST_F(CategoriesDownloadModelTest, ProgressAloneLeavesTheRows) {
    // Headers only until released: the transfer itself reports nothing more.
    bench.serve("loud", {200, QByteArray(200000, 'a'), -1, 0, {}});
    Model model(EditorCollection::CollectionID::IMPORTS, &rows, nullptr);
    Requester requester;
    requester.downloadItems({loud});
    ASSERT_TRUE(bench.waitFor([&] { return bench.server.held("/loud") == 1; }));
    TestSupport::settle();
    const QString address = QString::fromStdString(loud->remoteUrl);
    const auto progressIs = [&](double value) {
        return bench.waitFor([&] { return requester.info(loud)->progress == value; });
    };
    bench.controller.progress(address, 0.25);
    ASSERT_TRUE(progressIs(0.25));
    TestSupport::settle();
    EXPECT_TRUE(flag("sound", EditorCollection::DownloadingRole));

    int writes = 0;
    QObject::connect(&rows, &QStandardItemModel::dataChanged, [&writes] { ++writes; });
    bench.controller.progress(address, 0.5);
    ASSERT_TRUE(progressIs(0.5));
    TestSupport::settle();
    EXPECT_EQ(writes, 0);

    bench.server.release("/loud");
    ASSERT_TRUE(bench.waitFor([&] { return !flag("sound", EditorCollection::DownloadingRole); }));
    EXPECT_GT(writes, 0);
}

}  // namespace
