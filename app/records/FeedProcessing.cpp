// Feed processing, the open-record check, the feed parameters and the feed
// status list.
#include "app/records/FeedProcessing.h"

#include "app/Globals.h"
#include "app/records/Stock_Valuation.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"

#include <map>
#include <vector>

namespace {

// Spreads an amount of feed over the cattle records that lag behind a date. ProcessFeed works out
// the missing days per record through ExtraFeedDays, divides the quantity by their sum, asks the
// user, then updates the records and revalues the stock. FeedRecordsUpToDate makes a similar test
// without changing anything. The feed parameters are kept as comma-separated text in one Control
// field.
jet::Database& FeedProcessingDb() { return *xavora::g_dbDataSet; }

// The livestock types of cattle feed processing.
QString FeedProcessingCattleTypes()
{
    // Yields a single column so that it can stand inside IN (...). Types starting with B belong
    // whether or not LDTypes knows them.
    return QStringLiteral("SELECT StockTypes.STType FROM StockTypes LEFT JOIN LDTypes ON Left(StockTypes.STType, 1) = "
                          "LDTypes.LDSCode WHERE (LDTypes.LDSType = 'L' AND StockTypes.STBNoFlag) OR "
                          "Left(StockTypes.STType, 1) = 'B'");
}

QString FeedProcessingDate(vb::Date d) { return QStringLiteral("#") + xavora::pf->DateToUSstr(d) + QStringLiteral("#"); }

// The animal numbers of a comma-separated list, as numbers only.
QString FeedProcessingAnimalList(const QString& list)
{
    // Parts that are not whole numbers are dropped: "12, x, 7" gives "12, 7". If none remain,
    // ProcessFeed acts as if no list was given.
    QStringList ids;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (ok) ids << QString::number(id);
    }
    return ids.join(QStringLiteral(", "));
}

// Days from the last recorded day to the date. Types other than 2 stop at their planned last day.
// Starting 1 March with 5 days recorded and 8 planned, 10 March gives 5 for type 2 and 3 for type
// 3. A record already past the date gives 0.
std::int32_t ExtraFeedDays(std::int32_t type, vb::Date start, std::int32_t days, std::int32_t planned, vb::Date date)
{
    double target = vb::DateOnly(date).serial;
    if (type != 2) {
        const double plannedLast = vb::DateOnly(start).serial + planned - 1;
        if (plannedLast < target) target = plannedLast;
    }
    const double extra = target - (vb::DateOnly(start).serial + days - 1);
    return extra > 0 ? static_cast<std::int32_t>(extra) : 0;
}

} // namespace

