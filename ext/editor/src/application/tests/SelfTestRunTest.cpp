// The self-test mode of the real program: each run closes by itself and
// leaves its report, compared with golden files once times and paths are
// masked.
#include "GeneratedProject.h"
#include "ProgramRun.h"

#include <engine/ChannelLayout.h>
#include <engine/SampleFormats.h>

#include <FileChanges.h>
#include <MediaFixtures.h>
#include <SmallDisk.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

using ProgramTests::ClipFile;

QString contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

QString golden(const char* name) { return contentOf(QStringLiteral(KORVEL_GOLDEN_DIR "/") + QLatin1String(name)); }

// The report with the run's folder as <DIR> and the measured seconds as <S>.
QString masked(QString report, const Folders& folders) {
    report.replace(folders.dir.path(), QStringLiteral("<DIR>"));
    report.replace(QRegularExpression(QStringLiteral("(Export duration \\(s\\):\\t)\\d+")), QStringLiteral("\\1<S>"));
    return report;
}

// The file lines of an open-files report, which come as the files finish
// opening, in the order of their paths.
QString fileLinesSorted(const QString& report) {
    QStringList lines = report.split(QLatin1Char('\n'));
    const QRegularExpression fileLine(QStringLiteral(" - (opened|FAILED)$"));
    std::vector<int> places;
    QStringList found;
    for (int i = 0; i < lines.size(); ++i)
        if (fileLine.match(lines[i]).hasMatch()) {
            places.push_back(i);
            found.append(lines[i]);
        }
    found.sort();
    for (std::size_t i = 0; i < places.size(); ++i)
        lines[places[i]] = found[int(i)];
    return lines.join(QLatin1Char('\n'));
}

// ffprobe's lines "codec_type,codec_name,width,height" per stream; empty
// when it does not take the file.
QStringList probe(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_type,codec_name,width,height",
                                              "-of", "csv=p=0", path});
    if (!ffprobe.waitForFinished(startTimeout) || ffprobe.exitCode() != 0)
        return {};
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString copyFixture(const Folders& folders, const std::string& fixture, const QString& name) {
    const QString target = folders.path(name);
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(QString::fromStdString(Korvel::Test::Fixture(fixture)), target);
    return target;
}

class SelfTestRun : public ::testing::Test {
protected:
    // Runs the program with the options; its exit code.
    int run(const QStringList& options, int timeout = 4 * startTimeout) {
        Program program(folders, QStringList{QStringLiteral("--test-mode")} + options);
        const int code = program.exitCode(timeout);
        log = program.log;
        output = program.output;
        return code;
    }
    QString report() const { return contentOf(folders.path(QStringLiteral("report.txt"))); }

    Folders folders;
    QString log;
    QString output;
};

TEST_F(SelfTestRun, AnExportTimeRunExportsTheProjectAndReportsSuccess) {
    // Two clips of one file, a file without sound and one without pictures.
    const QString first = copyFixture(folders, "h264_aac.mp4", QStringLiteral("media/first.mp4"));
    const QString silent = copyFixture(folders, "regular.mkv", QStringLiteral("media/silent.mkv"));
    const QString tone = copyFixture(folders, "tone.wav", QStringLiteral("media/tone.wav"));
    const QString project = folders.path(QStringLiteral("film.rmpj"));
    ASSERT_TRUE(ProgramTests::writeProject(
        project, {ClipFile{first}, ClipFile{silent}, ClipFile{first},
                  ClipFile{tone, Timeline::Clip::Audio, TrackTypes::MainAudio}}));
    const QString target = folders.path(QStringLiteral("out/film.mp4"));
    QDir().mkpath(QFileInfo(target).path());

    ASSERT_EQ(run({"--test-type", "export-time-measure", "--input-project", project, "--output-file", target,
                   "--preset", "MP4 (H.264, AAC)", "--resolution", "320_240", "--frame-rate", "25_1", "--quality",
                   "good", "--log-path", folders.path(QStringLiteral("report.txt")), "--log-clear",
                   "--log-file-info"}),
              0)
        << log.right(3000).toStdString();
    const QStringList streams = probe(target);
    EXPECT_TRUE(streams.contains(QStringLiteral("h264,video,320,240"))) << streams.join('|').toStdString();
    EXPECT_TRUE(streams.contains(QStringLiteral("aac,audio"))) << streams.join('|').toStdString();
    EXPECT_EQ(masked(report(), folders).toStdString(), golden("export-time-report.txt").toStdString());
    // The same report goes to the standard output.
    EXPECT_TRUE(output.contains(report()));
}

