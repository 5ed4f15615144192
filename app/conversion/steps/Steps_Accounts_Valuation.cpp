// Conversion steps that move stock onto average-price start dates and
// StockTake records and revalue every stocked item: 3.5.71 with its group-feed
// split, old stock-take conversion and year-end stock takes, and 3.7.56.
// The valuation and accruals themselves are services of the accounts
// library, reached through ConversionServices.
#include "app/conversion/steps/Steps_Accounts_Valuation.h"

#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/ui/LoginScreen.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Update_DataSet {

using namespace schema;

namespace {

// Start date of items whose type has no entry below, and the last resort of AveragePriceStartDate.
const vb::Date kEmptyDate = vb::DateSerial(1961, 1, 1);

// Average-price start dates by stock type; every other type starts on the
// empty date.
struct AvPStart {
    // A ready-made SQL list that goes straight between the brackets of an IN condition, so the
    // quotes and commas are part of the text.
    const char* types;
    int year, month, day;
};
// Each type stands in one entry only. ConvertTo3p5p71 applies them in turn, so a type listed twice
// would end up with the later date.
const AvPStart kAvPStarts[] = {
    {"'ZR'", 2003, 7, 1},
    {"'ZS', 'ZF', 'ZC'", 2003, 9, 1},
    {"'ZG', 'ZM', 'ZI'", 2004, 1, 1},
};

// The pointer is followed without a test, so the public functions must exist before a step in this
// file runs.
PublicFunctions& Pf() { return *xavora::pf; }

// The login's processing panel, while the conversion shows its progress:
// the step's caption and its two bars.  Without the panel nothing is shown.
struct Progress {
    // Decided once, when the object is made. A null pointer turns each method into a no-op, so the
    // steps can report progress without asking whether it is shown.
    xavora::ProcessingPanel* panel = m_blnShowConvertProgress ? xavora::LoginProcessingPanel() : nullptr;

    void Caption(const QString& text) const
    {
        if (panel) panel->SetProcessingFrame(true, false, text, true);
    }
    // The bars shown, with their captions (an empty caption: the bar is hidden).
    void Bars(const QString& item, const QString& overall) const
    {
        if (panel) panel->SetUpProgress(!item.isEmpty(), item, !overall.isEmpty(), overall);
    }
    void Overall(long max) const
    {
        if (panel) panel->InitialiseOverallProgress(max);
    }
    void Item(long max) const
    {
        if (panel) panel->InitialiseItemProgress(max);
    }
    void Tick(long item, long overall) const
    {
        if (panel) panel->UpdateProgress(item, overall);
    }
};

// The valuation and stock services called here take their dates as text in this format, which
// carries no time of day.
QString ShortDate(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("Short Date")); }
// Drops the time of day, so that two moments of one day compare equal: 38000.75 becomes 38000.
double DayOf(vb::Date d) { return vb::Int(d.serial); }

// These three read a field with Null and Empty taken as an empty text or as zero, which left joins
// and old rows can both produce.
QString TextOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : v.ToString(); }
float SngOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0f : vb::CSng(v); }
vb::Currency CurOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? vb::Currency() : vb::CCur(v); }

// An amount rounded to the program's money format.
vb::Currency Money(double amount)
{
    // The rounding is done by formatting the amount and reading the text back. With a format of
    // #,##0.00, 1234.567 becomes 1,234.57 and is returned as 1234.57.
    const QString fmt = xavora::g->strCurFormat;
    if (fmt.isEmpty()) return vb::Currency::FromDouble(amount);
    QString text = vb::Format(vb::Variant(amount), fmt);
    // The thousands separators are taken out before the text is read as a number again.
    text.remove(QLatin1Char(','));
    return vb::CCur(vb::Variant(text));
}

std::vector<std::int32_t> StockedItems(jet::Database& db)
{
    // The numbers are collected and the recordset closed first, so that the callers' revaluations
    // do not run while it is still open on Deadstock.
    std::vector<std::int32_t> items;
    jet::RecordsetPtr rs =
        db.OpenRecordset("SELECT DSIDNo FROM Deadstock WHERE DSStkFlag = True ORDER BY DSIDNo", jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) items.push_back(rs->Fields("DSIDNo").Value().ToLong());
    rs->Close();
    return items;
}

// Year ordinals of the previous years, the oldest first.
std::vector<std::int32_t> PreviousYearOrdinals()
{
    std::vector<std::int32_t> ordinals;
    auto list = Pf().MakePreviousYearEndDatesList();
    // MoveFirst raises an error on an empty DAO recordset, hence the test; a data set without
    // previous years gives an empty list.
    if (list->RecordCount() > 0) list->MoveFirst();
    for (; !list->EOF_(); list->MoveNext()) {
        const vb::Date ye = vb::CDate(vb::Variant(list->Fields("FullDescription").Value().ToString().trimmed()));
        // Inserting at the front turns the order of the list round: ordinals read as -1, -2, -3
        // come out as -3, -2, -1. The callers need the oldest year first, since each year builds
        // on the one before.
        ordinals.insert(ordinals.begin(), Pf().YearDateOrdinal(ye));
    }
    return ordinals;
}

