// An animal's status from its movements and events, and the add step of a movement.
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/NumberedRows.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/ui/modResize.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <vector>

namespace IndividualAnimalStatusModule {

namespace {

const QString kModule = QStringLiteral("IndividualAnimalStatusModule");
const vb::Date kFirstWeightReset = vb::DateSerial(1961, 1, 1);


// One row of the status query, as the walk reads it.
struct StatusRow {
    QString UseType, UseSubType;
    bool HasDate = false;
    vb::Date UseDate;
    vb::Variant RawDate;                // the date as read (the whole herd's rows are merged by it)
    std::int32_t UseDSID = 0;
    std::int32_t UseDays = 0;
    double UseQtyPerDay = 0.0;
    QString DSFixed, DSIDType;
    double DSMeatQDays = 0.0, DSMilkQDays = 0.0, DSAddInfo1 = 0.0, DSAddInfo2 = 0.0;
    std::int32_t MoveNAID = 0;
    QString MoveNAMAFFHold;
    std::int32_t SourceInvID = 0, SourceNAID = 0;
    vb::Currency SourceNet, DestNet;
    bool IsOnFarmRecord = false, IsOffFarmRecord = false, IsMoveToLocal = false;
};

// What the walk needs of the animal itself.
struct AnimalRow {
    QString LSIDType, LSDeleteInd, LSEarTag;
    vb::Variant LSDOB;
};


vb::Currency Money(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? vb::Currency() : vb::CCur(v); }

// The animal's own fields of a query, looked up once for all its rows.
class AnimalFields {
public:
    explicit AnimalFields(jet::Recordset& rs)
        : LSIDType(rs.Fields(QStringLiteral("LSIDType"))), LSDeleteInd(rs.Fields(QStringLiteral("LSDeleteInd"))),
          LSEarTag(rs.Fields(QStringLiteral("LSEarTag"))), LSDOB(rs.Fields(QStringLiteral("LSDOB")))
    {
    }

    AnimalRow ReadAnimal() const
    {
        AnimalRow animal;
        animal.LSIDType = vb::NzStr(LSIDType.Value());
        animal.LSDeleteInd = vb::NzStr(LSDeleteInd.Value());
        animal.LSEarTag = vb::NzStr(LSEarTag.Value());
        animal.LSDOB = LSDOB.Value();
        return animal;
    }

private:
    jet::Field &LSIDType, &LSDeleteInd, &LSEarTag, &LSDOB;
};

// The fields of the movement columns, looked up once for all the rows.
class MovementFields {
public:
    explicit MovementFields(jet::Recordset& rs)
        : LSIDNo(rs.Fields(QStringLiteral("LSIDNo"))), UseType(rs.Fields(QStringLiteral("UseType"))),
          UseSubType(rs.Fields(QStringLiteral("UseSubType"))), UseDate(rs.Fields(QStringLiteral("UseDate"))),
          MoveNAID(rs.Fields(QStringLiteral("MoveNAID"))), MoveNAMAFFHold(rs.Fields(QStringLiteral("MoveNAMAFFHold"))),
          SourceInvID(rs.Fields(QStringLiteral("SourceInvID"))), SourceNAID(rs.Fields(QStringLiteral("SourceNAID"))),
          SourceNet(rs.Fields(QStringLiteral("SourceNet"))), DestNet(rs.Fields(QStringLiteral("DestNet"))),
          IsOnFarmRecord(rs.Fields(QStringLiteral("IsOnFarmRecord"))),
          IsOffFarmRecord(rs.Fields(QStringLiteral("IsOffFarmRecord"))),
          IsMoveToLocal(rs.Fields(QStringLiteral("IsMoveToLocal")))
    {
    }

    std::int32_t Animal() const { return vb::NzLng(LSIDNo.Value()); }

    // The row's type, sub-type and date, which both halves of the status
    // query give.
    StatusRow ReadHead() const
    {
        StatusRow r;
        r.UseType = vb::NzStr(UseType.Value());
        r.UseSubType = vb::NzStr(UseSubType.Value());
        r.RawDate = UseDate.Value();
        r.HasDate = !(r.RawDate.IsNull() || r.RawDate.IsEmpty());
        if (r.HasDate) r.UseDate = vb::CDate(r.RawDate);
        return r;
    }

    StatusRow ReadRow() const
    {
        StatusRow r = ReadHead();
        r.MoveNAID = vb::NzLng(MoveNAID.Value());
        r.MoveNAMAFFHold = vb::NzStr(MoveNAMAFFHold.Value());
        r.SourceInvID = vb::NzLng(SourceInvID.Value());
        r.SourceNAID = vb::NzLng(SourceNAID.Value());
        r.SourceNet = Money(SourceNet.Value());
        r.DestNet = Money(DestNet.Value());
        r.IsOnFarmRecord = vb::NzLng(IsOnFarmRecord.Value()) == -1;
        r.IsOffFarmRecord = vb::NzLng(IsOffFarmRecord.Value()) == -1;
        r.IsMoveToLocal = vb::NzLng(IsMoveToLocal.Value()) == -1;
        return r;
    }

private:
    jet::Field &LSIDNo, &UseType, &UseSubType, &UseDate, &MoveNAID, &MoveNAMAFFHold, &SourceInvID, &SourceNAID,
        &SourceNet, &DestNet, &IsOnFarmRecord, &IsOffFarmRecord, &IsMoveToLocal;
};

// The fields of the status query's movement and event columns, looked up
// once for all its rows.
class StatusFields {
public:
    explicit StatusFields(jet::Recordset& rs)
        : moves(rs), UseDSID(rs.Fields(QStringLiteral("UseDSID"))), UseDays(rs.Fields(QStringLiteral("UseDays"))),
          UseQtyPerDay(rs.Fields(QStringLiteral("UseQtyPerDay"))), DSFixed(rs.Fields(QStringLiteral("DSFixed"))),
          DSIDType(rs.Fields(QStringLiteral("DSIDType"))), DSMeatQDays(rs.Fields(QStringLiteral("DSMeatQDays"))),
          DSMilkQDays(rs.Fields(QStringLiteral("DSMilkQDays"))), DSAddInfo1(rs.Fields(QStringLiteral("DSAddInfo1"))),
          DSAddInfo2(rs.Fields(QStringLiteral("DSAddInfo2"))), TypeSort(rs.Fields(QStringLiteral("TypeSort")))
    {
    }

    std::int32_t Animal() const { return moves.Animal(); }

    // The columns of the other half of the union are constants (0 or an
    // empty text) that read as the row's defaults, so only this half's are
    // read: an event row's type sort key starts with "Z", a movement row's
    // with "A".
    StatusRow ReadRow() const
    {
        const vb::Variant sortKey = TypeSort.Value();
        const bool eventRow = sortKey.IsString() && sortKey.StringRef().startsWith(QLatin1Char('Z'));
        if (!eventRow) return moves.ReadRow();
        StatusRow r = moves.ReadHead();
        r.UseDSID = vb::NzLng(UseDSID.Value());
        r.UseDays = vb::NzLng(UseDays.Value());
        r.UseQtyPerDay = vb::NzDbl(UseQtyPerDay.Value());
        r.DSFixed = vb::NzStr(DSFixed.Value());
        r.DSIDType = vb::NzStr(DSIDType.Value());
        r.DSMeatQDays = vb::NzDbl(DSMeatQDays.Value());
        r.DSMilkQDays = vb::NzDbl(DSMilkQDays.Value());
        r.DSAddInfo1 = vb::NzDbl(DSAddInfo1.Value());
        r.DSAddInfo2 = vb::NzDbl(DSAddInfo2.Value());
        return r;
    }

private:
    MovementFields moves;
    jet::Field &UseDSID, &UseDays, &UseQtyPerDay, &DSFixed, &DSIDType, &DSMeatQDays, &DSMilkQDays, &DSAddInfo1,
        &DSAddInfo2, &TypeSort;
};

// Reads every row of the status query of the animal; false when there is none.
bool ReadStatusRows(std::int32_t lngLSIDNo, AnimalRow& animal, std::vector<StatusRow>& rows)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(StatusQuerySQL(lngLSIDNo, QString()), jet::dbOpenSnapshot);
    try {
        if (rs->EOF_()) {
            rs->Close();
            return false;
        }
        const StatusFields fields(*rs);
        animal = AnimalFields(*rs).ReadAnimal();
        for (; !rs->EOF_(); rs->MoveNext()) rows.push_back(fields.ReadRow());
    } catch (...) {
        rs->Close();
        throw;
    }
    rs->Close();
    return true;
}

// Reads the movement rows of the status query of the animal alone, in its
// order, with what the walk's refusals and the day's next letter read of
// them (the kind, letter and day of each, and whether it brought the animal
// onto the farm); the event rows only stand between them, and each
// movement's sale invoice and destination, which the status query also
// joins, are at most one row each and feed only figures not wanted here.
// False when there is no such animal, or when it has no movement at all:
// which refusal that meets depends on its events, so the whole query is
// read then.
bool ReadMovementStatusRows(std::int32_t lngLSIDNo, AnimalRow& animal, std::vector<StatusRow>& rows)
{
    const QString sql =
        QStringLiteral(
            "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSDeleteInd, Livestock.LSDOB, "
            "Movements.MoveType AS UseType, Movements.MoveSubType AS UseSubType, Movements.MoveDate AS UseDate, "
            "IIf((Movements.MoveType = 'M' AND PurchInv.InvID Is Not Null) OR (Movements.MoveType = 'N' AND "
            "Movements.MoveIDType = 'A'), -1, 0) AS IsOnFarmRecord "
            "FROM (Livestock LEFT JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID) "
            "LEFT JOIN Invoice AS PurchInv ON (Movements.MoveInvID = PurchInv.InvID AND (PurchInv.InvType = 'P' OR "
            "PurchInv.InvType = 'R')) WHERE Livestock.LSIDNo = ")
        + QString::number(lngLSIDNo)
        + QStringLiteral(" ORDER BY Movements.MoveDate, 'A' & Movements.MoveType, Movements.MoveSubType");
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    bool read = false;
    try {
        if (!rs->EOF_()) {
            jet::Field& type = rs->Fields(QStringLiteral("UseType"));
            jet::Field& letter = rs->Fields(QStringLiteral("UseSubType"));
            jet::Field& day = rs->Fields(QStringLiteral("UseDate"));
            jet::Field& onFarm = rs->Fields(QStringLiteral("IsOnFarmRecord"));
            animal = AnimalFields(*rs).ReadAnimal();
            for (; !rs->EOF_(); rs->MoveNext()) {
                StatusRow r;
                r.UseType = vb::NzStr(type.Value());
                r.UseSubType = vb::NzStr(letter.Value());
                r.RawDate = day.Value();
                r.HasDate = !(r.RawDate.IsNull() || r.RawDate.IsEmpty());
                if (r.HasDate) r.UseDate = vb::CDate(r.RawDate);
                r.IsOnFarmRecord = vb::NzLng(onFarm.Value()) == -1;
                rows.push_back(r);
            }
            read = !rows.front().UseType.isEmpty();
        }
    } catch (...) {
        rs->Close();
        throw;
    }
    rs->Close();
    if (!read) rows.clear();
    return read;
}

// Reads the animal's own row alone, for a movement written without the
// walk; false when there is none (as the status query finds no rows then).
bool ReadAnimalRow(std::int32_t lngLSIDNo, AnimalRow& animal)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSDOB FROM Livestock WHERE LSIDNo = ")
            + QString::number(lngLSIDNo),
        jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    if (found) animal = AnimalFields(*rs).ReadAnimal();
    rs->Close();
    return found;
}

// Whether the animal's record is a batch record (cattle never are).
bool BatchRecord(const AnimalRow& animal)
{
    return !animal.LSIDType.startsWith(QLatin1Char('B')) && xavora::pf->IsAniTypeDiary(animal.LSIDType);
}

// What the batch knows of an animal about to take its movement through a
// NewMovementBatch: whether she has any movement yet, and, read with her
// row, whether the invoice the movement names is a purchase's (which makes
// a type M movement one that brings her onto the farm, as the status query
// tells by its join).
struct ArrivingAnimal {
    bool hasMovements = true;
    bool purchaseInvoice = false;
};

