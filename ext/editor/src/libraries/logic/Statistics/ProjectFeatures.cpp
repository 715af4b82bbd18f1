#include "logic/Statistics/ProjectFeatures.h"

#include "logic/Statistics/Format.h"

#include <interface/Animation/Item.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transformation/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QList>

#include <memory>
#include <set>

namespace Statistics {

using Format::yesNo;

namespace {

class ITimelinePicker {
public:
    virtual void pick(const Timeline::Clip* clip) = 0;
    virtual ~ITimelinePicker() = default;
};

class PickManager {
public:
    void add(std::shared_ptr<ITimelinePicker> picker) { pickers_.append(std::move(picker)); }
    void pick(const Timeline::Clip* clip) {
        for (const auto& picker : pickers_)
            picker->pick(clip);
    }

private:
    QList<std::shared_ptr<ITimelinePicker>> pickers_;
};

class AnimationPicker : public ITimelinePicker {
public:
    void pick(const Timeline::Clip* clip) override {
        found = found || (clip->moveEnvelope && !clip->moveEnvelope->keyValues().empty());
    }
    bool found = false;
};

class FileCountPicker : public ITimelinePicker {
public:
    void pick(const Timeline::Clip* clip) override {
        if (!clip->file)
            return;
        if (clip->type == Timeline::Clip::Video)
            videoFiles.insert(clip->file);
        else if (clip->type == Timeline::Clip::Audio)
            audioFiles.insert(clip->file);
    }
    // Audio files that are not also the file of a video clip.
    std::size_t audioOnly() const {
        std::size_t count = 0;
        for (const Media::File* file : audioFiles)
            count += videoFiles.count(file) == 0;
        return count;
    }
    std::set<const Media::File*> videoFiles;
    std::set<const Media::File*> audioFiles;
};

class TransitionCountPicker : public ITimelinePicker {
public:
    void pick(const Timeline::Clip* clip) override { count += clip->transition != nullptr; }
    unsigned long long count = 0;
};

class TitlesCountPicker : public ITimelinePicker {
public:
    void pick(const Timeline::Clip* clip) override {
        if (clip->type != Timeline::Clip::Overlay || !clip->overlay)
            return;
        switch (clip->overlay->type) {
        case 1:
            ++titles;
            break;
        case 2:
            ++callouts;
            break;
        case 3:
            ++stickers;
            break;
        default:
            break;
        }
    }
    unsigned long long callouts = 0;
    unsigned long long titles = 0;
    unsigned long long stickers = 0;
};

class StabilizePicker : public ITimelinePicker {
public:
    void pick(const Timeline::Clip* clip) override { found = found || clip->stabilization != nullptr; }
    bool found = false;
};

// Finds a clip played slower (slow set) or faster than its source.
class SpeedPicker : public ITimelinePicker {
public:
    SpeedPicker(const Timeline::Object& timeline, bool slow) : timeline_(timeline), slow_(slow) {}
    void pick(const Timeline::Clip* clip) override {
        if (found)
            return;
        const auto timing = timeline_.clips.find(clip);
        if (timing == timeline_.clips.end() || timing->second.sourceDuration == 0)
            return;
        const double ratio = double(clip->sourceDuration) / double(timing->second.sourceDuration);
        found = slow_ ? ratio < 1 : ratio > 1;
    }
    bool found = false;

private:
    const Timeline::Object& timeline_;
    bool slow_;
};

class EffectsPicker : public ITimelinePicker {
public:
    void pick(const Timeline::Clip* clip) override {
        for (const Effect::Object* effect : clip->effects)
            ++counts[QString::fromStdString(effect->tag)];
    }
    QMap<QString, unsigned long> counts;
};

class SamplesPicker : public ITimelinePicker {
public:
    explicit SamplesPicker(QMap<QString, int> importKinds) : kinds_(std::move(importKinds)) {}
    void pick(const Timeline::Clip* clip) override {
        if (!clip->file || !clip->file->path)
            return;
        const auto kind = kinds_.find(*clip->file->path);
        if (kind == kinds_.end())
            return;
        bool* flags[] = {&sound, &music, &video, &background};
        if (kind.value() >= 0 && kind.value() < 4)
            *flags[kind.value()] = true;
    }
    bool video = false;
    bool sound = false;
    bool music = false;
    bool background = false;

private:
    QMap<QString, int> kinds_;
};

}  // namespace

std::map<std::string, std::string> projectFeatures(const Timeline::Object& timeline,
                                                   const QMap<QString, int>& importKinds) {
    auto animation = std::make_shared<AnimationPicker>();
    auto files = std::make_shared<FileCountPicker>();
    auto transitions = std::make_shared<TransitionCountPicker>();
    auto titles = std::make_shared<TitlesCountPicker>();
    auto stabilize = std::make_shared<StabilizePicker>();
    auto speed = std::make_shared<SpeedPicker>(timeline, false);
    auto slow = std::make_shared<SpeedPicker>(timeline, true);
    auto effects = std::make_shared<EffectsPicker>();
    auto samples = std::make_shared<SamplesPicker>(importKinds);
    PickManager manager;
    for (const std::shared_ptr<ITimelinePicker>& picker :
         std::initializer_list<std::shared_ptr<ITimelinePicker>>{animation, files, transitions, titles, stabilize,
                                                                 speed, slow, effects, samples})
        manager.add(picker);
    for (const auto& entry : timeline.clips)
        manager.pick(entry.first);

    const Composition::Object* composition = timeline.composition;
    std::map<std::string, std::string> parameters = {
        {"VIDEOFILES_COUNT", std::to_string(files->videoFiles.size())},
        {"AUDIOFILES_COUNT", std::to_string(files->audioOnly())},
        {"PROJECT_DURATION",
         composition && composition->range ? Format::seconds(composition->range->to) : std::string("0")},
        {"TRANSITIONS_COUNT", std::to_string(transitions->count)},
        {"TITLES_COUNT", std::to_string(titles->titles)},
        {"CALLOUTS_COUNT", std::to_string(titles->callouts)},
        {"STICKERS_COUNT", std::to_string(titles->stickers)},
        {"ANIMATION_ADDED", yesNo(animation->found)},
        {"STABILIZE", yesNo(stabilize->found)},
        {"SPEED", yesNo(speed->found)},
        {"SLOW_MOTION", yesNo(slow->found)},
        {"SAMPLE_SOUNDS_ADDED", yesNo(samples->sound)},
        {"SAMPLE_MUSIC_ADDED", yesNo(samples->music)},
        {"SAMPLE_VIDEO_ADDED", yesNo(samples->video)},
        {"SAMPLE_BACKGROUND_ADDED", yesNo(samples->background)},
    };
    for (auto count = effects->counts.begin(); count != effects->counts.end(); ++count)
        parameters["EFFECT_" + count.key().toStdString()] = std::to_string(count.value());
    return parameters;
}

}  // namespace Statistics
