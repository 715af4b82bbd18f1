#include "DownloadTestBench.h"

#include "view/Collection/CategoryItemWidget.h"
#include "view/Collection/CategoryRoles.h"
#include "view/Collection/ImportCollectionWidget.h"

#include <logic/EditorCollection/Controller.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <appshell/StyleSheets.h>
#include <qtwidgetry/ExtendedLabel.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace EditorCollection;
using Answer = TestHttpServer::Answer;

// Records the category downloads that the statistics hear of.
class CategoryRequests : public PubSub::Subscriber<Statistics::CategoryDownloadRequested> {
public:
    CategoryRequests() : PubSub::Agent("CategoryRequests") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::CategoryDownloadRequested& message) override { categories.push_back(message.category); }
    std::vector<std::string> categories;
};

// The shown import browser over the real collection and download
// controllers: "sample_audio" holds "bell" and "horn", "sample_music"
// holds "tune"; their files come from the test's HTTP server into the
// import folder.
class ImportCollectionWidgetTest : public ::testing::Test {
protected:
    ImportCollectionWidgetTest() : widget(std::make_unique<ImportCollectionWidget>()) {
        PubSub::publish(RegisterCategoriesRequest<Import::Object>(
            CollectionID::IMPORTS, {"user_files", "sample_audio", "sample_music"}, "user_files"));
        bell = add("bell", "sample_audio");
        horn = add("horn", "sample_audio");
        tune = add("tune", "sample_music");
        widget->resize(900, 400);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        TestSupport::settle();
    }

    const Import::Object* add(const char* name, const std::string& category) {
        auto* item = new Import::Object;
        item->tag = name;
        item->remoteUrl = bench.server.url(QStringLiteral("/") + name).toString().toStdString();
        item->location = bench.path(name).toStdString();
        PubSub::publish(RegisterItemRequest<Import::Object>(CollectionID::IMPORTS, item, nullptr, {category}, 3));
        return item;
    }

    QListView* list() const { return widget->categoryList(); }
    QModelIndex index(const char* key) const {
        const QAbstractItemModel* rows = list()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, 0).data(CategoryKeyRole).toString() == QLatin1String(key))
                return rows->index(row, 0);
        return {};
    }
    CategoryItemWidget* row(const char* key) const { return qobject_cast<CategoryItemWidget*>(list()->indexWidget(index(key))); }
    template <class W>
    W* part(const char* key, const char* name) const {
        return row(key)->findChild<W*>(QString::fromLatin1(name));
    }
    // The user clicks the row's name, and the list repaints it as selected.
    void select(const char* key) {
        QTest::mouseClick(part<QWidget>(key, "name"), Qt::LeftButton);
        list()->viewport()->repaint();
    }
    void clickDownload(const char* key) {
        QToolButton* button = part<QToolButton>(key, "downloadButton");
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool shows(const char* key, const char* name) const { return part<QWidget>(key, name)->isVisible(); }
    bool flag(const char* key, int role) const { return index(key).data(role).toBool(); }
    int held() const { return bench.server.held("/bell") + bench.server.held("/horn"); }

    template <class W>
    W* panel(const char* name) const {
        return widget->findChild<W*>(QString::fromLatin1(name));
    }

    DownloadTestBench bench;
    Controller<Import::Object> collections;
    std::unique_ptr<ImportCollectionWidget> widget;
    const Import::Object* bell = nullptr;
    const Import::Object* horn = nullptr;
    const Import::Object* tune = nullptr;
};

// The program's own look, as the running program has it.
class ProgramLook {
public:
    ProgramLook() { qApp->setStyleSheet(Korvel::App::OwnStyleSheet()); }
    ~ProgramLook() { qApp->setStyleSheet(QString()); }
};

TEST_F(ImportCollectionWidgetTest, RowsShowTheCategoryNamesInFull) {
    ProgramLook look;
    TestSupport::settle();
    const char* const keys[] = {"user_files", "sample_audio", "sample_music"};
    ASSERT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(widget->selectedCategory(), "user_files");
    EXPECT_GE(list()->width(), 120);
    for (const char* key : keys) {
        ASSERT_NE(row(key), nullptr) << key;
        const QString text = Translator::translate(key);
        auto* name = part<Korvel::Gui::ExtendedLabel>(key, "name");
        EXPECT_EQ(name->OriginalText(), text);
        EXPECT_EQ(name->text(), text);
        EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(text)) << key;
        EXPECT_TRUE(list()->viewport()->rect().contains(row(key)->geometry())) << key;
    }
    // The panel of downloads stays hidden while nothing downloads.
    ASSERT_NE(panel<QWidget>("stopDownloads"), nullptr);
    EXPECT_FALSE(panel<QWidget>("stopDownloads")->isVisible());
}

TEST_F(ImportCollectionWidgetTest, OnlyASelectedCategoryWithMissingFilesOffersItsDownload) {
    EXPECT_EQ(widget->selectedCategory(), "user_files");
    EXPECT_FALSE(flag("user_files", DownloadableRole));
    EXPECT_FALSE(shows("user_files", "controlsFrame"));

    EXPECT_TRUE(flag("sample_audio", DownloadableRole));
    EXPECT_FALSE(shows("sample_audio", "controlsFrame"));
    select("sample_audio");
    EXPECT_EQ(widget->selectedCategory(), "sample_audio");
    EXPECT_TRUE(shows("sample_audio", "downloadButton"));
    EXPECT_FALSE(shows("sample_audio", "progressLabel"));
    EXPECT_FALSE(shows("sample_audio", "errorLabel"));
    EXPECT_FALSE(shows("user_files", "controlsFrame"));
}

