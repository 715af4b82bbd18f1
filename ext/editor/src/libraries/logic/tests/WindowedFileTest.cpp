#include "BundleTestSupport.h"
#include "DeviceReads.h"

#include <logic/Bundle/ZipImpl/WindowedFile.h>

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WindowedFile, ReadsWhatTheFileHoldsWhereverItSeeks) {
    QTemporaryDir folder;
    const QByteArray content = DeviceReads::patternOf(200 * 1024 + 123);
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    ASSERT_TRUE(BundleTest::writeFile(path, content));
    Bundle::WindowedFile device(path);
    EXPECT_FALSE(device.open(QIODevice::ReadWrite));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.size(), content.size());
    DeviceReads::expectReadsOf(device, content);
}

TEST(WindowedFile, AMissingFileDoesNotOpen) {
    QTemporaryDir folder;
    Bundle::WindowedFile device(folder.filePath(QStringLiteral("none")));
    EXPECT_FALSE(device.open(QIODevice::ReadOnly));
}

}  // namespace
