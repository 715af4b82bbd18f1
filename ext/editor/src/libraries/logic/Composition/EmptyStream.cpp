#include "logic/Composition/EmptyStream.h"

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <engine/Color.h>
#include <engine/IFilterFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>
#include <engine/SettingsAudioGenerator.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/streams/FrameStretch.h>

namespace EmptyStream {

using namespace Korvel::Proc;

boost::intrusive_ptr<IStreamVideo> create(const Media::Video* format, long long duration) {
    const Korvel::Conf::FrameInfo info{static_cast<std::uint32_t>(format->width),
                                       static_cast<std::uint32_t>(format->height), 1, 1};
    const boost::intrusive_ptr<IDataVideo> black = DataVideoFF::Create(Korvel::PF_YUV420P, info);
    black->Fill(Color(0, 0, 0, 255));
    const auto one = StreamOneFrameVideo::Create(black);
    one->SetSettings(SettingsStreamOneFrame(1));
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateFilter(
        FrameStretch::Create(one, duration),
        SettingsFilterFrameRate(boost::rational<long long>(format->frameRateN, format->frameRateD)),
        ImplNames::DEFAULT);
}

boost::intrusive_ptr<IStreamAudio> create(const Media::Audio* format, long long duration) {
    const SettingsAudioGenerator settings(duration, format->sampleRate / 10, 0, format->sampleRate,
                                          format->sampleFormat, format->channelLayout);
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateAudioGenerator(settings,
                                                                                          ImplNames::DEFAULT);
}

}  // namespace EmptyStream
