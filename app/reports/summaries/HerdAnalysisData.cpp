#include "app/reports/summaries/HerdAnalysisData.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

AdoPtr newRecordset(const std::vector<std::pair<const char*, jet::ado::DataTypeEnum>>& columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, type] : columns)
        rs->Fields().Append(QString::fromLatin1(name), type, type == jet::ado::adVarChar ? 255 : 0,
                            jet::ado::adFldIsNullable);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

std::int32_t dayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<std::int32_t>(std::floor(vb::CDate(v).serial));
}

bool hasField(jet::Recordset& rs, const QString& name)
{
    for (long i = 0; i < rs.Fields().Count(); ++i)
        if (rs.Fields(i).Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString text(jet::Recordset& rs, const char* name, bool has)
{
    return has ? vb::NzStr(rs(QString::fromLatin1(name))) : QString();
}

// The selected animals of a saved query, with their detail line.
struct Animal {
    std::int32_t id = 0;
    QString name, nameSort, code, codeSort, sex, breed, status;
    std::int32_t dob = 0, offFarm = 0;
};

std::vector<Animal> SelectedAnimals(const QString& strQuery)
{
    std::vector<Animal> out;
    jet::Database& db = *xavora::g->DBDll;
    // The query is one of the program's own temporary queries.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + strQuery + QLatin1Char(']'),
                                            jet::dbOpenSnapshot);
    const bool hName = hasField(*rs, QStringLiteral("XLSName")), hNameSort = hasField(*rs, QStringLiteral("XLSNameSort")),
               hCode = hasField(*rs, QStringLiteral("XLSMgtCode")),
               hCodeSort = hasField(*rs, QStringLiteral("XLSMgtCodeSort")), hSex = hasField(*rs, QStringLiteral("Sex")),
               hBreed = hasField(*rs, QStringLiteral("BrdOfficial")), hDob = hasField(*rs, QStringLiteral("XLSDOB")),
               hOff = hasField(*rs, QStringLiteral("DateOffFarmSort")),
               hStatus = hasField(*rs, QStringLiteral("CurrentStatus")), hTag = hasField(*rs, QStringLiteral("XLSEarTag"));
    QSet<std::int32_t> seen;
    for (; !rs->EOF_(); rs->MoveNext()) {
        Animal a;
        a.id = static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("XLSIDNo"))));
        if (seen.contains(a.id)) continue;
        seen.insert(a.id);
        a.name = text(*rs, "XLSName", hName);
        if (a.name.isEmpty()) a.name = text(*rs, "XLSEarTag", hTag);
        a.nameSort = hNameSort ? text(*rs, "XLSNameSort", true) : a.name;
        a.code = text(*rs, "XLSMgtCode", hCode).trimmed();
        a.codeSort = hCodeSort ? text(*rs, "XLSMgtCodeSort", true) : a.code;
        a.sex = text(*rs, "Sex", hSex);
        a.breed = text(*rs, "BrdOfficial", hBreed);
        a.status = text(*rs, "CurrentStatus", hStatus);
        if (hDob) a.dob = dayOf((*rs)(QStringLiteral("XLSDOB")));
        if (hOff) a.offFarm = static_cast<std::int32_t>(vb::NzDbl((*rs)(QStringLiteral("DateOffFarmSort"))));
        out.push_back(a);
    }
    return out;
}

vb::Variant DetailLine(const Animal& a, long lactNo, bool withScoreItems)
{
    vb::VariantArray line{vb::Variant(),       vb::Variant(a.name), vb::Variant(a.nameSort), vb::Variant(a.code),
                          vb::Variant(a.codeSort), vb::Variant(a.sex), vb::Variant(a.breed)};
    if (withScoreItems) {
        line.push_back(vb::Variant(static_cast<std::int32_t>(lactNo)));
        line.push_back(vb::Variant(a.status));
    }
    return vb::Variant(line);
}

