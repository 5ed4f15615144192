// The rows of the report screen's event lists: the health treatment list,
// the feed report and the medicine record book.  Each is the usage list of
// the selected animals (HealthQuery) beside the animals' identity, laid out
// in the fixed column order its layout reads, every cell as text, with the
// display copies empty and the sort keys ending in a character the layout
// may replace.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <map>

namespace {

using HealthListCells = QHash<QString, QString>;

// The column orders the three layouts read.
const char* const kTreatmentListKeys[] = {
    "LSIDNo", "LSIDType", "DLSIDType", "LSIDTypeSort", "LSEarTag", "DLSEarTag", "LSEarTagSort", "LSMgtCode",
    "DLSMgtCode", "LSMgtCodeSort", "LSGroup", "LSBreed", "DLSBreed", "LSBreedSort", "LSSex", "DLSSex", "LSSexSort",
    "Source", "DSource", "SourceSort", "SourceDateTmp", "SourceDate", "DSourceDate", "SourceDateSort",
    "AgeAtSourceInDays", "DAgeAtSourceInDays", "AgeAtSourceInDaysSort", "AgeAtSourceInMonths",
    "DAgeAtSourceInMonths", "AgeAtSourceInMonthsSort", "ActionDesc", "Qty", "UoM", "UseDate", "UseDateSort",
    "QuarEndDateMeat", "QuarEndDateMeatSort", "QuarEndDateMilk", "QuarEndDateMilkSort", "AgeAtTreatmentInDays",
    "AgeAtTreatmentInMonths", "Cost", "CostSort", "BatchNo", "OpName", "UseDSIDType", "UseDSID", "UseSubType",
    "UseQtyPerDay", "UseDays", "UseDesc", "Checked", "UseID"};

// Cells are looked up by these exact names, case included, so a key here must match the name the
// row code writes. A key with no cell set, such as DLSIDType, still gets its column and holds an
// empty string.
const char* const kFeedReportKeys[] = {
    "LSIDNo", "LSIDType", "DLSIDType", "LSIDTypeSort", "UseLSSize", "LSEarTag", "DLSEarTag", "LSEarTagSort",
    "LSMgtCode", "DLSMgtCode", "LSMgtCodeSort", "LSGroup", "LSBreed", "DLSBreed", "LSBreedSort", "LSSex", "DLSSex",
    "LSSexSort", "Feed", "FeedMethod", "Qty", "UoM", "FeedStartDate", "FeedStartDateSort", "FeedEndDate",
    "FeedEndDateSort", "FeedDaysLeft", "FeedDaysLeftSort", "AgeAtTreatmentInDays", "AgeAtTreatmentInMonths", "Cost",
    "UseDays", "FeedComment", "BatchNo", "FeedActiveStatus", "FeedCompleteStatus", "UseID"};

// These keys pick from the same cells as the treatment list. QtySort, SLGDesc and the organic
// withdrawal dates appear in this order but not in the treatment one, while the source and cost
// cells are left out here.
const char* const kMedicineBookKeys[] = {
    "ActionDesc", "UseDate", "UseDateSort", "LSEarTag", "DLSEarTag", "LSEarTagSort", "OpName",
    "DateTreatmentFinished", "DateTreatmentFinishedSort", "QuarEndDateMeat", "QuarEndDateMeatSort", "QuarEndDateMilk",
    "QuarEndDateMilkSort", "QuarEndDateOrganicMeat", "QuarEndDateOrganicMeatSort", "QuarEndDateOrganicMilk",
    "QuarEndDateOrganicMilkSort", "QuarEndDateOther", "QuarEndDateOtherSort", "QtySort", "Qty", "UoM", "BatchNo",
    "SLGDesc", "UseDesc", "UseID", "LSIDNo"};

// Null and Empty both come out as an empty string, so callers can test isEmpty() alone instead of
// handling Null themselves.
QString healthListText(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v); }

// A day number written with ten digits, the sort keys' form.
QString healthListDay(double day) { return QStringLiteral("%1").arg(static_cast<long long>(std::floor(day)), 10, 10, QLatin1Char('0')); }

// Takes a date serial and drops any time of day before formatting: 45000.75 is treated as 45000
// and gives 15/03/23.
QString healthListDate(double day) { return vb::Format(vb::Variant(vb::Date{std::floor(day)}), QStringLiteral("dd/mm/yy")); }

