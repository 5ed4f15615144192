#pragma once
// The engine behind the user-designed report screen: the design of one
// report (its subject, field catalogue, available fields, example values,
// chosen columns with their formats and sort keys) and the query that turns
// the design and the screen's animal criteria into one sorted recordset.
// The screen makes one engine when it loads and releases it when it closes;
// the release removes the engine's temporary queries from the data set.
#include "libs/shared/customers/AddInfoTypes.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class clsAniSelectSQL;
class CAniHandling;
namespace jet::ado { class Recordset; }

// One output column of a report: the ten attributes of an entry of the
// column-format array (attribute number in brackets).  Entry k of the array
// (index k - 1) is shown in grid column k - 1.
struct ReportColumnFormat {
    std::int32_t FieldNo = 0;        // (1) field number, the catalogue key
    QString Header;                  // (2) header text
    QString Width;                   // (3) width in twips, as digits
    QString Align;                   // (4) "L", "R"; anything else is centred
    QString AgeUnit;                 // (5) "D" for fields 1 and 5, "M" for 2 and 6, else empty
    std::int16_t SortDirection = 0;  // (6) 0 none, 1 ascending, 2 (or more) descending
    QString Expression;              // (7) the column's SQL select term
    QString Alias;                   // (8) its name in the query ("[Group]" keeps its brackets)
    QString Flag;                    // (9) catalogue flag: above 0 means filled after the query
    std::int16_t SortPriority = 0;   // (10) 0 none, else 1 for the first sort key, 2 ...
};
// The column-format array: empty when nothing is selected.
using ReportColumnFormats = std::vector<ReportColumnFormat>;

class CReportingModule {
public:
    // Subject types.
    static inline const QString kCattle = QStringLiteral("B");
    static inline const QString kSheep = QStringLiteral("S");
    static inline const QString kClients = QStringLiteral("CUST");
    // The identity fields: the animal's record number and the client number.
    static constexpr std::int32_t kAnimalIDField = 101;
    static constexpr std::int32_t kClientIDField = 174;
    // The clients' additional-information fields: a column and its sort for
    // each field of Customers_AddInfo.
    static constexpr std::int32_t kAddInfoFirstField = 215;
    static constexpr std::int32_t kAddInfoLastField = kAddInfoFirstField + 2 * ulvshared::kAddInfoFieldCount - 1;
    // Animal fields are 0 to kAnimalFieldCount - 1.
    static constexpr std::int32_t kAnimalFieldCount = 174;

    // Creation: type "B", a new animal selection, the catalogue, identifier
    // maps, example values and available fields built, and the selection
    // holding the identity column only.  Raises when the selection object
    // cannot be made.
    CReportingModule();
    // Termination: deletes "TEMP_REPORTING_ANI_Q" and
    // "TEMP_REPORTING_ANI_SUBQ" (each followed by g_strPCID) and closes the
    // available-fields recordset.
    ~CReportingModule();
    CReportingModule(const CReportingModule&) = delete;
    CReportingModule& operator=(const CReportingModule&) = delete;

    // The animal selection the criteria code fills (made afresh by
    // SetForCriteriaSelection); its base query is "TEMP_REPORTING_ANI_SUBQ"
    // followed by g_strPCID.
    std::shared_ptr<clsAniSelectSQL> m_clsAniSQL;

    // ---- Client filter criteria (client-list mode), stored as given; an
    // empty text means no limit.  AddInfo: Empty, or an array of criteria,
    // each an array of three (field number, type letter, criterion text).
    vb::Variant AddInfo;
    QString Address1Or2;
    QString BusName;
    QString Contact;
    QString County;
    QString NARecType;
    QString PostCode;
    QString Status;
    QString Town;
    QString Village;

    // ---- Subject type: "B" cattle, "S" sheep, "CUST" clients.  Setting a
    // different valid type rebuilds the catalogue, the example values and the
    // available fields; anything else ("b", "G", "") changes nothing.
    QString LivestockType() const { return m_strLivestockType; }
    void LivestockType(const QString& strTypeIn);
    // True exactly while the type is "CUST".
    bool ClientListMode() const { return m_blnCustomers; }

    // The available-fields recordset (Code, Description, Catagory) the Choose
    // list is filled from; rebuilt first when it is closed or empty.  The
    // engine's own recordset: moving it moves the engine's cursor.
    std::shared_ptr<jet::ado::Recordset> GetAvailableFieldsRS();

