// The beef performance records: what each bought, fed and sold beef animal
// of a selection cost and made (cost, sales, margin and profit records) and
// its weight gain between two weighings.  Each builder stores the
// selection's query under the name it is given, reads the animals with
// their invoices and the sums of their usages, works the figures out and
// hands them back as a snapshot of a per-computer table made for the call.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Leads the source text of an error leaving a records builder; rethrowPerfError adds the member
// name and a bar to it, so the source reads as a path from the outermost member inwards.
const QString kPerfErrorPrefix = QStringLiteral("<3> CAniReports (UlvAnimals): ");

// Raised again with the class and member before the source.
[[noreturn]] void rethrowPerfError(const vb::Error& e, const char* member)
{
    // Works on a copy, so the number and description stay as raised and just the source grows. An
    // error raised in "perfState" and passed on by GetCostPerfRecords ends in
    // "GetCostPerfRecords|" followed by the source it had before. The builders catch vb::Error
    // alone, so other exception types pass by without this prefix.
    vb::Error out = e;
    out.source = kPerfErrorPrefix + QString::fromLatin1(member) + QLatin1Char('|') + e.source;
    throw out;
}

// Gives the shared program state once it is known to exist with an open database, else raises
// error 91 under the member's name. The builders call it first, as all their later steps use the
// database without testing it again. The reference is to the global object, not to a copy.
Declarations& perfState(const char* member)
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll) vb::Raise(91, QString::fromLatin1(member));
    return *ulvanimals::g;
}

// A name the caller hands in to store the selection under: letters, digits
// and "_" only, so that it can name nothing but a query of its own.
void requirePlainPerfName(const QString& name, const char* member)
{
    // The "+" asks for at least one character, so an empty name is refused with error 5 as well.
    // The check has to come before readPerfAnimals, which deletes any stored query of that name
    // and then puts the name in square brackets into its SQL.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(name).hasMatch())
        vb::Raise(5, QString::fromLatin1(member), QStringLiteral("Invalid query name: ") + name);
}

// Reads a field as a number in which nothing counts as 0: Null, Empty, blank text and text that is
// not numeric all give 0, so "12.5" gives 12.5 and "n/a" gives 0. Values of other types go
// straight to the conversion.
double perfNum(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsString()) {
        const QString t = v.ToString().trimmed();
        if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t))) return 0;
        return vb::CDbl(vb::Variant(t));
    }
    return vb::CDbl(v);
}

// A date field as a day number (0: none, also the engine's empty 1961 date
// of an invoice never dated is a date like any other).
double perfDay(const vb::Variant& v)
{
    // The floor drops the time of day, so 45000.75 becomes day 45000 and differences of two
    // results are whole days. Callers test for "> 0" to tell a date from none, so 0 must stay the
    // answer for Null, blank and unreadable text.
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsString()) {
        const QString t = v.ToString().trimmed();
        if (t.isEmpty() || !vb::IsDate(vb::Variant(t))) return 0;
        return std::floor(vb::CDate(vb::Variant(t)).serial);
    }
    return std::floor(vb::CDate(v).serial);
}

// The short date people read; a day of 0 or less gives empty text. With the day first and a
// two-digit year it does not sort by date, which is why the records carry a perfDayKey beside it.
QString perfShortDate(double day)
{
    return day > 0 ? vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")) : QString();
}

// "A" and the day number right-aligned in 10 digits with zeros.
QString perfDayKey(double day) { return QStringLiteral("A") + vb::Format(vb::Variant(day), QStringLiteral("0000000000")); }

// "A", the ear tag right-aligned in 14 blanks taken as characters 1-8,
// 10-14 and 9, the first three characters of the type, a blank and "Z".
QString perfEarTagKey(const QString& tag, const QString& type)
{
    // A longer tag keeps its last 14 characters, a shorter one is padded on the left so that tags
    // line up at their ends. "UK123456700123" of type "BS" gives "A", "UK123456", "00123", "7",
    // "BS", " Z", joined as "AUK123456001237BS Z": the ninth character sorts after the five that
    // follow it.
    const QString r = tag.size() >= 14 ? tag.right(14) : QString(14 - tag.size(), QLatin1Char(' ')) + tag;
    const QStringView v(r);
    QString key;
    key.reserve(1 + 14 + 3 + 2);
    key.append(QLatin1Char('A')).append(v.mid(0, 8)).append(v.mid(9, 5)).append(v.mid(8, 1));
    key.append(QStringView(type).left(3)).append(QLatin1String(" Z"));
    return key;
}

// "A" followed by the value right-aligned in 10 characters.
QString perfRightKey(const QString& text) { return QStringLiteral("A") + vb::Right(vb::Space(10) + text, 10); }

// Days in a month for turning ages into months. A setting of 0 or less falls back to 30.4, so the
// divisions by it in the builders cannot be by zero.
double perfMonthsFactor(const Declarations& g) { return g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4; }

// The texts of one kind for the records of a call, each value's made once:
// the records repeat few values (days, ages, weights, round amounts) over
// many animals, and the same value always gives the same text.
class PerfTexts {
public:
    using Make = QString (*)(double, const QString&);
    // The function and pattern are fixed for the object's life, because the store is keyed by the
    // number alone: one object must not serve two patterns.
    PerfTexts(Make make, QString pattern) : m_make(make), m_pattern(std::move(pattern)) {}
    // The returned reference points into the map. Elements of an unordered_map stay where they are
    // when it grows, so several results may be used in one expression, as the row lists do; they
    // end with the PerfTexts object.
    const QString& operator()(double v)
    {
        // The key is the bit pattern, not the number, so the lookup is an exact match and even a
        // NaN would be found again. 0.0 and -0.0 differ in their bits and merely get an entry
        // each. The memcpy is the well-defined way to read a double's bits.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        auto it = m_texts.find(bits);
        if (it == m_texts.end()) it = m_texts.emplace(bits, m_make(v, m_pattern)).first;
        return it->second;
    }

private:
    // A plain function pointer, so a lambda given here may not capture anything; what it needs has
    // to come through the value and the pattern.
    Make m_make;
    QString m_pattern;
    std::unordered_map<std::uint64_t, QString> m_texts;
};

// Has the signature PerfTexts::Make asks for, so that one function serves all the number pictures
// and just the pattern differs.
QString perfPicture(double v, const QString& pattern) { return vb::Format(vb::Variant(v), pattern); }

// The texts the records make: money, the day keys and short dates, weights
// to one and two places, whole numbers and plain amounts.
struct PerfFormats {
    // Built anew in each builder call, so a changed currency format is picked up by the next call
    // and the stored texts go when the call ends. An empty currency format falls back to
    // "#,##0.00". The two date makers take no notice of the pattern, hence the empty one.
    explicit PerfFormats(const Declarations& g)
        : money(perfPicture, g.strCurFormat.isEmpty() ? QStringLiteral("#,##0.00") : g.strCurFormat),
          dayKey([](double v, const QString&) { return perfDayKey(v); }, QString()),
          shortDate([](double v, const QString&) { return perfShortDate(v); }, QString()),
          kg1(perfPicture, QStringLiteral("#0.0")), kg2(perfPicture, QStringLiteral("#0.00")),
          whole(perfPicture, QStringLiteral("0")), plain2(perfPicture, QStringLiteral("###0.00"))
    {
    }
    PerfTexts money, dayKey, shortDate, kg1, kg2, whole, plain2;
};

// One beef animal of the selection as the performance records read it: the
// selection's columns, the animal's own and its invoices', and its usages'
// sums.
struct PerfAnimal {
    // Zero stands for "none" in the numbers, days and invoice numbers below, and the builders test
    // for it before they divide or subtract.
    std::int32_t id = 0;
    // dlwg is kept as the text the selection returns: the profit records show it as it stands,
    // while the cost records turn it into a number first.
    QString type, tag, mgt, breed, sex, sourceName, destName, saleBatch, grade, dlwg;
    // Day numbers. purchDate and saleDate come from the invoices, onDay and offDay from the
    // selection's on-farm and off-farm dates, so the two pairs can differ for the same animal.
    double dob = 0, purchDate = 0, saleDate = 0, onDay = 0, offDay = 0;
    // purchNet and saleNet are the invoices' net amounts; selPurchNet is the selection's own
    // PurchNet column, which the cost records use as the price. The sales, margin and profit
    // records use purchNet.
    double purchNet = 0, saleNet = 0, selPurchNet = 0;
    double firstW = 0, firstWDay = 0, lastW = 0, lastWDay = 0, deadW = 0, saleLiveW = 0;
    double feed = 0, other = 0, claims = 0, premium = 0;
    std::int32_t purchInv = 0, saleInv = 0, sourceNAID = 0, destNAID = 0;
};

// A field of the recordset found by its name once for all its rows, or
// none when the selection does not return it.
const jet::Field* perfFieldOf(jet::Recordset& rs, const char* name)
{
    // The pointer belongs to the recordset and must not outlive it. It is looked up once and its
    // Value() read again after each MoveNext, which then gives the current row's value. Null means
    // the selection has no such column.
    const QString n = QString::fromLatin1(name);
    return rs.Fields().Contains(n) ? &rs.Fields(n) : nullptr;
}

