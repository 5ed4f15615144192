#pragma once
// Base of the standard controls: a thin object over a Qt widget that keeps the
// original's member names.  Geometry is kept in twips (15 twips = 1 pixel at
// 96 dpi) and is the stored truth; the widget's pixels are derived from it.
//
// Conventions of the whole form layer:
// - a property is a getter and a setter of the same name: Caption() reads,
//   Caption("x") writes;
// - events are std::function members named as the original's events (Click,
//   Change, KeyPress(int& KeyAscii), Validate(bool& Cancel) ...); an empty one is
//   simply not raised.  By-reference arguments let a handler answer
//   (KeyAscii = 0 swallows the key, Cancel = true keeps the focus).
// - statements of the language are free functions (forms::Load, forms::Unload).
#include "platform/vb/Variant.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>

namespace forms {

class Form;
class EventBridge;

constexpr double kTwipsPerPixel = 15.0;
inline int TwipsToPixels(double twips) { return qRound(twips / kTwipsPerPixel); }
inline double PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The original's type name ("TextBox", "ComboBox", "Frame" ...), as TypeName() gave it.
    virtual QString TypeName() const = 0;
    // Controls that hold other controls (Frame, PictureBox).
    virtual bool IsContainer() const { return false; }
    // Controls drawn by their end points (Line).
    virtual bool IsLine() const { return false; }

    QString Name() const { return m_name; }
    // Place in a control array, -1 for a control outside one.
    int Index() const { return m_index; }
    Form* Parent() const { return m_form; }
    // The container the control sits in; nullptr for the form itself.
    Control* Container() const { return m_container; }
    void Container(Control* container);

    // Position and size in twips, relative to the container.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    virtual void Left(double v);
    virtual void Top(double v);
    virtual void Width(double v);
    virtual void Height(double v);
    // Move(left, [top], [width], [height]): a value left out keeps its old value.
    void Move(double left, double top = kKeep, double width = kKeep, double height = kKeep);
    static constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();

    bool Visible() const { return m_visible; }
    virtual void Visible(bool v);
    bool Enabled() const { return m_enabled; }
    virtual void Enabled(bool v);
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    QString ToolTipText() const { return m_toolTip; }
    void ToolTipText(const QString& v);
    int TabIndex() const { return m_tabIndex; }
    void TabIndex(int v);
    bool TabStop() const { return m_tabStop; }
    void TabStop(bool v);
    bool CausesValidation() const { return m_causesValidation; }
    void CausesValidation(bool v) { m_causesValidation = v; }

    QFont Font() const;
    void Font(const QFont& f);
    QString FontName() const { return Font().family(); }
    void FontName(const QString& v);
    double FontSize() const { return Font().pointSizeF(); }
    void FontSize(double v);
    bool FontBold() const { return Font().bold(); }
    void FontBold(bool v);
    bool FontItalic() const { return Font().italic(); }
    void FontItalic(bool v);
    bool FontUnderline() const { return Font().underline(); }
    void FontUnderline(bool v);

    // &H00BBGGRR longs or system colours (see Colors.h).
    long ForeColor() const { return m_foreColor; }
    virtual void ForeColor(long c);
    long BackColor() const { return m_backColor; }
    virtual void BackColor(long c);

    void SetFocus();
    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    void Refresh();

    // Properties by name, for code that reaches a control late-bound (names
    // compared without regard to case).  Unknown names raise 438.
    virtual vb::Variant Property(const QString& name) const;
    virtual void Property(const QString& name, const vb::Variant& value);

    // The Qt widget (nullptr for Timer and Menu).
    QWidget* widget() const { return m_widget; }

    // Events common to the visible controls.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyCode, int Shift)> KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> MouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> MouseMove;
    std::function<void(bool& Cancel)> Validate;

    // Raise an event when a handler is set (used by the form layer itself).
    static void Raise(const std::function<void()>& ev) { if (ev) ev(); }

protected:
    Control();
    // Gives the control its widget; called once by each control's set-up.
    void setWidget(QWidget* w);
    // Replaces the widget with another (e.g. a text box turned multi-line),
    // carrying over geometry, visibility, colours and font.
    void replaceWidget(QWidget* w);
    // Widget-less controls (Timer, Menu) still take part in the Controls collection.
    virtual void applyGeometry();
    virtual void applyColours();
    // Copies the properties of element 0 of a control array into a new element.
    virtual void copyFrom(const Control& src);
    // The widget that takes the focus and key events (the edit part of a combo).
    virtual QWidget* focusWidget() const { return m_widget; }
    // Called by the key handling: keys the control itself consumes before the
    // form's Default/Cancel buttons see them (multi-line Enter, for one).
    virtual bool wantsReturnKey() const { return false; }
    // A character typed after KeyPress let it through.  Return true when the
    // control handled it itself (masked edit).
    virtual bool typeCharacter(int /*keyAscii*/) { return false; }
    // Whether the control holds a value it refuses to give up (a date box
    // showing a text that is no date): it says so as it does when the focus
    // leaves it (a beep), and keeps what it shows.
    virtual bool refusesItsValue() { return false; }
    // Called by a control as the focus leaves it while it refuses what it
    // holds: its form gives it the focus back at once, raising no focus
    // events, and the click that took the focus does not act.
    void refusedLosingFocus() { m_refusedLosingFocus = true; }
    // Controls without a click of their own (Label, Frame, PictureBox, Image)
    // raise Click when the left button is released over them.
    virtual bool clickOnMouseUp() const { return false; }
    // Whether the control takes part in the tab order (not Timer, Line, Shape, Image, Menu).
    virtual bool HasTabIndex() const { return m_widget != nullptr; }
    // The widget children are placed in, for containers.
    virtual QWidget* childHost() const { return m_widget; }
    // Called once the form has taken the control (name, index, container set).
    virtual void attached() {}

    bool m_raising = false;  // guards events raised from code against re-entry

private:
    friend class Form;
    friend class EventBridge;
    friend class ControlCollection;
    friend Control* LoadElement(Control* element0, int index);
    friend void Unload(Control* element);
    void installBridge(QWidget* w);

    QString m_name;
    int m_index = -1;
    Form* m_form = nullptr;
    Control* m_container = nullptr;
    QPointer<QWidget> m_widget;
    std::unique_ptr<EventBridge> m_bridge;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_tabStop = true;
    bool m_causesValidation = true;
    bool m_refusedLosingFocus = false;
    int m_tabIndex = -1;
    bool m_designTime = true;
    QString m_tag, m_toolTip;
    long m_foreColor = 0x80000012;
    long m_backColor = 0x8000000F;
    bool m_hasFont = false;
};

} // namespace forms
