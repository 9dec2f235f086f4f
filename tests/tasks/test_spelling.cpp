/*
 * Checks how a note's text is split into words for spell checking, and how the next unknown word
 * is found from a given offset. wordsOf turns the returned spans back into strings so the cases
 * compare as text. Knows gives a fixed two-word dictionary, so which words are unknown is plain.
 */
#include "data/Spelling.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Each WordSpan holds a start offset and a length into text, so substr yields the word itself.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> out;
    for (const WordSpan& w : spellingWords(text))
        out.emplace_back(text.substr(w.start, w.length));
    return out;
}

TEST(Spelling, WordsOfANote) {
    // Punctuation and quotes around a word are dropped, but an inner apostrophe stays. Words
    // holding digits, such as 101 and A4, are left out. Escaped non-ASCII bytes stay inside their
    // word, and CR LF separates words.
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Call Bob, today!", {"Call", "Bob", "today"}},
        {"don't 'quote' it", {"don't", "quote", "it"}},
        {"room 101 and A4 paper", {"room", "and", "paper"}},
        {"caf\xC3\xA9\r\nna\xC3\xAFve", {"caf\xC3\xA9", "na\xC3\xAFve"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
}

class Knows final : public SpellDictionary {
public:
    // Only cat and sat are known, so each teh and mat in the test text is unknown.
    bool known(const std::string& word) const override { return word == "cat" || word == "sat"; }
    std::vector<std::string> suggest(const std::string&) const override { return {}; }
};

TEST(Spelling, TheNextUnknownWordSkipsIgnoredOnes) {
    const Knows dictionary;
    const std::string text = "cat teh sat teh mat";
    // From 0 the first teh is at {4, 3}. From 5, inside that word, the search skips to the second
    // teh at 12, so a word begun before the offset is not reported. Ignoring teh leaves mat at 16.
    // Ignoring both gives no result.
    EXPECT_EQ(nextMisspelled(text, 0, dictionary, {}), (WordSpan{4, 3}));
    EXPECT_EQ(nextMisspelled(text, 5, dictionary, {}), (WordSpan{12, 3}));
    EXPECT_EQ(nextMisspelled(text, 0, dictionary, {"teh"}), (WordSpan{16, 3}));
    EXPECT_FALSE(nextMisspelled(text, 0, dictionary, {"teh", "mat"}));
}

} // namespace
} // namespace orvella
