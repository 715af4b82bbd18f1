#include "CardFixtures.h"

#include <camcardsource/CaptureDevice.h>
#include <camcardsource/CaptureSettings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace Korvel::CaptuRE;
using namespace Korvel::CaptuRE::AVCHD;
namespace fs = std::filesystem;

USBDevice volume(const std::string& path, const std::string& name = "CAM") {
    return USBDevice(name, path, "", "", "", "", name, path);
}

std::vector<std::string> names(const ICaptureDevice::SettingsList& settings) {
    std::vector<std::string> result;
    for (const auto& each : settings)
        result.push_back(each->GetDisplayName());
    return result;
}

// The recordings as the file system lists them.
std::vector<std::string> listed(const std::string& folder) {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (entry.path().extension() == ".MTS" || entry.path().extension() == ".mts"))
            result.push_back(name);
    }
    return result;
}

struct LayoutCase {
    const char* name;
    const char* bdmv;
    const char* stream;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

const LayoutCase layoutCases[] = {
    {"upper_case", "BDMV", "STREAM"},
    {"lower_case_folder", "BDMV", "stream"},
    {"mixed_case_folder", "bdmv", "Stream"},
};

class Discovery : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Discovery, FindsTheRecordingsFolderAndListsItsRecordingsOnly) {
    CamCardTest::TempFolder card;
    const std::string recordings = CamCardTest::MakeCard(card.path(), GetParam().bdmv, GetParam().stream);
    const auto device = CaptureDevice::Create(volume(card.path(), "Camera"), true);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetDisplayName(), "Camera");
    EXPECT_EQ(device->GetID(), card.path());
    EXPECT_EQ(device->GetImplName(), "AVCHD");
    EXPECT_EQ(device->GetSupportedCaptureType(), 1);
    // Both extension cases, in the order listed; no index file, nothing of the subfolder.
    const auto settings = device->GetAvailableSettings(1);
    EXPECT_EQ(names(settings), listed(recordings));
    ASSERT_EQ(settings.size(), 2u);
    auto* first = dynamic_cast<CaptureSettings*>(settings[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fs::path(first->GetFilePath().string()).parent_path(), fs::path(recordings));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Discovery, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureDeviceTest, SettingsAreOfferedForTheFileCaptureTypeOnly) {
    CamCardTest::TempFolder card;
    CamCardTest::MakeCard(card.path());
    const auto device = CaptureDevice::Create(volume(card.path()), true);
    ASSERT_NE(device, nullptr);
    const auto all = device->GetAvailableSettings(1);
    EXPECT_EQ(device->GetAvailableSettings(3), all);
    EXPECT_TRUE(device->GetAvailableSettings(2).empty());
    EXPECT_TRUE(device->GetAvailableSettings(0).empty());
}

TEST(CaptureDeviceTest, AVolumeWithoutRecordingsFolderIsADeviceOnlyWhenNotRequired) {
    CamCardTest::TempFolder card;
    CamCardTest::WriteFile(card.path() + "/DCIM/100CANON/IMG_0001.JPG", "jpeg");
    EXPECT_EQ(CaptureDevice::Create(volume(card.path()), true), nullptr);
    const auto identity = CaptureDevice::Create(volume(card.path()), false);
    ASSERT_NE(identity, nullptr);
    EXPECT_TRUE(identity->GetAvailableSettings(1).empty());
    EXPECT_EQ(CaptureDevice::Create(volume(card.path() + "/gone"), true), nullptr);
}

TEST(CaptureDeviceTest, AFileNamedLikeTheFolderIsNotTaken) {
    CamCardTest::TempFolder card;
    CamCardTest::WriteFile(card.path() + "/A/stream", "not a folder");
    CamCardTest::WriteFile(card.path() + "/B/STREAM/00000.MTS", "recording");
    EXPECT_EQ(CaptureDevice::findCaptureFilesFolder(Korvel::ioPath(card.path()), "STREAM").string(),
              card.path() + "/B/STREAM");
}

TEST(CaptureDeviceTest, ListingWithoutExtensionTakesEveryFile) {
    CamCardTest::TempFolder folder;
    CamCardTest::WriteFile(folder.path() + "/a.MTS", "1");
    CamCardTest::WriteFile(folder.path() + "/b.CPI", "2");
    CamCardTest::WriteFile(folder.path() + "/c.MTSX", "3");
    CamCardTest::WriteFile(folder.path() + "/MTS", "4");
    CamCardTest::WriteFile(folder.path() + "/sub/d.MTS", "5");
    const Korvel::ioPath path(folder.path());
    auto withExtension = names(CaptureDevice::filesInFolder(path, "MTS"));
    EXPECT_EQ(withExtension, std::vector<std::string>{"a.MTS"});
    auto every = names(CaptureDevice::filesInFolder(path, ""));
    std::sort(every.begin(), every.end());
    EXPECT_EQ(every, (std::vector<std::string>{"MTS", "a.MTS", "b.CPI", "c.MTSX"}));
    EXPECT_TRUE(CaptureDevice::filesInFolder(Korvel::ioPath(folder.path() + "/a.MTS"), "MTS").empty());
}

TEST(CaptureDeviceTest, DevicesOfTheSameVolumeAreEqual) {
    CamCardTest::TempFolder card;
    const auto a = CaptureDevice::Create(volume(card.path(), "One"), false);
    const auto b = CaptureDevice::Create(volume(card.path(), "Two"), false);
    const auto c = CaptureDevice::Create(volume(card.path() + "/x", "One"), false);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
}

}  // namespace
