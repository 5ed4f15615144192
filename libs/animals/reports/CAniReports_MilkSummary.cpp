// The milk summary of the completed lactations of a selection of cattle:
// yield, days in milk, value, fat, protein and lactose, the margin over the
// feed, days to first service, services and calving interval, for each
// animal's last closed lactation or averaged per cow, with a total line.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <QStringList>

#include <array>
#include <vector>

namespace {
namespace milksummary {

const char* const kSource = "GetMilkSummary2";

// The order here is the column order of both recordsets, and the total line at the end of
// GetMilkSummary2 puts its tab-separated items in the same order.
const char* const kFields[] = {"LSID", "CowCode", "LCNo", "CalfDate", "CalfDateSort", "Yield", "DiM", "KgPerDay",
                               "PoundsPerKg", "FatPC", "ProteinPC", "LactosePC", "MOC", "MOCPerDay", "UseID",
                               "DaysToFirstService", "NoServices", "CI", "Comment"};
// The figures averaged in a summary row and in the total line, by field.
const char* const kFigures[] = {"Yield", "DiM", "KgPerDay", "PoundsPerKg", "FatPC", "ProteinPC", "LactosePC", "MOC",
                                "MOCPerDay", "DaysToFirstService", "NoServices", "CI"};
// The values index kFigures, the figures array in writeLactation and the sums of both averages. A
// new figure must be put at the same place in all of them, before fCount, which gives the array
// size.
enum Figure { fYield, fDiM, fKgPerDay, fPoundsPerKg, fFat, fProtein, fLactose, fMOC, fMOCPerDay, fDTFS, fServices, fCI, fCount };

// Makes a recordset in memory without a connection. ADO wants the fields appended before Open, and
// the variant type lets a column hold whole numbers in one row and formatted text in another. The
// client-side static cursor gives a true RecordCount, which is used later.
std::shared_ptr<jet::ado::Recordset> NewSet()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const char* f : kFields) rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVariant, 0, jet::ado::adFldUnspecified);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

QString Two(double v) { return vb::Format(vb::Variant(v), QStringLiteral("0.00")); }
// Halves go to the even neighbour, as VB rounds: 2.5 gives 2 and 3.5 gives 4.
std::int32_t WholeOf(double v) { return static_cast<std::int32_t>(vb::RoundEven(v)); }

// One row of the event list.
struct Event {
    std::int32_t lsid = 0;
    vb::Date date;
    QString kind;   // "B" calving, "D" drying off, "S" service
    // These stay variants because a Null matters only where a calving uses the value; Needed
    // checks it there.
    vb::Variant lastCalved, lactNo, mgtCode;
};

// A value the run needs: Null stops it (94) and goes to the caller.
vb::Variant Needed(const vb::Variant& v)
{
    // Null and Empty are treated alike. Raising here stops the report rather than letting a
    // missing date or code turn into zero or blank.
    if (v.IsNull() || v.IsEmpty()) vb::Raise(94, QString::fromLatin1(kSource), QStringLiteral("Invalid use of Null"));
    return v;
}

} // namespace milksummary
} // namespace

