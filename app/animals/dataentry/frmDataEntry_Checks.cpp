// The bulk data entry screen's checks of its criteria controls as the focus
// moves on: an accepted value points the list behind the control at the
// chosen row and, for most controls, loads the grid again when a criterion
// changed; a refused one beeps.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Format.h"

namespace {

// Points the wrapper's list at the row whose field reads text exactly.
bool alignList(const ulvCombo& w, const QString& text, const char* field)
{
    auto& dao = *xavora::DAO_ADO;
    // A DAO list is tried before an ADO one. A wrapper with neither gives false, which the callers
    // treat as a refusal.
    if (const auto& rs = w.DAORecordset()) return dao.AlignDAORS(rs, text, QString::fromLatin1(field));
    if (const auto& rs = w.ADORecordset()) return dao.AlignADORS(rs, text, QString::fromLatin1(field));
    return false;
}

bool isExtraItem(const ulvCombo& w, const QString& text)
{
    // An empty extra item means the list has none, so blank text does not pass as one.
    return !w.EXTRA_FIRST_ITEM().isEmpty() && text == w.EXTRA_FIRST_ITEM();
}

QString dmy(const vb::Date& d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

} // namespace

// Returns an empty string for an acceptable date, otherwise the message to show. The serials are
// compared exactly, so the caller must drop the time of day first.
QString frmDataEntry::StockTakeDateRefusal(const vb::Date& d) const
{
    const auto& g = *xavora::g;
    const vb::Date lye = g.g_dtmLastYE, tye = g.g_dtmThisYE;
    // With no opening year date recorded, last year end stands in for it, which also makes
    // firstYear true below.
    const vb::Date oye = dtmOpeningYearLYE.IsEmpty() || dtmOpeningYearLYE.IsNull() ? lye
                                                                                   : vb::CDate(dtmOpeningYearLYE);
    // With year ends of 31/12/23 and 31/12/24, every day from 31/12/23 to 31/12/24 passes, as does
    // the opening year date however old.
    if ((lye.serial < d.serial && d.serial <= tye.serial) || d.serial == lye.serial || d.serial == oye.serial)
        return QString();
    // When both dates are the same, the message names it once, as the opening year date.
    const bool firstYear = lye.serial == oye.serial;
    return QStringLiteral("Stock Take Date must be within the current year (") + dmy(lye + 1) +
           QStringLiteral(" - ") + dmy(tye) + QStringLiteral(")") +
           (firstYear ? QStringLiteral("\ror ") : QStringLiteral(", \r")) + QStringLiteral("on the opening year date (") +
           dmy(oye) + QStringLiteral(")") +
           (firstYear ? QString() : QStringLiteral(" or on last year end (") + dmy(lye) + QStringLiteral(")")) +
           QStringLiteral(".");
}

// True lets the entry stand and false refuses it. A control not named here, or one that a mode
// does not check, gives true without touching the grid.
bool frmDataEntry::ValidateControl(const QString& strControlName)
{
    const QString& mode = strMode;
    const auto is = [&](const char* m) { return mode == QLatin1String(m); };
    const auto refuse = [this](forms::Control* back) {
        forms::Beep();
        FocusOn(back);
        return false;
    };
    const auto reload = [this] { LoadGrid(false, false); };

    if (strControlName == QLatin1String("cboType")) {
        const QString text = cboType->Text();
        if (is("AST")) {
            // The extra item is no row of the list, so it is tested first; choosing it leaves the
            // list on whatever row it had.
            if (!isExtraItem(*ulvcboType, text) && !alignList(*ulvcboType, text, "FullDescription"))
                return refuse(cboType);
            reload();
        } else if (is("RPR")) {
            if (!isExtraItem(*ulvcboType, text) && !alignList(*ulvcboType, text, "SLGDesc")) return refuse(cboType);
            reload();
        } else if (is("MREC")) {
            // Text that is not in the list still passes if it is the ear tag or management code of
            // an animal. The match itself is dropped, as only its existence counts here, and the
            // grid is not reloaded.
            if (!isExtraItem(*ulvcboType, text) && !alignList(*ulvcboType, text, "FullDescription")) {
                Temp_Shared_Stuff::AnimalMatch match;
                if (!Temp_Shared_Stuff::FindAnimalByEarTag(text, match) &&
                    !Animal_Functions::FindAnimalByMgtCode(text, match))
                    return refuse(cboType);
            }
        }
        return true;
    }
    if (strControlName == QLatin1String("dtpStkDate")) {
        if (!is("AST")) return true;
        const auto& g = *xavora::g;
        const vb::Variant value = dtpStkDate->Value();
        // An empty picker has to be turned away before the conversion to a date.
        if (value.IsNull() || value.IsEmpty()) return refuse(dtpStkDate);
        const vb::Date d = vb::DateOnly(vb::CDate(value));
        const QString refusal = StockTakeDateRefusal(d);
        if (!refusal.isEmpty()) {
            forms::Beep();
            modResize::MsgBoxCenterOnForm(refusal, forms::vbExclamation, g.g_strProgName);
            // The picker is moved to the nearer end of the current year. With year ends of
            // 31/12/23 and 31/12/24, 15/11/23 becomes 01/01/24 and 05/02/25 becomes 31/12/24. The
            // result is still false and the grid is not reloaded; the flag stays set until a date
            // is accepted.
            dtpStkDate->Value(vb::Variant(d.serial <= g.g_dtmLastYE.serial ? g.g_dtmLastYE + 1 : g.g_dtmThisYE));
            m_blnStkDateSetByRefusal = true;
            FocusOn(dtpStkDate);
            return false;
        }
        m_blnStkDateSetByRefusal = false;
        reload();
        if (d.serial == g.g_dtmLastYE.serial) {
            // The leading semicolon in the colour table leaves entry 0 as the default colour, so
            // cf1 is red and cf0 returns to normal text.
            rtbWarning->TextRTF(QStringLiteral("{") + QStringLiteral("{\\colortbl;\\red255\\green0\\blue0;}") +
                                QStringLiteral("{\\cf1\\b WARNING - \\cf0\\b0") +
                                QStringLiteral("\\par\\b Changing these quantities may affect the accounts year ending ") +
                                dmy(g.g_dtmLastYE) + QStringLiteral(". \\b0") + QStringLiteral("}") +
                                QStringLiteral("}"));
            rtbWarning->Visible(true);
        } else {
            rtbWarning->Visible(false);
        }
        return true;
    }
    if (strControlName == QLatin1String("cboParamOne")) {
        if (!is("MREC")) return true;
        const QString text = cboParamOne->Text();
        if (!isExtraItem(*ulvcboParamOne, text) && !alignList(*ulvcboParamOne, text, "STName"))
            return refuse(cboParamOne);
        return true;
    }
    if (strControlName == QLatin1String("msgStock")) return is("FMLL") ? ValidateMapNumbers() : true;
    if (strControlName == QLatin1String("cboStkValDates")) {
        // Checked in whichever mode is running, and with no extra item allowed.
        if (!alignList(*ulvcboStkValDates, cboStkValDates->Text(), "STDesc")) return refuse(cboStkValDates);
        reload();
        const auto& g = *xavora::g;
        const auto& rs = ulvcboStkValDates->ADORecordset();
        // The date is read from the row alignList has just found. The warning is hidden for this
        // year end and for the opening year date, and shown for other dates; its text is not set
        // here.
        if (rs && !rs->EOF_() && !rs->BOF_()) {
            const double chosen = vb::CDate(rs->Fields("STDate").Value()).serial;
            const bool openingYear = !dtmOpeningYearLYE.IsEmpty() && !dtmOpeningYearLYE.IsNull() &&
                                     chosen == vb::CDate(dtmOpeningYearLYE).serial;
            rtbWarning->Visible(chosen != g.g_dtmThisYE.serial && !openingYear);
        }
        return true;
    }
    if (strControlName == QLatin1String("cboEnterprise")) {
        if (!is("FMLL") && !is("MRO")) return true;
        const QString text = cboEnterprise->Text();
        if (!isExtraItem(*ulvcboEnterprise, text) && !alignList(*ulvcboEnterprise, text, "STName"))
            return refuse(nullptr);
        if (is("FMLL")) {
            reload();
        } else {
            // In this mode cboGroup holds a range, and the grid loads only if that range is usable
            // as well. A bad range does not refuse the enterprise; the grid is simply left as it
            // was.
            const QString range = cboGroup->Text();
            if (isExtraItem(*ulvcboGroup, range) || xavora::DAO_ADO->AddRangeToQueryNew(true, range)) reload();
        }
        return true;
    }
    if (strControlName == QLatin1String("cboGroup")) {
        const QString text = cboGroup->Text();
        // The same box holds a list description in FMLL but a typed range in MRO and MCODE, hence
        // the two different checks.
        if (is("FMLL")) {
            if (!isExtraItem(*ulvcboGroup, text) && !alignList(*ulvcboGroup, text, "SLGDesc")) return refuse(nullptr);
            reload();
        } else if (is("MRO") || is("MCODE")) {
            if (!isExtraItem(*ulvcboGroup, text) && !xavora::DAO_ADO->AddRangeToQueryNew(true, text))
                return refuse(nullptr);
            reload();
        }
        return true;
    }
    if (strControlName == QLatin1String("cboStatus")) {
        if (!is("MRO") && !is("MCODE")) return true;
        const QString text = cboStatus->Text();
        if (!isExtraItem(*ulvcboStatus, text) && !alignList(*ulvcboStatus, text, "FullDescription"))
            return refuse(nullptr);
        reload();
        return true;
    }
    if (strControlName == QLatin1String("cboCowID") || strControlName == QLatin1String("cboNoRecs")) {
        if (!is("MREC")) return true;
        const bool cowID = strControlName == QLatin1String("cboCowID");
        const ulvCombo& w = cowID ? *ulvcboCowID : *ulvcboNoRecs;
        const forms::ComboBox* c = cowID ? cboCowID : cboNoRecs;
        // Both boxes accept only text found in their list, and neither reloads the grid.
        if (!alignList(w, c->Text(), "FullDescription")) return refuse(nullptr);
        return true;
    }
    return true;
}
