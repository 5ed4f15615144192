// Report columns the query cannot give (a cow's previous-lactation milk
// figures, a client's delivery addresses) filled in after it, and the animal
// count and averages line shown under a report.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The lookup of the field and the assignment both sit inside the try, so a missing field and a
// refused value end the same way and the caller goes on with its next field. Only vb::Error is
// caught; other exceptions pass through.
void WriteQuietly(jet::ado::Recordset& rs, const char* field, const vb::Variant& value)
{
    try {
        rs.Fields(field) = value;
    } catch (const vb::Error&) {
        // A field the report does not carry, or a value it cannot take, keeps what it had.
    }
}

// True when at least one of the given column numbers is in the report, so columns that share
// source fields can be switched on by one test.
bool Has(const std::set<std::int32_t>& present, std::initializer_list<std::int32_t> fields)
{
    return std::any_of(fields.begin(), fields.end(), [&present](std::int32_t f) { return present.count(f) > 0; });
}

// A date of the selection's rows: a date, or a day number (the selection
// gives some of its worked-out dates as numbers).
bool AsDate(const vb::Variant& v, vb::Date& out)
{
    if (vb::IsDate(v)) {
        out = vb::CDate(v);
        return true;
    }
    // Zero and negative numbers count as no date, and text counts only when the date test above
    // accepts it. When False is returned, out keeps its old value, so callers must check the
    // result before using it.
    if (!v.IsString() && vb::IsNumeric(v) && vb::CDbl(v) > 0) {
        out = vb::Date(vb::CDbl(v));
        return true;
    }
    return false;
}

// A sum and the number of values in it.
struct Tally {
    // Both members start at zero, so a tally that a map lookup has just created reads as "no
    // values" and the averages below need no separate test for it.
    double sum = 0;
    long count = 0;
};

} // namespace

