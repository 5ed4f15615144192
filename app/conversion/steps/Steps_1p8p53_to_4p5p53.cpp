// Conversion steps of data versions 1.8.53 to 4.5.53, and the field-area
// decoding of the driver's step to 0.4.3.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <cstring>

namespace Update_DataSet {

using namespace p4;
using jet::JetType;
using ulvshared::SqlQuote;

namespace {

struct NewTableField {
    const char* name;
    JetType type;
    int size;
    bool required;
    const char* defaultValue;   // nullptr: none
    bool autoIncrement = false;
};

// A local table with the fields in order (ordinal positions from firstOrdinal,
// or append order when firstOrdinal is negative); the caller adds indexes.
jet::TableDefPtr BuildTable(const QString& name, std::initializer_list<NewTableField> fields, int firstOrdinal = -1)
{
    jet::TableDefPtr td = Db().CreateTableDef(name);
    int ordinal = firstOrdinal;
    for (const NewTableField& f : fields) {
        const bool isText = f.type == JetType::Text || f.type == JetType::Memo;
        jet::FieldPtr fld = td->CreateField(QString::fromLatin1(f.name), f.type, f.type == JetType::Text ? f.size : 0);
        long attrs = isText ? jet::dbVariableField : jet::dbFixedField;
        if (f.autoIncrement) attrs |= jet::dbAutoIncrField;
        fld->SetAttributes(attrs);
        if (f.defaultValue) fld->SetDefaultValue(QString::fromLatin1(f.defaultValue));
        fld->SetRequired(f.required);
        if (isText) fld->SetAllowZeroLength(true);
        if (firstOrdinal >= 0) fld->SetOrdinalPosition(ordinal++);
        td->Fields().Append(fld);
    }
    return td;
}

void AddTableIndex(jet::DaoTableDef& td, const QString& name, const QStringList& fields, bool primary, bool unique,
                   bool required)
{
    jet::IndexPtr ix = td.CreateIndex(name);
    ix->SetPrimary(primary);
    ix->SetUnique(unique);
    ix->SetRequired(required);
    for (const QString& f : fields) ix->Fields().Append(ix->CreateField(f));
    td.Indexes().Append(ix);
}

QString ControlText(const QString& field)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    QString v;
    bool found = false;
    if (!rs->EOF_()) {
        v = vb::NzStr(rs->Fields(field).Value());
        found = true;
    }
    rs->Close();
    (void)found;
    return v;
}

// The area permission string with the digits of positions 8 to 10.
QString WidenPermissions(const QString& s)
{
    QString digits = QStringLiteral("00");
    if (xavora::g->g_intLMLevel < 1 && xavora::pf->TranslateParamString(s, 1) > 0) {
        if (xavora::g->g_blnCD) digits = QStringLiteral("10");
        else if (xavora::g->g_blnOrderProcessing) digits = QStringLiteral("01");
    }
    return (s.left(7) + digits + QStringLiteral("0")).trimmed();
}

} // namespace

float ConvertTo0p4p3(const QString& strIn)
{
    const QString four = (strIn + QStringLiteral("    ")).left(4);
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) {
        const QChar ch = four.at(i);
        const QByteArray b = vb::ToCp1252(QString(ch));
        if (b.size() != 1 || (b.at(0) == '?' && ch != QLatin1Char('?')))
            vb::Raise(6, QStringLiteral("ConvertTo0p4p3"));
        bytes[i] = static_cast<unsigned char>(b.at(0));
    }
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    return f;
}

void ConvertTo1p8p53()
{
    jet::Database& db = Db();
    jet::TableDefPtr milkAn = BuildTable(QStringLiteral("MilkAn"),
        {{"MAID", JetType::Long, 0, true, "0", true},
         {"MALSID", JetType::Long, 0, true, "0"},
         {"MADate", JetType::Date, 0, true, "#1/1/1961#"},
         {"MAQty1", JetType::Single, 0, true, "0"},
         {"MAQty2", JetType::Single, 0, true, "0"},
         {"MAQty3", JetType::Single, 0, true, "0"},
         {"MAFat", JetType::Single, 0, true, "0"},
         {"MAProtein", JetType::Single, 0, true, "0"},
         {"MACellCount", JetType::Single, 0, true, "0"},
         {"MATBC", JetType::Text, 5, true, "\"\""}});
    AddTableIndex(*milkAn, QStringLiteral("PrimaryKey"), {QStringLiteral("MAID")}, true, true, true);
    AddTableIndex(*milkAn, QStringLiteral("MAIndex"), {QStringLiteral("MALSID"), QStringLiteral("MADate")}, false, true, true);
    db.TableDefs().Append(milkAn);
    db.TableDefs().Refresh();

    jet::TableDefPtr price = BuildTable(QStringLiteral("MilkPrice"),
        {{"MPID", JetType::Long, 0, true, "0", true},
         {"MPDate", JetType::Date, 0, true, "#1/1/1961#"},
         {"MPPrice", JetType::Single, 0, true, "0"},
         {"MPFat", JetType::Single, 0, true, "0"},
         {"MPProt", JetType::Single, 0, true, "0"},
         {"MPTP", JetType::Single, 0, true, "0"},
         {"MPSA", JetType::Single, 0, true, "0"},
         {"MPTBC", JetType::Single, 0, true, "0"}});
    AddTableIndex(*price, QStringLiteral("PrimaryKey"), {QStringLiteral("MPID")}, true, true, true);
    db.TableDefs().Append(price);
    db.TableDefs().Refresh();
}

