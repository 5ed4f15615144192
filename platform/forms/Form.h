#pragma once
// The form base: a top-level window whose controls are created in code with
// objectName = the control's name and geometry in twips.  A form of the
// system derives from it, creates its controls in its constructor with Add<T>()
// and sets its event members (Load, Resize, QueryUnload ...).
//
// Width/Height are the outer size (border and caption included), as the
// original kept them; ScaleWidth/ScaleHeight the inner area the controls sit
// in.  The border and caption take a fixed allowance per BorderStyle, so that
// the twips stay exact whatever the window manager draws.
#include "platform/forms/Control.h"

#include <QIcon>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;

namespace forms {

class Menu;
class CommandButton;

// Show styles, unload modes, window states, border styles, start-up positions.
constexpr int vbModeless = 0, vbModal = 1;
constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3,
              vbFormMDIForm = 4, vbFormOwner = 5;
constexpr int vbNormal = 0, vbMinimized = 1, vbMaximized = 2;
constexpr int vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3,
              vbFixedToolWindow = 4, vbSizableToolWindow = 5;
constexpr int vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2,
              vbStartUpWindowsDefault = 3;

// The form's Controls collection, walked in creation order.  Item(i) is 0-based
// as the original's; names are compared without regard to case.
class ControlCollection {
public:
    explicit ControlCollection(Form& form) : m_form(form) {}
    int Count() const;
    Control* Item(int i) const;                       // raises 9 outside 0..Count-1
    // The control of that name (element `index` of a control array); raises
    // 730 "Control 'name' not found" when there is none.
    Control* Item(const QString& name, int index = -1) const;
    // Controls.Add("VB.Frame", name, container): a new control at run time, by class.
    Control* Add(const QString& progId, const QString& name, Control* container = nullptr);
    // Removes a control made by Add (a control made at design time raises 362).
    void Remove(const QString& name);
    std::vector<Control*>::const_iterator begin() const;
    std::vector<Control*>::const_iterator end() const;

private:
    Form& m_form;
};

class Form : public QWidget {
public:
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    QString Name() const { return objectName(); }

    // Creates a control of type T named `name` (element `index` of a control
    // array when index >= 0) inside `container` (nullptr: the form).
    template <class T> T* Add(const QString& name, Control* container = nullptr, int index = -1)
    {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        adopt(std::move(owned), name, container, index, true);
        return raw;
    }
    // The control of that name, or nullptr; typed lookup.
    template <class T = Control> T* Find(const QString& name, int index = -1) const
    {
        return dynamic_cast<T*>(findControl(name, index));
    }
    ControlCollection& Controls() { return m_collection; }
    const std::vector<Control*>& controlList() const { return m_order; }
    // Every element of a control array, by index.
    std::vector<Control*> ControlArray(const QString& name) const;

    // Outer geometry in twips; ScaleWidth/ScaleHeight the inner area.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void Left(double v);
    void Top(double v);
    void Width(double v);
    void Height(double v);
    void Move(double left, double top = Control::kKeep, double width = Control::kKeep,
              double height = Control::kKeep);
    double ScaleWidth() const;
    double ScaleHeight() const;
    void ScaleWidth(double v);   // sets the outer width that gives this inner width
    void ScaleHeight(double v);
    // Outer size minus inner size for the current border, caption and menu bar.
    double NonClientWidth() const;
    double NonClientHeight() const;

    QString Caption() const { return windowTitle(); }
    void Caption(const QString& v) { setWindowTitle(v); }
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    bool Visible() const { return isVisible(); }
    void Visible(bool v);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool v) { setEnabled(v); }
    bool KeyPreview() const { return m_keyPreview; }
    void KeyPreview(bool v) { m_keyPreview = v; }
    int WindowState() const;
    void WindowState(int v);
    int BorderStyle() const { return m_borderStyle; }
    void BorderStyle(int v);
    int StartUpPosition() const { return m_startUp; }
    void StartUpPosition(int v) { m_startUp = v; }
    QIcon Icon() const { return windowIcon(); }
    void Icon(const QIcon& v) { setWindowIcon(v); }
    long BackColor() const { return m_backColor; }
    void BackColor(long c);
    long ForeColor() const { return m_foreColor; }
    void ForeColor(long c) { m_foreColor = c; }
    QString ToolTipText() const { return toolTip(); }
    void ToolTipText(const QString& v) { setToolTip(v); }
    int HelpContextID() const { return m_helpContext; }
    void HelpContextID(int v) { m_helpContext = v; }

    // The control that has (or last had) the focus on this form.
    Control* ActiveControl() const { return m_activeControl; }
    // The button that Enter presses / Escape presses (Default / Cancel).
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;
    // Whether a press (a click, an access key, Enter) may act on `to`: the
    // control holding the focus lets it go unless it refuses what it holds
    // (a date box with a text that is no date), or, when the press would take
    // the focus and `to` causes validation, its Validate cancels.  The form's
    // cancel button always may: it drops what is held.
    bool LetsGoTo(Control* to, bool takesFocus);

    // Owner: an owned form stays above its owner and is unloaded with it.
    Form* Owner() const { return m_owner; }
    bool Loaded() const { return m_loaded; }

