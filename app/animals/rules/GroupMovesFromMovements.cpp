// The movement chain and group-move rebuild of individually recorded animals.
#include "app/animals/rules/GroupMovesFromMovements.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <unordered_map>

namespace ToolKit {

namespace {

const vb::Date kOpenLeaveDate = vb::DateSerial(1961, 1, 1);
const QString kStreamEnd = QStringLiteral("~~~~~~~~~~");

// The two streams merge by animal and calendar day: the animal number as ten
// digits followed by the day as YYYYMMDD, compared as text.
QString AnimalKey(std::int32_t lsid) { return QStringLiteral("%1").arg(lsid, 10, 10, QLatin1Char('0')); }
QString DayKey(vb::Date d)
{
    return QString::asprintf("%04d%02d%02d", vb::Year(d), vb::Month(d), vb::Day(d));
}

// A business is one of the farm's own holdings when its record type holds
// "^" (the main address) or "@" (an associated holding).
bool IsOwnHolding(const QString& recType)
{
    return recType.contains(QLatin1Char('@')) || recType.contains(QLatin1Char('^'));
}

QString Text(const jet::RecordsetPtr& rs, const QString& field) { return vb::NzStr((*rs)(field)); }
std::int32_t Number(const jet::RecordsetPtr& rs, const QString& field) { return vb::NzLng((*rs)(field)); }
vb::Date DateField(const jet::RecordsetPtr& rs, const QString& field) { return vb::CDate((*rs)(field)); }

// Puts the recordset back on a row read by Bookmark, or past its end when
// the bookmark is empty.
void ReturnTo(const jet::RecordsetPtr& rs, const vb::Variant& bookmark)
{
    if (!bookmark.IsEmpty()) {
        rs->SetBookmark(bookmark);
        return;
    }
    rs->MoveLast();
    rs->MoveNext();
}

// What a movement's invoice line and businesses tell about it.
struct MovementContext {
    QString InvType, InvNom;
    std::int32_t InvSorDestID = 0;
    QString SourceNARecType, DestNARecType;
};

class ChainRebuild {
public:
    explicit ChainRebuild(std::int32_t lngLSIDNo) : m_onlyAnimal(lngLSIDNo > 0 ? lngLSIDNo : 0) {}
    void Run();

private:
    void OpenRecordsets();
    void RebuildAnimal();
    void HandleMovement();
    void HandleTypeY();
    void HandleGroupMove();
    void HandlePendingDeparture();
    void FinishAnimal();

    QString MovementKey() const;
    QString GroupMoveKey() const;
    QString StockTypeOfNominal(const QString& nominal) const
    {
        return m_nominalStockTypes.value(nominal.trimmed().toUpper());
    }

    std::int32_t m_onlyAnimal;
    jet::Database* m_db = nullptr;
    jet::RecordsetPtr m_rsAnimals, m_rsMoves, m_rsGroupMoves;
    bool m_hasGroupMove = false;
    QHash<QString, QString> m_nominalStockTypes;           // nominal code -> NomStkType
    std::unordered_map<std::int32_t, MovementContext> m_context;   // by MoveID

    // The animal being walked.
    std::int32_t m_lsid = 0;
    QString m_lsType, m_lsSex;
    vb::Date m_dob;
    std::int32_t m_lsGroup = 0;

    // Walk state of the animal.
    QChar m_location = QLatin1Char('E');
    bool m_hasArrival = false;
    vb::Date m_arrivalDate;
    bool m_hasPendingDeparture = false;
    vb::Date m_pendingDeparture;
    std::int32_t m_arrivalID = 0, m_departureID = 0, m_lastMoveID = 0, m_prevMoveID = 0;
    QString m_stockType;
    bool m_metTypeY = false;
    QString m_prevClass;
    std::int32_t m_group = 0;
    bool m_metGroupMove = false;
    bool m_changed = false;
    vb::Variant m_firstMoveBookmark;
    // The animal's last group move handled: where it stands, its date, the
    // leave date read from it and whether a departure closed it.
    vb::Variant m_lastGroupMoveBookmark;
    vb::Date m_lastGroupMoveDate, m_lastGroupMoveReadLeave;
    bool m_lastGroupMoveClosedByDeparture = false;
};

void ChainRebuild::OpenRecordsets()
{
    m_db = xavora::g_dbDataSet.get();
    m_hasGroupMove = xavora::DAO_ADO->DBTempTableExists(xavora::g_dbDataSet, QStringLiteral("GroupMove"));

    // Cattle, and the other animal types whose stock type records animals one by one.
    QString letters = xavora::g->g_cnstValidAniLSTypes.ToString();
    letters.remove(QLatin1Char(','));
    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDOB, Livestock.LSSex, "
                                 "Livestock.LSGroup FROM Livestock LEFT JOIN StockTypes ON Livestock.LSIDType = "
                                 "StockTypes.STType WHERE (Livestock.LSIDType LIKE 'B*' OR (Livestock.LSIDType LIKE %1 "
                                 "AND StockTypes.STBNoFlag = True))")
                      .arg(ulvshared::SqlQuote(QLatin1Char('[') + letters + QStringLiteral("]*")));
    if (m_onlyAnimal) sql += QStringLiteral(" AND Livestock.LSIDNo = %1").arg(m_onlyAnimal);
    sql += QStringLiteral(" ORDER BY Livestock.LSIDNo");
    m_rsAnimals = m_db->OpenRecordset(sql, jet::dbOpenSnapshot);

