/*
 * Turns each MsgBox, InputBox or folder call into a DialogRequest and passes it through
 * Dialogs::Ask, which gives it to the installed answerer or else to a real Qt dialog. Modal forms
 * and pop-up menus look up the answerer themselves, so the WhileEachBox hooks, which Ask runs, do
 * not run for them. The answerer and the list of hooks are statics shared by the whole program.
 * ScriptedDialogs swaps its own answerer in and puts the previous one back when it ends, so nested
 * ones have to end in reverse order.
 */
#include "platform/forms/Dialogs.h"

#include "platform/forms/DialogViews.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace forms {

namespace {
// Returned by reference, so SetAnswerer and ScriptedDialogs assign straight into the one static.
// An empty function stands for the real dialogs.
Dialogs::Answerer& answerer()
{
    static Dialogs::Answerer a;
    return a;
}

QString programName()
{
    const QString n = QCoreApplication::applicationName();
    return n.isEmpty() ? QStringLiteral("Xavora") : n;
}

// Windows on these two Qt platforms are never seen, so a dialog run there would wait for a click
// that cannot come. Callers look for an answerer first and raise an error only without one.
bool screenless()
{
    const QString p = QGuiApplication::platformName();
    return p == u"offscreen" || p == u"minimal";
}

// "Text (*.txt)|*.txt|All|*.*" -> "Text (*.txt) (*.txt);;All (*.*)"
QString qtFilter(const QString& filter)
{
    // Labels and patterns alternate, so the loop goes in steps of two; a last label with no
    // pattern is dropped, and an empty filter gives an empty string. Qt separates patterns by
    // spaces: "Pictures|*.bmp;*.gif" becomes "Pictures (*.bmp *.gif)".
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // Both values go in by one arg call, so a "%2" inside a label stays text and is not filled
        // in.
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

// A save dialog whose file takes the chosen filter's extension before the
// dialog asks about overwriting it.
class SaveFileDialog : public QFileDialog {
public:
    // The filter is kept in its "|" form too, because WithFilterExtension reads that form and not
    // Qt's.
    SaveFileDialog(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                   const QString& vbFilter)
        : QFileDialog(parent, title, dir, filter), m_filter(vbFilter)
    {
    }
    // The name has to be changed before the base accept runs, since that is where the overwrite
    // question is asked. Changed afterwards, the question would concern a file other than the one
    // written.
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            // Qt counts filters from 0 and WithFilterExtension from 1. A filter that is not found
            // gives -1 + 1 = 0, for which the name comes back unchanged.
            const int index = static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
            const QString named = WithFilterExtension(files.front(), m_filter, index);
            if (named != files.front()) selectFile(named);
        }
        QFileDialog::accept();
    }

private:
    QString m_filter;
};

DialogAnswer realMsgBox(const DialogRequest& r)
{
    const std::unique_ptr<QMessageBox> shown = MakeMessageBox(r);
    QMessageBox& box = *shown;
    // Pairs Qt's button with the code the caller expects; the order in the set also decides which
    // one is the default and which answers a closed box.
    struct B { QMessageBox::StandardButton qt; int vb; };
    std::vector<B> set;
    // The low three bits choose the button set; values without a case, such as 6 and 7, show OK
    // alone.
    switch (r.buttons & 7) {
    case vbOKCancel: set = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        set = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: set = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: set = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const B& b : set)
        buttons |= b.qt;
    box.setStandardButtons(buttons);
    // Bits 8 and 9 hold the default button counted from 0. For vbYesNo + vbDefaultButton2, 4 + 256
    // = 260: 260 & 7 is 4 (Yes, No) and 260 >> 8 is 1, so No is the default. An index beyond the
    // set leaves the choice to Qt.
    const std::size_t def = static_cast<std::size_t>((r.buttons >> 8) & 3);
    if (def < set.size())
        box.setDefaultButton(set[def].qt);
    if (r.buttons & vbSystemModal)
        box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    DialogAnswer a;
    const auto clicked = box.standardButton(box.clickedButton());
    a.button = set.back().vb;   // closing the box answers its last button (Cancel / No / OK)
    for (const B& b : set)
        if (b.qt == clicked)
            a.button = b.vb;
    return a;
}

