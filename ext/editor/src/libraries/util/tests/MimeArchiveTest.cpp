#include <interface/Overlay/Preset.h>
#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/BaseCreator.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/Registrator.h>
#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>
#include <util/MimeArchive.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// A serializable type that counts its live objects.
class Probe : public Serialize::ISerializable {
public:
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    std::string GetNameInArchive() const override { return "MimeArchiveTest::Probe"; }
    void Serialize(Serialize::ISerializer&) const override {}
    void Deserialize(Serialize::IDeserializer&) override {}
    void Logging(Serialize::ILogger&) const override {}

    static int alive;
};
int Probe::alive = 0;

class ProbeCreator : public Serialize::BaseCreator {
public:
    Serialize::ISerializable* CreateObject() const override { return new Probe; }
};
const Serialize::Registrator s_probe("MimeArchiveTest::Probe", new ProbeCreator);

const QString format = "x-application/test-serialized";
const int kLimit = 1 << 20;

QByteArray archiveOf(const Serialize::ISerializable* root) {
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return Serialize::WriteArchive(root, receiver);
}

std::unique_ptr<QMimeData> carrying(const QByteArray& bytes) {
    auto data = std::make_unique<QMimeData>();
    data->setData(format, bytes);
    return data;
}

TEST(MimeArchiveTest, ReadsTheRootObjectOfTheWantedType) {
    Overlay::Preset written;
    written.type = 3;
    written.tag = "sticker.heart";
    const auto data = carrying(archiveOf(&written));

    std::unique_ptr<Overlay::Preset> read(MimeUtils::deserializeFromMimedata<Overlay::Preset>(data.get(), format, kLimit));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->tag, "sticker.heart");
    EXPECT_EQ(read->type, 3);
}

TEST(MimeArchiveTest, AnArchivePutUnderItsFormatReadsBackAndLeavesTheRestAlone) {
    Overlay::Preset written;
    written.type = 2;
    written.tag = "callout.arrow";
    QMimeData data;
    data.setText(QStringLiteral("a caption"));
    MimeUtils::serializeToMimedata(&data, format, written);

    EXPECT_EQ(data.formats(), (QStringList{QStringLiteral("text/plain"), format}));
    EXPECT_EQ(data.text(), QStringLiteral("a caption"));
    std::unique_ptr<Overlay::Preset> read(MimeUtils::deserializeFromMimedata<Overlay::Preset>(&data, format, kLimit));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->tag, "callout.arrow");
    EXPECT_EQ(read->type, 2);
}

TEST(MimeArchiveTest, TheRootOwnsTheStringsItWasReadWith) {
    Stabilization::Object written;
    const Types::String path(QStringLiteral("/films/take 1.mp4"));
    written.pathOriginal = &path;
    const auto data = carrying(archiveOf(&written));

    // Strings of the reading outlive it, until the root goes.
    std::unique_ptr<Stabilization::Object> read(
        MimeUtils::deserializeFromMimedata<Stabilization::Object>(data.get(), format, kLimit));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->pathOriginal, nullptr);
    EXPECT_NE(read->pathOriginal, &path);
    EXPECT_EQ(*read->pathOriginal, path);
}

TEST(MimeArchiveTest, AnArchiveOfNothingGivesNull) {
    const auto data = carrying(archiveOf(nullptr));
    EXPECT_EQ(MimeUtils::deserializeFromMimedata<Overlay::Preset>(data.get(), format, kLimit), nullptr);
}

// Markup that is no archive is damaged data under the archive's type.
TEST(MimeArchiveTest, OtherMarkupIsRefused) {
    const auto data = carrying("<html><body>x</body></html>");
    EXPECT_THROW(MimeUtils::deserializeFromMimedata<Overlay::Preset>(data.get(), format, kLimit),
                 Serialize::ArchiveError);
}

TEST(MimeArchiveTest, ARootOfAnotherTypeIsDeletedAndRefused) {
    const Probe written;
    const auto data = carrying(archiveOf(&written));
    const int before = Probe::alive;
    EXPECT_THROW(MimeUtils::deserializeFromMimedata<Overlay::Preset>(data.get(), format, kLimit), std::bad_cast);
    EXPECT_EQ(Probe::alive, before);
}

TEST(MimeArchiveTest, ForeignBytesAreRefused) {
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"plain text", "just some text"},
        {"truncated archive", archiveOf(nullptr).left(20)},
    };
    for (const auto& row : rows) {
        const auto data = carrying(row.bytes);
        EXPECT_ANY_THROW(MimeUtils::deserializeFromMimedata<Overlay::Preset>(data.get(), format, kLimit)) << row.name;
    }
    QMimeData nothingUnderTheType;
    EXPECT_THROW(MimeUtils::deserializeFromMimedata<Overlay::Preset>(&nothingUnderTheType, format, kLimit),
                 Serialize::ArchiveError);
}

TEST(MimeArchiveTest, PayloadsAboveTheLimitAreRefusedUnread) {
    Overlay::Preset written;
    written.tag = "sticker.heart";
    const QByteArray archive = archiveOf(&written);
    // White space after the root element leaves the archive as it was.
    const QByteArray atTheLimit = archive + QByteArray(kLimit - archive.size(), ' ');
    const auto fits = carrying(atTheLimit);
    std::unique_ptr<Overlay::Preset> read(
        MimeUtils::deserializeFromMimedata<Overlay::Preset>(fits.get(), format, kLimit));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->tag, "sticker.heart");

    const auto tooLarge = carrying(atTheLimit + ' ');
    try {
        MimeUtils::deserializeFromMimedata<Overlay::Preset>(tooLarge.get(), format, kLimit);
        ADD_FAILURE() << "a payload above the limit was read";
    } catch (const Serialize::ArchiveError& error) {
        EXPECT_STREQ(error.what(), "The archive cannot be read: it has more than 1048576 bytes");
    }
}

}  // namespace
