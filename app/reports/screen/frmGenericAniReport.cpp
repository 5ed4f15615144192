#include "app/reports/screen/frmGenericAniReport.h"

#include "app/utilities/Public_Functions.h"

frmGenericAniReport::frmGenericAniReport() : forms::Form(QStringLiteral("frmGenericAniReport"))
{
    Caption(QStringLiteral("Report"));
}

bool frmGenericAniReport::frmGenericAniReportSetUpParams(const QString& strReportCode, const QString&,
                                                         const vb::Variant& dtmFrom, const vb::Variant&,
                                                         const QString&, const vb::Variant&, long, long,
                                                         const QString& strRecFileName, long lngRecType,
                                                         const QString& strExtraText, forms::Form* owner)
{
    m_code = strReportCode;
    m_file = strRecFileName;
    m_recType = lngRecType;
    m_extra = strExtraText;
    m_from = dtmFrom;
    Public_Functions::ShowNotYetAvailable(owner);
    return false;
}
