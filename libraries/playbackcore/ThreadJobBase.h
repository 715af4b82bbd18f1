#pragma once

#include <playbackcore/IThreadJob.h>

namespace Korvel::Player {

// A job made with new, freed by Release; it is never replaced.
class PLAYBACKCORE_EXPORT ThreadJobBase : public IThreadJob {
public:
    explicit ThreadJobBase(std::string guid);

    void Release() override;
    const std::string& GetGUID() const override;
    unsigned long GetJobInstanceId() const override;
    void SetJobInstanceId(unsigned long const& id) override;
    bool CanBeReplaced(IThreadJob* newJob) override;

protected:
    ~ThreadJobBase() override = default;

private:
    unsigned long instanceId_ = 0;
    const std::string guid_;
};

}  // namespace Korvel::Player
