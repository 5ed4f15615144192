// The sources of the monthly nominal totals: SELECT statements giving
// (nominal, row type, month id, year id, value) from invoices and transfers,
// usage, stock takes, payments and VAT, and the inserts of stock revaluations
// and profits into the working table.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/CValuationSupport.h"

#include <QStringList>

namespace {

// The count must start from the same month as CValuation::MonthID, or movements and closings would
// fall in different months. The first of January reads the same whether day or month comes first,
// so the text is not open to regional settings.
QString nomTotsMonth(const QString& dateField)
{
    return QStringLiteral("DateDiff('m',cdate('01/01/1961'),") + dateField + QLatin1Char(')');
}

// With year ends 31/03/2023 and 31/03/2024, a date of 31/03/2023 gives 0, 31/03/2024 gives 1 and
// 01/04/2024 gives 2. There is no upper limit here: later dates also give 2 unless nomTotsUpTo
// shuts them out.
QString nomTotsYearID(const QString& dateField, vb::Date lastYE, vb::Date previousYE)
{
    return QStringLiteral("iif(%1 > %2,2,iif(%1 > %3,1,0))").arg(dateField, accvaluation::DateLit(lastYE), accvaluation::DateLit(previousYE));
}

// On or before this year end (the whole of its day).
QString nomTotsUpTo(const QString& dateField, vb::Date thisYE)
{
    // Comparing with the start of the next day keeps entries that carry a time: for a year end of
    // 31/03/2025, an entry at 17:30 that day still counts.
    return dateField + QStringLiteral(" < ") + accvaluation::DateLit(thisYE + 1.0);
}

// The parts of one grouped source statement.
struct NomTotsSource {
    QString nominal, type, date, value, from;
    // The entries are joined with AND, so one that contains an OR must bring its own brackets.
    // nomTotsSelect writes the WHERE regardless, so at least one entry is needed.
    QStringList where;
    QString extraGroup;   // a further grouping column (the VAT lines' own nominal)
};

// The query groups by the full expressions and takes First of each, which is exact because they
// are equal throughout a group. The column order is the one the inserts expect. The current year
// end is not a parameter: the caller must have put that limit into the conditions.
QString nomTotsSelect(const NomTotsSource& s, vb::Date lastYE, vb::Date previousYE)
{
    const QString month = nomTotsMonth(s.date), year = nomTotsYearID(s.date, lastYE, previousYE);
    QString group = s.nominal + QLatin1Char(',') + s.type + QLatin1Char(',') + month + QLatin1Char(',') + year;
    if (!s.extraGroup.isEmpty()) group += QLatin1Char(',') + s.extraGroup;
    return QStringLiteral("SELECT First(%1) AS InvNom, First(%2) AS InvType, First(%3) AS InvMonth, "
                          "First(%4) AS InvYearID, Sum(%5) AS InvVal FROM ")
               .arg(s.nominal, s.type, month, year, s.value)
        + s.from + QStringLiteral(" WHERE ") + s.where.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ")
        + group;
}

// Code 7 gives 'M7' in quotes, the form in which the cost-centre fields are compared.
QString nomTotsCostCentre(std::int32_t code) { return ulvshared::SqlQuote(QStringLiteral("M%1").arg(code)); }

// With a group: the group's contents joined on the cost-centre field(s), and
// the value shared by the centre's proportion.
void nomTotsGroup(NomTotsSource& s, std::int32_t group, const QStringList& ccFields, bool shareValue = true)
{
    if (group == 0) return;
    QStringList on;
    for (const QString& f : ccFields)
        on << QStringLiteral("('M' & CostCentreGroupContents.CCGCCostCentreNo) = ") + f;
    s.from = QLatin1Char('(') + s.from + QStringLiteral(") LEFT JOIN CostCentreGroupContents ON ")
             + (on.size() == 1 ? on.first() : QLatin1Char('(') + on.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    s.where << QStringLiteral("CostCentreGroupContents.CCGCCCGNo = %1").arg(group);
    if (shareValue) s.value = QLatin1Char('(') + s.value + QStringLiteral(") * CostCentreGroupContents.CCGCCostProportion");
}

QString nomTotsUsageStatus()
{
    // Without a UseStatus field the text is empty and the caller must add no condition, since an
    // empty entry would break the AND chain.
    if (!accvaluation::Dao().DBFieldExists(QStringLiteral("UseStatus"), QStringLiteral("Usage"))) return QString();
    // The status matters just for "U" rows whose UseLSIDType begins with "F": at status 1 such a
    // row is left out, at 2 it counts. Other rows pass whatever their status.
    return QStringLiteral("(UseType <> 'U' OR UseLSIDType Is Null OR UseLSIDType NOT LIKE 'F*' OR UseStatus >= 2)");
}

QString nomTotsStartsWith(const QString& field, const char* letters)
{
    // "WER" becomes three LIKE tests joined by OR inside one pair of brackets, so the result can
    // stand in an AND chain. An empty list of letters would give "()", which is not a valid
    // condition.
    QStringList parts;
    for (const char* c = letters; *c; ++c) parts << field + QStringLiteral(" LIKE '") + QLatin1Char(*c) + QStringLiteral("*'");
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void nomTotsInsert(const QString& table, const QString& select)
{
    // The values go in by position, so the SELECT has to list nominal, type, month, year id and
    // value in this order; its column aliases play no part.
    accvaluation::State().DBDll->Execute(QStringLiteral("INSERT INTO [") + table
                               + QStringLiteral("] (InvNom, InvType, InvMonth, InvYearID, InvVal) ") + select,
                           jet::dbFailOnError);
}

} // namespace

std::int32_t CValuation::MonthID(vb::Date d)
{
    // DateDiff with "m" counts month boundaries and ignores the day, so the first and the last of
    // March 2024 both give 63 * 12 + 2 = 758.
    return static_cast<std::int32_t>(vb::DateDiff(QStringLiteral("m"), vb::DateSerial(1961, 1, 1), d));
}

QString CValuation::strQueryNomTotsMonthlyInvoices(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                                   const QString& strNomIn, std::int32_t lngMCodeIn,
                                                   std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn)
{
    // These are the lines that count as deductions; other lines are additions. For transfers the
    // "L" nominals are the reverse of the rest: there the "T" line is the deduction and the "F"
    // line the addition.
    const QString disposal = QStringLiteral(
        "((Invoice.InvType = 'F' AND Invoice.InvNom NOT LIKE 'L*') OR (Invoice.InvType = 'T' AND Invoice.InvNom LIKE 'L*') "
        "OR (Invoice.InvType = 'S' AND (Invoice.InvNom LIKE 'V*' OR Invoice.InvNom LIKE 'A*' OR Invoice.InvNom LIKE 'S*')))");
    NomTotsSource s;
    s.nominal = QStringLiteral("Invoice.InvNom");
    s.date = QStringLiteral("Invoice.InvDate");
    // The minus offsets the swapped types on "L" nominals. An "F" line of 500 is an addition of
    // -500 there and a deduction of 500 elsewhere, so it lowers the signed total by 500 either
    // way, and a "T" line raises it by 500. Change this only together with the disposal test.
    s.value = QStringLiteral("iif((Invoice.InvType = 'T' OR Invoice.InvType = 'F') AND Invoice.InvNom LIKE 'L*',"
                             "-Invoice.InvNet,Invoice.InvNet)");
    s.type = QStringLiteral("iif(%1,'D','A')").arg(disposal);
    s.from = QStringLiteral("Invoice");
    // In a database without this field the types stay at "A" and "D", and the joins to the other
    // half of a transfer are not needed.
    if (accvaluation::Dao().DBFieldExists(QStringLiteral("CFDepNom"), QStringLiteral("Control"))) {
        // The depreciation nominal, from the one Control row.
        jet::RecordsetPtr rs = accvaluation::OpenTemp(QStringLiteral("SELECT CFDepNom FROM Control"), jet::dbOpenSnapshot);
        const QString depNom = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(QStringLiteral("CFDepNom")).Value());
        rs->Close();
        // The other half of a transfer: the next line of an "F", the one before a "T".
        s.from = QStringLiteral("(Invoice LEFT JOIN Invoice AS NextHalf ON NextHalf.InvID = Invoice.InvID + 1) "
                                "LEFT JOIN Invoice AS PrevHalf ON PrevHalf.InvID = Invoice.InvID - 1");
        const QString depreciation =
            QStringLiteral("(Invoice.InvNom LIKE 'A*' AND ((Invoice.InvType = 'F' AND NextHalf.InvNom = %1) OR "
                           "(Invoice.InvType = 'T' AND PrevHalf.InvNom = %1)))")
                .arg(ulvshared::SqlQuote(depNom));
        // An asset line whose other half lies on the depreciation nominal gets "L" in place of "D"
        // and "G" in place of "A". The signs are the same in the totals, but depreciation stays
        // apart from purchases and disposals.
        s.type = QStringLiteral("iif(%1,iif(%2,'L','G'),iif(%2,'D','A'))").arg(depreciation, disposal);
    }
    s.where << QStringLiteral("Invoice.InvNet <> 0")
            << QStringLiteral("Invoice.InvType IN ('P','S','F','T')") << nomTotsUpTo(QStringLiteral("Invoice.InvDate"), dtmThisYE);
    // LIKE lets the caller pass a pattern such as E* here, while the usage and stock take queries
    // compare for equality and need a full nominal.
    if (!strNomIn.isEmpty()) s.where << QStringLiteral("Invoice.InvNom LIKE ") + ulvshared::SqlQuote(strNomIn);
    if (lngMCodeIn != 0) s.where << QStringLiteral("Invoice.InvCC LIKE ") + nomTotsCostCentre(lngMCodeIn);
    nomTotsGroup(s, lngGCodeIn, {QStringLiteral("Invoice.InvCC")});
    if (lngDSIDNoIn != 0) s.where << QStringLiteral("Invoice.InvStkID = %1").arg(lngDSIDNoIn);
    return nomTotsSelect(s, dtmLastYE, dtmPreviousYE);
}

QString CValuation::strQueryNomTotsMonthlyBToE(std::int32_t lngUseNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                                               vb::Date dtmPreviousYE, const QString& strNomIn,
                                               std::int32_t lngMCodeIn, std::int32_t lngGCodeIn,
                                               std::int32_t lngDSIDNoIn)
{
    // The order is tied to the selector: 1 and 2 are posted as additions, 3 and 4 as deductions. A
    // usage of 40 with UseTradNom E1 and UseNegAsset S1 gives an "A" of 40 on E1 and a "D" of 40
    // on S1 over the four passes.
    static const char* const fields[] = {"UseTradNom", "UseAssetNom", "UseNegTrad", "UseNegAsset"};
    // The check must come before the array is read, as the selector less one is the index.
    if (lngUseNomIn < 1 || lngUseNomIn > 4)
        vb::Raise(2097, QStringLiteral("strQueryNomTotsMonthlyBToE"),
                  QStringLiteral("Invalid lngUseNomIn: %1").arg(lngUseNomIn));
    const QString field = QString::fromLatin1(fields[lngUseNomIn - 1]);
    NomTotsSource s;
    s.nominal = field;
    s.type = lngUseNomIn <= 2 ? QStringLiteral("'A'") : QStringLiteral("'D'");
    s.date = QStringLiteral("UseDate");
    s.value = QStringLiteral("UseValue");
    s.from = QStringLiteral("Usage");
    // Rows where this one field is Null or blank are skipped; the same usage may still count in
    // the pass for another field.
    s.where << QStringLiteral("(UseType = 'P' OR UseType = 'U')") << QStringLiteral("Trim(Nz(%1,'')) <> ''").arg(field)
            << nomTotsUpTo(QStringLiteral("UseDate"), dtmThisYE) << QStringLiteral("UseValue <> 0");
    if (!strNomIn.isEmpty()) s.where << field + QStringLiteral(" = ") + ulvshared::SqlQuote(strNomIn);
    // A match on either centre takes the row, whichever of the four nominals is being read.
    if (lngMCodeIn != 0)
        s.where << QStringLiteral("(UseCCNo LIKE %1 OR UseNegCC LIKE %1)").arg(nomTotsCostCentre(lngMCodeIn));
    nomTotsGroup(s, lngGCodeIn, {QStringLiteral("Usage.UseCCNo"), QStringLiteral("Usage.UseNegCC")});
    if (lngDSIDNoIn != 0) s.where << QStringLiteral("UseDSID = %1").arg(lngDSIDNoIn);
    const QString status = nomTotsUsageStatus();
    if (!status.isEmpty()) s.where << status;
    return nomTotsSelect(s, dtmLastYE, dtmPreviousYE);
}

QString CValuation::strQueryNomTotsMonthlyFtoG(std::int32_t lngStkNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                                               vb::Date dtmPreviousYE, const QString& strNomIn,
                                               std::int32_t lngMCodeIn, std::int32_t lngGCodeIn,
                                               std::int32_t lngDSIDNoIn)
{
    if (lngStkNomIn != 1 && lngStkNomIn != 2)
        vb::Raise(2097, QStringLiteral("strQueryNomTotsMonthlyFtoG"),
                  QStringLiteral("Invalid lngStkNomIn: %1").arg(lngStkNomIn));
    NomTotsSource s;
    s.nominal = lngStkNomIn == 1 ? QStringLiteral("STKAssetNom") : QStringLiteral("STKTradNom");
    // A gain adds to the asset nominal and is a deduction on the trading one, so a gain worth 50
    // gives "A" 50 and "D" 50. Rows of type ZR move both nominals the same way.
    s.type = lngStkNomIn == 1 ? QStringLiteral("iif(STKQtyGain > 0,'A','D')")
                              : QStringLiteral("iif(STKDSIDType = 'ZR',iif(STKQtyGain > 0,'A','D'),iif(STKQtyGain > 0,'D','A'))");
    s.date = QStringLiteral("STKDate");
    // The sign follows the quantity because the type already shows the direction: a loss of 4
    // items worth -80 becomes a deduction of 80. A quantity gain of 0 counts as a loss here, so a
    // value gain of 20 is a deduction of -20, which still raises the asset by 20.
    s.value = QStringLiteral("STKValueGain * iif(STKQtyGain > 0,1,-1)");
    s.from = QStringLiteral("StockTake");
    s.where << QStringLiteral("Trim(Nz(%1,'')) <> ''").arg(s.nominal) << nomTotsUpTo(QStringLiteral("STKDate"), dtmThisYE)
            << QStringLiteral("STKValueGain <> 0");
    if (!strNomIn.isEmpty()) s.where << s.nominal + QStringLiteral(" = ") + ulvshared::SqlQuote(strNomIn);
    if (lngMCodeIn != 0) s.where << QStringLiteral("STKNegCC LIKE ") + nomTotsCostCentre(lngMCodeIn);
    nomTotsGroup(s, lngGCodeIn, {QStringLiteral("StockTake.STKNegCC")});
    if (lngDSIDNoIn != 0) s.where << QStringLiteral("STKDSID = %1").arg(lngDSIDNoIn);
    return nomTotsSelect(s, dtmLastYE, dtmPreviousYE);
}

QString CValuation::strQueryNomTotsMonthlyStockClose(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                                     const QString& strNomIn, std::int32_t lngMCodeIn,
                                                     std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn,
                                                     bool blnIgnoreCYYEStockTakesIn)
{
    NomTotsSource s;
    s.nominal = QStringLiteral("STKAssetNom");
    s.type = QStringLiteral("'C'");
    s.date = QStringLiteral("STKDate");
    s.value = QStringLiteral("STKValueSeen");
    s.from = QStringLiteral("StockTake");
    // Only takes dated exactly on a year end are closings. nomTotsYearID then gives the earlier
    // date year 0 and the later one year 1.
    QString dates = QStringLiteral("STKDate = %1 OR STKDate = %2").arg(accvaluation::DateLit(dtmLastYE), accvaluation::DateLit(dtmPreviousYE));
    // The current year's takes join in only when they exist and are not to be ignored; otherwise
    // rebuildNomTotsMonthly adds the result of strQueryNomTotsMonthlyClosing, so that closing is
    // either counted or computed.
    if (!blnIgnoreCYYEStockTakesIn && DoYEStocktakeRecordsExist(ulvshared::PF().YearDateOrdinal(dtmThisYE), 0, 0))
        dates += QStringLiteral(" OR STKDate = ") + accvaluation::DateLit(dtmThisYE);
    s.where << QStringLiteral("STKValueSeen <> 0") << QLatin1Char('(') + dates + QLatin1Char(')');
    if (!strNomIn.isEmpty()) s.where << QStringLiteral("STKAssetNom = ") + ulvshared::SqlQuote(strNomIn);
    if (lngMCodeIn != 0) s.where << QStringLiteral("STKNegCC LIKE ") + nomTotsCostCentre(lngMCodeIn);
    nomTotsGroup(s, lngGCodeIn, {QStringLiteral("StockTake.STKNegCC")});
    if (lngDSIDNoIn != 0) s.where << QStringLiteral("STKDSID = %1").arg(lngDSIDNoIn);
    return nomTotsSelect(s, dtmLastYE, dtmPreviousYE);
}

QString CValuation::strQueryNomTotsMonthlyClosing(const QString& strTableIn, vb::Date dtmThisYE)
{
    // For stock types beginning with "Z", last year's closing plus this year's additions less its
    // deductions gives the new closing: 1000 + 300 - 120 = 1180. It reads the working table
    // itself, so the stock rows and revaluations must be in there first.
    const QString w = QLatin1Char('[') + strTableIn + QLatin1Char(']');
    return QStringLiteral("SELECT %1.InvNom AS InvNom, 'C' AS InvType, %2 AS InvMonth, 2 AS InvYearID, "
                          "Sum(iif(%1.InvType = 'D',-%1.InvVal,%1.InvVal)) AS InvVal "
                          "FROM %1 LEFT JOIN NominalCodes ON (NominalCodes.NomType & NominalCodes.NomNo) = %1.InvNom "
                          "WHERE %1.InvNom LIKE 'S*' AND NominalCodes.NomStkType LIKE 'Z*' AND "
                          "(((%1.InvType = 'A' OR %1.InvType = 'D') AND %1.InvYearID = 2) OR "
                          "(%1.InvType = 'C' AND %1.InvYearID = 1)) GROUP BY %1.InvNom")
        .arg(w)
        .arg(MonthID(dtmThisYE));
}

QString CValuation::strQueryNomTotsMonthlyPayments(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                                   const QString& strNomIn, std::int32_t lngModeIn)
{
    NomTotsSource s;
    s.nominal = QStringLiteral("Payments.PayNom");
    s.date = QStringLiteral("Payments.PayDate");
    s.value = QStringLiteral("Payments.PayAmnt");
    // The direction depends on the document paid: for a purchase, 120 paid from a bank nominal is
    // a deduction of 120, while on an "L" nominal it is an addition. Sales are the mirror image.
    // No mode filters by cost centre.
    switch (lngModeIn) {
    case 0:
        s.from = QStringLiteral("Payments LEFT JOIN Invoice ON Invoice.InvID = Payments.PayInvID");
        s.where << QStringLiteral("(Invoice.InvType = 'P' OR Invoice.InvType = 'S')");
        s.type = QStringLiteral("iif(Invoice.InvType = 'P',iif(Payments.PayNom LIKE 'L*','A','D'),"
                                "iif(Payments.PayNom LIKE 'L*','D','A'))");
        break;
    case 1:
    case 2: {
        // Both fields are matched against the payment's id, LMStatus too, in spite of its name.
        // Mode 1 then takes the directions of a purchase and mode 2 those of a sale.
        const QString link = lngModeIn == 1 ? QStringLiteral("LMSPaid") : QStringLiteral("LMStatus");
        s.from = QStringLiteral("Payments LEFT JOIN LMInvoices ON (LMInvoices.%1 = Payments.PayID AND "
                                "LMInvoices.LMID = Payments.PayLMInvID)")
                     .arg(link);
        // This also drops payments that found no LMInvoices row, since the field is Null for them.
        s.where << QStringLiteral("LMInvoices.%1 > 0").arg(link);
        s.type = lngModeIn == 1 ? QStringLiteral("iif(Payments.PayNom LIKE 'L*','A','D')")
                                : QStringLiteral("iif(Payments.PayNom LIKE 'L*','D','A')");
        break;
    }
    default:
        vb::Raise(2097, QStringLiteral("strQueryNomTotsMonthlyPayments"), QStringLiteral("Invalid lngModeIn: %1").arg(lngModeIn));
    }
    s.where << nomTotsUpTo(QStringLiteral("Payments.PayDate"), dtmThisYE);
    if (!strNomIn.isEmpty()) s.where << QStringLiteral("Payments.PayNom LIKE ") + ulvshared::SqlQuote(strNomIn);
    return nomTotsSelect(s, dtmLastYE, dtmPreviousYE);
}

QString CValuation::strQueryNomTotsMonthlyVAT(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                              std::int32_t lngMCodeIn, std::int32_t lngGCodeIn)
{
    NomTotsSource s;
    // VAT from whichever nominal the line is on goes to V0, so there is no nominal filter to pass
    // in.
    s.nominal = QStringLiteral("'V0'");
    s.type = QStringLiteral("iif(Invoice.InvType = 'F' OR (Invoice.InvType = 'S' AND %1),'D','A')")
                 .arg(nomTotsStartsWith(QStringLiteral("Invoice.InvNom"), "VASR"));
    s.date = QStringLiteral("Invoice.InvDate");
    s.value = QStringLiteral("Invoice.InvVAT");
    s.from = QStringLiteral("Invoice");
    // The type depends on the line's nominal, so that is grouped as well. Several V0 rows of one
    // month and type can result; the condensing step adds them up.
    s.extraGroup = QStringLiteral("Invoice.InvNom");
    // Lines posted to V0 itself are left out, as the invoice query already brings in their net
    // value.
    s.where << QStringLiteral("Invoice.InvVAT <> 0") << QStringLiteral("Invoice.InvType IN ('P','S','F','T')")
            << QStringLiteral("Invoice.InvVATRate <> 'VX'") << QStringLiteral("Invoice.InvNom <> 'V0'")
            << nomTotsUpTo(QStringLiteral("Invoice.InvDate"), dtmThisYE);
    if (lngMCodeIn != 0) s.where << QStringLiteral("Invoice.InvCC LIKE ") + nomTotsCostCentre(lngMCodeIn);
    nomTotsGroup(s, lngGCodeIn, {QStringLiteral("Invoice.InvCC")});
    return nomTotsSelect(s, dtmLastYE, dtmPreviousYE);
}

void CValuation::AddNomTotsMonthlyRevaluation(std::int32_t lngYearIDIn, vb::Date dtmYEIn, const QString& strTableIn,
                                              const QString& strNomIn, std::int32_t lngMCodeIn,
                                              std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn)
{
    NomTotsSource s;
    s.from = QStringLiteral("StockTake");
    // Year 0 gathers every take up to its year end, the other years just the take on the year end
    // itself. All of them are entered under the month of the year end.
    s.where << (lngYearIDIn == 0 ? nomTotsUpTo(QStringLiteral("STKDate"), dtmYEIn)
                                 : QStringLiteral("STKDate = ") + accvaluation::DateLit(dtmYEIn));
    if (!strNomIn.isEmpty()) s.where << QStringLiteral("STKAssetNom = ") + ulvshared::SqlQuote(strNomIn);
    if (lngMCodeIn != 0) s.where << QStringLiteral("STKNegCC LIKE ") + nomTotsCostCentre(lngMCodeIn);
    // The value is not shared by proportion: the selects below sum STKRevalue directly and do not
    // use the value field, so the group acts purely as a filter.
    nomTotsGroup(s, lngGCodeIn, {QStringLiteral("StockTake.STKNegCC")}, false);
    if (lngDSIDNoIn != 0) s.where << QStringLiteral("STKDSID = %1").arg(lngDSIDNoIn);
    const QString tail = QStringLiteral(" FROM ") + s.from + QStringLiteral(" WHERE ") + s.where.join(QStringLiteral(" AND "));
    const QString fixed = QStringLiteral("%1 AS InvMonth, %2 AS InvYearID, Sum(STKRevalue) AS InvVal")
                              .arg(MonthID(dtmYEIn))
                              .arg(lngYearIDIn);
    // Both inserts read the same takes and so balance: revaluations of 40 on S1 and 60 on S2 give
    // W1 an addition of 100, and S1 and S2 deductions of 40 and 60. With no takes the first still
    // yields a row, with a Null value, which the condensing drops.
    nomTotsInsert(strTableIn, QStringLiteral("SELECT 'W1' AS InvNom, 'A' AS InvType, ") + fixed + tail);
    nomTotsInsert(strTableIn, QStringLiteral("SELECT STKAssetNom AS InvNom, 'D' AS InvType, ") + fixed + tail
                                  + QStringLiteral(" GROUP BY STKAssetNom"));
}

void CValuation::AddNomTotsMonthlyProfitBF(std::int32_t lngYearIDIn, const vb::Variant& vntYearStartIn,
                                           vb::Date dtmYearEndIn, const QString& strTableIn)
{
    const QString w = QLatin1Char('[') + strTableIn + QLatin1Char(']');
    // Additions on "W" and "E" nominals lower the profit and those on the others raise it. R1 with
    // "A" 1000 and E1 with "A" 600 and "D" 50 make a profit of 450.
    const QString profit = QStringLiteral("iif(%1.InvNom LIKE 'W*' OR %1.InvNom LIKE 'E*',"
                                          "iif(%1.InvType = 'A',-%1.InvVal,%1.InvVal),"
                                          "iif(%1.InvType = 'A',%1.InvVal,-%1.InvVal))")
                               .arg(w);
    // Openings and closings are kept out, so the P0, P1 and P2 rows this method has already
    // written for one year do not enter the sums for the next.
    const QString movement = QStringLiteral("(%1.InvType = 'A' OR %1.InvType = 'D')").arg(w);
    const QString profitAndLoss = nomTotsStartsWith(w + QStringLiteral(".InvNom"), "WER");
    // Year 0 has nothing before it and gets no opening. For year 2 the profits of years 0 and 1
    // are summed afresh, together with additions and deductions made on P0 itself.
    if (lngYearIDIn > 0) {
        const vb::Date start = vntYearStartIn.IsEmpty() || vntYearStartIn.IsNull() ? vb::Date() : vb::CDate(vntYearStartIn);
        nomTotsInsert(strTableIn,
                      QStringLiteral("SELECT 'P0' AS InvNom, 'O' AS InvType, %1 AS InvMonth, %2 AS InvYearID, "
                                     "Sum(%3) AS InvVal FROM %4 WHERE %5 AND ((%6 AND %4.InvYearID < %2) OR %4.InvNom = 'P0')")
                          .arg(MonthID(start))
                          .arg(lngYearIDIn)
                          .arg(profit, w, movement, profitAndLoss));
    }
    // The chain leads from the nominal through its group to the report heading, whose type decides
    // between P1 and P2. A nominal without a heading has Null there and enters neither sum.
    const QString from = QStringLiteral("((%1 LEFT JOIN NominalCodes ON (NominalCodes.NomType & NominalCodes.NomNo) = %1.InvNom) "
                                        "LEFT JOIN PLGroups ON PLGroups.PLGroupNo = NominalCodes.NomPLGroup) "
                                        "LEFT JOIN PLBSRptHeadings ON PLBSRptHeadings.RHNo = PLGroups.PLRptHeadNo")
                             .arg(w);
    for (const char* nominal : {"P1", "P2"}) {
        const QString heading = QLatin1String(nominal) == QLatin1String("P1") ? QStringLiteral("PLBSRptHeadings.RHType <> 'N'")
                                                                              : QStringLiteral("PLBSRptHeadings.RHType = 'N'");
        // Unlike the opening, the closings take the rows of this one year. The three numbers are
        // filled in first and the six texts in a single call, so a percent sign within one text
        // cannot be mistaken for a place marker.
        nomTotsInsert(strTableIn, QStringLiteral("SELECT '%1' AS InvNom, 'C' AS InvType, %2 AS InvMonth, %3 AS InvYearID, "
                                                 "Sum(%4) AS InvVal FROM %5 WHERE %6 AND %7.InvYearID = %3 AND %8 AND %9")
                                      .arg(QLatin1String(nominal))
                                      .arg(MonthID(dtmYearEndIn))
                                      .arg(lngYearIDIn)
                                      .arg(profit, from, movement, w, profitAndLoss, heading));
    }
}
