#include "util/HeapRelease.h"

#include <glog/logging.h>

#include <malloc.h>

namespace {

constexpr int mappedFrom = 128 * 1024;
constexpr int arenas = 8;
// Longer than media outlive their last clip and idle decoders stay open.
constexpr int idleDelay = 6000;

}  // namespace

void HeapRelease::configure() {
    // A fixed threshold also stops glibc from raising it as mapped blocks
    // are freed, which would leave every later picture in the arenas.
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
    mallopt(M_ARENA_MAX, arenas);
}

HeapRelease::HeapRelease(QObject* tasks) {
    timer_.setSingleShot(true);
    timer_.setInterval(idleDelay);
    // Giving a large heap back takes tens of milliseconds: not on the GUI
    // thread. One trim at a time; the pool waits for the last as it goes.
    trimmer_.setMaxThreadCount(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        trimmer_.start([] {
            const bool released = malloc_trim(0) != 0;
            VLOG(1) << (released ? "Free heap given back to the system" : "No free heap to give back");
        });
    });
    QObject::connect(tasks, SIGNAL(isIdle()), &timer_, SLOT(start()));
    QObject::connect(tasks, SIGNAL(isBusy()), &timer_, SLOT(stop()));
}
