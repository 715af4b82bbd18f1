#include "FieldChecks.h"

#include <interface/Serialize/ObjectFactory.h>
#include <interface/State/ExportState.h>
#include <interface/State/LoadState.h>
#include <interface/State/NewProject.h>
#include <interface/State/Object.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using StateObject = State::Object<Timeline::Object>;
using LoadState = State::LoadState<Timeline::Object>;
using ExportState = State::ExportState<Timeline::Object>;

template <class T>
bool madeDefault(const Serialize::ISerializable* made) {
    auto* typed = dynamic_cast<const T*>(made);
    return typed && *typed == T();
}

TEST(StateRecordsTest, FactoryMakesDefaultObjects) {
    struct Case {
        const char* name;
        bool (*isDefault)(const Serialize::ISerializable*);
    };
    const Case cases[] = {
        {"State", madeDefault<StateObject>},
        {"LoadState", madeDefault<LoadState>},
        {"ExportState", madeDefault<ExportState>},
    };
    const Serialize::ObjectFactory factory;
    for (const Case& c : cases) {
        std::unique_ptr<Serialize::ISerializable> made(factory.CreateObject(c.name));
        EXPECT_EQ(made->GetNameInArchive(), c.name);
        EXPECT_TRUE(c.isDefault(made.get())) << c.name;
    }
    EXPECT_THROW(factory.CreateObject("State::NewProject"), std::domain_error);
}

TEST(StateRecordsTest, DefaultExportStateHasEmptyFormats) {
    const ExportState state;
    EXPECT_EQ(state.outputAudio.channelLayout, 0);
    EXPECT_EQ(state.outputAudio.sampleRate, 0);
    EXPECT_EQ(state.outputAudio.sampleFormat, -1);
    Media::Video zero;
    zero.width = zero.height = zero.frameRateN = zero.frameRateD = zero.aspectX = zero.aspectY = 0;
    EXPECT_EQ(state.outputVideo, zero);
    EXPECT_EQ(state.progress, 0);
    EXPECT_EQ(state.quality, Export::Good);
}