// A dialog sized by what it shows, as the program's own dialogs are fixed:
// the window manager gives it no resize handle (a stray edge under its
// frame), and it still grows when it shows more (the print dialog's options).
void SizedByItsContents(QDialog& d)
{
    d.setSizeGripEnabled(false);
    if (QLayout* layout = d.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The printer dialog, starting on the printer proposed; run by `act` when
// given, else by the user.  A printer chosen gives its name, "Print to File"
// its file.
DialogAnswer printerDialog(const DialogRequest& r, const std::function<void(QDialog&)>& act)
{
    // The file printed to last, proposed again until a printer is chosen
    // (or its folder has gone).
    static QString lastOutputFile;
    // Lives on the stack and is declared before the dialog, which works on it through a pointer
    // and so must be destroyed first.
    QPrinter printer;
    if (!r.fileName.isEmpty())
        printer.setPrinterName(r.fileName);
    // Set after the printer name, so that the remembered file is what the dialog starts on when
    // both are given.
    if (!lastOutputFile.isEmpty() && QFileInfo(lastOutputFile).absoluteDir().exists())
        printer.setOutputFileName(lastOutputFile);
    QPrintDialog d(&printer, r.form);
    SizedByItsContents(d);
    if (!r.title.isEmpty())
        d.setWindowTitle(r.title);
    bool accepted = false;
    if (act) {
        // open() returns at once, which lets `act` work the dialog while it is visible. If `act`
        // leaves it open it is rejected, so the result below is settled either way.
        d.open();
        act(d);
        if (d.isVisible())
            d.reject();
        accepted = d.result() == QDialog::Accepted;
    } else {
        accepted = d.exec() == QDialog::Accepted;
    }
    DialogAnswer a;
    a.cancelled = !accepted;
    // The output format tells a file from a printer, and only one of outputFile and text is
    // filled. Both branches also run after a cancel, so callers must look at `cancelled` and not
    // at an empty text.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        a.outputFile = printer.outputFileName();
    else
        a.text = printer.printerName();
    a.copies = printer.copyCount();
    // Only an accepted dialog changes what is remembered. Accepting a real printer leaves
    // outputFile empty, which forgets the earlier file.
    if (accepted)
        lastOutputFile = a.outputFile;
    return a;
}

// Runs the Qt dialog for the kind and blocks until it closes. Qt reports a cancel differently for
// each kind (a result code, an empty name, an invalid colour, a flag), and each case turns that
// into `cancelled`.
DialogAnswer realDialog(const DialogRequest& r)
{
    DialogAnswer a;
    QWidget* parent = r.form;
    switch (r.kind) {
    case DialogKind::MsgBox:
        return realMsgBox(r);
    case DialogKind::InputBox: {
        const std::unique_ptr<QInputDialog> box = MakeInputBox(r);
        const bool ok = box->exec() == QDialog::Accepted;
        a.text = ok ? box->textValue() : QString();
        a.cancelled = !ok;
        return a;
    }
    case DialogKind::OpenFile:
    case DialogKind::SaveFile: {
        // Qt takes the folder and the proposed name as one path: "/data" and "a.txt" give
        // "/data/a.txt". Without a folder the name goes alone.
        QString dir = r.initDir;
        if (!r.fileName.isEmpty())
            dir = dir.isEmpty() ? r.fileName : dir + QLatin1Char('/') + r.fileName;
        // Split again into single entries so that a filter can be found by its position, on the
        // way in and on the way out. An index outside 1 to the size selects nothing.
        const QStringList filters = qtFilter(r.filter).split(QStringLiteral(";;"));
        QString selected = r.filterIndex >= 1 && r.filterIndex <= filters.size()
                               ? filters[r.filterIndex - 1] : QString();
        QFileDialog::Options opts;
        // Qt asks before overwriting unless told not to, while here the question is wanted only
        // when the flag is set, so the test is reversed.
        if (!(r.flags & cdlOFNOverwritePrompt))
            opts |= QFileDialog::DontConfirmOverwrite;
        if (r.kind == DialogKind::OpenFile && (r.flags & cdlOFNAllowMultiselect)) {
            a.files = QFileDialog::getOpenFileNames(parent, r.title, dir, qtFilter(r.filter), &selected, opts);
            // value(0) gives an empty string for an empty list, so a cancelled multiple choice is
            // recognised below like a single one.
            a.text = a.files.value(0);
        } else if (r.kind == DialogKind::OpenFile) {
            a.text = QFileDialog::getOpenFileName(parent, r.title, dir, qtFilter(r.filter), &selected, opts);
        } else if (r.filterExtension) {
            SaveFileDialog box(parent, r.title, dir, qtFilter(r.filter), r.filter);
            box.setAcceptMode(QFileDialog::AcceptSave);
            // A native dialog would not go through the accept() override, and the extension would
            // not be added, so Qt's own dialog is required here.
            box.setOptions(opts | QFileDialog::DontUseNativeDialog);
            if (!selected.isEmpty()) box.selectNameFilter(selected);
            if (box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty()) {
                a.text = box.selectedFiles().front();
                selected = box.selectedNameFilter();
            }
        } else {
            a.text = QFileDialog::getSaveFileName(parent, r.title, dir, qtFilter(r.filter), &selected, opts);
        }
        // Counted from 1 like the request's index; 0 means the selected filter is not in the list.
        a.filterIndex = static_cast<int>(filters.indexOf(selected)) + 1;
        a.cancelled = a.text.isEmpty();
        return a;
    }
    case DialogKind::Folder:
        a.text = QFileDialog::getExistingDirectory(parent, r.title, r.initDir);
        a.cancelled = a.text.isEmpty();
        return a;
    case DialogKind::Colour:
        a.colour = QColorDialog::getColor(r.colour, parent, r.title);
        a.cancelled = !a.colour.isValid();
        return a;
    case DialogKind::Font: {
        bool ok = false;
        // On a cancel getFont still returns a font, the initial one, so only `ok` tells the two
        // apart.
        a.font = QFontDialog::getFont(&ok, r.font, parent, r.title);
        a.cancelled = !ok;
        return a;
    }
    case DialogKind::PageSetup: {
        QPrinter printer;
        if (!r.fileName.isEmpty()) printer.setPrinterName(r.fileName);
        QPageSetupDialog d(&printer, parent);
        if (!r.title.isEmpty()) d.setWindowTitle(r.title);
        SizedByItsContents(d);
        a.cancelled = d.exec() != QDialog::Accepted;
        a.text = printer.printerName();
        return a;
    }
    case DialogKind::Printer:
        return printerDialog(r, nullptr);
    // These two have their own functions in Dialogs. Sent through here they show nothing and get
    // the default answer.
    case DialogKind::ModalForm:
    case DialogKind::PopupMenu:
        break;
    }
    return a;
}

// Ends the event loop of ShowModalForm when the form is hidden. It holds the loop by reference, so
// it must not outlive it, and it returns false so that the form still receives the event.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }
private:
    QEventLoop& m_loop;
};
} // namespace

