#pragma once

#include "settings/Settings.h"

#include <QtCore/QByteArray>

namespace Settings {

// The notification sounds, synthesized here: a rising two-note chime when
// an export finishes, a falling pair of low notes when it fails. Each is a
// short mono 16-bit PCM WAV file at 44100 Hz.
QByteArray notificationSound(Notifications notification);

// Writes both sounds at their notification files (`notificationFile`),
// making the folder. False when a file could not be written.
bool writeNotificationSounds();

}  // namespace Settings