// Loads the events into memory, cuts them into lactations from one calving to the next, and writes
// each through writeLactation. Without blnSummary one row per animal goes straight to rsadoOut;
// with it the lactations go to a working set that a second pass averages by cow code. Results
// leave through rsadoOut and strTotalOut, and the returned variant is empty on every path.
vb::Variant CAniReports::GetMilkSummary2(std::shared_ptr<jet::ado::Recordset>& rsadoOut, const QString& strTypeIn,
                                         clsAniSelectSQL& clsAniSelectIn, bool blnSummary, QString* strTotalOut,
                                         bool blnForHistory)
{
    using namespace milksummary;
    const QString source = QString::fromLatin1(kSource);
    const auto& gp = ulvanimals::g;
    if (!gp || !gp->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    if (!ulvanimals::pf || !ulvanimals::DAO_ADO)
        vb::Raise(91, source, QStringLiteral("Object variable or With block variable not set"));
    Declarations& g = *gp;
    PublicFunctions& pf = *ulvanimals::pf;
    DAO_ADO_Functions& dao = *ulvanimals::DAO_ADO;
    jet::Database& db = *g.DBDll;

    // 1. The milk and feed figures' object; 2. the milk prices reloaded.
    CAniHandling handling;
    pf.MilkPriceAt(g.g_dtmToday, 0, 0, true);

    // 3. The event list of the selected animals.
    clsAniSelectIn.Returns->LastCalved = true;
    clsAniSelectIn.Returns->LactNo = true;
    const QString selection = clsAniSelectIn.sql();
    const QString base = QStringLiteral("TEMP_MILK_SUMMARY_BASE") + g.g_strPCID;
    dao.DBDeleteTempQuery(base);
    db.CreateQueryDef(base, selection);
    // The brackets let Jet accept the name whatever characters g_strPCID brings into it.
    const QString b = QStringLiteral("[") + base + QLatin1Char(']');
    // The summary uses "<=" because the last calving must be in the list to close the lactation
    // before it. The other report uses "<", so the latest calving listed is the one that opened
    // the last closed lactation. An animal without a last calving date drops out, as a comparison
    // with Null is not true. The sort keeps each animal's events together by date, and equal cow
    // codes next to each other, and both passes rely on this.
    const QString sql =
        QStringLiteral("SELECT Usage.UseLSID, Usage.UseDSIDType, Usage.UseDate, Usage.UseType, Usage.UseDesc, "
                       "Deadstock.DSFixed, %1.LastCalvedDate AS LastCalvedDate, %1.LactNo AS LactNo, Livestock.LSMgtCode "
                       "FROM ((%1 LEFT JOIN Livestock ON %1.XLSIDNo = LiveStock.LSIDNo) LEFT JOIN Usage ON "
                       "%1.XLSIDNo = Usage.UseLSID) LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE (Deadstock.DSFixed LIKE '[BDU]' OR Usage.UseDSIDType = 'ZI') AND Usage.UseDate %2 "
                       "%1.LastCalvedDate ORDER BY LiveStock.LSMgtCode, Usage.UseLSID, Usage.UseDate ASC")
            .arg(b, blnSummary ? QStringLiteral("<=") : QStringLiteral("<"));
    std::vector<Event> events;
    {
        auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto field = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).Value(); };
            Event e;
            e.lsid = vb::NzLng(field("UseLSID"));
            e.date = vb::CDate(Needed(field("UseDate")));
            // A Null DSFixed becomes blank text. Anything other than B or D counts as a service,
            // which takes in both the U rows and the ZI rows without a DSFixed of B or D.
            const QString fixed = vb::NzStr(field("DSFixed"));
            e.kind = fixed == QLatin1String("B") ? QStringLiteral("B")
                     : fixed == QLatin1String("D") ? QStringLiteral("D")
                                                   : QStringLiteral("S");
            e.lastCalved = field("LastCalvedDate");
            e.lactNo = field("LactNo");
            e.mgtCode = field("LSMgtCode");
            events.push_back(std::move(e));
        }
        rs->Close();
    }
    // The events are now in memory, so the saved queries can go before the type check below, which
    // may raise.
    dao.DBDeleteTempQuery(base);
    if (!clsAniSelectIn.SubQueryName.isEmpty()) dao.DBDeleteTempQuery(clsAniSelectIn.SubQueryName);

    // 4. The output and, for the summary, the lactation working set.
    rsadoOut = NewSet();
    std::shared_ptr<jet::ado::Recordset> working = blnSummary ? NewSet() : nullptr;

    // 5. Cattle only.
    if (!strTypeIn.startsWith(QLatin1Char('B'))) {
        // Only the first letter counts. A blank type falls through to the second error.
        if (strTypeIn.startsWith(QLatin1Char('S'))) vb::Raise(98540, source, QStringLiteral("Cannot Process Sheep Yet"));
        vb::Raise(98541, source, QStringLiteral("Unknown Animal Type"));
    }
    // 6. Nothing listed: no rows, no total line.
    if (events.empty()) return {};

    // The totals are gathered per lactation written, in a summary as well, so they do not come
    // from the averaged rows.
    std::array<double, fCount> totals{};
    long written = 0;
    // Here start is the opening calving, end the last day in milk and closing the next calving.
    // With 1 March 2001, 9 March 2002 and 10 March 2002, the days in milk are 373 and the calving
    // interval is 374.
    auto writeLactation = [&](std::int32_t lsid, const QString& mgt, vb::Date start, vb::Date end, vb::Date closing,
                              std::int32_t lactNo, std::int32_t services, std::int32_t daysToFirst) {
        const double dim = vb::Int(end.serial) - vb::Int(start.serial);
        // Skips a lactation whose end is on or before its start, which includes an end still at
        // the zero date. It also keeps the division of the margin by dim away from zero.
        if (dim < 1) return;
        const QString type = vb::NzStr(pf.GetLSField(lsid, QStringLiteral("LSIDType")));
        std::int32_t kg = 0, value = 0;
        float kgDay = 0, fat = 0, protein = 0, lactose = 0;
        handling.GetCowLactationMilkDetails(lsid, type, start, end, &kg, &value, &kgDay, nullptr, &fat, &protein, &lactose);
        // A lactation without at least 1 kg is left out of the rows, the totals and the count; the
        // price per kg below divides by kg.
        if (kg < 1) return;
        std::int32_t feedKg = 0, feedCost = 0;
        float aKg = 0, bKg = 0;
        handling.GetCowLactationFeedDetails(lsid, start, end, feedKg, feedCost, aKg, bKg);
        // The conversion comes before the subtraction, so the margin is not worked out in 32-bit
        // integers. A value of 1500 less feed of 600 leaves 900, or 3.00 a day over 300 days.
        const double moc = double(value) - feedCost;
        const double ci = vb::Int(closing.serial) - vb::Int(start.serial);
        // The totals read these rounded texts back, so they add what the row shows: 1900 for 7000
        // kg counts as 0.27, not 0.2714. Fat, protein and lactose are added unrounded.
        const QString kgDayText = Two(kgDay), perKgText = Two(double(value) / kg);
        auto& rs = blnSummary ? *working : *rsadoOut;
        rs.AddNew();
        // CalfDate holds the closing calving, not the opening one. CalfDateSort is its day number
        // padded to twelve digits, so that sorting as text follows the dates: 10 March 2002 gives
        // 000000037325.
        auto set = [&](const char* f, const vb::Variant& v) { rs.Fields(QString::fromLatin1(f)) = v; };
        set("LSID", vb::Variant(lsid));
        set("CowCode", vb::Variant(mgt));
        set("LCNo", vb::Variant(lactNo));
        set("CalfDate", vb::Variant(vb::Format(vb::Variant(closing), QStringLiteral("dd/mm/yy"))));
        set("CalfDateSort", vb::Variant(vb::Format(vb::Variant(vb::Int(closing.serial)), QStringLiteral("000000000000"))));
        set("Yield", vb::Variant(kg));
        set("DiM", vb::Variant(WholeOf(dim)));
        set("KgPerDay", vb::Variant(kgDayText));
        set("PoundsPerKg", vb::Variant(perKgText));
        set("FatPC", vb::Variant(Two(fat)));
        set("ProteinPC", vb::Variant(Two(protein)));
        set("LactosePC", vb::Variant(Two(lactose)));
        set("MOC", vb::Variant(WholeOf(moc)));
        set("MOCPerDay", vb::Variant(Two(moc / dim)));
        set("UseID", vb::Variant(QString()));
        set("DaysToFirstService", vb::Variant(daysToFirst));
        set("NoServices", vb::Variant(services));
        set("CI", vb::Variant(WholeOf(ci)));
        rs.Update();
        ++written;
        // The order must be that of the Figure values, since the loop below adds by position.
        const double figures[fCount] = {double(kg), dim, vb::CDbl(vb::Variant(kgDayText)), vb::CDbl(vb::Variant(perKgText)),
                                        fat, protein, lactose, moc, moc / dim, double(daysToFirst), double(services), ci};
        for (int i = 0; i < fCount; ++i) totals[static_cast<std::size_t>(i)] += figures[i];
    };

    // 7. The lactations.
    if (!blnSummary) {
        // Each animal's events read backwards from its latest: only its last
        // closed lactation is written.
        std::size_t i = 0;
        while (i < events.size()) {
            // Moves last to the final event of the same animal; this needs the animal's events to
            // be adjacent.
            std::size_t last = i;
            while (last + 1 < events.size() && events[last + 1].lsid == events[i].lsid) ++last;
            // A zero serial means that no drying off or service has been met yet.
            vb::Date end, earliestService;
            std::int32_t services = 0, daysToFirst = 0;
            // The index is unsigned, so it is tested before it is lowered: with i = 0 and last = 2
            // the body sees 2, 1, 0 and then stops without wrapping round.
            for (std::size_t k = last + 1; k-- > i;) {
                const Event& e = events[k];
                if (e.kind == QLatin1String("B")) {
                    const vb::Date closing = vb::CDate(Needed(e.lastCalved));
                    // LactNo belongs to the lactation that the last calving opened, so the closed
                    // one is one less: 4 gives 3.
                    const std::int32_t lactNo = vb::CLng(Needed(e.lactNo)) - 1;
                    // With no drying off, the cow counts as in milk until the day before she
                    // calved again.
                    if (end.serial == 0) end = vb::Date(closing.serial - 1);
                    if (earliestService.serial != 0)
                        daysToFirst = static_cast<std::int32_t>(vb::Int(earliestService.serial) - vb::Int(e.date.serial));
                    writeLactation(e.lsid, vb::CStr(Needed(e.mgtCode)), e.date, end, closing, lactNo, services, daysToFirst);
                    // Older lactations are not looked at. An animal with no calving before its
                    // last one never gets here and has no row.
                    break;
                }
                if (e.kind == QLatin1String("D")) {
                    // Reading backwards, a later pass of the loop overwrites this, so the earliest
                    // drying off after the calving remains.
                    end = e.date;
                } else {
                    ++services;
                    // Overwritten in the same way, so the value left at the calving is the first
                    // service of the lactation.
                    earliestService = e.date;
                }
            }
            i = last + 1;
        }
    } else {
        // Forwards: each calving closes the lactation before it.
        std::size_t i = 0;
        vb::Date end;
        while (i < events.size()) {
            const std::int32_t lsid = events[i].lsid;
            // The counter holds the calvings met so far and serves as the lactation number. The
            // first calving only opens a lactation; with three calvings, the second writes number
            // 1 and the third number 2.
            std::int32_t counter = 0, services = 0, daysToFirst = 0;
            vb::Date start, closing;
            QString mgt;
            for (; i < events.size() && events[i].lsid == lsid; ++i) {
                const Event& e = events[i];
                if (e.kind == QLatin1String("B")) {
                    closing = e.date;
                    if (end.serial == 0) end = vb::Date(e.date.serial - 1);
                    mgt = vb::CStr(Needed(e.mgtCode));
                    // Must run before the lines below, which replace start and clear end and the
                    // service figures for the next lactation.
                    if (counter > 0) writeLactation(lsid, mgt, start, end, closing, counter, services, daysToFirst);
                    ++counter;
                    start = e.date;
                    end = vb::Date();
                    daysToFirst = 0;
                    services = 0;
                } else if (e.kind == QLatin1String("D")) {
                    end = e.date;
                } else {
                    ++services;
                    // Zero stands for no service yet, and the dates ascend, so the first service
                    // sets the figure. Services before the first listed calving are cleared when
                    // that calving is reached.
                    if (daysToFirst == 0)
                        daysToFirst = static_cast<std::int32_t>(vb::Int(e.date.serial) - vb::Int(start.serial));
                }
            }
            if (counter > 0) writeLactation(lsid, mgt, start, end, closing, counter, services, daysToFirst);
        }
        // Second pass: one row per run of equal cow codes.
        if (working->RecordCount() == 0) return {};
        working->MoveFirst();
        QString group = vb::NzStr(working->Fields(QStringLiteral("CowCode")).Value());
        // Each turn takes one run of equal codes and leaves the cursor on the first row of the
        // next. Animals that share a code therefore share a row.
        while (!working->EOF_()) {
            std::array<double, fCount> sums{};
            long rows = 0, withYield = 0;
            vb::Variant lsid, code, calfDate, calfSort;
            while (!working->EOF_() && vb::NzStr(working->Fields(QStringLiteral("CowCode")).Value()) == group) {
                // The working set holds rounded values, partly as text, so the averages are taken
                // from the rounded figures.
                for (int f = 0; f < fCount; ++f)
                    sums[static_cast<std::size_t>(f)] += vb::CDbl(working->Fields(QString::fromLatin1(kFigures[f])).Value());
                ++rows;
                // Overwritten on each row, so the summary row carries the animal and calving date
                // of the last lactation in the run.
                lsid = working->Fields(QStringLiteral("LSID")).Value();
                code = working->Fields(QStringLiteral("CowCode")).Value();
                calfDate = working->Fields(QStringLiteral("CalfDate")).Value();
                calfSort = working->Fields(QStringLiteral("CalfDateSort")).Value();
                if (vb::CDbl(working->Fields(QStringLiteral("Yield")).Value()) > 0) ++withYield;
                working->MoveNext();
            }
            if (rows > 0) {
                auto avg = [&](int f) { return sums[static_cast<std::size_t>(f)] / rows; };
                rsadoOut->AddNew();
                // In a summary row LCNo is the number of lactations with a yield, not a lactation
                // number. NoServices becomes a two-decimal text: 3 services over 2 lactations give
                // 1.50.
                auto set = [&](const char* f, const vb::Variant& v) { rsadoOut->Fields(QString::fromLatin1(f)) = v; };
                set("LSID", lsid);
                set("CowCode", code);
                set("LCNo", vb::Variant(static_cast<std::int32_t>(withYield)));
                set("CalfDate", calfDate);
                set("CalfDateSort", calfSort);
                set("Yield", vb::Variant(WholeOf(avg(fYield))));
                set("DiM", vb::Variant(WholeOf(avg(fDiM))));
                set("KgPerDay", vb::Variant(Two(avg(fKgPerDay))));
                set("PoundsPerKg", vb::Variant(Two(avg(fPoundsPerKg))));
                set("FatPC", vb::Variant(Two(avg(fFat))));
                set("ProteinPC", vb::Variant(Two(avg(fProtein))));
                set("LactosePC", vb::Variant(Two(avg(fLactose))));
                set("MOC", vb::Variant(WholeOf(avg(fMOC))));
                set("MOCPerDay", vb::Variant(Two(avg(fMOCPerDay))));
                set("UseID", vb::Variant(QString()));
                set("DaysToFirstService", vb::Variant(WholeOf(avg(fDTFS))));
                set("NoServices", vb::Variant(Two(avg(fServices))));
                set("CI", vb::Variant(vb::Format(vb::Variant(avg(fCI)), QStringLiteral("0"))));
                rsadoOut->Update();
            }
            // The next code is read only while a row is left, as reading a field at the end of the
            // set raises an error.
            if (!working->EOF_()) group = vb::NzStr(working->Fields(QStringLiteral("CowCode")).Value());
        }
    }

    // 8. The total line.
    if (strTotalOut) {
        // The caller may pass no string at all. For the history the line only counts the rows in
        // rsadoOut, which in a summary are cow codes rather than lactations.
        if (blnForHistory) {
            if (dao.ADORecordsExistNew(rsadoOut)) {
                // Going to the last row and back makes sure that all rows are counted, and leaves
                // the cursor on the first row for the caller.
                rsadoOut->MoveLast();
                rsadoOut->MoveFirst();
                const long n = rsadoOut->RecordCount();
                const QString caption = QString::number(n) + QLatin1Char(' ') +
                                        pf.DoPlural(static_cast<std::int32_t>(n), QStringLiteral("Animal"), true) +
                                        QStringLiteral(" Listed");
                *strTotalOut = QStringLiteral("\t") + caption + QLatin1Char('\t') + caption + QLatin1Char('\t') + caption;
            } else {
                strTotalOut->clear();
            }
        } else if (written < 1) {
            strTotalOut->clear();
        } else {
            const QString caption = QStringLiteral("Average Over ") + QString::number(written) + QStringLiteral(" Cows:");
            // Here written is at least 1, so the division holds. Two lactations of 7000 and 8000
            // kg give 7500.
            auto avg = [&](int f) { return totals[static_cast<std::size_t>(f)] / written; };
            // The items follow kFields from LSID to CI, with the caption under CowCode, LCNo and
            // CalfDate and blanks under LSID, CalfDateSort and UseID. Comment gets no item. A
            // change to the columns must be made here too, or the averages move under the wrong
            // headings.
            const QStringList items{QString(), caption, caption, caption, QString(),
                                    QString::number(WholeOf(avg(fYield))), QString::number(WholeOf(avg(fDiM))),
                                    Two(avg(fKgPerDay)), Two(avg(fPoundsPerKg)), Two(avg(fFat)), Two(avg(fProtein)),
                                    Two(avg(fLactose)), QString::number(WholeOf(avg(fMOC))), Two(avg(fMOCPerDay)),
                                    QString(), QString::number(WholeOf(avg(fDTFS))),
                                    vb::Format(vb::Variant(avg(fServices)), QStringLiteral("#,##0.0")),
                                    QString::number(WholeOf(avg(fCI)))};
            *strTotalOut = items.join(QLatin1Char('\t'));
        }
    }
    return {};
}