// Each work row is looked up in the selection by its animal number, the selection row gives the
// start and end of the lactation, and aniHandling works out the milk figures between them.
// rsSelection may be null, closed or empty; the work rows then keep what they hold. The current
// row of both recordsets is moved.
void CReportingModule::FillPreviousLactation(jet::ado::Recordset& rsWork, jet::ado::Recordset* rsSelection,
                                             CAniHandling& aniHandling) const
{
    // One of these seven columns is enough to start the pass, which then writes the fields of all
    // seven together with their sort fields.
    const bool wanted = std::any_of(m_vntColFormat.begin(), m_vntColFormat.end(), [](const ReportColumnFormat& c) {
        return c.FieldNo == 122 || c.FieldNo == 124 || c.FieldNo == 126 || c.FieldNo == 128 || c.FieldNo == 130
               || c.FieldNo == 132 || c.FieldNo == 134;
    });
    if (!wanted || rsWork.RecordCount() == 0) return;
    auto& pf = *xavora::pf;
    const QString money = xavora::g->strCurFormat;
    const QString twoPlaces = QStringLiteral("###0.00");
    // The order of the tests matters: the pointer is checked before the state and the state before
    // the count, because ADO raises when a closed recordset is asked for its RecordCount.
    const bool selectionRows = rsSelection && rsSelection->State() == jet::ado::adStateOpen
                               && rsSelection->RecordCount() != 0;

    for (rsWork.MoveFirst(); !rsWork.EOF_(); rsWork.MoveNext()) {
        if (!selectionRows) continue;
        const vb::Variant id = rsWork.Fields("LSIDNo").Value();
        // ADO's Find searches forward from the current row, so without this step an animal placed
        // before the last one found would be missed.
        rsSelection->MoveFirst();
        rsSelection->Find(QStringLiteral("XLSIDNo = ") + vb::CStr(id));
        if (rsSelection->EOF_()) continue;
        const vb::Variant type = rsSelection->Fields("XLSIDType").Value();
        const vb::Variant prevCalved = rsSelection->Fields("PrevCalvedDate").Value();
        const vb::Variant prevDry = rsSelection->Fields("PrevDryDate").Value();
        const vb::Variant lastCalved = rsSelection->Fields("LastCalvedDate").Value();
        vb::Date start, dry, calved;
        const bool hasDry = AsDate(prevDry, dry), hasCalved = AsDate(lastCalved, calved);
        // The start date is set inside this condition, so the lines below may rely on it. An
        // animal that is not dairy, has no previous calving date, or has neither a dry date nor a
        // later calving keeps its row as it was.
        if (!pf.IsBovTypeDairy(vb::NzStr(type)) || !AsDate(prevCalved, start) || !(hasDry || hasCalved)) continue;
        // The dry date wins when there is one; otherwise the lactation ends the day before the
        // last calving.
        const vb::Date end = hasDry ? dry : calved - 1.0;

        std::int32_t kg = 0, value = 0, cells = 0;
        float kgDay = 0, lastRec = 0, fat = 0, protein = 0, lactose = 0;
        const std::int32_t lsid = vb::CLng(id);
        aniHandling.GetCowLactationMilkDetails(lsid, vb::NzStr(pf.GetLSField(lsid, QStringLiteral("LSIDType"))),
                                               start, end, &kg, &value, &kgDay, &lastRec, &fat, &protein, &lactose,
                                               &cells);
        // Writes one figure twice: as text in the user's currency format for display, and with a
        // fixed two decimals in the sort field, which therefore does not change with that setting.
        const auto both = [&](const char* shown, const char* sort, double v) {
            WriteQuietly(rsWork, shown, vb::Variant(vb::Format(vb::Variant(v), money)));
            WriteQuietly(rsWork, sort, vb::Variant(vb::Format(vb::Variant(v), twoPlaces)));
        };
        WriteQuietly(rsWork, "PCellC", vb::Variant(cells));
        WriteQuietly(rsWork, "PCellCSort", vb::Variant(cells));
        // Rounding both dates down first drops the time of day, so only calendar days count. With
        // calvings on day 1000 and day 1400 and no dry date, end is 1399 and the result is 399.
        const long days = static_cast<long>(std::floor(end.serial) - std::floor(start.serial));
        WriteQuietly(rsWork, "PDIM", vb::Variant(static_cast<int>(days)));
        WriteQuietly(rsWork, "PDIMSort", vb::Variant(static_cast<int>(days)));
        both("PFatPC", "PFatPCSort", fat);
        both("PKgDay", "PKgDaySort", kgDay);
        // Guards the division by the yield: a value of 1500 over 5000 kg gives 0.30, while a yield
        // of zero writes fixed zeros instead.
        if (kg != 0) {
            both("PPKg", "PPKgSort", double(value) / double(kg));
        } else {
            WriteQuietly(rsWork, "PPKg", vb::Variant("0.00"));
            WriteQuietly(rsWork, "PPKgSort", vb::Variant(0));
        }
        both("PProtPC", "PProtPCSort", protein);
        WriteQuietly(rsWork, "PYield", vb::Variant(kg));
        WriteQuietly(rsWork, "PYieldSort", vb::Variant(kg));
        rsWork.Update();
    }
    rsWork.MoveFirst();
}

