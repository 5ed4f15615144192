// Conversion steps of the usage event fields (season numbers, estimates,
// quarters and feet of mastitis and lameness, check flags, links) and of the
// control defaults and module versions.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace Update_DataSet {

using namespace schema;

namespace {

// Null and Empty both come back as an empty string, so callers can append, compare or quote the
// result without testing the field first.
QString UsageEventStr(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? QString() : v.ToString(); }

// The columns of a new system item, in the order the values below follow.
const char* const kSystemItemColumns =
    "DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSUserRef, DSDesc, DSGroup, DSFixed, DSLTypeUse, DSUseUoM, DSPurchUoM, "
    "DSUoMConv, DSActionDays, DSMilkQDays, DSMeatQDays, DSCost, DSUseQty, DSYSDate, DSYSStkQty, DSYSStkValue, DSAddInfo1, "
    "DSAddInfo2, DSAddInfo3, DSFepaFlag, DSASV, DSLerapsMaxDose, DSLerapsRating, DSBNoFlag, DSTradNom, DSRetailPrice, "
    "DSDiscount, DSCC, DSAvPDate, DSLeadDays, DSMinOrdQty, DSStkCat";

// The caller passes the number it read from CFNextStockID and raises that counter itself
// afterwards. withChecks may be true only once DSChkInterval and DSVetChkInterval both exist in
// Deadstock: ConvertTo5p7p1 passes false because it adds DSChkInterval further down,
// ConvertTo6p7p55 passes true after adding the second one.
void InsertSystemItem(jet::Database& db, long id, const QString& desc, long group, const QString& fixed,
                      const QString& use, bool withChecks)
{
    QString cols = kSystemItemColumns;
    // The values match kSystemItemColumns by position alone, 36 in each list, so a column added or
    // moved there needs the same change here. The cost of -1 is the one ConvertTo5p7p1 reads as 0
    // when it values its rows.
    QString vals = QStringLiteral("'ZZ', %1, False, False, '', %2, %3, %4, %5, 1, 1, 1, 1, 0, 0, -1, 1, #04/01/1999#, 0, 0, 0, "
                                  "0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', #01/01/1961#, 1, 1, ''")
                       .arg(QString::number(id), SqlQuote(desc), QString::number(group), SqlQuote(fixed), SqlQuote(use));
    // Both lists grow at their ends, which keeps names and values in step.
    if (withChecks) {
        cols += ", DSChkInterval, DSVetChkInterval";
        vals += ", 0, 0";
    }
    ExecFail(db, QStringLiteral("INSERT INTO Deadstock (%1) VALUES (%2)").arg(cols, vals));
}

// Turns the old quarter number into the code written to the log. The numbers are those the merge
// switch in ConvertTo5p1p54 uses; 0, which also stands for a Null quarter, gives UK even where the
// description later yields a quarter.
QString QuarterCode(long v)
{
    switch (v) {
    case 1: return "BR";
    case 2: return "BL";
    case 3: return "FR";
    case 4: return "FL";
    default: return "UK";
    }
}

} // namespace

// 2.3.4: adds Usage.UseSeasonNo; updates Usage
void ConvertTo2p3p4(jet::Database& db)
{
    AddField(db, "Usage", LongField("UseSeasonNo"));
    // Existing rows need this update, since in Jet the default of a new column applies to rows
    // inserted later.
    Exec(db, "UPDATE Usage SET UseSeasonNo = 0");
}

// 5.0.53: adds Usage fields; updates Usage
void ConvertTo5p0p53(jet::Database& db)
{
    AddField(db, "Usage", DateField("UseDateEst"));
    AddField(db, "Usage", SingleField("UseQtyPerDayEst"));
    AddField(db, "Usage", LongField("UseDaysEst"));
    AddField(db, "Usage", SingleField("UseSizeEst", "1"));
    AddField(db, "Usage", IntegerField("UseStatus"));
    // The blanket reset has to come before the next update, which raises the 'U' rows to status 2;
    // in the other order they would fall back to 0. ConvertTo5p0p55 later gives the 'S' rows the
    // same status.
    ExecFail(db, "UPDATE Usage SET UseDateEst = #01/01/1961#, UseQtyPerDayEst = 0, UseDaysEst = 0, UseSizeEst = 1, "
                 "UseStatus = 0");
    ExecFail(db, "UPDATE Usage SET UseStatus = 2 WHERE UseType = 'U'");
}

