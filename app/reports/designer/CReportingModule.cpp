// The report designer engine: subject type, life cycle, identifier maps and
// the small look-ups the screen and the definition files use.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

const QString kReportQueryStem = QStringLiteral("TEMP_REPORTING_ANI_Q");
const QString kSelectionQueryStem = QStringLiteral("TEMP_REPORTING_ANI_SUBQ");

// Field numbers of the older numbering (0 to 36) and their current numbers.
constexpr std::int32_t kOldFieldNumbers[37] = {
    0,  1,  2,  3,  8,  9,  10, 11, 12, 14, 18, 19,  20,  21,  25,  28,  29,  30,  31,
    38, 63, 73, 77, 80, 100, 102, 115, 116, 145, 146, 147, 151, 152, 155, 156, 158, 159,
};

} // namespace

// The order of these calls matters. The selection and the catalogue read the subject type, the
// identifier maps read the catalogue, and ResetSelection comes last because SelectColumn raises 9
// for a field that has no catalogue entry yet.
CReportingModule::CReportingModule()
{
    m_strLivestockType = kCattle;
    m_blnCustomers = false;
    CreateAniSelection();
    BuildFieldCatalogue();
    BuildFieldIdentifierMaps();
    BuildExampleData();
    BuildAvailableFields();
    ResetSelection();
}

// The clean-up is in two try blocks so that a failed query deletion still lets the recordset be
// closed. vb::Error is caught here because an exception that leaves a destructor ends the program.
CReportingModule::~CReportingModule()
{
    // No query of a closed screen is left in the data set.
    try {
        if (xavora::DAO_ADO && xavora::g && xavora::g->DBDll) {
            xavora::DAO_ADO->DBDeleteTempQuery(ReportQueryName());
            xavora::DAO_ADO->DBDeleteTempQuery(SelectionQueryName());
        }
    } catch (const vb::Error&) {
        // The data set went away first: nothing is left to delete.
    }
    try {
        if (xavora::DAO_ADO && xavora::DAO_ADO->RSADOExistsNew(m_rsAvailableFields)) m_rsAvailableFields->Close();
    } catch (const vb::Error&) {
    }
}

QString CReportingModule::ReportQueryName()
{
    return kReportQueryStem + xavora::g->g_strPCID;
}

QString CReportingModule::SelectionQueryName()
{
    return kSelectionQueryStem + xavora::g->g_strPCID;
}

void CReportingModule::CreateAniSelection()
{
    auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
    // The cast gives null both when no object came back and when it is of another type. The member
    // is assigned at the end, so after this raise the previous selection is still in place.
    if (!sel) vb::Raise(91, QStringLiteral("CReportingModule.CreateAniSelection"));
    sel->SubQueryName = SelectionQueryName();
    sel->Selection->LSIDType = m_strLivestockType;
    // The selection's saved queries are read by the data-set engine in its
    // own dialect whichever face opens them, so they are kept in that form;
    // the ADO face converts only the statements it is handed.
    sel->ADOQuery = false;
    m_clsAniSQL = std::move(sel);
}

void CReportingModule::LivestockType(const QString& strTypeIn)
{
    if (strTypeIn == kClients) {
        if (m_strLivestockType == kClients) return;
        m_strLivestockType = kClients;
        m_blnCustomers = true;
    } else if (strTypeIn == kCattle || strTypeIn == kSheep) {
        if (strTypeIn == m_strLivestockType) return;
        const QStringList valid = vb::CStr(xavora::g->g_cnstValidAniLSTypes).split(QLatin1Char(','));
        // The list is split on commas without trimming and matched exactly: "B,S" admits sheep,
        // while "B, S" yields " S" and does not. The return comes before the first assignment, so
        // a refused type leaves the state as it was.
        if (!valid.contains(strTypeIn)) return;
        m_strLivestockType = strTypeIn;
        if (m_clsAniSQL) m_clsAniSQL->Selection->LSIDType = strTypeIn;
        m_blnCustomers = false;
    } else {
        return;
    }
    // The builders read the type and the client flag, so both are set before this point. The
    // identifier maps need no rebuild: they were filled at creation for animal and client fields
    // alike. The chosen columns and sort links keep their contents until ResetSelection is called.
    BuildFieldCatalogue();
    BuildExampleData();
    BuildAvailableFields();
}

std::shared_ptr<jet::ado::Recordset> CReportingModule::GetAvailableFieldsRS()
{
    if (!xavora::DAO_ADO->RSADOExistsNew(m_rsAvailableFields)) BuildAvailableFields();
    return m_rsAvailableFields;
}