// A column the selection lacks reads as empty text here, just as a Null value does, so
// readPerfAnimals needs no test of its own for each optional column.
QString perfFieldText(const jet::Field* f) { return f ? vb::NzStr(f->Value()) : QString(); }

// A missing column gives an Empty variant, which perfNum and perfDay both turn into 0.
vb::Variant perfField(const jet::Field* f) { return f ? f->Value() : vb::Variant(); }

void dropPerfTable(Declarations& g, const QString& strTable)
{
    // The existence test lets callers drop without knowing whether an earlier run left a table
    // behind; otherwise the DROP would fail on a first run.
    if (g.DBDll->TableExists(strTable)) g.DBDll->Execute(QStringLiteral("DROP TABLE [") + strTable + QLatin1Char(']'));
}

// Stores the selection's query under strQuery (an older one deleted first)
// and reads its beef animals that are not marked deleted, in the order
// read, with their invoices and usage sums.  The selection is worked out
// once: its rows are read with their animals, and its animal numbers (its
// first column, every row) go into the table strSelTable (made afresh),
// which the group-feed costs read.
std::vector<PerfAnimal> readPerfAnimals(Declarations& g, const QString& strQuery, clsAniSelectSQL& sel,
                                        const QString& strSelTable)
{
    // The old query has to go before one of the same name can be created. sel.sql() is taken at
    // this point, so a caller must have set its dates, source and destination in the selection
    // beforehand; later changes would not reach these records. The stored query is left in place
    // afterwards.
    ulvanimals::DAO_ADO->DBDeleteTempQuery(strQuery);
    const jet::QueryDefPtr qd = g.DBDll->CreateQueryDef(strQuery, sel.sql());
    const QString q = QLatin1Char('[') + strQuery + QLatin1Char(']');

    // Of the selection's columns only its first (the animal numbers) and
    // those the records read are asked for: the engine then works out no
    // other column of the selection for its rows.
    static const char* const kRead[] = {"XLSIDNo", "BrdOfficial", "SourceName", "DestName", "DLWG",
                                        "PurchInvID", "SaleInvID", "PurchNet", "DateOnFarmSort", "DateOffFarmSort",
                                        "FirstLWeight", "FirstLWeightDate", "LWeight", "LWeightDate", "DWeight",
                                        "SLWeight", "SourceNAID", "DestNAID"};
    QStringList selCols;
    const std::vector<jet::ColumnDef> qcols = qd ? qd->Columns() : std::vector<jet::ColumnDef>{};
    // The first column is taken whatever its name, because the selection table is filled from
    // column 0 below. The others are matched without regard to case. A column added to PerfAnimal
    // from the selection must also be named in kRead, else perfFieldOf finds nothing and the value
    // stays empty or 0.
    for (std::size_t i = 0; i < qcols.size(); ++i) {
        const QString& n = qcols[i].name;
        const bool read = i == 0 || std::any_of(std::begin(kRead), std::end(kRead), [&](const char* r) {
                              return n.compare(QLatin1String(r), Qt::CaseInsensitive) == 0;
                          });
        if (read) selCols << QStringLiteral("AQ.[") + n + QLatin1Char(']');
    }
    // With no column list to go by, all the selection's columns are asked for. The animal number
    // is then still first, so the steps that use Fields(0) hold in both cases.
    if (selCols.isEmpty()) selCols << QStringLiteral("AQ.*");

    // Beef and deletion are worked out as the flag PBeefKept and not put in a WHERE, as the
    // animals it rules out must still reach the selection table. The LEFT JOINs keep animals
    // without a purchase or sale invoice. The "P" in front of the aliases keeps them apart from
    // the selection's own columns, such as PPurchNet beside PurchNet.
    const QString main = QStringLiteral(
        "SELECT %2, Livestock.LSIDType AS PLSIDType, Livestock.LSEarTag AS PLSEarTag, Livestock.LSMgtCode AS PLSMgtCode, "
        "Livestock.LSSex AS PLSSex, Livestock.LSDOB AS PLSDOB, InvP.InvDate AS PPurchDate, InvP.InvNet AS PPurchNet, "
        "InvS.InvDate AS PSaleDate, InvS.InvNet AS PSaleNet, InvS.InvBatchNo AS PSaleBatch, "
        "IIf(Livestock.LSIDType LIKE 'B*' AND Nz(Livestock.LSDeleteInd, '') <> 'D', 1, 0) AS PBeefKept "
        "FROM ((%1 AS AQ INNER JOIN Livestock ON Livestock.LSIDNo = AQ.XLSIDNo) "
        "LEFT JOIN Invoice AS InvP ON InvP.InvID = AQ.PurchInvID) "
        "LEFT JOIN Invoice AS InvS ON InvS.InvID = AQ.SaleInvID").arg(q, selCols.join(QStringLiteral(", ")));
    auto rs = g.DBDll->OpenRecordset(main, jet::dbOpenSnapshot);

    // The selection's animal numbers.
    dropPerfTable(g, strSelTable);
    // The table's one column takes over the name of the selection's first column, so a reader can
    // use the same name for either.
    const QString idColumn = rs->Fields(0).Name();
    // Counted because the rows are read twice: the count tells below whether there is a first row
    // to go back to.
    long rows = 0;
    g.DBDll->Execute(QStringLiteral("CREATE TABLE [") + strSelTable + QStringLiteral("] ([") + idColumn +
                     QStringLiteral("] LONG)"));
    {
        jet::TableInserter ins(g.DBDll, strSelTable, QStringList{idColumn});
        for (; !rs->EOF_(); rs->MoveNext()) {
            ++rows;
            const vb::Variant id = rs->Fields(0).Value();
            // A row without an animal number is still written, as a Null, so the table keeps one
            // row for each row read here.
            if (id.IsNull() || id.IsEmpty()) ins.SetNull(0);
            else ins.Set(0, id);
            ins.Insert();
        }
        ins.Commit();
    }

    // The usages of the animals: own feed and other costs (stocked items at
    // their average value, "ZR" items counting against), sale claims and
    // premiums, and the grade of the last dead weight.  A usage without a
    // value or average value adds nothing to any sum and only a dead
    // weighing gives a grade: the others are left out before the sums.
    // The usages are read in one pass over the table, summed for every
    // animal (the grouping on a worked-out number leaves the index by animal
    // unused, which would fetch each usage apart), and looked up for the
    // selection's animals only.
    const QString value = QStringLiteral("IIf(Deadstock.DSStkFlag, Usage.UseAvValue, Usage.UseValue)");
    // A 'ZG' item of value 50 adds 50 to SFeed and nothing to SOther; a 'ZR' item of 20 adds -20
    // to SOther. A usage with no Deadstock row has a Null type, which Nz turns into '', so it
    // counts under SOther, and its Null stock flag makes IIf choose UseValue. SClaims and SPremium
    // use UseValue whether the item is stocked or not.
    const QString sums = QStringLiteral(
        "SELECT Usage.UseLSID + 0 AS UseLSID, "
        "Sum(IIf(Usage.UseType = 'U' AND Deadstock.DSIDType = 'ZG', %1, 0)) AS SFeed, "
        "Sum(IIf(Usage.UseType = 'U' AND Nz(Deadstock.DSIDType, '') <> 'ZG', "
        "IIf(Deadstock.DSIDType = 'ZR', -1, 1) * %1, 0)) AS SOther, "
        "Sum(IIf(Usage.UseType = 'S' AND Usage.UseSubType IN ('1', '2', 'B', 'S', 'H'), Usage.UseValue, 0)) AS SClaims, "
        "Sum(IIf(Usage.UseType = 'S' AND Usage.UseSubType IN ('D', 'E'), Usage.UseValue, 0)) AS SPremium, "
        "Max(IIf(Usage.UseType = 'U' AND Usage.UseSubType = 'D', Usage.UseBatchNo, '')) AS SGrade "
        "FROM Usage LEFT JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID "
        "WHERE Usage.UseValue <> 0 OR Usage.UseAvValue <> 0 OR Usage.UseSubType = 'D' "
        "GROUP BY Usage.UseLSID + 0").arg(value);
    struct Sums { double feed = 0, other = 0, claims = 0, premium = 0; QString grade; };
    // Holds the sums of all animals with usages, not just the selected ones; the find by animal
    // number further down picks out those needed.
    std::map<std::int32_t, Sums> usage;
    {
        auto us = g.DBDll->OpenRecordset(sums, jet::dbOpenSnapshot);
        for (; !us->EOF_(); us->MoveNext()) {
            Sums s{perfNum(us->Fields(QStringLiteral("SFeed")).Value()), perfNum(us->Fields(QStringLiteral("SOther")).Value()),
                   perfNum(us->Fields(QStringLiteral("SClaims")).Value()),
                   perfNum(us->Fields(QStringLiteral("SPremium")).Value()),
                   vb::NzStr(us->Fields(QStringLiteral("SGrade")).Value())};
            const vb::Variant lsid = us->Fields(QStringLiteral("UseLSID")).Value();
            // Usages tied to no animal form a group with a Null number. Without this skip NzLng
            // would file their sums under animal 0.
            if (lsid.IsNull() || lsid.IsEmpty()) continue;
            usage[vb::NzLng(lsid)] = s;
        }
    }

    // The fields read, found once.
    const jet::Field* const fPBeefKept = &rs->Fields(QStringLiteral("PBeefKept"));
    // This column and PBeefKept are fetched directly, as the query above names both and no record
    // can be made without them. The fields after them go through perfFieldOf, since a selection
    // need not return all of those columns.
    const jet::Field* const fXLSIDNo = &rs->Fields(QStringLiteral("XLSIDNo"));
    const jet::Field* const fPLSIDType = perfFieldOf(*rs, "PLSIDType");
    const jet::Field* const fPLSEarTag = perfFieldOf(*rs, "PLSEarTag");
    const jet::Field* const fPLSMgtCode = perfFieldOf(*rs, "PLSMgtCode");
    const jet::Field* const fBrdOfficial = perfFieldOf(*rs, "BrdOfficial");
    const jet::Field* const fPLSSex = perfFieldOf(*rs, "PLSSex");
    const jet::Field* const fSourceName = perfFieldOf(*rs, "SourceName");
    const jet::Field* const fDestName = perfFieldOf(*rs, "DestName");
    const jet::Field* const fPSaleBatch = perfFieldOf(*rs, "PSaleBatch");
    const jet::Field* const fDLWG = perfFieldOf(*rs, "DLWG");
    const jet::Field* const fPLSDOB = perfFieldOf(*rs, "PLSDOB");
    const jet::Field* const fPurchInvID = perfFieldOf(*rs, "PurchInvID");
    const jet::Field* const fSaleInvID = perfFieldOf(*rs, "SaleInvID");
    const jet::Field* const fPPurchDate = perfFieldOf(*rs, "PPurchDate");
    const jet::Field* const fPSaleDate = perfFieldOf(*rs, "PSaleDate");
    const jet::Field* const fPPurchNet = perfFieldOf(*rs, "PPurchNet");
    const jet::Field* const fPSaleNet = perfFieldOf(*rs, "PSaleNet");
    const jet::Field* const fPurchNet = perfFieldOf(*rs, "PurchNet");
    const jet::Field* const fDateOnFarmSort = perfFieldOf(*rs, "DateOnFarmSort");
    const jet::Field* const fDateOffFarmSort = perfFieldOf(*rs, "DateOffFarmSort");
    const jet::Field* const fFirstLWeight = perfFieldOf(*rs, "FirstLWeight");
    const jet::Field* const fFirstLWeightDate = perfFieldOf(*rs, "FirstLWeightDate");
    const jet::Field* const fLWeight = perfFieldOf(*rs, "LWeight");
    const jet::Field* const fLWeightDate = perfFieldOf(*rs, "LWeightDate");
    const jet::Field* const fDWeight = perfFieldOf(*rs, "DWeight");
    const jet::Field* const fSLWeight = perfFieldOf(*rs, "SLWeight");
    const jet::Field* const fSourceNAID = perfFieldOf(*rs, "SourceNAID");
    const jet::Field* const fDestNAID = perfFieldOf(*rs, "DestNAID");
    std::vector<PerfAnimal> out;
    // A selection may return an animal in more than one row; the first row read wins and later
    // ones are passed over. Otherwise its costs and sales would appear twice in the records.
    std::map<std::int32_t, bool> seen;
    // The first pass left the recordset at its end. Moving to the first row of an empty recordset
    // is an error in DAO, so this is done just when rows were counted.
    if (rows > 0) rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Must come before the duplicate test, so that a row ruled out here does not mark its
        // animal as seen.
        if (vb::NzLng(fPBeefKept->Value()) != 1) continue;
        PerfAnimal a;
        a.id = vb::NzLng(fXLSIDNo->Value());
        // Looking up a number not met before adds it as false, so the test is false the first time
        // and true from then on.
        if (seen[a.id]) continue;
        seen[a.id] = true;
        a.type = perfFieldText(fPLSIDType);
        a.tag = perfFieldText(fPLSEarTag);
        a.mgt = perfFieldText(fPLSMgtCode);
        a.breed = perfFieldText(fBrdOfficial);
        a.sex = perfFieldText(fPLSSex);
        a.sourceName = perfFieldText(fSourceName);
        a.destName = perfFieldText(fDestName).trimmed();
        a.saleBatch = perfFieldText(fPSaleBatch);
        a.dlwg = perfFieldText(fDLWG);
        a.dob = perfDay(perfField(fPLSDOB));
        a.purchInv = vb::NzLng(perfField(fPurchInvID));
        a.saleInv = vb::NzLng(perfField(fSaleInvID));
        // Without an invoice number the joined invoice columns mean nothing, so the date and,
        // below, the net amount are set to 0. The builders can then test a single value.
        a.purchDate = a.purchInv ? perfDay(perfField(fPPurchDate)) : 0;
        a.saleDate = a.saleInv ? perfDay(perfField(fPSaleDate)) : 0;
        a.purchNet = a.purchInv ? perfNum(perfField(fPPurchNet)) : 0;
        a.saleNet = a.saleInv ? perfNum(perfField(fPSaleNet)) : 0;
        a.selPurchNet = perfNum(perfField(fPurchNet));
        // The two farm dates are read as plain numbers, not through perfDay: the columns are
        // expected to hold day numbers, and text that is not numeric gives 0, which counts as no
        // date.
        a.onDay = perfNum(perfField(fDateOnFarmSort));
        a.offDay = perfNum(perfField(fDateOffFarmSort));
        a.firstW = perfNum(perfField(fFirstLWeight));
        a.firstWDay = perfDay(perfField(fFirstLWeightDate));
        a.lastW = perfNum(perfField(fLWeight));
        a.lastWDay = perfDay(perfField(fLWeightDate));
        a.deadW = perfNum(perfField(fDWeight));
        a.saleLiveW = perfNum(perfField(fSLWeight));
        a.sourceNAID = vb::NzLng(perfField(fSourceNAID));
        // Goes through perfNum so that blank or non-numeric text from the selection counts as
        // destination 0 and raises nothing.
        a.destNAID = static_cast<std::int32_t>(perfNum(perfField(fDestNAID)));
        // An animal with no usage that counts is absent from the map and keeps the zeros and the
        // empty grade it was created with.
        const auto u = usage.find(a.id);
        if (u != usage.end()) {
            a.feed = u->second.feed;
            a.other = u->second.other;
            a.claims = u->second.claims;
            a.premium = u->second.premium;
            a.grade = u->second.grade;
        }
        out.push_back(std::move(a));
    }
    return out;
}

