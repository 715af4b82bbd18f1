#include "camcardsource/CaptureSettings.h"

#include "camcardsource/GetStreams.h"

#include <grabdefs/ICaptureDevice.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <QtCore/QThreadPool>

#include <chrono>
#include <climits>
#include <filesystem>
#include <system_error>

namespace Korvel::CaptuRE::AVCHD {
namespace {

namespace fs = std::filesystem;

// The first frame from the start of the recording; null on failure or cancel.
boost::intrusive_ptr<Proc::IDataVideo> firstFrame(const ioPath& file, const AtomicTaskState& state) {
    VideoSplitter splitter;
    if (!GetStreams(file, nullptr, &splitter, nullptr, state) || !splitter)
        return nullptr;
    const auto stream = splitter->GetStream(PREVIEWER, nullptr);
    if (!stream || state.load() == TaskState::Cancelled)
        return nullptr;
    try {
        stream->RequestSeek(0, nullptr);
        stream->DoSeek();
        while (state.load() != TaskState::Cancelled) {
            if (auto frame = stream->Read())
                return frame;
            const long long position = stream->GetPosition();
            if (stream->GetDuration() <= position || position == LLONG_MIN)
                return nullptr;
        }
    } catch (...) {
        LOG(ERROR) << "Preview of " << file.string()
                   << " failed: " << boost::current_exception_diagnostic_information();
    }
    return nullptr;
}

}  // namespace

boost::intrusive_ptr<ICaptureSettings> CaptureSettings::Create(const ioPath& file) { return new CaptureSettings(file); }

CaptureSettings::CaptureSettings(const ioPath& file) : filePath(file) {}

CaptureSettings::~CaptureSettings() {
    CancelPreviewTask();
    std::unique_lock<std::mutex> lock(previewMutex);
    previewDone.wait(lock, [this] { return previewState.load() == TaskState::Done; });
}

ioPath CaptureSettings::GetFilePath() const { return filePath; }

std::uintmax_t CaptureSettings::Size() const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(fs::u8path(filePath.string()), error);
    return error ? 0 : size;
}

std::time_t CaptureSettings::CreationTime() const {
    std::error_code error;
    const auto written = fs::last_write_time(fs::u8path(filePath.string()), error);
    if (error)
        return 0;
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    return std::chrono::system_clock::to_time_t(system);
}

void CaptureSettings::DoPreview(ICaptureSettingsObserver* observer) {
    std::unique_lock<std::mutex> lock(previewMutex);
    previewDone.wait(lock, [this] { return previewState.load() == TaskState::Done; });
    previewState.store(TaskState::Running);
    RegisterEventHandler(observer);
    QThreadPool::globalInstance()->start([this, observer] { previewTask(observer); });
}

void CaptureSettings::CancelPreviewTask() {
    TaskState::Values running = TaskState::Running;
    previewState.compare_exchange_strong(running, TaskState::Cancelled);
}

std::string CaptureSettings::GetDisplayName() const { return fs::u8path(filePath.string()).filename().u8string(); }

int CaptureSettings::GetSupportedCaptureType() const { return CAPTURE_TYPE_FILE; }

void CaptureSettings::previewTask(ICaptureSettingsObserver* observer) {
    std::unique_lock<std::mutex> lock(previewMutex);
    {
        const auto frame = firstFrame(filePath, previewState);
        try {
            PerformForEachEventHandler([&frame](ICaptureSettingsObserver* each) { each->previewReady(frame); });
        } catch (...) {
            // An observer's failure must not stop the preview from ending.
            LOG(ERROR) << "A preview observer failed: " << boost::current_exception_diagnostic_information();
        }
        UnregisterEventHandler(observer);
    }
    previewState.store(TaskState::Done);
    previewDone.notify_all();
}

}  // namespace Korvel::CaptuRE::AVCHD
