#include "FaultyMachineBackend.h"

#include <engine/IPolicyEx.h>
#include <util/AccelerationHelper.h>

namespace {

using Korvel::Conf::AcceleratorType;

const AcceleratorType allTypes[] = {Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_CUDA,
                                    Korvel::Conf::ACCELERATOR_INTEL_HW, Korvel::Conf::ACCELERATOR_INTEL_SW};

// Calls `visit(kind, codec, implementation, policy)` for every accelerated
// coder of the type.
template <class Visit>
void eachCoder(AcceleratorType type, const Korvel::Proc::IPolicyEx& decoders, const Korvel::Proc::IPolicyEx& encoders,
               Visit visit) {
    std::vector<std::string> codecs;
    Korvel::Conf::GetAcceleratedDecoderCodecs(type, codecs);
    for (const std::string& codec : codecs)
        visit("decoder", codec, Korvel::Conf::GetAcceleratedDecoder(type, codec), decoders);
    codecs.clear();
    Korvel::Conf::GetAcceleratedEncoderCodecs(type, codecs);
    for (const std::string& codec : codecs)
        visit("encoder", codec, Korvel::Conf::GetAcceleratedEncoder(type, codec), encoders);
}

}  // namespace

bool FaultyMachineBackend::isAcceleratorAvailable(AcceleratorType type) const { return available.count(type) != 0; }

bool FaultyMachineBackend::isAcceleratorSupported(AcceleratorType type) const { return supported.count(type) != 0; }

bool FaultyMachineBackend::needsToUpdateDriver(AcceleratorType type) const { return outdatedDriver.count(type) != 0; }

int FaultyMachineBackend::isAcceleratorEnabled(AcceleratorType type, const Korvel::Proc::IPolicyEx& encoders,
                                               const Korvel::Proc::IPolicyEx& decoders) const {
    using Policy = boost::intrusive_ptr<const Korvel::Proc::IPolicyEx>;
    return Korvel::App::AccelerationHelper::IsAcceleratorEnabled(type, Policy(&encoders), Policy(&decoders));
}

void FaultyMachineBackend::savePolicies(const Korvel::Proc::IPolicyEx& decoders, const Korvel::Proc::IPolicyEx& encoders) {
    saved.push_back(disabledCoders(decoders, encoders));
}

QString FaultyMachineBackend::url(const std::string& linkKey) const {
    return QStringLiteral("https://example.com/") + QString::fromStdString(linkKey);
}

std::vector<std::string> FaultyMachineBackend::disabledCoders(const Korvel::Proc::IPolicyEx& decoders,
                                                              const Korvel::Proc::IPolicyEx& encoders) {
    std::set<std::string> disabled;
    for (AcceleratorType type : allTypes)
        eachCoder(type, decoders, encoders,
                  [&](const char* kind, const std::string& codec, const std::string& impl,
                      const Korvel::Proc::IPolicyEx& policy) {
                      if (policy.IsDisabled(codec, impl))
                          disabled.insert(std::string(kind) + " " + codec + " " + impl);
                  });
    return {disabled.begin(), disabled.end()};
}
