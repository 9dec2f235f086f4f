#pragma once

#include "data/TaskStore.h"

#include <string>
#include <utility>

namespace orvella::test {

// Hides the tasks of one category, as a category ticked off in the task filter does.
class HideCategory final : public TaskVisibility {
public:
    explicit HideCategory(std::string hidden) : hidden_(std::move(hidden)) {}
    bool visible(const std::string&, const std::string& category) const override {
        return category != hidden_;
    }
    bool active() const override { return true; }

private:
    std::string hidden_;
};

} // namespace orvella::test
