// The flock genetics summary on the report screen's plain grid: every ewe
// against every ram (and semen-source ram), each cell the share of ancestry
// the pair has in common within three generations, coloured by band.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QScopeGuard>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace {

// The pedigree list: the animal, then its ancestors, with their generation.
const char* const kGeneticsFields[] = {"LSIDNo",    "FLSIDNo",   "MLSIDNo",   "PFLSIDNo",  "PMLSIDNo",
                                       "MFLSIDNo",  "MMLSIDNo",  "PPFLSIDNo", "PPMLSIDNo", "PMFLSIDNo",
                                       "PMMLSIDNo", "MPFLSIDNo", "MPMLSIDNo", "MMFLSIDNo", "MMMLSIDNo"};
constexpr int kGeneticsGeneration[] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};

using GeneticsId = std::optional<std::int32_t>;
using GeneticsPedigree = std::array<GeneticsId, 15>;

struct GeneticsAnimal {
    GeneticsPedigree pedigree;
    QString earTag, code, sex;
};

// Every row of the recordset read once, from its first to its end.
std::vector<GeneticsAnimal> GeneticsRead(jet::Recordset& rs, bool blnWithDetails)
{
    std::vector<GeneticsAnimal> out;
    rs.MoveLast();
    rs.MoveFirst();
    for (; !rs.EOF_(); rs.MoveNext()) {
        GeneticsAnimal a;
        for (int i = 0; i < 15; ++i) {
            const vb::Variant v = rs.Fields(QString::fromLatin1(kGeneticsFields[i])).Value();
            if (!v.IsNull() && !v.IsEmpty()) a.pedigree[size_t(i)] = vb::CLng(v);
        }
        a.code = vb::NzStr(rs.Fields(QStringLiteral("LSMgtCode")).Value());
        if (blnWithDetails) {
            a.earTag = vb::NzStr(rs.Fields(QStringLiteral("LSEarTag")).Value());
            a.sex = vb::NzStr(rs.Fields(QStringLiteral("LSSex")).Value());
        }
        out.push_back(std::move(a));
    }
    return out;
}

// How deep an identifier stands in both pedigrees: the generations of its
// ancestor places on each side added, plus one, when both hold it; else 0.
// A missing identifier matches nothing.
std::int32_t GeneticsCommonAncestorDepth(const GeneticsId& vID, const GeneticsPedigree& a, const GeneticsPedigree& b)
{
    if (!vID) return 0;
    auto side = [&vID](const GeneticsPedigree& p, std::int32_t& score) {
        bool present = p[0] == vID;
        score = 0;
        for (int i = 1; i < 15; ++i)
            if (p[size_t(i)] == vID) score += kGeneticsGeneration[i];
        return present || score > 0;
    };
    std::int32_t scoreA = 0, scoreB = 0;
    const bool inA = side(a, scoreA), inB = side(b, scoreB);
    return inA && inB ? scoreA + scoreB + 1 : 0;
}

// The pairing percentage, to one place with halves to the even digit.
double GeneticsPairing(const GeneticsPedigree& ewe, const GeneticsPedigree& ram)
{
    double share = 0;
    std::set<std::int32_t> counted;
    for (const GeneticsPedigree* list : {&ewe, &ram}) {
        for (const GeneticsId& v : *list) {
            const std::int32_t d = GeneticsCommonAncestorDepth(v, ewe, ram);
            if (d > 0 && counted.insert(*v).second) share += std::pow(0.5, d);
        }
    }
    return std::nearbyint(share * 100.0 * 10.0) / 10.0;
}

// The band colour of a percentage; none in the gaps between the bands.
std::optional<long> GeneticsBand(double v)
{
    if (v >= 1 && v <= 25) return 32768;
    if (v >= 26 && v <= 50) return 16711680;
    if (v >= 51 && v <= 75) return 20733;
    if (v > 75) return 255;
    return std::nullopt;
}

} // namespace

void CReports::FormatSIGeneticsSummary()
{
    if (!m_msgReport || !m_rsRptData || !m_rsRptData2 || !ulvanimals::pf)
        vb::Raise(91, QStringLiteral("CReports.FormatSIGeneticsSummary"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = *ulvanimals::pf;
    const QString eweDesc = pf.GetSheepSexDesc(QStringLiteral("E")), ramDesc = pf.GetSheepSexDesc(QStringLiteral("R"));
    const bool noEwes = m_rsRptData->RecordCount() < 1, noRams = m_rsRptData2->RecordCount() < 1;

    grid.Redraw(false);
    auto redrawAgain = qScopeGuard([&grid] { grid.Redraw(true); });
    grid.Clear();
    auto cell = [&grid](long r, long c, const QString& text, long alignment) {
        grid.Row(r);
        grid.Col(c);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    if (noEwes || noRams) {
        const QString rams = pf.DoPlural(2, ramDesc, true);
        grid.Cols(1);
        grid.Rows(1);
        grid.ColWidth(0, 5000);
        QString text;
        if (noEwes && noRams)
            text = QStringLiteral("No Female Sheep or ") + rams + QStringLiteral(" In Selected Flock(s)");
        else if (noEwes)
            text = QStringLiteral("No Female Sheep In Selected Flock(s)");
        else
            text = QStringLiteral("No ") + rams + QStringLiteral("/Semen Sources In Selected Flock(s)");
        cell(0, 0, text, 1);
        return;
    }

    const std::vector<GeneticsAnimal> ewes = GeneticsRead(*m_rsRptData, true);
    const std::vector<GeneticsAnimal> rams = GeneticsRead(*m_rsRptData2, false);
    grid.Cols(long(rams.size()) + 3);
    grid.Rows(long(ewes.size()) + 2);
    grid.FixedRows(2);
    for (long i = 0; i < long(rams.size()); ++i) {
        cell(0, 3 + i, ramDesc, 1);
        cell(1, 3 + i, rams[size_t(i)].code, 4);
        grid.ColWidth(3 + i, 750);
    }
    for (long c = 0; c < 3; ++c) cell(0, c, eweDesc, 1);
    grid.MergeRow(0, true);
    cell(1, 0, QStringLiteral("EarTag"), 1);
    cell(1, 1, QStringLiteral("Code"), 1);
    cell(1, 2, QStringLiteral("Sex"), 1);
    grid.ColWidth(0, 1500);
    grid.ColWidth(1, 750);
    grid.ColWidth(2, 1000);
    for (long e = 0; e < long(ewes.size()); ++e) {
        const GeneticsAnimal& ewe = ewes[size_t(e)];
        const long r = 2 + e;
        cell(r, 0, ewe.earTag, 1);
        cell(r, 1, ewe.code, 1);
        cell(r, 2, ewe.sex, 1);
        for (long i = 0; i < long(rams.size()); ++i) {
            const double v = GeneticsPairing(ewe.pedigree, rams[size_t(i)].pedigree);
            cell(r, 3 + i, QString::number(v, 'g', 15) + QStringLiteral(" %"), 4);
            if (const auto colour = GeneticsBand(v)) grid.CellForeColor(*colour);
        }
    }
}
