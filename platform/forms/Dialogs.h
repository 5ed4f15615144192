#pragma once
// Every blocking interaction of the program goes through this one service:
// message boxes, input boxes, the common dialogs, modal forms, pop-up menus and
// printing.  A program runs the real dialogs; a test installs an answerer
// (ScriptedDialogs) that records what was asked and answers without blocking.
// With no answerer on a platform without a screen (offscreen), a dialog raises
// an error instead of waiting for a user who is not there.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace forms {

class Form;
class Menu;

// MsgBox buttons, icons, default button and modality flags.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
              vbYesNo = 4, vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
              vbDefaultButton4 = 768;
constexpr int vbApplicationModal = 0, vbSystemModal = 4096, vbMsgBoxHelpButton = 16384,
              vbMsgBoxSetForeground = 65536, vbMsgBoxRight = 524288;
// MsgBox answers.
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

// The common dialog's flags that the dialogs honour and its cancel error.
constexpr long cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4,
               cdlOFNAllowMultiselect = 0x200, cdlOFNFileMustExist = 0x1000,
               cdlOFNPathMustExist = 0x800;
constexpr long cdlCancel = 32755;

// Printer: the printer dialog, starting on the printer named in fileName;
// PageSetup: the page set-up of the printer named in fileName.
enum class DialogKind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Colour, Font, Printer,
                        ModalForm, PopupMenu, PageSetup };

QString DialogKindName(DialogKind k);

struct DialogRequest {
    DialogKind kind = DialogKind::MsgBox;
    QString prompt;        // message, input prompt
    QString title;         // caption of the box or dialog
    int buttons = 0;       // MsgBox flags
    QString defaultText;   // InputBox default
    QString fileName;      // file dialogs: the name proposed; Printer, PageSetup: the printer
    QString initDir;
    QString filter;        // "Text files (*.txt)|*.txt|All files|*.*"
    int filterIndex = 1;
    long flags = 0;
    bool filterExtension = false;   // save: the file takes the chosen filter's extension
    QColor colour;
    QFont font;
    Form* form = nullptr;  // the owner (MsgBox, dialogs) or the modal form shown
    Menu* menu = nullptr;  // PopupMenu
    bool centred = false;  // MsgBox centred on its owner form
};

struct DialogAnswer {
    int button = vbOK;       // MsgBox code
    bool cancelled = false;  // InputBox, common dialogs, printing
    QString text;            // InputBox text, chosen file or folder, pop-up menu item name, printer
    QStringList files;       // multi-selection
    int filterIndex = 1;
    QColor colour;
    QFont font;
    int copies = 1;
    QString outputFile;      // Printer: the PDF file chosen in place of a printer ("" for a printer)
};

class Dialogs {
public:
    using Answerer = std::function<DialogAnswer(const DialogRequest&)>;
    // Installs the answerer that replaces the real dialogs (empty: real dialogs again).
    static void SetAnswerer(Answerer answerer);
    static bool HasAnswerer();
    // Asks: the answerer when installed, else the real dialog.
    static DialogAnswer Ask(const DialogRequest& request);

    // Shows a form modally and returns when it is hidden or unloaded.
    static void ShowModalForm(Form& form, Form* owner);
    // Pops up a menu over a form; raises the chosen item's Click.
    static void PopupMenu(Form& form, Menu& menu);
};

// While one stands: `before` runs before every box is put to the user (a
// message, a question, a file or printer dialog), `after` once it is
// answered; a screen's busy picture over its page goes for the box.
class WhileEachBox {
public:
    WhileEachBox(std::function<void(const DialogRequest&)> before, std::function<void()> after);
    ~WhileEachBox();
    WhileEachBox(const WhileEachBox&) = delete;
    WhileEachBox& operator=(const WhileEachBox&) = delete;

private:
    friend class Dialogs;
    std::function<void(const DialogRequest&)> m_before;
    std::function<void()> m_after;
};

// The printer dialog of a Printer request, open (not blocking) while `act`
// works it as a user would, with the mouse and the keys; the answer is what
// the dialog was left with, as the real dialog gives it (closed by act or
// not: cancelled).  A test's way to the real dialog.
DialogAnswer WorkPrinterDialog(const DialogRequest& request, const std::function<void(QDialog&)>& act);

// The original's MsgBox and InputBox.  An empty title gives the program's name.
// A file name chosen in a save dialog with that filter list ("Text (*.txt)|
// *.txt|...") and the entry at filterIndex (from 1) chosen: the name as typed
// when it ends in one of the entry's extensions (or the entry has none, as
// "*.*"), else the name with the entry's first extension added.
QString WithFilterExtension(const QString& fileName, const QString& filter, int filterIndex);

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
// The message box centred on its owner form (when the owner is visible).
int MsgBoxCenterOnForm(Form* owner, const QString& prompt, int buttons = vbOKOnly,
                       const QString& title = {});
// "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 Form* owner = nullptr);
// The folder chosen, "" when cancelled.
QString BrowseForFolder(const QString& title, const QString& startFolder = {}, Form* owner = nullptr);

// A test's answerer: a queue of answers given in order, recording every
// request.  A request met with an empty queue raises error 51 naming the
// dialog and its prompt, so that a test fails at once instead of hanging.
// Installs itself on construction and removes itself on destruction.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedDialogs& Answer(int msgBoxButton);              // a MsgBox answer
    ScriptedDialogs& AnswerText(const QString& text);       // InputBox text, file, folder, menu item
    ScriptedDialogs& Cancel();                              // InputBox / dialog cancelled
    ScriptedDialogs& AnswerWith(std::function<DialogAnswer(const DialogRequest&)> fn);
    // A modal form: `act` runs while it is "shown" (typically fills it in and
    // unloads or hides it).
    ScriptedDialogs& WhileModal(std::function<void(Form&)> act);
    // A printer dialog: the real one, worked by `act` (WorkPrinterDialog).
    ScriptedDialogs& InThePrinterDialog(std::function<void(QDialog&)> act);

    const std::vector<DialogRequest>& Asked() const { return m_asked; }
    const DialogRequest& LastAsked() const;
    int Pending() const { return static_cast<int>(m_queue.size()); }

private:
    DialogAnswer answer(const DialogRequest& r);
    std::deque<std::function<DialogAnswer(const DialogRequest&)>> m_queue;
    std::vector<DialogRequest> m_asked;
    Dialogs::Answerer m_previous;
};

} // namespace forms
