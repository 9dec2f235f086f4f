#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace orvella::test {

// The control of a form by its object name; a missing control fails the test that asks for
// it with its name rather than crashing on a null pointer.
template <typename W>
W& child(const QObject& form, const QString& name) {
    W* w = form.findChild<W*>(name);
    if (w == nullptr)
        throw std::runtime_error("no control " + name.toStdString());
    return *w;
}

template <typename W>
W& child(const QObject& form, const char* name) {
    return child<W>(form, QString::fromLatin1(name));
}

template <typename W>
W& child(const QObject& form, const std::string& name) {
    return child<W>(form, QString::fromStdString(name));
}

} // namespace orvella::test
