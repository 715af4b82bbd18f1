#include "EngineAccelerationBackend.h"

#include "util/AccelerationHelper.h"

#include <appshell/Application.h>
#include <appshell/CodecPolicyController.h>
#include <appshell/ILinksManager.h>
#include <engine/IPolicyEx.h>

#include <vector>

namespace {

namespace Helper = Korvel::App::AccelerationHelper;
using Korvel::App::CodecPolicyController;
using Korvel::Conf::AcceleratorType;
using Policy = boost::intrusive_ptr<const Korvel::Proc::IPolicyEx>;

const AcceleratorType allTypes[] = {Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_CUDA,
                                    Korvel::Conf::ACCELERATOR_INTEL_HW, Korvel::Conf::ACCELERATOR_INTEL_SW};

// The accelerated pairs of codec and implementation of every type, of the
// decoders or of the encoders.
std::vector<CodecPolicyController::Pair> acceleratedPairs(bool decoders) {
    std::vector<CodecPolicyController::Pair> pairs;
    for (const AcceleratorType type : allTypes) {
        std::vector<std::string> codecs;
        if (decoders)
            Korvel::Conf::GetAcceleratedDecoderCodecs(type, codecs);
        else
            Korvel::Conf::GetAcceleratedEncoderCodecs(type, codecs);
        for (const std::string& codec : codecs)
            pairs.emplace_back(codec, decoders ? Korvel::Conf::GetAcceleratedDecoder(type, codec)
                                               : Korvel::Conf::GetAcceleratedEncoder(type, codec));
    }
    return pairs;
}

}  // namespace

bool EngineAccelerationBackend::isAcceleratorAvailable(AcceleratorType type) const {
    return Helper::IsAcceleratorAvailable(type);
}

bool EngineAccelerationBackend::isAcceleratorSupported(AcceleratorType type) const {
    return Helper::IsAcceleratorSupported(type);
}

bool EngineAccelerationBackend::needsToUpdateDriver(AcceleratorType type) const {
    return Helper::NeedsToUpdateDriver(type);
}

int EngineAccelerationBackend::isAcceleratorEnabled(AcceleratorType type, const Korvel::Proc::IPolicyEx& encoders,
                                                    const Korvel::Proc::IPolicyEx& decoders) const {
    return Helper::IsAcceleratorEnabled(type, Policy(&encoders), Policy(&decoders));
}

void EngineAccelerationBackend::savePolicies(const Korvel::Proc::IPolicyEx& decoders,
                                             const Korvel::Proc::IPolicyEx& encoders) {
    const auto settings = Korvel::App::Application::instance().GetSettingsManager();
    CodecPolicyController::SaveToSettings(Policy(&decoders), CodecPolicyController::PREFIX_DECODER, settings,
                                          acceleratedPairs(true));
    CodecPolicyController::SaveToSettings(Policy(&encoders), CodecPolicyController::PREFIX_ENCODER, settings,
                                          acceleratedPairs(false));
}

QString EngineAccelerationBackend::url(const std::string& linkKey) const {
    const auto links = Korvel::App::Application::instance().GetLinksManager();
    return links ? QString::fromStdString(links->GetLinkOfKeyText(linkKey)) : QString();
}