QStringList CReportingModule::DefinitionParts(std::int32_t rmcColIn) const
{
    const auto it = m_dicColumnDefs.find(rmcColIn);
    if (it == m_dicColumnDefs.end())
        vb::Raise(9, QStringLiteral("CReportingModule"),
                  QStringLiteral("No report field %1").arg(rmcColIn));
    // Empty parts are kept, so the part numbers hold for a hidden field whose caption is empty. No
    // part may contain a "|" of its own, or the later parts would shift.
    return it->second.split(QLatin1Char('|'));
}

QString CReportingModule::ColumnDefinition(std::int32_t rmcColIn) const
{
    const auto it = m_dicColumnDefs.find(rmcColIn);
    return it == m_dicColumnDefs.end() ? QString() : it->second;
}

QString CReportingModule::GetFieldUniqueID(std::int32_t rmcColIn) const
{
    return DefinitionParts(rmcColIn).value(6);
}

// The catalogue is walked in ascending field number, so if two fields shared an identifier the
// lower number would answer for it. Identifiers differ from field numbers: field 22 has identifier
// "125", so one map turns 22 into "125" and the other "125" into 22.
void CReportingModule::BuildFieldIdentifierMaps()
{
    m_dicFieldIDs.clear();
    m_dicFieldNumbers.clear();
    for (const auto& [no, def] : m_dicColumnDefs) {
        const QString id = def.section(QLatin1Char('|'), 6, 6);
        m_dicFieldIDs[no] = id;
        if (!id.isEmpty() && !m_dicFieldNumbers.contains(id)) m_dicFieldNumbers.insert(id, no);
    }
    BuildClientIdentifiers();
    m_dicOldFieldNumbers.clear();
    for (std::int32_t old = 0; old < 37; ++old) m_dicOldFieldNumbers[old] = kOldFieldNumbers[old];
}

QString CReportingModule::GetFieldIDByEnum(std::int32_t rmcColIn) const
{
    const auto it = m_dicFieldIDs.find(rmcColIn);
    return it == m_dicFieldIDs.end() ? QString() : it->second;
}

std::int32_t CReportingModule::GetFieldEnumByID(const QString& strFieldNameIn) const
{
    return m_dicFieldNumbers.value(strFieldNameIn, -1);
}

std::int32_t CReportingModule::GetOldFieldEquivalent(std::int32_t lngOldFieldEnumIn) const
{
    const auto it = m_dicOldFieldNumbers.find(lngOldFieldEnumIn);
    return it == m_dicOldFieldNumbers.end() ? -1 : it->second;
}

QString CReportingModule::ReturnColumnKey(std::int32_t& lngColIn) const
{
    // Field 5 gives "A4", but the sort fields 3 and 7 lie outside the two ranges and give "A3" and
    // "A7".
    if (lngColIn >= 0 && lngColIn <= 2) return QStringLiteral("A0");
    if (lngColIn >= 4 && lngColIn <= 6) return QStringLiteral("A4");
    return QStringLiteral("A") + QString::number(lngColIn);
}

bool CReportingModule::IDColumnExists(std::int32_t& lngColumnNoOut) const
{
    const std::int32_t id = m_blnCustomers && m_strLivestockType == kClients ? kClientIDField : kAnimalIDField;
    for (std::size_t i = 0; i < m_vntColFormat.size(); ++i) {
        if (m_vntColFormat[i].FieldNo == id) {
            lngColumnNoOut = static_cast<std::int32_t>(i);
            return true;
        }
    }
    lngColumnNoOut = -1;
    return false;
}

std::int32_t CReportingModule::GetIDFromColumnHeader(const QString& sColHdr) const
{
    const QString wanted = sColHdr.trimmed();
    // The lowest field number wins where captions repeat: "breed" finds field 8, not 9. An empty
    // text matches the empty caption of field 0 and so gives 0, not -1.
    for (const auto& [no, def] : m_dicColumnDefs)
        if (def.section(QLatin1Char('|'), 0, 0).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return no;
    return -1;
}

void CReportingModule::ResetSelection()
{
    m_strSortLinks.clear();
    m_vntColFormat.clear();
    SelectColumn(m_blnCustomers && m_strLivestockType == kClients ? kClientIDField : kAnimalIDField);
}

void CReportingModule::SetForCriteriaSelection()
{
    if (m_blnCustomers) return;
    CreateAniSelection();
}
