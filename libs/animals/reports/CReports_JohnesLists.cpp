// The Johne's disease lists and chart of the report screen and the animal
// record.
#include "libs/animals/reports/CReports.h"

#include "platform/vb/Error.h"

CReportsGridWrapper& CReports::JohnesWrapper()
{
    return GridWrapper(m_blnForAnimalRecord ? QStringLiteral("ulvflexGraphData") : QStringLiteral("ulvflexReport"));
}

long CReports::JohnesCol(const QString& key) const
{
    const vb::Variant* v = m_dicDef ? m_dicDef->Find(key) : nullptr;
    if (!v) vb::Raise(5, QStringLiteral("CReports.Johnes"), QStringLiteral("Invalid procedure call or argument"));
    return static_cast<long>(vb::CLng(*v));
}

void CReports::FormatJohnesFullTestDetails(bool bForAnimalRecord, const vb::Variant&, bool, bool,
                                           const vb::DictionaryPtr& dicGraphColours, bool)
{
    m_blnForAnimalRecord = bForAnimalRecord;
    m_dicColours = dicGraphColours;
}

void CReports::FormatJohnesFullTestDetails2(bool) {}

void CReports::FormatJohnesCurrentStatus(vb::DictionaryPtr& dicColouredLines, vb::Date, bool,
                                         const vb::DictionaryPtr&)
{
    dicColouredLines = std::make_shared<vb::Dictionary>();
}

void CReports::FormatJohnesHerdSummaryGraphical(const std::vector<std::vector<vb::Variant>>&,
                                                const vb::DictionaryPtr&, const QString&)
{
}

std::vector<double> CReports::JohnesSharesOfCounts(const std::vector<vb::Variant>&) { return {}; }

void CReports::FormatJohnesResultsByReport(const QString&, const vb::DictionaryPtr&, bool) {}

void CReports::FormatJohnesHerdSummary(const std::vector<vb::Variant>&, const vb::DictionaryPtr&, bool) {}
