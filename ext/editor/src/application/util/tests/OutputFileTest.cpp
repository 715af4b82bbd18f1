// The export's file name: the preset's extension is added unless the name
// already ends with it.
#include <util/Export/OutputFile.h>

#include <gtest/gtest.h>

namespace {

TEST(ExportOutputFile, ThePresetsExtensionIsAddedOnce) {
    struct Case {
        const char* what;
        QString folder;
        QString name;
        QString extension;
        QString expected;
    };
    const Case cases[] = {
        {"a plain name", "/out", "film", "mp4", "/out/film.mp4"},
        {"the extension already there", "/out", "film.mp4", "mp4", "/out/film.mp4"},
        {"in another case", "/out", "film.MP4", "mp4", "/out/film.MP4"},
        {"a preset's extension in capitals", "/out", "film.mp4", "MP4", "/out/film.mp4"},
        {"another extension", "/out", "film.mkv", "mp4", "/out/film.mkv.mp4"},
        {"a name doubled already", "/out", "film.mp4.mp4", "mp4", "/out/film.mp4.mp4"},
        {"the extension without its dot", "/out", "filmmp4", "mp4", "/out/filmmp4.mp4"},
        {"nothing but the extension", "/out", ".mp4", "mp4", "/out/.mp4.mp4"},
        {"a folder with its separator", "/out/", "film", "mkv", "/out/film.mkv"},
        {"a folder to clean", "/out/./sub/..", "film.mkv", "mkv", "/out/film.mkv"},
        {"percent signs stay", "/out", "%1 film", "mp4", "/out/%1 film.mp4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Export::outputFilePath(c.folder, c.name, c.extension).toStdString(), c.expected.toStdString())
            << c.what;
}

}  // namespace
