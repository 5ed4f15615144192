#include "app/startup/ReferenceData.h"

#include "app/Globals.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/startup/VetNoteTables.h"
#include "libs/shared/customers/AddInfoTypes.h"
#include "libs/shared/tabledefs/CoreTables_0_3.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ReferenceData {

namespace {

void insertRows(jet::Database& db, const char* table, const char* columns, std::initializer_list<const char*> rows)
{
    for (const char* values : rows)
        db.Execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) + QStringLiteral(" (") +
                       QString::fromLatin1(columns) + QStringLiteral(") VALUES (") + QString::fromUtf8(values) +
                       QLatin1Char(')'),
                   jet::dbFailOnError);
}

// A field value as the dump writes it: the same text on every machine.
QString DumpValue(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty())
        return QStringLiteral("Null");
    switch (v.Type()) {
    case vb::VarType::String: {
        QString t = v.ToString();
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"))
            .replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    case vb::VarType::Date:
        return QLatin1Char('#') + vb::ToQDateTime(vb::CDate(v)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QLatin1Char('#');
    case vb::VarType::Boolean:
        return v.ToDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::Single:
        return QString::number(v.ToDouble(), 'g', 7);
    default:
        return QString::number(v.ToDouble(), 'g', 15);
    }
}

// Tables of up to this many rows are written row by row, larger ones as a digest.
constexpr std::size_t kRowsWritten = 200;

// The table's rows, each as its values in field order, ordered by all fields.
QString TableRows(jet::Database& db, const QString& table)
{
    jet::ResultSet rs = db.Query(QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']'));
    std::vector<QStringList> rows;
    rows.reserve(rs.rows.size());
    for (const auto& r : rs.rows) {
        QStringList values;
        for (const vb::Variant& v : r) values << DumpValue(v);
        rows.push_back(values);
    }
    // Numbers in their numeric order, everything else by its text.
    auto less = [](const QString& x, const QString& y, bool& differ) {
        bool xn = false, yn = false;
        const double dx = x.toDouble(&xn), dy = y.toDouble(&yn);
        differ = xn && yn ? dx != dy : x != y;
        if (xn && yn) return dx < dy;
        if (xn != yn) return xn;
        return x < y;
    };
    std::sort(rows.begin(), rows.end(), [&less](const QStringList& a, const QStringList& b) {
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
            bool differ = false;
            const bool l = less(a[i], b[i], differ);
            if (differ) return l;
        }
        return a.size() < b.size();
    });
    QString lines;
    for (const QStringList& values : rows)
        lines += QStringLiteral("  ROW ") + values.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    if (rows.size() <= kRowsWritten)
        return lines;
    return QStringLiteral("  DIGEST ") +
           QString::fromLatin1(QCryptographicHash::hash(lines.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           QLatin1Char('\n');
}

} // namespace

