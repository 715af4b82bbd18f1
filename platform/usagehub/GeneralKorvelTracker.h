#pragma once

#include <usagehub/IApplicationTrackerWrapper.h>

#include <map>
#include <memory>
#include <string>

namespace Korvel::Tracking {

class IDataFiller;

// The program's usage tracker: completes each event with the fillers
// registered for its name and the session parameters, and hands it to an
// EventSender bound to the address of its initializer text. Without a
// usable address (https, or http to this machine) it sends nothing.
// GUI thread only.
class GeneralKorvelTracker : public IApplicationTrackerWrapper {
public:
    // The lifecycle event names and the session key.
    static const char* const APP_FIRST_START;
    static const char* const APP_EVERY_START;
    static const char* const APP_EXIT;
    static const char* const APP_FAILED;
    static const char* const SID;

    GeneralKorvelTracker();
    ~GeneralKorvelTracker() override;

    // Fillers of one event run in the order of registration.
    void RegisterFiller(const std::string& event, const std::shared_ptr<IDataFiller>& filler);
    // `initializer` is the address the events go to.
    void Initialize(const std::string& initializer, const std::string& version, const std::string& module);
    void TrackEvent(const std::string& event, const std::map<std::string, std::string>& parameters);
    void SetSessionParameters(const std::map<std::string, std::string>& parameters);
    // Delivers what is queued (waiting a bounded time) and stops sending;
    // leaves the application tracker.
    void Shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Tracking
