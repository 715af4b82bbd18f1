#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Edits of a title's rich text by runs of uniform character format, so that
// relative changes (scale every size, recolour) keep what differs between
// runs; and small helpers around a title's text.

// The runs of uniform format that meet [start, end): run start -> length.
// Runs that only touch the range give zero-length entries, overwritten by a
// run starting at the same place. Empty unless 0 <= start < end <= the
// document's character count.
TITLELAYER_EXPORT QMap<int, int> SplitRange(QTextDocument* document, int start, int end);

// Calls `action` with a cursor selecting each run in turn, as one undo step.
// `action` must be set.
TITLELAYER_EXPORT void EditRanges(QTextDocument* document, const QMap<int, int>& ranges,
                                  const std::function<void(QTextCursor&)>& action);

// Every run of the document; on an empty document, the action once at its
// start (for text typed later).
TITLELAYER_EXPORT void EditAll(QTextDocument* document, const std::function<void(QTextCursor&)>& action);

// The runs of the cursor's selection, or of the whole document when nothing
// is selected. The cursor is not moved.
TITLELAYER_EXPORT void EditSelection(QTextDocument* document, QTextCursor& cursor,
                                     const std::function<void(QTextCursor&)>& action);

// Gives each paragraph the character format of its first character, inside
// the last undo step.
TITLELAYER_EXPORT void SyncFormats(QTextDocument* document);

TITLELAYER_EXPORT QString PlainTextFromHtml(const QString& html);

// The format of the document's first run, or of a cursor at its start when
// that run has no properties.
TITLELAYER_EXPORT QTextCharFormat ExtractDefaultFormat(QTextDocument& document);
