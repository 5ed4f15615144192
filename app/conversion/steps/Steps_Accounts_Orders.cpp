// Conversion steps of order processing (order lines, payments on orders,
// customer groups and the order-processing settings of the Control row) and
// of the printed invoices and online returns.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_Accounts_Valuation.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <map>

namespace Update_DataSet {

using namespace schema;

namespace {

// The default customer group, numbered g.
void InsertDefaultCustomerGroup(jet::Database& db, long g)
{
    Exec(db, QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC, SLGRevNom) "
                        "VALUES ('X2', %1, 'Default', 0, True, '', '')").arg(g));
}

// Takes the next customer group number from the Control row.
long TakeNextGroupNo(jet::Database& db)
{
    const long g = LookupLong(db, "SELECT CFNextSLGNo FROM Control");
    Exec(db, QStringLiteral("UPDATE Control SET CFNextSLGNo = %1").arg(g + 1));
    return g;
}

QString SystemItemInsert(long id, const QString& desc, const QString& fixed, const QString& useTypes)
{
    return QStringLiteral(
               "INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSUserRef, DSDesc, DSGroup, DSFixed, "
               "DSLTypeUse, DSUseUoM, DSPurchUoM, DSUoMConv, DSActionDays, DSMilkQDays, DSMeatQDays, DSCost, DSUseQty, "
               "DSYSDate, DSYSStkQty, DSYSStkValue, DSAddInfo1, DSAddInfo2, DSAddInfo3, DSFepaFlag, DSASV, "
               "DSLerapsMaxDose, DSLerapsRating, DSBNoFlag, DSTradNom) VALUES ('ZZ', %1, False, False, 0, %2, 86, "
               "%3, %4, 1, 1, 1, 1, 0, 0, 0, 1, #04/01/2000#, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')")
        .arg(QString::number(id), SqlQuote(desc), SqlQuote(fixed), SqlQuote(useTypes));
}

// A number as the program writes it into a layout list: no trailing zeros.
QString LayoutNumber(double v)
{
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

double Round(double v, int places)
{
    const double f = std::pow(10.0, places);
    return std::round(v * f) / f;
}

// An invoiced order line and what it needs to find its invoice line.
struct InvoicedLine {
    long invId = 0;
    long naid = 0;
    double qty = 0;
    long item = 0;
    bool stocked = false;
    QString desc;
    bool known = false;   // the item exists
    long found = -10;
};

struct InvoiceLine {
    long id;
    long naid;
    double qty;
    long stkId;
    QString desc;
};

std::vector<InvoiceLine> InvoiceWindow(jet::Database& db, long from, long to)
{
    std::vector<InvoiceLine> out;
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT InvID, InvNAID, InvQty, InvStkID, InvDesc FROM Invoice WHERE InvID >= %1 AND InvID <= %2 "
                       "ORDER BY InvID").arg(from).arg(to), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant d = rs->Fields("InvDesc").Value();
        out.push_back({rs->Fields("InvID").Value().ToLong(), rs->Fields("InvNAID").Value().ToLong(),
                       rs->Fields("InvQty").Value().ToDouble(), rs->Fields("InvStkID").Value().ToLong(),
                       d.IsNull() ? QString() : d.ToString()});
    }
    rs->Close();
    return out;
}

// The first invoice line of the window that invoiced the order line, or -10.
long FindInvoiceLine(const InvoicedLine& o, const std::vector<InvoiceLine>& window)
{
    const auto sameLine = [&](const InvoiceLine& i) {
        return i.naid == o.naid && static_cast<float>(i.qty) == static_cast<float>(o.qty);
    };
    if (o.stocked) {
        for (const InvoiceLine& i : window)
            if (sameLine(i) && i.stkId == o.item) return i.id;
        return -10;
    }
    // An item without a description (or one no longer on file) cannot be told
    // from any other line by its text.
    if (!o.known || o.desc.trimmed().isEmpty()) return -10;
    for (const QString& text : {QStringLiteral(" ") + o.desc, QStringLiteral(" ") + o.desc.left(10).trimmed()})
        for (const InvoiceLine& i : window)
            if (sameLine(i) && i.desc.contains(text, Qt::CaseInsensitive)) return i.id;
    return -10;
}

} // namespace