    // The field identifier (seventh part of the catalogue definition) of a
    // field number; raises 9 for a number with no catalogue entry.
    QString GetFieldUniqueID(std::int32_t rmcColIn) const;

    // The report query builder.  Builds the example recordset (one row of
    // made-up values) when blnDemoDataReport, else the client or animal
    // report: one recordset named by the column aliases, computed columns
    // filled, sorted by the columns' sort keys.  An empty column selection
    // gains the default column (ear tag 38 with 167; clients 179).  Outputs:
    // the column formats, the sort links, whether header sorting is allowed
    // (False when two or more columns sort), the only sorted column (zero
    // based, -1 for none or several), the averages line and "Total Animals: n"
    // (animal reports with rows).  A failure never ends the program: the
    // error box is shown (unless blnSilent), blnReportLoadError and
    // strErrDesc are set and no recordset (nullptr) is returned.
    // strWhereClause is not used.
    std::shared_ptr<jet::ado::Recordset> GetReportDetail(
        ReportColumnFormats& vntColumnFormatOut, bool blnDemoDataReport, QString& strSortLinksOut,
        bool& blnAllowSortingOut, std::int32_t& lngSortColumnOut, QString& strTotalLineOut, QString& strLSSummaryOut,
        bool& blnReportLoadError, bool blnSilent = false, const QString& strWhereClause = QString(),
        QString* strErrDesc = nullptr);

    // A copy of the column-format array (empty when nothing is selected).
    ReportColumnFormats GetColumnFormatArray() const { return m_vntColFormat; }
    void GetColumnFormatArray(ReportColumnFormats& vntColumnFormatOut) const { vntColumnFormatOut = m_vntColFormat; }

    // Empties the column selection and the sort links, then selects the
    // identity column (101, or 174 for client lists).
    void ResetSelection();
    // Animal subjects: a fresh animal selection (criteria and flags all
    // empty); client lists: nothing.
    void SetForCriteriaSelection();
    // Appends the field's entry (the age groups 0 and 4 append 1, 2, 3 and
    // 5, 6, 7) and its sort companion's, and extends the sort links.
    // Raises 9 for a field with no catalogue entry.
    void SelectColumn(std::int32_t rmcColIn);
    // Changes header (empty keeps), width (-1 keeps; below 0 stores 0),
    // alignment (empty keeps) and sort (direction -1 keeps direction and
    // priority) of a field in the catalogue and in every entry of it; the
    // sort of a display field lands on its companion.  The call a width drag
    // makes (no header, no alignment, direction -1, priority 0) is told apart
    // and blnReformat tells the caller to lay its grid out again.
    void SetColumnDetails(std::int32_t rmcColIn, const QString& strColHdrIn, std::int32_t lngColWidthIn,
                          const QString& strColAlignIn, std::int32_t lng0IsNo1IsAsc2IsDescSort,
                          std::int32_t lngSortPriority, bool& blnReformat);

    // Field identifiers: of a number ("" when none), and the number of an
    // identifier (exact match; -1 when none).
    QString GetFieldIDByEnum(std::int32_t rmcColIn) const;
    std::int32_t GetFieldEnumByID(const QString& strFieldNameIn) const;
    // The current field number of a number of the old numbering 0 to 36; -1 otherwise.
    std::int32_t GetOldFieldEquivalent(std::int32_t lngOldFieldEnumIn) const;
    // The list key of a report column's field: "A0" for 0 to 2, "A4" for 4
    // to 6, else "A" and the number.
    QString ReturnColumnKey(std::int32_t& lngColIn) const;
    // Whether the identity column is selected; its zero-based position (or -1).
    bool IDColumnExists(std::int32_t& lngColumnNoOut) const;
    // The field number of the first catalogue entry whose caption equals the
    // text (trimmed, any case); -1 when none.
    std::int32_t GetIDFromColumnHeader(const QString& sColHdr) const;

    // ---- Example record set (used by the query builder).
    // The open, empty in-memory recordset with one typed field per column.
    std::shared_ptr<jet::ado::Recordset> CreateExampleRS() const;
    // The alias of a catalogue entry, without its square brackets when asked;
    // raises 9 for a field with no catalogue entry.
    QString GetFieldAlias(std::int32_t fieldNumber, bool stripBrackets) const;