// Names the request in the error texts raised when nothing can answer it.
QString DialogKindName(DialogKind k)
{
    switch (k) {
    case DialogKind::MsgBox: return QStringLiteral("MsgBox");
    case DialogKind::InputBox: return QStringLiteral("InputBox");
    case DialogKind::OpenFile: return QStringLiteral("ShowOpen");
    case DialogKind::SaveFile: return QStringLiteral("ShowSave");
    case DialogKind::Folder: return QStringLiteral("BrowseForFolder");
    case DialogKind::Colour: return QStringLiteral("ShowColor");
    case DialogKind::Font: return QStringLiteral("ShowFont");
    case DialogKind::Printer: return QStringLiteral("ShowPrinter");
    case DialogKind::ModalForm: return QStringLiteral("Show vbModal");
    case DialogKind::PopupMenu: return QStringLiteral("PopupMenu");
    case DialogKind::PageSetup: return QStringLiteral("PageSetup");
    }
    return {};
}

void Dialogs::SetAnswerer(Answerer a) { answerer() = std::move(a); }
bool Dialogs::HasAnswerer() { return static_cast<bool>(answerer()); }

namespace {
// Holds plain pointers in order of construction and owns none of them; each object removes itself
// in its destructor, so they may end in any order.
std::vector<WhileEachBox*>& whileEachBox()
{
    static std::vector<WhileEachBox*> list;
    return list;
}
} // namespace

