#include "ExportTestSupport.h"

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>

#include <settings/Folders.h>

#include <engine/IDataVideo.h>
#include <media/ImageUtils.h>

#include <QtCore/QFile>
#include <QtGui/QStandardItemModel>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ExportTests {

namespace {

class Look final : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return "Default"; }
};

// The width and height of the file's first video stream, as ffprobe reads
// them; false when it reads none.
bool sizeOf(const std::string& path, int& width, int& height) {
    const std::string size = Korvel::Test::CommandOutput("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x '" +
                                 path + "'");
    return std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2;
}

// Lossless 160x120 video at 25 fps, 3 s, of an ffmpeg test source.
std::string clip(const std::string& source) {
    return Korvel::Test::MakeWithFfmpeg(
        "export_" + source + ".mkv",
        {"-f", "lavfi", "-i", source + "=s=160x120:r=25:d=3,format=rgb24", "-c:v", "png"});
}

void copyPreset(const char* name) {
    const QString target = QString::fromStdString(name == std::string("order") ? Settings::presetOrderFilePath()
                                                                                : Settings::presetFilePath());
    const QString source = QStringLiteral(KORVEL_PRESET_DIR "/") +
                           (name == std::string("order") ? QStringLiteral("PresetsOrder-utf8-reelmont.json")
                                                         : QStringLiteral("Presets-utf8-reelmont.json"));
    QFile::remove(target);
    QFile::copy(source, target);
}

}  // namespace

Resources::Resources() {
    copyPreset("presets");
    copyPreset("order");
    Korvel::App::Application::instance().SetLookAndFeel(std::make_shared<Look>());
}

Resources::~Resources() { Korvel::App::Application::instance().SetLookAndFeel(nullptr); }

void Resources::writePresets(const std::string& json) const {
    QFile file(QString::fromStdString(Settings::presetFilePath()));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(json.data(), static_cast<qint64>(json.size()));
}

Scene::Scene() {
    composition = composer.compose(LENGTH);
    composer.format(composition, WIDTH, HEIGHT, 25, 1);
    composer.format(composition, 44100);
    CompositionTest::Placement placement;
    placement.from = 0;
    placement.to = CUT;
    composer.clip(composition, chain.video(clip("gradients")), placement);
    placement.from = CUT;
    placement.to = CROSSFADE_TO;
    composer.clip(composition, chain.video(clip("smptehdbars")), placement);
    placement.from = CROSSFADE_FROM;
    placement.to = LENGTH;
    composer.clip(composition, chain.video(clip("rgbtestsrc")), placement);
    placement.from = CROSSFADE_FROM;
    placement.to = CROSSFADE_TO;
    composer.transition(composition, &crossfade, placement);
    CompositionTest::Placement sound;
    sound.level = 96;
    sound.to = LENGTH;
    composer.clip(composition, chain.audio(Korvel::Test::SteadyLevel(0.25, 44100, static_cast<int>(LENGTH))), sound);
}

QImage Scene::snapshot(long long ms) {
    const auto* stream = CompositionTest::availableStream(consumer, composition->video);
    if (!stream)
        return {};
    const auto frame = CompositionTest::frameAt(stream->impl, ms);
    if (!frame)
        return {};
    const QImage image = Korvel::Util::ImageUtils::FrameToImage(*frame);
    consumer.remove(stream);
    TestSupport::settle();
    return image;
}

ExportRun runExport(Export::Transcoder& transcoder, const Export::Transcoder::Data& job,
              const std::function<bool(const ExportRun&)>& until) {
    ExportRun result;
    QObject::connect(&transcoder, &Export::Transcoder::started, [&] { result.started = true; });
    QObject::connect(&transcoder, &Export::Transcoder::stopped, [&] { result.stopped = true; });
    QObject::connect(&transcoder, &Export::Transcoder::progressChanged,
                     [&](int percent, int) { result.progress.push_back(percent); });
    QObject::connect(&transcoder, &Export::Transcoder::failed,
                     [&](const Korvel::Proc::ProcessingError& error) { result.error = error; });
    result.initialized = transcoder.initialize(job, result.message);
    if (!result.initialized)
        return result;
    TestSupport::waitUntil([&] { return result.stopped || (until && until(result)); },
                           TestSupport::hangBound(std::chrono::seconds(180)));
    QObject::disconnect(&transcoder, nullptr, nullptr, nullptr);
    return result;
}