void CreateStartingTables(jet::Database& db)
{
    CreateCoreTables0p3p22(db);

    // Group numbers start at 101: up to 79 are locations and 80 to 100 the
    // fixed headings, which the group lists leave out.
    insertRows(db, "Control",
               "CFNextInv, CFNextNA, CFNextDes, CFNextStockID, CFVerNo, CFFullName, CFBusinessName, CFNextSLGNo, "
               "CFNextUoMNo, CFDefPay",
               {"1, 3, 1, 14, '0.3.22', '', '', 101, 11, 'B1'"});

    // The home address with the set-up wizard's placeholders, and the operator.
    insertRows(db, "Customers", "NAID, NAUserRef, NARecType, NAName, NABusName, NAAdd1, NACountryCode",
               {"1, 1, '^', 'Your Name', 'Your Busines/Trading Name', 'Farm Name', 'E'",
                "2, 2, 'O', '', 'My Operator', '', 'E'"});

    // Breeds of the old layout: one row per code, the animal types in one text.
    // Codes that later conversion steps add are left to them.  AR to WSX are
    // the breeds whose number, description or Irish code later steps
    // correct, with the descriptions those steps correct.
    insertRows(db, "Breed", "BrdCode, BrdDesc, BrdLiveTypes",
               {"'AA', 'Aberdeen Angus', 'B'", "'AAX', 'Aberdeen Angus Cross', 'B'", "'AR', 'Angler Rotvieh', 'B'",
                "'ARX', 'Angler Rotvieh Cross', 'B'", "'AU', 'Aubrac', 'B'", "'BAL', 'Blue Albion', 'B'",
                "'BAZ', 'Bazadaize', 'B'", "'BAZX', 'Bazadaize Cross', 'B'", "'BI', 'Bison', 'B'",
                "'CHL', 'Chillingham', 'B'", "'GE', 'Gelbvieh', 'B'", "'ST', 'Stabliser', 'B'",
                "'STX', 'Stabliser Cross', 'B'", "'WG', 'White Galloway', 'B'", "'WS', 'Whitebred Shorthorn', 'B'",
                "'WSX', 'Whitebred Shorthorn Cross', 'B'", "'AY', 'Ayrshire', 'B'", "'BA', 'Blonde d''Aquitaine', 'B'",
                "'BB', 'Belgian Blue', 'B'",
                "'BF', 'British Friesian', 'B'", "'BG', 'Belted Galloway', 'B'", "'BU', 'Buffalo', 'B'",
                "'BW', 'British White', 'B'", "'CH', 'Charolais', 'B'", "'CHX', 'Charolais Cross', 'B'",
                "'CHI', 'Chianina', 'B'", "'DEV', 'Devon', 'B'", "'DEVX', 'Devon Cross', 'B'",
                "'DEX', 'Dexter', 'B'", "'DR', 'Dairy Shorthorn', 'B'", "'FR', 'Friesian', 'B'",
                "'FRX', 'Friesian Cross', 'B'", "'GA', 'Galloway', 'B'", "'GAS', 'Gasconne', 'B'",
                "'GL', 'Gloucester', 'B'", "'GU', 'Guernsey', 'B'", "'HE', 'Hereford', 'B'",
                "'HEX', 'Hereford Cross', 'B'", "'HF', 'Holstein Friesian', 'B'",
                "'HFX', 'Holstein Friesian Cross', 'B'", "'HI', 'Highland', 'B'", "'HO', 'Holstein', 'B'",
                "'JE', 'Jersey', 'B'", "'JEX', 'Jersey Cross', 'B'", "'KE', 'Kerry', 'B'", "'LH', 'Longhorn', 'B'",
                "'LIM', 'Limousin', 'B'", "'LIMX', 'Limousin Cross', 'B'", "'LR', 'Lincoln Red', 'B'",
                "'LU', 'Luing', 'B'", "'MA', 'Maine Anjou', 'B'", "'MAR', 'Marchigiana', 'B'",
                "'MG', 'Murray Grey', 'B'", "'MO', 'Montbeliarde', 'B'", "'NO', 'Normande', 'B'",
                "'NR', 'Norwegian Red', 'B'", "'PA', 'Parthenaise', 'B'", "'PI', 'Piemontese', 'B'",
                "'PIN', 'Pinzgauer', 'B'", "'RO', 'Romagnola', 'B'", "'RP', 'Red Poll', 'B'",
                "'SA', 'Salers', 'B'", "'SD', 'South Devon', 'B'", "'SH', 'Shorthorn', 'B'",
                "'SM', 'Simmental', 'B'", "'SMX', 'Simmental Cross', 'B'", "'SU', 'Sussex', 'B'",
                "'VA', 'Valdostana', 'B'", "'WB', 'Welsh Black', 'B'", "'WP', 'White Park', 'B'",
                "'BEU', 'Beulah', 'S'", "'BFL', 'Bluefaced Leicester', 'S'", "'CHAR', 'Charollais', 'S'",
                "'CHEV', 'Cheviot', 'S'", "'DOR', 'Dorset Horn', 'S'", "'HAMD', 'Hampshire Down', 'S'",
                "'JAC', 'Jacob', 'S'", "'LLE', 'Lleyn', 'S'", "'MUL', 'Mule', 'S'",
                "'NCC', 'North Country Cheviot', 'S'", "'POLD', 'Poll Dorset', 'S'", "'ROM', 'Romney', 'S'",
                "'SBF', 'Scotch Blackface', 'S'", "'SUF', 'Suffolk', 'S'", "'SWA', 'Swaledale', 'S'",
                "'TEX', 'Texel', 'S'", "'TEXX', 'Texel Cross', 'S'", "'WMO', 'Welsh Mountain', 'S'",
                "'BER', 'Berkshire', 'P'", "'DUR', 'Duroc', 'P'", "'GOS', 'Gloucester Old Spot', 'P'",
                "'LAN', 'Landrace', 'P'", "'LW', 'Large White', 'P'", "'PIET', 'Pietrain', 'P'",
                "'SAD', 'Saddleback', 'P'", "'TAM', 'Tamworth', 'P'", "'VD', 'Deer', 'D'", "'VG', 'Goat', 'G'",
                "'XB', 'Cross Bred', 'BSP'", "'ZZZZZ', 'Unknown', 'BSPGDVO'"});

    insertRows(db, "UoM", "UoMNo, UoMCode, UoMDesc",
               {"1, 'Each', 'Each'", "2, 'kg', 'Kilograms'", "3, 'tonne', 'Tonnes'", "4, 'litre', 'Litres'",
                "5, 'ml', 'Millilitres'", "6, 'dose', 'Doses'", "7, 'acre', 'Acres'", "8, 'ha', 'Hectares'",
                "9, 'hour', 'Hours'", "10, 'bale', 'Bales'"});

    // Cattle are cows, heifers (females yet to calve), bulls and steers: the
    // codes the sex helpers hand out and accept for the kind.
    insertRows(db, "Sex", "SexAT, Sex, SexDesc, SexReal, SexOff",
               {"'B', 'C', 'Cow', 'F', 'F'", "'B', 'H', 'Heifer', 'F', 'F'", "'B', 'B', 'Bull', 'M', 'M'",
                "'B', 'S', 'Steer', 'M', 'M'",
                "'S', 'E', 'Ewe', 'F', 'F'", "'S', 'R', 'Ram', 'M', 'M'", "'S', 'W', 'Wether', 'M', 'M'",
                "'P', 'F', 'Sow', 'F', 'F'", "'P', 'M', 'Boar', 'M', 'M'", "'Z', 'Z', 'Unknown', 'M', 'M'"});

    insertRows(db, "VatCodes", "VatCode, VatPerCent, VatDesc, VatIncFlag",
               {"'N1', 0, 'Zero Rated', True", "'S1', 17.5, 'Standard Rate', True", "'E1', 0, 'Exempt', True",
                "'O1', 0, 'Outside Scope', False"});

    // Report headings: the profit-and-loss ones (the conversion puts the
    // payroll incentive nominal in the revenue group under "Non Trading"),
    // and balance-sheet ones from 15 up, which the conversion replaces by its
    // own balance-sheet headings 25 to 29 (the balance-sheet groups below
    // already name those; groups 71 and 74 are the bank groups it reshapes).
    insertRows(db, "PLBSRptHeadings", "RHNo, RHRptType, RHDesc, RHSeq, RHType",
               {"1, 'P', 'Revenue', '1', 'R'", "2, 'P', 'Variable Costs', '2', 'E'", "3, 'P', 'Overheads', '3', 'E'",
                "4, 'P', 'Non Trading', '4', 'R'", "15, 'B', 'Fixed Assets', '1', 'A'",
                "16, 'B', 'Current Assets', '2', 'A'", "17, 'B', 'Current Liabilities', '3', 'L'",
                "18, 'B', 'Capital', '4', 'C'"});

    insertRows(db, "PLGroups", "PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo",
               {"1, 'Livestock Sales', 'R', 'A', 1", "2, 'Crop Sales', 'R', 'B', 1", "3, 'Other Revenue', 'R', 'C', 1",
                "4, 'Livestock Costs', 'E', 'A', 2", "5, 'Crop Costs', 'E', 'B', 2", "6, 'Labour', 'E', 'A', 3",
                "7, 'Power and Machinery', 'E', 'B', 3", "8, 'Property', 'E', 'C', 3",
                "9, 'Administration', 'E', 'D', 3", "10, 'Fixed Assets', 'A', 'A', 25", "12, 'Loans', 'L', 'A', 28",
                "13, 'Non Trading Income', 'R', 'A', 4", "71, 'Bank Overdraft', 'B', 'B', 27",
                "74, 'Bank', 'B', 'B', 26", "97, 'Capital', 'L', 'A', 29"});

    // Nominal codes are the type letter and the number, at most four
    // characters in every field that holds one.  The conversion finds these
    // by their codes: P0 the profit brought forward (the "from" side of every
    // opening balance), P1 the creditors and Q1 the debtors (later Y1 and
    // X1), V0 the VAT account and B1 the default payment account (the Control
    // row's CFDefPay).  Numbers stay low so that the nominals the conversion
    // adds one above the highest of a type (E10, L3, ...) still fit.
    insertRows(db, "NominalCodes", "NomType, NomSeq, NomNo, NomPLGroup, NomDesc, NomDFVAT",
               {"'R', 'A', 1, 1, 'Livestock Sales', 'N1'", "'R', 'B', 2, 2, 'Crop Sales', 'N1'",
                "'R', 'C', 3, 3, 'Sundry Income', 'S1'", "'E', 'A', 1, 4, 'Livestock Purchases', 'N1'",
                "'E', 'B', 2, 4, 'Feed', 'N1'", "'E', 'C', 3, 4, 'Vet and Medicines', 'S1'",
                "'E', 'D', 4, 5, 'Seed', 'N1'", "'E', 'E', 5, 5, 'Fertiliser', 'N1'",
                "'E', 'F', 6, 6, 'Wages', 'E1'", "'E', 'G', 7, 7, 'Machinery Repairs', 'S1'",
                "'E', 'H', 8, 8, 'Rent', 'E1'", "'E', 'I', 9, 9, 'Sundry Expenses', 'S1'",
                "'A', 'A', 1, 10, 'Machinery and Equipment', 'O1'", "'B', 'A', 1, 74, 'Bank Current Account', 'O1'",
                "'Q', 'A', 1, 0, 'Debtors', 'O1'",
                "'P', 'A', 1, 0, 'Creditors', 'O1'", "'V', 'A', 0, 0, 'VAT', 'O1'",
                "'P', 'B', 0, 0, 'Profit Brought Forward', 'O1'", "'L', 'A', 1, 12, 'Loans', 'O1'",
                "'L', 'B', 2, 97, 'Capital Account', 'O1'"});

    insertRows(db, "StockTypes", "STType, STNoLocs, STName, STUseType, STStkFlag",
               {"'B1', 1, 'Cattle', 'Z', True", "'S1', 1, 'Sheep', 'Z', True", "'P1', 1, 'Pigs', 'Z', True",
                "'ZF', 1, 'Feed', 'Z', True", "'ZM', 1, 'Medicines', 'Z', True", "'ZS', 1, 'Seed', 'Z', True",
                "'ZE', 1, 'Fertiliser', 'Z', True", "'ZI', 1, 'Semen', 'Z', True",
                "'ZZ', 1, 'System Items', 'Z', False"});

    // One livestock kind of the LDTypes list per livestock letter of the
    // stock types above, so that new data sets offer their cattle, sheep and
    // pigs wherever a kind is chosen.
    insertRows(db, "LDTypes", "LDSType, LDSCode, LDSDesc, LDSAssetYN, LDSNoUsed, LDSMaxNo, LDSStockYN, LDSUseType",
               {"'L', 'B', 'Cattle', True, 1, 9, True, 'Z'", "'L', 'S', 'Sheep', True, 1, 9, True, 'Z'",
                "'L', 'P', 'Pigs', True, 1, 9, True, 'Z'"});

    // Locations of the stock types and the reserved headings of the system
    // items (80 to 84 fields, 85 to 87 livestock, 88 and 89 never listed).
    insertRows(db, "StockLocGroup", "SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt",
               {"'ZF', 1, 'Main Store', 0, True", "'ZM', 1, 'Main Store', 0, True", "'ZS', 1, 'Main Store', 0, True",
                "'ZE', 1, 'Main Store', 0, True", "'ZI', 1, 'Main Store', 0, True",
                "'ZZ', 80, 'Arable Sprays', 0, False",
                "'ZZ', 81, 'Arable Fertilisers', 0, False", "'ZZ', 82, 'Arable Operations', 0, False",
                "'ZZ', 83, 'Arable Seeds', 0, False", "'ZZ', 84, 'Arable Harvests', 0, False",
                "'ZZ', 85, 'Livestock Fertility', 0, False", "'ZZ', 86, 'Livestock Observations', 0, False",
                "'ZZ', 87, 'Livestock Actions', 0, False", "'ZZ', 88, 'Livestock Movements', 0, False",
                "'ZZ', 89, 'System', 0, False"});

    // System stock items of that version, by the fixed letters the program
    // and the conversion steps find them by.  The old management move 'M',
    // the lower-case weighing 'w', the sheep heat item and the 'X' item are
    // recoded or removed by the steps.
    insertRows(db, "Deadstock", "DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, DSLTypeUse",
               {"'ZZ', 1, False, False, 'Birth', 85, 'B', 'BSPGDVO'",
                "'ZZ', 2, False, False, 'Drying Off', 85, 'D', 'B'",
                "'ZZ', 3, False, False, 'Pregnancy Diagnosis', 85, 'P', 'BS'",
                "'ZZ', 4, False, False, 'Heat', 85, 'H', 'B'", "'ZZ', 5, False, False, 'Heat', 85, 'H', 'S'",
                "'ZZ', 6, False, False, 'Weight', 86, 'w', 'BSPGDVO'",
                "'ZZ', 7, False, False, 'Weaning', 87, 'W', 'BSPGDVO'",
                "'ZZ', 8, False, False, 'Castration', 87, 'C', 'BSPGDVO'",
                "'ZZ', 10, False, False, 'Management Move', 88, 'M', 'BSPGDVO'",
                "'ZZ', 11, False, False, 'Change Location', 88, 'm', 'BSPGDVO'",
                "'ZZ', 12, False, False, 'Change Group', 88, 'm', 'BSPGDVO'",
                "'ZZ', 13, False, False, 'Export', 88, 'X', 'BSPGDVO'"});
}