// The animal's own row as ReadAnimalRow reads it, with the invoice's kind.
bool ReadArrivingAnimalRow(std::int32_t lngLSIDNo, std::int32_t lngInvID, AnimalRow& animal, ArrivingAnimal& arriving)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSDeleteInd, "
                       "Livestock.LSDOB, PurchInv.InvID AS PurchaseInvoice FROM Livestock LEFT JOIN Invoice AS PurchInv "
                       "ON (PurchInv.InvID = ")
            + QString::number(lngInvID)
            + QStringLiteral(" AND (PurchInv.InvType = 'P' OR PurchInv.InvType = 'R')) WHERE Livestock.LSIDNo = ")
            + QString::number(lngLSIDNo),
        jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    if (found) {
        animal = AnimalFields(*rs).ReadAnimal();
        const vb::Variant invoice = rs->Fields(QStringLiteral("PurchaseInvoice")).Value();
        arriving.purchaseInvoice = !(invoice.IsNull() || invoice.IsEmpty());
    }
    rs->Close();
    return found;
}

int ClaimRank(const QString& letter)
{
    static const QString order = QStringLiteral("P12BSC");
    if (letter.size() != 1) return -1;
    return static_cast<int>(order.indexOf(letter));
}

// The calendar day of a date as DateDiff counts it: its whole part, and the
// next day when its time rounds to a whole day's seconds.
std::int64_t CalendarDay(vb::Date d)
{
    const double whole = std::trunc(d.serial);
    std::int64_t day = static_cast<std::int64_t>(whole);
    if (std::llround(std::fabs(d.serial - whole) * 86400.0) >= 86400) day += 1;
    return day;
}

// DateDiff("d", from, to).
long WholeDays(vb::Date from, vb::Date to) { return static_cast<long>(CalendarDay(to) - CalendarDay(from)); }

// The character after a letter.
QString NextLetter(const QString& letter)
{
    if (letter.isEmpty()) return QStringLiteral("A");
    return QString(QChar(letter.at(0).unicode() + 1));
}

// The status walk of an individual animal (steps 3 to 9).
void WorkOutStatus(std::int32_t lngLSIDNo, vb::Date dtmStatus, const AnimalRow& animal,
                   const std::vector<StatusRow>& rows, StatusItems& st, QString& strNextLetter)
{
    const QString ind = animal.LSDeleteInd.trimmed().toUpper();
    const bool exempt = ind == QLatin1String("R") || ind == QLatin1String("D") || ind == QLatin1String("N");
    const QString number = QString::number(lngLSIDNo);
    if (!exempt) {
        const StatusRow* checked = &rows.front();
        if (!rows.front().UseType.isEmpty() && rows.front().UseType != QLatin1String("M")) {
            checked = nullptr;
            for (const StatusRow& r : rows)
                if (r.UseType == QLatin1String("M")) {
                    checked = &r;
                    break;
                }
            if (!checked)
                vb::Raise(2003, QStringLiteral("IndividualAnimalStatus"),
                          QStringLiteral("Animal has no Movements: #") + number);
        }
        if (!checked->IsOnFarmRecord)
            vb::Raise(2003, QStringLiteral("IndividualAnimalStatus"),
                      QStringLiteral("Animal Never Came On-Farm: #") + number);
    }

    QString status;
    std::int32_t location = 0, supplier = 0, curLocation = 0, purchaseInvoice = 0, awayAt = 0;
    QString curHolding;
    bool onHolding = false;   // a holding period is running (the farm's holding number may be blank)
    strNextLetter = QStringLiteral("A");
    QString claim = QStringLiteral(" ");
    vb::Date claimDate, firstArrival, lastArrival;
    bool seenArrival = false;
    vb::Currency purchaseNet, saleNet;
    vb::Date firstWeightDate = kFirstWeightReset;
    const vb::Date firstDay = rows.front().HasDate ? rows.front().UseDate : vb::Date();
    const vb::Date startEnd = exempt ? vb::Date() : vb::DateOnly(firstDay) - 1.0;
    vb::Date farmStart, farmEnd = startEnd, holdStart, holdEnd = startEnd, locStart, locEnd = startEnd;
    vb::Date localStart, localEnd;
    vb::Date openEnd = dtmStatus;
    bool underRetention = false, inMeat = false, inMilk = false;
    vb::Date retentionEnd, meatEnd, milkEnd;
    std::int32_t currentTreatment = 0, calvings = 0;
    double firstWeight = 0.0, lastWeight = 0.0, weightGain = 0.0, dailyGain = 0.0, conditionScore = 0.0;
    vb::Date scoreDate, lastCalving, lastEvent;
    bool noEarTag = false;
    const vb::Date today = xavora::g->g_dtmToday;

    for (const StatusRow& r : rows) {
        const vb::Date day = vb::DateOnly(r.UseDate);
        if (r.UseType == QLatin1String("M") || r.UseType == QLatin1String("N")) {
            location = r.MoveNAID;
            if (r.HasDate && r.UseDate == dtmStatus) strNextLetter = NextLetter(r.UseSubType);
            if (r.IsOnFarmRecord) {
                farmStart = day;
                farmEnd = day - 1.0;
                openEnd = dtmStatus;
                status = QStringLiteral("A");
                supplier = r.SourceNAID;
                purchaseInvoice = r.SourceInvID;
                purchaseNet = r.SourceNet;
                lastArrival = r.UseDate;
                if (!seenArrival) firstArrival = r.UseDate;
                seenArrival = true;
                firstWeightDate = kFirstWeightReset;
            }
            if (r.IsOffFarmRecord) {
                farmEnd = day;
                saleNet = r.DestNet;
            }
            if (r.IsMoveToLocal && localEnd >= localStart) {
                localStart = day;
                localEnd = day - 1.0;
            }
            if (!r.IsOffFarmRecord) {
                status = r.IsMoveToLocal ? QStringLiteral("A") : QStringLiteral("F");
                if (!onHolding || r.MoveNAMAFFHold != curHolding) {
                    holdStart = day;
                    holdEnd = day - 1.0;
                    curHolding = r.MoveNAMAFFHold;
                    onHolding = true;
                }
                if (r.MoveNAID != curLocation) {
                    locStart = day;
                    locEnd = day - 1.0;
                    curLocation = r.MoveNAID;
                }
            } else {
                localEnd = holdEnd = locEnd = day;
                curHolding.clear();
                onHolding = false;
                curLocation = 0;
                openEnd = day;
                status = r.UseSubType == QLatin1String("Z") ? QStringLiteral("Z") : QStringLiteral("Y");
            }
        } else if (r.UseType == QLatin1String("S")) {
            if (ClaimRank(r.UseSubType) > ClaimRank(claim)) {
                claim = r.UseSubType;
                claimDate = r.UseDate;
            }
            if (r.UseSubType == QLatin1String("1") || r.UseSubType == QLatin1String("2")
                || r.UseSubType == QLatin1String("B") || r.UseSubType == QLatin1String("S")) {
                const vb::Date end = vb::DateAdd(QStringLiteral("m"), r.UseSubType == QLatin1String("S") ? 6 : 2, r.UseDate);
                if (end >= today) {
                    underRetention = true;
                    if (end > retentionEnd) retentionEnd = end;
                }
            }
        } else if (r.UseType == QLatin1String("U")) {
            if (r.UseDSID > 0) {
                const QChar kind = r.DSIDType.size() > 1 ? r.DSIDType.at(1) : QChar();
                if (kind != QLatin1Char('R') && kind != QLatin1Char('I') && kind != QLatin1Char('Z')) {
                    if (r.DSAddInfo2 > 0 || r.DSMeatQDays > 0) {
                        const vb::Date end = r.UseDate + (r.UseDays + std::max(r.DSMeatQDays, r.DSAddInfo2) - 2);
                        if (end >= today) {
                            inMeat = true;
                            if (end > meatEnd) meatEnd = end;
                        }
                    }
                    if (r.DSAddInfo1 > 0 || r.DSMilkQDays > 0) {
                        const vb::Date end = r.UseDate + (r.UseDays + std::max(r.DSMilkQDays, r.DSAddInfo1) - 2);
                        if (end >= today) {
                            inMilk = true;
                            if (end > milkEnd) milkEnd = end;
                        }
                    }
                }
                if (r.DSIDType != QLatin1String("ZG") && r.DSFixed != QLatin1String("P") && r.DSFixed != QLatin1String("R")
                    && r.UseDays > 1 && r.UseDate + (r.UseDays - 1) >= today)
                    currentTreatment = r.UseDSID;
            }
            if (r.DSFixed == QLatin1String("V") && r.UseSubType != QLatin1String("D")) {
                if (firstWeightDate == kFirstWeightReset) {
                    firstWeightDate = day;
                    firstWeight = r.UseQtyPerDay;
                }
                lastWeight = r.UseQtyPerDay;
                if (day >= firstWeightDate + 1.0) {
                    weightGain = lastWeight - firstWeight;
                    dailyGain = weightGain / static_cast<double>(WholeDays(firstWeightDate, day));
                } else {
                    dailyGain = 0.0;
                }
            }
            if (r.DSFixed == QLatin1String("B")) {
                ++calvings;
                lastCalving = r.UseDate;
            }
            if (r.DSFixed == QLatin1String("Q") && r.UseDate > scoreDate) {
                conditionScore = r.UseQtyPerDay;
                scoreDate = r.UseDate;
            }
            static const QString eventItems = QStringLiteral("ABDHPRU");
            if ((r.DSFixed.size() == 1 && eventItems.contains(r.DSFixed)) || r.DSIDType == QLatin1String("ZI"))
                lastEvent = r.UseDate;
        }
        if (ind == QLatin1String("N"))
            noEarTag = true;
        else if (ind == QLatin1String("D"))
            status = QStringLiteral("E");
        else if (!ind.isEmpty())
            status = ind;
    }

    if (claim == QLatin1String(" ") && st.blnLookUpPassport) {
        CAniReports reports;
        const QString sql = reports.PassportQuery(QStringLiteral("Livestock.LSIDNo = ") + number, vb::Variant(0), false,
                                                  false, false, CTS_CONFIRMED);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            claim = QStringLiteral("W");
            claimDate = vb::CDate(animal.LSDOB);
        }
        rs->Close();
    }
    if (farmEnd < farmStart) farmEnd = openEnd;
    if (holdEnd < holdStart) holdEnd = openEnd;
    if (locEnd < locStart) locEnd = openEnd;
    if (localEnd < localStart) localEnd = openEnd;

    st.strStatus = status;
    st.lngLocation = location;
    st.lngSupplier = supplier;
    st.lngDaysOnFarm = static_cast<std::int32_t>(WholeDays(farmStart, farmEnd));
    st.lngDaysOnHolding = static_cast<std::int32_t>(WholeDays(holdStart, holdEnd));
    st.lngDaysAtLocation = static_cast<std::int32_t>(WholeDays(locStart, locEnd));
    st.curPurchaseNet = purchaseNet;
    st.dtmFirstArrival = firstArrival;
    st.dtmLastArrival = lastArrival;
    st.strClaimStatus = claim;
    st.dtmClaimDate = claimDate;
    st.blnUnderRetention = underRetention;
    if (underRetention) st.dtmRetentionEnd = retentionEnd;
    st.blnInMeatWithdrawal = inMeat;
    if (inMeat) st.dtmMeatWithdrawalEnd = meatEnd;
    st.blnInMilkWithdrawal = inMilk;
    if (inMilk) st.dtmMilkWithdrawalEnd = milkEnd;
    st.lngCurrentTreatment = currentTreatment;
    st.dtmOffDate = farmEnd;
    awayAt = (status == QLatin1String("F") || status == QLatin1String("Y") || status == QLatin1String("Z")) ? location : 0;
    st.lngAwayAt = awayAt;
    st.curSaleNet = saleNet;
    st.dblLastWeight = lastWeight;
    st.dblDailyGain = dailyGain;
    st.dblWeightGain = weightGain;
    st.dblFirstWeight = firstWeight;
    st.dblConditionScore = conditionScore;
    st.lngCalvings = calvings;
    st.dtmLastCalving = lastCalving;
    st.dtmLastEvent = lastEvent;
    st.lngPurchaseInvoice = purchaseInvoice;
    st.blnNoEarTag = noEarTag;
    const bool hasDOB = !(animal.LSDOB.IsNull() || animal.LSDOB.IsEmpty());
    st.lngAge = hasDOB ? static_cast<std::int32_t>(WholeDays(vb::DateOnly(vb::CDate(animal.LSDOB)), openEnd)) : 0;

    QString scheme = st.strSchemeStatus;
    CAniReports reports;
    if (!hasDOB || !reports.xTMSEligibleByDate(vb::CDate(animal.LSDOB), farmEnd, localStart, dtmStatus, scheme))
        scheme = QStringLiteral(" ");
    st.strSchemeStatus = scheme;
}

