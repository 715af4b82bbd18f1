#pragma once

class QObject;

// The update check of the main window.
namespace Update {

// Arms one automatic check, when automatic checks are allowed: it runs
// once the application asks for it (AutoUpdateCheckRequested()), unless
// `parent` is gone by then.
void autoCheck(QObject* parent);
// The same, armed on the signal AutoUpdateCheckRequested() of `requester`.
void autoCheck(QObject* parent, const QObject* requester);
// The check the user asked for, at once.
void verboseCheck(QObject* parent);

}  // namespace Update
