#include "MediaFixtures.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Korvel::Test {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("Media fixture: " + what); }

// An exclusive lock on a file, held until destruction. Each holder opens the
// file anew, so the lock excludes other threads as well as other processes.
class FileLock {
public:
    explicit FileLock(const fs::path& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0)
            fail("can not open the lock " + path.string() + ": " + std::strerror(errno));
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                close(fd_);
                fail("can not lock " + path.string() + ": " + std::strerror(error));
            }
        }
    }
    ~FileLock() { close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

bool hasContent(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return !error && size > 0;
}

// The format ffmpeg writes: the last "-f" after the last input, if any.
std::string outputFormat(const std::vector<std::string>& arguments) {
    std::string format;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-i")
            format.clear();
        else if (arguments[i] == "-f")
            format = arguments[i + 1];
    }
    return format;
}

// Fails unless libavformat opens `path`, read as `format` when one is given,
// and finds its streams. Raw pictures carry no size to open them by; being
// written at all is their check.
void checkOpens(const std::string& path, const std::string& format) {
    if (format == "rawvideo")
        return;
    const AVInputFormat* input = format.empty() ? nullptr : av_find_input_format(format.c_str());
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), input, nullptr) < 0)
        fail("ffmpeg made " + path + ", which does not open");
    const bool found = avformat_find_stream_info(context, nullptr) >= 0 && context->nb_streams > 0;
    avformat_close_input(&context);
    if (!found)
        fail("ffmpeg made " + path + ", in which no stream is found");
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        fail("can not write " + path);
}

void runFfmpeg(const std::vector<std::string>& arguments, const std::string& output) {
    std::vector<std::string> all{"ffmpeg", "-nostdin", "-y", "-v", "error"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back(output);
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp("ffmpeg", argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("ffmpeg could not make " + output);
}

std::string bigEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = bytes - 1; i >= 0; --i)
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    return text;
}

std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at + 3])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 | std::uint8_t(bytes[at]);
}

// The MP4 with the display matrix of its first track header replaced by the
// rotation matrix (a, b, c, d) in 16.16 fixed point.
std::string rotatedMp4(std::string mp4, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::size_t box = mp4.find("tkhd");
    if (box == std::string::npos)
        fail("no track header to rotate");
    const bool wide = mp4[box + 4] == 1;
    // version and flags, times, track id, reserved, duration, reserved,
    // layer, group, volume, reserved
    const std::size_t matrix = box + 4 + 4 + (wide ? 8 + 8 + 4 + 4 + 8 : 4 + 4 + 4 + 4 + 4) + 8 + 2 + 2 + 2 + 2;
    const std::int32_t values[9] = {a, b, 0, c, d, 0, 0, 0, 0x40000000};
    std::string bytes;
    for (std::int32_t value : values)
        bytes += bigEndian(static_cast<std::uint32_t>(value), 4);
    mp4.replace(matrix, bytes.size(), bytes);
    return mp4;
}

// The AVI with the payload of every video chunk ("00dc") overwritten.
std::string withoutPictures(std::string avi) {
    const std::size_t movi = avi.find("movi");
    if (movi == std::string::npos)
        fail("no movi list");
    std::size_t at = movi + 4;
    int pictures = 0;
    while (at + 8 <= avi.size() && avi.compare(at, 4, "idx1") != 0) {
        const std::uint32_t size = readLittleEndian(avi, at + 4);
        if (avi.compare(at, 4, "00dc") == 0) {
            avi.replace(at + 8, size, std::string(size, '\xA5'));
            ++pictures;
        }
        at += 8 + size + (size & 1);
    }
    if (pictures == 0)
        fail("no pictures to overwrite");
    return avi;
}

std::string cut(const std::string& bytes, double share) {
    return bytes.substr(0, static_cast<std::size_t>(bytes.size() * share));
}

// A transport stream without its first 10 kB, as a download cut short at
// its start leaves it.
std::string withoutHead(std::string ts) { return ts.substr(10240); }