// One column of a records table: its name and Jet type.
struct PerfColumn {
    // Plain pointers that own nothing. The lists are made from string literals, which last as long
    // as the program.
    const char* name;
    const char* type;
};

// The field of a records column: its type and size from the column's Jet
// type ("LONG", "DATETIME", "TEXT(n)").
jet::ColumnDef perfFieldDef(const PerfColumn& c)
{
    // For "TEXT(30)" the bracket is at 4, so the type name is "TEXT" and the size is the 8 - 4 - 2
    // = 2 characters from place 5, "30". A type without brackets, such as "LONG", keeps the size
    // ColumnDef starts with. This lets rows served without a table have the same field types as
    // the table would.
    jet::ColumnDef d;
    d.name = QString::fromLatin1(c.name);
    const QString type = QString::fromLatin1(c.type);
    const qsizetype open = type.indexOf(QLatin1Char('('));
    d.type = jet::JetTypeFromName(open < 0 ? type : type.left(open));
    if (open >= 0) d.size = type.mid(open + 1, type.size() - open - 2).toInt();
    return d;
}

// Makes the records table strTable afresh of the columns given (and a row
// number, PerfRowNo, with withRowNumber) and writes into it the values of
// each row at the places take names.
void writePerfTable(Declarations& g, const QString& strTable, const std::vector<const PerfColumn*>& cols,
                    const std::vector<std::vector<vb::Variant>>& rows, const std::vector<int>& take, bool withRowNumber)
{
    // cols and take run side by side: take[i] is the place in a row whose value goes into cols[i].
    // A table may therefore hold a few columns of wide rows without the rows being rebuilt.
    dropPerfTable(g, strTable);
    QStringList defs, names;
    for (const PerfColumn* c : cols) {
        defs << QStringLiteral("[%1] %2").arg(QString::fromLatin1(c->name), QString::fromLatin1(c->type));
        names << QString::fromLatin1(c->name);
    }
    // The row number is added after the named columns, so its place in the inserter is n, the
    // number of columns taken. It must stay last for the Set call below to hit it.
    if (withRowNumber) {
        defs << QStringLiteral("[PerfRowNo] LONG");
        names << QStringLiteral("PerfRowNo");
    }
    g.DBDll->Execute(QStringLiteral("CREATE TABLE [") + strTable + QStringLiteral("] (") + defs.join(QStringLiteral(", ")) +
                     QLatin1Char(')'));
    jet::TableInserter ins(g.DBDll, strTable, names);
    const int n = int(take.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<vb::Variant>& row = rows[r];
        for (int i = 0; i < n; ++i) {
            const std::size_t k = std::size_t(take[std::size_t(i)]);
            // A row shorter than the column list is allowed: the places it lacks are written as
            // Null, as are Null and Empty values, such as the birth date of an animal that has
            // none.
            if (k >= row.size() || row[k].IsNull() || row[k].IsEmpty()) ins.SetNull(i);
            else ins.Set(i, row[k]);
        }
        // The row's index in the vector, counted from 0. perfRecordset uses it to find the row
        // again, so the vector must not be reordered between writing the table and reading the
        // numbers back.
        if (withRowNumber) ins.Set(n, vb::Variant(std::int32_t(r)));
        ins.Insert();
    }
    ins.Commit();
}