WhileEachBox::WhileEachBox(std::function<void(const DialogRequest&)> before, std::function<void()> after)
    : m_before(std::move(before)), m_after(std::move(after))
{
    whileEachBox().push_back(this);
}

WhileEachBox::~WhileEachBox()
{
    auto& list = whileEachBox();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

DialogAnswer Dialogs::Ask(const DialogRequest& request)
{
    // A copy, so that one constructed while the box is up changes nothing here: it gets no `after`
    // without having had its `before`.
    const std::vector<WhileEachBox*> standing = whileEachBox();
    for (WhileEachBox* w : standing)
        if (w->m_before) w->m_before(request);
    // A destructor, so the `after` calls are made on a normal return and when an exception leaves
    // Ask. Each pointer is looked up in the current list before it is used, because its object may
    // have ended while the box was up.
    struct After {
        const std::vector<WhileEachBox*>& standing;
        ~After()
        {
            const auto& now = whileEachBox();
            for (WhileEachBox* w : standing)
                if (std::find(now.begin(), now.end(), w) != now.end() && w->m_after) w->m_after();
        }
    } after{standing};
    if (answerer())
        return answerer()(request);
    if (screenless())
        vb::Raise(51, QStringLiteral("Dialogs"),
                  QStringLiteral("%1 \"%2\" asked with no screen and no answerer")
                      .arg(DialogKindName(request.kind), request.prompt.isEmpty() ? request.title : request.prompt));
    return realDialog(request);
}

// Blocks until the form is hidden, without a modal call on the form itself: the form is shown
// modeless, made application modal, and a local event loop runs. With an answerer there is no
// loop, and the answerer's return ends the showing.
void Dialogs::ShowModalForm(Form& form, Form* owner)
{
    // A form that does not load is not shown, and the caller gets no other sign of it.
    if (!form.doLoad())
        return;
    if (owner)
        form.setOwner(owner);
    // The window the form is shown over: its owner, else the window the keys
    // go to (a modal one first), else the form loaded last that is shown.
    QWidget* over = owner;
    if (!over) over = QApplication::activeModalWidget();
    if (!over) over = QApplication::activeWindow();
    // An owner that is hidden, or is the form itself, is passed over too. The loop has no break,
    // so the last visible form in the list wins; with none, `over` stays null.
    if (!over || over == &form || !over->isVisible()) {
        over = nullptr;
        for (Form* f : Form::Forms())
            if (f != &form && f->isVisible()) over = f;
    }
    form.setShownOver(over);
    // Clears the link on each way out of the function. The QPointer turns null if the form is
    // deleted while it is shown.
    struct Over {
        QPointer<Form> form;
        ~Over()
        {
            if (form) form->setShownOver(nullptr);
        }
    } overEnds{&form};
    if (answerer()) {
        DialogRequest r;
        r.kind = DialogKind::ModalForm;
        r.form = &form;
        r.title = form.Caption();
        r.prompt = form.Name();
        // The form is really shown, so the answerer works on a visible form. It is hidden
        // afterwards if the answerer left it open, as the caller expects it gone on return.
        form.Show(vbModeless, owner);
        answerer()(r);
        if (form.isVisible())
            form.Hide();
        return;
    }
    if (screenless())
        vb::Raise(51, QStringLiteral("Dialogs"),
                  QStringLiteral("Modal form %1 shown with no screen and no answerer").arg(form.Name()));
    // The owner may be destroyed while the loop runs, and the QPointer is null then. The
    // activation goes back only to an owner still visible, and only when no other modal window is
    // active.
    const QPointer<Form> back(owner);
    QEventLoop loop;
    HideWatcher watcher(loop);
    // Installed before Show, so that no later hide is missed. A hide during Show itself comes
    // before the loop runs, where quit() has no effect; the isVisible test below then keeps exec()
    // from waiting for a hide already past.
    form.installEventFilter(&watcher);
    // Qt applies a change of modality only when a window is shown, so this has to come before
    // Show.
    form.setWindowModality(Qt::ApplicationModal);
    form.Show(vbModeless, owner);
    if (form.isVisible())
        loop.exec();
    form.removeEventFilter(&watcher);
    form.setWindowModality(Qt::NonModal);
    // Gone, the modal form hands the activation back to the window it was
    // shown over, as the keys went there before it.
    if (back && back != &form && back->isVisible() && !form.isVisible() && !QApplication::activeModalWidget()) {
        back->activateWindow();
        // Once the window system's word on the focus has come.
        QTimer::singleShot(0, qApp, [] { SettleActivation(); });
    }
}

void Dialogs::PopupMenu(Form& form, Menu& menu)
{
    if (answerer()) {
        DialogRequest r;
        r.kind = DialogKind::PopupMenu;
        r.form = &form;
        r.menu = &menu;
        r.prompt = menu.Name();
        const DialogAnswer a = answerer()(r);
        if (a.cancelled || a.text.isEmpty())
            return;
        // Only direct items of this menu are searched, without separators. A name matches in any
        // case, a caption only exactly and without its "&": "&Open" is found by "Open" but not by
        // "open".
        for (Control* c : form.controlList()) {
            auto* item = dynamic_cast<Menu*>(c);
            if (item && item->ParentMenu() == &menu && !item->IsSeparator()
                && (item->Name().compare(a.text, Qt::CaseInsensitive) == 0
                    || QString(item->Caption()).remove(u'&') == a.text)) {
                // A disabled or hidden item counts as found but raises no Click, so it ends
                // quietly and not in the error below.
                if (item->Enabled() && item->Visible())
                    Control::Raise(item->Click);
                return;
            }
        }
        vb::Raise(5, QStringLiteral("PopupMenu"),
                  QStringLiteral("No item \"%1\" in menu %2").arg(a.text, menu.Name()));
    }
    if (screenless())
        vb::Raise(51, QStringLiteral("Dialogs"),
                  QStringLiteral("PopupMenu %1 shown with no screen and no answerer").arg(menu.Name()));
    // Raised before the menu opens, so that what the handler changes in the items is in place when
    // they are shown.
    Control::Raise(menu.Click);
    menu.subMenu()->exec(QCursor::pos());
}

// Goes round Dialogs::Ask, so it can be called from inside an answerer without asking that
// answerer again, and it needs no visible screen.
DialogAnswer WorkPrinterDialog(const DialogRequest& request, const std::function<void(QDialog&)>& act)
{
    return printerDialog(request, act);
}

// ------------------------------------------------------------ the functions

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    DialogRequest r;
    r.kind = DialogKind::MsgBox;
    r.prompt = prompt;
    r.buttons = buttons;
    r.title = title.isEmpty() ? programName() : title;
    return Dialogs::Ask(r).button;
}

