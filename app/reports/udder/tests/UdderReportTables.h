#pragma once
// A scratch data set holding what the udder-health list reports read: the
// computer's working table of a report type made as the engine makes it, a
// selection of the animals as a table, and rows written straight into them.
#include "app/tests/ScratchDataSet.h"

#include "libs/animals/udder/clsOZRIReports.h"

#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace xavtest {

// The engine's own table definition, reached for the tests.
struct WorkingTableOf : clsOZRIReports {
    using clsOZRIReports::WorkingTableDefinition;
};

class UdderReportTables : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
    void run(const QString& sql) { db->Execute(sql, jet::dbFailOnError); }

    void workingTable(const char* type) { run(WorkingTableOf::WorkingTableDefinition(QLatin1String(type))); }
    // One row of the working table: column to value (as SQL literals).
    void workingRow(const std::map<QString, QString>& values)
    {
        QStringList names, literals;
        for (const auto& [k, v] : values) {
            names << k;
            literals << v;
        }
        run(QStringLiteral("INSERT INTO TEMP_OZRI_TABLEPC1 (%1) VALUES (%2)")
                .arg(names.join(u','), literals.join(u',')));
    }
    // The selection: animal, management code (its sort key the same), name,
    // ear tag, lactation number and due date (a date literal or Null).
    void selectionTable()
    {
        run("CREATE TABLE SEL (XLSIDNo LONG, XLSMgtCode TEXT(10), XLSMgtCodeSort TEXT(10), XLSName TEXT(30), "
            "XLSEarTag TEXT(20), XLSEarTagSort TEXT(20), LactNo LONG, DueDate DATETIME)");
    }
    void selected(long id, const QString& code, const QString& name, const QString& tag, long lact = 2,
                  const QString& due = QStringLiteral("Null"))
    {
        run(QStringLiteral("INSERT INTO SEL VALUES (%1, '%2', '%2', '%3', '%4', '%4', %5, %6)")
                .arg(id)
                .arg(code, name, tag)
                .arg(lact)
                .arg(due));
    }
    // The rows of a recordset as texts of the named columns joined by "|".
    static std::vector<std::string> rows(const jet::RecordsetPtr& rs, const QStringList& columns)
    {
        std::vector<std::string> out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& c : columns) cells << vb::NzStr((*rs)(c));
            out.push_back(cells.join(u'|').toStdString());
        }
        return out;
    }
};

} // namespace xavtest
