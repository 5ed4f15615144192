/*
 * Reads and writes an animal's calving, fertility, condition-score and passport history, kept as
 * Usage rows whose kind is told by the DSFixed code of the joined Deadstock item or by the row's
 * own type and sub-type. Back-filled calvings take the latest recorded calving as their floor, and
 * the list of season years runs up to the latest fertility event. Milk figures and the list of
 * animals due are worked out by a CAniHandling object, made when needed. The functions work on the
 * open data set and the shared globals, so both must be set up first.
 */
#include "app/animals/rules/CalvingOperations.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/records/Data_Handling.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace Animal_Functions {

namespace {

jet::Database& db() { return *xavora::g_dbDataSet; }

// Never gives null: an object that cannot be made and one of another class both end in error 429,
// with the calling function's name as the source. Callers may use the result unchecked.
std::shared_ptr<CAniHandling> newHandling(const char* op)
{
    auto made = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!made) vb::Raise(429, QString::fromLatin1(op), QStringLiteral("ActiveX component can't create object"));
    return made;
}

// Blank text and text that is no date both mean "no date given", so callers drop the limit instead
// of failing.
bool parsedDate(const QString& text, vb::Date& out) { return !text.trimmed().isEmpty() && vb::TryParseDate(text, out); }

} // namespace

// The date is both returned and put in dtmOut. With no calving on record it is the default date,
// serial 0, which AddCalvingsBeforeDate tests for.
vb::Date GetLastCalvingDate(std::int32_t lngLSIDNo, vb::Date& dtmOut, const QString& strLatestDate)
{
    QString sql = QStringLiteral("SELECT Usage.UseDate FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                 "WHERE Usage.UseLSID = ") +
                  QString::number(lngLSIDNo) + QStringLiteral(" AND Deadstock.DSFixed = 'B'");
    // The latest date counts in full: the limit is the following midnight, so a calving at 15:00
    // on that day is still found. Without a readable date there is no limit.
    vb::Date latest;
    if (parsedDate(strLatestDate, latest))
        sql += QStringLiteral(" AND Usage.UseDate < ") + ulvshared::SqlDate(vb::DateOnly(latest) + 1.0);
    sql += QStringLiteral(" ORDER BY Usage.UseDate DESC");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    dtmOut = rs->EOF_() ? vb::Date() : vb::CDate(rs->Fields(0L).Value());
    rs->Close();
    return dtmOut;
}

bool AddCalvingsBeforeDate(std::int32_t lngLSIDNo, const QString& strLSType, std::int32_t intLastLact,
                           const vb::Date& dtmDate, const QString& strDesc, std::int32_t lngNAID, bool blnFirstOnDate,
                           std::int32_t intFirstLact)
{
    // Kept between calls, so the look-up is made once; a result of 0 is not taken as final and is
    // tried again next time.
    static std::int32_t calvingItem = 0;
    const std::int32_t first = intFirstLact < 1 ? 1 : intFirstLact;
    // Nothing to add counts as success: a last lactation of 0 returns True without touching the
    // data set.
    if (intLastLact < first) return true;
    if (calvingItem == 0) calvingItem = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"));

    // The floor: the latest calving from the second lactation on, else the date of birth.
    vb::Date floor;
    // A first lactation of 2 or more means that earlier calvings may be on file, and the new ones
    // should not fall before them. With none found, the date of birth serves instead; with
    // neither, the floor stays at serial 0.
    if (first >= 2) GetLastCalvingDate(lngLSIDNo, floor);
    if (floor.serial == 0.0) {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT LSDOB FROM Livestock WHERE LSIDNo = ") + QString::number(lngLSIDNo),
                                     jet::dbOpenSnapshot);
        if (!rs->EOF_() && !rs->Fields(0L).Value().IsNull()) floor = vb::CDate(rs->Fields(0L).Value());
        rs->Close();
    }
    vb::Date previous = dtmDate;
    // Dates run backwards while lact counts up, and lact itself is not stored. For three calvings
    // from day 10000 with blnFirstOnDate the days are 10000, 9590 and 9180; without it, 9590, 9180
    // and 8770. With a floor at 9300 the 9180 is dropped for the day before the previous calving,
    // 9589.
    for (std::int32_t lact = first; lact <= intLastLact; ++lact) {
        vb::Date when = (lact == first && blnFirstOnDate) ? dtmDate : previous - 410.0;
        if (when < floor) when = previous - 1.0;
        previous = when;
        Data_Handling::UsageArray usage = Data_Handling::NewUsageArray();
        usage[1] = vb::Variant(QStringLiteral("ZZ"));
        usage[2] = vb::Variant(calvingItem);
        usage[3] = vb::Variant(strLSType);
        usage[4] = vb::Variant(lngLSIDNo);
        usage[5] = vb::Variant(QStringLiteral("U"));
        usage[7] = vb::Variant(when);
        usage[10] = vb::Variant(1);
        usage[11] = vb::Variant(strDesc);
        usage[13] = vb::Variant(lngNAID);
        // The first failure ends the run with False. No transaction is opened here, so calvings
        // written in earlier passes stay unless the caller undoes them.
        try {
            Data_Handling::CreateSimpleUsageRecord(usage);
        } catch (const vb::Error&) {
            return false;
        }
    }
    return true;
}

