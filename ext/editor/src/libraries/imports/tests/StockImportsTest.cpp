// The stock import media: made here, saved as bundles, listed at start-up.
#include "ClipChecks.h"
#include "CollectionStandIn.h"
#include "StockSandbox.h"

#include <imports/Registrator.h>
#include <imports/StockImports.h>

#include <interface/Import/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <settings/Folders.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <map>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A sample video: H.264 at 320 by 180 and 25 frames a second with a mono
// AAC sound, as long as its table says, whose picture moves.
void checkVideo(const Import::Object& item, const QString& location) {
    SCOPED_TRACE(item.tag);
    const std::map<std::string, int> lengths{{"SampleCountdown", 3000}, {"SampleBouncingShapes", 4000}};
    const auto parser = parseClip(location);
    EXPECT_TRUE(parser->causedExceptions().empty());
    EXPECT_EQ(parser->fileFormat(), "mov,mp4,m4a,3gp,3g2,mj2");
    EXPECT_NEAR(parser->fileLength(), lengths.at(item.tag), 60);
    ASSERT_EQ(parser->videoTracks().size(), 1u);
    const auto& video = parser->videoTracks().front();
    EXPECT_EQ(video.codecId, "h264");
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 180);
    EXPECT_EQ(double(video.frameRateN) / video.frameRateD, 25.0);
    ASSERT_EQ(parser->audioTracks().size(), 1u);
    const auto& audio = parser->audioTracks().front();
    EXPECT_EQ(audio.codecId, "aac");
    EXPECT_EQ(audio.sampleRate, 22050);
    EXPECT_EQ(audio.channelLayout, 1) << "mono";

    const QImage early = pictureAt(*parser, 500000);
    const QImage late = pictureAt(*parser, 2500000);
    ASSERT_EQ(early.size(), QSize(320, 180));
    EXPECT_NE(early, late) << "the picture moves";
}

TEST(StockImports, EveryMediumIsWrittenAndListedInItsCategory) {
    StockSandbox sandbox;
    const QString downloads = sandbox.settings().makeFolder("downloads");
    EditorCollection::PersistentItemController<Import::Object> saved{Settings::userOverlaysPath(), downloads};
    CollectionStandIn<Import::Object> collection;
    ASSERT_TRUE(Import::Stock::write());
    Import::Register();

    EXPECT_EQ(collection.tags("Imports", "sample_audio"), (Strings{"SampleChime", "SamplePop"}));
    EXPECT_EQ(collection.tags("Imports", "sample_music"),
              (Strings{"SampleFastLane", "SampleGentleLoop", "SampleMoonlitWaltz", "SampleOpenRoad"}));
    EXPECT_EQ(collection.tags("Imports", "sample_video"), (Strings{"SampleBouncingShapes", "SampleCountdown"}));
    EXPECT_EQ(collection.tags("Imports", "backgrounds"),
              (Strings{"BackgroundDusk", "BackgroundGlow", "BackgroundSea"}));
    EXPECT_TRUE(collection.tags("Imports", "user_files").empty());
    EXPECT_EQ(Translator::translate("SampleGentleLoop").toStdString(), "Gentle Loop");
    EXPECT_EQ(Translator::translate("Desc SampleGentleLoop").toStdString(), "Gentle Loop");

    const auto& imports = collection.collections.at("Imports");
    // Music goes into the music library, fetched from the stock folder, one
    // track of each of the film maker's themes.
    const std::map<std::string, std::string> themes{{"SampleOpenRoad", "CATEGORY_TRAVEL"},
                                                    {"SampleGentleLoop", "CATEGORY_FAMILY"},
                                                    {"SampleFastLane", "CATEGORY_ACTION"},
                                                    {"SampleMoonlitWaltz", "CATEGORY_ROMANCE"}};
    for (const Import::Object* item : imports.items) {
        QString location = QString::fromStdString(item->location);
        if (item->kind == 1) {
            SCOPED_TRACE(item->tag);
            EXPECT_EQ(item->category, themes.at(item->tag));
            const QString name = QString::fromStdString(Translator::translate(item->tag).toStdString());
            EXPECT_EQ(location, downloads + QStringLiteral("/Music Library/") + name + QStringLiteral(".wav"));
            EXPECT_FALSE(QFileInfo::exists(location)) << "not fetched yet";
            const QUrl remote(QString::fromStdString(item->remoteUrl));
            ASSERT_TRUE(remote.isLocalFile());
            location = remote.toLocalFile();
            EXPECT_TRUE(location.startsWith(QDir(Settings::stockImportsPath()).absolutePath() + QLatin1Char('/')));
        } else {
            EXPECT_TRUE(item->remoteUrl.empty()) << item->tag;
        }
        ASSERT_TRUE(QFileInfo(location).isFile()) << item->tag;
        ASSERT_NE(imports.item2image.at(item), nullptr) << item->tag;
        EXPECT_EQ(imports.item2image.at(item)->size(), QSize(160, 90));
        QFile file(location);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (item->kind == 2) {
            checkVideo(*item, location);
            continue;
        }
        if (item->kind == 3) {
            const QImage picture = QImage::fromData(bytes, "PNG");
            EXPECT_EQ(picture.size(), QSize(640, 360)) << item->tag;
            EXPECT_NE(picture.pixel(0, 0), picture.pixel(320, 359)) << item->tag << ": a gradient";
            continue;
        }
        // A mono 16-bit wave whose sizes agree with the file.
        ASSERT_GT(bytes.size(), 44) << item->tag;
        EXPECT_EQ(bytes.left(4), QByteArray("RIFF"));
        EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 4), quint32(bytes.size() - 8));
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 22), 1) << "mono";
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 34), 16);
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 40), quint32(bytes.size() - 44));
    }
}

}  // namespace