// 3.2.50: adds fields to Orders, Customers; rewrites rows of 6 tables
void ConvertTo3p2p50(jet::Database& db)
{
    if (TableExists(db, "Orders")) {
        AddField(db, "Orders", At(TextField("OrdRef", 10), 2));
        AddField(db, "Orders", At(DateField("OrdCustomDate"), 2));
        AddField(db, "Orders", YesNoField("OrdStkControl", false));
        Exec(db, "UPDATE Orders SET OrdRef = '', OrdCustomDate = OrdDate, OrdStkControl = False");
    }
    Exec(db, "INSERT INTO StockTypes (STType, STNoLocs, STNAID, STCC, STUseType, STStkFlag, STBNoFlag, STDFBreed, STName) "
         "VALUES ('X2', 0, 0, '', '', False, False, '', 'Customers')");
    Exec(db, "UPDATE LDTypes SET LDSNoUsed = 2 WHERE LDSType = 'L' AND LDSCode = 'X'");
    const long g = TakeNextGroupNo(db);
    const vb::Variant gest = Lookup(db, "SELECT CFGest FROM Control");
    if (!gest.IsEmpty()) {
        const QString first = gest.IsNull() ? QString() : gest.ToString().section(QLatin1Char(','), 0, 0);
        Exec(db, "UPDATE Control SET CFGest = " + SqlQuote(first + QStringLiteral(",0,0,0,145")));
    }
    InsertDefaultCustomerGroup(db, g);
    AddField(db, "Customers", LongField("NAGroup"));
    Exec(db, QStringLiteral("UPDATE Customers SET NAGroup = %1").arg(g));
    Exec(db, "INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('S', 'U', 'Unclassified', 'M', 'M')");
    const long n = LookupLong(db, "SELECT CFNextStockID FROM Control");
    Exec(db, SystemItemInsert(n, QStringLiteral("Foster"), QStringLiteral("F"), QStringLiteral("BDGPSV")));
    // Only the lower-case marker counts: "M" items are left as they are.
    Exec(db, "UPDATE Deadstock SET DSLTypeUse = 'BDGPV' WHERE StrComp(DSFixed, 'm', 0) = 0");
    Exec(db, SystemItemInsert(n + 1, QStringLiteral("Change Group/Flock"), QStringLiteral("m"), QStringLiteral("SO")));
    Exec(db, QStringLiteral("UPDATE Control SET CFNextStockID = %1").arg(n + 2));
}

// 3.2.51: adds Orders.OrdLoc; updates Orders, Deadstock
void ConvertTo3p2p51(jet::Database& db)
{
    if (TableExists(db, "Orders")) {
        AddField(db, "Orders", LongField("OrdLoc", QStringLiteral("1")));
        Exec(db, "UPDATE Orders SET OrdLoc = 0");
    }
    Exec(db, "UPDATE Deadstock SET DSTradNom = 'R1' WHERE DSIDType = 'ZR' AND DSStkFlag = False AND DSTradNom = ''");
}

// 3.2.62: updates Control; drops the primary key of CustomerInvoiceIDs
void ConvertTo3p2p62(jet::Database& db)
{
    Exec(db, "UPDATE Control SET CFOrderStatusText = 'Quote|&Quote|Accepted|&Accepted Quote|In Picking|&Pick Sheet|Delivered|"
         "&Delivery Note', CFOrderStatusDefaultRange = '-6|-1|-12|-1|-1|0|-1|0|-1000|-1', "
         "CFOrderStatusOther = '-1|1|1|-1|2|2|0|2|2|0|3|3|-1|4|4'");
    if (TableExists(db, "CustomerInvoiceIDs")) Exec(db, "ALTER TABLE CustomerInvoiceIDs DROP CONSTRAINT PrimaryKey");
}

