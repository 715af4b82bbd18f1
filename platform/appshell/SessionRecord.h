#pragma once

#include <QtCore/QString>

#include <deque>
#include <string>

namespace Korvel::App {

// The runs of the program for one user, told by marker files in a folder:
// a run writes its marker when it starts and removes it at a clean exit, so
// a marker left behind is a run that crashed. Each crashed run is reported
// by the one run that finds its marker, which removes it.
class SessionRecord {
public:
    // Takes over the markers found in `folder` and writes this run's own.
    // A folder that cannot be written leaves the record without a marker;
    // the run still has its identifier.
    explicit SessionRecord(const QString& folder);
    // Keeps the marker: only close() counts as a clean exit.
    ~SessionRecord();

    SessionRecord(const SessionRecord&) = delete;
    SessionRecord& operator=(const SessionRecord&) = delete;

    // This run's identifier.
    const std::string& SessionId() const { return sessionId_; }
    // The identifiers of the earlier runs that crashed, oldest first.
    const std::deque<std::string>& CrashedSessions() const { return crashed_; }
    // 1 when the folder did not exist yet (the first run), otherwise 2.
    int LaunchType() const { return launchType_; }

    // The clean exit: removes this run's marker.
    void close();

private:
    QString marker_;
    std::string sessionId_;
    std::deque<std::string> crashed_;
    int launchType_ = 2;
};

}  // namespace Korvel::App
