// Conversion steps of the usage event fields (season numbers, estimates,
// quarters and feet of mastitis and lameness, check flags, links) and of the
// control defaults and module versions.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_Accounts_Support.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace Update_DataSet {

using namespace acc;

namespace {

QString Str(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? QString() : v.ToString(); }

// The columns of a new system item, in the order the values below follow.
const char* const kSystemItemColumns =
    "DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSUserRef, DSDesc, DSGroup, DSFixed, DSLTypeUse, DSUseUoM, DSPurchUoM, "
    "DSUoMConv, DSActionDays, DSMilkQDays, DSMeatQDays, DSCost, DSUseQty, DSYSDate, DSYSStkQty, DSYSStkValue, DSAddInfo1, "
    "DSAddInfo2, DSAddInfo3, DSFepaFlag, DSASV, DSLerapsMaxDose, DSLerapsRating, DSBNoFlag, DSTradNom, DSRetailPrice, "
    "DSDiscount, DSCC, DSAvPDate, DSLeadDays, DSMinOrdQty, DSStkCat";

void InsertSystemItem(long id, const QString& desc, long group, const QString& fixed, const QString& use, bool withChecks)
{
    QString cols = kSystemItemColumns;
    QString vals = QStringLiteral("'ZZ', %1, False, False, '', %2, %3, %4, %5, 1, 1, 1, 1, 0, 0, -1, 1, #04/01/1999#, 0, 0, 0, "
                                  "0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', #01/01/1961#, 1, 1, ''")
                       .arg(QString::number(id), Q(desc), QString::number(group), Q(fixed), Q(use));
    if (withChecks) {
        cols += ", DSChkInterval, DSVetChkInterval";
        vals += ", 0, 0";
    }
    ExecFail(QStringLiteral("INSERT INTO Deadstock (%1) VALUES (%2)").arg(cols, vals));
}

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

void ConvertTo2p3p4()
{
    AddField("Usage", Lng("UseSeasonNo"));
    Exec("UPDATE Usage SET UseSeasonNo = 0");
}

void ConvertTo5p0p53()
{
    AddField("Usage", Dt("UseDateEst"));
    AddField("Usage", Sng("UseQtyPerDayEst"));
    AddField("Usage", Lng("UseDaysEst"));
    AddField("Usage", Sng("UseSizeEst", "1"));
    AddField("Usage", Int("UseStatus"));
    ExecFail("UPDATE Usage SET UseDateEst = #01/01/1961#, UseQtyPerDayEst = 0, UseDaysEst = 0, UseSizeEst = 1, UseStatus = 0");
    ExecFail("UPDATE Usage SET UseStatus = 2 WHERE UseType = 'U'");
}

void ConvertTo5p1p54()
{
    for (const char* q : {"UseQuarterFL", "UseQuarterFR", "UseQuarterBL", "UseQuarterBR"}) AddField("Usage", Lng(q));
    ExecFail("UPDATE Usage SET UseQuarterFL = 0, UseQuarterFR = 0, UseQuarterBL = 0, UseQuarterBR = 0");

    const QString folder = QDir(ulvshared::AppPath()).filePath("backup");
    QDir().mkpath(folder);
    QFile log(QDir(folder).filePath(QFileInfo(xavora::g->g_strCurrentDataSet).completeBaseName() + "_MastLameConv.txt"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw vb::Error(75, QStringLiteral("ConvertTo5p1p54"), QStringLiteral("Path/File access error"));
    QTextStream out(&log);
    long lines = 0;

    for (const auto& pass : {std::pair{"Z", "Mastitis"}, std::pair{"L", "Lame"}}) {
        const long item = xavora::pf->GetDSFixedNo(pass.first, "B");
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT Usage.UseID, Usage.UseLSID, Usage.UseDate, Usage.UseNAID, Usage.UseAddInfo1, Usage.UseDesc, "
                           "Livestock.LSMgtCode, Livestock.LSEarTag FROM Usage LEFT JOIN Livestock ON Usage.UseLSID = "
                           "Livestock.LSIDNo WHERE Usage.UseDSID = %1 ORDER BY Usage.UseLSID, Usage.UseDate").arg(item),
            jet::dbOpenSnapshot);
        struct Group { long first = -1; long lsid = 0; double date = 0; bool fl = false, fr = false, bl = false, br = false; QString desc; };
        Group g;
        std::vector<long> extra;
        auto close = [&]() {
            if (g.first < 0) return;
            ExecFail(QStringLiteral("UPDATE Usage SET UseQuarterBL = %1, UseQuarterBR = %2, UseQuarterFL = %3, UseQuarterFR = %4, "
                                    "UseAddInfo1 = 0, UseDesc = %5 WHERE UseID = %6")
                         .arg(g.bl ? -1 : 0).arg(g.br ? -1 : 0).arg(g.fl ? -1 : 0).arg(g.fr ? -1 : 0)
                         .arg(Q(g.desc.left(30))).arg(g.first));
        };
        while (!rs->EOF_()) {
            const long id = rs->Fields("UseID").Value().ToLong();
            const long lsid = rs->Fields("UseLSID").Value().ToLong();
            const vb::Variant dv = rs->Fields("UseDate").Value();
            const double date = dv.IsNull() ? 0 : dv.ToDouble();
            const long where = rs->Fields("UseAddInfo1").Value().IsNull() ? 0 : rs->Fields("UseAddInfo1").Value().ToLong();
            const QString desc = Str(rs->Fields("UseDesc").Value());
            out << Str(rs->Fields("LSMgtCode").Value()) << ',' << Str(rs->Fields("LSEarTag").Value()) << ','
                << (dv.IsNull() ? QString() : dv.ToString()) << ',' << Str(rs->Fields("UseNAID").Value()) << ','
                << pass.second << ',' << QuarterCode(where) << ',' << desc << '\n';
            ++lines;
            if (g.first < 0 || lsid != g.lsid || date != g.date) {
                close();
                g = Group{};
                g.first = id;
                g.lsid = lsid;
                g.date = date;
            } else {
                extra.push_back(id);
            }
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
        close();
        for (long id : extra) ExecFail(QStringLiteral("DELETE FROM Usage WHERE UseID = %1").arg(id));
    }
    out.flush();
    log.close();
    if (lines == 0) log.remove();

    if (!xavora::pf->LockControl("New Deadstock Items", xavora::g->g_strPCID, false, true)) return;
    const QString trad = Str(Scalar("SELECT STTradNom FROM StockTypes WHERE STType = 'ZZ'"));
    struct New { const char* code; const char* desc; const char* group; };
    for (const New& n : {New{"X", "Californian Mastitis Test", "LIVESTOCK OBSERVATIONS"}, New{"A", "Abort", "LIVESTOCK FERTILITY"},
                         New{"Q", "Body Condition Score", "LIVESTOCK OBSERVATIONS"}, New{"O", "Select to Cull", "LIVESTOCK ACTIONS"}}) {
        // The reserved groups (80 to 100) in description order.
        vb::Variant group = Scalar(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo BETWEEN 80 "
                                                  "AND 100 AND UCase(SLGDesc) = %1 ORDER BY SLGDesc").arg(Q(n.group)));
        if (group.IsEmpty())
            group = Scalar("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo BETWEEN 80 AND 100 ORDER BY SLGDesc");
        long id = xavora::pf->GetDSDescNo(n.desc);
        if (id == 0 && QString(n.code) == "X") id = xavora::pf->GetDSDescNo("CMT");
        if (id == 0) {
            const long next = ScalarLong("SELECT CFNextStockID FROM Control");
            ExecFail(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                                    "DSLTypeUse, DSUseUoM, DSPurchUoM, DSMilkQDays, DSCost, DSBNoFlag, DSTradNom) VALUES ('ZZ', "
                                    "%1, False, False, %2, %3, %4, 'B', 1, 1, 0, -1, False, %5)")
                         .arg(QString::number(next), Q(n.desc), QString::number(group.IsEmpty() ? 0 : group.ToLong()),
                              Q(n.code), Q(trad)));
            ExecFail("UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        } else {
            ExecFail(QStringLiteral("UPDATE Deadstock SET DSDesc = %1, DSFixed = %2 WHERE DSIDNo = %3")
                         .arg(Q(n.desc), Q(n.code), QString::number(id)));
        }
    }
    xavora::pf->UnlockControl();
}

void ConvertTo5p4p3()
{
    RecreateField("Usage", Txt("UseTrans", 60), {}, true);
    if (xavora::g->g_strHomeCountry == "I") {
        const long calving = xavora::pf->GetDSFixedNo("B", "B");
        ExecFail(QStringLiteral("UPDATE Usage SET UseTrans = 'Calf Stillborn/Aborted or died within 1 day of birth' WHERE "
                                "UseDSID = %1 AND UseDSLoc > 0").arg(calving));
    }
}

void ConvertTo5p7p1()
{
    if (xavora::pf->LockControl("Add Locomotion Score", xavora::g->g_strPCID, false, true)) {
        const long id = ScalarLong("SELECT CFNextStockID FROM Control");
        InsertSystemItem(id, "Locomotion Score", xavora::pf->GetSLGID("ZZ", "Livestock Observations", true), "1", "B", false);
        Exec("UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        xavora::pf->UnlockControl();
    }
    vb::Variant op = Scalar("SELECT NAID FROM Customers WHERE NARecType LIKE '*O*' OR NARecType LIKE '*^*' ORDER BY "
                            "IIf(NARecType LIKE '*^*', 0, 1), NAID");
    const long operatorId = op.IsEmpty() ? xavora::g->g_lngHomeNAID : op.ToLong();

    jet::RecordsetPtr rs = Db().OpenRecordset(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDepType, Movements.MoveIDType, Movements.MoveDate FROM "
        "Livestock INNER JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID WHERE Livestock.LSIDType LIKE 'B*' AND "
        "IsNumeric(Livestock.LSDepType) AND Livestock.LSDepType <> '3' AND Livestock.LSSex = 'C' AND Livestock.LSDeleteInd "
        "<> 'R' AND Movements.MoveLastType LIKE '*M*'",
        jet::dbOpenSnapshot);
    struct Score { long id; QString type; double qty; vb::Date date; };
    std::vector<Score> scores;
    if (!rs->EOF_()) {
        const vb::Date ref = xavora::g->g_blnDemo ? vb::DateSerial(vb::Year(xavora::g->g_dtmToday), 1, 1) : vb::DateSerial(2007, 1, 1);
        while (!rs->EOF_()) {
            const QString mt = Str(rs->Fields("MoveIDType").Value());
            const vb::Variant md = rs->Fields("MoveDate").Value();
            vb::Date d = ref;
            if ((mt.startsWith('Y') || mt.startsWith('Z')) && !md.IsNull() && vb::CDate(md).serial < ref.serial) d = vb::CDate(md);
            scores.push_back({rs->Fields("LSIDNo").Value().ToLong(), Str(rs->Fields("LSIDType").Value()),
                              std::round(Str(rs->Fields("LSDepType").Value()).toDouble() * 100) / 100, d});
            rs->MoveNext();
        }
    }
    rs->Close();
    if (!scores.empty()) {
        const long item = xavora::pf->GetDSFixedNo("Q", "B");
        const QString itemType = Str(Scalar(QStringLiteral("SELECT DSIDType FROM Deadstock WHERE DSIDNo = %1").arg(item)));
        const double cost = Scalar(QStringLiteral("SELECT DSCost FROM Deadstock WHERE DSIDNo = %1").arg(item)).ToDouble();
        for (const Score& s : scores) {
            ExecFail(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSID, UseLSIDType, UseType, UseDate, UseQtyPerDay, "
                                    "UseDays, UseDesc, UseValue, UseNAID) VALUES (%1, %2, %3, %4, 'U', %5, %6, 1, 'Conversion', %7, %8)")
                         .arg(Q(itemType), QString::number(item), QString::number(s.id), Q(s.type), ulvshared::SqlDate(s.date),
                              QString::number(s.qty, 'f', 2), QString::number(cost == -1 ? 0 : cost), QString::number(operatorId)));
            Exec(QStringLiteral("UPDATE Livestock SET LSDepType = '' WHERE LSIDNo = %1").arg(s.id));
        }
    }
    AddField("Deadstock", Lng("DSChkInterval"));
    ExecFail("UPDATE Deadstock SET DSChkInterval = IIf(DSFixed = 'Z' OR DSFixed = 'L', 7, 0)");
    AddField("Usage", YesNo("UseChecked", false));
    ExecFail("UPDATE Usage SET UseChecked = True");
    ExecFail("UPDATE Usage SET UseChecked = False WHERE UseDSID IN (SELECT DSIDNo FROM Deadstock WHERE DSChkInterval > 0) AND "
             "UseDate >= " + ulvshared::SqlDate(xavora::g->g_dtmToday) +
             " - (SELECT DSChkInterval FROM Deadstock WHERE Deadstock.DSIDNo = Usage.UseDSID)");
}

void ConvertTo6p7p55()
{
    AddField("Deadstock", Lng("DSVetChkInterval"));
    AddField("Usage", Lng("UseLink"));
    ExecFail("UPDATE Deadstock SET DSVetChkInterval = 0");
    ExecFail("UPDATE Usage SET UseLink = 0");
    jet::RecordsetPtr rs = Db().OpenRecordset(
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
        ExecFail(QStringLiteral("UPDATE Deadstock SET DSDesc = 'Vet Action Required', DSLTypeUse = 'BS', DSFixed = '2', DSGroup = "
                                "%1 WHERE DSIDNo = %2").arg(xavora::pf->GetSLGID("ZZ", "Livestock Actions")).arg(item));
        for (size_t i = 1; i < items.size(); ++i) {
            ExecFail(QStringLiteral("UPDATE Usage SET UseDSID = %1 WHERE UseDSID = %2").arg(item).arg(items[i]));
            ExecFail(QStringLiteral("DELETE FROM Deadstock WHERE DSIDNo = %1").arg(items[i]));
        }
    } else {
        item = ScalarLong("SELECT CFNextStockID FROM Control");
        InsertSystemItem(item, "Vet Action Required", xavora::pf->GetSLGID("ZZ", "Livestock Actions", true), "2", "BS", true);
        ExecFail("UPDATE Control SET CFNextStockID = CFNextStockID + 1");
    }
    ExecFail(QStringLiteral("UPDATE Usage SET UseChecked = True WHERE UseDSID = %1").arg(item));
}

// ---- Control defaults and module versions

void ConvertTo2p8p1()
{
    AddField("Control", Dt("CFQMLastRecordingDate"));
    AddField("Control", Lng("CFQMDefaultDryDays", "60"));
    AddField("Control", Lng("CFQMDefaultCalvingIndex", "400"));
    AddField("Control", Lng("CFQuotaLitres"));
    AddField("Control", Sng("CFQuotaFat"));
    for (int i = 1; i <= 4; ++i) AddField("PREmployeeDetails", Dt(QStringLiteral("PRETC%1StartDate").arg(i)));
    for (int i = 1; i <= 4; ++i) AddField("PREmployeeDetails", Cur(QStringLiteral("PRETC%1DailyAmount").arg(i)));
    AddField("PRPay", Lng("PRPAdoptionWeeks"));
    AddField("PRPay", Lng("PRPPaternityWeeks"));
    for (int i = 1; i <= 4; ++i) AddField("PRPay", Dt(QStringLiteral("PRPTC%1StartDate").arg(i)));
    for (int i = 1; i <= 4; ++i) AddField("PRPay", Cur(QStringLiteral("PRPTC%1DailyAmount").arg(i)));
    Exec("UPDATE Control SET CFQMLastRecordingDate = #01/01/1961#, CFQMDefaultDryDays = 60, CFQMDefaultCalvingIndex = 400, "
         "CFQuotaLitres = 0, CFQuotaFat = 0");
    Exec("UPDATE PREmployeeDetails SET PRETC1StartDate = #01/01/1961#, PRETC2StartDate = #01/01/1961#, PRETC3StartDate = "
         "#01/01/1961#, PRETC4StartDate = #01/01/1961#, PRETC1DailyAmount = 0, PRETC2DailyAmount = 0, PRETC3DailyAmount = 0, "
         "PRETC4DailyAmount = 0");
    Exec("UPDATE PRPay SET PRPAdoptionWeeks = 0, PRPPaternityWeeks = 0, PRPTC1StartDate = #01/01/1961#, PRPTC2StartDate = "
         "#01/01/1961#, PRPTC3StartDate = #01/01/1961#, PRPTC4StartDate = #01/01/1961#, PRPTC1DailyAmount = 0, "
         "PRPTC2DailyAmount = 0, PRPTC3DailyAmount = 0, PRPTC4DailyAmount = 0");
    Exec("UPDATE PREmployeeDetails SET PRETC3StartDate = PRETaxCreditFirstDay, PRETC3DailyAmount = PRETaxCreditDailyAmount, "
         "PRETC4StartDate = PRETaxCreditLastDay + 1, PRETC4DailyAmount = 0 WHERE PRETaxCredit = True");
    const QString credit = "PRPTaxCreditDailyAmount <> 0 AND PRPTaxCreditFirstDay <> #01/02/1961# AND PRPTaxCreditLastDay <> #01/01/1961#";
    Exec("UPDATE PRPay SET PRPTC3StartDate = PRPTaxCreditFirstDay, PRPTC3DailyAmount = PRPTaxCreditDailyAmount, PRPTC4StartDate "
         "= PRPTaxCreditLastDay + 1, PRPTC4DailyAmount = 0 WHERE " + credit + " AND PRPTaxCreditLastDay < PRPPayDate");
    Exec("UPDATE PRPay SET PRPTC4StartDate = PRPTaxCreditFirstDay, PRPTC4DailyAmount = PRPTaxCreditDailyAmount WHERE " + credit +
         " AND PRPTaxCreditLastDay >= PRPPayDate");
    for (const char* old : {"A", "N"}) {
        if (ScalarLong(QStringLiteral("SELECT COUNT(*) FROM PRCalendar WHERE PRCType = '%1'").arg(old)) == 0) continue;
        for (QChar c : QStringLiteral("BCDEFGHIJKLOQRTUVWXYZ<>")) {
            if (ScalarLong(QStringLiteral("SELECT COUNT(*) FROM PRCalendar WHERE PRCType = %1").arg(Q(c))) > 0) continue;
            ExecFail(QStringLiteral("UPDATE PRCalendar SET PRCType = %1 WHERE PRCType = '%2'").arg(Q(c), old));
            forms::MsgBox(QStringLiteral("Data Conversion for New Version:\r\rPayroll Calendar Type 'Other(%1)' has been "
                                         "changed to 'Other(%2)'.").arg(old, c),
                          forms::vbInformation, xavora::g->g_strProgName);
            break;
        }
    }
}

void ConvertTo2p8p52()
{
    for (const char* f : {"CFTrascoLastRunVer", "CFQuotaLastRunVer", "CFOrvexLastRunVer", "CFDataVerNo"})
        AddField("Control", Txt(f, 14), 0);
    Exec("UPDATE Control SET CFDataVerNo = CFVerNo, CFTrascoLastRunVer = '', CFQuotaLastRunVer = '', CFOrvexLastRunVer = ''");
    DropField("Control", "CFVerNo");
    const jet::TableInfo* info = Db().catalog().Info("IACS");
    jet::ColumnDef old = info->def.columns[static_cast<size_t>(info->columnIndex("IAPartFieldSuffix"))];
    old.name = "IAPartFieldSuffixOld";
    Db().AlterColumn("IACS", "IAPartFieldSuffix", old);
    AddField("IACS", Txt("IAPartFieldSuffix", 2), 4);
    AddField("IACS", Sng("IAAreaClaimed"));
    Exec("UPDATE IACS INNER JOIN Livestock ON IACS.IALSID = Livestock.LSIDNo SET IACS.IAAreaClaimed = Livestock.LSIACSArea, "
         "IACS.IAPartFieldSuffix = IACS.IAPartFieldSuffixOld");
    DropField("IACS", "IAPartFieldSuffixOld");
    DropTable("TEMP_PAYE_CALCULATED_AMOUNTS");
    for (const char* f : {"PRETaxCredit", "PRETaxCreditFirstDay", "PRETaxCreditLastDay", "PRETaxCreditDailyAmount"})
        DropField("PREmployeeDetails", f);
    for (const char* f : {"PRPTaxCreditFirstDay", "PRPTaxCreditLastDay", "PRPTaxCreditDailyAmount"}) DropField("PRPay", f);
}

void ConvertTo5p0p55()
{
    ExecFail("UPDATE PLGroups SET PLDesc = 'VAT Not Claimed' WHERE PLGroupNo = 101 AND PLDesc LIKE 'VAT*'");
    ExecFail("UPDATE Usage SET UseStatus = 2 WHERE UseType = 'S'");
    if (!TableExists("UlvorDBAddInfo")) return;
    AddField("UlvorDBAddInfo", Txt("ZDBASYS", 3));
    Exec("UPDATE UlvorDBAddInfo SET ZDBASYS = ''");
}

XAV_CONVERSION_STEP("2.3.4", [](jet::Database&, bool) { ConvertTo2p3p4(); })
XAV_CONVERSION_STEP("5.0.53", [](jet::Database&, bool) { ConvertTo5p0p53(); })
XAV_CONVERSION_STEP("5.1.54", [](jet::Database&, bool) { ConvertTo5p1p54(); })
XAV_CONVERSION_STEP("5.4.3", [](jet::Database&, bool) { ConvertTo5p4p3(); })
XAV_CONVERSION_STEP("5.7.1", [](jet::Database&, bool) { ConvertTo5p7p1(); })
XAV_CONVERSION_STEP("6.7.55", [](jet::Database&, bool) { ConvertTo6p7p55(); })
XAV_CONVERSION_STEP("2.8.1", [](jet::Database&, bool) { ConvertTo2p8p1(); })
XAV_CONVERSION_STEP("2.8.52", [](jet::Database&, bool) { ConvertTo2p8p52(); })
XAV_CONVERSION_STEP("5.0.55", [](jet::Database&, bool) { ConvertTo5p0p55(); })

} // namespace Update_DataSet
