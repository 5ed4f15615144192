// Support routines of the conversion module and the schema helpers of its steps.
#include "app/conversion/steps/ConversionSupport.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/records/Depreciation.h"
#include "app/records/Stock_Valuation.h"
#include "libs/accounts/valuation/CValuation.h"
#include "platform/loader/Loader.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Identify.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFileInfo>

namespace Update_DataSet {

using namespace schema;
using jet::JetType;

namespace {

// Comma lines PedName, BreedCode, FHNo, PedNo; lines with "#" or "---" and
// empty lines skipped; a line with a longer field or a breed code that is
// not a number gives no row.
bool ReadSemenList(std::vector<SemenListRow>& rows)
{
    // Emptied before the file is looked for, so a missing list leaves the caller with no rows from
    // an earlier load.
    rows.clear();
    const QString path = ulvshared::AppPath() + QStringLiteral("/SemenList.ulv");
    if (!QFileInfo::exists(path)) return false;
    for (const QString& line : vb::ReadTextLines(path)) {
        // A # or --- anywhere in the line drops it, not only at its start.
        if (line.trimmed().isEmpty() || line.contains(QLatin1Char('#')) || line.contains(QStringLiteral("---"))) continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // Fields after the fourth are ignored. Quotes have no special meaning here, so a comma
        // inside a name would shift the fields behind it.
        if (parts.size() < 4) continue;
        bool ok = false;
        const int breed = parts.at(1).trimmed().toInt(&ok);
        // Lengths are measured on the text as read, blanks included, and the three texts are
        // stored untrimmed. Only the breed code is trimmed first: " 12 " gives 12, while "12a"
        // gives no row.
        if (!ok || parts.at(0).size() > 50 || parts.at(2).size() > 15 || parts.at(3).size() > 12) continue;
        rows.push_back({parts.at(0), breed, parts.at(2), parts.at(3)});
    }
    // True means that the file was there, even when none of its lines gave a row.
    return true;
}

// Builds a complete new set on each call. SemenList is not filled here, so it starts empty.
ConversionServices DefaultServices()
{
    ConversionServices s;
    s.LoadSemenList = ReadSemenList;
    s.RebuildGroupMovesFromMovements = ToolKit::RebuildGroupMovesFromMovements;
    s.RebuildFosterDams = Temp_Shared_Stuff::RebuildFosterDams;
    s.OldDoFIFOValWithThisYEBlockNonZR = [](std::int32_t lngDSIDNo) {
        // A fresh valuation object of the accounts library for every item.
        const auto valuation = std::dynamic_pointer_cast<CValuation>(
            loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")));
        // The cast gives null both when no object came back and when the object is not a
        // CValuation, so one check covers both cases.
        if (!valuation)
            vb::Raise(429, QStringLiteral("DoOldFIFOValuation"),
                      QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
        valuation->OldDoFIFOValWithThisYEBlockNonZR(lngDSIDNo);
    };
    // The service takes three arguments and the front end is called with four; the wrapper fixes
    // the last one to false.
    s.SV_UpdateStockVal = [](std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal) {
        Stock_Valuation::SV_UpdateStockVal(lngDSIDNo, strMode, lngYearOrdinal, false);
    };
    s.GetFIFOStockValue = Stock_Valuation::LibraryFIFOStockValue;
    s.UpdateAverageValue = [](std::int32_t lngDSIDNo, const QString& strDateFrom, const QString& strDateTo,
                              bool blnNoDSUpdate, bool blnUseSuppliedValue, vb::Currency curSuppliedValue) {
        Stock_Valuation::UpdateAverageValue(lngDSIDNo, strDateFrom, strDateTo, blnNoDSUpdate, blnUseSuppliedValue,
                                            curSuppliedValue);
    };
    s.YEAutoAccrualPrePays = Data_Handling::YEAutoAccrualPrePays;
    return s;
}

// The one set of services that the module shares. As a local static it is built on the first call,
// so it is ready even when that call comes during program start-up, before other globals are set.
ConversionServices& ServicesStore()
{
    static ConversionServices s = DefaultServices();
    return s;
}

// The record layer revalues through the services in use, so that a change of
// them (the tests') reaches every revaluation, not only the conversion's.
const bool g_blnConvSupportValuationRouted = [] {
    // Runs once at start-up for its effect; the bool only gives the initialiser something to set.
    // Both entries ask ServicesStore() again at each call instead of holding a copy of the
    // function, which is what lets a later replacement take effect.
    Stock_Valuation::SetValuationRoute(
        {[](std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal) {
             ServicesStore().SV_UpdateStockVal(lngDSIDNo, strMode, lngYearOrdinal);
         },
         [](std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue, bool blnForceFullValue) {
             ServicesStore().GetFIFOStockValue(lngDSIDNo, sngQty, dtmDate, curValue, blnForceFullValue);
         }});
    return true;
}();

} // namespace

// Hands out the shared set itself, so assigning to a member changes the service for all later
// callers until ResetServices.
ConversionServices& Services() { return ServicesStore(); }
// Assigns into the existing set, so references from Services() stay valid. Loaded SemenList rows
// are dropped along with replaced functions.
void ResetServices() { ServicesStore() = DefaultServices(); }

void CreateTableGroupMove(jet::Database& db)
{
    // Made apart from the list because the counter flag has to be set on the specification before
    // the table takes it.
    FieldSpec id = Field(QStringLiteral("GPMID"), JetType::Long, 0, QString());
    id.autoIncrement = true;
    CreateTable(db, Table(QStringLiteral("GroupMove"),
                          {id, LongField(QStringLiteral("GPMLSID")), DateField(QStringLiteral("GPMDate")),
                           DateField(QStringLiteral("GPMLDate")), YesNoField(QStringLiteral("GPMPrimary"), false),
                           // A Long used as a flag: its default "False" gives 0.
                           LongField(QStringLiteral("GPMSysDel"), QStringLiteral("False")),
                           LongField(QStringLiteral("GPMGroup")), LongField(QStringLiteral("GPMOperator")),
                           TextField(QStringLiteral("GPMDesc"), 30)}));
}

void CreateTableLSAddInfo(jet::Database& db)
{
    const struct { const char* name; JetType type; int size; } fields[] = {
        {"LSALSID", JetType::Long, 0},   {"LSABWEBV", JetType::Single, 0}, {"LSAGLEBV", JetType::Single, 0},
        {"LSACEEBV", JetType::Single, 0}, {"LSACV", JetType::Long, 0},      {"LSA2DMEBV", JetType::Long, 0},
        {"LSA2DGEBV", JetType::Long, 0}, {"LSA4DGEBV", JetType::Long, 0},  {"LSAMSEBV", JetType::Single, 0},
        {"LSAMDEBV", JetType::Single, 0}, {"LSABFEBV", JetType::Single, 0}, {"LSABV", JetType::Long, 0},
        {"LSAHealthInd", JetType::Text, 7},
    };
    std::vector<FieldSpec> specs;
    // All fields share the default 0 and the ban on zero-length text, including the text field
    // LSAHealthInd.
    for (const auto& f : fields)
        specs.push_back(NoZeroLength(Field(QString::fromLatin1(f.name), f.type, f.size, QStringLiteral("0"))));
    CreateTable(db, Table(QStringLiteral("LSAddInfo"), specs));
}

void AddLabJobsSampledDate(jet::Database& db)
{
    // kAfterCount places the field at the field count plus 1, which is not the highest position
    // plus 1 when there are gaps: three fields at 1, 2 and 5 give 4.
    AddField(db, QStringLiteral("LabJobs"), Field(QStringLiteral("LJSampledDate"), JetType::Date, 0, kNoDate, kAfterCount));
    // The order matters: every job first gets its own date, then the join overwrites it for jobs
    // with a recording. Run the other way round, the job date would replace the recording dates.
    ExecFail(db, QStringLiteral("UPDATE LabJobs SET LJSampledDate = LJDate"));
    // The comma-join UPDATE form is not taken by the engine; the inner join
    // states the same pairing.
    ExecFail(db, QStringLiteral("Update LabJobs INNER JOIN Recording ON LabJobs.LJID = Recording.RDLJID "
                                "Set LabJobs.LJSampledDate = Recording.RDDate"));
}

void DoOldFIFOValuation(std::int32_t DSIDNo)
{
    // A new valuation for every item, as the accounts library expects.
    Services().OldDoFIFOValWithThisYEBlockNonZR(DSIDNo);
}

void CopyDeadstockItems(jet::Database& db, const QString& values, const QString& where)
{
    // The column list comes from the table as it stands, so values must hold one expression per
    // field in that same order. Both sides of the join condition are multiplied by 0, so 0 = 0
    // pairs each item with the Control row without a real key; the left join keeps the items even
    // if Control has no row.
    schema::Exec(db, "INSERT INTO Deadstock (" + schema::FieldNames(db, "Deadstock").join(",") + ") SELECT " + values +
               " FROM Deadstock LEFT JOIN Control ON ((Control.CFNextInv * 0) = (Deadstock.DSIDNo * 0)) WHERE " + where);
}

bool IsYes(const QString& strIn)
{
    // Only the first letter counts, so " yes" and "Y" are both true. The empty test must come
    // first, as there is no first character to read otherwise.
    const QString t = strIn.trimmed();
    return !t.isEmpty() && t.at(0).toUpper() == QLatin1Char('Y');
}

// ------------------------------------------------------------------ helpers

QString ResizeCommaList(const QString& list, int count, const std::map<int, QString>& items)
{
    // Splitting an empty text gives one empty item, so an empty list with count 3 becomes ",,".
    QStringList parts = list.split(QLatin1Char(','));
    while (parts.size() < count) parts.append(QString());
    while (parts.size() > count) parts.removeLast();
    // Set after the resizing, so an added item can be filled at once: "a,b,c" with count 2 and
    // item 1 = x gives "a,x". Numbers outside the new length are ignored.
    for (const auto& [i, v] : items)
        if (i >= 0 && i < count) parts[i] = v;
    return parts.join(QLatin1Char(','));
}

void EditControlList(jet::Database& db, const QString& field, int count, const std::map<int, QString>& items)
{
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        rs->MoveFirst();
        // A Null field is read as empty text and so becomes a list of empty items. With no Control
        // row nothing is written.
        const QString v = vb::NzStr(rs->Fields(field).Value());
        rs->Edit();
        rs->Fields(field).SetValue(ResizeCommaList(v, count, items));
        rs->Update();
    }
    rs->Close();
}

void InsertBreed(jet::Database& db, const QString& code, const QString& desc, const QString& liveType, int nmr,
                 const QString& eng, const QString& sco, const QString& wel, const QString& ire, bool failOnError)
{
    // No columns are named, so the values rely on Breed having exactly these eight in this order.
    // All texts go into one arg call, which keeps a %1 inside a description from being taken as a
    // placeholder.
    const QString sql = QStringLiteral("INSERT INTO Breed VALUES(%1, %2, %3, %4, %5, %6, %7, %8)")
                            .arg(SqlQuote(code), SqlQuote(desc), SqlQuote(liveType), QString::number(nmr), SqlQuote(eng),
                                 SqlQuote(sco), SqlQuote(wel), SqlQuote(ire));
    failOnError ? ExecFail(db, sql) : Exec(db, sql);
}

// The # stands in brackets in the pattern because a bare # in a Jet LIKE matches any digit. A ^ in
// NARecType sorts as 0, ahead of the others at 1, and only the first row is read.
std::int32_t FirstOperatorOrHome(jet::Database& db)
{
    // Operators: record type with O, business name not beginning with #; an
    // operator that is also the main address first, then by NAID.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT NAID, NABusName FROM Customers WHERE NARecType LIKE '*O*' AND NOT (NABusName LIKE '[#]*') "
                       "ORDER BY IIf(NARecType LIKE '*^*', 0, 1), NAID"),
        jet::dbOpenSnapshot);
    std::int32_t id = xavora::g->g_lngHomeNAID;
    if (!rs->EOF_()) id = vb::CLng(rs->Fields(QStringLiteral("NAID")).Value());
    rs->Close();
    return id;
}

