#pragma once

namespace Timeline {
class Clip;
class ClipTiming;
}  // namespace Timeline

// A clip's playing speed: its media length over the source length its timing
// gives it. Clips of unlimited duration (stills, titles) have none.
namespace ClipSpeed {

bool hasSpeed(const Timeline::Clip& clip, const Timeline::ClipTiming& timing);
// 1 where the clip has no speed.
double speedOf(const Timeline::Clip& clip, const Timeline::ClipTiming& timing);
// Sets the timing so that the same part of the media plays at `speed`;
// nothing where the clip has no speed.
void setSpeed(const Timeline::Clip& clip, Timeline::ClipTiming& timing, double speed);

}  // namespace ClipSpeed
