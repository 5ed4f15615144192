// The vet-action lines under each animal of the vet-action lists ("FVAR")
// and the vets' action list ("FTVA"): one line per vet action (for "FTVA" per
// recent event) from the animal's earliest open vet action on, and a blank
// line after them.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <map>
#include <vector>

namespace {

// One usage row of an animal as the lines read it.
struct Usage {
    // Key of the text map in FormatFertilityGrid3: a vet action whose link holds this number gets
    // this row's text added to its comment.
    std::int32_t useID = 0;
    double date = 0;          // day number
    QString useDesc;
    bool checked = false;
    // UseID of another row of the same animal. A null field is read as 0, which means no link; a
    // number not among the animal's own rows finds no text.
    std::int32_t link = 0;
    QString fixed, idType;
    std::int32_t group = 0;
    QString description, actionDesc;
};

bool isVetAction(const Usage& u) { return u.fixed == QLatin1String("2"); }
bool isService(const Usage& u) { return u.group == 87 || u.idType == QLatin1String("ZI"); }

// Searches the field names instead of asking for UseDateSort directly, so a recordset without that
// column falls through to UseDate and needs no error handling.
double dayOf(jet::Recordset& rs)
{
    // The health query gives the day number beside the date's text.
    for (int i = 0; i < rs.Fields().Count(); ++i)
        if (rs.Fields(i).Name().compare(QLatin1String("UseDateSort"), Qt::CaseInsensitive) == 0)
            return vb::CDbl(rs.Fields(i).Value());
    return vb::CDate(rs.Fields(QStringLiteral("UseDate")).Value()).serial;
}

QString vetShortDate(double day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

// Every listed animal's usage rows, in the order read.
std::map<std::int32_t, std::vector<Usage>> readUsages(jet::Recordset& rs)
{
    std::map<std::int32_t, std::vector<Usage>> out;
    // BOF and EOF together mean an empty recordset, on which MoveFirst would raise an error; the
    // caller then finds no animal in the map.
    if (rs.EOF_() && rs.BOF_()) return out;
    rs.MoveFirst();
    for (; !rs.EOF_(); rs.MoveNext()) {
        Usage u;
        u.useID = vb::CLng(rs.Fields(QStringLiteral("UseID")).Value());
        u.date = dayOf(rs);
        u.useDesc = vb::NzStr(rs.Fields(QStringLiteral("UseDesc")).Value());
        u.checked = vb::CBool(rs.Fields(QStringLiteral("UseChecked")).Value());
        u.link = vb::CLng(vb::Nz(rs.Fields(QStringLiteral("UseLink")).Value(), std::int32_t(0)));
        u.fixed = vb::NzStr(rs.Fields(QStringLiteral("DSFixed")).Value());
        u.idType = vb::NzStr(rs.Fields(QStringLiteral("DSIDType")).Value());
        u.group = vb::CLng(vb::Nz(rs.Fields(QStringLiteral("DSGroup")).Value(), std::int32_t(0)));
        u.description = vb::NzStr(rs.Fields(QStringLiteral("DeadstockDescription")).Value());
        u.actionDesc = vb::NzStr(rs.Fields(QStringLiteral("ActionDesc")).Value());
        // The vector keeps the recordset's order, and the second pass in FormatFertilityGrid3
        // counts on that being date order for its calving days and its service dates.
        out[vb::CLng(rs.Fields(QStringLiteral("LSIDNo")).Value())].push_back(std::move(u));
    }
    return out;
}

} // namespace

// Inserts the lines straight into the filled grid, below each animal's row, and returns untouched
// for other reports. The text argument is a number of days back from today and matters to the
// vets' list alone.
void CReports::FormatFertilityGrid3(const QString& stxtEvent1)
{
    const bool vetsList = m_strRpt == QLatin1String("FTVA");
    if (!vetsList && m_strRpt != QLatin1String("FVAR")) return;
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatFertilityGrid3"));
    forms::FlexGrid& grid = *m_msgReport;
    const bool wasDrawing = grid.Redraw();
    grid.Redraw(false);

    if (grid.Rows() > grid.FixedRows()) {
        if (!m_rsRptData2) vb::Raise(91, QStringLiteral("CReports.FormatFertilityGrid3"));
        // Day number from which events count as recent. With today at 45444 and "30" typed it is
        // 45414; a blank or zero entry leaves 0, and then each dated row counts as recent.
        double cutOff = 0;
        if (vetsList && ulvanimals::g) {
            const double days = vb::Val(stxtEvent1);
            if (days > 0) cutOff = ulvanimals::g->g_dtmToday.serial - days;
        }
        auto colOf = [this](const char* key) -> long {
            const vb::Variant* v = m_dicDef ? m_dicDef->Find(QString::fromLatin1(key)) : nullptr;
            if (!v) vb::Raise(5, QStringLiteral("CReports.FormatFertilityGrid3"), QStringLiteral("No column ") + QLatin1String(key));
            return static_cast<long>(vb::CLng(*v));
        };
        const long cLSID = colOf("LSID"), cFlag = colOf("VetActionFlag"), cCalved = colOf("CalvedDate"),
                   cDays = colOf("CalvedDays"), cHeat = colOf("Heat"), cFirstServe = colOf("FirstServe"),
                   cLastServed = colOf("LastServedDate"), cVACode = colOf("VACode"),
                   cServiceDays = colOf("ServiceDays"), cDueSort = colOf("DueDateSort");
        const auto usages = readUsages(*m_rsRptData2);

        // The row counter is moved past the lines inserted below an animal, and Rows() is read
        // again on each turn because the insertions make the grid longer.
        for (m_lngVetActionRow = grid.FixedRows(); m_lngVetActionRow < grid.Rows(); ++m_lngVetActionRow) {
            const QString lsidText = grid.TextMatrix(m_lngVetActionRow, cLSID);
            if (!vb::IsNumeric(vb::Variant(lsidText))) continue;   // total lines, placeholder
            const std::int32_t lsid = vb::CLng(vb::Variant(lsidText));
            const QString flag = grid.TextMatrix(m_lngVetActionRow, cFlag);
            const auto found = usages.find(lsid);
            if (found == usages.end()) continue;
            const std::vector<Usage>& rows = found->second;

            // First pass: calvings, the earliest open vet action, each usage's short text.
            std::map<std::int32_t, QString> texts;
            std::vector<double> calvings;
            calvings.reserve(10);
            // Day number 0 means "none yet" in these three, which the tests on firstOpen and start
            // below rely on.
            double lastCalving = 0, firstOpen = 0, lastService = 0;
            for (const Usage& u : rows) {
                if (u.fixed == QLatin1String("B")) {
                    lastCalving = u.date;
                    calvings.push_back(u.date);
                }
                if (isVetAction(u) && !u.checked && (firstOpen == 0 || u.date < firstOpen)) firstOpen = u.date;
                // Gives for example "Check (03/05/24)-left side"; the dash and what follows are
                // left out when the usage has no description of its own.
                QString text = u.description.trimmed() + QStringLiteral(" (") + vetShortDate(u.date) + QLatin1Char(')');
                if (!u.useDesc.trimmed().isEmpty()) text += QLatin1Char('-') + u.useDesc.trimmed();
                texts[u.useID] = text;
            }
            // For "FVAR" cutOff is 0, so the start is the earliest open action. For "FTVA" with
            // cutOff 45414 and last calving 45300, an open action on 45280 moves the start back to
            // 45280, while one on 45350 leaves it at 45300. An animal with neither date gets no
            // lines.
            double start = std::min(cutOff, lastCalving);
            if (start == 0 || (firstOpen > 0 && firstOpen < start)) start = firstOpen;
            if (start <= 0) continue;

            // Second pass: the lines from the start date on.
            const bool calved = !calvings.empty();
            long lines = 0;
            long calvingPos = -1;
            for (const Usage& u : rows) {
                if (u.date < start) continue;
                // Completed vet actions pass too, provided they are not older than the earliest
                // open one.
                const bool vetRule = isVetAction(u) && u.date >= firstOpen;
                bool line;
                // The order of these tests matters. Without a calving, or on "FVAR", vet actions
                // alone are listed; recent rows pass except two types; older rows before the last
                // calving fall back to vet actions; those after it must be services, or "ZM" rows
                // dated the same day as the last listed service.
                if (!vetsList || !calved) line = vetRule;
                else if (u.date >= cutOff) line = u.idType != QLatin1String("ZR") && u.idType != QLatin1String("ZG");
                else if (u.date < lastCalving) line = vetRule;
                else line = isService(u) || (u.idType == QLatin1String("ZM") && u.date == lastService);
                if (!line) continue;

                // One text per grid column, so that the tab-joined string passed to AddItem fills
                // the new row cell by cell.
                QStringList cells;
                for (long c = 0; c < grid.Cols(); ++c) cells << QString();
                cells[cLSID] = QString::number(lsid);
                cells[cCalved] = vetShortDate(u.date);
                // The latest calving on or before the line's date (the lines come in date order).
                while (calvingPos + 1 < long(calvings.size()) && calvings[size_t(calvingPos + 1)] <= u.date) ++calvingPos;
                if (calvingPos >= 0 && calvings[size_t(calvingPos)] <= u.date)
                    cells[cDays] = QString::number(qRound64(u.date - calvings[size_t(calvingPos)]));
                cells[cHeat] = (u.idType == QLatin1String("ZI") ? QStringLiteral("Served: ") : QString()) + u.actionDesc;
                QString comment = u.useDesc;
                if (isVetAction(u) && u.link > 0)
                    if (const auto linked = texts.find(u.link); linked != texts.end())
                        comment += QLatin1Char(':') + linked->second;
                // The same text goes into four neighbouring cells, so that the row merging
                // switched on below can show it as one wide cell.
                for (long c = cFirstServe; c < cFirstServe + 4; ++c) cells[c] = comment;
                const QString complete = isVetAction(u) && u.checked ? QStringLiteral("*** Complete ***") : QString();
                for (long c = cLastServed; c < cLastServed + 3; ++c) cells[c] = complete;
                if (vetsList && isVetAction(u)) cells[cVACode] = cells[cServiceDays] = QStringLiteral("***");
                cells[cFlag] = flag;
                cells[cDueSort] = QStringLiteral("EV");

                // With the animal on row 5 and two lines already below it, the next goes in at 5 +
                // 2 + 1 = 8.
                const long at = m_lngVetActionRow + lines + 1;
                grid.AddItem(cells.join(QLatin1Char('\t')), at);
                grid.RowData(at, 3);
                grid.MergeRow(at, true);
                grid.Row(at);
                grid.Col(cCalved);
                grid.CellAlignment(forms::flexAlignCenterCenter);
                grid.Col(cDays);
                grid.CellAlignment(forms::flexAlignRightCenter);
                ++lines;
                // Set after the line is decided, so a "ZM" row matches a service only if that
                // service was read before it.
                if (isService(u)) lastService = u.date;
            }
            if (lines > 0) {
                const long at = m_lngVetActionRow + lines + 1;
                grid.AddItem(QString(), at);
                grid.RowData(at, 4);
                // The inserted lines carry the animal's number and would be taken for animals
                // themselves. Standing on the blank row, the loop's own step goes on to the next
                // animal: lines on 6 to 8, blank on 9, next animal on 10.
                m_lngVetActionRow = at;
            }
        }
    }
    grid.Redraw(wasDrawing);
}
