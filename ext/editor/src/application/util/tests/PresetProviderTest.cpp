#include "ExportTestSupport.h"

#include <util/Export/Preset.h>

#include <settings/Folders.h>
#include <settings/Settings.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <engine/IFormatCodecVideo.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>

#include <string>
#include <vector>

namespace {

// Three tags in the order file's order, then one it does not list; "B"
// names a default that it does not have.
const char* const presetsJson = R"({"presets": [
  {"id": "a1", "tags": ["A"], "extension": "mp4", "container": "mp4",
   "video": {"codec": "h264", "bitrateMode": "cbr_auto", "resize": {"kind": 0}, "frameRate": "original"},
   "audio": {"codec": "aac", "sampleRate": "project", "layout": "project"}},
  {"id": "a2", "tags": ["A", "C"], "extension": "mp4", "container": "mp4",
   "video": {"codec": "h264", "resize": {"kind": 4, "fit": 4, "width": 640, "height": 360}, "frameRate": "25/1"},
   "audio": {"codec": "aac", "sampleRate": 48000, "layout": "mono", "sampleFormat": "fltp"}},
  {"id": "a3", "tags": ["A"], "extension": "mp4", "container": "mp4",
   "video": {"codec": "h264", "resize": {"kind": 4, "fit": 2, "width": 640, "height": 360}}},
  {"id": "b1", "tags": ["B"], "extension": "mp3", "container": "mp3",
   "audio": {"codec": "mp3", "sampleRate": "project", "layout": "stereo"}},
  {"id": "b2", "tags": ["B"], "extension": "wav", "container": "wav",
   "audio": {"codec": "pcm_s16le", "sampleRate": 44100, "layout": "stereo"}},
  {"id": "d1", "tags": ["D"], "extension": "mp4", "container": "mp4"},
  {"id": "broken", "tags": ["D"]}
]})";

const char* const orderJson = R"({"tags": [
  {"tag": "C"}, {"tag": "A", "default": "a2"}, {"tag": "B", "default": "gone"}]})";

class PresetProviderTest : public testing::Test {
protected:
    PresetProviderTest() {
        resources.writePresets(presetsJson);
        QFile order(QString::fromStdString(Settings::presetOrderFilePath()));
        order.open(QIODevice::WriteOnly | QIODevice::Truncate);
        order.write(orderJson);
        order.close();
        provider = std::make_unique<Export::PresetProvider>();
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> ids;
        for (int row = 0; row < provider->model()->rowCount(); ++row)
            ids.push_back(provider->model()->item(row)->data(Export::PresetProvider::IdRole).toString().toStdString());
        return ids;
    }

    ExportTests::Resources resources;
    std::unique_ptr<Export::PresetProvider> provider;
};