int MsgBoxCenterOnForm(Form* owner, const QString& prompt, int buttons, const QString& title)
{
    DialogRequest r;
    r.kind = DialogKind::MsgBox;
    r.prompt = prompt;
    r.buttons = buttons;
    r.title = title.isEmpty() ? programName() : title;
    r.form = owner;
    // MakeMessageBox gives the box a parent only when this is set, so a null or hidden owner leads
    // to a box without one. The owner stays in the request for an answerer to see.
    r.centred = owner && owner->isVisible();
    return Dialogs::Ask(r).button;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, Form* owner)
{
    DialogRequest r;
    r.kind = DialogKind::InputBox;
    r.prompt = prompt;
    r.title = title.isEmpty() ? programName() : title;
    r.defaultText = defaultText;
    r.form = owner;
    const DialogAnswer a = Dialogs::Ask(r);
    // A cancel and an OK on an empty box both read as "", so a caller cannot tell them apart by
    // comparing text.
    return a.cancelled ? QString() : a.text;
}

QString BrowseForFolder(const QString& title, const QString& startFolder, Form* owner)
{
    DialogRequest r;
    r.kind = DialogKind::Folder;
    r.title = title;
    // The title is repeated as the prompt, so an answerer that reads prompts finds the text here
    // as well.
    r.prompt = title;
    r.initDir = startFolder;
    r.form = owner;
    const DialogAnswer a = Dialogs::Ask(r);
    return a.cancelled ? QString() : a.text;
}

// ------------------------------------------------------------ the script

ScriptedDialogs::ScriptedDialogs()
{
    // The stored function captures `this`, so the object has to stay at its address as long as it
    // is installed.
    m_previous = answerer();
    answerer() = [this](const DialogRequest& r) { return answer(r); };
}

ScriptedDialogs::~ScriptedDialogs() { answerer() = m_previous; }

