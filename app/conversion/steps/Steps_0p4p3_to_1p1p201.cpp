// Steps 0.4.3 to 1.1.201: field areas, usage sizes, the planner split at the
// year end, diary groups, management moves, system items, placeholder
// parents, animal colour, the debug query and the field-claim codes.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "platform/vb/Date.h"

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

// 0.4.3: adds Livestock.LSIACSArea; updates Livestock
void Step0p4p3(jet::Database& db)
{
    AddField(db, "Livestock", Field("LSIACSArea", JetType::Single, 0, "0", kAfterCount));
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Livestock", jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        rs->Edit();
        // Only types starting with a capital F carry an area; the others get an explicit 0,
        // because the field default does not fill rows that already exist.
        if (!rs->Fields("LSIDType").Value().ToString().startsWith('F')) {
            rs->Fields("LSIACSArea").SetValue(0);
        } else {
            // Up to this version the area of these records is held in the breed text. It has to be
            // converted before the next line clears LSBreed, as the text is not kept anywhere
            // else.
            rs->Fields("LSIACSArea").SetValue(ConvertTo0p4p3(rs->Fields("LSBreed").Value().ToString()));
            rs->Fields("LSBreed").SetValue(QString(""));
        }
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

// 0.4.4: updates Usage
void Step0p4p4(jet::Database& db)
{
    // A use of a field written by the program takes the field's size; any other
    // use without a size gets 1.  The second rule runs first so that a field
    // of size 0 keeps it.
    const QString systemUseOfField =
        "EXISTS (SELECT * FROM Livestock WHERE Livestock.LSIDNo = Usage.UseLSID AND left(Livestock.LSIDType, 1) = 'F') "
        "AND (RTrim(Usage.UseDesc) = 'System Generated Record')";
    // The NOT EXISTS part keeps program-written uses of fields out of this rule, so a size of 0
    // taken from the field is not turned into 1.
    Exec(db, "UPDATE Usage SET UseLSSize = 1 WHERE (UseLSSize = 0) AND NOT (" + systemUseOfField + ")");
    // There is no test for a size of 0 here: these records take LSDepRate even when they already
    // hold another size.
    Exec(db, "UPDATE Usage INNER JOIN Livestock ON (Usage.UseLSID = Livestock.LSIDNo) SET Usage.UseLSSize = Livestock.LSDepRate "
        "WHERE (left(Livestock.LSIDType, 1) = 'F') AND (RTrim(Usage.UseDesc) = 'System Generated Record')");
}

// 0.4.6: adds Planner.PLNIndex; adds rows to Planner; updates Planner
void Step0p4p6(jet::Database& db)
{
    // The calendar-year rows are split at the month of the last year end. With a year end in
    // March, m is 3: rows with PLNIndex 1 keep April to December and rows with PLNIndex 2 keep
    // January to March. A December year end needs no split, since the financial year then fits one
    // row.
    const vb::Date lastYE = xavora::g->g_dtmLastYE;
    const int m = vb::Month(lastYE);
    AddField(db, "Planner", Field("PLNIndex", JetType::Long, 0, "0", 3));
    // Has to run before the copy below, because the index is what later tells the original rows
    // from their copies.
    Exec(db, "UPDATE Planner SET PLNIndex = 1");

    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (m != 12) {
        QStringList cols{"PLNType", "PLNName", "PLNKey"};
        for (const char* mo : months) cols << QString("PLN%1").arg(mo);
        for (const char* mo : months) cols << QString("PLN%1Comment").arg(mo);
        // PLNIndex is left out of the shared column list so that the copies can receive the
        // literal 2 instead of the original's 1.
        Exec(db, "INSERT INTO Planner (" + cols.join(", ") + ", PLNIndex) SELECT " + cols.join(", ") + ", 2 FROM Planner");
        jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Planner", jet::dbOpenDynaset);
        while (!rs->EOF_()) {
            const bool first = rs->Fields("PLNIndex").Value().ToLong() == 1;
            rs->Edit();
            for (int i = 1; i <= 12; ++i) {
                // Skips the months this row keeps. With m = 3, month 2 in an index 1 row gives
                // true != true, so it is cleared; in an index 2 row it gives true != false, so it
                // stays.
                if ((i <= m) != first) continue;
                const QString f = QString("PLN%1").arg(months[i - 1]);
                rs->Fields(f).SetValue(0);
                rs->Fields(f + "Comment").SetValue(QString(""));
            }
            rs->Update();
            rs->MoveNext();
        }
        rs->Close();
    }
    auto mmYYYY = [](vb::Date d) {
        return QString("%1/%2").arg(vb::Month(d), 2, 10, QChar('0')).arg(vb::Year(d), 4, 10, QChar('0'));
    };
    // The financial year runs from the month after the last year end to its anniversary: 31 March
    // 2001 gives 04/2001 and 03/2002.
    const QString from = mmYYYY(vb::DateAdd("m", 1, lastYE));
    const QString to = mmYYYY(vb::DateAdd("m", 12, lastYE));
    // Adds one BASE row with index 0 for each pair of type and name, holding the first month in
    // PLNJanComment and the last in PLNFebComment. It comes after the split, which would otherwise
    // copy these rows too and could clear their comments.
    Exec(db, "INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNJanComment, PLNFebComment,PLNIndex) SELECT PLNType, PLNName, "
        "'BASE', '" + from + "', '" + to + "', 0 FROM Planner GROUP BY PLNType, PLNName");
}

// Writes 1 January 2001 over whatever date is there, but only while the demonstration marker is 0;
// a data set marked 2 keeps its own date. The marker field comes from step 0.3.23, so this cannot
// run before that step.
void SetBSPSYearStartDate(jet::Database& db)
{
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    rs->MoveFirst();
    if (rs->Fields("CFDemoDataNoIs012IsYes").Value().ToLong() == 0) {
        rs->Edit();
        rs->Fields("CFBSPSYearStartDate").SetValue(vb::DateSerial(2001, 1, 1));
        rs->Update();
    }
    rs->Close();
}

// 0.4.7: updates Livestock, Control
void Step0p4p7(jet::Database& db)
{
    SetBSPSYearStartDate(db);
    // Removes the delete mark from stock that an invoice still refers to. The test > '' passes
    // over rows where the mark is empty or Null.
    Exec(db, "UPDATE Livestock SET LSDeleteInd = '' WHERE (Livestock.LSDeleteInd > '') AND "
        "(EXISTS(SELECT * FROM Invoice WHERE Invoice.InvStkID = Livestock.LSIDNo))");
}

// 0.4.9: adds Schedule.SchGroup; adds rows to StockLocGroup; updates Schedule; drops Schedule.SchType, Schedule.SchPriority
void Step0p4p9(jet::Database& db)
{
    AddField(db, "Schedule", Field("SchGroup", JetType::Long, 0, "0", 2));
    jet::TableDefPtr td = db.TableDefs("Schedule");
    jet::IndexPtr ix = td->CreateIndex("SchGroup");
    ix->SetPrimary(false);
    // Many schedule entries share a group, so the index must accept duplicates.
    ix->SetUnique(false);
    ix->SetRequired(false);
    ix->SetIgnoreNulls(false);
    ix->Fields().Append(ix->CreateField("SchGroup"));
    td->Indexes().Append(ix);
    db.TableDefs().Refresh();
    // SchType is read here for the last time before it is dropped. R becomes group 1 and
    // everything else group 2, matching the Reminders and Actions rows inserted below.
    Exec(db, "UPDATE Schedule SET SchGroup = (iif(SchType = 'R', 1, 2))");
    // The engine takes one column per DROP COLUMN; the two statements drop
    // the same pair.
    Exec(db, "ALTER TABLE Schedule DROP COLUMN SchType");
    Exec(db, "ALTER TABLE Schedule DROP COLUMN SchPriority");
    Exec(db, "INSERT INTO StockLocGroup VALUES ('NR', 1, 'Reminders', 0, True)");
    Exec(db, "INSERT INTO StockLocGroup VALUES ('NR', 2, 'Actions', 0, False)");
}

// 0.4.10: updates Usage
void Step0p4p10(jet::Database& db)
{
    // Links 'M' usage to an invoice for the same stock: subtypes Y and Z take one of type 'S',
    // other subtypes one of type 'P'. The conditions on Invoice also drop usage without an
    // invoice, so the LEFT JOIN does not blank UseDSLoc.
    Exec(db, "UPDATE Usage LEFT JOIN Invoice ON (Usage.UseLSID = Invoice.InvStkID) SET Usage.UseDSLoc = Invoice.InvID "
        "WHERE (Usage.UseType = 'M') AND (((Usage.UseSubType like '[YZ]') AND (Invoice.InvType = 'S')) OR "
        "((not(Usage.UseSubType like '[YZ]')) AND (Invoice.InvType = 'P')))");
}

// 0.4.11: updates Deadstock; deletes rows of Deadstock
void Step0p4p11(jet::Database& db)
{
    // Jet's = ignores letter case, so strcomp with 0 compares in binary to tell 'M' from 'm'. The
    // old 'M' rows must go first, because the next statement turns some 'm' rows into 'M' and
    // those would be deleted as well.
    Exec(db, "DELETE FROM Deadstock WHERE strcomp(DSFixed, 'M', 0) = 0");
    Exec(db, "UPDATE Deadstock SET DSFixed = 'M',DSDesc = 'Change Location' WHERE strcomp(DSFixed, 'm', 0) = 0 AND "
        "instr(DSDesc, 'Location')");
    // The code stays 'm' here; only the description changes. The location rows already carry 'M'
    // by now and are not touched.
    Exec(db, "UPDATE Deadstock SET DSFixed = 'm', DSDesc = 'Change Group/Herd' WHERE strcomp(DSFixed, 'm', 0) = 0 AND "
        "(trim(DSDesc) = 'Change Group')");
}

// 0.4.13: updates Usage, Deadstock
void Step0p4p13(jet::Database& db)
{
    Exec(db, "UPDATE Usage SET UseDays = 1 WHERE (Usage.UseType = 'U') AND (left(Usage.UseLSIDType, 1) = 'F') AND "
        "(Usage.UseDays = 0)");
    // Copies the size held in UseLSSize, which step 0.4.4 filled, into the daily quantity. Rows
    // with a quantity of 0 keep it.
    Exec(db, "UPDATE Usage SET UseQtyPerDay = UseLSSize WHERE (Usage.UseType = 'U') AND (left(Usage.UseLSIDType, 1) = 'F') "
        "AND (Usage.UseDSIDType = 'ZZ') AND (Usage.UseQtyPerDay <> 0)");
    Exec(db, "UPDATE Deadstock SET DSPurchUoM = 3 WHERE DSIDType = 'ZI'");
}

// 0.4.18: adds rows to StockLocGroup; updates Schedule; deletes rows of StockLocGroup
void Step0p4p18(jet::Database& db)
{
    jet::RecordsetPtr rs =
        db.OpenRecordset("SELECT * FROM StockLocGroup WHERE SLGType = 'NR' AND SLGNo IN (1, 2)", jet::dbOpenSnapshot);
    // DAO counts only the rows visited so far, hence the move to the end before RecordCount is
    // read.
    if (!rs->EOF_()) rs->MoveLast();
    const long count = rs->RecordCount();
    rs->Close();
    if (count == 0) return;
    // Takes two numbers from the shared counter: if it stands at 40, Reminders becomes 40, Actions
    // 41 and the counter 42.
    const long n = ControlValue(db, "CFNextSLGNo").ToLong();
    SetControlValue(db, "CFNextSLGNo", static_cast<std::int32_t>(n + 2));
    // Clears all groups of type NR, not just 1 and 2, before the two are inserted under their new
    // numbers.
    Exec(db, "DELETE FROM StockLocGroup WHERE (SLGType = 'NR')");
    Exec(db, QString("INSERT INTO StockLocGroup VALUES ('NR', %1, 'Reminders', 0, True)").arg(n));
    Exec(db, QString("INSERT INTO StockLocGroup VALUES ('NR', %1, 'Actions', 0, False)").arg(n + 1));
    // Moves the entries along with their groups: 1 becomes n and any other group n + 1, while
    // entries with SchSys set go to 0.
    Exec(db, QString("UPDATE Schedule SET SchGroup = iif( SchSys, 0, iif(SchGroup = 1, %1, %2)) ").arg(n).arg(n + 1));
}

// 0.4.20: updates Control
void Step0p4p20(jet::Database& db)
{
    jet::RecordsetPtr ctl = db.OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    // Control stays open and on this row for both placeholders, so the second one reads the
    // counter the first has just raised. Starting from 500 with neither present, the dam gets 500,
    // the sire 501 and the counter ends at 502.
    ctl->MoveFirst();
    const std::pair<const char*, const char*> placeholders[] = {{"Unknown DAM", "C"}, {"Unknown SIRE", "B"}};
    for (const auto& [tag, sex] : placeholders) {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QString("SELECT * FROM Livestock WHERE (left(Livestock.LSIDType, 1) = 'B') AND (Livestock.LSEarTag = '%1')")
                .arg(tag),
            jet::dbOpenDynaset);
        // An animal that already has this ear tag is left as it is, and no number is used up.
        if (rs->EOF_()) {
            const vb::Variant next = ctl->Fields("CFNextStockID").Value();
            rs->AddNew();
            rs->Fields("LSIDType").SetValue(QString("B1"));
            rs->Fields("LSIDNo").SetValue(next);
            rs->Fields("LSEarTag").SetValue(QString(tag));
            rs->Fields("LSDeleteInd").SetValue(QString("R"));
            rs->Fields("LSSex").SetValue(QString(sex));
            rs->Fields("LSBreed").SetValue(QString("AA"));
            rs->Update();
            // The counter is raised only after the new animal has been saved under the old value.
            ctl->Edit();
            ctl->Fields("CFNextStockID").SetValue(static_cast<std::int32_t>(next.ToLong() + 1));
            ctl->Update();
        }
        rs->Close();
    }
    ctl->Close();
}

