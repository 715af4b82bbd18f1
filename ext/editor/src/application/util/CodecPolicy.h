#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IPolicyEx;
}

// The program's coder policies: the engine's defaults with the built-in
// rules, and the user's saved decoder and encoder choices over them.
namespace CodecPolicy {

// A new decoder policy with CUDA decoding of H.264, MPEG-2, VC-1 and WMV3 off.
boost::intrusive_ptr<Korvel::Proc::IPolicyEx> decoderPolicy();
// A new encoder policy with CUDA encoding of H.264 off, and NVENC encoding
// of H.264 and H.265 too when the NVENC driver needs an update.
boost::intrusive_ptr<Korvel::Proc::IPolicyEx> encoderPolicy();
boost::intrusive_ptr<Korvel::Proc::IPolicyEx> muxerPolicy();
boost::intrusive_ptr<Korvel::Proc::IPolicyEx> parserPolicy();

// Installs the four policies in the engine, then applies the choices saved
// in the application's settings store to its decoder and encoder policies.
void load();

}  // namespace CodecPolicy
