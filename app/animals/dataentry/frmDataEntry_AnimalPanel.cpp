// The animal detail panel of the management-code mode: one animal's details
// beside the grid, a code and a name to give it, or its leaving the farm,
// kept in memory by Save until the commit.  The management-code grid carries
// no columns for the panel, so the set-up and the save only ever clear it:
// it stays disabled, as the mode leaves it.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/startup/VarSet.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

// The colour the grid shows a saved row in (red + 256 x green + 65536 x blue).
constexpr long kSavedRowColour = 187 + 256 * 238 + 65536 * 221;
// Packed the same way as the saved colour, this comes to 15654331. txtMgtCode_GotFocus paints it
// straight onto the cells, whereas the saved colour goes into the grid as text in the Colour
// column.
constexpr long kEditedRowColour = 187 + 256 * 221 + 65536 * 238;

QString field(const jet::RecordsetPtr& rs, const char* name) { return vb::NzStr(rs->Fields(QLatin1String(name)).Value()); }

} // namespace

// An lsid of 0 empties the panel; any other loads that animal and lays a held edit over its stored
// code and name. A repeat call for the animal already shown returns at once unless blnForce is
// set. blnClearOffFarm matters only for an animal with no held edit.
void frmDataEntry::ShowAnimalDetail(std::int32_t lsid, bool blnForce, bool blnClearOffFarm)
{
    auto& g = *xavora::g;
    if (lsid == lngShownAnimal && !blnForce) return;
    fraFullAniSummary->Enabled(lsid > 0);
    const QString unit = g.g_blnDaysView ? QStringLiteral("(Days)") : QStringLiteral("(Mnths)");
    if (lsid != 0) {
        jet::RecordsetPtr rs;
        Temp_Shared_Stuff::OpenAnimalWithParentsRS(rs, lsid);
        const QString type = field(rs, "LSIDType").left(1);
        lblEarTag->Caption(field(rs, "LSEarTag"));
        const QString colour = field(rs, "LSColour");
        lblColour->Caption(colour.isEmpty() ? QString()
                                            : vb::NzStr(VarSet::GetColour(type, colour, QStringLiteral("ClrDesc"), true)));
        lblDOB->Caption(vb::Format(rs->Fields(QStringLiteral("LSDOB")).Value(), QStringLiteral("dd/mm/yyyy")));
        lblSex->Caption(vb::NzStr(VarSet::GetSex(type, field(rs, "LSSex"), QStringLiteral("SexDesc"))));
        const auto status = IndividualAnimalStatusModule::GetAnimalStatus(lsid, g.g_dtmToday);
        lblDOF->Caption(vb::Format(vb::Variant(status.dtmFirstArrival), QStringLiteral("dd/mm/yyyy")));
        const double days = g.g_dtmToday - vb::CDate(rs->Fields(QStringLiteral("LSDOB")).Value());
        // Months are cut to whole ones: 100 days at a factor of 30 give 3. A factor of zero or
        // below cannot be divided by, so the count of days is shown instead.
        lblAge->Caption(g.g_blnDaysView || g.g_sngMonthsFactor <= 0
                            ? QString::number(static_cast<long>(days))
                            : QString::number(static_cast<long>(std::trunc(days / g.g_sngMonthsFactor))));
        lblAniAgeUnit->Caption(unit);
        // An uncommitted edit takes precedence over the record. Slot 1 has to be read first
        // because it decides what the others hold: slot 6 is a date for an animal leaving but an
        // ear tag for one staying.
        if (dicAnimalEdits && dicAnimalEdits->Exists(vb::Variant(lsid))) {
            const vb::VariantArray edit = dicAnimalEdits->Item(vb::Variant(lsid)).ArrayRef();
            const bool on = vb::NzStr(edit[1]) == QLatin1String("ON");
            chkOnFarm->Value(on ? 1 : 0);
            chkOnFarm_Click();
            if (on) {
                txtMgtCode->Text(vb::NzStr(edit[2]));
                txtCowName->Text(vb::NzStr(edit[3]));
            } else {
                dtpOffFarm->Value(edit[6]);
                // Aligning moves rsDestinations itself to the saved NAID. cmdSaveAnimal_Click
                // reads that current row, not the text in the box, so saving again keeps the same
                // destination.
                if (g.g_intMoveBookLevel > 0 &&
                    xavora::DAO_ADO->AlignDAORS(rsDestinations, vb::NzStr(edit[2]), QStringLiteral("NAID")))
                    cboDestination->Text(field(rsDestinations, "NABusName"));
                else
                    cboDestination->Text(QString());
                const auto reasons = ulvcboReason->ADORecordset();
                if (reasons && xavora::DAO_ADO->AlignADORS(reasons, vb::NzStr(edit[3]), QStringLiteral("Code")))
                    cboReason->Text(vb::NzStr(reasons->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
                cboComment->Text(vb::NzStr(edit[4]));
            }
        } else {
            txtCowName->Text(field(rs, "LSName"));
            txtMgtCode->Text(field(rs, "LSMgtCode"));
            // Without the flag, the destination, reason and comment left by the animal shown
            // before stay in the boxes.
            if (blnClearOffFarm) {
                cboDestination->Text(QString());
                cboReason->Text(QString());
                cboComment->Text(QString());
            }
        }
        rs->Close();
        cmdSaveAnimal->Enabled(true);
    } else {
        lblEarTag->Caption(QStringLiteral("Waiting Selection"));
        for (forms::Label* l : {lblDOB, lblAge, lblColour, lblSex, lblDOF}) l->Caption(QString());
        lblAniAgeUnit->Caption(unit);
        // The tick returns to on-farm, while dtpOffFarm keeps its last date.
        chkOnFarm->Value(1);
        chkOnFarm_Click();
        txtCowName->Text(QString());
        txtMgtCode->Text(QString());
        cboDestination->Text(QString());
        cboReason->Text(QString());
        cboComment->Text(QString());
        cmdSaveAnimal->Enabled(false);
    }
    // After a clear this holds 0, so a request for the animal just saved is not skipped by the
    // test at the top.
    lngShownAnimal = lsid;
}

// Shows and enables one frame and hides and disables the other; a value other than 1 counts as off
// the farm. ShowAnimalDetail calls this itself after setting the tick, so that the frames match
// it.
void frmDataEntry::chkOnFarm_Click()
{
    const bool on = chkOnFarm->Value() == 1;
    fraOnFarm->Visible(on);
    fraOnFarm->Enabled(on);
    fraOffFarm->Visible(!on);
    fraOffFarm->Enabled(!on);
}

void frmDataEntry::txtMgtCode_GotFocus()
{
    if (strMode != QLatin1String("MCODE")) return;
    const long r = msgStock->Row();
    // A code is suggested only into an empty box, for a female under 24 months whose stored
    // lactation number is 0: a tag ending in 789 gives YS789. Both texts are tested as numbers
    // before conversion, so a blank age or lactation brings no suggestion.
    if (txtMgtCode->Text().trimmed().isEmpty() && ColOf(QStringLiteral("SexReal")) >= 0 &&
        MilkCell(r, QStringLiteral("SexReal")) == QLatin1String("F")) {
        const QString age = MilkCell(r, QStringLiteral("AgeInMonths")).trimmed();
        const QString lact = MilkCell(r, QStringLiteral("LactNoStored")).trimmed();
        if (vb::IsNumeric(vb::Variant(age)) && vb::CLng(vb::Variant(age)) < 24 && vb::IsNumeric(vb::Variant(lact)) &&
            vb::CLng(vb::Variant(lact)) == 0)
            txtMgtCode->Text(QStringLiteral("YS") + MilkCell(r, QStringLiteral("LSEarTag")).trimmed().right(3));
    }
    {
        // Shown selected without entering its first cell (which opens the
        // grid's editor and takes the focus from this box).
        const dataentry::QuietGrid quiet(msgStock);
        msgStock->select(r, msgStock->FixedCols(), r, msgStock->Cols() - 1);
    }
    for (long c = msgStock->FixedCols(); c < msgStock->Cols(); ++c) msgStock->setCellBackColor(r, c, kEditedRowColour);
}

// Works on the grid's current row: packs the boxes into an edit array, holds it under the animal's
// id, mirrors it in the grid and moves down a row.
void frmDataEntry::cmdSaveAnimal_Click()
{
    auto& g = *xavora::g;
    if (!ValidateBefore(cmdSaveAnimal)) return;
    // Also run when the row has no usable id, so that edits held from earlier rows can still be
    // committed.
    const auto finish = [this] {
        const bool any = dicAnimalEdits && dicAnimalEdits->Count() > 0;
        cmdCommit->Enabled(any);
        blnDataChanged = any;
    };
    const long r = msgStock->Row();
    const QString idText = MilkCell(r, QStringLiteral("LSIDNo"));
    if (!vb::IsNumeric(vb::Variant(idText))) {
        forms::Beep();
        finish();
        return;
    }
    const std::int32_t id = vb::CLng(vb::Variant(idText));
    if (!dicAnimalEdits) dicAnimalEdits = std::make_shared<vb::Dictionary>();
    // Slot 0 stays unset and slot 1 names the layout of the rest. ShowAnimalDetail reads the slots
    // by position, so a change of layout must be made there too. The ear tag sits in slot 6 for ON
    // but slot 5 for OFF.
    vb::VariantArray edit(7);
    const bool on = chkOnFarm->Value() == 1;
    edit[1] = on ? QStringLiteral("ON") : QStringLiteral("OFF");
    if (on) {
        edit[2] = txtMgtCode->Text();
        edit[3] = txtCowName->Text();
        edit[4] = MilkCell(r, QStringLiteral("SexReal")) == QLatin1String("F") ? MilkCell(r, QStringLiteral("LactNoStored"))
                                                                               : QString();
        edit[5] = MilkCell(r, QStringLiteral("AgeInMonths"));
        edit[6] = MilkCell(r, QStringLiteral("LSEarTag"));
    } else {
        // The value comes from the list's current row; with the movement book level at 0, or the
        // list at its end, an empty string is held instead.
        edit[2] = g.g_intMoveBookLevel > 0 && rsDestinations && !rsDestinations->EOF_()
                      ? rsDestinations->Fields(QStringLiteral("NAID")).Value()
                      : vb::Variant(QString());
        const auto reasons = ulvcboReason->ADORecordset();
        edit[3] = reasons && !reasons->EOF_() ? vb::NzStr(reasons->Fields(QStringLiteral("Code")).Value()).trimmed() : QString();
        edit[4] = cboComment->Text().trimmed();
        edit[5] = MilkCell(r, QStringLiteral("LSEarTag"));
        edit[6] = dtpOffFarm->Value();
    }
    const long codeCol = ColOf(QStringLiteral("MgtCode"));
    const long nameCol = ColOf(QStringLiteral("Name"));
    if (codeCol >= 0) msgStock->TextMatrix(r, codeCol, on ? vb::NzStr(edit[2]) : QString());
    // An animal leaving on 5 March 2024 reads "OFF: 05/03/24" here, and its code cell is blanked.
    if (nameCol >= 0)
        msgStock->TextMatrix(r, nameCol, on ? vb::NzStr(edit[3])
                                            : QStringLiteral("OFF: ") + vb::Format(edit[6], QStringLiteral("dd/mm/yy")));
    dicAnimalEdits->SetItem(vb::Variant(id), vb::Variant(edit));
    // Has to follow the reading of the boxes, since it empties them.
    ShowAnimalDetail(0, false, false);
    FocusOn(msgStock);
    const long colourCol = ColOf(QStringLiteral("Colour"));
    if (colourCol >= 0) msgStock->TextMatrix(r, colourCol, QString::number(kSavedRowColour));
    // With 11 rows, saving row 9 moves on to row 10, and saving row 10 goes to the commit button.
    if (r < msgStock->Rows() - 1) {
        msgStock->Row(r + 1);
        msgStock_Click();
    } else {
        // Needed before the focus moves, because a disabled button cannot take it; the call below
        // then repeats the same result.
        finish();
        FocusOn(cmdCommit);
    }
    finish();
}
