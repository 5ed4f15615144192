/*
 * Judges whether a proposed movement fits the ownership history of the animal with a given
 * electronic tag, and suggests a move that would close a gap. Moves_PreLoad has to run first: it
 * opens one snapshot of animals and their moves, sorted by animal and date. MV_GetWarnFlag passes
 * each question to IsValidMovement, which finds the place of the new move among the recorded ones
 * and looks backwards and forwards from there for the nearest acquisition or disposal. All lookups
 * move the cursor of that one shared recordset, so positions are saved and restored along the way.
 */
#include "libs/animals/sheep/CMovementValidator.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

const QString kMoveValidatorSource = QStringLiteral("CMovementValidator");
// Date of a suggested move when no earlier ownership move gives one to count from. It reads the
// same day-first or month-first.
const QString kMoveValidatorFixedDate = QStringLiteral("01/01/1961");

// Null gives an empty text, which is neither an acquisition nor a disposal, so a row without a
// move is passed over in the searches.
QString moveValidatorLetter(const vb::Variant& idType)
{
    return vb::NzStr(idType).left(1).toUpper();
}

bool moveValidatorIsAcquisition(const QString& letter)
{
    return letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("P");
}

bool moveValidatorIsDisposal(const QString& letter)
{
    return letter == QLatin1String("Y") || letter == QLatin1String("Z");
}

// Moves are compared by whole days: serials 44000.4 and 44000.7 both give 44000 and count as the
// same date.
double moveValidatorDay(vb::Date d)
{
    return std::floor(d.serial);
}

QString moveValidatorDateText(vb::Date d)
{
    return vb::FormatDateTime(vb::Variant(vb::DateOnly(d)), 2);
}

// Slot 0 holds the type, 1 the date, 3 the source and 4 the destination. Slot 5 stays empty, as a
// suggested move has no ID yet.
CMovementValidator::DummyMoves moveValidatorSuggest(const QString& type, const QString& date, std::int32_t from,
                                                    std::int32_t to)
{
    return {type, date, QString(), QString::number(from), QString::number(to), QString()};
}

// Refers to a move already on file: slot 0 holds a marker instead of a type and slot 5 the move's
// ID. A caller can tell the two forms apart by these slots.
CMovementValidator::DummyMoves moveValidatorExisting(const QString& marker, const vb::Variant& moveID)
{
    CMovementValidator::DummyMoves m{};
    m[0] = marker;
    m[5] = vb::NzStr(moveID);
    return m;
}