    const QString moveWhere = QStringLiteral(" WHERE Movements.MoveType IN ('M', 'N', 'Y')")
                              + (m_onlyAnimal ? QStringLiteral(" AND Movements.MoveLSID = %1").arg(m_onlyAnimal) : QString());
    m_rsMoves = m_db->OpenRecordset(
        QStringLiteral("SELECT * FROM Movements") + moveWhere
            + QStringLiteral(" ORDER BY Movements.MoveLSID, Movements.MoveDate, Movements.MoveType, "
                             "IIf(Movements.MoveType = 'Y', Movements.MoveID, 0), "
                             "IIf(Movements.MoveType = 'Y', '', Movements.MoveSubType), Movements.MoveID"),
        jet::dbOpenDynaset);
    jet::RecordsetPtr ctx = m_db->OpenRecordset(
        QStringLiteral("SELECT Movements.MoveID, Invoice.InvType, Invoice.InvNom, Invoice.InvSorDestID, "
                       "Source.NARecType AS SourceNARecType, Dest.NARecType AS DestNARecType "
                       "FROM ((Movements LEFT JOIN Invoice ON Movements.MoveInvID = Invoice.InvID) "
                       "LEFT JOIN Customers AS Source ON Invoice.InvSorDestID = Source.NAID) "
                       "LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID")
            + moveWhere,
        jet::dbOpenSnapshot);
    for (; !ctx->EOF_(); ctx->MoveNext()) {
        MovementContext c;
        c.InvType = Text(ctx, QStringLiteral("InvType")).trimmed();
        c.InvNom = Text(ctx, QStringLiteral("InvNom"));
        c.InvSorDestID = Number(ctx, QStringLiteral("InvSorDestID"));
        c.SourceNARecType = Text(ctx, QStringLiteral("SourceNARecType"));
        c.DestNARecType = Text(ctx, QStringLiteral("DestNARecType"));
        m_context[Number(ctx, QStringLiteral("MoveID"))] = c;
    }
    ctx->Close();

    if (m_hasGroupMove) {
        m_rsGroupMoves = m_db->OpenRecordset(
            QStringLiteral("SELECT * FROM GroupMove")
                + (m_onlyAnimal ? QStringLiteral(" WHERE GPMLSID = %1").arg(m_onlyAnimal) : QString())
                + QStringLiteral(" ORDER BY GPMLSID, GPMDate, IIf(GPMSysDel <> 0, 1, 0), GPMID"),
            jet::dbOpenDynaset);
    }

