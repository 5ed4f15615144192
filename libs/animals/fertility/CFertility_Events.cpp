// The fertility engine's event recordset: the usages that are fertility events
// (and those asked for besides), with their items and sires, ordered by
// animal, date and the precedence of event kinds within a day.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

using namespace cfertility;

namespace {

const QString kSource = QStringLiteral("CFertility.CreateFertilityRecordset");

// Event letters asked for besides the fertility ones: letters and digits only,
// as they are written into a pattern and a search text of the query.
void CheckEventLetters(const QString& strLetters)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9]*$"));
    if (!ok.match(strLetters).hasMatch())
        throw vb::Error(5, kSource, QStringLiteral("Invalid event codes requested: ") + strLetters);
}

// The animal query: a saved query's name or the library's own SELECT in brackets.
void CheckAnimalQuery(const QString& sAnimalQuery)
{
    if (sAnimalQuery.isEmpty()) return;
    static const QRegularExpression name(QStringLiteral("^(\\[[A-Za-z0-9_ ]+\\]|[A-Za-z0-9_]+)$"));
    const QString q = sAnimalQuery.trimmed();
    const bool bracketedSelect = q.startsWith(QLatin1Char('(')) && q.endsWith(QLatin1Char(')'))
                                 && q.mid(1).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    if (!bracketedSelect && !name.match(q).hasMatch())
        throw vb::Error(5, kSource, QStringLiteral("Invalid animal query: ") + sAnimalQuery);
}

} // namespace

