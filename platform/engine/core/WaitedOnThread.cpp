#include "engine/core/WaitedOnThread.h"

namespace Korvel {

namespace {

thread_local int marks = 0;

}  // namespace

WaitedOnThread::WaitedOnThread() { ++marks; }

WaitedOnThread::~WaitedOnThread() { --marks; }

bool WaitedOnThread::IsCurrent() { return marks > 0; }

}  // namespace Korvel
