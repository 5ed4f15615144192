// Translation time of a large selection query (many derived-table joins,
// First/IIf/DateDiff/Format), the shape of the animal selection's base query.
#include "platform/jet/detail/sql/JetTranslator.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Times jet::Translate on two generated statements against a small catalogue held in memory, with
// no database opened. Each benchmark builds its catalogue and SQL before the timing loop, so only
// the translation is measured. The statements name tables and columns that the catalogue must
// define, so a change to one side needs the same change on the other.
class BenchCatalog : public jet::CatalogView {
public:
    std::map<QString, jet::TableDef> tables;
    BenchCatalog()
    {
        // Sets just a name and a type for each column; the other ColumnDef fields keep their
        // defaults.
        auto add = [&](const char* name, std::initializer_list<std::pair<const char*, jet::JetType>> cols) {
            jet::TableDef t;
            t.name = QString::fromUtf8(name);
            for (const auto& [n, ty] : cols) {
                jet::ColumnDef c;
                c.name = QString::fromUtf8(n);
                c.type = ty;
                t.columns.push_back(c);
            }
            // Keyed in upper case because Table() upper-cases the name it looks up; a key stored
            // as "Usage" would not be found.
            tables[t.name.toUpper()] = t;
        };
        using jet::JetType;
        add("Livestock", {{"LSIDNo", JetType::Long}, {"LSEarTag", JetType::Text}, {"LSSex", JetType::Text},
                          {"LSBreed", JetType::Text}, {"LSIDType", JetType::Text}, {"LSDoB", JetType::Date},
                          {"LSDamID", JetType::Long}});
        add("Usage", {{"UseID", JetType::Long}, {"UseLSID", JetType::Long}, {"UseDate", JetType::Date},
                      {"UseType", JetType::Text}, {"UseDSID", JetType::Long}, {"UseSubType", JetType::Text}});
        add("Deadstock", {{"DSIDNo", JetType::Long}, {"DSFixed", JetType::Text}, {"DSIDType", JetType::Text}});
        add("MilkAn", {{"MAID", JetType::Long}, {"MALSID", JetType::Long}, {"MADate", JetType::Date},
                       {"MACellCount", JetType::Long}, {"MAQty1", JetType::Double}});
    }
    // The pointer leads into the map, so it holds only while this catalogue lives and the entry
    // stays; an unknown name gives nullptr.
    const jet::TableDef* Table(const QString& n) const override
    {
        auto it = tables.find(n.toUpper());
        return it == tables.end() ? nullptr : &it->second;
    }
    // Answers as Catalog does for a name that is no saved query, so names can resolve only as
    // tables.
    std::optional<std::vector<jet::ColumnDef>> QueryColumns(const QString&) const override { return std::nullopt; }
};

QString LargeQuery()
{
    QString cols = "SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSEarTag, "
                   "left(Livestock.LSBreed & '     ',5) & instr('LMGERU',Livestock.LSSex) AS XLSEarTagSort, "
                   "Format(Livestock.LSDoB, 'dd/mm/yyyy') AS DoBText, DateDiff('m', Livestock.LSDoB, #06/30/2024#) AS AgeM";
    QString from = "Livestock";
    // Each pass adds two result columns and wraps the FROM text in one more join: after i = 0 it
    // reads (Livestock LEFT JOIN (...) AS D0 ON ...), and after i = 1 that whole text is the left
    // side of the join with D1.
    for (int i = 0; i < 20; ++i) {
        QString a = QString("D%1").arg(i);
        cols += QString(", %1.LastDate AS Last%2, IIf(IsNull(%1.LastDate), '', Format(%1.LastDate, 'dd/mm/yy')) AS LastText%2").arg(a).arg(i);
        // The arg() calls fill only the newly added piece, not the text gathered so far. Numbering
        // DS%2 gives each derived table its own Deadstock alias, DS0 to DS19.
        from = "(" + from + QString(" LEFT JOIN (SELECT First(Usage.UseLSID) AS XLSID, Max(Usage.UseDate) AS LastDate, "
                                    "Count(Usage.UseID) AS N FROM (Usage LEFT JOIN Deadstock AS DS%2 ON Usage.UseDSID = DS%2.DSIDNo) "
                                    "WHERE Usage.UseType = 'U' AND DS%2.DSFixed LIKE '[ABDHPU]' AND Usage.UseDate <= #12/31/2024# "
                                    "GROUP BY Usage.UseLSID) AS %1 ON Livestock.LSIDNo = %1.XLSID)").arg(a).arg(i);
    }
    return cols + " FROM " + from +
           " WHERE Livestock.LSIDType LIKE 'B*' AND Livestock.LSIDNo IN (SELECT MALSID FROM MilkAn WHERE MADate = #01/05/2024#) "
           "ORDER BY Livestock.LSEarTag";
}

void BM_TranslateLargestSelection(benchmark::State& state)
{
    BenchCatalog cat;
    const QString sql = LargeQuery();
    for (auto _ : state) {
        jet::Translation t = jet::Translate(sql, cat);
        // Keeps the compiler from dropping a translation whose result is otherwise unused.
        benchmark::DoNotOptimize(t.statements);
    }
}
BENCHMARK(BM_TranslateLargestSelection)->Unit(benchmark::kMicrosecond);

// A query over a long list of animal numbers, as a report's own list of the
// animals it shows: its translation should grow with the list, no faster.
void BM_TranslateLongNumberList(benchmark::State& state)
{
    BenchCatalog cat;
    QStringList numbers;
    // Distinct, rising values: 1000 numbers run from 3 to 3000, 16000 run to 48000 and so pass
    // 32767, where Jet's Integer ends.
    for (int i = 1; i <= state.range(0); ++i) numbers << QString::number(i * 3);
    const QString sql = "SELECT Usage.UseID, Usage.UseDate FROM Usage WHERE Usage.UseLSID IN (" + numbers.join(", ") + ")";
    for (auto _ : state) {
        jet::Translation t = jet::Translate(sql, cat);
        benchmark::DoNotOptimize(t.statements);
    }
}
// Each length is four times the one before, so linear growth shows as about four times the time
// per step, quadratic growth as about sixteen.
BENCHMARK(BM_TranslateLongNumberList)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

// main (with the summary of ratios) is in bench_reads.cpp of this same program.