TEST_F(PresetProviderTest, ListsTagsInOrderAndPresetsOfTheTag) {
    EXPECT_EQ(provider->tags(), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_EQ(provider->presetId(), "") << "nothing is selected before load or selectTag";
    provider->selectTag("A");
    EXPECT_EQ(rows(), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(provider->presetId(), "a2") << "the order file's default";
    provider->selectTag("D");
    EXPECT_EQ(rows(), (std::vector<std::string>{"d1"})) << "a preset that can not be read is left out";
}

TEST_F(PresetProviderTest, RemembersTheRowPerTag) {
    provider->selectTag("A");
    provider->selectPreset(2);
    provider->selectTag("C");
    EXPECT_EQ(provider->presetId(), "a2");
    provider->selectTag("A");
    EXPECT_EQ(provider->presetId(), "a3");
}

TEST_F(PresetProviderTest, ADefaultMissingFromItsTagKeepsTheSelection) {
    provider->selectTag("A");
    provider->selectTag("B");
    EXPECT_EQ(rows(), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(provider->presetId(), "a2") << "the default row lies past the end";
}

TEST_F(PresetProviderTest, SelectionsThatChangeNothingEmitNothing) {
    provider->selectTag("A");
    QSignalSpy tags(provider.get(), &Export::PresetProvider::tagChanged);
    QSignalSpy presets(provider.get(), qOverload<>(&Export::PresetProvider::presetChanged));
    provider->selectTag("A");
    provider->selectPreset(-1);
    provider->selectPreset(3);
    EXPECT_EQ(tags.count(), 0);
    EXPECT_EQ(presets.count(), 0);
    EXPECT_EQ(provider->presetId(), "a2");
    provider->selectPreset(0);
    EXPECT_EQ(presets.count(), 1);
}

TEST_F(PresetProviderTest, LoadRestoresTheLastChoice) {
    const struct {
        const char* name;
        std::string group;
        std::string id;
        std::string tag;
        std::string preset;
    } cases[] = {
        {"nothing stored", "", "", "C", "a2"},
        {"a stored choice", "A", "a3", "A", "a3"},
        {"an identifier no longer there", "A", "gone", "A", "a1"},
        {"a group no longer there", "Gone", "a3", "C", "a2"},
    };
    for (const auto& row : cases) {
        Settings::setLastUsedPresetGroup(row.group);
        Settings::setLastUsedPresetId(row.id);
        Export::PresetProvider fresh;
        fresh.load();
        EXPECT_EQ(fresh.currentTag(), row.tag) << row.name;
        EXPECT_EQ(fresh.presetId(), row.preset) << row.name;
    }
}

TEST_F(PresetProviderTest, CommitStoresTheChoiceOnlyWhenOneIsMade) {
    provider->commit();
    EXPECT_EQ(Settings::lastUsedPresetGroup(), "");
    provider->selectTag("B");
    provider->selectPreset(1);
    provider->commit();
    EXPECT_EQ(Settings::lastUsedPresetGroup(), "B");
    EXPECT_EQ(Settings::lastUsedPresetId(), "b2");
}

TEST_F(PresetProviderTest, QualityScalesOnlyTheVideoBitrate) {
    provider->selectTag("A");
    provider->selectPreset(0);
    Media::Video video;
    video.width = 1280;
    video.height = 720;
    video.frameRateN = 30;
    video.frameRateD = 1;
    Media::Audio audio;
    const auto good = provider->bitrate(&video);
    const auto sound = provider->bitrate(&audio);
    EXPECT_GT(good.second, 0);
    QSignalSpy changes(provider.get(), &Export::PresetProvider::qualityChanged);
    provider->setQuality(Export::Better);
    EXPECT_NEAR(provider->bitrate(&video).second, good.second * 5, 1);
    provider->setQuality(Export::Best);
    provider->setQuality(Export::Best);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_NEAR(provider->bitrate(&video).second, good.second * 8, 1);
    EXPECT_EQ(provider->bitrate(&audio), sound);
    provider->selectTag("B");
    provider->selectPreset(0);
    EXPECT_EQ(provider->bitrate(&video), (std::pair<long long, long long>{0, 0})) << "no video in the preset";
}

TEST_F(PresetProviderTest, SettingsFollowTheProjectOrThePreset) {
    Media::Video video;
    video.width = 320;
    video.height = 240;
    video.frameRateN = 24000;
    video.frameRateD = 1001;
    Media::Audio audio;
    audio.sampleRate = 22050;
    audio.channelLayout = Korvel::Conf::CL_STEREO;
    audio.sampleFormat = Korvel::Conf::SF_S16;

    provider->selectTag("A");
    provider->selectPreset(0);  // follows the project
    EXPECT_TRUE(provider->presetHasSAISettings());
    EXPECT_EQ(provider->frameRate(&video), (Korvel::Core::Ratio{24000, 1001}));
    EXPECT_EQ(provider->frameInfo(&video).width, 320u);
    auto info = provider->sampleInfo(&audio);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.layout, Korvel::Conf::CL_STEREO);
    EXPECT_EQ(info.format, Korvel::Conf::SF_FLTP) << "the AAC encoder takes planar floats only";

    provider->selectPreset(1);  // fixes all
    EXPECT_FALSE(provider->presetHasSAISettings());
    EXPECT_EQ(provider->frameRate(&video), (Korvel::Core::Ratio{25, 1}));
    EXPECT_EQ(provider->frameInfo(&video).width, 640u);
    EXPECT_EQ(provider->frameInfo(&video).height, 360u);
    info = provider->sampleInfo(&audio);
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.layout, Korvel::Conf::CL_MONO);
    EXPECT_EQ(info.format, Korvel::Conf::SF_FLTP);

    provider->selectPreset(2);  // fits inside, so the size follows the project
    EXPECT_TRUE(provider->presetHasSAISettings());

    provider->selectTag("B");
    provider->selectPreset(0);  // audio only, the project's rate
    EXPECT_TRUE(provider->presetHasSAISettings());
    EXPECT_FALSE(provider->videoExists(&video));
    EXPECT_TRUE(provider->audioExists(&audio));
    provider->selectPreset(1);
    EXPECT_FALSE(provider->presetHasSAISettings());
}

// A 5.1 project keeps its channels where a preset's stereo and its format
// allow them; a mono preset stays mono.
TEST_F(PresetProviderTest, ASurroundProjectKeepsItsChannelsWhereTheFormatCarriesThem) {
    Media::Audio audio;
    audio.sampleRate = 44100;
    audio.channelLayout = Korvel::Conf::CL_5POINT1_BACK;
    audio.sampleFormat = Korvel::Conf::SF_S16;
    struct Row {
        const char* tag;
        int preset;
        int layout;
    };
    const Row rows[] = {
        {"A", 0, Korvel::Conf::CL_5POINT1_BACK},  // follows the project
        {"A", 1, Korvel::Conf::CL_MONO},          // a mono preset
        {"B", 0, Korvel::Conf::CL_STEREO},        // MP3 carries two channels at most
        {"B", 1, Korvel::Conf::CL_5POINT1_BACK},  // PCM carries them
    };
    for (const Row& row : rows) {
        provider->selectTag(row.tag);
        provider->selectPreset(row.preset);
        EXPECT_EQ(provider->sampleInfo(&audio).layout, row.layout) << row.tag << row.preset;
    }
}

TEST_F(PresetProviderTest, RetranslateRebuildsTheRowsAndKeepsTheRow) {
    provider->selectTag("A");
    provider->selectPreset(2);
    QSignalSpy rowsSelected(provider.get(), qOverload<int>(&Export::PresetProvider::presetChanged));
    provider->retranslate();
    EXPECT_EQ(rows(), (std::vector<std::string>{"a1", "a2", "a3"}));
    ASSERT_EQ(rowsSelected.count(), 1);
    EXPECT_EQ(rowsSelected.front().front().toInt(), 2);
}

// The program's own presets: every tag has presets and its default exists.
TEST(ProgramPresets, EveryTagHasItsDefaultPreset) {
    ExportTests::Resources resources;
    Export::PresetProvider provider;
    EXPECT_EQ(provider.tags(), (std::vector<std::string>{"Video", "Devices", "TV", "Online", "Audio"}));
    for (const std::string& tag : provider.tags()) {
        provider.selectTag(tag);
        EXPECT_GT(provider.model()->rowCount(), 0) << tag;
        ASSERT_NE(provider.preset(), nullptr) << tag;
    }
}

}  // namespace