// The movements' insert while a NewMovementBatch lives, and the data set it
// writes: the fields AddMovement sets for an animal recorded one by one, in
// the table's order.
struct NewMovementRows {
    const jet::Database* db = nullptr;
    std::unique_ptr<jet::TableInserter> rows;
    // A cattle beast's departure after a movement written here is written
    // with the chain fields its rebuild will most likely give it (the chain
    // from that movement, the farm's side of it, the last-movement mark), so
    // that the rebuild, which writes only fields that change, finds the row
    // as it leaves it.  The rebuild writes all three fields of every
    // movement of a cattle beast, so her other rows are written as a chain's
    // start with no marks; another animal's movement, which the rebuild may
    // not reach, goes the recordset's way then.
    bool chains = false;
    // Whether the rows carry their registration fields too: while those of
    // new movements wait for the chains, a row whose fields the rules can
    // tell from what is written takes them at its insert.
    bool registrations = false;
    struct Written {
        std::int32_t moveID = 0;
        std::int32_t destination = 0;
    };
    animalrules::NumberedRows<Written> lastWritten;   // by animal
    // The arrival an ExpectedArrival announces, until it is written.
    bool arrivalExpected = false;
    std::int32_t arrivalSource = 0;
    bool arrivalLeavesLater = false;
    QHash<std::int32_t, QString> recordTypes;               // business -> NARecType
    // The animals whose every movement was written here (they had none when
    // their first one was), with their rows as read then and what the
    // status walk reads of each movement: a walk of one of them that wants
    // only its refusals and the day's next letter reads nothing.  Any
    // movement of theirs written another way forgets them.
    struct HeldMovement {
        QString type, subType;
        vb::Date date;
        // Whether it brought the animal onto the farm, when known.
        bool onFarmKnown = false, onFarm = false;
    };
    struct HeldAnimal {
        AnimalRow row;
        std::vector<HeldMovement> moves;
    };
    animalrules::NumberedRows<HeldAnimal> held;   // by animal
    // The animals with movements the batch did not write: those on file
    // when it began, and those given one another way since.
    std::unordered_set<std::int32_t> movedElsewhere;
    // The animal read for the movement being recorded, until it is written.
    std::int32_t arrivingAnimal = 0;
    ArrivingAnimal arriving;
    AnimalRow arrivingRow;

    // Whether a movement to the business leaves the animal at one of the
    // farm's own holdings ("^" the main address, "@" an associated one).
    bool ownHolding(std::int32_t naid)
    {
        auto found = recordTypes.constFind(naid);
        if (found == recordTypes.cend()) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT NARecType FROM Customers WHERE NAID = %1").arg(naid), jet::dbOpenSnapshot);
            const QString type = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
            rs->Close();
            found = recordTypes.insert(naid, type);
        }
        return found->contains(QLatin1Char('@')) || found->contains(QLatin1Char('^'));
    }
};
NewMovementRows* g_newMovements = nullptr;

// The arrival an ArrivalAsWritten hands over, while it lives.
struct WrittenArrival {
    std::int32_t lsid = 0, invID = 0;
    AnimalRow row;
    bool purchaseInvoice = false;
};
std::optional<WrittenArrival> g_writtenArrival;
enum NewMovementColumn {
    kmLSIDType, kmLSID, kmType, kmSubType, kmDate, kmOperator, kmDesc, kmDestination, kmDocNo, kmInvID, kmQty,
    kmTrans, kmIDMark, kmTransReg, kmTransHours, kmDummy, kmPrevID, kmIDType, kmLastType, kmRegRow, kmRegTID,
    kmRegStatus, kmRegRow2, kmRegTID2, kmRegStatus2
};

// Whether the data set's new movements go through the batch.
bool BatchWritesHere() { return g_newMovements && g_newMovements->db == xavora::g_dbDataSet.get(); }

// The movement rows of the status query of an animal the batch holds, as
// ReadMovementStatusRows reads them, and its row; false when the batch does
// not hold the animal, or cannot tell its rows in the query's order (two on
// one day and time are ordered by their kind and letter under the data
// set's text order) or what the first of them brought.
bool HeldMovementStatusRows(std::int32_t lngLSIDNo, AnimalRow& animal, std::vector<StatusRow>& rows)
{
    if (!BatchWritesHere()) return false;
    const NewMovementRows::HeldAnimal* found = g_newMovements->held.find(lngLSIDNo);
    if (!found || found->moves.empty()) return false;
    using Held = NewMovementRows::HeldMovement;
    const std::vector<Held>& moves = found->moves;
    // Mostly written in the order of their dates already.
    bool inOrder = true;
    for (std::size_t i = 1; i < moves.size() && inOrder; ++i) inOrder = moves[i - 1].date.serial < moves[i].date.serial;
    std::vector<const Held*> order;
    if (!inOrder) {
        order.reserve(moves.size());
        for (const Held& m : moves) order.push_back(&m);
        std::stable_sort(order.begin(), order.end(),
                         [](const Held* a, const Held* b) { return a->date.serial < b->date.serial; });
        for (std::size_t i = 1; i < order.size(); ++i)
            if (order[i]->date.serial == order[i - 1]->date.serial) return false;
    }
    const std::size_t count = moves.size();
    auto nth = [&](std::size_t i) { return inOrder ? &moves[i] : order[i]; };
    if (!nth(0)->onFarmKnown) return false;
    rows.clear();
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Held* m = nth(i);
        StatusRow r;
        r.UseType = m->type;
        r.UseSubType = m->subType;
        r.RawDate = vb::Variant(m->date);
        r.HasDate = true;
        r.UseDate = m->date;
        r.IsOnFarmRecord = m->onFarmKnown && m->onFarm;
        rows.push_back(std::move(r));
    }
    animal = found->row;
    return true;
}

// After a movement of the animal is written through the batch: what it
// holds of the animal follows.
void HoldWrittenMovement(NewMovementRows& batch, std::int32_t lngLSIDNo, const QString& type, const QString& subType,
                         vb::Date moveDate)
{
    NewMovementRows::HeldMovement move;
    move.type = type;
    move.subType = subType;
    move.date = moveDate;
    if (type != QLatin1String("M")) {
        // A taking-on's arrival is told by its chain's kind, which its rebuild sets.
        batch.held.erase(lngLSIDNo);
    } else if (batch.arrivingAnimal == lngLSIDNo) {
        move.onFarmKnown = true;
        move.onFarm = batch.arriving.purchaseInvoice;
        if (NewMovementRows::HeldAnimal* found = batch.held.find(lngLSIDNo)) {
            found->row = batch.arrivingRow;
            found->moves.push_back(std::move(move));
        } else if (!batch.arriving.hasMovements) {
            NewMovementRows::HeldAnimal& animal = batch.held.at(lngLSIDNo);
            animal.row = batch.arrivingRow;
            animal.moves.push_back(std::move(move));
        }
    } else if (NewMovementRows::HeldAnimal* found = batch.held.find(lngLSIDNo)) {
        found->moves.push_back(std::move(move));
    }
    batch.arrivingAnimal = 0;
}

