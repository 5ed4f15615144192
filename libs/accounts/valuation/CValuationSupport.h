#pragma once
// Helpers shared by the source files of the valuation and accounts objects.
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <type_traits>
#include <vector>

namespace accvaluation {

inline Declarations& State()
{
    Declarations& g = ulvshared::G();
    if (!g.DBDll) vb::Raise(91, QStringLiteral("UlvAccounts"), QStringLiteral("No data set is open"));
    return g;
}

inline DAO_ADO_Functions& Dao()
{
    if (ulvshared::DAO_ADO) return *ulvshared::DAO_ADO;
    static DAO_ADO_Functions own;
    return own;
}

// An amount as the money format shows it, read back: rounded to the format's
// decimal places (halves away from zero).
inline vb::Currency MoneyFormatted(const vb::Variant& amount)
{
    const QString& pattern = ulvshared::G().strCurFormat;
    const QString text = vb::Format(amount, pattern.isEmpty() ? QStringLiteral("#,##0.00") : pattern);
    return vb::CCur(vb::Variant(text));
}
inline vb::Currency MoneyFormatted(vb::Currency amount) { return MoneyFormatted(vb::Variant(amount)); }

// A date literal of the engine's dialect.
inline QString DateLit(vb::Date d) { return ulvshared::SqlDate(d); }

// Opens a statement through a temporary unnamed query.
inline jet::RecordsetPtr OpenTemp(const QString& sql, int type)
{
    jet::QueryDefPtr qd = State().DBDll->CreateQueryDef(QString(), sql);
    return qd->OpenRecordset(type);
}

inline bool FieldIsTrue(const jet::RecordsetPtr& rs, const QString& name)
{
    const vb::Variant v = rs->Fields(name).Value();
    return !v.IsNull() && !v.IsEmpty() && vb::CBool(v);
}

inline vb::Currency FieldCur(const jet::RecordsetPtr& rs, const QString& name)
{
    const vb::Variant v = rs->Fields(name).Value();
    return v.IsNull() || v.IsEmpty() ? vb::Currency() : vb::CCur(v);
}

inline float FieldSng(const jet::RecordsetPtr& rs, const QString& name)
{
    const vb::Variant v = rs->Fields(name).Value();
    return v.IsNull() || v.IsEmpty() ? 0.0f : vb::CSng(v);
}

inline void CloseIfOpen(jet::RecordsetPtr& rs)
{
    if (rs && Dao().RSExistsNew(rs)) rs->Close();
    rs.reset();
}

// Closes the recordsets it holds however the scope is left.
struct RecordsetCloser {
    std::vector<jet::RecordsetPtr*> held;
    ~RecordsetCloser()
    {
        for (jet::RecordsetPtr* rs : held) {
            try {
                CloseIfOpen(*rs);
            } catch (...) {
                rs->reset();   // already gone with the error being passed on
            }
        }
    }
};

// Runs its body inside a transaction of the open data set: committed when the
// body returns, rolled back when it raises (the error passes on).
template <class Body> auto InTransaction(Body body)
{
    jet::Database& db = *State().DBDll;
    db.BeginTrans();
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            db.CommitTrans();
        } else {
            auto result = body();
            db.CommitTrans();
            return result;
        }
    } catch (...) {
        db.Rollback();
        throw;
    }
}

// A stock item's kind, average value and stock flag.  No item: found is
// false; two rows with its number raise 4839 with the caller's source and
// text ("DSIDNo: n has m records in <table>").
struct StockItemHeader {
    bool found = false;
    bool stocked = false;
    QString type;
    vb::Currency asv;
};

inline StockItemHeader ReadStockItemHeader(std::int32_t dsid, const QString& source, const QString& tableWord)
{
    StockItemHeader item;
    jet::RecordsetPtr rs = OpenTemp(
        QStringLiteral("SELECT DSIDType, DSASV, DSStkFlag, DSDesc FROM Deadstock WHERE DSIDNo = %1").arg(dsid),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return item;
    }
    rs->MoveLast();
    const long count = rs->RecordCount();
    if (count > 1) {
        rs->Close();
        vb::Raise(4839, source, QStringLiteral("DSIDNo: %1 has %2 records in %3").arg(dsid).arg(count).arg(tableWord));
    }
    item.found = true;
    item.stocked = FieldIsTrue(rs, QStringLiteral("DSStkFlag"));
    item.type = vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value());
    item.asv = FieldCur(rs, QStringLiteral("DSASV"));
    rs->Close();
    return item;
}

} // namespace accvaluation