void CFertility::CreateFertilityRecordset(std::int32_t lngLSIDNo, const QString& strLSType,
                                          const QString& strUseDateFrom, const QString& strUseDateTo,
                                          const QString& strDSFixedInclude, bool bOrderByLSIDType,
                                          bool bIncludeSirePedigree, const QString& sAnimalQuery,
                                          const QString& sDSIDTypeInclude, vb::Date dtmDSIDTypeIncFrom,
                                          bool bIncUseID, bool bIncDSDesc, const QString& sRunAnimals,
                                          bool bReadEveryUsage)
{
    CheckEventLetters(strDSFixedInclude);
    CheckAnimalQuery(sAnimalQuery);
    if (!sRunAnimals.isEmpty() && !sRunAnimals.trimmed().startsWith(QLatin1Char('(')))
        throw vb::Error(5, kSource, QStringLiteral("Invalid animal query: ") + sRunAnimals);
    CheckAnimalQuery(sRunAnimals);
    Declarations& g = G("CreateFertilityRecordset");

    m_blnSirePedigree = bIncludeSirePedigree;
    m_strLSType = strLSType;
    const QString species = Species();
    ReadSpeciesParameters(species);
    if (bIncludeSirePedigree) bIncDSDesc = true;

    const QString inc = strDSFixedInclude;
    const QString typeText = ulvshared::SqlEscape(sDSIDTypeInclude);
    const QString typeTest = sDSIDTypeInclude.length() == 2 ? QStringLiteral("      Deadstock.DSIDType = '")
                                                            : QStringLiteral("      Deadstock.DSIDType LIKE '");

    QString s = QStringLiteral("SELECT ");
    s += QStringLiteral("   Usage.UseLSID, Usage.UseDate, Usage.UseDSID, Usage.UseDSIDType, Usage.UseSubType, "
                        "Usage.UseDays, Usage.UseDesc, UseChecked, Deadstock.DSFixed, ");
    s += QStringLiteral("   Deadstock.DSMilkQDays AS SireFactor, ");
    s += QStringLiteral("   Deadstock.DSIDNo AS SireDSID, ");
    s += QStringLiteral("   ImplantSire.DSMilkQDays AS OtherSireFactor, ");
    s += QStringLiteral("   ImplantSire.DSIDNo AS OtherSireDSID ");
    if (inc.contains(QLatin1Char('Z'))) s += QStringLiteral("  ,Usage.UseAddInfo1 ");
    if (inc.contains(QLatin1Char('L'))) s += QStringLiteral("  ,Usage.UseDSLoc AS LameLesion ");
    if (inc.contains(QLatin1Char('Q')) || inc.contains(QLatin1Char('V'))) s += QStringLiteral("  ,Usage.UseQtyPerDay ");
    if (bOrderByLSIDType) s += QStringLiteral("  ,Livestock.LSIDType ");
    if (bIncludeSirePedigree) {
        s += QStringLiteral("  ,iif(SireLS.LSName <> '', SireLS.LSName, SireLS.LSEarTag) AS SireName, ");
        s += QStringLiteral("   SireLS.LSEarTag AS SireEarTag, ");
        s += QStringLiteral("   SireLS.LSPedNo AS SirePedNo, ");
        s += QStringLiteral("   iif(OtherSireLS.LSName <> '', OtherSireLS.LSName, OtherSireLS.LSEarTag) AS OtherSireName, ");
        s += QStringLiteral("   OtherSireLS.LSEarTag AS OtherSireEarTag, ");
        s += QStringLiteral("   OtherSireLS.LSPedNo AS OtherSirePedNo, ");
        s += QStringLiteral("   Deadstock.DSDesc AS SireDSDesc, ");
        s += QStringLiteral("   ImplantSire.DSDesc AS OtherSireDSDesc ");
    }
    if (bIncUseID) s += QStringLiteral("  ,Usage.UseID ");
    if (bIncDSDesc) s += QStringLiteral("  ,Deadstock.DSDesc ");
    // Without the stock type first, the rows are put in order after reading
    // (sorting every wide row in the database costs several times as much):
    // the order of the events of a day and the entry number come along.
    const QString kindOrder = QStringLiteral("iif(Usage.UseDSIDType = 'ZI', 4, instr('BPH URDWAO2") + inc
                              + QStringLiteral("', Deadstock.DSFixed))");
    const bool orderAfterReading = !bOrderByLSIDType;
    if (orderAfterReading) {
        s += QStringLiteral("  ,") + kindOrder + QStringLiteral(" AS XEventOrder ");
        if (!bIncUseID) s += QStringLiteral("  ,Usage.UseID AS XUseID ");
    }

    s += QStringLiteral("FROM ");
    s += QStringLiteral("   ((");
    if (bIncludeSirePedigree) s += QStringLiteral("((");
    if (!sAnimalQuery.isEmpty()) {
        s += QStringLiteral("(");
        s += QStringLiteral("   ") + sAnimalQuery + QStringLiteral(" AS TQ ");
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Usage ON TQ.XLSIDNo = Usage.UseLSID) ");
    } else {
        s += QStringLiteral("   Usage ");
    }
    s += QStringLiteral("   LEFT JOIN ");
    s += QStringLiteral("      Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) ");
    s += QStringLiteral("   LEFT JOIN ");
    s += QStringLiteral("      Deadstock AS ImplantSire ON Usage.UseDSLoc = ImplantSire.DSIDNo) ");
    if (bIncludeSirePedigree) {
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Livestock AS SireLS ON Deadstock.DSAddInfo1 = SireLS.LSIDNo) ");
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Livestock AS OtherSireLS ON ImplantSire.DSAddInfo1 = OtherSireLS.LSIDNo) ");
    }
    if (bOrderByLSIDType) {
        s += QStringLiteral("   LEFT JOIN ");
        s += QStringLiteral("      Livestock ON Usage.UseLSID = Livestock.LSIDNo ");
    }

    s += QStringLiteral("WHERE ");
    if (lngLSIDNo < 1) {
        if (sAnimalQuery.isEmpty() && !strLSType.isEmpty()) {
            s += QStringLiteral("   UseLSIDType LIKE '") + ulvshared::SqlEscape(species) + QStringLiteral("*' ");
            s += QStringLiteral("   AND ");
        }
    } else {
        s += QStringLiteral("   Usage.UseLSID = ") + QString::number(lngLSIDNo) + QStringLiteral(" ");
        s += QStringLiteral("   AND ");
    }
    // The number plus 0 is not looked up through the index: every usage row
    // is read in turn and tested against the run's animals.
    if (!sRunAnimals.isEmpty())
        s += (bReadEveryUsage ? QStringLiteral("   Usage.UseLSID + 0 IN ") : QStringLiteral("   Usage.UseLSID IN ")) +
             sRunAnimals + QStringLiteral(" AND ");
    if (vb::IsDate(vb::Variant(strUseDateFrom))) {
        s += QStringLiteral("   UseDate >= #") + ulvanimals::pf->DateToUSstr(strUseDateFrom) + QStringLiteral("# ");
        s += QStringLiteral("   AND ");
    }
    if (vb::IsDate(vb::Variant(strUseDateTo))) {
        s += QStringLiteral("   UseDate <= #") + ulvanimals::pf->DateToUSstr(strUseDateTo) + QStringLiteral("# ");
        s += QStringLiteral("   AND ");
    }
    // The items of the kinds read are picked from the small item table once,
    // and the events by their item number, where testing the joined item of
    // every event costs a pattern match per event.  An item number is an
    // item's key, so the event's joined item is the one picked.
    s += QStringLiteral("   Usage.UseDSID IN (SELECT XDS.DSIDNo FROM Deadstock AS XDS WHERE ");
    s += QStringLiteral("      XDS.DSFixed LIKE '[ABDHPUOR2") + inc + QStringLiteral("]' ");
    s += QStringLiteral("      OR ");
    s += QStringLiteral("      XDS.DSIDType = 'ZI' ");
    if (!sDSIDTypeInclude.isEmpty()) {
        s += QStringLiteral("      OR ");
        s += (sDSIDTypeInclude.length() == 2 ? QStringLiteral("      XDS.DSIDType = '") : QStringLiteral("      XDS.DSIDType LIKE '"))
             + typeText + QStringLiteral("' ");
    }
    s += QStringLiteral("    ) ");
    if (dtmDSIDTypeIncFrom.serial > 0 && !sDSIDTypeInclude.isEmpty()) {
        s += QStringLiteral("AND ");
        s += QStringLiteral("   (");
        s += QStringLiteral("      (");
        s += QStringLiteral("      Usage.UseDate >= #") + ulvanimals::pf->DateToUSstr(dtmDSIDTypeIncFrom)
             + QStringLiteral("# ");
        s += QStringLiteral("      AND ");
        s += typeTest + typeText + QStringLiteral("' ");
        s += QStringLiteral("      ) ");
        s += QStringLiteral("   OR ");
        s += QStringLiteral("      NOT ") + typeTest + typeText + QStringLiteral("' ");
        s += QStringLiteral("   ) ");
    }
    // Events of one animal, day and kind keep the order they were entered in,
    // so that every run sees them alike.
    if (!orderAfterReading) {
        s += QStringLiteral("ORDER BY ");
        s += QStringLiteral("   Livestock.LSIDType, ");
        s += QStringLiteral("   Usage.UseLSID, ");
        s += QStringLiteral("   Usage.UseDate, ");
        s += kindOrder;
        s += QStringLiteral(", Usage.UseID");
    }

    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(s, jet::dbOpenSnapshot);
    if (orderAfterReading) {
        // The same keys as the query's order would be; the entry number makes
        // the order whole, so no two rows tie.
        rs->SetSort(QStringLiteral("UseLSID, UseDate, XEventOrder, ")
                    + (bIncUseID ? QStringLiteral("UseID") : QStringLiteral("XUseID")));
        rs = rs->OpenRecordset(jet::dbOpenSnapshot);
    }
    m_rsFertility = rs;
}
