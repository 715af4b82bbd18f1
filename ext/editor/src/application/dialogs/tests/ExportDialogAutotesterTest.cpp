// The export steps of the scripted self-test: the test description sets
// the preset, the project's format, the quality and the output file, then
// starts the export, which overwrites without a question, shows no result
// and leaves the dialog open; the project name stays the test's.
#include "ExportDialogFixture.h"

#include <logic/Autotest/ExportTimeLogger.h>

#include <interface/Autotest/Details/ObjectViewBase.h>
#include <interface/Autotest/Object.h>
#include <interface/Timeline/Details/ObjectViewBase.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

namespace ExportDialogTests {
namespace {

// The test engine's side: owns the test description and steps its action.
class TestEngine : public Autotest::Details::ObjectViewBase {
public:
    TestEngine() : PubSub::Agent("TestEngine") {}
    ~TestEngine() override {
        if (autotestIsOwned(&object))
            doRemove(&object);
    }
    void start() { doAdd(&object, true); }
    void step(Autotest::ActionType action) { change(&object)->currentAction = action; }

    Types::String preset;
    Types::String outputFile;
    Autotest::Object object;
};

// The project's owner, which applies the changes asked for.
class TimelineOwner : public Timeline::Details::ObjectViewBase {
public:
    explicit TimelineOwner(Timeline::Object* timeline) : PubSub::Agent("TimelineOwner"), timeline_(timeline) {
        doAdd(timeline, true);
    }
    ~TimelineOwner() override { doRemove(timeline_); }

private:
    Timeline::Object* timeline_;
};

class AutotesterTest : public ExportDialogFixture {
protected:
    AutotesterTest() {
        engine.preset = QStringLiteral("MKV (H.264, AAC)");
        engine.outputFile = output(QStringLiteral("out.mp4"));
        engine.object.preset = &engine.preset;
        engine.object.outputFile = &engine.outputFile;
        engine.object.projectWidth = 320;
        engine.object.projectHeight = 240;
        engine.object.quality = Export::Best;
        engine.object.currentAction = Autotest::ActionType::OpenProject;
    }

    TimelineOwner owner{&timeline};
    TestEngine engine;
};

TEST_F(AutotesterTest, SetsTheExportUpAndExportsWithoutQuestions) {
    dialog().hide();
    dialog().setProjectName(QStringLiteral("Project"));
    engine.start();
    dialog().setProjectName(QStringLiteral("Renamed"));
    EXPECT_EQ(child<QLineEdit>("titleLineEdit")->text(), "Project") << "the test's name is kept";
    dialog().show();

    engine.step(Autotest::ActionType::SetExportSettings);
    EXPECT_EQ(child<QLineEdit>("titleLineEdit")->text(), "out.mp4");
    EXPECT_EQ(child<QListView>("presetList")->currentIndex().data(Qt::UserRole + 1).toString(), engine.preset);
    EXPECT_TRUE(child<QRadioButton>("qualityBest")->isChecked());
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline.width == 320 && timeline.height == 240; }));

    const QString target = output(QStringLiteral("out.mp4.mkv"));
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier export");
    }
    int boxes = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->reject();
        }
    });
    watch.start(5);
    answeringResults([&] { engine.step(Autotest::ActionType::StartExport); });
    watch.stop();

    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_GT(QFileInfo(target).size(), 1000) << "the earlier file was overwritten";
    EXPECT_EQ(ExportTests::decodeErrors(target.toStdString()), "");
}

TEST_F(AutotesterTest, AnExportRefusedBeforeItStartsReportsTheReason) {
    const QString reportPath = output(QStringLiteral("report.txt"));
    {
        Autotest::ExportTimeLogger logger;
        const Types::String path(reportPath);
        logger.setOutput(&path, {});
        // The project has no composition to export: the transcoder refuses
        // the job.
        timeline.composition = nullptr;
        dialog();
        engine.start();
        engine.step(Autotest::ActionType::SetExportSettings);
        answeringResults([&] { engine.step(Autotest::ActionType::StartExport); });
        EXPECT_TRUE(results.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(output(QStringLiteral("out.mp4.mkv"))));
    QFile report(reportPath);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Output file  :\t") + output(QStringLiteral("out.mp4.mkv")) + "\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Export Status      :\tFAIL (No composition provided)\n")))
        << text.toStdString();
}

}  // namespace
}  // namespace ExportDialogTests
