#include "appshell/CodecPolicyController.h"

#include "appshell/ISettingsManager.h"

#include <engine/IPolicyEx.h>

#include <glog/logging.h>

#include <map>
#include <sstream>

namespace Korvel::App {

const char* const CodecPolicyController::PREFIX_DECODER = "codecPolicy/decoder";
const char* const CodecPolicyController::PREFIX_ENCODER = "codecPolicy/encoder";

namespace {

using Choices = std::map<CodecPolicyController::Pair, bool>;

Choices read(const std::string& text) {
    Choices choices;
    std::istringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        const std::size_t slash = entry.find('/');
        const std::size_t equals = entry.rfind('=');
        if (slash == std::string::npos || equals == std::string::npos || slash == 0 || equals <= slash + 1 ||
            equals + 2 != entry.size() || (entry.back() != '0' && entry.back() != '1')) {
            LOG(WARNING) << "Skipping the malformed coder choice \"" << entry << "\"";
            continue;
        }
        choices[{entry.substr(0, slash), entry.substr(slash + 1, equals - slash - 1)}] = entry.back() == '1';
    }
    return choices;
}

}  // namespace

void CodecPolicyController::LoadFromSettings(const boost::intrusive_ptr<Proc::IPolicyEx>& policy,
                                             const std::string& prefix,
                                             const std::shared_ptr<ISettingsManager>& settings) {
    if (!policy || !settings)
        return;
    for (const auto& [pair, disabled] : read(settings->GetString(prefix, "")))
        policy->SetDisabled(pair.first, pair.second, disabled);
}

void CodecPolicyController::SaveToSettings(const boost::intrusive_ptr<const Proc::IPolicyEx>& policy,
                                           const std::string& prefix,
                                           const std::shared_ptr<ISettingsManager>& settings,
                                           const std::vector<Pair>& pairs) {
    if (!policy || !settings)
        return;
    Choices choices = read(settings->GetString(prefix, ""));
    for (const Pair& pair : pairs)
        choices[pair] = policy->IsDisabled(pair.first, pair.second);
    std::string text;
    for (const auto& [pair, disabled] : choices)
        text += (text.empty() ? "" : ";") + pair.first + "/" + pair.second + "=" + (disabled ? "1" : "0");
    settings->SetString(prefix, text);
}

}  // namespace Korvel::App
