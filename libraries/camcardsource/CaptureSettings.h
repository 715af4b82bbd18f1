#pragma once

#include "camcardsource/TaskState.h"

#include <grabdefs/ICaptureSettings.h>

#include <basekit/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <condition_variable>
#include <mutex>

namespace Korvel::CaptuRE::AVCHD {

// The name of the stream a preview asks for.
inline constexpr const char* PREVIEWER = "previewer";

// One recording file, with a preview of its first frame made on a pool
// thread. Destruction cancels a preview under way and waits for its end.
class CaptureSettings : public IAVCHDCaptureSettings {
public:
    static boost::intrusive_ptr<ICaptureSettings> Create(const ioPath& file);
    explicit CaptureSettings(const ioPath& file);
    ~CaptureSettings() override;

    ioPath GetFilePath() const override;
    std::uintmax_t Size() const override;
    std::time_t CreationTime() const override;
    void DoPreview(ICaptureSettingsObserver* observer) override;
    void CancelPreviewTask() override;
    std::string GetDisplayName() const override;
    int GetSupportedCaptureType() const override;

private:
    void previewTask(ICaptureSettingsObserver* observer);

    const ioPath filePath;
    AtomicTaskState previewState{TaskState::Done};
    std::condition_variable previewDone;
    std::mutex previewMutex;
};

}  // namespace Korvel::CaptuRE::AVCHD
