#pragma once

class QWidget;

// Shows only the items of the running platform: the actions and menus
// below `root` whose "platformTag" names another platform ("win" or "mac")
// are hidden; an empty or missing tag belongs to every platform.
void applyPlatformTags(QWidget* root);