// The condition on a type column for a caller's type text: a comma list, a
// one-letter prefix or one type; every code goes in as a quoted literal.
QString moveValidatorTypeCondition(const QString& column, const QString& types)
{
    // "S1,S2" gives IN ('S1','S2'), "S" compares the first letter and "S1" the whole code. Within
    // a list a single letter is a full code, not a prefix.
    if (types.contains(QLatin1Char(','))) {
        QStringList codes;
        for (const QString& code : types.split(QLatin1Char(','))) codes << ulvshared::SqlQuote(code);
        return column + QStringLiteral(" IN (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (types.size() == 1) return QStringLiteral("Left(") + column + QStringLiteral(",1) = ") + ulvshared::SqlQuote(types);
    return column + QStringLiteral(" = ") + ulvshared::SqlQuote(types);
}

} // namespace

CMovementValidator::CMovementValidator()
{
    if (ulvanimals::pf) m_notRecorded = ulvanimals::pf->GetNOTRECORDEDNAID();
}

// Closing may throw, and an exception leaving a destructor would end the program, so it is
// swallowed here.
CMovementValidator::~CMovementValidator()
{
    m_frmWorking.reset();
    if (m_rs) {
        try {
            m_rs->Close();
        } catch (...) {
        }
    }
}

// The type is stored before loading, so Moves_Refresh can try again even if this load fails.
void CMovementValidator::Moves_PreLoad(const vb::Variant& sLSIDType)
{
    m_storedType = vb::NzStr(sLSIDType);
    m_typeStored = true;
    LoadAnimalsRS(m_storedType);
}

// The snapshot doesn't show moves written after it was opened; this reads them in with the stored
// type.
void CMovementValidator::Moves_Refresh()
{
    if (!m_typeStored) vb::Raise(1003002, kMoveValidatorSource, QStringLiteral("Moves_Refresh - No presets stored!"));
    LoadAnimalsRS(m_storedType);
}

// The move filter sits inside the joined subquery so that an animal without such moves still gets
// one row, with Null move fields. In the outer WHERE it would remove that animal, and its tag
// would look unknown. The sort is just as necessary: the checks rely on an animal's rows lying
// together in date order.
void CMovementValidator::LoadAnimalsRS(const QString& sLSIDType)
{
    const QString types = QString(sLSIDType).remove(QLatin1Char(' '));
    if (types.isEmpty())
        vb::Raise(1003001, kMoveValidatorSource, QStringLiteral("No LSType supplied to LoadAnimalsRS"));
    if (!ulvanimals::g || !ulvanimals::g->DBDll) vb::Raise(91, kMoveValidatorSource, QStringLiteral("No data set is open"));
    const QString sql =
        QStringLiteral("SELECT LSIDType, LSIDNo, LSDOB, LSEID, LSDeleteInd, LSBreed, MoveID, MoveDate, MoveDestination, "
                       "MoveIDType, MoveLastType, MoveDummy FROM Livestock LEFT JOIN "
                       "(Select * FROM Movements WHERE MoveType LIKE '[MN]' AND ")
        + moveValidatorTypeCondition(QStringLiteral("MoveLSIDType"), types)
        + QStringLiteral(") AS Moves ON Moves.MoveLSID = Livestock.LSIDNo WHERE ")
        + moveValidatorTypeCondition(QStringLiteral("LSIDType"), types)
        + QStringLiteral(" ORDER BY LSIDNo, MoveDate, MoveSubType ");
    // The new snapshot is opened before the old one is closed, so if the query fails the previous
    // data stays usable.
    jet::RecordsetPtr rs = ulvanimals::g->DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    if (m_rs) m_rs->Close();
    m_rs = std::move(rs);
}

// The outputs are reset first, so an unknown tag returns animal number 0. LSDeleteInd is not
// looked at, unlike in IsValidMovement, so an animal marked R is still identified. The call moves
// the shared cursor.
void CMovementValidator::MV_IdentifyAni(const QString& sEID, std::int32_t& lLSIDNoOut, QString& sLSIDTypeOut,
                                        QString& sLSBreedOut, vb::Date& dLSDOBOut)
{
    lLSIDNoOut = 0;
    sLSIDTypeOut.clear();
    sLSBreedOut.clear();
    dLSDOBOut = vb::Date(0);
    m_rs->FindFirst(QStringLiteral("LSEID = ") + ulvshared::SqlQuote(sEID));
    if (m_rs->NoMatch()) return;
    lLSIDNoOut = vb::CLng(m_rs->Fields(QStringLiteral("LSIDNo")).Value());
    sLSIDTypeOut = vb::NzStr(m_rs->Fields(QStringLiteral("LSIDType")).Value());
    sLSBreedOut = vb::NzStr(m_rs->Fields(QStringLiteral("LSBreed")).Value());
    // A missing birth date reads as the date value 0.
    const vb::Variant dob = m_rs->Fields(QStringLiteral("LSDOB")).Value();
    if (!vb::IsNull(dob) && !vb::NzStr(dob).isEmpty()) dLSDOBOut = vb::CDate(dob);
}

// *sWarn is written only when there is a text, so the caller should clear it beforehand. *vDMoves
// is overwritten in any case, with empty slots if nothing is suggested.
std::int16_t CMovementValidator::MV_GetWarnFlag(const QString& sEID, const QString& sMoveType, vb::Date dMoveDate,
                                                std::int32_t lMoveDest, QString* sWarn, std::int32_t lMoveSource,
                                                DummyMoves* vDMoves)
{
    std::int16_t level = -1;
    QString warn;
    DummyMoves moves{};
    const bool valid =
        IsValidMovement(sEID, sMoveType.trimmed(), dMoveDate, lMoveDest, lMoveSource, level, warn, moves);
    if (sWarn && !warn.isEmpty()) *sWarn = warn;
    if (vDMoves) *vDMoves = moves;
    return valid ? level : std::int16_t(1);
}

// -1 stands for the place behind the last record, which has no position number; GoTo understands
// it.
long CMovementValidator::Position() const
{
    return m_rs->EOF_() ? -1 : m_rs->AbsolutePosition();
}

void CMovementValidator::GoTo(long position)
{
    if (position >= 0) {
        m_rs->SetAbsolutePosition(position);
        return;
    }
    // An empty recordset has no last record to move to, so it is left alone.
    if (m_rs->RecordCount() == 0) return;
    m_rs->MoveLast();
    m_rs->MoveNext();
}

// The end tests come first because a field can't be read without a current record.
bool CMovementValidator::OnAnimal() const
{
    return !m_rs->EOF_() && !m_rs->BOF_() && vb::CLng(m_rs->Fields(QStringLiteral("LSIDNo")).Value()) == m_animal;
}

// Looks for the animal's nearest acquisition or disposal and skips other moves. Backwards it steps
// first, because the start is the row behind the new move's place; forwards the start row itself
// is a candidate. On success the cursor stays on the move found so its fields can be read;
// otherwise it returns to where it was.
bool CMovementValidator::FindOwnershipMove(QChar direction)
{
    const long remembered = Position();
    const bool backwards = direction == QLatin1Char('B');
    if (backwards) m_rs->MovePrevious();
    while (OnAnimal()) {
        const QString letter = moveValidatorLetter(m_rs->Fields(QStringLiteral("MoveIDType")).Value());
        if (moveValidatorIsAcquisition(letter) || moveValidatorIsDisposal(letter)) return true;
        if (backwards) m_rs->MovePrevious();
        else m_rs->MoveNext();
    }
    GoTo(remembered);
    return false;
}

// Level 1 is the one level that makes the result false. Level 2 carries no text, 4 marks a
// duplicate, and 5 has a warning, often with a suggested move. M is compared as given;
// MV_GetWarnFlag trims it.
bool CMovementValidator::IsValidMovement(const QString& sEID, const QString& M, vb::Date D, std::int32_t lMoveDest,
                                         std::int32_t lMoveSource, std::int16_t& level, QString& warn,
                                         DummyMoves& moves)
{
    level = -1;
    moves = DummyMoves{};
    auto field = [this](const char* name) { return m_rs->Fields(QString::fromLatin1(name)).Value(); };
    auto isDummy = [&] { return vb::CBool(vb::IsNull(field("MoveDummy")) ? vb::Variant(false) : field("MoveDummy")); };
    auto isOn = [&] { return moveValidatorDay(vb::CDate(field("MoveDate"))) == moveValidatorDay(D); };
    auto set = [&](std::int16_t l, const QString& text, const DummyMoves& m = DummyMoves{}) {
        level = l;
        if (!text.isEmpty()) warn = text;
        moves = m;
    };

    m_rs->FindFirst(QStringLiteral("LSEID = ") + ulvshared::SqlQuote(sEID));
    bool onFile = !m_rs->NoMatch();
    // An animal marked R is treated as not on file, so its tag can be taken again by a birth, a
    // purchase or RON.
    if (onFile && vb::NzStr(field("LSDeleteInd")) == QLatin1String("R")) {
        onFile = false;
        GoTo(-1);
    }

    if (!onFile) {
        if (M == QLatin1String("B") || M == QLatin1String("P") || M == QLatin1String("RON")) {
            set(2, {});
        } else if (M == QLatin1String("Y") || M == QLatin1String("Z") || M == QLatin1String("CL")) {
            set(3, QStringLiteral("Never Owned"), moveValidatorSuggest(QStringLiteral("B"), kMoveValidatorFixedDate, 0, lMoveSource));
        } else if (M == QLatin1String("ROF")) {
            vb::Raise(1003003, kMoveValidatorSource,
                      QStringLiteral("IsValidMovement - Cannot find animal for ReTag OFF Check!"));
        }
        return level != 1;
    }

    m_animal = vb::CLng(field("LSIDNo"));
    const bool oneLetterNotDisposal = M.size() == 1 && !moveValidatorIsDisposal(M);
    // Finds the first row that belongs after the new move. Rows of the same day are passed, except
    // that an acquisition stops at a disposal: a P on 10 May goes before a Y of 10 May, while a
    // new Y goes after it. CL has two letters and so also goes behind the whole day.
    while (OnAnimal()) {
        const vb::Variant date = field("MoveDate");
        if (!vb::IsNull(date)) {
            const double day = moveValidatorDay(vb::CDate(date));
            if (day > moveValidatorDay(D)) break;
            if (day == moveValidatorDay(D) && oneLetterNotDisposal
                && moveValidatorIsDisposal(moveValidatorLetter(field("MoveIDType"))))
                break;
        }
        m_rs->MoveNext();
    }
    const long insertion = Position();

    if (M == QLatin1String("CL")) {
        if (FindOwnershipMove(QLatin1Char('B'))) {
            if (moveValidatorIsDisposal(moveValidatorLetter(field("MoveIDType")))) {
                set(5, QStringLiteral("Already Sold"),
                    moveValidatorSuggest(QStringLiteral("P"), moveValidatorDateText(D - 1), m_notRecorded, lMoveSource));
            } else {
                // The search stopped at the acquisition, but the animal may have been moved since.
                // The row just before the new move tells where it stands now. If that is 12 and
                // the source given is 15, a CL from 12 to 15 on the day before is suggested.
                GoTo(insertion);
                m_rs->MovePrevious();
                const std::int32_t last = vb::CLng(vb::IsNull(field("MoveDestination")) ? vb::Variant(0) : field("MoveDestination"));
                if (lMoveSource == 0 || lMoveSource == last)
                    set(2, {});
                else
                    set(5, QStringLiteral("Not at Source"),
                        moveValidatorSuggest(QStringLiteral("CL"), moveValidatorDateText(D - 1), last, lMoveSource));
            }
        } else {
            GoTo(insertion);
            // Nothing before, but an acquisition later: a dummy one is tolerated with level 3, a
            // real one means the animal had not yet been bought.
            if (FindOwnershipMove(QLatin1Char('F')) && moveValidatorIsAcquisition(moveValidatorLetter(field("MoveIDType")))) {
                if (isDummy()) set(3, {});
                else set(5, QStringLiteral("Before Purchase"));
            } else {
                set(1, QStringLiteral("Move Errors"));
            }
        }
        return level != 1;
    }
    if (M == QLatin1String("ROF"))
        vb::Raise(1003005, kMoveValidatorSource, QStringLiteral("IsValidMovement - Can't handle ROF yet"));
    // RON needs a tag no animal holds, and this one was found.
    if (M == QLatin1String("RON")) {
        set(1, QStringLiteral("EID Used"));
        return false;
    }
    if (M != QLatin1String("B") && M != QLatin1String("P") && !moveValidatorIsDisposal(M))
        vb::Raise(1003004, kMoveValidatorSource,
                  QStringLiteral("IsValidMovement - Unknown Movement Type to Check (") + M + QLatin1Char(')'));

    const bool acquiring = moveValidatorIsAcquisition(M);
    auto sameKind = [&](const QString& letter) {
        return acquiring ? moveValidatorIsAcquisition(letter) : moveValidatorIsDisposal(letter);
    };

    // e keeps the kind of the ownership move before the new one and stays empty if there is none;
    // the decisions below depend on it. A dummy of the same kind is reported as DREP with its ID,
    // before the date is compared, so it need not be on the same day.
    QString e;
    if (FindOwnershipMove(QLatin1Char('B'))) {
        e = moveValidatorLetter(field("MoveIDType"));
        if (sameKind(e)) {
            if (isDummy()) {
                set(2, {}, moveValidatorExisting(QStringLiteral("DREP"), field("MoveID")));
                return true;
            }
            if (isOn()) {
                set(4, QStringLiteral("Duplicate Record"), moveValidatorExisting(QStringLiteral("DUPLICATE"), field("MoveID")));
                return true;
            }
        }
    }

    // A successful backward search has moved the cursor, so the forward search has to start from
    // the insertion point again.
    GoTo(insertion);
    if (FindOwnershipMove(QLatin1Char('F'))) {
        const QString later = moveValidatorLetter(field("MoveIDType"));
        // Two moves of one kind in a row need an opposite one between them. A new Y on 3 June with
        // a recorded Y on 20 June gets a P on 4 June suggested.
        if (sameKind(later)) {
            if (isDummy())
                set(2, {}, moveValidatorExisting(QStringLiteral("DREP"), field("MoveID")));
            else if (isOn())
                set(4, QStringLiteral("Duplicate Record"), moveValidatorExisting(QStringLiteral("DUPLICATE"), field("MoveID")));
            else if (acquiring)
                set(5, QStringLiteral("Owned - Never Sold"),
                    moveValidatorSuggest(QStringLiteral("Y"), moveValidatorDateText(D), lMoveDest, m_notRecorded));
            else
                set(5, QStringLiteral("Never Re-Purchased"),
                    moveValidatorSuggest(QStringLiteral("P"), moveValidatorDateText(D + 1), lMoveDest,
                                         vb::CLng(vb::IsNull(field("MoveDestination")) ? vb::Variant(0) : field("MoveDestination"))));
        } else if (!e.isEmpty()) {
            set(1, QStringLiteral("Move Errors"));
        } else {
            // No earlier ownership move exists. The first three texts arise when a disposal is
            // checked; a new acquisition gets here only with a later disposal and so takes the
            // last text.
            const QString text = later == QLatin1String("A")   ? QStringLiteral("Before Retag On")
                                 : later == QLatin1String("B") ? QStringLiteral("Before Birth")
                                 : later == QLatin1String("P") ? QStringLiteral("Before Purchase")
                                                               : QStringLiteral("Unknown Situation");
            set(5, text, moveValidatorSuggest(QStringLiteral("P"), kMoveValidatorFixedDate, m_notRecorded, lMoveSource));
        }
    } else if (e.isEmpty()) {
        set(1, QStringLiteral("Move Errors"));
    } else if (moveValidatorIsDisposal(e)) {
        if (M == QLatin1String("B"))
            set(5, QStringLiteral("Purchase!"));
        else if (M == QLatin1String("P"))
            set(2, {});
        else
            set(5, QStringLiteral("Never Re-Purchased"),
                moveValidatorSuggest(QStringLiteral("P"), moveValidatorDateText(D), m_notRecorded, lMoveSource));
    } else {
        // The animal is still owned: a disposal fits, while another acquisition needs a disposal
        // first, suggested for the day before.
        if (acquiring)
            set(5, QStringLiteral("Owned - Never Sold"),
                moveValidatorSuggest(QStringLiteral("Y"), moveValidatorDateText(D - 1), 0, lMoveSource));
        else
            set(2, {});
    }
    return level != 1;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CMovementValidator, CMovementValidator)
