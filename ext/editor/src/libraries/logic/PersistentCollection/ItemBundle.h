#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace EditorCollection {
template <class T>
class PersistentItem;
}

// Saved user items: one folder bundle per item with "version.xml",
// "config.xml" (the archive of the item's EditorCollection::PersistentItem)
// and the preview under "images/".
namespace Bundle {

// Reads the item saved in `folder`; on true `item` is a new PersistentItem
// that the caller owns together with its item object and preview (both
// new, owning their values). False, with `item` null, when the folder holds
// no item of kind T; a reading that fails is logged at WARNING.
// `downloadsFolder` replaces the placeholder in import locations.
template <class T>
bool load(const QString& folder, const QString& downloadsFolder, EditorCollection::PersistentItem<T>*& item);

// Writes `item` into `folder`, creating it when missing; false after
// logging at ERROR when a write fails (files written before stay).
template <class T>
bool store(const QString& folder, const EditorCollection::PersistentItem<T>* item);

// The item bundles (folders holding "version.xml") at or below `folder`:
// the folder itself when it is one, else those found below it, leaving
// symbolic links and hidden folders out. Empty for a missing folder.
QStringList findBundles(const QString& folder);

// Whether `folder` is an item bundle that a store made inside `root`: a
// real folder (no link on the way) strictly below `root`, holding a file
// "config.xml", a file "version.xml" and otherwise at most the folders
// "images" and "blob" with plain files in them.
bool isStoredBundle(const QString& folder, const QString& root);

// Deletes `folder` with everything in it; false for an empty path or when
// not everything could be deleted.
bool remove(const QString& folder);

}  // namespace Bundle
