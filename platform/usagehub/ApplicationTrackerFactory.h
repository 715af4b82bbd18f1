#pragma once

#include <usagehub/IApplicationTrackerWrapper.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <memory>

namespace Korvel::Tracking {

// The process's usage tracking: the wrappers that trackers add while they
// run. GUI thread only.
class ApplicationTracker : public Korvel::IRefCountable {
public:
    std::size_t WrapperCount() const;

private:
    friend class ApplicationTrackerFactory;
    struct Impl;
    ApplicationTracker();
    ~ApplicationTracker() override;
    std::unique_ptr<Impl> impl_;
};

class ApplicationTrackerFactory {
public:
    // The process's application tracker, made at the first call.
    static boost::intrusive_ptr<ApplicationTracker> GetApplicationTracker();
    // Keeps the wrapper until it is removed; adding one twice does nothing.
    static void AddWrapper(boost::intrusive_ptr<IApplicationTrackerWrapper> wrapper);
    static void RemoveWrapper(const IApplicationTrackerWrapper* wrapper);
};

}  // namespace Korvel::Tracking
