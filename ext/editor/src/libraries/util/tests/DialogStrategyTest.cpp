#include <engine/ChannelLayout.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/String.h>
#include <util/Dialog/Dialog.h>
#include <util/Dialog/DialogProvider.h>
#include <util/Dialog/DialogStrategy.h>
#include <util/Dialog/DialogStrategyEmpty.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Hands the next modal dialog to `act` once it runs, and closes it after
// `act` if it is still open, so that a failed check never hangs the test.
// Gives up after a few seconds when no dialog opens.
class NextModal {
public:
    explicit NextModal(std::function<void(QDialog*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    bool seen() const { return seen_; }

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++polls_ > 1000)
                timer_.stop();
            return;
        }
        timer_.stop();
        seen_ = true;
        act_(dialog);
        if (dialog->isVisible())
            dialog->reject();
    }

    std::function<void(QDialog*)> act_;
    QTimer timer_;
    int polls_ = 0;
    bool seen_ = false;
};

QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

QStringList buttonTexts(const QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << withoutMnemonic(button->text());
    texts.sort();
    return texts;
}

// Clicks the button of that text; an empty text closes the box without one.
void answer(QMessageBox* box, const QString& text) {
    if (text.isEmpty()) {
        box->reject();
        return;
    }
    for (QAbstractButton* button : box->buttons())
        if (withoutMnemonic(button->text()) == text)
            return button->click();
    ADD_FAILURE() << "no button " << text.toStdString();
}

struct BoxRow {
    const char* name;
    // Runs the operation and writes its answer as text.
    std::function<QString(const Dialog::DialogStrategy&)> call;
    QString title;
    QString text;
    QStringList buttons;
    QString click;
    QString answer;
};

QString yesNo(bool value) {
    return value ? "yes" : "no";
}

