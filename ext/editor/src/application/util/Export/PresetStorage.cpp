#include "util/Export/PresetStorage.h"

#include "util/Export/Preset.h"

#include <engine/ChannelLayout.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IFormatFile.h>

#include <nlohmann/json.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <stdexcept>

namespace Export {

namespace {

using Json = nlohmann::json;
using Korvel::Core::Property;

// Sample formats by their FFmpeg names, in code order.
constexpr std::array<const char*, 12> sampleFormats{"u8",  "s16",  "s32",  "flt",  "dbl", "u8p",
                                                    "s16p", "s32p", "fltp", "dblp", "s64", "s64p"};

// The file's root object.
Json readJson(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("can not open " + path);
    Json root = Json::parse(file);
    if (!root.is_object())
        throw std::runtime_error(path + " does not hold a JSON object");
    return root;
}

int layoutCode(const std::string& name) {
    for (int code = Korvel::Conf::CL_MONO; code <= Korvel::Conf::CL_STEREO_DOWNMIX; ++code) {
        const auto* record = Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(code));
        if (record && name == record->name)
            return code;
    }
    throw std::runtime_error("unknown channel layout " + name);
}

int sampleFormatCode(const std::string& name) {
    const auto found = std::find_if(sampleFormats.begin(), sampleFormats.end(),
                                    [&](const char* format) { return name == format; });
    if (found == sampleFormats.end())
        throw std::runtime_error("unknown sample format " + name);
    return static_cast<int>(found - sampleFormats.begin());
}

// The codec, bit rate, bit-rate mode and encoder options of a stream.
Property codecTree(const Json& stream, const char* name) {
    Property codec(name);
    codec[Korvel::Conf::IFormatCodec::TAG_CODEC_ID].SetString(stream.at("codec").get<std::string>());
    if (stream.contains("bitrate"))
        codec[Korvel::Conf::IFormatCodec::TAG_BITRATE].SetInt64(stream.at("bitrate").get<long long>());
    if (stream.contains("bitrateMode"))
        codec[Korvel::Conf::IFormatCodec::TAG_BITRATE_MODE].SetString(stream.at("bitrateMode").get<std::string>());
    if (stream.contains("params")) {
        Property& params = codec[Korvel::Conf::IFormatCodec::TAG_CODEC_PARAMS];
        for (const auto& [key, value] : stream.at("params").items())
            params[key].SetString(value.is_string() ? value.get<std::string>() : value.dump());
    }
    return codec;
}

PresetVideoStream videoStream(const Json& video) {
    PresetVideoStream stream;
    stream.codec = codecTree(video, Korvel::Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    if (video.contains("pixelFormat"))
        stream.codec[Korvel::Conf::IFormatCodecVideo::TAG_PIXEL_FORMAT].SetInt64(video.at("pixelFormat").get<int>());
    if (video.contains("resize")) {
        const Json& resize = video.at("resize");
        stream.resize.resizeKind = resize.value("kind", 0);
        stream.resize.fitMode = resize.value("fit", Korvel::Proc::SettingsResizer::FIT_LETTERBOX);
        stream.resize.frameInfo.width = resize.value("width", 0u);
        stream.resize.frameInfo.height = resize.value("height", 0u);
    }
    const std::string rate = video.value("frameRate", std::string("original"));
    if (rate != "original")
        stream.frameRate = Property().SetString(rate).GetRatio();
    return stream;
}

PresetAudioStream audioStream(const Json& audio) {
    PresetAudioStream stream;
    stream.codec = codecTree(audio, Korvel::Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    if (audio.contains("sampleRate") && audio.at("sampleRate").is_number())
        stream.sampleRate = audio.at("sampleRate").get<int>();
    if (audio.contains("layout") && audio.at("layout") != "project")
        stream.layout = layoutCode(audio.at("layout").get<std::string>());
    if (audio.contains("sampleFormat"))
        stream.sampleFormat = sampleFormatCode(audio.at("sampleFormat").get<std::string>());
    return stream;
}

Preset preset(const Json& entry) {
    Preset preset;
    preset.id = entry.at("id").get<std::string>();
    preset.tags = entry.at("tags").get<std::vector<std::string>>();
    preset.extension = entry.at("extension").get<std::string>();
    preset.format = Property(Korvel::Conf::IFormatFile::TAG_FORMAT_FILE);
    preset.format[Korvel::Conf::IFormatFile::TAG_CONTAINER].SetString(entry.at("container").get<std::string>());
    if (entry.contains("video"))
        preset.video = videoStream(entry.at("video"));
    if (entry.contains("audio"))
        preset.audio = audioStream(entry.at("audio"));
    return preset;
}

}  // namespace

struct PresetStorage::Impl {
    std::deque<Preset> presets;
    std::vector<std::string> tags;
    std::map<std::string, std::string> defaults;

    void loadPresets(const std::string& path) {
        Json file;
        try {
            file = readJson(path);
        } catch (const std::exception& error) {
            LOG(ERROR) << "The export presets can not be read: " << error.what();
            return;
        }
        for (const Json& entry : file.value("presets", Json::array())) {
            try {
                presets.push_back(preset(entry));
            } catch (const std::exception& error) {
                LOG(ERROR) << "An export preset is left out: " << error.what() << ": " << entry.dump();
            }
        }
    }

    void loadOrder(const std::string& path) {
        Json file;
        try {
            file = readJson(path);
            for (const Json& entry : file.value("tags", Json::array())) {
                const std::string tag = entry.at("tag").get<std::string>();
                tags.push_back(tag);
                defaults[tag] = entry.value("default", std::string());
            }
        } catch (const std::exception& error) {
            LOG(ERROR) << "The order of the export presets can not be read: " << error.what();
        }
        for (const Preset& preset : presets)
            for (const std::string& tag : preset.tags)
                if (std::find(tags.begin(), tags.end(), tag) == tags.end())
                    tags.push_back(tag);
    }
};

PresetStorage::PresetStorage(const std::string& presetFile, const std::string& orderFile)
    : impl_(std::make_unique<Impl>()) {
    impl_->loadPresets(presetFile);
    impl_->loadOrder(orderFile);
}

PresetStorage::~PresetStorage() = default;

const std::vector<std::string>& PresetStorage::tags() const { return impl_->tags; }

std::vector<const Preset*> PresetStorage::presetsByTag(const std::string& tag) const {
    std::vector<const Preset*> found;
    for (const Preset& preset : impl_->presets)
        if (std::find(preset.tags.begin(), preset.tags.end(), tag) != preset.tags.end())
            found.push_back(&preset);
    return found;
}

std::string PresetStorage::defaultPreset(const std::string& tag) const {
    const auto found = impl_->defaults.find(tag);
    return found == impl_->defaults.end() ? std::string() : found->second;
}

const Preset* PresetStorage::find(const std::string& id) const {
    for (const Preset& preset : impl_->presets)
        if (preset.id == id)
            return &preset;
    return nullptr;
}

}  // namespace Export
