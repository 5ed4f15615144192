// The generic amend screen's loading: the milk prices ("MPM") of the months
// of the chosen range, or every month when the "Date" box is unticked; the
// cattle's 'official' scheme claim events ("VAB") of the chosen enterprise,
// claim type and dates, each animal's rows together in ear-tag order; the
// produce stores' weekly checks ("PSWC") of a store, an operator and dates.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/jet/Database.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

namespace {

// The first day of the picker's month, or the last day when blnEnd.
vb::Variant loadMonthEdge(const forms::DTPicker* picker, bool blnEnd)
{
    const vb::Variant v = picker->Value();
    // A picker without a date gives an empty variant, which the caller passes on as a missing
    // limit.
    if (!vb::IsDate(v)) return {};
    const vb::Date d = vb::CDate(v);
    // Day 0 of the following month is the last day of this one, so no month lengths are needed: 15
    // February 2024 gives 1 or 29 February. In December the month becomes 13, which DateSerial
    // carries into the next year before stepping back to 31 December.
    return vb::Variant(blnEnd ? vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0) : vb::DateSerial(vb::Year(d), vb::Month(d), 1));
}

} // namespace

// A ticked range is widened to whole months before the query, so 10 March to 5 April asks for 1
// March to 30 April.
void frmGenericAmendScreen::loadMilkPriceGrid()
{
    const bool range = chkUseDate->Value() == 1;
    const vb::Variant from = range ? loadMonthEdge(dtpSelDFrom, false) : vb::Variant();
    const vb::Variant to = range ? loadMonthEdge(dtpSelDTo, true) : vb::Variant();
    m_rsGrid = Animal_Reports::GetMilkPriceList(from, to);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    FormatMilkPriceGrid();
    AddTotalLine();
}

// Turns the chosen description into its claim code by a trimmed comparison that ignores case. An
// empty result covers no choice, "ALL" and a text that matches nothing: loadOfficialEventsGrid
// then sets no claim filter, and openOfficialEvent refuses a block set. The search moves the
// current record of m_rsClaimTypesSel.
QString frmGenericAmendScreen::chosenClaimCode() const
{
    const QString text = cboSelEvent->Text().trimmed();
    if (!m_rsClaimTypesSel || text.isEmpty() || text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) return {};
    for (m_rsClaimTypesSel->MoveFirst(); !m_rsClaimTypesSel->EOF_(); m_rsClaimTypesSel->MoveNext())
        if (vb::NzStr(m_rsClaimTypesSel->Fields(QStringLiteral("FullDescription")).Value()).trimmed().compare(
                text, Qt::CaseInsensitive) == 0)
            return vb::NzStr(m_rsClaimTypesSel->Fields(QStringLiteral("Code")).Value());
    return {};
}

