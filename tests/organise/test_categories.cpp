/*
 * Tests the category-list helpers as free functions: reading and writing the category file,
 * letter-case-blind comparison, lookup and sorting, the in-use check against a task store, the
 * text of the deletion message, and finding store categories that the list lacks. The tests share
 * no state. Each builds its own temporary folder or store table. storeWith gives a store whose
 * rows hold exactly the categories to check.
 */
#include "data/Categories.h"
#include "data/GridFile.h"
#include "data/TaskStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

// Makes one store row per category, in the given order, keyed from 45000 plus the row index and
// 101, with Done set to "No". Duplicates and blank categories are kept as rows of their own.
Table storeWith(const Lines& categories) {
    Table store = newStoreTable();
    for (const std::string& category : categories) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, makeStoreKey(45000 + r, 101));
        store.setCell(StoreCol::Category, r, category);
        store.setCell(StoreCol::Done, r, "No");
    }
    return store;
}

// CR LF, a lone LF and a lone CR each end a line, and a last line with no ending still counts.
// Blank lines, surrounding spaces and non-UTF-8 bytes come back unchanged. For example
// "a\nb\rc\r\n" gives three lines.
TEST(CategoryFile, LinesAreReadAsTheyAre) {
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {{"", {}},
                 {"Work\r\nHome\r\n", {"Work", "Home"}},
                 {"Work\r\n\r\nHome", {"Work", "", "Home"}},
                 {" Work \r\nWork\r\nWork\r\n", {" Work ", "Work", "Work"}},
                 {"a\nb\rc\r\n", {"a", "b", "c"}},
                 {"caf\xE9\r\n", {"caf\xE9"}}};
    test::TempFolder dir;
    for (const Case& c : cases) {
        dir.write(kCategoryFile, c.bytes);
        EXPECT_EQ(readCategoryFile(dir.file(kCategoryFile)), c.lines) << c.bytes;
    }
    // A file that was never written reads as nullopt rather than as an empty list, so "no file"
    // stays distinct from the empty file of the first case.
    EXPECT_EQ(readCategoryFile(dir.file(kCategorySelectionFile)), std::nullopt);
}

TEST(CategoryFile, EveryLineEndsInCrLf) {
    test::TempFolder dir;
    // Every line gets CR LF, the blank one and the last one included. An empty list writes an
    // empty file.
    writeCategoryFile(dir.file(kCategoryFile), {"Work", "", " Home"});
    EXPECT_EQ(dir.read(kCategoryFile), "Work\r\n\r\n Home\r\n");
    writeCategoryFile(dir.file(kCategoryFile), {});
    EXPECT_EQ(dir.read(kCategoryFile), "");
    // Writing into a folder that does not exist must throw GridFileError.
    EXPECT_THROW(writeCategoryFile(dir.file("absent/category.xxx"), {"Work"}), GridFileError);
}

// Case folding has to reach past ASCII in both UTF-8 and Windows-1252, and a Windows-1252 byte
// must equal its UTF-8 spelling. A leading space or an extra letter makes two names different.
TEST(CategoryText, ListLookUpsIgnoreLetterCase) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"Work", "wORK", true},
                 {"Work", "Works", false},
                 {"Work", " Work", false},
                 {"caf\xC3\xA9", "CAF\xC3\x89", true}, // UTF-8
                 {"caf\xE9", "CAF\xC9", true},         // Windows-1252
                 {"caf\xE9", "caf\xC3\xA9", true},     // the same text either way
                 {"\xD0\x94\xD0\xBE\xD0\xBC", "\xD0\xB4\xD0\x9E\xD0\x9C", true},
                 {"", "", true}};
    for (const Case& c : cases)
        EXPECT_EQ(sameCategoryText(c.a, c.b), c.same) << c.a << " / " << c.b;

    const Lines items = {"apple", "Banana", "cherry"};
    EXPECT_EQ(findCategory(items, "BANANA"), 1);
    EXPECT_EQ(findCategory(items, "date"), -1);
    // sortedPosition returns an insertion index under case-blind order. "Avocado" goes before
    // "Banana" at 1. "banana" ties with "Banana" and lands after it at 2. "Zucchini" goes past the
    // end at 3.
    EXPECT_EQ(sortedPosition(items, "Avocado"), 1);
    EXPECT_EQ(sortedPosition(items, "banana"), 2); // after its equal
    EXPECT_EQ(sortedPosition(items, "Zucchini"), 3);

    Lines mixed = {"work", "Home", "garden", "Work", "\xC3\x84pfel"};
    // std::sort is not stable, so the expected "Work" before "work" holds only if categoryLess
    // itself breaks case-blind ties rather than calling them equal.
    std::sort(mixed.begin(), mixed.end(), [](const auto& a, const auto& b) { return categoryLess(a, b); });
    EXPECT_EQ(mixed, (Lines{"garden", "Home", "Work", "work", "\xC3\x84pfel"}));
}