namespace Feed_Handling {

// The current row must carry all four fields; UseLSSize serves as the planned number of days.
std::int32_t GetExtraFeedDays(const jet::RecordsetPtr& rsUsage, vb::Date dtmDate)
{
    return ExtraFeedDays(vb::NzLng(rsUsage->Fields(QStringLiteral("UseNAID")).Value()),
                         vb::CDate(rsUsage->Fields(QStringLiteral("UseDate")).Value()),
                         vb::NzLng(rsUsage->Fields(QStringLiteral("UseDays")).Value()),
                         vb::NzLng(rsUsage->Fields(QStringLiteral("UseLSSize")).Value()), dtmDate);
}

// dblQuantity is the total to share out, not a daily amount. False means there was nothing to feed
// or the user cancelled, and in both cases nothing has been written.
bool ProcessFeed(vb::Date dtmDate, std::int32_t lngDSIDNo, double dblQuantity, const QString& strLSIDType,
                 std::int32_t lngGroup, const QString& strLSIDList)
{
    auto& g = *xavora::g;
    // Takes open records of type 2 and unfinished ones of type 3. Those that began on or before
    // the last year end are left alone.
    QString where = QStringLiteral("Usage.UseDSID = %1 AND Usage.UseDSIDType = 'ZG' AND Usage.UseDate > %2 AND "
                                   "(Usage.UseNAID = 2 OR (Usage.UseNAID = 3 AND Usage.UseDays < Usage.UseLSSize))")
                        .arg(lngDSIDNo)
                        .arg(FeedProcessingDate(g.g_dtmLastYE));
    const QString animals = FeedProcessingAnimalList(strLSIDList);
    // An animal list takes the place of strLSIDType, and lngGroup has an effect only together with
    // a list.
    if (!animals.isEmpty()) {
        where += QStringLiteral(" AND Livestock.LSIDNo IN (") + animals + QStringLiteral(")");
        if (lngGroup > 0) where += QStringLiteral(" AND Livestock.LSGroup = ") + QString::number(lngGroup);
    } else if (!strLSIDType.trimmed().isEmpty()) {
        where += QStringLiteral(" AND Livestock.LSIDType = ") + ulvshared::SqlQuote(strLSIDType.trimmed());
    }
    where += QStringLiteral(" AND Livestock.LSIDType IN (") + FeedProcessingCattleTypes() + QStringLiteral(")");
    jet::RecordsetPtr rs = FeedProcessingDb().OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, Usage.UseID, Usage.UseDate, Usage.UseQtyPerDay, Usage.UseDays, "
                       "Usage.UseNAID, Usage.UseLSSize FROM Usage LEFT JOIN Livestock ON Livestock.LSIDNo = "
                       "Usage.UseLSID WHERE ") +
            where + QStringLiteral(" ORDER BY Livestock.LSIDNo, Usage.UseDate, Usage.UseID"),
        jet::dbOpenSnapshot);
    struct OpenRecord { std::int32_t id; std::int32_t days; double qty; std::int32_t extra; };
    std::vector<OpenRecord> records;
    std::map<std::int32_t, std::int32_t> animalDays;
    std::int32_t total = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t extra = GetExtraFeedDays(rs, dtmDate);
        records.push_back({vb::NzLng(rs->Fields(QStringLiteral("UseID")).Value()),
                           vb::NzLng(rs->Fields(QStringLiteral("UseDays")).Value()),
                           vb::NzDbl(rs->Fields(QStringLiteral("UseQtyPerDay")).Value()), extra});
        // An animal can have several records, so its days are summed here and it is counted once
        // in the message.
        animalDays[vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value())] += extra;
        total += extra;
    }
    rs->Close();
    long fed = 0;
    for (const auto& [animal, days] : animalDays)
        if (days > 0) ++fed;

    const QString desc = vb::NzStr(xavora::pf->GetDSField(lngDSIDNo, QStringLiteral("DSDesc")));
    const QString head = QStringLiteral("Feed Calculation Results for ") + desc + QStringLiteral(":\r\r") +
                         QStringLiteral("No of Animals to be Fed: ") + QString::number(fed) + QLatin1Char('\r');
    // This exit also keeps the division below from running with zero days.
    if (total <= 0) {
        modResize::MsgBoxCenterOnForm(head + QStringLiteral("Total Number of Feeding Days: 0\rDaily Feed Ration: 0\r\r"
                                                            "Feed cannot be processed!"),
                                      forms::vbExclamation, g.g_strProgName);
        return false;
    }
    const double ration = dblQuantity / total;
    const QString unit =
        xavora::pf->GetUoMCode(vb::NzLng(xavora::pf->GetDSField(lngDSIDNo, QStringLiteral("DSUseUoM"))));
    const QString format = g.strQtyFormat.isEmpty() ? QStringLiteral("0.00") : g.strQtyFormat;
    const int answer = modResize::MsgBoxCenterOnForm(
        head + QStringLiteral("Total Number of Feeding Days: ") + QString::number(total) +
            QStringLiteral("\rDaily Feed Ration: ") + vb::Format(vb::Variant(ration), format) + QLatin1Char(' ') + unit +
            QStringLiteral("\r\rDo you wish to proceed with feed processing?"),
        forms::vbQuestion | forms::vbOKCancel, g.g_strProgName);
    if (answer != forms::vbOK) return false;
    for (const OpenRecord& r : records) {
        if (r.extra <= 0) continue;
        // The new daily quantity is the average over old and new days. With 5 days at 2 and 3
        // extra days at a ration of 4, it is (10 + 12) / 8 = 2.75 for 8 days, so the amount
        // already recorded is preserved.
        const std::int32_t days = r.days + r.extra;
        FeedProcessingDb().Execute(QStringLiteral("UPDATE Usage SET UseQtyPerDay = %1, UseDays = %2 WHERE UseID = %3")
                                       .arg(QString::number((r.days * r.qty + ration * r.extra) / days, 'g', 15))
                                       .arg(days)
                                       .arg(r.id),
                                   jet::dbFailOnError);
    }
    bool revalued = false;
    // Must follow the updates, as the valuation depends on the usage just written. The flag it
    // sets is not used here.
    Stock_Valuation::SV_UpdateStockVal(revalued, lngDSIDNo, QStringLiteral("Usage"));
    return true;
}

