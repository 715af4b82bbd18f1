#include "LogCapture.h"

#include <media/Vessaro/FormatFile.h>

#include <engine/formats/FormatDescription.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Korvel::Vessaro::FormatFile;
using StreamInfo = FormatFile::StreamInfo;

const char* const invalidWarning = "Deprecated or invalid VXR Project.";

std::vector<StreamInfo> read(const std::string& text) {
    return FormatFile::GetStreamInfo(
        Korvel::Conf::FormatFileDescription::Create(Korvel::Core::Property(), Korvel::Core::Property(), text));
}

std::string withInfos(const std::string& infos, const std::string& version = "1.0") {
    return R"({"vxrp":{"version":")" + version + R"(","stream_infos":)" + infos + "}}";
}

const std::string camera = R"({"type":"video","group":"camera","name":"cam","scale_factor":0.5})";
const std::string microphone = R"({"type":"audio","group":"other","name":"mic"})";

TEST(FormatFileTest, ReadsOrRefusesWholeDocuments) {
    const struct {
        const char* name;
        std::string text;
        size_t count;
        bool warned;
    } cases[] = {
        {"no metadata", "", 0, false},
        {"version 1", withInfos("[" + camera + "]", "1"), 1, false},
        {"version 1.0", withInfos("[" + camera + "," + microphone + "]"), 2, false},
        {"version 1.7.3", withInfos("[" + camera + "]", "1.7.3"), 1, false},
        {"version 2.0", withInfos("[" + camera + "]", "2.0"), 0, true},
        {"version 0.9", withInfos("[" + camera + "]", "0.9"), 0, true},
        {"version not a number", withInfos("[" + camera + "]", "one"), 0, true},
        {"version as a number", R"({"vxrp":{"version":1}})", 0, true},
        {"no stream list", R"({"vxrp":{"version":"1.0"}})", 0, false},
        {"null stream list", withInfos("null"), 0, false},
        {"unsupported type last", withInfos("[" + camera + R"(,{"type":"data","group":"x","name":"y"}])"), 0, true},
        {"unsupported type first", withInfos(R"([{"type":"Video","group":"x","name":"y"},)" + microphone + "]"), 0,
         true},
        {"video without scale", withInfos(R"([{"type":"video","group":"camera","name":"cam"}])"), 0, true},
        {"scale as text", withInfos(R"([{"type":"video","group":"g","name":"n","scale_factor":"1"}])"), 0, true},
        {"no name", withInfos(R"([{"type":"audio","group":"other"}])"), 0, true},
        {"element not an object", withInfos("[5]"), 0, true},
        {"list is an object", withInfos(R"({"a":)" + camera + "}"), 0, true},
        {"list is a number", withInfos("3"), 0, true},
        {"no project", R"({"other":{}})", 0, true},
        {"not JSON", "{vxrp", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(read(c.text).size(), c.count);
        const std::vector<std::string> warnings = log.messages();
        if (c.warned) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], invalidWarning);
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
    LogCapture log;
    EXPECT_TRUE(FormatFile::GetStreamInfo(nullptr).empty());
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST(FormatFileTest, FieldsOfTheDescriptions) {
    const std::vector<StreamInfo> infos = read(withInfos(
        "[" + camera + "," + microphone +
        R"(,{"type":"video","group":"pip","name":"face","scale_factor":2,"pip_position":"TopLeft","pip_scale":0.3},)"
        R"({"type":"video","group":"pip","name":"half","scale_factor":1,"pip_position":"TopLeft","extra":1}])"));
    ASSERT_EQ(infos.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(infos[i].index, i);
    EXPECT_EQ(infos[0].type, 1);
    EXPECT_EQ(infos[0].group, "camera");
    EXPECT_EQ(infos[0].name, "cam");
    EXPECT_EQ(infos[0].scale_factor, 0.5);
    EXPECT_EQ(infos[1].type, 2);
    EXPECT_EQ(infos[1].scale_factor, 1.0);
    EXPECT_EQ(infos[2].pip_position, "TopLeft");
    EXPECT_EQ(infos[2].pip_scale, 0.3);
    // A position without a scale is not read.
    EXPECT_EQ(infos[3].pip_position, "");
    EXPECT_EQ(infos[3].pip_scale, 0.2);
}

StreamInfo info(int type, std::string group, std::string name, double scale, std::string position, double pipScale) {
    StreamInfo result;
    result.type = type;
    result.group = std::move(group);
    result.name = std::move(name);
    result.scale_factor = scale;
    result.pip_position = std::move(position);
    result.pip_scale = pipScale;
    return result;
}

TEST(FormatFileTest, WritesCompactTextInKeyOrder) {
    const struct {
        const char* name;
        std::vector<StreamInfo> infos;
        std::string text;
    } cases[] = {
        {"nothing", {}, R"({"vxrp":{"version":"1.0"}})"},
        {"pip video",
         {info(1, "pip", "face", 0.5, "TopLeft", 0.25)},
         R"({"vxrp":{"stream_infos":[{"group":"pip","name":"face","pip_position":"TopLeft","pip_scale":0.25,)"
         R"("scale_factor":0.5,"type":"video"}],"version":"1.0"}})"},
        {"camera video keeps no pip fields",
         {info(1, "camera", "cam", 1.0, "TopLeft", 0.25)},
         R"({"vxrp":{"stream_infos":[{"group":"camera","name":"cam","scale_factor":1.0,"type":"video"}],)"
         R"("version":"1.0"}})"},
        {"audio",
         {info(2, "other", "mic", 3.0, "", 0.2)},
         R"({"vxrp":{"stream_infos":[{"group":"other","name":"mic","type":"audio"}],"version":"1.0"}})"},
        {"kind 0 as video without scale",
         {info(0, "g", "n", 1.0, "", 0.2)},
         R"({"vxrp":{"stream_infos":[{"group":"g","name":"n","type":"video"}],"version":"1.0"}})"},
        {"scale not a number",
         {info(1, "g", "n", std::nan(""), "", 0.2)},
         R"({"vxrp":{"stream_infos":[{"group":"g","name":"n","scale_factor":null,"type":"video"}],"version":"1.0"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFile::GenerateMetadata(c.infos), c.text);
    }
}

TEST(FormatFileTest, WrittenTextReadsBack) {
    const std::vector<StreamInfo> written = {info(1, "primary", "screen", 1.5, "", 0.2),
                                             info(1, "pip", "face", 0.5, "BottomRight", 0.25),
                                             info(2, "other", "mic", 1.0, "", 0.2)};
    const std::vector<StreamInfo> read_ = read(FormatFile::GenerateMetadata(written));
    ASSERT_EQ(read_.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read_[i].type, written[i].type);
        EXPECT_EQ(read_[i].index, static_cast<int>(i));
        EXPECT_EQ(read_[i].group, written[i].group);
        EXPECT_EQ(read_[i].name, written[i].name);
        EXPECT_EQ(read_[i].scale_factor, written[i].scale_factor);
        EXPECT_EQ(read_[i].pip_position, written[i].pip_position);
        EXPECT_EQ(read_[i].pip_scale, written[i].pip_scale);
    }
    EXPECT_TRUE(read(FormatFile::GenerateMetadata({})).empty());
    // A description of kind 0 is written without its scale and so fails reading.
    LogCapture log;
    EXPECT_TRUE(read(FormatFile::GenerateMetadata({info(0, "g", "n", 1.0, "", 0.2)})).empty());
    EXPECT_EQ(log.messages().size(), 1u);
}

}  // namespace