void ConvertTo1p8p62()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFFertReportDefaultDays"), {.type = JetType::Memo});
    Db().TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Control SET CFFertReportDefaultDays = ''"), false);
}

void ConvertTo2p2p15() {}

void ConvertTo2p4p2()
{
    jet::Database& db = Db();
    jet::TableDefPtr td = BuildTable(QStringLiteral("Movements"),
        {{"MoveID", JetType::Long, 0, false, nullptr, true},
         {"MoveLSIDType", JetType::Text, 2, true, "\"\""},
         {"MoveLSID", JetType::Long, 0, true, "0"},
         {"MoveType", JetType::Text, 1, true, "\"\""},
         {"MoveSubType", JetType::Text, 1, true, "\"\""},
         {"MoveDate", JetType::Date, 0, true, "#1/1/1961#"},
         {"MoveOperator", JetType::Single, 0, true, "0"},
         {"MoveEMailFlag", JetType::Long, 0, true, "0"},
         {"MoveDesc", JetType::Text, 30, true, "\"\""},
         {"MoveSource", JetType::Long, 0, true, "0"},
         {"MoveDestination", JetType::Long, 0, true, "0"},
         {"MoveDocNo", JetType::Text, 15, true, "\"\""},
         {"MoveInvID", JetType::Long, 0, true, "0"},
         {"MoveQty", JetType::Single, 0, true, "1"},
         {"MoveTrans", JetType::Text, 30, true, "\"\""},
         {"MoveIDMark", JetType::Text, 30, true, "\"\""},
         {"MovePrevID", JetType::Long, 0, true, "0"},
         {"MoveIDType", JetType::Text, 2, true, "\"\""},
         {"MoveLastType", JetType::Text, 2, true, "\"\""}},
        0);
    AddTableIndex(*td, QStringLiteral("PrimaryKey"), {QStringLiteral("MoveID")}, true, true, true);
    AddTableIndex(*td, QStringLiteral("MoveLSID"), {QStringLiteral("MoveLSID")}, false, false, false);
    AddTableIndex(*td, QStringLiteral("MoveLSIDType"), {QStringLiteral("MoveLSIDType")}, false, false, false);
    AddTableIndex(*td, QStringLiteral("MoveType"), {QStringLiteral("MoveType")}, false, false, false);
    db.TableDefs().Append(td);

    Exec(QStringLiteral(
             "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveOperator, "
             "MoveEMailFlag, MoveDesc, MoveSource, MoveDestination, MoveDocNo, MoveInvID, MoveQty, MoveTrans, "
             "MoveIDMark) SELECT UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseDesc, "
             "IIf(UseType = 'M', UseDSID, 0), UseNAID, UseBatchNo, UseDSLoc, UseLSSize, UseTrans, UseIDMark "
             "FROM Usage WHERE UseType LIKE '[MR]'"),
         false);
    Services().RebuildGroupMovesFromMovements(0);
    Exec(QStringLiteral("DELETE * FROM Usage WHERE UseType LIKE '[MR]' "), false);
}

void ConvertTo2p5p3()
{
    jet::Database& db = Db();
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Livestock"));
    td->Fields(QStringLiteral("LSEarTag")).SetName(QStringLiteral("LSEarTagOld"));
    AddField(QStringLiteral("Livestock"), QStringLiteral("LSEarTag"), {.type = JetType::Text, .size = 18, .ordinal = 3});
    db.TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Livestock SET LSEarTag = LSEarTagOld"), false);
    Exec(QStringLiteral("ALTER TABLE Livestock DROP CONSTRAINT LSEarTag"), false);
    DeleteField(QStringLiteral("Livestock"), QStringLiteral("LSEarTagOld"));
    AddIndex(QStringLiteral("Livestock"), QStringLiteral("LSEarTag"), {QStringLiteral("LSEarTag")}, false, true, false);
    db.TableDefs().Refresh();
}

void ConvertTo2p8p53()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFQuotaType"), {.type = JetType::Long});
    Db().TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Control SET CFQuotaType = 0"), false);
}

