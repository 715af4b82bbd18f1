// Reading a zip entry whole against reading it piece by piece: both give
// the same result and the same bytes for sound, damaged and lying entries.
#include "BundleTestSupport.h"
#include "RawZip.h"

#include <logic/Bundle/ZipImpl/ZipEntries.h>
#include <logic/Bundle/ZipImpl/ZipReader.h>

#include <gtest/gtest.h>
#include <quazip5/quacrc32.h>
#include <quazip5/quazip.h>

#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

namespace {

using Bundle::ZipEntries::ReadResult;

constexpr qint64 kLimit = qint64(64) << 20;

const char* nameOf(ReadResult result) {
    switch (result) {
    case ReadResult::Complete:
        return "Complete";
    case ReadResult::TooLarge:
        return "TooLarge";
    case ReadResult::Damaged:
        return "Damaged";
    case ReadResult::SinkFailed:
        return "SinkFailed";
    }
    return "?";
}

// Several of the plain reading's pieces, and lines that do not all repeat.
QByteArray sample() {
    QByteArray text;
    for (int i = 0; text.size() < (300 << 10); ++i)
        text += "<Item type=\"Item\" index=\"" + QByteArray::number(i) + "\"><Data value=\"" +
                QByteArray::number(i * 7919 % 1000) + "\"/></Item>\n";
    return text;
}

quint32 crcOf(const QByteArray& bytes) {
    return QuaCrc32().calculate(bytes);
}

struct Case {
    std::string name;
    RawZip::Entry entry;
    ReadResult expected;
    // The bytes a complete read gives.
    QByteArray content;
};

std::vector<Case> cases() {
    const QByteArray text = sample();
    const QByteArray packed = RawZip::deflated(text);
    std::vector<Case> all;
    const auto add = [&all](const char* name, RawZip::Entry entry, ReadResult expected, QByteArray content = {}) {
        entry.name = name;
        all.push_back({name, entry, expected, content});
    };
    RawZip::Entry deflated{{}, text, true};
    add("deflated", deflated, ReadResult::Complete, text);
    add("stored", RawZip::Entry{{}, text}, ReadResult::Complete, text);
    add("empty deflated", RawZip::Entry{{}, {}, true}, ReadResult::Complete);
    RawZip::Entry wrongCrc = deflated;
    wrongCrc.statedCrc = crcOf(text) ^ 1;
    add("wrong checksum", wrongCrc, ReadResult::Damaged);
    RawZip::Entry overstated = deflated;
    overstated.statedSize = text.size() + 1;
    add("stream ends before the stated size", overstated, ReadResult::Damaged);
    // What lies past the stated size is not read: the stated bytes and
    // their checksum make the entry.
    RawZip::Entry understated = deflated;
    understated.statedSize = text.size() - 1000;
    understated.statedCrc = crcOf(text.left(text.size() - 1000));
    add("stream runs past the stated size", understated, ReadResult::Complete, text.left(text.size() - 1000));
    RawZip::Entry understatedWholeCrc = deflated;
    understatedWholeCrc.statedSize = text.size() - 1000;
    add("stream runs past the stated size and checksum", understatedWholeCrc, ReadResult::Damaged);
    RawZip::Entry cut = deflated;
    cut.held = packed.left(packed.size() / 2);
    add("data cut short", cut, ReadResult::Damaged);
    RawZip::Entry garbled = deflated;
    garbled.held = packed;
    for (int i = packed.size() / 3; i < packed.size() / 3 + 64; ++i)
        (*garbled.held)[i] = char(0xFF - (*garbled.held)[i]);
    add("garbled data", garbled, ReadResult::Damaged);
    RawZip::Entry trailing = deflated;
    trailing.held = packed + QByteArray(100, 'x');
    add("bytes after the stream's end", trailing, ReadResult::Complete, text);
    RawZip::Entry notDeflate = deflated;
    notDeflate.held = QByteArray(4096, '\xFF');
    add("not deflate data", notDeflate, ReadResult::Damaged);
    RawZip::Entry huge = deflated;
    huge.statedSize = kLimit + 1;
    add("states more than the limit", huge, ReadResult::TooLarge);
    add("states too much for its size", RawZip::zeros({}, 4 << 20), ReadResult::TooLarge);
    return all;
}

TEST(ZipEntriesTest, ReadingWholeGivesWhatReadingPieceByPieceGives) {
    QTemporaryDir dir;
    const std::vector<Case> table = cases();
    std::vector<RawZip::Entry> entries;
    for (const Case& row : table)
        entries.push_back(row.entry);
    const QString path = dir.filePath(QStringLiteral("cases.zip"));
    ASSERT_TRUE(BundleTest::writeFile(path, RawZip::build(entries)));

    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    const Bundle::ZipReader reader(path, kLimit);
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromStdString(row.name);
        ASSERT_TRUE(zip.setCurrentFile(name));
        QByteArray pieces;
        const ReadResult piecewise = Bundle::ZipEntries::ReadCurrent(zip, kLimit, [&](const char* data, qint64 size) {
            pieces.append(data, int(size));
            return true;
        });
        QByteArray whole = "before";
        const ReadResult wholeResult = Bundle::ZipEntries::ReadWhole(zip, kLimit, whole);
        EXPECT_STREQ(nameOf(piecewise), nameOf(row.expected));
        EXPECT_STREQ(nameOf(wholeResult), nameOf(row.expected));
        if (row.expected == ReadResult::Complete) {
            EXPECT_EQ(pieces, row.content);
            EXPECT_EQ(whole, row.content);
        } else {
            EXPECT_EQ(whole, QByteArray("before"));
        }

        // The reader of bundles reads the same, through its own device.
        QByteArray content;
        EXPECT_EQ(reader.GetContent(name, content), row.expected == ReadResult::Complete);
        if (row.expected == ReadResult::Complete) {
            EXPECT_EQ(content, row.content);
        }
    }
}

}  // namespace
