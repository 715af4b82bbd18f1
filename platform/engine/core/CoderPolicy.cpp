#include "engine/AcceleratedCoders.h"
#include "engine/IPolicyEx.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace Korvel::Proc {

namespace {

class CoderPolicy final : public IPolicyEx {
public:
    void SetDisabled(const std::string& codecId, const std::string& implName, bool disabled) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (disabled)
            disabled_.emplace(codecId, implName);
        else
            disabled_.erase({codecId, implName});
    }

    bool IsDisabled(const std::string& codecId, const std::string& implName) const override {
        const std::string family = ImplementationFamily(implName);
        std::lock_guard<std::mutex> lock(mutex_);
        return disabled_.count({codecId, implName}) != 0 || (!family.empty() && disabled_.count({codecId, family}) != 0);
    }

private:
    mutable std::mutex mutex_;
    std::set<std::pair<std::string, std::string>> disabled_;
};

// The policies in force and the registered accelerated encoders by codec.
struct Coders {
    std::mutex mutex;
    boost::intrusive_ptr<IPolicyEx> encoderPolicy = PolicyDefault::CreateEncoderPolicy();
    boost::intrusive_ptr<IPolicyEx> decoderPolicy = PolicyDefault::CreateDecoderPolicy();
    boost::intrusive_ptr<IPolicyEx> muxerPolicy = PolicyDefault::CreateMuxerPolicy();
    boost::intrusive_ptr<IPolicyEx> parserPolicy = PolicyDefault::CreateParserPolicy();
    std::multimap<std::string, std::string> accelerated;
};

// Never destroyed: worker threads may still make coders while the process ends.
Coders& coders() {
    static Coders* instance = new Coders();
    return *instance;
}

}  // namespace

namespace PolicyDefault {

boost::intrusive_ptr<IPolicyEx> CreateEncoderPolicy() { return new CoderPolicy(); }

boost::intrusive_ptr<IPolicyEx> CreateDecoderPolicy() { return new CoderPolicy(); }

boost::intrusive_ptr<IPolicyEx> CreateMuxerPolicy() { return new CoderPolicy(); }

boost::intrusive_ptr<IPolicyEx> CreateParserPolicy() { return new CoderPolicy(); }

}  // namespace PolicyDefault

std::string ImplementationFamily(const std::string& implName) {
    static const std::pair<const char*, const char*> suffixes[] = {
        {"_cuvid", ImplNames::CUDA}, {"_nvenc", ImplNames::NVENC}, {"_qsv", ImplNames::QSV}, {"_vaapi", ImplNames::VAAPI}};
    for (const auto& [suffix, family] : suffixes) {
        const std::size_t size = std::char_traits<char>::length(suffix);
        if (implName.size() > size && implName.compare(implName.size() - size, size, suffix) == 0)
            return family;
    }
    return {};
}

void RegisterAcceleratedEncoder(const std::string& codecId, const std::string& implName, bool registered) {
    Coders& all = coders();
    std::lock_guard<std::mutex> lock(all.mutex);
    const auto range = all.accelerated.equal_range(codecId);
    for (auto entry = range.first; entry != range.second; ++entry)
        if (entry->second == implName) {
            if (!registered)
                all.accelerated.erase(entry);
            return;
        }
    if (registered)
        all.accelerated.emplace(codecId, implName);
}

std::string ChooseAcceleratedEncoder(const std::string& codecId) {
    const auto policy = Core::GetEncoderPolicy();
    Coders& all = coders();
    std::lock_guard<std::mutex> lock(all.mutex);
    const auto range = all.accelerated.equal_range(codecId);
    for (auto entry = range.first; entry != range.second; ++entry)
        if (!policy || !policy->IsDisabled(codecId, entry->second))
            return entry->second;
    return {};
}

}  // namespace Korvel::Proc

namespace Korvel::Core {

namespace {

using PolicySlot = boost::intrusive_ptr<Proc::IPolicyEx> Proc::Coders::*;

boost::intrusive_ptr<Proc::IPolicyEx> policyIn(PolicySlot slot) {
    auto& all = Proc::coders();
    std::lock_guard<std::mutex> lock(all.mutex);
    return all.*slot;
}

void install(PolicySlot slot, boost::intrusive_ptr<Proc::IPolicyEx> policy) {
    auto& all = Proc::coders();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.*slot = std::move(policy);
}

}  // namespace

boost::intrusive_ptr<Proc::IPolicyEx> GetEncoderPolicy() { return policyIn(&Proc::Coders::encoderPolicy); }

void SetEncoderPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy) {
    install(&Proc::Coders::encoderPolicy, std::move(policy));
}

boost::intrusive_ptr<Proc::IPolicyEx> GetDecoderPolicy() { return policyIn(&Proc::Coders::decoderPolicy); }

void SetDecoderPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy) {
    install(&Proc::Coders::decoderPolicy, std::move(policy));
}

boost::intrusive_ptr<Proc::IPolicyEx> GetMuxerPolicy() { return policyIn(&Proc::Coders::muxerPolicy); }

void SetMuxerPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy) {
    install(&Proc::Coders::muxerPolicy, std::move(policy));
}

boost::intrusive_ptr<Proc::IPolicyEx> GetParserPolicy() { return policyIn(&Proc::Coders::parserPolicy); }

void SetParserPolicy(boost::intrusive_ptr<Proc::IPolicyEx> policy) {
    install(&Proc::Coders::parserPolicy, std::move(policy));
}

}  // namespace Korvel::Core

namespace Korvel::Conf {

namespace {

struct Accelerated {
    AcceleratorType type;
    const char* codecId;
    const char* implementation;
};

constexpr Accelerated acceleratedEncoders[] = {
    {ACCELERATOR_NVENC, "h264", "h264_nvenc"},
    {ACCELERATOR_NVENC, "hevc", "hevc_nvenc"},
    {ACCELERATOR_INTEL_HW, "h264", "h264_qsv"},
    {ACCELERATOR_INTEL_HW, "hevc", "hevc_qsv"},
};

constexpr Accelerated acceleratedDecoders[] = {
    {ACCELERATOR_CUDA, "h264", "h264_cuvid"},
    {ACCELERATOR_INTEL_HW, "h264", "h264_qsv"},
    {ACCELERATOR_INTEL_HW, "hevc", "hevc_qsv"},
};

template <std::size_t N>
void codecsOf(const Accelerated (&table)[N], AcceleratorType type, std::vector<std::string>& codecs) {
    codecs.clear();
    for (const Accelerated& row : table)
        if (row.type == type)
            codecs.emplace_back(row.codecId);
}

template <std::size_t N>
std::string implementationOf(const Accelerated (&table)[N], AcceleratorType type, const std::string& codecId) {
    for (const Accelerated& row : table)
        if (row.type == type && codecId == row.codecId)
            return row.implementation;
    return {};
}

}  // namespace

void GetAcceleratedEncoderCodecs(AcceleratorType type, std::vector<std::string>& codecs) {
    codecsOf(acceleratedEncoders, type, codecs);
}

void GetAcceleratedDecoderCodecs(AcceleratorType type, std::vector<std::string>& codecs) {
    codecsOf(acceleratedDecoders, type, codecs);
}

std::string GetAcceleratedEncoder(AcceleratorType type, const std::string& codecId) {
    return implementationOf(acceleratedEncoders, type, codecId);
}

std::string GetAcceleratedDecoder(AcceleratorType type, const std::string& codecId) {
    return implementationOf(acceleratedDecoders, type, codecId);
}

}  // namespace Korvel::Conf
