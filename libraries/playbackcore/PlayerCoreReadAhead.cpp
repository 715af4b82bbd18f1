// The read-ahead thread and its bounded frame queue.

#include "playbackcore/PlayerCorePrivate.h"
#include "playbackcore/PlayerThreadFunctions.h"

#include <glog/logging.h>

#include <chrono>

namespace Korvel::Player {

namespace {

// How long a start waits at most for the read-ahead, and the slices it
// waits in.
constexpr auto READ_AHEAD_START_BOUND = std::chrono::milliseconds(1500);
constexpr unsigned int READ_AHEAD_START_SLICE_MS = 20;

}  // namespace

void PlayerCoreImpl::Impl::StartReadThread() {
    if (m_readThread)
        return;
    m_stopRead = false;
    m_readEvent.resetEvent();
    {
        PlayerMutexLock lock(&m_queueMutex);
        m_readerRunning = true;
    }
    m_readThread = PlayerCreateThread(0, &Impl::ReadImageThread, this, 0, nullptr);
}

void PlayerCoreImpl::Impl::StopReadThread() {
    if (!m_readThread)
        return;
    m_stopRead = true;
    m_readEvent.setEvent();
    PlayerWaitForSingleObject(m_readThread, PLAYER_WAIT_FOREVER);
    PlayerCloseHandle(m_readThread);
    m_stopRead = false;
}

unsigned int PlayerCoreImpl::Impl::ReadImageThread(PlayerThread* thread) {
    static_cast<Impl*>(thread->data())->ReadImageProc(*thread);
    return 0;
}

void PlayerCoreImpl::Impl::ReadImageProc(PlayerThread& thread) {
    try {
        do {
            thread.block_while_paused();
            m_readEvent.wait(PLAYER_WAIT_FOREVER);
            if (m_stopRead) {
                AddImageToBuffer(nullptr);
                break;
            }
            // Read and queued under the image mutex, so that a seek, which
            // empties the queue under it, never finds a frame from before it
            // queued after it. A wake-up that finds the queue full (one more
            // than the frames taken) reads nothing: a frame read then could
            // not be queued and would be lost.
            PlayerMutexLock lock(&m_imageMutex);
            if (!HasRoomInBuffer())
                continue;
            const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
            AddImageToBuffer(video ? video->ReadImage() : nullptr);
        } while (!m_stopRead);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Reading video ahead failed: " << e.what();
    }
    // Whoever waits for a frame learns that none will come.
    PlayerMutexLock lock(&m_queueMutex);
    m_readerRunning = false;
    m_imageReadyEvent.setEvent();
}

bool PlayerCoreImpl::Impl::HasRoomInBuffer() {
    PlayerMutexLock lock(&m_queueMutex);
    return m_imageQueue.size() < m_bufferSize;
}

bool PlayerCoreImpl::Impl::AddImageToBuffer(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    PlayerMutexLock lock(&m_queueMutex);
    const unsigned int size = m_bufferSize;
    const std::size_t before = m_imageQueue.size();
    if (before >= size)
        return false;
    m_imageQueue.push_back(std::move(frame));
    m_imageReadyEvent.setEvent();
    if (size > 1 && before < size - 1)
        m_readEvent.setEvent();
    return true;
}

bool PlayerCoreImpl::Impl::RetrieveBufferedImage(boost::intrusive_ptr<Proc::IDataVideo>& frame, bool wait) {
    PlayerMutexLock lock(&m_queueMutex);
    while (m_imageQueue.empty()) {
        // Reset under the queue mutex, so that only a frame queued from now
        // on wakes the wait below.
        m_imageReadyEvent.resetEvent();
        if (!wait || !m_readerRunning)
            return false;
        m_readEvent.setEvent();
        m_queueMutex.unlock_mutex();
        m_imageReadyEvent.wait(PLAYER_WAIT_FOREVER);
        m_queueMutex.lock_mutex();
    }
    frame = m_imageQueue.front();
    m_imageQueue.pop_front();
    if (frame)
        m_readEvent.setEvent();
    return true;
}

void PlayerCoreImpl::Impl::WaitForReadAhead() {
    const auto giveUp = std::chrono::steady_clock::now() + READ_AHEAD_START_BOUND;
    PlayerMutexLock lock(&m_queueMutex);
    // Full, or holding the end of the stream, or no reader: nothing to wait for.
    while (m_readerRunning && m_imageQueue.size() < m_bufferSize && (m_imageQueue.empty() || m_imageQueue.back())) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return;
        m_imageReadyEvent.resetEvent();
        m_readEvent.setEvent();
        m_queueMutex.unlock_mutex();
        m_imageReadyEvent.wait(READ_AHEAD_START_SLICE_MS);
        m_queueMutex.lock_mutex();
    }
}

void PlayerCoreImpl::Impl::ClearImageBuffer() {
    PlayerMutexLock lock(&m_imageMutex);
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    while (RetrieveBufferedImage(frame, false)) {
    }
    setCurrentImage(nullptr);
}

}  // namespace Korvel::Player