void ConvertTo2p9p0()
{
    const QString c = QStringLiteral("Control");
    AddField(c, QStringLiteral("CFQuota2Litres"), {.type = JetType::Long});
    AddField(c, QStringLiteral("CFQuota2Fat"), {.type = JetType::Single});
    AddField(c, QStringLiteral("CFQuota3Litres"), {.type = JetType::Long});
    AddField(c, QStringLiteral("CFQuota3Fat"), {.type = JetType::Single});
    AddField(c, QStringLiteral("CFQuota4Litres"), {.type = JetType::Long});
    AddField(c, QStringLiteral("CFQuota4Fat"), {.type = JetType::Single});
    Exec(QStringLiteral("UPDATE Control SET CFQuota2Litres = 0, CFQuota2Fat = 0, CFQuota3Litres = 0, "
                        "CFQuota3Fat = 0, CFQuota4Litres = 0, CFQuota4Fat = 0"),
         false);
}

void ConvertTo2p9p3() {}

void ConvertTo2p9p4()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFDataType"), {.type = JetType::Text, .size = 10});
    AddField(QStringLiteral("Control"), QStringLiteral("CFMaxInvLines"), {.type = JetType::Long});
    Db().TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Control SET CFDataType = '', CFMaxInvLines = 0"), false);
}

void ConvertTo2p9p55()
{
    if (TableExists(QStringLiteral("CustomerInvoiceIds")))
        Exec(QStringLiteral("DROP TABLE CustomerInvoiceIds"), false);
    Exec(QStringLiteral("UPDATE Invoice SET InvRef = Trim(InvRef), InvNom = Trim(InvNom), InvCC = Trim(InvCC), "
                        "InvDesc = Trim(InvDesc)"),
         false);
    RecreateField(QStringLiteral("Customers"), QStringLiteral("NAEMailAdd"),
                  {.type = JetType::Text, .size = 45, .ordinal = 17}, {}, false);
}

void ConvertTo2p9p58()
{
    if (xavora::g->g_strHomeCountry != QLatin1String("I")) {
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT * FROM Livestock WHERE LSDeleteInd <> 'R' AND (LSBreed = 'FR' or LSBreed = 'FRX')"),
            jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            forms::MsgBoxCenterOnForm(
                nullptr,
                QStringLiteral("Orvex has detected some animals with a breed of Friesian / Friesian Cross,\r"
                               "BCMS require these animals to be shown as Holstein or British Friesian.\r\r"
                               "Orvex will automatically convert your Friesians to Holstein Friesians."),
                forms::vbInformation | forms::vbOKOnly, xavora::g->g_strProgName);
        }
        rs->Close();
        Exec(QStringLiteral("UPDATE Livestock SET LSBreed = 'HF' WHERE LSBreed = 'FR'"));
        Exec(QStringLiteral("UPDATE Livestock SET LSBreed = 'HFX' WHERE LSBreed = 'FRX'"));
    }
    Exec(QStringLiteral("DELETE FROM BREED WHERE BrdCode = 'FR' OR BrdCode = 'FRX'"));
}

void ConvertTo3p1p8()
{
    if (TableExists(QStringLiteral("QUOTA"))) AddQuotaFeedFields(Db());
}