TEST(DialogStrategyTest, BoxesShowTheirTextsAndButtonsAndAnswer) {
    const auto modified = [](const Dialog::DialogStrategy& s) {
        bool save = true;
        const bool goOn = s.alertModifiedProject(save);
        return yesNo(goOn) + " save " + yesNo(save);
    };
    const auto overwrite = [](const Dialog::DialogStrategy& s) { return yesNo(s.alertOverwrite("/v/a.mp4")); };
    const auto restore = [](const Dialog::DialogStrategy& s) { return yesNo(s.alertRestoreSession()); };
    const auto missing = [](const Dialog::DialogStrategy& s) {
        return QString::number(s.alertMissingFile("a%2.mp4", "/videos"));
    };
    const auto notAFile = [](const Dialog::DialogStrategy& s) {
        return QString::number(s.alertUnusableFile("/dev/zero", Dialog::NotARegularFile));
    };
    const auto address = [](const Dialog::DialogStrategy& s) {
        return QString::number(s.alertUnusableFile("http://example.org/a.mp4", Dialog::NotALocalPath));
    };
    const auto failedAsking = [](const Dialog::DialogStrategy& s) { return yesNo(s.showHasFailedFiles(true, "", "")); };
    const auto failedTelling = [](const Dialog::DialogStrategy& s) {
        s.showHasFailedFiles(false, "<b>x.avi</b> is broken.", "");
        return QString("done");
    };
    const auto warning = [](const Dialog::DialogStrategy& s) {
        s.showWarning("Careful", "Mind <i>this</i>", "");
        return QString("done");
    };
    const auto action = [](const Dialog::DialogStrategy& s) {
        return yesNo(s.alertAction("Delete", "Delete the item?", "", ""));
    };
    const auto namedAction = [](const Dialog::DialogStrategy& s) {
        return yesNo(s.alertAction("Delete", "Delete the item?", "Remove it", "Leave it"));
    };
    const QString saveText = "Warning! Current project is not saved. Save project before operation?";
    const QString missingText =
        "Could not find the file a%2.mp4 at the specified location: /videos. The file may have been moved or "
        "deleted. Click Browse to find the file at its new location.";
    const QString notAFileText = "The file /dev/zero can not be opened: it is not a regular file. Click Browse to find "
                                 "the file to use instead.";
    const QString addressText = "The file http://example.org/a.mp4 can not be opened: it is a web address, not a file "
                                "on this computer. Click Browse to find the file on this computer.";
    const QString failedText =
        "Some of the files can't be opened.<br>Please choose:<br>Remove unopened files from the project or keep "
        "them?";
    const QString restoreText = "Your last editing session ended unexpectedly. Do you want to restore it?";

    const BoxRow rows[] = {
        {"save: Save", modified, "Save project", saveText, {"Cancel", "Don't save", "Save"}, "Save", "yes save yes"},
        {"save: Don't save",
         modified,
         "Save project",
         saveText,
         {"Cancel", "Don't save", "Save"},
         "Don't save",
         "yes save no"},
        {"save: Cancel", modified, "Save project", saveText, {"Cancel", "Don't save", "Save"}, "Cancel", "no save no"},
        {"overwrite: Yes",
         overwrite,
         "File exists",
         "File \"/v/a.mp4\" already exists. Overwrite it?",
         {"No", "Yes"},
         "Yes",
         "yes"},
        {"overwrite: No",
         overwrite,
         "File exists",
         "File \"/v/a.mp4\" already exists. Overwrite it?",
         {"No", "Yes"},
         "No",
         "no"},
        {"restore: Yes", restore, "Recover editing session", restoreText, {"No", "Yes"}, "Yes", "yes"},
        {"restore: No", restore, "Recover editing session", restoreText, {"No", "Yes"}, "No", "no"},
        {"missing: Browse", missing, "Can't open the file", missingText, {"Abort", "Browse", "Skip"}, "Browse", "2"},
        {"missing: Skip", missing, "Can't open the file", missingText, {"Abort", "Browse", "Skip"}, "Skip", "1"},
        {"missing: Abort", missing, "Can't open the file", missingText, {"Abort", "Browse", "Skip"}, "Abort", "0"},
        {"missing: closed without a button",
         missing,
         "Can't open the file",
         missingText,
         {"Abort", "Browse", "Skip"},
         "",
         "1"},
        {"not a file: Browse", notAFile, "Can't open the file", notAFileText, {"Abort", "Browse", "Skip"}, "Browse", "2"},
        {"not a file: Skip", notAFile, "Can't open the file", notAFileText, {"Abort", "Browse", "Skip"}, "Skip", "1"},
        {"address: Abort", address, "Can't open the file", addressText, {"Abort", "Browse", "Skip"}, "Abort", "0"},
        {"address: closed without a button", address, "Can't open the file", addressText, {"Abort", "Browse", "Skip"},
         "", "1"},
        {"failed files: Remove", failedAsking, "Can't open files", failedText, {"Keep", "Remove"}, "Remove", "yes"},
        {"failed files: Keep", failedAsking, "Can't open files", failedText, {"Keep", "Remove"}, "Keep", "no"},
        {"failed files without question",
         failedTelling,
         "Can't open files",
         "<b>x.avi</b> is broken.",
         {"OK"},
         "OK",
         "done"},
        {"warning", warning, "Careful", "Mind <i>this</i>", {"OK"}, "OK", "done"},
        {"action with standard labels: OK", action, "Delete", "Delete the item?", {"Cancel", "OK"}, "OK", "yes"},
        {"action with standard labels: Cancel", action, "Delete", "Delete the item?", {"Cancel", "OK"}, "Cancel", "no"},
        {"action with own labels",
         namedAction,
         "Delete",
         "Delete the item?",
         {"Leave it", "Remove it"},
         "Remove it",
         "yes"},
        {"action with own labels declined",
         namedAction,
         "Delete",
         "Delete the item?",
         {"Leave it", "Remove it"},
         "Leave it",
         "no"},
    };
    const Dialog::DialogStrategy strategy;
    for (const BoxRow& row : rows) {
        QString title, text;
        QStringList buttons;
        NextModal next([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr) << row.name;
            title = box->windowTitle();
            text = box->text();
            buttons = buttonTexts(box);
            answer(box, row.click);
        });
        const QString result = row.call(strategy);
        ASSERT_TRUE(next.seen()) << row.name;
        EXPECT_EQ(title, row.title) << row.name;
        EXPECT_EQ(text, row.text) << row.name;
        EXPECT_EQ(buttons, row.buttons) << row.name;
        EXPECT_EQ(result, row.answer) << row.name;
    }
}

// The box of one operation as it is shown, read before it is closed.
struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    Qt::WindowFlags flags;
    bool hasParent = false;
    bool modal = false;
    QString defaultButton;
    QString text;
    QString detail;
};

Shown show(const std::function<void()>& call) {
    Shown shown;
    NextModal next([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        shown.icon = box->icon();
        shown.format = box->textFormat();
        shown.flags = box->windowFlags();
        shown.hasParent = box->parentWidget() != nullptr;
        shown.modal = box->isModal();
        shown.text = box->text();
        shown.detail = box->detailedText();
        if (box->defaultButton())
            shown.defaultButton = withoutMnemonic(box->defaultButton()->text());
    });
    call();
    EXPECT_TRUE(next.seen());
    return shown;
}

