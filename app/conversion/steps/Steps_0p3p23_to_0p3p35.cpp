// Steps 0.3.23 to 0.3.35: the demonstration-data marker, bank counters,
// default sex codes of stock types, the planner table, the balance-sheet
// headings and the logins table.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

// 0.3.23: adds Control.CFDemoDataNoIs012IsYes
void Step0p3p23(jet::Database& db)
{
    AddField(db, "Control", Field("CFDemoDataNoIs012IsYes", JetType::Long, 0, "0", 41));
    // The name is upper-cased first, so "Demo Farm" and "DEMO2" both give 2; a name without the
    // word gives 0.
    const bool demo = xavora::g->g_strCurrentDataSet.toUpper().contains("DEMO");
    SetControlValue(db, "CFDemoDataNoIs012IsYes", static_cast<std::int32_t>(demo ? 2 : 0));
}

// 0.3.25: moves Control.CFDemoDataNoIs012IsYes to the last position and sets it to 0 where it is Null
void Step0p3p25(jet::Database& db)
{
    jet::TableDefPtr td = db.TableDefs("Control");
    // With positions counted from 1, the field count is the last position. The refresh comes
    // before the value is read through Control again.
    td->Fields("CFDemoDataNoIs012IsYes").SetOrdinalPosition(static_cast<int>(td->Fields().Count()));
    db.TableDefs().Refresh();
    // A marker that already holds 0 or 2 is kept.
    if (ControlValue(db, "CFDemoDataNoIs012IsYes").IsNull()) SetControlValue(db, "CFDemoDataNoIs012IsYes", 0);
}

namespace {
// Yields 14 names in the order CFB3NextChqNo, CFB3NextPayRef, CFB4NextChqNo up to CFB9NextPayRef.
// Step 0.3.30 goes through the list twice, once to add the fields and once to fill them.
QStringList bankCounterNames()
{
    QStringList names;
    for (int n = 3; n <= 9; ++n)
        for (const char* counter : {"NextChqNo", "NextPayRef"}) names << QString("CFB%1%2").arg(n).arg(counter);
    return names;
}
} // namespace

// 0.3.30: adds fields to Control, StockTypes, LDTypes; sets the default of NominalCodes.NomPLGroup
void Step0p3p30(jet::Database& db)
{
    // Bank counters B3 to B9, numbered on from the field count at the start.
    int p = static_cast<int>(FieldCount(db, "Control"));
    for (const QString& name : bankCounterNames()) {
        // A counter that is already there is skipped without advancing p, so the new positions
        // stay consecutive. If Control starts with 41 fields, the first counter added gets 42.
        if (FieldExistsExactCase(db, "Control", name)) continue;
        AddField(db, "Control", Field(name, JetType::Long, 0, "1", ++p));
    }
    // A field default serves rows added later, so the existing Control row needs its 1 written
    // explicitly. This pass also covers counters that were there before, and leaves those that
    // hold a value alone.
    for (const QString& name : bankCounterNames())
        if (ControlValue(db, name).IsNull()) SetControlValue(db, name, 1);

    // Both fields must be missing. If either one exists, neither is added and the UPDATE is
    // skipped, so codes already entered are not overwritten.
    if (!FieldExistsExactCase(db, "StockTypes", "STDFBarM") && !FieldExistsExactCase(db, "StockTypes", "STDFBarF")) {
        AddField(db, "StockTypes", Field("STDFBarM", JetType::Text, 1, EmptyText, 12));
        AddField(db, "StockTypes", Field("STDFBarF", JetType::Text, 1, EmptyText, 13));
        // The first letter of STType decides: a type B1 gets 'S' in STDFBarM and 'H' in STDFBarF,
        // a type starting with S gets 'R' and 'E', and other types get empty text.
        Exec(db, "UPDATE StockTypes SET StockTypes.STDFBarM = iif((left(StockTypes.STType, 1) = 'B'), 'S', "
            "iif((left(StockTypes.STType, 1) = 'S'), 'R', '' )), StockTypes.STDFBarF = "
            "iif((left(StockTypes.STType, 1) = 'B'), 'H', iif((left(StockTypes.STType, 1) = 'S'), 'E', '' ))");
    }
    if (!FieldExistsExactCase(db, "LDTypes", "LDSDFBarM") && !FieldExistsExactCase(db, "LDTypes", "LDSDFBarF")) {
        AddField(db, "LDTypes", Field("LDSDFBarM", JetType::Text, 1, EmptyText, 10));
        AddField(db, "LDTypes", Field("LDSDFBarF", JetType::Text, 1, EmptyText, 11));
        // Uses the same letter pairs as StockTypes, but only for rows whose LDSType is 'L'; the
        // rest get empty text.
        Exec(db, "UPDATE LDTypes SET LDTypes.LDSDFBarM = iif((LDTypes.LDSCode = 'B') AND (LDTypes.LDSType = 'L'), 'S', "
            "iif((LDTypes.LDSCode = 'S') AND (LDTypes.LDSType = 'L'), 'R', '' )), LDTypes.LDSDFBarF = "
            "iif((LDTypes.LDSCode = 'B') AND (LDTypes.LDSType = 'L'), 'H', "
            "iif((LDTypes.LDSCode = 'S') AND (LDTypes.LDSType = 'L'), 'E', '' ))");
    }

    // Group 0 is created before it becomes the default of NomPLGroup below, so new nominal codes
    // point at a group that exists.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM PLGroups", jet::dbOpenDynaset);
    rs->AddNew();
    rs->Fields("PLGroupNo").SetValue(0);
    rs->Fields("PLDesc").SetValue(QString("Unallocated"));
    rs->Fields("PLNomTypes").SetValue(QString(""));
    rs->Fields("PLSeq").SetValue(QString("Z"));
    rs->Fields("PLRptHeadNo").SetValue(1);
    rs->Update();
    rs->Close();

    // Changes only what new rows receive; existing nominal codes keep their group.
    SetDefault(db, "NominalCodes", "NomPLGroup", "0");
}