void CreateCustomerAddInfoTables(jet::Database& db)
{
    using namespace Update_DataSet::schema;
    // The extra fields of a client record: their names, numbered as the
    // columns of Customers_AddInfo that hold their values.  The kind "F" is
    // a field the record's page lists, the only kind there is.
    CreateTable(db, Table(QStringLiteral("Customers_AddInfo_Def"),
                          {LongField(QStringLiteral("CAIDFNo")),
                           TextField(QStringLiteral("CAIDFName"), ulvshared::kAddInfoNameSize),
                           TextField(QStringLiteral("CAIDFKind"), 1, QStringLiteral("\"F\""))},
                          {PrimaryKey({QStringLiteral("CAIDFNo")})}));
    std::vector<FieldSpec> values{LongField(QStringLiteral("CAINAID"))};
    AddRange(values, QStringLiteral("CAIF"), 1, ulvshared::kAddInfoFieldCount,
             [](const QString& name, int) { return TextField(name, ulvshared::kAddInfoValueSize); });
    CreateTable(db, Table(QStringLiteral("Customers_AddInfo"), values, {PrimaryKey({QStringLiteral("CAINAID")})}));
    for (int n = 1; n <= ulvshared::kAddInfoFieldCount; ++n)
        ExecFail(db, QStringLiteral("INSERT INTO Customers_AddInfo_Def (CAIDFNo, CAIDFName, CAIDFKind) "
                                    "VALUES (%1, 'Add.Info %1', 'F')")
                         .arg(n));
}

