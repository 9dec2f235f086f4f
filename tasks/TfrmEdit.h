#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Spelling.h"
#include "tasks/EditResult.h"
#include "tasks/TaskFields.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

namespace orvella {

class Settings;
class TpopMemo;

// The edit dialog "Edit Task": one task's fields on the task panel and, on the completion
// panel, the notes and date recorded when it is completed. It changes no task itself: it
// returns an edit result (accepted, completed, rescheduled or repeated), which its caller
// hands to the task book.
class TfrmEdit : public QDialog {
    Q_OBJECT

public:
    // What the dialog works with; all of it outlives the dialog.
    struct Environment {
        const Clock& clock;
        const FormatSettings& formats;
        std::string dataFolder;
        int selectedDate = 0;
        std::string defaultCategory;
        // The category editor over "category.xxx", opened on the given category; true when it
        // was confirmed, with the category then the one entry left selected (if exactly one).
        std::function<bool(std::string& category)> editCategories;
        // The spelling dictionary; the spelling buttons are hidden without one.
        const SpellDictionary* speller = nullptr;
    };

    explicit TfrmEdit(Environment env, QWidget* parent = nullptr);

    // Inputs the caller sets before showing.
    bool existingTask = false;
    bool dateTask = false;
    bool completeOnShow = false;
    std::string originText;

    // The heading; "PAST " and red for a day gone by.
    void setTitle(const std::string& text, bool past);
    // The headings and memos look like the main window's day heading and notes box.
    // The headings take the day heading's font, colour and shadow depth; the notes the grid font.
    void setLooks(const QFont& titleFont, const QPalette& titlePalette, int titleShadow,
                  const QFont& memoFont);
    // An existing task's cells; the Time cell is read with timeOrNow.
    void setTask(const TaskFields& task);
    // Time and alarm mean nothing for a to-do task or a done one.
    void hideTimeFields();
    void setCompleteEnabled(bool enabled);
    // The fields as the grids keep them (Time as the short time format writes it).
    TaskFields task() const;
    // What the dialog asks for; Cancelled until it closes with OK.
    const EditResult& result() const { return result_; }
    std::vector<std::string> categories() const;

    // Shows the dialog modally through the dialog seam, after the showing step.
    int showModal();
    void FormShow();

    void btOKClick();
    void btCompleteClick();
    void btOK2Click();
    void btCancel2Click();
    void btOriginClick();
    void btTodayClick();
    void btRescheduleClick();
    void btTimeClick();
    void btCategoryClick();
    void Repeat1Click();
    void Repeatannuallyfor10years1Click();
    void memMainChange();
    // The abbreviation list's dialog for the "A&bbrev" buttons, which show once it is set;
    // `confirmDeletes` is the option "Confirm".
    void setAbbreviationList(Settings& settings, bool confirmDeletes);
    // Either "A&bbrev" button: the dialog, then both notes fields read the list again and the
    // one beside the button gets the focus.
    void btAbbrev1Click(TpopMemo* beside);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    bool notesBlank();
    void loadCategories();
    void saveCategories();
    // The fields as a repeat stores them: the long time format, Done "No".
    Task storeFields() const;
    void finish(EditResult::Kind kind);
    double timeValue() const;

    Environment env_;
    EditResult result_;

    QWidget* pnlMain = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblTime = nullptr;
    QTimeEdit* dtTime = nullptr;
    QToolButton* btTime = nullptr;
    QLabel* lblCategory = nullptr;
    QComboBox* cbCategory = nullptr;
    QToolButton* btCategory = nullptr;
    QCheckBox* cbAlarm = nullptr;
    QCheckBox* cbDone = nullptr;
    QLabel* lblComplete = nullptr;
    QLabel* lblNotes = nullptr;
    TpopMemo* memMain = nullptr;
    QPushButton* btAbbrev1 = nullptr;
    QPushButton* btSpell1 = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btComplete = nullptr;
    QPushButton* btReschedule = nullptr;
    QPushButton* btRepeat = nullptr;
    QMenu* popRepeat = nullptr;
    QAction* Repeat1 = nullptr;
    QAction* Repeatannuallyfor10years1 = nullptr;

    QWidget* pnlComplete = nullptr;
    QLabel* EsLabel1 = nullptr;
    QLabel* lblCompNotes = nullptr;
    TpopMemo* memComplete = nullptr;
    QLabel* lblCompDate = nullptr;
    QDateEdit* dtComplete = nullptr;
    QPushButton* btOrigin = nullptr;
    QPushButton* btToday = nullptr;
    QPushButton* btAbbrev2 = nullptr;
    QPushButton* btSpell2 = nullptr;
    Settings* abbreviationSettings_ = nullptr;
    bool confirmDeletes_ = false;
    QPushButton* btOK2 = nullptr;
    QPushButton* btCancel2 = nullptr;
};

} // namespace orvella