void ConvertTo3p2p52()
{
    jet::Database& db = Db();
    AddField(QStringLiteral("Livestock"), QStringLiteral("LSHealthInd"), {.type = JetType::Text, .size = 7});
    RecreateField(QStringLiteral("Livestock"), QStringLiteral("LSDepType"), {.type = JetType::Text, .size = 6},
                  QStringLiteral("UPDATE Livestock SET LSDepType = LSDepTypeOld, LSHealthInd = ''"), false);
    Exec(QStringLiteral("DELETE FROM Deadstock WHERE DSFixed = 'H' AND DSLTypeUse = 'S'"), false);

    const QString c = QStringLiteral("Control");
    AddField(c, QStringLiteral("CFOrderStatusText"), {.type = JetType::Memo});
    AddField(c, QStringLiteral("CFOrderStatusDefaultRange"), {.type = JetType::Memo});
    AddField(c, QStringLiteral("CFOrderStatusOther"), {.type = JetType::Memo});
    Exec(QStringLiteral("UPDATE Control SET CFOrderStatusText = 'Quote,Quote,Accepted,Accepted Quote,In Picking,"
                        "Pick Sheet,Delivered,Delivery Note', CFOrderStatusDefaultRange = '-6,-1,-12,-1,-1,0,-1,0,"
                        "-1000,-1', CFOrderStatusOther = '-1,1,1,-1,2,2,0,2,2,0,3,3,-1,4,4'"),
         false);

    if (TableExists(QStringLiteral("QUOTA"))) {
        const QString q = QStringLiteral("Quota");
        AddField(q, QStringLiteral("QMC4TConsumed"), {.type = JetType::Single, .ordinal = 21});
        AddField(q, QStringLiteral("QMC4KgMConsumed"), {.type = JetType::Single, .ordinal = 31});
        AddField(q, QStringLiteral("QMC4KgDConsumed"), {.type = JetType::Single, .ordinal = 32});
        jet::TableDefPtr td = db.TableDefs(q);
        td->Fields(QStringLiteral("QMF1KgMConsumed")).SetOrdinalPosition(33);
        td->Fields(QStringLiteral("QMF1KgDConsumed")).SetOrdinalPosition(34);
        td->Fields(QStringLiteral("QMF2KgMConsumed")).SetOrdinalPosition(35);
        td->Fields(QStringLiteral("QMF2KgDConsumed")).SetOrdinalPosition(36);
        AddField(q, QStringLiteral("QMC4Cost"), {.type = JetType::Currency, .ordinal = 40});
        Exec(QStringLiteral("UPDATE Quota SET QMC4TConsumed = QMF3TConsumed"), false);
        Exec(QStringLiteral("UPDATE Quota SET QMC4KgMConsumed = QMF3KgMConsumed"), false);
        Exec(QStringLiteral("UPDATE Quota SET QMC4KgDConsumed = QMF3KgDConsumed"), false);
        Exec(QStringLiteral("UPDATE Quota SET QMC4Cost = QMF3Cost"), false);
        for (const char* f : {"QMF3TConsumed", "QMF3KgMConsumed", "QMF3KgDConsumed", "QMF3Cost"})
            DeleteField(q, QString::fromLatin1(f));
    }

    if (TableExists(QStringLiteral("Orders"))) {
        db.TableDefs(QStringLiteral("Orders"))->Fields(QStringLiteral("OrdCustomDate")).SetName(QStringLiteral("OrdActionDate"));
        AddField(QStringLiteral("Orders"), QStringLiteral("OrdVATRate"), {.type = JetType::Text, .size = 2});
        AddField(QStringLiteral("Orders"), QStringLiteral("OrdComment"), {.type = JetType::Text, .size = 60});
        Exec(QStringLiteral("UPDATE Orders SET OrdVATRate = '', OrdComment = ''"), false);
    }

    jet::TableDefPtr alt = BuildTable(QStringLiteral("Alterations"),
        {{"AltDate", JetType::Date, 0, true, "#1/1/1961#"},
         {"AltInitial", JetType::Text, 4, true, "\"\""},
         {"AltAction", JetType::Memo, 0, true, "\"\""}},
        1);
    db.TableDefs().Append(alt);
    db.TableDefs().Refresh();
}

void ConvertTo3p3p24()
{
    Exec(QStringLiteral("UPDATE Customers LEFT JOIN StockLocGroup ON (StockLocGroup.SLGType = 'X2') = "
                        "(Customers.NAID = Customers.NAID) SET Customers.NAGroup = StockLocGroup.SLGNo"),
         false);
}

void ConvertTo3p3p33()
{
    jet::Database& db = Db();
    jet::RecordsetPtr ctl = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    ctl->MoveFirst();
    std::int32_t next = vb::CLng(ctl->Fields(QStringLiteral("CFNextSLGNo")).Value());
    jet::RecordsetPtr groups;
    QString type = QStringLiteral("ZR");
    xavora::pf->LoadLSGroups(groups, type);
    for (const char* name : {"Contracting", "Retail"}) {
        if (!xavora::DAO_ADO->AlignDAORS(groups, QString::fromLatin1(name), QStringLiteral("SLGDesc"))) {
            Exec(QStringLiteral("INSERT INTO StockLocGroup VALUES('ZR', %1, %2, 0, False, '', '')")
                     .arg(next)
                     .arg(SqlQuote(QString::fromLatin1(name))),
                 false);
            ++next;
        }
    }
    ctl->Edit();
    ctl->Fields(QStringLiteral("CFNextSLGNo")).SetValue(next);
    ctl->Update();
    ctl->Close();
    if (groups) groups->Close();

    Exec(QStringLiteral("ALTER TABLE Customers DROP CONSTRAINT RecType"), false);
    AddField(QStringLiteral("Customers"), QStringLiteral("NADiscount"), {.type = JetType::Single});
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Customers"));
    jet::Field& old = td->Fields(QStringLiteral("NARecType"));
    const int pos = old.OrdinalPosition();
    old.SetName(QStringLiteral("NARecTypeOld"));
    AddField(QStringLiteral("Customers"), QStringLiteral("NARecType"),
             {.type = JetType::Text, .size = 10, .ordinal = pos, .defaultValue = QStringLiteral("\"B\"")});
    AddIndex(QStringLiteral("Customers"), QStringLiteral("RecType"), {QStringLiteral("NARecType")}, false, false, false);
    Exec(QStringLiteral("UPDATE Customers SET NADiscount = 0, NARecType = NARecTypeOld"), false);
    DeleteField(QStringLiteral("Customers"), QStringLiteral("NARecTypeOld"));

    AddField(QStringLiteral("Control"), QStringLiteral("CFCDName"), {.type = JetType::Text, .size = 25});
    Exec(QStringLiteral("UPDATE Control SET CFViewModes = '0,0,-1', CFOrderStatusText = 'Quoted|&Quotation|Confirmed|"
                        "&Order Confirmation|Started|Job Started &Notice|Completed|&Completion Note', "
                        "CFOrderStatusDefaultRange = '-2|0|-7|0|-7|0|-7|0|-12|0', "
                        "CFOrderStatusOther = '-1|1|1|-1|1|2|0|2|2|0|3|3|-1|4|4', "
                        "CFCDName = 'C&ontractor''s Diary'"),
         false);
}