// The add step: writes the movement, rebuilds the chain, stores the
// registration fields.
void AddMovement(std::int32_t lngLSIDNo, bool blnBatch, vb::Date dtmStatus, const AnimalRow& animal,
                 const QString& strCodeIn, std::int32_t lngSourceIn, std::int32_t lngInvIn, std::int32_t lngQtyIn,
                 const QString& strNextLetter, StatusItems& st)
{
    const QString code = strCodeIn.trimmed().toUpper();
    QString subType;
    if (code == QLatin1String("+") || code == QLatin1String("-")) {
        subType = code;
    } else {
        const bool departure = code == QLatin1String("S") || code == QLatin1String("D") || code == QLatin1String("Y")
                               || code == QLatin1String("Z");
        if (departure || code.isEmpty()) {
            // The destination must exist (the read fails with no current record).
            if (!Temp_Shared_Stuff::BusinessOnFile(st.lngDestination)) vb::Raise(3021, QStringLiteral("IndividualAnimalStatus"),
                                  QStringLiteral("No current record: destination business %1 not found").arg(st.lngDestination));
        }
        if (code == QLatin1String("S") || code == QLatin1String("Y"))
            subType = QStringLiteral("Y");
        else if (code == QLatin1String("D") || code == QLatin1String("Z"))
            subType = QStringLiteral("Z");
        else {
            subType = strNextLetter;
            // The per-day limit: Y and Z are kept for sales and deaths, so the
            // day's movements past X get "[" (an empty code included).
            if (subType == QLatin1String("Y") || subType == QLatin1String("Z")) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("Max No of Movements per day exceeded for ") + animal.LSEarTag
                                                  + QStringLiteral(". Please contact Ulvor for further details.\r\r")
                                                  + QStringLiteral("Message from IAS Function"),
                                              forms::vbCritical, xavora::g->g_strProgName);
                subType = QStringLiteral("[");
            }
        }
    }

    vb::Date moveDate = dtmStatus;
    vb::Date timeOfDay;
    if (!st.strTime.trimmed().isEmpty() && vb::TryParseDate(st.strTime.trimmed(), timeOfDay))
        moveDate = vb::DateOnly(dtmStatus) + (timeOfDay.serial - vb::Int(timeOfDay.serial));

    std::int32_t moveID = 0;
    // The row as written through the batch, for the chain rebuild.
    ToolKit::WrittenMovement written;
    bool writtenHere = false;
    // Whether the registration fields went in with the row.
    bool regFolded = false;
    Temp_Shared_Stuff::FoldedMoveReg folded;
    if (!blnBatch && g_newMovements && g_newMovements->db == xavora::g_dbDataSet.get()
        && (!g_newMovements->chains || animal.LSIDType.startsWith(QLatin1Char('B')))) {
        // An unset invoice keeps the field's default, as the recordset's row does.
        NewMovementRows& batch = *g_newMovements;
        const NewMovementRows::Written* before = batch.lastWritten.find(lngLSIDNo);
        const bool departure = code != QLatin1String("A") && (subType == QLatin1String("Y") || subType == QLatin1String("Z"));
        jet::TableInserter& rows = *batch.rows;
        // The destination of the movement the row's MovePrevID names (-1: none).
        std::int32_t prevDestination = -1;
        written.lsidType = animal.LSIDType;
        written.type = code == QLatin1String("A") ? QStringLiteral("N") : QStringLiteral("M");
        written.subType = code == QLatin1String("A") ? QStringLiteral("A") : subType;
        written.date = moveDate;
        written.destination = st.lngDestination;
        written.invID = lngInvIn > 0 ? lngInvIn : std::int32_t(0);
        // Only while its registration fields wait for the chains: stored at
        // once, their rules would read the chain fields before the rebuild.
        if (batch.chains && departure && before && !st.blnBothSets
            && Temp_Shared_Stuff::NewMoveRegStatusWaits()) {
            prevDestination = before->destination;
            written.chainSet = true;
            written.prevID = before->moveID;
            written.idType = subType + (batch.ownHolding(before->destination) ? QLatin1Char('I') : QLatin1Char('E'));
            written.lastType = QStringLiteral("SM");
            rows.Set(kmPrevID, vb::Variant(written.prevID));
            rows.Set(kmIDType, vb::Variant(written.idType));
            rows.Set(kmLastType, vb::Variant(written.lastType));
        } else if (batch.chains && batch.arrivalExpected && !departure && code != QLatin1String("A") && lngInvIn > 0
                   && !before && !st.blnBothSets
                   && Temp_Shared_Stuff::NewMoveRegStatusWaits()) {
            // A purchase starts her chain: born on the farm when it is dated
            // her birth and comes from one of the farm's own holdings.
            const bool born = !(animal.LSDOB.IsNull() || animal.LSDOB.IsEmpty())
                              && vb::CDate(animal.LSDOB).serial == moveDate.serial
                              && batch.ownHolding(batch.arrivalSource);
            written.chainSet = true;
            written.idType = born ? QStringLiteral("B") : QStringLiteral("PE");
            written.lastType = batch.arrivalLeavesLater ? QStringLiteral("P") : QStringLiteral("PM");
            rows.Set(kmPrevID, vb::Variant(std::int32_t(0)));
            rows.Set(kmIDType, vb::Variant(written.idType));
            rows.Set(kmLastType, vb::Variant(written.lastType));
            batch.arrivalExpected = false;
        } else if (batch.chains) {
            written.chainSet = true;
            rows.Set(kmPrevID, vb::Variant(std::int32_t(0)));
            rows.Set(kmIDType, vb::Variant(QString()));
            rows.Set(kmLastType, vb::Variant(QString()));
        }
        rows.Set(kmLSIDType, vb::Variant(animal.LSIDType));
        rows.Set(kmLSID, vb::Variant(lngLSIDNo));
        rows.Set(kmType, vb::Variant(code == QLatin1String("A") ? QStringLiteral("N") : QStringLiteral("M")));
        rows.Set(kmSubType, vb::Variant(code == QLatin1String("A") ? QStringLiteral("A") : subType));
        rows.Set(kmDate, vb::Variant(moveDate));
        rows.Set(kmOperator, vb::Variant(static_cast<float>(st.lngOperator)));
        rows.Set(kmDesc, vb::Variant(st.strDesc));
        rows.Set(kmDestination, vb::Variant(st.lngDestination));
        rows.Set(kmDocNo, vb::Variant(st.strDocNo));
        rows.Set(kmInvID, vb::Variant(lngInvIn > 0 ? lngInvIn : std::int32_t(0)));
        rows.Set(kmQty, vb::Variant(static_cast<float>(st.blnDoubleQty ? 2 : 1)));
        rows.Set(kmTrans, vb::Variant(st.strTransporter));
        rows.Set(kmIDMark, vb::Variant(st.strIDMark));
        rows.Set(kmTransReg, vb::Variant(st.strTransReg));
        rows.Set(kmTransHours, vb::Variant(st.sngTransHours));
        rows.Set(kmDummy, vb::Variant(st.blnDummy));
        if (batch.registrations) {
            // The fields the registration's update would leave, by its rules
            // on the values this row and the one before it hold; the fields'
            // defaults where neither set takes them or the rules cannot tell.
            Temp_Shared_Stuff::FoldedMoveReg reg;
            regFolded = batch.chains && !st.blnBothSets
                        && Temp_Shared_Stuff::FoldNewMoveRegStatus(
                            animal.LSIDType, code == QLatin1String("A") ? QStringLiteral("A") : subType,
                            st.lngDestination, prevDestination,
                            Temp_Shared_Stuff::MoveRegValues::All(st.lngRegRow, st.strRegTID, st.lngRegStatus), reg);
            const bool first = regFolded && reg.first, second = regFolded && reg.second;
            rows.Set(kmRegRow, vb::Variant(first ? reg.lngRow : std::int32_t(0)));
            rows.Set(kmRegTID, vb::Variant(first ? reg.strTID : QString()));
            rows.Set(kmRegStatus, vb::Variant(first ? reg.lngStatus : std::int32_t(0)));
            rows.Set(kmRegRow2, vb::Variant(second ? reg.lngRow : std::int32_t(0)));
            rows.Set(kmRegTID2, vb::Variant(second ? reg.strTID2 : QString()));
            rows.Set(kmRegStatus2, vb::Variant(second ? reg.lngStatus : std::int32_t(0)));
            if (regFolded) folded = reg;
        }
        rows.Insert();
        moveID = static_cast<std::int32_t>(rows.LastRowId());
        if (regFolded) Temp_Shared_Stuff::NoteFoldedMoveReg(lngLSIDNo, moveID, folded);
        batch.lastWritten.at(lngLSIDNo) = {moveID, st.lngDestination};
        HoldWrittenMovement(batch, lngLSIDNo, code == QLatin1String("A") ? QStringLiteral("N") : QStringLiteral("M"),
                            code == QLatin1String("A") ? QStringLiteral("A") : subType, moveDate);
        written.moveID = moveID;
        if (const NewMovementRows::HeldAnimal* held = batch.held.find(lngLSIDNo)) {
            written.allOfTheAnimals = true;
            written.earlier = static_cast<int>(held->moves.size()) - 1;
        }
        writtenHere = true;
    } else {
        // Written another way: the batch no longer knows the animal's movements.
        if (g_newMovements) {
            g_newMovements->held.erase(lngLSIDNo);
            g_newMovements->movedElsewhere.insert(lngLSIDNo);
            g_newMovements->arrivingAnimal = 0;
        }
        static const QString kNewMovement = QStringLiteral("SELECT * FROM Movements WHERE MoveID = -1");
        bool kept = false;
        jet::RecordsetPtr rs = animalrules::NewRowsRecordset(kNewMovement, kept);
        try {
            rs->AddNew();
            rs->Fields(QStringLiteral("MoveLSIDType")) = vb::Variant(animal.LSIDType);
            rs->Fields(QStringLiteral("MoveLSID")) = vb::Variant(lngLSIDNo);
            if (blnBatch) rs->Fields(QStringLiteral("MoveSource")) = vb::Variant(lngSourceIn);
            if (code == QLatin1String("A")) {
                rs->Fields(QStringLiteral("MoveType")) = vb::Variant(QStringLiteral("N"));
                rs->Fields(QStringLiteral("MoveSubType")) = vb::Variant(QStringLiteral("A"));
            } else {
                rs->Fields(QStringLiteral("MoveType")) = vb::Variant(QStringLiteral("M"));
                rs->Fields(QStringLiteral("MoveSubType")) = vb::Variant(subType);
            }
            rs->Fields(QStringLiteral("MoveDate")) = vb::Variant(moveDate);
            rs->Fields(QStringLiteral("MoveOperator")) = vb::Variant(static_cast<float>(st.lngOperator));
            rs->Fields(QStringLiteral("MoveDestination")) = vb::Variant(st.lngDestination);
            rs->Fields(QStringLiteral("MoveDocNo")) = vb::Variant(st.strDocNo);
            rs->Fields(QStringLiteral("MoveDesc")) = vb::Variant(st.strDesc);
            rs->Fields(QStringLiteral("MoveIDMark")) = vb::Variant(st.strIDMark);
            rs->Fields(QStringLiteral("MoveTrans")) = vb::Variant(st.strTransporter);
            if (lngInvIn > 0) rs->Fields(QStringLiteral("MoveInvID")) = vb::Variant(lngInvIn);
            if (blnBatch) {
                rs->Fields(QStringLiteral("MoveRegStatus")) = vb::Variant(std::int32_t(0));
                rs->Fields(QStringLiteral("MoveRegStatus2")) = vb::Variant(std::int32_t(0));
                rs->Fields(QStringLiteral("MoveQty")) = vb::Variant(static_cast<float>(lngQtyIn));
            } else {
                rs->Fields(QStringLiteral("MoveQty")) = vb::Variant(static_cast<float>(st.blnDoubleQty ? 2 : 1));
            }
            rs->Fields(QStringLiteral("MoveTransReg")) = vb::Variant(st.strTransReg);
            rs->Fields(QStringLiteral("MoveTransHours")) = vb::Variant(st.sngTransHours);
            rs->Fields(QStringLiteral("MoveDummy")) = vb::Variant(st.blnDummy);
            rs->Update();
            rs->SetBookmark(rs->LastModified());
            moveID = vb::NzLng((*rs)(QStringLiteral("MoveID")));
        } catch (...) {
            if (kept) animalrules::ForgetNewRows(kNewMovement);
            throw;
        }
        if (!kept) rs->Close();
    }

    ToolKit::RebuildNewMovementChain(lngLSIDNo, code == QLatin1String("A"), writtenHere ? &written : nullptr);

    using Temp_Shared_Stuff::MoveRegValues;
    if (st.blnBothSets) {
        Temp_Shared_Stuff::UpdateMoveRegStatus(moveID, false, false, false,
                                               MoveRegValues::All(st.lngRegRow, st.strRegTID, st.lngRegStatus),
                                               QString(), MRS_NONE_SET, true, false);
        Temp_Shared_Stuff::UpdateMoveRegStatus(moveID, false, false, false,
                                               MoveRegValues::All(st.lngRegRow2, st.strRegTID2, st.lngRegStatus2),
                                               QString(), MRS_NONE_SET, false, true);
    } else if (!regFolded) {
        Temp_Shared_Stuff::UpdateNewMoveRegStatus(lngLSIDNo, moveID,
                                                  MoveRegValues::All(st.lngRegRow, st.strRegTID, st.lngRegStatus),
                                                  false, false);
    }
    st.lngLocation = st.lngDestination;
}

} // namespace

bool IndividualAnimalStatus(std::int32_t lngLSIDNo, bool blnNoStatus, vb::Date dtmStatus, StatusItems& st)
{
    try {
        // The inputs of the add step, before the walk writes over them.
        const QString strCode = st.strStatus;
        const std::int32_t lngSource = st.lngLocation;
        const std::int32_t lngInv = st.lngSupplier;
        const std::int32_t lngQty = st.lngDaysOnHolding;

        // The animal's movements are read with what the walk reads of them
        // stored: of their chain fields only the kind of a taking-on movement,
        // of their registration fields none; the passport look-up reads both.
        // Without the walk only the animal's own row is read.
        if (st.blnLookUpPassport) {
            ToolKit::SettleChainOf(lngLSIDNo);
            Temp_Shared_Stuff::SettleMoveRegStatusOf(lngLSIDNo);
        } else if (!blnNoStatus) {
            ToolKit::SettleTakenOnChainOf(lngLSIDNo);
        }
        // Only the walk reads the animal's movements and events: without it
        // the animal's own row is read.
        AnimalRow animal;
        std::vector<StatusRow> rows;
        // Only the walk's refusals and the day's next letter wanted: its
        // movement rows are enough, walked on a copy of the items (the
        // figures it works out from them alone are not the animal's).
        const bool checksOnly = st.blnMovementChecksOnly && !st.blnLookUpPassport && !blnNoStatus;
        bool found = false;
        if (BatchWritesHere()) g_newMovements->arrivingAnimal = 0;
        if (blnNoStatus && BatchWritesHere() && st.lngDestination > 0 && lngLSIDNo > 0) {
            // Its movement goes through the batch, which then knows whether
            // that is the animal's first.
            NewMovementRows& moves = *g_newMovements;
            moves.arriving = ArrivingAnimal();
            moves.arriving.hasMovements = moves.movedElsewhere.count(lngLSIDNo) || moves.lastWritten.contains(lngLSIDNo);
            const std::int32_t invoice = lngInv > 0 ? lngInv : 0;
            if (g_writtenArrival && g_writtenArrival->lsid == lngLSIDNo && g_writtenArrival->invID == invoice) {
                // Handed over by the purchase that has just written both.
                animal = g_writtenArrival->row;
                moves.arriving.purchaseInvoice = g_writtenArrival->purchaseInvoice;
                found = true;
            } else {
                found = ReadArrivingAnimalRow(lngLSIDNo, invoice, animal, moves.arriving);
            }
            if (found) {
                g_newMovements->arrivingAnimal = lngLSIDNo;
                g_newMovements->arrivingRow = animal;
            }
        } else if (blnNoStatus) {
            found = ReadAnimalRow(lngLSIDNo, animal);
        } else {
            // A batch record is not walked: for its checks its own row is
            // enough (its movements would all be read for nothing).
            found = (checksOnly && (HeldMovementStatusRows(lngLSIDNo, animal, rows)
                                    || (ReadAnimalRow(lngLSIDNo, animal) && BatchRecord(animal))
                                    || ReadMovementStatusRows(lngLSIDNo, animal, rows)))
                    || ReadStatusRows(lngLSIDNo, animal, rows);
        }
        if (!found) vb::Raise(2003, QStringLiteral("Animal Not Found: ") + QString::number(lngLSIDNo));
        st.strLSIDType = animal.LSIDType;

        const bool batch = BatchRecord(animal);
        QString nextLetter = QStringLiteral("A");
        if (batch) {
            // Its head count is its one figure: not counted when only the
            // checks are wanted (a count walks all the record's movements).
            if (!st.blnMovementChecksOnly)
                st.lngDaysOnFarm = Temp_Shared_Stuff::CountStockOnHand(QString(), dtmStatus, lngLSIDNo, 1);
        } else if (checksOnly) {
            StatusItems walked = st;
            WorkOutStatus(lngLSIDNo, dtmStatus, animal, rows, walked, nextLetter);
        } else if (!blnNoStatus) {
            WorkOutStatus(lngLSIDNo, dtmStatus, animal, rows, st, nextLetter);
        }

        if (st.lngDestination > 0 && lngLSIDNo > 0) {
            AddMovement(lngLSIDNo, batch, dtmStatus, animal, strCode, lngSource, lngInv, lngQty, nextLetter, st);
            return true;
        }
        return false;
    } catch (vb::Error& e) {
        e.source = QStringLiteral("<3>") + kModule + QStringLiteral(": IndividualAnimalStatus|") + e.source;
        throw;
    }
}