void AddProgramTables(jet::Database& db)
{
    Xav_Functions::CreateVetNoteTables(&db, false);
    if (!db.TableExists(QStringLiteral("Customers_AddInfo_Def")) && !db.TableExists(QStringLiteral("Customers_AddInfo")))
        CreateCustomerAddInfoTables(db);
    if (!db.TableExists(QStringLiteral("XMilkAn")))
        p_DataDefinition().Create_TblDef_XMilkAn(db);
}

QString BuildReferenceDataSet(const QString& path)
{
    if (!xavora::g)
        xavora::CreateGlobalObjects();
    auto& g = *xavora::g;
    if (g.g_strProgName.isEmpty())
        g.g_strProgName = QStringLiteral("Xavora");
    g.g_sngAcresFactor = 2.4711f;

    jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db);
    // A new file: its starting tables are written at once, in one transaction.
    db->BeginTrans();
    CreateStartingTables(*db);
    db->CommitTrans();

    // No one is asked anything while the reference data is made.
    // The messages shown are kept so that a failure can say what went wrong.
    QStringList messages;
    const bool hadAnswerer = forms::Dialogs::HasAnswerer();
    if (!hadAnswerer)
        forms::Dialogs::SetAnswerer([&messages](const forms::DialogRequest& r) {
            messages << r.prompt.simplified();
            return forms::DialogAnswer{};
        });
    QString failure;
    Update_DataSet::SetProgramEndHandler([&failure, &messages] {
        failure = QStringLiteral("conversion failed");
        if (!messages.isEmpty())
            failure += QStringLiteral(" (") + messages.join(QStringLiteral(" / ")) + QLatin1Char(')');
    });
    g.g_strCurrentDataSet = QFileInfo(path).completeBaseName();
    g.g_strDataVerNo = QStringLiteral("0.3.22");
    bool converted = false;
    // Every step statement that fails or changes nothing is kept, so a row
    // the seed no longer takes shows in the golden dump.
    Update_DataSet::schema::StatementRecorder recorder;
    try {
        converted = Update_DataSet::ConvertDataSet(nullptr, false, path, db, true);
    } catch (...) {
        Update_DataSet::SetProgramEndHandler({});
        if (!hadAnswerer)
            forms::Dialogs::SetAnswerer({});
        xavora::ClearOpenDataSet();
        throw;
    }
    Update_DataSet::SetProgramEndHandler({});
    if (!hadAnswerer)
        forms::Dialogs::SetAnswerer({});
    if (!converted || !xavora::g_dbDataSet) {
        xavora::ClearOpenDataSet();
        vb::Raise(34263, QStringLiteral("BuildReferenceDataSet"),
                  QStringLiteral("The conversion of the reference data did not finish") +
                      (failure.isEmpty() ? QString() : QStringLiteral(": ") + failure));
    }
    // The conversion wrote the bank-transfer folder of the machine that built
    // the reference data; a new data set starts with no folder chosen.  It
    // also stamped the day of the build: a new data set gets its own creation
    // day when it is first opened, and the field average prices start at the
    // field's default, so the reference data is the same whenever it is built.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFBACSParams = '0,,ORVEXBAC.TXT', "
                                                "CFXavCreatedDate = #1/1/1961#, CFXavLastRefreshDate = #1/1/1961#, "
                                                "CFFieldAvPriceStartDate = #1/1/1980#"),
                                 jet::dbFailOnError);
    xavora::g_dbDataSet->BeginTrans();
    AddProgramTables(*xavora::g_dbDataSet);
    xavora::g_dbDataSet->CommitTrans();
    xavora::ClearOpenDataSet();
    return StatementRecordDump(recorder.Notes());
}