void RecheckDocument(jet::Database& db, const vb::Variant& naid, const vb::Variant& date, const vb::Variant& ref,
                     const QString& typeLetter)
{
    // Purchase and sale lines go together; the other document types (goods
    // received and despatched, orders, quotes, credits) stand alone.
    QString types;
    // An empty letter counts as a purchase or sale. The comparison is case-sensitive, so "p" falls
    // through to the return.
    if (typeLetter.isEmpty() || typeLetter == QLatin1String("P") || typeLetter == QLatin1String("S"))
        types = QStringLiteral("'P', 'S'");
    else if (typeLetter.size() == 1 && QStringLiteral("ORQCD").contains(typeLetter))
        types = ulvshared::SqlQuote(typeLetter);
    else
        return;   // transfers carry no payments to settle
    // Without a customer or date no document can be named, and the conversions below need real
    // values.
    if (naid.IsNull() || naid.IsEmpty() || date.IsNull() || date.IsEmpty()) return;
    // A missing reference needs IS NULL, since a comparison with Null by = is never true in SQL.
    const QString where =
        QStringLiteral("InvNAID = %1 AND InvDate = %2 AND %3 AND InvType IN (%4)")
            .arg(QString::number(vb::CLng(naid)), ulvshared::SqlDateTime(vb::CDate(date)),
                 ref.IsNull() || ref.IsEmpty() ? QStringLiteral("InvRef IS NULL")
                                               : QStringLiteral("InvRef = ") + ulvshared::SqlQuote(ref.ToString()),
                 types);
    jet::RecordsetPtr lines = db.OpenRecordset("SELECT * FROM Invoice WHERE " + where + " ORDER BY InvID", jet::dbOpenDynaset);
    if (lines->EOF_()) {
        lines->Close();
        return;
    }
    // Uses the same condition as the lines, so both recordsets describe the same document.
    jet::RecordsetPtr payments = db.OpenRecordset(
        "SELECT * FROM Payments WHERE PayInvID IN (SELECT InvID FROM Invoice WHERE " + where + ")", jet::dbOpenDynaset);
    // The checker works on the two open recordsets, so they are closed only after it returns.
    Shared_Orvex_Data_Functions().InvoiceChecker(lines, payments);
    payments->Close();
    lines->Close();
}

QString DoPluralSimple(long count, const QString& word)
{
    // The exceptions are compared in upper case and returned exactly as given; other words come
    // back trimmed. A count of 0 takes the plural: 0 and "movement" give "movements".
    const QString up = word.toUpper();
    if (up == QLatin1String("SHEEP") || up == QLatin1String("HA") || up == QLatin1String("EACH")) return word;
    const QString t = word.trimmed();
    if (count == 1 || t.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) return t;
    return t + QLatin1Char('s');
}

} // namespace Update_DataSet
