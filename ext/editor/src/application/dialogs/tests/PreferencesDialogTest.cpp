// The preferences as a user works them over the settings store of a
// sandbox, the Language menu's actions and the engine's coder policies on
// a machine whose accelerators the test decides: OK checks the folders and
// stores every page, Cancel stores nothing, not even the acceleration.
#include "dialogs/AccelerationSettingsWidget.h"
#include "dialogs/PreferencesDialog.h"

#include "DialogTestSupport.h"
#include "FaultyMachineBackend.h"
#include "ModalAnswer.h"
#include "SettingsSandbox.h"

#include <settings/Settings.h>

#include <appshell/OpenglSwitch.h>

#include <engine/IPolicyEx.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <memory>

namespace {

using namespace DialogTests;
using Korvel::Conf::AcceleratorType;

class PreferencesDialogTest : public ::testing::Test {
protected:
    PreferencesDialogTest() {
        backend = std::make_shared<FaultyMachineBackend>();
        AccelerationBackend::install(backend);
        Korvel::Core::SetEncoderPolicy(Korvel::Proc::PolicyDefault::CreateEncoderPolicy());
        Korvel::Core::SetDecoderPolicy(Korvel::Proc::PolicyDefault::CreateDecoderPolicy());
        // The menu's order, one action without a language.
        for (const auto& [code, name] : std::vector<std::pair<QString, QString>>{
                 {"fr", "Français"}, {"de", "Deutsch"}, {"", "More languages..."}, {"en", "English"}}) {
            auto* action = new QAction(name, &menu);
            if (!code.isEmpty())
                action->setData(code);
            action->setCheckable(true);
            action->setChecked(code == "en");
            QObject::connect(action, &QAction::triggered, [this, code] { triggered.push_back(code); });
            actions << action;
        }
    }
    ~PreferencesDialogTest() override { AccelerationBackend::install(nullptr); }

    // The dialog worked by `act`, which ends it.
    void run(const std::function<void(PreferencesDialog&)>& act) {
        PreferencesDialog dialog(actions);
        whileOpen(dialog, [&] { dialog.exec(); }, [&] { act(dialog); });
    }

