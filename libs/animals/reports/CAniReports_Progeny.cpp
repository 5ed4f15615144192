// One animal's progeny.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/JetTypes.h"
#include "platform/jet/ado/ReportRecordset.h"

void CAniReports::GetProgenySummary(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t, const QString&,
                                    const vb::Variant&, bool)
{
    using jet::JetType;
    const QStringList names{QStringLiteral("LSIDNo"),    QStringLiteral("LCNo"),       QStringLiteral("Calved"),
                            QStringLiteral("CalvedSort"), QStringLiteral("CI"),        QStringLiteral("Sex"),
                            QStringLiteral("CalfEarTag"), QStringLiteral("BKg"),       QStringLiteral("W100"),
                            QStringLiteral("W200"),       QStringLiteral("W300"),      QStringLiteral("W400"),
                            QStringLiteral("W500"),       QStringLiteral("LKg"),       QStringLiteral("DLWG"),
                            QStringLiteral("Grade"),      QStringLiteral("KO"),        QStringLiteral("Sire"),
                            QStringLiteral("DS"),         QStringLiteral("NS"),        QStringLiteral("DW"),
                            QStringLiteral("Foster"),     QStringLiteral("PedName"),   QStringLiteral("Comment")};
    std::vector<JetType> types(static_cast<std::size_t>(names.size()), JetType::Text);
    types[0] = JetType::Long;
    types[3] = JetType::Double;
    rsOut = jet::ado::MakeReportRecordset(names, types, {});
}
