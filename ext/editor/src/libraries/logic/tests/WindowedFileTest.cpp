#include <logic/Bundle/ZipImpl/WindowedFile.h>

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file of `size` bytes, each the low byte of its offset times 7.
QByteArray patternOf(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

TEST(WindowedFile, ReadsWhatTheFileHoldsWhereverItSeeks) {
    QTemporaryDir folder;
    const QByteArray content = patternOf(200 * 1024 + 123);
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }
    Bundle::WindowedFile device(path);
    EXPECT_FALSE(device.open(QIODevice::ReadWrite));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.size(), content.size());
    struct Read {
        const char* name;
        qint64 at;
        qint64 size;
    };
    const qint64 end = content.size();
    const Read reads[] = {
        {"start", 0, 46},
        {"the last bytes", end - 22, 22},
        {"stepping back from the end", end - 1046, 1024},
        {"across a window's edge", 64 * 1024 - 10, 20},
        {"over several windows", 1000, 150 * 1024},
        {"back to the start", 4, 4},
        {"past the end", end - 10, 100},
        {"at the end", end, 10},
    };
    for (const Read& r : reads) {
        ASSERT_TRUE(device.seek(r.at)) << r.name;
        EXPECT_EQ(device.read(r.size), content.mid(int(r.at), int(r.size))) << r.name;
        EXPECT_EQ(device.pos(), std::min(end, r.at + r.size)) << r.name;
    }
    EXPECT_EQ(device.write("x"), -1);
}

TEST(WindowedFile, AMissingFileDoesNotOpen) {
    QTemporaryDir folder;
    Bundle::WindowedFile device(folder.filePath(QStringLiteral("none")));
    EXPECT_FALSE(device.open(QIODevice::ReadOnly));
}

}  // namespace
