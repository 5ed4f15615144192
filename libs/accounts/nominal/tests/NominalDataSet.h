/*
 * Gives the nominal report tests a scratch database, a form and short helpers that insert rows.
 * SetUp adds the tables and columns the reports read and ties the reports object to the form, so a
 * derived fixture calls it before it inserts anything. A test then runs a load method, copies the
 * recordset into the grid with loadGrid, lets a format method work on that grid and compares the
 * lines. The helpers paste their text straight into SQL, so descriptions must hold no apostrophe.
 */
#pragma once
// The ledger scratch data set with what the nominal statements read besides:
// the monthly nominal totals, the report headings and groups, the year ends
// and the control row; and the accounts form the statements are laid into.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/jet/ado/Connection.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace nominaltest {

// Loads a recordset into the form's grid as the accounts form does: one line
// per record under one fixed row, field n in column n, flags as -1 and 0.
inline void loadGrid(forms::FlexGrid& grid, jet::ado::Recordset& rs)
{
    // Cutting the grid to its one fixed row drops the lines of an earlier load, so a test can lay
    // out a report twice.
    grid.Rows(1);
    grid.FixedRows(1);
    grid.Cols(std::max<long>(1, rs.Fields().Count()));
    // A closed or empty recordset leaves just the fixed row.
    if (rs.State() != jet::ado::adStateOpen || rs.RecordCount() == 0) return;
    rs.MoveFirst();
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList cells;
        for (long f = 0; f < rs.Fields().Count(); ++f) {
            const vb::Variant v = rs.Fields(int(f)).Value();
            if (v.Type() == vb::VarType::Boolean) cells << (vb::CBool(v) ? QStringLiteral("-1") : QStringLiteral("0"));
            else cells << vb::NzStr(v);
        }
        // AddItem splits the text at tabs, which puts field n in column n; a tab inside a value
        // would push the later fields one column on.
        grid.AddItem(cells.join(QLatin1Char('\t')));
    }
    rs.MoveFirst();
}

class NominalDataSet : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        // Must come first: the ALTER TABLE statements need the NominalCodes table of the base data
        // set.
        LedgerDataSet::SetUp();
        run("ALTER TABLE NominalCodes ADD COLUMN NomPLGroup INTEGER");
        run("ALTER TABLE NominalCodes ADD COLUMN NomSeq TEXT(1)");
        run("CREATE TABLE NomTotsMonthly (NomTotNom TEXT(4), NomTotType TEXT(1), NomTotMonth LONG, "
            "NomTotYearID INTEGER, NomTotVal CURRENCY)");
        run("CREATE TABLE PLBSRptHeadings (RHNo INTEGER, RHRptType TEXT(1), RHDesc TEXT(32), RHSeq TEXT(1), "
            "RHType TEXT(1), RHPrint BIT)");
        run("CREATE TABLE PLGroups (PLGroupNo INTEGER, PLDesc TEXT(30), PLNomTypes TEXT(3), PLSeq TEXT(1), "
            "PLRptHeadNo INTEGER)");
        run("CREATE TABLE YearEnds (YEDate DATETIME, YELastInv LONG, YELastPay LONG)");
        run("CREATE TABLE Control (CFNextInv LONG)");
        run("INSERT INTO Control (CFNextInv) VALUES (0)");
        // The reports object works on this fixture's own form, so what a format method writes is
        // what grid() reads back.
        reports.frmWorking = &form;
        reports.m_flexReport = form.flexReport;
    }

    void nominal(const char* type, int no, const char* desc, int group = 0, const char* seq = "A")
    {
        run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomPLGroup, NomSeq) "
                           "VALUES ('%1', %2, '%3', %4, '%5')")
                .arg(QLatin1String(type)).arg(no).arg(QLatin1String(desc)).arg(group).arg(QLatin1String(seq)));
    }

    // The number is written with four fixed decimals, 1000 as 1000.0000, so a large value never
    // turns into exponent form. There is no column list, so the order must match the CREATE TABLE
    // above.
    void tot(const char* nom, const char* type, int month, int yearId, double value)
    {
        run(QStringLiteral("INSERT INTO NomTotsMonthly VALUES ('%1', '%2', %3, %4, %5)")
                .arg(QLatin1String(nom), QLatin1String(type)).arg(month).arg(yearId).arg(value, 0, 'f', 4));
    }

    void heading(int no, const char* rptType, const char* desc, const char* seq, const char* type, bool print = true)
    {
        run(QStringLiteral("INSERT INTO PLBSRptHeadings VALUES (%1, '%2', '%3', '%4', '%5', %6)")
                .arg(no)
                .arg(QLatin1String(rptType), QLatin1String(desc), QLatin1String(seq), QLatin1String(type),
                     print ? QStringLiteral("True") : QStringLiteral("False")));
    }

    // nomTypes is a run of type letters, such as "AS" for types A and S, and headNo is the RHNo of
    // the heading the group stands under.
    void group(int no, const char* desc, const char* nomTypes, const char* seq, int headNo)
    {
        run(QStringLiteral("INSERT INTO PLGroups VALUES (%1, '%2', '%3', '%4', %5)")
                .arg(no)
                .arg(QLatin1String(desc), QLatin1String(nomTypes), QLatin1String(seq))
                .arg(headNo));
    }

    // The rows of a table or query, each as its fields joined by "|".
    QStringList rowsOf(const QString& sql)
    {
        // Rows come in the order the query gives them, so a comparison of several rows needs an
        // ordered query.
        QStringList out;
        auto rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < rs->Fields().Count(); ++f) cells << vb::NzStr(rs->Fields(f).Value());
            out << cells.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    }

    std::shared_ptr<jet::ado::Recordset> adoOpen(const QString& sql)
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        // A static cursor can go back to its first record and knows its record count, and loadGrid
        // needs both.
        rs->Open(sql, *g->ADOcnDll, jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        return rs;
    }

    forms::FlexGrid& grid() { return *form.flexReport; }

    ledgertest::frmWorking form;
};

} // namespace nominaltest
