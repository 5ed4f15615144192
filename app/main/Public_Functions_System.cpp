// Public_Functions: system diary entries, which open the screens they stand
// for (the password prompt is with the parameter dialog, the notice with its
// form).
#include "app/utilities/Public_Functions.h"
#include "app/startup/Logins.h"

#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/animals/frmAniSelectEntry.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/main/DiaryEntries.h"
#include "app/main/frmScheduleEntry.h"
#include "app/reports/chooser/frmGetParamsEntry.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/modResize.h"
#include "app/utilities/Passwords.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/os/Settings.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>
#include <memory>

namespace Public_Functions {

namespace {

// Finds an open form by name, ignoring case; null when it is not loaded, which callers must allow
// for.
forms::Form* loadedForm(const QString& name)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// The live steers ("S") or heifers ("H": females not yet calved) of the herd
// list aged 28 to 31 months.
std::shared_ptr<vb::Dictionary> ThirtyMonthAnimals(QChar kind)
{
    auto dic = std::make_shared<vb::Dictionary>();
    // The herd list is shared and built on first need. This walk moves its cursor and leaves it at
    // the end.
    if (!Xav_Functions_Vorlen::HerdListRS()) Xav_Functions_Vorlen::BuildHerdListRS();
    jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
    // Only an empty list is at both ends at once; a list left at its end by an earlier walk is
    // rewound here.
    if (!rs->EOF_() || !rs->BOF_()) rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (!vb::CBool(rs->Fields(QStringLiteral("LiveFlag")).Value())) continue;
        const long months = rs->Fields(QStringLiteral("AgeInMonths")).Value().ToLong();
        // Both limits are included: 28 and 31 are kept, 27 and 32 are not.
        if (months < 28 || months > 31) continue;
        const QString sex = vb::NzStr(rs->Fields(QStringLiteral("Sex")).Value());
        // Any kind other than "S" takes the heifer test, where a lactation number of 0 means not
        // yet calved.
        const bool match = kind == QLatin1Char('S')
                               ? sex == QLatin1String("S")
                               : (sex == QLatin1String("F") || sex == QLatin1String("H")) &&
                                     rs->Fields(QStringLiteral("LactNoSort")).Value().ToLong() == 0;
        if (!match) continue;
        const QString id = vb::NzStr(rs->Fields(QStringLiteral("LSIDNo")).Value());
        dic->SetItem(vb::Variant(id), vb::Variant(id));
    }
    return dic;
}

// The animals that arrived on the day of the last arrival starting a
// standstill; dtmDay takes that day (zero when there is none).
std::shared_ptr<vb::Dictionary> LastArrivals(vb::Date& dtmDay)
{
    auto dic = std::make_shared<vb::Dictionary>();
    QString type;
    dtmDay = vb::Date();
    const std::int32_t moveId = Animal_Functions::GetLastStandstillMovement(
        xavora::g->g_dtmToday, dtmDay, xavora::g_strFirstBovineType, type);
    // The search may have written to dtmDay, so it is zeroed again: callers take a zero day as "no
    // arrival".
    if (moveId == 0) {
        dtmDay = vb::Date();
        return dic;
    }
    // Dropping the time gives a half-open range over the whole day: a serial of 45000.6 selects
    // moves from 45000 up to, but not including, 45001.
    const vb::Date day(std::floor(dtmDay.serial));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DISTINCT M.MoveLSID FROM Movements AS M INNER JOIN Customers AS C ON M.MoveDestination = C.NAID "
                       "WHERE M.MoveType IN ('M', 'N') AND M.MoveDate >= ") +
            ulvshared::SqlDate(day) + QStringLiteral(" AND M.MoveDate < ") + ulvshared::SqlDate(vb::Date(day.serial + 1)) +
            QStringLiteral(" AND M.MoveIDType NOT LIKE 'B*' AND M.MoveSubType NOT IN ('Y', 'Z') "
                           "AND (C.NARecType LIKE '*^*' OR C.NARecType LIKE '*@*')"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString id = vb::NzStr(rs->Fields(0L).Value());
        dic->SetItem(vb::Variant(id), vb::Variant(id));
    }
    rs->Close();
    return dic;
}

// The fertility list a diary code's letter stands for (nullptr for none).
std::shared_ptr<vb::Dictionary> FertilityList(QChar letter)
{
    // Hands out the program's own list, not a copy, so a change made through the result shows
    // everywhere.
    auto& g = *xavora::g;
    switch (letter.toUpper().unicode()) {
    case 'B': return g.g_dicNotSeenBulling;
    case 'S': return g.g_dicNotServed;
    case 'R': return g.g_dicReturnList;
    case 'P': return g.g_dicDueForPD;
    case 'A': return g.g_dicAssumedPDPlus;
    case 'D': return g.g_dicDueToDryByDue;
    case 'C': return g.g_dicDueToCalve;
    case 'N': return g.g_dicNotInCalf;
    case 'V': return g.g_dicVetActionRequired;
    case 'E': return g.g_dicEventAfterPDPlus;
    default: return nullptr;
    }
}