std::vector<std::string> pattern(const std::string& size, int rate, const std::string& duration) {
    return {"-f", "lavfi", "-i", "testsrc=size=" + size + ":rate=" + std::to_string(rate) + ":duration=" + duration};
}

std::vector<std::string> tone(int rate, const std::string& duration) {
    return {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=" + duration};
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

using Recipe = std::function<std::string(const std::string& name)>;

Recipe ffmpeg(std::vector<std::string> arguments) {
    return [arguments](const std::string& name) { return MakeWithFfmpeg(name, arguments); };
}

Recipe edited(std::string from, std::function<std::string(std::string)> edit) {
    return [from, edit](const std::string& name) { return MakeWithBytes(name, edit(ReadBytes(Fixture(from)))); };
}

const std::map<std::string, Recipe>& recipes() {
    static const std::vector<std::string> h264 = {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"};
    static const std::map<std::string, Recipe> table = {
        {"h264_aac.mp4", ffmpeg(join({pattern("320x240", 25, "2"), tone(44100, "2"), h264,
                                      {"-g", "12", "-bf", "2", "-c:a", "aac", "-ac", "2"}}))},
        {"vp9_opus.webm", ffmpeg(join({pattern("320x240", 30, "2"), tone(48000, "2"),
                                       {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-b:v",
                                        "200k", "-c:a", "libopus"}}))},
        {"mjpeg.avi", ffmpeg(join({pattern("160x120", 25, "1"), tone(22050, "1"),
                                   {"-c:v", "mjpeg", "-c:a", "pcm_s16le", "-ac", "1"}}))},
        {"still.png", ffmpeg(join({pattern("64x48", 1, "1"), {"-frames:v", "1"}}))},
        {"plain.jpg", ffmpeg(join({pattern("64x48", 1, "1"), {"-frames:v", "1"}}))},
        {"exif6.jpg", edited("plain.jpg", [](std::string jpeg) { return JpegWithExif(jpeg, ExifWithOrientation(6)); })},
        {"damaged_exif.jpg", edited("plain.jpg",
                                    [](std::string jpeg) {
                                        // Directory at offset 4096 of a 16-byte block.
                                        return JpegWithExif(jpeg, "MM" + bigEndian(42, 2) + bigEndian(4096, 4) +
                                                                      std::string(8, '\0'));
                                    })},
        {"tone.wav", ffmpeg(join({tone(48000, "1"), {"-c:a", "pcm_s16le"}}))},
        {"plain_portrait.mp4", ffmpeg(join({pattern("320x240", 25, "1"), tone(44100, "1"), h264, {"-c:a", "aac"}}))},
        {"portrait.mp4", edited("plain_portrait.mp4",
                                [](std::string mp4) { return rotatedMp4(mp4, 0, 0x10000, -0x10000, 0); })},
        {"quarter_left.mp4", edited("plain_portrait.mp4",
                                    [](std::string mp4) { return rotatedMp4(mp4, 0, -0x10000, 0x10000, 0); })},
        {"upside_down.mp4", edited("plain_portrait.mp4",
                                   [](std::string mp4) { return rotatedMp4(mp4, -0x10000, 0, 0, -0x10000); })},
        {"bad_rotate.mkv", ffmpeg(join({pattern("160x120", 25, "1"), tone(44100, "1"), h264,
                                        {"-metadata:s:v:0", "ROTATE=abc", "-c:a", "aac"}}))},
        {"three_streams.mkv", ffmpeg(join({pattern("160x120", 25, "1"), pattern("160x120", 25, "1"),
                                           tone(44100, "1"),
                                           {"-map", "0:v", "-map", "1:v", "-map", "2:a", "-c:v:0", "mjpeg", "-c:v:1",
                                            "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac"}}))},
        {"interlaced.mkv", ffmpeg(join({pattern("160x120", 25, "0.4"),
                                        {"-c:v", "mpeg2video", "-flags", "+ildct+ilme", "-top", "1"}}))},
        {"jpeg2000.avi", ffmpeg(join({pattern("64x48", 25, "0.2"), tone(22050, "0.2"),
                                      {"-c:v", "jpeg2000", "-c:a", "pcm_s16le"}}))},
        {"jpeg2000_broken.avi", edited("jpeg2000.avi", withoutPictures)},
        {"truncated.mp4", edited("h264_aac.mp4", [](std::string mp4) { return cut(mp4, 0.6); })},
        {"faststart.mp4",
         [](const std::string& name) {
             return MakeWithFfmpeg(name, {"-i", Fixture("h264_aac.mp4"), "-c", "copy", "-movflags", "+faststart"});
         }},
        {"cut_faststart.mp4", edited("faststart.mp4", [](std::string mp4) { return cut(mp4, 0.6); })},
        {"long_gop.ts", ffmpeg(join({pattern("320x240", 25, "8"), tone(48000, "8"), h264,
                                     {"-g", "250", "-c:a", "aac", "-f", "mpegts"}}))},
        {"keyless.ts", edited("long_gop.ts", withoutHead)},
        {"two_keys.ts", ffmpeg(join({pattern("320x240", 25, "12"), tone(48000, "12"), h264,
                                     {"-g", "250", "-force_key_frames", "9", "-c:a", "aac", "-f", "mpegts"}}))},
        {"late_key.ts", edited("two_keys.ts", withoutHead)},
        {"encrypted.mp4", ffmpeg(join({pattern("160x120", 25, "1"), h264,
                                       {"-encryption_scheme", "cenc-aes-ctr", "-encryption_key",
                                        "76a6c65c5ea762046bd749a2e632ccbb", "-encryption_kid",
                                        "a7e61c373e219033c21091fa607bf3b8"}}))},
        {"text.mp4", [](const std::string& name) { return MakeWithBytes(name, "This is not a video.\n"); }},
        {"odd_size.webm", ffmpeg(join({pattern("1001x563", 25, "1"), tone(48000, "1"),
                                       {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-b:v",
                                        "300k", "-c:a", "libopus"}}))},
        {"phone_portrait.mp4", ffmpeg(join({pattern("1080x1920", 30, "1"), tone(44100, "1"), h264,
                                            {"-g", "15", "-c:a", "aac"}}))},
        {"large.jpg", ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=4000x3000:rate=1:duration=1,noise=alls=40:allf=u",
                              "-frames:v", "1", "-q:v", "2"})},
        {"large.png", ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=2400x1600:rate=1:duration=1,noise=alls=20:allf=u",
                              "-frames:v", "1"})},
        {"regular.mkv", ffmpeg(join({pattern("320x240", 25, "2"), h264, {"-g", "12", "-bf", "2"}}))},
        {"irregular.mkv",
         [](const std::string& name) {
             // Frame k starts at 40k + 11(k mod 3) + 5(k mod 4) ms, while every
             // block keeps the track's default duration of 40 ms.
             const std::string k = "floor(PTS/40)";
             return MakeWithFfmpeg(name, {"-i", Fixture("regular.mkv"), "-c", "copy", "-bsf:v",
                                          "setts=pts=" + k + "*40+11*mod(" + k + "\\,3)+5*mod(" + k +
                                              "\\,4):dts=DTS-40"});
         }},
        {"surround.m4a",
         ffmpeg({"-f", "lavfi", "-i",
                 "aevalsrc=sin(220*2*PI*t)|sin(330*2*PI*t)|sin(440*2*PI*t)|0.5*sin(550*2*PI*t)|sin(660*2*PI*t)|"
                 "sin(770*2*PI*t):s=48000:d=1:c=5.1",
                 "-c:a", "aac"})},
        {"bt709.mp4", ffmpeg(join({pattern("1280x720", 25, "0.2"), h264,
                                   {"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"}}))},
        {"bt709_full.webm", ffmpeg(join({pattern("1280x720", 25, "0.2"),
                                         {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-pix_fmt", "yuv420p", "-colorspace",
                                          "bt709", "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range",
                                          "pc"}}))},
    };
    return table;
}

}  // namespace