// 5.1.54: adds fields to Usage; adds rows to Deadstock; updates Usage, Control, Deadstock; deletes rows of Usage
void ConvertTo5p1p54(jet::Database& db)
{
    // The four flags are Long fields holding -1 for an affected quarter and 0 otherwise. They must
    // exist before the merge below writes to them.
    for (const char* q : {"UseQuarterFL", "UseQuarterFR", "UseQuarterBL", "UseQuarterBR"}) AddField(db, "Usage", LongField(q));
    ExecFail(db, "UPDATE Usage SET UseQuarterFL = 0, UseQuarterFR = 0, UseQuarterBL = 0, UseQuarterBR = 0");

    // The program's one backup folder, whichever case it was made in.
    const QString folder = os::nativePath(QDir(ulvshared::AppPath()).filePath("backup"));
    os::makeFolders(folder, true);
    // The log is named after the data set without its last extension, so Herd.2004.mdb gives
    // Herd.2004_MastLameConv.txt. Truncate on opening replaces the log of an earlier run.
    QFile log(QDir(folder).filePath(QFileInfo(xavora::g->g_strCurrentDataSet).completeBaseName() + "_MastLameConv.txt"));
    // Opening the log comes before the merge, so a failure here stops the step while the old
    // one-row-per-quarter records are still complete.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw vb::Error(75, QStringLiteral("ConvertTo5p1p54"), QStringLiteral("Path/File access error"));
    QTextStream out(&log);
    long lines = 0;

    // One pass for each condition. The first text is the fixed code that finds the item, the
    // second is the word written to the log.
    for (const auto& pass : {std::pair{"Z", "Mastitis"}, std::pair{"L", "Lame"}}) {
        const long item = xavora::pf->GetDSFixedNo(pass.first, "B");
        // Merging depends on this order: rows of one animal and date must follow each other. The
        // snapshot is not disturbed by the updates made while it is read, and the left join keeps
        // usage rows whose animal has no Livestock record.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseID, Usage.UseLSID, Usage.UseDate, Usage.UseNAID, Usage.UseAddInfo1, Usage.UseDesc, "
                           "Livestock.LSMgtCode, Livestock.LSEarTag FROM Usage LEFT JOIN Livestock ON Usage.UseLSID = "
                           "Livestock.LSIDNo WHERE Usage.UseDSID = %1 ORDER BY Usage.UseLSID, Usage.UseDate").arg(item),
            jet::dbOpenSnapshot);
        // Collects the rows of one animal at one date. first is the UseID of the row that
        // survives, and -1 means no group is open yet.
        struct Group {
            long first = -1;
            long lsid = 0;
            double date = 0;
            bool fl = false, fr = false, bl = false, br = false;
            QString desc;
        };
        Group g;
        // Rows whose quarter and description have gone into an earlier row of their group, to be
        // deleted at the end of the pass.
        std::vector<long> extra;
        // Writes the open group to its first row and clears the old quarter number there. The
        // joined description is cut to 30 characters before quoting, so the quoting does not count
        // towards the length and cannot be cut in half. With no group open it does nothing, which
        // covers the first row and an empty result.
        auto close = [&]() {
            if (g.first < 0) return;
            ExecFail(db,
                     QStringLiteral(
                         "UPDATE Usage SET UseQuarterBL = %1, UseQuarterBR = %2, UseQuarterFL = %3, UseQuarterFR = %4, "
                         "UseAddInfo1 = 0, UseDesc = %5 WHERE UseID = %6")
                         .arg(g.bl ? -1 : 0)
                         .arg(g.br ? -1 : 0)
                         .arg(g.fl ? -1 : 0)
                         .arg(g.fr ? -1 : 0)
                         .arg(SqlQuote(g.desc.left(30)))
                         .arg(g.first));
        };
        // Example: rows 10 and 11 of one animal and date carry quarters 4 and 2. Row 10 opens the
        // group and sets fl, row 11 goes to extra and sets bl. On closing, row 10 gets
        // UseQuarterFL and UseQuarterBL at -1, and row 11 is deleted.
        while (!rs->EOF_()) {
            const long id = rs->Fields("UseID").Value().ToLong();
            const long lsid = rs->Fields("UseLSID").Value().ToLong();
            const vb::Variant dv = rs->Fields("UseDate").Value();
            // Undated rows count as date 0, so those of one animal fall into one group. The
            // comparison includes the time of day, so rows of one day with different times stay
            // apart.
            const double date = dv.IsNull() ? 0 : dv.ToDouble();
            const long where = rs->Fields("UseAddInfo1").Value().IsNull() ? 0 : rs->Fields("UseAddInfo1").Value().ToLong();
            const QString desc = UsageEventStr(rs->Fields("UseDesc").Value());
            // Every source row is logged as it was, including those about to be merged away, so
            // the log keeps the detail that the deletion removes.
            out << UsageEventStr(rs->Fields("LSMgtCode").Value()) << ',' << UsageEventStr(rs->Fields("LSEarTag").Value()) << ','
                << (dv.IsNull() ? QString() : dv.ToString()) << ',' << UsageEventStr(rs->Fields("UseNAID").Value()) << ','
                << pass.second << ',' << QuarterCode(where) << ',' << desc << '\n';
            ++lines;
            // A change of animal or date closes the group before a fresh one replaces it; the old
            // values would otherwise be lost unwritten.
            if (g.first < 0 || lsid != g.lsid || date != g.date) {
                close();
                g = Group{};
                g.first = id;
                g.lsid = lsid;
                g.date = date;
            } else {
                extra.push_back(id);
            }
            // A valid quarter number decides alone; the description is searched when there is
            // none. Flags are only ever set here, so the quarters of all rows in a group add up. A
            // text such as LF AND RB sets front left and back right.
            switch (where) {
            case 1: g.br = true; break;
            case 2: g.bl = true; break;
            case 3: g.fr = true; break;
            case 4: g.fl = true; break;
            default:
                for (const char* t : {"FL", "LF", "FRONT LEFT"}) if (desc.contains(t)) g.fl = true;
                for (const char* t : {"FR", "RF", "FRONT RIGHT"}) if (desc.contains(t)) g.fr = true;
                for (const char* t : {"BL", "LB", "BACK LEFT"}) if (desc.contains(t)) g.bl = true;
                for (const char* t : {"BR", "RB", "BACK RIGHT"}) if (desc.contains(t)) g.br = true;
            }
            g.desc += desc;
            rs->MoveNext();
        }
        rs->Close();
        // The loop closes a group when the next one begins, so the last one is still open here.
        close();
        // Deleting waits until each group of the pass has been written to its surviving row.
        for (long id : extra) ExecFail(db, QStringLiteral("DELETE FROM Usage WHERE UseID = %1").arg(id));
    }
    out.flush();
    log.close();
    // A data set with neither mastitis nor lameness rows leaves no empty log behind. The file is
    // closed first so that it can be removed.
    if (lines == 0) log.remove();

    // The lock covers reading CFNextStockID, inserting under that number and raising it. When it
    // is not granted the step ends here, with the merge above done and the four items left as they
    // were.
    if (!xavora::pf->LockControl("New Deadstock Items", xavora::g->g_strPCID, false, true)) return;
    const QString trad = UsageEventStr(Lookup(db, "SELECT STTradNom FROM StockTypes WHERE STType = 'ZZ'"));
    struct New { const char* code; const char* desc; const char* group; };
    for (const New& n :
         {New{"X", "Californian Mastitis Test", "LIVESTOCK OBSERVATIONS"}, New{"A", "Abort", "LIVESTOCK FERTILITY"},
          New{"Q", "Body Condition Score", "LIVESTOCK OBSERVATIONS"},
          New{"O", "Select to Cull", "LIVESTOCK ACTIONS"}}) {
        // The reserved groups (80 to 100) in description order.
        vb::Variant group = Lookup(db, QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo BETWEEN 80 "
                                                  "AND 100 AND UCase(SLGDesc) = %1 ORDER BY SLGDesc").arg(SqlQuote(n.group)));
        // Without a group of the wanted name, the first reserved group by description is taken. If
        // there is none at all, the insert below writes group 0.
        if (group.IsEmpty())
            group = Lookup(
                db,
                "SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo BETWEEN 80 AND 100 ORDER BY SLGDesc");
        long id = xavora::pf->GetDSDescNo(n.desc);
        // A mastitis test already held under the short description CMT is taken over and renamed
        // below, so no second item is created for it.
        if (id == 0 && QString(n.code) == "X") id = xavora::pf->GetDSDescNo("CMT");
        if (id == 0) {
            // With the counter at 512, the item becomes number 512 and the counter moves to 513
            // for the next round of this loop.
            const long next = LookupLong(db, "SELECT CFNextStockID FROM Control");
            ExecFail(db,
                     QStringLiteral(
                         "INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                         "DSLTypeUse, DSUseUoM, DSPurchUoM, DSMilkQDays, DSCost, DSBNoFlag, DSTradNom) VALUES ('ZZ', "
                         "%1, False, False, %2, %3, %4, 'B', 1, 1, 0, -1, False, %5)")
                         .arg(QString::number(next), SqlQuote(n.desc),
                              QString::number(group.IsEmpty() ? 0 : group.ToLong()), SqlQuote(n.code), SqlQuote(trad)));
            ExecFail(db, "UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        } else {
            // An existing item keeps its number, so usage rows that refer to it stay attached; its
            // description and fixed code are brought into line. ConvertTo5p7p1 later finds the
            // condition score item by the code Q given here.
            ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSDesc = %1, DSFixed = %2 WHERE DSIDNo = %3")
                         .arg(SqlQuote(n.desc), SqlQuote(n.code), QString::number(id)));
        }
    }
    xavora::pf->UnlockControl();
}

