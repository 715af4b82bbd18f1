#pragma once

#include <string>

// Recordings and card folders for the plug-in's tests, made with ffmpeg.
namespace CamCardTest {

// An AVCHD recording (MPEG-TS with 192-byte packets) of `seconds` seconds:
// "full" is 1920x1080 interlaced H.264 (top field first, 25 frames a second)
// of a white bar crossing a black picture, with stereo AC-3 at 48000 Hz;
// "video" and "audio" hold one of the two.
std::string Recording(const std::string& kind, int seconds = 1);

// A folder removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes `bytes` to `path`, making the folders on the way.
void WriteFile(const std::string& path, const std::string& bytes);

// Lays out a card below `root`: the BDMV folder `bdmv` (under
// PRIVATE/AVCHD) with its index files, the recordings folder named `stream`
// in it holding 00000.MTS and 00001.mts (full recordings), an index file
// 00000.CPI and a subfolder with one more recording. Returns the path of the
// recordings folder.
std::string MakeCard(const std::string& root, const std::string& bdmv = "BDMV", const std::string& stream = "STREAM");

}  // namespace CamCardTest
