#pragma once

#include <usagehub/ApplicationTrackerFactory.h>

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Tracking {

// The processing core's usage tracker: the core reports through the
// application's tracker that it wraps.
class CoreTracker : public Korvel::IRefCountable {
public:
    explicit CoreTracker(boost::intrusive_ptr<ApplicationTracker> application);

    boost::intrusive_ptr<ApplicationTracker> GetApplicationTracker() const;

private:
    ~CoreTracker() override;

    const boost::intrusive_ptr<ApplicationTracker> application_;
};

}  // namespace Korvel::Tracking
