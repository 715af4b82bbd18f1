#pragma once

#include <engine/AcceleratedCoders.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IPolicyEx;
}

namespace Korvel::Core {

// How many of a set of choices are on: none, some or all; the numbers of
// Qt::CheckState.
enum SelectionState : int {
    SELECTION_NONE = 0,
    SELECTION_PARTIAL = 1,
    SELECTION_ALL = 2,
};

}  // namespace Korvel::Core

// What the program asks about hardware video acceleration. Every answer is
// asked of the engine afresh. GUI thread.
namespace Korvel::App::AccelerationHelper {

using Type = Korvel::Conf::AcceleratorType;

// The engine has registered the accelerated decoder (encoder) of at least
// one codec of the type.
bool CheckAcceleratedDecoders(Type type);
bool CheckAcceleratedEncoders(Type type);
bool IsAcceleratedDecoderSupported(Type type);
bool IsAcceleratedEncoderSupported(Type type);
bool IsAcceleratorSupported(Type type);

// The type's plug-in module is listed and loads.
bool IsAcceleratedDecoderAvailable(Type type);
bool IsAcceleratedEncoderAvailable(Type type);
bool IsAcceleratorAvailable(Type type);

// Questions of other platforms: no, always.
bool SupportCanBeImproved(Type type);
bool NeedsToUpdateDriver(Type type);
bool AccelerationNeedSetupElsewere(Type type);

// How many accelerated pairs of the type the policies leave enabled:
// encoders judged by the first, decoders by the second; all for a type
// without codecs.
Korvel::Core::SelectionState IsAcceleratorEnabled(Type type, boost::intrusive_ptr<const Korvel::Proc::IPolicyEx> encoderPolicy,
                                                  boost::intrusive_ptr<const Korvel::Proc::IPolicyEx> decoderPolicy);

}  // namespace Korvel::App::AccelerationHelper
