// The drying-off list's data: the cows of the fertility side's drying-off
// list with their services, diagnosis, dates, last clinical case, last three
// cell counts, infection status and a suggested dry-cow treatment.
#include "app/reports/udder/modOZRI_Indices.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"

namespace modOZRI_Indices {

namespace detail {

// The fertility table leads: each of its rows is kept, and the working table, the two earlier
// months and the selection are joined to it where they match. There is no WHERE clause, so a cow
// without recording data is shown as 'Off Farm' instead of dropping out.
jet::RecordsetPtr OpenDOLRReport(vb::Date dtmRecDate, const QString& strAniSelectQuery,
                                 const QString& strFertilityTable)
{
    // The brackets are part of this text, as it is set in as a table name in the main subselect
    // and in each earlierMonth.
    const QString work = QStringLiteral("[") + WorkingTable() + QStringLiteral("]");
    const QString fertility = QStringLiteral("[") + PlainObjectName(strFertilityTable) + QStringLiteral("] AS FT");
    const QString selection = QStringLiteral("[") + PlainObjectName(strAniSelectQuery) + QStringLiteral("] AS TQ");
    // The fertility row's animal as a whole number; an identity that is not
    // one (digits only) matches no animal, so its row reads as off the farm
    // and gets no expected date, instead of failing the list.
    const QString id = QStringLiteral("Trim(FT.T00 & '')");
    // The first LIKE wants a leading digit, which also rules out a blank; the second refuses any
    // other character. Nine digits at most keep CLng within a Long, whose limit is 2147483647. So
    // ' 1234 ' gives 1234, while '12A' and '1234567890' give -1. The joins below all use this key.
    const QString key = QStringLiteral("iif(") + id + QStringLiteral(" LIKE '[0-9]*' AND NOT ") + id +
                        QStringLiteral(" LIKE '*[!0-9]*' AND Len(") + id + QStringLiteral(") <= 9, CLng(") + id +
                        QStringLiteral("), -1)");
    // After the LEFT JOIN a Null LSIDNo means that the animal has no month 0 row. It has to be
    // tested before TT's other columns are read, as they are Null as well.
    const QString noTT = QStringLiteral("IsNull(TT.LSIDNo)");
    // Formats without a test of its own, so each caller must first make sure that there is a date.
    auto dateText = [](const QString& dateExpr) {
        return QStringLiteral("Format(CDate(") + dateExpr + QStringLiteral("), 'dd/mm/yy')");
    };
    // For columns that hold dates as text: what does not read as a date gives a blank, where CDate
    // alone would fail.
    auto textDate = [&](const QString& column) {
        return QStringLiteral("iif(IsDate(") + column + QStringLiteral("), ") + dateText(column) +
               QStringLiteral(", '')");
    };
    // The count, its sort value and its date of an earlier recording
    // (alias MinusOne or MinusTwo, shown as SCCMinus1 or SCCMinus2).
    auto earlierCount = [&](const QString& alias, const QString& shown) {
        // Two cases are kept apart: no month 0 row reads 'Off Farm', while a cow on the farm
        // without this earlier month reads blank.
        const QString none = QStringLiteral("IsNull(") + alias + QStringLiteral(".XLSID)");
        const QString missing = noTT + QStringLiteral(" OR ") + none;
        // Gives three columns and ends in a comma, so another column must follow it in the
        // statement. A count of 180 shows '180' and sorts as 180; 99999 shows 'Absent' but sorts
        // as 99999; 0 shows a blank. The sort value and the date need both rows, hence the joint
        // test in missing.
        return QStringLiteral("iif(") + noTT + QStringLiteral(", 'Off Farm', iif(") + none +
               QStringLiteral(", '', iif(") + alias + QStringLiteral(".SCC = 99999, 'Absent', iif(") + alias +
               QStringLiteral(".SCC = 0, '', ") + alias + QStringLiteral(".SCC & '')))) AS ") + shown +
               QStringLiteral(", iif(") + missing + QStringLiteral(", 0, ") + alias + QStringLiteral(".SCC) AS ") +
               shown + QStringLiteral("Sort, iif(") + missing + QStringLiteral(", '', ") +
               dateText(alias + QStringLiteral(".RecDate")) + QStringLiteral(") AS ") + shown +
               QStringLiteral("Date, ");
    };
    // The month test stays inside the subselect, so a cow without that recording keeps her line
    // with Nulls. The names XLSID, RecDate and SCC are the ones earlierCount reads.
    auto earlierMonth = [&](int month, const QString& inner, const QString& alias) {
        return QStringLiteral("(SELECT ") + inner + QStringLiteral(".LSIDNo AS XLSID, ") + inner +
               QStringLiteral(".DateLong AS RecDate, ") + inner + QStringLiteral(".CurrentCellCount AS SCC FROM ") +
               work + QStringLiteral(" AS ") + inner + QStringLiteral(" WHERE ") + inner +
               QStringLiteral(".Month = ") + QString::number(month) + QStringLiteral(") AS ") + alias;
    };
    // A text that is not a number counts as 0 services. The number picks the service date: 0 gives
    // a blank, 1 takes FT.T11 with FT.T12 as its sort value, and 2 or more take FT.TLSD for both.
    const QString services = QStringLiteral("iif(IsNumeric(FT.TNS), CLng(FT.TNS), 0)");
    // The selection works a due date out as a day number (copied as its
    // digits); a selection that gives a date is read as a date.
    const QString dueDay = QStringLiteral("iif(IsDate(TQ.DueDate), CLng(CDate(TQ.DueDate)), "
                                          "iif(IsNumeric(TQ.DueDate), CLng(TQ.DueDate), 0))");
    // True when FT.T05 is blank, the reverse of the test of the same name in OpenISCCReport, so
    // here the fallback columns FT.T01 and FT.T02 come first in the iif.
    const QString name = QStringLiteral("Trim(FT.T05 & '') = ''");

    // A treatment is suggested when the recording date is at most 100 days past EstDryDate, or
    // before it. With a recording on day 45000, an EstDryDate of 44950 gives 50 and a suggestion,
    // chosen by CurrentDCT; 44890 gives 110 and a blank, as does 0. Month 0 is filtered inside the
    // TT subselect, since a test in an outer WHERE would remove the 'Off Farm' rows. The list is
    // ordered by FT.T20, then XLSMgtCodeSort.
    const QString sql =
        QStringLiteral("SELECT FT.T00 AS LSIDNo, FT.T03 AS LSMgtCode, TQ.XLSMgtCodeSort AS LSMgtCodeSort, ") +
        QStringLiteral("iif(") + name + QStringLiteral(", FT.T01, FT.T05) AS AnimalID, ") + QStringLiteral("iif(") +
        name + QStringLiteral(", FT.T02, FT.T05) AS AnimalIDSort, ") + QStringLiteral("iif(") + noTT +
        QStringLiteral(", TQ.LactNo, TT.LactationNo) AS LactationNo, ") + services +
        QStringLiteral(" AS NumberServes, ") + QStringLiteral("iif(") + services + QStringLiteral(" = 0, '', iif(") +
        services + QStringLiteral(" = 1, ") + textDate(QStringLiteral("FT.T11")) + QStringLiteral(", ") +
        textDate(QStringLiteral("FT.TLSD")) + QStringLiteral(")) AS ServiceDate, ") + QStringLiteral("iif(") +
        services + QStringLiteral(" = 0, 0, iif(") + services + QStringLiteral(" = 1, FT.T12, ") +
        QStringLiteral("iif(IsDate(FT.TLSD), CLng(CDate(FT.TLSD)), 0))) AS ServiceDateSort, ") +
        QStringLiteral("Right(Trim(FT.T17 & ''), 1) AS PDStatus, ") + textDate(QStringLiteral("FT.T19")) +
        QStringLiteral(" AS DryDate, FT.T20 AS DryDateSort, iif(") + dueDay + QStringLiteral(" > 0, ") +
        dateText(dueDay) + QStringLiteral(", '') AS DueDate, ") + dueDay + QStringLiteral(" AS DueDateSort, ") +
        QStringLiteral("iif(") + noTT + QStringLiteral(", '', iif(TT.CMLastDate > 0, ") +
        dateText(QStringLiteral("TT.CMLastDate")) + QStringLiteral(", '')) AS CMLastDate, ") + QStringLiteral("iif(") +
        noTT + QStringLiteral(", 0, TT.CMLastDate) AS CMLastDateSort, ") + earlierCount(QStringLiteral("MinusTwo"), QStringLiteral("SCCMinus2")) +
        earlierCount(QStringLiteral("MinusOne"), QStringLiteral("SCCMinus1")) + QStringLiteral("iif(") + noTT +
        QStringLiteral(", 'Off Farm', iif(TT.CurrentCellCount = 99999, 'Absent', iif(TT.CurrentCellCount = 0, '', "
                       "TT.CurrentCellCount & ''))) AS SCCCurrent, ") +
        QStringLiteral("iif(") + noTT + QStringLiteral(", 0, TT.CurrentCellCount) AS SCCCurrentSort, ") +
        QStringLiteral("iif(") + noTT + QStringLiteral(", '', ") +
        modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CurrentStatus")) +
        QStringLiteral(") AS CurrentStatus, '' AS Bacteriology, ") +
        // The engine pads its codes with blanks; the comparison ignores them.
        QStringLiteral("iif(") + noTT + QStringLiteral(", '', iif(CDbl(") + ulvshared::SqlDateTime(dtmRecDate) +
        QStringLiteral(") - TT.EstDryDate <= 100, iif(TT.CurrentDCT = 'CODCTUNI', 'Select for Prevention', "
                       "'Select for Cure'), '')) AS SuggestedTreatment, ") +
        QStringLiteral("'' AS TreatmentSelected, '' AS Notes ") +
        QStringLiteral("FROM (((") + fertility + QStringLiteral(" LEFT JOIN (SELECT OZRI.* FROM ") + work +
        QStringLiteral(" AS OZRI WHERE OZRI.Month = 0) AS TT ON ") + key + QStringLiteral(" = TT.LSIDNo) ") +
        QStringLiteral("LEFT JOIN ") + earlierMonth(1, QStringLiteral("M1"), QStringLiteral("MinusOne")) +
        QStringLiteral(" ON ") + key + QStringLiteral(" = MinusOne.XLSID) ") + QStringLiteral("LEFT JOIN ") +
        earlierMonth(2, QStringLiteral("M2"), QStringLiteral("MinusTwo")) + QStringLiteral(" ON ") + key +
        QStringLiteral(" = MinusTwo.XLSID) ") + QStringLiteral("LEFT JOIN ") + selection + QStringLiteral(" ON ") + key +
        QStringLiteral(" = TQ.XLSIDNo ORDER BY FT.T20, TQ.XLSMgtCodeSort");
    return xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

} // namespace detail

// The last three texts have no name and no effect: the rows shown are those of strFertilityTable,
// whatever range or code is passed.
void RunDOLRReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   const QString& strFertilityTable, jet::RecordsetPtr& rsReport, const QString&, const QString&,
                   const QString&)
{
    detail::PlainObjectName(strAniSelectQuery);
    // OpenDOLRReport checks this name too, but only after the run; checking it here stops a bad
    // one before that work is done.
    detail::PlainObjectName(strFertilityTable);
    // Needed for the call below only; the list does not read them.
    std::int32_t lngLastYearsMonth = 0, lngLast3Month = 0;
    vb::DictionaryPtr dicMonthlyDetails, dicMDMap;
    bool blnNoRecordings = false;
    // The selection is worked out once, for the herd loop and the list.
    const detail::SelectionCopy cows(strAniSelectQuery, {QStringLiteral("DueDate"), QStringLiteral("XLSMgtCodeSort"),
                                                         QStringLiteral("LactNo")});
    // Fills the working table, from which the list takes the counts, status and last case, so it
    // must come before the list is opened.
    ProcessUdderHealthIndices(QStringLiteral("DOLR"), dtmRecDate, strEnterprise, cows.Name(), false, false, true,
                              QString(), QString(), 22, false, false, lngLastYearsMonth, lngLast3Month, false, true,
                              dicMonthlyDetails, dicMDMap, nullptr, blnNoRecordings);
    // The recording date goes along because the suggested treatment is measured from it. The
    // fertility table is read under its own name, not copied, so it must still exist at this
    // point.
    rsReport = detail::OpenDOLRReport(dtmRecDate, cows.Name(), strFertilityTable);
}

} // namespace modOZRI_Indices
