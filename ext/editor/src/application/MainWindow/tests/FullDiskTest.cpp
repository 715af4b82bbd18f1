// A project and its export on a disk that fills up: the user is told that
// the disk is full, and which file could not be written, before and after
// the export.
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <EventLoop.h>
#include <SmallDisk.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace MainWindowTests {
namespace {

class FullDiskTest : public ExportingWindowFixture {
protected:
    void SetUp() override {
        if (!disk.refusal().isEmpty())
            GTEST_SKIP() << disk.refusal().toStdString();
        ExportingWindowFixture::SetUp();
    }

    TestSupport::SmallDisk disk{256};
};

TEST_F(FullDiskTest, AnAutosaveOntoAFullDiskSaysTheDiskIsFull) {
    const QString project = disk.path(QStringLiteral("trip.rmpj"));
    ASSERT_TRUE(provider().save(project));
    ASSERT_TRUE(disk.fill());
    addClip(clip(1));
    states->periodic();
    const std::vector<Message> told = boxes.titled(QStringLiteral("Can not autosave project"));
    ASSERT_EQ(told.size(), 1u) << boxes.shown.size() << " boxes";
    EXPECT_EQ(told[0].text, QStringLiteral("<p>The project can not be autosaved on path</p><p>%1</p><p>The disk is "
                                           "full.</p><p>Your changes are not kept safe until you save the project in "
                                           "a folder that can be written.</p>")
                                .arg(disk.path(QStringLiteral("trip.autosave.rmpj"))));
}

TEST_F(FullDiskTest, AnExportLargerThanTheFreeSpaceIsWarnedOfAndItsFailureNamesTheFile) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    const QString folder = disk.path(QStringLiteral("films"));
    ASSERT_TRUE(QDir().mkpath(folder));
    boxes.answer(QStringLiteral("Export anyway"));
    QString failure;
    const std::string written = exportFilm(*window, folder, "saveAsVideoButton", QStringLiteral("MP4 (H.264, AAC)"),
                                           &failure);
    const std::vector<Message> warned = boxes.titled(QStringLiteral("Not enough disk space"));
    ASSERT_EQ(warned.size(), 1u) << boxes.shown.size() << " boxes";
    EXPECT_TRUE(warned[0].text.contains(QStringLiteral("but the disk of the folder %1 has only").arg(folder)))
        << warned[0].text.toStdString();
    EXPECT_EQ(failure, QStringLiteral("<p>No more space left on device<br>The file film.mp4 can not be written: the "
                                      "disk of the folder %1 is full.</p>")
                           .arg(folder));
    EXPECT_TRUE(written.empty()) << written;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 0) << "no part of the film stays";
}

}  // namespace
}  // namespace MainWindowTests