bool selectPreset(Export::PresetProvider& presets, const std::string& tag, const std::string& id) {
    presets.selectTag(tag);
    for (int row = 0; row < presets.model()->rowCount(); ++row)
        if (presets.model()->item(row)->data(Export::PresetProvider::IdRole).toString().toStdString() == id) {
            presets.selectPreset(row);
            return presets.presetId() == id;
        }
    return false;
}

QImage frameOfFile(const std::string& path, double seconds) {
    int width = 0;
    int height = 0;
    if (!sizeOf(path, width, height))
        return {};
    const std::string bytes = Korvel::Test::CommandOutput("ffmpeg -v error -ss " + std::to_string(seconds) + " -i '" + path +
                                  "' -frames:v 1 -f rawvideo -pix_fmt bgra -");
    if (bytes.size() != static_cast<std::size_t>(width) * height * 4)
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<std::size_t>(width) * 4);
    return image;
}

int YuvPicture::at(int plane, int x, int y) const {
    return static_cast<unsigned char>(
        samples[(static_cast<std::size_t>(plane) * height + static_cast<std::size_t>(y)) * width + x]);
}

YuvPicture yuvOfFile(const std::string& path, double seconds) {
    YuvPicture picture;
    if (!sizeOf(path, picture.width, picture.height))
        return {};
    picture.samples = Korvel::Test::CommandOutput("ffmpeg -v error -nostdin -ss " + std::to_string(seconds) + " -i '" + path +
                          "' -frames:v 1 -f rawvideo -pix_fmt yuv444p -");
    if (picture.samples.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
        return {};
    return picture;
}

std::map<std::string, std::string> colourTagsOf(const std::string& path) {
    std::map<std::string, std::string> tags;
    const std::string entries =
        Korvel::Test::CommandOutput("ffprobe -v error -select_streams v:0 -show_entries "
            "stream=color_space,color_primaries,color_transfer,color_range -of default=noprint_wrappers=1 '" +
            path + "'");
    std::size_t from = 0;
    while (from < entries.size()) {
        const std::size_t end = std::min(entries.find('\n', from), entries.size());
        const std::string line = entries.substr(from, end - from);
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            tags[line.substr(0, equals)] = line.substr(equals + 1);
        from = end + 1;
    }
    return tags;
}

double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::pow(p.red() - q.red(), 2) + std::pow(p.green() - q.green(), 2) +
                   std::pow(p.blue() - q.blue(), 2);
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

double meanVolume(const std::string& path, double seconds) { return meanVolume(path, 0, seconds); }

double meanVolume(const std::string& path, double from, double to) {
    const std::string start = from > 0 ? " -ss " + std::to_string(from) : std::string();
    const std::string limit = to > from ? " -t " + std::to_string(to - from) : std::string();
    const std::string report = Korvel::Test::CommandOutput("ffmpeg -nostdin" + start + limit + " -i '" + path +
                                                           "' -vn -af volumedetect -f null - 2>&1");
    const std::size_t at = report.find("mean_volume:");
    return at == std::string::npos ? std::nan("") : std::atof(report.c_str() + at + 12);
}

double meanLuma(const std::string& path, double seconds) {
    const std::string luma = Korvel::Test::CommandOutput("ffmpeg -v error -nostdin -ss " + std::to_string(seconds) + " -i '" + path +
                                 "' -frames:v 1 -f rawvideo -pix_fmt gray -");
    if (luma.empty())
        return std::nan("");
    double sum = 0;
    for (const char byte : luma)
        sum += static_cast<unsigned char>(byte);
    return sum / static_cast<double>(luma.size());
}

std::string decodeErrors(const std::string& path) {
    return Korvel::Test::CommandOutput("ffmpeg -v error -nostdin -i '" + path + "' -f null - 2>&1");
}

}  // namespace ExportTests
