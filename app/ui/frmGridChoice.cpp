/*
 * Lets the user tick rows in a list and turns the ticks into one text answer.
 * frmGridChoiceSetUpParams must run before the form is shown: it stores the mode and fills the
 * list from the herd rows or from the fixed table of check steps. OK goes to commit, which reads
 * the ticks by that same mode, stores the answer where the mode's caller looks for it and unloads
 * the form.
 */
#include "app/ui/frmGridChoice.h"

#include "app/Globals.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"

namespace {

// One check step: the caption the user sees and the code that goes into the answer, carried in the
// row's Tag.
struct CheckChoice {
    const char* caption;
    const char* code;
};

// The order here is the order of the rows and so of the codes in the answer.
const CheckChoice kCheckAndReset[] = {
    {"Invoice Values", "IV"},
    {"Payment Values", "PV"},
    {"Invoice Integrity", "II"},
    {"Group Usage", "GU"},
    {"Re-Value Stock Items", "SI"},
    {"Individual Animal Movements", "AM"},
    {"Individual Animal Genealogy", "AG"},
    {"Group File Structure", "GF"},
    {"Recalculate Depreciation", "RD"},
    {"Orphan Payments", "OP"},
};

} // namespace

frmGridChoice::frmGridChoice() : forms::Form(QStringLiteral("frmGridChoice"))
{
    BorderStyle(forms::vbFixedDialog);
    ScaleWidth(5400);
    ScaleHeight(5040);
    StartUpPosition(forms::vbStartUpOwner);
    lblInfo = Add<forms::Label>(QStringLiteral("lblInfo"));
    lblInfo->Move(120, 120, 5040, 420);
    lvwChoice = Add<forms::ListView>(QStringLiteral("lvwChoice"));
    lvwChoice->Move(120, 600, 5040, 3360);
    lvwChoice->Checkboxes(true);
    lvwChoice->FullRowSelect(true);
    cmdOK = Add<forms::CommandButton>(QStringLiteral("cmdOK"));
    cmdOK->Caption(QStringLiteral("&OK"));
    cmdOK->Move(2760, 4080, 1140, 375);
    cmdOK->Default(true);
    cmdCancel = Add<forms::CommandButton>(QStringLiteral("cmdCancel"));
    cmdCancel->Caption(QStringLiteral("&Cancel"));
    cmdCancel->Move(4020, 4080, 1140, 375);
    cmdCancel->Cancel(true);

    cmdOK->Click = [this] { commit(); };
    cmdCancel->Click = [this] {
        if (m_strMode == QLatin1String("IHHS")) strHerdChoice.clear();
        forms::Unload(*this);
    };
}

// The mode is matched in capitals, so "ihhs" works too, and strMode itself is not changed. Columns
// and rows are cleared first, so a second call does not add to the first; a mode that is neither
// of the two leaves the list empty.
void frmGridChoice::frmGridChoiceSetUpParams(QString& strMode, const vb::Variant& vntArg)
{
    m_strMode = strMode.toUpper();
    auto& columns = lvwChoice->ColumnHeaders();
    auto& items = lvwChoice->ListItems();
    columns.Clear();
    items.Clear();
    if (m_strMode == QLatin1String("IHHS")) {
        strHerdChoice.clear();
        Caption(xavora::pf ? xavora::pf->SetTitle(QStringLiteral("Herds")) : QStringLiteral("Herds"));
        lblInfo->Caption(QStringLiteral("Please select the herd(s) you wish to import."));
        columns.Add(0, QStringLiteral("Herd"), QStringLiteral("Herd"), 1200);
        columns.Add(0, QStringLiteral("Ref"), QStringLiteral("Reference"), 2400);
        columns.Add(0, QStringLiteral("Count"), QStringLiteral("Animals"), 1200);
        if (vntArg.IsArray())
            for (const vb::Variant& row : vntArg.ArrayRef()) {
                // Rows that are not arrays or have no cells are skipped, as cells[0] is read next.
                if (!row.IsArray() || row.ArrayRef().empty()) continue;
                const vb::VariantArray& cells = row.ArrayRef();
                forms::ListItem* item = items.Add(0, QString(), vb::CStr(cells[0]));
                // Cell 0 is already the item's text, so the sub-items start at 1. A row may be
                // short, and cells after the third have no column and are ignored.
                for (int i = 1; i < static_cast<int>(cells.size()) && i < 3; ++i)
                    item->SubItems(i, vb::CStr(cells[static_cast<size_t>(i)]));
            }
    } else if (m_strMode == QLatin1String("CHKR")) {
        Caption(QStringLiteral("Check and Reset"));
        lblInfo->Caption(QString());
        columns.Add(0, QStringLiteral("Option"), QStringLiteral("Option"), 4700);
        for (const CheckChoice& c : kCheckAndReset)
            items.Add(0, QString(), QString::fromLatin1(c.caption))->Tag(QString::fromLatin1(c.code));
    }
}

void frmGridChoice::commit()
{
    auto& items = lvwChoice->ListItems();
    if (m_strMode == QLatin1String("CHKR")) {
        QString chosen;
        // Items count from 1. Each code goes in with a bar before it and the last bar is added
        // when the answer is stored: ticking the first and third rows gives "|IV|II|".
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i)->Checked()) chosen += QLatin1Char('|') + items.Item(i)->Tag();
        // With nothing ticked the form stays open and the answer is not written, so the user can
        // tick a row or cancel.
        if (chosen.isEmpty()) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("No Check and Reset options have been selected!"),
                                          forms::vbExclamation, QString(), this);
            return;
        }
        xavora::g_vntAnswerOne = vb::Variant(chosen + QLatin1Char('|'));
    } else if (m_strMode == QLatin1String("IHHS")) {
        QStringList herds;
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i)->Checked()) herds << items.Item(i)->Text();
        // No ticks join to an empty string, which the caller sees just as it sees a cancel.
        strHerdChoice = herds.join(QLatin1Char(','));
    }
    forms::Unload(*this);
}
