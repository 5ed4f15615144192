// The basic criteria of each herd report: when a herd report is chosen in
// the report chooser, its lists go into the criteria combos, the captions
// and default values are set, and the panel is laid out for it.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "app/utilities/CodeLists.h"

using namespace forms;

namespace {

using xavora::isOneOf;

} // namespace

// The first matching branch wins, and a code that matches none changes nothing. The usual order is
// to fill the combos, set captions and default dates, then call SetEventsSelection with the layout
// and the states of the Show Report and Full Criteria buttons. Two false flags with a message end
// a branch whose lists are empty. "2C" goes with combos 1 and 2, "3C" with 1 to 3.
void frmReportTest::setUpHerdCriteria(const QString& strCode)
{
    auto& g = *xavora::g;
    PublicFunctions& pf = *xavora::pf;
    const vb::Variant workingDate(g.g_dtmToday);

    // The cattle enterprises, with or without "ALL" in front.
    auto enterprisesWithAll = [&] {
        // FillCriteriaCombo puts "ALL" ahead of the loaded rows, and m_intEnterpriseCombo records
        // that combo 1 now holds the enterprises.
        jet::RecordsetPtr rs;
        pf.LoadStockTypes(rs, QStringLiteral("STName"), QStringLiteral("B"));
        FillCriteriaCombo(1, QStringLiteral("STName"), rs, nullptr, QStringLiteral("ALL"));
        m_intEnterpriseCombo = 1;
        return rs;
    };
    // The recordset belongs to the caller, so that fixedEnterprise can move it to a row after the
    // combo is filled. The row count handed back lets a branch stop when there is nothing to
    // choose from.
    auto loadEnterprises = [&](jet::RecordsetPtr& rs) {
        pf.LoadStockTypes(rs, QStringLiteral("STName"), QStringLiteral("B"), QString(), QString(), false, false, 0,
                          false, 0);
        const long rows = FillCriteriaCombo(1, QStringLiteral("STName"), rs, nullptr, QString());
        m_intEnterpriseCombo = 1;
        return rows;
    };
    auto enterprises = [&] {
        jet::RecordsetPtr rs;
        return loadEnterprises(rs);
    };
    // The enterprises, standing on the first cattle stock type, which the
    // combo shows disabled.
    auto fixedEnterprise = [&] {
        jet::RecordsetPtr rs;
        const long rows = loadEnterprises(rs);
        if (rows > 0) {
            // AlignDAORS looks for the row whose STType equals g_strFirstBovineStockType, and the
            // STName read below comes from the row the recordset then stands on, so the two steps
            // cannot be swapped.
            xavora::DAO_ADO->AlignDAORS(rs, xavora::g_strFirstBovineStockType, QStringLiteral("STType"));
            m_ulvCboEvent[1].Enabled(false);
            setComboText(1, vb::Trim(vb::NzStr(rs->Fields(QStringLiteral("STName")).Value())));
        } else {
            // An empty list still leaves the combo disabled; the 0 returned below tells the
            // caller, which decides whether to show a notice or go on.
            m_ulvCboEvent[1].Enabled(false);
        }
        return rows;
    };
    auto caption = [&](int n, const char* text) { lblcboEvent[n]->Caption(QString::fromLatin1(text)); };
    // The enterprise and its recording dates of the milk-recording reports:
    // False (with the notice shown) when no enterprise has recordings, else
    // the number of recording dates in count.
    auto milkRecordingCombos = [&](long& count) {
        // An empty enterprise list is what gives false. Enterprises without recordings give true
        // with count 0, and the callers then put "No Available Recordings" into combo 2.
        if (fixedEnterprise() == 0) {
            SetEventsSelection(QString(), false, false,
                               QStringLiteral("You have no Enterprises with Milk Recordings."));
            return false;
        }
        caption(1, "Enterprise");
        caption(2, "Recording Date");
        // Names combo 2 as one to show even while disabled; set here so that it is in place before
        // the callers lay the panel out.
        m_strShowDisabledCombos = QStringLiteral("2");
        // The dates are those of the list bound to combo 2, which this function does not load
        // itself for these codes; a missing list counts as 0 recordings.
        const std::shared_ptr<jet::ado::Recordset>& recordings = m_rsComboADO[2];
        count = recordings ? recordings->RecordCount() : 0;
        return true;
    };

    if (isOneOf(strCode, {"FTSH", "FTCO", "FTSU", "MMP", "FTPR", "MOLA", "HLAL"})) {
        SetEventsSelection(QStringLiteral("0D"), true, true);
    } else if (isOneOf(strCode, {"HERDS", "BLOCK"})) {
        SetEventsSelection(QStringLiteral("0D"), true, false);
    } else if (isOneOf(strCode, {"HHAZ", "HLMOB", "MBCS", "HHAL"})) {
        SetEventsSelection(QString(), true, true);
    } else if (strCode == QLatin1String("FTVA")) {
        enterprisesWithAll();
        caption(1, "Enterprise");
        lbldtpEvent[1]->Caption(QStringLiteral("Date of Visit"));
        dtpEvent1->Value(workingDate);
        SetEventsSelection(QStringLiteral("1C,1DE"), true, true);
    } else if (strCode == QLatin1String("JCSR")) {
        // Without an enterprise both buttons go off and the panel gets a message; the return keeps
        // the layout call at the end of the branch from undoing that.
        if (enterprises() == 0) {
            SetEventsSelection(QString(), false, false, QStringLiteral("There are no Dairy Enterprises."));
            return;
        }
        caption(1, "Enterprise");
        lbldtpEvent[1]->Caption(QStringLiteral("Status Date"));
        dtpEvent1->Value(workingDate);
        SetEventsSelection(QStringLiteral("1C,1DE"), true, true);
    } else if (isOneOf(strCode, {"JFTD", "JHSG", "JHSF", "JRBY"})) {
        if (enterprises() == 0) {
            SetEventsSelection(QString(), false, false, QStringLiteral("There are no Dairy Enterprises."));
            return;
        }
        std::shared_ptr<jet::ado::Recordset> dates;
        pf.LoadJohnesTestDates(dates);
        const long tests = FillCriteriaCombo(2, QStringLiteral("FullDescription"), nullptr, dates, QString());
        const bool byResults = strCode == QLatin1String("JRBY");
        if (byResults) {
            std::shared_ptr<jet::ado::Recordset> groupings;
            pf.LoadJohnesResultsBy(groupings);
            FillCriteriaCombo(3, QStringLiteral("FullDescription"), nullptr, groupings, QString());
            caption(3, "Results By");
        }
        caption(1, "Enterprise");
        caption(2, "Test Date");
        // With no test dates both buttons go off, and the layout stays at "2C" even for JRBY, so
        // its third combo, though filled, is not part of the layout.
        if (tests == 0) {
            m_ulvCboEvent[2].Enabled(false);
            setComboText(2, QStringLiteral("No Available Test Dates"));
            SetEventsSelection(QStringLiteral("2C"), false, false);
            return;
        }
        SetEventsSelection(byResults ? QStringLiteral("3C") : QStringLiteral("2C"), true, true);
    } else if (strCode == QLatin1String("FTAC")) {
        fixedEnterprise();
        std::shared_ptr<jet::ado::Recordset> ranges = Vorlen::LoadPredictOptionList();
        FillCriteriaCombo(2, QStringLiteral("FullDescription"), nullptr, ranges, QString());
        caption(2, "Predict");
        // The combo starts on the row with Code "4", shown by its FullDescription. When no such
        // row is found the text stays as FillCriteriaCombo left it.
        if (xavora::DAO_ADO->AlignADORS(ranges, QStringLiteral("4"), QStringLiteral("Code")))
            setComboText(2, vb::Trim(vb::NzStr(ranges->Fields(QStringLiteral("FullDescription")).Value())));
        SetEventsSelection(QStringLiteral("2C"), true, false);
    } else if (strCode == QLatin1String("HPMA")) {
        fixedEnterprise();
        caption(1, "Enterprise");
        SetEventsSelection(QStringLiteral("1C"), true, true);
    } else if (strCode == QLatin1String("CALM")) {
        // Unlike HPMA above, this report is refused when there is no enterprise.
        if (fixedEnterprise() == 0) {
            SetEventsSelection(QString(), false, false, QStringLiteral("You have no Dairy Enterprises."));
            return;
        }
        caption(1, "Enterprise");
        SetEventsSelection(QStringLiteral("1C"), true, true);
    } else if (strCode == QLatin1String("MACON")) {
        fixedEnterprise();
        caption(1, "Enterprise");
        lbldtpEvent[1]->Caption(QStringLiteral("Report upto "));
        dtpEvent1->Value(workingDate);
        SetEventsSelection(QStringLiteral("1C,1DE"), true, true);
    } else if (strCode == QLatin1String("FTSUM")) {
        fixedEnterprise();
        caption(1, "Enterprise");
        lbldtpEvent[1]->Caption(QStringLiteral("Report Date"));
        // Caps the date at g_dtmToday, the same date the control then starts on, so a later report
        // date cannot be picked.
        dtpEvent1->MaxDate(g.g_dtmToday);
        dtpEvent1->Value(workingDate);
        SetEventsSelection(QStringLiteral("1C,1DE"), true, false);
    } else if (isOneOf(strCode, {"SCCAL", "MCPS", "ISCC", "HPSCC"})) {
        // Choosing the enterprise loads its recordings into combo 2 (and,
        // while the report is set up, moves on to the first enterprise that
        // has any).
        long count = 0;
        // On false the notice has already been given to the panel; going on would lay the panel
        // out again and replace it.
        if (!milkRecordingCombos(count)) return;
        if (count != 0) {
            SetEventsSelection(QString(), count > 0, true);
        } else {
            setComboText(2, QStringLiteral("No Available Recordings"));
            SetEventsSelection(QStringLiteral("2C"), true, false);
        }
    } else if (isOneOf(strCode, {"PRSUM", "HDSUM"})) {
        long count = 0;
        if (!milkRecordingCombos(count)) return;
        if (count == 0) setComboText(2, QStringLiteral("No Available Recordings"));
        // Layout and buttons are the same with or without recordings here; the count decides
        // nothing but the text of combo 2.
        SetEventsSelection(QStringLiteral("2C"), true, false);
    } else if (strCode == QLatin1String("HHA")) {
        jet::RecordsetPtr events;
        pf.GetDSforLS(events, QStringLiteral("B"), QStringLiteral("0"), QString(), QStringLiteral("MVT"), false,
                      false, QStringLiteral("ZG,ZR"));
        FillCriteriaCombo(1, QStringLiteral("DSDesc"), events, nullptr, QString());
        caption(1, "Event");
        // Beef-only herds start on the lameness event, others on mastitis.
        const QString fixed = xavora::g_intCattleKind == 1 ? QStringLiteral("L") : QStringLiteral("Z");
        // The event list may be null, hence the test ahead of the alignment. The text changes only
        // when a row matches: kind 1 looks for DSFixed "L", other kinds for "Z".
        if (events && xavora::DAO_ADO->AlignDAORS(events, fixed, QStringLiteral("DSFixed")))
            setComboText(1, vb::Trim(vb::NzStr(events->Fields(QStringLiteral("DSDesc")).Value())));
        SetEventsSelection(QStringLiteral("1C"), true, true);
    } else if (strCode == QLatin1String("MAIC")) {
        enterprisesWithAll();
        m_blnKeepCriteria = true;
        caption(1, "Enterprise");
        lbltxtRangeEvent->Caption(QStringLiteral("Days from Calving"));
        m_ulvTxtRangeEventFrom.Use(QStringLiteral("Q0"));
        m_ulvTxtRangeEventTo.Use(QStringLiteral("Q0"));
        SetEventsSelection(QStringLiteral("1C,1TR"), true, true);
        // The day limits are written after the layout call, so that nothing it does to the boxes
        // can overwrite them. GetFertDefDays(6, 1) gives the lower limit and (6, 2) the upper.
        m_ulvTxtRangeEventFrom.Text(QString::number(pf.GetFertDefDays(6, 1)));
        m_ulvTxtRangeEventTo.Text(QString::number(pf.GetFertDefDays(6, 2)));
    } else if (strCode == QLatin1String("HLMA")) {
        enterprisesWithAll();
        m_blnKeepCriteria = true;
        caption(1, "Enterprise");
        lbldtpEvent[1]->Caption(QStringLiteral("Due to Calve By"));
        lbltxtEvent[1]->Caption(QStringLiteral("Dry Days"));
        m_ulvTxtEvent[1].Use(QStringLiteral("Q0"));
        SetEventsSelection(QStringLiteral("1C,1DE,1T"), true, true);
        vb::Date from, to;
        // The call fills two dates, but the single date control takes only the first. As in MAIC,
        // the default values follow the layout call.
        pf.FertilitySetDatesFromTo(strCode, from, to);
        dtpEvent1->Value(vb::Variant(from));
        m_ulvTxtEvent[1].Text(QString::number(pf.GetFertDefDays(5, 2)));
    } else if (strCode == QLatin1String("MHPS")) {
        enterprisesWithAll();
        m_blnKeepCriteria = true;
        caption(1, "Enterprise");
        SetEventsSelection(QStringLiteral("1C,1D"), true, true);
        vb::Date from, to;
        pf.FertilitySetDatesFromTo(strCode, from, to);
        dtpFrom->Value(vb::Variant(from));
        dtpTo->Value(vb::Variant(to));
        // Ticked once both dates are in, so that whatever reacts to the tick finds the range
        // complete.
        chkUseDate->Value(1);
    }
}