// 5.4.3: re-creates Usage.UseTrans; updates Usage
void ConvertTo5p4p3(jet::Database& db)
{
    RecreateField(db, "Usage", TextField("UseTrans", 60), true);
    if (xavora::g->g_strHomeCountry == "I") {
        const long calving = xavora::pf->GetDSFixedNo("B", "B");
        ExecFail(db, QStringLiteral("UPDATE Usage SET UseTrans = 'Calf Stillborn/Aborted or died within 1 day of birth' WHERE "
                                "UseDSID = %1 AND UseDSLoc > 0").arg(calving));
    }
}

// 5.7.1: adds fields to Deadstock, Usage; rewrites rows of 4 tables
void ConvertTo5p7p1(jet::Database& db)
{
    // Without the lock the Locomotion Score item is left out, but the rest of the step still runs.
    if (xavora::pf->LockControl("Add Locomotion Score", xavora::g->g_strPCID, false, true)) {
        const long id = LookupLong(db, "SELECT CFNextStockID FROM Control");
        InsertSystemItem(db, id, "Locomotion Score", xavora::pf->GetSLGID("ZZ", "Livestock Observations", true), "1", "B", false);
        Exec(db, "UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        xavora::pf->UnlockControl();
    }
    // Finds the person the new score rows are booked to. A record type containing ^ sorts ahead of
    // one containing O, and the lowest NAID wins within each. With neither, the home record is
    // used.
    vb::Variant op = Lookup(db, "SELECT NAID FROM Customers WHERE NARecType LIKE '*O*' OR NARecType LIKE '*^*' ORDER BY "
                            "IIf(NARecType LIKE '*^*', 0, 1), NAID");
    const long operatorId = op.IsEmpty() ? xavora::g->g_lngHomeNAID : op.ToLong();

    // IsNumeric keeps text that is not a number away from the conversion to double below. The
    // value '3' is left out, so animals carrying it keep their LSDepType.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDepType, Movements.MoveIDType, Movements.MoveDate FROM "
        "Livestock INNER JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID WHERE Livestock.LSIDType LIKE 'B*' AND "
        "IsNumeric(Livestock.LSDepType) AND Livestock.LSDepType <> '3' AND Livestock.LSSex = 'C' AND Livestock.LSDeleteInd "
        "<> 'R' AND Movements.MoveLastType LIKE '*M*'",
        jet::dbOpenSnapshot);
    struct Score { long id; QString type; double qty; vb::Date date; };
    std::vector<Score> scores;
    if (!rs->EOF_()) {
        // Scores are dated 1 January 2007, or 1 January of the current year in the demo data.
        const vb::Date ref =
            xavora::g->g_blnDemo ? vb::DateSerial(vb::Year(xavora::g->g_dtmToday), 1, 1) : vb::DateSerial(2007, 1, 1);
        while (!rs->EOF_()) {
            const QString mt = UsageEventStr(rs->Fields("MoveIDType").Value());
            const vb::Variant md = rs->Fields("MoveDate").Value();
            vb::Date d = ref;
            // A movement of type Y or Z that lies before the reference date gives its own date.
            // Dated 14 March 2005 it is kept; dated 2 February 2008 the score goes to 1 January
            // 2007.
            if ((mt.startsWith('Y') || mt.startsWith('Z')) && !md.IsNull() && vb::CDate(md).serial < ref.serial)
                d = vb::CDate(md);
            scores.push_back({rs->Fields("LSIDNo").Value().ToLong(), UsageEventStr(rs->Fields("LSIDType").Value()),
                              std::round(UsageEventStr(rs->Fields("LSDepType").Value()).toDouble() * 100) / 100, d});
            rs->MoveNext();
        }
    }
    rs->Close();
    // The scores are booked to the item with code Q, the Body Condition Score that ConvertTo5p1p54
    // sets up, and not to the Locomotion Score added above.
    if (!scores.empty()) {
        const long item = xavora::pf->GetDSFixedNo("Q", "B");
        const QString itemType = UsageEventStr(Lookup(db, QStringLiteral("SELECT DSIDType FROM Deadstock WHERE DSIDNo = %1").arg(item)));
        const double cost = Lookup(db, QStringLiteral("SELECT DSCost FROM Deadstock WHERE DSIDNo = %1").arg(item)).ToDouble();
        // The score becomes a one-day usage row whose quantity per day is the score, rounded to
        // two decimals: 2.456 is stored as 2.46. LSDepType is emptied after the insert, so the
        // score is not cleared before its row has been written.
        for (const Score& s : scores) {
            ExecFail(
                db,
                QStringLiteral(
                    "INSERT INTO Usage (UseDSIDType, UseDSID, UseLSID, UseLSIDType, UseType, UseDate, UseQtyPerDay, "
                    "UseDays, UseDesc, UseValue, UseNAID) VALUES (%1, %2, %3, %4, 'U', %5, %6, 1, 'Conversion', %7, "
                    "%8)")
                    .arg(SqlQuote(itemType), QString::number(item), QString::number(s.id), SqlQuote(s.type),
                         ulvshared::SqlDate(s.date), QString::number(s.qty, 'f', 2),
                         QString::number(cost == -1 ? 0 : cost), QString::number(operatorId)));
            Exec(db, QStringLiteral("UPDATE Livestock SET LSDepType = '' WHERE LSIDNo = %1").arg(s.id));
        }
    }
    AddField(db, "Deadstock", LongField("DSChkInterval"));
    // Mastitis and lameness items are to be checked within 7 days; an interval of 0 means the item
    // takes no part in the update below.
    ExecFail(db, "UPDATE Deadstock SET DSChkInterval = IIf(DSFixed = 'Z' OR DSFixed = 'L', 7, 0)");
    AddField(db, "Usage", YesNoField("UseChecked", false));
    // All history is marked checked first, then the recent rows of items with an interval are
    // opened again. With an interval of 7 and today 20 May, rows dated 13 May or later end up
    // unchecked.
    ExecFail(db, "UPDATE Usage SET UseChecked = True");
    ExecFail(db, "UPDATE Usage SET UseChecked = False WHERE UseDSID IN (SELECT DSIDNo FROM Deadstock WHERE "
                 "DSChkInterval > 0) AND "
                 "UseDate >= " +
                     ulvshared::SqlDate(xavora::g->g_dtmToday) +
                     " - (SELECT DSChkInterval FROM Deadstock WHERE Deadstock.DSIDNo = Usage.UseDSID)");
}

