#pragma once
// The print of the service CuSum grid of the report screen: one printed row
// per grid row with the grid's own widths, texts, colours, bold and
// underline, a vertical line down the middle column, and merged rows printed
// as one wide text.  The report screen sets the orientation and the header
// lines, then the grid last, and shows the preview.
#include "app/reports/output/designers/DesignerWindow.h"

#include <QStringList>

namespace forms { class FlexGridModel; }

class rptAniCuSum : public DesignerWindow {
public:
    rptAniCuSum();
    ~rptAniCuSum() override;

    void OrientationPortrait();
    void OrientationLandscape();
    void HeaderLines(const QStringList& lines);
    // Lays the page out for the grid; set it last.
    void Grid(const forms::FlexGridModel* grid);
    void TickCount(long n) { m_tickCount = n; }
    // The middle column: the whole part of the column count / 2.
    long MiddleColumn() const { return m_middle; }

private:
    void fetch(bool& eof);

    const forms::FlexGridModel* m_grid = nullptr;
    QStringList m_headerLines;
    int m_orientation = 1;
    int m_printLimit = 10450;
    long m_middle = 0;
    long m_tickCount = 0;
    long m_row = 0;
};
