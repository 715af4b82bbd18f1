#pragma once

// What a device that the unzip layer reads an archive through must give:
// the file's bytes wherever a read seeks, as a file gives them.

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

#include <gtest/gtest.h>

#include <algorithm>

namespace DeviceReads {

// `size` bytes, each the low byte of its offset times 7.
inline QByteArray patternOf(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

// Seeks and reads `device`, open for reading on a file that holds `content`
// (at least a few KiB), in the steps the unzip layer takes: small reads at
// the start and the end, steps back, reads over the windows of a
// WindowedFile, and reads past the end that give nothing.
inline void expectReadsOf(QIODevice& device, const QByteArray& content) {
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
        {"beyond the end", end + 100, 10},
    };
    for (const Read& r : reads) {
        ASSERT_TRUE(device.seek(r.at)) << r.name;
        EXPECT_EQ(device.read(r.size), content.mid(int(r.at), int(r.size))) << r.name;
        EXPECT_EQ(device.pos(), std::max(r.at, std::min(end, r.at + r.size))) << r.name;
    }
    EXPECT_EQ(device.write("x"), -1);
}

}  // namespace DeviceReads
