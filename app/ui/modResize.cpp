/*
 * Gives sizable forms a resizer and feeds it their layout rules in the order they need.
 * CreateFormResizer settles the parent and the design size and has the layout recorded; the form
 * keeps the result, and LoadFormLayoutRules then finds it through the form. Shift rules that
 * arrive before a resizer exists wait in one queue shared by the program, which ApplyQueuedShifts
 * empties between the two rule passes. The message box and the F1 hook stand apart from this: the
 * first reads the program state for its title and owner, the second is a single event filter on
 * the application.
 */
#include "app/ui/modResize.h"

#include "app/Globals.h"
#include "libs/shared/layout/resizeRules.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/loader/Loader.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <vector>

namespace modResize {

namespace {

// A shift rule given while no resizer existed, with the form that gave it.
struct QueuedShift {
    // Becomes null when the form is destroyed, which lets ApplyQueuedShifts drop the rule; the
    // control pointer inside the rule has no such protection.
    QPointer<forms::Form> form;
    ShiftRule rule;
};

std::vector<QueuedShift>& shiftQueue()
{
    static std::vector<QueuedShift> queue;
    return queue;
}

forms::Form* visibleFormNamed(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0 && f->isVisible())
            return f;
    return nullptr;
}

void centreOnScreen(forms::Form& form)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The free area need not start at 0, for example beside a task bar, so its origin is added. A
    // form 6000 twips wide in an area of 15000 starting at 0 lands at 4500.
    form.Move(forms::PixelsToTwips(area.x()) + (forms::PixelsToTwips(area.width()) - form.Width()) / 2,
              forms::PixelsToTwips(area.y()) + (forms::PixelsToTwips(area.height()) - form.Height()) / 2);
}

class HelpKeyHook : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return KeyboardHookProc(watched, e) || QObject::eventFilter(watched, e);
    }
};

HelpKeyHook*& keyboardHook()
{
    static HelpKeyHook* hook = nullptr;
    return hook;
}

} // namespace

int MsgBoxCenterOnForm(const QString& prompt, int buttons, const QString& title, forms::Form* owner)
{
    const auto& g = xavora::g;
    QString caption = title;
    if (caption.isEmpty() && g)
        caption = g->g_strProgName;
    // Leaving here without the program state also lets the lines below read g->strLastForm without
    // another test.
    if (!g || os::fileExists(os::joinPath(os::appPath(), kNoCentredMessagesMarker)))
        return forms::MsgBox(prompt, buttons, caption);
    if (!owner)
        owner = visibleFormNamed(g->strLastForm);
    return forms::MsgBoxCenterOnForm(owner, prompt, buttons, caption);
}

QStringList ParentFormsFor(const QString& formName)
{
    struct Parents {
        const char16_t* form;
        const char16_t* parents[2];
    };
    // Each entry has room for two parents; an unused place holds nullptr and is skipped when the
    // list is built.
    static const Parents table[] = {
        {u"frmBlockBook", {u"frmAniSelect", u"frmAniRecord"}},
        {u"frmPembleInput", {u"frmGenericAniReport", u"frmAniSelect"}},
        {u"frmFieldRecord", {u"frmFieldSelect", nullptr}},
        {u"frmFMBlockBook", {u"frmFieldSelect", u"frmFieldRecord"}},
        {u"frmOPActions", {u"frmOrderProcessing", nullptr}},
        {u"frmQMDataEntry", {u"frmMilkProduction", nullptr}},
        {u"frmReportGroupEdit", {u"frmConfiguration", u"frmGenericFieldReport"}},
    };
    QStringList out;
    for (const Parents& p : table)
        if (formName.compare(QString::fromUtf16(p.form), Qt::CaseInsensitive) == 0)
            for (const char16_t* parent : p.parents)
                if (parent)
                    out.append(QString::fromUtf16(parent));
    return out;
}

std::shared_ptr<Resizer> CreateFormResizer(forms::Form& form, forms::Form* parent, bool dropChild,
                                           double scaleHeight, double scaleWidth)
{
    if (form.BorderStyle() != forms::vbSizable) {
        if (form.Name().compare(QStringLiteral("frmLogin"), Qt::CaseInsensitive) == 0)
            centreOnScreen(form);
        return nullptr;
    }
    auto resizer = std::make_shared<Resizer>();
    resizer->SetOwner(&form);
    if (!parent && !(xavora::g && xavora::g->bDisableParentDiscovery)) {
        const QStringList candidates = ParentFormsFor(form.Name());
        if (!candidates.isEmpty()) {
            // The loop runs on after a match, so with both parents open the later one in Forms()
            // wins, whatever their order in the table.
            for (forms::Form* open : forms::Form::Forms())
                if (open != &form && candidates.contains(open->Name(), Qt::CaseInsensitive))
                    parent = open;
            if (parent)
                dropChild = true;
        }
    }
    resizer->ParentForm(parent);
    resizer->IsFormDropChild(dropChild);
    // The design sizes must be set before InitResize, which records the layout that later changes
    // are counted from; set afterwards they would count as growth and move the controls.
    if (scaleHeight > 0)
        form.ScaleHeight(scaleHeight);
    if (scaleWidth > 0)
        form.ScaleWidth(scaleWidth);
    resizer->InitResize();
    return resizer;
}