// A number written plainly (no separators), a whole one without decimals.
QString healthListNumber(const vb::Variant& v)
{
    // Values that are not numbers pass through as their text, and missing ones as an empty string,
    // so a cell is never turned into a false zero.
    if (v.IsNull() || v.IsEmpty() || !vb::IsNumeric(v)) return healthListText(v);
    const double d = vb::CDbl(v);
    // 12.0 gives "12". The 1e15 limit keeps the cast within the range of long long; larger values
    // take the two-decimal form below.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<long long>(d));
    // A fraction gets two decimals, so 2.5 becomes "2.50".
    return QString::number(d, 'f', 2);
}

// The identity of each listed animal, by its number: what the saved animal
// list gives (its own columns when it has them), else the animal's record.
struct HealthListAnimal {
    // An empty string means that the value is not known yet. healthListAnimals relies on this to
    // decide which fields to fill from the Livestock record.
    QString type, earTag, earTagSort, mgtCode, mgtCodeSort, group, breed, sex, source;
    // The date the animal came onto the farm as a day serial; 0 means no date, and the source date
    // cells are then left empty.
    double onFarm = 0;
    QString ageAtSourceDays, ageAtSourceMonths;
};

// Looks a column up by name, ignoring case, by walking the fields of the current row. Saved lists
// differ in the columns they carry, so a missing column gives an empty string rather than an
// error, just like a Null value.
QString healthListField(jet::Recordset& rs, const QString& name)
{
    for (long i = 0; i < rs.Fields().Count(); ++i)
        if (rs.Fields(static_cast<int>(i)).Name().compare(name, Qt::CaseInsensitive) == 0)
            return healthListText(rs.Fields(static_cast<int>(i)).Value());
    return {};
}

// Works in two passes. The first reads every row of the saved list and takes the columns it
// happens to have; the second joins the list to Livestock and fills only the fields still empty,
// so a value in the list wins over the record. The name is placed inside square brackets in the
// SQL, so callers pass it through healthListName first.
std::map<std::int32_t, HealthListAnimal> healthListAnimals(jet::Database& db, const QString& strAnimalQuery)
{
    std::map<std::int32_t, HealthListAnimal> out;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + strAnimalQuery + QStringLiteral("]"), jet::dbOpenSnapshot);
    // The list's first column is taken as the animal number, whatever its name. The name is kept
    // because the second query joins on it.
    const QString key = rs->Fields(0).Name();
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant id = rs->Fields(0).Value();
        // A row without a usable number cannot be matched to an animal, and CLng below needs a
        // number.
        if (id.IsNull() || !vb::IsNumeric(id)) continue;
        HealthListAnimal a;
        a.earTag = healthListField(*rs, QStringLiteral("XLSEarTag"));
        a.earTagSort = healthListField(*rs, QStringLiteral("XLSEarTagSort"));
        a.mgtCode = healthListField(*rs, QStringLiteral("XLSMgtCode"));
        a.mgtCodeSort = healthListField(*rs, QStringLiteral("XLSMgtCodeSort"));
        a.type = healthListField(*rs, QStringLiteral("XLSIDType"));
        a.group = healthListField(*rs, QStringLiteral("XLSGroup"));
        a.breed = healthListField(*rs, QStringLiteral("BrdOfficial"));
        a.sex = healthListField(*rs, QStringLiteral("Sex"));
        a.source = healthListField(*rs, QStringLiteral("SourceName"));
        // OnDesc stands in for the source only when SourceName is missing or blank.
        if (a.source.isEmpty()) a.source = healthListField(*rs, QStringLiteral("OnDesc"));
        const QString on = healthListField(*rs, QStringLiteral("DateOnFarmSort"));
        // Val reads the leading digits of the text, so a zero-padded key such as 0000045000 gives
        // 45000.
        a.onFarm = on.isEmpty() ? 0 : vb::Val(on);
        a.ageAtSourceDays = healthListField(*rs, QStringLiteral("AgeAtSourceDays"));
        a.ageAtSourceMonths = healthListField(*rs, QStringLiteral("AgeAtSourceMonths"));
        // emplace keeps the first entry for a number, so if the list names an animal twice the
        // later row is ignored.
        out.emplace(static_cast<std::int32_t>(vb::CLng(id)), std::move(a));
    }
    rs->Close();
    // What the list leaves out comes from the animals' own records.
    auto ls = db.OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSMgtCode, "
                       "Livestock.LSGroup, Livestock.LSSex FROM Livestock INNER JOIN [%1] ON Livestock.LSIDNo = [%1].[%2]")
            .arg(strAnimalQuery, key),
        jet::dbOpenSnapshot);
    for (; !ls->EOF_(); ls->MoveNext()) {
        // The numeric field indexes follow the order of the SELECT above; a change to its columns
        // must be carried through to the indexes used here.
        auto it = out.find(static_cast<std::int32_t>(vb::CLng(ls->Fields(0L).Value())));
        // Only animals found in the first pass are completed; this pass adds none.
        if (it == out.end()) continue;
        HealthListAnimal& a = it->second;
        if (a.type.isEmpty()) a.type = healthListText(ls->Fields(1L).Value());
        if (a.earTag.isEmpty()) a.earTag = healthListText(ls->Fields(2L).Value());
        // This has to follow the ear tag line, so that a tag just taken from the record also
        // serves as the sort key. The management code below works the same way.
        if (a.earTagSort.isEmpty()) a.earTagSort = a.earTag;
        if (a.mgtCode.isEmpty()) a.mgtCode = healthListText(ls->Fields(3L).Value());
        if (a.mgtCodeSort.isEmpty()) a.mgtCodeSort = a.mgtCode;
        if (a.group.isEmpty()) a.group = healthListText(ls->Fields(4L).Value());
        if (a.sex.isEmpty()) a.sex = healthListText(ls->Fields(5L).Value());
    }
    ls->Close();
    return out;
}

