#pragma once
// The animal selection written out as text, every row and every field with
// its value and its type, so that two builds of the selection can be
// compared with a plain file comparison.  The rows are written in the order
// of their animal numbers (the selection itself has no order), the fields in
// the order of the selection's columns; numbers and dates to their last
// digit.
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace selectiondump {

// One field's value and type as one text.
inline QString FieldText(const vb::Variant& v)
{
    QString value;
    switch (v.Type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: break;
    case vb::VarType::Double: value = QString::number(vb::CDbl(v), 'g', 17); break;
    case vb::VarType::Single: value = QString::number(double(vb::CSng(v)), 'g', 9); break;
    case vb::VarType::Date: value = QString::number(vb::CDate(v).serial, 'g', 17); break;
    default: value = vb::CStr(v); break;
    }
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return v.TypeName() + QLatin1Char(':') + value;
}

// Every row of the selection text `sql`, as "animal|field=type:value|..."
// lines in the order of the animal numbers, after a line of the column names.
inline QString Rows(jet::Database& db, const QString& sql)
{
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    QStringList names;
    for (long i = 0; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
    std::multimap<long, QString> rows;
    while (!rs->EOF_()) {
        QString line;
        long id = 0;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            QString field;
            try {
                const vb::Variant v = rs->Fields(i).Value();
                if (names.at(i) == QLatin1String("XLSIDNo")) id = vb::CLng(v);
                field = FieldText(v);
            } catch (const vb::Error& e) {
                field = QStringLiteral("error:") + e.Description();
            }
            line += QLatin1Char('|') + names.at(i) + QLatin1Char('=') + field;
        }
        rows.emplace(id, QString::number(id) + line);
        rs->MoveNext();
    }
    rs->Close();
    QString out = names.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const auto& [id, line] : rows) out += line + QLatin1Char('\n');
    return out;
}

// Every column flag on.
inline void EveryColumnFlag(clsAniSelectReturns& r)
{
    for (bool* flag : {&r.TR_KillDetail, &r.GroupAtDate, &r.ConditionScore, &r.TBTesting, &r.LactNoToDate,
                       &r.LactNoAtOnFarm, &r.EID, &r.LastServeOrHeat, &r.LastServe, &r.LastHeat, &r.LastPD, &r.LastPDResult,
                       &r.LastSCCRec, &r.CurrentDailyFeed, &r.TreatmentToday, &r.LSGroup, &r.MilkingSuspended, &r.PrevDry,
                       &r.LastDry, &r.MilkDetail, &r.NoOfOffspring, &r.PrevCalved, &r.FirstCalved, &r.CurrentStatus,
                       &r.LastWeaned, &r.DamDetail, &r.GenDamDetail, &r.SireDetail, &r.DOBDetail, &r.PedDetail,
                       &r.LSComment, &r.LSType, &r.EarTag, &r.SourceData, &r.PurchaseData, &r.DestinationData, &r.SaleData,
                       &r.CurrentLocationData, &r.QuaranteenStatus, &r.TreatmentRequired, &r.BSPSStatus,
                       &r.RetentionStatus, &r.FirstLWeight, &r.LastLWeight, &r.LastSLWeight, &r.LastDWeight, &r.MilkStatus,
                       &r.LactNo, &r.LastCalved, &r.InCalf, &r.DueDate, &r.FertilityStatus, &r.LastFertilityDate,
                       &r.EBVs})
        *flag = true;
    r.DLWG(true);
    r.DaysOnFarm(true);
    r.AgeAtSource(true);
    r.LastMilkRecording(true);
    r.MROID = MRO_WITH_MCODE;
}

// The criteria sets compared: a name (also the dump's file stem) and the
// criteria written onto a selection.  `group` is a location group of the
// herd, `ids` a comma list of its animal numbers, `date` a date in the
// display form.
struct Criteria {
    QString name;
    std::function<void(clsAniSelectSelections&)> set;
};

inline std::vector<Criteria> CriteriaSets(std::int32_t group, const QString& ids, const QString& date)
{
    return {
        {QStringLiteral("none"), [](clsAniSelectSelections&) {}},
        {QStringLiteral("alive"), [](clsAniSelectSelections& s) { s.Status = ASL_ALIVE; }},
        {QStringLiteral("onfarm"), [](clsAniSelectSelections& s) { s.Status = ASL_ON_FARM; }},
        {QStringLiteral("group"), [group](clsAniSelectSelections& s) { s.Group = group; }},
        {QStringLiteral("mustreturn"),
         [ids](clsAniSelectSelections& s) {
             s.Status = ASL_ALIVE;
             s.LSIDNoMustReturnList = ids;
         }},
        {QStringLiteral("idlist"), [ids](clsAniSelectSelections& s) { s.LSIDNoList = ids; }},
        {QStringLiteral("statusat"),
         [date](clsAniSelectSelections& s) {
             s.DateStatusAt = date;
             s.StatusAtDate(ASL_ALIVE);
             s.Status = ASL_ON_FARM;
         }},
    };
}

// The selection of one criteria set with every column flag (or those that
// `flags` sets), as text.  `candidates`, when given, receives the
// candidates' table the build made.
inline QString Dump(jet::Database& db, const Criteria& c, const QString& subQuery, const QString& stockType,
                    QString* candidates = nullptr, const std::function<void(clsAniSelectReturns&)>& flags = {})
{
    clsAniSelectSQL s;
    s.SubQueryName = subQuery;
    s.Selection->LSIDType = stockType;
    if (flags) flags(*s.Returns);
    else EveryColumnFlag(*s.Returns);
    c.set(*s.Selection);
    // The latest calving up to the status date needs that date.
    s.Returns->MRecPrevCalvedDate = !s.Selection->DateStatusAt.isEmpty();
    const QString sql = s.sql();
    if (candidates) *candidates = s.CandidateTable();
    return Rows(db, sql);
}

} // namespace selectiondump
