#pragma once

namespace Export {

// Export quality; only the video bitrate depends on it.
enum Quality : int { Good = 0, Better = 1, Best = 2 };

}  // namespace Export
