#include <appshell/SessionRecord.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Korvel::App::SessionRecord;

class SessionRecordTest : public testing::Test {
protected:
    QString folder() const { return dir.filePath(QStringLiteral("runs")); }
    QStringList markers() const { return QDir(folder()).entryList(QDir::Files); }

    QTemporaryDir dir;
};

TEST_F(SessionRecordTest, ACleanRunLeavesNothingToReport) {
    std::string first;
    {
        SessionRecord run(folder());
        EXPECT_EQ(run.LaunchType(), 1);
        EXPECT_TRUE(run.CrashedSessions().empty());
        EXPECT_EQ(markers().size(), 1);
        first = run.SessionId();
        run.close();
    }
    EXPECT_TRUE(markers().isEmpty());
    SessionRecord next(folder());
    EXPECT_EQ(next.LaunchType(), 2);
    EXPECT_TRUE(next.CrashedSessions().empty());
    EXPECT_FALSE(next.SessionId().empty());
    EXPECT_NE(next.SessionId(), first);
}

TEST_F(SessionRecordTest, CrashedRunsAreReportedOnceByTheNextRun) {
    std::string crashed;
    {
        SessionRecord run(folder());
        crashed = run.SessionId();
    }
    SessionRecord next(folder());
    ASSERT_EQ(next.CrashedSessions().size(), 1u);
    EXPECT_EQ(next.CrashedSessions().front(), crashed);
    EXPECT_EQ(markers(), QStringList{QString::fromStdString(next.SessionId()) + ".run"});

    // The next run crashes too; the one after hears only of it.
    SessionRecord after(folder());
    EXPECT_EQ(after.CrashedSessions(), std::deque<std::string>{next.SessionId()});
}

TEST_F(SessionRecordTest, AnUnwritableFolderStillGivesAnIdentifier) {
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SessionRecord run(folder() + "/inner");
    EXPECT_FALSE(run.SessionId().empty());
    EXPECT_TRUE(run.CrashedSessions().empty());
    run.close();
}

}  // namespace
