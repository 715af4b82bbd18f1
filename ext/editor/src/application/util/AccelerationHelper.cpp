#include "util/AccelerationHelper.h"

#include <basekit/DyLib.h>
#include <engine/ICodecFactory.h>
#include <engine/IPolicyEx.h>
#include <engine/core/CoreManager.h>
#include <engine/core/PluginManager.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Korvel::App::AccelerationHelper {

namespace {

const std::map<Type, std::string> s_decoderPlugins = {
    {Korvel::Conf::ACCELERATOR_CUDA, "DecoderCUDA"},
    {Korvel::Conf::ACCELERATOR_INTEL_HW, "DecoderIM"},
};

const std::map<Type, std::string> s_encoderPlugins = {
    {Korvel::Conf::ACCELERATOR_NVENC, "EncoderNVENC"},
    {Korvel::Conf::ACCELERATOR_CUDA, "EncoderCUDA"},
    {Korvel::Conf::ACCELERATOR_INTEL_HW, "EncoderIM"},
};

bool PluginExists(const std::string& name) {
    Korvel::Core::DyLib module;
    const Korvel::Core::PluginManager plugins;
    const std::vector<std::string> listed = plugins.GetCodecList();
    if (std::find(listed.begin(), listed.end(), name) == listed.end())
        return false;
    return module.Open(Korvel::Core::GetLibraryPath(Korvel::Core::SYS_PATH_PLUGINS) /
                       Korvel::Core::GetPlatformModuleName(Korvel::ioPath(name)));
}

bool pluginOf(const std::map<Type, std::string>& table, Type type) {
    const auto row = table.find(type);
    return row != table.end() && PluginExists(row->second);
}

// Whether the engine lists the type's accelerated implementation of any of
// its codecs; `direction` 0 for decoders, 1 for encoders.
bool registered(Type type, int direction) {
    const Korvel::Proc::ICodecFactory* factory = Korvel::Core::CoreManager::Instance().GetCodecFactory();
    std::vector<std::string> codecs;
    if (direction == 0)
        Korvel::Conf::GetAcceleratedDecoderCodecs(type, codecs);
    else
        Korvel::Conf::GetAcceleratedEncoderCodecs(type, codecs);
    for (const std::string& codec : codecs) {
        const std::vector<std::string> names = factory->GetCodecImplementations(codec, direction, 1);
        const std::string accelerated = direction == 0 ? Korvel::Conf::GetAcceleratedDecoder(type, codec)
                                                       : Korvel::Conf::GetAcceleratedEncoder(type, codec);
        if (std::find(names.begin(), names.end(), accelerated) != names.end())
            return true;
    }
    return false;
}

}  // namespace

bool CheckAcceleratedDecoders(Type type) {
    return registered(type, 0);
}

bool CheckAcceleratedEncoders(Type type) {
    return registered(type, 1);
}

bool IsAcceleratedDecoderSupported(Type type) {
    return CheckAcceleratedDecoders(type);
}

bool IsAcceleratedEncoderSupported(Type type) {
    return CheckAcceleratedEncoders(type);
}

bool IsAcceleratorSupported(Type type) {
    return CheckAcceleratedDecoders(type) || CheckAcceleratedEncoders(type);
}

bool IsAcceleratedDecoderAvailable(Type type) {
    return pluginOf(s_decoderPlugins, type);
}

bool IsAcceleratedEncoderAvailable(Type type) {
    return pluginOf(s_encoderPlugins, type);
}

bool IsAcceleratorAvailable(Type type) {
    return IsAcceleratedDecoderAvailable(type) || IsAcceleratedEncoderAvailable(type);
}

bool SupportCanBeImproved(Type) {
    return false;
}

bool NeedsToUpdateDriver(Type) {
    return false;
}

bool AccelerationNeedSetupElsewere(Type) {
    return false;
}

Korvel::Core::SelectionState IsAcceleratorEnabled(Type type, boost::intrusive_ptr<const Korvel::Proc::IPolicyEx> encoderPolicy,
                                                  boost::intrusive_ptr<const Korvel::Proc::IPolicyEx> decoderPolicy) {
    std::vector<std::string> encoders;
    std::vector<std::string> decoders;
    Korvel::Conf::GetAcceleratedEncoderCodecs(type, encoders);
    Korvel::Conf::GetAcceleratedDecoderCodecs(type, decoders);
    std::size_t enabled = 0;
    for (const std::string& codec : decoders)
        enabled += decoderPolicy->IsDisabled(codec, Korvel::Conf::GetAcceleratedDecoder(type, codec)) ? 0 : 1;
    for (const std::string& codec : encoders)
        enabled += encoderPolicy->IsDisabled(codec, Korvel::Conf::GetAcceleratedEncoder(type, codec)) ? 0 : 1;
    if (enabled == decoders.size() + encoders.size())
        return Korvel::Core::SELECTION_ALL;
    return enabled != 0 ? Korvel::Core::SELECTION_PARTIAL : Korvel::Core::SELECTION_NONE;
}

}  // namespace Korvel::App::AccelerationHelper