TEST(DialogStrategyTest, BoxesHaveTheirWindowFlagsAndFormats) {
    const Dialog::DialogStrategy strategy;
    const Qt::WindowFlags titleOnly = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

    const Shown missing = show([&] { strategy.alertMissingFile("a.mp4", "/v"); });
    EXPECT_EQ(missing.flags & titleOnly, titleOnly);
    const Shown unusable = show([&] { strategy.alertUnusableFile("/dev/zero", Dialog::NotARegularFile); });
    EXPECT_EQ(unusable.flags & titleOnly, titleOnly);

    const Shown failed = show([&] { strategy.showHasFailedFiles(true, "", ""); });
    EXPECT_EQ(failed.flags & titleOnly, titleOnly);
    EXPECT_TRUE(failed.modal);
    EXPECT_EQ(failed.format, Qt::RichText);

    const Shown restore = show([&] { strategy.alertRestoreSession(); });
    EXPECT_EQ(restore.defaultButton, "Yes");
    EXPECT_TRUE(restore.flags & Qt::MSWindowsFixedSizeDialogHint);

    const Shown warning = show([&] { strategy.showWarning("t", "x", ""); });
    EXPECT_EQ(warning.format, Qt::RichText);
    EXPECT_TRUE(warning.detail.isEmpty());

    // A detail is plain text, kept as given.
    const Shown detailed = show([&] { strategy.showWarning("t", "x", "a <b>.png\nb.png"); });
    EXPECT_EQ(detailed.detail, "a <b>.png\nb.png");
    const Shown failedFiles = show([&] { strategy.showHasFailedFiles(false, "", "x.avi: Invalid data"); });
    EXPECT_EQ(failedFiles.detail, "x.avi: Invalid data");

    const Shown critical = show([&] { strategy.showCriticalError("mailto:help@example.org"); });
    EXPECT_EQ(critical.icon, QMessageBox::Critical);
    EXPECT_FALSE(critical.hasParent);
    EXPECT_TRUE(critical.flags & Qt::BypassWindowManagerHint);
    EXPECT_EQ(critical.text,
              "Unknown problem has been detected.<br><br>Please contact us at <a "
              "href=\"mailto:help@example.org\">help@example.org</a> to solve this problem.");
    // Without a contact the sentence that would name it is left out.
    const Shown noContact = show([&] { strategy.showCriticalError(""); });
    EXPECT_EQ(noContact.icon, QMessageBox::Critical);
    EXPECT_EQ(noContact.text, "Unknown problem has been detected.");
}

TEST(DialogStrategyTest, FileNamesInRichTextBoxesAreEscaped) {
    const Dialog::DialogStrategy strategy;
    const QString name = "<img src=x>&.mp4";
    const QString escaped = "&lt;img src=x&gt;&amp;.mp4";

    const Shown overwrite = show([&] { strategy.alertOverwrite("/v/" + name); });
    EXPECT_EQ(overwrite.format, Qt::RichText);
    EXPECT_TRUE(overwrite.text.contains("/v/" + escaped)) << overwrite.text.toStdString();
    EXPECT_FALSE(overwrite.text.contains("<img"));

    const Shown missing = show([&] { strategy.alertMissingFile(name, "/<b>"); });
    EXPECT_EQ(missing.format, Qt::RichText);
    EXPECT_TRUE(missing.text.contains(escaped)) << missing.text.toStdString();
    EXPECT_TRUE(missing.text.contains("/&lt;b&gt;")) << missing.text.toStdString();

    const Shown unusable = show([&] { strategy.alertUnusableFile("/<b>/" + name, Dialog::NotARegularFile); });
    EXPECT_EQ(unusable.format, Qt::RichText);
    EXPECT_TRUE(unusable.text.contains("/&lt;b&gt;/" + escaped)) << unusable.text.toStdString();
}

