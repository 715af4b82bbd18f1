#pragma once

// What the export tests share: the program's preset files in a settings
// sandbox, a look and feel with the program's outro, a real composition of
// generated clips (a cut and a crossfade, with sound) through the program's
// composition engine, and a run of the transcoder to its end.

#include "CompositionChainSupport.h"
#include "SettingsSandbox.h"

#include <util/Export/PresetProvider.h>
#include <util/Export/Transcoder.h>

#include <logic/Composition/AudioStreamProvider.h>
#include <logic/Composition/VideoStreamProvider.h>

#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <engine/ProcessingError.h>

#include <QtGui/QImage>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ExportTests {

// Milliseconds of the composition; the exported file lasts 5 s longer,
// with the outro.
constexpr long long LENGTH = 2000;
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
// Clip A from 0 to 800 ms, cut to clip B up to 1600 ms, clip C over B from
// 1200 ms with a crossfade from B to C up to 1600 ms, C alone to the end.
constexpr long long CUT = 800;
constexpr long long CROSSFADE_FROM = 1200;
constexpr long long CROSSFADE_TO = 1600;

// The settings sandbox with the program's preset files as resources, and
// the program's look and feel, whose outro ends every export.
class Resources {
public:
    Resources();
    ~Resources();

    // Writes a preset file of its own over the program's.
    void writePresets(const std::string& json) const;

    SettingsSandbox sandbox;
};

// The composition and the engine that renders it.
class Scene {
public:
    Scene();

    // The picture of the composition's main output at `ms`, as its own
    // consumer reads it; null when there is none.
    QImage snapshot(long long ms);

    CompositionTest::Chain chain;
    Composition::Controller::VideoStreamProvider video{chain.controller};
    Composition::Controller::AudioStreamProvider audio{chain.controller};
    CompositionTest::Composer composer;
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> consumer;
    const Transition::Object crossfade{Transition::Id::Crossfade};
    Composition::Object* composition = nullptr;
};

// What a run of a transcoder reported.
struct ExportRun {
    bool initialized = false;
    QString message;
    bool started = false;
    bool stopped = false;
    std::vector<int> progress;
    std::optional<Korvel::Proc::ProcessingError> error;
};

// Connects to the transcoder, initialises it with the job and runs the
// event loop until stopped() (or `until` holds, when given).
ExportRun runExport(Export::Transcoder& transcoder, const Export::Transcoder::Data& job,
              const std::function<bool(const ExportRun&)>& until = {});

// Selects the preset of that tag and identifier; false when there is none.
bool selectPreset(Export::PresetProvider& presets, const std::string& tag, const std::string& id);

// The picture of the file at `seconds`, decoded by ffmpeg at its own size
// as 32-bit BGRA; null when ffmpeg gives none.
QImage frameOfFile(const std::string& path, double seconds);
// A picture's Y, U and V samples on the 8-bit scale, each plane width by
// height.
struct YuvPicture {
    int width = 0;
    int height = 0;
    std::string samples;

    // Plane 0 (Y), 1 (U) or 2 (V) at (x, y).
    int at(int plane, int x, int y) const;
};
// The picture of the file at `seconds` as its own YUV samples, in 4:4:4 at
// the file's size, decoded by ffmpeg; empty when ffmpeg gives none.
YuvPicture yuvOfFile(const std::string& path, double seconds);
// What ffprobe reads of the colour tags of the file's first video stream,
// by its names: "color_space", "color_primaries", "color_transfer" and
// "color_range".
std::map<std::string, std::string> colourTagsOf(const std::string& path);
// Peak signal-to-noise ratio of two pictures of one size, in dB, over the
// colour channels; 99 for equal pictures, 0 for different sizes.
double psnr(const QImage& a, const QImage& b);
// The mean volume of the file's sound in dB, as ffmpeg's volumedetect
// measures it over its first `seconds` (all of it for 0); NaN when there is
// no sound to measure.
double meanVolume(const std::string& path, double seconds = 0);
// The same from `from` to `to` seconds.
double meanVolume(const std::string& path, double from, double to);
// The mean luma (0 to 255) of the file's picture at `seconds`; NaN when
// there is none.
double meanLuma(const std::string& path, double seconds);
// What ffmpeg reports while decoding the whole file; empty when it decodes
// without an error.
std::string decodeErrors(const std::string& path);

}  // namespace ExportTests
