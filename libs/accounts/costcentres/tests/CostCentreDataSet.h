/*
 * Fills a scratch database for the cost-centre report tests, turns report recordsets into
 * comparable text, and supplies a form holding the list of cost centres those reports select from.
 * The data set's SetUp lays its tables and a few base rows over the ledger ones; a test then adds
 * cost centres, groups, invoice lines and usage through the helpers and asks the inherited reports
 * object for records. Those records are either read back with rows() or put into the form's grid
 * by showRecords, which has to run before the grid is formatted.
 */
#pragma once
// The ledger scratch data set with the cost-centre tables, usage records and
// the stock items behind them, and helpers to add their rows.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/jet/ado/Recordset.h"

#include <QStringList>

namespace costcentretest {

class CostCentreDataSet : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the statements below run in its database, and the
        // next one drops a table it made.
        LedgerDataSet::SetUp();
        // The ledger version of this table is replaced, so the codes available to a test are the
        // two added at the end of SetUp plus its own.
        run("DROP TABLE NominalCodes");
        run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo INTEGER, NomDesc TEXT(30), NomSeq TEXT(3), NomNAID LONG)");
        run("CREATE TABLE CostCentre (CCNo INTEGER, CCDesc TEXT(30), CCType TEXT(1), CCCostUnit TEXT(15), "
            "CCNoOfUnits LONG)");
        run("CREATE TABLE CostCentreGroup (CCGNo INTEGER, CCGDesc TEXT(30), CCGCostUnit TEXT(15), CCGNoOfUnits LONG)");
        run("CREATE TABLE CostCentreGroupContents (CCGCCCGNo INTEGER, CCGCCostCentreNo INTEGER, "
            "CCGCCostProportion DOUBLE)");
        run("CREATE TABLE Usage (UseID LONG, UseDSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, "
            "UseBatchNo TEXT(15), UseCCNo TEXT(4), UseTradNom TEXT(4), UseNegCC TEXT(4), UseNegTrad TEXT(4), "
            "UseValue DOUBLE, UseLSSize LONG, UseLSIDType TEXT(4), UseStatus INTEGER, UseDesc TEXT(30))");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSGroup LONG, DSDesc TEXT(30))");
        run("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30))");
        // Item 50, the default of usage(), belongs to group 7, so usage rows in a report carry the
        // name "Feeds"; usage with item 0 matches no item and has an empty name.
        run("INSERT INTO StockLocGroup (SLGNo, SLGDesc) VALUES (7, 'Feeds')");
        run("INSERT INTO Deadstock (DSIDNo, DSGroup, DSDesc) VALUES (50, 7, 'Dairy Nuts')");
        nominal("R", 105, "Milk Sales", "R1");
        nominal("E", 201, "Feed", "E1");
    }

    // Type and number together form the code used on invoice and usage rows: "R" and 105 are R105
    // there. Text goes into the SQL unescaped in these helpers, so it must not contain an
    // apostrophe.
    void nominal(const char* type, int no, const char* desc, const char* seq)
    {
        run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomSeq, NomNAID) VALUES ('%1', %2, '%3', '%4', 0)")
                .arg(QLatin1String(type)).arg(no).arg(QLatin1String(desc), QLatin1String(seq)));
    }
    void costCentre(int no, const char* desc, const char* unit = "", int units = 0)
    {
        // The type is fixed at 'M', so cost centre 3 is written "M3" in invoice and usage rows.
        // Without a unit and a count the grid shows no per-unit figure.
        run(QStringLiteral("INSERT INTO CostCentre (CCNo, CCDesc, CCType, CCCostUnit, CCNoOfUnits) "
                           "VALUES (%1, '%2', 'M', '%3', %4)")
                .arg(no).arg(QLatin1String(desc), QLatin1String(unit)).arg(units));
    }
    void group(int no, const char* unit = "", int units = 0)
    {
        // One arg() call replaces both uses of %1, so group 2 also gets the description 'Group 2'.
        run(QStringLiteral("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit, CCGNoOfUnits) "
                           "VALUES (%1, 'Group %1', '%2', %3)")
                .arg(no).arg(QLatin1String(unit)).arg(units));
    }
    // The share is a fraction, not a percentage: with 0.4 a line of 1,000.00 is reported as 400.00
    // under the group. A cost centre may be put in several groups.
    void member(int groupNo, int cc, double share)
    {
        run(QStringLiteral("INSERT INTO CostCentreGroupContents (CCGCCCGNo, CCGCCostCentreNo, CCGCCostProportion) "
                           "VALUES (%1, %2, %3)")
                .arg(groupNo).arg(cc).arg(share));
    }
    // An invoice line coded to a cost centre (dates month first).
    void ccLine(int id, int naid, const char* usDate, const char* ref, const char* type, const char* nom,
                const char* cc, double net, double vat = 0)
    {
        // The five texts fill %3 to %7 in the order of the placeholders, which differs from the
        // parameter order: type comes last here. Amounts pass through arg() with its default six
        // significant digits, so -2468.25 just fits.
        run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvCC, InvType, InvDesc, "
                           "InvNet, InvVAT) VALUES (%1, %2, #%3#, '%4', '%5', '%6', '%7', 'Line %1', %8, %9)")
                .arg(id).arg(naid)
                .arg(QLatin1String(usDate), QLatin1String(ref), QLatin1String(nom), QLatin1String(cc), QLatin1String(type))
                .arg(net).arg(vat));
    }
    // A usage record: the cost centre and nominal charged and the opposite leg.
    void usage(int id, const char* usDateTime, const char* cc, const char* nom, const char* negCC, const char* negNom,
               double value, int dsid = 50, const char* type = "U", const char* subType = "", int lsSize = 0,
               const char* lsidType = "B1", int status = 2)
    {
        // The id also makes the batch number, 'B6' for id 6. The seven texts fill %3 to %9 in one
        // call, and the later calls take %10 to %13, so a new column means renumbering both
        // together.
        run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseType, UseSubType, UseDate, UseBatchNo, UseCCNo, "
                           "UseTradNom, UseNegCC, UseNegTrad, UseValue, UseLSSize, UseLSIDType, UseStatus) VALUES "
                           "(%1, %2, '%3', '%4', #%5#, 'B%1', '%6', '%7', '%8', '%9', %10, %11, '%12', %13)")
                .arg(id).arg(dsid).arg(QLatin1String(type), QLatin1String(subType), QLatin1String(usDateTime),
                                       QLatin1String(cc), QLatin1String(nom), QLatin1String(negCC), QLatin1String(negNom))
                .arg(value).arg(lsSize).arg(QLatin1String(lsidType)).arg(status));
    }

    // The named fields of every row of a report recordset, joined by "|".
    static QStringList rows(jet::ado::Recordset& rs, const QStringList& fields)
    {
        QStringList out;
        // State is tested first because ADO refuses BOF and EOF on a closed recordset, and
        // MoveFirst on an empty one. Closed and empty give the same empty list, so a test that
        // must tell them apart checks State itself.
        if (rs.State() != jet::ado::adStateOpen || (rs.BOF_() && rs.EOF_())) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr(rs.Fields(f).Value());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace costcentretest

#include "libs/accounts/costcentres/CostCentreReportForm.h"
#include "platform/forms/ComboBox.h"
#include "platform/vb/Error.h"

namespace costcentretest {

// The accounts report form of the cost-centre reports: the ledger report
// form with the cost-centre list and its wrapper's "all" entry.
class frmCostCentreReport : public ledgertest::frmWorking, public ulvaccounts::CostCentreReportForm {
public:
    frmCostCentreReport() { cboNomFrom = Add<forms::ComboBox>(QStringLiteral("cboNomFrom")); }
    QString WrapperExtraFirstItem(const QString& strWrapperName) const override
    {
        // Any other wrapper name raises error 438, so a report asking for the wrong list fails the
        // test instead of getting an empty entry.
        if (strWrapperName != QLatin1String("ulvcboNomFrom")) vb::Raise(438, QStringLiteral("frmWorking"), strWrapperName);
        return extraFirstItem;
    }
    forms::ComboBox* cboNomFrom;
    QString extraFirstItem = QStringLiteral("<All Cost Centres>");
};

// Shows a report recordset in the grid as the form does: below the fixed
// rows, field n in column n (or each field in the column of its name in
// byName), then sets the fixed rows.
inline void showRecords(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs, long cols, long fixedRows,
                        const vb::Dictionary* byName = nullptr)
{
    grid.Cols(cols);
    // Cutting the grid back to the fixed rows drops what an earlier fill left, as AddItem below
    // appends.
    grid.Rows(fixedRows);
    if (rs && rs->State() == jet::ado::adStateOpen && !(rs->BOF_() && rs->EOF_())) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long c = 0; c < cols; ++c) cells << QString();
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                long c = f;
                if (byName) {
                    const vb::Variant* at = byName->Find(vb::Variant(rs->Fields(f).Name()));
                    // A field that byName does not list is left out of the grid.
                    if (!at) continue;
                    c = vb::CLng(*at);
                }
                if (c < cols) cells[c] = vb::NzStr(rs->Fields(f).Value());
            }
            // AddItem splits the text at tabs, one cell per column, which is why cells starts with
            // an empty string for each column.
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        // The loop ends at EOF; whoever uses the shared recordset next finds it on its first row.
        rs->MoveFirst();
    }
    grid.FixedRows(fixedRows);
}

} // namespace costcentretest
