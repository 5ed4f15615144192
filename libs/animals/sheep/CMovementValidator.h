#pragma once
// Checks a proposed movement of an electronically tagged sheep against the
// movements already recorded for it: a warning level, a warning text and,
// where it can, a dummy movement that would make the history consistent (or
// the existing movement the new one duplicates or replaces).
//
// A caller loads the animals of its stock types once (Moves_PreLoad), then
// asks MV_IdentifyAni and MV_GetWarnFlag for each tag; Moves_Refresh loads
// again so that movements written since are seen.  Nothing is written.
#include "libs/animals/Identify.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <array>
#include <cstdint>

class CMovementValidator : public vb::Object, public ulvanimals::HasIdentify {
public:
    // The suggestion: element i (1 to 6) at index i - 1.  1 the dummy
    // movement's type ("B", "P", "Y", "CL") or "DREP" / "DUPLICATE"; 2 its
    // date as text; 3 empty; 4 the customer moved from ("0" for none); 5 the
    // customer moved to; 6 the MoveID of the existing movement for "DREP" and
    // "DUPLICATE".  All empty when nothing is suggested.
    using DummyMoves = std::array<QString, 6>;

    CMovementValidator();
    ~CMovementValidator() override;

    vb::ObjectPtr frmWorking() const { return m_frmWorking; }
    void SetfrmWorking(vb::ObjectPtr form) { m_frmWorking = std::move(form); }

    // One stock type, a one-letter type prefix or a comma list of types.
    void Moves_PreLoad(const vb::Variant& sLSIDType);
    void Moves_Refresh();
    // A recordset of the same columns and order, used instead of loading.
    void SetMovementsRS(jet::RecordsetPtr rs) { m_rs = std::move(rs); }

    void MV_IdentifyAni(const QString& sEID, std::int32_t& lLSIDNoOut, QString& sLSIDTypeOut, QString& sLSBreedOut,
                        vb::Date& dLSDOBOut);

    // 1 error, 2 valid, 3 not owned at the date, 4 already recorded,
    // 5 questionable, -1 undecided.
    std::int16_t MV_GetWarnFlag(const QString& sEID, const QString& sMoveType, vb::Date dMoveDate,
                                std::int32_t lMoveDest, QString* sWarn = nullptr, std::int32_t lMoveSource = 0,
                                DummyMoves* vDMoves = nullptr);

private:
    void LoadAnimalsRS(const QString& sLSIDType);
    bool IsValidMovement(const QString& sEID, const QString& sMoveType, vb::Date dMoveDate, std::int32_t lMoveDest,
                         std::int32_t lMoveSource, std::int16_t& level, QString& warn, DummyMoves& moves);
    bool FindOwnershipMove(QChar direction);
    long Position() const;
    void GoTo(long position);
    bool OnAnimal() const;

    vb::ObjectPtr m_frmWorking;
    jet::RecordsetPtr m_rs;
    QString m_storedType;
    bool m_typeStored = false;
    std::int32_t m_animal = 0;
    std::int32_t m_notRecorded = 0;
};
