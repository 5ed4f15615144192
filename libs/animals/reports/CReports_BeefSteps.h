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
// The "Sex" column: 25 pixels, so that its heading shows whole in the
// screen's font (350 twips cut its last pixel).
constexpr long kSexWidth = 375;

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

// The animal's group-feed cost from the dictionary.  One the dictionary
// lacks is looked up in the group-feed costs of every animal, read once
// for the whole layout into herdFeeds (the same costs a lookup of that
// animal alone gives, without a query for each animal), and entered in the
// dictionary when it had group feeding.  An unset dictionary is the
// platform's unset-object error.
class FeedCosts {
public:
    FeedCosts(std::shared_ptr<vb::Dictionary>& dic, const char* source) : m_dic(dic), m_source(source) {}
    double Of(std::int32_t id)
    {
        if (!m_dic)
            vb::Raise(91, QString::fromLatin1(m_source), QStringLiteral("Object variable or With block variable not set"));
        const vb::Variant key(id);
        if (!m_dic->Exists(key)) {
            if (!m_herd) {
                m_herd = std::make_shared<vb::Dictionary>();
                CAniReports().GetGroupFeedsRecords(0, QString(), QString(), QString(), &m_herd, true);
            }
            if (m_herd->Exists(key)) m_dic->SetItem(key, m_herd->Item(key));
        }
        return m_dic->Exists(key) ? vb::CDbl(m_dic->Item(key)) : 0.0;
    }

private:
    std::shared_ptr<vb::Dictionary>& m_dic;
    const char* m_source;
    std::shared_ptr<vb::Dictionary> m_herd;
};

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
