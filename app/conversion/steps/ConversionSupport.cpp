// Support routines of the conversion module and the schema helpers of its steps.
#include "app/conversion/steps/ConversionSupport.h"

#include "app/Globals.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/animals/rules/Temp_Shared_Stuff.h"
#include "app/animals/rules/ToolKit.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "libs/shared/state/Identify.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFileInfo>

namespace Update_DataSet {

namespace {

// Comma lines PedName, BreedCode, FHNo, PedNo; lines with "#" or "---" and
// empty lines skipped; a line with a longer field or a breed code that is
// not a number gives no row.
bool ReadSemenList(std::vector<SemenListRow>& rows)
{
    rows.clear();
    const QString path = ulvshared::AppPath() + QStringLiteral("/SemenList.ulv");
    if (!QFileInfo::exists(path)) return false;
    for (const QString& line : vb::ReadTextLines(path)) {
        if (line.trimmed().isEmpty() || line.contains(QLatin1Char('#')) || line.contains(QStringLiteral("---"))) continue;
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() < 4) continue;
        bool ok = false;
        const int breed = parts.at(1).trimmed().toInt(&ok);
        if (!ok || parts.at(0).size() > 50 || parts.at(2).size() > 15 || parts.at(3).size() > 12) continue;
        rows.push_back({parts.at(0), breed, parts.at(2), parts.at(3)});
    }
    return true;
}

[[noreturn]] void NoAccountsLibrary(const char* source)
{
    vb::Raise(429, QString::fromLatin1(source), QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
}

ConversionServices DefaultServices()
{
    ConversionServices s;
    s.LoadSemenList = ReadSemenList;
    s.RebuildGroupMovesFromMovements = ToolKit::RebuildGroupMovesFromMovements;
    s.RebuildFosterDams = Temp_Shared_Stuff::RebuildFosterDams;
    s.OldDoFIFOValWithThisYEBlockNonZR = [](std::int32_t) {
        vb::Raise(429, QStringLiteral("DoOldFIFOValuation"),
                  QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
    };
    s.SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) { NoAccountsLibrary("SV_UpdateStockVal"); };
    s.GetFIFOStockValue = [](std::int32_t, float, vb::Date, vb::Currency&, bool) {
        NoAccountsLibrary("GetFIFOStockValue");
    };
    s.UpdateAverageValue = [](std::int32_t, const QString&, const QString&, bool, bool, vb::Currency) {
        NoAccountsLibrary("UpdateAverageValue");
    };
    s.YEAutoAccrualPrePays = [](std::int32_t, vb::Date, std::int32_t) { NoAccountsLibrary("YEAutoAccrualPrePays"); };
    return s;
}

ConversionServices& ServicesStore()
{
    static ConversionServices s = DefaultServices();
    return s;
}

// A field of a new table: required, its default, its ordinal position.
jet::FieldPtr NewTableField(jet::DaoTableDef& td, const QString& name, jet::JetType type, int size,
                            const QString& defaultValue, int ordinal, bool fixedAttribute = true)
{
    jet::FieldPtr f = td.CreateField(name, type, size);
    f->SetAttributes(fixedAttribute ? jet::dbFixedField : jet::dbVariableField);
    if (!defaultValue.isNull()) f->SetDefaultValue(defaultValue);
    f->SetOrdinalPosition(ordinal);
    f->SetRequired(true);
    f->SetValidationRule(QString());
    f->SetValidationText(QString());
    return f;
}

} // namespace

ConversionServices& Services() { return ServicesStore(); }
void ResetServices() { ServicesStore() = DefaultServices(); }

void CreateTableGroupMove()
{
    jet::Database& db = p4::Db();
    jet::TableDefPtr td = db.CreateTableDef(QStringLiteral("GroupMove"));
    using jet::JetType;
    jet::FieldPtr id = NewTableField(*td, QStringLiteral("GPMID"), JetType::Long, 0, QString(), 1);
    id->SetAttributes(jet::dbFixedField | jet::dbAutoIncrField);
    td->Fields().Append(id);
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMLSID"), JetType::Long, 0, QStringLiteral("0"), 2));
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMDate"), JetType::Date, 0, QStringLiteral("#1/1/1961#"), 3));
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMLDate"), JetType::Date, 0, QStringLiteral("#1/1/1961#"), 4));
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMPrimary"), JetType::Boolean, 0, QStringLiteral("False"), 5));
    // A Long used as a flag: its default "False" gives 0.
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMSysDel"), JetType::Long, 0, QStringLiteral("False"), 6));
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMGroup"), JetType::Long, 0, QStringLiteral("0"), 7));
    td->Fields().Append(NewTableField(*td, QStringLiteral("GPMOperator"), JetType::Long, 0, QStringLiteral("0"), 8));
    jet::FieldPtr desc = NewTableField(*td, QStringLiteral("GPMDesc"), JetType::Text, 30, QStringLiteral("\"\""), 9, false);
    desc->SetAllowZeroLength(true);
    td->Fields().Append(desc);
    db.TableDefs().Append(td);
    db.TableDefs().Refresh();
}

void CreateTableLSAddInfo()
{
    jet::Database& db = p4::Db();
    jet::TableDefPtr td = db.CreateTableDef(QStringLiteral("LSAddInfo"));
    using jet::JetType;
    const struct { const char* name; JetType type; int size; } fields[] = {
        {"LSALSID", JetType::Long, 0},   {"LSABWEBV", JetType::Single, 0}, {"LSAGLEBV", JetType::Single, 0},
        {"LSACEEBV", JetType::Single, 0}, {"LSACV", JetType::Long, 0},      {"LSA2DMEBV", JetType::Long, 0},
        {"LSA2DGEBV", JetType::Long, 0}, {"LSA4DGEBV", JetType::Long, 0},  {"LSAMSEBV", JetType::Single, 0},
        {"LSAMDEBV", JetType::Single, 0}, {"LSABFEBV", JetType::Single, 0}, {"LSABV", JetType::Long, 0},
        {"LSAHealthInd", JetType::Text, 7},
    };
    int ordinal = 1;
    for (const auto& f : fields) {
        jet::FieldPtr fld = NewTableField(*td, QString::fromLatin1(f.name), f.type, f.size, QStringLiteral("0"), ordinal++);
        if (f.type == JetType::Text) fld->SetAllowZeroLength(false);
        td->Fields().Append(fld);
    }
    db.TableDefs().Append(td);
}

void AddLabJobsSampledDate()
{
    jet::Database& db = p4::Db();
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("LabJobs"));
    jet::FieldPtr f = td->CreateField(QStringLiteral("LJSampledDate"), jet::JetType::Date);
    f->SetAttributes(jet::dbFixedField);
    f->SetDefaultValue(QStringLiteral("#1/1/1961#"));
    f->SetOrdinalPosition(static_cast<int>(td->Fields().Count()) + 1);
    f->SetRequired(true);
    td->Fields().Append(f);
    db.TableDefs().Refresh();
    p4::Exec(QStringLiteral("UPDATE LabJobs SET LJSampledDate = LJDate"));
    // The comma-join UPDATE form is not taken by the engine; the inner join
    // states the same pairing.
    p4::Exec(QStringLiteral("Update LabJobs INNER JOIN Recording ON LabJobs.LJID = Recording.RDLJID "
                            "Set LabJobs.LJSampledDate = Recording.RDDate"));
}

