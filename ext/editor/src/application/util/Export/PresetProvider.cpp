#include "util/Export/PresetProvider.h"

#include "util/Export/Preset.h"
#include "util/Export/PresetStorage.h"

#include <settings/Folders.h>
#include <settings/Settings.h>
#include <util/ScopedFlagInvert.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <engine/ChannelLayout.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IFormatFile.h>
#include <engine/formats/DataHelper.h>
#include <engine/formats/FormatDescription.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace Export {

namespace {

using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecAudio;
using Korvel::Conf::IFormatCodecVideo;
using Korvel::Proc::SettingsResizer;

double qualityFactor(Quality quality) {
    switch (quality) {
    case Better:
        return 5.0;
    case Best:
        return 8.0;
    default:
        return 1.0;
    }
}

// The tree as the encoder of its codec and the preset's container make it.
Korvel::Core::Property corrected(Korvel::Core::Property tree, const char* key, const Preset& preset) {
    Korvel::Conf::CreateDataHelper(key, tree[IFormatCodec::TAG_CODEC_ID].GetString())->Correct(tree);
    Korvel::Conf::CreateDataHelper(Korvel::Conf::KEY_FORMAT,
                                   preset.format[Korvel::Conf::IFormatFile::TAG_CONTAINER].GetString())
        ->Correct(tree);
    return tree;
}

// A preset's stereo is its usual two channels, not a fold-down: a project
// with more channels keeps its layout, and the codec's correction brings it
// to one the format carries. A mono preset, or one as wide as the project,
// stands; a preset without a layout follows the project.
int keptLayout(int preset, int project) {
    const auto channels = [](int layout) {
        const auto* record = Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(layout));
        return record ? record->channels : 0;
    };
    if (preset == Korvel::Conf::CL_UNKNOWN)
        return project;
    const int wanted = channels(preset);
    return wanted >= 2 && channels(project) > wanted ? project : preset;
}

bool fixedFrame(const SettingsResizer& resize) {
    return resize.resizeKind == SettingsResizer::KIND_FIT && resize.fitMode != SettingsResizer::FIT_INSIDE &&
           resize.fitMode != SettingsResizer::FIT_SHRINK;
}

}  // namespace

QString translate(const std::string& text) {
    return QCoreApplication::translate("editorPresets", text.c_str());
}

PresetProvider::PresetProvider(QObject* parent)
    : QObject(parent),
      model_(new QStandardItemModel(this)),
      storage_(std::make_unique<PresetStorage>(Settings::presetFilePath(), Settings::presetOrderFilePath())),
      tags_(storage_->tags()) {
    for (const std::string& tag : tags_) {
        const std::string preset = storage_->defaultPreset(tag);
        const auto presets = storage_->presetsByTag(tag);
        const auto found = std::find_if(presets.begin(), presets.end(),
                                        [&](const Preset* each) { return each->id == preset; });
        defaultRows_[tag] = preset.empty() ? 0 : static_cast<int>(found - presets.begin());
    }
}

PresetProvider::~PresetProvider() = default;

QStandardItemModel* PresetProvider::model() const { return model_; }

const std::vector<std::string>& PresetProvider::tags() const { return tags_; }

void PresetProvider::selectTag(const std::string& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    emit tagChanged(tag_);
    fill();
}

void PresetProvider::fill() {
    {
        const Korvel::Util::ScopedFlagInvert flag(filling_);
        model_->clear();
        for (const Preset* preset : storage_->presetsByTag(tag_)) {
            auto* item = new QStandardItem(translate(preset->id));
            item->setData(QString::fromStdString(preset->id), IdRole);
            model_->appendRow(item);
        }
    }
    selectPreset(defaultRows_.value(tag_, 0));
}

void PresetProvider::retranslate() { fill(); }

void PresetProvider::selectPreset(int row) {
    if (row < 0 || filling_ || row >= model_->rowCount())
        return;
    selected_ = model_->item(row)->data(IdRole).toString().toStdString();
    defaultRows_[tag_] = row;
    emit presetChanged();
    emit presetChanged(row);
}

void PresetProvider::load() {
    const std::string before = tag_;
    // A stored group the preset file no longer has counts as no choice, so
    // its preset is not kept behind the first group's list.
    const std::string stored = Settings::lastUsedPresetGroup();
    const bool known = std::find(tags_.begin(), tags_.end(), stored) != tags_.end();
    if (known)
        tag_ = stored;
    if (tag_.empty() && !tags_.empty())
        tag_ = tags_.front();
    if (tag_ != before)
        emit tagChanged(tag_);
    fill();
    const std::string id = known ? Settings::lastUsedPresetId() : std::string();
    if (!id.empty())
        selected_ = id;
    int row = 0;
    for (int each = 0; each < model_->rowCount(); ++each)
        if (model_->item(each)->data(IdRole).toString().toStdString() == selected_) {
            row = each;
            break;
        }
    selectPreset(row);
}

void PresetProvider::commit() {
    if (selected_.empty())
        return;
    Settings::setLastUsedPresetGroup(tag_);
    Settings::setLastUsedPresetId(selected_);
}

void PresetProvider::setQuality(Quality quality) {
    if (quality == quality_)
        return;
    quality_ = quality;
    emit qualityChanged();
}

const Preset* PresetProvider::preset() const { return selected_.empty() ? nullptr : storage_->find(selected_); }

