// Conversion steps of data versions 5.4.2 to 7.4.51.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QSet>

#include <map>

namespace Update_DataSet {

using namespace schema;
using jet::JetType;
using ulvshared::SqlDate;
using ulvshared::SqlQuote;

namespace {

// Widens Livestock.LSEarTag to size characters at ordinal position 3 and
// makes its unique index again.
void WidenEarTag(jet::Database& db, int size)
{
    db.TableDefs(QStringLiteral("Livestock"))->Fields(QStringLiteral("LSEarTag")).SetName(QStringLiteral("LSEarTagOld"));
    AddField(db, QStringLiteral("Livestock"), Field(QStringLiteral("LSEarTag"), JetType::Text, size, EmptyText, 3));
    Exec(db, QStringLiteral("UPDATE Livestock SET LSEarTag = LSEarTagOld"));
    Exec(db, QStringLiteral("ALTER TABLE Livestock DROP CONSTRAINT LSEarTag"));
    DropField(db, QStringLiteral("Livestock"), QStringLiteral("LSEarTagOld"));
    AddIndex(db, QStringLiteral("Livestock"), Index(QStringLiteral("LSEarTag"), {QStringLiteral("LSEarTag")}, xavdefs::Unique));
}

vb::Date DateOf(const vb::Variant& v) { return vb::CDate(v); }

bool IsAIBullCode(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^(FO \\d{3}|[ADFGHJNRS]\\d{4}|(AA|BB|BL|BR|BS|BZ|CH|CN|FH|FB|GA|HL|HO|LH|LN|LR|MB|MG|MR|MS|SA|SD|SG|SR|ST|WB)\\d{4})$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text.trimmed()).hasMatch();
}

const SemenListRow* FindBull(const std::vector<SemenListRow>& rows, const QString& name)
{
    for (const SemenListRow& r : rows)
        if (r.PedName.compare(name, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

bool IsNumericText(const QString& s) { return vb::IsNumeric(vb::Variant(s)); }

void InsertGroupMove(jet::Database& db, std::int32_t lsid, vb::Date date, const vb::Variant& group, std::int32_t op,
                     const QString& desc)
{
    ExecFail(db, QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, "
                        "GPMOperator, GPMDesc) VALUES (%1, %2, #01/01/1961#, False, False, %3, %4, %5)")
             .arg(lsid)
             .arg(SqlDate(date))
             .arg(group.IsNull() || group.IsEmpty() ? QStringLiteral("Null") : QString::number(vb::CLng(group)))
             .arg(op)
             .arg(SqlQuote(desc)));
}

} // namespace

// 5.4.2: re-creates fields of Parameters; drops fields of Control; indexes Parameters; updates Parameters
void ConvertTo5p4p2(jet::Database& db, bool)
{
    RecreateField(db, QStringLiteral("Parameters"), Field(QStringLiteral("PRMValue"), JetType::Memo, 0, QString(), 0),
                  true, QStringLiteral("UPDATE [Parameters] SET PRMValue = PRMValueOld"));
    AddIndex(db, QStringLiteral("Parameters"),
             Index(QStringLiteral("PRMName"), {QStringLiteral("PRMName")},
                   xavdefs::Primary | xavdefs::Unique | xavdefs::Required));
    db.TableDefs().Refresh();

    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    QString header, footer;
    if (!rs->EOF_()) {
        header = vb::NzStr(rs->Fields(QStringLiteral("CFDocHeader")).Value());
        footer = vb::NzStr(rs->Fields(QStringLiteral("CFDocFooter")).Value());
    }
    rs->Close();
    if (!header.isEmpty())
        for (const char* p : {"ACInvHeader", "ACStaHeader", "ACRemHeader"})
            xavora::pf->Add_Amend_Parameter_Field(QString::fromLatin1(p), header);
    if (!footer.isEmpty())
        for (const char* p : {"ACInvFooter", "ACStaFooter", "ACRemFooter"})
            xavora::pf->Add_Amend_Parameter_Field(QString::fromLatin1(p), footer);
    DropField(db, QStringLiteral("Control"), QStringLiteral("CFDocHeader"));
    DropField(db, QStringLiteral("Control"), QStringLiteral("CFDocFooter"));
}

// 5.5.54: re-creates Customers_AddInfo.CAIF1; updates Customers_AddInfo, Control
void ConvertTo5p5p54(jet::Database& db)
{
    if (xavora::g->MY_USER_NO.trimmed() == QLatin1String("828"))
        RecreateField(db, QStringLiteral("Customers_AddInfo"),
                      Field(QStringLiteral("CAIF1"), JetType::Text, 200, EmptyText, 0), true,
                      QStringLiteral("UPDATE Customers_AddInfo SET CAIF1 = trim(left(CAIF1Old,200))"));
    EditControlList(db, QStringLiteral("CFMMParams"), 8, {{7, QStringLiteral("0")}});
}

// 5.6.51: adds fields to Deadstock, Livestock; replaces the LSEarTag index; rewrites rows of 2 tables
void ConvertTo5p6p51(jet::Database& db)
{
    const QString d = QStringLiteral("Deadstock");
    AddField(db, d, Field(QStringLiteral("DSLeadDays"), JetType::Long, 0, QStringLiteral("1"), kAfterCount));
    AddField(db, d, Field(QStringLiteral("DSMinOrdQty"), JetType::Single, 0, QStringLiteral("1"), kAfterCount));
    AddField(db, d, Field(QStringLiteral("DSStkCat"), JetType::Text, 2, EmptyText, kAfterCount));
    ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSLeadDays = 1, DSMinOrdQty = 1, DSStkCat = ''"));
    WidenEarTag(db, 19);
    Services().RebuildGroupMovesFromMovements(0);
}

// 5.7.63: updates Movements, Usage; deletes rows of Usage
void ConvertTo5p7p63(jet::Database& db)
{
    jet::RecordsetPtr first = db.OpenRecordset(
        QStringLiteral("SELECT MoveDate FROM Movements WHERE MoveRegStatus IN (5, 6) OR MoveRegStatus2 IN (5, 6) "
                       "ORDER BY MoveDate"),
        jet::dbOpenSnapshot);
    if (!first->EOF_()) {
        const vb::Date floor = vb::DateSerial(2006, 1, 1);
        vb::Date d = DateOf(first->Fields(QStringLiteral("MoveDate")).Value());
        if (!(d > floor)) d = floor;
        const QString where = QStringLiteral("MoveDocNo LIKE '[*][*]B[1-9] To B[1-9][*][*]' AND MoveDate >= %1")
                                  .arg(SqlDate(d));
        jet::RecordsetPtr count = db.OpenRecordset(
            QStringLiteral("SELECT Count(*) AS Tot, Sum(IIf(MoveRegStatus IN (5, 6) OR MoveRegStatus2 IN (5, 6), 1, 0)) "
                           "AS Sent FROM Movements WHERE ") + where,
            jet::dbOpenSnapshot);
        const long tot = vb::CLng(vb::Nz(count->Fields(QStringLiteral("Tot")).Value(), 0));
        const long sent = vb::CLng(vb::Nz(count->Fields(QStringLiteral("Sent")).Value(), 0));
        count->Close();
        if (tot > 0 && 2 * sent > tot)
            ExecFail(db, QStringLiteral("UPDATE Movements SET MoveRegStatus = 0, MoveRegStatus2 = 0 WHERE ") + where +
                 QStringLiteral(" AND MoveRegStatus = 2 AND MoveRegStatus2 = 2"));
    }
    first->Close();

    const std::int32_t q = xavora::pf->GetDSFixedNo(QStringLiteral("Q"), QStringLiteral("B"));
    ExecFail(db, QStringLiteral("DELETE FROM Usage WHERE UseDSID = %1 AND UseDesc = 'Conversion' AND (UseQtyPerDay = 3 OR "
                        "UseLSID IN (SELECT LSIDNo FROM Livestock WHERE LSDeleteInd = 'R'))")
             .arg(q));
    ExecFail(db, QStringLiteral("UPDATE (Usage LEFT JOIN Livestock ON Livestock.LSIDNo = Usage.UseLSID) LEFT JOIN Movements ON "
                        "Movements.MoveLSID = Livestock.LSIDNo SET Usage.UseDate = Movements.MoveDate WHERE "
                        "Usage.UseDSID = %1 AND Usage.UseDesc = 'Conversion' AND Movements.MoveIDType LIKE '[YZ]*' AND "
                        "Movements.MoveDate < Usage.UseDate")
             .arg(q));
}

// 5.7.68: changes nothing in the data set (only the data version moves on)
void ConvertTo5p7p68(jet::Database&) {}

// 5.8.60: adds rows to Breed; updates Breed
void ConvertTo5p8p60(jet::Database& db)
{
    const struct { const char* code; const char* desc; } added[] = {
        {"ALL", "Australian Lowline"}, {"ER", "Estonian Red"},     {"ERX", "Estonian Red Cross"},
        {"FKVX", "Fleckvieh Cross"},   {"NDS", "Northern Dairy Shorthorn"}, {"RG", "Riggit Galloway"},
        {"RGX", "Riggit Galloway Cross"}, {"SRP", "Swedish Red Polled"},
    };
    for (const auto& b : added) {
        const QString code = QString::fromLatin1(b.code);
        InsertBreed(db, code, QString::fromLatin1(b.desc), QStringLiteral("B"), 29, code, code, code, QString(), true);
    }
    const struct { const char* code; const char* desc; } renamed[] = {
        {"DEV", "Devon"},     {"DEVX", "Devon Cross"},          {"FKV", "Fleckvieh"}, {"BAZ", "Bazadaise"},
        {"BAZX", "Bazadaise Cross"}, {"ST", "Stabiliser"}, {"STX", "Stabiliser Cross"},
    };
    for (const auto& b : renamed)
        ExecFail(db, QStringLiteral("UPDATE Breed SET BrdDesc = %1 WHERE BrdCode = %2 AND BrdLiveType = 'B'")
                 .arg(SqlQuote(QString::fromLatin1(b.desc)), SqlQuote(QString::fromLatin1(b.code))));
    for (const char* c : {"BI", "BAL", "CHL", "DEV", "FKV", "GAS", "GE", "MAR", "PIN", "ST", "SU", "VA", "BU", "WG"})
        ExecFail(db, QStringLiteral("UPDATE Breed SET BrdIreEqu = '%1' WHERE BrdCode = '%1' AND BrdLiveType = 'B'")
                         .arg(QLatin1String(c)));
}

// 5.8.61: adds fields to Customers, LMUpdatedRuns; updates Customers, LMUpdatedRuns
void ConvertTo5p8p61(jet::Database& db)
{
    AddField(db, QStringLiteral("Customers"),
             Field(QStringLiteral("NAPayType"), JetType::Text, 1, QStringLiteral("\"C\""), kAfterCount));
    ExecFail(db, QStringLiteral("UPDATE Customers SET NAPayType = 'C'"));
    AddField(db, QStringLiteral("Customers"), Field(QStringLiteral("NAStatementMode"), JetType::Text, 2, EmptyText, kAfterCount));
    ExecFail(db, QStringLiteral("UPDATE Customers SET NAStatementMode = ''"));
    if (TableExists(db, QStringLiteral("LMUpdatedRuns"))) {
        AddField(db, QStringLiteral("LMUpdatedRuns"),
                 Field(QStringLiteral("LMRDirectDebitRun"), JetType::Boolean, 0, QStringLiteral("False"), kAfterCount));
        ExecFail(db, QStringLiteral("UPDATE LMUpdatedRuns SET LMRDirectDebitRun = False"));
    }
}

// 5.9.61: creates GroupMove; adds rows to GroupMove; updates Deadstock; calls RebuildGroupMovesFromMovements
void ConvertTo5p9p61(jet::Database& db)
{
    const std::int32_t op = FirstOperatorOrHome(db);
    CreateTableGroupMove(db);
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Movements.MoveLSID, Movements.MoveDate, Livestock.LSGroup FROM Movements LEFT JOIN "
                       "Livestock ON Movements.MoveLSID = Livestock.LSIDNo WHERE Movements.MoveIDType LIKE '[BP]*'"),
        jet::dbOpenSnapshot);
    bool any = false;
    while (!rs->EOF_()) {
        any = true;
        InsertGroupMove(db, vb::CLng(rs->Fields(QStringLiteral("MoveLSID")).Value()),
                        DateOf(rs->Fields(QStringLiteral("MoveDate")).Value()),
                        rs->Fields(QStringLiteral("LSGroup")).Value(), op, QStringLiteral("Conversion"));
        rs->MoveNext();
    }
    rs->Close();
    if (any) Services().RebuildGroupMovesFromMovements(0);
    ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSDesc = 'Condition Score' WHERE DSFixed = 'Q'"));
}