// The keys of a clause that is only an ORDER BY over the records' columns
// (each named plainly or in brackets, ASC or DESC); false for any other.
bool perfOrderOnly(const QString& clause, const std::vector<PerfColumn>& cols, std::vector<jet::RowOrder>& order)
{
    // Anchored at both ends, so a clause that starts with WHERE does not match. " ORDER BY
    // LSEarTagSort, LSIDNo" over the cost columns gives the keys 4 and 0, both ascending.
    static const QRegularExpression head(QStringLiteral("^\\s*ORDER\\s+BY\\s+(.+?)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression key(QStringLiteral("^\\s*(?:\\[([A-Za-z0-9_]+)\\]|([A-Za-z0-9_]+))(?:\\s+(ASC|DESC))?\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(clause);
    if (!m.hasMatch()) return false;
    // Keys are added as they are read, so after a false answer the list may be partly filled and
    // must not be used.
    order.clear();
    // An expression or a function call fails the key pattern, even when a comma inside it splits
    // it in two, and sends the whole clause to the engine instead.
    for (const QString& item : m.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch k = key.match(item);
        if (!k.hasMatch()) return false;
        const QString name = k.captured(1).isEmpty() ? k.captured(2) : k.captured(1);
        const auto c = std::find_if(cols.begin(), cols.end(), [&](const PerfColumn& col) {
            return name.compare(QLatin1String(col.name), Qt::CaseInsensitive) == 0;
        });
        if (c == cols.end()) return false;
        // Each key is the column's place in cols with a flag for descending. With no ASC or DESC
        // the capture is empty and so differs from "DESC", which gives ascending.
        order.push_back({int(c - cols.begin()), k.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    return !order.empty();
}

// The records of rows: strSelect reads this computer's records table
// strTable (an older one dropped first).  Where it reads every column
// ("SELECT * FROM [table]" and a clause), only the columns its clause names
// (its range and order) are written to the table, with each row's number:
// the clause picks and orders the rows' numbers, and the records are the
// rows themselves in that order (rows of equal keys as given), each value
// as the table's field holds it; a clause that only orders them needs no
// table at all.  The table is dropped again unless blnKeepTable, which
// writes it whole and reads strSelect over it.
jet::RecordsetPtr perfRecordset(Declarations& g, const QString& strTable, const std::vector<PerfColumn>& cols,
                                std::vector<std::vector<vb::Variant>> rows, const QString& strSelect,
                                bool blnKeepTable = false)
{
    // The match is on this exact text, capitals and spacing included. A caller that writes its
    // SELECT in another way still gets its records, but by the route that writes the whole table.
    const QString whole = QStringLiteral("SELECT * FROM [") + strTable + QLatin1Char(']');
    try {
        if (blnKeepTable || !strSelect.startsWith(whole)) {
            std::vector<const PerfColumn*> all;
            std::vector<int> take;
            for (const PerfColumn& c : cols) {
                take.push_back(int(all.size()));
                all.push_back(&c);
            }
            writePerfTable(g, strTable, all, rows, take, false);
            auto rs = g.DBDll->OpenRecordset(strSelect, jet::dbOpenSnapshot);
            // The snapshot is opened before the table is dropped. In the other order there would
            // be nothing left for strSelect to read.
            if (!blnKeepTable) dropPerfTable(g, strTable);
            return rs;
        }
        const QString clause = strSelect.mid(whole.size());
        std::vector<jet::ColumnDef> fields;
        for (const PerfColumn& c : cols) fields.push_back(perfFieldDef(c));
        // A clause that only orders the records by their columns is worked
        // by the engine on the rows themselves.
        std::vector<jet::RowOrder> order;
        // The usual case when no range was given. The drop just clears away a table left by an
        // earlier run, as nothing is written here.
        if (perfOrderOnly(clause, cols, order)) {
            dropPerfTable(g, strTable);
            return g.DBDll->OpenSnapshotOfRows(strSelect, fields, rows, order);
        }
        std::vector<const PerfColumn*> named;
        std::vector<int> take;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            // The look-around on both sides matches whole names: "XProfit" in a clause does not
            // bring in "Profit", nor "LSEarTagSort" the column "LSEarTag". A column missed here
            // would be unknown to the engine when the clause runs, whereas one matched needlessly
            // costs nothing but space.
            const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9_])") + QString::fromLatin1(cols[i].name) +
                                              QStringLiteral("(?![A-Za-z0-9_])"),
                                          QRegularExpression::CaseInsensitiveOption);
            if (!word.match(clause).hasMatch()) continue;
            named.push_back(&cols[i]);
            take.push_back(int(i));
        }
        writePerfTable(g, strTable, named, rows, take, true);
        static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
        // The row number becomes the last sort key, so rows equal in all other keys keep the order
        // they were given in. It is put on the end of the text, so an ORDER BY has to be the last
        // part of the clause. Without one, the row number is the whole order.
        const QString numbers = QStringLiteral("SELECT [PerfRowNo] FROM [") + strTable + QLatin1Char(']') + clause +
                                (orderBy.match(clause).hasMatch() ? QStringLiteral(", [PerfRowNo]")
                                                                  : QStringLiteral(" ORDER BY [PerfRowNo]"));
        std::vector<std::vector<vb::Variant>> ordered;
        {
            auto rs = g.DBDll->OpenRecordset(numbers, jet::dbOpenSnapshot);
            const jet::Field& f = rs->Fields(0L);
            // Rows are moved out, not copied, so each number may come back once at most. That
            // holds as the clause picks and orders rows of one table and joins nothing to it. The
            // field reference is taken once and follows the current row.
            for (; !rs->EOF_(); rs->MoveNext()) ordered.push_back(std::move(rows[std::size_t(vb::NzLng(f.Value()))]));
        }
        dropPerfTable(g, strTable);
        return g.DBDll->OpenSnapshotOfRows(strSelect, fields, ordered);
    } catch (...) {
        // The table goes whatever kind of exception is under way, so that a failed call leaves
        // none behind, and the same exception is then passed on unchanged to the builder.
        if (g.DBDll->TableExists(strTable))
            g.DBDll->Execute(QStringLiteral("DROP TABLE [") + strTable + QLatin1Char(']'));
        throw;
    }
}

// A variant bound given: neither missing nor empty text.
bool perfHasDate(const vb::Variant& v)
{
    // Tells just whether a bound was given, not whether it can be read as a date; that is left to
    // the conversion that follows.
    return !(v.IsEmpty() || v.IsNull() || (v.IsString() && v.ToString().trimmed().isEmpty()));
}

// The selection takes its farm dates as text, here with a four-digit year so that the century is
// never in doubt.
QString perfDateText(const vb::Variant& v) { return vb::Format(vb::Variant(vb::CDate(v)), QStringLiteral("dd/mm/yyyy")); }

// The invoice-date bounds of the sales and margin records: "E" or "S" the
// sale invoice's date, "P" the purchase invoice's; a missing date counts as
// 01/01/1900 against the first bound and 31/12/2030 against the last.
bool perfInDateWindow(const PerfAnimal& a, const QString& strDateType, const vb::Variant& from, const vb::Variant& to)
{
    // Both bounds are inclusive, and their time of day is dropped. Any other date type lets the
    // animal through without looking at the bounds.
    double day = 0;
    bool useSale = strDateType == QLatin1String("E") || strDateType == QLatin1String("S");
    if (useSale) day = a.saleDate;
    else if (strDateType == QLatin1String("P")) day = a.purchDate;
    else return true;
    if (perfHasDate(from)) {
        const double d = day > 0 ? day : vb::DateSerial(1900, 1, 1).serial;
        if (d < std::floor(vb::CDate(from).serial)) return false;
    }
    if (perfHasDate(to)) {
        const double d = day > 0 ? day : vb::DateSerial(2030, 12, 31).serial;
        if (d > std::floor(vb::CDate(to).serial)) return false;
    }
    return true;
}

// The range condition on a field of the records table, or nothing.
void perfAddRange(const QString& strRange, QString& sql, const char* field, bool blnFirst)
{
    // A blank range leaves the SQL as it was. Otherwise the condition is added to the text in
    // place; blnFirst has to be true as long as the SQL has no WHERE yet, which the callers keep
    // track of. A range that cannot be understood raises error 5, so the records are not shown
    // unfiltered.
    if (strRange.trimmed().isEmpty()) return;
    if (!ulvanimals::DAO_ADO->AddRangeToQueryNew(false, strRange, &sql, QString::fromLatin1(field), blnFirst))
        vb::Raise(5, QStringLiteral("AddRangeToQueryNew"), QStringLiteral("Invalid range: ") + strRange);
}

} // namespace