namespace {

// The file `name` made once by `make` under a temporary name, checked (it
// must have content, and pass `check` when given) and renamed into place.
// The maker holds the name's lock, so other threads and processes asking
// for it meanwhile wait for its file. An empty file in place, as older
// builds could leave, is made again.
std::string makeChecked(const std::string& name, const std::function<void(const std::string&)>& make,
                        const std::function<void(const std::string&)>& check) {
    const fs::path folder = FixtureFolder();
    const fs::path target = folder / name;
    if (hasContent(target))
        return target.string();
    const fs::path lockFile = folder / ".locks" / (name + ".lock");
    fs::create_directories(lockFile.parent_path());
    const FileLock lock(lockFile);
    if (hasContent(target))
        return target.string();
    const fs::path temporary = target.parent_path() / (target.stem().string() + ".making" + target.extension().string());
    std::error_code error;
    fs::remove(temporary, error);
    try {
        make(temporary.string());
        if (!hasContent(temporary))
            fail("nothing was written for " + name);
        if (check)
            check(temporary.string());
    } catch (...) {
        fs::remove(temporary, error);
        throw;
    }
    fs::rename(temporary, target, error);
    if (error)
        fail("can not store " + target.string() + ": " + error.message());
    return target.string();
}

}  // namespace

std::string MakeOnce(const std::string& name, const std::function<void(const std::string&)>& make) {
    return makeChecked(name, make, nullptr);
}