// The order of the selected columns is a contract with FormatOfficialEventsGrid, which addresses
// them by number. Most details come as a value, an empty column to show it in and a sort key; a
// column added in the middle would shift the layout and the ORDER BY.
void frmGenericAmendScreen::loadOfficialEventsGrid()
{
    using ulvshared::SqlDate;
    using ulvshared::SqlQuote;
    auto& g = *xavora::g;
    // Days per month for the age in months, 30.4375 (365.25 / 12) when no factor is set.
    // QString::number writes a decimal point whatever the locale, as the SQL needs. An animal 400
    // days old gives 13.14, cut by Fix to 13.
    const QString months = QString::number(double(g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375f), 'g', 7);
    const QString today = SqlDate(g.g_dtmToday);
    const QString tag = QStringLiteral("Right(Space(14) & Livestock.LSEarTag, 14)");
    // Sorts the tag, padded on the left to 14 characters, with its ninth character moved behind
    // the last five: ABCDEFGHIJKLMN becomes ABCDEFGHJKLMNI. The animal type follows, padded to
    // three, to part equal tags of different types.
    const QString tagSort = QStringLiteral("'A' & Left(%1, 8) & Mid(%1, 10, 5) & Mid(%1, 9, 1) & Left(Livestock.LSIDType & '   ', 3) & 'Z'")
                                .arg(tag);
    // The values go in through a single arg call, so a percent sign inside the currency format is
    // not taken for another place marker. Premium is text, blank outside the six listed claim
    // types; openOfficialEvent keeps the same six for its premium box.
    QString sql = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, '' AS DLSIDType, Livestock.LSIDType AS LSIDTypeSort, "
        "Livestock.LSEarTag, '' AS DLSEarTag, %1 AS LSEarTagSort, "
        "Livestock.LSMgtCode, '' AS DLSMgtCode, Nz(MgtCodeSort.MgtCodeSort, '') AS LSMgtCodeSort, "
        "Format(Livestock.LSDOB, 'dd/mm/yy') AS LSDoB, '' AS DLSDoB, 'A' & Format(CLng(Livestock.LSDOB), '0000000000') AS LSDoBSort, "
        "Right(Space(4) & DateDiff('d', Livestock.LSDOB, %2), 4) AS AgeInDays, '' AS DAgeInDays, "
        "DateDiff('d', Livestock.LSDOB, %2) AS AgeInDaysSort, "
        "Right(Space(4) & Fix(DateDiff('d', Livestock.LSDOB, %2) / %3), 4) AS AgeInMonths, '' AS DAgeInMonths, "
        "Fix(DateDiff('d', Livestock.LSDOB, %2) / %3) AS AgeInMonthsSort, "
        "Livestock.LSSex, '' AS DLSSex, Livestock.LSSex AS LSSexSort, "
        "Livestock.LSBreed, '' AS DLSBreed, Livestock.LSBreed AS LSBreedSort, "
        "Usage.UseSubType, Usage.UseSubType AS ClaimType, Format(Usage.UseDate, 'dd/mm/yy') AS UseDateText, "
        "'A' & Format(CLng(Usage.UseDate), '000000') AS UseDateSort, "
        "IIf(Usage.UseSubType IN ('1','2','B','S','D','E'), Format(Usage.UseValue, %4), '') AS Premium, "
        "Usage.UseID, Usage.UseDate, Usage.UseValue, Usage.UseLSID")
                      .arg(tagSort, today, months, SqlQuote(g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat));
    for (int c = 34; c < 50; ++c) sql += QStringLiteral(", '' AS X%1").arg(c);
    sql += QStringLiteral(" FROM (Livestock INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
                          "LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
                          "WHERE Trim(Nz(Livestock.LSDeleteInd, '')) = '' AND Nz(Usage.UseType, '') = 'S' "
                          "AND Livestock.LSIDType LIKE ") +
           SqlQuote(m_strEnterprise + QStringLiteral("*"));
    const QString enterprise = cboSelLSType->Text().trimmed();
    // The enterprise narrows the list when its name is found among the stock types, where
    // AlignDAORS leaves the record that STType is read from. A name that is not found adds no
    // condition.
    if (!enterprise.isEmpty() && enterprise.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0 && m_rsStockTypes &&
        xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, enterprise, QStringLiteral("STName")))
        sql += QStringLiteral(" AND Livestock.LSIDType = ") + SqlQuote(vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STType")).Value()));
    const QString claim = chosenClaimCode();
    if (!claim.isEmpty()) sql += QStringLiteral(" AND Usage.UseSubType = ") + SqlQuote(claim);
    if (chkUseDate->Value() == 1) {
        // The upper limit is the start of the day after the chosen one, so events with a time of
        // day on the last date are kept: up to 31 March becomes before 1 April.
        if (vb::IsDate(dtpSelDFrom->Value())) sql += QStringLiteral(" AND Usage.UseDate >= ") + SqlDate(vb::DateOnly(vb::CDate(dtpSelDFrom->Value())));
        if (vb::IsDate(dtpSelDTo->Value()))
            sql += QStringLiteral(" AND Usage.UseDate < ") + SqlDate(vb::DateOnly(vb::CDate(dtpSelDTo->Value())) + 1.0);
    }
    // Column 7, counted from 1, is LSEarTagSort. It brings an animal's rows together for the
    // once-per-animal display and the animal count; the date and UseID then fix the order within
    // the animal.
    sql += QStringLiteral(" ORDER BY 7, Usage.UseDate, Usage.UseID");
    m_rsGrid = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    // The claim type's words in the event column.
    if (m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_()) && m_rsClaimTypes) {
        for (long r = msgReport->FixedRows(); r < msgReport->Rows(); ++r) {
            // Column 26 arrives holding the claim code and is overwritten with its description. A
            // code missing from the list stays as it is, and column 25 still holds the code
            // itself.
            const QString code = msgReport->TextMatrix(r, 26);
            for (m_rsClaimTypes->MoveFirst(); !m_rsClaimTypes->EOF_(); m_rsClaimTypes->MoveNext())
                if (vb::NzStr(m_rsClaimTypes->Fields(QStringLiteral("Code")).Value()) == code) {
                    msgReport->TextMatrix(r, 26, vb::NzStr(m_rsClaimTypes->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
                    break;
                }
        }
    }
    FormatOfficialEventsGrid();
    AddTotalLine();
}

// Finds the key behind a combo's text. Zero means no filter and covers a missing list, an empty
// text, "ANY" and a text that is not found, so loadWeeklyChecksGrid leaves the condition out.
long frmGenericAmendScreen::chosenIn(const jet::RecordsetPtr& rs, forms::ComboBox* combo, const QString& strListField,
                                     const QString& strKeyField) const
{
    const QString text = combo->Text().trimmed();
    if (!rs || text.isEmpty() || text.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0) return 0;
    if (!xavora::DAO_ADO->AlignDAORS(rs, text, strListField)) return 0;
    return vb::NzLng(rs->Fields(strKeyField).Value());
}

void frmGenericAmendScreen::loadWeeklyChecksGrid()
{
    using ulvshared::SqlDate;
    // The left joins keep a check whose store or operator has no matching record and show a blank
    // name. The group type is tested in the join, since in the WHERE part it would drop those
    // checks. The condition 1 = 1 lets the filters below start with AND.
    QString sql = QStringLiteral(
        "SELECT W.PSWCID, Format(W.PSWCDate, 'dd/mm/yy') AS CheckDate, 'A' & Format(CLng(W.PSWCDate), '000000') AS CheckDateSort, "
        "Nz(S.SLGDesc, '') AS Store, Nz(C.NABusName, '') AS Operator, IIf(W.PSWCBirds, 'Yes', 'No') AS Birds, "
        "IIf(W.PSWCRodents, 'Yes', 'No') AS Rodents, W.PSWCCheckA, W.PSWCCheckB, W.PSWCCheckC, W.PSWCCheckD, W.PSWCCheckE, "
        "W.PSWCCheckF, W.PSWCCheckG, W.PSWCCheckH, W.PSWCDesc "
        "FROM (ProduceStoreWeeklyChecks AS W LEFT JOIN StockLocGroup AS S ON S.SLGNo = W.PSWCStoreLocation AND S.SLGType = 'ZR') "
        "LEFT JOIN Customers AS C ON C.NAID = W.PSWCNAID WHERE 1 = 1");
    const long store = chosenIn(m_rsStoresSel, cboSelLocation, QStringLiteral("SLGDesc"), QStringLiteral("SLGNo"));
    const long operatorID = chosenIn(m_rsOperatorsSel, cboSelOperator, QStringLiteral("NABusName"), QStringLiteral("NAID"));
    if (store != 0) sql += QStringLiteral(" AND W.PSWCStoreLocation = %1").arg(store);
    if (operatorID != 0) sql += QStringLiteral(" AND W.PSWCNAID = %1").arg(operatorID);
    if (chkUseDate->Value() == 1) {
        if (vb::IsDate(dtpSelDFrom->Value())) sql += QStringLiteral(" AND W.PSWCDate >= ") + SqlDate(vb::DateOnly(vb::CDate(dtpSelDFrom->Value())));
        if (vb::IsDate(dtpSelDTo->Value()))
            sql += QStringLiteral(" AND W.PSWCDate < ") + SqlDate(vb::DateOnly(vb::CDate(dtpSelDTo->Value())) + 1.0);
    }
    sql += QStringLiteral(" ORDER BY W.PSWCDate, W.PSWCID");
    m_rsGrid = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    FormatWeeklyChecksGrid();
    AddTotalLine();
    // The add-new line stays in reach when no check is listed.
    msgReport->Enabled(true);
}
