/*
 * Gives a test a report object whose layout it can run on cells it then reads back. SetUp hands
 * the scratch data set's objects to the library's shared pointers and points the report's message
 * grid at the fixture's own, and TearDown lets go of them again. listRows turns a test's rows into
 * the open recordset the report reads; eventTables has to run before animal and usage, which
 * insert into the tables it creates. Expected values are looked up through the report's own column
 * definitions, so tests name columns by key, not number.
 */
#pragma once
// A report object laying out on a plain grid over a scratch data set: the
// library bound to the data set, a list recordset made from rows of text in
// the fertility list's 27 columns, and the herd's events (Livestock, Usage,
// Deadstock) for the vet-action lines.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"

#include <QStringList>

#include <map>
#include <memory>
#include <ostream>
#include "tests/TestSupport.h"


namespace ulvtest {

class ReportGridFixture : public ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strPCID = QStringLiteral("PC7");
        g->g_dtmToday = vb::DateSerial(2026, 3, 31);
        r.m_msgReport = &grid;
        r.m_strLSType = QStringLiteral("B");
    }
    void TearDown() override
    {
        // The report's recordsets go first, because listRows opened one on the data set that the
        // base takes down last.
        r.m_rsRptData.reset();
        r.m_rsRptData2.reset();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }

    // The list's rows, each given as {column key: text}; other cells empty.
    void listRows(const std::vector<std::map<QString, QString>>& rows)
    {
        // The order here is the field order of the recordset, as the final SELECT is built from
        // the same array.
        static const char* const keys[] = {
            "LSID", "EarTag", "EarTagSort", "MgtCode", "MgtCodeSort", "Name", "CalvedDate", "CalvedDateSort",
            "CalvedDays", "VACode", "Heat", "ServiceDays", "FirstServe", "FirstServeSort", "FirstSire", "OtherSires",
            "LastServedDate", "NS", "Dry", "Blank1", "PD", "CI", "DueDate", "DueDateSort", "DueDays", "PrevDays",
            "VetActionFlag"};
        QStringList fields;
        for (const char* k : keys) fields << QString::fromLatin1(k) + QStringLiteral(" TEXT(40)");
        // The table is created here, so a test can call listRows once on its data set. Seq keeps
        // the rows in the order given.
        run(QStringLiteral("CREATE TABLE ListRows (Seq LONG, ") + fields.join(QStringLiteral(", ")) + QLatin1Char(')'));
        long seq = 0;
        for (const auto& row : rows) {
            QStringList names{QStringLiteral("Seq")}, values{QString::number(++seq)};
            // Names and values grow in step, so the map's key order does no harm: {EarTag: UK1,
            // Dry: 5} as the first row gives (Seq,Dry,EarTag) VALUES (1,'5','UK1'). Texts go in as
            // they stand and must hold no single quote.
            for (const auto& [k, v] : row) {
                names << k;
                values << QLatin1Char('\'') + v + QLatin1Char('\'');
            }
            run(QStringLiteral("INSERT INTO ListRows (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
        }
        // Seq is left out of the fields, so field 0 is LSID; it only orders the rows.
        QStringList select;
        for (const char* k : keys) select << QString::fromLatin1(k);
        r.m_rsRptData = g->DBDll->OpenRecordset(
            QStringLiteral("SELECT ") + select.join(u',') + QStringLiteral(" FROM ListRows ORDER BY Seq"),
            jet::dbOpenSnapshot);
    }

    // The herd's animals, items and events.
    void eventTables()
    {
        run("CREATE TABLE Livestock (LSIDNo LONG, LSEarTag TEXT(20), LSMgtCode TEXT(10))");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(40), DSGroup LONG, DSFixed TEXT(1))");
        run("CREATE TABLE Usage (UseID LONG, UseLSID LONG, UseDSID LONG, UseType TEXT(1), UseDate DATETIME, "
            "UseDesc TEXT(30), UseChecked YESNO, UseLink LONG)");
        // These numbers, 1 to 6, are what usage takes as its item.
        run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'Calving', 0, 'B')");
        run("INSERT INTO Deadstock VALUES (2, 'ZZ', 'Vet Action', 0, '2')");
        run("INSERT INTO Deadstock VALUES (3, 'ZI', 'Bull AI', 87, '')");
        run("INSERT INTO Deadstock VALUES (4, 'ZM', 'Metacam', 0, '')");
        run("INSERT INTO Deadstock VALUES (5, 'ZR', 'Mineral', 0, '')");
        run("INSERT INTO Deadstock VALUES (6, 'ZZ', 'Weighing', 0, 'V')");
    }
    void animal(long id, const char* tag)
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', '%3')").arg(id).arg(QLatin1String(tag)).arg(id));
    }
    void usage(long useID, long lsid, long item, const char* date, const char* desc = "", bool checked = false,
               long link = 0, const char* type = "U")
    {
        run(QStringLiteral("INSERT INTO Usage VALUES (%1, %2, %3, '%4', #%5#, '%6', %7, %8)")
                .arg(useID).arg(lsid).arg(item).arg(QLatin1String(type)).arg(QLatin1String(date))
                .arg(QLatin1String(desc)).arg(checked ? QStringLiteral("True") : QStringLiteral("False")).arg(link));
    }

    // The key must already be in r.m_dicDef, as the result of Find is dereferenced at once.
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid.TextMatrix(row, col(key)); }
    long alignmentAt(long row, long c) const { return grid.cellFormat(row, c).alignment; }

    // Declared before r, which holds its address, so the grid is destroyed after the report.
    forms::FlexGrid grid;
    CReports r;
};

} // namespace ulvtest
