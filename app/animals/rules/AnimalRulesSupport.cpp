// Helpers shared by the animal rules.
#include "app/animals/rules/AnimalRulesSupport.h"

#include "app/Globals.h"
#include "platform/jet/TableDefObjects.h"

namespace animalrules {

bool TableHasFields(const QString& table, std::initializer_list<const char*> fields)
{
    if (!xavora::g_dbDataSet || !xavora::DAO_ADO->DBTempTableExists(xavora::g_dbDataSet, table)) return false;
    const jet::Fields& have = xavora::g_dbDataSet->TableDefs(table)->Fields();
    for (const char* f : fields)
        if (!have.Contains(QString::fromLatin1(f))) return false;
    return true;
}

} // namespace animalrules
