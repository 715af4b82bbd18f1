#pragma once

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Proc {
class IPolicyEx;
}

namespace Korvel::App {

class ISettingsManager;

// Keeps the user's choices of coder implementations in a settings store:
// under a prefix, one text of "codec/implementation=0|1" entries joined by
// ";", 1 for a disabled pair.
class CodecPolicyController {
public:
    static const char* const PREFIX_DECODER;
    static const char* const PREFIX_ENCODER;

    using Pair = std::pair<std::string, std::string>;

    // Applies the saved choices to the policy; saved nothing, nothing changes.
    // Malformed entries are logged and skipped.
    static void LoadFromSettings(const boost::intrusive_ptr<Proc::IPolicyEx>& policy, const std::string& prefix,
                                 const std::shared_ptr<ISettingsManager>& settings);
    // Records the policy's state of each pair, over what was saved of it.
    static void SaveToSettings(const boost::intrusive_ptr<const Proc::IPolicyEx>& policy, const std::string& prefix,
                               const std::shared_ptr<ISettingsManager>& settings, const std::vector<Pair>& pairs);
};

}  // namespace Korvel::App