TEST(DialogStrategyTest, FileInfoShowsTheFirstTracks) {
    Types::String path("/videos/holiday.mp4");
    Media::File file;
    file.path = &path;
    file.format = "mov,mp4,m4a,3gp,3g2,mj2";
    file.length = 61500;
    Media::File::Track::Video video, secondVideo;
    video.codecId = "h264";
    video.width = 1440;
    video.height = 1080;
    video.aspectX = 4;
    video.aspectY = 3;
    video.frameRateN = 25;
    video.frameRateD = 1;
    video.bitrate = 2000000;
    secondVideo.codecId = "mjpeg";
    Media::File::Track::Audio audio;
    audio.codecId = "aac";
    audio.channelLayout = Korvel::Conf::CL_5POINT1_BACK;
    audio.sampleRate = 48000;
    audio.bitrate = 128000;
    file.videoTracks = {&video, &secondVideo};
    file.audioTracks = {&audio};

    std::map<QString, QString> labels;
    QString title;
    NextModal next([&](QDialog* dialog) {
        title = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->objectName().isEmpty())
                labels[label->objectName()] = label->text();
        dialog->accept();
    });
    Dialog::DialogStrategy().showFileInfo(&file);
    ASSERT_TRUE(next.seen());

    EXPECT_EQ(title, "holiday.mp4");
    const std::map<QString, QString> expected = {
        {"fileName", "holiday.mp4"},    {"fileFormatName", "MP4"},  {"videoCodecName", "h264"},
        {"videoGeometry", "1440x1080"}, {"videoAspectRatio", "16:9"},      {"videoDuration", "00:01:01.500"},
        {"videoFrameRate", "25"},       {"videoBitRate", "2 Mbps"},        {"audioCodecName", "aac"},
        {"audioChannelCount", "6"},     {"audioDuration", "00:01:01.500"}, {"audioSampleRate", "48 kHz"},
        {"audioBitRate", "128 kbps"},
    };
    EXPECT_EQ(labels, expected);
}

TEST(DialogStrategyTest, FileInfoWithoutTracksShowsOnlyTheFile) {
    Media::File file;
    file.format = "wav";
    std::map<QString, QString> labels;
    NextModal next([&](QDialog* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->objectName().isEmpty())
                labels[label->objectName()] = label->text();
    });
    Dialog::DialogStrategy().showFileInfo(&file);
    ASSERT_TRUE(next.seen());
    EXPECT_EQ(labels, (std::map<QString, QString>{{"fileName", ""}, {"fileFormatName", "WAV / WAVE (Waveform Audio)"}}));
}

class DialogProviderTest : public ::testing::Test {
protected:
    void TearDown() override { Dialog::initialize(false); }
};

TEST_F(DialogProviderTest, ModeChoosesAFreshStrategyAtEveryCall) {
    const struct {
        bool autotest;
        bool empty;
    } rows[] = {{false, false}, {true, true}, {false, false}};
    for (const auto& row : rows) {
        Dialog::initialize(row.autotest);
        const auto first = Dialog::DialogProvider::instance();
        const auto second = Dialog::DialogProvider::instance();
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(dynamic_cast<Dialog::DialogStrategyEmpty*>(first.get()) != nullptr, row.empty);
        EXPECT_EQ(dynamic_cast<Dialog::DialogStrategy*>(first.get()) != nullptr, !row.empty);
    }
}

TEST_F(DialogProviderTest, AutotestModeAnswersWithoutShowingAnything) {
    Dialog::initialize(true);
    int shown = 0;
    // Closes whatever might open, so that a wrong strategy fails instead of hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++shown;
            modal->close();
        }
    });
    guard.start(5);

    Types::String path("/v/a.mp4");
    Media::File file;
    file.path = &path;
    bool save = true;
    EXPECT_TRUE(Dialog::alertModifiedProject(save));
    EXPECT_FALSE(save);
    EXPECT_TRUE(Dialog::alertOverwrite("/v/a.mp4"));
    EXPECT_FALSE(Dialog::alertRestoreSession());
    EXPECT_EQ(Dialog::alertMissingFile("a.mp4", "/v"), Dialog::Skip);
    EXPECT_EQ(Dialog::alertUnusableFile("/dev/zero", Dialog::NotARegularFile), Dialog::Skip);
    EXPECT_FALSE(Dialog::showHasFailedFiles(true, ""));
    EXPECT_FALSE(Dialog::alertAction("t", "x", "Yes", "No"));
    Dialog::showFileInfo(&file);
    Dialog::showWarning("t", "x");
    Dialog::showCriticalError("mailto:help@example.org");
    QCoreApplication::processEvents();

    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(DialogProviderTest, FreeFunctionsReachTheMessageBoxesOutsideAutotest) {
    Dialog::initialize(false);
    NextModal next([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        answer(box, "Yes");
    });
    EXPECT_TRUE(Dialog::alertOverwrite("/v/a.mp4"));
    EXPECT_TRUE(next.seen());
}

}  // namespace