// The nominals a stock take of an item carries: its type's asset nominal and
// cost centre and its own trading nominal.
struct ItemNominals {
    QString assetNom, cc, tradNom;
};

ItemNominals OpenDSItemNominals(jet::Database& db, std::int32_t id)
{
    // The left join still returns an item whose type has no StockTypes row, with asset nominal and
    // cost centre empty. An unknown item gives three empty texts.
    ItemNominals n;
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Deadstock.*, StockTypes.STAssetNom, StockTypes.STCC FROM Deadstock LEFT JOIN StockTypes ON "
                       "Deadstock.DSIDType = StockTypes.STType WHERE DSIDNo = %1")
            .arg(id),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        n.assetNom = TextOf(rs->Fields("STAssetNom").Value());
        n.cc = TextOf(rs->Fields("STCC").Value());
        n.tradNom = TextOf(rs->Fields("DSTradNom").Value());
    }
    rs->Close();
    return n;
}

// One new StockTake row; the table numbers it.
struct StockTakeRow {
    // Whatever a caller leaves unset is written as zero, False or empty, and the location as 1.
    // The seen fields hold what was counted; the gain fields hold the difference the take books.
    std::int32_t dsid = 0;
    QString dsidType;
    vb::Date date;
    std::int32_t loc = 1;
    float qtySeen = 0;
    vb::Currency valueSeen, fifoValueSeen, revalue;
    float qtyGain = 0;
    vb::Currency valueGain;
    bool amended = false;
    bool yeRec = false;
    ItemNominals nominals;
};

void AddStockTakeRecord(jet::Database& db, const StockTakeRow& r)
{
    // The condition matches no record, so the dynaset opens empty and serves only to add the new
    // row.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM StockTake WHERE STKNo = -1", jet::dbOpenDynaset);
    rs->AddNew();
    // A member added to StockTakeRow reaches the table only when it also gets a pair here.
    const std::pair<const char*, vb::Variant> values[] = {
        {"STKDSID", vb::Variant(r.dsid)},
        {"STKDSIDType", vb::Variant(r.dsidType)},
        {"STKDate", vb::Variant(r.date)},
        {"STKDSLoc", vb::Variant(r.loc)},
        {"STKQtySeen", vb::Variant(r.qtySeen)},
        {"STKValueSeen", vb::Variant(r.valueSeen)},
        {"STKFIFOValueSeen", vb::Variant(r.fifoValueSeen)},
        {"STKRevalue", vb::Variant(r.revalue)},
        {"STKQtyGain", vb::Variant(r.qtyGain)},
        {"STKValueGain", vb::Variant(r.valueGain)},
        {"STKAmended", vb::Variant(r.amended)},
        {"STKYERec", vb::Variant(r.yeRec)},
        {"STKAssetNom", vb::Variant(r.nominals.assetNom)},
        {"STKNegCC", vb::Variant(r.nominals.cc)},
        {"STKTradNom", vb::Variant(r.nominals.tradNom)},
    };
    for (const auto& [field, value] : values) rs->Fields(QString::fromLatin1(field)).SetValue(value);
    rs->Update();
    rs->Close();
}

// Stock of an item per location at a date (index 0 unused).
std::vector<float> StockPerLocation(std::int32_t id, vb::Date at)
{
    PublicFunctions::StockPerLocation spl;
    Pf().GetStockOfDeadStockItem(id, &spl, ShortDate(at));
    return spl.byLoc;
}

// A location beyond the end counts as no stock. The entries of an old stock take can be longer
// than the stock list, because ConvertOldStockTakes extends them for an unexpected location.
float At(const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; }

// One location's part of an old stock take.
struct Entry {
    // Quantity and value are the gain taken from the old usage rows. set tells a location that had
    // such rows from one that FinishOldStockTake still has to fill in.
    bool set = false;
    vb::Date date;
    std::int32_t dsid = 0;
    QString dsidType;
    std::int32_t loc = 0;
    ItemNominals nominals;
    float qty = 0;
    vb::Currency value;
};

// Shortfalls at locations are taken from the next locations that hold
// stock; what is left over falls on location 1.  entries[0] is unused.
void SetNegativesAgainstPositives(std::vector<Entry>& entries)
{
    // s is the quantity still to be covered and w its value. With 5 at location 1, -3 worth -30 at
    // location 2 and 10 worth 100 at location 3, location 2 goes to 0 and leaves s at 3 and w at
    // 30. Location 3 then drops to 7 worth 70, and location 1 keeps its 5.
    float s = 0;
    vb::Currency w;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.qty < 0) {
            s += -e.qty;
            w -= e.value;
            e.qty = 0;
            e.value = vb::Currency();
        } else if (i == 1) {
            // Location 1 is passed over when it is not short itself, as it only takes the
            // remainder at the end.
            continue;
        } else if (e.qty >= s) {
            e.qty -= s;
            e.value -= w;
            s = 0;
            w = vb::Currency();
            break;
        } else {
            // Too little to cover the shortfall: the location is emptied and the rest carried on.
            // Against a shortfall of 5 worth 50, a location holding 2 worth 20 leaves 3 worth 30.
            s -= e.qty;
            w -= e.value;
            e.qty = 0;
            e.value = vb::Currency();
        }
    }
    // Reached with a remainder when no location could cover it. A shortfall of 3 turns a 5 at
    // location 1 into 2; the result may also be negative.
    if (s != 0 && entries.size() > 1) {
        entries[1].qty -= s;
        entries[1].value -= w;
    }
}

