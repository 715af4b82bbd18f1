#include "BundleTestSupport.h"
#include "DeviceReads.h"

#include <logic/Bundle/ZipImpl/ArchiveDevice.h>

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Small archives are read whole, others through a window: either way the
// unzip layer reads what the file holds.
TEST(ArchiveDevice, ReadsWhatTheFileHoldsWhereverItSeeks) {
    struct Case {
        const char* name;
        qint64 size;
    };
    const Case cases[] = {
        {"small", 5000},
        {"at the limit", Bundle::kWholeArchiveSize},
        {"past the limit", Bundle::kWholeArchiveSize + 4321},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray content = DeviceReads::patternOf(int(c.size));
        const QString path = folder.filePath(QLatin1String(c.name));
        ASSERT_TRUE(BundleTest::writeFile(path, content));
        const std::unique_ptr<QIODevice> device = Bundle::OpenArchiveDevice(path);
        ASSERT_TRUE(device->isOpen() || device->open(QIODevice::ReadOnly));
        EXPECT_EQ(device->size(), c.size);
        DeviceReads::expectReadsOf(*device, content);
    }
}

TEST(ArchiveDevice, AMissingFileDoesNotOpenAndAnEmptyOneHoldsNothing) {
    QTemporaryDir folder;
    const std::unique_ptr<QIODevice> missing = Bundle::OpenArchiveDevice(folder.filePath(QStringLiteral("none")));
    EXPECT_FALSE(missing->isOpen() || missing->open(QIODevice::ReadOnly));

    const QString path = folder.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(BundleTest::writeFile(path, QByteArray()));
    const std::unique_ptr<QIODevice> empty = Bundle::OpenArchiveDevice(path);
    ASSERT_TRUE(empty->isOpen() || empty->open(QIODevice::ReadOnly));
    EXPECT_EQ(empty->size(), 0);
    EXPECT_TRUE(empty->read(10).isEmpty());
}

}  // namespace
