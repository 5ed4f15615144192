#pragma once
// The database helper object: temporary tables and queries, SQL quoting and
// range criteria, recordset helpers.  It holds no data of its own; members work
// on the database handed to them or on the open data set of g.
#include "libs/shared/state/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Connection.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DAO_ADO_Functions : public vb::Object, public HasIdentify {
public:
    // ---- Temporary tables and queries.  A null database argument means g.DBDll
    // (and is filled with it on return).
    jet::TableDefPtr TableDefsX(const QString& strTableNameIn, jet::DatabasePtr* dbToUse = nullptr);
    bool DBFieldExists(const QString& strFieldNameIn = QStringLiteral("CFLastYE"),
                       const QString& strTableNameIn = QStringLiteral("Control"),
                       jet::DatabasePtr dbTempIn = nullptr);
    bool DBTempTableExists(const jet::DatabasePtr& dbDataBaseIn, const QString& strTableNameIn);
    bool TempTableExists(const QString& strTableNameIn, jet::DatabasePtr* dbToUse = nullptr);
    bool DBDeleteTempTable(const QString& strTableNameIn, jet::DatabasePtr* dbToUse = nullptr);
    jet::QueryDefPtr CreateQueryDefX(const QString& strName, const QString& strQuery);
    void DBDeleteTempQuery(const QString& strQueryNameIn, bool blnNoPCIDCheck = false);
    void DeleteTempTables(jet::DatabasePtr* dbToUse = nullptr, const QString& strSuffix = {},
                          const QString& strPrefix = QStringLiteral("TEMP_"));
    void DeleteTempQueries(jet::DatabasePtr* dbToUse = nullptr, const QString& strSuffix = {});
    bool IndexExists(const QString& sTableName, const QString& sName);
    void DeleteTableIndexes(const QString& sTableName);

    // ---- SQL quoting and range criteria
    QString SetSQLForADOQuery(const QString& strSQLIn);
    QString ConvertStrforSQLExactNew(const QString& strIn, bool blnIgnoreWild = false);
    // Check-only classifies strRangeIn; otherwise appends the condition for the
    // field strRangeInQ to strCurQuery.  strRangeInQ must be a field name
    // (optionally qualified or in brackets): anything else raises 5.
    bool AddRangeToQueryNew(bool blnCheckOnly, const QString& strRangeIn, QString* strCurQuery = nullptr,
                            const QString& strRangeInQ = {}, bool bln1stClause = false,
                            bool blnExcludeAND = false);

    // ---- Recordset helpers
    bool ADORecordsExistNew(const std::shared_ptr<jet::ado::Recordset>& rsADOIn);
    bool RSADOExistsNew(const std::shared_ptr<jet::ado::Recordset>& rsName);
    bool RSExistsNew(const jet::RecordsetPtr& rsName);
    bool Field_ExistsInRS(const QString& sfieldname, const jet::RecordsetPtr& rsRecordset);
    bool AlignADORS(const std::shared_ptr<jet::ado::Recordset>& rsIn, const QString& strText,
                    const QString& strField, bool blnPartialMatch = false);
    bool AlignDAORS(const jet::RecordsetPtr& rsIn, const QString& strText, const QString& strField,
                    bool blnPartialMatch = false);
    bool OpenReportADORecordset(std::shared_ptr<jet::ado::Recordset>& rsADORptIn, const QString& strRptSQLIn,
                                bool blnSortRSIn = false, bool blnWaitForCacheUpdate = false,
                                QString* strErrorDesc = nullptr);
    // The engine reads and writes one file through both faces: nothing to refresh.
    void RefreshConnectionJetCache() {}
    void CloseCurrentConnection(std::shared_ptr<jet::ado::Connection>& cnADOConnectionToCloseIn);
    void NoNullRecordLine(const jet::RecordsetPtr& rsIn, const vb::Variant& vntFieldsToInc = vb::Variant());
    // What a new row of the recordset holds once `preset` has set some of its
    // fields and NoNullRecordLine has filled the rest: each field's name, type
    // and value, in the recordset's order; the row is then cancelled.  False
    // (the lists empty) when either raises or a field is left Null (the
    // table's default, which a recordset leaves out of its insert).
    struct NewRecordLine {
        QStringList names;
        std::vector<jet::JetType> types;
        std::vector<vb::Variant> values;
    };
    bool NewRecordLineOf(const jet::RecordsetPtr& rs, NewRecordLine& line,
                         const std::function<void()>& preset = {});
    bool DoesInvExist(std::int32_t NAID, vb::Date InvDate, const QString& strRef, const QString& strType);

    // ---- Linked tables (tables of another data set file).  Databases opened
    // here use the data-set password; g.DBDll is the default target.
    bool LinkedTables_CreateLink(const QString& strFileName, bool blnPassword = false,
                                 const QString& strTblName = {}, const QString& strTblPrefix = {},
                                 const QString& strTblDefPrefix = {}, const QString& strTblDefSuffix = {},
                                 const QString& strDBPath = {});
    bool LinkedTables_DeleteLinks(const QString& strDbNameAndPath = {}, const QString& strTblSuffix = {});
    vb::Variant LinkedTables_RefreshLinks(const QString& strFileName, bool blnPassword = false);
    vb::Variant LinkedTables_Links(const QString& strFileName, bool blnPassword = false);
};

namespace ulvshared {
// Whether text may stand in SQL as a field name: a name, optionally qualified
// ("TT.LactationNo"), each part plain or in brackets.
bool IsSafeFieldName(const QString& text);
// Raises 5 with the member's name when text is not a safe field name.
void RequireSafeFieldName(const QString& text, const QString& source);
} // namespace ulvshared