TEST_F(SelfTestRun, AMissingProjectGivesAFailedReportAndExitsWithFour) {
    const QString target = folders.path(QStringLiteral("film.mp4"));
    ASSERT_EQ(run({"--test-type", "export-time-measure", "--input-project", folders.path(QStringLiteral("none.rmpj")),
                   "--output-file", target, "--log-path", folders.path(QStringLiteral("report.txt"))}),
              4)
        << log.right(3000).toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(masked(report(), folders).toStdString(), golden("export-missing-project-report.txt").toStdString());
}

// An export that fails is reported, and the run quits at once with 4.
TEST_F(SelfTestRun, AFailedExportIsReportedAndTheRunQuitsWithFour) {
    const QString clip = copyFixture(folders, "h264_aac.mp4", QStringLiteral("media/first.mp4"));
    const QString project = folders.path(QStringLiteral("film.rmpj"));
    ASSERT_TRUE(ProgramTests::writeProject(project, {ClipFile{clip}}));
    TestSupport::SmallDisk disk(256);
    const struct {
        const char* name;
        QStringList options;
        QString target;
        QString status;
    } rows[] = {
        {"files and no project", {"--input-files", clip}, folders.path(QStringLiteral("out/film.mp4")),
         QStringLiteral("FAIL ()")},
        {"a full disk", {"--input-project", project}, disk.path(QStringLiteral("film.mp4")),
         QStringLiteral("FAIL (Can not write the header of '%1': No space left on device)")
             .arg(disk.path(QStringLiteral("film.mp4")))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.target.startsWith(disk.path(QString())) && !disk.refusal().isEmpty()) {
            std::cout << "Skipped \"" << row.name << "\": " << disk.refusal().toStdString() << std::endl;
            continue;
        }
        if (row.target.startsWith(disk.path(QString()))) {
            ASSERT_TRUE(disk.fill());
        }
        QDir().mkpath(QFileInfo(row.target).path());
        // Well within the ten minutes that a self-test waits for a load.
        EXPECT_EQ(run(QStringList{"--test-type", "export-time-measure"} + row.options +
                          QStringList{"--output-file", row.target, "--preset", "MP4 (H.264, AAC)", "--log-path",
                                      folders.path(QStringLiteral("report.txt")), "--log-clear"},
                      startTimeout),
                  4)
            << log.right(3000).toStdString();
        EXPECT_TRUE(report().contains(QStringLiteral("Export Status      :\t") + row.status)) << report().toStdString();
        EXPECT_FALSE(QFile::exists(row.target));
    }
}