bool IndividualAnimalStatus(std::int32_t lngLSIDNo, bool blnNoStatus, vb::Date dtmStatus, QString& strStatus,
                            std::int32_t& lngLocation, std::int32_t& lngSupplier, std::int32_t& lngDaysOnFarm,
                            std::int32_t& lngDaysOnHolding, std::int32_t& lngDaysAtLocation,
                            std::int32_t lngDestination, vb::Currency& curPurchaseNet, vb::Date& dtmFirstArrival,
                            vb::Date& dtmLastArrival, QString& strClaimStatus, const QString& strDocNo,
                            std::int32_t& lngAwayAt, vb::Date& dtmOffDate, vb::Currency& curSaleNet,
                            vb::Date& dtmClaimDate, bool& blnUnderRetention, vb::Date& dtmRetentionEnd,
                            bool& blnInMeatWithdrawal, vb::Date& dtmMeatWithdrawalEnd, bool& blnInMilkWithdrawal,
                            vb::Date& dtmMilkWithdrawalEnd, std::int32_t& lngCurrentTreatment, QString& strDesc,
                            bool& blnDoubleQty, QString& strSchemeStatus, double& dblLastWeight,
                            double& dblDailyGain, double& dblWeightGain, std::int32_t& lngOperator,
                            std::int32_t& lngAge, std::int32_t& lngRegStatus, const QString& strIDMark,
                            const QString& strTransporter, std::int32_t& lngCalvings,
                            std::int32_t& lngPurchaseInvoice, bool& blnNoEarTag, const QString& strTime,
                            std::int32_t lngRegRow, const QString& strRegTID, std::int32_t lngRegStatus2,
                            std::int32_t lngRegRow2, const QString& strRegTID2, bool blnBothSets,
                            double& dblFirstWeight, bool blnLookUpPassport, double& dblConditionScore,
                            vb::Date& dtmLastCalving, vb::Date& dtmLastEvent, const QString& strTransReg,
                            float sngTransHours, bool blnDummy)
{
    StatusItems st;
    st.strStatus = strStatus;
    st.lngLocation = lngLocation;
    st.lngSupplier = lngSupplier;
    st.lngDaysOnFarm = lngDaysOnFarm;
    st.lngDaysOnHolding = lngDaysOnHolding;
    st.lngDaysAtLocation = lngDaysAtLocation;
    st.lngDestination = lngDestination;
    st.curPurchaseNet = curPurchaseNet;
    st.dtmFirstArrival = dtmFirstArrival;
    st.dtmLastArrival = dtmLastArrival;
    st.strClaimStatus = strClaimStatus;
    st.strDocNo = strDocNo;
    st.lngAwayAt = lngAwayAt;
    st.dtmOffDate = dtmOffDate;
    st.curSaleNet = curSaleNet;
    st.dtmClaimDate = dtmClaimDate;
    st.blnUnderRetention = blnUnderRetention;
    st.dtmRetentionEnd = dtmRetentionEnd;
    st.blnInMeatWithdrawal = blnInMeatWithdrawal;
    st.dtmMeatWithdrawalEnd = dtmMeatWithdrawalEnd;
    st.blnInMilkWithdrawal = blnInMilkWithdrawal;
    st.dtmMilkWithdrawalEnd = dtmMilkWithdrawalEnd;
    st.lngCurrentTreatment = lngCurrentTreatment;
    st.strDesc = strDesc;
    st.blnDoubleQty = blnDoubleQty;
    st.strSchemeStatus = strSchemeStatus;
    st.dblLastWeight = dblLastWeight;
    st.dblDailyGain = dblDailyGain;
    st.dblWeightGain = dblWeightGain;
    st.lngOperator = lngOperator;
    st.lngAge = lngAge;
    st.lngRegStatus = lngRegStatus;
    st.strIDMark = strIDMark;
    st.strTransporter = strTransporter;
    st.lngCalvings = lngCalvings;
    st.lngPurchaseInvoice = lngPurchaseInvoice;
    st.blnNoEarTag = blnNoEarTag;
    st.strTime = strTime;
    st.lngRegRow = lngRegRow;
    st.strRegTID = strRegTID;
    st.lngRegStatus2 = lngRegStatus2;
    st.lngRegRow2 = lngRegRow2;
    st.strRegTID2 = strRegTID2;
    st.blnBothSets = blnBothSets;
    st.dblFirstWeight = dblFirstWeight;
    st.blnLookUpPassport = blnLookUpPassport;
    st.dblConditionScore = dblConditionScore;
    st.dtmLastCalving = dtmLastCalving;
    st.dtmLastEvent = dtmLastEvent;
    st.strTransReg = strTransReg;
    st.sngTransHours = sngTransHours;
    st.blnDummy = blnDummy;

    const bool added = IndividualAnimalStatus(lngLSIDNo, blnNoStatus, dtmStatus, st);

    strStatus = st.strStatus;
    lngLocation = st.lngLocation;
    lngSupplier = st.lngSupplier;
    lngDaysOnFarm = st.lngDaysOnFarm;
    lngDaysOnHolding = st.lngDaysOnHolding;
    lngDaysAtLocation = st.lngDaysAtLocation;
    curPurchaseNet = st.curPurchaseNet;
    dtmFirstArrival = st.dtmFirstArrival;
    dtmLastArrival = st.dtmLastArrival;
    strClaimStatus = st.strClaimStatus;
    lngAwayAt = st.lngAwayAt;
    dtmOffDate = st.dtmOffDate;
    curSaleNet = st.curSaleNet;
    dtmClaimDate = st.dtmClaimDate;
    blnUnderRetention = st.blnUnderRetention;
    dtmRetentionEnd = st.dtmRetentionEnd;
    blnInMeatWithdrawal = st.blnInMeatWithdrawal;
    dtmMeatWithdrawalEnd = st.dtmMeatWithdrawalEnd;
    blnInMilkWithdrawal = st.blnInMilkWithdrawal;
    dtmMilkWithdrawalEnd = st.dtmMilkWithdrawalEnd;
    lngCurrentTreatment = st.lngCurrentTreatment;
    strDesc = st.strDesc;
    blnDoubleQty = st.blnDoubleQty;
    strSchemeStatus = st.strSchemeStatus;
    dblLastWeight = st.dblLastWeight;
    dblDailyGain = st.dblDailyGain;
    dblWeightGain = st.dblWeightGain;
    lngOperator = st.lngOperator;
    lngAge = st.lngAge;
    lngRegStatus = st.lngRegStatus;
    lngCalvings = st.lngCalvings;
    lngPurchaseInvoice = st.lngPurchaseInvoice;
    blnNoEarTag = st.blnNoEarTag;
    dblFirstWeight = st.dblFirstWeight;
    dblConditionScore = st.dblConditionScore;
    dtmLastCalving = st.dtmLastCalving;
    dtmLastEvent = st.dtmLastEvent;
    return added;
}

StatusItems GetAnimalStatus(std::int32_t lngLSIDNo, vb::Date dtmStatus, bool blnLookUpPassport)
{
    StatusItems st;
    st.blnLookUpPassport = blnLookUpPassport;
    IndividualAnimalStatus(lngLSIDNo, false, dtmStatus, st);
    return st;
}

NewMovementBatch::NewMovementBatch()
{
    if (g_newMovements || !xavora::g_dbDataSet || xavora::g_dbDataSet->TransactionLevel() == 0) return;
    auto moves = std::make_unique<NewMovementRows>();
    moves->db = xavora::g_dbDataSet.get();
    QStringList columns{QStringLiteral("MoveLSIDType"), QStringLiteral("MoveLSID"), QStringLiteral("MoveType"),
                        QStringLiteral("MoveSubType"), QStringLiteral("MoveDate"), QStringLiteral("MoveOperator"),
                        QStringLiteral("MoveDesc"), QStringLiteral("MoveDestination"), QStringLiteral("MoveDocNo"),
                        QStringLiteral("MoveInvID"), QStringLiteral("MoveQty"), QStringLiteral("MoveTrans"),
                        QStringLiteral("MoveIDMark"), QStringLiteral("MoveTransReg"), QStringLiteral("MoveTransHours"),
                        QStringLiteral("MoveDummy")};
    moves->chains = ToolKit::ChainTablesThere();
    if (moves->chains)
        columns << QStringLiteral("MovePrevID") << QStringLiteral("MoveIDType") << QStringLiteral("MoveLastType");
    // (Only where the fields' defaults are the values a row the rules do
    // not choose keeps: a number 0 and an empty text.)
    moves->registrations = moves->chains;
    for (const char* field : {"MoveRegRow", "MoveRegTID", "MoveRegStatus", "MoveRegRow2", "MoveRegTID2", "MoveRegStatus2"}) {
        const std::optional<jet::ColumnDef> def =
            xavora::g_dbDataSet->FieldSchema(QStringLiteral("Movements"), QString::fromLatin1(field));
        const QString value = def ? def->defaultValue.trimmed() : QString();
        const bool text = def && (def->type == jet::JetType::Text || def->type == jet::JetType::Memo);
        if (!def || (text ? value != QLatin1String("\"\"") && value != QLatin1String("''") : value != QLatin1String("0")))
            moves->registrations = false;
    }
    if (moves->registrations)
        columns << QStringLiteral("MoveRegRow") << QStringLiteral("MoveRegTID") << QStringLiteral("MoveRegStatus")
                << QStringLiteral("MoveRegRow2") << QStringLiteral("MoveRegTID2") << QStringLiteral("MoveRegStatus2");
    moves->rows = std::make_unique<jet::TableInserter>(xavora::g_dbDataSet, QStringLiteral("Movements"), columns);
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT DISTINCT MoveLSID FROM Movements"),
                                                                   jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) moves->movedElsewhere.insert(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
    }
    g_newMovements = moves.release();
}

void ForgetNewMovementsOf(std::int32_t lngLSIDNo)
{
    if (!g_newMovements) return;
    g_newMovements->held.erase(lngLSIDNo);
    g_newMovements->movedElsewhere.insert(lngLSIDNo);
    if (g_newMovements->arrivingAnimal == lngLSIDNo) g_newMovements->arrivingAnimal = 0;
    Temp_Shared_Stuff::FoldedMoveRegInputsOfAnimalChanged(lngLSIDNo);
}

ArrivalAsWritten::ArrivalAsWritten(std::int32_t lngLSIDNo, const QString& strLSIDType, const QString& strEarTag,
                                   const QString& strDeleteInd, const vb::Variant& varDOB, std::int32_t lngInvID,
                                   bool blnPurchaseInvoice)
{
    WrittenArrival arrival;
    arrival.lsid = lngLSIDNo;
    arrival.invID = lngInvID > 0 ? lngInvID : 0;
    arrival.row.LSIDType = strLSIDType;
    arrival.row.LSEarTag = strEarTag;
    arrival.row.LSDeleteInd = strDeleteInd;
    arrival.row.LSDOB = varDOB;
    arrival.purchaseInvoice = blnPurchaseInvoice && arrival.invID > 0;
    g_writtenArrival = std::move(arrival);
}