void DoOldFIFOValuation(std::int32_t DSIDNo)
{
    // A new valuation for every item, as the accounts library expects.
    Services().OldDoFIFOValWithThisYEBlockNonZR(DSIDNo);
}

void CopyDeadstockItems(jet::Database& db, const QString& values, const QString& where)
{
    db.Execute("INSERT INTO Deadstock (" + schema::FieldNames(db, "Deadstock").join(",") + ") SELECT " + values +
               " FROM Deadstock LEFT JOIN Control ON ((Control.CFNextInv * 0) = (Deadstock.DSIDNo * 0)) WHERE " + where);
}

bool IsYes(const QString& strIn)
{
    const QString t = strIn.trimmed();
    return !t.isEmpty() && t.at(0).toUpper() == QLatin1Char('Y');
}

// ------------------------------------------------------------------ helpers

namespace p4 {

jet::Database& Db()
{
    if (!xavora::g_dbDataSet || !xavora::g_dbDataSet->IsOpen())
        vb::Raise(91, QStringLiteral("Update_DataSet"), QStringLiteral("No data set is open."));
    return *xavora::g_dbDataSet;
}

void Exec(const QString& sql, bool failOnError)
{
    Db().Execute(sql, failOnError ? jet::dbFailOnError : 0);
}

bool TableExists(const QString& table)
{
    jet::DatabasePtr db = xavora::g_dbDataSet;
    return xavora::DAO_ADO->TempTableExists(table, &db);
}

bool FieldExists(const QString& table, const QString& field)
{
    return xavora::DAO_ADO->DBFieldExists(field, table, xavora::g_dbDataSet);
}

namespace {

QString DefaultFor(jet::JetType type)
{
    switch (type) {
    case jet::JetType::Text:
    case jet::JetType::Memo: return QStringLiteral("\"\"");
    case jet::JetType::Boolean: return QStringLiteral("False");
    case jet::JetType::Date: return QString();
    default: return QStringLiteral("0");
    }
}

jet::FieldPtr MakeField(jet::DaoTableDef& td, const QString& name, const FieldSpec& layout, int ordinal)
{
    const bool isText = layout.type == jet::JetType::Text || layout.type == jet::JetType::Memo;
    jet::FieldPtr f = td.CreateField(name, layout.type, layout.type == jet::JetType::Text ? layout.size : 0);
    f->SetAttributes(isText ? jet::dbVariableField : jet::dbFixedField);
    const QString def = layout.defaultValue ? *layout.defaultValue : DefaultFor(layout.type);
    if (!def.isEmpty()) f->SetDefaultValue(def);
    f->SetRequired(layout.required);
    if (isText) f->SetAllowZeroLength(true);
    f->SetValidationRule(QString());
    f->SetValidationText(QString());
    if (ordinal > 0) f->SetOrdinalPosition(ordinal);
    return f;
}

int ResolveOrdinal(jet::DaoTableDef& td, int ordinal, int oldPosition)
{
    const int count = static_cast<int>(td.Fields().Count());
    switch (ordinal) {
    case kLast:
    case kAppendLast: return count + 1;
    case kAtCount: return count;
    case kOldPosition: return oldPosition;
    default: return ordinal;
    }
}

} // namespace

void AddField(const QString& table, const QString& name, const FieldSpec& layout)
{
    jet::Database& db = Db();
    jet::TableDefPtr td = db.TableDefs(table);
    const int ordinal = ResolveOrdinal(*td, layout.ordinal, 0);
    td->Fields().Append(MakeField(*td, name, layout, ordinal));
}

void RecreateField(const QString& table, const QString& name, const FieldSpec& layout, const QString& copySql,
                   bool failOnError)
{
    jet::Database& db = Db();
    jet::TableDefPtr td = db.TableDefs(table);
    jet::Field& old = td->Fields(name);
    const int oldPosition = old.OrdinalPosition();
    const QString oldName = name + QStringLiteral("Old");
    old.SetName(oldName);
    td = db.TableDefs(table);
    const int ordinal = ResolveOrdinal(*td, layout.ordinal == kLast ? kOldPosition : layout.ordinal, oldPosition);
    td->Fields().Append(MakeField(*td, name, layout, ordinal));
    db.TableDefs().Refresh();
    Exec(copySql.isEmpty() ? QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, name, oldName) : copySql,
         failOnError);
    DeleteField(table, oldName);
}

