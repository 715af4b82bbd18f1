#include "playbackcore/PlayerCoreJobs.h"

#include <basekit/ScopedFunctionCall.h>

#include <utility>

namespace Korvel::Player {

StopInternalJob::StopInternalJob(PlayerCoreImpl::Impl& core)
    : ThreadJobBase("14B457A7-29FC-448F-B1E4-8F62B7DB5DA7"), core_(core) {}

void StopInternalJob::DoJob() { core_.StopInternal(true, true); }

SetPositionJob::SetPositionJob(PlayerCoreImpl::Impl& core, long long position)
    : ThreadJobBase("78EEF1EC-A628-4AEE-B20E-5ADC46ACC089"), core_(core), position_(position) {}

void SetPositionJob::DoJob() {
    {
        // Positions are notified again even when the seek throws.
        const Core::ScopedFunctionCall allowNotifications(nullptr, [this] {
            PlayerMutexLock lock(&core_.m_notifyMutex);
            core_.m_notifyPosition = true;
        });
        core_.SetPositionSync(position_);
    }
    core_.NotifyOfPositionChange();
}

PlayControlJob::PlayControlJob(PlayerCoreImpl::Impl& core, Actions action)
    : ThreadJobBase("AB3D0A87-3BC6-48B8-9072-3388C403DE87"), core_(core), action_(action) {}

void PlayControlJob::DoJob() {
    switch (action_) {
    case Start:
        core_.StartSync();
        break;
    case Stop:
        core_.StopSync();
        break;
    case PrevFrame:
        core_.GoToPrevFrameSync();
        break;
    case NextFrame:
        core_.GoToNextFrameSync();
        break;
    case FirstFrame:
        core_.GoToFirstFrameSync();
        break;
    case LastFrame:
        core_.GoToLastFrameSync();
        break;
    case RereadLastImage:
        core_.RereadLastImageAndDisplaySync();
        break;
    }
}

SetStreamAudioJob::SetStreamAudioJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IStreamAudio> stream)
    : ThreadJobBase("CC9698F6-81EF-4314-97E7-F4A24A889AB4"), core_(core), stream_(std::move(stream)) {}

void SetStreamAudioJob::DoJob() { core_.SetStreamSync(stream_); }

SetStreamVideoJob::SetStreamVideoJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IStreamVideo> stream)
    : ThreadJobBase("7E0BD184-5FF1-4603-A055-9455814D7D73"), core_(core), stream_(std::move(stream)) {}

void SetStreamVideoJob::DoJob() { core_.SetStreamSync(stream_); }

SetStreamsJob::SetStreamsJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IStreamVideo> video,
                             boost::intrusive_ptr<Proc::IStreamAudio> audio)
    : ThreadJobBase("FA9A8029-C814-4A90-AF9F-DC8B785436D8"),
      core_(core),
      video_(std::move(video)),
      audio_(std::move(audio)) {}

void SetStreamsJob::DoJob() { core_.SetStreamsSync(video_, audio_); }

SetImageJob::SetImageJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IDataVideo> frame)
    : ThreadJobBase("780783BC-6124-49E7-8738-5797EB47AD62"), core_(core), frame_(std::move(frame)) {}

void SetImageJob::DoJob() { core_.SetImageSync(frame_); }

}  // namespace Korvel::Player
