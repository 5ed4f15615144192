#pragma once
// A scratch data set holding the udder-health working table of one report
// type, filled row by row as the engine would leave it, and a small animal
// selection query beside it: the herd reports are tested on what they read.
#include "app/tests/ScratchDataSet.h"
#include "app/reports/udder/tests/UdderReportTables.h"
#include "app/Globals.h"
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace xavtest {

class OZRIWorkingTableTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("0A1B2C3D4E5F");
        Run("CREATE TABLE Herd (LSIDNo LONG, LSName TEXT(30), LSMgtCode TEXT(10), LSMgtCodeSort TEXT(10), "
            "LSEarTag TEXT(20), LSEarTagSort TEXT(20), LSSex TEXT(1), LSBrd TEXT(4), LSLactNo LONG, LSDueDate TEXT(10))");
        db->CreateQueryDef(SelectionQuery(),
                           QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSName AS XLSName, LSName AS XLSNameSort, "
                                          "LSMgtCode AS XLSMgtCode, LSMgtCodeSort AS XLSMgtCodeSort, LSEarTag AS XLSEarTag, "
                                          "LSEarTagSort AS XLSEarTagSort, LSSex AS Sex, LSBrd AS BrdOfficial, "
                                          "LSLactNo AS LactNo, LSDueDate AS DueDate FROM Herd"));
    }

    void TearDown() override
    {
        ulvanimals::g.reset();
        ScratchDataSetTest::TearDown();
    }

    static QString SelectionQuery() { return QStringLiteral("TEMP_ANI_SELECT_BASE0A1B2C3D4E5F"); }
    static QString Table() { return QStringLiteral("TEMP_OZRI_TABLE0A1B2C3D4E5F"); }
    static vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
    static long Day(int y, int m, int d) { return long(vb::DateSerial(y, m, d).serial); }

    // A cow of the selection.
    void Cow(long id, const QString& name, const QString& mgtCode, const QString& earTag = QString(),
             const QString& dueDate = QString(), long lactNo = 1)
    {
        Run(QStringLiteral("INSERT INTO Herd VALUES (%1, '%2', '%3', '%4', '%5', '%6', 'C', 'HO', %7, '%8')")
                .arg(id)
                .arg(name, mgtCode, mgtCode.rightJustified(6, QLatin1Char('0')), earTag, earTag.rightJustified(8, QLatin1Char('0')))
                .arg(lactNo)
                .arg(dueDate));
    }

    // The working table with the columns of a report type, as the engine lays it out.
    void CreateWorkingTable(const QString& type)
    {
        Run(WorkingTableOf::WorkingTableDefinition(type));
        columns.clear();
        jet::RecordsetPtr rs = db->OpenRecordset(Table(), jet::dbOpenDynaset);
        for (long i = 0; i < rs->Fields().Count(); ++i) columns << rs->Fields(i).Name();
        rs->Close();
    }

    // One cow-month of the working table: the named columns take the values
    // given (texts are padded with blanks to ten characters, as the engine
    // stores its codes), every other column 0 or an empty text.
    void Row(std::initializer_list<std::pair<const char*, vb::Variant>> values)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(Table(), jet::dbOpenDynaset);
        rs->AddNew();
        for (const QString& c : columns) {
            jet::Field& f = rs->Fields(c);
            f.SetValue(f.Type() == jet::JetType::Text ? vb::Variant(QString()) : vb::Variant(0));
        }
        for (const auto& [name, value] : values) {
            jet::Field& f = rs->Fields(QString::fromLatin1(name));
            if (f.Type() == jet::JetType::Text && value.IsString())
                f.SetValue(vb::Variant(value.ToString().leftJustified(10, QLatin1Char(' '))));
            else
                f.SetValue(value);
        }
        rs->Update();
        rs->Close();
    }

    // Text of a report table's cell.
    template <class Table>
    static QString Cell(const Table& t, int row, int col)
    {
        return vb::NzStr(t[std::size_t(row)][std::size_t(col)]);
    }

    QStringList columns;
};

} // namespace xavtest