// Condition that picks out old stock-take rows in Usage. Reading, zeroing and deleting all share
// it and so act on the same kind of row.
const QString kOldStockTake = QStringLiteral("UseLSID = 0 AND UseType = 'U'");

// Writes the StockTake rows of one complete old stock take and zeroes the
// quantity of its old rows.
void FinishOldStockTake(jet::Database& db, std::vector<Entry>& entries, const std::vector<float>& stock, std::int32_t dsid,
                        const QString& dsidType, vb::Date date)
{
    // The item's nominals are read at most once, and only if some location had no old row to
    // supply them.
    bool haveNominals = false;
    ItemNominals nominals;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.set) continue;
        if (!haveNominals) {
            nominals = OpenDSItemNominals(db, dsid);
            haveNominals = true;
        }
        e.set = true;
        e.date = date;
        e.dsid = dsid;
        e.dsidType = dsidType;
        e.loc = static_cast<std::int32_t>(i);
        e.nominals = nominals;
    }
    // Must follow the filling above and precede the writing below, because it moves gains between
    // locations.
    SetNegativesAgainstPositives(entries);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const float seen = At(stock, i);
        // Location 1 always gets a row, so each old stock take leaves at least one record; the
        // other locations need stock at that date.
        if (i != 1 && seen == 0) continue;
        const Entry& e = entries[i];
        StockTakeRow r;
        r.dsid = e.dsid;
        r.dsidType = e.dsidType;
        r.date = e.date;
        r.loc = e.loc;
        // The quantity seen is the stock on the day of the take, while the gain comes from the old
        // usage rows. The value seen stays at zero here.
        r.qtySeen = seen;
        r.qtyGain = e.qty;
        r.valueGain = e.value;
        r.nominals = e.nominals;
        AddStockTakeRecord(db, r);
    }
    // The rows remain in Usage with quantity 0 until ConvertOldStockTakes deletes its whole
    // window. Their gain is by now held in the StockTake rows.
    ExecFail(db, QStringLiteral("UPDATE Usage SET UseQtyPerDay = 0 WHERE %1 AND UseDSID = %2 AND UseDate = %3")
                 .arg(kOldStockTake, QString::number(dsid), SqlDateTime(date)));
}

void WriteYearEndStockTake(jet::Database& db, std::int32_t id, const QString& type, const ItemNominals& nominals,
                           std::int32_t loc, float qty, vb::Date thisYE, vb::Date lastYE)
{
    StockTakeRow r;
    r.dsid = id;
    r.dsidType = type;
    r.date = thisYE;
    r.loc = loc;
    r.qtySeen = qty;
    // Marks the row as a year-end record, unlike the rows written for old stock takes.
    r.yeRec = true;
    r.nominals = nominals;
    // Type ZR is valued at the price of its first usage in the year, from the day after the last
    // year end up to this one. At 2.50 for a quantity of 10, fifoValueSeen receives the unit price
    // 2.50 and valueSeen receives 25.00. For any other type both receive the FIFO value of the
    // whole quantity.
    if (type == QLatin1String("ZR")) {
        r.fifoValueSeen = GetFirstUsageUnitPrice(db, id, qty, lastYE + 1.0, thisYE, r.valueSeen);
    } else {
        Services().GetFIFOStockValue(id, qty, thisYE, r.valueSeen, true);
        r.fifoValueSeen = r.valueSeen;
    }
    AddStockTakeRecord(db, r);
}

