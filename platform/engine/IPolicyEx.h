#pragma once

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {

// Names of the families of accelerated implementations. A policy that
// disables a family for a codec disables each of its implementations
// ("h264_cuvid" and "h264_nvenc" belong to CUDA and NVENC).
namespace ImplNames {
constexpr const char* CUDA = "CUDA";
constexpr const char* NVENC = "NVENC";
constexpr const char* QSV = "QSV";
constexpr const char* VAAPI = "VAAPI";
}  // namespace ImplNames

// The family of an FFmpeg implementation name; empty for a software one.
std::string ImplementationFamily(const std::string& implName);

// Which implementations of each codec the engine may use: a set of
// disabled pairs of codec identifier and implementation name (an FFmpeg
// coder name or a family of ImplNames). Safe from any thread.
class IPolicyEx : public Korvel::IRefCountable {
public:
    virtual void SetDisabled(const std::string& codecId, const std::string& implName, bool disabled) = 0;
    // Whether the pair, or the implementation's family for the codec, is disabled.
    virtual bool IsDisabled(const std::string& codecId, const std::string& implName) const = 0;

protected:
    ~IPolicyEx() override = default;
};

// New policies that disable nothing.
namespace PolicyDefault {
boost::intrusive_ptr<IPolicyEx> CreateEncoderPolicy();
boost::intrusive_ptr<IPolicyEx> CreateDecoderPolicy();
boost::intrusive_ptr<IPolicyEx> CreateMuxerPolicy();
boost::intrusive_ptr<IPolicyEx> CreateParserPolicy();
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
boost::intrusive_ptr<Proc::IPolicyEx> GetMuxerPolicy();
void SetMuxerPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy);
boost::intrusive_ptr<Proc::IPolicyEx> GetParserPolicy();
void SetParserPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy);

}  // namespace Korvel::Core