// Each animal's calvings and dry-offs (day numbers, in date order).
struct Lactations {
    std::vector<std::int32_t> calvings, dryOffs;
    // The number of the lactation running on a day (calvings up to it) and its calving day (0 none).
    int numberOn(std::int32_t day, std::int32_t* calvedOn = nullptr, std::int32_t* previous = nullptr) const
    {
        int n = 0;
        std::int32_t last = 0, before = 0;
        for (std::int32_t c : calvings) {
            if (c > day) break;
            ++n;
            before = last;
            last = c;
        }
        if (calvedOn) *calvedOn = last;
        if (previous) *previous = before;
        return n;
    }
    // True when the cow was dry on the day (a dry-off after the calving).
    bool dryOn(std::int32_t day, std::int32_t calvedOn) const
    {
        for (std::int32_t d : dryOffs)
            if (d > calvedOn && d <= day) return true;
        return false;
    }
    // The end of the lactation that began on the calving day: its dry-off,
    // the day before the next calving, or 0 when still running.
    std::int32_t endOf(std::int32_t calvedOn) const
    {
        std::int32_t next = 0;
        for (std::int32_t c : calvings)
            if (c > calvedOn) { next = c; break; }
        for (std::int32_t d : dryOffs)
            if (d > calvedOn && (next == 0 || d < next)) return d;
        return next ? next - 1 : 0;
    }
};

std::map<std::int32_t, Lactations> ReadLactations(const QString& strLSType)
{
    std::map<std::int32_t, Lactations> out;
    jet::Database& db = *xavora::g->DBDll;
    QString sql = QStringLiteral("SELECT UseLSID, UseDate, DSFixed FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                                 "Deadstock.DSIDNo WHERE Deadstock.DSFixed IN ('B', 'D')");
    if (!strLSType.trimmed().isEmpty())
        sql += QStringLiteral(" AND UseLSIDType LIKE ") +
               ulvshared::SqlQuote(stocksql::LikeLiteral(strLSType.trimmed().left(1)) + QLatin1Char('*'));
    sql += QStringLiteral(" ORDER BY UseLSID, UseDate");
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        Lactations& l = out[static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("UseLSID"))))];
        const std::int32_t day = dayOf((*rs)(QStringLiteral("UseDate")));
        if (vb::NzStr((*rs)(QStringLiteral("DSFixed"))) == QLatin1String("B")) l.calvings.push_back(day);
        else l.dryOffs.push_back(day);
    }
    return out;
}

QString shortDate(std::int32_t day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

// A standard lactation curve (relative daily yield by day in milk).
double CurveYield(double dim, bool firstLactation)
{
    const double d = std::clamp(dim, 1.0, 305.0);
    return firstLactation ? std::pow(d, 0.15) * std::exp(-0.0025 * d) : std::pow(d, 0.2) * std::exp(-0.004 * d);
}

double CurveWeight(double dim, bool firstLactation)
{
    static double means[2] = {0, 0};
    double& mean = means[firstLactation ? 1 : 0];
    if (mean == 0) {
        for (int d = 1; d <= 305; ++d) mean += CurveYield(d, firstLactation);
        mean /= 305;
    }
    return CurveYield(dim, firstLactation) / mean;
}

} // namespace

std::shared_ptr<jet::ado::Recordset> HerdRecordingDates()
{
    auto rs = newRecordset({{"MADate", jet::ado::adDate}});
    jet::RecordsetPtr dates = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT DISTINCT MADate FROM MilkAn ORDER BY MADate DESC"), jet::dbOpenSnapshot);
    for (; !dates->EOF_(); dates->MoveNext()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::Date(dayOf((*dates)(QStringLiteral("MADate"))))));
        rs->Update();
    }
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

