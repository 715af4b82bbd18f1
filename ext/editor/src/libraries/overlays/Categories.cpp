#include "overlays/Categories.h"

namespace Overlay {

const std::string FEATURED = "category_featured";
const std::string BASIC = "category_basic";
const std::string ARTISTIC = "category_artistic";
const std::string INTRO = "category_intro";
const std::string SHAPES_WITH_TEXT = "category_shapes_with_text";
const std::string MY_TITLES = "category_my_titles";
const std::string MY_TITLES_DESC = "my titles descr";
const std::string SKETCH = "category_sketch";
const std::string SHAPES = "category_shapes";
const std::string HIGHLIGHTERS = "category_highlighters";
const std::string COMICS = "category_comics";
const std::string SUMMER = "category_summer";
const std::string LOVE = "category_love";
const std::string EMOJI = "category_emoji";
const std::string TRAVEL = "category_travel";
const std::string MASKS = "category_masks";
const std::string OBJECTS = "category_objects";
const std::string BISINESS = "category_business";
const std::string EDUCATION = "category_education";

}  // namespace Overlay