void ConvertTo3p4p55()
{
    for (const char* t : {"POCKET_BOV_IN_MAIN", "POCKET_FM_IN_MAIN"}) {
        const QString table = QString::fromLatin1(t);
        if (!TableExists(table)) continue;
        AddField(table, QStringLiteral("MilkRec1"), {.type = JetType::Text, .size = 10, .ordinal = 14});
        AddField(table, QStringLiteral("MilkRec2"), {.type = JetType::Text, .size = 10, .ordinal = 15});
        AddField(table, QStringLiteral("MilkRec3"), {.type = JetType::Text, .size = 10, .ordinal = 16});
        AddField(table, QStringLiteral("Weighing"), {.type = JetType::Boolean, .ordinal = 17});
    }
    const struct { const char* code; const char* desc; } breeds[] = {
        {"BEL", "Beefalo"}, {"BRO", "Baltata Romaneasca"}, {"GAY", "Gayal"},
        {"WA", "Wagyu"},    {"WAX", "Wagyu Cross"},        {"YK", "Yak"},
    };
    for (const auto& b : breeds) {
        const QString code = QString::fromLatin1(b.code);
        InsertBreed(code, QString::fromLatin1(b.desc), QStringLiteral("B"), 29, code, code, code, QString());
    }
}

void ConvertTo3p6p1()
{
    InsertBreed(QStringLiteral("FR"), QStringLiteral("Friesian"), QStringLiteral("B"), 1, {}, {}, {}, QStringLiteral("FR"));
}

void ConvertTo3p6p3()
{
    RecreateField(QStringLiteral("Movements"), QStringLiteral("MoveDocNo"),
                  {.type = JetType::Text, .size = 18, .ordinal = 11}, {}, false);
}

void ConvertTo3p6p5()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFMM_Params"), {.type = JetType::Memo});
    Exec(QStringLiteral("UPDATE Control SET CFMM_Params = 'M,T'"), false);
}

void ConvertTo3p7p55()
{
    Exec(QStringLiteral("ALTER TABLE Control DROP COLUMN CFLastYE "));
    Exec(QStringLiteral("ALTER TABLE Control DROP COLUMN CFPreviousYEDates "));
    Db().TableDefs().Refresh();
}

void ConvertTo3p8p3()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFFertIndParams"), {.type = JetType::Memo});
    Exec(QStringLiteral("UPDATE Control SET CFFertIndParams = ''"), false);
}

void ConvertTo3p8p50()
{
    const QString c = QStringLiteral("Control");
    AddField(c, QStringLiteral("CFUseDataParams"), {.type = JetType::Boolean});
    AddField(c, QStringLiteral("CFDataParameters"), {.type = JetType::Text, .size = 10});
    AddField(c, QStringLiteral("CFLabelParams"), {.type = JetType::Memo});
    Exec(QStringLiteral("UPDATE Control SET CFUseDataParams = False, CFDataParameters = '', "
                        "CFLabelParams = '1.5,2.5,0.25,2.625,3,0.625,1.5,7,0,0'"),
         false);

    RecreateField(QStringLiteral("Logins"), QStringLiteral("LOPermissions"), {.type = JetType::Text, .size = 10},
                  QStringLiteral("UPDATE Logins SET LOPermissions = left(LOPermissionsOld,6) & mid(LOPermissionsOld,23,1) "),
                  false);

    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM Logins"), jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        const QString before = vb::NzStr(rs->Fields(QStringLiteral("LOPermissions")).Value());
        QString after = before;
        // A shorter string has fewer positions to compare.
        for (int i = 0; i < 7 && i < after.size(); ++i)
            if (after.at(i).isDigit() && after.at(i).digitValue() > 1) after[i] = QLatin1Char('1');
        if (after != before) {
            rs->Edit();
            rs->Fields(QStringLiteral("LOPermissions")).SetValue(after);
            rs->Update();
        }
        rs->MoveNext();
    }
    rs->Close();
}

