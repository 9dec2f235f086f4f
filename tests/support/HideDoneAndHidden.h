#pragma once

#include "data/TaskStore.h"

#include <string>

namespace orvella::test {

// A filter that hides done tasks and the category "Hidden".
class HideDoneAndHidden final : public TaskVisibility {
public:
    bool visible(const std::string& done, const std::string& category) const override {
        return done != "Yes" && category != "Hidden";
    }
    bool active() const override { return true; }
};

} // namespace orvella::test
