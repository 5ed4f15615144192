#pragma once
// The progress window (frmCheckResetProg) as code without a window of its
// own sees it: set up, shown modeless over an owner, its texts and bar
// written while the work runs, and unloaded.
#include <QString>
#include <memory>

namespace forms {
class Form;
class Label;
}
class frmCheckResetProg;

struct frmCheckResetProgArgs {
    QString strTitle;                      // the caption, through PublicFunctions.SetTitle
    QString strAction;                     // the action line, bold, 9 pt
    double dblBarMax = 1;                  // the bar runs from 0 to this
    bool blnBarVisible = false;            // shows the bar explicitly
    bool blnSubActionOnOverall = false;    // the sub-action line, empty, in the overall line's place (hidden)
    bool blnSubActionVisible = true;
    QString strAnimation;                  // the pie animation's file, played while shown; empty: none
};

class CheckResetProgress {
public:
    // Loads the window, sets it up and shows it modeless over owner.
    CheckResetProgress(const frmCheckResetProgArgs& args, forms::Form* owner);
    ~CheckResetProgress();
    CheckResetProgress(const CheckResetProgress&) = delete;
    CheckResetProgress& operator=(const CheckResetProgress&) = delete;

    // The action and sub-action lines, each drawn at once.
    void Action(const QString& text);
    void SubAction(const QString& text);
    forms::Label* SubActionLabel() const;
    // The overall line under the bar, drawn at once.
    void Overall(const QString& text);
    double BarValue() const;
    double BarMax() const;
    // A new maximum for the bar; its value is kept within it.
    void BarMax(double value);
    // Sets the bar, never beyond its maximum.
    void Bar(double value);
    // Stops the animation and unloads the window.
    void Close();
    // The window itself, for a routine that steps its bar and lines by name.
    forms::Form* Window() const;

private:
    std::unique_ptr<frmCheckResetProg> m_form;
    bool m_animation = false;
};
