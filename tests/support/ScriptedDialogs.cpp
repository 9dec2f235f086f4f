/*
 * Answers each kind of dialog request from its own first-in, first-out queue, so answers come back
 * in the order the test queued them. When a queue is empty the request gets an empty string, an
 * empty list, no font, no colour or a rejected form, and unanswered_ goes up by one. A test can
 * then check unanswered() to catch a prompt it did not script.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>

namespace orvella::test {

// The seam replaced here is kept and put back by the destructor, so instances nested on the stack
// restore in reverse order.
ScriptedDialogs::ScriptedDialogs() : previous_(installDialogSeam(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    installDialogSeam(previous_);
}

// Open, save and folder dialogs all draw on this one queue, so a test queues their names in the
// order the code under test asks for them.
QString ScriptedDialogs::nextFile() {
    if (files_.empty()) {
        ++unanswered_;
        return {};
    }
    QString name = files_.front();
    files_.pop_front();
    return name;
}

QString ScriptedDialogs::openFileName(QWidget*, const QString&, const QString&, const QString&) {
    return nextFile();
}

QStringList ScriptedDialogs::openFileNames(QWidget*, const QString&, const QString&, const QString&) {
    if (fileLists_.empty()) {
        ++unanswered_;
        return {};
    }
    QStringList names = fileLists_.front();
    fileLists_.pop_front();
    return names;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString&, const QString&, const QString&) {
    return nextFile();
}

QString ScriptedDialogs::folderName(QWidget*, const QString&, const QString&) {
    return nextFile();
}

std::optional<QFont> ScriptedDialogs::font(QWidget*, const QFont&) {
    if (fonts_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    auto f = fonts_.front();
    fonts_.pop_front();
    return f;
}

std::optional<QColor> ScriptedDialogs::colour(QWidget*, const QColor&) {
    if (colours_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    auto c = colours_.front();
    colours_.pop_front();
    return c;
}

int ScriptedDialogs::execModal(QDialog& dialog) {
    // The form's name is recorded before the queue is checked, so rejected, unscripted forms still
    // show up in modalForms().
    shown_.push_back(dialog.objectName());
    if (modal_.empty()) {
        ++unanswered_;
        return QDialog::Rejected;
    }
    ModalStep step = std::move(modal_.front());
    modal_.pop_front();
    const int result = step(dialog);
    // The step's code is also stored on the dialog, so code that reads the dialog's result()
    // afterwards sees the same value that was returned.
    dialog.setResult(result);
    return result;
}

} // namespace orvella::test