QString StatementRecordDump(const std::vector<Update_DataSet::schema::StatementNote>& notes)
{
    QString out = QStringLiteral("STATEMENTS FAILED OR CHANGING NO ROW ") + QString::number(notes.size()) +
                  QLatin1Char('\n');
    for (const auto& n : notes)
        out += QStringLiteral("STEP ") + n.step + QStringLiteral(": ") + n.statement + QStringLiteral("\n  -> ") +
               n.error + QLatin1Char('\n');
    return out;
}

QString SchemaDump(jet::Database& db)
{
    QString out;
    for (const QString& table : db.TableNames()) {
        // The number of rows shows a change to the seed rows a step writes.
        auto count = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [") + table + QLatin1Char(']'),
                                      jet::dbOpenSnapshot);
        const long rows = count->Fields(0L).Value().ToLong();
        count->Close();
        out += QStringLiteral("TABLE ") + table + QStringLiteral(" ROWS ") + QString::number(rows) + QLatin1Char('\n');
        for (const auto& [c, ordinal] : db.FieldsOf(table)) {
            out += QStringLiteral("  FIELD ") + QString::number(ordinal) + QLatin1Char(' ') + c.name + QLatin1Char(' ') +
                   jet::JetTypeName(c.type);
            if (c.type == jet::JetType::Text)
                out += QLatin1Char('(') + QString::number(c.size) + QLatin1Char(')');
            if (c.autoIncrement)
                out += QStringLiteral(" COUNTER");
            if (c.required)
                out += QStringLiteral(" REQUIRED");
            if ((c.type == jet::JetType::Text || c.type == jet::JetType::Memo) && c.allowZeroLength)
                out += QStringLiteral(" ZEROLENGTH");
            if (!c.defaultValue.isEmpty())
                out += QStringLiteral(" DEFAULT ") + c.defaultValue;
            if (!c.validationRule.isEmpty())
                out += QStringLiteral(" RULE ") + c.validationRule;
            out += QLatin1Char('\n');
        }
        std::vector<jet::IndexDef> indexes = db.IndexesOf(table);
        std::sort(indexes.begin(), indexes.end(), [](const jet::IndexDef& a, const jet::IndexDef& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        for (const jet::IndexDef& ix : indexes) {
            out += QStringLiteral("  INDEX ") + ix.name + QStringLiteral(" (") + ix.fields.join(QLatin1Char(',')) +
                   QLatin1Char(')');
            if (ix.primary)
                out += QStringLiteral(" PRIMARY");
            if (ix.unique)
                out += QStringLiteral(" UNIQUE");
            if (ix.required)
                out += QStringLiteral(" REQUIRED");
            if (ix.ignoreNulls)
                out += QStringLiteral(" IGNORENULLS");
            out += QLatin1Char('\n');
        }
        out += TableRows(db, table);
    }
    for (const jet::RelationDef& r : db.RelationList()) {
        out += QStringLiteral("RELATION ") + r.name + QLatin1Char(' ') + r.table + QLatin1Char('(') +
               r.fields.join(QLatin1Char(',')) + QStringLiteral(") -> ") + r.foreignTable + QLatin1Char('(') +
               r.foreignFields.join(QLatin1Char(',')) + QLatin1Char(')');
        if (r.cascadeUpdate)
            out += QStringLiteral(" CASCADEUPDATE");
        if (r.cascadeDelete)
            out += QStringLiteral(" CASCADEDELETE");
        out += QLatin1Char('\n');
    }
    jet::QueryDefs& queries = db.QueryDefs();
    for (long i = 0; i < queries.Count(); ++i) {
        const jet::QueryDefPtr q = queries.Item(i);
        out += QStringLiteral("QUERY ") + q->Name() + QStringLiteral(": ") + q->SQL() + QLatin1Char('\n');
    }
    return out;
}

} // namespace ReferenceData