vb::Date GetLastFertilityEventDate(const QString& strLSType)
{
    QString sql = QStringLiteral(
        "SELECT Max(Usage.UseDate) FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
        "WHERE (Deadstock.DSFixed IN ('B', 'P', 'H', 'U', 'R', 'D', 'W') OR (Deadstock.DSIDType = 'ZI' AND Usage.UseLSID <> 0))");
    if (!strLSType.isEmpty())
        sql += QStringLiteral(" AND UCase(Left(Usage.UseLSIDType, 1)) = ") + ulvshared::SqlQuote(strLSType.left(1).toUpper());
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    // Max gives one row even when nothing matches, holding Null, so testing for an empty recordset
    // is not enough; Null and Empty both become the default date.
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
}

std::shared_ptr<jet::ado::Recordset> LoadSeasonYearsRS()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adBigInt, 0},
                                       {"FullDescription", jet::ado::adChar, 5},
                                       {"PeriodStart", jet::ado::adDate, 0},
                                       {"PeriodEnd", jet::ado::adDate, 0},
                                       {"CalvingStart", jet::ado::adDate, 0}});
    const vb::Date last = GetLastFertilityEventDate(QStringLiteral("B"));
    if (last.serial != 0.0 && last > vb::DateSerial(1994, 1, 1)) {
        // A season runs from 1 August to 31 July and carries the year it ends in. A last event on
        // 31 July 2010 gives 2010 as the final season, one on 1 August 2010 gives 2011.
        const int lastYear = vb::Year(last) + (last > vb::DateSerial(vb::Year(last), 7, 31) ? 1 : 0);
        for (int y = 1995; y <= lastYear; ++y) {
            rs->AddNew();
            rs->Fields(QStringLiteral("Code")) = vb::Variant(static_cast<double>(y));
            // Two digits from each year fill the five characters of the field: 2000 becomes
            // "99/00".
            rs->Fields(QStringLiteral("FullDescription")) =
                vb::Variant(QString::number(y - 1).right(2) + QLatin1Char('/') + QString::number(y).right(2));
            rs->Fields(QStringLiteral("PeriodStart")) = vb::Variant(vb::DateSerial(y - 1, 8, 1));
            rs->Fields(QStringLiteral("PeriodEnd")) = vb::Variant(vb::DateSerial(y, 7, 31));
            // Calvings are counted from 1 January of the year the season starts in, seven months
            // ahead of PeriodStart.
            rs->Fields(QStringLiteral("CalvingStart")) = vb::Variant(vb::DateSerial(y - 1, 1, 1));
            rs->Update();
        }
        rs->MoveFirst();
    }
    return rs;
}

float GetLastConditionScore(std::int32_t lngLSIDNo, bool blnUpToToday)
{
    QString sql = QStringLiteral("SELECT Usage.UseQtyPerDay FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                 "WHERE Usage.UseLSID = ") +
                  QString::number(lngLSIDNo) + QStringLiteral(" AND Deadstock.DSFixed = 'Q'");
    // Includes the whole of today and leaves out scores dated later. Scores of the same date are
    // settled by the higher UseID.
    if (blnUpToToday)
        sql += QStringLiteral(" AND Usage.UseDate < ") + ulvshared::SqlDate(vb::DateOnly(xavora::g->g_dtmToday) + 1.0);
    sql += QStringLiteral(" ORDER BY Usage.UseDate DESC, Usage.UseID DESC");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        const double score = vb::NzDbl(rs->Fields(0L).Value());
        rs->Close();
        // Rounded to one decimal by way of text: 2.74 comes back as 2.7. A recorded 0 is returned
        // as 0 and does not lead to the default below.
        return static_cast<float>(vb::Val(vb::Format(vb::Variant(score), QStringLiteral("###0.0"))));
    }
    rs->Close();
    auto animal = db().OpenRecordset(QStringLiteral("SELECT LSIDType, LSSex FROM Livestock WHERE LSIDNo = ") +
                                         QString::number(lngLSIDNo),
                                     jet::dbOpenSnapshot);
    float score = 0.0f;
    // With no score on file, cattle with sex code C are taken to be at 3.0; other animals, and one
    // not on file, get 0.
    if (!animal->EOF_() && vb::NzStr(animal->Fields(0L).Value()).startsWith(QLatin1Char('B')) &&
        vb::NzStr(animal->Fields(1L).Value()) == QStringLiteral("C"))
        score = 3.0f;
    animal->Close();
    return score;
}

