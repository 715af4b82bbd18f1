#include "engine/core/CoreManager.h"

#include "engine/core/PluginManager.h"

#include "engine/decode/CodecFactory.h"
#include "engine/effects/EffectFactory.h"
#include "engine/encode/MuxerFactory.h"
#include "engine/ff/FFError.h"
#include "engine/filters/FilterFactory.h"
#include "engine/frames/DataVideoFFFactory.h"

#include "engine/AcceleratedCoders.h"

#include <engineusage/CoreTracker.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

#include <glog/logging.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Korvel::Core {

namespace {

// Registers the accelerated encoders of each accelerator whose device opens.
void probeAccelerators() {
    struct Probe {
        const char* name;
        AVHWDeviceType device;
        bool registers;
        Conf::AcceleratorType type;
    };
    const Probe probes[] = {
        {"NVENC", AV_HWDEVICE_TYPE_CUDA, true, Conf::ACCELERATOR_NVENC},
        {"QSV", AV_HWDEVICE_TYPE_QSV, true, Conf::ACCELERATOR_INTEL_HW},
        {"VA-API", AV_HWDEVICE_TYPE_VAAPI, false, Conf::ACCELERATOR_INTEL_HW},
    };
    for (const Probe& probe : probes) {
        AVBufferRef* device = nullptr;
        const bool found = av_hwdevice_ctx_create(&device, probe.device, nullptr, nullptr, 0) >= 0;
        av_buffer_unref(&device);
        LOG(INFO) << "Hardware acceleration " << probe.name << (found ? ": available" : ": not available");
        if (!found || !probe.registers)
            continue;
        std::vector<std::string> codecs;
        Conf::GetAcceleratedEncoderCodecs(probe.type, codecs);
        for (const std::string& codec : codecs)
            Proc::RegisterAcceleratedEncoder(codec, Conf::GetAcceleratedEncoder(probe.type, codec), true);
    }
}

}  // namespace

const char* const CoreManager::MESSAGE_DOMAIN = "core";

struct CoreManager::Start {
    std::mutex mutex;  // protects the members below
    std::condition_variable done;
    bool initialized = false;
    std::thread worker;
    std::unique_ptr<PluginManager> plugins;
    boost::intrusive_ptr<Tracking::CoreTracker> tracker;
};

// Never destroyed: worker threads may still use the engine while the
// process ends.
CoreManager& CoreManager::Instance() {
    static CoreManager* instance = new CoreManager();
    return *instance;
}

CoreManager::CoreManager()
    : codecs_(std::make_unique<FF::CodecFactory>()),
      muxers_(std::make_unique<FF::MuxerFactory>()),
      filters_(std::make_unique<FF::FilterFactory>()),
      effects_(new FF::EffectFactory()),
      frames_(std::make_unique<FF::DataVideoFFFactory>()),
      start_(std::make_unique<Start>()) {
    FF::InstallLogging();
}

CoreManager::~CoreManager() = default;

void CoreManager::Initialize(std::function<void()> initialized, std::unique_ptr<PluginManager> plugins,
                             boost::intrusive_ptr<Tracking::CoreTracker> tracker) {
    std::lock_guard<std::mutex> lock(start_->mutex);
    if (start_->initialized || start_->worker.joinable())
        return;
    start_->plugins = std::move(plugins);
    start_->tracker = std::move(tracker);
    start_->worker = std::thread([this, initialized = std::move(initialized)] {
        int decoders = 0;
        int encoders = 0;
        void* iterator = nullptr;
        while (const AVCodec* codec = av_codec_iterate(&iterator))
            (av_codec_is_decoder(codec) ? decoders : encoders) += 1;
        probeAccelerators();
        LOG(INFO) << "Processing core ready: " << decoders << " decoders, " << encoders << " encoders";
        {
            std::lock_guard<std::mutex> lock(start_->mutex);
            start_->initialized = true;
            start_->done.notify_all();
        }
        if (initialized)
            initialized();
    });
}

void CoreManager::WaitUntilInitialized() {
    std::unique_lock<std::mutex> lock(start_->mutex);
    start_->done.wait(lock, [this] { return start_->initialized || !start_->worker.joinable(); });
    if (start_->worker.joinable()) {
        std::thread worker = std::move(start_->worker);
        lock.unlock();
        worker.join();
    }
}

bool CoreManager::IsInitialized() const {
    std::lock_guard<std::mutex> lock(start_->mutex);
    return start_->initialized;
}

void CoreManager::Uninitialize() {
    WaitUntilInitialized();
    std::lock_guard<std::mutex> lock(start_->mutex);
    start_->initialized = false;
    start_->plugins.reset();
    start_->tracker.reset();
    LOG(INFO) << "Processing core stopped";
}

const PluginManager* CoreManager::GetPluginManager() const {
    std::lock_guard<std::mutex> lock(start_->mutex);
    return start_->plugins.get();
}

boost::intrusive_ptr<Tracking::CoreTracker> CoreManager::GetTracker() const {
    std::lock_guard<std::mutex> lock(start_->mutex);
    return start_->tracker;
}

Proc::ICodecFactory* CoreManager::GetCodecFactory() const { return codecs_.get(); }

Proc::IMuxerFactory* CoreManager::GetMuxerFactory() const { return muxers_.get(); }

Proc::IFilterFactory* CoreManager::GetFilterFactory() const { return filters_.get(); }

boost::intrusive_ptr<Proc::IEffectFactory> CoreManager::GetEffectFactory() const { return effects_; }

Proc::IDataVideoFactory* CoreManager::GetDataVideoFFFactory() const { return frames_.get(); }

}  // namespace Korvel::Core
