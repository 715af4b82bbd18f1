// The test customization: the product version from the test file, every
// other answer from the product's own customization.
#include <QASupport/CustomizationManager.h>

#include <appshell/CustomizationManager.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace {

using Manager = Korvel::App::ICustomizationManager;

class ErrorLines : public google::LogSink {
public:
    ErrorLines() { google::AddLogSink(this); }
    ~ErrorLines() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (severity == google::GLOG_ERROR)
            lines.emplace_back(message, length);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

class CustomizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString own = dir.filePath(QStringLiteral("ReelmontCustom.ini"));
        QSettings product(own, QSettings::IniFormat);
        product.setValue(QStringLiteral("Product/ProductName"), QStringLiteral("Reelmont"));
        product.setValue(QStringLiteral("Product/ProductVersion"), QStringLiteral("2.4.0"));
        product.setValue(QStringLiteral("Product/ModuleName"), QStringLiteral("editor"));
        product.sync();
        wrapped = std::make_shared<Korvel::App::CustomizationManager>(own);
    }
    QString testFile(const QList<QPair<QString, QString>>& values) {
        const QString path = dir.filePath(QStringLiteral("test.ini"));
        QSettings file(path, QSettings::IniFormat);
        for (const auto& value : values)
            file.setValue(value.first, value.second);
        file.sync();
        return path;
    }

    QTemporaryDir dir;
    std::shared_ptr<Manager> wrapped;
};

// Every answer but the version, by the name of its key.
const std::vector<std::pair<const char*, std::function<std::string(const Manager&)>>> forwarded = {
    {"GetOrganizationName", &Manager::GetOrganizationName},
    {"GetProductName", &Manager::GetProductName},
    {"GetProductNonLocalizedName", &Manager::GetProductNonLocalizedName},
    {"GetProductNameWithOrganization", &Manager::GetProductNameWithOrganization},
    {"GetApplicationName", &Manager::GetApplicationName},
    {"GetApplicationTitle", &Manager::GetApplicationTitle},
    {"GetSupportEmailAddress", &Manager::GetSupportEmailAddress},
    {"GetProjectFileExtension", &Manager::GetProjectFileExtension},
    {"GetSingleInstanceId", &Manager::GetSingleInstanceId},
    {"GetApplicationSettingsId", &Manager::GetApplicationSettingsId},
    {"GetProductSettingsId", &Manager::GetProductSettingsId},
    {"GetTrackerInitializerString", &Manager::GetTrackerInitializerString},
    {"GetModuleName", &Manager::GetModuleName},
    {"GetUpdateCheckAddress", &Manager::GetUpdateCheckAddress},
    {"GetText", [](const Manager& manager) { return manager.GetText("ModuleName", "none"); }},
};

TEST_F(CustomizationManagerTest, TheTestFileChangesTheVersionAndNothingElse) {
    QList<QPair<QString, QString>> values = {{QStringLiteral("GetProductVersion"), QStringLiteral("3.0.1")}};
    // Keys named after the other operations have no effect.
    for (const auto& entry : forwarded)
        values.append({QString::fromLatin1(entry.first), QStringLiteral("overridden")});
    ErrorLines errors;
    const Korvel::QA::CustomizationManager manager(testFile(values), wrapped);
    EXPECT_EQ(manager.GetProductVersion(), "3.0.1");
    EXPECT_EQ(wrapped->GetProductVersion(), "2.4.0");
    for (const auto& [name, answer] : forwarded)
        EXPECT_EQ(answer(manager), answer(*wrapped)) << name;
    EXPECT_EQ(manager.GetProductName(), "Reelmont");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(CustomizationManagerTest, AFileWithoutTheKeyKeepsTheVersion) {
    const Korvel::QA::CustomizationManager manager(
        testFile({{QStringLiteral("GetProductName"), QStringLiteral("Trial")}}), wrapped);
    EXPECT_EQ(manager.GetProductVersion(), "2.4.0");
    EXPECT_EQ(manager.GetProductName(), "Reelmont");
}

TEST_F(CustomizationManagerTest, AMissingFileLeavesAnErrorLineAndOverridesNothing) {
    ErrorLines errors;
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    const Korvel::QA::CustomizationManager manager(missing, wrapped);
    EXPECT_EQ(manager.GetProductVersion(), "2.4.0");
    EXPECT_EQ(manager.GetModuleName(), "editor");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "Cannot open testing customization config file: " + missing.toStdString());
}

TEST_F(CustomizationManagerTest, TheVersionIsReadAfreshOnEveryCall) {
    const QString path = testFile({{QStringLiteral("GetProductVersion"), QStringLiteral("3.0.1")}});
    const Korvel::QA::CustomizationManager manager(path, wrapped);
    EXPECT_EQ(manager.GetProductVersion(), "3.0.1");
    testFile({{QStringLiteral("GetProductVersion"), QStringLiteral("3.1")}});
    EXPECT_EQ(manager.GetProductVersion(), "3.1");
}

}  // namespace