// Lists the costs of all beef animals in the selection, sold or not. The source and farm dates
// narrow the selection itself, while the cost range is applied to the finished records.
jet::RecordsetPtr CAniReports::GetCostPerfRecords(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                                  const QString& strCostRangeIn, const vb::Variant& vntDOFFromIn,
                                                  const vb::Variant& vntDOFToIn, std::int32_t lngSourceNAIDIn)
{
    try {
        Declarations& g = perfState("GetCostPerfRecords");
        requirePlainPerfName(strTempQueryNameIn, "GetCostPerfRecords");
        // The criteria are set in the caller's own selection object and stay there after the call.
        // They are set just when given, so what the caller chose before otherwise stands, and they
        // must be in place before readPerfAnimals takes the SQL.
        if (lngSourceNAIDIn > 0) clsAniSelectIn.Selection->SourceID = lngSourceNAIDIn;
        if (perfHasDate(vntDOFFromIn)) clsAniSelectIn.Selection->DateOnFarmFrom = perfDateText(vntDOFFromIn);
        if (perfHasDate(vntDOFToIn)) clsAniSelectIn.Selection->DateOnFarmTo(perfDateText(vntDOFToIn));
        // PerfSelectionTable drops the last selection's table and settles the name;
        // readPerfAnimals then fills the table. It is left in being after this call, unlike the
        // records table.
        const std::vector<PerfAnimal> animals =
            readPerfAnimals(g, strTempQueryNameIn, clsAniSelectIn, PerfSelectionTable(strTempQueryNameIn));
        PerfFormats fmt(g);
        const double months = perfMonthsFactor(g);
        const double today = std::floor(g.g_dtmToday.serial);
        std::vector<std::vector<vb::Variant>> rows;
        for (const PerfAnimal& a : animals) {
            // A price of 400 with 150 feed and 50 other costs gives a total of 600. At a first
            // weight of 250 and a last weight of 500 that is 1.60 per kg bought and 1.20 per kg
            // now. A missing weight gives 0, not a division by zero.
            const double price = a.selPurchNet;
            const double total = price + a.feed + a.other;
            // An animal without a sale date is aged up to today, so its SaleDate column holds
            // today's date. Born on day 44000 with today at 45000 it is 1000 days old, which at
            // 30.4 days a month is 32 whole months.
            const double sale = a.saleDate > 0 ? a.saleDate : today;
            const double age = a.dob > 0 ? sale - a.dob : 0;
            const double dlwg = perfNum(vb::Variant(a.dlwg));
            // The values are matched to cols by place alone, so a value added or moved here has to
            // be added or moved in that list as well. AgeInMonthsSort takes the key of the age in
            // days, which also orders animals within the same month. An empty variant is written
            // as Null.
            rows.push_back({vb::Variant(a.id), vb::Variant(a.type), vb::Variant(a.type), vb::Variant(a.tag),
                            vb::Variant(perfEarTagKey(a.tag, a.type)), vb::Variant(a.breed), vb::Variant(a.breed),
                            vb::Variant(a.sex), vb::Variant(a.sex), vb::Variant(a.sourceName),
                            vb::Variant(fmt.shortDate(a.purchDate)), vb::Variant(fmt.dayKey(a.purchDate)),
                            vb::Variant(fmt.kg1(a.firstW)),
                            vb::Variant(fmt.money(price != 0 && a.firstW != 0 ? price / a.firstW : 0)),
                            vb::Variant(fmt.money(price)), vb::Variant(fmt.money(a.feed)),
                            vb::Variant(fmt.money(a.other)), vb::Variant(fmt.money(total)),
                            vb::Variant(fmt.money(total != 0 && a.lastW != 0 ? total / a.lastW : 0)),
                            vb::Variant(fmt.kg1(a.lastW)), vb::Variant(fmt.kg2(dlwg)),
                            vb::Variant(vb::Date(sale)), a.dob > 0 ? vb::Variant(vb::Date(a.dob)) : vb::Variant(),
                            vb::Variant(std::int32_t(age)), vb::Variant(fmt.dayKey(age)),
                            vb::Variant(std::int32_t(std::trunc(age / months))), vb::Variant(fmt.dayKey(age)),
                            vb::Variant(std::int32_t(a.purchDate)),
                            vb::Variant(std::int32_t(a.firstWDay > 0 && a.lastWDay > 0 ? a.lastWDay - a.firstWDay : 0)),
                            vb::Variant(fmt.dayKey(sale)), vb::Variant(fmt.dayKey(a.dob)),
                            a.firstWDay > 0 ? vb::Variant(vb::Date(a.firstWDay)) : vb::Variant(),
                            a.lastWDay > 0 ? vb::Variant(vb::Date(a.lastWDay)) : vb::Variant()});
        }
        const QString table = QStringLiteral("TEMP_COSTPERF_RECORDS") + g.g_strPCID;
        QString sql = QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
        // No WHERE has been written yet, hence true. The range must be added before the ORDER BY,
        // which has to end the statement.
        perfAddRange(strCostRangeIn, sql, "TotalCost", true);
        sql += QStringLiteral(" ORDER BY LSEarTagSort, LSIDNo");
        // The order must be that of the values above. The types decide how the engine compares the
        // columns: money and weights are text here, so ordering goes by the "Sort" columns with
        // their padded keys.
        static const std::vector<PerfColumn> cols{
            {"LSIDNo", "LONG"}, {"LSIDType", "TEXT(2)"}, {"LSIDTypeSort", "TEXT(2)"}, {"LSEarTag", "TEXT(20)"},
            {"LSEarTagSort", "TEXT(30)"}, {"LSBreed", "TEXT(10)"}, {"LSBreedSort", "TEXT(10)"}, {"LSSex", "TEXT(2)"},
            {"LSSexSort", "TEXT(2)"}, {"NABusName", "TEXT(60)"}, {"SourceDate", "TEXT(10)"},
            {"SourceDateSort", "TEXT(12)"}, {"FirstWeight", "TEXT(20)"}, {"PoundsPerKg", "TEXT(30)"},
            {"Price", "TEXT(30)"}, {"FeedCost", "TEXT(30)"}, {"OtherCost", "TEXT(30)"}, {"TotalCost", "TEXT(30)"},
            {"TotalPoundsPerKg", "TEXT(30)"}, {"LastWeight", "TEXT(20)"}, {"DLWG", "TEXT(20)"},
            {"SaleDate", "DATETIME"}, {"XLSDoB", "DATETIME"}, {"AgeInDays", "LONG"}, {"AgeInDaysSort", "TEXT(12)"},
            {"AgeInMonths", "LONG"}, {"AgeInMonthsSort", "TEXT(12)"}, {"SourceDateLong", "LONG"},
            {"GrowthDays", "LONG"}, {"SaleDateSort", "TEXT(12)"}, {"XLSDoBSort", "TEXT(12)"},
            {"FirstWeightDate", "DATETIME"}, {"LastWeightDate", "DATETIME"}};
        return perfRecordset(g, table, cols, std::move(rows), sql);
    } catch (const vb::Error& e) {
        rethrowPerfError(e, "GetCostPerfRecords");
    }
}