bool IsFertilityCode(const QString& code)
{
    // Exactly a capital F, two digits and a letter: "F01B" passes, "F1B" and "f01B" do not. The
    // last letter may be in either case, as FertilityList raises it.
    return code.size() == 4 && code[0] == QLatin1Char('F') && code[1].isDigit() && code[2].isDigit() && code[3].isLetter();
}

} // namespace

// Picks the action from the entry's code, testing exact codes before the one-letter prefixes. The
// result is True for a close-down, a steer or heifer list, an arrivals list with a day, or a
// fertility list that is not empty; the other branches give False.
bool RunSystemEntry(jet::RecordsetPtr& rsSchedule, forms::Form* frmCaller, bool /*blnPRMode*/, bool& blnReshowCaller)
{
    auto& g = *xavora::g;
    blnReshowCaller = false;
    const QString code = vb::NzStr(rsSchedule->Fields(QStringLiteral("SchSysType")).Value()).trimmed();
    const bool fromDiary = g.g_strSysEntryRunFrom == QLatin1String("frmSchedule");
    if (fromDiary && frmCaller) frmCaller->Hide();

    if (code == QLatin1String("1UP")) {
        // Set before the button is pressed, so that the close-down can already see it.
        g.g_blnUpdate = true;
        if (forms::Form* intro = loadedForm(QStringLiteral("frmIntro")))
            if (auto* closeDown = intro->Find<forms::CommandButton>(QStringLiteral("cmdCloseDown")))
                closeDown->Value(true);
        return true;
    }

    forms::Form* owner = frmCaller;
    // A diary that has just been hidden cannot own the next screen, so the main screen does; it
    // also stands in when there is no caller.
    if (fromDiary || !owner) owner = loadedForm(QStringLiteral("frmIntro"));
    const QString description = vb::NzStr(rsSchedule->Fields(QStringLiteral("SchDesc")).Value()).trimmed();
    bool ran = false;
    if (code == QLatin1String("C3S") || code == QLatin1String("C3H")) {
        // The third character chooses the list: "C3S" steers, "C3H" heifers. The screen opens even
        // when no animal qualifies.
        frmAniSelectShow({QString(), description, ThirtyMonthAnimals(code[2]), false, owner});
        ran = true;
    } else if (code == QLatin1String("CLO")) {
        vb::Date day;
        auto animals = LastArrivals(day);
        // Without a standstill arrival no screen opens and the entry counts as not run.
        if (day.serial != 0) {
            const QString shown = vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yy"));
            // The fixed prefix and the day are cut out, since the caption already names the day;
            // whatever else the description holds follows the new wording.
            QString rest = description;
            rest.replace(QStringLiteral("Last On Movement : "), QString()).replace(shown, QString());
            frmAniSelectShow({QStringLiteral("Animals Moved ON on ") + shown,
                        QStringLiteral("Last animals moved onto this Dairy Enterprise ") + rest, animals, false, owner});
            ran = true;
        }
    } else if (IsFertilityCode(code)) {
        // The lists stay empty until the fertility engine fills them.
        auto list = FertilityList(code[3]);
        // An unknown letter or an unset list becomes an empty one, so the screen gets a list and
        // the count below has an object to ask.
        if (!list) list = std::make_shared<vb::Dictionary>();
        frmAniSelectShow({QString(), description, list, code[3].toUpper() == QLatin1Char('E'), owner});
        // The screen has opened either way, but an empty list is reported as not run.
        ran = list->Count() > 0;
    } else if (code.startsWith(QLatin1Char('P'))) {
        frmGetParamsAskFertilityParameters(owner);
    } else if (Diary::IsDiseaseEntry(code)) {
        // A disease entry opens the diary on its disease panel, unless the
        // diary is where it was run from.
        if (!fromDiary && g.strLastForm.compare(QLatin1String("frmSchedule"), Qt::CaseInsensitive) != 0)
            xavora::ShowSchedule(loadedForm(QStringLiteral("frmIntro")));
    } else {
        ShowNotYetAvailable(owner);
    }
    // Nothing of its own stays open: the diary shows itself again.
    blnReshowCaller = fromDiary;
    // The caller's recordset is closed here, so the code and description are read before this and
    // the caller cannot read its fields afterwards.
    rsSchedule->Close();
    return ran;
}

} // namespace Public_Functions
