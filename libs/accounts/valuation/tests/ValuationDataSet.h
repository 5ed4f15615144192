/*
 * Gives tests a fixture that builds empty tables, sets the globals the calculations read, and
 * offers helpers that insert one row each with plain defaults. A test derives from it, calls the
 * base SetUp before adding rows, runs the calculation, and reads single results back through value
 * and its typed shortcuts. The year end dates are held both in pf and in g and must agree. Fields
 * that a helper leaves out stay Null or at a fixed default, and tests set them with an UPDATE
 * afterwards.
 */
#pragma once
// A scratch data set with the stock, accounts and totals tables the
// valuation and accounts objects read and write, for the accounting year
// 01/04/2023 - 31/03/2024 (last year end 31/03/2023, the one before
// 31/03/2022), bound as the shared library's globals.
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QString>
#include <ostream>

namespace vb {
// Amounts shown as numbers in the tests' failure messages.
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.ToDouble(); }
} // namespace vb

namespace valuationtest {

// Day first, as the dates are written in the tests, and turned round for DateSerial.
inline vb::Date dmy(int d, int m, int y) { return vb::DateSerial(y, m, d); }
// Lets a test compare an amount with a Currency result as Currency, without going through floating
// point.
inline vb::Currency money(double d) { return vb::Currency::FromDouble(d); }

class ValuationDataSet : public ulvtest::ScratchDataSet {
protected:
    // The base comes first because it supplies the database and the pf and g used below. The
    // shared globals are bound before any test code can reach them.
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        ulvshared::pf = pf;
        ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        pf->SetPreviousYEDates(dmy(31, 3, 2024), dmy(31, 3, 2023), QStringLiteral("31/03/2022"));
        // These repeat the year ends just given to pf. A change to the accounting year has to be
        // made in both places.
        g->g_dtmThisYE = dmy(31, 3, 2024);
        g->g_dtmLastYE = dmy(31, 3, 2023);
        g->g_dtmToday = dmy(1, 3, 2024);
        // Becomes the end of working table names, as in TEMP_NOM_TOTS_MONTHLYPC0001, which the
        // tests look for by that full name.
        g->g_strPCID = QStringLiteral("PC0001");
        g->g_strOptionsDataMax = QStringLiteral("1000");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strProgName = QStringLiteral("Xavora");
        run("CREATE TABLE StockTypes (STType TEXT(2), STAssetNom TEXT(4), STDFAvPDate DATETIME)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSASV CURRENCY, DSStkFlag BIT, DSDesc TEXT(30), "
            "DSAvPDate DATETIME, DSCost CURRENCY)");
        run("CREATE TABLE StockTake (STKNo LONG, STKDSID LONG, STKDSIDType TEXT(2), STKDate DATETIME, STKDSLoc LONG, "
            "STKQtySeen SINGLE, STKValueSeen CURRENCY, STKFIFOValueSeen CURRENCY, STKRevalue CURRENCY, "
            "STKQtyGain SINGLE, STKValueGain CURRENCY, STKYERec BIT, STKAssetNom TEXT(4), STKTradNom TEXT(4), "
            "STKNegCC TEXT(4))");
        run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(10), InvNom TEXT(4), "
            "InvCC TEXT(4), InvType TEXT(1), InvDesc TEXT(30), InvNet CURRENCY, InvVAT CURRENCY, InvVATRate TEXT(2), "
            "InvStkID LONG, InvLoc LONG, InvBatchNo TEXT(15), InvOFDate DATETIME, InvVatClaim LONG, InvQty SINGLE, "
            "InvDueDate DATETIME, InvPaidInd TEXT(1), InvPRCreated TEXT(1))");
        run("CREATE TABLE Usage (UseID LONG, UseDSID LONG, UseDSLoc LONG, UseBatchNo TEXT(15), UseType TEXT(1), "
            "UseSubType TEXT(1), UseDate DATETIME, UseAccDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseLSIDType TEXT(2), UseLSSize LONG, UseValue CURRENCY, UseAvValue CURRENCY, UseDesc TEXT(30), "
            "UseTradNom TEXT(4), UseAssetNom TEXT(4), UseNegTrad TEXT(4), UseNegAsset TEXT(4), UseCCNo TEXT(4), "
            "UseNegCC TEXT(4))");
        // PayID is numbered by the database, so inserts name their columns and leave it out.
        run("CREATE TABLE Payments (PayID COUNTER, PayInvID LONG, PayLMInvID LONG, PayNom TEXT(4), PayDate DATETIME, "
            "PayAmnt CURRENCY, PayRef TEXT(10), PayBRec LONG)");
        run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo INTEGER, NomStkType TEXT(2), NomPLGroup LONG)");
        run("CREATE TABLE PLGroups (PLGroupNo LONG, PLRptHeadNo LONG)");
        run("CREATE TABLE PLBSRptHeadings (RHNo LONG, RHType TEXT(1))");
        // NOT NULL on every column means that a total with a missing nominal, month, year or value
        // fails on insert and does not slip in as an incomplete row.
        run("CREATE TABLE NomTotsMonthly (NomTotNom TEXT(4) NOT NULL, NomTotType TEXT(1) NOT NULL, "
            "NomTotMonth LONG NOT NULL, NomTotYearID INTEGER NOT NULL, NomTotVal CURRENCY NOT NULL)");
        run("CREATE TABLE Control (CFNextInv LONG, CFLastVatUD LONG)");
        // One row only, so tests can update Control without a WHERE. The insert names no columns
        // and fits the two created above, so a test that needs more fields adds them after this.
        run("INSERT INTO Control VALUES (100, 7)");
        // Creates the codes P0, P1 and P2.
        for (int y = 0; y <= 2; ++y) run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo) VALUES ('P', %1)").arg(y));
    }

    void TearDown() override
    {
        // Clears the shared globals while the data set still exists, so that no test finds the
        // objects of the one before.
        ulvshared::pf.reset();
        ulvshared::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }

    // Builds a Jet date literal, month first: 1 June 2023 has to be written as 06/01, since 01/06
    // between # signs would be read as 6 January. It goes through PF(), so it can be used only
    // after SetUp has bound pf.
    static QString us(vb::Date d) { return QStringLiteral("#") + ulvshared::PF().DateToUSstr(d) + QStringLiteral("#"); }

    // The id goes in twice, as the key and in the description: item 5 is called 'Item 5'. The cost
    // is zero and DSAvPDate stays Null.
    void item(int id, const char* type, bool stocked = true, double asv = 0)
    {
        run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSASV, DSStkFlag, DSDesc, DSCost) "
                           "VALUES (%1, '%2', %3, %4, 'Item %1', 0)")
                .arg(id).arg(QLatin1String(type)).arg(asv).arg(stocked ? QStringLiteral("True") : QStringLiteral("False")));
    }

    // The take is at location 1 with zero FIFO value, revaluation and value gain, and its nominals
    // stay Null. The item type is written on the take itself, so no Deadstock row is needed for
    // the insert.
    void stockTake(int no, int item, vb::Date d, double qtySeen, double valueSeen, double gain, bool ye,
                   const char* type = "AA")
    {
        run(QStringLiteral("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, "
                           "STKValueSeen, STKFIFOValueSeen, STKRevalue, STKQtyGain, STKValueGain, STKYERec) "
                           "VALUES (%1, %2, '%3', %4, 1, %5, %6, 0, 0, %7, 0, %8)")
                .arg(no).arg(item).arg(QLatin1String(type), us(d)).arg(qtySeen).arg(valueSeen).arg(gain)
                .arg(ye ? QStringLiteral("True") : QStringLiteral("False")));
    }

    // The quantity comes before the net amount: 1, 100 means one unit for 100. The date serves as
    // both invoice and goods date, VAT is zero at rate VS, and the cost centre stays Null. Item 0
    // is used for lines that concern no stock.
    void invoiceLine(int id, int item, const char* type, vb::Date d, double qty, double net, const char* nom = "E1",
                     const char* created = "")
    {
        run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvOFDate, InvRef, InvNom, InvType, InvNet, "
                           "InvVAT, InvVATRate, InvStkID, InvLoc, InvBatchNo, InvQty, InvVatClaim, InvPRCreated) "
                           "VALUES (%1, 1, %2, %2, 'R%1', '%3', '%4', %5, 0, 'VS', %6, 1, '', %7, 0, '%8')")
                .arg(id).arg(us(d), QLatin1String(nom), QLatin1String(type)).arg(net).arg(item).arg(qty)
                .arg(QLatin1String(created)));
    }

    // The date is used for both UseDate and UseAccDate. A sale line number is stored in UseLSSize,
    // the field that links a profit row to its sale, and 0 means none. UseValue starts at zero, so
    // a test can see what a calculation writes there.
    void usage(int id, int item, const char* type, vb::Date d, double qtyPerDay, int days = 1, int saleLine = 0,
               const char* subType = "")
    {
        run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseDSLoc, UseBatchNo, UseType, UseSubType, UseDate, "
                           "UseAccDate, UseQtyPerDay, UseDays, UseLSIDType, UseLSSize, UseValue) "
                           "VALUES (%1, %2, 1, '', '%3', '%4', %5, %5, %6, %7, 'B', %8, 0)")
                .arg(id).arg(item).arg(QLatin1String(type), QLatin1String(subType), us(d)).arg(qtyPerDay).arg(days)
                .arg(saleLine));
    }

    // One field of the row the condition finds.
    vb::Variant value(const QString& table, const QString& field, const QString& where)
    {
        // The field text goes into the SELECT as it stands, so an expression such as Sum(InvVal)
        // works too. If several rows match, the first one returned is used.
        auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table
                                              + QStringLiteral(" WHERE ") + where,
                                          jet::dbOpenSnapshot);
        // Read by position, because an expression has no field name to ask for. When no row
        // matches, the result is a default Variant and not an error. The value is taken before the
        // recordset is closed.
        vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0).Value();
        rs->Close();
        return v;
    }
    vb::Currency useValue(int id) { return vb::CCur(value("Usage", "UseValue", QStringLiteral("UseID = %1").arg(id))); }
    // Reads an amount from one stock take by its number, as Currency, so it can be compared with
    // money().
    vb::Currency takeField(int no, const char* field)
    {
        return vb::CCur(value("StockTake", QString::fromLatin1(field), QStringLiteral("STKNo = %1").arg(no)));
    }
    // Lets callers pass plain literals for the table and field. The converted arguments match the
    // QString version above, so the call goes there and not back into this one.
    vb::Variant value(const char* table, const char* field, const QString& where)
    {
        return value(QString::fromLatin1(table), QString::fromLatin1(field), where);
    }
};

} // namespace valuationtest
