#include "FilmMaker/AudioDescription.h"

#include <interface/Composition/Object.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Import/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <QtCore/QDir>

namespace FilmMaker {

SimpleAudioListModel::Description createDescription(const Timeline::Clip* clip) {
    SimpleAudioListModel::Description row;
    row.clip = clip;
    const Media::File* file = clip->file;
    const QString path = file && file->path ? QString(*file->path) : QString();
    row.name = clip->name ? QString(*clip->name) : QString();
    const QString nativePath = QDir::toNativeSeparators(path);
    for (const Import::Object* sample : EditorCollection::ItemFetcher<Import::Object>().fetchItems(
             EditorCollection::CollectionID::IMPORTS, "sample_music")) {
        if (!path.isEmpty() && QDir::toNativeSeparators(QString::fromStdString(sample->location)) == nativePath) {
            row.name = Translator::translate(sample->tag);
            break;
        }
    }
    row.state = SimpleAudioListModel::Description::Stopped;
    row.path = path;
    const bool usable = file && file->isOpened && !file->isFailed;
    row.duration = usable ? file->length : 0;
    row.position = 0;
    row.enabled = !clip->broken && file && file->composition && file->composition->audio;
    row.loading = false;
    return row;
}

}  // namespace FilmMaker
