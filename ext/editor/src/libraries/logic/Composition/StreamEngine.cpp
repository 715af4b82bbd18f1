#include "logic/Composition/StreamEngine.h"

#include <logic/Composition/EmptyStream.h>

#include <interface/Composition/Object.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Stream/Object.h>

#include <basekit/Exception.h>
#include <engine/IFilterFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/ProcException.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMapAudio.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Composition {

namespace {

const char* kindOf(const Media::Video*) {
    return "video";
}

const char* kindOf(const Media::Audio*) {
    return "audio";
}

const char* engineOf(const Media::Video*) {
    return "EngineVideo";
}

const char* engineOf(const Media::Audio*) {
    return "EngineAudio";
}

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> makeEffect(const std::string& classId, const std::string& implName,
                                                            const Korvel::Proc::IEffectVideo*) {
    return Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(classId, implName);
}

boost::intrusive_ptr<Korvel::Proc::IEffectAudio> makeEffect(const std::string& classId, const std::string& implName,
                                                            const Korvel::Proc::IEffectAudio*) {
    return Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateAudioEffect(classId, implName);
}

}  // namespace

template <class T, class I, class M, class P>
StreamEngine<T, I, M, P>::~StreamEngine() = default;

template <class T, class I, class M, class P>
bool StreamEngine<T, I, M, P>::isReady() const {
    return std::all_of(slaves.begin(), slaves.end(),
                       [this](const auto& entry) { return entry.second.range && isReady(entry.second.stream); });
}

template <class T, class I, class M, class P>
bool StreamEngine<T, I, M, P>::isReady(const Stream::Object<T, I>* stream) const {
    return stream && stream->source && stream->isAvailable;
}

template <class T, class I, class M, class P>
boost::intrusive_ptr<I> StreamEngine<T, I, M, P>::createEmptyStream(long long duration) {
    if (!stream->source) {
        LOG(ERROR) << "No empty stream for a stream without a source";
        return nullptr;
    }
    auto empty = EmptyStream::create(stream->source, duration);
    if (!empty)
        LOG(ERROR) << "No empty stream of " << duration << " us has been made";
    return empty;
}

template <class T, class I, class M, class P>
boost::intrusive_ptr<typename StreamEngine<T, I, M, P>::Effect> StreamEngine<T, I, M, P>::createTransitionEffect(
    const std::string& classId) {
    return createEffect(classId, Korvel::Proc::ImplNames::DEFAULT);
}

template <class T, class I, class M, class P>
boost::intrusive_ptr<typename StreamEngine<T, I, M, P>::Effect> StreamEngine<T, I, M, P>::createEffect(
    const std::string& classId, const std::string& implName) {
    auto effect = makeEffect(classId, implName, static_cast<const Effect*>(nullptr));
    if (!effect)
        LOG(ERROR) << "No " << kindOf(static_cast<const T*>(nullptr)) << " effect of class \"" << classId << "\"";
    return effect;
}

template <class T, class I, class M, class P>
const T& StreamEngine<T, I, M, P>::format() const {
    if (!stream || !stream->source)
        throw Korvel::AddStack<std::invalid_argument>(engineOf(static_cast<const T*>(nullptr)));
    return *stream->source;
}

template <class T, class I, class M, class P>
Korvel::Proc::IFilterFactory& StreamEngine<T, I, M, P>::filters() {
    return *Korvel::Core::CoreManager::Instance().GetFilterFactory();
}

template <class T, class I, class M, class P>
void StreamEngine<T, I, M, P>::missing(const char* what) {
    const std::string message = std::string("The ") + kindOf(static_cast<const T*>(nullptr)) + " engine has no " + what;
    LOG(ERROR) << message;
    KORVEL_THROW_PROC(Korvel::Proc::FilterException(), Korvel::Proc::TE_UNKNOWN, message);
}

template <class T, class I, class M, class P>
QList<Composition::Range> StreamEngine<T, I, M, P>::findHoles(int level) const {
    QList<Composition::Range> holes;
    if (!composition || !composition->range)
        return holes;
    const auto addHole = [&holes, level](long long from, long long to) {
        Composition::Range hole;
        hole.from = from;
        hole.to = to;
        hole.level = level;
        holes.append(hole);
    };
    long long covered = 0;
    for (const auto& [start, slave] : slaves) {
        if (!slave.range || slave.range->level != level)
            continue;
        if (covered < slave.range->from)
            addHole(covered, slave.range->from);
        covered = std::max(covered, slave.range->to);
    }
    if (covered < composition->range->to)
        addHole(covered, composition->range->to);
    return holes;
}

template <class T, class I, class M, class P>
void StreamEngine<T, I, M, P>::fillGaps(int level, const QList<Composition::Range>& holes) {
    for (const Composition::Range& hole : holes) {
        const auto empty = createEmptyStream((hole.to - hole.from) * 1000);
        if (!empty)
            continue;
        const auto filler = level2map(level)->AddStream(empty);
        filler->SetPosition(hole.from * 1000);
        fillers.append(filler);
    }
}

template <class T, class I, class M, class P>
long long StreamEngine<T, I, M, P>::length() const {
    if (!composition || !composition->range)
        return 0;
    return composition->range->to - composition->range->from;
}

template <class T, class I, class M, class P>
Korvel::Proc::SettingsFilterCutController StreamEngine<T, I, M, P>::cutSettings() const {
    const long long start = stream->from > 0 ? stream->from * 1000 : 0;
    const long long end = stream->to > 0 ? stream->to * 1000 : length() * 1000;
    return Korvel::Proc::SettingsFilterCutController(start, end, std::numeric_limits<long long>::min(), false);
}

template class StreamEngine<Media::Video, Korvel::Proc::IStreamVideo, Korvel::Proc::ISmartMapVideo,
                            Korvel::Proc::IMappedStreamVideo>;
template class StreamEngine<Media::Audio, Korvel::Proc::IStreamAudio, Korvel::Proc::ISmartMapAudio,
                            Korvel::Proc::IMappedStreamAudio>;

}  // namespace Composition