// True when no open record ends before the date. Five days from 1 March are up to date for 5 March
// and behind for 6 March. A type 3 record that has reached its planned days does not count as
// behind.
bool FeedRecordsUpToDate(vb::Date dtmDate)
{
    const QString d = FeedProcessingDate(vb::DateOnly(dtmDate));
    jet::RecordsetPtr rs = FeedProcessingDb().OpenRecordset(
        QStringLiteral("SELECT Count(*) FROM Usage WHERE UseDSIDType = 'ZG' AND UseDate <= %1 AND UseNAID IN (2, 3) "
                       "AND Not (UseNAID = 3 AND UseDays >= UseLSSize) AND UseDate + UseDays - 1 < %1 AND "
                       "UseLSIDType IN (")
                .arg(d) +
            FeedProcessingCattleTypes() + QStringLiteral(")"),
        jet::dbOpenSnapshot);
    const long behind = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    return behind == 0;
}

// Both values are 0 when the row or text is missing. "2.5,14" gives 2.5 and 14, and a single part
// leaves lngSecond at 0.
void GetFeedParams(double& dblFirst, std::int32_t& lngSecond)
{
    dblFirst = 0;
    lngSecond = 0;
    jet::RecordsetPtr rs =
        FeedProcessingDb().OpenRecordset(QStringLiteral("SELECT CFFeedParams FROM Control"), jet::dbOpenSnapshot);
    const QString text = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    if (text.trimmed().isEmpty()) return;
    const QStringList parts = text.split(QLatin1Char(','));
    dblFirst = vb::Val(parts.value(0));
    if (parts.size() > 1) lngSecond = vb::CLng(vb::Variant(vb::Val(parts.at(1))));
}

// Replaces the first two parts and keeps those after them: "1,2,7" set to 3 and 5 becomes "3,5,7".
// Without a Control row nothing is saved.
void SetFeedParams(double dblFirst, std::int32_t lngSecond)
{
    jet::RecordsetPtr rs =
        FeedProcessingDb().OpenRecordset(QStringLiteral("SELECT CFFeedParams FROM Control"), jet::dbOpenDynaset);
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    const QString text = vb::NzStr(rs->Fields(0L).Value());
    QStringList parts = text.trimmed().isEmpty() ? QStringList{QString(), QString()} : text.split(QLatin1Char(','));
    while (parts.size() < 2) parts << QString();
    parts[0] = vb::CStr(vb::Variant(dblFirst));
    parts[1] = QString::number(lngSecond);
    rs->Edit();
    rs->Fields(0L).SetValue(parts.join(QLatin1Char(',')));
    rs->Update();
    rs->Close();
}

// Builds a fresh list on each call and hands it over on its first row. The values in a row follow
// the order of the columns, the one-letter code first.
void LoadFeedStatusRS(std::shared_ptr<jet::ado::Recordset>& rsOut)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adChar, 1}, {"FullDescription", jet::ado::adChar, 20}});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("A")), vb::Variant(QStringLiteral("Active"))});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("I")), vb::Variant(QStringLiteral("Inactive"))});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("N")), vb::Variant(QStringLiteral("Incomplete"))});
    VarSet::ToFirstRow(*rs);
    rsOut = rs;
}

} // namespace Feed_Handling
