#pragma once

#include <functional>
#include <string>
#include <vector>

// Media files for tests and benchmarks, made at first use with Debian's
// `ffmpeg` command (test patterns and tones) or by editing such a file, and
// kept in one folder of the build tree that every test program shares.
// Each file is made once per build: one caller makes it under a lock that
// other threads and processes asking for it wait on, and it appears under
// its name only when whole. A fixture that can not be made throws
// std::runtime_error and leaves no file.
namespace Korvel::Test {

// The shared folder, made when missing.
std::string FixtureFolder();

// The standard files, by name:
//   "h264_aac.mp4"      320x240 H.264 at 25 fps, B-frames, 12-frame GOPs, 2 s;
//                       stereo AAC at 44100 Hz, 2 s
//   "vp9_opus.webm"     320x240 VP9 at 30 fps, 2 s; Opus at 48000 Hz
//   "mjpeg.avi"         160x120 MJPEG at 25 fps, 1 s; mono 16-bit PCM at 22050 Hz
//   "still.png"         64x48 picture
//   "plain.jpg"         64x48 JPEG without EXIF data
//   "exif6.jpg"         "plain.jpg" with EXIF orientation 6 (right-top)
//   "damaged_exif.jpg"  "plain.jpg" with an EXIF block whose directory lies
//                       outside the block
//   "tone.wav"          mono 16-bit PCM at 48000 Hz, 1 s
//   "portrait.mp4"      320x240 H.264 at 25 fps, 1 s, with AAC; its display
//                       matrix turns it 90 degrees clockwise, as phones do
//   "upside_down.mp4"   the same turned 180 degrees
//   "quarter_left.mp4"  the same turned 270 degrees
//   "plain_portrait.mp4" the same not turned
//   "bad_rotate.mkv"    160x120 H.264 whose "rotate" tag is "abc", then AAC
//   "three_streams.mkv" MJPEG video (0), H.264 video (1), AAC (2), 1 s
//   "interlaced.mkv"    160x120 MPEG-2 at 25 fps, 10 interlaced frames
//   "jpeg2000.avi"      64x48 JPEG 2000 at 25 fps, 5 frames; 16-bit PCM
//   "jpeg2000_broken.avi" the same with every picture overwritten
//   "truncated.mp4"     the first 60 % of "h264_aac.mp4" (its index is lost)
//   "cut_faststart.mp4" a fast-start copy cut to 60 % (its index is whole)
//   "long_gop.ts"       320x240 H.264 at 25 fps in MPEG-TS, 8 s, with its only
//                       key frame at the start; AAC at 48000 Hz
//   "keyless.ts"        "long_gop.ts" without its first 10 kB: no key frame
//                       and no stream header of the video are left
//   "two_keys.ts"       the same pattern for 12 s with key frames at 0 and 9 s
//   "late_key.ts"       "two_keys.ts" without its first 10 kB: its one key
//                       frame lies beyond what a container probe reads
//   "encrypted.mp4"     H.264 with common encryption (cenc-aes-ctr)
//   "text.mp4"          a text file named like a video
//   "odd_size.webm"     1001x563 VP9 at 25 fps, 1 s; Opus at 48000 Hz
//   "phone_portrait.mp4" 1080x1920 H.264 at 30 fps, 15-frame GOPs, 1 s; AAC
//   "large.jpg"         4000x3000 noisy JPEG of several megabytes
//   "large.png"         2400x1600 noisy PNG of several megabytes
//   "regular.mkv"       320x240 H.264 at 25 fps, B-frames, 12-frame GOPs, 2 s
//   "irregular.mkv"     "regular.mkv" with frame k starting at
//                       40k + 11(k mod 3) + 5(k mod 4) ms; every block keeps
//                       the default duration of 40 ms
//   "surround.m4a"      5.1 AAC (planar float when decoded) at 48000 Hz, 1 s;
//                       channel c is a sine of 220 + 110c Hz, the LFE at half level
//   "bt709.mp4"         1280x720 H.264 (limited range) at 25 fps, 0.2 s, flagged
//                       BT.709 (matrix, primaries and transfer)
//   "bt709_full.webm"   the same pattern in VP9, flagged BT.709 and full range
// Any other name throws.
std::string Fixture(const std::string& name);

// Stereo 16-bit PCM (WAV) at `sampleRate` lasting `milliseconds`, every
// sample `level` (a fraction of full scale, -1 to 1; exact for multiples of
// 1/32768), made once per set of values.
std::string SteadyLevel(double level, int sampleRate, int milliseconds);

// The file `name` made once by `ffmpeg -y -v error <arguments> <file>`;
// ffmpeg must exit cleanly and libavformat must open what it wrote (as the
// last "-f" after the last input, when given) and find its streams.
std::string MakeWithFfmpeg(const std::string& name, const std::vector<std::string>& arguments);

// The file `name` made once by `make`, which writes the path it is given;
// an empty or missing file there is an error. The file is then renamed
// into place, so a file that exists is always whole.
std::string MakeOnce(const std::string& name, const std::function<void(const std::string& path)>& make);

// The file `name` holding `bytes`, written once.
std::string MakeWithBytes(const std::string& name, const std::string& bytes);

std::string ReadBytes(const std::string& path);

// What the shell command writes to its standard output; empty when it can
// not be started.
std::string CommandOutput(const std::string& command);

// The names of the unfinished part files of a write to `path` that are
// beside it (the program names them "<file name>.reelmont-XXXXXX.part").
std::vector<std::string> PartsBeside(const std::string& path);

// TIFF-structured EXIF data (big endian) whose first directory holds the
// orientation tag with `orientation`.
std::string ExifWithOrientation(int orientation);
// A JPEG file's bytes with an APP1 "Exif" segment holding `exif` put after
// its start marker.
std::string JpegWithExif(const std::string& jpeg, const std::string& exif);

}  // namespace Korvel::Test