// A delivery address is a Customers row whose NAParent holds the client's NAID. For each work row,
// each address column of the report picks its own address and field by number, so the snapshot is
// searched again for every such column.
void CReportingModule::FillDeliveryAddresses(jet::ado::Recordset& rsWork) const
{
    // The two lists run in parallel: position k names the field read here and the ending of the
    // field written below. An entry added, removed or moved in one must be changed in the other,
    // and the 14 in the column arithmetic goes with their length.
    static const char* const kRead[14] = {"NAName",   "NAAdd1",      "NAAdd2",       "NAVillage",    "NATown",
                                          "NACounty", "NAPostCode",  "NAWorkTel",    "NAHomeTel",    "NAMobileTel",
                                          "NAMobileTel2", "NAMobileTel3", "NAFaxTel", "NAEMailADD"};
    static const char* const kWrite[14] = {"NAName",   "NAAdd1",      "NAAdd2",       "NAVillage",    "NATown",
                                           "NACounty", "NAPostCode",  "NAWorkTel",    "NAHomeTel",    "NAMobileTel",
                                           "NAMobileTel2", "NAMobileTel3", "NAFaxTel", "NAEmailAdd"};
    if (rsWork.RecordCount() == 0) return;
    // Sorting by NAID within the parent fixes which address is a client's first, second and so on,
    // since the columns refer to addresses by that position.
    jet::RecordsetPtr addresses = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAParent > 0 ORDER BY NAParent, NAID"), jet::dbOpenSnapshot);
    // Remembers whether there are addresses at all, because MoveFirst on an empty DAO recordset
    // raises.
    const bool any = !addresses->EOF_();
    for (rsWork.MoveFirst(); !rsWork.EOF_(); rsWork.MoveNext()) {
        bool changed = false;
        for (const ReportColumnFormat& col : m_vntColFormat) {
            const std::int32_t f = col.FieldNo;
            if (f < 263 || f > 332 || !any) continue;
            // Columns 263 to 332 are five blocks of 14 fields. Column 280 gives 17 / 14 = 1, so n
            // is 2, and the remainder 3 picks NAVillage: the field written is Del2NAVillage.
            const int n = 1 + (f - 263) / 14;
            const int k = (f - 263) % 14;
            const QString criteria = QStringLiteral("NAParent = ") + vb::CStr(rsWork.Fields("NAID").Value());
            addresses->MoveFirst();
            addresses->FindFirst(criteria);
            // FindFirst reaches address 1, so n - 1 further steps reach address n. A client with
            // two addresses runs into NoMatch when n is 3, and that field is left as it was.
            for (int i = 1; i < n && !addresses->NoMatch(); ++i) addresses->FindNext(criteria);
            if (addresses->NoMatch()) continue;
            // Unlike the milk figures, this is not written through WriteQuietly, so an error
            // raised here reaches the caller.
            rsWork.Fields(QStringLiteral("Del%1%2").arg(n).arg(QLatin1String(kWrite[k]))) =
                addresses->Fields(QString::fromLatin1(kRead[k])).Value();
            changed = true;
        }
        if (changed) rsWork.Update();
    }
    addresses->Close();
    rsWork.MoveFirst();
}