ArrivalAsWritten::~ArrivalAsWritten() { g_writtenArrival.reset(); }

ExpectedArrival::ExpectedArrival(std::int32_t lngSourceNAID, bool blnLeavesLater)
{
    if (!g_newMovements) return;
    g_newMovements->arrivalExpected = true;
    g_newMovements->arrivalSource = lngSourceNAID;
    g_newMovements->arrivalLeavesLater = blnLeavesLater;
}

ExpectedArrival::~ExpectedArrival()
{
    if (g_newMovements) g_newMovements->arrivalExpected = false;
}

NewMovementBatch::~NewMovementBatch()
{
    if (!g_newMovements) return;
    std::unique_ptr<NewMovementRows> moves(g_newMovements);
    g_newMovements = nullptr;
    try {
        moves->rows->Commit();
    } catch (const vb::Error&) {
        // Finished by a refused row, or the data set went first.
    }
}

namespace {

// The animals of the types beginning with the letters, reference animals left out.
QString HerdCondition(const QString& strLSType)
{
    return QStringLiteral(" WHERE Livestock.LSIDType LIKE ")
           + ulvshared::SqlQuote(ulvshared::SqlEscape(strLSType) + QStringLiteral("*"))
           + QStringLiteral(" AND Nz(Livestock.LSDeleteInd, '') <> 'R'");
}

// The union of the event rows and the movement rows of the status query,
// each with the animal columns given and those of the walk.
QString StatusRowsSQL(const QString& animalCols, const QString& where)
{
    const QString events = QStringLiteral("SELECT ") + animalCols + QStringLiteral(
        "Usage.UseType AS UseType, Usage.UseSubType AS UseSubType, Usage.UseDate AS UseDate, "
        "Usage.UseDSID AS UseDSID, Usage.UseDays AS UseDays, Usage.UseQtyPerDay AS UseQtyPerDay, "
        "Deadstock.DSFixed AS DSFixed, Deadstock.DSIDType AS DSIDType, Deadstock.DSMeatQDays AS DSMeatQDays, "
        "Deadstock.DSMilkQDays AS DSMilkQDays, Deadstock.DSAddInfo1 AS DSAddInfo1, Deadstock.DSAddInfo2 AS DSAddInfo2, "
        "0 AS MoveNAID, '' AS MoveNAMAFFHold, 0 AS SourceInvID, 0 AS SourceNAID, 0 AS SourceNet, 0 AS DestNet, "
        "0 AS IsOnFarmRecord, 0 AS IsOffFarmRecord, 0 AS IsMoveToLocal, 'Z' & Usage.UseType AS TypeSort "
        "FROM (Livestock INNER JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID) "
        "LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo") + where;

    const QString moves = QStringLiteral("SELECT ") + animalCols + QStringLiteral(
        "Movements.MoveType AS UseType, Movements.MoveSubType AS UseSubType, Movements.MoveDate AS UseDate, "
        "0 AS UseDSID, 0 AS UseDays, 0 AS UseQtyPerDay, '' AS DSFixed, '' AS DSIDType, 0 AS DSMeatQDays, "
        "0 AS DSMilkQDays, 0 AS DSAddInfo1, 0 AS DSAddInfo2, "
        "Dest.NAID AS MoveNAID, Dest.NAMAFFHold AS MoveNAMAFFHold, PurchInv.InvID AS SourceInvID, "
        "PurchInv.InvSorDestID AS SourceNAID, PurchInv.InvNet AS SourceNet, IIf(SaleInv.InvNet Is Null, 0, SaleInv.InvNet) AS DestNet, "
        "IIf((Movements.MoveType = 'M' AND PurchInv.InvID Is Not Null) OR (Movements.MoveType = 'N' AND Movements.MoveIDType = 'A'), -1, 0) AS IsOnFarmRecord, "
        "IIf(Movements.MoveType = 'M' AND SaleInv.InvID Is Not Null, -1, 0) AS IsOffFarmRecord, "
        "IIf(InStr(Dest.NARecType, '^') > 0 OR InStr(Dest.NARecType, '@') > 0, -1, 0) AS IsMoveToLocal, "
        "'A' & Movements.MoveType AS TypeSort "
        "FROM (((Livestock LEFT JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID) "
        "LEFT JOIN Invoice AS SaleInv ON (Movements.MoveInvID = SaleInv.InvID AND (SaleInv.InvType = 'S' OR SaleInv.InvType = 'D'))) "
        "LEFT JOIN Invoice AS PurchInv ON (Movements.MoveInvID = PurchInv.InvID AND (PurchInv.InvType = 'P' OR PurchInv.InvType = 'R'))) "
        "LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID") + where;

    return events + QStringLiteral(" UNION ALL ") + moves;
}

const QString kEarTagSortKey = QStringLiteral("Left(Livestock.LSEarTag, 8) & Right(Livestock.LSEarTag, 5)");

// What the walk reads of an item (the status query's Deadstock columns).
struct ItemFigures {
    QString DSFixed, DSIDType;
    double DSMeatQDays = 0.0, DSMilkQDays = 0.0, DSAddInfo1 = 0.0, DSAddInfo2 = 0.0;
};

QHash<std::int32_t, ItemFigures> ReadItemFigures()
{
    QHash<std::int32_t, ItemFigures> items;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DSIDNo, DSFixed, DSIDType, DSMeatQDays, DSMilkQDays, DSAddInfo1, DSAddInfo2 "
                       "FROM Deadstock"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant key = rs->Fields(0L).Value();
        if (key.IsNull() || key.IsEmpty()) continue;
        ItemFigures& f = items[vb::NzLng(key)];
        f.DSFixed = vb::NzStr(rs->Fields(1L).Value());
        f.DSIDType = vb::NzStr(rs->Fields(2L).Value());
        f.DSMeatQDays = vb::NzDbl(rs->Fields(3L).Value());
        f.DSMilkQDays = vb::NzDbl(rs->Fields(4L).Value());
        f.DSAddInfo1 = vb::NzDbl(rs->Fields(5L).Value());
        f.DSAddInfo2 = vb::NzDbl(rs->Fields(6L).Value());
    }
    rs->Close();
    return items;
}

// The event half of the status query for the animals the condition names,
// in the query's order (the items' figures are added from the items read
// apart); its columns are those ReadEventRows reads, in the same places.
QString EventRowsSQL(const QString& where)
{
    return QStringLiteral(
               "SELECT Livestock.LSIDNo, Usage.UseType AS UseType, Usage.UseSubType AS UseSubType, "
               "Usage.UseDate AS UseDate, Usage.UseDSID AS UseDSID, Usage.UseDays AS UseDays, "
               "Usage.UseQtyPerDay AS UseQtyPerDay FROM Livestock INNER JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID")
           + where + QStringLiteral(" ORDER BY Livestock.LSIDNo, Usage.UseDate, 'Z' & Usage.UseType, Usage.UseSubType");
}

// The movement half of the herd's status rows, in the status query's order.
QString MovementRowsSQL(const QString& where)
{
    return QStringLiteral(
               "SELECT Livestock.LSIDNo, Movements.MoveType AS UseType, Movements.MoveSubType AS UseSubType, "
               "Movements.MoveDate AS UseDate, Dest.NAID AS MoveNAID, Dest.NAMAFFHold AS MoveNAMAFFHold, "
               "PurchInv.InvID AS SourceInvID, PurchInv.InvSorDestID AS SourceNAID, PurchInv.InvNet AS SourceNet, "
               "IIf(SaleInv.InvNet Is Null, 0, SaleInv.InvNet) AS DestNet, "
               "IIf((Movements.MoveType = 'M' AND PurchInv.InvID Is Not Null) OR (Movements.MoveType = 'N' AND Movements.MoveIDType = 'A'), -1, 0) AS IsOnFarmRecord, "
               "IIf(Movements.MoveType = 'M' AND SaleInv.InvID Is Not Null, -1, 0) AS IsOffFarmRecord, "
               "IIf(InStr(Dest.NARecType, '^') > 0 OR InStr(Dest.NARecType, '@') > 0, -1, 0) AS IsMoveToLocal "
               "FROM (((Livestock LEFT JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID) "
               "LEFT JOIN Invoice AS SaleInv ON (Movements.MoveInvID = SaleInv.InvID AND (SaleInv.InvType = 'S' OR SaleInv.InvType = 'D'))) "
               "LEFT JOIN Invoice AS PurchInv ON (Movements.MoveInvID = PurchInv.InvID AND (PurchInv.InvType = 'P' OR PurchInv.InvType = 'R'))) "
               "LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID")
           + where + QStringLiteral(" ORDER BY Livestock.LSIDNo, Movements.MoveDate, 'A' & Movements.MoveType, Movements.MoveSubType");
}