    jet::RecordsetPtr noms;
    xavora::pf->LoadNominalCodes(noms, QStringLiteral("S"), true);
    for (; !noms->EOF_(); noms->MoveNext())
        m_nominalStockTypes.insert(Text(noms, QStringLiteral("Code")).trimmed().toUpper(),
                                   Text(noms, QStringLiteral("NomStkType")));
    noms->Close();
}

QString ChainRebuild::MovementKey() const
{
    if (m_rsMoves->EOF_()) return kStreamEnd;
    return AnimalKey(Number(m_rsMoves, QStringLiteral("MoveLSID"))) + DayKey(DateField(m_rsMoves, QStringLiteral("MoveDate")));
}

QString ChainRebuild::GroupMoveKey() const
{
    if (!m_hasGroupMove || m_rsGroupMoves->EOF_()) return kStreamEnd;
    return AnimalKey(Number(m_rsGroupMoves, QStringLiteral("GPMLSID")))
           + DayKey(DateField(m_rsGroupMoves, QStringLiteral("GPMDate")));
}

void ChainRebuild::Run()
{
    OpenRecordsets();
    for (; !m_rsAnimals->EOF_(); m_rsAnimals->MoveNext()) {
        RebuildAnimal();
        // The animal's group feed records follow its changed group stays.
        if (m_changed) Temp_Shared_Stuff::RecalcAnimalGroupFeeds(m_lsid);
    }
    m_rsAnimals->Close();
    m_rsMoves->Close();
    if (m_rsGroupMoves) m_rsGroupMoves->Close();
}

void ChainRebuild::RebuildAnimal()
{
    m_lsid = Number(m_rsAnimals, QStringLiteral("LSIDNo"));
    m_lsType = Text(m_rsAnimals, QStringLiteral("LSIDType"));
    m_lsSex = Text(m_rsAnimals, QStringLiteral("LSSex"));
    m_dob = vb::CDate(vb::Nz((*m_rsAnimals)(QStringLiteral("LSDOB")), 0));
    m_lsGroup = Number(m_rsAnimals, QStringLiteral("LSGroup"));

    m_location = QLatin1Char('E');
    m_hasArrival = m_hasPendingDeparture = false;
    m_arrivalDate = m_pendingDeparture = vb::Date();
    m_arrivalID = m_departureID = m_lastMoveID = m_prevMoveID = 0;
    m_stockType.clear();
    m_metTypeY = false;
    m_prevClass.clear();
    m_group = 0;
    m_metGroupMove = m_changed = false;
    m_firstMoveBookmark = vb::Variant();
    m_lastGroupMoveBookmark = vb::Variant();
    m_lastGroupMoveClosedByDeparture = false;

    while (!m_rsMoves->EOF_() && Number(m_rsMoves, QStringLiteral("MoveLSID")) < m_lsid) m_rsMoves->MoveNext();
    if (m_hasGroupMove)
        while (!m_rsGroupMoves->EOF_() && Number(m_rsGroupMoves, QStringLiteral("GPMLSID")) < m_lsid)
            m_rsGroupMoves->MoveNext();
    if (!m_rsMoves->EOF_() && Number(m_rsMoves, QStringLiteral("MoveLSID")) == m_lsid)
        m_firstMoveBookmark = m_rsMoves->Bookmark();

    const QString endKey = AnimalKey(m_lsid) + QStringLiteral("99991231");
    for (;;) {
        const QString step = std::min(MovementKey(), GroupMoveKey());
        if (step > endKey) break;
        // On one day the movements come before the group moves.
        while (MovementKey() <= step) {
            HandleMovement();
            m_rsMoves->MoveNext();
        }
        while (GroupMoveKey() <= step) {
            HandleGroupMove();
            m_rsGroupMoves->MoveNext();
        }
        HandlePendingDeparture();
    }
    FinishAnimal();
}

void ChainRebuild::HandleMovement()
{
    const QString type = Text(m_rsMoves, QStringLiteral("MoveType"));
    if (type == QLatin1String("Y")) {
        HandleTypeY();
        return;
    }
    const std::int32_t moveID = Number(m_rsMoves, QStringLiteral("MoveID"));
    const QString subType = Text(m_rsMoves, QStringLiteral("MoveSubType"));
    const vb::Date moveDate = DateField(m_rsMoves, QStringLiteral("MoveDate"));
    const MovementContext ctx = m_context.count(moveID) ? m_context.at(moveID) : MovementContext();

    if (type == QLatin1String("N") && subType != QLatin1String("A"))
        vb::Raise(2134223, QStringLiteral("Update Movements"), QStringLiteral("Unknown SubType of No EarTag Movement"));

    m_rsMoves->Edit();
    QString idType;
    if (type == QLatin1String("N")) {
        // Taken on to the records as already on the farm: the start of a chain.
        m_rsMoves->Fields(QStringLiteral("MovePrevID")).SetValue(0);
        idType = QStringLiteral("A");
        m_arrivalID = moveID;
        m_departureID = 0;
    } else {
        m_rsMoves->Fields(QStringLiteral("MovePrevID")).SetValue(m_prevMoveID);
        const bool isCattle = m_lsType.startsWith(QLatin1Char('B'));
        if (ctx.InvType == QLatin1String("P") || ctx.InvType == QLatin1String("R")) {
            const bool born = moveDate == m_dob
                              && (isCattle ? IsOwnHolding(ctx.SourceNARecType)
                                           : ctx.InvSorDestID == Number(m_rsMoves, QStringLiteral("MoveDestination")));
            idType = born ? QStringLiteral("B") : QStringLiteral("P") + m_location;
            m_stockType = StockTypeOfNominal(ctx.InvNom);
            m_hasArrival = true;
            m_arrivalDate = moveDate;
            m_arrivalID = moveID;
            m_hasPendingDeparture = false;
            m_departureID = 0;
        } else if (subType == QLatin1String("Y") || subType == QLatin1String("Z")) {
            idType = subType + m_location;
            m_stockType = StockTypeOfNominal(ctx.InvNom);
            m_departureID = moveID;
            m_hasPendingDeparture = true;
            m_pendingDeparture = moveDate;
        } else {
            const bool toOwn = IsOwnHolding(ctx.DestNARecType);
            if (m_location == QLatin1Char('I')) idType = toOwn ? QStringLiteral("I") : QStringLiteral("TE");
            else idType = toOwn ? QStringLiteral("RE") : QStringLiteral("EE");
            // A move between enterprises records the change of stock type in
            // its document number, e.g. "**B1 To B2**".
            const QString letter = QRegularExpression::escape(m_lsType.left(1));
            const QRegularExpression change(QStringLiteral("^\\*\\*%1\\d To %1\\d\\*\\*$").arg(letter));
            const QString docNo = Text(m_rsMoves, QStringLiteral("MoveDocNo"));
            if (!letter.isEmpty() && change.match(docNo).hasMatch()) m_stockType = docNo.mid(8, 2);
        }
    }
    m_rsMoves->Fields(QStringLiteral("MoveLastType")).SetValue(QString());
    m_rsMoves->Fields(QStringLiteral("MoveIDType")).SetValue(idType);
    if (!m_stockType.isEmpty()) m_rsMoves->Fields(QStringLiteral("MoveLSIDType")).SetValue(m_stockType);
    m_rsMoves->Update();

    m_prevMoveID = moveID;
    m_lastMoveID = moveID;
    m_location = IsOwnHolding(ctx.DestNARecType) ? QLatin1Char('I') : QLatin1Char('E');
}

void ChainRebuild::HandleTypeY()
{
    // Is there a later age-class change of this animal?
    const vb::Variant here = m_rsMoves->Bookmark();
    bool laterY = false;
    for (m_rsMoves->MoveNext(); !m_rsMoves->EOF_() && Number(m_rsMoves, QStringLiteral("MoveLSID")) == m_lsid;
         m_rsMoves->MoveNext()) {
        if (Text(m_rsMoves, QStringLiteral("MoveType")) == QLatin1String("Y")) {
            laterY = true;
            break;
        }
    }
    m_rsMoves->SetBookmark(here);

    m_rsMoves->Edit();
    // Each change records the class it came from; the last one ends in the
    // animal's present sex class.
    if (m_metTypeY) m_rsMoves->Fields(QStringLiteral("MoveDocNo")).SetValue(m_prevClass);
    if (!laterY) m_rsMoves->Fields(QStringLiteral("MoveSubType")).SetValue(m_lsSex);
    const QString subType = vb::NzStr(m_rsMoves->Fields(QStringLiteral("MoveSubType")).Value());
    m_rsMoves->Fields(QStringLiteral("MoveIDType"))
        .SetValue(vb::NzStr(m_rsMoves->Fields(QStringLiteral("MoveDocNo")).Value()) + subType);
    if (!m_stockType.isEmpty()) m_rsMoves->Fields(QStringLiteral("MoveLSIDType")).SetValue(m_stockType);
    m_rsMoves->Update();
    m_metTypeY = true;
    m_prevClass = subType;
}

void ChainRebuild::HandleGroupMove()
{
    const jet::RecordsetPtr& rs = m_rsGroupMoves;
    const vb::Variant here = rs->Bookmark();
    const vb::Date date = DateField(rs, QStringLiteral("GPMDate"));
    const vb::Date readLeave = DateField(rs, QStringLiteral("GPMLDate"));
    m_group = Number(rs, QStringLiteral("GPMGroup"));
    m_metGroupMove = true;

    // The next group move of the animal, if any.
    bool hasNext = false;
    vb::Date nextDate;
    rs->MoveNext();
    if (!rs->EOF_() && Number(rs, QStringLiteral("GPMLSID")) == m_lsid) {
        hasNext = true;
        nextDate = DateField(rs, QStringLiteral("GPMDate"));
    }
    rs->SetBookmark(here);
    const bool hasPrevious = !m_lastGroupMoveBookmark.IsEmpty();
    const bool sharesDate = (hasNext && nextDate == date) || (hasPrevious && m_lastGroupMoveDate == date);

    if (!m_changed && hasNext && nextDate - 1.0 != readLeave) m_changed = true;

    rs->Edit();
    rs->Fields(QStringLiteral("GPMPrimary")).SetValue(m_hasArrival && date == m_arrivalDate);
    const bool outsideStay = (m_hasPendingDeparture && date > m_pendingDeparture) || (m_hasArrival && date < m_arrivalDate);
    if (outsideStay) rs->Fields(QStringLiteral("GPMSysDel")).SetValue(-1);
    else if (Number(rs, QStringLiteral("GPMSysDel")) != 0 && !sharesDate) rs->Fields(QStringLiteral("GPMSysDel")).SetValue(0);
    rs->Fields(QStringLiteral("GPMLDate")).SetValue(kOpenLeaveDate);
    rs->Update();

    // The stay before ends the day before this one starts, unless a departure
    // already closed it: the animal was off the farm in between.
    if (hasPrevious && !m_lastGroupMoveClosedByDeparture) {
        rs->SetBookmark(m_lastGroupMoveBookmark);
        rs->Edit();
        rs->Fields(QStringLiteral("GPMLDate")).SetValue(date - 1.0);
        rs->Update();
        rs->SetBookmark(here);
    }
    m_lastGroupMoveBookmark = here;
    m_lastGroupMoveDate = date;
    m_lastGroupMoveReadLeave = readLeave;
    m_lastGroupMoveClosedByDeparture = false;
}

void ChainRebuild::HandlePendingDeparture()
{
    if (!m_hasPendingDeparture) return;
    m_hasPendingDeparture = false;
    if (m_lastGroupMoveBookmark.IsEmpty() || m_lastGroupMoveDate > m_pendingDeparture) return;
    // The last stay before a sale or death ends on its date.
    const vb::Variant here = m_rsGroupMoves->EOF_() ? vb::Variant() : m_rsGroupMoves->Bookmark();
    m_rsGroupMoves->SetBookmark(m_lastGroupMoveBookmark);
    m_rsGroupMoves->Edit();
    m_rsGroupMoves->Fields(QStringLiteral("GPMLDate")).SetValue(m_pendingDeparture);
    m_rsGroupMoves->Update();
    ReturnTo(m_rsGroupMoves, here);
    if (m_pendingDeparture != m_lastGroupMoveReadLeave) m_changed = true;
    m_lastGroupMoveClosedByDeparture = true;
}

void ChainRebuild::FinishAnimal()
{
    // The latest stay of an animal still on the farm stays open; when it was
    // read closed, the animal's group feeds change too.
    if (!m_lastGroupMoveBookmark.IsEmpty() && !m_lastGroupMoveClosedByDeparture
        && m_lastGroupMoveReadLeave != kOpenLeaveDate)
        m_changed = true;

    if (!m_firstMoveBookmark.IsEmpty()) {
        const vb::Variant here = m_rsMoves->EOF_() ? vb::Variant() : m_rsMoves->Bookmark();
        m_rsMoves->SetBookmark(m_firstMoveBookmark);
        for (; !m_rsMoves->EOF_() && Number(m_rsMoves, QStringLiteral("MoveLSID")) == m_lsid; m_rsMoves->MoveNext()) {
            const std::int32_t id = Number(m_rsMoves, QStringLiteral("MoveID"));
            QString last;
            if (id == m_arrivalID) last = QStringLiteral("P");
            else if (id == m_departureID) last = QStringLiteral("S");
            if (id == m_lastMoveID) last += QStringLiteral("M");
            if (last.isEmpty()) continue;
            m_rsMoves->Edit();
            m_rsMoves->Fields(QStringLiteral("MoveLastType")).SetValue(last);
            m_rsMoves->Update();
        }
        ReturnTo(m_rsMoves, here);
    }

    if (m_metGroupMove && m_group != m_lsGroup)
        m_db->Execute(QStringLiteral("UPDATE Livestock SET LSGroup = %1 WHERE LSIDNo = %2").arg(m_group).arg(m_lsid),
                      jet::dbFailOnError);
}

} // namespace

void RebuildGroupMovesFromMovements(std::int32_t lngLSIDNo)
{
    // A data set without individually recorded animals' movements has no chain.
    if (!animalrules::TableHasFields(QStringLiteral("Livestock"), {"LSIDNo", "LSIDType", "LSDOB", "LSSex", "LSGroup"})
        || !animalrules::TableHasFields(QStringLiteral("Movements"), {"MoveID", "MoveLSID", "MoveType", "MoveSubType",
                                                                      "MoveDate", "MovePrevID", "MoveIDType", "MoveLastType"}))
        return;
    ChainRebuild rebuild(lngLSIDNo);
    rebuild.Run();
}

} // namespace ToolKit