// 3.3.29: adds Control.CFViewModes; updates Control; drops the primary key of CustomerInvoiceIDs
void ConvertTo3p3p29(jet::Database& db)
{
    if (TableExists(db, "CustomerInvoiceIDs")) {
        try {
            Exec(db, "ALTER TABLE CustomerInvoiceIDs DROP CONSTRAINT PrimaryKey");
        } catch (const vb::Error&) {
            // The key is gone already when the earlier step dropped it.
        }
    }
    AddField(db, "Control", MemoField("CFViewModes"));
    Exec(db, "UPDATE Control SET CFViewModes = '0,0,0'");
}

// 3.3.30: re-creates Orders.OrdComment
void ConvertTo3p3p30(jet::Database& db)
{
    if (TableExists(db, "Orders")) RecreateField(db, "Orders", TextField("OrdComment", 240), false);
}

// 3.3.31: adds Orders.OrdCopyID; updates Orders
void ConvertTo3p3p31(jet::Database& db)
{
    if (!TableExists(db, "Orders")) return;
    AddField(db, "Orders", LongField("OrdCopyID"));
    Exec(db, "UPDATE Orders SET OrdCopyID = 0");
}

// 3.3.63: adds rows to StockLocGroup; updates Customers, Control
void ConvertTo3p3p63(jet::Database& db)
{
    if (LookupLong(db, "SELECT COUNT(*) FROM StockLocGroup WHERE SLGType = 'X2'") > 0) return;
    const long g = TakeNextGroupNo(db);
    InsertDefaultCustomerGroup(db, g);
    Exec(db, QStringLiteral("UPDATE Customers SET NAGroup = %1").arg(g));
}

// 4.0.62: adds fields to Order_Payments, CustomerPaymentsIds, Orders; drops fields of Order_Payments, Orders
void ConvertTo4p0p62(jet::Database& db)
{
    if (TableExists(db, "Order_Payments")) {
        AddField(db, "Order_Payments", At(DateField("OPayOrdActionDate"), 3));
        int pos = 4;
        for (const char* f : {"OPayNom", "OPayDate", "OPayAmnt", "OPayRef"})
            db.SetOrdinalPosition("Order_Payments", QString::fromLatin1(f), pos++);
        Exec(db, "UPDATE Order_Payments SET OPayOrdActionDate = OPayOrdDate");
        DropField(db, "Order_Payments", "OPayOrdDate");
    }
    if (TableExists(db, "CustomerPaymentsIds"))
        AddField(db, "CustomerPaymentsIds", At(DateField("CPIPayOrdActionDate", "#01/01/1961#"), 11));
    if (!TableExists(db, "Orders")) return;

    AddField(db, "Orders", LongField("OrdInvIDNew"));
    Exec(db, "UPDATE Orders SET OrdInvIDNew = 0");
    // Invoiced lines are relinked to the invoice line that billed them, first
    // within each run of consecutive invoice numbers, then 300 either side.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT Orders.*, Deadstock.DSIDNo, Deadstock.DSStkFlag, Deadstock.DSDesc FROM Orders LEFT JOIN Deadstock ON "
        "Orders.OrdDSID = Deadstock.DSIDNo WHERE Orders.OrdStatus = 5 AND Orders.OrdInvID > 0 ORDER BY Orders.OrdInvID",
        jet::dbOpenDynaset);
    std::vector<InvoicedLine> lines;
    for (; !rs->EOF_(); rs->MoveNext()) {
        InvoicedLine o;
        o.invId = rs->Fields("OrdInvID").Value().ToLong();
        o.naid = rs->Fields("OrdNAID").Value().ToLong();
        o.qty = rs->Fields("OrdQty").Value().ToDouble();
        o.item = rs->Fields("OrdDSID").Value().ToLong();
        o.known = !rs->Fields("DSIDNo").Value().IsNull();
        o.stocked = o.known && rs->Fields("DSStkFlag").Value().ToBool();
        const vb::Variant d = rs->Fields("DSDesc").Value();
        o.desc = d.IsNull() ? QString() : d.ToString();
        lines.push_back(o);
    }
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = start;
        while (end + 1 < lines.size() && lines[end + 1].invId == lines[end].invId + 1) ++end;
        const std::vector<InvoiceLine> window = InvoiceWindow(db, lines[start].invId, lines[end].invId);
        for (size_t i = 0; i <= end; ++i)
            if (i >= start || lines[i].found == -10) lines[i].found = FindInvoiceLine(lines[i], window);
        start = end + 1;
    }
    for (InvoicedLine& o : lines)
        if (o.found == -10) o.found = FindInvoiceLine(o, InvoiceWindow(db, o.invId - 300, o.invId + 300));
    if (!lines.empty()) rs->MoveFirst();
    for (const InvoicedLine& o : lines) {
        rs->Edit();
        rs->Fields("OrdInvIDNew") = vb::Variant(static_cast<std::int32_t>(o.found));
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
    Exec(db, "UPDATE Orders SET OrdInvID = OrdInvIDNew");
    DropField(db, "Orders", "OrdInvIDNew");
}

