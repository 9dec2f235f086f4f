/*
 * Checks how the font accepted in a font dialog is merged with the font the dialog was opened for.
 * fontFromDialog takes the stored font, the font the dialog displayed and the font the user
 * accepted. QtDialogSeam::font runs a real QFontDialog. The table test shows that the family comes
 * from the stored font unless the accepted family differs from the displayed one, while size, bold
 * and italic follow the accepted font. The seam test closes the modal dialog from a zero-delay
 * timer.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(FontFromDialog, AStoredFaceIsKeptUnlessAnotherFaceWasChosen) {
    struct Case {
        const char* name;
        const char* initial;
        const char* shown;
        const char* chosen;
        const char* expected;
    };
    // In the first two rows the displayed family differs from the stored one, which is the case of
    // a stored face the system lacks; accepting the displayed family must not overwrite the stored
    // one.
    const Case cases[] = {
        {"missing face, left alone", "Times New Roman", "DejaVu Sans", "DejaVu Sans", "Times New Roman"},
        {"missing face, another chosen", "Times New Roman", "DejaVu Sans", "DejaVu Serif", "DejaVu Serif"},
        {"installed face, left alone", "DejaVu Serif", "DejaVu Serif", "DejaVu Serif", "DejaVu Serif"},
        {"installed face, another chosen", "DejaVu Serif", "DejaVu Serif", "DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Size 14, bold and italic differ from the plain size-9 inputs, so the checks below show
        // these attributes come from the accepted font in every row.
        QFont chosen(QString::fromLatin1(c.chosen), 14);
        chosen.setBold(true);
        chosen.setItalic(true);
        // The arguments are, in order, the stored font, the font the dialog displayed and the font
        // the user accepted.
        const QFont font = fontFromDialog(QFont(QString::fromLatin1(c.initial), 9),
                                          QFont(QString::fromLatin1(c.shown), 9), chosen);
        EXPECT_EQ(font.family(), QString::fromLatin1(c.expected));
        EXPECT_EQ(font.pointSize(), 14);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
    }
    // OK with nothing changed gives back the stored font itself.
    QFont stored(QStringLiteral("Times New Roman"), 12);
    stored.setBold(true);
    const QFont standIn(QStringLiteral("DejaVu Sans"), 12);
    // The accepted font here is not bold, yet the result must be the bold stored font, so with no
    // change at all the stored attributes win, unlike in the loop rows.
    EXPECT_EQ(fontFromDialog(stored, standIn, standIn), stored);
}

TEST(QtDialogSeam, OkOnTheFontDialogKeepsAFaceThatIsNotInstalled) {
    const QString missing = QStringLiteral("Orvella Missing Face");
    // The test depends on this family being absent, since only then does the dialog open on a
    // different face.
    ASSERT_FALSE(QFontDatabase::families().contains(missing));
    QFont initial(missing, 13);
    initial.setBold(true);
    QString openedOn;
    int openedSize = 0;
    // With zero delay the lambda runs only after seam.font has entered the dialog's modal loop; it
    // records what the dialog opened on and accepts it unchanged.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        openedOn = dialog->currentFont().family();
        openedSize = dialog->currentFont().pointSize();
        dialog->accept();
    });
    QtDialogSeam seam;
    const std::optional<QFont> font = seam.font(nullptr, initial);
    ASSERT_TRUE(font);
    EXPECT_NE(openedOn, missing); // the dialog shows a stand-in face
    EXPECT_EQ(openedSize, 13);
    // Accepting unchanged still returns the absent family together with the stored size and bold.
    EXPECT_EQ(font->family(), missing);
    EXPECT_EQ(font->pointSize(), 13);
    EXPECT_TRUE(font->bold());
}

} // namespace
} // namespace orvella
