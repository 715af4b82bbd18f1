// Writing the view's arrangement into the model: a clip leaves the model
// only when the user removed it or its master went, whatever the items
// show; linked items stay shown, and each link line is deleted once.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/LinkItem.h"

#include <widgets/Sticky/StickyArea.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>

#include <QtCore/QPointer>

namespace TimelineViewTests {
namespace {

class ExportTest : public TimelineViewTest {
protected:
    ExportTest() {
        follow();
        edit([&](Timeline::Object& w) {
            main = newClip(w, TrackTypes::MainVideo, 0, 3000);
            next = newClip(w, TrackTypes::MainVideo, 3000, 3000);
            title = newClip(w, TrackTypes::Titles, 500, 1000, main, 500);
        });
    }
    void exportToModel() { ASSERT_TRUE(QMetaObject::invokeMethod(&scene(), "exportToModel")); }
    TimelineScene::LinkItem* lineOf(const Timeline::Clip* clip) {
        return dynamic_cast<TimelineScene::LinkItem*>(scene().links()->slaveIndicator(item(clip)).data());
    }

    const Timeline::Clip* main = nullptr;
    const Timeline::Clip* next = nullptr;
    const Timeline::Clip* title = nullptr;
};

TEST_F(ExportTest, AnExportOfAnUnchangedArrangementChangesNothing) {
    const Timeline::Object before = *timeline;
    exportToModel();
    EXPECT_EQ(timeline->clips.size(), 3u);
    EXPECT_TRUE(timeline->clips == before.clips);
    EXPECT_TRUE(timeline->links == before.links);
}

TEST_F(ExportTest, AnInvisibleItemKeepsItsClip) {
    item(title)->setVisible(false);
    item(next)->setVisible(false);
    exportToModel();
    ASSERT_EQ(timeline->clips.count(title), 1u);
    ASSERT_EQ(timeline->clips.count(next), 1u);
    EXPECT_EQ(timeline->clips.at(title).timestamp, 500);
    EXPECT_EQ(timeline->links.at(title).master, main);
}

TEST_F(ExportTest, ASlaveOutsideItsMasterStaysShownWhileAnEditRuns) {
    // A trim of the master's left edge shifts the offsets of its slaves.
    scene().links()->restoreSlaves(item(main), [](QGraphicsItem*, QPointF const& offset) {
        return QPointF(offset.x() - 1000, offset.y());
    });
    EXPECT_TRUE(item(title)->isVisible());
    ASSERT_NE(lineOf(title), nullptr);
    EXPECT_TRUE(lineOf(title)->isVisible());
    scene().links()->restoreSlaves(item(main), [](QGraphicsItem*, QPointF const& offset) {
        return QPointF(offset.x() + 5000, offset.y());
    });
    EXPECT_TRUE(item(title)->isVisible());
}

TEST_F(ExportTest, TheRulesDecideAboutASlaveThatLeftItsMaster) {
    // An edit of the master put the title over the second clip: the model
    // links it there instead of the view deleting it.
    scene().links()->restoreSlaves(item(main), [](QGraphicsItem*, QPointF const& offset) {
        return QPointF(offset.x() + 4000, offset.y());
    });
    ASSERT_EQ(item(title)->x(), 4500);
    exportToModel();
    ASSERT_EQ(timeline->clips.count(title), 1u);
    EXPECT_EQ(timeline->clips.at(title).timestamp, 4500);
    EXPECT_EQ(timeline->links.at(title).master, next);
    EXPECT_EQ(item(title)->x(), 4500);
}

TEST_F(ExportTest, AClipGoesWithItsMaster) {
    QPointer<TimelineScene::LinkItem> line = lineOf(title);
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line->parentItem(), item(title));
    edit([&](Timeline::Object& w) { w.clips.erase(main); });
    EXPECT_EQ(timeline->clips.count(title), 0u);
    EXPECT_EQ(item(title), nullptr);
    EXPECT_TRUE(line.isNull());
    QCoreApplication::processEvents();  // the items' deferred deletion
    EXPECT_EQ(scene().clipItemCount(), 1);
}

TEST_F(ExportTest, ALinkLineIsDeletedOnceWhenItsSlaveIsRemoved) {
    QPointer<TimelineScene::LinkItem> line = lineOf(title);
    ASSERT_FALSE(line.isNull());
    edit([&](Timeline::Object& w) { w.clips.erase(title); });
    EXPECT_TRUE(line.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(scene().clipItemCount(), 2);
}

TEST_F(ExportTest, ALinkLineGoesWithASlaveItemThatGoesFirst) {
    TimelineScene::ClipItem* slave = item(title);
    edit([&](Timeline::Object& w) { w.clips.erase(title); });  // the item is deleted later
    // A line made for the item in the meantime is still held when the
    // scene deletes the item, and goes with it.
    scene().links()->addLink(slave, item(main), QPointF(500, 0));
    QPointer<TimelineScene::LinkItem> line =
        dynamic_cast<TimelineScene::LinkItem*>(scene().links()->slaveIndicator(slave).data());
    ASSERT_FALSE(line.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(line.isNull());
    // The synchronizer lets go of it without deleting it again.
    scene().links()->resetLinks();
    EXPECT_EQ(scene().clipItemCount(), 2);
}

}  // namespace
}  // namespace TimelineViewTests