// Covers just the animals that have a sale invoice. The source narrows the selection, while the
// invoice dates, destination and profit range are applied to the animals read.
jet::RecordsetPtr CAniReports::GetSalesPerfRecords(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                                   const vb::Variant& varDtmMovementDateFromIn,
                                                   const vb::Variant& varDtmMovementDateToIn, std::int32_t lngDestIn,
                                                   const QString& strProfitRangeIn, std::int32_t lngSourceIn,
                                                   const QString& strDateType)
{
    try {
        Declarations& g = perfState("GetSalesPerfRecords");
        requirePlainPerfName(strTempQueryNameIn, "GetSalesPerfRecords");
        // Set even when it is 0, so it replaces any source the caller's selection held; the cost,
        // margin, profit and weight records leave the source alone in that case.
        clsAniSelectIn.Selection->SourceID = lngSourceIn;
        const std::vector<PerfAnimal> animals =
            readPerfAnimals(g, strTempQueryNameIn, clsAniSelectIn, PerfSelectionTable(strTempQueryNameIn));
        PerfFormats fmt(g);
        const double months = perfMonthsFactor(g);
        std::vector<std::vector<vb::Variant>> rows;
        for (const PerfAnimal& a : animals) {
            if (a.saleInv == 0) continue;
            if (!perfInDateWindow(a, strDateType, varDtmMovementDateFromIn, varDtmMovementDateToIn)) continue;
            const double live = a.saleLiveW, dead = a.deadW;
            // With 500 paid, 200 feed and 50 other costs the total is 750, and a sale at 900
            // leaves a profit of 150. At 600 kg live that is 0.25 per kg, and over 100 days on the
            // farm 1.50 a day. A stay of 0 days or fewer gives 0 a day.
            const double total = a.purchNet + a.feed + a.other;
            const double profit = a.saleNet - total;
            const double onFarm = a.offDay - a.onDay;
            const double age = a.dob > 0 && a.offDay > 0 ? a.offDay - a.dob : 0;
            // KOPerCent is the dead weight as a whole percentage of the live one, 330 of 600
            // giving 55. It is left blank, not 0, when either weight is missing. The live weight
            // is the selection's SLWeight, written as a number in LastWeight.
            rows.push_back({vb::Variant(a.id), vb::Variant(a.type), vb::Variant(a.type), vb::Variant(a.tag),
                            vb::Variant(perfEarTagKey(a.tag, a.type)), vb::Variant(a.breed), vb::Variant(a.breed),
                            vb::Variant(a.sex), vb::Variant(a.sex), vb::Variant(a.destName), vb::Variant(a.saleBatch),
                            vb::Variant(fmt.shortDate(a.saleDate)), vb::Variant(fmt.dayKey(a.saleDate)),
                            vb::Variant(fmt.money(dead)), vb::Variant(fmt.money(a.saleNet)),
                            vb::Variant(fmt.money(live != 0 ? a.saleNet / live : 0)),
                            vb::Variant(dead == 0 || live == 0 ? QString() : fmt.whole(dead / live * 100)),
                            vb::Variant(a.grade), vb::Variant(fmt.money(a.feed)), vb::Variant(fmt.money(a.other)),
                            vb::Variant(fmt.money(total)), vb::Variant(fmt.money(profit)),
                            vb::Variant(fmt.money(live != 0 ? profit / live : 0)), vb::Variant(std::int32_t(onFarm)),
                            vb::Variant(fmt.money(onFarm > 0 ? profit / onFarm : 0)), vb::Variant(live),
                            a.offDay > 0 ? vb::Variant(vb::Date(a.offDay)) : vb::Variant(),
                            a.dob > 0 ? vb::Variant(vb::Date(a.dob)) : vb::Variant(), vb::Variant(std::int32_t(age)),
                            vb::Variant(fmt.dayKey(age)), vb::Variant(std::int32_t(std::trunc(age / months))),
                            vb::Variant(std::int32_t(a.saleDate)), vb::Variant(a.destNAID)});
        }
        const QString table = QStringLiteral("TEMP_SALEPERF_RECORDS") + g.g_strPCID;
        QString sql = QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
        // Tells perfAddRange whether a WHERE is already there: after the destination condition the
        // profit range has to join on to it and not open a second WHERE.
        bool first = true;
        if (lngDestIn != 0) {
            sql += QStringLiteral(" WHERE XDestNAID = ") + QString::number(lngDestIn);
            first = false;
        }
        perfAddRange(strProfitRangeIn, sql, "Profit", first);
        sql += QStringLiteral(" ORDER BY LSEarTagSort, LSIDNo");
        static const std::vector<PerfColumn> cols{
            {"LSIDNo", "LONG"}, {"LSIDType", "TEXT(2)"}, {"LSIDTypeSort", "TEXT(2)"}, {"LSEarTag", "TEXT(20)"},
            {"LSEarTagSort", "TEXT(30)"}, {"LSBreed", "TEXT(10)"}, {"LSBreedSort", "TEXT(10)"}, {"LSSex", "TEXT(2)"},
            {"LSSexSort", "TEXT(2)"}, {"NABusName", "TEXT(60)"}, {"SaleComment", "TEXT(30)"},
            {"DestDate", "TEXT(10)"}, {"DestDateSort", "TEXT(12)"}, {"DeadWeight", "TEXT(30)"}, {"Price", "TEXT(30)"},
            {"PoundsPerLiveKg", "TEXT(30)"}, {"KOPerCent", "TEXT(10)"}, {"MLCGrade", "TEXT(20)"},
            {"FeedCost", "TEXT(30)"}, {"OtherCost", "TEXT(30)"}, {"TotalCost", "TEXT(30)"}, {"Profit", "TEXT(30)"},
            {"TotalPoundsPerKg", "TEXT(30)"}, {"OnFarm", "LONG"}, {"PoundsPerDay", "TEXT(30)"},
            {"LastWeight", "DOUBLE"}, {"SaleDate", "DATETIME"}, {"XLSDoB", "DATETIME"}, {"AgeInDays", "LONG"},
            {"AgeInDaysSort", "TEXT(12)"}, {"AgeInMonths", "LONG"}, {"DestDateLong", "LONG"}, {"XDestNAID", "LONG"}};
        return perfRecordset(g, table, cols, std::move(rows), sql);
    } catch (const vb::Error& e) {
        rethrowPerfError(e, "GetSalesPerfRecords");
    }
}

// Covers sold animals, with both source and destination narrowing the selection itself before it
// is read. The margin range is applied to the finished records.
jet::RecordsetPtr CAniReports::GetMarginReportData(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                                   const QString& strMarginRangeIn,
                                                   const vb::Variant& varDtmMovementDateFromIn,
                                                   const vb::Variant& varDtmMovementDateToIn,
                                                   const QString& strDateType, std::int32_t lngSourceNAIDIn,
                                                   std::int32_t lngDestNAIDIn)
{
    try {
        Declarations& g = perfState("GetMarginReportData");
        requirePlainPerfName(strTempQueryNameIn, "GetMarginReportData");
        if (lngSourceNAIDIn > 0) clsAniSelectIn.Selection->SourceID = lngSourceNAIDIn;
        if (lngDestNAIDIn > 0) clsAniSelectIn.Selection->DestinationID = lngDestNAIDIn;
        const std::vector<PerfAnimal> animals =
            readPerfAnimals(g, strTempQueryNameIn, clsAniSelectIn, PerfSelectionTable(strTempQueryNameIn));
        PerfFormats fmt(g);
        std::vector<std::vector<vb::Variant>> rows;
        for (const PerfAnimal& a : animals) {
            if (a.saleInv == 0) continue;
            if (!perfInDateWindow(a, strDateType, varDtmMovementDateFromIn, varDtmMovementDateToIn)) continue;
            // Worked out as the profit of the sales records is. Claims and premiums are shown in
            // columns of their own and are not part of the margin, so a change to them does not
            // alter it.
            const double total = a.purchNet + a.feed + a.other;
            const double margin = a.saleNet - total;
            // Each amount is followed by its sort key. perfRightKey pads on the left so that
            // shorter amounts sort first: "75.50" gets five blanks and "1,250.00" two, each after
            // the "A". Margin, claims and premium use the plain picture without thousands
            // separators instead, 1250 giving "1250.00".
            rows.push_back({vb::Variant(a.id), vb::Variant(a.type), vb::Variant(a.type), vb::Variant(a.tag),
                            vb::Variant(perfEarTagKey(a.tag, a.type)), vb::Variant(a.breed), vb::Variant(a.breed),
                            vb::Variant(a.sex), vb::Variant(a.sex), vb::Variant(fmt.money(a.purchNet)),
                            vb::Variant(perfRightKey(fmt.money(a.purchNet))), vb::Variant(fmt.money(a.feed)),
                            vb::Variant(perfRightKey(fmt.money(a.feed))), vb::Variant(fmt.money(a.other)),
                            vb::Variant(perfRightKey(fmt.money(a.other))), vb::Variant(fmt.money(total)),
                            vb::Variant(perfRightKey(fmt.money(total))), vb::Variant(fmt.money(a.saleNet)),
                            vb::Variant(perfRightKey(fmt.money(a.saleNet))), vb::Variant(fmt.money(margin)),
                            vb::Variant(fmt.plain2(margin)), vb::Variant(fmt.money(a.claims)),
                            vb::Variant(fmt.plain2(a.claims)), vb::Variant(fmt.money(a.premium)),
                            vb::Variant(fmt.plain2(a.premium))});
        }
        const QString table = QStringLiteral("TEMP_MARGIN_RECORDS") + g.g_strPCID;
        QString sql = QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
        perfAddRange(strMarginRangeIn, sql, "Margin", true);
        sql += QStringLiteral(" ORDER BY LSEarTagSort, LSIDNo");
        static const std::vector<PerfColumn> cols{
            {"LSIDNo", "LONG"}, {"LSIDType", "TEXT(2)"}, {"LSIDTypeSort", "TEXT(2)"}, {"LSEarTag", "TEXT(20)"},
            {"LSEarTagSort", "TEXT(30)"}, {"LSBreed", "TEXT(10)"}, {"LSBreedSort", "TEXT(10)"}, {"LSSex", "TEXT(2)"},
            {"LSSexSort", "TEXT(2)"}, {"PurchNet", "TEXT(30)"}, {"PurchNetSort", "TEXT(12)"},
            {"FeedCosts", "TEXT(30)"}, {"FeedCostsSort", "TEXT(12)"}, {"OtherCosts", "TEXT(30)"},
            {"OtherCostsSort", "TEXT(12)"}, {"TotCosts", "TEXT(30)"}, {"TotCostsSort", "TEXT(12)"},
            {"SaleNet", "TEXT(30)"}, {"SaleNetSort", "TEXT(12)"}, {"Margin", "TEXT(30)"}, {"MarginSort", "TEXT(20)"},
            {"Claims", "TEXT(30)"}, {"ClaimsSort", "TEXT(20)"}, {"SPremium", "TEXT(30)"}, {"PremiumSort", "TEXT(20)"}};
        return perfRecordset(g, table, cols, std::move(rows), sql);
    } catch (const vb::Error& e) {
        rethrowPerfError(e, "GetMarginReportData");
    }
}

