#include "logic/Composition/EngineAudio.h"

#include <interface/Media/Audio.h>
#include <interface/Stream/Object.h>

#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IStreamLockable.h>
#include <engine/compose/SettingsEffectAudioMixer.h>

#include <glog/logging.h>

#include <vector>

namespace Composition {

using namespace Korvel::Proc;

EngineAudio::EngineAudio(const Stream::Object<Media::Audio, IStreamAudio>* stream) : StreamEngine(stream) {
    format();  // Throws for a stream without an output.
    cutController = required(filters().CreateCutControllerAudio(SettingsFilterCutController(), ImplNames::DEFAULT),
                             "cut controller");
    levelMixer = required(filters().CreateAudioMixer(ImplNames::DEFAULT), "level mixer");
    output = IStreamAudioLockable::Create(required(cutController->Connect(levelMixer), "cut stream"));
}

EngineAudio::~EngineAudio() = default;

QList<int> EngineAudio::crossfadingLevels() const {
    return {CROSSFADING_LEVEL};
}

boost::intrusive_ptr<ISmartMapAudio> EngineAudio::level2map(int level) {
    const int key = crossfadingLevels().contains(level) ? level : SHARED_MAP;
    if (const auto found = levelMaps.constFind(key); found != levelMaps.constEnd())
        return found.value();
    const auto map = required(filters().CreateSmartMapAudio(ImplNames::DEFAULT), "level map");
    int taken = 0;
    try {
        for (; taken < lockDepth; ++taken)
            map->Lock();
        levelMixer->AddInput(map, MIXER_LEVEL);
    } catch (...) {
        while (taken-- > 0)
            map->Unlock();
        throw;
    }
    levelMaps.insert(key, map);
    return map;
}

boost::intrusive_ptr<IStreamAudio> EngineAudio::impl() {
    return output;
}

void EngineAudio::lock() {
    // output is made by IStreamAudioLockable::Create and never replaced.
    auto& lockable = static_cast<IStreamAudioLockable&>(*output);
    lockable.Lock();
    std::vector<ISmartMapAudio*> taken;
    try {
        for (const auto& map : levelMaps) {
            map->Lock();
            taken.push_back(map.get());
        }
    } catch (...) {
        for (auto map = taken.rbegin(); map != taken.rend(); ++map)
            (*map)->Unlock();
        lockable.Unlock();
        throw;
    }
    ++lockDepth;
}

void EngineAudio::unlock() {
    --lockDepth;
    for (const auto& map : levelMaps)
        map->Unlock();
    static_cast<IStreamAudioLockable&>(*output).Unlock();
}

void EngineAudio::fixup() {
    const long long span = length() * 1000;
    if (mixerFiller) {
        levelMixer->RemoveInput(mixerFiller);
        mixerFiller.reset();
    }

    const auto shared = levelMaps.value(SHARED_MAP);
    if (span > 0 && shared && shared->GetDuration() != 0) {
        // Without the mixer effect the map would play only its topmost clip.
        if (const auto mixing = createEffect(SettingsEffectAudioMixer::CLASS_ID, ImplNames::DEFAULT)) {
            if (const auto silence = createEmptyStream(span)) {
                if (const auto base = shared->AddStream(silence)) {
                    base->SetPosition(0);
                    fillers.append(base);
                }
            }
            if (const auto mixed = shared->AddEffect(mixing, 0, span))
                effects.append(mixed);
            else
                LOG(ERROR) << "The audio mixer has not been mapped over [0, " << span << "] us";
        }
    }

    if (span > 0 && levelMixer->GetDuration() == 0) {
        mixerFiller = createEmptyStream(span);
        if (mixerFiller)
            levelMixer->AddInput(mixerFiller, MIXER_LEVEL);
    }
}

Korvel::Conf::SampleInfo EngineAudio::sampleInfo() const {
    const Media::Audio& audio = format();
    Korvel::Conf::SampleInfo info;
    info.Init(audio.sampleFormat, audio.sampleRate, audio.channelLayout);
    return info;
}

long long EngineAudio::previewTime(const Media::Source<Media::Audio>* const) const {
    return 0;
}

}  // namespace Composition