// 1.0.2: adds Livestock.LSColour
void Step1p0p2(jet::Database& db) { AddField(db, "Livestock", Field("LSColour", JetType::Text, 10, EmptyText, kAfterCount)); }

// 1.0.3: updates Deadstock
void Step1p0p3(jet::Database& db) { Exec(db, "UPDATE Deadstock SET DSFixed = 'V' WHERE strcomp(DSFixed, 'w', 0) = 0"); }

// 1.0.5: sets the default of Livestock.LSColour; updates Livestock, Deadstock
void Step1p0p5(jet::Database& db)
{
    SetDefault(db, "Livestock", "LSColour", EmptyText);
    // Rows created before the default was set hold Null, which the new default does not change.
    Exec(db, "UPDATE Livestock SET LSColour = '' WHERE isnull(LSColour)");
    // Includes the rows that step 1.0.3 changed from 'w' to 'V'.
    Exec(db, "UPDATE Deadstock SET DSQtyFlag = True WHERE DSFixed = 'V'");
}

// 1.0.6: saves the query DEBUG
void Step1p0p6(jet::Database& db) { db.CreateQueryDef("DEBUG", "SELECT * FROM Livestock"); }

// 1.0.12: updates Customers
void Step1p0p12(jet::Database& db)
{
    // Trims first so that the B directly follows the last character: "A^ " becomes "A^B". Codes
    // that already contain a B are skipped, so it is not added twice.
    Exec(db, "UPDATE Customers SET NARecType = (trim(NARecType) & 'B') WHERE (NARecType like '*^*') AND "
        "(not(NARecType like '*B*'))");
}