// Gives a sold animal up to two lines: "S" for its purchase and "D" for its sale. They share the
// ear-tag key and animal number, which keeps them together in the order below.
jet::RecordsetPtr CAniReports::GetProfitPerfRecords(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                                    const QString& strCostRangeIn, const vb::Variant& vntDOFFromIn,
                                                    const vb::Variant& vntDOFToIn, std::int32_t lngSourceNAIDIn)
{
    try {
        Declarations& g = perfState("GetProfitPerfRecords");
        requirePlainPerfName(strTempQueryNameIn, "GetProfitPerfRecords");
        if (lngSourceNAIDIn > 0) clsAniSelectIn.Selection->SourceID = lngSourceNAIDIn;
        if (perfHasDate(vntDOFFromIn)) clsAniSelectIn.Selection->DateOnFarmFrom = perfDateText(vntDOFFromIn);
        if (perfHasDate(vntDOFToIn)) clsAniSelectIn.Selection->DateOnFarmTo(perfDateText(vntDOFToIn));
        const std::vector<PerfAnimal> animals =
            readPerfAnimals(g, strTempQueryNameIn, clsAniSelectIn, PerfSelectionTable(strTempQueryNameIn));
        PerfFormats fmt(g);
        const double months = perfMonthsFactor(g);
        std::vector<std::vector<vb::Variant>> rows;
        for (const PerfAnimal& a : animals) {
            if (a.saleInv == 0) continue;
            const QString key = perfEarTagKey(a.tag, a.type);
            // The stay and both ages need the two days they are worked out from; with either
            // missing they are 0 and not a huge count from day 0.
            const double days = a.offDay > 0 && a.onDay > 0 ? a.offDay - a.onDay : 0;
            const double ageD = a.dob > 0 && a.offDay > 0 ? a.offDay - a.dob : 0;
            const double ageS = a.dob > 0 && a.onDay > 0 ? a.onDay - a.dob : 0;
            const double profit = a.saleNet - a.purchNet - a.feed - a.other;
            // An animal without a purchase invoice gets no purchase line, just the sale line, so
            // readers must not expect lines in pairs.
            if (a.purchInv != 0) {
                // The purchase line shows the invoice's date, or the day the animal came on the
                // farm when the invoice has none. The age on this line is always worked out from
                // the farm date.
                const double onDay = a.purchDate > 0 ? a.purchDate : a.onDay;
                rows.push_back({vb::Variant(a.id), vb::Variant(QStringLiteral("S")), vb::Variant(a.type), vb::Variant(a.tag),
                                vb::Variant(key), vb::Variant(a.mgt), vb::Variant(a.breed), vb::Variant(a.sex),
                                vb::Variant(a.sourceName), vb::Variant(a.destNAID), vb::Variant(a.sourceNAID),
                                vb::Variant(fmt.shortDate(onDay)), vb::Variant(fmt.dayKey(onDay)), vb::Variant(QString()),
                                vb::Variant(fmt.kg1(a.firstW)), vb::Variant(fmt.money(a.purchNet)),
                                vb::Variant(fmt.money(a.firstW != 0 ? a.purchNet / a.firstW : 0)),
                                vb::Variant(fmt.money(a.feed + a.other)), vb::Variant(QStringLiteral("DLWG = ")),
                                vb::Variant(a.dlwg), vb::Variant(QString()), vb::Variant(QString()), vb::Variant(QString()),
                                vb::Variant(std::int32_t(ageS)), vb::Variant(fmt.dayKey(ageS)),
                                vb::Variant(std::int32_t(std::trunc(ageS / months))), vb::Variant(QString())});
            }
            // The live weight here is the last weighing and not the sale weight the sales records
            // use, so the price per kg and the percentage can differ between the two reports for
            // the same animal.
            const double live = a.lastW, dead = a.deadW;
            // The profit is repeated per kg of dead weight and per day of the stay, each 0 when
            // there is nothing to divide by. XTotalCost is blank on this line, since the costs
            // stand on the purchase line.
            rows.push_back({vb::Variant(a.id), vb::Variant(QStringLiteral("D")), vb::Variant(a.type), vb::Variant(a.tag),
                            vb::Variant(key), vb::Variant(a.mgt), vb::Variant(a.breed), vb::Variant(a.sex),
                            vb::Variant(a.destName), vb::Variant(a.destNAID), vb::Variant(a.sourceNAID),
                            vb::Variant(fmt.shortDate(a.saleDate)), vb::Variant(fmt.dayKey(a.saleDate)),
                            vb::Variant(QString::number(std::int32_t(days))), vb::Variant(fmt.kg1(live)),
                            vb::Variant(fmt.money(a.saleNet)), vb::Variant(fmt.money(live != 0 ? a.saleNet / live : 0)),
                            vb::Variant(QString()),
                            vb::Variant(dead == 0 || live == 0 ? QString() : fmt.whole(dead / live * 100)),
                            vb::Variant(a.grade), vb::Variant(fmt.money(profit)),
                            vb::Variant(fmt.money(dead != 0 ? profit / dead : 0)),
                            vb::Variant(fmt.money(days >= 1 ? profit / days : 0)), vb::Variant(std::int32_t(ageD)),
                            vb::Variant(fmt.dayKey(ageD)), vb::Variant(std::int32_t(std::trunc(ageD / months))),
                            vb::Variant(fmt.kg1(dead))});
        }
        const QString table = QStringLiteral("TEMP_PROFITPERF_RECORDS") + g.g_strPCID;
        QString sql = QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
        // The range picks animals by their profit (the sale line's): both
        // lines of an animal stay or go together.
        if (!strCostRangeIn.trimmed().isEmpty()) {
            // Looks at the sale lines because the purchase lines have a blank XProfit. The WHERE
            // is already there, so the range is added as a further condition, hence false. The
            // inner SELECT reads the same table, so the columns it names are found in the clause
            // and written too.
            QString inner = QStringLiteral("SELECT LSIDNo FROM [") + table + QStringLiteral("] WHERE LineType = 'D'");
            perfAddRange(strCostRangeIn, inner, "XProfit", false);
            sql += QStringLiteral(" WHERE LSIDNo IN (") + inner + QLatin1Char(')');
        }
        // "S" is greater than "D", so descending order puts an animal's purchase line above its
        // sale line.
        sql += QStringLiteral(" ORDER BY LSEarTagSort, LSIDNo, LineType DESC");
        static const std::vector<PerfColumn> cols{
            {"LSIDNo", "LONG"}, {"LineType", "TEXT(1)"}, {"LSIDType", "TEXT(2)"}, {"LSEarTag", "TEXT(20)"},
            {"LSEarTagSort", "TEXT(30)"}, {"LSMgtCode", "TEXT(10)"}, {"LSBreed", "TEXT(10)"}, {"LSSex", "TEXT(2)"},
            {"NABusName", "TEXT(60)"}, {"XDestNAID", "LONG"}, {"XSourceNAID", "LONG"}, {"EventDate", "TEXT(10)"},
            {"EventDateSort", "TEXT(12)"}, {"XDays", "TEXT(10)"}, {"Weight", "TEXT(20)"}, {"Price", "TEXT(30)"},
            {"PoundsPerLiveKg", "TEXT(30)"}, {"XTotalCost", "TEXT(30)"}, {"KOPerCent", "TEXT(10)"},
            {"XMLCGrade", "TEXT(20)"}, {"XProfit", "TEXT(30)"}, {"XTotalPoundsPerKg", "TEXT(30)"},
            {"XPoundsPerDay", "TEXT(30)"}, {"AgeInDays", "LONG"}, {"AgeInDaysSort", "TEXT(12)"},
            {"AgeInMonths", "LONG"}, {"LastWeight", "TEXT(20)"}};
        return perfRecordset(g, table, cols, std::move(rows), sql);
    } catch (const vb::Error& e) {
        rethrowPerfError(e, "GetProfitPerfRecords");
    }
}

