#pragma once
// A recordset printed in a fixed column layout chosen by a mode.  The one
// mode with a layout is "IAH", an animal's history: age, date, type, event,
// comment, operator, cost and the days since calving, since the last
// fertility event and to today, with a bold "Lactation n" line before every
// calving.  The modes "IAD" and "IAW" lay out nothing; any other raises 333222.
#include "app/reports/output/designers/ReportDesigner.h"

#include <memory>

namespace jet::ado { class Recordset; }
namespace report { class Field; }

class rptGenericRSReport : public ReportDesigner {
public:
    rptGenericRSReport();
    ~rptGenericRSReport() override;

    // The calling form; the preview's resizer takes it as its parent.
    void FormToReturnTo(forms::Form* form);
    using ReportDesigner::FormToReturnTo;
    void Mode(const QString& strMode) { m_mode = strMode; }
    QString Mode() const { return m_mode; }
    // Lays out the mode's columns and binds the rows (after Mode).
    void Recordset(const std::shared_ptr<jet::ado::Recordset>& rs);

protected:
    void ActiveReport_ReportStart() override;
    void ActiveReport_DataInitialize() override;
    bool ActiveReport_FetchData() override;
    void ActiveReport_ReportEnd() override {}
    void ActiveReport_ToolbarClick(int, const report::Tool&) override {}
    void ActiveReport_Terminate() override;
    long HelpKeyContext() const override;

private:
    QString m_mode;
    forms::Form* m_returnForm = nullptr;
    std::shared_ptr<jet::ado::Recordset> m_rs;
    report::Field* m_lactationField = nullptr;
    long m_lactations = 0;
    bool m_lactationLine = false;
    bool m_started = false;
};