// Texts in the engine's order of texts: trailing blanks left out, letters
// in either case alike.
int CompareJetText(const QString& a, const QString& b)
{
    qsizetype na = a.size(), nb = b.size();
    while (na > 0 && a.at(na - 1) == QLatin1Char(' ')) --na;
    while (nb > 0 && b.at(nb - 1) == QLatin1Char(' ')) --nb;
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= 0x80 || y >= 0x80) {
            const int c = QStringView(a).left(na).compare(QStringView(b).left(nb), Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (x >= u'A' && x <= u'Z') x = x - u'A' + u'a';
        if (y >= u'A' && y <= u'Z') y = y - u'A' + u'a';
        if (x != y) return x < y ? -1 : 1;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

// The movement half of the herd's status rows as MovementRowsSQL gives
// them, with the movement's own columns only: its invoice and destination
// are looked up in HerdMoveLookups (the same rows in the same order, as
// those joins take at most one invoice and one customer for a movement).
QString MovementOnlyRowsSQL(const QString& where)
{
    return QStringLiteral(
               "SELECT Livestock.LSIDNo, Movements.MoveType AS UseType, Movements.MoveSubType AS UseSubType, "
               "Movements.MoveDate AS UseDate, Movements.MoveInvID, Movements.MoveDestination, Movements.MoveIDType "
               "FROM Livestock LEFT JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID")
           + where + QStringLiteral(" ORDER BY Livestock.LSIDNo, Movements.MoveDate, 'A' & Movements.MoveType, Movements.MoveSubType");
}

// A column's text equal to a letter as the engine compares texts in a
// join's test; a Null equals nothing.
bool IsText(const vb::Variant& v, const char* letter)
{
    if (!v.IsString()) return !(v.IsNull() || v.IsEmpty()) && CompareJetText(vb::NzStr(v), QLatin1String(letter)) == 0;
    // A text of the letter in either case, blanks after it left out.
    const QString& text = v.StringRef();
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    if (n != 1) return CompareJetText(text, QLatin1String(letter)) == 0;
    const char16_t c = text.at(0).unicode();
    return c == char16_t(letter[0]) || c == char16_t(letter[0] - 'A' + 'a');
}

// The invoices and customers the movement half joins, by their numbers.
struct HerdMoveLookups {
    struct Invoice {
        bool sale = false, purchase = false;   // of the kinds the sale and purchase joins take
        std::int32_t sorDestID = 0;
        vb::Currency net;
    };
    struct Customer {
        QString hold;
        bool local = false;   // a record type marking one of the farm's own holdings
    };
    std::unordered_map<std::int32_t, Invoice> invoices;
    std::unordered_map<std::int32_t, Customer> customers;

    // False when an invoice or customer number is not whole or comes twice,
    // so that the joins would give other rows than one a movement.
    bool Read()
    {
        jet::Database& db = *xavora::g_dbDataSet;
        const auto number = [](const vb::Variant& v, std::int32_t& out) {
            if (v.IsNull() || v.IsEmpty() || !v.IsNumericType()) return false;
            const double d = v.ToDouble();
            out = static_cast<std::int32_t>(d);
            return double(out) == d;
        };
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT InvID, InvType, InvSorDestID, InvNet FROM Invoice"), jet::dbOpenSnapshot);
        bool whole = true;
        jet::Field &invID = rs->Fields(0L), &type = rs->Fields(1L), &sorDest = rs->Fields(2L), &net = rs->Fields(3L);
        for (; whole && !rs->EOF_(); rs->MoveNext()) {
            std::int32_t id = 0;
            if (!number(invID.Value(), id)) whole = false;
            else {
                const vb::Variant kind = type.Value();
                whole = invoices.emplace(id, Invoice{IsText(kind, "S") || IsText(kind, "D"), IsText(kind, "P") || IsText(kind, "R"),
                                                     vb::NzLng(sorDest.Value()), Money(net.Value())})
                            .second;
            }
        }
        rs->Close();
        if (!whole) return false;
        rs = db.OpenRecordset(QStringLiteral("SELECT NAID, NAMAFFHold, NARecType FROM Customers"), jet::dbOpenSnapshot);
        for (; whole && !rs->EOF_(); rs->MoveNext()) {
            std::int32_t id = 0;
            if (!number(rs->Fields(0L).Value(), id)) whole = false;
            else {
                const QString recType = vb::NzStr(rs->Fields(2L).Value());
                whole = customers
                            .emplace(id, Customer{vb::NzStr(rs->Fields(1L).Value()),
                                                  recType.contains(QLatin1Char('^')) || recType.contains(QLatin1Char('@'))})
                            .second;
            }
        }
        rs->Close();
        return whole;
    }
};

// The fields of MovementOnlyRowsSQL, looked up once for all the rows, and
// the row each gives with its invoice and destination.
class HerdMoveFields {
public:
    HerdMoveFields(jet::Recordset& rs, const HerdMoveLookups& lookups)
        : LSIDNo(rs.Fields(QStringLiteral("LSIDNo"))), UseType(rs.Fields(QStringLiteral("UseType"))),
          UseSubType(rs.Fields(QStringLiteral("UseSubType"))), UseDate(rs.Fields(QStringLiteral("UseDate"))),
          MoveInvID(rs.Fields(QStringLiteral("MoveInvID"))), MoveDestination(rs.Fields(QStringLiteral("MoveDestination"))),
          MoveIDType(rs.Fields(QStringLiteral("MoveIDType"))), lookups(lookups)
    {
    }

    std::int32_t Animal() const { return vb::NzLng(LSIDNo.Value()); }

    StatusRow ReadRow() const
    {
        StatusRow r;
        const vb::Variant type = UseType.Value();
        r.UseType = vb::NzStr(type);
        r.UseSubType = vb::NzStr(UseSubType.Value());
        r.RawDate = UseDate.Value();
        r.HasDate = !(r.RawDate.IsNull() || r.RawDate.IsEmpty());
        if (r.HasDate) r.UseDate = vb::CDate(r.RawDate);
        // The joins' tests: a number equal to the key (a Null equals nothing).
        const auto key = [](const vb::Variant& v, std::int32_t& out) {
            if (v.IsNull() || v.IsEmpty() || !v.IsNumericType()) return false;
            const double d = v.ToDouble();
            out = static_cast<std::int32_t>(d);
            return double(out) == d;
        };
        const HerdMoveLookups::Invoice* sale = nullptr;
        const HerdMoveLookups::Invoice* purchase = nullptr;
        std::int32_t invoice = 0;
        if (key(MoveInvID.Value(), invoice))
            if (const auto it = lookups.invoices.find(invoice); it != lookups.invoices.end()) {
                if (it->second.sale) sale = &it->second;
                if (it->second.purchase) purchase = &it->second;
            }
        std::int32_t destination = 0;
        if (key(MoveDestination.Value(), destination))
            if (const auto it = lookups.customers.find(destination); it != lookups.customers.end()) {
                r.MoveNAID = destination;
                r.MoveNAMAFFHold = it->second.hold;
                r.IsMoveToLocal = it->second.local;
            }
        if (purchase) {
            r.SourceInvID = invoice;
            r.SourceNAID = purchase->sorDestID;
            r.SourceNet = purchase->net;
        }
        if (sale) r.DestNet = sale->net;
        const bool moved = IsText(type, "M");
        r.IsOnFarmRecord = (moved && purchase) || (IsText(type, "N") && IsText(MoveIDType.Value(), "A"));
        r.IsOffFarmRecord = moved && sale;
        return r;
    }

private:
    jet::Field &LSIDNo, &UseType, &UseSubType, &UseDate, &MoveInvID, &MoveDestination, &MoveIDType;
    const HerdMoveLookups& lookups;
};

// How the engine orders a date column: no date first, then numbers, then
// texts, each among their own kind.
int CompareDates(const vb::Variant& a, const vb::Variant& b)
{
    const auto kind = [](const vb::Variant& v) {
        if (v.IsNull() || v.IsEmpty()) return 0;
        return v.IsString() ? 2 : 1;
    };
    const int ka = kind(a), kb = kind(b);
    if (ka != kb) return ka < kb ? -1 : 1;
    if (ka == 0) return 0;
    if (ka == 2) return a.StringRef().compare(b.StringRef());
    const double da = vb::CDbl(a), db = vb::CDbl(b);
    return da < db ? -1 : (da > db ? 1 : 0);
}

// One use of an item as the herd's walk reads it.
struct EventRow {
    std::int32_t animal = 0;
    QString type, subType;
    bool subTypeNull = false;
    vb::Variant date, item;
    std::int32_t days = 0;
    double qty = 0.0;
};

// The status query's order of one animal's events: by date, type and
// sub-type (no sub-type first).
int CompareEvents(const EventRow& a, const EventRow& b)
{
    if (const int c = CompareDates(a.date, b.date)) return c;
    if (const int c = CompareJetText(a.type, b.type)) return c;
    if (a.subTypeNull != b.subTypeNull) return a.subTypeNull ? -1 : 1;
    return CompareJetText(a.subType, b.subType);
}

void ReadEventRows(jet::Recordset& rs, const std::unordered_map<std::int32_t, int>& animals, std::vector<EventRow>& out)
{
    jet::Field &animal = rs.Fields(0L), &type = rs.Fields(1L), &subType = rs.Fields(2L), &date = rs.Fields(3L),
               &item = rs.Fields(4L), &days = rs.Fields(5L), &qty = rs.Fields(6L);
    // The few types and sub-types there are, each kept once.
    QHash<QString, QString> texts;
    const auto kept = [&texts](const QString& text) {
        auto it = texts.constFind(text);
        if (it == texts.constEnd()) it = texts.insert(text, text);
        return *it;
    };
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant id = animal.Value();
        if (id.IsNull() || id.IsEmpty()) continue;
        const std::int32_t number = vb::NzLng(id);
        if (!animals.count(number)) continue;
        EventRow& e = out.emplace_back();
        e.animal = number;
        e.type = kept(vb::NzStr(type.Value()));
        const vb::Variant sub = subType.Value();
        e.subTypeNull = sub.IsNull() || sub.IsEmpty();
        e.subType = kept(vb::NzStr(sub));
        e.date = date.Value();
        e.item = item.Value();
        e.days = vb::NzLng(days.Value());
        e.qty = vb::NzDbl(qty.Value());
    }
}

std::vector<EventRow> ReadEventQuery(const QString& sql, const std::unordered_map<std::int32_t, int>& animals)
{
    std::vector<EventRow> rows;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    try {
        ReadEventRows(*rs, animals, rows);
    } catch (...) {
        rs->Close();
        throw;
    }
    rs->Close();
    return rows;
}

// Every use of the herd's animals (the keys of animals), and the order to
// take them in: grouped by animal and each animal's in the status query's
// order.  The uses are read in one pass in their stored order and sorted
// here; an animal with uses the order leaves equal (same date, type and
// sub-type) whose order can change its status (see OrderMatters) takes its
// uses in the order the status query itself gives them, read for those
// animals alone.
struct HerdEvents {
    std::vector<EventRow> rows;
    std::vector<std::int32_t> order;   // indexes into rows
};

// Whether the status walk can come out otherwise for another order of a
// run of uses the status query's order leaves equal.  Uses of one date,
// type and sub-type (the same texts) change the walk alike in any order,
// but for the last weight, the condition score of the day and the current
// treatment, which the walk takes from one use of them: a run holding two
// uses that may give one of those (a weight, a condition score, or a use of
// an item over more than one day) matters; texts equal only to the query's
// comparison (case, trailing blanks) matter too.
bool OrderMatters(const std::vector<const EventRow*>& run, const QHash<std::int32_t, ItemFigures>& items)
{
    const EventRow& first = *run.front();
    int deciding = 0;
    for (const EventRow* e : run) {
        if (e->type != first.type || e->subType != first.subType || e->subTypeNull != first.subTypeNull) return true;
        const bool noItem = e->item.IsNull() || e->item.IsEmpty();
        const std::int32_t item = noItem ? 0 : vb::NzLng(e->item);
        QString fixed;
        if (!noItem)
            if (const auto figures = items.constFind(item); figures != items.constEnd()) fixed = figures->DSFixed;
        if (fixed == QLatin1String("V") || fixed == QLatin1String("Q") || (item > 0 && e->days > 1))
            if (++deciding > 1) return true;
    }
    return false;
}

HerdEvents ReadEvents(const std::unordered_map<std::int32_t, int>& animals, const QString& where,
                      const QHash<std::int32_t, ItemFigures>& items)
{
    HerdEvents events;
    events.rows = ReadEventQuery(
        QStringLiteral("SELECT UseLSID, UseType, UseSubType, UseDate, UseDSID, UseDays, UseQtyPerDay FROM Usage"),
        animals);
    const std::vector<EventRow>& rows = events.rows;
    std::vector<std::int32_t>& order = events.order;
    {
        // Grouped by animal, the order read kept within each.
        std::vector<std::pair<std::int32_t, std::int32_t>> keys;
        keys.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(rows[i].animal, static_cast<std::int32_t>(i));
        std::sort(keys.begin(), keys.end());
        order.reserve(keys.size());
        for (const auto& key : keys) order.push_back(key.second);
    }
    const auto row = [&events](std::int32_t i) -> const EventRow& { return events.rows[static_cast<std::size_t>(i)]; };
    // Each animal's range of the order.
    std::vector<std::pair<std::size_t, std::size_t>> tied;
    for (std::size_t from = 0; from < order.size();) {
        std::size_t to = from;
        while (to < order.size() && row(order[to]).animal == row(order[from]).animal) ++to;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(from), order.begin() + static_cast<std::ptrdiff_t>(to),
                         [&row](std::int32_t a, std::int32_t b) { return CompareEvents(row(a), row(b)) < 0; });
        std::vector<const EventRow*> run;
        for (std::size_t i = from; i < to;) {
            std::size_t end = i + 1;
            while (end < to && CompareEvents(row(order[i]), row(order[end])) == 0) ++end;
            if (end - i > 1) {
                run.clear();
                for (std::size_t k = i; k < end; ++k) run.push_back(&row(order[k]));
                if (OrderMatters(run, items)) {
                    tied.emplace_back(from, to);
                    break;
                }
            }
            i = end;
        }
        from = to;
    }
    if (tied.empty()) return events;

    std::unordered_map<std::int32_t, std::vector<EventRow>> asQueried;
    constexpr std::size_t kChunk = 500;
    for (std::size_t i = 0; i < tied.size(); i += kChunk) {
        QStringList ids;
        for (std::size_t k = i; k < std::min(tied.size(), i + kChunk); ++k)
            ids << QString::number(row(order[tied[k].first]).animal);
        const QString only =
            where + QStringLiteral(" AND Livestock.LSIDNo IN (") + ids.join(QStringLiteral(", ")) + QStringLiteral(")");
        for (EventRow& e : ReadEventQuery(EventRowsSQL(only), animals)) asQueried[e.animal].push_back(std::move(e));
    }
    for (const auto& [from, to] : tied) {
        auto queried = asQueried.find(row(order[from]).animal);
        if (queried == asQueried.end() || queried->second.size() != to - from) continue;
        for (std::size_t i = from; i < to; ++i) {
            order[i] = static_cast<std::int32_t>(events.rows.size());
            events.rows.push_back(std::move(queried->second[i - from]));
        }
    }
    return events;
}

