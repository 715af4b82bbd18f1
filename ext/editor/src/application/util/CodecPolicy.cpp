#include "util/CodecPolicy.h"

#include "util/AccelerationHelper.h"

#include <appshell/Application.h>
#include <appshell/CodecPolicyController.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IPolicyEx.h>

namespace CodecPolicy {

namespace {

using Codec = Korvel::Conf::IFormatCodecVideo;
namespace ImplNames = Korvel::Proc::ImplNames;

}  // namespace

boost::intrusive_ptr<Korvel::Proc::IPolicyEx> decoderPolicy() {
    auto policy = Korvel::Proc::PolicyDefault::CreateDecoderPolicy();
    for (const char* codec : {Codec::CODEC_ID_H264, Codec::CODEC_ID_MPEG2VIDEO, Codec::CODEC_ID_VC1, Codec::CODEC_ID_WMV3})
        policy->SetDisabled(codec, ImplNames::CUDA, true);
    return policy;
}

boost::intrusive_ptr<Korvel::Proc::IPolicyEx> encoderPolicy() {
    auto policy = Korvel::Proc::PolicyDefault::CreateEncoderPolicy();
    policy->SetDisabled(Codec::CODEC_ID_H264, ImplNames::CUDA, true);
    if (Korvel::App::AccelerationHelper::NeedsToUpdateDriver(Korvel::Conf::ACCELERATOR_NVENC)) {
        policy->SetDisabled(Codec::CODEC_ID_H264, ImplNames::NVENC, true);
        policy->SetDisabled(Codec::CODEC_ID_H265, ImplNames::NVENC, true);
    }
    return policy;
}

boost::intrusive_ptr<Korvel::Proc::IPolicyEx> muxerPolicy() {
    return Korvel::Proc::PolicyDefault::CreateMuxerPolicy();
}

boost::intrusive_ptr<Korvel::Proc::IPolicyEx> parserPolicy() {
    return Korvel::Proc::PolicyDefault::CreateParserPolicy();
}

void load() {
    Korvel::Core::SetDecoderPolicy(decoderPolicy());
    Korvel::Core::SetEncoderPolicy(encoderPolicy());
    Korvel::Core::SetMuxerPolicy(muxerPolicy());
    Korvel::Core::SetParserPolicy(parserPolicy());
    const auto settings = Korvel::App::Application::instance().GetSettingsManager();
    using Korvel::App::CodecPolicyController;
    CodecPolicyController::LoadFromSettings(Korvel::Core::GetDecoderPolicy(), CodecPolicyController::PREFIX_DECODER,
                                            settings);
    CodecPolicyController::LoadFromSettings(Korvel::Core::GetEncoderPolicy(), CodecPolicyController::PREFIX_ENCODER,
                                            settings);
}

}  // namespace CodecPolicy