void NegativeStockTakesOfTheCurrentYear(jet::Database& db)
{
    const Declarations& g = *xavora::g;
    // The order puts all locations of one item and date next to each other, which the grouping
    // below depends on. The upper bound itself is excluded.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT STKNo, STKDSID, STKDate, STKQtySeen FROM StockTake WHERE STKDate >= %1 AND STKDate < %2 "
                       "ORDER BY STKDSID, STKDate, STKDSLoc, STKNo")
            .arg(SqlDateTime(g.g_dtmLastYE), SqlDateTime(g.g_dtmThisYE + 2.0)),
        jet::dbOpenSnapshot);
    const Progress progress;
    if (progress.panel) {
        // A DAO recordset knows its full count only after MoveLast, and that call fails on an
        // empty one. The count is taken only when there is a panel to show it.
        long count = 0;
        if (!rs->EOF_()) {
            rs->MoveLast();
            count = rs->RecordCount();
            rs->MoveFirst();
        }
        progress.Bars(QString(), QStringLiteral("Checking Stock Quantities"));
        progress.Overall(count);
    }
    std::vector<std::vector<std::int32_t>> negative;   // the rows of each item and date counted below 0
    std::vector<std::int32_t> rows;
    double sum = 0;
    std::int32_t item = 0;
    double day = 0;
    // Ends the current take, keeping its row numbers if the total is below 0. Called with no rows
    // collected, as for the first record, it changes nothing.
    auto close = [&] {
        if (!rows.empty() && sum < 0) negative.push_back(rows);
        rows.clear();
        sum = 0;
    };
    for (; !rs->EOF_(); rs->MoveNext()) {
        progress.Tick(0, 1);
        const std::int32_t id = rs->Fields("STKDSID").Value().ToLong();
        const double d = DayOf(vb::CDate(rs->Fields("STKDate").Value()));
        // A take is judged by the sum over its locations. Counts of -4 and 3 give -1, so both rows
        // are corrected; -4 and 6 give 2, and both stay as they are.
        if (rows.empty() || id != item || d != day) close();
        item = id;
        day = d;
        rows.push_back(rs->Fields("STKNo").Value().ToLong());
        sum += SngOf(rs->Fields("STKQtySeen").Value());
    }
    // The last take has no following row to close it.
    close();
    rs->Close();
    for (const auto& take : negative) {
        QStringList numbers;
        for (std::int32_t no : take) numbers << QString::number(no);
        // Moves the seen figures into the gain and leaves 0 seen. A row with -4 seen and a gain of
        // 1 ends with 0 seen and a gain of 5; a row of the same take with 3 seen and no gain ends
        // at -3.
        ExecFail(db, QStringLiteral("UPDATE StockTake SET STKQtyGain = STKQtyGain - STKQtySeen, STKQtySeen = 0, "
                                "STKValueGain = STKValueGain - STKValueSeen, STKValueSeen = 0 WHERE STKNo IN (%1)")
                     .arg(numbers.join(QStringLiteral(", "))));
    }
}

void YearEndAccruals(jet::Database& db)
{
    const vb::Date lastYE = xavora::g->g_dtmLastYE;
    // The accruals are posted whether or not the lock is granted.
    const bool locked = Pf().LockControl(QStringLiteral("Convert"), QString(), true, true);
    // An error from the services is passed on, so the step still fails, but a lock that was
    // granted is released first.
    try {
        const std::vector<std::int32_t> items = StockedItems(db);
        const Progress progress;
        progress.Bars(QString(), QStringLiteral("Checking Last Year End"));
        progress.Overall(static_cast<long>(items.size()));
        for (std::int32_t id : items) {
            progress.Tick(0, 1);
            // Each stocked item is posted twice for the last year end, once with 1 and once with 2
            // as the kind.
            Services().YEAutoAccrualPrePays(id, lastYE, 1);
            Services().YEAutoAccrualPrePays(id, lastYE, 2);
        }
    } catch (...) {
        if (locked) Pf().UnlockControl();
        throw;
    }
    if (locked) Pf().UnlockControl();
}

void RecalculateAveragePrices(jet::Database& db)
{
    // The items are copied to a list and the recordset closed before any average is recalculated.
    jet::RecordsetPtr rs;
    Pf().GetDSforLS(rs, QString(), QString(), QString(), QString(), false, true);
    std::vector<std::pair<std::int32_t, QString>> items;
    for (; !rs->EOF_(); rs->MoveNext())
        items.push_back({rs->Fields("DSIDNo").Value().ToLong(), TextOf(rs->Fields("DSIDType").Value())});
    rs->Close();
    const Progress progress;
    progress.Caption(QStringLiteral("Recalculating Average Prices"));
    progress.Bars(QString(), QStringLiteral("Deadstock"));
    progress.Overall(static_cast<long>(items.size()));
    for (const auto& [id, type] : items) {
        progress.Tick(0, 1);
        // Items of a type without a start date of its own start from the empty date.
        const vb::Date start = AveragePriceStartDate(db, type);
        // The earliest invoice date of the item sets how far back the yearly passes below have to
        // go.
        const vb::Variant first = Lookup(db, QStringLiteral("SELECT Min(InvOFDate) FROM Invoice WHERE InvStkID = %1").arg(id));
        // The main pass runs from the start date with no end date. It is made even for an item
        // that has no invoices.
        Services().UpdateAverageValue(id, ShortDate(start), QString(), false, false, vb::Currency());
        // Min over no rows gives Null, and then there is nothing before the start date to work
        // through.
        if (first.IsNull() || first.IsEmpty()) continue;
        const double firstDay = DayOf(vb::CDate(first));
        // Walks back in windows of one year that end the day before the start date. For a start of
        // 1 July 2003 and a first invoice on 15 August 2001, the windows begin on 1 July 2002 and
        // 1 July 2001. The next would end on 30 June 2001, before the invoice, so the loop stops.
        vb::Date from = vb::DateAdd(QStringLiteral("yyyy"), -1, start);
        vb::Date to = start - 1.0;
        while (firstDay <= DayOf(to)) {
            Services().UpdateAverageValue(id, ShortDate(from), ShortDate(to), true, false, vb::Currency());
            from = vb::DateAdd(QStringLiteral("yyyy"), -1, from);
            to = vb::DateAdd(QStringLiteral("yyyy"), -1, to);
        }
    }
}

} // namespace