    static void press(PreferencesDialog& dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
    }
    static void type(PreferencesDialog& dialog, const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(dialog, name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QStringList storedKeys() const {
        return QSettings(sandbox.globalStoreFile(), QSettings::IniFormat).allKeys() +
               QSettings(sandbox.productStoreFile(), QSettings::IniFormat).allKeys();
    }
    std::vector<std::string> disabledNow() const {
        return FaultyMachineBackend::disabledCoders(*Korvel::Core::GetDecoderPolicy(), *Korvel::Core::GetEncoderPolicy());
    }

    SettingsSandbox sandbox;
    std::shared_ptr<FaultyMachineBackend> backend;
    QObject menu;
    QList<QAction*> actions;
    std::vector<QString> triggered;
};

TEST_F(PreferencesDialogTest, ShowsTheStoredValuesAndTheLanguagesByCode) {
    Settings::setDontShowStartDialog(true);
    Settings::setNotificationsEnabled(false);
    Settings::setSendStatistics(false);
    const QString projects = sandbox.makeFolder("projects");
    Settings::setProjectPath(projects);
    run([&](PreferencesDialog& dialog) {
        EXPECT_FALSE(child<QCheckBox>(dialog, "newProjectCheckBox")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "notificationsCheckBox")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "statisticsCheckBox")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(dialog, "checkForUpdatesCheckBox")->isChecked());
        EXPECT_EQ(child<QLineEdit>(dialog, "projectSavePath")->text(), projects);
        EXPECT_EQ(child<QLineEdit>(dialog, "videoSavePath")->text(), Settings::exportPath());
        auto* languages = child<QComboBox>(dialog, "languageComboBox");
        ASSERT_EQ(languages->count(), 3);
        EXPECT_EQ(languages->itemData(0).toString(), QStringLiteral("de"));
        EXPECT_EQ(languages->itemData(1).toString(), QStringLiteral("en"));
        EXPECT_EQ(languages->itemData(2).toString(), QStringLiteral("fr"));
        EXPECT_EQ(languages->currentText(), QStringLiteral("English"));
        EXPECT_TRUE(child<QCheckBox>(dialog, "softwareOpenglCheckBox")->isHidden());
        EXPECT_TRUE(child<QLabel>(dialog, "softwareOpenglLabel")->isHidden());
        EXPECT_EQ(dialog.minimumSize(), dialog.size()) << "no resizing once shown";
        EXPECT_EQ(dialog.maximumSize(), dialog.size());
        click(dialog, "files");
        EXPECT_EQ(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(),
                  QStringLiteral("filesTab"));
        press(dialog, QDialogButtonBox::Cancel);
    });
}

TEST_F(PreferencesDialogTest, OkStoresEveryOptionAndTriggersTheChosenLanguage) {
    Settings::setDontShowStartDialog(true);
    const QString base = sandbox.makeFolder("base");
    run([&](PreferencesDialog& dialog) {
        // Sending statistics is off until the user agrees here.
        EXPECT_FALSE(child<QCheckBox>(dialog, "statisticsCheckBox")->isChecked());
        click(dialog, "statisticsCheckBox");
        click(dialog, "newProjectLabel");
        click(dialog, "checkForUpdatesCheckBox");
        click(dialog, "notificationsLabel");
        // A label clicks its box a moment later.
        EXPECT_TRUE(waitFor([&] {
            return child<QCheckBox>(dialog, "newProjectCheckBox")->isChecked() &&
                   !child<QCheckBox>(dialog, "notificationsCheckBox")->isChecked();
        }));
        click(dialog, "files");
        type(dialog, "projectSavePath", base + "//projects/./mine/");
        type(dialog, "videoSavePath", base + "/video/../movies");
        type(dialog, "audioRecordPath", base + "/sound?s");
        type(dialog, "stabilizedFilePath", "  " + base + "/steady  ");
        auto* languages = child<QComboBox>(dialog, "languageComboBox");
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Home);
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_FALSE(Settings::dontShowStartDialog());
    EXPECT_FALSE(Settings::autoUpdate());
    EXPECT_FALSE(Settings::notificationsEnabled());
    EXPECT_TRUE(Settings::sendStatistics());
    EXPECT_EQ(Settings::projectPath(), QDir::toNativeSeparators(base + "/projects/mine"));
    EXPECT_EQ(Settings::exportPath(), QDir::toNativeSeparators(base + "/movies"));
    EXPECT_EQ(Settings::audioRecordPath(), QDir::toNativeSeparators(base + "/sound?s"))
        << "the recorded audio folder is stored as typed, normalised";
    EXPECT_EQ(Settings::stabilizedFilePath(), QDir::toNativeSeparators(base + "/steady"));
    EXPECT_EQ(triggered, (std::vector<QString>{"de"}));
}

TEST_F(PreferencesDialogTest, OkWithoutChangesRewritesEverySettingAndTriggersTheLanguageInUse) {
    run([&](PreferencesDialog& dialog) { press(dialog, QDialogButtonBox::Ok); });
    const QStringList keys = storedKeys();
    for (const char* key : {"autoUpdate", "sendStatistics", "dontShowStartDialog", "notificationsEnabled",
                            "projectPath", "exportPath", "audioRecordPath", "stabilizedFilePath",
                            Korvel::App::softwareOpenglKey})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(triggered, (std::vector<QString>{"en"}));
}

// The hidden software OpenGL option keeps the rendering in use, whatever
// the store asked for before.
TEST_F(PreferencesDialogTest, OkStoresTheOpenglRenderingInUse) {
    const bool wasSoftware = QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL);
    for (const bool software : {true, false}) {
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL, software);
        Settings::setSoftwareOpengl(!software);
        run([&](PreferencesDialog& dialog) {
            EXPECT_EQ(child<QCheckBox>(dialog, "softwareOpenglCheckBox")->isChecked(), software) << software;
            press(dialog, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(Settings::softwareOpengl(), software);
    }
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL, wasSoftware);
}

TEST_F(PreferencesDialogTest, ABadProjectOrVideoFolderKeepsTheDialogOpenAndStoresNothing) {
    struct Row {
        const char* field;
        const char* other;
    };
    const QString base = sandbox.makeFolder("base");
    for (const Row row : {Row{"projectSavePath", "videoSavePath"}, Row{"videoSavePath", "projectSavePath"}}) {
        run([&](PreferencesDialog& dialog) {
            click(dialog, "notificationsCheckBox");
            click(dialog, "files");
            type(dialog, row.field, base + "/what?/folder");
            type(dialog, row.other, base + "/fine");
            press(dialog, QDialogButtonBox::Ok);
            EXPECT_TRUE(dialog.isVisible()) << row.field;
            auto* field = child<QLineEdit>(dialog, row.field);
            EXPECT_TRUE(waitFor([&] { return field->hasFocus(); })) << row.field;
            EXPECT_EQ(field->selectedText(), field->text()) << row.field;
            EXPECT_EQ(QToolTip::text(), QStringLiteral("Unsupported symbols")) << row.field;
            press(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(storedKeys(), QStringList()) << row.field;
        EXPECT_TRUE(triggered.empty());
    }
}

TEST_F(PreferencesDialogTest, CancelStoresNothing) {
    run([&](PreferencesDialog& dialog) {
        click(dialog, "statisticsCheckBox");
        click(dialog, "files");
        type(dialog, "projectSavePath", sandbox.makeFolder("elsewhere"));
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(storedKeys(), QStringList());
    EXPECT_TRUE(triggered.empty());
}

TEST_F(PreferencesDialogTest, BrowsingPutsTheChosenFolderIntoTheFieldOnly) {
    const QString chosen = sandbox.makeFolder("chosen");
    run([&](PreferencesDialog& dialog) {
        click(dialog, "files");
        auto* field = child<QLineEdit>(dialog, "audioRecordPath");
        const QString before = field->text();
        whenModal<QFileDialog>([](QFileDialog& chooser) { chooser.reject(); });
        click(dialog, "audioRecordPathButton");
        EXPECT_EQ(field->text(), before) << "a cancelled chooser leaves the field";
        whenModal<QFileDialog>([chosen](QFileDialog& chooser) {
            chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
            static_cast<QDialog&>(chooser).done(QDialog::Accepted);
        });
        click(dialog, "audioRecordPathButton");
        EXPECT_EQ(field->text(), QDir::toNativeSeparators(chosen));
        EXPECT_EQ(storedKeys(), QStringList()) << "nothing is stored before OK";
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Settings::audioRecordPath(), QDir::toNativeSeparators(chosen));
}

// The acceleration page inside the preferences.

TEST_F(PreferencesDialogTest, WithoutAcceleratorsThePageButtonIsHidden) {
    run([&](PreferencesDialog& dialog) {
        EXPECT_TRUE(child<QToolButton>(dialog, "acceleration")->isHidden());
        EXPECT_TRUE(child<QWidget>(dialog, "accelerationDelimiter")->isHidden());
        EXPECT_FALSE(child<AccelerationSettingsWidget>(dialog, "accelerationSettings")->available());
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(backend->saved.empty());
}

TEST_F(PreferencesDialogTest, AccelerationChangesReachThePoliciesOnlyOnOk) {
    backend->available = {Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_INTEL_HW};
    backend->supported = backend->available;
    for (const bool accepted : {false, true}) {
        run([&](PreferencesDialog& dialog) {
            EXPECT_FALSE(child<QToolButton>(dialog, "acceleration")->isHidden());
            click(dialog, "acceleration");
            EXPECT_TRUE(child<AccelerationSettingsWidget>(dialog, "accelerationSettings")->isVisible());
            auto* nvenc = child<QCheckBox>(dialog, "useNVENC");
            EXPECT_TRUE(nvenc->isVisible());
            EXPECT_EQ(nvenc->checkState(), Qt::Checked);
            QTest::mouseClick(nvenc, Qt::LeftButton);
            EXPECT_EQ(nvenc->checkState(), Qt::Unchecked);
            EXPECT_TRUE(disabledNow().empty()) << "nothing changes while the dialog is open";
            press(dialog, accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        if (!accepted) {
            EXPECT_TRUE(disabledNow().empty()) << "Cancel switches nothing";
            EXPECT_TRUE(backend->saved.empty()) << "Cancel stores nothing";
        }
    }
    const std::vector<std::string> off{"encoder h264 h264_nvenc", "encoder hevc hevc_nvenc"};
    EXPECT_EQ(disabledNow(), off);
    ASSERT_EQ(backend->saved.size(), 1u);
    EXPECT_EQ(backend->saved[0], off);
}

}  // namespace