// 1.0.17: updates Deadstock, Control
void Step1p0p17(jet::Database& db)
{
    SetBSPSYearStartDate(db);
    Exec(db, "UPDATE Deadstock SET DSUseUoM = 6, DSPurchUoM = 6 WHERE DSFixed = 'V'");
}

// 1.1.4: re-creates IACS field
void Step1p1p4(jet::Database& db)
{
    // The default is an expression, so the text N needs its own quotes inside the string. The
    // field is rebuilt because DAO does not allow the type or size of an existing field to be
    // changed.
    FieldSpec f = Field("IALFA", JetType::Text, 3, "\"N\"", 3);
    RecreateField(db, "IACS", f, false);
}

// 1.1.201: updates Usage
void Step1p1p201(jet::Database& db)
{
    // Must run before the next statement, which clears the days it copies. A row with UseDays 5
    // ends with UseQtyPerDay 5 and UseDays 0; rows with 0 or 2 days are left alone by both.
    Exec(db, "UPDATE Usage SET UseQtyPerDay = UseDays WHERE (UseType = 'M') AND (not(UseDays IN (0, 2)))");
    Exec(db, "UPDATE Usage SET UseDays = 0 WHERE (UseType = 'M') AND (not(UseDays IN (0, 2)))");
}

} // namespace Update_DataSet