void BuildRecordingData(const QString& strSelectionQuery, std::shared_ptr<jet::ado::Recordset>& rsRows,
                        vb::DictionaryPtr& dicAnimals, vb::Date dtmStartRecording,
                        const std::shared_ptr<jet::ado::Recordset>& rsRecordingDates, const QString& strLactRange)
{
    rsRows = newRecordset({{"LSIDNo", jet::ado::adInteger},     {"LSMgtCode", jet::ado::adVarChar},
                           {"RecordingPeriod", jet::ado::adInteger}, {"RecordingDate", jet::ado::adVarChar},
                           {"RecordingDateSort", jet::ado::adInteger}, {"DiM", jet::ado::adInteger},
                           {"LactNoAtDate", jet::ado::adInteger}, {"Yield", jet::ado::adDouble},
                           {"Fat", jet::ado::adDouble},          {"Protein", jet::ado::adDouble},
                           {"SCC", jet::ado::adDouble},          {"RecordType", jet::ado::adVarChar}});
    dicAnimals = std::make_shared<vb::Dictionary>();
    const std::int32_t start = static_cast<std::int32_t>(std::floor(dtmStartRecording.serial));

    // The quality window: the start recording and the next 23 herd recordings.
    std::map<std::int32_t, int> period;
    if (rsRecordingDates && rsRecordingDates->RecordCount() > 0) {
        std::vector<std::int32_t> days;
        for (rsRecordingDates->MoveFirst(); !rsRecordingDates->EOF_(); rsRecordingDates->MoveNext())
            days.push_back(dayOf(rsRecordingDates->Fields(QStringLiteral("MADate")).Value()));
        rsRecordingDates->MoveFirst();
        std::sort(days.begin(), days.end());
        int n = 0;
        for (std::int32_t d : days)
            if (d >= start && n < 24) period[d] = ++n;
    }

    std::map<std::int32_t, Animal> animals;
    for (const Animal& a : SelectedAnimals(strSelectionQuery)) {
        animals[a.id] = a;
        dicAnimals->SetItem(vb::Variant(a.id), DetailLine(a, 0, false));
    }
    const auto lactations = ReadLactations(QStringLiteral("B"));
    PublicFunctions& pf = *xavora::pf;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount FROM MilkAn "
                       "WHERE MADate >= ") + ulvshared::SqlDate(vb::Date(start)) +
            QStringLiteral(" ORDER BY MALSID, MADate"),
        jet::dbOpenSnapshot);
    const QStringList names{QStringLiteral("LSIDNo"),      QStringLiteral("LSMgtCode"),  QStringLiteral("RecordingPeriod"),
                            QStringLiteral("RecordingDate"), QStringLiteral("RecordingDateSort"), QStringLiteral("DiM"),
                            QStringLiteral("LactNoAtDate"), QStringLiteral("Yield"),     QStringLiteral("Fat"),
                            QStringLiteral("Protein"),     QStringLiteral("SCC"),        QStringLiteral("RecordType")};
    static const Lactations kNone;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t id = static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("MALSID"))));
        const auto a = animals.find(id);
        if (a == animals.end()) continue;
        const std::int32_t day = dayOf((*rs)(QStringLiteral("MADate")));
        if (a->second.offFarm > 0 && day > a->second.offFarm) continue;
        const double yield = vb::NzDbl((*rs)(QStringLiteral("MAQty1"))) + vb::NzDbl((*rs)(QStringLiteral("MAQty2"))) +
                             vb::NzDbl((*rs)(QStringLiteral("MAQty3")));
        const double fat = vb::NzDbl((*rs)(QStringLiteral("MAFat"))), protein = vb::NzDbl((*rs)(QStringLiteral("MAProtein")));
        if (yield <= 0 || fat <= 0 || protein <= 0) continue;
        const auto l = lactations.find(id);
        std::int32_t calved = 0;
        const int lactNo = (l == lactations.end() ? kNone : l->second).numberOn(day, &calved);
        if (!strLactRange.trimmed().isEmpty() && !pf.DoesRangeInclude(strLactRange, static_cast<float>(lactNo))) continue;
        const auto p = period.find(day);
        const int per = p == period.end() ? 0 : p->second;
        rsRows->AddNew(names, vb::VariantArray{
                                  vb::Variant(id), vb::Variant(a->second.code), vb::Variant(per), vb::Variant(shortDate(day)),
                                  vb::Variant(day), vb::Variant(calved > 0 ? day - calved + 1 : 0), vb::Variant(lactNo),
                                  vb::Variant(yield), vb::Variant(fat), vb::Variant(protein),
                                  vb::Variant(vb::NzDbl((*rs)(QStringLiteral("MACellCount")))),
                                  vb::Variant(per > 0 ? QStringLiteral("QR") : QStringLiteral("R"))});
    }
    if (rsRows->RecordCount() > 0) rsRows->MoveFirst();
}