std::string FixtureFolder() {
    static const std::string folder = [] {
        fs::create_directories(KORVEL_FIXTURE_DIR);
        return std::string(KORVEL_FIXTURE_DIR);
    }();
    return folder;
}

std::string Fixture(const std::string& name) {
    const auto recipe = recipes().find(name);
    if (recipe == recipes().end())
        fail("no fixture named " + name);
    return recipe->second(name);
}

std::string MakeWithFfmpeg(const std::string& name, const std::vector<std::string>& arguments) {
    return makeChecked(
        name, [&](const std::string& path) { runFfmpeg(arguments, path); },
        [&](const std::string& path) { checkOpens(path, outputFormat(arguments)); });
}

std::string SteadyLevel(double level, int sampleRate, int milliseconds) {
    std::ostringstream value;
    value.precision(17);
    value << level;
    std::ostringstream name;
    name << "steady_" << std::lround(level * 32768) << "_" << sampleRate << "_" << milliseconds << ".wav";
    const std::string rate = std::to_string(sampleRate);
    const std::string seconds = std::to_string(milliseconds / 1000.0);
    return MakeWithFfmpeg(name.str(), {"-f", "lavfi", "-i",
                                       "aevalsrc=" + value.str() + "|" + value.str() + ":s=" + rate + ":d=" + seconds +
                                           ":c=stereo",
                                       "-c:a", "pcm_s16le"});
}

std::string MakeWithBytes(const std::string& name, const std::string& bytes) {
    return MakeOnce(name, [&](const std::string& path) { writeBytes(path, bytes); });
}

std::vector<std::string> PartsBeside(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + ".reelmont-";
    std::vector<std::string> parts;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0)
            parts.push_back(name);
    }
    return parts;
}

std::string CommandOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[65536];
    std::size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, count);
    pclose(pipe);
    return text;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fail("can not read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string ExifWithOrientation(int orientation) {
    // Header, then at offset 8 a directory of one entry: tag 0x0112, type
    // SHORT, count 1, the value in the first two bytes of its field.
    return "MM" + bigEndian(42, 2) + bigEndian(8, 4) + bigEndian(1, 2) + bigEndian(0x0112, 2) + bigEndian(3, 2) +
           bigEndian(1, 4) + bigEndian(static_cast<std::uint32_t>(orientation), 2) + bigEndian(0, 2) + bigEndian(0, 4);
}

std::string JpegWithExif(const std::string& jpeg, const std::string& exif) {
    const std::string payload = std::string("Exif\0\0", 6) + exif;
    return jpeg.substr(0, 2) + "\xFF\xE1" + bigEndian(static_cast<std::uint32_t>(payload.size() + 2), 2) + payload +
           jpeg.substr(2);
}

}  // namespace Korvel::Test
