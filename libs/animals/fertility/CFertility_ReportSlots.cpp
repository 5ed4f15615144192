// The fertility engine's report slots: per list, the animal's stage in the
// breeding cycle and the date that list follows, and at completion whether
// she belongs in the list.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/helpers/PublicFunctions.h"

using namespace cfertility;

namespace {

// The event letter each slot's date follows ("T" is the due date handed over
// at completion); a blank and the slots past the text follow none.
QChar FollowedLetter(int slot)
{
    // The text is read by slot number counting from 1, so slots 1, 2 and 9 follow B, slot 3 H,
    // slot 4 S, and slots 5 and 6 T. It holds 11 characters; slot 12 and above get a null QChar.
    static const QString followed = QStringLiteral("BBHSTT  B  ");
    if (slot < 1 || slot > followed.size()) return QChar();
    const QChar c = followed.at(slot - 1);
    return c == QLatin1Char(' ') ? QChar() : c;
}

// The stages a slot admits, as [low, high].
bool StageAdmitted(int slot, std::int32_t stage)
{
    // The stages are the positions UpdateReportLevels assigns: 2 for B, 3 for H, 4 for S, 5 for P,
    // 6 for D, and 0 before any event. Slot 6 has no upper bound, so stage 6 still passes.
    switch (slot) {
    case 1: return stage >= 0 && stage <= 2;
    case 2: return stage >= 0 && stage <= 3;
    case 3: return stage >= 3 && stage <= 4;
    case 4: return stage == 4;
    case 5: return stage >= 4 && stage <= 5;
    case 6: return stage >= 4;
    case 9: return stage >= 0 && stage <= 5;
    default: return true;
    }
}

} // namespace

void CFertility::CreateReportSlots()
{
    const auto window = [](const char* code, vb::Date& from, vb::Date& to) {
        from = ulvanimals::pf->FertilitySetDateFrom(QString::fromLatin1(code));
        to = ulvanimals::pf->FertilitySetDateTo(QString::fromLatin1(code));
    };
    m_ReportSlots = {};
    window("FTNB", m_ReportSlots[1].windowFrom, m_ReportSlots[1].windowTo);
    window("FTNS", m_ReportSlots[2].windowFrom, m_ReportSlots[2].windowTo);
    window("FTRL", m_ReportSlots[3].windowFrom, m_ReportSlots[3].windowTo);
    window("FTPD", m_ReportSlots[4].windowFrom, m_ReportSlots[4].windowTo);
    // Slot 5 gets no windowTo: SetReportListFlags reads its windowFrom as the latest date allowed,
    // not the earliest.
    m_ReportSlots[5].windowFrom = ulvanimals::pf->FertilitySetDateFrom(QStringLiteral("FDDD"));
    window("FTDC", m_ReportSlots[6].windowFrom, m_ReportSlots[6].windowTo);
    m_ReportSlots[9].windowFrom = m_dtmToday + double(m_lngDaysInMilk);
    m_ReportSlots[9].windowTo = m_dtmToday + double(ParameterDays(QStringLiteral("BMFRDryCalve2")));
}

// Windows survive a reset. At a calving inList is kept too, so only the stage and date start again
// for the new cycle.
void CFertility::ResetReportSlots(bool blnCalving)
{
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        ReportSlot& r = m_ReportSlots[slot];
        r.stage = 0;
        r.slotDate = vb::Date();
        if (!blnCalving) r.inList = false;
    }
}

void CFertility::UpdateReportDates(const QString& strEvent, vb::Date dtm)
{
    // Events are one letter; a longer text follows no slot.
    const QChar e = strEvent.size() == 1 ? strEvent.at(0) : QChar();
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        ReportSlot& r = m_ReportSlots[slot];
        const QChar followed = FollowedLetter(slot);
        if (!followed.isNull() && e == followed) {
            // An unset due date must not wipe the date the slot already holds.
            if (e != QLatin1Char('T') || IsSet(dtm)) r.slotDate = dtm;
        } else if (e == QLatin1Char('S') && slot == 3) {
            // Slot 3 follows heats and services alike, so it holds whichever was passed in last.
            r.slotDate = dtm;
        } else if (e == QLatin1Char('P') && slot == 4 && r.slotDate < dtm) {
            // A diagnosis later than the service clears slot 4's date; one on the same day leaves
            // it.
            r.slotDate = vb::Date();
        }
    }
}