// 4.0.63: drops Order_Payments
void ConvertTo4p0p63(jet::Database& db)
{
    if (TableExists(db, "Order_Payments")) Exec(db, "DROP TABLE Order_Payments");
}

// 4.3.43: adds Control.CFSOPName, Control.CFSOPParams; updates Control
void ConvertTo4p3p43(jet::Database& db)
{
    AddField(db, "Control", TextField("CFSOPName", 25));
    AddField(db, "Control", TextField("CFSOPParams", 10));
    const QString name = xavora::g->MY_USER_NO.trimmed() == QLatin1String("705") ? QStringLiteral("Dairy &Order Processing")
                                                                                : QStringLiteral("Sales &Order Processing");
    ExecFail(db, "UPDATE Control SET CFSOPName = " + SqlQuote(name) + ", CFSOPParams = '6,0,0'");
}

// 5.0.4: re-creates Control.CFSOPParams; updates Control; deletes rows of Orders
void ConvertTo5p0p4(jet::Database& db)
{
    const QString added = xavora::g->MY_USER_NO.trimmed() == QLatin1String("1247")
                              ? SqlQuote(QStringLiteral(",0,Temperature (\u00B0C)"))
                              : SqlQuote(QStringLiteral(",1,"));
    RecreateField(db, "Control", MemoField("CFSOPParams"), true,
                  QStringLiteral("UPDATE [Control] SET [CFSOPParams] = [CFSOPParamsOld] & ") + added);
    if (TableExists(db, "Orders")) ExecFail(db, "DELETE FROM Orders WHERE OrdDSID = 0");
}

// 3.8.53: updates Control
void ConvertTo3p8p53(jet::Database& db)
{
    const vb::Variant v = Lookup(db, "SELECT CFInvoiceParams FROM Control");
    if (v.IsEmpty()) return;
    QStringList values = v.IsNull() ? QStringList{QString()} : v.ToString().split(QLatin1Char(','));
    while (values.size() < 13) values << QString();
    // The lines area was kept in fifths and a half of an inch; now whole inches.
    values[6] = LayoutNumber(Round(values[6].trimmed().toDouble() / 5.5, 3));
    values[11] = QStringLiteral("0");
    values[12] = QStringLiteral("0");
    Exec(db, "UPDATE Control SET CFInvoiceParams = " + SqlQuote(values.join(QLatin1Char(','))));
}

// 3.9.58: adds PrintedInvoiceLines field; updates PrintedInvoiceLines
void ConvertTo3p9p58(jet::Database& db)
{
    for (const char* name : {"PILShade", "PILBold", "PILUnderline"})
        AddField(db, "PrintedInvoiceLines", YesNoField(QString::fromLatin1(name), false));
    Exec(db, "UPDATE PrintedInvoiceLines SET PILShade = False, PILBold = False, PILUnderline = False");
}