void BuildLactationYieldData(std::vector<std::vector<double>>& table, vb::Date dtmFirstDay, vb::Date dtmLastDay,
                             const QString&, const QString& strStockType)
{
    const std::int32_t first = static_cast<std::int32_t>(std::floor(dtmFirstDay.serial));
    const std::int32_t last = static_cast<std::int32_t>(std::floor(dtmLastDay.serial));
    const long months = std::max(0L, vb::DateDiff(QStringLiteral("m"), dtmFirstDay, dtmLastDay) + 1);
    table.assign(size_t(months + 1), std::vector<double>(7, 0.0));
    if (months == 0) return;
    auto rowOf = [&](std::int32_t day) { return 1 + vb::DateDiff(QStringLiteral("m"), dtmFirstDay, vb::Date(day)); };
    const auto lactations = ReadLactations(strStockType.isEmpty() ? QStringLiteral("B") : strStockType);

    // Each cow's recordings (day, daily litres).
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, double>>> recordings;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3 FROM MilkAn WHERE MADate <= ") +
            ulvshared::SqlDate(vb::Date(last)) + QStringLiteral(" ORDER BY MALSID, MADate"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        recordings[static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("MALSID"))))].push_back(
            {dayOf((*rs)(QStringLiteral("MADate"))), vb::NzDbl((*rs)(QStringLiteral("MAQty1"))) +
                                                         vb::NzDbl((*rs)(QStringLiteral("MAQty2"))) +
                                                         vb::NzDbl((*rs)(QStringLiteral("MAQty3")))});

    std::vector<double> intervalSum(size_t(months + 1), 0), intervalN(size_t(months + 1), 0),
        lengthSum(size_t(months + 1), 0), lengthN(size_t(months + 1), 0), drySum(size_t(months + 1), 0),
        dryN(size_t(months + 1), 0);
    for (const auto& [id, l] : lactations) {
        const auto rec = recordings.find(id);
        for (size_t k = 0; k < l.calvings.size(); ++k) {
            const std::int32_t calved = l.calvings[k];
            std::int32_t end = l.endOf(calved);
            // The calving's figures, in its month.
            if (calved >= first && calved <= last) {
                const size_t r = size_t(rowOf(calved));
                if (k > 0) {
                    intervalSum[r] += calved - l.calvings[k - 1];
                    intervalN[r] += 1;
                    const std::int32_t prevEnd = l.endOf(l.calvings[k - 1]);
                    if (prevEnd > 0 && prevEnd < calved - 1) {
                        drySum[r] += calved - prevEnd;
                        dryN[r] += 1;
                    }
                }
            }
            if (end > 0 && end >= first && end <= last) {
                const size_t r = size_t(rowOf(end));
                lengthSum[r] += end - calved;
                lengthN[r] += 1;
            }
            if (end == 0) end = last;
            const std::int32_t from = std::max(first, calved), to = std::min(last, end);
            if (from > to) continue;
            const bool firstLact = k == 0;
            for (std::int32_t day = from; day <= to; ++day) {
                const size_t r = size_t(rowOf(day));
                const double dim = day - calved + 1;
                table[r][2] += 1;
                table[r][3] += CurveWeight(dim, firstLact);
                if (rec == recordings.end()) continue;
                // The litres of the nearest recording of the lactation at or before the day.
                double litres = 0;
                for (const auto& [d, y] : rec->second) {
                    if (d < calved) continue;
                    if (d > day) {
                        if (litres == 0 && d <= to) litres = y;
                        break;
                    }
                    litres = y;
                }
                table[r][1] += litres;
            }
        }
    }
    for (long r = 1; r <= months; ++r) {
        const size_t i = size_t(r);
        table[i][4] = intervalN[i] > 0 ? std::round(intervalSum[i] / intervalN[i]) : 0;
        table[i][5] = lengthN[i] > 0 ? std::round(lengthSum[i] / lengthN[i]) : 0;
        table[i][6] = dryN[i] > 0 ? std::round(drySum[i] / dryN[i]) : 0;
    }
}

void DrawYieldPerCowChart(chart::MSChart& c, const std::vector<std::vector<double>>& table, vb::Date dtmFirstMonth)
{
    Report_Functions::ChartArray data(25, std::vector<vb::Variant>(4, vb::Variant(0.0)));
    const long rows = static_cast<long>(table.size()) - 1;
    for (int i = 1; i <= 24; ++i) {
        const long m = i + 2;   // the newest month of a three-month window
        data[size_t(i)][1] = vb::Variant(
            vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), m - 1, dtmFirstMonth)), QStringLiteral("MMM-YY")));
        if (m > rows || dtmFirstMonth.serial == 0) continue;
        const auto& t = table[size_t(m)];
        data[size_t(i)][2] = vb::Variant(t[2] > 0 ? vb::Round(t[1] / t[2], 1) : 0.0);
        double litres = 0, weighted = 0;
        for (long k = m - 2; k <= m; ++k) {
            litres += table[size_t(k)][1];
            weighted += table[size_t(k)][3];
        }
        data[size_t(i)][3] = vb::Variant(weighted >= 1 ? vb::Round(litres / weighted, 1) : 0.0);
    }
    Report_Functions::ChartSetUp s;
    s.ChartData = data;
    s.ChartType = chart::VtChChartType2dCombination;
    s.YAxisTitle = QStringLiteral("Litres/Cow/Day");
    s.ShowLegend = Report_Functions::vbTrue;
    s.LegendText1 = QStringLiteral("Actual Litres/Cow/Day");
    s.LegendText2 = QStringLiteral("Rolling Weighted Litres");
    s.LegendLocation = chart::VtChLocationTypeTopRight;
    Report_Functions::SetUpChart(c, s);
    c.Plot().SeriesCollection(1).SeriesType(chart::VtChSeriesType2dBar);
    c.Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().Set(255, 255, 0);
    c.Plot().SeriesCollection(2).SeriesType(chart::VtChSeriesType2dLine);
    c.Plot().SeriesCollection(2).Pen().VtColor().Set(0, 0, 255);
    Report_Functions::ScrubChartData(c);
}

