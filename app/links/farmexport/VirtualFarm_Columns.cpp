// The farm export's tables column by column, its temporary queries and the
// value conventions of its row queries.
#include "app/links/farmexport/VirtualFarm_Rows.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

namespace VirtualFarm::detail {

namespace {

// Turns a table name into its ordered list of export columns, and supplies the temporary queries
// and SQL fragments the row queries are built from. The constant arrays give each column's name
// and definition; Columns adds the template key and TableColumns picks the array for a table.
// SaveAnimalList copies an animal selection into a work table and saves a query over it, which the
// cattle row queries read as TQ. The remembered selection text lets a later call with the same
// selection reuse that table, so the table and the text must be changed together.
struct ColumnSource {
    const char* name;
    // Either "Table.Field" or a plain phrase for a column without such a field. It describes the
    // column, not where its value is read: DamEarTag names Livestock.LSEarTag here, while the row
    // query takes TQ.DamEarTag.
    const char* definition;
};

// Bovines() selects its values in this order and under these names, so a column added or moved
// here must be changed there too.
constexpr ColumnSource kBovines[] = {
    {"AnimalID", "Livestock.LSIDNo"},        {"AnimalEarTag", "Livestock.LSEarTag"},
    {"MgtCode", "Livestock.LSMgtCode"},      {"LineNo", "line number"},
    {"EID", "Livestock.LSEID"},              {"DoB", "Livestock.LSDoB"},
    {"CurrEnterprise", "StockTypes.STName"}, {"CurrGroup", "StockLocGroup.SLGDesc"},
    {"SexCode", "Sex.Sex"},                  {"SexDesc", "Sex.SexDesc"},
    {"BreedCode", "Breed.BrdCode"},          {"BreedDesc", "Breed.BrdDesc"},
    {"Colour", "Colour.ClrDesc"},            {"PedigreeName", "Livestock.LSName"},
    {"PedigreeNo", "Livestock.LSPedNo"},     {"CurrStatus", "status text"},
    {"DateOnFarm", "farm date"},             {"Source", "Customers.NABusName"},
    {"PurchaseCost", "Invoice.InvNet"},      {"DateOffFarm", "farm date"},
    {"Destination", "Customers.NABusName"},  {"SaleRevenue", "Invoice.InvNet"},
    {"DamEarTag", "Livestock.LSEarTag"},     {"DamName", "Livestock.LSName"},
    {"SireEarTag", "Livestock.LSEarTag"},    {"SireName", "Livestock.LSName"},
    {"AnimalComment", "Livestock.LSComment"},
};

// Both ActionUsages() and ActionClaims() follow this order. The key group is shared with BOVINES,
// and the one name in both tables, AnimalID, has the same definition in each.
constexpr ColumnSource kBovineActions[] = {
    {"AnimalID", "Livestock.LSIDNo"},        {"ActionID", "Usage.UseID"},
    {"ActionDate", "Usage.UseDate"},         {"ActionType", "StockTypes.STName"},
    {"ActionGroup", "StockLocGroup.SLGDesc"}, {"ActionDesc", "Deadstock.DSDesc"},
    {"OperatorName", "Customers.NABusName"}, {"NoDays", "Usage.UseDays"},
    {"TotalQty", "Usage.UseQtyPerDay"},      {"UoM", "UoM.UoMCode"},
    {"BatchNo", "Usage.UseBatchNo"},         {"TotalCost", "Usage.UseValue"},
    {"TotalRev", "Usage.UseValue"},          {"ActionComment", "Usage.UseDesc"},
    {"DaysAgeAtAction", "whole number"},     {"FRLeft", "quarter flag"},
    {"FRRight", "quarter flag"},             {"BKLeft", "quarter flag"},
    {"BKRight", "quarter flag"},             {"ActionAddInfo", "additional information"},
};

constexpr ColumnSource kMilkAnalysis[] = {
    {"AnimalID", "Livestock.LSIDNo"}, {"MilkAnalysisID", "MilkAn.MAID"}, {"Date", "MilkAn.MADate"},
    {"Qty1", "MilkAn.MAQty1"},        {"Qty2", "MilkAn.MAQty2"},         {"Qty3", "MilkAn.MAQty3"},
    {"Fat", "MilkAn.MAFat"},          {"Protein", "MilkAn.MAProtein"},   {"CellCount", "MilkAn.MACellCount"},
};

// One flat table for animal and event: the animal's columns come first, then those of the event.
// Unlike the cattle tables it has no AnimalID or ActionID, so rows can be tied to an animal only
// by its tag, code or EID.
constexpr ColumnSource kSheepActions[] = {
    {"AnimalEarTag", "Livestock.LSEarTag"},  {"MgtCode", "Livestock.LSMgtCode"},
    {"EID", "Livestock.LSEID"},              {"DoB", "Livestock.LSDoB"},
    {"CurrEnterprise", "StockTypes.STName"}, {"CurrGroup", "StockLocGroup.SLGDesc"},
    {"SexCode", "Sex.Sex"},                  {"SexDesc", "Sex.SexDesc"},
    {"BreedCode", "Breed.BrdCode"},          {"BreedDesc", "Breed.BrdDesc"},
    {"Index", "Livestock.LSDepType"},        {"HealthStatus", "Livestock.LSHealthInd"},
    {"PedigreeName", "Livestock.LSName"},    {"PedigreeNo", "Livestock.LSPedNo"},
    {"CurrStatus", "status text"},           {"DateOnFarm", "farm date"},
    {"Source", "Customers.NABusName"},       {"PurchaseCost", "Invoice.InvNet"},
    {"DateOffFarm", "farm date"},            {"Destination", "Customers.NABusName"},
    {"SaleRevenue", "Invoice.InvNet"},       {"DamEarTag", "Livestock.LSEarTag"},
    {"DamName", "Livestock.LSName"},         {"SireEarTag", "Livestock.LSEarTag"},
    {"SireName", "Livestock.LSName"},        {"AnimalComment", "Livestock.LSComment"},
    {"ActionDate", "Usage.UseDate"},         {"ActionType", "StockTypes.STName"},
    {"ActionGroup", "StockLocGroup.SLGDesc"}, {"ActionDesc", "Deadstock.DSDesc"},
    {"OperatorName", "Customers.NABusName"}, {"NoDays", "Usage.UseDays"},
    {"TotalQty", "Usage.UseQtyPerDay"},      {"UoM", "UoM.UoMCode"},
    {"BatchNo", "Usage.UseBatchNo"},         {"TotalCost", "Usage.UseValue"},
    {"TotalRev", "Usage.UseValue"},          {"ActionComment", "Usage.UseDesc"},
    {"DaysAgeAtAction", "whole number"},
};

constexpr ColumnSource kTransactions[] = {
    {"DBID", "MilkAn.MAID"},
    {"NomType", "NominalCodes.NomType"},     {"NomNo", "NominalCodes.NomNo"},
    {"NomDesc", "NominalCodes.NomDesc"},     {"CostCentreType", "CostCentre.CCType"},
    {"CostCentreNo", "short code"},          {"CostCentreDesc", "CostCentre.CCDesc"},
    {"TransID", "Invoice.InvID"},            {"TransType", "short code"},
    {"TransDate", "Invoice.InvDate"},        {"TransRef", "Invoice.InvRef"},
    {"Net", "Invoice.InvNet"},               {"VAT", "Invoice.InvVAT"},
    {"VATRate", "Invoice.InvVATRate"},       {"Gross", "Invoice.InvNet"},
    {"Description", "Invoice.InvDesc"},      {"Customer", "Customers.NABusName"},
};

// The ten fertiliser columns are not listed here, as their names depend on the data set;
// FieldActionColumns() appends them after Wind.
constexpr ColumnSource kFieldActions[] = {
    {"FieldName", "Livestock.LSName"},       {"FieldSizeOSHa", "Livestock.LSDepRate"},
    {"FieldSizeWorkHa", "Livestock.LSSize"}, {"OSNo", "Livestock.LSEarTag"},
    {"SoilType", "Livestock.LSEID"},         {"FieldStatus", "status text"},
    {"FieldEnterprise", "StockTypes.STName"}, {"FieldGroup", "StockLocGroup.SLGDesc"},
    {"FieldComment", "Livestock.LSComment"}, {"SeasonNo", "whole number"},
    {"SeasonStart", "season date text"},     {"SeasonEnd", "season date text"},
    {"Crop", "StockLocGroup.SLGDesc"},       {"Variety", "Deadstock.DSDesc"},
    {"ActionDate", "Usage.UseDate"},         {"ActionType", "StockTypes.STName"},
    {"ActionGroup", "StockLocGroup.SLGDesc"}, {"ActionDesc", "Deadstock.DSDesc"},
    {"OperatorName", "Customers.NABusName"}, {"WorkAreaHa", "Usage.UseLSSize"},
    {"TotalQty", "Usage.UseQtyPerDay"},      {"UoM", "UoM.UoMCode"},
    {"BatchNo", "Usage.UseBatchNo"},         {"TotalCost", "Usage.UseValue"},
    {"TotalRev", "Usage.UseValue"},          {"ActionComment", "Usage.UseDesc"},
    {"TimeIn", "FEPA.FETimeIn"},             {"TimeOut", "FEPA.FETimeOut"},
    {"GrowthStage", "FEPA.FEGrowth"},        {"AppRateLPerHa", "FEPA.FEAppRate"},
    {"Weather", "FEPA.FEWeather"},           {"Wind", "FEPA.FEWind"},
};

// Shares the "Field" key group with FIELD_ACTIONS, yet Crop has another definition here
// (Deadstock.DSDesc, not StockLocGroup.SLGDesc). The key FieldCrop therefore means different
// things in the two tables, and their templates can't be mixed in one dictionary.
constexpr ColumnSource kFieldGmSummary[] = {
    {"LineNo", "whole number"},             {"Crop", "Deadstock.DSDesc"},        {"FieldName", "Livestock.LSName"},
    {"FieldSizeWorkHa", "Livestock.LSSize"}, {"Variety", "Deadstock.DSDesc"},    {"TotalFert", "Usage.UseValue"},
    {"TotalSeed", "Usage.UseValue"},         {"TotalSpray", "Usage.UseValue"},   {"TotalContract", "Usage.UseValue"},
    {"TotalCost", "Usage.UseValue"},         {"TotalCostHa", "Usage.UseValue"},  {"TotalRev", "Usage.UseValue"},
    {"TotalRevHa", "Usage.UseValue"},        {"TotalMargin", "Usage.UseValue"},  {"TotalMarginHa", "Usage.UseValue"},
};

// Taking the array by reference keeps its length, so no count has to be maintained beside it. The
// group goes before the name to form the key: "Bovine" and "AnimalID" give "BovineAnimalID".
template <std::size_t N>
std::vector<ExportColumn> Columns(const ColumnSource (&sources)[N], const char* group)
{
    std::vector<ExportColumn> out;
    for (const ColumnSource& s : sources)
        out.push_back({QString::fromLatin1(s.name), QLatin1String(group) + QLatin1String(s.name),
                       QString::fromLatin1(s.definition)});
    return out;
}

// The fertiliser-analysis columns carry the data set's own headings.
std::vector<ExportColumn> FieldActionColumns()
{
    // The headings are read again on each call, so two calls agree on the column names only while
    // the Control row stays unchanged.
    std::vector<ExportColumn> out = Columns(kFieldActions, "Field");
    const jet::ResultSet heads = xavora::g->DBDll->Query(
        QStringLiteral("SELECT CFFertHead01, CFFertHead02, CFFertHead03, CFFertHead04, CFFertHead05, CFFertHead06, "
                       "CFFertHead07, CFFertHead08, CFFertHead09, CFFertHead10 FROM Control"));
    for (int i = 1; i <= 10; ++i) {
        // Padded to two digits to match the FertAn field names: 3 gives FA03, 10 gives FA10.
        const QString code = QStringLiteral("FA%1").arg(i, 2, 10, QLatin1Char('0'));
        QString heading;
        // With no Control row, or a Null or blank heading, the column keeps the bare code as its
        // name.
        if (!heads.rows.empty() && !heads.rows.front()[std::size_t(i - 1)].IsNull())
            heading = heads.rows.front()[std::size_t(i - 1)].ToString().trimmed();
        // Only the visible name carries the heading. For i = 3 and the heading "Sulphur" the name
        // is FA03_Sulphur, while the key stays FieldFA03 and the definition FertAn.FA03, so
        // neither depends on what the user typed.
        out.push_back({heading.isEmpty() ? code : code + u'_' + heading, QStringLiteral("Field") + code,
                       QStringLiteral("FertAn.") + code});
    }
    return out;
}

} // namespace

std::vector<ExportColumn> TableColumns(const QString& strTable)
{
    // Names match in any case; an unknown one falls through to an empty list, which InsertColumns
    // passes on as an empty list.
    const QString t = strTable.toUpper();
    if (t == QLatin1String("BOVINES")) return Columns(kBovines, "Bovine");
    if (t == QLatin1String("BOVINE_ACTIONS")) return Columns(kBovineActions, "Bovine");
    if (t == QLatin1String("BOVINE_MILKANALYSIS")) return Columns(kMilkAnalysis, "Milk");
    if (t == QLatin1String("SHEEP_ACTIONS")) return Columns(kSheepActions, "Sheep");
    if (t == QLatin1String("TRANSACTIONS")) return Columns(kTransactions, "Trans");
    if (t == QLatin1String("FIELD_ACTIONS")) return FieldActionColumns();
    if (t == QLatin1String("FIELD_GM_SUMMARY")) return Columns(kFieldGmSummary, "Field");
    return {};
}

QStringList InsertColumns(const QString& strTable)
{
    QStringList out;
    const bool transactions = strTable.compare(QLatin1String("TRANSACTIONS"), Qt::CaseInsensitive) == 0;
    for (const ExportColumn& c : TableColumns(strTable)) {
        // The column still belongs to the table, but the insert list starts at [NomType], so a row
        // query for this table must not supply a value for DBID.
        if (transactions && c.name == QLatin1String("DBID")) continue;   // never written
        // The brackets are needed because some names, such as Index and Date, are SQL words, and a
        // fertiliser heading may contain spaces.
        out << u'[' + c.name + u']';
    }
    return out;
}

QString TempQueryName(int n)
{
    // Number 0 adds no digit: with a g_strPCID of "AB", 0 gives TEMP_VIRTUAL_FARM_QAB and 2 gives
    // TEMP_VIRTUAL_FARM_Q2AB. The cattle code uses 0 for the animal list, 1 for events, 2 for the
    // selection's subquery and 3 for claims.
    return QStringLiteral("TEMP_VIRTUAL_FARM_Q") + (n == 0 ? QString() : QString::number(n)) + xavora::g->g_strPCID;
}

void DeleteTempQueries()
{
    // A new query number above 3 needs this limit raised, or its query stays behind. The
    // animal-list table is dropped separately.
    for (int n = 0; n <= 3; ++n) xavora::DAO_ADO->DBDeleteTempQuery(TempQueryName(n));
}

namespace {
// The selection the animal-list table holds, while it is there.
QString g_listSelection;

QString AnimalListTable() { return QStringLiteral("TEMP_VIRTUAL_FARM_T") + xavora::g->g_strPCID; }
} // namespace

// The columns must include XLSIDNo, which is indexed below, and the order column if one is given.
// That column can't be XLSIDNo itself, as both indexes would then have the same name.
void SaveAnimalList(const QString& strSelectionSQL, const QStringList& columns, const QString& orderColumn)
{
    jet::Database& db = *xavora::g->DBDll;
    const QString table = AnimalListTable();
    QString kept = QStringLiteral("S.*");
    if (!columns.isEmpty()) kept = QStringLiteral("S.[") + columns.join(QStringLiteral("], S.[")) + u']';
    // The kept columns and order column are part of the comparison, since the same selection saved
    // with fewer columns or without the index would not serve the next caller.
    const QString selection = kept + u'|' + orderColumn + u'|' + strSelectionSQL;
    // A matching table is reused with the rows it had when built; animals changed since then show
    // only after DropAnimalListTable(). The existence test covers a table removed by other means.
    if (selection != g_listSelection || !db.TableExists(table)) {
        DropAnimalListTable();
        db.Execute(QStringLiteral("SELECT ") + kept + QStringLiteral(" INTO [") + table + QStringLiteral("] FROM (") +
                       strSelectionSQL + QStringLiteral(") AS S"),
                   jet::dbFailOnError);
        // The cattle row queries join on this column, and most of them sort by it first.
        db.Execute(QStringLiteral("CREATE INDEX XLSIDNo ON [") + table + QStringLiteral("] (XLSIDNo)"), jet::dbFailOnError);
        if (!orderColumn.isEmpty()) {
            db.Execute(QStringLiteral("CREATE INDEX [") + orderColumn + QStringLiteral("] ON [") + table + QStringLiteral("] ([") +
                           orderColumn + QStringLiteral("])"),
                       jet::dbFailOnError);
            db.Analyze(table);
        }
        // Set only once the table and its indexes are complete. If a statement above fails, the
        // text is still empty from the drop, and the next call builds the table again.
        g_listSelection = selection;
    }
    // Saved even when the table is reused, because DeleteTempQueries() may have removed the query
    // in the meantime.
    SaveTempQuery(TempQueryName(0), QStringLiteral("SELECT * FROM [") + table + u']');
}

void DropAnimalListTable()
{
    // Cleared before the delete, so that a failed delete can't leave the old table counted as
    // current.
    g_listSelection.clear();
    xavora::DAO_ADO->DBDeleteTempTable(AnimalListTable());
}

void SaveTempQuery(const QString& strName, const QString& strSQL)
{
    // CreateQueryDef does not replace a query of the same name, so the old one has to go first.
    xavora::DAO_ADO->DBDeleteTempQuery(strName);
    xavora::g->DBDll->CreateQueryDef(strName, strSQL);
}

QString DateOr1961(const QString& expr)
{
    // Null and text that is no date both fail IsDate and give 1 January 1961. The expression is
    // written into the SQL twice, and both arguments go into one arg() call so that a "%2" inside
    // the expression is not replaced.
    return QStringLiteral("IIf(IsDate(%1), CDate(%1), %2)").arg(expr, ulvshared::SqlDate(vb::DateSerial(1961, 1, 1)));
}

QString DateOrNull(const QString& expr)
{
    return QStringLiteral("IIf(IsDate(%1), CDate(%1), Null)").arg(expr);
}

QString DayAsDate(const QString& expr, bool orNull)
{
    // Takes a day number, not a date: 44927 becomes 1 January 2023. Null, zero and negative
    // numbers give 1 January 1961, or Null when orNull is set, as for the date an animal left the
    // farm.
    return QStringLiteral("IIf(Nz(%1, 0) > 0, CDate(%1), %2)")
        .arg(expr, orNull ? QStringLiteral("Null") : ulvshared::SqlDate(vb::DateSerial(1961, 1, 1)));
}

QString NumberOr0(const QString& expr)
{
    // IsNumeric is False for Null, so an outer join that finds no row gives 0.
    return QStringLiteral("IIf(IsNumeric(%1), %1, 0)").arg(expr);
}

QString MoneyOr0(const QString& expr)
{
    // CCur first brings the value to four exact decimals, then Round cuts it to two: 99.98765
    // becomes 99.9877 and then 99.99.
    return QStringLiteral("IIf(IsNumeric(%1), Round(CCur(%1), 2), 0)").arg(expr);
}

} // namespace VirtualFarm::detail
