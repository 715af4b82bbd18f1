#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Plays a stream backwards. The filter works back through the source in
// chunks and holds at most `cacheSize` frames or sample blocks at once.
class SettingsFilterReverse : public SettingsOf<SettingsFilterReverse> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterReverse";
    // The cache size taken for a value of 0 or less.
    static constexpr int DEFAULT_CACHE_SIZE = 32;

    SettingsFilterReverse(bool reverse, int cacheSize) : reverse(reverse), cacheSize(cacheSize) {}

    // False passes the stream unchanged.
    bool reverse;
    int cacheSize;
};

}  // namespace Korvel::Proc
