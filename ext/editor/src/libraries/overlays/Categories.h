#pragma once

#include <string>

// Category keys of the title, callout and sticker collections; each is the
// category's identifier and the translation key of its shown name.
namespace Overlay {

extern const std::string FEATURED;
extern const std::string BASIC;
extern const std::string ARTISTIC;
extern const std::string INTRO;
extern const std::string SHAPES_WITH_TEXT;
extern const std::string MY_TITLES;
// Description key of the user's own titles.
extern const std::string MY_TITLES_DESC;
extern const std::string SKETCH;
extern const std::string SHAPES;
extern const std::string HIGHLIGHTERS;
extern const std::string COMICS;
extern const std::string SUMMER;
extern const std::string LOVE;
extern const std::string EMOJI;
extern const std::string TRAVEL;
extern const std::string MASKS;
extern const std::string OBJECTS;
extern const std::string BISINESS;
extern const std::string EDUCATION;

}  // namespace Overlay