void ConvertTo3p8p52()
{
    DeleteField(QStringLiteral("Control"), QStringLiteral("CFUseDataParams"));
    AddField(QStringLiteral("Control"), QStringLiteral("CFSetup"), {.type = JetType::Boolean});
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = %1 ").arg(xavora::g->g_lngHomeNAID), jet::dbOpenSnapshot);
    const bool setUp = !rs->EOF_() && vb::NzStr(rs->Fields(QStringLiteral("NAName")).Value()) != QLatin1String("Your Name");
    rs->Close();
    Exec(QStringLiteral("UPDATE Control SET CFSetup = %1").arg(setUp ? QStringLiteral("True") : QStringLiteral("False")),
         false);
}

void ConvertTo3p9p53()
{
    Exec(QStringLiteral("UPDATE Breed Set BrdNMREqu = 0 WHERE BrdCode = 'FR'"));
}

void ConvertTo4p0p50()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFPredictDue"), {.type = JetType::Memo});
    Db().TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Control SET CFPredictDue = '0,0,0,0,0'"), false);
}

void ConvertTo4p0p52()
{
    const bool accounts = xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, 1) > 1;
    Exec(QStringLiteral("UPDATE Control SET CFScheduleParams = left(CFScheduleParams,4) & %1 & mid(CFScheduleParams,4)")
             .arg(accounts ? QStringLiteral("left(CFScheduleParams,1)") : QStringLiteral("0")),
         false);
    jet::Database& db = Db();
    db.TableDefs(QStringLiteral("NominalCodes"))->Fields(QStringLiteral("NomDepType")).SetDefaultValue(QStringLiteral("\"NO\""));
    db.TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE NominalCodes SET NomDepType = 'NO'"), false);
}

void ConvertTo4p0p53()
{
    AddField(QStringLiteral("LSAddInfo"), QStringLiteral("LSAPV"), {.type = JetType::Long});
    Db().TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE LSAddInfo SET LSAPV = 0"), false);
}

void ConvertTo4p2p50()
{
    if (!TableExists(QStringLiteral("Quota"))) return;
    QStringList set;
    for (const char* f : {"QMActualProtein", "QMQuotaProtein"}) {
        const QString name = QString::fromLatin1(f);
        if (FieldExists(QStringLiteral("Quota"), name)) continue;
        AddField(QStringLiteral("Quota"), name, {.type = JetType::Single});
        set << name + QStringLiteral(" = 0");
    }
    if (!set.isEmpty()) Exec(QStringLiteral("UPDATE Quota SET ") + set.join(QStringLiteral(", ")));
}

void ConvertTo4p2p51()
{
    Services().RebuildFosterDams(0);
    AddField(QStringLiteral("Control"), QStringLiteral("CFMRecDefault"), {.type = JetType::Text, .size = 10, .ordinal = kAtCount});
    Exec(QStringLiteral("UPDATE Control SET CFMRecDefault = '2,-1,-1,0'"));
    AddField(QStringLiteral("MilkAn"), QStringLiteral("MASampleID"), {.type = JetType::Text, .size = 10, .ordinal = kAtCount});
    Exec(QStringLiteral("UPDATE MilkAn SET MASampleID = ''"));
}

void ConvertTo4p2p55() {}

void ConvertTo4p3p72()
{
    RecreateField(QStringLiteral("Customers"), QStringLiteral("NABankName"),
                  {.type = JetType::Text, .size = 30, .required = false});
}

void ConvertTo4p3p74()
{
    jet::Database& db = Db();
    jet::RecordsetPtr ctl = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!ctl->EOF_()) {
        const QString v = vb::NzStr(ctl->Fields(QStringLiteral("CFDataParameters")).Value());
        if (!v.isEmpty()) {
            ctl->Edit();
            ctl->Fields(QStringLiteral("CFDataParameters")).SetValue(WidenPermissions(v));
            ctl->Update();
        }
    }
    ctl->Close();
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Logins"), jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        const QString v = vb::NzStr(rs->Fields(QStringLiteral("LOPermissions")).Value());
        rs->Edit();
        rs->Fields(QStringLiteral("LOPermissions")).SetValue(WidenPermissions(v));
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

void ConvertTo4p3p102()
{
    jet::TableDefPtr td = Db().TableDefs(QStringLiteral("Control"));
    const int pos = td->Fields(QStringLiteral("CFDocHeader")).OrdinalPosition() + 1;
    AddField(QStringLiteral("Control"), QStringLiteral("CFDocFooter"), {.type = JetType::Memo, .ordinal = pos});
    Db().TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Control SET CFDocFooter = '' "), false);
}

