#pragma once

#include <engine/ProcException.h>
#include <engine/Settings.h>
#include <engine/effects/TimeToProgress.h>

#include <cstring>
#include <string>

namespace Korvel::FF {

// The settings and progress mapping that every effect keeps: I is the
// effect's interface, S the settings class it takes.
template <class I, class S>
class EffectBase : public I {
public:
    void SetSettings(const Proc::Settings& settings) override {
        if (std::strcmp(settings.GetClassId(), S::CLASS_ID) != 0)
            KORVEL_THROW(Proc::FilterException(), std::string("An effect of ") + S::CLASS_ID +
                                                      " can not take settings of " + settings.GetClassId());
        settings_ = static_cast<const S&>(settings);
    }

    void SetTimeToProgress(const Proc::TimeToProgress& mapping) override { mapping_ = mapping; }
    const Proc::TimeToProgress& GetTimeToProgress() const override { return mapping_; }

protected:
    double progressAt(long long time) const { return mapping_.Progress(time); }

    S settings_;

private:
    Proc::TimeToProgress mapping_;
};

}  // namespace Korvel::FF
