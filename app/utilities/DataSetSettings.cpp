#include "app/utilities/DataSetSettings.h"

#include "app/Globals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace DataSetSettings {

namespace {

QString textOf(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v);
}

// The longest tag size of the stock types, when the data set keeps one.
long longestTagSize(jet::Database& db)
{
    for (const char* table : {"StockTypes", "Livestock"}) {
        const QString t = QString::fromLatin1(table);
        if (!db.FieldExists(t, QStringLiteral("LSTagSize")))
            continue;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(LSTagSize) AS MaxSize FROM ") + t, jet::dbOpenSnapshot);
        const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
        rs->Close();
        return v.IsNull() || v.IsEmpty() ? 0 : vb::CLng(v);
    }
    return 0;
}

} // namespace

QString ReadDataVersion(jet::Database& db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    QString version;
    if (!rs->EOF_()) {
        for (const char* name : {"CFVerNo", "CFDataVerNo"}) {
            const QString field = QString::fromLatin1(name);
            if (rs->Fields().Contains(field))
                version = textOf(rs->Fields(field).Value());
        }
    }
    rs->Close();
    return version;
}

void LoadYearEnds(jet::Database& db)
{
    auto& g = *xavora::g;
    const QString control = QStringLiteral("Control");
    if (!db.TableExists(control))
        vb::Raise(3078, QStringLiteral("LoadYearEnds"), QStringLiteral("The data set has no Control table."));
    if (!db.FieldExists(control, QStringLiteral("CFThisYE")))
        return;  // no accounting years kept
    const bool hasLast = db.FieldExists(control, QStringLiteral("CFLastYE"));
    const bool hasPrevious = db.FieldExists(control, QStringLiteral("CFPreviousYEDates"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    if (rs->EOF_())
        vb::Raise(3021, QStringLiteral("LoadYearEnds"), QStringLiteral("The data set has no Control row."));
    const vb::Variant thisYE = rs->Fields(QStringLiteral("CFThisYE")).Value();
    vb::Variant lastYE = hasLast ? rs->Fields(QStringLiteral("CFLastYE")).Value() : vb::Variant();
    QString previous = hasPrevious ? textOf(rs->Fields(QStringLiteral("CFPreviousYEDates")).Value())
                                   : QStringLiteral("31/12/1899");
    rs->Close();

    if (!hasLast && db.TableExists(QStringLiteral("YearEnds"))) {
        // Later data versions keep every closed year in YearEnds.
        auto ye = db.OpenRecordset(QStringLiteral("SELECT YEDate FROM YearEnds ORDER BY YEDate DESC"),
                                   jet::dbOpenSnapshot);
        QStringList older;
        for (; !ye->EOF_(); ye->MoveNext()) {
            const vb::Variant d = ye->Fields(0L).Value();
            if (d.IsNull())
                continue;
            if (lastYE.IsEmpty())
                lastYE = d;
            else
                older << vb::Format(d, QStringLiteral("dd/mm/yyyy"));
        }
        ye->Close();
        previous = older.join(QLatin1Char(','));
    }
    g.g_dtmThisYE = thisYE.IsNull() || thisYE.IsEmpty() ? vb::Date() : vb::CDate(thisYE);
    g.g_dtmLastYE = lastYE.IsNull() || lastYE.IsEmpty() ? vb::DateAdd(QStringLiteral("yyyy"), -1, g.g_dtmThisYE)
                                                       : vb::CDate(lastYE);
    xavora::pf->SetPreviousYEDates(g.g_dtmThisYE, g.g_dtmLastYE, previous);
}

void SetEarTagSettings(jet::Database& db)
{
    auto& g = *xavora::g;
    const QString country = g.g_strHomeCountry.trimmed().toUpper();
    g.g_blnBColours = country == QStringLiteral("I");
    if (country == QStringLiteral("O") || country == QStringLiteral("I")) {
        g.g_blnNoETagValidation = true;
        g.g_lngETagLength = 18;
        return;
    }
    g.g_lngETagLength = static_cast<std::int32_t>(std::max<long>(longestTagSize(db), 14));
}

} // namespace DataSetSettings
