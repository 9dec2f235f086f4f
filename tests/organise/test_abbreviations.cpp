/*
 * Tests abbreviation expansion during typing and the abbreviation file. One helper builds a list
 * that holds the header row and then one appended row per code. Another replays keystrokes into a
 * note: whenever triggersExpansion accepts a key, it asks expandAbbreviation about the end of the
 * note and replaces from the returned start before the key goes in. The case table covers capitals
 * at a sentence start, whole-word matching, the first of two duplicate codes winning, and empty
 * codes and texts. The file test uses a TempFolder.
 */
#include "organise/Abbreviations.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace orvella {
namespace {

Table listOf(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Table t = newAbbreviationTable();
    // Cutting the table to the header row makes the given pairs start at row 1, whatever rows
    // newAbbreviationTable begins with.
    t.setRowCount(1);
    for (const auto& [code, text] : rows) {
        const int r = t.appendRow();
        t.setCell(AbbrevCol::Code, r, code);
        t.setCell(AbbrevCol::Text, r, text);
    }
    return t;
}

// The note after typing `typed` at the end of `before` (each character as a key, the
// expansion running before a character goes in).
std::string typeInto(std::string note, std::string_view typed, const Table& list) {
    for (char c : typed) {
        // Backspace only removes the last byte and never triggers expansion, as in "tyy\b "
        // becoming "thank you ".
        if (c == '\b') {
            if (!note.empty())
                note.pop_back();
            continue;
        }
        // The expansion replaces everything from its start to the end of the note, and only then
        // is the key added, so "ty " ends as the text followed by the blank. Enter goes in as CR
        // LF, like the note's other breaks.
        if (triggersExpansion(static_cast<unsigned char>(c)))
            if (const auto e = expandAbbreviation(note, note.size(), list))
                note.replace(e->start, note.size() - e->start, e->text);
        note += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return note;
}

TEST(Abbreviations, ExpandWhileTyping) {
    // The second "ty" row exists only to show that the first row wins, and "em" has an empty text
    // to show that nothing then expands.
    const Table list = listOf({{"ty", "thank you"},
                               {"brb", "be right back"},
                               {"em", ""},
                               {"ty", "shadowed"},
                               {"Mt", "meeting"},
                               {"x", "Exact Case"}});
    // Only blanks split words: after "a \t" the word is "\tty", so nothing matches. After a line
    // break or ". " the text is capitalised, but after ", " or a leading blank it is not.
    struct Case {
        const char* what;
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        {"at the start of the note", "", "ty ", "Thank you "},
        {"after a word and a blank", "Hi ", "ty ", "Hi thank you "},
        {"codes compare with their case", "", "TY ", "TY "},
        {"the whole word must match", "", "xty ", "xty "},
        {"after a line break", "Hi\r\n", "ty ", "Hi\r\nThank you "},
        {"after a full stop and a blank", "Done. ", "ty ", "Done. Thank you "},
        {"after a comma and a blank", "Well, ", "ty ", "Well, thank you "},
        {"Enter expands", "Hi ", "ty\n", "Hi thank you\r\n"},
        {"punctuation expands, then goes in", "Hi ", "brb!", "Hi be right back!"},
        {"a comma expands too", "Hi ", "ty,", "Hi thank you,"},
        {"letters never expand", "Hi ", "tyx", "Hi tyx"},
        {"digits never expand", "Hi ", "ty1", "Hi ty1"},
        {"backspace never expands", "Hi ", "tyy\b ", "Hi thank you "},
        {"an empty text expands nothing", "Hi ", "em ", "Hi em "},
        {"the first row wins", "", "ty.", "Thank you."},
        {"only a to z are raised", "", "x ", "Exact Case "},
        {"a word after a tab reaches back to the blank", "a \t", "ty ", "a \tty "},
        {"the word is only what follows the last blank", "say ty", " ", "say thank you "},
        {"after an empty first line", "\r\n", "ty ", "\r\nThank you "},
        {"after a one-letter first line", "A\r\n", "ty ", "A\r\nThank you "},
        {"after one blank at the start", " ", "ty ", " thank you "},
        {"after a short word and a blank", "I ", "ty ", "I thank you "},
        {"a capital code keeps its own text", "so ", "Mt ", "so meeting "},
        {"two blanks do not expand the empty word", "ty ", " ", "ty  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typeInto(c.before, c.typed, list), c.after);
    }
}

TEST(Abbreviations, AnEmptyCodeNeverExpands) {
    const Table list = listOf({{"", "surprise"}});
    // An empty code would otherwise match the empty word after a blank.
    EXPECT_EQ(expandAbbreviation("a ", 2, list), std::nullopt);
    EXPECT_EQ(expandAbbreviation("", 0, list), std::nullopt);
}

TEST(Abbreviations, ExpansionReplacesFromTheWordStart) {
    const Table list = listOf({{"ty", "thank you"}});
    // Cursor 5 stands just after "ty" in "Hi ty there", and start 3 is where "ty" begins. A cursor
    // past the end of the text gives no expansion.
    EXPECT_EQ(expandAbbreviation("Hi ty there", 5, list), (AbbreviationExpansion{3, "thank you"}));
    EXPECT_EQ(expandAbbreviation("Hi ty", 9, list), std::nullopt);
}

TEST(AbbreviationFile, MissingFileMeansNoAbbreviationsAndReloadTakesExactlyTheFile) {
    test::TempFolder folder;
    // A missing file gives a list with only the header row.
    EXPECT_EQ(loadAbbreviationFile(folder.path()).rowCount(), 1);
    const Table two = listOf({{"ty", "thank you"}, {"brb", "be right back"}});
    saveAbbreviationFile(two, folder.path());
    EXPECT_EQ(loadAbbreviationFile(folder.path()), two);
    // Saving one entry over two leaves only the header and "ok", so no row of the old file
    // survives.
    saveAbbreviationFile(listOf({{"ok", "okay"}}), folder.path());
    const Table one = loadAbbreviationFile(folder.path());
    ASSERT_EQ(one.rowCount(), 2);
    EXPECT_EQ(one.cell(AbbrevCol::Code, 1), "ok");
}

} // namespace
} // namespace orvella