// Unlike sameCategoryText, the store check folds only ASCII letters. "CAF\xC3\xA9" matches the
// stored "caf\xC3\xA9" because only A-Z differ, while "CAF\xC3\x89" does not match. A trailing
// space, the empty name and an empty store never match.
TEST(IsCategoryInUse, UpperCasesAToZOnly) {
    const Table store = storeWith({"Work", "home", "caf\xC3\xA9"});
    struct Case {
        const char* category;
        bool inUse;
    } cases[] = {{"work", true},   {"HOME", true},        {"Garden", false},     {"", false},
                 {"Work ", false}, {"CAF\xC3\xA9", true}, {"CAF\xC3\x89", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsCategoryInUse(store, c.category), c.inUse) << c.category;
    EXPECT_FALSE(IsCategoryInUse(newStoreTable(), "Work"));
}

TEST(DeleteCheck, TheMessageNamesWhatIsInUseAndWhatCouldGo) {
    const Table store = storeWith({"Work", "Home"});
    // The candidates are split in their given order: those found in the store go to inUse and the
    // rest go to deletable.
    const DeleteCheck check = checkDeletable(store, {"Garden", "Home", "Shop", "Work"});
    EXPECT_EQ(check.inUse, (Lines{"Home", "Work"}));
    EXPECT_EQ(check.deletable, (Lines{"Garden", "Shop"}));

    // The message uses singular or plural wording, joins names with ", " inside quotes, and ends
    // the in-use sentence with a space. Any deletable part follows after two CRs. With nothing in
    // use the text is empty even if some entries could be deleted.
    struct Case {
        DeleteCheck check;
        std::string text;
    } cases[] = {
        {{{"Work"}, {}}, "The following category: \"Work\" is in use and cannot be deleted. "},
        {{{"Home", "Work"}, {}},
         "The following categories: \"Home, Work\" are in use and cannot be deleted. "},
        {{{"Work"}, {"Garden"}},
         "The following category: \"Work\" is in use and cannot be deleted. \r\r"
         "The following category may be deleted: \"Garden\". Try reselecting."},
        {{{"Home", "Work"}, {"Garden", "Shop"}},
         "The following categories: \"Home, Work\" are in use and cannot be deleted. \r\r"
         "The following categories may be deleted: \"Garden, Shop\". Try reselecting."},
        {{{}, {"Garden"}}, ""},
    };
    for (const Case& c : cases) {
        // Failures are labelled with the case's index, taken by pointer subtraction from the array
        // start.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(inUseMessage(c.check), c.text);
    }
}

TEST(Rebuild, AddsEachNewCategoryOfTheStoreOnceInStoreOrder) {
    const Table store = storeWith({"Work", "work", " \r\n", "", "Shop", "Garden", "shop", "Garden"});
    // Trace: "Work" and "work" match the listed "WORK", and the whitespace-only and empty
    // categories are skipped. "Shop" and "Garden" are added, while "shop" and the second "Garden"
    // are already taken. The result keeps store order and the first spelling seen.
    const Lines added = categoriesMissingFrom(store, {"WORK"});
    EXPECT_EQ(added, (Lines{"Shop", "Garden"}));
    // The report puts a space after the opening quote, before the first name.
    EXPECT_EQ(rebuildReport(added), "The following categories were added: \" Shop, Garden\".");
    EXPECT_TRUE(categoriesMissingFrom(store, {"Work", "Shop", "garden"}).empty());
    EXPECT_EQ(rebuildReport({}), "No existing categories were added.");
}

} // namespace
} // namespace orvella