// 5.9.65: updates GroupMove
void ConvertTo5p9p65(jet::Database& db)
{
    ExecFail(db, QStringLiteral("UPDATE GroupMove SET GPMGroup = (SELECT Livestock.LSGroup FROM Livestock WHERE "
                        "Livestock.LSIDNo = GroupMove.GPMLSID) WHERE GPMGroup = 0 AND EXISTS (SELECT Livestock.LSIDNo "
                        "FROM Livestock WHERE Livestock.LSIDNo = GroupMove.GPMLSID)"));
    db.TableDefs().Refresh();
}

// 6.2.51: adds fields to Control; re-creates fields of Schedule; drops XavInfDiseases; updates Control
void ConvertTo6p2p51(jet::Database& db)
{
    const QString c = QStringLiteral("Control");
    AddField(db, c, Field(QStringLiteral("CFXavDataSource"), JetType::Text, 6, EmptyText, kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFXavCreatedDate"), JetType::Date, 0, QStringLiteral("#1/1/1961#"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFXavLastRefreshDate"), JetType::Date, 0, QStringLiteral("#1/1/1961#"), kAfterCount));
    const QString today = SqlDate(vb::Today());
    Exec(db, QStringLiteral("UPDATE Control SET CFXavDataSource = '', CFXavCreatedDate = %1, CFXavLastRefreshDate = %1")
             .arg(today));
    RecreateField(db, QStringLiteral("Schedule"), Field(QStringLiteral("SchSysType"), JetType::Text, 6, EmptyText, 0), false);
    if (TableExists(db, QStringLiteral("XavInfDiseases"))) Exec(db, QStringLiteral("DROP TABLE XavInfDiseases"));
    db.TableDefs().Refresh();
}

// 6.2.52: re-creates Schedule.SchSysType; re-creates XavSchedule.SchSysType; updates Deadstock
void ConvertTo6p2p52(jet::Database& db)
{
    RecreateField(db, QStringLiteral("Schedule"), Field(QStringLiteral("SchSysType"), JetType::Text, 10, EmptyText, 0), false);
    if (TableExists(db, QStringLiteral("XavSchedule")))
        RecreateField(db, QStringLiteral("XavSchedule"),
                      Field(QStringLiteral("SchSysType"), JetType::Text, 10, EmptyText, 0), false);
    ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSDesc = 'Mobility Score' WHERE DSFixed = '1'"));
}

// 6.3.4: changes nothing in the data set (only the data version moves on)
void ConvertTo6p3p4(jet::Database&) {}

// 6.3.5: adds fields to Control; re-creates fields of XavSchedule; updates XavSchedule, Control, StockTypes
void ConvertTo6p3p5(jet::Database& db)
{
    if (TableExists(db, QStringLiteral("XavSchedule")))
        RecreateField(db, QStringLiteral("XavSchedule"),
                      Field(QStringLiteral("SchSysType"), JetType::Text, 10, EmptyText, 0), false,
                      QStringLiteral("UPDATE XavSchedule SET SchSysType = SchSysTypeOld"));
    const QString c = QStringLiteral("Control");
    const int n = static_cast<int>(db.TableDefs(c)->Fields().Count());
    db.TableDefs(c)->Fields(QStringLiteral("CFXavDataSource")).SetOrdinalPosition(n + 2);
    db.TableDefs(c)->Fields(QStringLiteral("CFXavCreatedDate")).SetOrdinalPosition(n + 3);
    db.TableDefs(c)->Fields(QStringLiteral("CFXavLastRefreshDate")).SetOrdinalPosition(n + 4);
    AddField(db, c, Field(QStringLiteral("CFXavDataSourceLocation"), JetType::Memo, 0, EmptyText, n + 5));
    AddField(db, c, Field(QStringLiteral("CFXavDataSourceLastWritten"), JetType::Date, 0, QStringLiteral("#1/1/1961#"), n + 6));
    Exec(db, QStringLiteral("UPDATE Control SET CFXavDataSourceLocation = '', CFXavDataSourceLastWritten = #01/01/1961#"));
    Exec(db, QStringLiteral("UPDATE StockTypes SET STName = 'The Dairy Herd' WHERE STType = 'B1'"));
}

// 6.3.54: adds XavNotes.XavNAddInfo1; adds rows to Breed; updates XavNotes, PRPay
void ConvertTo6p3p54(jet::Database& db)
{
    if (TableExists(db, QStringLiteral("XavNotes"))) {
        AddField(db, QStringLiteral("XavNotes"),
                 Field(QStringLiteral("XavNAddInfo1"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
        Exec(db, QStringLiteral("UPDATE XavNotes SET XavNAddInfo1 = 0 "));
        Exec(db, QStringLiteral("UPDATE XavNotes SET XavNAddInfo1 = %1 WHERE XavNReport = 'HHA'")
                 .arg(xavora::pf->GetDSFixedNo(QStringLiteral("Z"))));
    }
    Exec(db, QStringLiteral("UPDATE PRPay SET PRPCalculationUsed = -1 WHERE PRPCalculationUsed = 0 AND PRPPaymentPeriod <> 0"));
    InsertBreed(db, QStringLiteral("BRB"), QStringLiteral("British Blue"), QStringLiteral("B"), 29,
                QStringLiteral("BRB"), QStringLiteral("BRB"), QStringLiteral("BRB"), QString(), true);
    InsertBreed(db, QStringLiteral("BRBX"), QStringLiteral("British Blue Cross"), QStringLiteral("B"), 29,
                QStringLiteral("BRBX"), QStringLiteral("BRBX"), QStringLiteral("BRBX"), QString(), true);
}

// 6.3.56: adds rows to Breed
void ConvertTo6p3p56(jet::Database& db)
{
    InsertBreed(db, QStringLiteral("SP"), QStringLiteral("Speckle Park"), QStringLiteral("B"), 29, QStringLiteral("SP"),
                QStringLiteral("SP"), QStringLiteral("SP"), QString(), true);
    InsertBreed(db, QStringLiteral("SPX"), QStringLiteral("Speckle Park Cross"), QStringLiteral("B"), 29,
                QStringLiteral("SPX"), QStringLiteral("SPX"), QStringLiteral("SPX"), QString(), true);
}

// 6.3.68: adds Control.CFXavLastRunVer, Control.CFDuzLastRunVer; updates XavNotes, Control
void ConvertTo6p3p68(jet::Database& db)
{
    if (TableExists(db, QStringLiteral("XavNotes")))
        Exec(db, QStringLiteral("UPDATE XavNotes SET XavNAddInfo1 = %1 WHERE XavNReport = 'HHA' AND XavNAddInfo1 = 0")
                 .arg(xavora::pf->GetDSFixedNo(QStringLiteral("Z"))));
    const QString c = QStringLiteral("Control");
    AddField(db, c, Field(QStringLiteral("CFXavLastRunVer"), JetType::Text, 14, EmptyText, kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFDuzLastRunVer"), JetType::Text, 14, EmptyText, kAfterCount));
    Exec(db, QStringLiteral("UPDATE Control SET CFXavLastRunVer = '', CFDuzLastRunVer = ''"));

    // Everything behind by 40 (errors of this renumbering are passed over) ...
    {
        jet::TableDefPtr td = db.TableDefs(c);
        std::vector<std::pair<QString, int>> fields;
        for (long i = 0; i < td->Fields().Count(); ++i)
            fields.emplace_back(td->Fields(i).Name(), td->Fields(i).OrdinalPosition());
        for (const auto& [name, pos] : fields) {
            try {
                db.TableDefs(c)->Fields(name).SetOrdinalPosition(pos + 40);
            } catch (const std::exception&) {
            }
        }
    }
    // ... then the version and counter fields first.
    int pos = 0;
    for (const char* f : {"CFDataVerNo", "CFOrvexLastRunVer", "CFXavLastRunVer", "CFDuzLastRunVer", "CFTrascoLastRunVer",
                          "CFQuotaLastRunVer", "CFNextInv", "CFNextLMInv", "CFNextNA", "CFNextDes", "CFLastVATUD",
                          "CFLastBR", "CFNextStockID", "CFNextUoMNo", "CFNextFEPAID", "CFNextBUID", "CFNextGroupUsageNo"})
        db.TableDefs(c)->Fields(QString::fromLatin1(f)).SetOrdinalPosition(pos++);
    db.TableDefs().Refresh();
}

// 6.5.52: adds fields to Control; rewrites rows of 3 tables; calls RebuildGroupMovesFromMovements
void ConvertTo6p5p52(jet::Database& db)
{
    const QString placeholder = QStringLiteral("#11/11/2011#");
    const QString replacement = QStringLiteral("#01/01/1985#");
    ExecFail(db, QStringLiteral("UPDATE GroupMove SET GPMDate = %2 WHERE GPMDate = %1 AND GPMPrimary = True AND GPMLSID IN "
                        "(SELECT LSIDNo FROM Livestock WHERE LSIDType LIKE 'B*' AND LSDOB = %1)")
             .arg(placeholder, replacement));

    jet::RecordsetPtr moves = db.OpenRecordset(
        QStringLiteral("SELECT Movements.MoveID, Livestock.LSIDNo FROM Movements INNER JOIN Livestock ON "
                       "Livestock.LSIDNo = Movements.MoveLSID WHERE Livestock.LSIDType LIKE 'B*' AND Livestock.LSDOB = "
                       "%1 AND Movements.MoveDate = %1 AND (Movements.MoveIDType LIKE '*B*' OR Movements.MoveIDType "
                       "LIKE '*P*')")
            .arg(placeholder),
        jet::dbOpenSnapshot);
    while (!moves->EOF_()) {
        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSDOB = %1 WHERE LSIDNo = %2")
                 .arg(replacement)
                 .arg(vb::CLng(moves->Fields(QStringLiteral("LSIDNo")).Value())));
        ExecFail(db, QStringLiteral("UPDATE Movements SET MoveDate = %1 WHERE MoveID = %2")
                 .arg(replacement)
                 .arg(vb::CLng(moves->Fields(QStringLiteral("MoveID")).Value())));
        moves->MoveNext();
    }
    moves->Close();

    jet::RecordsetPtr animals = db.OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSGroup FROM Livestock WHERE LSDeleteInd = 'N' AND NOT EXISTS (SELECT GPMLSID "
                       "FROM GroupMove WHERE GroupMove.GPMLSID = Livestock.LSIDNo)"),
        jet::dbOpenSnapshot);
    while (!animals->EOF_()) {
        const std::int32_t lsid = vb::CLng(animals->Fields(QStringLiteral("LSIDNo")).Value());
        jet::RecordsetPtr onFarm = db.OpenRecordset(
            QStringLiteral("SELECT Min(MoveDate) AS OnFarm FROM Movements WHERE MoveLSID = %1 AND MoveType = 'N' AND "
                           "MoveIDType = 'A'")
                .arg(lsid),
            jet::dbOpenSnapshot);
        const vb::Variant first = onFarm->EOF_() ? vb::Variant::Null() : onFarm->Fields(QStringLiteral("OnFarm")).Value();
        onFarm->Close();
        if (!first.IsNull() && !first.IsEmpty()) {
            InsertGroupMove(db, lsid, DateOf(first), animals->Fields(QStringLiteral("LSGroup")).Value(),
                            xavora::g->g_lngHomeNAID, QString());
            Services().RebuildGroupMovesFromMovements(lsid);
        }
        animals->MoveNext();
    }
    animals->Close();

    ExecFail(db,
             QStringLiteral(
                 "UPDATE Usage SET UseDSLoc = 0 WHERE UseDSID IN (SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'L') "
                 "AND UseLSIDType LIKE 'S*' AND UseDSLoc IN (1, 2, 3, 4)"));
    ExecFail(db, QStringLiteral("UPDATE Usage SET UseDays = UseDays + 1 WHERE UseDSID IN (SELECT DSIDNo FROM Deadstock WHERE "
                        "DSFixed = 'R')"));
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFXavUID"), JetType::Text, 45, EmptyText, kAtCount));
    ExecFail(db, QStringLiteral("UPDATE CONTROL SET CFXavUID = ''"));
}

// 6.5.56: updates Breed, Livestock
void ConvertTo6p5p56(jet::Database& db)
{
    const std::pair<int, std::vector<const char*>> rows[] = {
        {12, {"HO", "HOX"}}, {20, {"BF", "BFX"}}, {23, {"FKV", "FKVX"}},
        {29, {"AU", "AUX", "GAS", "GASX", "MAR", "MARX", "PA", "PAX", "PIN", "PINX", "VA", "VAX", "WP", "WPX"}},
        {40, {"WS", "WSX"}}, {77, {"NR", "NRX"}},
    };
    for (const auto& [nmr, codes] : rows) {
        QStringList quoted;
        for (const char* c : codes) quoted << QStringLiteral("'%1'").arg(QLatin1String(c));
        ExecFail(db, QStringLiteral("UPDATE Breed SET BrdNMREqu = %1 WHERE BrdLiveType = 'B' AND BrdCode IN (%2)")
                 .arg(nmr)
                 .arg(quoted.join(QStringLiteral(", "))));
    }
    ExecFail(db, QStringLiteral("UPDATE Livestock SET LSGenDamID = LSDamID WHERE LSGenDamID = 0 AND (LSIDType LIKE 'B*' OR "
                        "LSIDType LIKE 'S*')"));
}

// 6.7.11: changes nothing in the data set (only the data version moves on)
void ConvertTo6p7p11(jet::Database&, bool) {}
// 6.8.65: changes nothing in the data set (only the data version moves on)
void ConvertTo6p8p65(jet::Database&, bool) {}

// 7.0.51: adds fields to Movements, Livestock; drops fields of Control; replaces the LSEarTag index
void ConvertTo7p0p51(jet::Database& db)
{
    if (FieldExistsExactCase(db, QStringLiteral("Control"), QStringLiteral("CFCIS"))) {
        jet::RecordsetPtr ctl = db.OpenRecordset(QStringLiteral("SELECT CFCIS FROM Control"), jet::dbOpenSnapshot);
        const vb::Variant v = ctl->EOF_() ? vb::Variant::Null() : ctl->Fields(QStringLiteral("CFCIS")).Value();
        ctl->Close();
        jet::RecordsetPtr types = db.OpenRecordset(
            QStringLiteral("SELECT StockTypes.STType, Customers.NAComment FROM StockTypes LEFT JOIN Customers ON "
                           "StockTypes.STNAID = Customers.NAID WHERE StockTypes.STType LIKE 'B*' AND "
                           "(StockTypes.STBNoFlag = False OR StockTypes.STBNoFlag Is Null)"),
            jet::dbOpenSnapshot);
        QStringList herds;
        while (!types->EOF_()) {
            const QString comment = vb::NzStr(types->Fields(QStringLiteral("NAComment")).Value());
            const int bar = comment.indexOf(QLatin1Char('|'));
            if (bar >= 0) {
                const QString herd = comment.mid(bar + 1).section(QLatin1Char('|'), 0, 0).trimmed();
                if (!herd.isEmpty() && !herds.contains(herd)) herds << herd;
            }
            types->MoveNext();
        }
        types->Close();
        for (const QString& h : herds) {
            jet::RecordsetPtr prm = db.OpenRecordset(
                QStringLiteral("SELECT * FROM Parameters WHERE PRMName = %1").arg(SqlQuote(QStringLiteral("BMSAB") + h)),
                jet::dbOpenDynaset);
            if (prm->EOF_()) {
                prm->AddNew();
                prm->Fields(QStringLiteral("PRMName")).SetValue(QStringLiteral("BMSAB") + h);
            } else {
                prm->Edit();
            }
            prm->Fields(QStringLiteral("PRMValue")).SetValue(v.IsNull() ? vb::Variant(QString()) : vb::Variant(vb::CStr(v)));
            prm->Update();
            prm->Close();
        }
        DropField(db, QStringLiteral("Control"), QStringLiteral("CFCIS"));
    }
    AddField(db, QStringLiteral("Movements"), Field(QStringLiteral("MoveTransReg"), JetType::Text, 20, EmptyText, kAfterCount));
    AddField(db, QStringLiteral("Movements"),
             Field(QStringLiteral("MoveTransHours"), JetType::Single, 0, QStringLiteral("0"), kAfterCount));
    ExecFail(db, QStringLiteral("UPDATE Movements SET MoveTransReg = '', MoveTransHours = 0"));
    WidenEarTag(db, 20);
    db.TableDefs().Refresh();
}

// 7.1.2: adds Movements.MoveDummy; adds rows to Sex, Breed; updates Movements; deletes rows of Breed
void ConvertTo7p1p2(jet::Database& db)
{
    const struct { const char* code; const char* desc; const char* type; } breeds[] = {
        {"ANGN", "Anglo Nubian", "G"}, {"BRALP", "British Alpine", "G"}, {"BRSAN", "British Saanen", "G"},
        {"BRTOG", "British Toggenburg", "G"}, {"GOGUR", "Golden Gurnsey", "G"}, {"BRGUR", "British Gurnsey", "G"},
        {"SAN", "Saanen", "G"}, {"BR", "British", "G"}, {"TOG", "Toggenburg", "G"}, {"ENG", "English", "G"},
        {"ANG", "Angora", "G"}, {"BOE", "Boer", "G"}, {"CASH", "Cashmere", "G"}, {"BAG", "Bagot", "G"},
        {"HARN", "Harness", "G"}, {"PYG", "Pygmy", "G"}, {"MIXBD", "Mixed Breed", "D"}, {"MIXBG", "Mixed Breed", "G"},
        {"MIXBV", "Mixed Breed", "V"}, {"MIXBO", "Mixed Breed", "O"}, {"MIXBP", "Mixed Breed", "P"},
    };
    for (const auto& b : breeds) {
        const QString code = QString::fromLatin1(b.code);
        InsertBreed(db, code, QString::fromLatin1(b.desc), QString::fromLatin1(b.type), 29, code, code, code, code, true);
    }
    const std::pair<const char*, const char*> gone[] = {{"VD", "D"}, {"VG", "G"}, {"VV", "G"}, {"VO", "O"}, {"VP", "P"}};
    for (const auto& [code, type] : gone)
        ExecFail(db, QStringLiteral("DELETE * FROM Breed WHERE BrdCode = '%1' AND BrdLiveType = '%2'")
                 .arg(QLatin1String(code), QLatin1String(type)));
    ExecFail(db, QStringLiteral("INSERT INTO Sex VALUES('G','U','Unclassified','M','M')"));
    AddField(db, QStringLiteral("Movements"),
             Field(QStringLiteral("MoveDummy"), JetType::Boolean, 0, QStringLiteral("False"), kAfterCount));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Movements SET MoveDummy = False"));
}

// 7.1.58: creates JohnesAn; adds fields to XMilkAn; drops JohnesAn; updates XMilkAn, Livestock, Deadstock
void ConvertTo7p1p58(jet::Database& db)
{
    if (TableExists(db, QStringLiteral("JohnesAn"))) {
        jet::DatabasePtr dbp = db.shared_from_this();
        xavora::DAO_ADO->DBDeleteTempTable(QStringLiteral("JohnesAn"), &dbp);
    }
    xavora::g->c_DataDefinition->Create_TblDef_JohnesAn(db);

    if (TableExists(db, QStringLiteral("XMilkAn")) &&
        !FieldExistsExactCase(db, QStringLiteral("XMilkAn"), QStringLiteral("XMAErrorCode"))) {
        AddField(db, QStringLiteral("XMilkAn"), Field(QStringLiteral("XMAErrorCode"), JetType::Text, 1, EmptyText, kAfterCount));
        AddField(
            db, QStringLiteral("XMilkAn"),
            NotRequired(Field(QStringLiteral("XMAJAPlateID"), JetType::Long, 0, QStringLiteral("0"), kAfterCount)));
        AddField(db, QStringLiteral("XMilkAn"), Field(QStringLiteral("XMAJAPlateLoc"), JetType::Text, 3, EmptyText, kAfterCount));
        ExecFail(db, QStringLiteral("UPDATE XMilkAn SET XMAErrorCode = '', XMAJAPlateID = 0, XMAJAPlateLoc = ''"));
    }

    ConversionServices& services = Services();
    if (!xavora::g->g_blnHUKIListLoaded) xavora::g->g_blnHUKIListLoaded = services.LoadSemenList(services.SemenList);
    const bool loaded = xavora::g->g_blnHUKIListLoaded;

    std::map<QString, std::int32_t> nmrOf;
    {
        jet::RecordsetPtr b = db.OpenRecordset(
            QStringLiteral("SELECT BrdCode, BrdNMREqu FROM Breed WHERE BrdLiveType = 'B'"), jet::dbOpenSnapshot);
        while (!b->EOF_()) {
            nmrOf[vb::NzStr(b->Fields(QStringLiteral("BrdCode")).Value()).toUpper()] =
                vb::CLng(vb::Nz(b->Fields(QStringLiteral("BrdNMREqu")).Value(), 0));
            b->MoveNext();
        }
        b->Close();
    }

    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, LSEarTag, LSName, LSPedNo, LSSex, LSBreed, LSComment, DSIDNo, DSUserRef "
                       "FROM Livestock LEFT JOIN Deadstock on Deadstock.DSAddInfo1 = Livestock.LSIDNo WHERE "
                       "(IsNull(DSIDNo) OR DSIDType = 'ZI') AND LSIDType LIKE 'B*' AND (LSName <> '' OR LSPedNo <> '')"),
        jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        const std::int32_t lsid = vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        const QString earTag = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value());
        const QString name = vb::NzStr(rs->Fields(QStringLiteral("LSName")).Value());
        QString pedNo = vb::NzStr(rs->Fields(QStringLiteral("LSPedNo")).Value());
        const QString sex = vb::NzStr(rs->Fields(QStringLiteral("LSSex")).Value());
        QString comment = vb::NzStr(rs->Fields(QStringLiteral("LSComment")).Value());
        const vb::Variant dsid = rs->Fields(QStringLiteral("DSIDNo")).Value();
        const QString userRef = vb::NzStr(rs->Fields(QStringLiteral("DSUserRef")).Value());

        if (loaded && !name.isEmpty() && (sex == QLatin1String("B") || sex == QLatin1String("S"))) {
            const SemenListRow* bull = FindBull(services.SemenList, name);
            if (!bull && !name.endsWith(QStringLiteral(" ET"))) bull = FindBull(services.SemenList, name + QStringLiteral(" ET"));
            if (bull) {
                if (pedNo.trimmed() == earTag.trimmed() || IsAIBullCode(earTag)) {
                    // Another animal may already carry the tag: the tag then stays.
                    try {
                        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSEarTag = %1 WHERE LSIDNo = %2")
                                 .arg(SqlQuote(bull->FHNo.trimmed()))
                                 .arg(lsid));
                    } catch (const std::exception&) {
                    }
                }
                pedNo = bull->PedNo.trimmed();
                ExecFail(db, QStringLiteral("UPDATE Livestock SET LSName = %1, LSPedNo = %2 WHERE LSIDNo = %3")
                         .arg(SqlQuote(bull->PedName.trimmed()), SqlQuote(pedNo))
                         .arg(lsid));
                if (!dsid.IsNull() && !dsid.IsEmpty() && (userRef.isEmpty() || IsAIBullCode(userRef)))
                    ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSUserRef = %1 WHERE DSIDNo = %2")
                             .arg(SqlQuote(bull->FHNo.trimmed()))
                             .arg(vb::CLng(dsid)));
            }
        }

        QString s = pedNo.trimmed();
        if (!pedNo.isEmpty() && s.size() > 3) {
            const QChar third = s.at(2);
            const bool separator = QStringLiteral("\\/ ,.").contains(third);
            bool prefixed = separator && IsNumericText(s.left(2));
            if (!separator && IsNumericText(s) && s.size() > 11) {
                const QString middle = s.mid(2, s.size() - 2 - 8);
                prefixed = !middle.isEmpty() && middle.count(QLatin1Char('0')) == middle.size();
            }
            if (prefixed) {
                const int b = s.left(2).toInt();
                s = s.mid(2).trimmed();
                const QString breed = vb::NzStr(rs->Fields(QStringLiteral("LSBreed")).Value()).toUpper();
                const auto it = nmrOf.find(breed);
                const QString note = QStringLiteral("HFSBreed=") + QString::number(b);
                const QString longer = (comment + QStringLiteral(" ") + note).trimmed();
                if ((it == nmrOf.end() || it->second != b) && !comment.contains(note) && longer.size() <= 35) {
                    comment = longer;
                    ExecFail(db, QStringLiteral("UPDATE Livestock SET LSComment = %1 WHERE LSIDNo = %2")
                             .arg(SqlQuote(comment))
                             .arg(lsid));
                }
            }
            if (s.size() > 2 && IsNumericText(s) && s.startsWith(QStringLiteral("00")))
                s = QString::number(s.toLongLong());
            if (s != pedNo)
                ExecFail(db, QStringLiteral("UPDATE Livestock SET LSPedNo = %1 WHERE LSIDNo = %2").arg(SqlQuote(s)).arg(lsid));
        }
        rs->MoveNext();
    }
    rs->Close();
}

