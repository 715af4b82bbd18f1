#include "playbackcore/ThreadJobBase.h"

#include <utility>

namespace Korvel::Player {

ThreadJobBase::ThreadJobBase(std::string guid) : guid_(std::move(guid)) {}

void ThreadJobBase::Release() { delete this; }

const std::string& ThreadJobBase::GetGUID() const { return guid_; }

unsigned long ThreadJobBase::GetJobInstanceId() const { return instanceId_; }

void ThreadJobBase::SetJobInstanceId(unsigned long const& id) { instanceId_ = id; }

bool ThreadJobBase::CanBeReplaced(IThreadJob*) { return false; }

}  // namespace Korvel::Player