// 6.7.55: adds fields to Deadstock, Usage; rewrites rows of 3 tables
void ConvertTo6p7p55(jet::Database& db)
{
    // Both interval columns must be in place before InsertSystemItem is called with withChecks set
    // further down.
    AddField(db, "Deadstock", LongField("DSVetChkInterval"));
    AddField(db, "Usage", LongField("UseLink"));
    ExecFail(db, "UPDATE Deadstock SET DSVetChkInterval = 0");
    ExecFail(db, "UPDATE Usage SET UseLink = 0");
    // Finds the item under any of five descriptions, whatever their case. An item already called
    // Vet Action Required sorts first and is therefore the one kept; otherwise it is the lowest
    // number.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT DSIDNo FROM Deadstock WHERE UCase(DSDesc) IN ('ACTION REQUIRED', 'VET ACTION', 'REQUIRES ACTION', 'VET TO SEE', "
        "'VET ACTION REQUIRED') ORDER BY IIf(UCase(DSDesc) = 'VET ACTION REQUIRED', 0, 1), DSIDNo",
        jet::dbOpenSnapshot);
    std::vector<long> items;
    while (!rs->EOF_()) {
        items.push_back(rs->Fields(0L).Value().ToLong());
        rs->MoveNext();
    }
    rs->Close();
    long item;
    if (!items.empty()) {
        item = items.front();
        ExecFail(db,
                 QStringLiteral(
                     "UPDATE Deadstock SET DSDesc = 'Vet Action Required', DSLTypeUse = 'BS', DSFixed = '2', DSGroup = "
                     "%1 WHERE DSIDNo = %2")
                     .arg(xavora::pf->GetSLGID("ZZ", "Livestock Actions"))
                     .arg(item));
        // The other matches are folded into the kept item. Their usage rows move first, as they
        // would refer to a deleted item if the order were reversed. For items 40, 12 and 31, the
        // rows of 12 and 31 go to 40.
        for (size_t i = 1; i < items.size(); ++i) {
            ExecFail(db, QStringLiteral("UPDATE Usage SET UseDSID = %1 WHERE UseDSID = %2").arg(item).arg(items[i]));
            ExecFail(db, QStringLiteral("DELETE FROM Deadstock WHERE DSIDNo = %1").arg(items[i]));
        }
    } else {
        item = LookupLong(db, "SELECT CFNextStockID FROM Control");
        InsertSystemItem(db, item, "Vet Action Required", xavora::pf->GetSLGID("ZZ", "Livestock Actions", true), "2", "BS", true);
        ExecFail(db, "UPDATE Control SET CFNextStockID = CFNextStockID + 1");
    }
    // Relies on item being set by both branches. Usage rows carried over from any of the old
    // descriptions are marked checked as well.
    ExecFail(db, QStringLiteral("UPDATE Usage SET UseChecked = True WHERE UseDSID = %1").arg(item));
}

