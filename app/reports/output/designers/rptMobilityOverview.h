#pragma once
// The print of the mobility analysis's herd overview on one landscape page:
// the cows scored on both occasions in four quadrants by their two scores,
// with the quadrant titles, the axis captions and the cows' codes taken from
// the report screen's grid.  The report screen sets the form to return to and
// the header lines, then the grid last, and shows the preview.
#include "app/reports/output/designers/DesignerWindow.h"

#include <QStringList>

namespace forms { class FlexGridModel; }

class rptMobilityOverview : public DesignerWindow {
public:
    rptMobilityOverview();
    ~rptMobilityOverview() override;

    void FormToReturnTo(const QString& strName);
    void HeaderLines(const QStringList& lines);
    void PgLeftMargin(int twips) { m_pgLeftMargin = twips; }
    // Lays the page out from the grid; set it last.  The grid does not
    // redraw while it is read, and the pointer shows the hourglass; both are
    // put back however the reading ends.
    void hgrid(forms::FlexGridModel* grid);
    // The cows' codes placed (read by tests).
    int CodesPlaced() const { return m_codes; }

private:
    forms::FlexGridModel* m_grid = nullptr;
    QStringList m_headerLines;
    QString m_returnTo;
    int m_pgLeftMargin = 360;
    int m_codes = 0;
    long m_savedRow = -1, m_savedCol = -1;
};