QString PresetProvider::localizeTag(const std::string& tag) { return translate(tag); }

bool PresetProvider::videoExists(const Media::Video* video) const {
    const Preset* selected = preset();
    return video && selected && selected->video;
}

bool PresetProvider::audioExists(const Media::Audio* audio) const {
    const Preset* selected = preset();
    return audio && selected && selected->audio;
}

const PresetVideoStream& PresetProvider::presetVideoStream() const { return *preset()->video; }

const PresetAudioStream& PresetProvider::presetAudioStream() const { return *preset()->audio; }

Korvel::Conf::FrameInfo PresetProvider::frameInfo(const Media::Video* video) const {
    Korvel::Conf::FrameInfo input;
    input.width = static_cast<std::uint32_t>(video->width);
    input.height = static_cast<std::uint32_t>(video->height);
    input.aspectNum = static_cast<std::uint32_t>(video->aspectX);
    input.aspectDen = static_cast<std::uint32_t>(video->aspectY);
    return presetVideoStream().resize.GetOutputFrameSize(input);
}

boost::intrusive_ptr<const IFormatCodecVideo> PresetProvider::formatCodec(const Media::Video* video) const {
    const PresetVideoStream& stream = presetVideoStream();
    Korvel::Core::Property tree = stream.codec;
    const Korvel::Conf::FrameInfo frame = frameInfo(video);
    tree[IFormatCodecVideo::TAG_WIDTH].SetInt64(frame.width);
    tree[IFormatCodecVideo::TAG_HEIGHT].SetInt64(frame.height);
    tree[IFormatCodecVideo::TAG_ASPECTX].SetInt64(frame.aspectNum);
    tree[IFormatCodecVideo::TAG_ASPECTY].SetInt64(frame.aspectDen);
    const bool original = stream.frameRate.num == 0 && stream.frameRate.den == 0;
    tree[IFormatCodecVideo::TAG_FPS].SetRatio(original ? Korvel::Core::Ratio{video->frameRateN, video->frameRateD}
                                                        : stream.frameRate);
    return Korvel::Conf::FormatCodecVideoDescription::Create(
        corrected(std::move(tree), Korvel::Conf::KEY_FILTER_VIDEO_CODEC, *preset()), {});
}

boost::intrusive_ptr<const IFormatCodecAudio> PresetProvider::formatCodec(const Media::Audio* audio) const {
    Korvel::Core::Property tree = presetAudioStream().codec;
    const Korvel::Conf::SampleInfo info = sampleInfoPre(audio);
    tree[IFormatCodecAudio::TAG_LAYOUT].SetInt64(info.layout);
    tree[IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
    tree[IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(info.format);
    return Korvel::Conf::FormatCodecAudioDescription::Create(
        corrected(std::move(tree), Korvel::Conf::KEY_FILTER_AUDIO_CODEC, *preset()), {});
}

Korvel::Core::Ratio PresetProvider::frameRate(const Media::Video* video) const {
    return formatCodec(video)->GetProperties()[IFormatCodecVideo::TAG_FPS].GetRatio();
}

Korvel::Conf::SampleInfo PresetProvider::sampleInfoPre(const Media::Audio* audio) const {
    const PresetAudioStream& stream = presetAudioStream();
    Korvel::Conf::SampleInfo info;
    info.Init(stream.sampleFormat >= 0 ? stream.sampleFormat : audio->sampleFormat,
              stream.sampleRate > 0 ? stream.sampleRate : audio->sampleRate,
              keptLayout(stream.layout, audio->channelLayout));
    return info;
}

Korvel::Conf::SampleInfo PresetProvider::sampleInfo(const Media::Audio* audio) const {
    const auto codec = formatCodec(audio);
    const Korvel::Core::Property& tree = codec->GetProperties();
    Korvel::Conf::SampleInfo info;
    info.Init(static_cast<int>(tree[IFormatCodecAudio::TAG_SAMPLE_FORMAT].GetInt64()),
              static_cast<int>(tree[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64()),
              static_cast<int>(tree[IFormatCodecAudio::TAG_LAYOUT].GetInt64()));
    return info;
}

std::pair<long long, long long> PresetProvider::bitrate(const Media::Video* video) const {
    if (!videoExists(video))
        return {0, 0};
    const long long base = Korvel::Conf::GetDefaultVideoBitrate(*formatCodec(video));
    const auto scaled = static_cast<long long>(std::llround(base * qualityFactor(quality_)));
    return {scaled, scaled};
}

std::pair<long long, long long> PresetProvider::bitrate(const Media::Audio* audio) const {
    if (!audioExists(audio))
        return {0, 0};
    // The properties live as long as the description holding them.
    const auto description = formatCodec(audio);
    const Korvel::Core::Property& codec = description->GetProperties();
    return {Korvel::Conf::GetMinBitrate(codec), Korvel::Conf::GetMaxBitrate(codec)};
}

bool PresetProvider::presetHasSAISettings() const {
    const Preset* selected = preset();
    if (!selected)
        return false;
    if (selected->video && !fixedFrame(selected->video->resize))
        return true;
    if (!selected->audio)
        return false;
    if (!selected->video)
        return selected->audio->sampleRate <= 0 || selected->audio->layout == Korvel::Conf::CL_UNKNOWN;
    return false;
}

}  // namespace Export
