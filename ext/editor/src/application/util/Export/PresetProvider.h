#pragma once

#include <interface/Export/Quality.h>

#include <engine/FrameInfo.h>
#include <engine/SampleInfo.h>
#include <engine/core/Property.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QStandardItemModel;

namespace Media {
class Audio;
class Video;
}  // namespace Media

namespace Korvel::Conf {
class IFormatCodecAudio;
class IFormatCodecVideo;
}  // namespace Korvel::Conf

namespace Export {

class PresetStorage;
struct Preset;
struct PresetAudioStream;
struct PresetVideoStream;

// The text translated in the context of the preset names.
QString translate(const std::string& text);

// The export dialog's model of the export presets: the tags, the presets
// of the current tag as rows of a model, the selected preset per tag and
// the quality, the last choice in the settings, and what the selected
// preset makes of the project's formats. GUI thread only.
class PresetProvider : public QObject {
    Q_OBJECT

public:
    // The role of a row's preset identifier.
    static constexpr int IdRole = Qt::UserRole + 1;

    // Reads the presets of Settings::presetFilePath() in the order of
    // Settings::presetOrderFilePath().
    explicit PresetProvider(QObject* parent = nullptr);
    ~PresetProvider() override;

    QStandardItemModel* model() const;
    const std::vector<std::string>& tags() const;
    const std::string& currentTag() const { return tag_; }
    const std::string& presetId() const { return selected_; }

    void selectTag(const std::string& tag);
    // Restores the last choice of the settings.
    void load();
    // Stores the choice in the settings when a preset is selected.
    void commit();
    void retranslate();
    void setQuality(Quality quality);
    Quality quality() const { return quality_; }

    // The selected preset; null when none is or the identifier is unknown.
    const Preset* preset() const;
    static QString localizeTag(const std::string& tag);

    bool videoExists(const Media::Video* video) const;
    bool audioExists(const Media::Audio* audio) const;
    // The selected preset's streams; callers test videoExists or
    // audioExists first.
    const PresetVideoStream& presetVideoStream() const;
    const PresetAudioStream& presetAudioStream() const;

    // The output frame the preset makes of the format's frame.
    Korvel::Conf::FrameInfo frameInfo(const Media::Video* video) const;
    // The encoder's description: codec, frame, frame rate and bit rate.
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> formatCodec(const Media::Video* video) const;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> formatCodec(const Media::Audio* audio) const;
    Korvel::Core::Ratio frameRate(const Media::Video* video) const;
    // What the preset fixes, the project's values where it does not.
    Korvel::Conf::SampleInfo sampleInfoPre(const Media::Audio* audio) const;
    Korvel::Conf::SampleInfo sampleInfo(const Media::Audio* audio) const;
    // Bits per second, (0, 0) without such a stream. Video: the preset's
    // rate, else the default rate of the output frame, scaled by the
    // quality, in both. Audio: the lowest and highest rate of the preset's
    // codec at its rate, or of its samples for a lossless one.
    std::pair<long long, long long> bitrate(const Media::Video* video) const;
    std::pair<long long, long long> bitrate(const Media::Audio* audio) const;
    // Whether the preset's frame size or sound follows the project.
    bool presetHasSAISettings() const;

public slots:
    void selectPreset(int row);

signals:
    void tagChanged(std::string tag);
    void presetChanged();
    void presetChanged(int row);
    void qualityChanged();

private:
    void fill();

    QStandardItemModel* model_;
    bool filling_ = false;
    std::unique_ptr<PresetStorage> storage_;
    std::vector<std::string> tags_;
    std::string selected_;
    std::string tag_;
    QMap<std::string, int> defaultRows_;
    Quality quality_ = Good;
};

}  // namespace Export