// 4.4.51: updates VatCodes, PrintedInvoice, PrintedInvoiceLines
void ConvertTo4p4p51(jet::Database& db)
{
    // Rates of the "V" codes, and the style of each printed invoice.
    std::map<QString, double> rates;
    jet::RecordsetPtr vat = db.OpenRecordset("SELECT VatCode, VatPerCent FROM VatCodes", jet::dbOpenSnapshot);
    for (; !vat->EOF_(); vat->MoveNext())
        rates[vat->Fields("VatCode").Value().ToString().toUpper()] = vat->Fields("VatPerCent").Value().ToDouble();
    vat->Close();
    std::map<long, long> styles;
    jet::RecordsetPtr pi = db.OpenRecordset("SELECT PIID, PIStyle FROM PrintedInvoice", jet::dbOpenSnapshot);
    for (; !pi->EOF_(); pi->MoveNext()) styles[pi->Fields("PIID").Value().ToLong()] = pi->Fields("PIStyle").Value().ToLong();
    pi->Close();

    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM PrintedInvoiceLines WHERE PILVATRate LIKE 'G*'", jet::dbOpenDynaset);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString code = QStringLiteral("V") + rs->Fields("PILVATRate").Value().ToString().mid(1).toUpper();
        const auto rate = rates.find(code);
        if (rate == rates.end())
            throw vb::Error(3075, QStringLiteral("Update Data"),
                            QStringLiteral("No VAT rate found for the code %1 of a printed invoice line").arg(code));
        const double factor = (100.0 + rate->second) / 100.0;
        double amount = rs->Fields("PILAmount").Value().ToDouble();
        const double unit = rs->Fields("PILUnitVal").Value().ToDouble();
        const double qty = rs->Fields("PILAQty").Value().ToDouble();
        const auto style = styles.find(rs->Fields("PILPIID").Value().ToLong());
        const bool changeAmount = amount != 0;
        if (changeAmount) amount = Round(amount * factor, 2);
        const bool changeUnit = style != styles.end() && style->second == 2 && unit != 0 && std::fabs(amount - unit * qty) > 0.02;
        if (!changeAmount && !changeUnit) continue;
        rs->Edit();
        if (changeAmount) rs->Fields("PILAmount") = vb::Variant(amount);
        if (changeUnit) rs->Fields("PILUnitVal") = vb::Variant(Round(unit * factor, 4));
        rs->Update();
    }
    rs->Close();
}

// 4.4.56: re-creates UlvorDBAddInfo.ZDBADetails; updates Control
void ConvertTo4p4p56(jet::Database& db)
{
    for (const char* f : {"CFInvoiceParams", "CFRemittanceParams", "CFStatementParams"})
        Exec(db, QStringLiteral("UPDATE Control SET %1 = Left(%1, Len(%1) - 1) WHERE Right(%1, 1) = ','").arg(QLatin1String(f)));
    if (TableExists(db, "UlvorDBAddInfo")) RecreateField(db, "UlvorDBAddInfo", NotRequired(TextField("ZDBADetails", 150)), false);
}

