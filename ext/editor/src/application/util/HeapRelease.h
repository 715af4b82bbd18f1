#pragma once

#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

// The program's use of the C heap. Blocks from 128 KiB up (decoded pictures,
// frame buffers) are mapped each on its own, so that freeing one gives it
// back to the system at once, and at most eight arenas serve the threads, so
// that memory freed by one thread serves the others. A few seconds after the
// task controller reports idle (the decoding, parsing and film strips that
// an open or an edit starts are done), the free pages left inside the
// arenas go back to the system too, unless it goes busy again; a thread of
// its own gives them back. Made and destroyed on the GUI thread.
class HeapRelease {
public:
    // Sets the heap's policy; called first thing, before threads start.
    static void configure();

    // `tasks` has the signals isBusy() and isIdle().
    explicit HeapRelease(QObject* tasks);

private:
    QThreadPool trimmer_;
    QTimer timer_;
};