// The withdrawal days of each item.
struct HealthListItem {
    // The order of these members matters: healthListItems fills them by position. Zero days means
    // no withdrawal period.
    double meat = 0, milk = 0, organicMilk = 0, organicMeat = 0;
    // True when the item has a number of action days above zero; it decides whether the Checked
    // cell is filled at all.
    bool withActions = false;
};

// Loads the whole Deadstock table once into a map by item number, so that the treatment loop needs
// no query per row.
std::map<std::int32_t, HealthListItem> healthListItems(jet::Database& db)
{
    std::map<std::int32_t, HealthListItem> out;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DSIDNo, DSMeatQDays, DSMilkQDays, DSAddInfo1, DSAddInfo2, "
                                              "DSActionDays FROM Deadstock"),
                               jet::dbOpenSnapshot);
    // Reads a column of the current row as a number, with Null, Empty and text counting as 0. It
    // captures rs by reference, so it follows MoveNext.
    auto num = [&](long f) {
        const vb::Variant v = rs->Fields(f).Value();
        return v.IsNull() || v.IsEmpty() || !vb::IsNumeric(v) ? 0.0 : vb::CDbl(v);
    };
    // The braces fill HealthListItem in member order, so DSAddInfo1 goes to organicMilk and
    // DSAddInfo2 to organicMeat, although the struct starts with meat before milk.
    for (; !rs->EOF_(); rs->MoveNext())
        out[static_cast<std::int32_t>(vb::CLng(rs->Fields(0L).Value()))] = {num(1), num(2), num(3), num(4), num(5) > 0};
    rs->Close();
    return out;
}

// The end of a withdrawal period of so many days from the last day of the
// treatment, the treatment's last day counting as the first: none for no days.
void healthListWithdrawal(HealthListCells& c, const char* key, double lastDay, double days, bool blankSortWhenNone)
{
    // Writes two cells, the date under the key itself and the day number under the key with "Sort"
    // added, so both names must appear in a layout's key list to be shown.
    const QString k = QString::fromLatin1(key);
    if (days > 0) {
        // The minus one comes from counting the last treatment day as day one: with lastDay 45000
        // and 7 days the period ends on 45006. A fraction of a day is dropped.
        const double end = lastDay + std::floor(days) - 1;
        c[k] = healthListDate(end);
        c[k + QStringLiteral("Sort")] = healthListDay(end);
    } else {
        c[k] = QString();
        // Ten zeros place rows without a withdrawal before all dated ones in an ascending text
        // sort, unless the caller asks for a blank key.
        c[k + QStringLiteral("Sort")] = blankSortWhenNone ? QString() : healthListDay(0);
    }
}