// Takes the latest date held by the items of the type, then the default of the type, then the
// empty date. After the assignments in ConvertTo3p5p71, type ZR gives 1 July 2003.
vb::Date AveragePriceStartDate(jet::Database& db, const QString& strDSIDType)
{
    // A date whose whole-number part is 0 was never set.
    const auto dated = [](const vb::Variant& v) {
        return !v.IsEmpty() && !v.IsNull() && vb::Int(vb::CDate(v).serial) != 0;
    };
    const vb::Variant latest = Lookup(db, "SELECT Max(DSAvPDate) FROM Deadstock WHERE DSIDType = " + SqlQuote(strDSIDType));
    // The empty date of 1961 counts as set here, as its day number is not 0. Items carrying it
    // therefore answer before the type's default is looked at.
    if (dated(latest)) return vb::CDate(latest);
    const vb::Variant byType = Lookup(db, "SELECT STDFAvPDate FROM StockTypes WHERE STType = " + SqlQuote(strDSIDType));
    if (dated(byType)) return vb::CDate(byType);
    return kEmptyDate;
}

void SplitGroupFeedAtYearEnd(jet::Database& db)
{
    const vb::Date lastYE = xavora::g->g_dtmLastYE;
    // Group feeds of type ZG up to and including the year-end day, given to B types whose
    // STBNoFlag is off. The copies made below are dated the day after and so fall outside this
    // selection.
    const QString selected =
        QStringLiteral("UseDSIDType = 'ZG' AND UseDate < %1 AND UseLSIDType IN (SELECT STType FROM StockTypes WHERE "
                       "STType LIKE 'B*' AND STBNoFlag = False)")
            .arg(SqlDateTime(lastYE + 1.0));
    // Feed type 0 is open: its copy carries it on from the day after.
    Exec(db, QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                        "UseQtyPerDay, UseDays, UseDesc, UseValue, UseNAID, UseBatchNo, UseCCNo, UseAssetNom, UseTradNom, "
                        "UseNegAsset, UseNegTrad, UseNegCC, UseDSLoc, UseLSSize, UseTrans, UseIDMark) SELECT UseDSIDType, "
                        "UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, %1, UseQtyPerDay, 0, UseDesc, UseValue, UseNAID, "
                        "UseBatchNo, UseCCNo, UseAssetNom, UseTradNom, UseNegAsset, UseNegTrad, UseNegCC, UseDSLoc, 0, "
                        "UseTrans, UseIDMark FROM Usage WHERE %2 AND UseNAID = 0")
             .arg(SqlDateTime(lastYE + 1.0), selected));
    // Closes the originals at the year end, counting both days: a feed from 1 March to a year end
    // of 31 March gets 30 + 1 = 31 days. It must follow the copying, which looks for the same open
    // rows and would find none afterwards.
    Exec(db, QStringLiteral("UPDATE Usage SET UseNAID = 1, UseDays = DateDiff('d', UseDate, %1) + 1 WHERE %2 AND UseNAID = 0")
             .arg(SqlDateTime(lastYE), selected));
    // Rows of type 2 or 3 that have no days are brought to one form: type 3, with no days and no
    // size.
    Exec(db, QStringLiteral("UPDATE Usage SET UseNAID = 3, UseDays = 0, UseLSSize = 0 WHERE %1 AND UseNAID IN (2, 3) AND "
                        "UseDays = 0")
             .arg(selected));
}