TEST(StateRecordsTest, ArchivesKeepTheElementAndDumpsListTheFields) {
    struct Case {
        std::unique_ptr<Serialize::ISerializable> object;
        std::vector<std::string> dump;
    };
    const std::vector<std::string> video = {"Name width",  "int32_t", "Name height",     "int32_t",
                                            "Name frameRateN", "int32_t", "Name frameRateD", "int32_t",
                                            "Name aspectX", "int32_t", "Name aspectY",    "int32_t",
                                            "Name resizeMode", "int32_t", "Name forExport",  "bool"};
    std::vector<std::string> exportDump = {"Name target", "ObjectRef", "Name isStarted", "bool", "Name isFinished",
                                           "bool", "Name isAborted", "bool", "Name isFailed", "bool"};
    for (const char* key : {"presetId", "formatId", "videoCodecId", "audioCodecId", "errorMessage", "outputFile"})
        exportDump.insert(exportDump.end(), {std::string("Name ") + key, "String"});
    exportDump.insert(exportDump.end(), {"Name quality", "int32_t", "Name outputVideo"});
    exportDump.insert(exportDump.end(), video.begin(), video.end());
    exportDump.insert(exportDump.end(), {"Name outputAudio", "Name channelLayout", "int32_t", "Name sampleRate",
                                         "int32_t", "Name sampleFormat", "int32_t", "Name progress", "double",
                                         "Name estimatedSize", "int64_t", "Name elapsedTime", "int64_t"});
    Case cases[] = {
        {std::make_unique<StateObject>(),
         {"Name target", "ObjectRef", "Name savePath", "StringPtr", "Name autoSavePath", "StringPtr",
          "Name canUndo", "bool", "Name canRedo", "bool", "Name canPaste", "bool", "Name isSaved", "bool",
          "Name isAutoSaved", "bool"}},
        {std::make_unique<LoadState>(),
         {"Name target", "ObjectRef", "Name path", "StringPtr", "Name isStarted", "bool", "Name isFinished", "bool",
          "Name isAborted", "bool", "Name isFailed", "bool", "Name isObsolete", "bool", "Name isAdapted", "bool",
          "Name invalidPath2updatedPath", "Array", "ArrayEnd"}},
        {std::make_unique<ExportState>(), exportDump},
        {std::make_unique<State::NewProject>(), {"Name isEasyMode", "bool", "Name isDialogShown", "bool"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->GetNameInArchive());
        EXPECT_EQ(RecordChecks::bodyLines(*c.object),
                  (std::vector<std::string>{"BodyStart " + c.object->GetNameInArchive() + " self", "BodyEnd"}));
        EXPECT_EQ(FieldChecks::dumpKinds(*c.object), c.dump);
    }
    EXPECT_EQ(State::NewProject().GetNameInArchive(), "State::NewProject");
}

// Filled records and their referents, shared by the tests below.
class StateRecordsFixture : public ::testing::Test {
protected:
    StateObject state() const {
        StateObject object;
        object.target = &timeline;
        object.savePath = &first;
        object.autoSavePath = &second;
        object.canUndo = object.canRedo = object.canPaste = object.isSaved = object.isAutoSaved = true;
        return object;
    }
    LoadState load() const {
        LoadState object;
        object.target = &timeline;
        object.path = &first;
        object.isStarted = object.isFinished = object.isAborted = object.isFailed = true;
        object.isObsolete = object.isAdapted = object.stabilizedFilesMissing = true;
        object.invalidPath2updatedPath = {{&first, &second}, {&second, nullptr}};
        return object;
    }
    ExportState exported() const {
        ExportState object;
        object.target = &timeline;
        object.isStarted = object.isFinished = object.isAborted = object.isFailed = true;
        object.presetId = "preset";
        object.formatId = "mp4";
        object.videoCodecId = "h264";
        object.audioCodecId = "aac";
        object.errorMessage = "none";
        object.outputFile = "out.mp4";
        object.quality = Export::Best;
        object.outputAudio.sampleRate = 48000;
        object.outputVideo.width = 1280;
        object.progress = 0.5;
        object.estimatedSize = 1000;
        object.elapsedTime = 2000;
        return object;
    }

    Timeline::Object timeline;
    Types::String first{QStringLiteral("a.kvp")};
    Types::String second{QStringLiteral("b.kvp")};
};

TEST_F(StateRecordsFixture, EqualityCoversEveryField) {
    FieldChecks::expectEveryFieldCounts<StateObject>(
        state(), {{"target", [](auto& o) { o.target = nullptr; }},
                  {"savePath", [](auto& o) { o.savePath = nullptr; }},
                  {"autoSavePath", [](auto& o) { o.autoSavePath = nullptr; }},
                  {"canUndo", [](auto& o) { o.canUndo = false; }},
                  {"canRedo", [](auto& o) { o.canRedo = false; }},
                  {"canPaste", [](auto& o) { o.canPaste = false; }},
                  {"isSaved", [](auto& o) { o.isSaved = false; }},
                  {"isAutoSaved", [](auto& o) { o.isAutoSaved = false; }}});
    FieldChecks::expectEveryFieldCounts<LoadState>(
        load(), {{"target", [](auto& o) { o.target = nullptr; }},
                 {"path", [](auto& o) { o.path = nullptr; }},
                 {"isStarted", [](auto& o) { o.isStarted = false; }},
                 {"isFinished", [](auto& o) { o.isFinished = false; }},
                 {"isAborted", [](auto& o) { o.isAborted = false; }},
                 {"isFailed", [](auto& o) { o.isFailed = false; }},
                 {"isObsolete", [](auto& o) { o.isObsolete = false; }},
                 {"isAdapted", [](auto& o) { o.isAdapted = false; }},
                 {"stabilizedFilesMissing", [](auto& o) { o.stabilizedFilesMissing = false; }},
                 {"invalidPath2updatedPath", [](auto& o) { o.invalidPath2updatedPath.begin()->second = nullptr; }}});
    FieldChecks::expectEveryFieldCounts<ExportState>(
        exported(), {{"target", [](auto& o) { o.target = nullptr; }},
                     {"isStarted", [](auto& o) { o.isStarted = false; }},
                     {"isFinished", [](auto& o) { o.isFinished = false; }},
                     {"isAborted", [](auto& o) { o.isAborted = false; }},
                     {"isFailed", [](auto& o) { o.isFailed = false; }},
                     {"presetId", [](auto& o) { o.presetId.clear(); }},
                     {"formatId", [](auto& o) { o.formatId.clear(); }},
                     {"videoCodecId", [](auto& o) { o.videoCodecId.clear(); }},
                     {"audioCodecId", [](auto& o) { o.audioCodecId.clear(); }},
                     {"errorMessage", [](auto& o) { o.errorMessage.clear(); }},
                     {"outputFile", [](auto& o) { o.outputFile.clear(); }},
                     {"quality", [](auto& o) { o.quality = Export::Better; }},
                     {"outputAudio", [](auto& o) { ++o.outputAudio.sampleFormat; }},
                     {"outputVideo", [](auto& o) { ++o.outputVideo.height; }},
                     {"progress", [](auto& o) { o.progress = 1; }},
                     {"estimatedSize", [](auto& o) { ++o.estimatedSize; }},
                     {"elapsedTime", [](auto& o) { ++o.elapsedTime; }}});
    State::NewProject shown;
    shown.isEasyMode = shown.isDialogShown = true;
    FieldChecks::expectEveryFieldCounts<State::NewProject>(
        shown, {{"isEasyMode", [](auto& o) { o.isEasyMode = false; }},
                {"isDialogShown", [](auto& o) { o.isDialogShown = false; }}});
}

TEST_F(StateRecordsFixture, CopiedLoadStateSharesTheStringsWithItsOwnMap) {
    const LoadState original = load();
    LoadState copy(original);
    EXPECT_NE(copy.GetObjectId(), original.GetObjectId());
    EXPECT_EQ(copy.path, &first);
    EXPECT_EQ(copy.invalidPath2updatedPath.at(&first), &second);
    copy.invalidPath2updatedPath[&second] = &first;
    EXPECT_EQ(original.invalidPath2updatedPath.at(&second), nullptr);
}

TEST_F(StateRecordsFixture, ExportStateCopiesGiveTheFormatsFreshIdsAndMovesTakeTheStrings) {
    ExportState original = exported();
    const ExportState copy(original);
    EXPECT_NE(copy.outputAudio.GetObjectId(), original.outputAudio.GetObjectId());
    EXPECT_NE(copy.outputVideo.GetObjectId(), original.outputVideo.GetObjectId());

    ExportState target;
    const Serialize::ObjectId audioId = target.outputAudio.GetObjectId();
    target = std::move(original);
    EXPECT_EQ(target.outputAudio.GetObjectId(), audioId);
    EXPECT_EQ(target, copy);
}

TEST_F(StateRecordsFixture, DumpsShowTheValues) {
    const std::vector<Tape::Event> events = Records::record(load(), Records::Walk::Logging);
    // The map: its array, then per entry the item, key, value and item end.
    ASSERT_EQ(events.size(), 2u + 16u + 2u + 2u * 6u + 1u);
    EXPECT_EQ(events[2].number, timeline.GetObjectId().value());
    EXPECT_EQ(events[4].pointer, &first);
    EXPECT_EQ(events[18].number, 2u);

    StateObject unsaved = state();
    unsaved.savePath = nullptr;
    const std::vector<Tape::Event> stateEvents = Records::record(unsaved, Records::Walk::Logging);
    EXPECT_EQ(stateEvents[3].text, "savePath");
    EXPECT_EQ(stateEvents[4].kind, "StringPtr");
    EXPECT_EQ(stateEvents[4].pointer, nullptr);
}

TEST_F(StateRecordsFixture, ArchivedRecordsComeBackEmpty) {
    FieldChecks::expectComesBackEmpty(state());
    FieldChecks::expectComesBackEmpty(load());
    FieldChecks::expectComesBackEmpty(exported());
}

}  // namespace