// Turns the gathered cells into a disconnected, in-memory recordset with one text column per key,
// in the order of the key list. It also refills dicDef with each column's name and its zero-based
// position, so a reader can find a column by name. Whatever dicDef held before is lost.
std::shared_ptr<jet::ado::Recordset> healthListRecordset(const char* const* keys, size_t count,
                                                         const std::vector<HealthListCells>& rows, vb::Dictionary& dicDef)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    // Cleared first because adding a key that a Dictionary already holds is an error, and a caller
    // may pass the same one again.
    dicDef.RemoveAll();
    for (size_t i = 0; i < count; ++i) {
        const QString k = QString::fromLatin1(keys[i]);
        // The columns must all be appended before Open; ADO does not allow a recordset's structure
        // to be built once it is open.
        rs->Fields().Append(k, jet::ado::adVarChar, 255, jet::ado::adFldIsNullable);
        dicDef.Add(vb::Variant(k), vb::Variant(static_cast<std::int32_t>(i)));
    }
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    for (const HealthListCells& row : rows) {
        rs->AddNew();
        for (size_t i = 0; i < count; ++i) {
            const QString k = QString::fromLatin1(keys[i]);
            // The cut to 255 characters matches the column size set above; longer text, such as a
            // long comment, would not fit the field. A cell the row lacks is read as an empty
            // string.
            rs->Fields(k) = vb::Variant(row.value(k).left(255));
        }
        rs->Update();
    }
    // After the adds the cursor stands on the last row, so it is put back for the reader. With no
    // rows MoveFirst would fail, hence the test.
    if (!rows.empty()) rs->MoveFirst();
    return rs;
}

// The animal's identity cells shared by the lists, the sort keys ending in "Z".
void healthListIdentity(HealthListCells& c, std::int32_t id, const HealthListAnimal& a)
{
    c[QStringLiteral("LSIDNo")] = QString::number(id);
    c[QStringLiteral("LSIDType")] = a.type;
    // An empty value still gets its ending, so an animal without a type has the key "Z" alone. The
    // ear tag, breed and sex keys behave the same.
    c[QStringLiteral("LSIDTypeSort")] = a.type + QLatin1Char('Z');
    c[QStringLiteral("LSEarTag")] = a.earTag;
    c[QStringLiteral("LSEarTagSort")] = a.earTagSort + QLatin1Char('Z');
    c[QStringLiteral("LSMgtCode")] = a.mgtCode;
    // Unlike the other keys, this one stays wholly empty when the animal has no management code.
    c[QStringLiteral("LSMgtCodeSort")] = a.mgtCodeSort.isEmpty() ? QString() : a.mgtCodeSort + QLatin1Char('Z');
    c[QStringLiteral("LSGroup")] = a.group;
    c[QStringLiteral("LSBreed")] = a.breed;
    c[QStringLiteral("LSBreedSort")] = a.breed + QLatin1Char('Z');
    c[QStringLiteral("LSSex")] = a.sex;
    c[QStringLiteral("LSSexSort")] = a.sex + QLatin1Char('Z');
}

QString healthListName(const QString& strAnimalQuery, const QString& source)
{
    // The name goes into SQL between square brackets, so a bracket inside it would end the quoting
    // early. A blank name or one with either bracket raises error 5, and any other name is
    // returned unchanged, not trimmed.
    if (strAnimalQuery.trimmed().isEmpty() || strAnimalQuery.contains(QLatin1Char('[')) ||
        strAnimalQuery.contains(QLatin1Char(']')))
        vb::Raise(5, source, QStringLiteral("Invalid animal list name: ") + strAnimalQuery);
    return strAnimalQuery;
}

} // namespace

