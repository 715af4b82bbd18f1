#include "playbackcore/PlayerCoreImpl.h"

#include "playbackcore/PlayerCoreJobs.h"
#include "playbackcore/PlayerCorePrivate.h"

#include <utility>

namespace Korvel::Player {

namespace {

// Queues a job that replaces queued jobs of its kind.
void queue(PlayerCoreImpl::Impl& core, IThreadJob* job) { core.m_executor.SetJob(job, false, true); }

}  // namespace

PlayerCoreImpl::PlayerCoreImpl() : PlayerCoreImpl(timeGetTime) {}

PlayerCoreImpl::PlayerCoreImpl(TimeSource now) : impl_(new Impl(*this, std::move(now))) {}

PlayerCoreImpl::~PlayerCoreImpl() { impl_->Deinitialize(); }

void PlayerCoreImpl::SetRenderer(boost::intrusive_ptr<IAudioRenderer> renderer) {
    impl_->setAudioRenderer(std::move(renderer));
}

void PlayerCoreImpl::SetRenderer(boost::intrusive_ptr<IVideoRenderer> renderer) {
    impl_->SetRenderer(std::move(renderer));
}

void PlayerCoreImpl::SetStream(boost::intrusive_ptr<Proc::IStreamAudio> stream) {
    queue(*impl_, new SetStreamAudioJob(*impl_, std::move(stream)));
}

void PlayerCoreImpl::SetStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) {
    queue(*impl_, new SetStreamVideoJob(*impl_, std::move(stream)));
}

void PlayerCoreImpl::SetStreams(boost::intrusive_ptr<Proc::IStreamVideo> video,
                                boost::intrusive_ptr<Proc::IStreamAudio> audio) {
    queue(*impl_, new SetStreamsJob(*impl_, std::move(video), std::move(audio)));
}

void PlayerCoreImpl::SetImage(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    queue(*impl_, new SetImageJob(*impl_, std::move(frame)));
}

void PlayerCoreImpl::SetBufferSize(unsigned int size) { impl_->SetBufferSize(size); }

void PlayerCoreImpl::Start() { queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::Start)); }

void PlayerCoreImpl::Stop() { queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::Stop)); }

void PlayerCoreImpl::GoToNextFrame() { queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::NextFrame)); }

void PlayerCoreImpl::GoToPrevFrame() { queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::PrevFrame)); }

void PlayerCoreImpl::GoToFirstFrame() { queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::FirstFrame)); }

void PlayerCoreImpl::GoToLastFrame() { queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::LastFrame)); }

void PlayerCoreImpl::DisableSync(bool disable) { impl_->m_syncDisabled = disable; }

void PlayerCoreImpl::SetPosition(long long position) {
    {
        PlayerMutexLock lock(&impl_->m_notifyMutex);
        impl_->m_notifyPosition = false;
    }
    queue(*impl_, new SetPositionJob(*impl_, position));
}

void PlayerCoreImpl::RereadLastImageAndDisplay() {
    queue(*impl_, new PlayControlJob(*impl_, PlayControlJob::RereadLastImage));
}

boost::intrusive_ptr<Proc::IDataAudio> PlayerCoreImpl::GetAudioData() { return impl_->GetAudioData(); }

boost::intrusive_ptr<const Conf::IFormatCodecAudio> PlayerCoreImpl::GetFormatCodec() const {
    const boost::intrusive_ptr<IPlayerAudioStream> audio = impl_->audioStream();
    return audio ? audio->GetInternal()->GetFormatCodec() : nullptr;
}

void PlayerCoreImpl::ReadyForUse() { impl_->ReadyForUse(); }

void PlayerCoreImpl::StartSync() { impl_->StartSync(); }

void PlayerCoreImpl::StopSync() { impl_->StopSync(); }

void PlayerCoreImpl::Pause(bool pause) { impl_->Pause(pause); }

bool PlayerCoreImpl::SetPositionSync(long long position) { return impl_->SetPositionSync(position); }

void PlayerCoreImpl::GoToNextFrameSync() { impl_->GoToNextFrameSync(); }

void PlayerCoreImpl::GoToPrevFrameSync() { impl_->GoToPrevFrameSync(); }

void PlayerCoreImpl::GoToFirstFrameSync() { impl_->GoToFirstFrameSync(); }

void PlayerCoreImpl::GoToLastFrameSync() { impl_->GoToLastFrameSync(); }

void PlayerCoreImpl::SetStreamsSync(boost::intrusive_ptr<Proc::IStreamVideo> video,
                                    boost::intrusive_ptr<Proc::IStreamAudio> audio) {
    impl_->SetStreamsSync(std::move(video), std::move(audio));
}

void PlayerCoreImpl::SetStreamSync(boost::intrusive_ptr<Proc::IStreamAudio> stream) {
    impl_->SetStreamSync(std::move(stream));
}

void PlayerCoreImpl::SetStreamSync(boost::intrusive_ptr<Proc::IStreamVideo> stream) {
    impl_->SetStreamSync(std::move(stream));
}

void PlayerCoreImpl::SetImageSync(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    impl_->SetImageSync(std::move(frame));
}

void PlayerCoreImpl::RereadLastImageAndDisplaySync() { impl_->RereadLastImageAndDisplaySync(); }

IPlayerControl::Statuses PlayerCoreImpl::GetStatus() const { return static_cast<Statuses>(impl_->m_status.load()); }

unsigned int PlayerCoreImpl::GetBufferSize() const { return impl_->m_bufferSize; }

Core::EventPublisher<IPlayerEventObserver>* PlayerCoreImpl::GetEventSender() { return &impl_->m_eventSender; }

long long PlayerCoreImpl::GetPlayPosition() { return impl_->GetPlayPosition(); }

long long PlayerCoreImpl::GetDuration() const {
    const boost::intrusive_ptr<IPlayerAudioStream> audio = impl_->audioStream();
    const boost::intrusive_ptr<IPlayerVideoStream> video = impl_->videoStream();
    long long duration = 0;
    if (audio)
        duration = std::max(duration, audio->GetDuration());
    if (video)
        duration = std::max(duration, video->GetDuration());
    return duration;
}

boost::intrusive_ptr<Proc::IStreamAudio> PlayerCoreImpl::GetAudioStream() const {
    const boost::intrusive_ptr<IPlayerAudioStream> audio = impl_->audioStream();
    return audio ? audio->GetInternal() : nullptr;
}

boost::intrusive_ptr<Proc::IStreamVideo> PlayerCoreImpl::GetVideoStream() const {
    const boost::intrusive_ptr<IPlayerVideoStream> video = impl_->videoStream();
    return video ? video->GetInternal() : nullptr;
}

boost::intrusive_ptr<Proc::IDataVideo> PlayerCoreImpl::GetCurrentImage() const { return impl_->currentImage(); }

void PlayerCoreImpl::Deinitialize() { impl_->Deinitialize(); }

}  // namespace Korvel::Player