    // ---- Read-only views for the screen and tests.
    // The sort links: grid column pairs "display,companion,..." for header sorting.
    QString SortLinks() const { return m_strSortLinks; }
    // The catalogue definition of a field ("" when none):
    // caption|width|alignment|formula|alias|flag|identifier.
    QString ColumnDefinition(std::int32_t rmcColIn) const;
    // An example value: set 1 (everywhere) or 2 (Northern Ireland).
    vb::Variant ExampleValue(std::int32_t fieldNo, int set) const;
    // The name of the report's animal query, "TEMP_REPORTING_ANI_Q" followed
    // by g_strPCID, and of the selection's base query.
    static QString ReportQueryName();
    static QString SelectionQueryName();
    // The sort companion of a display field (0 when it has none); the
    // display field of a companion (0 when it is none).
    static std::int32_t SortCompanion(std::int32_t fieldNo);

private:
    friend struct ReportingModuleTestAccess;   // the tests call the totals pass on rows of their own

    // ---- Builders (catalogue, identifiers, example values, available fields).
    void BuildFieldCatalogue();
    void BuildFieldIdentifierMaps();
    void BuildExampleData();
    void BuildAvailableFields();
    void AssignFieldCategories();
    // Client lists: the client fields' identifiers, and the Choose list's
    // client categories and rows.
    void BuildClientIdentifiers();
    void BuildClientAvailableFields();
    // Makes the animal selection afresh: base query name, stock type, ADO form.
    void CreateAniSelection();
    // The seven parts of a field's definition; raises 9 when it has none.
    QStringList DefinitionParts(std::int32_t rmcColIn) const;
    // Appends one entry of a field to the column-format array.
    void AppendColumnEntry(std::int32_t rmcColIn);
    // Adds "d,c" pairs to the sort links.
    void AppendSortLinks(const QString& strPairs);

    // ---- Query builder steps.
    // The sort step of one column (position from 0).
    void AddSortTerm(const ReportColumnFormat& col, std::int32_t lngPosition, bool& blnAllowSorting,
                     std::int32_t& lngSortColumnOut);
    // The sort text from the sort terms "s1", "s2" ...; raises 5 on a gap.
    QString SortText() const;
    std::shared_ptr<jet::ado::Recordset> BuildExampleReport(bool& blnAllowSorting, std::int32_t& lngSortColumnOut);
    std::shared_ptr<jet::ado::Recordset> BuildClientReport(bool& blnAllowSorting, std::int32_t& lngSortColumnOut);
    std::shared_ptr<jet::ado::Recordset> BuildAnimalReport(bool& blnAllowSorting, std::int32_t& lngSortColumnOut);
    // The WHERE clause of the client query from the client filter criteria
    // ("" when none limits the list).
    QString BuildCustomerWhere() const;

    // ---- Computed columns and totals.
    // Previous-lactation figures of dairy cows, looked up in the selection.
    void FillPreviousLactation(jet::ado::Recordset& rsWork, jet::ado::Recordset* rsSelection,
                               CAniHandling& aniHandling) const;
    // The client's first to fifth delivery addresses.
    void FillDeliveryAddresses(jet::ado::Recordset& rsWork) const;
    // "Total Animals: n" and the tab-separated averages line.
    void BuildSummaryAndTotals(jet::ado::Recordset& rsResult, QString& strLSSummaryOut,
                               QString& strTotalLineOut) const;

    // ---- State.
    bool m_blnCustomers = false;                              // client-list mode
    std::map<std::int32_t, QString> m_dicColumnDefs;          // field number -> definition text
    std::map<std::int32_t, QString> m_dicFieldIDs;            // field number -> identifier
    QHash<QString, std::int32_t> m_dicFieldNumbers;           // identifier -> field number
    std::map<std::int32_t, std::int32_t> m_dicOldFieldNumbers;// old number -> field number
    std::vector<std::pair<QString, QString>> m_colSortTerms;  // "s<priority>" -> "alias ASC|DESC"
    std::shared_ptr<jet::ado::Recordset> m_rsAvailableFields; // the Choose list's rows
    QString m_strLivestockType = kCattle;                     // subject type
    QString m_strSortLinks;                                   // "d,c,d,c..." grid columns
    std::vector<std::array<vb::Variant, 2>> m_vntExampleData; // [field][set - 1]
    ReportColumnFormats m_vntColFormat;                       // the column-format array
};