// ---- Control defaults and module versions

// 2.8.1: adds fields to Control, PREmployeeDetails, PRPay; updates Control, PREmployeeDetails, PRPay, PRCalendar
void ConvertTo2p8p1(jet::Database& db)
{
    AddField(db, "Control", DateField("CFQMLastRecordingDate"));
    AddField(db, "Control", LongField("CFQMDefaultDryDays", "60"));
    AddField(db, "Control", LongField("CFQMDefaultCalvingIndex", "400"));
    AddField(db, "Control", LongField("CFQuotaLitres"));
    AddField(db, "Control", SingleField("CFQuotaFat"));
    for (int i = 1; i <= 4; ++i) AddField(db, "PREmployeeDetails", DateField(QStringLiteral("PRETC%1StartDate").arg(i)));
    for (int i = 1; i <= 4; ++i) AddField(db, "PREmployeeDetails", CurrencyField(QStringLiteral("PRETC%1DailyAmount").arg(i)));
    AddField(db, "PRPay", LongField("PRPAdoptionWeeks"));
    AddField(db, "PRPay", LongField("PRPPaternityWeeks"));
    for (int i = 1; i <= 4; ++i) AddField(db, "PRPay", DateField(QStringLiteral("PRPTC%1StartDate").arg(i)));
    for (int i = 1; i <= 4; ++i) AddField(db, "PRPay", CurrencyField(QStringLiteral("PRPTC%1DailyAmount").arg(i)));
    // Gives existing rows their starting values, with 1 January 1961 as the empty date. The credit
    // updates below must follow these resets, or the carried-over values would be wiped.
    Exec(db, "UPDATE Control SET CFQMLastRecordingDate = #01/01/1961#, CFQMDefaultDryDays = 60, CFQMDefaultCalvingIndex = 400, "
         "CFQuotaLitres = 0, CFQuotaFat = 0");
    Exec(db, "UPDATE PREmployeeDetails SET PRETC1StartDate = #01/01/1961#, PRETC2StartDate = #01/01/1961#, PRETC3StartDate = "
         "#01/01/1961#, PRETC4StartDate = #01/01/1961#, PRETC1DailyAmount = 0, PRETC2DailyAmount = 0, PRETC3DailyAmount = 0, "
         "PRETC4DailyAmount = 0");
    Exec(db, "UPDATE PRPay SET PRPAdoptionWeeks = 0, PRPPaternityWeeks = 0, PRPTC1StartDate = #01/01/1961#, PRPTC2StartDate = "
         "#01/01/1961#, PRPTC3StartDate = #01/01/1961#, PRPTC4StartDate = #01/01/1961#, PRPTC1DailyAmount = 0, "
         "PRPTC2DailyAmount = 0, PRPTC3DailyAmount = 0, PRPTC4DailyAmount = 0");
    // The old single credit becomes two dated amounts: the third starts it, the fourth ends it
    // with 0 on the day after its last day. A credit of 5.00 from 6 April to 5 October gives 5.00
    // from 6 April and 0 from 6 October.
    Exec(db, "UPDATE PREmployeeDetails SET PRETC3StartDate = PRETaxCreditFirstDay, PRETC3DailyAmount = PRETaxCreditDailyAmount, "
         "PRETC4StartDate = PRETaxCreditLastDay + 1, PRETC4DailyAmount = 0 WHERE PRETaxCredit = True");
    // Shared by the two updates below, which then differ only in whether the credit had ended
    // before the pay date. No pay row can meet both conditions.
    const QString credit =
        "PRPTaxCreditDailyAmount <> 0 AND PRPTaxCreditFirstDay <> #01/02/1961# AND PRPTaxCreditLastDay <> #01/01/1961#";
    Exec(db, "UPDATE PRPay SET PRPTC3StartDate = PRPTaxCreditFirstDay, PRPTC3DailyAmount = PRPTaxCreditDailyAmount, "
             "PRPTC4StartDate "
             "= PRPTaxCreditLastDay + 1, PRPTC4DailyAmount = 0 WHERE " +
                 credit + " AND PRPTaxCreditLastDay < PRPPayDate");
    // A credit still running on the pay date needs no closing entry. It goes into the fourth pair,
    // and the third keeps the empty date and 0.
    Exec(db,
         "UPDATE PRPay SET PRPTC4StartDate = PRPTaxCreditFirstDay, PRPTC4DailyAmount = PRPTaxCreditDailyAmount WHERE " +
             credit + " AND PRPTaxCreditLastDay >= PRPPayDate");
    // Moves calendar entries of types A and N to the first free character of the list, which
    // leaves out A, M, N, P and S. With B and C in use, A becomes D, and N then finds D taken and
    // becomes E. If all 23 are in use, the type stays as it is and no message appears.
    for (const char* old : {"A", "N"}) {
        if (LookupLong(db, QStringLiteral("SELECT COUNT(*) FROM PRCalendar WHERE PRCType = '%1'").arg(old)) == 0) continue;
        for (QChar c : QStringLiteral("BCDEFGHIJKLOQRTUVWXYZ<>")) {
            if (LookupLong(db, QStringLiteral("SELECT COUNT(*) FROM PRCalendar WHERE PRCType = %1").arg(SqlQuote(c))) >
                0)
                continue;
            ExecFail(db, QStringLiteral("UPDATE PRCalendar SET PRCType = %1 WHERE PRCType = '%2'").arg(SqlQuote(c), old));
            forms::MsgBox(QStringLiteral("Data Conversion for New Version:\r\rPayroll Calendar Type 'Other(%1)' has been "
                                         "changed to 'Other(%2)'.").arg(old, c),
                          forms::vbInformation, xavora::g->g_strProgName);
            // One replacement is enough. Going on would report a change for each further free
            // character, although no rows of the old type remain.
            break;
        }
    }
}