// Builds both the treatment list and the medicine book. It loads the animals and items into maps,
// runs the SQL text that HealthQuery returns, and makes one set of cells per usage row. The cells
// cover both layouts; blnMedicineBook is passed on to the query and at the end picks the key list,
// which drops the cells the layout does not name.
std::shared_ptr<jet::ado::Recordset> CAniReports::HealthTreatmentListRS(const QString& strAnimalQuery,
                                                                        const HealthListCriteria& criteria,
                                                                        vb::Dictionary& dicDef, bool blnMedicineBook)
{
    const QString source = QStringLiteral("CAniReports.HealthTreatmentListRS");
    auto g = ulvanimals::g;
    // Error 91 is Visual Basic's "object variable not set", raised here before the database
    // pointer is used.
    if (!g || !g->DBDll) vb::Raise(91, source);
    jet::Database& db = *g->DBDll;
    const QString list = healthListName(strAnimalQuery, source);
    // Both maps are complete before the usage query is opened, so the loop below only does
    // lookups.
    const auto animals = healthListAnimals(db, list);
    const auto items = healthListItems(db);
    const QString sql = HealthQuery(true, criteria.dtmFrom, criteria.dtmTo, 0, list, false, criteria.strItemType,
                                    criteria.lngStockGroup, criteria.lngItem, criteria.strBatch, criteria.strComment,
                                    criteria.lngOperator, blnMedicineBook, false, false, false, nullptr, false, false,
                                    false, criteria.strSpecialSearch);
    std::vector<HealthListCells> rows;
    auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Fetches a field of the current row by name; it is declared inside the loop but reads
        // whatever row rs stands on.
        auto f = [&](const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
        const auto id = static_cast<std::int32_t>(vb::CLng(f("LSIDNo")));
        const auto animal = animals.find(id);
        // An animal not in the map gets blank identity cells, and its usage row is still listed
        // under its number.
        const HealthListAnimal a = animal == animals.end() ? HealthListAnimal{} : animal->second;
        HealthListCells c;
        healthListIdentity(c, id, a);
        c[QStringLiteral("Source")] = a.source;
        c[QStringLiteral("SourceSort")] = a.source + QLatin1Char('Z');
        // The plain serial without padding, next to the formatted date and the ten-digit sort key.
        // For 45000 the three cells are "45000", "15/03/23" and "0000045000Z".
        c[QStringLiteral("SourceDateTmp")] = a.onFarm > 0 ? QString::number(static_cast<long long>(a.onFarm)) : QString();
        c[QStringLiteral("SourceDate")] = a.onFarm > 0 ? healthListDate(a.onFarm) : QString();
        c[QStringLiteral("SourceDateSort")] = healthListDay(a.onFarm) + QLatin1Char('Z');
        c[QStringLiteral("AgeAtSourceInDays")] = a.ageAtSourceDays;
        // Val of an empty age is 0, so an unknown age sorts together with an age of zero.
        c[QStringLiteral("AgeAtSourceInDaysSort")] = healthListDay(vb::Val(a.ageAtSourceDays)) + QLatin1Char('Z');
        c[QStringLiteral("AgeAtSourceInMonths")] = a.ageAtSourceMonths;
        c[QStringLiteral("AgeAtSourceInMonthsSort")] = healthListDay(vb::Val(a.ageAtSourceMonths)) + QLatin1Char('Z');
        c[QStringLiteral("ActionDesc")] = healthListText(f("ActionDesc"));
        c[QStringLiteral("Qty")] = healthListNumber(f("Qty"));
        // Multiplying by 100 keeps two decimals in a whole-number key: 2.5 becomes 0000000250. A
        // quantity that is not a number sorts as zero.
        c[QStringLiteral("QtySort")] = healthListDay(vb::IsNumeric(f("Qty")) ? vb::CDbl(f("Qty")) * 100 : 0);
        c[QStringLiteral("UoM")] = healthListText(f("UOM"));
        const double day = vb::CDbl(f("UseDateSort"));
        c[QStringLiteral("UseDate")] = healthListText(f("UseDate"));
        // Written without padding, unlike the other date keys of this row.
        c[QStringLiteral("UseDateSort")] = QString::number(static_cast<long long>(day));
        const vb::Variant useDays = f("UseDays");
        // A missing length, or one below a day, counts as one day, so the treatment never ends
        // before it starts.
        const double days = useDays.IsNull() || !vb::IsNumeric(useDays) ? 1 : std::max(1.0, vb::CDbl(useDays));
        // The first day is included: a treatment starting on 45000 for 5 days ends on 45004. The
        // withdrawal periods below are counted from this day, not from the start.
        const double lastDay = day + days - 1;
        c[QStringLiteral("DateTreatmentFinished")] = healthListDate(lastDay);
        c[QStringLiteral("DateTreatmentFinishedSort")] = healthListDay(lastDay);
        const auto item = items.find(static_cast<std::int32_t>(vb::CLng(f("UseDSID"))));
        // An item not found in Deadstock is treated as having no withdrawal days and no follow-up
        // action.
        const HealthListItem it = item == items.end() ? HealthListItem{} : item->second;
        healthListWithdrawal(c, "QuarEndDateMeat", lastDay, it.meat, false);
        healthListWithdrawal(c, "QuarEndDateMilk", lastDay, it.milk, false);
        healthListWithdrawal(c, "QuarEndDateOrganicMilk", lastDay, it.organicMilk, false);
        healthListWithdrawal(c, "QuarEndDateOrganicMeat", lastDay, it.organicMeat, false);
        // The same zero key that the withdrawal cells get for no days; the date cell itself is not
        // set and so reads as empty.
        c[QStringLiteral("QuarEndDateOtherSort")] = healthListDay(0);
        c[QStringLiteral("AgeAtTreatmentInDays")] = healthListNumber(f("AgeAtTreatmentInDays"));
        c[QStringLiteral("AgeAtTreatmentInMonths")] = healthListNumber(f("AgeAtTreatmentInMonths"));
        const QString cost = healthListText(f("Cost"));
        c[QStringLiteral("Cost")] = cost;
        // The sort value is worked out from the cost text: 12.5 gives "12.50", and a cost that is
        // blank or not a number gives "0".
        c[QStringLiteral("CostSort")] = vb::IsNumeric(vb::Variant(cost)) ? QString::number(vb::CDbl(vb::Variant(cost)), 'f', 2)
                                                                         : QStringLiteral("0");
        c[QStringLiteral("BatchNo")] = healthListText(f("UseBatchNo"));
        c[QStringLiteral("OpName")] = healthListText(f("OPName"));
        c[QStringLiteral("UseDSIDType")] = healthListText(f("UseDSIDType"));
        c[QStringLiteral("UseDSID")] = healthListText(f("UseDSID"));
        c[QStringLiteral("UseSubType")] = healthListText(f("UseSubType"));
        c[QStringLiteral("UseQtyPerDay")] = healthListNumber(f("UseQtyPerDay"));
        // Shows the length as recorded, not the minimum of one day used for the dates above.
        c[QStringLiteral("UseDays")] = healthListNumber(useDays);
        c[QStringLiteral("UseDesc")] = healthListText(f("UseDesc"));
        c[QStringLiteral("SLGDesc")] = healthListText(f("SLGDesc"));
        // An item with a follow-up action is checked off once the action is done.
        const vb::Variant checked = f("UseChecked");
        // Three outcomes: empty when the item has no action days, "Y" when the usage is marked as
        // checked, and "N" when it is not or the mark is Null.
        c[QStringLiteral("Checked")] = it.withActions ? (!checked.IsNull() && vb::CBool(checked) ? QStringLiteral("Y")
                                                                                                : QStringLiteral("N"))
                                                      : QString();
        c[QStringLiteral("UseID")] = healthListText(f("UseID"));
        rows.push_back(std::move(c));
    }
    rs->Close();
    if (blnMedicineBook)
        return healthListRecordset(kMedicineBookKeys, std::size(kMedicineBookKeys), rows, dicDef);
    return healthListRecordset(kTreatmentListKeys, std::size(kTreatmentListKeys), rows, dicDef);
}

