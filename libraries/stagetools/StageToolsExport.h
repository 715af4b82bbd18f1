#pragma once

#include <QtCore/QtGlobal>

// Marks the classes that the editing scene library exports to its users.
#ifdef KORVEL_STAGETOOLS_BUILD
#define STAGETOOLS_EXPORT Q_DECL_EXPORT
#else
#define STAGETOOLS_EXPORT Q_DECL_IMPORT
#endif
