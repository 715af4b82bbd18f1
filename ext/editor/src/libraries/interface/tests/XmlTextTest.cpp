// Comparing texts in place a word at a time against comparing them byte
// by byte, for every length up to three words and a difference anywhere.
#include <interface/Serialize/XmlText.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Serialize::XmlText::sameText;

TEST(XmlTextTest, SameTextTellsWhatComparingByteByByteTells) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (std::size_t size = 0; size <= 24; ++size) {
        SCOPED_TRACE(size);
        const std::string text = letters.substr(0, size);
        const std::string copy = text;
        EXPECT_TRUE(sameText(text, copy));
        for (std::size_t at = 0; at < size; ++at) {
            std::string changed = text;
            changed[at] = char(changed[at] ^ 0x20);
            EXPECT_EQ(sameText(text, changed), std::string_view(text) == changed) << "differs at " << at;
            EXPECT_FALSE(sameText(changed, text)) << "differs at " << at;
        }
        // A text one letter on differs in every byte; a shorter one only in length.
        EXPECT_EQ(sameText(text, letters.substr(1, size)), size == 0);
        if (size > 0) {
            EXPECT_FALSE(sameText(text, text.substr(0, size - 1)));
        }
    }
}

}  // namespace
