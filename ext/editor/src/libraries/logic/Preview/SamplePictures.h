#pragma once

#include <string>
#include <vector>

namespace Preview {

// Paints the sample pictures that the item previews are shown on (800x450
// PNG files at the preview sample paths of the settings), each only when
// it is missing. Gives the paths that could not be written.
std::vector<std::string> writeSamplePictures();

}  // namespace Preview