void ConvertOldStockTakes(jet::Database& db, long lngYearOrdinal)
{
    vb::Date thisYE, lastYE, previousYE;
    Pf().GetYEDates(static_cast<std::int32_t>(lngYearOrdinal), thisYE, lastYE, previousYE);
    // The window opens on the day after the last year end. For a previous year it also stops after
    // its own year end; ordinal 0, the current year, has no upper limit, so later rows are
    // included.
    QString window = QStringLiteral("%1 AND UseDate >= %2").arg(kOldStockTake, SqlDateTime(lastYE + 1.0));
    if (lngYearOrdinal < 0) window += QStringLiteral(" AND UseDate < %1").arg(SqlDateTime(thisYE + 1.0));

    // Sorted so that the rows of one take follow each other, with its locations in ascending
    // order.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT UseDate, UseDSID, UseDSIDType, UseDSLoc, UseDays, UseQtyPerDay, UseValue, UseAssetNom, "
                       "UseNegAsset, UseCCNo, UseTradNom, UseNegTrad FROM Usage WHERE %1 ORDER BY UseDate, UseDSID, UseDSLoc")
            .arg(window),
        jet::dbOpenSnapshot);
    const Progress progress;
    if (progress.panel) {
        long rows = 0;
        if (!rs->EOF_()) {
            rs->MoveLast();
            rows = rs->RecordCount();
            rs->MoveFirst();
        }
        progress.Overall(rows);
        progress.Bars(QString(), QStringLiteral("Old Stock Takes"));
    }
    std::vector<Entry> entries;
    std::vector<float> stock;
    std::int32_t item = 0;
    QString itemType;
    vb::Date date;
    std::int32_t previousLoc = 0;
    bool open = false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        progress.Tick(0, 1);
        const vb::Date rowDate = vb::CDate(rs->Fields("UseDate").Value());
        const std::int32_t id = rs->Fields("UseDSID").Value().ToLong();
        const QString type = TextOf(rs->Fields("UseDSIDType").Value());
        // A new item or day completes the take in hand. It has to be written before its entries
        // and stock are replaced by those of the next one.
        if (open && (id != item || DayOf(rowDate) != DayOf(date))) {
            FinishOldStockTake(db, entries, stock, item, itemType, date);
            open = false;
        }
        if (!open) {
            open = true;
            item = id;
            itemType = type;
            date = rowDate;
            previousLoc = 0;
            // The stock is read when the take opens, before FinishOldStockTake sets the quantity
            // of its rows to 0, but after the earlier takes have been converted.
            stock = StockPerLocation(id, rowDate);
            // At least one location is assumed, and one more element is needed because index 0 is
            // unused.
            const std::int32_t m = std::max<std::int32_t>(1, Pf().MaxDSItemLocations(0, type));
            entries.assign(static_cast<std::size_t>(m) + 1, Entry());
        }
        const bool revenue = type == QLatin1String("ZR");
        float q = SngOf(rs->Fields("UseDays").Value()) * SngOf(rs->Fields("UseQtyPerDay").Value());
        vb::Currency v = CurOf(rs->Fields("UseValue").Value());
        // Except for type ZR, the sign is turned because usage reduces stock while the entry holds
        // a gain: 2 days at 3 a day make a gain of -6.
        if (!revenue) {
            q = -q;
            v = -v;
        }
        // A row without a location counts at location 1.
        std::int32_t loc = rs->Fields("UseDSLoc").Value().IsNull() ? 0 : rs->Fields("UseDSLoc").Value().ToLong();
        // previousLoc is 0 at the start of each take, so a first row without a location goes to 1;
        // a later one joins the location of the row before it.
        if (loc <= 0) loc = previousLoc > 0 ? previousLoc : 1;
        // A row may name a location above the item type's maximum; the list grows so that its
        // quantity is not lost.
        if (static_cast<std::size_t>(loc) >= entries.size()) entries.resize(static_cast<std::size_t>(loc) + 1);
        Entry& e = entries[static_cast<std::size_t>(loc)];
        // The first row of a location supplies its nominals and starting figures, further rows
        // only add to them. A row without a location followed by one for location 1 thus ends up
        // in a single entry.
        if (loc != previousLoc && !e.set) {
            const QString asset = TextOf(rs->Fields("UseAssetNom").Value());
            const QString trad = TextOf(rs->Fields("UseTradNom").Value());
            e.set = true;
            e.date = rowDate;
            e.dsid = id;
            e.dsidType = type;
            e.loc = loc;
            // The asset and trading nominals fall back to the row's UseNegAsset and UseNegTrad
            // when the normal fields are empty.
            e.nominals = {asset.isEmpty() ? TextOf(rs->Fields("UseNegAsset").Value()) : asset,
                          TextOf(rs->Fields("UseCCNo").Value()),
                          trad.isEmpty() ? TextOf(rs->Fields("UseNegTrad").Value()) : trad};
            e.qty = q;
            e.value = v;
        } else {
            e.qty += q;
            e.value += v;
        }
        previousLoc = loc;
    }
    rs->Close();
    // The last take is still open when the rows run out.
    if (open) FinishOldStockTake(db, entries, stock, item, itemType, date);
    // Uses the window of the query above and waits until the last take has been written, so the
    // rows removed are the ones just converted.
    ExecFail(db, QStringLiteral("DELETE FROM Usage WHERE %1").arg(window));
}

