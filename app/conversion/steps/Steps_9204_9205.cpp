// Steps 0.4.3 to 1.1.201: field areas, usage sizes, the planner split at the
// year end, diary groups, management moves, system items, placeholder
// parents, animal colour, the debug query and the field-claim codes.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0_3_to_2_6.h"
#include "app/conversion/steps/Steps_0_3_to_2_6_Support.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_1p8_to_7p4.h"
#include "platform/vb/Date.h"

using namespace steps5;
using jet::JetType;

namespace Update_DataSet {

// Moves an older Jet database forward through small schema and data changes, mostly as SQL on the
// database behind db(), with recordset loops where values are worked out row by row. The macro
// lines at the end bind each step to its version number. Later steps build on earlier results:
// UseLSSize set at 0.4.4 feeds 0.4.13, the groups created at 0.4.9 are renumbered at 0.4.18, and
// the code V assigned at 1.0.3 picks the rows changed at 1.0.5 and 1.0.17. The steps therefore
// need ascending version order, and statements inside a step often read a value that a later one
// overwrites.
void Step0p4p3()
{
    AddField("Livestock", NumField("LSIACSArea", JetType::Single, "0"));
    jet::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM Livestock", jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        rs->Edit();
        if (!rs->Fields("LSIDType").Value().ToString().startsWith('F')) {
            rs->Fields("LSIACSArea").SetValue(0);
        } else {
            // For F rows the area is derived from the text in LSBreed, so it must be read here
            // before the next line blanks that field.
            rs->Fields("LSIACSArea").SetValue(ConvertTo0p4p3(rs->Fields("LSBreed").Value().ToString()));
            rs->Fields("LSBreed").SetValue(QString(""));
        }
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

void Step0p4p4()
{
    // A use of a field written by the program takes the field's size; any other
    // use without a size gets 1.  The second rule runs first so that a field
    // of size 0 keeps it.
    const QString systemUseOfField =
        "EXISTS (SELECT * FROM Livestock WHERE Livestock.LSIDNo = Usage.UseLSID AND left(Livestock.LSIDType, 1) = 'F') "
        "AND (RTrim(Usage.UseDesc) = 'System Generated Record')";
    Run("UPDATE Usage SET UseLSSize = 1 WHERE (UseLSSize = 0) AND NOT (" + systemUseOfField + ")");
    // The inner join limits this to uses whose LSIDNo still exists, and the size is read from
    // LSDepRate.
    Run("UPDATE Usage INNER JOIN Livestock ON (Usage.UseLSID = Livestock.LSIDNo) SET Usage.UseLSSize = Livestock.LSDepRate "
        "WHERE (left(Livestock.LSIDType, 1) = 'F') AND (RTrim(Usage.UseDesc) = 'System Generated Record')");
}

void Step0p4p6()
{
    const vb::Date lastYE = xavora::g->g_dtmLastYE;
    const int m = vb::Month(lastYE);
    AddField("Planner", NumField("PLNIndex", JetType::Long, "0", 3));
    Run("UPDATE Planner SET PLNIndex = 1");

    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A year ending in December fits one calendar row, so index 1 is enough. Any other year end
    // straddles two calendar years and needs a second row per entry.
    if (m != 12) {
        QStringList cols{"PLNType", "PLNName", "PLNKey"};
        for (const char* mo : months) cols << QString("PLN%1").arg(mo);
        for (const char* mo : months) cols << QString("PLN%1Comment").arg(mo);
        // Every existing row has index 1 at this point, so the copy exactly doubles the table.
        Run("INSERT INTO Planner (" + cols.join(", ") + ", PLNIndex) SELECT " + cols.join(", ") + ", 2 FROM Planner");
        jet::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM Planner", jet::dbOpenDynaset);
        while (!rs->EOF_()) {
            const bool first = rs->Fields("PLNIndex").Value().ToLong() == 1;
            rs->Edit();
            for (int i = 1; i <= 12; ++i) {
                // Index 1 rows lose months 1 to m and index 2 rows lose the months after m, so
                // each month survives in one of the two. With a March year end (m = 3), index 1
                // keeps Apr to Dec and index 2 keeps Jan to Mar.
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
    // These bound the twelve months after the last year end: 31 March 2001 gives 04/2001 and
    // 03/2002. DateAdd clips to the end of a shorter month, so a month-end date never skips a
    // month.
    const QString from = mmYYYY(vb::DateAdd("m", 1, lastYE));
    const QString to = mmYYYY(vb::DateAdd("m", 12, lastYE));
    // One index 0 row per type and name carries the period, with its start in the January comment
    // and its end in the February comment. It is added last so that neither the doubling nor the
    // clearing loop touches it; GROUP BY folds the split rows back into one.
    Run("INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNJanComment, PLNFebComment,PLNIndex) SELECT PLNType, PLNName, "
        "'BASE', '" + from + "', '" + to + "', 0 FROM Planner GROUP BY PLNType, PLNName");
}

// Shared by steps 0.4.7 and 1.0.17. It needs a row in Control, since MoveFirst fails on an empty
// recordset, and it overwrites any date already there when the flag is 0.
void SetBSPSYearStartDate()
{
    jet::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    rs->MoveFirst();
    if (rs->Fields("CFDemoDataNoIs012IsYes").Value().ToLong() == 0) {
        rs->Edit();
        rs->Fields("CFBSPSYearStartDate").SetValue(vb::DateSerial(2001, 1, 1));
        rs->Update();
    }
    rs->Close();
}

void Step0p4p7()
{
    SetBSPSYearStartDate();
    // Only rows with a non-empty indicator and at least one invoice for the stock number are
    // reset; null indicators fail the comparison and stay null.
    Run("UPDATE Livestock SET LSDeleteInd = '' WHERE (Livestock.LSDeleteInd > '') AND "
        "(EXISTS(SELECT * FROM Invoice WHERE Invoice.InvStkID = Livestock.LSIDNo))");
}

void Step0p4p9()
{
    AddField("Schedule", NumField("SchGroup", JetType::Long, "0", 2));
    jet::TableDefPtr td = db().TableDefs("Schedule");
    jet::IndexPtr ix = td->CreateIndex("SchGroup");
    ix->SetPrimary(false);
    // Many Schedule rows share a group number, so the index cannot be unique.
    ix->SetUnique(false);
    ix->SetRequired(false);
    ix->SetIgnoreNulls(false);
    ix->Fields().Append(ix->CreateField("SchGroup"));
    td->Indexes().Append(ix);
    db().TableDefs().Refresh();
    // The group is derived from SchType and so must be filled before that column is dropped. R
    // becomes 1 and anything else, null included, becomes 2, matching the two groups inserted
    // below.
    Run("UPDATE Schedule SET SchGroup = (iif(SchType = 'R', 1, 2))");
    // The engine takes one column per DROP COLUMN; the two statements drop
    // the same pair.
    Run("ALTER TABLE Schedule DROP COLUMN SchType");
    Run("ALTER TABLE Schedule DROP COLUMN SchPriority");
    // There is no column list, so the values depend on the number and order of the columns in
    // StockLocGroup.
    Run("INSERT INTO StockLocGroup VALUES ('NR', 1, 'Reminders', 0, True)");
    Run("INSERT INTO StockLocGroup VALUES ('NR', 2, 'Actions', 0, False)");
}

// Subtypes Y and Z take the ID of an S invoice for the same stock number, other subtypes that of a
// P invoice. Testing InvType in the WHERE clause drops uses without an invoice, despite the LEFT
// JOIN.
void Step0p4p10()
{
    Run("UPDATE Usage LEFT JOIN Invoice ON (Usage.UseLSID = Invoice.InvStkID) SET Usage.UseDSLoc = Invoice.InvID "
        "WHERE (Usage.UseType = 'M') AND (((Usage.UseSubType like '[YZ]') AND (Invoice.InvType = 'S')) OR "
        "((not(Usage.UseSubType like '[YZ]')) AND (Invoice.InvType = 'P')))");
}

void Step0p4p11()
{
    // The 0 makes strcomp compare binary, which keeps M and m apart where a plain Jet comparison
    // would not. The old M rows must go first, or the rows promoted from m by the next statement
    // would be deleted too.
    Run("DELETE FROM Deadstock WHERE strcomp(DSFixed, 'M', 0) = 0");
    Run("UPDATE Deadstock SET DSFixed = 'M',DSDesc = 'Change Location' WHERE strcomp(DSFixed, 'm', 0) = 0 AND "
        "instr(DSDesc, 'Location')");
    Run("UPDATE Deadstock SET DSFixed = 'm', DSDesc = 'Change Group/Herd' WHERE strcomp(DSFixed, 'm', 0) = 0 AND "
        "(trim(DSDesc) = 'Change Group')");
}

void Step0p4p13()
{
    Run("UPDATE Usage SET UseDays = 1 WHERE (Usage.UseType = 'U') AND (left(Usage.UseLSIDType, 1) = 'F') AND "
        "(Usage.UseDays = 0)");
    // Rows with a zero daily quantity keep it; the others take the size stored in UseLSSize.
    Run("UPDATE Usage SET UseQtyPerDay = UseLSSize WHERE (Usage.UseType = 'U') AND (left(Usage.UseLSIDType, 1) = 'F') "
        "AND (Usage.UseDSIDType = 'ZZ') AND (Usage.UseQtyPerDay <> 0)");
    Run("UPDATE Deadstock SET DSPurchUoM = 3 WHERE DSIDType = 'ZI'");
}

void Step0p4p18()
{
    jet::RecordsetPtr rs =
        db().OpenRecordset("SELECT * FROM StockLocGroup WHERE SLGType = 'NR' AND SLGNo IN (1, 2)", jet::dbOpenSnapshot);
    // A DAO snapshot counts only the rows visited so far, so it is moved to the end first;
    // MoveLast would fail on an empty set.
    if (!rs->EOF_()) rs->MoveLast();
    const long count = rs->RecordCount();
    rs->Close();
    if (count == 0) return;
    const long n = ControlValue("CFNextSLGNo").ToLong();
    // Reserves two numbers from the shared counter. If it stands at 7, Reminders becomes 7,
    // Actions 8 and the counter 9.
    SetControl("CFNextSLGNo", static_cast<std::int32_t>(n + 2));
    Run("DELETE FROM StockLocGroup WHERE (SLGType = 'NR')");
    Run(QString("INSERT INTO StockLocGroup VALUES ('NR', %1, 'Reminders', 0, True)").arg(n));
    Run(QString("INSERT INTO StockLocGroup VALUES ('NR', %1, 'Actions', 0, False)").arg(n + 1));
    // System entries go to group 0 whatever they held; of the rest, group 1 follows Reminders and
    // all others follow Actions.
    Run(QString("UPDATE Schedule SET SchGroup = iif( SchSys, 0, iif(SchGroup = 1, %1, %2)) ").arg(n).arg(n + 1));
}

void Step0p4p20()
{
    jet::RecordsetPtr ctl = db().OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    ctl->MoveFirst();
    const std::pair<const char*, const char*> placeholders[] = {{"Unknown DAM", "C"}, {"Unknown SIRE", "B"}};
    for (const auto& [tag, sex] : placeholders) {
        jet::RecordsetPtr rs = db().OpenRecordset(
            QString("SELECT * FROM Livestock WHERE (left(Livestock.LSIDType, 1) = 'B') AND (Livestock.LSEarTag = '%1')")
                .arg(tag),
            jet::dbOpenDynaset);
        if (rs->EOF_()) {
            // The counter is read afresh on each pass, after any earlier increment. Starting from
            // 50 with both placeholders absent, they get 50 and 51 and the counter ends at 52. An
            // existing ear tag uses up no number.
            const vb::Variant next = ctl->Fields("CFNextStockID").Value();
            rs->AddNew();
            rs->Fields("LSIDType").SetValue(QString("B1"));
            rs->Fields("LSIDNo").SetValue(next);
            rs->Fields("LSEarTag").SetValue(QString(tag));
            rs->Fields("LSDeleteInd").SetValue(QString("R"));
            rs->Fields("LSSex").SetValue(QString(sex));
            rs->Fields("LSBreed").SetValue(QString("AA"));
            rs->Update();
            ctl->Edit();
            ctl->Fields("CFNextStockID").SetValue(static_cast<std::int32_t>(next.ToLong() + 1));
            ctl->Update();
        }
        rs->Close();
    }
    ctl->Close();
}

void Step1p0p2() { AddField("Livestock", TextField("LSColour", 10)); }

// The binary comparison matches only a lower-case w.
void Step1p0p3() { Run("UPDATE Deadstock SET DSFixed = 'V' WHERE strcomp(DSFixed, 'w', 0) = 0"); }

void Step1p0p5()
{
    SetDefault("Livestock", "LSColour", kEmpty);
    // A new default affects only rows added later, so existing nulls are filled here.
    Run("UPDATE Livestock SET LSColour = '' WHERE isnull(LSColour)");
    Run("UPDATE Deadstock SET DSQtyFlag = True WHERE DSFixed = 'V'");
}

// In DAO a named query is saved in the database, and creating it again under the same name raises
// an error.
void Step1p0p6() { db().CreateQueryDef("DEBUG", "SELECT * FROM Livestock"); }

void Step1p0p12()
{
    // Trimming first puts the B right after the last character, and the second condition stops it
    // from being added twice.
    Run("UPDATE Customers SET NARecType = (trim(NARecType) & 'B') WHERE (NARecType like '*^*') AND "
        "(not(NARecType like '*B*'))");
}

void Step1p0p17()
{
    SetBSPSYearStartDate();
    Run("UPDATE Deadstock SET DSUseUoM = 6, DSPurchUoM = 6 WHERE DSFixed = 'V'");
}

void Step1p1p4()
{
    NewField f = TextField("IALFA", 3, "\"N\"", 3);
    RecreateField("IACS", f);
}

void Step1p1p201()
{
    // The days value must be copied before the next statement zeroes it, as both select on
    // UseDays. A row with 5 ends with quantity 5 and days 0, while rows with 0, 2 or null are left
    // alone.
    Run("UPDATE Usage SET UseQtyPerDay = UseDays WHERE (UseType = 'M') AND (not(UseDays IN (0, 2)))");
    Run("UPDATE Usage SET UseDays = 0 WHERE (UseType = 'M') AND (not(UseDays IN (0, 2)))");
}

} // namespace Update_DataSet

// The lambdas ignore both arguments because the steps reach the database through db().
XAV_CONVERSION_STEP("0.4.3", [](jet::Database&, bool) { Update_DataSet::Step0p4p3(); })
XAV_CONVERSION_STEP("0.4.4", [](jet::Database&, bool) { Update_DataSet::Step0p4p4(); })
XAV_CONVERSION_STEP("0.4.6", [](jet::Database&, bool) { Update_DataSet::Step0p4p6(); })
XAV_CONVERSION_STEP("0.4.7", [](jet::Database&, bool) { Update_DataSet::Step0p4p7(); })
XAV_CONVERSION_STEP("0.4.9", [](jet::Database&, bool) { Update_DataSet::Step0p4p9(); })
XAV_CONVERSION_STEP("0.4.10", [](jet::Database&, bool) { Update_DataSet::Step0p4p10(); })
XAV_CONVERSION_STEP("0.4.11", [](jet::Database&, bool) { Update_DataSet::Step0p4p11(); })
XAV_CONVERSION_STEP("0.4.13", [](jet::Database&, bool) { Update_DataSet::Step0p4p13(); })
XAV_CONVERSION_STEP("0.4.18", [](jet::Database&, bool) { Update_DataSet::Step0p4p18(); })
XAV_CONVERSION_STEP("0.4.20", [](jet::Database&, bool) { Update_DataSet::Step0p4p20(); })
XAV_CONVERSION_STEP("1.0.2", [](jet::Database&, bool) { Update_DataSet::Step1p0p2(); })
XAV_CONVERSION_STEP("1.0.3", [](jet::Database&, bool) { Update_DataSet::Step1p0p3(); })
XAV_CONVERSION_STEP("1.0.5", [](jet::Database&, bool) { Update_DataSet::Step1p0p5(); })
XAV_CONVERSION_STEP("1.0.6", [](jet::Database&, bool) { Update_DataSet::Step1p0p6(); })
XAV_CONVERSION_STEP("1.0.12", [](jet::Database&, bool) { Update_DataSet::Step1p0p12(); })
XAV_CONVERSION_STEP("1.0.17", [](jet::Database&, bool) { Update_DataSet::Step1p0p17(); })
XAV_CONVERSION_STEP("1.1.4", [](jet::Database&, bool) { Update_DataSet::Step1p1p4(); })
XAV_CONVERSION_STEP("1.1.201", [](jet::Database&, bool) { Update_DataSet::Step1p1p201(); })
