#pragma once

#include "playbackcore/PlayerCorePrivate.h"
#include "playbackcore/ThreadJobBase.h"

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

// The jobs through which the player's asynchronous operations run on its
// executor. Each holds the player's state by plain pointer: the player
// empties and stops its executor before that state goes, and a counted
// reference would let the last job release the player on its own executor
// thread. Jobs of one kind replace each other while queued, except where
// said.

// The end of the streams: stops playback with status EndOfMedia. Never
// replaced.
class StopInternalJob final : public ThreadJobBase {
public:
    explicit StopInternalJob(PlayerCoreImpl::Impl& core);
    void DoJob() override;

private:
    PlayerCoreImpl::Impl& core_;
};

// Seeks, then lets positions be notified again and notifies one.
class SetPositionJob final : public ThreadJobBase {
public:
    SetPositionJob(PlayerCoreImpl::Impl& core, long long position);
    void DoJob() override;
    bool CanBeReplaced(IThreadJob*) override { return true; }

private:
    PlayerCoreImpl::Impl& core_;
    const long long position_;
};

// A transport operation. All actions are one kind, so a later one replaces
// a queued one, except that a queued Stop is never replaced: a pause asked
// for must happen before whatever follows it.
class PlayControlJob final : public ThreadJobBase {
public:
    enum Actions { Start, Stop, PrevFrame, NextFrame, FirstFrame, LastFrame, RereadLastImage };

    PlayControlJob(PlayerCoreImpl::Impl& core, Actions action);
    void DoJob() override;
    bool CanBeReplaced(IThreadJob*) override { return action_ != Stop; }

private:
    PlayerCoreImpl::Impl& core_;
    const Actions action_;
};

class SetStreamAudioJob final : public ThreadJobBase {
public:
    SetStreamAudioJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IStreamAudio> stream);
    void DoJob() override;
    bool CanBeReplaced(IThreadJob*) override { return true; }

private:
    PlayerCoreImpl::Impl& core_;
    const boost::intrusive_ptr<Proc::IStreamAudio> stream_;
};

class SetStreamVideoJob final : public ThreadJobBase {
public:
    SetStreamVideoJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IStreamVideo> stream);
    void DoJob() override;
    bool CanBeReplaced(IThreadJob*) override { return true; }

private:
    PlayerCoreImpl::Impl& core_;
    const boost::intrusive_ptr<Proc::IStreamVideo> stream_;
};

class SetStreamsJob final : public ThreadJobBase {
public:
    SetStreamsJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IStreamVideo> video,
                  boost::intrusive_ptr<Proc::IStreamAudio> audio);
    void DoJob() override;
    bool CanBeReplaced(IThreadJob*) override { return true; }

private:
    PlayerCoreImpl::Impl& core_;
    const boost::intrusive_ptr<Proc::IStreamVideo> video_;
    const boost::intrusive_ptr<Proc::IStreamAudio> audio_;
};

class SetImageJob final : public ThreadJobBase {
public:
    SetImageJob(PlayerCoreImpl::Impl& core, boost::intrusive_ptr<Proc::IDataVideo> frame);
    void DoJob() override;
    bool CanBeReplaced(IThreadJob*) override { return true; }

private:
    PlayerCoreImpl::Impl& core_;
    const boost::intrusive_ptr<Proc::IDataVideo> frame_;
};

}  // namespace Korvel::Player
