#pragma once

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {

// Which implementations of each codec the engine may use: a set of
// disabled pairs of codec identifier and implementation name. Safe from
// any thread.
class IPolicyEx : public Korvel::IRefCountable {
public:
    virtual void SetDisabled(const std::string& codecId, const std::string& implName, bool disabled) = 0;
    virtual bool IsDisabled(const std::string& codecId, const std::string& implName) const = 0;

protected:
    ~IPolicyEx() override = default;
};

// New policies that disable nothing.
namespace PolicyDefault {
boost::intrusive_ptr<IPolicyEx> CreateEncoderPolicy();
boost::intrusive_ptr<IPolicyEx> CreateDecoderPolicy();
}  // namespace PolicyDefault

}  // namespace Korvel::Proc

namespace Korvel::Core {

// The coder policies in force: which implementations the encoders and
// decoders made from now on may use. At first, policies that disable
// nothing.
boost::intrusive_ptr<Proc::IPolicyEx> GetEncoderPolicy();
void SetEncoderPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy);
boost::intrusive_ptr<Proc::IPolicyEx> GetDecoderPolicy();
void SetDecoderPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy);

}  // namespace Korvel::Core
