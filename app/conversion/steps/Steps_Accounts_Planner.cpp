// Conversion steps of the planner, budgets, cost-centre groups and report
// groups.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QPrinterInfo>
#include <cmath>

namespace Update_DataSet {

using namespace schema;

namespace {

// Moves budgets out of Planner, a wide table with an amount and a comment column for each calendar
// month, into one row per month, and adds the cost-centre and report group tables. Three steps
// form a chain: 2.2.12 turns the BASE lines into Budgets rows and folds stock lines into trading
// nominals, 2.3.1 lets BudgetDetails hold many rows per budget, and 2.3.2 writes those rows and
// deletes the planner lines. They must run in that order, since each relies on what the one before
// left. The month names here are part of the Planner column names, so spelling and January-first
// order both matter.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Links one parent field to one child field. Deleting a parent row always deletes its children,
// while the caller decides whether a changed parent number is passed on to them.
void Relate(jet::Database& db, const QString& name, const QString& table, const QString& field, const QString& foreign,
            const QString& foreignField, bool cascadeUpdate)
{
    jet::RelationDef r;
    r.name = name;
    r.table = table;
    r.foreignTable = foreign;
    r.fields = {field};
    r.foreignFields = {foreignField};
    r.cascadeUpdate = cascadeUpdate;
    r.cascadeDelete = true;
    db.CreateRelation(r);
}

// The month is padded to two digits, so 1 April 2003 gives "04/2003". 2.2.12 compares this as text
// with the months stored in Planner, so the format must match them exactly.
QString MonthYear(vb::Date d) { return QStringLiteral("%1/%2").arg(vb::Month(d), 2, 10, QLatin1Char('0')).arg(vb::Year(d)); }

// "mm/yyyy" as the first day of that month; raises 13 when it is not a month.
vb::Date FirstOfMonth(const QString& text)
{
    // Both flags start as false, so text without exactly one slash fails the same test as text
    // that is not a number. "04/2003" gives 1 April 2003, while "13/2003" and "April 2003" raise
    // the error.
    const QStringList p = text.trimmed().split('/');
    bool okM = false, okY = false;
    const int m = p.size() == 2 ? p[0].toInt(&okM) : 0;
    const int y = p.size() == 2 ? p[1].toInt(&okY) : 0;
    if (!okM || !okY || m < 1 || m > 12)
        throw vb::Error(13, QStringLiteral("Update_DataSet"), QStringLiteral("Type mismatch"));
    return vb::DateSerial(y, m, 1);
}

// Lets the steps compare names and comments without a separate test for null.
QString PlannerStr(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? QString() : v.ToString(); }

} // namespace

// Lays out three key columns, then twelve amounts, then twelve comments, with two plain indexes
// that allow duplicates. PLNIndex, which 2.2.12 and 2.3.2 read, is not among these columns and has
// to exist before those steps run.
void CreateTablePlanner(jet::Database& db)
{
    std::vector<FieldSpec> f{NoZeroLength(TextField("PLNType", 1)), NoZeroLength(TextField("PLNName", 15)),
                             NoZeroLength(TextField("PLNKey", 4))};
    for (const char* m : kMonths) f.push_back(SingleField(QStringLiteral("PLN%1").arg(m)));
    for (const char* m : kMonths) f.push_back(TextField(QStringLiteral("PLN%1Comment").arg(m), 60));
    CreateTable(db, Table("Planner", f, {Index("Name", {"PLNName"}), Index("Type", {"PLNType"})}));
}

// 1.3.57: creates CostCentreGroup, CostCentreGroupContents; relates tables
void ConvertTo1p3p57(jet::Database& db)
{
    CreateTable(db, Table("CostCentreGroup", {NotRequired(LongField("CCGNo", {})), TextField("CCGDesc", 30)},
                          {PrimaryKey({"CCGNo"})}));
    // The unique pair lets a cost centre belong to several groups but appear just once in each.
    CreateTable(db, Table("CostCentreGroupContents",
                          {LongField("CCGCCCGNo"), LongField("CCGCCostCentreNo"), SingleField("CCGCCostProportion")},
                          {Index("CCGCIndex", {"CCGCCCGNo", "CCGCCostCentreNo"}, xavdefs::Unique | xavdefs::Required)}));
    // A share is stored as a fraction, so a quarter is 0.25. The rule looks at one row at a time
    // and does not check that the shares of a group add up to 1.
    SetValidationRule(db, "CostCentreGroupContents", "CCGCCostProportion", "BETWEEN 0 AND 1");
    Relate(db, "CCGCCGC", "CostCentreGroup", "CCGNo", "CostCentreGroupContents", "CCGCCCGNo", true);
}

// 2.2.12: creates Budgets, BudgetDetails; adds fields to Control; relates tables; rewrites rows of 3 tables
void ConvertTo2p2p12(jet::Database& db)
{
    // The commit is the last statement of the step, so an error raised on the way leaves before it
    // and a half-finished move is not committed here.
    db.BeginTrans();
    // The budget number at 1 and the other fields from 3 on.
    CreateTable(db, Table("Budgets",
                          {NotRequired(LongField("BUID", {})), At(TextField("BUName", 15), 3), TextField("BUType", 2, "\"CF\""),
                           DateField("BUStart"), DateField("BUEnd"), TextField("BUPayNom", 4), TextField("BUCC", 4),
                           YesNoField("BUNet", false)},
                          {PrimaryKey({"BUID"})}));
    // With BUDBUID alone as the primary key, the table can hold one row per budget. No detail is
    // written in this step; 2.3.1 changes the key before 2.3.2 fills the table.
    CreateTable(db, Table("BudgetDetails",
                          {LongField("BUDBUID"), LongField("BUDMonth"), TextField("BUDNom", 4),
                           TextField("BUDRecType", 1, "\"A\""), LongField("BUDValue"), TextField("BUDComment", 60)},
                          {PrimaryKey({"BUDBUID"}), Index("BUDMonth", {"BUDMonth"}, xavdefs::Required),
                           Index("BUDNom", {"BUDNom"}, xavdefs::Required)}));
    Relate(db, "Budget", "Budgets", "BUID", "BudgetDetails", "BUDBUID", false);

    // Collects the known year ends, which are used below to recover exact days from texts that
    // give just month and year.
    std::vector<vb::Date> yearEnds;
    jet::RecordsetPtr ctl = db.OpenRecordset("SELECT CFThisYE, CFLastYE, CFPreviousYEDates FROM Control", jet::dbOpenSnapshot);
    vb::Date thisYE, lastYE;
    if (!ctl->EOF_()) {
        thisYE = vb::CDate(ctl->Fields("CFThisYE").Value());
        lastYE = vb::CDate(ctl->Fields("CFLastYE").Value());
        yearEnds = {thisYE, lastYE};
        const vb::Variant prev = ctl->Fields("CFPreviousYEDates").Value();
        if (prev.IsNull()) throw vb::Error(94, QStringLiteral("Update_DataSet"), QStringLiteral("Invalid use of Null"));
        // Empty parts are skipped, so an empty list or a trailing comma adds nothing. A null list
        // has already raised error 94.
        for (const QString& d : prev.ToString().split(',', Qt::SkipEmptyParts)) yearEnds.push_back(vb::DateValue(d));
    }
    ctl->Close();

    // A BASE line is the header of a budget, not a line of amounts: its January comment holds the
    // first month and its February comment the last, both as "mm/yyyy".
    jet::RecordsetPtr base = db.OpenRecordset(
        "SELECT PLNName, PLNJanComment, PLNFebComment FROM Planner WHERE PLNType = 'B' AND PLNIndex = 0 AND PLNKey = 'BASE'",
        jet::dbOpenSnapshot);
    long buid = 0;
    while (!base->EOF_()) {
        const QString name = PlannerStr(base->Fields("PLNName").Value());
        const QString first = PlannerStr(base->Fields("PLNJanComment").Value());
        const QString last = PlannerStr(base->Fields("PLNFebComment").Value());
        vb::Date start, end;
        // The BASIC budget ignores its month texts and follows the current financial year. With
        // year ends 31 March 2003 and 31 March 2004 it runs from 1 April 2003 to 31 March 2004.
        if (name.toUpper() == "BASIC") {
            start = vb::DateAdd("d", 1, lastYE);
            end = thisYE;
        } else {
            bool found = false;
            // A year need not start on the first of a month. If a year ended on 5 April 2003, the
            // text "04/2003" finds 6 April 2003 here, where the fallback would give 1 April. The
            // loop does not stop at a match, so the last one in the list counts.
            for (vb::Date ye : yearEnds)
                if (MonthYear(vb::DateAdd("d", 1, ye)) == first) { start = vb::DateAdd("d", 1, ye); found = true; }
            if (!found) start = FirstOfMonth(first);
            found = false;
            for (vb::Date ye : yearEnds)
                if (MonthYear(ye) == last) { end = ye; found = true; }
            // Without a matching year end the budget ends on the last day of its month: "03/2004"
            // becomes 1 March, then 1 April, then 31 March 2004.
            if (!found) end = vb::DateAdd("d", -1, vb::DateAdd("m", 1, FirstOfMonth(last)));
        }
        // Numbers run from 1 in the order the rows are read, and the last one used sets the next
        // free number below.
        ++buid;
        Exec(db, QStringLiteral("INSERT INTO Budgets (BUID, BUName, BUType, BUStart, BUEnd, BUPayNom, BUCC, BUNet) VALUES "
                            "(%1, %2, 'CF', %3, %4, '', '', False)")
                 .arg(QString::number(buid), SqlQuote(name), ulvshared::SqlDate(start), ulvshared::SqlDate(end)));
        base->MoveNext();
    }
    base->Close();
    AddField(db, "Control", LongField("CFNextBUID"));
    // Three budgets leave 4 as the next number, and no budgets leave 1.
    Exec(db, QStringLiteral("UPDATE Control SET CFNextBUID = %1").arg(buid + 1));
    Exec(db, "DELETE FROM Planner WHERE PLNType = 'B' AND PLNIndex = 0 AND PLNKey = 'BASE'");

    // Lines of the 'ZR' nominal are discarded, not folded. This must come before the query below,
    // whose 'Z*' pattern would otherwise pick them up and add them to a trading nominal.
    const vb::Variant zr = Lookup(db, "SELECT NomType & NomNo FROM NominalCodes WHERE NomStkType = 'ZR'");
    if (zr.IsEmpty()) throw vb::Error(3021, QStringLiteral("DAO.Recordset"), QStringLiteral("No current record."));
    Exec(db, "DELETE FROM Planner WHERE PLNType = 'B' AND PLNKey = " + SqlQuote(zr.ToString()));

    // Stock-type lines fold into the trading nominal of their stock type.
    QString months;
    // Each piece begins with a comma, so the list can be appended straight after the fixed columns
    // of the query.
    for (const char* m : kMonths) months += QStringLiteral(", Planner.PLN%1, Planner.PLN%1Comment").arg(m);
    jet::RecordsetPtr lines = db.OpenRecordset(
        "SELECT Planner.PLNName, Planner.PLNIndex, Planner.PLNKey, StockTypes.STTradNom" + months +
            " FROM (Planner INNER JOIN NominalCodes ON Planner.PLNKey = NominalCodes.NomType & NominalCodes.NomNo) "
            "LEFT JOIN StockTypes ON NominalCodes.NomStkType = StockTypes.STType WHERE NominalCodes.NomStkType LIKE 'Z*'",
        jet::dbOpenSnapshot);
    // The lines are copied into memory and the recordset closed before Planner is edited, as the
    // loop below adds, changes and deletes rows in the same table.
    struct Line { QString name, key, trad; long index; double amount[12]; QString comment[12]; };
    std::vector<Line> all;
    while (!lines->EOF_()) {
        Line l;
        l.name = PlannerStr(lines->Fields("PLNName").Value());
        l.key = PlannerStr(lines->Fields("PLNKey").Value());
        l.index = lines->Fields("PLNIndex").Value().ToLong();
        const vb::Variant trad = lines->Fields("STTradNom").Value();
        // The left join keeps a line whose stock type has no StockTypes row. Its trading nominal
        // is then null, and the step stops with error 94 instead of losing the amounts.
        if (trad.IsNull()) throw vb::Error(94, QStringLiteral("Update_DataSet"), QStringLiteral("Invalid use of Null"));
        l.trad = trad.ToString();
        for (int i = 0; i < 12; ++i) {
            l.amount[i] = lines->Fields(QStringLiteral("PLN%1").arg(kMonths[i])).Value().ToDouble();
            l.comment[i] = PlannerStr(lines->Fields(QStringLiteral("PLN%1Comment").arg(kMonths[i])).Value());
        }
        all.push_back(l);
        lines->MoveNext();
    }
    lines->Close();
    for (const Line& l : all) {
        const QString where = QStringLiteral("PLNType = 'B' AND PLNName = %1 AND PLNIndex = %2 AND PLNKey = %3")
                                  .arg(SqlQuote(l.name), QString::number(l.index), SqlQuote(l.trad));
        // Searched afresh for each line, so when two stock lines share a trading nominal the
        // second finds the row the first one added.
        jet::RecordsetPtr t = db.OpenRecordset("SELECT * FROM Planner WHERE " + where);
        if (t->EOF_()) {
            t->AddNew();
            t->Fields("PLNType").SetValue(vb::Variant(QStringLiteral("B")));
            t->Fields("PLNName").SetValue(vb::Variant(l.name));
            t->Fields("PLNIndex").SetValue(vb::Variant(static_cast<int>(l.index)));
            t->Fields("PLNKey").SetValue(vb::Variant(l.trad));
            // A new row starts with zero amounts and blank comments, so the adding below works the
            // same for new and existing rows.
            for (const char* m : kMonths) {
                t->Fields(QStringLiteral("PLN%1").arg(m)).SetValue(vb::Variant(0.0f));
                t->Fields(QStringLiteral("PLN%1Comment").arg(m)).SetValue(vb::Variant(QString()));
            }
        } else {
            t->Edit();
        }
        for (int i = 0; i < 12; ++i) {
            jet::Field& amt = t->Fields(QStringLiteral("PLN%1").arg(kMonths[i]));
            const vb::Variant cur = amt.Value();
            // Amounts accumulate, with null counted as zero: a trading line of 100 that receives
            // 50 and then 25 ends at 175.
            amt.SetValue(vb::Variant(static_cast<float>((cur.IsNull() || cur.IsEmpty() ? 0.0 : cur.ToDouble()) + l.amount[i])));
            jet::Field& com = t->Fields(QStringLiteral("PLN%1Comment").arg(kMonths[i]));
            // The first comment that is not blank stays. Comments cannot be added up, so those of
            // lines folded in later are dropped when the month already has one.
            if (PlannerStr(com.Value()).isEmpty()) com.SetValue(vb::Variant(l.comment[i]));
        }
        t->Update();
        t->Close();
        Exec(db, QStringLiteral("DELETE FROM Planner WHERE PLNType = 'B' AND PLNName = %1 AND PLNIndex = %2 AND PLNKey = %3")
                 .arg(SqlQuote(l.name), QString::number(l.index), SqlQuote(l.key)));
    }
    db.CommitTrans();
}

// 2.3.1: replaces the primary key of BudgetDetails with a plain BUDBUID index
void ConvertTo2p3p1(jet::Database& db)
{
    // The key allowed a single row per budget. The index that replaces it accepts duplicates but
    // still refuses null, which lets 2.3.2 store a row for each nominal and month.
    Exec(db, "ALTER TABLE BudgetDetails DROP CONSTRAINT PrimaryKey");
    AddIndex(db, "BudgetDetails", Index("BUDBUID", {"BUDBUID"}, xavdefs::Required));
}

// 2.3.2: adds rows to BudgetDetails; deletes rows of Planner
void ConvertTo2p3p2(jet::Database& db)
{
    const vb::Variant poV = xavora::g->g_dtmPOTranDate;
    // This date fixes month zero for the numbers in BUDMonth. When it is not set, 1 January 1961
    // takes its place.
    const vb::Date po = (poV.IsEmpty() || poV.IsNull()) ? vb::DateSerial(1961, 1, 1) : vb::CDate(poV);
    jet::RecordsetPtr bu = db.OpenRecordset("SELECT BUID, BUName, BUStart, BUEnd FROM Budgets", jet::dbOpenSnapshot);
    while (!bu->EOF_()) {
        const long id = bu->Fields("BUID").Value().ToLong();
        const QString name = PlannerStr(bu->Fields("BUName").Value());
        const vb::Date s = vb::CDate(bu->Fields("BUStart").Value());
        const vb::Date e = vb::CDate(bu->Fields("BUEnd").Value());
        const int sm = vb::Month(s), em = vb::Month(e);
        const int years = 1 + vb::Year(e) - vb::Year(s);
        // Whole months from month zero to the start of the budget, ignoring days. From January
        // 2000 to April 2003 this is 3 * 12 + 3 = 39.
        const long base = (vb::Year(s) - vb::Year(po)) * 12L + (sm - vb::Month(po));
        jet::RecordsetPtr pl = db.OpenRecordset("SELECT * FROM Planner WHERE PLNType = 'B' AND PLNName = " + SqlQuote(name),
                                                  jet::dbOpenSnapshot);
        while (!pl->EOF_()) {
            const long idx = pl->Fields("PLNIndex").Value().ToLong();
            const QString key = PlannerStr(pl->Fields("PLNKey").Value());
            // PLNIndex counts the calendar years of the budget from 1. A line outside that range
            // writes no details, yet is still removed by the delete below.
            if (idx >= 1 && idx <= years) {
                const int from = idx == 1 ? sm : 1;
                const int to = idx == years ? em : 12;
                for (int m = from; m <= to; ++m) {
                    const double amount = pl->Fields(QStringLiteral("PLN%1").arg(kMonths[m - 1])).Value().ToDouble();
                    const QString comment = PlannerStr(pl->Fields(QStringLiteral("PLN%1Comment").arg(kMonths[m - 1])).Value());
                    // A month with neither amount nor comment gets no row, but a zero amount with
                    // a comment is kept for its text.
                    if (amount == 0 && comment.isEmpty()) continue;
                    QString type = "C";
                    double value = amount;
                    // For nominals starting with S, A or L the sign moves into the record type, so
                    // -200 is stored as 'D' with 200. Other nominals keep type 'C' and their sign.
                    // The empty key needs its own test because an empty string counts as contained
                    // in any string.
                    if (QStringLiteral("SAL").contains(key.left(1).toUpper()) && !key.isEmpty()) {
                        type = amount >= 0 ? "A" : "D";
                        value = std::fabs(amount);
                    }
                    Exec(db,
                         QStringLiteral("INSERT INTO BudgetDetails (BUDBUID, BUDMonth, BUDNom, BUDRecType, BUDValue, "
                                        "BUDComment) VALUES (%1, %2, %3, %4, %5, %6)")
                             .arg(QString::number(id), QString::number(base + (m - sm) + 12 * (idx - 1)), SqlQuote(key),
                                  SqlQuote(type), QString::number(std::llround(value)), SqlQuote(comment)));
                }
            }
            pl->MoveNext();
        }
        pl->Close();
        // Runs after the details of this budget are written. Planner lines whose name matches no
        // budget stay where they are.
        Exec(db, "DELETE FROM Planner WHERE PLNType = 'B' AND PLNName = " + SqlQuote(name));
        bu->MoveNext();
    }
    bu->Close();
}

// 3.3.52: creates ReportGroup, ReportGroupContents; adds fields to Control, ProduceStoreWeeklyChecks
void ConvertTo3p3p52(jet::Database& db)
{
    CreateTable(db, Table("ReportGroup", {LongField("RGID", {}), TextField("RGType", 1), TextField("RGDesc", 25)},
                          {PrimaryKey({"RGID"}, "Primary Key")}));
    CreateTable(db, Table("ReportGroupContents", {LongField("RGCRGID"), TextField("RGCType", 2), LongField("RGCNo")},
                          {Index("RGCIndex", {"RGCRGID", "RGCType", "RGCNo"}, xavdefs::Unique | xavdefs::Required)}));
    Relate(db, "RGRGCRel", "ReportGroup", "RGID", "ReportGroupContents", "RGCRGID", false);
    AddField(db, "Control", LongField("CFNextRGNo"));
    AddField(db, "Control", MemoField("CFPSWCDef"));
    // The next group number is 2 because group 1 is inserted just below. The default holds eight
    // groups of three values, one for each of the checks A to H added further down.
    Exec(db, "UPDATE Control SET CFNextRGNo = 2, CFPSWCDef = 'Temp A,N,1,Temp B,N,1,Temp C,N,1,Temp D,N,1,Temp E,N,1,"
         "Temp F,N,1,Temp G,N,1,Temp H,N,1'");
    // These inserts name no columns, so they depend on the field order given when the tables were
    // created. The group must be there before its contents because of the relation.
    Exec(db, "INSERT INTO ReportGroup VALUES (1, 'F', 'Variable Costs')");
    for (const char* t : {"ZF", "ZC", "ZS"})
        Exec(db, QStringLiteral("INSERT INTO ReportGroupContents VALUES (1, '%1', 0)").arg(t));

    // The eight checks take positions 7 to 14, after which the description is moved to 15 to
    // follow them.
    int pos = 7;
    for (QChar c : QStringLiteral("ABCDEFGH"))
        AddField(db, "ProduceStoreWeeklyChecks", At(TextField(QStringLiteral("PSWCCheck%1").arg(c), 10, "0"), pos++));
    db.SetOrdinalPosition("ProduceStoreWeeklyChecks", "PSWCDesc", 15);
    // A to F inherit the old temperature columns, while G and H have no predecessor and start
    // blank. The copy must come before the drops below.
    Exec(db, "UPDATE ProduceStoreWeeklyChecks SET PSWCCheckA = PSWCTempA, PSWCCheckB = PSWCTempB, PSWCCheckC = PSWCTempC, "
         "PSWCCheckD = PSWCTempD, PSWCCheckE = PSWCTempE, PSWCCheckF = PSWCTempF, PSWCCheckG = '', PSWCCheckH = ''");
    for (QChar c : QStringLiteral("ABCDEF")) DropField(db, "ProduceStoreWeeklyChecks", QStringLiteral("PSWCTemp%1").arg(c));
}

// 3.7.50: adds CostCentre.CCCostUnit, CostCentre.CCNoOfUnits; updates CostCentre
void ConvertTo3p7p50(jet::Database& db)
{
    AddField(db, "CostCentre", TextField("CCCostUnit", 10));
    AddField(db, "CostCentre", LongField("CCNoOfUnits"));
    // Gives existing cost centres a blank unit and a count of 0 in place of the Null a new column
    // holds.
    Exec(db, "UPDATE CostCentre SET CCCostUnit = '', CCNoOfUnits = 0");
}

// 3.9.50: adds fields to CostCentreGroup, Budgets; updates CostCentreGroup, Budgets, Control
void ConvertTo3p9p50(jet::Database& db)
{
    AddField(db, "CostCentreGroup", TextField("CCGCostUnit", 10));
    AddField(db, "CostCentreGroup", LongField("CCGNoOfUnits"));
    AddField(db, "Budgets", CurrencyField("BUOpenBal"));
    Exec(db, "UPDATE CostCentreGroup SET CCGCostUnit = '', CCGNoOfUnits = 0");
    Exec(db, "UPDATE Budgets SET BUOpenBal = 0");
    // Opened without the snapshot option used elsewhere, because the row is edited below.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT CFLabelParams FROM Control");
    if (!rs->EOF_()) {
        // The list is brought to exactly 17 entries, with blanks added or the tail cut off, so the
        // indexes used below always exist.
        QStringList p = PlannerStr(rs->Fields("CFLabelParams").Value()).split(',');
        while (p.size() < 17) p << QString();
        while (p.size() > 17) p.removeLast();
        bool ok = false;
        // Entry 7 must already hold a number. A setting that is empty or too short has a blank
        // there after the padding, and the step stops with error 13.
        const int rows = p[7].trimmed().toInt(&ok);
        if (!ok) throw vb::Error(13, QStringLiteral("Update_DataSet"), QStringLiteral("Type mismatch"));
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        p[10] = "Tahoma";
        // A value of 6 gives "12" and a value of 7 gives "10". Entries 0 to 9 of the stored list
        // are kept as they were.
        p[11] = rows < 7 ? "12" : "10";
        p[12] = "0";
        p[13] = "8.268";
        p[14] = "11.693";
        p[15] = "9";
        // Taken from the computer that runs the conversion, and left blank when it has no
        // printers.
        p[16] = printers.isEmpty() ? QString() : QPrinterInfo::defaultPrinter().printerName();
        rs->Edit();
        rs->Fields("CFLabelParams").SetValue(vb::Variant(p.join(',')));
        rs->Update();
    }
    rs->Close();
}

// The version strings must stay paired with their functions, as the budget steps 2.2.12, 2.3.1 and
// 2.3.2 build on one another.
XAV_CONVERSION_STEP("1.3.57", [](jet::Database& db, bool) { ConvertTo1p3p57(db); })
XAV_CONVERSION_STEP("2.2.12", [](jet::Database& db, bool) { ConvertTo2p2p12(db); })
XAV_CONVERSION_STEP("2.3.1", [](jet::Database& db, bool) { ConvertTo2p3p1(db); })
XAV_CONVERSION_STEP("2.3.2", [](jet::Database& db, bool) { ConvertTo2p3p2(db); })
XAV_CONVERSION_STEP("3.3.52", [](jet::Database& db, bool) { ConvertTo3p3p52(db); })
XAV_CONVERSION_STEP("3.7.50", [](jet::Database& db, bool) { ConvertTo3p7p50(db); })
XAV_CONVERSION_STEP("3.9.50", [](jet::Database& db, bool) { ConvertTo3p9p50(db); })

} // namespace Update_DataSet
