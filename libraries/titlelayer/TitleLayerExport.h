#pragma once

#include <QtCore/QtGlobal>

// Marks the classes that the title items library exports to its users.
#ifdef KORVEL_TITLELAYER_BUILD
#define TITLELAYER_EXPORT Q_DECL_EXPORT
#else
#define TITLELAYER_EXPORT Q_DECL_IMPORT
#endif
