#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Export {

struct Preset;

// The export presets of the program, read once from the preset file and
// ordered by the order file. Presets are JSON:
//
//   {"presets": [{"id": "...", "tags": ["..."], "extension": "mp4", "container": "mp4",
//                 "video": {"codec": "h264", "bitrate": 4000000, "bitrateMode": "cbr_auto",
//                           "params": {"preset": "fast"}, "pixelFormat": 0,
//                           "resize": {"kind": 4, "fit": 3, "width": 1280, "height": 720},
//                           "frameRate": "30000/1001" | "original"},
//                 "audio": {"codec": "aac", "bitrate": 192000, "bitrateMode": "cbr_auto",
//                           "params": {}, "sampleRate": 44100 | "project",
//                           "layout": "stereo" | "project", "sampleFormat": "fltp"}}]}
//
// where "video" and "audio" are optional. The order file lists the tags in
// their order with the default preset of each:
//
//   {"tags": [{"tag": "...", "default": "..."}]}
//
// Tags that the order file does not list follow in the order of their first
// preset. A file that cannot be read or parsed leaves no presets and is
// logged; a preset that cannot be read is left out and logged.
class PresetStorage {
public:
    PresetStorage(const std::string& presetFile, const std::string& orderFile);
    ~PresetStorage();

    const std::vector<std::string>& tags() const;
    // The presets of a tag in file order.
    std::vector<const Preset*> presetsByTag(const std::string& tag) const;
    // The default preset's identifier of a tag; empty when the order file
    // names none.
    std::string defaultPreset(const std::string& tag) const;
    // Null when no preset has the identifier.
    const Preset* find(const std::string& id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Export