TEST_F(ImportCollectionWidgetTest, DownloadButtonFetchesTheCategoryIntoTheImportFolder) {
    CategoryRequests requests;
    // Each answer waits after two bytes; the items are fetched one at a time.
    bench.serve("bell", {200, "ding", -1, 2, {}});
    bench.serve("horn", {200, "honk", -1, 2, {}});
    select("sample_audio");
    clickDownload("sample_audio");
    EXPECT_EQ(requests.categories, std::vector<std::string>{"sample_audio"});

    // While the first item is held the row animates instead of offering the
    // button, and the panel counts the items that wait.
    ASSERT_TRUE(bench.waitFor([&] { return held() == 1 && shows("sample_audio", "progressLabel"); }));
    EXPECT_FALSE(shows("sample_audio", "downloadButton"));
    EXPECT_TRUE(flag("sample_audio", DownloadingRole));
    EXPECT_FALSE(flag("sample_music", DownloadingRole));
    EXPECT_TRUE(panel<QWidget>("stopDownloads")->isVisible());
    EXPECT_EQ(panel<QLabel>("downloadCount")->text(), QStringLiteral("2"));

    bench.server.release("/bell");
    bench.server.release("/horn");
    // The second item is asked for only now.
    ASSERT_TRUE(bench.waitFor([&] { return held() == 1; }));
    bench.server.release("/bell");
    bench.server.release("/horn");
    ASSERT_TRUE(bench.waitFor([&] { return !flag("sample_audio", DownloadingRole); }));
    EXPECT_EQ(DownloadTestBench::contents(bench.path("bell")), QByteArray("ding"));
    EXPECT_EQ(DownloadTestBench::contents(bench.path("horn")), QByteArray("honk"));
    EXPECT_FALSE(QFile::exists(bench.path("tune")));
    // Nothing is left to fetch: the row hides its controls.
    ASSERT_TRUE(bench.waitFor([&] { return !flag("sample_audio", DownloadableRole); }));
    EXPECT_FALSE(shows("sample_audio", "controlsFrame"));
    EXPECT_FALSE(flag("sample_audio", DownloadFailedRole));
    EXPECT_FALSE(panel<QWidget>("stopDownloads")->isVisible());
}

TEST_F(ImportCollectionWidgetTest, FailureShowsInTheRowAndTheButtonRetries) {
    bench.serve("tune", {404, {}, -1, -1, {}});
    select("sample_music");
    clickDownload("sample_music");
    ASSERT_TRUE(bench.waitFor([&] { return flag("sample_music", DownloadFailedRole); }));
    TestSupport::settle();
    EXPECT_TRUE(shows("sample_music", "errorLabel"));
    EXPECT_EQ(part<QLabel>("sample_music", "errorLabel")->toolTip(), QStringLiteral("Downloading failed"));
    EXPECT_FALSE(shows("sample_music", "progressLabel"));
    EXPECT_FALSE(QFile::exists(bench.path("tune")));

    // The server recovers; the same button fetches the item again.
    bench.serve("tune", {200, "la", -1, -1, {}});
    clickDownload("sample_music");
    ASSERT_TRUE(bench.waitFor([&] { return QFile::exists(bench.path("tune")) && !flag("sample_music", DownloadingRole); }));
    EXPECT_EQ(DownloadTestBench::contents(bench.path("tune")), QByteArray("la"));
    EXPECT_FALSE(flag("sample_music", DownloadFailedRole));
    EXPECT_FALSE(shows("sample_music", "errorLabel"));
    EXPECT_EQ(bench.server.requests().count(QStringLiteral("/tune")), 2);
}

TEST_F(ImportCollectionWidgetTest, StopButtonCancelsTheCategoryDownload) {
    bench.serve("bell", {200, QByteArray(1000, 'b'), -1, 10, {}});
    bench.serve("horn", {200, QByteArray(1000, 'h'), -1, 10, {}});
    select("sample_audio");
    clickDownload("sample_audio");
    ASSERT_TRUE(bench.waitFor([&] { return held() == 1; }));

    QTest::mouseClick(panel<QPushButton>("stopDownloads"), Qt::LeftButton);
    ASSERT_TRUE(bench.waitFor([&] { return !flag("sample_audio", DownloadingRole); }));
    // Every transfer that started was cut off.
    EXPECT_TRUE(bench.waitFor([&] { return bench.server.closedWhileHeld() == bench.server.requests().size(); }));
    TestSupport::settle();
    EXPECT_FALSE(QFile::exists(bench.path("bell")));
    EXPECT_FALSE(QFile::exists(bench.path("horn")));
    EXPECT_FALSE(flag("sample_audio", DownloadFailedRole));
    // The category can be asked for again.
    EXPECT_TRUE(flag("sample_audio", DownloadableRole));
    EXPECT_TRUE(shows("sample_audio", "downloadButton"));
    EXPECT_FALSE(panel<QWidget>("stopDownloads")->isVisible());
}

}  // namespace
