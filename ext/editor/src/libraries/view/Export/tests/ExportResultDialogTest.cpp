#include "SettingsSandbox.h"

#include <view/Export/ExportResultDialog.h>

#include <settings/Folders.h>
#include <settings/Settings.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <vector>

namespace {

class RecordingResultDialog : public ExportResultDialog {
public:
    std::vector<QString> played;

protected:
    void playNotification(const QString& file) override { played.push_back(file); }
};

class ExportResultDialogTest : public testing::Test {
protected:
    QLabel* label(const char* name) const { return dialog->findChild<QLabel*>(QString::fromLatin1(name)); }
    QWidget* page(const char* name) const { return dialog->findChild<QWidget*>(QString::fromLatin1(name)); }
    QCheckBox* openOutput() const { return dialog->findChild<QCheckBox*>(QStringLiteral("openOutputCheckBox")); }
    void toggleOpenOutput() const { QTest::mouseClick(openOutput(), Qt::LeftButton, {}, QPoint(6, 6)); }

    SettingsSandbox sandbox;
    std::unique_ptr<RecordingResultDialog> dialog = std::make_unique<RecordingResultDialog>();
};

TEST_F(ExportResultDialogTest, PlaysTheResultsSoundAtOnceWhenNotificationsAreOn) {
    Settings::setNotificationsEnabled(true);
    dialog->setResult(ExportResultDialog::Success);
    dialog->setResult(ExportResultDialog::Failure);
    EXPECT_EQ(dialog->played, (std::vector<QString>{Settings::notificationFile(Settings::ExportFinished),
                                                    Settings::notificationFile(Settings::ExportFailed)}));
    Settings::setNotificationsEnabled(false);
    dialog->setResult(ExportResultDialog::Success);
    EXPECT_EQ(dialog->played.size(), 2u);
}

TEST_F(ExportResultDialogTest, ShowsThePageOfTheResult) {
    dialog->setResult(ExportResultDialog::Failure);
    dialog->show();
    EXPECT_TRUE(page("failurePage")->isVisible());
    EXPECT_FALSE(page("successPage")->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Failure");
    dialog->setResult(ExportResultDialog::Success);
    dialog->setOutputFileName(QStringLiteral("movie.mp4"));
    EXPECT_TRUE(page("successPage")->isVisible());
    EXPECT_FALSE(page("failurePage")->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Success");
    EXPECT_EQ(label("description")->text(), "Your file 'movie.mp4' has been saved successfully.");
}

TEST_F(ExportResultDialogTest, OpensTheFolderOnlyAfterASuccessWithTheBoxChecked) {
    dialog->show();
    dialog->setResult(ExportResultDialog::Failure);
    openOutput()->setChecked(true);
    EXPECT_FALSE(dialog->openDirectorySelected());
    dialog->setResult(ExportResultDialog::Success);
    EXPECT_TRUE(dialog->openDirectorySelected());
    toggleOpenOutput();
    EXPECT_FALSE(dialog->openDirectorySelected());
}

TEST_F(ExportResultDialogTest, OkRemembersTheCheckBox) {
    const bool before = Settings::openOutputAfterExport();
    EXPECT_EQ(openOutput()->isChecked(), before) << "the box starts as the setting says";
    dialog->setResult(ExportResultDialog::Success);
    dialog->show();
    toggleOpenOutput();
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Settings::openOutputAfterExport(), !before);
    RecordingResultDialog next;
    EXPECT_EQ(next.findChild<QCheckBox*>(QStringLiteral("openOutputCheckBox"))->isChecked(), !before);
}

TEST_F(ExportResultDialogTest, AdditionalInfoShowsOnlyWhenNotEmpty) {
    dialog->show();
    dialog->setAdditionalInfo(QStringLiteral("Uploaded"));
    EXPECT_TRUE(label("additionalInfo")->isVisible());
    dialog->setAdditionalInfo(QString());
    EXPECT_FALSE(label("additionalInfo")->isVisible());
}

// An engine message or a path is shown as written, markup and all; the
// program's own wording keeps its links, and the support line its own.
TEST_F(ExportResultDialogTest, EscapesPlainErrorTextsAndKeepsOwnLinks) {
    dialog->setResult(ExportResultDialog::Failure);
    dialog->setErrorDescription(QStringLiteral("Can not write /tmp/<b>a&b</b>.mp4"));
    QLabel* error = label("errorDescription");
    EXPECT_EQ(error->text(), "<p>Can not write /tmp/&lt;b&gt;a&amp;b&lt;/b&gt;.mp4</p>");
    dialog->setErrorDescription(QStringLiteral("See <a href='x'>help</a>"), Qt::RichText);
    EXPECT_EQ(error->text(), "<p>See <a href='x'>help</a></p>");
}

// The support line names the configured address, and is left out when
// there is none.
TEST_F(ExportResultDialogTest, SupportLineOnlyWithASupportAddress) {
    const struct {
        QString address;
        bool shown;
    } cases[] = {{QStringLiteral("mailto:help@example.org"), true}, {QString(), false}};
    for (const auto& c : cases) {
        sandbox.customize(QStringLiteral("SupportEmail"), c.address);
        dialog = std::make_unique<RecordingResultDialog>();
        dialog->setResult(ExportResultDialog::Failure);
        dialog->show();
        QLabel* support = label("supportInfo");
        EXPECT_EQ(support->isVisible(), c.shown) << c.address.toStdString();
        if (c.shown) {
            EXPECT_EQ(support->text(), "Please contact <a href=\"mailto:help@example.org\">help@example.org</a> to "
                                       "solve your problem.");
        }
    }
}

}  // namespace