ScriptedDialogs& ScriptedDialogs::Answer(int msgBoxButton)
{
    m_queue.push_back([msgBoxButton](const DialogRequest&) {
        DialogAnswer a;
        a.button = msgBoxButton;
        // Sets `cancelled` as well, so the answer also fits a caller that looks at that and not at
        // the button.
        a.cancelled = msgBoxButton == vbCancel;
        return a;
    });
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerText(const QString& text)
{
    m_queue.push_back([text](const DialogRequest&) {
        DialogAnswer a;
        a.text = text;
        // Given as a one-element list too, so the same answer serves a request for several files.
        a.files = QStringList{text};
        return a;
    });
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Cancel()
{
    m_queue.push_back([](const DialogRequest&) {
        DialogAnswer a;
        a.cancelled = true;
        a.button = vbCancel;
        return a;
    });
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerWith(std::function<DialogAnswer(const DialogRequest&)> fn)
{
    m_queue.push_back(std::move(fn));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::WhileModal(std::function<void(Form&)> act)
{
    // ShowModalForm has already shown the form when this runs and ignores the answer returned; a
    // request without a form skips `act`.
    m_queue.push_back([act = std::move(act)](const DialogRequest& r) {
        if (r.form)
            act(*r.form);
        return DialogAnswer{};
    });
    return *this;
}

ScriptedDialogs& ScriptedDialogs::InThePrinterDialog(std::function<void(QDialog&)> act)
{
    m_queue.push_back([act = std::move(act)](const DialogRequest& r) { return WorkPrinterDialog(r, act); });
    return *this;
}

// The reference points into the vector of requests, and the next request may move its elements.
// Copy what is needed before causing another dialog.
const DialogRequest& ScriptedDialogs::LastAsked() const
{
    if (m_asked.empty())
        vb::Raise(5, QStringLiteral("ScriptedDialogs"), QStringLiteral("Nothing was asked"));
    return m_asked.back();
}

DialogAnswer ScriptedDialogs::answer(const DialogRequest& r)
{
    // Recorded before the queue is checked, so a request that fails as unscripted is still found
    // in Asked().
    m_asked.push_back(r);
    if (m_queue.empty())
        vb::Raise(51, QStringLiteral("ScriptedDialogs"),
                  QStringLiteral("Unscripted %1: \"%2\"")
                      .arg(DialogKindName(r.kind), r.prompt.isEmpty() ? r.title : r.prompt));
    // Taken off the queue before it runs, because it may open further dialogs: an `act` in a modal
    // form that calls MsgBox comes back into this method and must find the next answer at the
    // front.
    auto fn = std::move(m_queue.front());
    m_queue.pop_front();
    return fn(r);
}

// Works on the name alone and does not look at the disk.
QString WithFilterExtension(const QString& fileName, const QString& filter, int filterIndex)
{
    const QStringList parts = filter.split(u'|');
    // Entries are pairs, so the pattern of entry n is at 2(n - 1) + 1. In "Text|*.txt|All|*.*"
    // entry 2 is at 3, "*.*"; entry 3 would be at 5, past the four parts, and the name is returned
    // as it is.
    const int at = 2 * (filterIndex - 1) + 1;
    if (fileName.isEmpty() || filterIndex < 1 || at >= parts.size())
        return fileName;
    QStringList extensions;
    for (const QString& pattern : parts[at].split(u';', Qt::SkipEmptyParts)) {
        const QString p = pattern.trimmed();
        // Drops the "*." in front, so "*.tar.gz" gives "tar.gz". The test below leaves out
        // patterns of another shape and those with a wildcard in the extension.
        const QString extension = p.mid(2);
        if (!p.startsWith(QLatin1String("*.")) || extension.isEmpty() || extension.contains(u'*') ||
            extension.contains(u'?'))
            continue;   // "*.*" and the like: any name will do
        extensions << extension;
    }
    if (extensions.isEmpty())
        return fileName;
    // With "*.txt;*.log", "a.LOG" is kept as typed, while "a.doc" ends in neither and becomes
    // "a.doc.txt".
    for (const QString& e : extensions)
        if (fileName.endsWith(u'.' + e, Qt::CaseInsensitive))
            return fileName;
    return fileName + u'.' + extensions.front();
}

} // namespace forms
