#pragma once

#include <QtCore/QString>

namespace Download::Details {

// How the downloader reports on the download of a remote address.
class Reporter {
public:
    virtual ~Reporter() = default;
    // The running download has advanced to `fraction` (0 to 1).
    virtual void progress(QString url, double fraction) = 0;
    // The download ended without a file in place.
    virtual void failed(QString url) = 0;
    // The file is complete at `location`.
    virtual void finished(QString url, QString location) = 0;
};

}  // namespace Download::Details