void ConvertTo4p3p107()
{
    Exec(QStringLiteral("UPDATE Control SET CFInvoiceParams = CFInvoiceParams & ',9.9', "
                        "CFRemittanceParams = CFRemittanceParams & ',-1', "
                        "CFStatementParams = CFStatementParams & ',9.9'"),
         false);
    jet::Database& db = Db();
    const QString t = QStringLiteral("Customers");
    const struct { const char* name; int size; } fields[] = {
        {"NAWorkTel", 20}, {"NAHomeTel", 20}, {"NAMobileTel", 20}, {"NAFaxTel", 20}, {"NACounty", 25}};
    for (const auto& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        jet::Field& old = db.TableDefs(t)->Fields(name);
        const int pos = old.OrdinalPosition();
        old.SetName(name + QStringLiteral("Old"));
        AddField(t, name, {.type = JetType::Text, .size = f.size, .ordinal = pos, .required = false});
    }
    db.TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE Customers SET NAHomeTel = NAHomeTelOld, NAWorkTel = NAWorkTelOld, "
                        "NAMobileTel = NAMobileTelOld, NAFaxTel = NAFaxTelOld, NACounty = NACountyOld "),
         false);
    for (const auto& f : fields) DeleteField(t, QString::fromLatin1(f.name) + QStringLiteral("Old"));
    db.TableDefs().Refresh();
}

void ConvertTo4p4p52()
{
    xavora::g->g_dicFertDefDays->RemoveAll();
    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (rs->EOF_()) { rs->Close(); return; }
    const QString v = vb::NzStr(rs->Fields(QStringLiteral("CFFertReportDefaultDays")).Value()).trimmed();
    if (v.isEmpty()) { rs->Close(); return; }
    const QStringList items = v.split(QLatin1Char(','));
    auto whole = [](const QString& s) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok) vb::Raise(13, QStringLiteral("ConvertTo4p4p52"));
        return n;
    };
    QStringList out;
    std::vector<std::pair<int, int>> slotPairs(11, {0, 0});
    for (int i = 1; i <= 10; ++i) {
        std::pair<int, int> pair{0, 0};
        if (i <= items.size()) {
            const QStringList ft = items.at(i - 1).split(QLatin1Char(':'));
            if (ft.size() < 2) vb::Raise(9, QStringLiteral("ConvertTo4p4p52"));
            pair = {whole(ft.at(0)), whole(ft.at(1))};
            if (i == 5) std::swap(pair.first, pair.second);
        }
        slotPairs[i <= 5 ? i - 1 : i] = pair;
    }
    slotPairs[5] = {305, 600};
    for (int s = 0; s < 11; ++s) {
        // Index 1 the start, index 2 the end, as the fertility windows read them.
        vb::VariantArray a{vb::Variant(), vb::Variant(slotPairs[s].first), vb::Variant(slotPairs[s].second)};
        xavora::g->g_dicFertDefDays->Add(vb::Variant(s + 1), vb::Variant(a));
        out << QStringLiteral("%1:%2").arg(slotPairs[s].first).arg(slotPairs[s].second);
    }
    rs->Edit();
    rs->Fields(QStringLiteral("CFFertReportDefaultDays")).SetValue(out.join(QLatin1Char(',')));
    rs->Update();
    rs->Close();
}

void ConvertTo4p5p51()
{
    const QString t = QStringLiteral("UlvorDBAddInfo");
    if (!TableExists(t)) return;
    jet::Database& db = Db();
    auto place = [&](const char* f, int pos) { db.TableDefs(t)->Fields(QString::fromLatin1(f)).SetOrdinalPosition(pos); };
    place("ZDBAID", 1);
    place("ZDBANAID", 2);
    place("ZDBADate", 3);
    place("ZDBAStartTime", 4);
    place("ZDBAEndTime", 5);
    place("ZDBAActionRqd", 6);
    AddField(t, QStringLiteral("ZDBAUrgent"), {.type = JetType::Boolean, .ordinal = 7});
    place("ZDBALoggedBy", 8);
    place("ZDBADealing", 9);
    place("ZDBADetails", 10);
    db.TableDefs().Refresh();
    Exec(QStringLiteral("UPDATE UlvorDBAddInfo SET ZDBAUrgent = iif(ZDBAActionRqd,not ZDBAHideInFrontScreen,False)"), false);
    Exec(QStringLiteral("UPDATE UlvorDB SET ZDBRecType = 'U' & ZDBRecType"), false);
    DeleteField(t, QStringLiteral("ZDBAHideInFrontScreen"));
}

void ConvertTo4p5p53()
{
    AddField(QStringLiteral("Control"), QStringLiteral("CFMMParams"), {.type = JetType::Memo, .ordinal = kAtCount});
    Db().TableDefs().Refresh();
    const QString mm = ControlText(QStringLiteral("CFMM_Params")).trimmed();
    const QString mode = mm.isEmpty() ? QString() : mm.section(QLatin1Char(','), 0, 0);
    const QString pair = mode == QLatin1String("M") ? QStringLiteral("0,0") : QStringLiteral("-1,-1");
    Exec(QStringLiteral("UPDATE Control SET CFMMParams = '%1,30,OTM,01/08/1996'").arg(pair));
}