// 2.8.52: adds fields to Control, IACS; drops fields of Control, PREmployeeDetails, PRPay
void ConvertTo2p8p52(jet::Database& db)
{
    for (const char* f : {"CFTrascoLastRunVer", "CFQuotaLastRunVer", "CFOrvexLastRunVer", "CFDataVerNo"})
        AddField(db, "Control", At(TextField(f, 14), 0));
    // The version number has to be copied to CFDataVerNo before CFVerNo is dropped on the next
    // line.
    Exec(db, "UPDATE Control SET CFDataVerNo = CFVerNo, CFTrascoLastRunVer = '', CFQuotaLastRunVer = '', CFOrvexLastRunVer = ''");
    DropField(db, "Control", "CFVerNo");
    // The suffix column is replaced by renaming it, adding a new one under its old name, copying
    // the values across and then dropping the renamed one. The same update fills IAAreaClaimed
    // from the animal's record.
    RenameField(db, "IACS", "IAPartFieldSuffix", "IAPartFieldSuffixOld");
    AddField(db, "IACS", At(TextField("IAPartFieldSuffix", 2), 4));
    AddField(db, "IACS", SingleField("IAAreaClaimed"));
    Exec(db, "UPDATE IACS INNER JOIN Livestock ON IACS.IALSID = Livestock.LSIDNo SET IACS.IAAreaClaimed = Livestock.LSIACSArea, "
         "IACS.IAPartFieldSuffix = IACS.IAPartFieldSuffixOld");
    DropField(db, "IACS", "IAPartFieldSuffixOld");
    DropTable(db, "TEMP_PAYE_CALCULATED_AMOUNTS");
    // ConvertTo2p8p1 reads these columns to fill the dated credits, so they can go only after that
    // step has run.
    for (const char* f : {"PRETaxCredit", "PRETaxCreditFirstDay", "PRETaxCreditLastDay", "PRETaxCreditDailyAmount"})
        DropField(db, "PREmployeeDetails", f);
    for (const char* f : {"PRPTaxCreditFirstDay", "PRPTaxCreditLastDay", "PRPTaxCreditDailyAmount"}) DropField(db, "PRPay", f);
}

