/*
 * Keeps the category check list, the done and not-done switches and the working selection list in
 * step. visible() answers for every task row from the indexes that reindex builds, so every change
 * to ticks or entries ends in reindex. visible() compares categories upper-cased A to Z, while the
 * selection and edit merges compare categoryKey values. Both lists are read and written as
 * category files in the data folder.
 */
#include "organise/TaskFilter.h"

#include "data/Categories.h"
#include "data/SettingsTable.h"
#include "data/Utility.h"

#include <algorithm>
#include <unordered_set>

namespace orvella {

bool TaskFilter::visible(const std::string& done, const std::string& category) const {
    // A task whose done cell is neither "Yes" nor "No" passes both switches.
    if (!showDone_ && done == "Yes")
        return false;
    if (!showNotDone_ && done == "No")
        return false;
    // With every entry ticked (or none listed) a matching entry and a missing one both show.
    if (tickedCount_ == entries_.size())
        return true;
    // Example: A ticked and B unticked. A task of category "a" finds A's tick and shows. A task of
    // "c" is unlisted and hidden, because tickedCount_ is 1, not 0.
    const auto first = firstTick_.find(upperAZ(category));
    if (first != firstTick_.end())
        return first->second;
    return tickedCount_ == 0;
}

bool TaskFilter::active() const {
    // tickedCount_ never exceeds the entry count, so "less than" means at least one entry is
    // unticked.
    return !showDone_ || !showNotDone_ || tickedCount_ < entries_.size();
}

void TaskFilter::setTicked(int index, bool ticked) {
    // at() throws std::out_of_range for a bad index before anything changes.
    entries_.at(static_cast<std::size_t>(index)).ticked = ticked;
    reindex();
}

void TaskFilter::tickAll(bool ticked) {
    for (FilterEntry& entry : entries_)
        entry.ticked = ticked;
    reindex();
}

void TaskFilter::filtersOff() {
    showDone_ = true;
    showNotDone_ = true;
    tickAll(true);
}

void TaskFilter::rebuildSelection() {
    selection_.clear();
    for (const FilterEntry& entry : entries_)
        if (entry.ticked)
            selection_.push_back(entry.text);
}

void TaskFilter::tickSelection() {
    // Lists of many thousands of categories: each text is folded once and looked up by hash.
    std::unordered_set<std::u32string> chosen;
    chosen.reserve(selection_.size());
    for (const std::string& text : selection_)
        chosen.insert(categoryKey(text));
    // Ticking only adds: entries already ticked stay ticked, so the result is the old ticks plus
    // the selection.
    for (FilterEntry& entry : entries_)
        if (!entry.ticked && chosen.contains(categoryKey(entry.text)))
            entry.ticked = true;
    reindex();
}

void TaskFilter::loadCategories(const std::string& dataFolder) {
    entries_.clear();
    const auto listed = readCategoryFile(joinPath(dataFolder, kCategoryFile));
    if (listed)
        for (const std::string& text : *listed)
            entries_.push_back({text, false});
    if (auto chosen = readCategoryFile(joinPath(dataFolder, kCategorySelectionFile)))
        selection_ = std::move(*chosen);
    else
        selection_ = listed.value_or(std::vector<std::string>());
    tickSelection();
}

void TaskFilter::reloadSelection(const std::string& dataFolder) {
    // Entries are not unticked first, so ticks from before the reload survive alongside those the
    // file names.
    if (auto chosen = readCategoryFile(joinPath(dataFolder, kCategorySelectionFile))) {
        selection_ = std::move(*chosen);
    } else {
        selection_.clear();
        for (const FilterEntry& entry : entries_)
            selection_.push_back(entry.text);
    }
    tickSelection();
}

void TaskFilter::saveSelection(const std::string& dataFolder) {
    rebuildSelection();
    writeCategoryFile(joinPath(dataFolder, kCategorySelectionFile), selection_);
}

void TaskFilter::UpdateFilterList(const std::vector<std::string>& edited,
                                  const std::vector<std::string>& deleted, const std::string& dataFolder) {
    // Each deleted text removes the first entry that matches it.
    std::unordered_map<std::u32string, std::size_t> toDelete;
    // Counting per key lets a text deleted twice remove two matching entries, the earliest first.
    for (const std::string& gone : deleted)
        ++toDelete[categoryKey(gone)];
    std::vector<FilterEntry> kept;
    kept.reserve(entries_.size());
    for (FilterEntry& entry : entries_) {
        const auto at = toDelete.find(categoryKey(entry.text));
        if (at != toDelete.end() && at->second > 0) {
            --at->second;
            continue;
        }
        kept.push_back(std::move(entry));
    }
    entries_ = std::move(kept);
    std::unordered_set<std::u32string> known;
    for (const FilterEntry& entry : entries_)
        known.insert(categoryKey(entry.text));
    // known holds every surviving key, so an edited text already in the list, or repeated in
    // edited, is added only once.
    for (const std::string& text : edited)
        if (known.insert(categoryKey(text)).second)
            entries_.push_back({text, true});
    reindex();
    // The selection file is written from the ticks, then the category file from every entry in
    // list order.
    saveSelection(dataFolder);
    std::vector<std::string> all;
    for (const FilterEntry& entry : entries_)
        all.push_back(entry.text);
    writeCategoryFile(joinPath(dataFolder, kCategoryFile), all);
}

void TaskFilter::readSwitches(const Settings& settings) {
    showNotDone_ = settings.read(keys::FilterNotDone);
    showDone_ = settings.read(keys::FilterDone);
}

void TaskFilter::writeSwitches(Settings& settings) const {
    settings.write(keys::FilterNotDone, showNotDone_);
    settings.write(keys::FilterDone, showDone_);
}

void TaskFilter::reindex() {
    firstTick_.clear();
    tickedCount_ = 0;
    for (const FilterEntry& entry : entries_) {
        // emplace leaves an existing key alone, so among texts that upper-case alike the first
        // entry's tick is the one visible() uses.
        firstTick_.emplace(upperAZ(entry.text), entry.ticked);
        tickedCount_ += entry.ticked;
    }
}

} // namespace orvella