// One pass over the rows gathers the sums and counts, then a second loop over the report's columns
// turns them into text. The result is left on its first row when it has rows.
void CReportingModule::BuildSummaryAndTotals(jet::ado::Recordset& rsResult, QString& strLSSummaryOut,
                                             QString& strTotalLineOut) const
{
    std::set<std::int32_t> present;
    for (const ReportColumnFormat& c : m_vntColFormat) present.insert(c.FieldNo);
    const bool ages = Has(present, {1, 2}), sourceAges = Has(present, {5, 6});

    // Sums and counts by result field.
    std::map<QString, Tally> t;
    // The money sums are kept as Currency, a fixed-point type, so adding many amounts does not
    // gather binary rounding errors.
    vb::Variant purchase = vb::Variant(vb::Currency()), sale = vb::Variant(vb::Currency());
    long purchases = 0, sales = 0;
    long animals = 0;
    vb::Variant previous = vb::Variant(0);
    static const std::pair<std::int32_t, const char*> kCountNonZero[] = {
        {26, "DLWG"}, {32, "DWeight"}, {68, "FWeight"}, {158, "Weight"}};
    static const std::pair<std::int32_t, const char*> kPositive[] = {
        {96, "LRecYield"}, {94, "LRecProtein"}, {88, "LRecCellCount"}, {134, "PYield"},     {126, "PDIM"},
        {130, "PKgDay"},   {122, "PPKg"},       {128, "PFatPC"},       {132, "PProtPC"},    {124, "PCellC"},
        {109, "BullCalves"}, {111, "HeiferCalves"}, {113, "StillBirths"}};

    // The fields each animal's row gives to a sum, in the order they are
    // read, each found once by its name with the tally it adds to: on the
    // first animal's row, where the reads by name began (a missing field
    // raises there as it did).
    enum class Adds { Number, CountNonZero, Positive };
    struct Summed {
        jet::ado::Field field;
        // Points into the map t. A std::map does not move its elements when others are added, so
        // the pointer stays valid while findFields goes on adding names.
        Tally* tally;
        // Number adds to the sum alone, for averages over all animals. CountNonZero also counts
        // values other than zero, negative ones included. Positive leaves out zero and below
        // entirely.
        Adds adds;
    };
    std::vector<Summed> summed;
    // Each stays empty when its column is not in the report, and that emptiness switches off the
    // matching block in the row loop.
    std::optional<jet::ado::Field> fatField, fatYieldField, purchaseField, saleField;
    Tally& fatTally = t[QStringLiteral("LRecFat")];
    const auto findFields = [&] {
        const auto sum = [&](const QString& name, Adds adds) { summed.push_back({rsResult.Fields(name), &t[name], adds}); };
        if (ages) {
            sum(QStringLiteral("AgeInDays"), Adds::Number);
            sum(QStringLiteral("AgeInMonths"), Adds::Number);
        }
        if (sourceAges) {
            sum(QStringLiteral("AgeAtSourceDays"), Adds::Number);
            sum(QStringLiteral("AgeAtSourceMonths"), Adds::Number);
        }
        if (present.count(24)) sum(QStringLiteral("DaysOnFarm"), Adds::Number);
        for (const auto& [f, name] : kCountNonZero)
            if (present.count(f)) sum(QString::fromLatin1(name), Adds::CountNonZero);
        for (const auto& [f, name] : kPositive)
            if (present.count(f)) sum(QString::fromLatin1(name), Adds::Positive);
        if (present.count(92)) {
            fatField.emplace(rsResult.Fields(QStringLiteral("LRecFat")));
            if (present.count(96)) fatYieldField.emplace(rsResult.Fields(QStringLiteral("LRecYield")));
        }
        if (present.count(137)) purchaseField.emplace(rsResult.Fields(QStringLiteral("PurchNet")));
        if (present.count(142)) saleField.emplace(rsResult.Fields(QStringLiteral("SaleNet")));
    };
    const jet::ado::Field idField = rsResult.Fields(QStringLiteral("LSIDNo"));

    for (rsResult.MoveFirst(); !rsResult.EOF_(); rsResult.MoveNext()) {
        const vb::Variant id = idField.Value();
        // Only neighbouring rows of one animal are merged, so the rows must come grouped by
        // LSIDNo: 5, 5, 7 counts two animals, but 5, 7, 5 counts three. The figures are taken from
        // the first row of each group.
        if (id == previous) continue;
        previous = id;
        if (animals++ == 0) findFields();
        for (const Summed& s : summed) {
            const vb::Variant v = s.field.Value();
            if (!vb::IsNumeric(v)) continue;
            const double d = vb::CDbl(v);
            if (s.adds == Adds::Positive && d <= 0) continue;
            s.tally->sum += d;
            if (s.adds == Adds::Positive || (s.adds == Adds::CountNonZero && d != 0)) ++s.tally->count;
        }
        if (fatField) {
            const vb::Variant fat = fatField->Value();
            const vb::Variant yield = fatYieldField ? fatYieldField->Value() : vb::Variant();
            // A fat figure counts only when the same row has a yield above zero, so the fat
            // average needs both column 92 and column 96 in the report.
            if (vb::IsNumeric(fat) && vb::IsNumeric(yield) && vb::CDbl(yield) > 0) {
                fatTally.sum += vb::CDbl(fat);
                ++fatTally.count;
            }
        }
        if (purchaseField) {
            const vb::Variant v = purchaseField->Value();
            if (vb::IsNumeric(v)) {
                purchase = vb::Add(purchase, vb::Variant(vb::CCur(v)));
                ++purchases;
            }
        }
        if (saleField) {
            const vb::Variant v = saleField->Value();
            if (vb::IsNumeric(v)) {
                sale = vb::Add(sale, vb::Variant(vb::CCur(v)));
                ++sales;
            }
        }
    }
    if (rsResult.RecordCount() != 0) rsResult.MoveFirst();

    strLSSummaryOut = QStringLiteral("Total Animals: ") + QString::number(animals);

    const QString weightFormat = m_strLivestockType == kCattle ? QStringLiteral("###0.0") : QStringLiteral("###0.00");
    // Divides by the number of animals, not of values, so an animal without a value pulls the
    // average down: 100, 200 and a blank give 300 / 3 = 100.
    const auto perAnimal = [&](const char* field) -> QString {
        const double sum = t[QString::fromLatin1(field)].sum;
        if (sum == 0 || animals == 0) return QStringLiteral("0");
        return QString::number(vb::CLng(vb::Variant(sum / double(animals))));
    };
    // Divides by the values counted: gains of 1.2, 0 and -0.2 give 1.0 / 2 = 0.5, as the zero is
    // not counted. With no values it gives "0" and does not divide.
    const auto average = [&](const char* field, const QString& format) -> QString {
        const Tally& v = t[QString::fromLatin1(field)];
        if (v.count == 0) return QStringLiteral("0");
        return vb::Format(vb::Variant(v.sum / double(v.count)), format);
    };
    const auto money = [&](const vb::Variant& sum, long count, const QString& format) -> QString {
        if (count == 0) return QStringLiteral("0");
        return vb::Format(vb::Div(sum, vb::Variant(static_cast<int>(count))), format);
    };
    const QString two = QStringLiteral("###0.00"), none = QStringLiteral("###0"), one = QStringLiteral("###0.0");
    const QString& cur = xavora::g->strCurFormat;

    QStringList cells;
    // Each column adds exactly one cell, an empty one when it has no total, so the tabs keep the
    // totals in step with the columns.
    for (const ReportColumnFormat& c : m_vntColFormat) {
        switch (c.FieldNo) {
        case 1: case 3: cells << perAnimal("AgeInDays"); break;
        case 2: cells << perAnimal("AgeInMonths"); break;
        case 5: case 7: cells << perAnimal("AgeAtSourceDays"); break;
        case 6: cells << perAnimal("AgeAtSourceMonths"); break;
        case 24: cells << perAnimal("DaysOnFarm"); break;
        case 26: case 27: cells << average("DLWG", weightFormat); break;
        case 32: case 33: cells << average("DWeight", weightFormat); break;
        case 68: case 69: cells << average("FWeight", weightFormat); break;
        case 158: case 159: cells << average("Weight", weightFormat); break;
        case 96: cells << average("LRecYield", two); break;
        case 92: cells << average("LRecFat", two); break;
        case 94: cells << average("LRecProtein", two); break;
        case 88: cells << average("LRecCellCount", none); break;
        case 134: cells << average("PYield", two); break;
        case 130: cells << average("PKgDay", two); break;
        case 122: cells << average("PPKg", two); break;
        case 128: cells << average("PFatPC", two); break;
        case 132: cells << average("PProtPC", two); break;
        case 126: cells << average("PDIM", none); break;
        case 124: cells << average("PCellC", none); break;
        case 109: cells << average("BullCalves", one); break;
        case 111: cells << average("HeiferCalves", one); break;
        case 113: cells << average("StillBirths", one); break;
        case 137: cells << money(purchase, purchases, cur); break;
        case 142: cells << money(sale, sales, cur); break;
        case 138: cells << money(purchase, purchases, two); break;
        case 143: cells << money(sale, sales, two); break;
        default: cells << QString(); break;
        }
    }
    strTotalLineOut = cells.join(QLatin1Char('\t'));
}
