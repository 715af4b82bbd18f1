#pragma once

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::CaptuRE {

class ICaptureSettings;

// The capture types a device or settings object supports, as bits.
enum CaptureType : int { CAPTURE_TYPE_FILE = 1 };

// A source the framework captures from, such as a camera or a card.
class ICaptureDevice : public virtual Korvel::IRefCountable {
public:
    using SettingsList = std::vector<boost::intrusive_ptr<ICaptureSettings>>;

    virtual std::string GetDisplayName() const = 0;
    // Tells devices apart: equal identities mean the same device.
    virtual std::string GetID() const = 0;
    virtual int GetSupportedCaptureType() const = 0;
    // The choices offered for the capture types in the mask `captureType`.
    virtual SettingsList GetAvailableSettings(int captureType) const = 0;
    virtual std::string GetImplName() const = 0;
    virtual int GetPriority() const { return 0; }

protected:
    ~ICaptureDevice() override = default;
};

inline bool operator==(const ICaptureDevice& a, const ICaptureDevice& b) { return a.GetID() == b.GetID(); }
inline bool operator!=(const ICaptureDevice& a, const ICaptureDevice& b) { return !(a == b); }

}  // namespace Korvel::CaptuRE
