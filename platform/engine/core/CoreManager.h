#pragma once

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <memory>

namespace Korvel::Proc {
class ICodecFactory;
class IDataVideoFactory;
class IEffectFactory;
class IFilterFactory;
class IMuxerFactory;
}  // namespace Korvel::Proc

namespace Korvel::Tracking {
class CoreTracker;
}  // namespace Korvel::Tracking

namespace Korvel::Core {

class PluginManager;

// The engine's entry: one per process, made on first use, with the
// factories of codecs, muxers, filters and effects. Safe from any thread.
class CoreManager {
public:
    static CoreManager& Instance();

    // The translation domain of the engine's messages.
    static const char* const MESSAGE_DOMAIN;

    // Starts the engine with its plug-ins and the tracker it reports usage
    // to, both kept until Uninitialize(): counts FFmpeg's coders and probes
    // the hardware accelerators (NVENC, QSV, VA-API), registering the
    // accelerated encoders of those whose device opens. Returns at once;
    // `initialized`, when given, runs on the engine's thread when it is
    // done, and WaitUntilInitialized() blocks until then. A call while the
    // engine runs or starts changes nothing.
    void Initialize(std::function<void()> initialized, std::unique_ptr<PluginManager> plugins,
                    boost::intrusive_ptr<Tracking::CoreTracker> tracker);
    void WaitUntilInitialized();
    bool IsInitialized() const;
    // Ends the engine's use by the program and lets its plug-ins and tracker
    // go; Initialize() may start it again.
    void Uninitialize();

    // Null while the engine is not started.
    const PluginManager* GetPluginManager() const;
    boost::intrusive_ptr<Tracking::CoreTracker> GetTracker() const;

    Proc::ICodecFactory* GetCodecFactory() const;
    Proc::IMuxerFactory* GetMuxerFactory() const;
    Proc::IFilterFactory* GetFilterFactory() const;
    boost::intrusive_ptr<Proc::IEffectFactory> GetEffectFactory() const;
    // Makes the engine's frames for pictures painted outside it.
    Proc::IDataVideoFactory* GetDataVideoFFFactory() const;

    CoreManager(const CoreManager&) = delete;
    CoreManager& operator=(const CoreManager&) = delete;

private:
    CoreManager();
    ~CoreManager();

    std::unique_ptr<Proc::ICodecFactory> codecs_;
    std::unique_ptr<Proc::IMuxerFactory> muxers_;
    std::unique_ptr<Proc::IFilterFactory> filters_;
    const boost::intrusive_ptr<Proc::IEffectFactory> effects_;
    std::unique_ptr<Proc::IDataVideoFactory> frames_;
    struct Start;
    std::unique_ptr<Start> start_;
};

}  // namespace Korvel::Core