    // Show (modeless, or modal through the dialog seam so tests never block).
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();
    void SetFocus();
    void Refresh() { update(); }
    void ZOrder(int position = 0);
    // Menus: top-level menus go to the form's menu bar; items go under their parent.
    Menu* AddMenu(const QString& name, const QString& caption, Menu* parentMenu = nullptr, int index = -1);
    QMenuBar* menuBar() const { return m_menuBar; }
    // Shows a menu as a pop-up at the mouse position (through the dialog seam).
    void PopupMenu(Menu* menu);

    // The widget the controls of the form sit in (below the menu bar).
    QWidget* clientArea() const { return m_client; }

    // Events.
    std::function<void()> Load;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    std::function<void()> Resize;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int& Cancel, int UnloadMode)> QueryUnload;
    std::function<void(int& Cancel)> Unload;
    std::function<void()> Terminate;
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyCode, int Shift)> KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> MouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> MouseMove;

    // The loaded forms in the order they were loaded (the original's Forms collection).
    static const std::vector<Form*>& Forms();

    // Internal to the form layer.
    static QWidget* focusWidgetOf(const Control* c) { return c ? c->focusWidget() : nullptr; }
    Control* findControl(const QString& name, int index) const;
    Control* adopt(std::unique_ptr<Control> c, const QString& name, Control* container, int index,
                   bool designTime);
    void removeControl(Control* c);
    void controlTabIndexChanged(Control* c, int newIndex);
    void applyTabOrder();
    QWidget* containerWidget(Control* container) const;
    void layoutMenuBar();
    QMenuBar* ensureMenuBar();
    void layoutMenuBarVisibility();
    bool doLoad();
    bool doUnload(int mode);
    void finishModal();
    void setActiveControl(Control* c) { m_activeControl = c; }
    void setOwner(Form* owner) { m_owner = owner; }
    // The window a modal showing stands over (the window manager keeps the
    // form above it); nullptr once the modal showing is over.
    void setShownOver(QWidget* over) { m_shownOver = over; }
    // Shown and hidden only as the window manager is ready for it.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class ControlCollection;
    friend class Control;
    void applySize();
    void placeOnFirstShow();
    // Moves the window so that its frame lies on the available area of its
    // screen (the desktop less the panels), as far as its size allows; with
    // shrink, a sizable window larger than that area is made to fit.
    void keepOnScreen(bool shrink);
    // Shown again: the window is put where its frame stood (or was put while
    // hidden), on the screen, before it is mapped.
    void placeAgain();
    // The frame's margins: the window's own, or those it had when last
    // framed, or another framed window's.
    QMargins frameOrGuess() const;
    // The frame rectangle moved as little as it takes onto the available
    // area of its screen.
    QRect onScreen(QRect frame) const;
    void onFocusChanged(QWidget* old, QWidget* now);

    ControlCollection m_collection{*this};
    std::vector<std::unique_ptr<Control>> m_owned;
    std::vector<Control*> m_order;      // creation order
    std::vector<Control*> m_tabOrder;   // TabIndex order
    std::vector<Control*> m_runtimeAdded;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    Control* m_activeControl = nullptr;
    Control* m_validatedFor = nullptr;   // its Validate passed for the press under way
    Form* m_owner = nullptr;
    QPointer<QWidget> m_shownOver;
    double m_left = 0, m_top = 0, m_width = 4800, m_height = 3600;
    QSize m_appliedClient;
    bool m_loaded = false;
    bool m_shownOnce = false;
    bool m_framed = false;   // the window manager's frame has been seen
    QMargins m_lastFrame;    // the frame it had when last hidden
    bool m_keyPreview = false;
    bool m_unloading = false;
    bool m_inModal = false;
    bool m_destroying = false;
    int m_borderStyle = vbSizable;
    int m_startUp = vbStartUpWindowsDefault;
    int m_helpContext = 0;
    long m_backColor = 0x8000000F;
    long m_foreColor = 0x80000012;
    QString m_tag;
    QMetaObject::Connection m_focusConn;
};

// Eats the rest of the click under way (its press, a double-click, up to its
// release) after the control holding the focus refused to let it go: the
// control clicked does not act.
void EatClickUnderWay();

// When the toolkit takes no shown window for the active one while a shown
// window of the program holds the keys in the window system (its focus
// events were spent on a window hidden meanwhile), that window is made the
// active one.
void SettleActivation();

// The original's statements.
// Load: fires the form's Load event once (until it is unloaded again).
void Load(Form& form);
// Unload: QueryUnload (mode vbFormCode) and Unload, each of which may cancel;
// owned forms are unloaded first (mode vbFormOwner).  True when unloaded.
bool Unload(Form& form);
// Load of element `index` of a control array: a new control of element 0's type
// with its geometry, caption, font, colours and handlers, hidden.  Raises 360
// when the element is already loaded, 340 when `element0` is not in an array.
Control* LoadElement(Control* element0, int index);
template <class T> T* Load(T* element0, int index)
{
    return static_cast<T*>(LoadElement(element0, index));
}
// Unload of an element loaded at run time (an element made at design time raises 362).
void Unload(Control* element);

} // namespace forms