// 0.3.31: creates Planner
void Step0p3p31(jet::Database& db)
{
    jet::TableDefs& tds = db.TableDefs();
    // Leaves before anything is created when the table is there, so an existing Planner keeps its
    // rows. The name is compared in exact case.
    for (long i = 0; i < tds.Count(); ++i)
        if (tds.Item(i)->Name() == "Planner") return;
    CreateTablePlanner(db);
    tds.Refresh();
}

// 0.3.34: adds rows to PLBSRptHeadings, PLGroups; updates PLGroups, NominalCodes; deletes rows of PLBSRptHeadings
void Step0p3p34(jet::Database& db)
{
    // The order matters: the DELETE frees heading numbers 25 to 29 before they are inserted, and
    // the new groups 100 to 102 then point at headings 26 and 27. The INSERTs name no columns, so
    // their values depend on the column order and count of both tables. The & in the last four
    // joins type and number as text, so type P with number 1 is compared as 'P1'.
    static const char* const statements[] = {
        "DELETE FROM PLBSRptHeadings WHERE PLBSRptHeadings.RHNo >= 15",
        "INSERT INTO PLBSRptHeadings VALUES (25,'B','Fixed Assets',1,'S',True)",
        "INSERT INTO PLBSRptHeadings VALUES (26,'B','Current Assets',2,'S',True)",
        "INSERT INTO PLBSRptHeadings VALUES (27,'B','Current Liabilities',3,'S',True)",
        "INSERT INTO PLBSRptHeadings VALUES (28,'B','Long Term Loans',4,'S',True)",
        "INSERT INTO PLBSRptHeadings VALUES (29,'B','Capital Employed',5,'S',True)",
        "INSERT INTO PLGroups VALUES (100, 'Debtors', 'Q', 'A',26)",
        "INSERT INTO PLGroups VALUES (101, 'VAT NotClaimed', 'V', 'A',26)",
        "INSERT INTO PLGroups VALUES (102, 'Creditors', 'P', 'A',27)",
        "UPDATE PLGroups SET PLGroups.PLRptHeadNo = 29 WHERE PLGroups.PLGroupNo IN (97,98,99)",
        "UPDATE NominalCodes SET NominalCodes.NomPLGroup = 103 WHERE NominalCodes.NomType & NominalCodes.NomNo = 'P0'",
        "UPDATE NominalCodes SET NominalCodes.NomPLGroup = 102 WHERE NominalCodes.NomType & NominalCodes.NomNo = 'P1'",
        "UPDATE NominalCodes SET NominalCodes.NomPLGroup = 101 WHERE NominalCodes.NomType & NominalCodes.NomNo = 'v0'",
        "UPDATE NominalCodes SET NominalCodes.NomPLGroup = 100 WHERE NominalCodes.NomType & NominalCodes.NomNo = 'Q1'",
    };
    for (const char* sql : statements) Exec(db, QString::fromLatin1(sql));
}

// 0.3.35: creates Logins; adds Control.CFMasterPassword, Control.CFFieldAvPriceStartDate; updates Control
void Step0p3p35(jet::Database& db)
{
    CreateTable(db, Table("Logins", {LongField("LONAID"), TextField("LOPassword", 8), TextField("LOPermissions", 28)}));

    AddField(db, "Control", Field("CFMasterPassword", JetType::Text, 8, EmptyText, kAfterCount));
    AddField(db, "Control", Field("CFFieldAvPriceStartDate", JetType::Date, 0, "#1/1/1980#", kAfterCount));

    // Goes back 18 months from the program's current date: 15 September 2001 gives 15 March 2000.
    const vb::Date d = vb::DateAdd("m", -18, xavora::g->g_dtmToday);
    // Replaces the 1980 default in the existing Control row. Jet ignores letter case in field
    // names, so CFMasterPassWord is the field added above.
    Exec(db, "UPDATE Control SET CFMasterPassWord = '', CFFieldAvPriceStartDate = " + SqlDateTime(d));
}

} // namespace Update_DataSet

// Ties each version string to its step. The lambda matches the signature the chain expects and
// drops the bool, which none of these steps needs.
XAV_CONVERSION_STEP("0.3.23", [](jet::Database& db, bool) { Update_DataSet::Step0p3p23(db); })
XAV_CONVERSION_STEP("0.3.25", [](jet::Database& db, bool) { Update_DataSet::Step0p3p25(db); })
XAV_CONVERSION_STEP("0.3.30", [](jet::Database& db, bool) { Update_DataSet::Step0p3p30(db); })
XAV_CONVERSION_STEP("0.3.31", [](jet::Database& db, bool) { Update_DataSet::Step0p3p31(db); })
XAV_CONVERSION_STEP("0.3.34", [](jet::Database& db, bool) { Update_DataSet::Step0p3p34(db); })
XAV_CONVERSION_STEP("0.3.35", [](jet::Database& db, bool) { Update_DataSet::Step0p3p35(db); })
