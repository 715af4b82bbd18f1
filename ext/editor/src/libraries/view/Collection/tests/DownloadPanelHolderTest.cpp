#include "DownloadTestBench.h"

#include "view/Collection/DownloadPanelHolder.h"

#include <logic/EditorCollection/DownloadItemController.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

using Requester = EditorCollection::DownloadItemController<Import::Object>;
using Panel = EditorCollection::DownloadPanelHolder<Import::Object>;

TEST(DownloadPanelHolderTest, ShowsWaitingItemsAndStopsThemAll) {
    DownloadTestBench bench;
    bench.serve("a", {200, QByteArray(1000, 'a'), -1, 500, {}});
    bench.serve("b", {200, "b", -1, -1, {}});
    bench.serve("c", {200, "c", -1, -1, {}});
    QWidget window;
    auto* panel = new Panel(&window);
    window.show();
    Requester first;
    Requester second;
    EXPECT_FALSE(panel->isVisible());

    const auto* a = bench.item("a");
    const auto* b = bench.item("b");
    const auto* c = bench.item("c");
    first.downloadItems({a});
    second.downloadItems({a});
    second.downloadItems({b});
    ASSERT_TRUE(bench.waitFor([&] { return bench.server.held("/a") == 1; }));
    EXPECT_TRUE(panel->isVisible());
    // An item that two requesters want counts once.
    EXPECT_EQ(panel->findChild<QLabel*>("downloadCount")->text(), QStringLiteral("2"));

    QTest::mouseClick(panel->findChild<QPushButton*>("stopDownloads"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(first.info(a), nullptr);
    EXPECT_EQ(second.info(b), nullptr);
    EXPECT_TRUE(bench.waitFor([&] { return bench.server.closedWhileHeld() == 1; }));
    EXPECT_FALSE(bench.server.requests().contains("/b"));
    EXPECT_FALSE(QFile::exists(bench.path("a")));

    // It follows later downloads to their end and hides again.
    first.downloadItems({c});
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(bench.waitFor([&] { return first.info(c) && first.info(c)->state == 2; }));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->findChild<QProgressBar*>("downloadProgress")->value(), 0);
}

}  // namespace
