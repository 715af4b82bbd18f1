#include "EncodeChecks.h"

#include <engine/IStreamVideo.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/BgraConverter.h>

#include <MediaFixtures.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace EncodeTest {

using Korvel::Conf::IFormatCodec;

Scratch::Scratch() {
    std::string pattern = Korvel::Test::FixtureFolder() + "/encode-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Can not make a scratch folder");
    folder_ = pattern;
}

Scratch::~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> Scratch::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    return names;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> VideoFormat(
    const std::string& codecId, const std::vector<std::pair<std::string, std::string>>& params, long long bitrate) {
    Korvel::Core::Property tree(Korvel::Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[IFormatCodec::TAG_CODEC_ID].SetString(codecId);
    if (bitrate)
        tree[IFormatCodec::TAG_BITRATE].SetInt64(bitrate);
    for (const auto& [name, value] : params)
        tree[IFormatCodec::TAG_CODEC_PARAMS][name].SetString(value);
    return Korvel::Conf::FormatCodecVideoDescription::Create(tree, {});
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> AudioFormat(const std::string& codecId,
                                                                        long long bitrate) {
    Korvel::Core::Property tree(Korvel::Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[IFormatCodec::TAG_CODEC_ID].SetString(codecId);
    if (bitrate)
        tree[IFormatCodec::TAG_BITRATE].SetInt64(bitrate);
    return Korvel::Conf::FormatCodecAudioDescription::Create(tree, {});
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> With(
    const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo>& base, const std::string& tag,
    const std::string& value) {
    Korvel::Core::Property tree = base->GetProperties();
    tree[tag].SetString(value);
    return Korvel::Conf::FormatCodecVideoDescription::Create(tree, {});
}

std::map<std::string, std::string> Probe(const std::string& path, const std::string& selector) {
    const std::string what = selector.empty() ? "-show_entries format"
                                              : "-count_frames -select_streams " + selector + " -show_entries stream";
    const std::string command = "ffprobe -v error " + what + " -of default=noprint_wrappers=1 '" + path + "'";
    std::map<std::string, std::string> entries;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return entries;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const auto equals = text.find('=');
        // The first stream only: its entries come before another's.
        if (equals != std::string::npos && !entries.count(text.substr(0, equals)))
            entries[text.substr(0, equals)] = text.substr(equals + 1);
    }
    pclose(pipe);
    return entries;
}

double Psnr(const Korvel::Proc::IDataVideo& a, const Korvel::Proc::IDataVideo& b) {
    const auto sizeA = a.GetFrameInfo();
    const auto sizeB = b.GetFrameInfo();
    if (sizeA.width != sizeB.width || sizeA.height != sizeB.height)
        return 0;
    const int stride = static_cast<int>(sizeA.width * 4);
    std::vector<std::uint8_t> pixelsA(static_cast<std::size_t>(stride) * sizeA.height);
    std::vector<std::uint8_t> pixelsB(pixelsA.size());
    Korvel::FF::BgraConverter converter;
    converter.Convert(a, pixelsA.data(), stride);
    converter.Convert(b, pixelsB.data(), stride);
    double sum = 0;
    long long count = 0;
    for (std::size_t i = 0; i < pixelsA.size(); ++i) {
        if (i % 4 == 3)
            continue;  // alpha
        const double difference = double(pixelsA[i]) - double(pixelsB[i]);
        sum += difference * difference;
        ++count;
    }
    if (sum == 0)
        return 1000;
    return 10 * std::log10(255.0 * 255.0 / (sum / count));
}

Ends ReadEnds(Korvel::Proc::IStreamVideo& stream) {
    Ends ends;
    while (auto frame = stream.Read()) {
        if (!ends.first)
            ends.first = frame;
        ends.last = frame;
        ++ends.count;
    }
    return ends;
}

void Events::OnException(std::exception_ptr error) {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back("exception");
    failed_ = true;
    error_ = Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(error);
}

void Events::OnProgress(int percent, long long, long long, int, int) {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back("progress");
    percents_.push_back(percent);
    if (stopping_ && percent >= stopAt_) {
        stopping_->Stop();
        stopping_ = nullptr;
    }
}

void Events::OnStart() {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back("start");
}

void Events::OnPause() {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back("pause");
}

void Events::OnResume() {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back("resume");
}

void Events::OnStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back("stop");
}

void Events::StopAt(Korvel::Proc::IStreamProcessor* processor, int percent) {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = processor;
    stopAt_ = percent;
}

void Events::Run(Korvel::Proc::IStreamProcessor& processor) {
    processor.SetEventsHandler(this);
    processor.Start();
    processor.WaitUntilStopped();
}

std::vector<std::string> Events::Names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_;
}

std::vector<int> Events::Percents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return percents_;
}

bool Events::Failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

Korvel::Proc::ProcessingError Events::Error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

}  // namespace EncodeTest