void CreateYearEndStockTakes(jet::Database& db, long lngYearOrdinal)
{
    vb::Date thisYE, lastYE, previousYE;
    Pf().GetYEDates(static_cast<std::int32_t>(lngYearOrdinal), thisYE, lastYE, previousYE);

    // Every stocked item with its type's nominals.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT Deadstock.DSIDNo, Deadstock.DSIDType, StockTypes.STName, StockLocGroup.SLGDesc, Deadstock.DSDesc, "
        "UoM.UoMCode AS UoPCode, Deadstock.DSTradNom, StockTypes.STAssetNom, StockTypes.STCC FROM ((Deadstock LEFT JOIN "
        "StockLocGroup ON Deadstock.DSGroup = StockLocGroup.SLGNo) LEFT JOIN UoM ON Deadstock.DSPurchUoM = UoM.UoMNo) LEFT "
        "JOIN StockTypes ON Deadstock.DSIDType = StockTypes.STType WHERE Deadstock.DSStkFlag ORDER BY "
        "IIf(InStr('ZA', STType) > 0, '', IIf(InStr('ZWZZ', STType) > 0, STType, IIf(InStr(STUseType, 'F') > 0, "
        "IIf(STType = 'ZR', 'ZY', '1'), STName))), STName, DSDesc",
        jet::dbOpenSnapshot);
    struct Item {
        std::int32_t id;
        QString type;
        ItemNominals nominals;
    };
    std::vector<Item> items;
    std::set<std::int32_t> seen;   // an item listed under two groups of one number is done once
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t id = rs->Fields("DSIDNo").Value().ToLong();
        // insert reports whether the number was new, so a repeated item is dropped and the order
        // of the query is kept.
        if (!seen.insert(id).second) continue;
        items.push_back({id, TextOf(rs->Fields("DSIDType").Value()),
                         {TextOf(rs->Fields("STAssetNom").Value()), TextOf(rs->Fields("STCC").Value()),
                          TextOf(rs->Fields("DSTradNom").Value())}});
    }
    rs->Close();

    const Progress progress;
    progress.Item(static_cast<long>(items.size()));
    for (const Item& it : items) {
        progress.Tick(1, 0);
        const std::vector<float> stock = StockPerLocation(it.id, thisYE);
        bool written = false;
        for (std::size_t i = 1; i < stock.size(); ++i) {
            // Looks for a record that already stands for this item, location and year end, so that
            // it is replaced and not doubled.
            const vb::Variant existing =
                Lookup(db, QStringLiteral("SELECT STKNo FROM StockTake WHERE STKDSID = %1 AND STKDate = %2 AND STKDSLoc = %3 "
                                      "ORDER BY STKNo")
                           .arg(QString::number(it.id), SqlDateTime(thisYE), QString::number(i)));
            const bool found = !existing.IsNull() && !existing.IsEmpty();
            // An existing record is rewritten even if the stock is now 0; a location with neither
            // record nor stock gets none.
            if (!found && stock[i] == 0) continue;
            if (found) ExecFail(db, QStringLiteral("DELETE FROM StockTake WHERE STKNo = %1").arg(existing.ToLong()));
            WriteYearEndStockTake(db, it.id, it.type, it.nominals, static_cast<std::int32_t>(i), stock[i], thisYE, lastYE);
            written = true;
        }
        // An item with nothing to write at any location still gets a record at location 1, so each
        // stocked item has at least one for the year end.
        if (!written) WriteYearEndStockTake(db, it.id, it.type, it.nominals, 1, At(stock, 1), thisYE, lastYE);
    }
}

// Returns the rounded unit price and passes the value of sngQty back through curValueOut. Both end
// days count in full, since the times are dropped and the upper limit is the day after dtmTo. Only
// the first row found decides the price.
vb::Currency GetFirstUsageUnitPrice(jet::Database& db, std::int32_t lngDSIDNo, float sngQty, vb::Date dtmFrom, vb::Date dtmTo,
                                    vb::Currency& curValueOut)
{
    // A use row before a profit row; a profit row's value adds its sale line's net.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Usage.UseType, Usage.UseValue, Usage.UseQtyPerDay, Invoice.InvNet FROM Usage LEFT JOIN "
                       "Invoice ON Usage.UseLSSize = Invoice.InvID WHERE Usage.UseDSID = %1 AND Usage.UseType IN ('U', 'P') "
                       "AND Usage.UseQtyPerDay > 0 AND Usage.UseValue > 0 AND Usage.UseDate >= %2 AND Usage.UseDate < %3 "
                       "AND (Invoice.InvID IS NULL OR Invoice.InvType = 'S') ORDER BY IIf(Usage.UseType = 'U', 0, 1), "
                       "Usage.UseDate, Usage.UseID")
            .arg(QString::number(lngDSIDNo), SqlDateTime(vb::Date(DayOf(dtmFrom))), SqlDateTime(vb::Date(DayOf(dtmTo) + 1.0))),
        jet::dbOpenSnapshot);
    double price = 0;
    if (!rs->EOF_()) {
        // A use row worth 50 for a quantity of 20 gives 2.50; a profit row worth 10 with a sale
        // net of 40 gives the same. The query admits only quantities above 0, so the division is
        // always defined.
        double value = CurOf(rs->Fields("UseValue").Value()).ToDouble();
        if (TextOf(rs->Fields("UseType").Value()) == QLatin1String("P")) value += CurOf(rs->Fields("InvNet").Value()).ToDouble();
        price = value / vb::CDbl(rs->Fields("UseQtyPerDay").Value());
    } else {
        // Without a priced usage in the period, the item's DSASV is taken, and a Null there counts
        // as 0.
        price = CurOf(Lookup(db, QStringLiteral("SELECT DSASV FROM Deadstock WHERE DSIDNo = %1").arg(lngDSIDNo))).ToDouble();
    }
    rs->Close();
    // The price is rounded before it is multiplied, so the value agrees with the price returned.
    // With two decimals, 3.333 becomes 3.33, and a quantity of 10 is worth 33.30, not 33.33.
    const vb::Currency unit = Money(price);
    curValueOut = Money(unit.ToDouble() * static_cast<double>(sngQty));
    return unit;
}

