#include <logic/Error/TranscodingError.h>

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>
#include <appshell/ILinksManager.h>
#include <appshell/UrlKeys.h>
#include <engine/ProcessingError.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

class SupportOnly : public Korvel::App::ICustomizationManager {
public:
    explicit SupportOnly(std::string address) : address_(std::move(address)) {}
    std::string GetOrganizationName() const override { return {}; }
    std::string GetProductName() const override { return {}; }
    std::string GetProductNonLocalizedName() const override { return {}; }
    std::string GetProductNameWithOrganization() const override { return {}; }
    std::string GetApplicationName() const override { return {}; }
    std::string GetApplicationTitle() const override { return {}; }
    std::string GetSupportEmailAddress() const override { return address_; }
    std::string GetProjectFileExtension() const override { return {}; }
    void UpdateControls(QObject*) const override {}

private:
    std::string address_;
};

class TranscodingErrorTest : public ::testing::Test {
protected:
    void SetUp() override { useSupportAddress("mailto:help@example.com"); }
    void TearDown() override { Korvel::App::Application::instance().SetCustomizationManager(nullptr); }

    static void useSupportAddress(const std::string& address) {
        Korvel::App::Application::instance().SetCustomizationManager(std::make_shared<SupportOnly>(address));
    }
    static QString describe(int code, int context) {
        const Korvel::Proc::ProcessingError error(static_cast<Korvel::Proc::TranscodingErrors>(code), "engine text");
        return Error::describeTranscodingError(error, static_cast<Error::Context>(context));
    }
};

const QString kUnknown = "An unknown error has occurred";
const QString kWithSupport =
    "An unknown error has occurred. Please contact us at <a href=\"mailto:help@example.com\">help@example.com</a> to "
    "get assistance.";
const QString kNoSpace = "No more space left on device";
const QString kCopyright = "Sorry, this file is copyright protected and cannot be converted.";
const QString kCannotCreate = "Can not create output file";
const QString kOutOfMemory = "Out of memory";
const QString kCorrupted = "The input file is corrupted or missing from the specified location.";
const QString kCodec = "The chosen codec is not supported.";
const QString kFrameSize = "The frame size is not supported by selected codec encoding implementation.";

struct ContextWording {
    const char* name;
    int context;
    std::map<int, QString> listed;
    QString other;
};

const ContextWording kWordings[] = {
    {"Export",
     0,
     {{6, "Conversion error. Invalid preset settings: unsupported codec for specified format."},
      {8, kUnknown},
      {10, kCodec},
      {11, kCodec},
      {14, kCodec},
      {12,
       "Can't export project because of problem with the Intel graphics chip. Try disabling Intel hardware "
       "acceleration in the Preferences."},
      {15, kFrameSize},
      {22, kNoSpace},
      {26, kCopyright},
      {33, kCannotCreate},
      {34, "Conversion error. Out of memory. Try reducing the width and height for the output file."},
      {35, "Conversion error. Out of memory. Try reducing the width and height for the output file."},
      {36, kCorrupted}},
     QString()},
    {"Capture",
     1,
     {{10, kUnknown}, {11, kUnknown}, {14, kUnknown}, {22, kNoSpace}, {33, kCannotCreate}, {34, kOutOfMemory}},
     "An unknown error has occured"},
    {"Analyze",
     2,
     {{11, kCodec}, {22, kNoSpace}, {26, kCopyright}, {34, kOutOfMemory}, {35, kOutOfMemory}, {36, kCorrupted}},
     kWithSupport},
    {"Stabilization",
     3,
     {{10, kUnknown},
      {11, kUnknown},
      {14, kUnknown},
      {15, kFrameSize},
      {22, kNoSpace},
      {26, kCopyright},
      {33, kCannotCreate},
      {34, kOutOfMemory},
      {35, kOutOfMemory},
      {36, kCorrupted},
      {43, "Path to stabilized files could not be used. Please select a different directory in Preferences."}},
     kWithSupport},
    {"FreezeFrame",
     4,
     {{10, kUnknown}, {11, kUnknown}, {14, kUnknown}, {22, kNoSpace}, {33, kCannotCreate}, {34, kOutOfMemory},
      {35, kOutOfMemory}},
     kWithSupport},
};

