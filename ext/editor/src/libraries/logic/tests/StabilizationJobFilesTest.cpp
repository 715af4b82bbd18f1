// The end of a stabilization job's files for each way a job ends.
#include <logic/Stabilization/FileStabilizer.h>
#include <logic/Stabilization/JobFiles.h>

#include <settings/Settings.h>

#include <engine/TranscodingErrors.h>

#include <SettingsSandbox.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Stabilization::FileStabilizer;

struct EndCase {
    const char* name;
    int result;
    // The encoder wrote its temporary file.
    bool written;
    int endResult;
    int endErrorCode;
    bool output;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class StabilizationJobFilesTest : public ::testing::TestWithParam<EndCase> {
protected:
    StabilizationJobFilesTest() {
        folder = sandbox.makeFolder(QStringLiteral("Stabilized"));
        Settings::setStabilizedFilePath(folder);
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    SettingsSandbox sandbox;
    QString folder;
};

TEST_P(StabilizationJobFilesTest, KeepsOnlyACompleteOutput) {
    const EndCase& c = GetParam();
    Stabilization::JobFiles files;
    files.name(QStringLiteral("ABC"));
    EXPECT_EQ(files.output(), folder + QStringLiteral("/ABC-1.mp4"));
    EXPECT_EQ(files.transforms(), folder + QStringLiteral("/ABC-1.txt"));
    EXPECT_EQ(this->files(), QStringList{QStringLiteral("ABC-1.txt")}) << "the transforms file is made at once";
    const QString temporary = files.temporary();
    EXPECT_EQ(temporary, folder + QStringLiteral("/ABC-1.mp4.temp"));
    EXPECT_EQ(Settings::stabilizerLeftovers().size(), 2)
        << "transforms and temporary; the encoder's part goes with the unfinished parts of their folder";
    if (c.written) {
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("video");
    }

    int result = c.result;
    int errorCode = 0;
    const QString output = files.output();
    files.finish(result, errorCode);
    EXPECT_EQ(result, c.endResult);
    EXPECT_EQ(errorCode, c.endErrorCode);
    EXPECT_EQ(files.output(), c.output ? output : QString());
    EXPECT_EQ(this->files(), c.output ? QStringList{QStringLiteral("ABC-1.mp4")} : QStringList());
    EXPECT_TRUE(Settings::stabilizerLeftovers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StabilizationJobFilesTest,
    ::testing::Values(
        EndCase{"complete", FileStabilizer::Complete, true, FileStabilizer::Complete, 0, true},
        // The encoder stopped before the end without an error.
        EndCase{"stopped_short", FileStabilizer::None, true, FileStabilizer::Failed, Korvel::Proc::TE_UNKNOWN, false},
        EndCase{"cancelled", FileStabilizer::Cancelled, true, FileStabilizer::Cancelled, 0, false},
        EndCase{"failed", FileStabilizer::Failed, false, FileStabilizer::Failed, 0, false},
        EndCase{"complete_without_file", FileStabilizer::Complete, false, FileStabilizer::Failed,
                Korvel::Proc::TE_OUTPUT_FAILED, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StabilizationJobFiles, NumbersFollowTheFilesOfTheStem) {
    SettingsSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("Stabilized"));
    Settings::setStabilizedFilePath(folder);
    QFile(folder + QStringLiteral("/ABC-3.mp4")).open(QIODevice::WriteOnly);
    Stabilization::JobFiles first;
    Stabilization::JobFiles second;
    first.name(QStringLiteral("ABC"));
    second.name(QStringLiteral("ABC"));
    EXPECT_EQ(QFileInfo(first.output()).fileName(), QStringLiteral("ABC-4.mp4"));
    EXPECT_EQ(QFileInfo(second.output()).fileName(), QStringLiteral("ABC-5.mp4"));
    EXPECT_EQ(QFileInfo(second.transforms()).fileName(), QStringLiteral("ABC-5.txt"));
}

}  // namespace