// 3.5.71: splits open group feeds at the year end, sets the average-price start dates and turns old stock takes into
// StockTake rows
void ConvertTo3p5p71(jet::Database& db)
{
    SplitGroupFeedAtYearEnd(db);

    // All items and types are first set to the empty date; the loop then overwrites those listed
    // in kAvPStarts. Items and types receive the same dates, so AveragePriceStartDate gets one
    // answer from either table.
    Exec(db, QStringLiteral("UPDATE Deadstock SET DSCC = '', DSAvPDate = %1").arg(SqlDateTime(kEmptyDate)));
    Exec(db, QStringLiteral("UPDATE StockTypes SET STDFAvPDate = %1").arg(SqlDateTime(kEmptyDate)));
    for (const AvPStart& s : kAvPStarts) {
        const QString date = SqlDateTime(vb::DateSerial(s.year, s.month, s.day));
        const QString types = QString::fromLatin1(s.types);
        Exec(db, QStringLiteral("UPDATE Deadstock SET DSAvPDate = %1 WHERE DSIDType IN (%2)").arg(date, types));
        Exec(db, QStringLiteral("UPDATE StockTypes SET STDFAvPDate = %1 WHERE STType IN (%2)").arg(date, types));
    }

    const Progress progress;
    progress.Caption(QStringLiteral("Converting Stock Take Records"));
    const std::vector<std::int32_t> previousYears = PreviousYearOrdinals();
    progress.Caption(QStringLiteral("Creating Year End Stock Takes"));
    if (!previousYears.empty()) {
        long done = 0;
        // The years run from the oldest on. The old takes of a year become StockTake rows before
        // its year-end take is created, so the year-end stock is read with them converted.
        for (std::int32_t n : previousYears) {
            ConvertOldStockTakes(db, n);
            progress.Overall(static_cast<long>(previousYears.size()));
            progress.Bars(QStringLiteral("Deadstock"), QStringLiteral("Previous Accounts Years"));
            progress.Tick(0, done++);
            CreateYearEndStockTakes(db, n);
        }
        // The current year has its old takes converted but gets no year-end take, as it has not
        // ended.
        ConvertOldStockTakes(db, 0);
    }

    // Runs once all the StockTake rows above are in place, and before the accruals and revaluation
    // that follow.
    NegativeStockTakesOfTheCurrentYear(db);
    YearEndAccruals(db);

    progress.Caption(QStringLiteral("Re-valuing Deadstock"));
    progress.Bars(QStringLiteral("Accounting Year"), QStringLiteral("Deadstock"));
    const std::vector<std::int32_t> items = StockedItems(db);
    progress.Overall(static_cast<long>(items.size()));
    // Each item is revalued year by year from the oldest, with the current year, ordinal 0, last.
    // Three previous years make four steps on the item bar.
    for (std::int32_t id : items) {
        progress.Item(static_cast<long>(previousYears.size()) + 1);
        for (std::int32_t n : previousYears) {
            Services().SV_UpdateStockVal(id, QStringLiteral("CHECKRESET"), n);
            progress.Tick(1, 0);
        }
        Services().SV_UpdateStockVal(id, QStringLiteral("CHECKRESET"), 0);
        progress.Tick(1, 1);
    }

    // Comes last, after the revaluation, and relies on the start dates assigned at the top of this
    // step.
    RecalculateAveragePrices(db);
}

// 3.7.56: resets the stock valuation of every stocked item
void ConvertTo3p7p56(jet::Database& db)
{
    // Revalues the current year only, where ConvertTo3p5p71 also goes through the previous ones.
    // With no stocked items the step ends before it touches the panel.
    const std::vector<std::int32_t> items = StockedItems(db);
    if (items.empty()) return;
    const Progress progress;
    progress.Caption(QStringLiteral("Re-valuing Dead/Sales Stock"));
    progress.Overall(static_cast<long>(items.size()));
    progress.Bars(QString(), QStringLiteral("Deadstock Items"));
    for (std::int32_t id : items) {
        Services().SV_UpdateStockVal(id, QStringLiteral("CHECKRESET"), 0);
        progress.Tick(0, 1);
    }
}

// Registers both steps under their versions; the second argument from the driver is not used by
// either.
XAV_CONVERSION_STEP("3.5.71", [](jet::Database& db, bool) { ConvertTo3p5p71(db); })
XAV_CONVERSION_STEP("3.7.56", [](jet::Database& db, bool) { ConvertTo3p7p56(db); })

} // namespace Update_DataSet
