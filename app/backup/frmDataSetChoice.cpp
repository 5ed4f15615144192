/*
 * Asks the user for one data set out of a list and hands its name back to the data set
 * housekeeping. The housekeeping reaches the dialog through a function registered at program
 * start, which fills the form, shows it modally and reads the choice before unloading it. OK and a
 * double-click share one path that records the name and hides the form; an empty result means
 * nothing was chosen.
 */
#include "app/backup/frmDataSetChoice.h"

#include "app/backup/Vorlen_DataSets.h"
#include "app/ui/modResize.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"

frmDataSetChoice::frmDataSetChoice() : forms::Form(QStringLiteral("frmDataSetChoice"))
{
    ScaleWidth(4800);
    ScaleHeight(4320);
    StartUpPosition(forms::vbStartUpOwner);
    lblPrompt = Add<forms::Label>(QStringLiteral("lblPrompt"));
    lblPrompt->Move(120, 120, 4560, 480);
    lblPrompt->WordWrap(true);
    lstDataSets = Add<forms::ListBox>(QStringLiteral("lstDataSets"));
    lstDataSets->Move(120, 660, 4560, 2940);
    cmdOK = Add<forms::CommandButton>(QStringLiteral("cmdOK"));
    cmdOK->Caption(QStringLiteral("&OK"));
    cmdOK->Move(2220, 3780, 1140, 405);
    cmdOK->Default(true);
    cmdCancel = Add<forms::CommandButton>(QStringLiteral("cmdCancel"));
    cmdCancel->Caption(QStringLiteral("&Cancel"));
    cmdCancel->Move(3540, 3780, 1140, 405);
    cmdCancel->Cancel(true);
    cmdOK->Click = [this] { choose(); };
    lstDataSets->DblClick = [this] { choose(); };
    cmdCancel->Click = [this] {
        // Cleared before hiding, as the caller tells a cancel by the empty name alone.
        m_chosen.clear();
        Hide();
    };
}

void frmDataSetChoice::SetUpParams(const QString& strCaption, const QString& strPrompt, const QStringList& names,
                                   const QStringList& farmNames)
{
    Caption(strCaption);
    // The help page of both the deleting and the recovering of a data set.
    HelpContextID(1093);
    lblPrompt->Caption(strPrompt);
    // Kept in the order of the list rows, so that a row's index finds its name again.
    m_names = names;
    m_chosen.clear();
    lstDataSets->Clear();
    for (int i = 0; i < names.size(); ++i) {
        // A missing farm name reads as empty, so the farm list may be shorter than the names.
        // "HERD" with farm "Hill" shows as "HERD - Hill", without one as "HERD".
        const QString farm = farmNames.value(i).trimmed();
        lstDataSets->AddItem(farm.isEmpty() ? names[i] : names[i] + QStringLiteral(" - ") + farm);
    }
    if (!names.isEmpty()) lstDataSets->ListIndex(0);
}

void frmDataSetChoice::choose()
{
    const int at = lstDataSets->ListIndex();
    // With no row selected the dialog stays open after the message.
    if (at < 0 || at >= m_names.size()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Please choose a data set."), forms::vbInformation, Caption(), this);
        return;
    }
    // Taken from the names and not from the row's text, which may carry the farm.
    m_chosen = m_names[at];
    Hide();
}

namespace {

// The dialog is how the data-set housekeeping asks for its data set.
QString frmDataSetChoiceAsk(const QString& strCaption, const QString& strPrompt, const QStringList& names,
                            const QStringList& farmNames, forms::Form* owner)
{
    frmDataSetChoice form;
    form.SetUpParams(strCaption, strPrompt, names, farmNames);
    form.Show(forms::vbModal, owner);
    const QString chosen = form.Chosen();
    if (form.Loaded()) forms::Unload(form);
    return chosen;
}

// The comma expression registers the dialog while the program's static objects are initialised;
// the bool exists only to make that happen.
const bool g_frmDataSetChoiceRegistered = (Vorlen::SetDataSetChooser(&frmDataSetChoiceAsk), true);

} // namespace
