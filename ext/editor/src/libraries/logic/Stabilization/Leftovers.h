#pragma once

class QString;

// The files that the stabilizer creates and deletes again when its job ends:
// each is recorded in the settings before it is created and forgotten once
// it is gone, so that a run that stopped without ending its jobs leaves a
// list of exactly what it left behind. Any thread.
namespace Stabilization::Leftovers {

void record(const QString& path);
void forget(const QString& path);
// Deletes the recorded files that are still there, and the unfinished part
// files (Korvel::Core::PartFile) that no run holds in their folders, and
// forgets them all. Files that cannot be deleted are left.
void removeAll();

}  // namespace Stabilization::Leftovers