void CFertility::UpdateReportLevels(const QString& strEvent, const QString& strResult)
{
    static const QString stages = QStringLiteral("XBHSPD");
    const bool negativePD = strEvent == QLatin1String("P") && strResult == QLatin1String("-");
    // A letter not in the text gives -1 + 1 = 0, which never raises a stage.
    const std::int32_t position = static_cast<std::int32_t>(stages.indexOf(strEvent)) + 1;
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        std::int32_t& s = m_ReportSlots[slot].stage;
        if (negativePD) {
            // A negative PD puts the animal back among those to serve again.
            const bool backToHeat = slot == 2 || slot == 3 || slot == 4 || slot == 5 || slot == 6 || slot == 9;
            if (backToHeat && (s == 4 || s == 5)) s = 3;
        } else {
            // Stages only climb here: after a service (4), a later heat (3) leaves the slot at 4.
            if (position > s) s = position;
        }
    }
}

void CFertility::SetReportListFlags(vb::Date dtmDoB, vb::Date dtmLastCalved, vb::Date dtmCull, vb::Date dtmDue,
                                    vb::Date, std::int32_t, vb::Date dtmAssumedPDPlus, vb::Date dtmNotInCalf,
                                    bool blnVetActionRequired)
{
    const bool sheep = Species() == QLatin1String("S");
    const QString pdNegative = sheep ? QStringLiteral("SC-") : QStringLiteral("PD-");
    const QString aborted = m_blnShortFertStatus ? QStringLiteral("AB") : QStringLiteral("Abrt");
    // A last calving equal to the date of birth counts as no calving.
    const bool calved = dtmLastCalved.serial > 0 && dtmLastCalved != dtmDoB;

    for (int slot = 1; slot <= kReportSlots; ++slot) {
        ReportSlot& r = m_ReportSlots[slot];
        // Slot 14 alone is open to animals that are not female.
        if (slot != 14 && m_strSexReal != QLatin1String("F")) {
            r.inList = false;
            continue;
        }
        const vb::Date f = r.windowFrom, t = r.windowTo, d = r.slotDate;
        // A slot that no rule below names stays true for a female.
        bool flag = true;
        if (slot == 14) {
            flag = blnVetActionRequired;
        } else if ((slot >= 1 && slot <= 6) || slot == 9) {
            // The stage is tested first, so a date inside the window cannot admit an animal at the
            // wrong stage. An unset windowTo leaves the window open-ended.
            if (!StageAdmitted(slot, r.stage))
                flag = false;
            else if (slot == 5)
                flag = IsSet(d) && d <= f;
            else
                flag = d >= f && (!IsSet(t) || d <= t);
        }

        if (slot == 2 && IsSet(dtmCull)) flag = false;
        if (slot == 6) {
            // The window result stands only if windowFrom is set and either windowTo is set or the
            // result is already false. Otherwise a set due date decides alone, so with no
            // windowFrom even a failed stage test is overridden.
            if (IsSet(dtmCull))
                flag = false;
            else if (!(IsSet(f) && (IsSet(t) || !flag)))
                flag = IsSet(dtmDue);
        }
        if (slot == 12) flag = dtmAssumedPDPlus.serial > 0;
        if (slot == 13)
            flag = !IsSet(dtmCull) && calved
                   && (m_strFertilityStatus == pdNegative || m_strFertilityStatus == aborted
                       || dtmNotInCalf.serial > 0);

        // This comes last so that it overrules the window test: slots 5 and 9 need a real calving.
        if ((slot == 5 || slot == 9) && (dtmLastCalved.serial == 0 || dtmLastCalved == dtmDoB)) flag = false;
        r.inList = flag;
    }
}
