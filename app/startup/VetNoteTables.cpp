/*
 * Creates or drops the diary, notes and disease tables of a data set, then brings the disease rows
 * into line with the program settings file. Each table layout sits in its own function, and
 * CreateVetNoteTables walks them in one loop, so a new table needs both a layout and a place in
 * that loop. When creating, the order matters: tables first, then the clearing of unused disease
 * rows, then the settings list, which puts back the diseases it still names.
 */
#include "app/startup/VetNoteTables.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Strings.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"

namespace Xav_Functions {

namespace {

using jet::JetType;
using xavdefs::EmptyText;

// The table name must stay equal to g_strScheduleTable in the header; the two are written
// separately.
const xavdefs::TableSpec& scheduleSpec()
{
    // Static, so the layout is built at the first call and outlives it: CreateVetNoteTables keeps
    // a pointer to it in its loop.
    static const xavdefs::TableSpec layout{
        "XavSchedule",
        {
            {"SchID", JetType::Long, 0, true, false, nullptr, 0, true},
            {"SchDate", JetType::Date, 0, true, false, "#1/1/1961#"},
            {"SchGroup", JetType::Long, 0, true, false, "0"},
            {"SchDesc", JetType::Text, 100, true, true, EmptyText},
            {"SchDone", JetType::Boolean, 0, true, false, "False"},
            {"SchSys", JetType::Boolean, 0, true, false, "False"},
            {"SchSysType", JetType::Text, 10, true, true, EmptyText},
            {"SchAddInfo", JetType::Long, 0, true, false, "0"},
            {"SchSStatus", JetType::Integer, 0, true, false, "0"},
        },
        {{"PrimaryKey", {"SchID"}, xavdefs::Primary | xavdefs::Unique | xavdefs::Required}},
    };
    return layout;
}

const xavdefs::TableSpec& notesSpec()
{
    static const xavdefs::TableSpec layout{
        "XavNotes",
        {
            {"XavNID", JetType::Long, 0, true, false, nullptr, 0, true},
            {"XavNOrigDate", JetType::Date, 0, false, false, "#1/1/1961#"},
            {"XavNAmendDate", JetType::Date, 0, false, false, "#1/1/1961#"},
            {"XavNReport", JetType::Text, 6, false, true, EmptyText},
            {"XavNName", JetType::Text, 30, false, true, EmptyText},
            {"XavNPosition", JetType::Text, 30, false, true, EmptyText},
            {"XavNText", JetType::Memo, 0, false, true, EmptyText},
            {"XavNSStatus", JetType::Integer, 0, false, false, "0"},
            {"XavNAddInfo1", JetType::Long, 0, false, false, "0"},
        },
        {{"PrimaryKey", {"XavNID"}, xavdefs::Primary | xavdefs::Unique | xavdefs::Required}},
    };
    return layout;
}

// The sizes 5, 15 and 12 of code, name and process are repeated as cuts in CreateVetNoteTables, so
// change both together. Status N and the zeros are also the values by which that function knows a
// row as unused.
const xavdefs::TableSpec& diseasesSpec()
{
    static const xavdefs::TableSpec layout{
        "XavInfDiseases",
        {
            {"XavInfCode", JetType::Text, 5, true, false, nullptr},
            {"XavInfDesc", JetType::Text, 15, false, true, EmptyText},
            {"XavInfProcess", JetType::Text, 12, false, true, EmptyText},
            {"XavInfStatus", JetType::Text, 1, false, true, "\"N\""},
            {"XavInfLastVax", JetType::Date, 0, false, false, "0"},
            {"XavInfNextVax", JetType::Date, 0, false, false, "0"},
            {"XavInfSortOrder", JetType::Integer, 0, false, false, "0"},
            {"XavInfSStatus", JetType::Integer, 0, false, false, "0"},
        },
        {{"PrimaryKey", {"XavInfCode"}, xavdefs::Primary | xavdefs::Unique | xavdefs::Required}},
    };
    return layout;
}

} // namespace

void CreateVetNoteTables(jet::Database* dbIn, bool bDrop)
{
    // With nullptr a data set must already be open, as the global is dereferenced here.
    jet::Database& db = dbIn ? *dbIn : *xavora::g_dbDataSet;
    for (const xavdefs::TableSpec* layout : {&scheduleSpec(), &notesSpec(), &diseasesSpec()}) {
        // A table that exists is left as it stands, so a column added to a layout does not reach
        // data sets that already have the table.
        const bool exists = db.TableExists(QString::fromLatin1(layout->name));
        if (bDrop) {
            if (exists)
                db.TableDefs().Delete(QString::fromLatin1(layout->name));
        } else if (!exists) {
            xavdefs::ApplyTable(db, *layout);
        }
    }
    // After a drop the disease table is gone and the statements below would fail on it.
    if (bDrop)
        return;
    // A disease taken off the settings list disappears here, while one with a vaccination date or
    // another status stays even when the list no longer names it.
    db.Execute(QStringLiteral("DELETE FROM XavInfDiseases WHERE XavInfStatus = 'N' AND XavInfLastVax = 0 "
                              "AND XavInfNextVax = 0 AND XavInfSStatus = 0"),
               jet::dbFailOnError);
    // The installation's disease list ([InfDiseases] of the program settings
    // file), when it keeps one: each disease gets its row, and the rows of
    // the list take its name, order (999 when none) and process.
    if (!xavora::fp || !xavora::g)
        return;
    const QString settings = os::resolveCase(
        os::joinPath(os::appPath(), FileAndPath::IniFileName(INI_XavSETTINGS, xavora::g->g_bIsFileDataValid)));
    // Without the file the unused rows deleted above are not put back.
    if (!os::fileExists(settings))
        return;
    vb::DictionaryPtr list = xavora::fp->GetDicInfDiseasesFromXavSettings();
    for (const vb::Variant& key : list->Keys()) {
        const vb::Variant item = list->Item(key);
        // Element 0 is skipped and the others are joined again with commas, so a name holding a
        // comma survives: elements 1 and 2 being "Foo" and "Bar|3|Dip" give "Foo,Bar|3|Dip", hence
        // name "Foo,Bar", order 3 and process "Dip". An item that is no array gives an empty name
        // and process and order 999.
        QStringList rest;
        if (item.IsArray())
            for (std::size_t i = 1; i < item.ArrayRef().size(); ++i) rest << item.ArrayRef()[i].ToString();
        const QStringList parts = rest.join(QLatin1Char(',')).split(QLatin1Char('|'));
        // Keys alike in their first five characters share one row, and the later key overwrites
        // the earlier.
        const QString code = key.ToString().left(5);
        const QString name = parts.value(0).left(15);
        // The order goes into the SQL unquoted, so Val makes sure it is a number: "12x" gives 12,
        // and text without a leading number gives 0, not 999.
        const QString order = parts.value(1).trimmed().isEmpty() ? QStringLiteral("999")
                                                                 : QString::number(vb::Val(parts.value(1)));
        const QString process = parts.value(2).left(12);
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT XavInfCode FROM XavInfDiseases WHERE XavInfCode = ") + ulvshared::SqlQuote(code),
            jet::dbOpenSnapshot);
        const bool there = !rs->EOF_();
        rs->Close();
        // The update leaves status and vaccination dates alone, so what was recorded for a disease
        // is kept.
        if (there)
            db.Execute(QStringLiteral("UPDATE XavInfDiseases SET XavInfDesc = ") + ulvshared::SqlQuote(name) +
                           QStringLiteral(", XavInfSortOrder = ") + order + QStringLiteral(", XavInfProcess = ") +
                           ulvshared::SqlQuote(process) + QStringLiteral(" WHERE XavInfCode = ") +
                           ulvshared::SqlQuote(code),
                       jet::dbFailOnError);
        else
            db.Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfSortOrder, "
                                      "XavInfProcess) VALUES (") +
                           ulvshared::SqlQuote(code) + QStringLiteral(", ") + ulvshared::SqlQuote(name) +
                           QStringLiteral(", ") + order + QStringLiteral(", ") + ulvshared::SqlQuote(process) +
                           QStringLiteral(")"),
                       jet::dbFailOnError);
    }
}

} // namespace Xav_Functions
