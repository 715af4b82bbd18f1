#pragma once

#include "logic/Download/Downloader.h"
#include "logic/Download/Reporter.h"

#include <interface/Download/View.h>
#include <util/Scheduler.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <utility>
#include <vector>

namespace Download {

// The owner of every download object of items of kind T: it fetches the
// items that the objects ask for and writes each item's download state back
// into them, at most once per 100 ms burst of reports. An address is fetched
// once for all objects that want it, and cancelled only when none of them
// still does; entries of that address with another location get a copy of
// the fetched file, and end failed when it cannot be written. An item is fetched only from an http(s) address into a
// location inside the import folders; any other request ends failed at once.
// GUI thread only; the entry point connects the application's quit to
// finalize().
template <class T>
class Controller : private View<T>, public Details::Reporter, public QObject {
public:
    using Downloads = Object<T>;
    using Pairs = std::vector<std::pair<const Downloads*, const T*>>;

    Controller();
    // Forgets the objects without deleting them; cancels nothing.
    ~Controller() override;

    QString url(const T* item) const;
    QString location(const T* item) const;
    // Every object and item whose address is `url`, in object order.
    Pairs dataByUrl(const QString& url) const;

    void progress(QString url, double fraction) override;
    void failed(QString url) override;
    void finished(QString url, QString location) override;

    // Applies the reports collected since the last update.
    void updateStatuses();
    // Cancels every download that an entry still waits for; no state changes.
    void finalize();

private:
    void addRequested(Downloads* object) override;
    void changeRequested(Downloads* target, Downloads* edited) override;
    void removeRequested(Downloads* object) override;

    // Resets the item's entry in `object` and queues its download, or ends
    // the entry failed when the item may not be fetched.
    void request(Downloads& object, const T* item);
    // Cancels the item's address when no entry waits for it any more, with
    // `replaced` read as `replacement` (null: gone).
    void giveUp(const T* item, const Downloads* replaced, const Downloads* replacement);
    // True when the item's file is at its location once its address has
    // been fetched into `fetched`, copying it there when needed; `placed`
    // keeps the outcome per location for the update.
    bool place(const T* item, const QString& fetched, QMap<QString, bool>& placed) const;

    Details::Downloader downloader_;
    Korvel::Util::Scheduler<Controller> scheduler_;
    QMap<QString, double> progressByUrl_;
    // The location each finished address was fetched into.
    QMap<QString, QString> finishedUrls_;
    QSet<QString> failedUrls_;
};

}  // namespace Download
