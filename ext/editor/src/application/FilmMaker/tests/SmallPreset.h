#pragma once

// An export preset small and quick enough for a test, at 25 fps.
inline const char* const SMALL_PRESET = R"({"presets": [
  {"id": "small", "tags": ["Test"], "extension": "mp4", "container": "mp4",
   "video": {"codec": "h264", "params": {"preset": "ultrafast"},
             "resize": {"kind": 4, "fit": 3, "width": 320, "height": 180}, "frameRate": "25/1"},
   "audio": {"codec": "aac", "bitrate": 128000, "sampleRate": 44100, "layout": "stereo"}}
]})";