void LoadFormLayoutRules(forms::Form& form)
{
    auto rules = std::dynamic_pointer_cast<resizeRules>(
        loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("resizeRules")));
    // A failed load and an object of another type both give null here. 429 is Visual Basic's error
    // for an object that cannot be created.
    if (!rules)
        vb::Raise(429, QStringLiteral("modResize.LoadFormLayoutRules"));
    std::int16_t pass = 1;
    rules->initialiseRules(form, pass);
    ApplyQueuedShifts(form);
    pass = 2;
    rules->initialiseRules(form, pass);
}

void ApplyQueuedShifts(forms::Form& form)
{
    // Fetched before the queue is touched: if the form has no resizer this raises an error and the
    // waiting rules are kept.
    Resizer& resizer = FormResizerOf(form);
    std::vector<QueuedShift> queued;
    // The swap empties the shared queue first, so a rule queued while these are applied waits for
    // the next call and does not disturb the loop.
    queued.swap(shiftQueue());
    for (const QueuedShift& q : queued)
        if (q.form)
            resizer.ShiftControl(q.rule);
}

void ApplyRulesAndWake(forms::Form& form)
{
    LoadFormLayoutRules(form);
    FormResizerOf(form).WakeUp(true);
}

void QueueShiftControl(forms::Form& form, Resizer* resizer, forms::Control& control,
                       forms::Control* pseudoContainer, bool hide, bool resize, double offsetTop,
                       double offsetLeft, double offsetRight, double offsetBottom, bool shiftX,
                       bool shiftY)
{
    ShiftRule rule;
    rule.control = &control;
    rule.pseudoContainer = pseudoContainer;
    rule.hide = hide;
    rule.resize = resize;
    rule.offsetTop = offsetTop;
    rule.offsetLeft = offsetLeft;
    rule.offsetRight = offsetRight;
    rule.offsetBottom = offsetBottom;
    rule.shiftX = shiftX;
    rule.shiftY = shiftY;
    if (rule.isEmpty())
        return;
    if (resizer)
        resizer->ShiftControl(rule);
    else
        shiftQueue().push_back({QPointer<forms::Form>(&form), rule});
}

int QueuedShiftCount() { return static_cast<int>(shiftQueue().size()); }

void ShowFormOverOwner(forms::Form* owner, forms::Form* form, bool hideOwner, bool unloadOwner)
{
    if (!owner || !form)
        return;
    // ResizableForm is a base beside Form, not derived from it, so only a dynamic cast finds it.
    // Without a resizer the owner is left alone too, and the user keeps a window.
    auto* resizable = dynamic_cast<ResizableForm*>(form);
    if (!resizable || !resizable->fobjResizer)
        return;
    resizable->fobjResizer->ShowWithModel(*owner);
    if (hideOwner)
        owner->Hide();
    // Comes last, because ShowWithModel above still reads the owner.
    if (unloadOwner)
        forms::Unload(*owner);
}

bool KeyboardHookProc(QObject* receiver, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_F1)
        return false;
    // Press and release are both translated, so the receiver sees a matching pair. The new event
    // passes through this filter again, but F15 is not F1 and goes on to its receiver.
    QKeyEvent help(key->type(), Qt::Key_F15, key->modifiers(), QString(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(receiver, &help);
    return true;
}

void InstallKeyboardHook()
{
    // A second filter would be left behind on the application, as only one pointer is kept.
    if (keyboardHook() || !qApp)
        return;
    keyboardHook() = new HelpKeyHook;
    qApp->installEventFilter(keyboardHook());
}

void RemoveKeyboardHook()
{
    if (!keyboardHook())
        return;
    // The application object may already be gone at the end of the program; the hook is deleted
    // all the same.
    if (qApp)
        qApp->removeEventFilter(keyboardHook());
    delete keyboardHook();
    keyboardHook() = nullptr;
}

bool KeyboardHookInstalled() { return keyboardHook() != nullptr; }

} // namespace modResize
