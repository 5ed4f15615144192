// The latest seven milk recordings of the selected animals side by side, and
// the average yields of cows and heifers by the month they calved.
#include "app/reports/queries/Animal_Reports_RecordingComparison.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Animal_Reports {

namespace {

using jet::JetType;

// Wraps the number in a Variant because vb::Format takes one, so the literal patterns below can be
// used directly on doubles.
QString fmt(double v, const char* pattern) { return vb::Format(vb::Variant(v), QString::fromLatin1(pattern)); }

// Counts and yields of one calving month at positions 1 to 4.
struct Tally {
    // Index 0 is the latest recording date and index 3 the fourth latest. The yields are sums, not
    // averages; dividing by the count at the same index is left until the line is written.
    std::array<long, 4> count{};
    std::array<double, 4> yield{};
};

} // namespace

// Works in one pass over recordings ordered by animal and then by date. An animal's first
// recording starts its output row, later ones fill in further columns of the same row, and
// recordings at the latest four dates are also added to the tallies. The averages are built from
// those tallies once the pass is over. On return the temporary query is deleted and the caller's
// selection pointer is null, so another call needs a new selection object.
void GetRecordingComparisonRS(std::shared_ptr<jet::ado::Recordset>& rsAnimalsOut,
                              std::shared_ptr<jet::ado::Recordset>& rsAveragesOut, vb::Date dtmReport,
                              std::shared_ptr<clsAniSelectSQL>& clsSelection, QStringList& strHeadingsOut,
                              std::shared_ptr<jet::ado::Recordset>& rsRecordingDates, bool blnEarTags,
                              const QString& strInterval)
{
    auto& g = *xavora::g;
    // Dropping the time of day lets dates be compared as whole day numbers from here on.
    const double report = std::floor(dtmReport.serial);

    // The seven dates: the latest on or before the report date first.
    std::array<double, 7> dates{};
    // The list has seven entries from the start, so a heading stays blank when fewer than seven
    // dates are found.
    strHeadingsOut = QStringList(7, QString());
    QStringList list;
    auto thinned = Animal_Functions::ThinRecordingDates(
        rsRecordingDates, vb::Format(vb::Variant(vb::Date(report)), QStringLiteral("dd/mm/yyyy")), strInterval);
    if (thinned && thinned->RecordCount() > 0) {
        int i = 0;
        // Slots are filled in the order of the thinned list, and the later steps take slot 0 as
        // the latest date, so the list has to run from new to old.
        for (thinned->MoveFirst(); !thinned->EOF_() && i < 7; thinned->MoveNext()) {
            const double d = vb::NzDbl(thinned->Fields(QStringLiteral("Code")).Value());
            // A date after the report date is passed over without advancing i, so it uses up none
            // of the seven slots.
            if (d > report) continue;
            dates[i] = d;
            strHeadingsOut[i] = vb::Format(vb::Variant(vb::Date(d)), QStringLiteral("dd/mm/yy"));
            list << vb::Format(vb::Variant(vb::Date(d)), QStringLiteral("Short Date"));
            ++i;
        }
    }
    if (rsRecordingDates)
        xavora::DAO_ADO->AlignADORS(rsRecordingDates, QString::number(long(report)), QStringLiteral("Code"));

    // The selection, saved as the base query.
    const QString base = QStringLiteral("TEMP_ANI_SELECT_BASE") + g.g_strPCID;
    // The dates and the Returns flags have to be set before sql() is called, because the text it
    // returns becomes the saved query. The main query reads LactNo, LastCalvedDate, MilkStatus and
    // LastConditionScore from it.
    clsSelection->Selection->RecordingDates = list.join(u',');
    clsSelection->Returns->LactNo = true;
    clsSelection->Returns->LastCalved = true;
    clsSelection->Returns->MilkStatus = true;
    clsSelection->Returns->ConditionScore = true;
    const QString selectionSql = clsSelection->sql();
    // A query of the same name left by an earlier run would make CreateQueryDef fail, so it is
    // removed first.
    xavora::DAO_ADO->DBDeleteTempQuery(base);
    g.DBDll->CreateQueryDef(base, selectionSql);

    QStringList dateList;
    // Unused slots hold 0 and are left out. The others go in as whole day numbers, which avoids
    // date literals and their regional order in the SQL.
    for (double d : dates)
        if (d > 0) dateList << QString::number(long(d));
    // An empty IN () is a syntax error in Jet SQL, so -1 stands in when there are no dates.
    const QString inDates = dateList.isEmpty() ? QStringLiteral("-1") : dateList.join(u',');
    // The LEFT JOIN with the OR keeps the M types whether or not the selection includes them, and
    // the IIf sorts them to the end. The INNER JOIN drops animals without a recording on the
    // listed dates. The loop depends on the last two sort keys: LSIDNo keeps an animal's rows
    // together, and MADate brings them from oldest to newest.
    auto rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSMgtCode, LS.XLSMgtCodeSort AS LSMgtCodeSort, "
                       "%1LS.XLSName, Livestock.LSName, LS.LactNo, LS.LastCalvedDate, LS.MilkStatus, "
                       "Format(LS.LastConditionScore, '###0.0') AS LSDepType, MilkAn.MADate, MilkAn.MAQty1, "
                       "MilkAn.MAQty2, MilkAn.MAQty3 FROM (Livestock LEFT JOIN [%2] AS LS ON LS.XLSIDNo = "
                       "Livestock.LSIDNo) INNER JOIN MilkAn ON MilkAn.MALSID = Livestock.LSIDNo "
                       "WHERE (Livestock.LSIDType LIKE 'M*' OR NOT IsNull(LS.XLSIDNo)) AND CLng(MilkAn.MADate) IN (%3) "
                       "ORDER BY IIf(Livestock.LSIDType LIKE 'M*', 1, 0), LS.XLSMgtCodeSort, Livestock.LSName, "
                       "Livestock.LSIDNo, MilkAn.MADate")
            .arg(blnEarTags ? QStringLiteral("Livestock.LSEarTag, ") : QString(), base, inDates),
        jet::dbOpenSnapshot);
    std::vector<std::vector<vb::Variant>> animals;
    std::map<double, Tally> cows, heifers;

    // names, types and sizes are parallel lists matched by index, so a column must be added to all
    // three at the same place. The row filling below also addresses columns by number and has to
    // follow.
    QStringList names{"LSIDNo", "LSIDType", "LSMgtCode", "LSMgtCodeSort"};
    std::vector<JetType> types{JetType::Double, JetType::Text, JetType::Text, JetType::Text};
    std::vector<int> sizes{0, 2, 6, 8};
    if (blnEarTags) {
        names << QStringLiteral("LSEarTag");
        types.push_back(JetType::Text);
        sizes.push_back(19);
    }
    // Index of LSName, the first column after the optional ear tag: 4 without ear tags, 5 with
    // them. The cells from LSName to ConScore are written relative to it.
    const int fixedFields = names.size();
    for (const char* n : {"LSName", "LactNo", "LCDate", "LCDateSort", "Status", "ConScore"}) names << QString::fromLatin1(n);
    for (JetType t : {JetType::Text, JetType::Integer, JetType::Text, JetType::Double, JetType::Text, JetType::Text})
        types.push_back(t);
    for (int s : {40, 0, 8, 0, 1, 3}) sizes.push_back(s);
    const int firstPosition = names.size();
    std::array<int, 7> positionAt{};
    for (int i = 1; i <= 7; ++i) {
        // Remembers where the block of this date begins, since the blocks differ in width: six
        // columns for dates 1 to 6, four for date 7. Without ear tags the blocks start at 10, 16,
        // 22 and so on up to 46.
        positionAt[i - 1] = names.size();
        names << QStringLiteral("R%1DateLong").arg(i) << QStringLiteral("R%1Yield").arg(i)
              << QStringLiteral("R%1YieldSort").arg(i);
        types.insert(types.end(), {JetType::Long, JetType::Text, JetType::Double});
        sizes.insert(sizes.end(), {0, 10, 0});
        if (i < 7) {
            names << QStringLiteral("R%1PctDiff").arg(i) << QStringLiteral("R%1PctDiffSort").arg(i);
            types.insert(types.end(), {JetType::Text, JetType::Double});
            sizes.insert(sizes.end(), {10, 0});
        }
        names << QStringLiteral("R%1DaysFromLast").arg(i);
        types.push_back(JetType::Text);
        sizes.push_back(10);
    }
    (void)firstPosition;

    std::int32_t current = 0;
    // These carry over from one recording to the next of the same animal and are reset when the
    // animal changes.
    double prevYield = 0, prevDate = 0;
    int prevPosition = -1;
    long lactNo = 0;
    double calvedMonth = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        auto v = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).Value(); };
        const std::int32_t lsid = vb::NzLng(v("LSIDNo"));
        // The test for an empty list makes the first record start a row even if its LSIDNo equals
        // the initial 0 of current.
        if (animals.empty() || lsid != current) {
            current = lsid;
            prevYield = prevDate = 0;
            prevPosition = -1;
            std::vector<vb::Variant> row(names.size());
            const QString type = vb::NzStr(v("LSIDType"));
            row[0] = vb::Variant(double(lsid));
            row[1] = vb::Variant(type);
            int f = fixedFields;
            lactNo = vb::NzLng(v("LactNo"));
            calvedMonth = 0;
            if (type.startsWith(u'M')) {
                // Type "M1" becomes "BULK1". The animal columns are filled with blanks and zeros
                // of the right type.
                row[2] = vb::Variant(QStringLiteral("BULK") + type.mid(1));
                for (int k = 3; k < f; ++k) row[k] = vb::Variant(QString());
                row[f] = vb::Variant(QString());
                row[f + 1] = vb::Variant(std::int16_t(0));
                row[f + 2] = vb::Variant(QString());
                row[f + 3] = vb::Variant(0.0);
                row[f + 4] = vb::Variant(QString());
                row[f + 5] = vb::Variant(QString());
                // With a lactation number of 0 the bulk line stays out of the cow and heifer
                // averages.
                lactNo = 0;
            } else {
                row[2] = vb::Variant(vb::NzStr(v("LSMgtCode")));
                row[3] = vb::Variant(vb::NzStr(v("LSMgtCodeSort")));
                if (blnEarTags) row[4] = vb::Variant(vb::NzStr(v("LSEarTag")));
                const vb::Variant calved = v("LastCalvedDate");
                const bool hasCalved = vb::IsDate(calved);
                // Stays 0 without a valid calving date, which becomes the sort value and also
                // leaves calvedMonth at 0.
                const double calvedDay = hasCalved ? std::floor(vb::CDate(calved).serial) : 0;
                row[f] = vb::Variant(vb::NzStr(v("XLSName")));
                row[f + 1] = vb::Variant(std::int16_t(lactNo));
                row[f + 2] = vb::Variant(hasCalved ? fmt(calvedDay, "dd/mm/yy") : QString());
                row[f + 2] = vb::Variant(hasCalved ? vb::Format(vb::Variant(vb::Date(calvedDay)), QStringLiteral("dd/mm/yy"))
                                                   : QString());
                row[f + 3] = vb::Variant(calvedDay);
                row[f + 4] = vb::Variant(vb::NzStr(v("MilkStatus")) == QLatin1String("D") ? QStringLiteral("D") : QString());
                // LSDepType is the query's alias for the formatted last condition score; the cut
                // to three characters matches the column size.
                row[f + 5] = vb::Variant(vb::NzStr(v("LSDepType")).left(3));
                if (hasCalved) {
                    const vb::Date c(calvedDay);
                    // The first of the month serves as the tally key, so calvings on 3 and 28
                    // March of one year share a line while March of another year gets its own.
                    calvedMonth = vb::DateSerial(vb::Year(c), vb::Month(c), 1).serial;
                }
            }
            // Every date block starts out as zeros and blanks, so a date on which the animal was
            // not recorded has no Null cells.
            for (int i = 0; i < 7; ++i) {
                int k = positionAt[i];
                row[k++] = vb::Variant(std::int32_t(0));
                row[k++] = vb::Variant(QString());
                row[k++] = vb::Variant(0.0);
                if (i < 6) {
                    row[k++] = vb::Variant(QString());
                    row[k++] = vb::Variant(0.0);
                }
                row[k] = vb::Variant(QString());
            }
            animals.push_back(std::move(row));
        }
        std::vector<vb::Variant>& row = animals.back();
        const double day = std::floor(vb::CDate(v("MADate")).serial);
        int position = -1;
        for (int i = 0; i < 7; ++i)
            if (dates[i] == day) position = i;
        if (position < 0) continue;
        // A gap (no recording on the date between) forgets the previous one.
        if (prevPosition != position + 1) {
            prevYield = 0;
            prevDate = 0;
        }
        const double y = vb::NzDbl(v("MAQty1")) + vb::NzDbl(v("MAQty2")) + vb::NzDbl(v("MAQty3"));
        int k = positionAt[position];
        row[k] = vb::Variant(std::int32_t(day));
        row[k + 1] = vb::Variant(y == 0 ? QString() : fmt(y, "#0.0"));
        // The sort columns hold numbers because the shown yields are text: 24.6 is stored as 246,
        // and a yield of 0, shown blank, sorts as 0.
        row[k + 2] = vb::Variant(y * 10);
        // The oldest date has no change columns, and a previous yield of 0 cannot be divided by.
        // From 20 to 23 gives 100 * 3 / 20, shown as "15%"; a drop comes out negative.
        if (position < 6 && prevYield != 0) {
            const long change = std::lround(100 * (y - prevYield) / prevYield);
            row[k + 3] = vb::Variant(QString::number(change) + u'%');
            row[k + 4] = vb::Variant(double(change));
        }
        // The days column is sixth in the wide blocks and fourth in the last one. It stays blank
        // for the oldest date, as no position 7 can precede position 6 and prevDate has just been
        // cleared.
        if (prevDate != 0) row[k + (position < 6 ? 5 : 3)] = vb::Variant(QString::number(long(day - prevDate)));
        prevYield = y;
        prevDate = day;
        prevPosition = position;
        // An animal without a calving date or lactation number is left out. Lactation 1 counts as
        // a heifer, anything higher as a cow.
        if (position < 4 && calvedMonth != 0 && lactNo >= 1) {
            Tally& t = (lactNo > 1 ? cows : heifers)[calvedMonth];
            t.count[position] += 1;
            // Adds the yield as rounded to one decimal, like the figure shown on the animal's row.
            // A recording with a yield of 0 is still counted in the average.
            t.yield[position] += std::round(y * 10) / 10;
        }
    }
    // The recordset reads from the saved query, so it is closed before that query and the
    // selection's own subquery are deleted.
    rs->Close();
    xavora::DAO_ADO->DBDeleteTempQuery(base);
    if (!clsSelection->SubQueryName.isEmpty()) xavora::DAO_ADO->DBDeleteTempQuery(clsSelection->SubQueryName);
    clsSelection.reset();
    rsAnimalsOut = jet::ado::MakeReportRecordset(names, types, std::move(animals), sizes);

    // The averages.
    QStringList avgNames{"LineDesc", "Number", "AniType", "MonthCalved", "AniTypeSort", "MonthCalvedSort"};
    std::vector<JetType> avgTypes{JetType::Text, JetType::Double, JetType::Text, JetType::Text, JetType::Text, JetType::Double};
    std::vector<int> avgSizes{20, 0, 14, 14, 1, 0};
    for (int i = 1; i <= 4; ++i) {
        avgNames << QStringLiteral("R%1Number").arg(i) << QStringLiteral("R%1Average").arg(i)
                 << QStringLiteral("R%1Total").arg(i) << QStringLiteral("R%1TotalPct").arg(i);
        avgTypes.insert(avgTypes.end(), {JetType::Double, JetType::Text, JetType::Text, JetType::Text});
        avgSizes.insert(avgSizes.end(), {0, 10, 10, 10});
    }
    // Denominator of the percentages, per date, over cows and heifers together. Month totals are
    // rounded to whole numbers before adding, so 100.4 and 50.4 give 150, and the first month's
    // share is 100 * 100.4 / 150, shown as "67%".
    std::array<double, 4> herd{};
    for (const auto* group : {&cows, &heifers})
        for (const auto& [month, t] : *group)
            for (int i = 0; i < 4; ++i) herd[i] += std::round(t.yield[i]);
    std::vector<std::vector<vb::Variant>> averages;
    // Appends one averages row in the order of avgNames, which differs from the parameter order:
    // the month text comes before the type sort. Number repeats the count at the latest date, so
    // it can be 0 for a month recorded only at older dates.
    auto line = [&](const QString& aniType, const QString& sort, const QString& month, double monthSort,
                    const std::array<long, 4>& count, const std::array<double, 4>& yield, bool share) {
        std::vector<vb::Variant> row{vb::Variant(QStringLiteral("Averages For:")), vb::Variant(double(count[0])),
                                     vb::Variant(aniType),  vb::Variant(month), vb::Variant(sort), vb::Variant(monthSort)};
        for (int i = 0; i < 4; ++i) {
            row.push_back(vb::Variant(double(count[i])));
            // Without recordings at this date the average is written as "0.0" rather than dividing
            // by zero.
            row.push_back(vb::Variant(count[i] == 0 ? QStringLiteral("0.0") : fmt(yield[i] / count[i], "###0.0")));
            row.push_back(vb::Variant(fmt(yield[i], "###0.0")));
            if (!share) row.push_back(vb::Variant(QString()));
            else if (herd[i] == 0) row.push_back(vb::Variant(QStringLiteral("0")));
            else row.push_back(vb::Variant(fmt(100 * yield[i] / herd[i], "###0") + u'%'));
        }
        averages.push_back(std::move(row));
    };
    std::array<long, 4> allCount{};
    std::array<double, 4> allYield{};
    bool bothCounted = true;
    // The sort letters fix the order of the lines. Month lines take the first letter of the word,
    // C or H, and the group totals take D and I, so each total follows its own months and the
    // combined line, Z, comes last.
    for (auto [group, word, lineSort] : {std::tuple{&cows, "Cow", "D"}, std::tuple{&heifers, "Heifer", "I"}}) {
        std::array<long, 4> runCount{};
        std::array<double, 4> runYield{};
        const QString w = QString::fromLatin1(word);
        for (const auto& [month, t] : *group) {
            line(xavora::pf->DoPlural(t.count[0], w, true), w.left(1),
                 vb::Format(vb::Variant(vb::Date(month)), QStringLiteral("mmm yy")), month, t.count, t.yield, true);
            for (int i = 0; i < 4; ++i) {
                runCount[i] += t.count[i];
                runYield[i] += t.yield[i];
            }
        }
        // A group without recordings at the four dates gets no total line, and this also
        // suppresses the combined line, which would merely repeat the other group.
        const bool any = std::any_of(runCount.begin(), runCount.end(), [](long c) { return c > 0; });
        if (any) line(xavora::pf->DoPlural(runCount[0], w, true), QString::fromLatin1(lineSort), QString(), 0, runCount,
                      runYield, true);
        bothCounted = bothCounted && any;
        for (int i = 0; i < 4; ++i) {
            allCount[i] += runCount[i];
            allYield[i] += runYield[i];
        }
    }
    if (bothCounted)
        line(QStringLiteral("Cows + Heifers"), QStringLiteral("Z"), QStringLiteral("Cows + Heifers"), 0, allCount, allYield,
             false);
    rsAveragesOut = jet::ado::MakeReportRecordset(avgNames, avgTypes, std::move(averages), avgSizes);
    rsAveragesOut->setSort(QStringLiteral("AniTypeSort, MonthCalvedSort"));
}

} // namespace Animal_Reports