// 7.4.51: adds rows to Movements; updates Livestock, Sex, Breed, Control; calls RebuildGroupMovesFromMovements
void ConvertTo7p4p51(jet::Database& db)
{
    const std::int32_t op = FirstOperatorOrHome(db);
    jet::RecordsetPtr ewes = db.OpenRecordset(
        QStringLiteral("SELECT Usage.UseLSID, First(Usage.UseDate) AS FirstLambed, Livestock.LSIDType, Livestock.LSSex "
                       "FROM ((Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) LEFT JOIN StockTypes ON "
                       "Usage.UseLSIDType = StockTypes.STType) LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo "
                       "WHERE Livestock.LSIDType LIKE 'S*' AND Livestock.LSSex = 'L' AND Deadstock.DSFixed = 'B' AND "
                       "StockTypes.STBNoFlag = True GROUP BY Usage.UseLSID, Livestock.LSIDType, Livestock.LSSex"),
        jet::dbOpenSnapshot);
    auto addMove = [&](const QString& type, std::int32_t lsid, const QString& sub, vb::Date date,
                       const QString& docNo) {
        ExecFail(db,
                 QStringLiteral(
                     "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveOperator, "
                     "MoveRegStatus, MoveRegStatus2, MoveDesc, MoveDocNo) VALUES (%1, %2, 'Y', %3, %4, %5, 0, 0, "
                     "'Conv:Ewe Lamb with Lambing', %6)")
                     .arg(SqlQuote(type))
                     .arg(lsid)
                     .arg(SqlQuote(sub), SqlDate(date))
                     .arg(op)
                     .arg(SqlQuote(docNo)));
    };
    while (!ewes->EOF_()) {
        const std::int32_t lsid = vb::CLng(ewes->Fields(QStringLiteral("UseLSID")).Value());
        const QString type = vb::NzStr(ewes->Fields(QStringLiteral("LSIDType")).Value());
        const vb::Date firstLambed = vb::DateOnly(DateOf(ewes->Fields(QStringLiteral("FirstLambed")).Value()));
        vb::Date d = firstLambed;
        jet::RecordsetPtr y = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Movements WHERE MoveType = 'Y' AND MoveLSID = %1 AND MoveDate >= %2 ORDER BY "
                           "MoveDate")
                .arg(lsid)
                .arg(SqlDate(firstLambed)),
            jet::dbOpenSnapshot);
        if (!y->EOF_()) {
            y->MoveLast();
            d = vb::DateOnly(DateOf(y->Fields(QStringLiteral("MoveDate")).Value())) + 1;
        }
        y->Close();
        QString c = vb::NzStr(ewes->Fields(QStringLiteral("LSSex")).Value());
        if (d == firstLambed) {
            addMove(type, lsid, QStringLiteral("G"), firstLambed - 1, c);
            c = QStringLiteral("G");
            d = vb::DateAdd(QStringLiteral("m"), 1, firstLambed);
        }
        addMove(type, lsid, QStringLiteral("E"), d, c);
        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSSex = 'E' WHERE LSIDNo = %1").arg(lsid));
        Services().RebuildGroupMovesFromMovements(lsid);
        ewes->MoveNext();
    }
    ewes->Close();

    ExecFail(db, QStringLiteral("UPDATE Sex SET SexDesc = 'U/c Lamb' WHERE SexAT = 'S' AND Sex = 'U'"));
    const std::pair<int, std::vector<const char*>> nmr[] = {
        {20, {"FR"}}, {2, {"NDS"}}, {59, {"SRP"}}, {1, {"HO", "HOX"}}, {37, {"BRB", "BRBX"}}, {45, {"RG", "RGX"}},
    };
    for (const auto& [n, codes] : nmr) {
        QStringList quoted;
        for (const char* c : codes) quoted << QStringLiteral("'%1'").arg(QLatin1String(c));
        ExecFail(db, QStringLiteral("UPDATE Breed SET BrdNMREqu = %1 WHERE BrdLiveType = 'B' AND BrdCode IN (%2)")
                 .arg(n)
                 .arg(quoted.join(QStringLiteral(", "))));
    }
    EditControlList(db, QStringLiteral("CFMMParams"), 10,
                    {{2, QStringLiteral("30")},
                     {3, QStringLiteral("OTM")},
                     {5, QStringLiteral("999")},
                     {8, QStringLiteral("72")},
                     {9, QStringLiteral("8")}});
}

