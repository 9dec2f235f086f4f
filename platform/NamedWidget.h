#pragma once

#include <QString>

#include <utility>

namespace orvella {

// A new control of type W, built from `args` (the parent among them), with the object name
// `name` that tests and the form-placement store know it by.
template <typename W, typename... Args>
W* named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace orvella
