#pragma once
// The "Fertility Action Chart": one line per cow, her fertility events of
// the last nine weeks in one column per week, and her planned actions in
// one column per day for this week and the weeks after, each planned action
// a coloured letter.  The whole layout is built in code from the period.
#include "app/reports/summaries/SummaryDesigner.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace jet::ado { class Recordset; }
namespace report { class Control; class Field; class Section; }

class rptFertilityActionChart : public SummaryDesigner {
public:
    rptFertilityActionChart();
    ~rptFertilityActionChart() override;

    // rsData: the planned actions (kept); dtmThisWeekStart: the period
    // start; strLSIDType: "", "ALL", "ANY" or a stock type; the weeks of the
    // period; a breed for the title (empty: none) and its caption.
    void rptFertilityActionReportSetUpParams(std::shared_ptr<jet::ado::Recordset>& rsData, vb::Date dtmThisWeekStart,
                                             const QString& strFormToReturnTo, const QString& strLSIDType,
                                             long lngFutureWeeksToReport, const QString& sBreed,
                                             const QString& sBreedCaption);

    // The first page's row limit (27, or 24 under a tall report header).
    int FirstPageRows() const { return m_firstPageRows; }
    int Cows() const { return m_cows; }
    // The Detail field tagged with a day number or "CC"/"DFC" (the first of them).
    report::Field* DetailField(const QString& tag) const;
    // The cow lines as printed: per detail row, the texts of its tagged fields
    // and the fill of its day fields ("tag=text" joined by ";").
    const QStringList& PrintedRows() const { return m_printed; }
    // The fill colour of a planned event letter.
    static long EventColour(const QString& event);

protected:
    void ActiveReport_Terminate() override;

private:
    void layOut();
    bool fetch();

    std::shared_ptr<jet::ado::Recordset> m_rs;
    vb::Date m_weekStart, m_lookBack, m_periodEnd;
    QString m_returnTo = QStringLiteral("frmIntro");
    long m_weeks = 2;
    int m_cows = 0, m_pages = 0, m_footers = 0, m_detailRows = 0, m_firstPageRows = 27;
    int m_width = 0;
    QStringList m_printed;
};