std::shared_ptr<jet::ado::Recordset> CAniReports::MedicineBookRS(const QString& strAnimalQuery,
                                                                 const HealthListCriteria& criteria, vb::Dictionary& dicDef)
{
    return HealthTreatmentListRS(strAnimalQuery, criteria, dicDef, true);
}

// Joins two sources into one list: feeds recorded for the animals, read through HealthQuery, and
// each animal's share of group feeds from GetGroupFeedsRecords. Both fill the same cells, and the
// rows are sorted together only after both are in. Of the criteria, lngOperator and
// strSpecialSearch are not used here.
std::shared_ptr<jet::ado::Recordset> CAniReports::FeedReportRS(const QString& strAnimalQuery,
                                                               const HealthListCriteria& criteria, vb::Dictionary& dicDef)
{
    const QString source = QStringLiteral("CAniReports.FeedReportRS");
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source);
    jet::Database& db = *g->DBDll;
    const QString list = healthListName(strAnimalQuery, source);
    const auto animals = healthListAnimals(db, list);
    std::vector<HealthListCells> rows;
    // Returns a copy, blank when the number is not in the map, so a feed row is kept even without
    // identity details.
    auto animalOf = [&](std::int32_t id) {
        const auto a = animals.find(id);
        return a == animals.end() ? HealthListAnimal{} : a->second;
    };
    // No days left sorts as zero; "10" becomes 0000000010, so that 9 comes before 10 in a text
    // sort.
    auto daysLeftSort = [](const QString& left) { return healthListDay(left.isEmpty() ? 0 : vb::Val(left)); };

    // The feeds recorded for the animals themselves.
    const QString sql = HealthQuery(true, criteria.dtmFrom, criteria.dtmTo, 0, list, false, criteria.strItemType,
                                    criteria.lngStockGroup, criteria.lngItem, criteria.strBatch, criteria.strComment, 0,
                                    false, false, true, true);
    auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        auto f = [&](const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
        const auto id = static_cast<std::int32_t>(vb::CLng(f("LSIDNo")));
        HealthListCells c;
        healthListIdentity(c, id, animalOf(id));
        c[QStringLiteral("UseLSSize")] = healthListNumber(f("UseLSSize"));
        c[QStringLiteral("Feed")] = healthListText(f("ActionDesc"));
        c[QStringLiteral("FeedMethod")] = healthListText(f("FeedMethod"));
        c[QStringLiteral("Qty")] = healthListNumber(f("Qty"));
        c[QStringLiteral("UoM")] = healthListText(f("UOM"));
        c[QStringLiteral("FeedStartDate")] = healthListText(f("FeedStartDate"));
        // The padded form matters beyond the layout: the final sort compares this cell as text.
        c[QStringLiteral("FeedStartDateSort")] = healthListDay(vb::CDbl(f("FeedStartDateSort")));
        c[QStringLiteral("FeedEndDate")] = healthListText(f("FeedEndDate"));
        c[QStringLiteral("FeedEndDateSort")] = healthListDay(vb::CDbl(f("FeedEndDateSort")));
        // Here the query supplies the days left and both statuses; for the group shares further
        // down they are read or worked out row by row.
        const QString left = healthListText(f("FeedDaysLeft"));
        c[QStringLiteral("FeedDaysLeft")] = left;
        c[QStringLiteral("FeedDaysLeftSort")] = daysLeftSort(left);
        c[QStringLiteral("AgeAtTreatmentInDays")] = healthListNumber(f("AgeAtTreatmentInDays"));
        c[QStringLiteral("AgeAtTreatmentInMonths")] = healthListNumber(f("AgeAtTreatmentInMonths"));
        c[QStringLiteral("Cost")] = healthListText(f("Cost"));
        c[QStringLiteral("UseDays")] = healthListNumber(f("UseDays"));
        c[QStringLiteral("FeedComment")] = healthListText(f("UseDesc"));
        c[QStringLiteral("BatchNo")] = healthListText(f("UseBatchNo"));
        c[QStringLiteral("FeedActiveStatus")] = healthListText(f("FeedActiveStatus"));
        c[QStringLiteral("FeedCompleteStatus")] = healthListText(f("FeedCompleteStatus"));
        c[QStringLiteral("UseID")] = healthListText(f("UseID"));
        rows.push_back(std::move(c));
    }
    rs->Close();

    // The animals' shares of the feeds given to their groups, within the
    // dates asked for, unless a filter the group feeds do not carry is set.
    const bool groupFeedsFit = criteria.strBatch.trimmed().isEmpty() && criteria.strComment.trimmed().isEmpty() &&
                               criteria.lngStockGroup == 0 && criteria.lngItem == 0 &&
                               (criteria.strItemType.trimmed().isEmpty() || criteria.strItemType.trimmed() == QLatin1String("ZG"));
    if (groupFeedsFit) {
        // Gives an open end as an empty string: Null, Empty and a serial of zero or less all count
        // as no date. A real date is written with a four-digit year, such as 15/03/2023.
        auto dateArg = [](const vb::Variant& d) {
            return d.IsNull() || d.IsEmpty() || vb::CDate(d).serial <= 0 ? QString()
                                                                         : vb::Format(d, QStringLiteral("dd/mm/yyyy"));
        };
        auto shares = GetGroupFeedsRecords(0, list, dateArg(criteria.dtmFrom), dateArg(criteria.dtmTo));
        // The time of day is removed so that the differences below come out in whole days.
        const double today = std::floor(g->g_dtmToday.serial);
        // The call may give no recordset or one without rows, and MoveFirst would fail on an empty
        // one.
        if (shares && shares->RecordCount() > 0) {
            for (shares->MoveFirst(); !shares->EOF_(); shares->MoveNext()) {
                auto f = [&](const char* name) { return shares->Fields(QString::fromLatin1(name)).Value(); };
                const auto id = static_cast<std::int32_t>(vb::CLng(f("LSIDNo")));
                HealthListCells c;
                healthListIdentity(c, id, animalOf(id));
                // Each row is one animal's share, so the group size is fixed at one.
                c[QStringLiteral("UseLSSize")] = QStringLiteral("1");
                c[QStringLiteral("Feed")] = healthListText(f("FeedDesc"));
                c[QStringLiteral("FeedMethod")] = healthListText(f("FeedMethod"));
                c[QStringLiteral("Qty")] = healthListNumber(f("FeedQuantity"));
                c[QStringLiteral("UoM")] = healthListText(f("FeedUoM"));
                c[QStringLiteral("FeedStartDate")] = healthListText(f("FeedStartDate"));
                const double start = vb::CDbl(f("FeedStartDateSort"));
                c[QStringLiteral("FeedStartDateSort")] = healthListDay(start);
                c[QStringLiteral("FeedEndDate")] = healthListText(f("FeedEndDate"));
                const vb::Variant endSort = f("FeedEndDateSort");
                // A share without an end date is carried as 0, which the sort key and the length
                // calculation below both rely on.
                const double end = endSort.IsNull() || !vb::IsNumeric(endSort) ? 0 : vb::CDbl(endSort);
                c[QStringLiteral("FeedEndDateSort")] = healthListDay(end);
                const bool running = healthListText(f("FeedActiveStatus")) == QLatin1String("A");
                // Days are counted only for a feed whose status is not "A" and whose end lies
                // after today: end 45010 with today 45000 gives "10". In all other cases the cell
                // stays empty.
                const QString left = !running && end > today ? QString::number(static_cast<long long>(end - today)) : QString();
                c[QStringLiteral("FeedDaysLeft")] = left;
                c[QStringLiteral("FeedDaysLeftSort")] = daysLeftSort(left);
                c[QStringLiteral("AgeAtTreatmentInDays")] = healthListNumber(f("AgeAtFeedStartInDays"));
                c[QStringLiteral("AgeAtTreatmentInMonths")] = healthListNumber(f("AgeAtFeedStartInMonths"));
                const vb::Variant cost = f("FeedCost");
                // Formatted with the program's currency format held in the global state; a missing
                // cost stays blank rather than showing as zero.
                c[QStringLiteral("Cost")] = cost.IsNull() ? QString() : vb::Format(cost, g->strCurFormat);
                // Without an end date the length runs up to today. From 45000 to 45004 is 5 days,
                // both ends included, and the minimum of one covers a feed that starts after
                // today.
                const double lastDay = end > 0 ? end : today;
                c[QStringLiteral("UseDays")] = QString::number(static_cast<long long>(std::max(1.0, lastDay - start + 1)));
                c[QStringLiteral("FeedActiveStatus")] = healthListText(f("FeedActiveStatus"));
                c[QStringLiteral("FeedCompleteStatus")] = left.isEmpty() ? QStringLiteral("C") : QStringLiteral("I");
                c[QStringLiteral("UseID")] = healthListText(f("FeedID"));
                rows.push_back(std::move(c));
            }
        }
    }
    // Each animal's rows together, by ear tag then start.
    std::stable_sort(rows.begin(), rows.end(), [](const HealthListCells& a, const HealthListCells& b) {
        // The tags are compared without regard to case, so tags that differ only in case fall
        // through to the animal number.
        const int tag = QString::compare(a.value(QStringLiteral("LSEarTagSort")), b.value(QStringLiteral("LSEarTagSort")),
                                         Qt::CaseInsensitive);
        if (tag != 0) return tag < 0;
        // Animals may share a tag or have none; comparing the numbers, as numbers and not as text,
        // keeps their rows from mixing.
        const long long ia = a.value(QStringLiteral("LSIDNo")).toLongLong(), ib = b.value(QStringLiteral("LSIDNo")).toLongLong();
        if (ia != ib) return ia < ib;
        // Text comparison gives date order because the keys are zero-padded to ten digits. On
        // equal starts the stable sort keeps the animal's own feeds before the group shares, as
        // they were added first.
        return a.value(QStringLiteral("FeedStartDateSort")) < b.value(QStringLiteral("FeedStartDateSort"));
    });
    return healthListRecordset(kFeedReportKeys, std::size(kFeedReportKeys), rows, dicDef);
}