std::array<vb::Variant, 15> GetLactationMilkSummary(std::int32_t lngLSIDNo, const QString& strLSType,
                                                    const QString& strFirstDate, const QString& strSecondDate)
{
    std::array<vb::Variant, 15> out;
    double kg = 0, value = 0, kgPerDay = 0, fat = 0, protein = 0, cells = 0;
    vb::Date first, second;
    const bool dates = parsedDate(strFirstDate, first) && parsedDate(strSecondDate, second);
    // The type passed in decides whether milk is worked out at all, while the type on the animal's
    // record is the one handed to the calculation. When skipped, the figures stay 0 and the array
    // is still filled.
    if (dates && strLSType.startsWith(QLatin1Char('B')) && xavora::pf->IsBovTypeDairy(strLSType)) {
        QString type = strLSType;
        auto rs = db().OpenRecordset(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = ") + QString::number(lngLSIDNo),
                                     jet::dbOpenSnapshot);
        if (!rs->EOF_()) type = vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        std::int32_t wholeKg = 0, wholeValue = 0, averageCells = 0;
        float kgDay = 0, fatPC = 0, proteinPC = 0;
        newHandling("GetLactationMilkSummary")
            ->GetCowLactationMilkDetails(lngLSIDNo, type, first, second, &wholeKg, &wholeValue, &kgDay, nullptr,
                                         &fatPC, &proteinPC, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, false, nullptr, false, nullptr, false, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, &averageCells);
        kg = wholeKg;
        value = wholeValue;
        kgPerDay = kgDay;
        fat = fatPC;
        protein = proteinPC;
        cells = averageCells;
    }
    const QString cur = xavora::g->strCurFormat;
    const QString two = QStringLiteral("###0.00");
    // Each figure takes two neighbouring elements, the text for display and then the number
    // rounded to two decimals: pair(5, 3.456) puts 3.46 in element 6. Element 0 stays unused.
    auto pair = [&](int i, double v) {
        out[i] = vb::Variant(vb::Format(vb::Variant(v), cur));
        out[i + 1] = vb::Variant(vb::Val(vb::Format(vb::Variant(v), two)));
    };
    out[1] = vb::Variant(cells);
    out[2] = vb::Variant(cells);
    // The difference of the dates, so the last day is not counted: 1 to 31 January gives 30.
    // Without two readable dates it is 0.
    const double days = dates ? second - first : 0.0;
    out[3] = vb::Variant(days);
    out[4] = vb::Variant(days);
    pair(5, fat);
    pair(7, kgPerDay);
    // Value per kg, guarded against division by zero: a value of 2500 over 10000 kg gives 0.25.
    if (kg != 0.0) {
        pair(9, value / kg);
    } else {
        out[9] = vb::Variant(QStringLiteral("0.00"));
        out[10] = vb::Variant(0.0);
    }
    pair(11, protein);
    out[13] = vb::Variant(kg);
    out[14] = vb::Variant(kg);
    return out;
}

void MarkPassportReceived(std::int32_t lngLSIDNo, const QString& strPassportDate)
{
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseLSID = ") + QString::number(lngLSIDNo) +
                                     QStringLiteral(" AND UseType = 'S' AND UseSubType = 'C' ORDER BY UseID"),
                                 jet::dbOpenDynaset);
    // Only the oldest entry by UseID is turned from C to P. It then no longer matches the query,
    // so another call takes the next one still at C.
    if (!rs->EOF_()) {
        vb::Date passport;
        // The date only ever moves forward: for an entry of 5 May a passport date of 3 May changes
        // nothing, one of 9 May replaces it.
        const bool later = parsedDate(strPassportDate, passport) &&
                           passport > vb::CDate(rs->Fields(QStringLiteral("UseDate")).Value());
        rs->Edit();
        rs->Fields(QStringLiteral("UseSubType")) = vb::Variant(QStringLiteral("P"));
        if (later) rs->Fields(QStringLiteral("UseDate")) = vb::Variant(passport);
        rs->Update();
    }
    rs->Close();
}

void RegatherDueForSire(std::int32_t lngDSIDNo)
{
    auto& g = *xavora::g;
    if (!g.g_dicDue.isSet()) return;
    std::shared_ptr<CAniHandling> handling;
    for (const vb::Variant& key : g.g_dicDue->Keys()) {
        const vb::Variant entry = g.g_dicDue->Item(key);
        // Element 3 is read next, so an entry needs at least four elements; anything else is
        // passed over.
        if (!entry.IsArray() || entry.ArrayRef().size() < 4) continue;
        if (static_cast<std::int32_t>(vb::NzDbl(entry.ArrayRef().at(3))) != lngDSIDNo) continue;
        // Made at the first match and used again for later ones, so a sire with no animals due
        // costs no object.
        if (!handling) handling = newHandling("RegatherDueForSire");
        handling->GatherFertilityData(vb::Variant(), static_cast<std::int32_t>(vb::NzDbl(key)));
    }
}

} // namespace Animal_Functions
