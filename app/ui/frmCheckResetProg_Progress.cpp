/*
 * Runs the progress window for a caller's long job. The constructor builds the form, applies the
 * arguments and shows it modeless, so the caller can carry on working. The text methods write a
 * label and refresh the form, and the bar methods keep the value from passing the maximum. Close
 * unloads the window, but m_form still holds the form object afterwards.
 */
#include "app/ui/ProgressWindow.h"

#include "app/Globals.h"
#include "app/ui/frmCheckResetProg.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"

#include <algorithm>

CheckResetProgress::CheckResetProgress(const frmCheckResetProgArgs& args, forms::Form* owner)
    : m_form(std::make_unique<frmCheckResetProg>())
{
    frmCheckResetProg& f = *m_form;
    f.Caption(xavora::pf->SetTitle(args.strTitle));
    f.Frame1->Caption(QString());
    f.lblAction->Caption(args.strAction);
    f.lblAction->FontBold(true);
    f.lblAction->FontSize(9);
    if (args.blnSubActionOnOverall) {
        forms::Label* overall = f.lblOverall;
        f.lblSubAction->Move(overall->Left(), overall->Top(), overall->Width(), overall->Height());
        overall->Visible(false);
        f.lblSubAction->Caption(QString());
    }
    if (!args.blnSubActionVisible) f.lblSubAction->Visible(false);
    f.prgInvoices->Min(0);
    f.prgInvoices->Max(args.dblBarMax);
    f.prgInvoices->Value(0);
    if (args.blnBarVisible) f.prgInvoices->Visible(true);
    if (!args.strAnimation.isEmpty()) {
        f.aniPie->Open(args.strAnimation);
        f.aniPie->Play();
        m_animation = true;
    }
    f.Show(forms::vbModeless, owner);
}

CheckResetProgress::~CheckResetProgress() = default;

void CheckResetProgress::Action(const QString& text)
{
    m_form->lblAction->Caption(text);
    // Repaints now, since a busy caller may not get back to the event loop for a while.
    m_form->Refresh();
}

void CheckResetProgress::SubAction(const QString& text)
{
    m_form->lblSubAction->Caption(text);
    m_form->Refresh();
}

forms::Label* CheckResetProgress::SubActionLabel() const
{
    return m_form->lblSubAction;
}

void CheckResetProgress::Overall(const QString& text)
{
    m_form->lblOverall->Caption(text);
    m_form->Refresh();
}

void CheckResetProgress::BarMax(double value)
{
    forms::ProgressBar* bar = m_form->prgInvoices;
    // The value comes down first so that it does not stand above the new maximum: at 80, a new
    // maximum of 50 sets the value to 50, then the maximum.
    if (bar->Value() > value) bar->Value(value);
    bar->Max(value);
}

double CheckResetProgress::BarValue() const
{
    return m_form->prgInvoices->Value();
}

double CheckResetProgress::BarMax() const
{
    return m_form->prgInvoices->Max();
}

void CheckResetProgress::Bar(double value)
{
    // A value past the end stops at the maximum: 120 on a bar of 100 becomes 100.
    m_form->prgInvoices->Value(std::min(value, m_form->prgInvoices->Max()));
}

void CheckResetProgress::Close()
{
    if (m_animation) m_form->aniPie->Stop();
    forms::Unload(*m_form);
}

// The form stays owned by m_form; the caller must not delete it.
forms::Form* CheckResetProgress::Window() const { return m_form.get(); }