// 5.0.55: adds UlvorDBAddInfo.ZDBASYS; updates PLGroups, Usage, UlvorDBAddInfo
void ConvertTo5p0p55(jet::Database& db)
{
    // The group is renamed only while its description still begins with VAT; any other wording is
    // kept.
    ExecFail(db, "UPDATE PLGroups SET PLDesc = 'VAT Not Claimed' WHERE PLGroupNo = 101 AND PLDesc LIKE 'VAT*'");
    // Completes the status set in ConvertTo5p0p53, where the 'U' rows received 2 and the 'S' rows
    // stayed at 0.
    ExecFail(db, "UPDATE Usage SET UseStatus = 2 WHERE UseType = 'S'");
    // The table is optional. Work added after this line would be skipped for a data set without
    // it.
    if (!TableExists(db, "UlvorDBAddInfo")) return;
    AddField(db, "UlvorDBAddInfo", TextField("ZDBASYS", 3));
    Exec(db, "UPDATE UlvorDBAddInfo SET ZDBASYS = ''");
}

// Ties each version to its step; the driver's second argument is ignored by all of them. The
// entries follow the functions above and not the version order, although some steps build on lower
// versions: 2.8.52 drops what 2.8.1 reads, and 5.7.1 uses the code set by 5.1.54.
XAV_CONVERSION_STEP("2.3.4", [](jet::Database& db, bool) { ConvertTo2p3p4(db); })
XAV_CONVERSION_STEP("5.0.53", [](jet::Database& db, bool) { ConvertTo5p0p53(db); })
XAV_CONVERSION_STEP("5.1.54", [](jet::Database& db, bool) { ConvertTo5p1p54(db); })
XAV_CONVERSION_STEP("5.4.3", [](jet::Database& db, bool) { ConvertTo5p4p3(db); })
XAV_CONVERSION_STEP("5.7.1", [](jet::Database& db, bool) { ConvertTo5p7p1(db); })
XAV_CONVERSION_STEP("6.7.55", [](jet::Database& db, bool) { ConvertTo6p7p55(db); })
XAV_CONVERSION_STEP("2.8.1", [](jet::Database& db, bool) { ConvertTo2p8p1(db); })
XAV_CONVERSION_STEP("2.8.52", [](jet::Database& db, bool) { ConvertTo2p8p52(db); })
XAV_CONVERSION_STEP("5.0.55", [](jet::Database& db, bool) { ConvertTo5p0p55(db); })

} // namespace Update_DataSet