// 6.8.52: creates HMRCComms, NVZData, NVZAnimals, NVZMMoves; adds fields to FertAn; drops PREEOY
void ConvertTo6p8p52(jet::Database& db)
{
    if (LookupLong(db, "SELECT COUNT(*) FROM UoM WHERE UCase(UoMCode) = 'CU M'") == 0 &&
        xavora::pf->LockControl(QStringLiteral("UoM Add"), xavora::g->g_strPCID, false, true)) {
        const long no = LookupLong(db, "SELECT CFNextUoMNo FROM Control");
        ExecFail(db, QStringLiteral("INSERT INTO UoM (UoMNo, UoMCode) VALUES (%1, 'cu M')").arg(no));
        ExecFail(db, "UPDATE Control SET CFNextUoMNo = CFNextUoMNo + 1");
        xavora::pf->UnlockControl();
    }

    // Items without an average-price date take the start date of their type.
    std::vector<std::pair<long, QString>> undated;
    jet::RecordsetPtr ds = db.OpenRecordset("SELECT DSIDNo, DSIDType, DSAvPDate FROM Deadstock", jet::dbOpenSnapshot);
    for (; !ds->EOF_(); ds->MoveNext()) {
        const vb::Variant d = ds->Fields("DSAvPDate").Value();
        if (!d.IsNull() && std::floor(d.ToDouble()) == 0)
            undated.push_back({ds->Fields("DSIDNo").Value().ToLong(), ds->Fields("DSIDType").Value().ToString()});
    }
    ds->Close();
    for (const auto& [id, type] : undated)
        ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSAvPDate = %1 WHERE DSIDNo = %2")
                     .arg(ulvshared::SqlDate(AveragePriceStartDate(db, type))).arg(id));

    xavora::g->c_DataDefinition->Create_TblDef_HMRCComms(db);
    if (TableExists(db, "PREEOY")) {
        struct Eoy { long year; int status; QString correlation; };
        std::vector<Eoy> rows;
        jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM PREEOY", jet::dbOpenSnapshot);
        const auto flag = [&rs](const char* f) { const vb::Variant v = rs->Fields(f).Value(); return !v.IsNull() && v.ToBool(); };
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int status = flag("PRYTidyEnd") ? 3 : flag("PRYAccepted") ? 2 : flag("PRYSubmitStart") ? 1 : 0;
            const vb::Variant c = rs->Fields("PRYCorrelationID").Value();
            rows.push_back({rs->Fields("PRYPayrollYear").Value().ToLong(), status, c.IsNull() ? QString() : c.ToString()});
        }
        rs->Close();
        for (const Eoy& e : rows)
            ExecFail(db, QStringLiteral("INSERT INTO HMRCComms (HCType, HCPayrollYear, HCStatus, HCCorrelationID, HCIRMarkOut, "
                                    "HCIRMarkConfirm) VALUES (2, %1, %2, %3, '', '')")
                         .arg(e.year).arg(e.status).arg(SqlQuote(e.correlation)));
        ExecFail(db, "DROP TABLE PREEOY");
    }

    // A breed code already on file is kept as it is rather than stopping the
    // conversion.  Breeds are keyed by code and animal type since 2.2.1.
    const struct { const char* code; const char* desc; const char* nmr; } breeds[] = {
        {"BRA", "Broaunbieh", "29"}, {"EA", "European Angus", "29"}, {"MZB", "Miniature Zebru", "29"},
        {"SHB", "Shorthorn Beef", "38"}, {"SHD", "Shorthorn Dairy", "2"}, {"VOS", "Vosgienne Vosges", "29"}};
    for (const auto& b : breeds) {
        const QString code = QString::fromLatin1(b.code);
        if (LookupLong(db, "SELECT COUNT(*) FROM Breed WHERE BrdCode = " + SqlQuote(code) + " AND BrdLiveType = 'B'") >
            0)
            continue;
        ExecFail(db,
                 QStringLiteral(
                     "INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType, BrdNMREqu, BrdEngEqu, BrdScoEqu, BrdWelEqu, "
                     "BrdIreEqu) VALUES (%1, %2, 'B', %3, '', '', '', %1)")
                     .arg(SqlQuote(code), SqlQuote(QString::fromLatin1(b.desc)), SqlQuote(QString::fromLatin1(b.nmr))));
    }
    for (const auto& [code, irish] : {std::pair{"WA", "WAG"}, std::pair{"SP", "SPK"}, std::pair{"AR", "AR"}})
        ExecFail(db, QStringLiteral("UPDATE Breed SET BrdIreEqu = '%2' WHERE BrdCode = '%1'")
                         .arg(QLatin1String(code), QLatin1String(irish)));

    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMFRDue1"), QStringLiteral("999"));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMFRDue2"), QStringLiteral("20"));
    xavora::g->c_DataDefinition->Create_TblDef_NVZData(db);
    xavora::g->c_DataDefinition->Create_TblDef_NVZAnimals(db);
    xavora::g->c_DataDefinition->Create_TblDef_NVZMMoves(db);
    AddField(db, "FertAn", IntegerField("FAOrganicManure"));
    AddField(db, "FertAn", TextField("FAClass", 2));
    ExecFail(db, "UPDATE FertAn SET FAOrganicManure = 0, FAClass = ''");
}

