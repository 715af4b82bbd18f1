// The self-test options: what parses into test mode, and what each value
// puts into a new description.
#include <logic/Autotest/Parser.h>

#include <interface/Types/String.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Autotest::TestType;

QStringList commandLine(const QStringList& options) { return QStringList{QStringLiteral("reelmont")} + options; }

QStringList texts(const std::deque<const Types::String*>& list) {
    QStringList result;
    for (const Types::String* text : list)
        result.append(*text);
    return result;
}

struct TestModeCase {
    const char* name;
    QStringList options;
    bool testMode;
};

TEST(AutotestParser, OnlyAWellFormedLineWithTestModeEntersTestMode) {
    const std::vector<TestModeCase> cases = {
        {"test mode alone", {"--test-mode"}, true},
        {"with values", {"--test-mode", "--test-type", "open-files", "--log-path=/tmp/r.txt"}, true},
        {"without test mode", {"--test-type", "open-files"}, false},
        {"nothing", {}, false},
        {"an option of the application's parser", {"--test-mode", "--mode", "x"}, false},
        {"an option without its value", {"--test-mode", "--log-path"}, false},
    };
    for (const TestModeCase& c : cases) {
        Autotest::Parser parser;
        EXPECT_EQ(parser.parse(commandLine(c.options)), c.testMode) << c.name;
        EXPECT_EQ(parser.isTestMode(), c.testMode) << c.name;
    }
}

struct FieldCase {
    const char* name;
    QStringList options;
    TestType type;
    int width, height, frameRateN, frameRateD, sampleRate;
    Media::Video::ResizeMode resize;
    Export::Quality quality;
    int frameCount;
};

TEST(AutotestParser, EachValueFillsItsFieldsAndMalformedOnesKeepOrZeroThem) {
    using M = Media::Video;
    const TestType E = TestType::ExportTimeMeasure;
    const std::vector<FieldCase> cases = {
        {"defaults", {}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"open files", {"--test-type", "open-files"}, TestType::OpenFiles, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"video effects", {"--test-type=check-video-effects"}, TestType::CheckVideoEffects, 0, 0, 0, 0, 0, M::Letterbox,
         Export::Good, 3},
        {"transitions", {"--test-type", "check-transitions"}, TestType::CheckTransitions, 0, 0, 0, 0, 0, M::Letterbox,
         Export::Good, 3},
        {"type case matters", {"--test-type", "Open-Files"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"resolution", {"--resolution", "1920_1080"}, E, 1920, 1080, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"resolution with x", {"--resolution", "1920x1080"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"resolution of three", {"--resolution", "1920_1080_1"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"resolution without width", {"--resolution", "_720"}, E, 0, 720, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"frame rate", {"--frame-rate", "30000_1001"}, E, 0, 0, 30000, 1001, 0, M::Letterbox, Export::Good, 3},
        {"frame rate not a number", {"--frame-rate", "a_25"}, E, 0, 0, 0, 25, 0, M::Letterbox, Export::Good, 3},
        {"sample rate", {"--sample-rate", "48000"}, E, 0, 0, 0, 0, 48000, M::Letterbox, Export::Good, 3},
        {"sample rate not a number", {"--sample-rate", "high"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"resize mode", {"--resize-mode", "Crop"}, E, 0, 0, 0, 0, 0, M::Crop, Export::Good, 3},
        {"resize mode stretch", {"--resize-mode", "stretch"}, E, 0, 0, 0, 0, 0, M::Stretch, Export::Good, 3},
        {"resize mode unknown", {"--resize-mode", "fill"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"quality", {"--quality", "BEST"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Best, 3},
        {"quality better", {"--quality", "better"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Better, 3},
        {"quality unknown", {"--quality", "max"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 3},
        {"frame count", {"--frame-count", "2"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 2},
        {"frame count not a number", {"--frame-count", "abc"}, E, 0, 0, 0, 0, 0, M::Letterbox, Export::Good, 0},
    };
    for (const FieldCase& c : cases) {
        Autotest::Parser parser;
        ASSERT_TRUE(parser.parse(commandLine(QStringList{"--test-mode"} + c.options))) << c.name;
        Autotest::Object object;
        parser.fillAutotest(&object);
        EXPECT_EQ(object.testType, c.type) << c.name;
        EXPECT_EQ(object.projectWidth, c.width) << c.name;
        EXPECT_EQ(object.projectHeight, c.height) << c.name;
        EXPECT_EQ(object.frameRateN, c.frameRateN) << c.name;
        EXPECT_EQ(object.frameRateD, c.frameRateD) << c.name;
        EXPECT_EQ(object.sampleRate, c.sampleRate) << c.name;
        EXPECT_EQ(object.resizeMode, c.resize) << c.name;
        EXPECT_EQ(object.quality, c.quality) << c.name;
        EXPECT_EQ(object.frameCount, c.frameCount) << c.name;
        EXPECT_EQ(object.currentAction, Autotest::ActionType::ExitEditor) << c.name;
    }
}

TEST(AutotestParser, TextsPointAtTheParsersOwnAndStayNullWhenNotGiven) {
    Autotest::Parser parser;
    ASSERT_TRUE(parser.parse(commandLine({"--test-mode", "--input-project", "/p/film.rmpj", "--output-file",
                                          "/o/out.mp4", "--preset", "mp4-hd", "--save-check-path", "/c/"})));
    Autotest::Object object;
    parser.fillAutotest(&object);
    ASSERT_TRUE(object.inputProject && object.outputFile && object.preset && object.saveCheckPath);
    EXPECT_EQ(*object.inputProject, QStringLiteral("/p/film.rmpj"));
    EXPECT_EQ(*object.outputFile, QStringLiteral("/o/out.mp4"));
    EXPECT_EQ(*object.preset, QStringLiteral("mp4-hd"));
    EXPECT_EQ(*object.saveCheckPath, QStringLiteral("/c/"));

    Autotest::Parser bare;
    ASSERT_TRUE(bare.parse(commandLine({"--test-mode"})));
    Autotest::Object empty;
    bare.fillAutotest(&empty);
    EXPECT_EQ(empty.inputProject, nullptr);
    EXPECT_EQ(empty.outputFile, nullptr);
    EXPECT_EQ(empty.preset, nullptr);
    EXPECT_EQ(empty.saveCheckPath, nullptr);
    EXPECT_TRUE(empty.inputFiles.empty());
}

TEST(AutotestParser, InputFilesDropEmptyPartsKeepDuplicatesAndFolderFilesFollow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"c.mp4", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Autotest::Parser parser;
    // The folder option comes first on the line; its files still follow.
    ASSERT_TRUE(parser.parse(commandLine(
        {"--test-mode", "--input-folders", dir.path(), "--input-files", "a.mp4;;b.mov;a.mp4"})));
    Autotest::Object object;
    parser.fillAutotest(&object);
    const QStringList paths = texts(object.inputFiles);
    ASSERT_GE(paths.size(), 4);
    EXPECT_EQ(paths.mid(0, 3), (QStringList{"a.mp4", "b.mov", "a.mp4"}));
    EXPECT_TRUE(paths.mid(3).contains(dir.filePath(QStringLiteral("c.mp4")))) << paths.join(',').toStdString();
    EXPECT_FALSE(paths.mid(3).contains(dir.filePath(QStringLiteral("notes.txt"))));
}

}  // namespace