StatusRow EventStatusRow(const EventRow& e, const QHash<std::int32_t, ItemFigures>& items)
{
    StatusRow r;
    r.UseType = e.type;
    r.UseSubType = e.subType;
    r.RawDate = e.date;
    r.HasDate = !(e.date.IsNull() || e.date.IsEmpty());
    if (r.HasDate) r.UseDate = vb::CDate(e.date);
    r.UseDSID = vb::NzLng(e.item);
    r.UseDays = e.days;
    r.UseQtyPerDay = e.qty;
    if (!(e.item.IsNull() || e.item.IsEmpty())) {
        const auto figures = items.constFind(r.UseDSID);
        if (figures != items.constEnd()) {
            r.DSFixed = figures->DSFixed;
            r.DSIDType = figures->DSIDType;
            r.DSMeatQDays = figures->DSMeatQDays;
            r.DSMilkQDays = figures->DSMilkQDays;
            r.DSAddInfo1 = figures->DSAddInfo1;
            r.DSAddInfo2 = figures->DSAddInfo2;
        }
    }
    return r;
}


// One animal's rows in the status query's order: by date, a movement before
// an event of the same date; each half keeps its own order.
void MergeByDate(const std::vector<StatusRow>& moves, const std::vector<StatusRow>& events, std::vector<StatusRow>& rows)
{
    rows.clear();
    rows.reserve(moves.size() + events.size());
    auto m = moves.begin();
    auto e = events.begin();
    while (m != moves.end() && e != events.end()) {
        if (CompareDates(e->RawDate, m->RawDate) < 0) rows.push_back(*e++);
        else rows.push_back(*m++);
    }
    rows.insert(rows.end(), m, moves.end());
    rows.insert(rows.end(), e, events.end());
}

} // namespace

std::vector<std::pair<std::int32_t, StatusItems>> StatusOfEveryAnimal(const QString& strLSType, vb::Date dtmStatus)
{
    // The herd's status query in three parts: the animals in ear-tag order;
    // the movement half of the walk's rows by animal number in the query's
    // order; the uses of items (see ReadEvents).  Each animal's two halves
    // are merged as the query's type sort key puts them (a movement before an
    // event of the same date), and the items' figures are looked up once for
    // all their uses.
    std::vector<std::pair<std::int32_t, StatusItems>> out;
    try {
        const QString where = HerdCondition(strLSType);
        const QHash<std::int32_t, ItemFigures> items = ReadItemFigures();
        jet::RecordsetPtr rsAnimals = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSDeleteInd, "
                           "Livestock.LSDOB FROM Livestock")
                + where + QStringLiteral(" ORDER BY ") + kEarTagSortKey + QStringLiteral(", Livestock.LSIDNo"),
            jet::dbOpenSnapshot);
        jet::RecordsetPtr rsMoves;
        try {
            jet::Field& animalNo = rsAnimals->Fields(QStringLiteral("LSIDNo"));
            // The herd's animals, then where each animal's events start.
            std::unordered_map<std::int32_t, int> firstEvent;
            for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) firstEvent.emplace(vb::NzLng(animalNo.Value()), -1);
            const HerdEvents events = ReadEvents(firstEvent, where, items);
            for (int i = static_cast<int>(events.order.size()) - 1; i >= 0; --i)
                firstEvent[events.rows[static_cast<std::size_t>(events.order[static_cast<std::size_t>(i)])].animal] = i;

            // The movements' invoices and destinations are looked up here
            // where their numbers are whole and each comes once, else joined
            // by the query.
            HerdMoveLookups lookups;
            const bool lookedUp = lookups.Read();
            rsMoves = xavora::g_dbDataSet->OpenRecordset(lookedUp ? MovementOnlyRowsSQL(where) : MovementRowsSQL(where),
                                                         jet::dbOpenSnapshot);
            std::optional<MovementFields> joined;
            std::optional<HerdMoveFields> own;
            if (lookedUp) own.emplace(*rsMoves, lookups);
            else joined.emplace(*rsMoves);
            const auto moveAnimal = [&] { return own ? own->Animal() : joined->Animal(); };
            const auto moveRow = [&] { return own ? own->ReadRow() : joined->ReadRow(); };
            // Where each animal's movement rows start.
            std::unordered_map<std::int32_t, vb::Variant> moveStarts;
            for (std::int32_t last = 0; !rsMoves->EOF_(); rsMoves->MoveNext()) {
                const std::int32_t id = moveAnimal();
                if (moveStarts.empty() || id != last) moveStarts.emplace(id, rsMoves->Bookmark());
                last = id;
            }
            out.reserve(moveStarts.size());
            const AnimalFields animalFields(*rsAnimals);
            // Whether a stock type is kept as batch records, looked up once per type.
            QHash<QString, bool> batchTypes;
            std::vector<StatusRow> eventRows, moveRows, rows;
            if (!rsAnimals->BOF_() || !rsAnimals->EOF_()) rsAnimals->MoveFirst();
            for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
                const std::int32_t id = vb::NzLng(animalNo.Value());
                const auto moveStart = moveStarts.find(id);
                if (moveStart == moveStarts.end()) continue;
                const AnimalRow animal = animalFields.ReadAnimal();
                eventRows.clear();
                moveRows.clear();
                const auto first = firstEvent.find(id);
                if (first != firstEvent.end() && first->second >= 0)
                    for (auto i = static_cast<std::size_t>(first->second); i < events.order.size(); ++i) {
                        const EventRow& e = events.rows[static_cast<std::size_t>(events.order[i])];
                        if (e.animal != id) break;
                        eventRows.push_back(EventStatusRow(e, items));
                    }
                for (rsMoves->SetBookmark(moveStart->second); !rsMoves->EOF_() && moveAnimal() == id; rsMoves->MoveNext())
                    moveRows.push_back(moveRow());
                MergeByDate(moveRows, eventRows, rows);
                auto batch = batchTypes.constFind(animal.LSIDType);
                if (batch == batchTypes.constEnd())
                    batch = batchTypes.insert(animal.LSIDType, xavora::pf->IsAniTypeDiary(animal.LSIDType));
                StatusItems& st = out.emplace_back(id, StatusItems()).second;
                if (*batch) {
                    st.lngDaysOnFarm = Temp_Shared_Stuff::CountStockOnHand(QString(), dtmStatus, id, 1);
                } else {
                    QString nextLetter = QStringLiteral("A");
                    WorkOutStatus(id, dtmStatus, animal, rows, st, nextLetter);
                }
            }
        } catch (...) {
            if (rsMoves) rsMoves->Close();
            rsAnimals->Close();
            throw;
        }
        rsMoves->Close();
        rsAnimals->Close();
    } catch (vb::Error& e) {
        e.source = QStringLiteral("<3>") + kModule + QStringLiteral(": StatusOfEveryAnimal|") + e.source;
        throw;
    }
    return out;
}

QString StatusQuerySQL(std::int32_t lngLSIDNo, const QString& strLSType)
{
    const QString animalCols =
        QStringLiteral("Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSDeleteInd, Livestock.LSDOB, ")
        + (lngLSIDNo < 1 ? QStringLiteral("Livestock.LSMgtCode, Livestock.LSEID, Livestock.LSSex, ") : QString())
        + (lngLSIDNo == 0 ? kEarTagSortKey + QStringLiteral(" AS EarTagSort, ") : QString());
    const QString where = lngLSIDNo >= 1 ? QStringLiteral(" WHERE Livestock.LSIDNo = %1").arg(lngLSIDNo)
                                         : HerdCondition(strLSType);
    return StatusRowsSQL(animalCols, where) + QStringLiteral(" ORDER BY ")
           + (lngLSIDNo == 0 ? QStringLiteral("EarTagSort, ") : QString())
           + QStringLiteral("LSIDNo, UseDate, TypeSort, UseSubType");
}

QString ExpectedClaimStatus(const QString& strSex, vb::Date dtmDOB, vb::Date dtmDate, std::int32_t lngLSIDNo)
{
    if (lngLSIDNo > 0) return GetAnimalStatus(lngLSIDNo, dtmDate).strSchemeStatus;
    const QString sex = strSex.left(1).toUpper();
    if (sex != QLatin1String("M") && sex != QLatin1String("B") && sex != QLatin1String("S")) return QStringLiteral("P");
    if (dtmDOB > vb::DateAdd(QStringLiteral("m"), -7, dtmDate)) return QStringLiteral("P");
    if (sex != QLatin1String("S")) return QStringLiteral("B");
    return dtmDOB <= vb::DateAdd(QStringLiteral("m"), -20, dtmDate) ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace IndividualAnimalStatusModule

namespace Temp_Shared_Stuff {

std::int32_t CountStockOnHand(const QString& strSubQuery, vb::Date dtmDate, std::int32_t lngLSIDNo,
                              std::int32_t intFilter)
{
    // The records chosen, with whether each is a batch record.
    QString from = QStringLiteral("Livestock INNER JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType");
    QString where = QStringLiteral("Livestock.LSIDType LIKE 'S*'");
    if (!strSubQuery.isEmpty())
        from = QStringLiteral("(") + from + QStringLiteral(") INNER JOIN [") + QString(strSubQuery).remove(QLatin1Char(']'))
               + QStringLiteral("] AS SubQ ON Livestock.LSIDNo = SubQ.XLSIDNo");
    if (lngLSIDNo > 0) where += QStringLiteral(" AND Livestock.LSIDNo = %1").arg(lngLSIDNo);
    if (strSubQuery.isEmpty()) {
        if (intFilter == 1)
            where += QStringLiteral(" AND StockTypes.STBNoFlag = False");
        else if (intFilter >= 2)
            where += QStringLiteral(" AND StockTypes.STBNoFlag = True");
    }
    QString moveWhere = QStringLiteral("(Movements.MoveType IN ('M', 'N', 'R'))");
    if (dtmDate > vb::Date()) moveWhere += QStringLiteral(" AND Movements.MoveDate <= ") + ulvshared::SqlDateTime(dtmDate);
    // Batch records: sales, deaths, adjustments and lines with an invoice;
    // individual records: births, purchases, sales and deaths.
    const QString sql = QStringLiteral(
        "SELECT Livestock.LSIDNo, StockTypes.STBNoFlag, Movements.MoveSubType, Movements.MoveQty, Movements.MoveIDType "
        "FROM (") + from + QStringLiteral(") INNER JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID WHERE ") + where
        + QStringLiteral(" AND ") + moveWhere
        + QStringLiteral(" AND ((StockTypes.STBNoFlag = False AND (Movements.MoveSubType IN ('Y', 'Z', '+', '-') OR Nz(Movements.MoveInvID, 0) > 0)) "
                         "OR (StockTypes.STBNoFlag = True AND (InStr(Nz(Movements.MoveIDType, ''), 'P') > 0 OR InStr(Nz(Movements.MoveIDType, ''), 'B') > 0 "
                         "OR InStr(Nz(Movements.MoveIDType, ''), 'Y') > 0 OR InStr(Nz(Movements.MoveIDType, ''), 'Z') > 0))) "
                         "ORDER BY Livestock.LSIDNo, Movements.MoveDate");
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    std::int32_t count = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const bool individual = vb::NzLng((*rs)(QStringLiteral("STBNoFlag"))) != 0;
        if (individual) {
            const QString kind = vb::NzStr((*rs)(QStringLiteral("MoveIDType")));
            count += (kind.startsWith(QLatin1Char('A')) || kind.startsWith(QLatin1Char('B')) || kind.startsWith(QLatin1Char('P'))) ? 1 : -1;
        } else {
            const QString sub = vb::NzStr((*rs)(QStringLiteral("MoveSubType")));
            const auto qty = static_cast<std::int32_t>(vb::NzDbl((*rs)(QStringLiteral("MoveQty"))));
            count += (sub == QLatin1String("Y") || sub == QLatin1String("Z") || sub == QLatin1String("-")) ? -qty : qty;
        }
    }
    rs->Close();
    return count;
}

} // namespace Temp_Shared_Stuff