XAV_CONVERSION_STEP("1.8.53", [](jet::Database&, bool) { ConvertTo1p8p53(); })
XAV_CONVERSION_STEP("1.8.62", [](jet::Database&, bool) { ConvertTo1p8p62(); })
XAV_CONVERSION_STEP("2.2.15", [](jet::Database&, bool) { ConvertTo2p2p15(); })
XAV_CONVERSION_STEP("2.4.2", [](jet::Database&, bool) { ConvertTo2p4p2(); })
XAV_CONVERSION_STEP("2.5.3", [](jet::Database&, bool) { ConvertTo2p5p3(); })
XAV_CONVERSION_STEP("2.8.53", [](jet::Database&, bool) { ConvertTo2p8p53(); })
XAV_CONVERSION_STEP("2.9.0", [](jet::Database&, bool) { ConvertTo2p9p0(); })
XAV_CONVERSION_STEP("2.9.3", [](jet::Database&, bool) { ConvertTo2p9p3(); })
XAV_CONVERSION_STEP("2.9.4", [](jet::Database&, bool) { ConvertTo2p9p4(); })
XAV_CONVERSION_STEP("2.9.55", [](jet::Database&, bool) { ConvertTo2p9p55(); })
XAV_CONVERSION_STEP("2.9.58", [](jet::Database&, bool) { ConvertTo2p9p58(); })
XAV_CONVERSION_STEP("3.1.8", [](jet::Database&, bool) { ConvertTo3p1p8(); })
XAV_CONVERSION_STEP("3.2.52", [](jet::Database&, bool) { ConvertTo3p2p52(); })
XAV_CONVERSION_STEP("3.3.24", [](jet::Database&, bool) { ConvertTo3p3p24(); })
XAV_CONVERSION_STEP("3.3.33", [](jet::Database&, bool) { ConvertTo3p3p33(); })
XAV_CONVERSION_STEP("3.4.55", [](jet::Database&, bool) { ConvertTo3p4p55(); })
XAV_CONVERSION_STEP("3.6.1", [](jet::Database&, bool) { ConvertTo3p6p1(); })
XAV_CONVERSION_STEP("3.6.3", [](jet::Database&, bool) { ConvertTo3p6p3(); })
XAV_CONVERSION_STEP("3.6.5", [](jet::Database&, bool) { ConvertTo3p6p5(); })
XAV_CONVERSION_STEP("3.7.55", [](jet::Database&, bool) { ConvertTo3p7p55(); })
XAV_CONVERSION_STEP("3.8.3", [](jet::Database&, bool) { ConvertTo3p8p3(); })
XAV_CONVERSION_STEP("3.8.50", [](jet::Database&, bool) { ConvertTo3p8p50(); })
XAV_CONVERSION_STEP("3.8.52", [](jet::Database&, bool) { ConvertTo3p8p52(); })
XAV_CONVERSION_STEP("3.9.53", [](jet::Database&, bool) { ConvertTo3p9p53(); })
XAV_CONVERSION_STEP("4.0.50", [](jet::Database&, bool) { ConvertTo4p0p50(); })
XAV_CONVERSION_STEP("4.0.52", [](jet::Database&, bool) { ConvertTo4p0p52(); })
XAV_CONVERSION_STEP("4.0.53", [](jet::Database&, bool) { ConvertTo4p0p53(); })
XAV_CONVERSION_STEP("4.2.50", [](jet::Database&, bool) { ConvertTo4p2p50(); })
XAV_CONVERSION_STEP("4.2.51", [](jet::Database&, bool) { ConvertTo4p2p51(); })
XAV_CONVERSION_STEP("4.2.55", [](jet::Database&, bool) { ConvertTo4p2p55(); })
XAV_CONVERSION_STEP("4.3.72", [](jet::Database&, bool) { ConvertTo4p3p72(); })
XAV_CONVERSION_STEP("4.3.74", [](jet::Database&, bool) { ConvertTo4p3p74(); })
XAV_CONVERSION_STEP("4.3.102", [](jet::Database&, bool) { ConvertTo4p3p102(); })
XAV_CONVERSION_STEP("4.3.107", [](jet::Database&, bool) { ConvertTo4p3p107(); })
XAV_CONVERSION_STEP("4.4.52", [](jet::Database&, bool) { ConvertTo4p4p52(); })
XAV_CONVERSION_STEP("4.5.51", [](jet::Database&, bool) { ConvertTo4p5p51(); })
XAV_CONVERSION_STEP("4.5.53", [](jet::Database&, bool) { ConvertTo4p5p53(); })

} // namespace Update_DataSet