XAV_CONVERSION_STEP("5.4.2", [](jet::Database& db, bool b) { ConvertTo5p4p2(db, b); })
XAV_CONVERSION_STEP("5.5.54", [](jet::Database& db, bool) { ConvertTo5p5p54(db); })
XAV_CONVERSION_STEP("5.6.51", [](jet::Database& db, bool) { ConvertTo5p6p51(db); })
XAV_CONVERSION_STEP("5.7.63", [](jet::Database& db, bool) { ConvertTo5p7p63(db); })
XAV_CONVERSION_STEP("5.7.68", [](jet::Database& db, bool) { ConvertTo5p7p68(db); })
XAV_CONVERSION_STEP("5.8.60", [](jet::Database& db, bool) { ConvertTo5p8p60(db); })
XAV_CONVERSION_STEP("5.8.61", [](jet::Database& db, bool) { ConvertTo5p8p61(db); })
XAV_CONVERSION_STEP("5.9.61", [](jet::Database& db, bool) { ConvertTo5p9p61(db); })
XAV_CONVERSION_STEP("5.9.65", [](jet::Database& db, bool) { ConvertTo5p9p65(db); })
XAV_CONVERSION_STEP("6.2.51", [](jet::Database& db, bool) { ConvertTo6p2p51(db); })
XAV_CONVERSION_STEP("6.2.52", [](jet::Database& db, bool) { ConvertTo6p2p52(db); })
XAV_CONVERSION_STEP("6.3.4", [](jet::Database& db, bool) { ConvertTo6p3p4(db); })
XAV_CONVERSION_STEP("6.3.5", [](jet::Database& db, bool) { ConvertTo6p3p5(db); })
XAV_CONVERSION_STEP("6.3.54", [](jet::Database& db, bool) { ConvertTo6p3p54(db); })
XAV_CONVERSION_STEP("6.3.56", [](jet::Database& db, bool) { ConvertTo6p3p56(db); })
XAV_CONVERSION_STEP("6.3.68", [](jet::Database& db, bool) { ConvertTo6p3p68(db); })
XAV_CONVERSION_STEP("6.5.52", [](jet::Database& db, bool) { ConvertTo6p5p52(db); })
XAV_CONVERSION_STEP("6.5.56", [](jet::Database& db, bool) { ConvertTo6p5p56(db); })
XAV_CONVERSION_STEP("6.7.11", [](jet::Database& db, bool b) { ConvertTo6p7p11(db, b); })
XAV_CONVERSION_STEP("6.8.65", [](jet::Database& db, bool b) { ConvertTo6p8p65(db, b); })
XAV_CONVERSION_STEP("7.0.51", [](jet::Database& db, bool) { ConvertTo7p0p51(db); })
XAV_CONVERSION_STEP("7.1.2", [](jet::Database& db, bool) { ConvertTo7p1p2(db); })
XAV_CONVERSION_STEP("7.1.58", [](jet::Database& db, bool) { ConvertTo7p1p58(db); })
XAV_CONVERSION_STEP("7.4.51", [](jet::Database& db, bool) { ConvertTo7p4p51(db); })

} // namespace Update_DataSet
