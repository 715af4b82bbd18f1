#include "CardFixtures.h"

#include <MediaFixtures.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace CamCardTest {
namespace fs = std::filesystem;

std::string Recording(const std::string& kind, int seconds) {
    const std::string duration = std::to_string(seconds);
    const std::vector<std::string> video{
        "-f", "lavfi", "-i",
        "color=c=black:s=1920x1080:r=50:d=" + duration + "[bg];color=c=white:s=64x1080:r=50:d=" + duration +
            "[bar];[bg][bar]overlay=x='mod(t*1600,1856)':y=0,tinterlace=mode=interleave_top,setfield=tff"};
    const std::vector<std::string> audio{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration};
    const std::vector<std::string> videoCodec{"-c:v", "libx264", "-preset", "ultrafast", "-flags", "+ildct+ilme",
                                              "-x264-params", "tff=1"};
    const std::vector<std::string> audioCodec{"-ac", "2", "-c:a", "ac3"};
    std::vector<std::string> arguments;
    const auto add = [&arguments](const std::vector<std::string>& part) {
        arguments.insert(arguments.end(), part.begin(), part.end());
    };
    if (kind != "audio")
        add(video);
    if (kind != "video")
        add(audio);
    if (kind != "audio")
        add(videoCodec);
    if (kind != "video")
        add(audioCodec);
    add({"-f", "mpegts", "-mpegts_m2ts_mode", "1"});
    return Korvel::Test::MakeWithFfmpeg("avchd_" + kind + "_" + duration + "s.mts", arguments);
}

TempFolder::TempFolder() {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("camcard-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(folder);
    path_ = folder.string();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string MakeCard(const std::string& root, const std::string& bdmv, const std::string& stream) {
    const fs::path folder = fs::path(root) / "PRIVATE" / "AVCHD" / bdmv;
    WriteFile((folder / "INDEX.BDM").string(), "INDX0200");
    WriteFile((folder / "MOVIEOBJ.BDM").string(), "MOBJ0200");
    WriteFile((folder / "CLIPINF" / "00000.CPI").string(), "HDMV0200");
    WriteFile((folder / "PLAYLIST" / "00000.MPL").string(), "MPLS0200");
    const fs::path recordings = folder / stream;
    fs::create_directories(recordings / "SUB");
    const std::string recording = Recording("full");
    fs::copy_file(recording, recordings / "00000.MTS");
    fs::copy_file(recording, recordings / "00001.mts");
    fs::copy_file(recording, recordings / "SUB" / "00002.MTS");
    WriteFile((recordings / "00000.CPI").string(), "HDMV0200");
    return recordings.string();
}

}  // namespace CamCardTest
