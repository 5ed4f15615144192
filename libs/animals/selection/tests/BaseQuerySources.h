#pragma once
// The sources the individual base query reads, for fixtures that build only
// their own tables: the tables and fields its columns and joins read, and the
// saved query MgtCodeSort.  Missing tables are made, missing fields added to
// a fixture's own tables; what a fixture already has is left as it is, so a
// fixture calls this after its own tables and rows.
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"

#include <QString>

namespace selectiontest {

inline void AddBaseQuerySources(jet::Database& db)
{
    // Every table and field the base query's columns and joins read.
    static const char* const kTables[][2] = {
        {"Livestock", "LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), LSName TEXT(40), "
                      "LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), "
                      "LSBreed TEXT(4), LSColour TEXT(4), LSGroup LONG, LSDamID LONG, LSGenDamID LONG, LSSireID LONG, "
                      "LSComment TEXT(100)"},
        {"Sex", "SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20)"},
        {"Breed", "BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(30), BrdNMREqu TEXT(4), BrdEngEqu TEXT(4), "
                  "BrdIreEqu TEXT(4), BrdWelEqu TEXT(4), BrdScoEqu TEXT(4)"},
        {"Colour", "ClrCode TEXT(4), ClrLiveType TEXT(1), ClrDesc TEXT(20)"},
        {"StockLocGroup", "SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25)"},
        {"StockTypes", "STType TEXT(2), STBNoFlag YESNO, STNoLocs INTEGER"},
        {"Movements", "MoveID COUNTER, MoveLSID LONG, MoveLastType TEXT(4), MoveInvID LONG, MoveDestination LONG, "
                      "MoveSubType TEXT(1), MoveDate DATETIME, MoveType TEXT(1), MoveIDType TEXT(2), MoveDesc TEXT(30), "
                      "MoveIDMark TEXT(20), MoveDocNo TEXT(20), MoveTrans TEXT(10)"},
        {"Invoice", "InvID LONG, InvSorDestID LONG, InvNet CURRENCY, InvVAT CURRENCY, InvNAID LONG"},
        {"Customers", "NAID LONG, NARecType TEXT(4), NABusName TEXT(40)"},
        {"Usage", "UseID COUNTER, UseLSID LONG, UseDSID LONG, UseDSLoc LONG, UseType TEXT(1), UseSubType TEXT(1), "
                  "UseDate DATETIME, UseDSIDType TEXT(2), UseNAID LONG, UseDesc TEXT(50), UseQtyPerDay DOUBLE, "
                  "UseDays LONG, UseBatchNo TEXT(20), UseAddInfo1 DOUBLE"},
        {"Deadstock", "DSIDNo LONG, DSFixed TEXT(2), DSIDType TEXT(2), DSDesc TEXT(30), DSMeatQDays LONG, "
                      "DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG, DSLTypeUse TEXT(10)"},
        {"MilkAn", "MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 DOUBLE, MAQty2 DOUBLE, MAQty3 DOUBLE, "
                   "MAFat DOUBLE, MAProtein DOUBLE, MACellCount LONG"},
        {"LSAddInfo", "LSALSID LONG, LSABWEBV TEXT(10), LSAGLEBV TEXT(10), LSACEEBV TEXT(10), LSACV TEXT(10), "
                      "LSA2DMEBV TEXT(10), LSA2DGEBV TEXT(10), LSA4DGEBV TEXT(10), LSAMSEBV TEXT(10), LSAMDEBV TEXT(10), "
                      "LSABFEBV TEXT(10), LSABV TEXT(10), LSAPV TEXT(10)"},
        {"MROLineNos", "MROLSID LONG, MROLNo LONG"},
        {"GroupMove", "GPMLSID LONG, GPMGroup LONG, GPMDate DATETIME, GPMLDate DATETIME"},
    };
    auto run = [&db](const QString& sql) { db.Execute(sql, jet::dbFailOnError); };
    for (const auto& [table, fields] : kTables) {
        const QString t = QString::fromLatin1(table);
        const QString all = QString::fromLatin1(fields);
        if (!db.TableExists(t)) {
            run(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, all));
            continue;
        }
        for (const QString& field : all.split(QStringLiteral(", "))) {
            const QString name = field.section(QLatin1Char(' '), 0, 0);
            if (!db.FieldExists(t, name)) run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t, field));
        }
    }
    // The management code right-aligned for sorting, and the milk-recording
    // line number in front of it when there is one.
    for (long i = 0; i < db.QueryDefs().Count(); ++i)
        if (db.QueryDefs().Item(i)->Name().compare(QStringLiteral("MgtCodeSort"), Qt::CaseInsensitive) == 0) return;
    db.CreateQueryDef(QStringLiteral("MgtCodeSort"),
                      QStringLiteral("SELECT Livestock.LSIDNo, Right('          ' & Livestock.LSMgtCode, 10) AS MgtCodeSort, "
                                     "iif(MROLNo > 0, right$('000000' & MROLNo, 6) & '@@', '') AS MROCodeSort FROM "
                                     "Livestock LEFT JOIN MROLineNos ON MROLineNos.MROLSID = Livestock.LSIDNo"));
}

} // namespace selectiontest
