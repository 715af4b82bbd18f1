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
    QObject::connect(&timer_, &QTimer::timeout, [] {
        const bool released = malloc_trim(0) != 0;
        VLOG(1) << (released ? "Free heap given back to the system" : "No free heap to give back");
    });
    QObject::connect(tasks, SIGNAL(isIdle()), &timer_, SLOT(start()));
    QObject::connect(tasks, SIGNAL(isBusy()), &timer_, SLOT(stop()));
}