// These steps ignore the bool as well, so each lambda passes on just the database.
XAV_CONVERSION_STEP("0.4.3", [](jet::Database& db, bool) { Update_DataSet::Step0p4p3(db); })
XAV_CONVERSION_STEP("0.4.4", [](jet::Database& db, bool) { Update_DataSet::Step0p4p4(db); })
XAV_CONVERSION_STEP("0.4.6", [](jet::Database& db, bool) { Update_DataSet::Step0p4p6(db); })
XAV_CONVERSION_STEP("0.4.7", [](jet::Database& db, bool) { Update_DataSet::Step0p4p7(db); })
XAV_CONVERSION_STEP("0.4.9", [](jet::Database& db, bool) { Update_DataSet::Step0p4p9(db); })
XAV_CONVERSION_STEP("0.4.10", [](jet::Database& db, bool) { Update_DataSet::Step0p4p10(db); })
XAV_CONVERSION_STEP("0.4.11", [](jet::Database& db, bool) { Update_DataSet::Step0p4p11(db); })
XAV_CONVERSION_STEP("0.4.13", [](jet::Database& db, bool) { Update_DataSet::Step0p4p13(db); })
XAV_CONVERSION_STEP("0.4.18", [](jet::Database& db, bool) { Update_DataSet::Step0p4p18(db); })
XAV_CONVERSION_STEP("0.4.20", [](jet::Database& db, bool) { Update_DataSet::Step0p4p20(db); })
XAV_CONVERSION_STEP("1.0.2", [](jet::Database& db, bool) { Update_DataSet::Step1p0p2(db); })
XAV_CONVERSION_STEP("1.0.3", [](jet::Database& db, bool) { Update_DataSet::Step1p0p3(db); })
XAV_CONVERSION_STEP("1.0.5", [](jet::Database& db, bool) { Update_DataSet::Step1p0p5(db); })
XAV_CONVERSION_STEP("1.0.6", [](jet::Database& db, bool) { Update_DataSet::Step1p0p6(db); })
XAV_CONVERSION_STEP("1.0.12", [](jet::Database& db, bool) { Update_DataSet::Step1p0p12(db); })
XAV_CONVERSION_STEP("1.0.17", [](jet::Database& db, bool) { Update_DataSet::Step1p0p17(db); })
XAV_CONVERSION_STEP("1.1.4", [](jet::Database& db, bool) { Update_DataSet::Step1p1p4(db); })
XAV_CONVERSION_STEP("1.1.201", [](jet::Database& db, bool) { Update_DataSet::Step1p1p201(db); })