// The middle clip's file gone bad before the run: the export ends with the
// other clips, the report names the file as left out of the film, and the
// run exits with 4.
TEST_F(SelfTestRun, AnExportOverAFileGoneBadNamesItAndExitsWithFour) {
    const QString clip = copyFixture(folders, "h264_aac.mp4", QStringLiteral("media/clip.mp4"));
    const struct {
        const char* name;
        std::function<QString()> middle;
    } rows[] = {
        {"cut short, its index at the end",
         [&] { return copyFixture(folders, "truncated.mp4", QStringLiteral("media/cut-end.mp4")); }},
        {"random bytes of its size",
         [&] {
             const QString path = copyFixture(folders, "h264_aac.mp4", QStringLiteral("media/scrambled.mp4"));
             return Korvel::Test::ChangeFile(path.toStdString(), Korvel::Test::FileChange::Scrambled, {}) ? path
                                                                                                           : QString();
         }},
    };
    // The middle file as the project knows it: by its path and length, or
    // also by its format and tracks, as a project saved after it opened.
    const ClipFile known(QString(), Timeline::Clip::Video, TrackTypes::MainVideo, 1000, 1000,
                         "mov,mp4,m4a,3gp,3g2,mj2",
                         {ProgramTests::TrackInfo::videoTrack("h264", 320, 240, 25, 1),
                          ProgramTests::TrackInfo::audioTrack("aac", Korvel::Conf::CL_STEREO, 44100,
                                                              Korvel::Conf::SF_FLTP)});
    for (const auto& row : rows)
        for (const bool withTracks : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (withTracks ? ", known with its tracks" : ""));
            const QString middle = row.middle();
            ASSERT_FALSE(middle.isEmpty());
            ClipFile middleClip = withTracks ? known : ClipFile{middle};
            middleClip.path = middle;
            const QString project = folders.path(QStringLiteral("gone-bad.rmpj"));
            ASSERT_TRUE(ProgramTests::writeProject(project, {ClipFile{clip}, middleClip, ClipFile{clip}}));
            const QString target = folders.path(QStringLiteral("out/film.mp4"));
            QFile::remove(target);
            QDir().mkpath(QFileInfo(target).path());
            // Well within the ten minutes that a self-test waits for a load.
            EXPECT_EQ(run({"--test-type", "export-time-measure", "--input-project", project, "--output-file", target,
                           "--preset", "MP4 (H.264, AAC)", "--log-path", folders.path(QStringLiteral("report.txt")),
                           "--log-clear"},
                          startTimeout),
                      4)
                << log.right(3000).toStdString();
            EXPECT_TRUE(report().contains(QStringLiteral("Export Status      :\tFAIL (These files could not be read "
                                                         "and were left out: %1. Their spans in the film are black "
                                                         "and silent. The input file is corrupted or missing from "
                                                         "the specified location.)")
                                              .arg(middle)))
                << report().toStdString();
            const QStringList streams = probe(target);
            EXPECT_TRUE(streams.contains(QStringLiteral("h264,video,320,240"))) << streams.join('|').toStdString();
        }
}

TEST_F(SelfTestRun, AnOpenFilesRunReportsGoodBrokenAndMissingFiles) {
    const QString good = copyFixture(folders, "h264_aac.mp4", QStringLiteral("media/good.mp4"));
    const QString broken = copyFixture(folders, "text.mp4", QStringLiteral("media/broken.mp4"));
    const QString missing = folders.path(QStringLiteral("media/missing.mp4"));
    const QString reportPath = folders.path(QStringLiteral("report.txt"));
    {
        QFile earlier(reportPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\n");
    }
    const QStringList options = {"--test-type", "open-files", "--input-files", good + ";" + broken + ";" + missing,
                                 "--log-path", reportPath};
    ASSERT_EQ(run(options), 0) << log.right(3000).toStdString();
    const QString appended = report();
    EXPECT_TRUE(appended.startsWith(QStringLiteral("earlier run\n"))) << appended.toStdString();
    EXPECT_EQ(fileLinesSorted(masked(appended.mid(12), folders)).toStdString(),
              golden("open-files-report.txt").toStdString());

    ASSERT_EQ(run(options + QStringList{"--log-clear"}), 0) << log.right(3000).toStdString();
    EXPECT_EQ(fileLinesSorted(masked(report(), folders)).toStdString(), golden("open-files-report.txt").toStdString());
}

TEST_F(SelfTestRun, ATransitionCheckSavesTheStartAndTheEndOfEachPreview) {
    const QString folder = folders.path(QStringLiteral("check")) + QLatin1Char('/');
    ASSERT_EQ(run({"--test-type", "check-transitions", "--frame-count", "2", "--save-check-path", folder}), 0)
        << log.right(3000).toStdString();
    // Per transition "<name>_0.png" and "<name>_<end>.png".
    std::map<QString, std::vector<QString>> byName;
    const QRegularExpression image(QStringLiteral("^(.+)_(\\d+)\\.png$"));
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = image.match(name);
        ASSERT_TRUE(match.hasMatch()) << name.toStdString();
        byName[match.captured(1)].push_back(name);
    }
    ASSERT_GE(byName.size(), 2u);
    for (const auto& [name, files] : byName) {
        ASSERT_EQ(files.size(), 2u) << name.toStdString();
        const QImage start(folder + name + QStringLiteral("_0.png"));
        const QString endName = files[0].endsWith(QStringLiteral("_0.png")) ? files[1] : files[0];
        const QImage end(folder + endName);
        ASSERT_FALSE(start.isNull()) << name.toStdString();
        ASSERT_FALSE(end.isNull()) << endName.toStdString();
        EXPECT_GT(start.width(), 0);
        EXPECT_NE(start, end) << name.toStdString();
    }
}

}  // namespace
