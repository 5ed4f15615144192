// The column selection of a report design: the column-format array, the sort
// companions that always travel with their display fields, and the sort links
// the grid uses to sort a display column by its companion.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "platform/vb/Error.h"

#include <algorithm>

namespace {

// Display fields whose sort companion is the next number.
bool HasNextCompanion(std::int32_t f)
{
    static constexpr std::int32_t kNext[] = {
        18, 20, 22, 26, 28, 30, 32, 35, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 66, 68, 71, 81, 86,
        88, 90, 92, 94, 96, 98, 103, 105, 109, 111, 113, 119, 122, 124, 126, 128, 130, 132, 134, 137, 142,
        153, 158, 161, 209, 211,
    };
    if (std::find(std::begin(kNext), std::end(kNext), f) != std::end(kNext)) return true;
    return f >= CReportingModule::kAddInfoFirstField && f < CReportingModule::kAddInfoLastField && f % 2 == 1;
}

// A display field of the companion table (the age twins included): its companion.
std::int32_t DisplayCompanion(std::int32_t f)
{
    if (f == 1 || f == 2) return 3;
    if (f == 5 || f == 6) return 7;
    if (f == 10) return 166;
    if (f == 38) return 167;
    return HasNextCompanion(f) ? f + 1 : 0;
}

// The display field of a companion (0 when the field is none); the age
// companions stand for the twin the view shows.
std::int32_t CompanionDisplay(std::int32_t c)
{
    const bool days = xavora::g->g_blnDaysView;
    if (c == 3) return days ? 1 : 2;
    if (c == 7) return days ? 5 : 6;
    if (c == 166) return 10;
    if (c == 167) return 38;
    return HasNextCompanion(c - 1) ? c - 1 : 0;
}

} // namespace

std::int32_t CReportingModule::SortCompanion(std::int32_t fieldNo)
{
    if (fieldNo == 0) return 3;
    if (fieldNo == 4) return 7;
    return DisplayCompanion(fieldNo);
}

void CReportingModule::AppendColumnEntry(std::int32_t rmcColIn)
{
    const QStringList p = DefinitionParts(rmcColIn);
    ReportColumnFormat e;
    e.FieldNo = rmcColIn;
    e.Header = p.value(0);
    e.Width = p.value(1);
    e.Align = p.value(2);
    if (rmcColIn == 1 || rmcColIn == 5) e.AgeUnit = QStringLiteral("D");
    else if (rmcColIn == 2 || rmcColIn == 6) e.AgeUnit = QStringLiteral("M");
    e.Expression = p.value(3);
    e.Alias = p.value(4);
    e.Flag = p.value(5);
    m_vntColFormat.push_back(std::move(e));
}

void CReportingModule::AppendSortLinks(const QString& strPairs)
{
    if (!m_strSortLinks.isEmpty()) m_strSortLinks += QLatin1Char(',');
    m_strSortLinks += strPairs;
}

void CReportingModule::SelectColumn(std::int32_t rmcColIn)
{
    if (rmcColIn == 0 || rmcColIn == 4) {
        // The age groups: both twins and their one sort column.
        const std::int32_t first = rmcColIn + 1;
        const auto k = static_cast<std::int32_t>(m_vntColFormat.size());
        AppendColumnEntry(first);
        AppendColumnEntry(first + 1);
        AppendColumnEntry(first + 2);
        AppendSortLinks(QStringLiteral("%1,%2,%3,%2").arg(k).arg(k + 2).arg(k + 1));
        return;
    }
    AppendColumnEntry(rmcColIn);
    // The age twins come through their group; every other display field
    // brings its companion.
    if (rmcColIn == 1 || rmcColIn == 2 || rmcColIn == 5 || rmcColIn == 6) return;
    const std::int32_t companion = DisplayCompanion(rmcColIn);
    if (companion == 0) return;
    const auto d = static_cast<std::int32_t>(m_vntColFormat.size()) - 1;
    AppendColumnEntry(companion);
    AppendSortLinks(QStringLiteral("%1,%2").arg(d).arg(d + 1));
}

void CReportingModule::SetColumnDetails(std::int32_t rmcColIn, const QString& strColHdrIn,
                                        std::int32_t lngColWidthIn, const QString& strColAlignIn,
                                        std::int32_t lng0IsNo1IsAsc2IsDescSort, std::int32_t lngSortPriority,
                                        bool& blnReformat)
{
    blnReformat = false;
    std::int32_t c = rmcColIn;
    bool addWidth = false;

    // A width drag in a grid.
    if (strColHdrIn.isEmpty() && strColAlignIn.isEmpty() && lng0IsNo1IsAsc2IsDescSort == -1 && lngSortPriority == 0
        && lngColWidthIn != -1) {
        if (c == kAnimalIDField || c == kClientIDField) {
            blnReformat = true;   // the new layout hides the identity column again
            return;
        }
        if (const std::int32_t display = CompanionDisplay(c); display != 0) {
            c = display;          // the hidden companion was widened: its display field gains the width
            addWidth = true;
            blnReformat = true;
        } else if (DisplayCompanion(c) != 0) {
            // The display column kept its width: the drag widened its companion.
            blnReformat = DefinitionParts(c).value(1).toLong() == lngColWidthIn;
        }
    }

    QStringList p = DefinitionParts(c);
    if (!strColHdrIn.trimmed().isEmpty()) p[0] = strColHdrIn.trimmed();
    if (lngColWidthIn != -1) {
        const long w = std::max<long>(lngColWidthIn, 0);
        p[1] = QString::number(addWidth ? p[1].toLong() + w : w);
    }
    if (!strColAlignIn.trimmed().isEmpty()) p[2] = strColAlignIn.trimmed();
    m_dicColumnDefs[c] = p.join(QLatin1Char('|'));

    if (!m_vntColFormat.empty()) {
        const std::int32_t companion = SortCompanion(c);
        const bool sortChange = lng0IsNo1IsAsc2IsDescSort != -1;
        for (ReportColumnFormat& e : m_vntColFormat) {
            if (e.FieldNo == c) {
                e.Header = p[0];
                e.Width = p[1];
                e.Align = p[2];
                if (sortChange && companion == 0) {
                    e.SortDirection = static_cast<std::int16_t>(lng0IsNo1IsAsc2IsDescSort);
                    e.SortPriority = static_cast<std::int16_t>(lngSortPriority);
                }
            } else if (companion != 0 && e.FieldNo == companion && sortChange) {
                e.SortDirection = static_cast<std::int16_t>(lng0IsNo1IsAsc2IsDescSort);
                e.SortPriority = static_cast<std::int16_t>(lngSortPriority);
            }
        }
    }

    // The age twins always share one width.
    if (lngColWidthIn != -1 && (c == 1 || c == 2 || c == 5 || c == 6)) {
        const std::int32_t twin = (c == 1 || c == 5) ? c + 1 : c - 1;
        QStringList t = DefinitionParts(twin);
        t[1] = p[1];
        m_dicColumnDefs[twin] = t.join(QLatin1Char('|'));
        for (ReportColumnFormat& e : m_vntColFormat) {
            if (e.FieldNo == twin) {
                e.Width = p[1];
                break;
            }
        }
    }
}