// 6.9.2: creates VATReturns; adds fields to HMRCComms; drops fields of HMRCComms, PRControl, Control
void ConvertTo6p9p2(jet::Database& db)
{
    xavora::g->c_DataDefinition->Create_TblDef_VATReturns(db);
    DropField(db, "HMRCComms", "HCIRMarkOut");
    DropField(db, "HMRCComms", "HCIRMarkConfirm");
    AddField(db, "HMRCComms", MemoField("HCXMLOut"));
    AddField(db, "HMRCComms", MemoField("HCXMLResponse"));
    ExecFail(db, "UPDATE HMRCComms SET HCXMLOut = '', HCXMLResponse = ''");
    // The online credentials move into named parameters, kept only in
    // scrambled form; the values are never written anywhere else.  A field
    // that cannot be read stops the step before any field is dropped.
    const auto move = [](const QString& param, const vb::Variant& value) {
        const QString clear = value.IsNull() || value.IsEmpty() ? QString() : value.ToString();
        xavora::pf->Add_Amend_Parameter_Field(param, clear.trimmed().isEmpty() ? QString() : xavora::pf->HASH(clear), true);
    };
    move(QStringLiteral("GGSenderIDPAYE"), Lookup(db, "SELECT PRCFFBISenderID FROM PRControl"));
    move(QStringLiteral("GGPwdPAYE"), Lookup(db, "SELECT PRCFFBIAuthenticationValue FROM PRControl"));
    DropField(db, "PRControl", "PRCFFBISenderID");
    DropField(db, "PRControl", "PRCFFBIAuthenticationValue");
    move(QStringLiteral("CTSSenderID"), Lookup(db, "SELECT CFCTSUser FROM Control"));
    move(QStringLiteral("CTSPwd"), Lookup(db, "SELECT CFCTSPWD FROM Control"));
    DropField(db, "Control", "CFCTSUser");
    DropField(db, "Control", "CFCTSPWD");
}

XAV_CONVERSION_STEP("3.2.50", [](jet::Database& db, bool) { ConvertTo3p2p50(db); })
XAV_CONVERSION_STEP("3.2.51", [](jet::Database& db, bool) { ConvertTo3p2p51(db); })
XAV_CONVERSION_STEP("3.2.62", [](jet::Database& db, bool) { ConvertTo3p2p62(db); })
XAV_CONVERSION_STEP("3.3.29", [](jet::Database& db, bool) { ConvertTo3p3p29(db); })
XAV_CONVERSION_STEP("3.3.30", [](jet::Database& db, bool) { ConvertTo3p3p30(db); })
XAV_CONVERSION_STEP("3.3.31", [](jet::Database& db, bool) { ConvertTo3p3p31(db); })
XAV_CONVERSION_STEP("3.3.63", [](jet::Database& db, bool) { ConvertTo3p3p63(db); })
XAV_CONVERSION_STEP("4.0.62", [](jet::Database& db, bool) { ConvertTo4p0p62(db); })
XAV_CONVERSION_STEP("4.0.63", [](jet::Database& db, bool) { ConvertTo4p0p63(db); })
XAV_CONVERSION_STEP("4.3.43", [](jet::Database& db, bool) { ConvertTo4p3p43(db); })
XAV_CONVERSION_STEP("5.0.4", [](jet::Database& db, bool) { ConvertTo5p0p4(db); })
XAV_CONVERSION_STEP("3.8.53", [](jet::Database& db, bool) { ConvertTo3p8p53(db); })
XAV_CONVERSION_STEP("3.9.58", [](jet::Database& db, bool) { ConvertTo3p9p58(db); })
XAV_CONVERSION_STEP("4.4.51", [](jet::Database& db, bool) { ConvertTo4p4p51(db); })
XAV_CONVERSION_STEP("4.4.56", [](jet::Database& db, bool) { ConvertTo4p4p56(db); })
XAV_CONVERSION_STEP("6.8.52", [](jet::Database& db, bool) { ConvertTo6p8p52(db); })
XAV_CONVERSION_STEP("6.9.2", [](jet::Database& db, bool) { ConvertTo6p9p2(db); })

} // namespace Update_DataSet