TEST_F(TranscodingErrorTest, WordsEveryCodeInEveryContext) {
    for (const ContextWording& wording : kWordings) {
        for (int code = -1; code <= 50; ++code) {
            const auto listed = wording.listed.find(code);
            const QString expected = listed == wording.listed.end() ? wording.other : listed->second;
            EXPECT_EQ(describe(code, wording.context).toStdString(), expected.toStdString())
                << wording.name << " code " << code;
        }
    }
}

TEST_F(TranscodingErrorTest, UnknownContextGivesTheCommonTextForEveryCode) {
    for (int context : {-1, 5, 7, 100}) {
        for (int code = -1; code <= 50; ++code)
            EXPECT_EQ(describe(code, context).toStdString(), kUnknown.toStdString()) << context << "/" << code;
    }
}

TEST_F(TranscodingErrorTest, SupportSentenceFollowsTheConfiguredAddress) {
    struct Case {
        std::string address;
        QString link;
        QString shown;
    };
    const Case cases[] = {
        {"mailto:care@example.org", "mailto:care@example.org", "care@example.org"},
        {"care@example.org", "care@example.org", "care@example.org"},
        // Only the exact lower-case scheme is taken off, wherever it stands.
        {"MAILTO:a%1@b.c", "MAILTO:a%1@b.c", "MAILTO:a%1@b.c"},
        {"mailto:x@y.zmailto:", "mailto:x@y.zmailto:", "x@y.z"},
    };
    for (const Case& c : cases) {
        useSupportAddress(c.address);
        const QString expected = "An unknown error has occurred. Please contact us at <a href=\"" + c.link + "\">" +
                                 c.shown + "</a> to get assistance.";
        EXPECT_EQ(describe(10, Error::Analyze).toStdString(), expected.toStdString()) << c.address;
        EXPECT_EQ(describe(99, Error::FreezeFrame).toStdString(), expected.toStdString()) << c.address;
    }
}

// Without a support address, from an empty setting or no customization at
// all, the sentence that would name it is left out.
TEST_F(TranscodingErrorTest, WithoutASupportAddressTheSupportSentenceIsLeftOut) {
    const std::function<void()> noAddress[] = {
        [] { useSupportAddress(""); },
        [] { Korvel::App::Application::instance().SetCustomizationManager(nullptr); }};
    for (const auto& configure : noAddress) {
        configure();
        EXPECT_EQ(describe(0, Error::Stabilization).toStdString(), "An unknown error has occurred.");
        EXPECT_EQ(describe(10, Error::Analyze).toStdString(), "An unknown error has occurred.");
        EXPECT_EQ(describe(99, Error::FreezeFrame).toStdString(), "An unknown error has occurred.");
    }
}

}  // namespace

namespace {

class LameLink : public Korvel::App::ILinksManager {
public:
    std::string GetLink(Korvel::URLKeys key) const override {
        return key == Korvel::URL_GET_LAME ? "https://example.com/lame" : std::string();
    }
};

TEST_F(TranscodingErrorTest, AMissingMp3CodecOnExportPointsToTheDownload) {
    Korvel::App::Application::instance().SetLinksManager(std::make_shared<LameLink>());
    const QString mp3 =
        "The necessary MP3 codec could not be found. Please follow the <a href='https://example.com/lame'>link</a> "
        "to download the free MP3 codec.";
    struct Case {
        int code;
        int context;
        const char* codec;
        QString expected;
    };
    const Case cases[] = {
        {10, 0, "mp3", mp3}, {11, 0, "mp3", mp3}, {14, 0, "mp3", mp3}, {10, 0, "aac", kCodec}, {10, 1, "mp3", kUnknown},
    };
    for (const Case& c : cases) {
        const Korvel::Proc::ProcessingError error(static_cast<Korvel::Proc::TranscodingErrors>(c.code), "engine text",
                                                  c.codec);
        const QString text = Error::describeTranscodingError(error, static_cast<Error::Context>(c.context));
        EXPECT_EQ(text.toStdString(), c.expected.toStdString()) << c.code << "/" << c.context << "/" << c.codec;
    }
    Korvel::App::Application::instance().SetLinksManager(nullptr);
}

}  // namespace