// Reads the weighings by itself and does not call readPerfAnimals, so the selection table of the
// other records is neither made nor replaced here. strTotalLine may be null when the caller does
// not want the totals as text.
jet::RecordsetPtr CAniReports::GetWeightReportData(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                                   QString* strTotalLine, bool blnLast2OnlyIn,
                                                   const vb::Variant& vntDOFFromIn, const vb::Variant& vntDOFToIn,
                                                   std::int32_t lngSourceNAIDIn)
{
    try {
        Declarations& g = perfState("GetWeightReportData");
        requirePlainPerfName(strTempQueryNameIn, "GetWeightReportData");
        if (perfHasDate(vntDOFFromIn)) clsAniSelectIn.Selection->DateOnFarmFrom = perfDateText(vntDOFFromIn);
        if (perfHasDate(vntDOFToIn)) clsAniSelectIn.Selection->DateOnFarmTo(perfDateText(vntDOFToIn));
        if (lngSourceNAIDIn > 0) clsAniSelectIn.Selection->SourceID = lngSourceNAIDIn;
        // As in readPerfAnimals, the old query is removed before the new one is stored, and the
        // selection's dates and source have to be set by now.
        ulvanimals::DAO_ADO->DBDeleteTempQuery(strTempQueryNameIn);
        g.DBDll->CreateQueryDef(strTempQueryNameIn, clsAniSelectIn.sql());
        const QString q = QLatin1Char('[') + strTempQueryNameIn + QLatin1Char(']');

        // Every live weighing (a use of the weighing item "V" not marked
        // dead weight) of the selected animals, in date order, with the
        // feed the animal was on at the time.
        const QString sql = QStringLiteral(
            "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSSex, Livestock.LSDOB, "
            "AQ.BrdOfficial, Usage.UseDate, Usage.UseQtyPerDay, Usage.UseDesc "
            "FROM ((%1 AS AQ INNER JOIN Livestock ON Livestock.LSIDNo = AQ.XLSIDNo) "
            "INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
            "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID "
            "WHERE Deadstock.DSFixed = 'V' AND Usage.UseSubType <> 'D' "
            "ORDER BY Livestock.LSIDNo, Usage.UseDate").arg(q);
        // The weighings of an animal are added in the order read, which the query sorts by date,
        // so front() is the earliest and back() the latest.
        struct Weighing { double day; double kg; QString comment; };
        struct Weighed { QString type, tag, sex, breed; double dob = 0; std::vector<Weighing> w; };
        // The map finds an animal by its number and the vector keeps the numbers in the order
        // first read, so the keys below can be made by a plain walk.
        std::map<std::int32_t, Weighed> animals;
        std::vector<std::int32_t> order;
        {
            auto rs = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const std::int32_t id = vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
                // Each row repeats the animal's own columns; try_emplace tells whether the animal
                // is new, and just then are they read and the number noted. The weighing is added
                // in either case.
                auto [it, added] = animals.try_emplace(id);
                Weighed& a = it->second;
                if (added) {
                    order.push_back(id);
                    a.type = vb::NzStr(rs->Fields(QStringLiteral("LSIDType")).Value());
                    a.tag = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value());
                    a.sex = vb::NzStr(rs->Fields(QStringLiteral("LSSex")).Value());
                    a.breed = vb::NzStr(rs->Fields(QStringLiteral("BrdOfficial")).Value());
                    a.dob = perfDay(rs->Fields(QStringLiteral("LSDOB")).Value());
                }
                a.w.push_back({perfDay(rs->Fields(QStringLiteral("UseDate")).Value()),
                               perfNum(rs->Fields(QStringLiteral("UseQtyPerDay")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("UseDesc")).Value())});
            }
        }
        // One row per animal in ear-tag order, each animal's key made once.
        std::vector<std::pair<QString, std::int32_t>> keyed;
        keyed.reserve(order.size());
        for (std::int32_t id : order) keyed.emplace_back(perfEarTagKey(animals[id].tag, animals[id].type), id);
        // Compares without regard to case. Being stable, it leaves animals with equal keys in the
        // order of their numbers, which is the order the query gave them.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
            return x.first.compare(y.first, Qt::CaseInsensitive) < 0;
        });
        const double months = perfMonthsFactor(g);
        PerfFormats fmt(g);
        PerfTexts qty(perfPicture, QStringLiteral("#,##0.0")), perDay(perfPicture, QStringLiteral("#,##0.00"));
        std::vector<std::vector<vb::Variant>> rows;
        double sumFirst = 0, sumGain = 0, sumDaily = 0, sumLast = 0;
        for (const auto& [key, id] : keyed) {
            const Weighed& a = animals[id];
            if (a.w.empty()) continue;
            const Weighing& last = a.w.back();
            // Weighed at 200 kg on day 0, 230 on day 50 and 290 on day 100, an animal gained 90 kg
            // over 100 days, 0.90 a day; from the last two weighings alone it is 60 kg over 50
            // days, 1.20 a day. With a single weighing first and last are the same one.
            const Weighing& first = blnLast2OnlyIn && a.w.size() > 1 ? a.w[a.w.size() - 2] : a.w.front();
            const double gain = last.kg - first.kg;
            const double span = last.day - first.day;
            // Two weighings on the same day, or just one weighing, leave no span, and the daily
            // gain is then 0.
            const double daily = span > 0 ? gain / span : 0;
            const double age1 = a.dob > 0 ? first.day - a.dob : 0, age2 = a.dob > 0 ? last.day - a.dob : 0;
            sumFirst += first.kg;
            sumGain += gain;
            sumDaily += daily;
            sumLast += last.kg;
            auto t = [](const QString& s) { return vb::Variant(s); };
            // Fills F0 to F28, 29 texts in all. The totals row below addresses these cells by
            // number, so a cell put in or taken out here shifts the places used there.
            rows.push_back({t(QString::number(id)), t(a.type), t(a.type), t(a.tag), t(key),
                            t(a.breed), t(a.breed), t(a.sex), t(a.sex), t(fmt.shortDate(first.day)),
                            t(fmt.dayKey(first.day)), t(qty(first.kg)),
                            t(QString::number(std::int32_t(age1))), t(fmt.dayKey(age1)),
                            t(QString::number(std::int32_t(std::trunc(age1 / months)))), t(fmt.dayKey(age1)), t(QString()),
                            t(first.comment), t(qty(gain)),
                            t(perDay(daily)), t(fmt.shortDate(last.day)),
                            t(fmt.dayKey(last.day)), t(qty(last.kg)),
                            t(QString::number(std::int32_t(age2))), t(fmt.dayKey(age2)),
                            t(QString::number(std::int32_t(std::trunc(age2 / months)))), t(fmt.dayKey(age2)), t(QString()),
                            t(last.comment)});
        }
        // The totals row: the animals counted in the ear-tag cell, averages
        // of the weights and gains, runs of "Z" in the key cells.
        const double n = double(rows.size());
        // The daily figure is the mean of the animals' own daily gains, 0.80 and 1.20 giving 1.00,
        // and not the total gain over the total days. With no animals it formats 0 and does not
        // divide.
        auto avg = [&](double s, const char* pattern) {
            return n > 0 ? vb::Format(vb::Variant(s / n), QString::fromLatin1(pattern)) : vb::Format(vb::Variant(0.0), QString::fromLatin1(pattern));
        };
        // The size must equal the number of F columns, since the row is stored and joined like any
        // other.
        std::vector<vb::Variant> totals(29, vb::Variant(QString()));
        const QString zz = QStringLiteral("ZZZZZZZZZZ");
        // These are the cells that hold keys in the animal rows. Day and ear-tag keys start with
        // "A", so a list sorted upwards on one of them keeps the totals at the bottom.
        for (int c : {2, 4, 6, 8, 10, 13, 15, 21, 24, 26}) totals[c] = vb::Variant(zz);
        totals[0] = vb::Variant(QStringLiteral("0"));
        // Counts the rows while the totals row is not yet among them; pushing it earlier would
        // count it as an animal and also spoil the averages.
        totals[3] = vb::Variant(QString::number(rows.size()) + QStringLiteral(" Animals"));
        totals[11] = vb::Variant(avg(sumFirst, "#,##0.0"));
        totals[18] = vb::Variant(avg(sumGain, "#,##0.0"));
        totals[19] = vb::Variant(avg(sumDaily, "#,##0.00"));
        totals[22] = vb::Variant(avg(sumLast, "#,##0.0"));
        // The same 29 cells in one line parted by tabs, blank ones included, so the places still
        // match the columns.
        if (strTotalLine) {
            QStringList cells;
            for (const vb::Variant& v : totals) cells << v.ToString();
            *strTotalLine = cells.join(QLatin1Char('\t'));
        }
        rows.push_back(totals);
        std::vector<PerfColumn> cols;
        static const char* const kWeightCols[] = {"F0",  "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",
                                                  "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19",
                                                  "F20", "F21", "F22", "F23", "F24", "F25", "F26", "F27", "F28"};
        for (const char* c : kWeightCols) cols.push_back({c, "TEXT(100)"});
        cols.push_back({"FSeq", "LONG"});
        // Runs after the totals row was added, so that row gets the highest number and comes last.
        // The number goes in as a 30th value, matching FSeq at the end of cols.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].push_back(vb::Variant(std::int32_t(i)));
        const QString table = QStringLiteral("TempWeightGain") + g.g_strPCID;
        QStringList names;
        for (const char* c : kWeightCols) names << QString::fromLatin1(c);
        // The SELECT names its columns to leave FSeq out of the result while still sorting by it.
        // The final true keeps the table in the database after the call; the next call on this
        // computer drops it and writes it afresh.
        return perfRecordset(g, table, cols, std::move(rows),
                             QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM [") +
                                 table + QStringLiteral("] ORDER BY FSeq"),
                             true);
    } catch (const vb::Error& e) {
        rethrowPerfError(e, "GetWeightReportData");
    }
}

// Names the table for a new selection without creating it; readPerfAnimals does that. The
// reference is to the member, so it changes with the next selection and a caller that needs the
// name longer has to copy it.
const QString& CAniReports::PerfSelectionTable(const QString& strQuery)
{
    // Has to come first, while the members still describe the previous selection. If perfState
    // then raises, they are already empty and no selection is on record.
    DropPerfSelection();
    Declarations& g = perfState("PerfSelectionTable");
    m_perfSelectionQuery = strQuery;
    m_perfSelectionTable = QStringLiteral("TEMP_PERF_SELECTION") + g.g_strPCID;
    return m_perfSelectionTable;
}

// May be called at any time: with no table on record it does nothing, so a second call in a row
// has no effect.
void CAniReports::DropPerfSelection() noexcept
{
    if (m_perfSelectionTable.isEmpty()) return;
    // The name is copied and the members cleared before the drop, so the object no longer claims a
    // selection even when the drop fails.
    const QString table = m_perfSelectionTable;
    m_perfSelectionQuery.clear();
    m_perfSelectionTable.clear();
    try {
        // The state is tested directly and not through perfState, as having no database left is no
        // error here. Being noexcept, the method must let nothing out, or the program would be
        // ended.
        if (ulvanimals::g && ulvanimals::g->DBDll) dropPerfTable(*ulvanimals::g, table);
    } catch (...) {
        // Left for the next records of this computer, which make it afresh.
    }
}
