#pragma once
// The generic animal report screen.  Not built yet: preparing it shows the
// not-yet-available notice over the caller and reports that there is nothing
// to show.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

class frmGenericAniReport : public forms::Form {
public:
    frmGenericAniReport();

    // Prepares the report of the code ("LREC", "BCMS", "NIHL": livestock
    // reconciliation against a source, an official herd file or the Northern
    // Ireland herd list) and loads its data.  False when the screen has
    // nothing to show; the caller then unloads it.
    bool frmGenericAniReportSetUpParams(const QString& strReportCode, const QString& strAnimalType,
                                        const vb::Variant& dtmFrom, const vb::Variant& dtmTo,
                                        const QString& strEarTag, const vb::Variant& vntUseDate,
                                        long lngDryFrom, long lngDryTo, const QString& strRecFileName,
                                        long lngRecType, const QString& strExtraText, forms::Form* owner = nullptr);

    // What the last set-up was asked for.
    QString ReportCode() const { return m_code; }
    QString RecFileName() const { return m_file; }
    long RecType() const { return m_recType; }
    QString ExtraText() const { return m_extra; }
    vb::Variant DateFrom() const { return m_from; }

    // ---- Entry, state, life cycle, running a report, dispatch, closing
    // (share "screena": frmGenericAniReport.cpp, frmGenericAniReport_Run.cpp,
    // frmGenericAniReport_Dispatch.cpp, frmGenericAniReport_Close.cpp)


    // ---- Set-up per code, selection for a report, criteria and filter panels
    // (share "screenb": frmGenericAniReport_SetUp.cpp, frmGenericAniReport_Selection.cpp,
    // frmGenericAniReport_Criteria.cpp)


    // ---- Change detection, validation, checks, choice lists, change handlers,
    // date stepping, report groups, totals, sorting, drill-down, result display
    // (share "screenc": frmGenericAniReport_Validation.cpp, frmGenericAniReport_Changes.cpp,
    // frmGenericAniReport_Groups.cpp, frmGenericAniReport_Totals.cpp, frmGenericAniReport_Grid.cpp)


    // ---- end of the members

private:
    QString m_code, m_file, m_extra;
    long m_recType = 0;
    vb::Variant m_from;
};