void DeleteField(const QString& table, const QString& name)
{
    jet::Database& db = Db();
    db.TableDefs(table)->Fields().Delete(name);
    db.TableDefs().Refresh();
}

void AddIndex(const QString& table, const QString& name, const QStringList& fields, bool primary, bool unique,
              bool required)
{
    jet::Database& db = Db();
    jet::TableDefPtr td = db.TableDefs(table);
    jet::IndexPtr ix = td->CreateIndex(name);
    ix->SetPrimary(primary);
    ix->SetUnique(unique);
    ix->SetRequired(required);
    ix->SetIgnoreNulls(false);
    for (const QString& f : fields) ix->Fields().Append(ix->CreateField(f));
    td->Indexes().Append(ix);
}

void DeleteIndex(const QString& table, const QString& name)
{
    Db().TableDefs(table)->Indexes().Delete(name);
}

QString ResizeCommaList(const QString& list, int count, const std::map<int, QString>& items)
{
    QStringList parts = list.split(QLatin1Char(','));
    while (parts.size() < count) parts.append(QString());
    while (parts.size() > count) parts.removeLast();
    for (const auto& [i, v] : items)
        if (i >= 0 && i < count) parts[i] = v;
    return parts.join(QLatin1Char(','));
}

void EditControlList(const QString& field, int count, const std::map<int, QString>& items)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        rs->MoveFirst();
        const QString v = vb::NzStr(rs->Fields(field).Value());
        rs->Edit();
        rs->Fields(field).SetValue(ResizeCommaList(v, count, items));
        rs->Update();
    }
    rs->Close();
}

void InsertBreed(const QString& code, const QString& desc, const QString& liveType, int nmr, const QString& eng,
                 const QString& sco, const QString& wel, const QString& ire, bool failOnError)
{
    using ulvshared::SqlQuote;
    Exec(QStringLiteral("INSERT INTO Breed VALUES(%1, %2, %3, %4, %5, %6, %7, %8)")
             .arg(SqlQuote(code), SqlQuote(desc), SqlQuote(liveType), QString::number(nmr), SqlQuote(eng),
                  SqlQuote(sco), SqlQuote(wel), SqlQuote(ire)),
         failOnError);
}

std::int32_t FirstOperatorOrHome()
{
    // Operators: record type with O, business name not beginning with #; an
    // operator that is also the main address first, then by NAID.
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT NAID, NABusName FROM Customers WHERE NARecType LIKE '*O*' AND NOT (NABusName LIKE '[#]*') "
                       "ORDER BY IIf(NARecType LIKE '*^*', 0, 1), NAID"),
        jet::dbOpenSnapshot);
    std::int32_t id = xavora::g->g_lngHomeNAID;
    if (!rs->EOF_()) id = vb::CLng(rs->Fields(QStringLiteral("NAID")).Value());
    rs->Close();
    return id;
}

QString DoPluralSimple(long count, const QString& word)
{
    const QString up = word.toUpper();
    if (up == QLatin1String("SHEEP") || up == QLatin1String("HA") || up == QLatin1String("EACH")) return word;
    const QString t = word.trimmed();
    if (count == 1 || t.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) return t;
    return t + QLatin1Char('s');
}

} // namespace p4

} // namespace Update_DataSet