void DrawRollingFertilityChart(vb::Date dtmReportDate, const std::shared_ptr<jet::ado::Recordset>& rsFertility,
                               chart::MSChart& c, bool, bool)
{
    // Per month of the 24 to the report date: cows calved 40 days or more
    // before the month's end and not yet pregnant at its start, those first
    // served in it and those made pregnant in it.
    const vb::Date lastMonth = vb::DateSerial(vb::Year(dtmReportDate), vb::Month(dtmReportDate), 1);
    std::vector<double> atRisk(27, 0), served(27, 0), pregnant(27, 0);
    auto monthOf = [&lastMonth](double day) {
        return 26 - vb::DateDiff(QStringLiteral("m"), vb::Date(day), lastMonth);
    };
    if (rsFertility && rsFertility->RecordCount() > 0) {
        for (rsFertility->MoveFirst(); !rsFertility->EOF_(); rsFertility->MoveNext()) {
            const double calved = vb::NzDbl(rsFertility->Fields(QStringLiteral("LastCalvedLong")).Value());
            const double first = vb::NzDbl(rsFertility->Fields(QStringLiteral("FirstServeDateSort")).Value());
            const double pd = vb::NzDbl(rsFertility->Fields(QStringLiteral("PDPlusDateSort")).Value());
            for (long m = 1; m <= 26; ++m) {
                const vb::Date start = vb::DateAdd(QStringLiteral("m"), m - 26, lastMonth);
                const double from = start.serial, to = vb::DateAdd(QStringLiteral("m"), 1, start).serial - 1;
                if (calved <= 0 || calved + 40 > to || (pd > 0 && pd < from)) continue;
                atRisk[size_t(m)] += 1;
            }
            if (first > 0) { const long m = monthOf(first); if (m >= 1 && m <= 26) served[size_t(m)] += 1; }
            if (pd > 0) { const long m = monthOf(pd); if (m >= 1 && m <= 26) pregnant[size_t(m)] += 1; }
        }
    }
    Report_Functions::ChartArray data(25, std::vector<vb::Variant>(4, vb::Variant(0.0)));
    for (int i = 1; i <= 24; ++i) {
        const long m = i + 2;
        data[size_t(i)][1] = vb::Variant(vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), m - 26, lastMonth)),
                                                    QStringLiteral("MMM-YY")));
        double risk = 0, s = 0, p = 0;
        for (long k = m - 2; k <= m; ++k) {
            risk += atRisk[size_t(k)];
            s += served[size_t(k)];
            p += pregnant[size_t(k)];
        }
        data[size_t(i)][2] = vb::Variant(risk > 0 ? std::round(s / risk * 100) : 0.0);
        data[size_t(i)][3] = vb::Variant(risk > 0 ? std::round(p / risk * 100) : 0.0);
    }
    Report_Functions::ChartSetUp s;
    s.ChartData = data;
    s.ChartType = chart::VtChChartType2dLine;
    s.YAxisTitle = QStringLiteral("%");
    s.ShowLegend = Report_Functions::vbTrue;
    s.LegendText1 = QStringLiteral("Rolling Served Rate");
    s.LegendText2 = QStringLiteral("Rolling PD+ Rate");
    s.LegendLocation = chart::VtChLocationTypeTopRight;
    Report_Functions::SetUpChart(c, s);
    c.Plot().SeriesCollection(1).Pen().VtColor().Set(0, 0, 255);
    c.Plot().SeriesCollection(2).Pen().VtColor().Set(0, 170, 0);
}

} // namespace Xav_Functions_Vorlen
