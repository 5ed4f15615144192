#pragma once
// Steps the beef performance grids (cost, sales, margin, profit and weight
// gain) share: reading a cell as a number, the money format and heading
// symbol, the hourglass on the working screen and the drawing of the grid
// while a grid is laid out (both put back however the layout ends), and the
// group-feed cost of one animal.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace beefsteps {

constexpr long kLeft = 1, kCentre = 4, kRight = 7;
constexpr long kBlue = 0xFF0000;

// A cell's text read as a number (formatted money included); ok tells
// whether it reads as one.
inline double CellNumber(const QString& text, bool* ok = nullptr)
{
    const QString t = text.trimmed();
    const bool is = !t.isEmpty() && vb::IsNumeric(vb::Variant(t));
    if (ok) *ok = is;
    return is ? vb::CDbl(vb::Variant(t)) : 0.0;
}

inline const QString& MoneyFormat()
{
    static const QString fallback = QStringLiteral("#,##0.00");
    const auto& g = ulvanimals::g;
    return g && !g->strCurFormat.isEmpty() ? g->strCurFormat : fallback;
}

inline QString Money(double v) { return vb::Format(vb::Variant(v), MoneyFormat()); }

inline QString Fmt(double v, const char* pattern) { return vb::Format(vb::Variant(v), QString::fromLatin1(pattern)); }

// The currency symbol without its leading and trailing blanks.
inline QString Symbol() { return ulvanimals::g ? ulvanimals::g->g_strCurSymbol.trimmed() : QString(); }

inline bool DaysView() { return ulvanimals::g && ulvanimals::g->g_blnDaysView; }

// The hourglass on the working screen while the object lives.
class Hourglass {
public:
    explicit Hourglass(forms::Form* form) : m_form(form)
    {
        if (m_form) m_form->setCursor(Qt::WaitCursor);
    }
    ~Hourglass()
    {
        if (m_form) m_form->unsetCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    forms::Form* m_form;
};

// The grid's drawing stopped while the object lives, then put back as it was.
class DrawingOff {
public:
    explicit DrawingOff(forms::FlexGridModel& grid) : m_grid(grid), m_was(grid.Redraw()) { grid.Redraw(false); }
    ~DrawingOff() { m_grid.Redraw(m_was); }
    DrawingOff(const DrawingOff&) = delete;
    DrawingOff& operator=(const DrawingOff&) = delete;

private:
    forms::FlexGridModel& m_grid;
    bool m_was;
};

// The animal's group-feed cost from the dictionary, asked of the feed
// records for that animal alone when it holds none yet (an unset
// dictionary is the platform's unset-object error).
inline double FeedCostOf(std::shared_ptr<vb::Dictionary>& dic, std::unique_ptr<CAniReports>& service,
                         std::int32_t id, const char* source)
{
    if (!dic) vb::Raise(91, QString::fromLatin1(source), QStringLiteral("Object variable or With block variable not set"));
    const vb::Variant key(id);
    if (!dic->Exists(key)) {
        if (!service) service = std::make_unique<CAniReports>();
        service->GetGroupFeedsRecords(id, QString(), QString(), QString(), &dic, true);
    }
    return dic->Exists(key) ? vb::CDbl(dic->Item(key)) : 0.0;
}

// Selects rows lngFrom to the last of column lngCol (to lngColTo) with the
// repeating fill style, and gives the block the alignment (and colour).
inline void SelectBlock(forms::FlexGridModel& grid, long lngFrom, long lngCol, long lngColTo)
{
    grid.FillStyle(forms::flexFillRepeat);
    grid.Row(lngFrom);
    grid.Col(lngCol);
    grid.RowSel(grid.Rows() - 1);
    grid.ColSel(lngColTo);
}

// The cells of one row joined by tabs, a signature of the row's figures.
inline QString RowSignature(const forms::FlexGridModel& grid, long row)
{
    QStringList cells;
    for (long c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
    return cells.join(QLatin1Char('\t'));
}

} // namespace beefsteps
