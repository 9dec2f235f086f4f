/*
 * Provides the program's message boxes and its file, folder, font and colour dialogs on Qt
 * widgets, each modal over the active window. QtPrompter serves message, confirmation and input
 * boxes. QtDialogSeam wraps Qt's standard dialogs and modal execution. dialogs() returns whichever
 * seam is installed, the Qt one unless installDialogSeam put another in its place, and
 * installQtPrompter hands the Qt prompter to installPrompter.
 */
#include "platform/Prompts.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orvella {

namespace {

QWidget* activeParent() {
    // Null when none of the program's windows is active; the box then opens with no parent.
    return QApplication::activeWindow();
}

} // namespace

// Errors and warnings beep first. Message and Confirm keep the application's display name as
// caption and show no icon. Every kind has only an OK button.
void QtPrompter::showBox(BoxKind kind, const std::string& text) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = QApplication::applicationDisplayName();
    switch (kind) {
    case BoxKind::Error:
        QApplication::beep();
        icon = QMessageBox::Critical;
        caption = QStringLiteral("Error");
        break;
    case BoxKind::Warning:
        QApplication::beep();
        icon = QMessageBox::Warning;
        caption = QStringLiteral("Warning");
        break;
    case BoxKind::Information:
        icon = QMessageBox::Information;
        caption = QStringLiteral("Information");
        break;
    case BoxKind::Message:
    case BoxKind::Confirm:
        break;
    }
    QMessageBox box(icon, caption, toQt(text), QMessageBox::Ok, activeParent());
    box.exec();
}

bool QtPrompter::confirm(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), toQt(text), QMessageBox::NoButton,
                    activeParent());
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Escape, closing the box or No all return false; only a click on Yes returns true.
    return box.clickedButton() == yes;
}

std::optional<std::string> QtPrompter::inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(activeParent(), toQt(caption), toQt(prompt), QLineEdit::Normal,
                                               toQt(value), &ok);
    // Cancelling gives nullopt, while accepting an empty field gives an empty string.
    if (!ok)
        return std::nullopt;
    return fromQt(text);
}

QString QtDialogSeam::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QStringList QtDialogSeam::openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString QtDialogSeam::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString QtDialogSeam::folderName(QWidget* parent, const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

// Reads a font dialog's answer. When the chosen font matches the one first shown in family
// (ignoring case), size, bold, italic, underline and strike-out, initial comes back whole, keeping
// any attributes the comparison skips. When only the family matches, initial's spelling of it is
// kept: initial "arial" 10, shown "Arial" 10, chosen "Arial" 12 gives "arial" 12.
QFont fontFromDialog(const QFont& initial, const QFont& shown, const QFont& chosen) {
    const auto same = [](const QFont& a, const QFont& b) {
        return a.family().compare(b.family(), Qt::CaseInsensitive) == 0 && a.pointSize() == b.pointSize() &&
               a.bold() == b.bold() && a.italic() == b.italic() && a.underline() == b.underline() &&
               a.strikeOut() == b.strikeOut();
    };
    if (same(chosen, shown))
        return initial;
    QFont font = chosen;
    // When initial names no family, the chosen family stays.
    if (chosen.family().compare(shown.family(), Qt::CaseInsensitive) == 0 && !initial.family().isEmpty())
        font.setFamily(initial.family());
    return font;
}

std::optional<QFont> QtDialogSeam::font(QWidget* parent, const QFont& initial) {
    QFontDialog dialog(initial, parent);
    // Read before exec: this is the dialog's rendering of initial, which may differ from it.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fontFromDialog(initial, shown, dialog.selectedFont());
}

std::optional<QColor> QtDialogSeam::colour(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // An invalid colour is what getColor returns on cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

int QtDialogSeam::execModal(QDialog& dialog) {
    return dialog.exec();
}

namespace {
// The built-in seam and prompter live for the whole run; currentSeam always points at a seam.
QtDialogSeam realSeam;
DialogSeam* currentSeam = &realSeam;
QtPrompter realPrompter;
} // namespace

DialogSeam& dialogs() {
    return *currentSeam;
}

DialogSeam* installDialogSeam(DialogSeam* seam) {
    // Returns the seam that was replaced, or null when that was the built-in one. Passing null
    // restores the built-in seam: installing A gives null, then installing B gives A.
    DialogSeam* old = currentSeam == &realSeam ? nullptr : currentSeam;
    currentSeam = seam ? seam : &realSeam;
    return old;
}

void installQtPrompter() {
    installPrompter(&realPrompter);
}

} // namespace orvella
