// How a table definition is applied, and the Parameters table.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

namespace xavdefs {

void ApplyTable(jet::Database& db, const TableSpec& layout)
{
    jet::TableDefPtr td = db.CreateTableDef(QString::fromLatin1(layout.name));
    int position = 0;
    for (const FieldSpec& f : layout.fields) {
        jet::FieldPtr fld = td->CreateField(QString::fromLatin1(f.name), f.type, f.type == jet::JetType::Text ? f.size : 0);
        const bool variable = f.type == jet::JetType::Text || f.type == jet::JetType::Memo;
        fld->SetAttributes(f.autoIncrement ? jet::dbAutoIncrField : (variable ? jet::dbVariableField : jet::dbFixedField));
        if (f.defaultValue) fld->SetDefaultValue(QString::fromLatin1(f.defaultValue));
        position = f.ordinal ? f.ordinal : position + 1;
        fld->SetOrdinalPosition(position);
        fld->SetRequired(f.required);
        fld->SetValidationRule(QString());
        fld->SetValidationText(QString());
        if (variable) fld->SetAllowZeroLength(f.zeroLength);
        td->Fields().Append(fld);
    }
    for (const IndexSpec& ix : layout.indexes) {
        jet::IndexPtr idx = td->CreateIndex(QString::fromLatin1(ix.name));
        idx->SetClustered(false);
        idx->SetPrimary(ix.flags & Primary);
        idx->SetRequired(ix.flags & Required);
        idx->SetUnique(ix.flags & Unique);
        idx->SetIgnoreNulls(ix.flags & IgnoreNulls);
        for (const char* name : ix.fields) idx->Fields().Append(idx->CreateField(QString::fromLatin1(name)));
        td->Indexes().Append(idx);
    }
    db.TableDefs().Append(td);
}

void InsertSeedRows(jet::Database& db, const QString& table, const QString& seedText)
{
    const QStringList rows = seedText.split(QLatin1Char('|'));
    for (const QString& row : rows)
        db.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (") + row + QStringLiteral(")"),
                   jet::dbFailOnError);
}

namespace {
// Both fields required and refusing empty text; no index (a later step keys it).
const TableSpec kParameters{"Parameters", {
    {"PRMName", Text, 15, true, false, nullptr},
    {"PRMValue", Memo, 0, true, false, nullptr},
}, {}};
} // namespace

} // namespace xavdefs

using namespace xavdefs;

void p_DataDefinition::Create_TblDef_Parameters(jet::Database& db) { ApplyTable(db, kParameters); }

std::vector<const TableSpec*> p_DataDefinition::AllDefinitions()
{
    std::vector<const TableSpec*> all{&kParameters};
    for (auto list : {CoreTables, StockTables, CustomerTables, AccountTables, CodeTables, LabTables, CropTables,
                      QuotaTables, TaxTables, NVZTables, MilkTables}) {
        for (const TableSpec* t : list()) all.push_back(t);
    }
    return all;
}

const TableSpec* p_DataDefinition::Definition(const QString& table)
{
    for (const TableSpec* t : AllDefinitions())
        if (table.compare(QString::fromLatin1(t->name), Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}
