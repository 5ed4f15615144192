// The report screen's criteria as they change: whether anything that
// affects the data changed since the last run (and whether only the display
// did), the event lists that follow the leading combos, the handlers that
// keep the filter panel, the report frame and the criteria panel in step,
// and the date buttons of the analyses.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "app/utilities/CodeLists.h"

#include <QComboBox>
#include <QRegularExpression>

#include <initializer_list>
#include <type_traits>
#include <vector>

namespace {

using xavora::isOneOf;

// The box shows its wrapper's extra first item (the all item).
bool showsAll(const ulvCombo* wrapper, const forms::ComboBox* box)
{
    // A missing wrapper or box counts as not showing the all item, so callers then go on to read
    // the list's current row.
    return wrapper && box && box->Text() == wrapper->EXTRA_FIRST_ITEM();
}

// Absent and empty lists, and lists moved past either end, all give false. A field can be read
// only while the list stands on a row, so rowField asks here first.
template <class Rs> bool onRow(const std::shared_ptr<Rs>& rs)
{
    return rs && !rs->EOF_() && !rs->BOF_();
}

// Field f of the list's current row as text ("" without a row).
template <class Rs> QString rowField(const std::shared_ptr<Rs>& rs, const char* f)
{
    // The value comes from wherever the list stands, not from the text in the box, so it matches
    // the user's choice only when the list has been moved to the shown entry first.
    if (!onRow(rs)) return QString();
    return vb::NzStr(rs->Fields(QLatin1String(f)).Value());
}

// An absent picker gives "", the same text that the snapshot holds for dates not in use.
QString dateText(const forms::DTPicker* p) { return p ? vb::NzStr(p->Value()) : QString(); }

QString checkText(const forms::CheckBox* c) { return c ? QString::number(c->Value()) : QString(); }

bool isAnyAll(const QString& t)
{
    // Case is ignored and trailing spaces are allowed, so "any" and "ALL " match, but "ANYONE" and
    // " ALL" do not. The expression is static and so is built just once.
    static const QRegularExpression re(QStringLiteral("^(ANY|ALL) *$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}

// A "*" or "?" marks the group text as a pattern, such as "A*", rather than the name of one group.
// currentAnimalSnap and CriteriaChanged both ask here, because they must agree on which form of
// the group is compared.
bool hasPattern(const QString& t) { return t.contains(QLatin1Char('*')) || t.contains(QLatin1Char('?')); }

// One criterion as CompareEventCriteria sees it: index is its slot in m_strEventSnap, and
// displayOnly marks a value whose change affects how the report is shown but not its data.
struct SnapValue {
    int index;
    QString value;
    bool displayOnly = false;
};

} // namespace

// Builds the list of values that matter to the current report, compares it with the slots in
// m_strEventSnap and, on the first mismatch, stores the list and returns true. Because a mismatch
// is stored at once, a second call with the same criteria returns false, so call it once for each
// decision to run. blnDisplayOnly is set to true here but never to false, so the caller must clear
// it first.
bool frmGenericAniReport::CompareEventCriteria(int intMode, bool& blnDisplayOnly)
{
    // Mode -1 compares nothing and empties the slots for ResetCriteriaSnapshot; any other mode
    // compares. After a reset an id list at its all item still counts as a change, because idOf
    // gives "0" and the slot holds "".
    if (intMode == -1) {
        for (QString& s : m_strEventSnap) s.clear();
        return false;
    }
    // The slots are shared between reports: slot 3 holds a code for "MOVE" but the text of a box
    // for "SNET". Values kept for one report therefore mean nothing to the next until they are
    // emptied or overwritten. The highest slot used below is 35, so m_strEventSnap needs at least
    // 36 entries.
    const QString code = m_Reports->m_strRpt;
    // Value forms of the event lists.
    auto idOf = [&](const ulvCombo* w, const forms::ComboBox* box, const auto& rs, const char* f) {
        // The all item gives "0" and a list without a current row gives "", so the two count as
        // different.
        return showsAll(w, box) ? QStringLiteral("0") : rowField(rs, f);
    };
    auto codeOf = [&](const ulvCombo* w, const forms::ComboBox* box, const auto& rs, const char* f) {
        // For codes the all item is "", the same as an emptied slot, so a list left at its all
        // item shows no change after a reset.
        return showsAll(w, box) ? QString() : rowField(rs, f);
    };
    auto listText = [&](const ulvCombo* w, const forms::ComboBox* box) {
        return showsAll(w, box) ? QString() : box->Text();
    };
    auto adoHasRecords = [](const std::shared_ptr<jet::ado::Recordset>& rs) {
        return xavora::DAO_ADO->ADORecordsExistNew(rs);
    };

    // Each branch below fills this list with the criteria its report depends on. A new report code
    // needs a branch of its own, or its event choices never count as changed.
    std::vector<SnapValue> values;
    std::vector<SnapValue> stored;   // when the stored values differ from the compared ones
    // Slot 3 has to stay the first entry, since the "HHA" branch cuts this row down to its first
    // element and means to keep that one.
    auto medRow = [&](bool withText3) {
        std::vector<SnapValue> v;
        // The two fields are joined into one key, so type "C" with number 12 is compared as "C12"
        // and a change in either part shows.
        v.push_back({3, showsAll(ulvcboADOEvent1.get(), cboADOEvent1)
                            ? QString()
                            : rowField(m_rsADOEvent1, "STType") + rowField(m_rsADOEvent1, "SLGNo")});
        v.push_back({1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "DSIDNo")});
        v.push_back({2, idOf(ulvcboEvent2.get(), cboEvent2, m_rsEvents2, "NAID")});
        v.push_back({7, txtEvent1->Text()});
        v.push_back({8, txtEvent2->Text()});
        if (withText3) v.push_back({9, txtEvent3->Text()});
        return v;
    };
    auto stmDates = [&]() {
        // Dates count only while the box is ticked. Unticked, both slots are "", so a date altered
        // behind an unticked box does not look like a change.
        const bool ticked = chkUseDate1->Value() == 1;
        values.push_back({14, ticked ? dateText(dtpFrom1) : QString()});
        values.push_back({15, ticked ? dateText(dtpTo1) : QString()});
    };

    if (isOneOf(code, {"MED", "SMED", "DCON", "NOAHH"})) {
        values = medRow(code == QLatin1String("MED") || code == QLatin1String("SMED"));
    } else if (isOneOf(code, {"MOVE", "SMVT", "SSAL"})) {
        values = {{3, codeOf(ulvcboADOEvent1.get(), cboADOEvent1, m_rsADOEvent1, "Code")},
                  {4, codeOf(ulvcboADOEvent2.get(), cboADOEvent2, m_rsADOEvent2, "Code")},
                  {1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "NAID")},
                  {2, idOf(ulvcboEvent2.get(), cboEvent2, m_rsEvents2, "NAID")},
                  {7, txtEvent1->Text()}};
    } else if (code == QLatin1String("TBMS")) {
        // This report's choice is shown in cboRSex while its codes stand in m_rsADOEvent1.
        // CopyFilterValue accordingly does not pass cboRSex on to cboSex for "TBMS".
        values = {{3, showsAll(ulvcboRSex.get(), cboRSex) ? QString() : rowField(m_rsADOEvent1, "Code")}};
    } else if (code == QLatin1String("COST")) {
        values = {{3, listText(ulvcboADOEvent1.get(), cboADOEvent1)},
                  {1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "NAID")}};
    } else if (code == QLatin1String("WEIG")) {
        values = {{1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "NAID")}};
    } else if (isOneOf(code, {"SALE", "PPR", "MARG"})) {
        // Slot 3 is the date kind, "S" or "P"; its list is bound without an all item, so the row
        // is read directly. The range in slot 4 comes from a list with no rows of its own, so the
        // text of the box is compared instead.
        values = {{1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "NAID")},
                  {2, idOf(ulvcboEvent2.get(), cboEvent2, m_rsEvents2, "NAID")},
                  {3, rowField(m_rsADOEvent1, "Code")},
                  {4, listText(ulvcboADOEvent2.get(), cboADOEvent2)}};
    } else if (code == QLatin1String("SNET") || code == QLatin1String("DMPR")) {
        values = {{3, cboADOEvent1->Text()}};
    } else if (code == QLatin1String("RECS")) {
        values = {{3, cboADOEvent1->Text()}, {4, rowField(m_rsADOEvent2, "Code").trimmed()}};
    } else if (code == QLatin1String("SNAE")) {
        values = {{3, cboADOEvent1->Text()}, {1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "DSIDNo")}};
    } else if (code == QLatin1String("DCPR")) {
        // Only txtEvent1 is compared for this report. When it differs, the wider row is stored, so
        // the other slots are brought up to date along with it.
        values = {{7, txtEvent1->Text()}};
        stored = medRow(false);
    } else if (code == QLatin1String("DYPR")) {
        // Stays "" when neither weekly nor monthly is chosen. The two names are the ones that
        // ShowRecordingIntervalOptions tests for.
        QString interval;
        if (optWeekly && optWeekly->Value()) interval = QStringLiteral("ww");
        else if (optMonthly && optMonthly->Value()) interval = QStringLiteral("m");
        values = {{3, cboADOEvent1->Text()}, {18, interval}};
    } else if (code == QLatin1String("SFGN")) {
        values = {{10, codeOf(ulvcboGenMale.get(), cboGenMale, m_rsGenMale, "Desc")}};
    } else if (code == QLatin1String("FIND")) {
        values = {{11, dateText(dtpEvent1)}, {12, dateText(dtpEvent2)}, {7, txtEvent1->Text()},
                  {8, txtEvent2->Text()}, {9, txtEvent3->Text()}};
    } else if (code == QLatin1String("CAF")) {
        // The option is stored as "1" for weaned and "2" otherwise. Neither is empty, so this
        // report counts as changed on the first comparison after a reset.
        values = {{1, listText(ulvcboEvent1.get(), cboEvent1)},
                  {2, listText(ulvcboEvent2.get(), cboEvent2)},
                  {3, listText(ulvcboADOEvent1.get(), cboADOEvent1)},
                  {13, optWeaned && optWeaned->Value() ? QStringLiteral("1") : QStringLiteral("2")}};
    } else if (code == QLatin1String("FTVA")) {
        // The three check boxes in slots 32 to 34 are marked display-only; the date and the text
        // boxes are not, as a change in them affects the data.
        values = {{23, dateText(dtpVALDate)},       {24, txtVALNSB->Text()},       {25, txtVALVWP->Text()},
                  {26, txtVALS2PD->Text()},         {27, txtVALPrNCFrom->Text()},  {28, txtVALPrNCTo->Text()},
                  {29, txtVALPoNCFrom->Text()},     {30, txtVALPoNCTo->Text()},    {31, txtVALMedInLast->Text()},
                  {32, checkText(chkVALDetailed), true}, {33, checkText(chkVALMedication), true},
                  {34, checkText(chkVALFertility), true}, {35, txtVALRemainOnRpt->Text()}};
    } else if (isOneOf(code, {"FDDC", "FDDD", "DOLC", "DOLD"})) {
        values = {{7, txtEvent1->Text().trimmed()}, {8, txtEvent2->Text().trimmed()}};
    } else if (isOneOf(code, {"FAPD", "FNIC", "MBCS", "HLMOB", "JCSR"})) {
        values = {{11, dateText(dtpEvent1)}};
    } else if (code == QLatin1String("LREC")) {
        values = {{11, dateText(dtpEvent1)}, {3, rowField(m_rsADOEvent1, "Code")}};
    } else if (code == QLatin1String("FEED")) {
        values = {{1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "DSIDNo")},
                  {3, codeOf(ulvcboADOEvent1.get(), cboADOEvent1, m_rsADOEvent1, "Code")},
                  {4, codeOf(ulvcboADOEvent2.get(), cboADOEvent2, m_rsADOEvent2, "Code")},
                  {7, txtEvent1->Text()},
                  {8, txtEvent2->Text()}};
    } else if (code == QLatin1String("LCSR")) {
        values = {{1, rowField(m_rsEvents, "DSIDNo")}};
    } else if (code == QLatin1String("STM")) {
        const QString t = txtEvent1->Text().trimmed();
        // "ANY" or "ALL" typed into the box means the same as leaving it empty, so going from ""
        // to "any" is no change.
        values.push_back({7, isAnyAll(t) ? QString() : t});
        stmDates();
        values.push_back({3, codeOf(ulvcboADOEvent1.get(), cboADOEvent1, m_rsADOEvent1, "Code")});
        // This report's clients stand in m_rsBookBusinesses and not in m_rsEvents, and the name
        // itself is the value compared.
        values.push_back({1, codeOf(ulvcboEvent1.get(), cboEvent1, m_rsBookBusinesses, "NABusName")});
    } else if (code == QLatin1String("HHA")) {
        values = medRow(false);
        // Of the row just built only slot 3 stays. The event is then read straight from its row,
        // with no test for an all item, and slot 2 is left out altogether.
        values.resize(1);
        values.push_back({1, rowField(m_rsEvents, "DSIDNo")});
        values.push_back({7, txtEvent1->Text()});
        values.push_back({8, txtEvent2->Text()});
    } else if (code == QLatin1String("MMCD")) {
        values = {{3, rowField(m_rsADOEvent1, "Code")},
                  {1, idOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "NAID")},
                  {2, idOf(ulvcboEvent2.get(), cboEvent2, m_rsEvents2, "NAID")},
                  {7, txtEvent1->Text()}};
    } else if (code == QLatin1String("HPMA") || code == QLatin1String("MACON")) {
        values = {{11, dateText(dtpEvent1)},
                  {3, listText(ulvcboADOEvent1.get(), cboADOEvent1)},
                  {4, listText(ulvcboADOEvent2.get(), cboADOEvent2)}};
    } else if (isOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) {
        // While the list holds no records, slot 3 is neither compared nor overwritten.
        if (adoHasRecords(m_rsADOEvent1)) values.push_back({3, rowField(m_rsADOEvent1, "FullDescription")});
        values.push_back({4, listText(ulvcboADOEvent2.get(), cboADOEvent2)});
        values.push_back({5, listText(ulvcboADOEvent3.get(), cboADOEvent3)});
    } else if (code == QLatin1String("EMED") || code == QLatin1String("EPRO")) {
        // The all item tested is that of the criteria panel's wrapper. For "EMED" CopyFilterValue
        // puts the panel's text into cboADOEvent1, so the panel's all item can stand in this box
        // too.
        const bool all = ulvcboPMBCriteria1 && cboADOEvent1->Text() == ulvcboPMBCriteria1->EXTRA_FIRST_ITEM();
        values = {{3, all ? QString() : rowField(m_rsADOEvent1, "FullDescription")}};
    } else if (code == QLatin1String("EREC")) {
        values = {{3, rowField(m_rsADOEvent1, "FullDescription")}};
    } else if (code == QLatin1String("CALM")) {
        values = {{7, txtEvent1->Text()}, {8, txtEvent2->Text()}};
    } else if (isOneOf(code, {"PPN", "SBN", "MMN"})) {
        values = {{3, codeOf(ulvcboADOEvent1.get(), cboADOEvent1, m_rsADOEvent1, "Code")},
                  {7, txtEvent1->Text()},
                  {8, txtEvent2->Text()}};
    } else if (code == QLatin1String("GPM")) {
        values = {{1, listText(ulvcboEvent1.get(), cboEvent1)}, {2, listText(ulvcboEvent2.get(), cboEvent2)}};
    } else if (code == QLatin1String("FTSH")) {
        values.push_back({3, listText(ulvcboADOEvent1.get(), cboADOEvent1)});
        stmDates();
    } else if (code == QLatin1String("FTCO")) {
        values = {{3, listText(ulvcboADOEvent1.get(), cboADOEvent1)},
                  {11, dateText(dtpEvent1)},
                  {7, txtEvent1->Text()},
                  {12, dateText(dtpEvent2)}};
    } else if (code == QLatin1String("FTSU") || code == QLatin1String("FTPR")) {
        values = {{3, listText(ulvcboADOEvent1.get(), cboADOEvent1)}, {11, dateText(dtpEvent1)}};
    } else if (code == QLatin1String("MMP")) {
        values = {{3, cboADOEvent1->Text()}, {4, listText(ulvcboADOEvent2.get(), cboADOEvent2)}};
    } else if (code == QLatin1String("SEHS") || code == QLatin1String("SLDT")) {
        values = {{1, codeOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents, "DSAddInfo1")}};
    } else if (code == QLatin1String("SVPF")) {
        values = {{19, checkText(chkEvent1), true}};
    } else if (isOneOf(code, {"JFTD", "JHSG", "JRBY", "JHSF"})) {
        if (adoHasRecords(m_rsADOEvent1)) values.push_back({3, rowField(m_rsADOEvent1, "Code")});
        if (code == QLatin1String("JRBY")) values.push_back({4, rowField(m_rsADOEvent2, "Code"), true});
    } else if (code == QLatin1String("FTAT")) {
        // All values of this report are display-only. Its data can count as changed only through
        // the animal criteria, the lactation or the ticked groups, which CriteriaChanged looks at
        // afterwards.
        values = {{19, checkText(chkEvent1), true},
                  {20, checkText(chkEvent2), true},
                  {21, checkText(chkEvent3), true},
                  {22, checkText(chkEvent4), true},
                  {3, rowField(m_rsADOEvent1, "Code"), true}};
    } else {
        return false;
    }

    for (const SnapValue& v : values) {
        if (m_strEventSnap[std::size_t(v.index)] == v.value) continue;
        if (v.displayOnly) blnDisplayOnly = true;
        // The whole list is stored and not just the value that differed, because the search stops
        // here. Otherwise a second altered value would be reported as a fresh change on the next
        // call.
        for (const SnapValue& s : stored.empty() ? values : stored) m_strEventSnap[std::size_t(s.index)] = s.value;
        return true;
    }
    return false;
}

namespace {

// The animal criteria in the one form that both StoreCriteriaSnapshot keeps and CriteriaChanged
// compares. Since both get it from currentAnimalSnap, a criterion added here must also be stored,
// compared and reset, each in its own method.
struct AnimalSnap {
    QString type, partGroup, breed, sex, status, age, weight, dobFrom, dateFrom, dateTo, lcFrom, lcTo;
    // Is -1 for a pattern, 0 for the all item and otherwise the number that the caller passed in.
    long group = 0;
    bool daysView = false;
};

} // namespace

// The animal part of the criteria in the forms the snapshot keeps.
static AnimalSnap currentAnimalSnap(const frmGenericAniReport& f, long lngGroupNo)
{
    AnimalSnap s;
    s.type = f.cboType->Text();
    const QString group = f.cboPhysGroup->Text();
    // A pattern can stand for several groups, so it is kept as text: "A*" gives group -1 and
    // partGroup "A*", while a chosen group gives its number and an empty partGroup. Going from a
    // pattern to the all item turns -1 into 0 and so shows as a change.
    if (hasPattern(group)) {
        s.group = -1;
        s.partGroup = group;
    } else {
        s.group = showsAll(f.ulvcboPhysGroup.get(), f.cboPhysGroup) ? 0 : lngGroupNo;
    }
    s.breed = showsAll(f.ulvcboBreed.get(), f.cboBreed) ? QString() : rowField(f.m_rsBreeds, "BrdCode");
    s.sex = showsAll(f.ulvcboSex.get(), f.cboSex) ? QString() : rowField(f.m_rsSex, "Sex");
    s.status = showsAll(f.ulvcboStatus.get(), f.cboStatus) ? QString() : rowField(f.m_rsStatus, "Code");
    // Age and weight are compared as typed, apart from spaces at either end, so "24 " and "24" are
    // the same.
    s.age = f.cboAge->Text().trimmed();
    s.weight = f.cboWeight->Text().trimmed();
    // As with the event dates, a date enters the snapshot only while its box is ticked.
    if (f.chkDOB->Value() == 1) s.dobFrom = dateText(f.dtpDoBFrom);
    if (f.chkUseDate->Value() == 1) {
        s.dateFrom = dateText(f.dtpFrom);
        s.dateTo = dateText(f.dtpTo);
    }
    // The unit is read back from the label that cboAge_Change writes, "(Days)" or "(Months)". It
    // has to be part of the snapshot because the same age text, say "24", picks different animals
    // in each unit.
    s.daysView = f.lblAgeUnit && f.lblAgeUnit->Caption().startsWith(QLatin1String("(D"));
    // The tick alone is not enough: with m_blnLastCalvedOn off, the last-calved handlers leave
    // these boxes alone, so whatever they hold must not count.
    if (f.chkLastCalved->Value() == 1 && f.m_blnLastCalvedOn) {
        s.lcFrom = dateText(f.dtpLCFrom);
        s.lcTo = dateText(f.dtpLCTo);
    }
    return s;
}

static QString currentLactation(const frmGenericAniReport& f)
{
    // These three reports take the lactation from a list, so the code of its row is compared and
    // the all item becomes "". For the others the trimmed text of the box is the criterion,
    // whatever it says.
    if (isOneOf(f.m_Reports->m_strRpt, {"SLDN", "SLSW", "SSAL"}))
        return showsAll(f.ulvcboLactNo.get(), f.cboLactNo) ? QString() : rowField(f.m_rsLactNoItems, "DSAddInfo1");
    return f.cboLactNo->Text().trimmed();
}

static bool groupTicked(const frmGenericAniReport& f, int index)
{
    // Items are numbered from 1. A list shorter than the index gives false, the same as an
    // unticked group, so callers may ask for three groups whatever the panel holds.
    auto& items = f.lvPMBCriteriaGrp->ListItems();
    return items.Count() >= index && items.Item(index)->Checked();
}

// Searches in four stages: event choices, animal criteria, lactation and ticked groups. A
// difference in the data ends the search; a difference in the display alone lets it go on, since a
// later stage may still find one that affects the data. Only the event slots are updated on the
// way, so StoreCriteriaSnapshot has to run before the next comparison, or the same animal criteria
// are reported again.
bool frmGenericAniReport::CriteriaChanged(long lngGroupNo, bool& blnDisplayOnly)
{
    const QString code = m_Reports->m_strRpt;
    blnDisplayOnly = false;
    bool changed = CompareEventCriteria(0, blnDisplayOnly);

    if (!changed || blnDisplayOnly) {
        const AnimalSnap s = currentAnimalSnap(*this, lngGroupNo);
        bool c = false;
        c = (s.type != m_strSnapType) || c;
        // With a pattern in the box only the texts are compared, both in capitals, so "a*" and
        // "A*" are the same. Without one the group number decides, and a stored -1 from an earlier
        // pattern differs from it.
        if (hasPattern(cboPhysGroup->Text())) c = (s.partGroup.toUpper() != m_strSnapPartGroup.toUpper()) || c;
        else c = (s.group != m_lngSnapGroup) || c;
        c = (s.breed != m_strSnapBreed) || c;
        c = (s.sex != m_strSnapSex) || c;
        c = (s.status != m_strSnapStatus) || c;
        c = (s.age != m_strSnapAge) || c;
        c = (s.weight != m_strSnapWeight) || c;
        c = (s.dobFrom != m_strSnapDOBFrom) || c;
        c = (s.dateFrom != m_strSnapDateFrom) || c;
        c = (s.dateTo != m_strSnapDateTo) || c;
        c = (s.daysView != m_blnSnapDaysView) || c;
        c = (s.lcFrom != m_strSnapLCFrom) || c;
        c = (s.lcTo != m_strSnapLCTo) || c;
        // These three reports count as changed on each call that gets this far, even when nothing
        // on the screen was touched.
        c = isOneOf(code, {"FDCD", "FDCL", "FDLC"}) || c;
        c = (chkShowLast6WeeksOnly->Value() != m_lngSnapLast6Weeks) || c;
        // CompareEventCriteria already compares chkEvent1 for these two reports, as a display-only
        // value. Comparing it again here would turn a mere change of display into a change of
        // data.
        if (!c && code != QLatin1String("FTAT") && code != QLatin1String("SVPF"))
            c = (chkEvent1->Value() == 1) != m_blnSnapComment1;
        // For "FTAT" the other three check boxes are display-only values as well and are left out
        // for the same reason.
        if (code != QLatin1String("FTAT")) {
            if (!c) c = (chkEvent2->Value() == 1) != m_blnSnapComment2;
            if (!c) c = (chkEvent3->Value() == 1) != m_blnSnapComment3;
            if (!c) c = (chkEvent4->Value() == 1) != m_blnSnapComment4;
        }
        // This overwrites the answer from the event choices. A display-only difference survives
        // just in blnDisplayOnly, which is why the flag is cleared only when a difference in the
        // data turns up.
        changed = c;
        if (changed) blnDisplayOnly = false;
    }
    if (!changed || blnDisplayOnly) {
        changed = currentLactation(*this) != m_strSnapLactNo;
        if (changed) blnDisplayOnly = false;
    }
    if (code != QLatin1String("EMED") && (!changed || blnDisplayOnly)) {
        // The ticks matter only while the panel lists groups. With an empty list every tick reads
        // as false, and a true kept from an earlier list must not pass for a change.
        changed = lvPMBCriteriaGrp->ListItems().Count() > 0 &&
                  (groupTicked(*this, 1) != m_blnSnapGroupA || groupTicked(*this, 2) != m_blnSnapGroupB ||
                   groupTicked(*this, 3) != m_blnSnapGroupC);
        if (changed) blnDisplayOnly = false;
    }
    // Brings back a display-only difference that the later stages have overwritten. For "FTAT"
    // with chkEvent1 newly ticked and nothing else altered, changed is false by now but the flag
    // is still true, so the answer is true with blnDisplayOnly set.
    if (blnDisplayOnly && !changed) return true;
    return changed;
}

// Keeps the present criteria as the basis of the next comparison. lngGroupNo must be the number
// that CriteriaChanged would be given for the same group, or the next call finds a change that is
// not there. The event choices are absent here because CompareEventCriteria stores them itself.
void frmGenericAniReport::StoreCriteriaSnapshot(long lngGroupNo)
{
    const AnimalSnap s = currentAnimalSnap(*this, lngGroupNo);
    m_strSnapType = s.type;
    m_lngSnapGroup = s.group;
    m_strSnapPartGroup = s.partGroup;
    m_strSnapBreed = s.breed;
    m_strSnapSex = s.sex;
    m_strSnapStatus = s.status;
    m_strSnapAge = s.age;
    m_strSnapWeight = s.weight;
    m_strSnapLactNo = currentLactation(*this);
    m_strSnapDOBFrom = s.dobFrom;
    m_strSnapDateFrom = s.dateFrom;
    m_strSnapDateTo = s.dateTo;
    m_blnSnapDaysView = s.daysView;
    m_strSnapLCFrom = s.lcFrom;
    m_strSnapLCTo = s.lcTo;
    // The tab is kept along with the criteria, but CriteriaChanged does not compare it: moving to
    // another tab is not a change of criteria.
    m_strSnapTabKey = tabRptView && tabRptView->SelectedItem() ? tabRptView->SelectedItem()->Key() : QString();
    m_blnSnapComment1 = chkEvent1->Value() == 1;
    m_blnSnapComment2 = chkEvent2->Value() == 1;
    m_blnSnapComment3 = chkEvent3->Value() == 1;
    m_blnSnapComment4 = chkEvent4->Value() == 1;
    m_lngSnapLast6Weeks = chkShowLast6WeeksOnly->Value();
    m_blnSnapGroupA = groupTicked(*this, 1);
    m_blnSnapGroupB = groupTicked(*this, 2);
    m_blnSnapGroupC = groupTicked(*this, 3);
}

// Puts the kept values back to their empty forms. For some criteria that is also the form of no
// restriction: group 0 is the all item and "" an unused date, so these show no change on the next
// comparison. The type does show one whenever its box holds any text, because its all item is kept
// as text.
void frmGenericAniReport::ResetCriteriaSnapshot()
{
    m_strSnapType.clear();
    m_lngSnapGroup = 0;
    m_strSnapPartGroup.clear();
    m_strSnapBreed.clear();
    m_strSnapSex.clear();
    m_strSnapStatus.clear();
    m_strSnapAge.clear();
    m_strSnapWeight.clear();
    m_strSnapLactNo.clear();
    m_strSnapDOBFrom.clear();
    m_strSnapDateFrom.clear();
    m_strSnapDateTo.clear();
    m_blnSnapDaysView = false;
    m_strSnapLCFrom.clear();
    m_strSnapLCTo.clear();
    m_strSnapTabKey.clear();
    m_blnSnapComment1 = m_blnSnapComment2 = m_blnSnapComment3 = m_blnSnapComment4 = false;
    m_lngSnapLast6Weeks = 0;
    m_blnSnapGroupA = m_blnSnapGroupB = m_blnSnapGroupC = false;
    // Needed only to satisfy the signature, as mode -1 returns before it touches the flag.
    bool unused = false;
    CompareEventCriteria(-1, unused);
}

// ---- Event choice lists ----------------------------------------------------------------------

namespace {

// A wrapper's combo set to its extra first item and disabled, or enabled.
void lockCombo(ulvCombo* w, forms::ComboBox* box, bool locked)
{
    if (!w || !box) return;
    // The box goes to its all item before it is locked, so that a disabled filter does not go on
    // restricting the report with a choice the user can no longer alter. Unlocking leaves the text
    // as it is.
    if (locked) box->Text(w->EXTRA_FIRST_ITEM());
    w->Enabled(!locked);
}

} // namespace

void frmGenericAniReport::cboEvent1_Click()
{
    // For these reports a pick from the list runs the same handler as a change of the text; for
    // the others a click has no effect of its own.
    if (isOneOf(m_Reports->m_strRpt, {"CAF", "HHA", "LCSR", "GPM", "STM"})) cboEvent1_Change();
}

void frmGenericAniReport::cboEvent1_Change()
{
    const QString code = m_Reports->m_strRpt;
    const QString text = cboEvent1->Text();
    if (code == QLatin1String("CAF")) {
        const bool found = m_rsEvents && xavora::DAO_ADO->AlignDAORS(m_rsEvents, text, QStringLiteral("STName"));
        // An animal typed in place of a stock type: no group or event choice.
        const bool animal = !showsAll(ulvcboEvent1.get(), cboEvent1) && !found;
        // Both boxes are locked or released together, so going back to a known stock type or to
        // the all item makes them usable again.
        lockCombo(ulvcboEvent2.get(), cboEvent2, animal);
        lockCombo(ulvcboADOEvent1.get(), cboADOEvent1, animal);
    } else if (code == QLatin1String("HHA")) {
        LayOutHHAPanel();
    } else if (code == QLatin1String("GPM")) {
        QString type;
        if (showsAll(ulvcboEvent1.get(), cboEvent1)) {
            // The all item has no row to ask, so the first letter of the report's own stock type
            // is used. In the next branch AlignDAORS has just moved the list to the matching row,
            // and STType is read from there.
            type = m_Reports->m_strLSType.left(1);
        } else if (m_rsEvents && xavora::DAO_ADO->AlignDAORS(m_rsEvents, text, QStringLiteral("STName"))) {
            type = vb::NzStr(m_rsEvents->Fields(QStringLiteral("STType")).Value());
        } else {
            // A text that is neither the all item nor a known type, such as a half-typed one,
            // leaves the groups as they were and only locks their box.
            if (ulvcboEvent2) ulvcboEvent2->Enabled(false);
            return;
        }
        // The groups are loaded for the new type and bound to the box again before any text is
        // set, because the text chosen below has to belong to the new list.
        xavora::pf->LoadLSGroups(m_rsEvents2, type);
        if (ulvcboEvent2) {
            ulvcboEvent2->Enabled(true);
            ulvcboEvent2->ListField(QStringLiteral("SLGDesc"));
            ulvcboEvent2->DAORecordset(m_rsEvents2);
        }
        // A pending text takes precedence over the first group. The list is moved to its row,
        // except when it is the all item, which belongs to the wrapper and has no row to find.
        if (!m_strPendingRecDate.isEmpty()) {
            if (!ulvcboEvent2 || m_strPendingRecDate != ulvcboEvent2->EXTRA_FIRST_ITEM())
                xavora::DAO_ADO->AlignDAORS(m_rsEvents2, m_strPendingRecDate, QStringLiteral("SLGDesc"));
            cboEvent2->Text(m_strPendingRecDate);
        } else if (m_rsEvents2 && !(m_rsEvents2->BOF_() && m_rsEvents2->EOF_())) {
            // Reached only with at least one row, since an empty list has both BOF and EOF set.
            m_rsEvents2->MoveFirst();
            cboEvent2->Text(vb::NzStr(m_rsEvents2->Fields(QStringLiteral("SLGDesc")).Value()));
        }
    }
}

// Rebuilds the panel for the event shown in cboEvent1. DSFixed chooses the layout: "L" lists the
// lesion types, "Z" shows a given lag and rate, and other events open two boxes to fill in. An
// unknown text leaves the panel hidden. Frame, boxes and captions are cleared first, because each
// layout fills only some of them and would otherwise show remnants of the one before.
void frmGenericAniReport::LayOutHHAPanel()
{
    fraHHA->Visible(false);
    txtHHALag->Visible(false);
    txtHHATarget->Visible(false);
    auto header = [this](int i) { return lblHHAHeader[static_cast<std::size_t>(i)]; };
    auto lag = [this](int i) { return lblHHALag[static_cast<std::size_t>(i)]; };
    auto lagVal = [this](int i) { return lblHHALagVal[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < 5; ++i) {
        header(i)->Caption(QString());
        lag(i)->Caption(QString());
        lagVal(i)->Caption(QString());
    }
    // The layout for a single event lowers this row by 30, so it is put back here for the lesion
    // list.
    lag(0)->Top(HHARowTop(0));
    lagVal(0)->Top(HHARowTop(0));

    const bool found = m_rsEvents && xavora::DAO_ADO->AlignDAORS(m_rsEvents, cboEvent1->Text(), QStringLiteral("DSDesc"));
    if (!found) {
        // Without an event both lists go to their all items and are locked, and the frame hidden
        // above stays hidden.
        lockCombo(ulvcboADOEvent2.get(), cboADOEvent2, true);
        if (lblcboADOEvent[3]) lblcboADOEvent[3]->Caption(QStringLiteral("Severity/Lesion Type"));
        lockCombo(ulvcboADOEvent3.get(), cboADOEvent3, true);
    } else {
        header(1)->Caption(QStringLiteral("Lag (Days)"));
        header(2)->Caption(QStringLiteral("Max. Advisable Rate (MAR)"));
        // The header reads "Rate/Sheep/Year" when the stock type begins with "S" and
        // "Rate/Cow/Year" for the rest.
        header(4)->Caption(QStringLiteral("Rate/") +
                           (m_Reports->m_strLSType.left(1) == QLatin1String("S") ? QStringLiteral("Sheep")
                                                                                  : QStringLiteral("Cow")) +
                           QStringLiteral("/Year"));
        const QString fixed = vb::NzStr(m_rsEvents->Fields(QStringLiteral("DSFixed")).Value());
        if (fixed == QLatin1String("L")) {
            header(0)->Caption(QStringLiteral("Lesion Type"));
            int row = 0;
            if (xavora::DAO_ADO->ADORecordsExistNew(m_rsLesionTypes)) {
                // An earlier pass may have left the list at its end, so each pass starts again
                // from the first row.
                m_rsLesionTypes->MoveFirst();
                // The panel has five rows; a longer list stops at the fifth.
                while (!m_rsLesionTypes->EOF_() && row < 5) {
                    lag(row)->Caption(vb::NzStr(m_rsLesionTypes->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
                    lagVal(row)->Caption(vb::NzStr(m_rsLesionTypes->Fields(QStringLiteral("Lag")).Value()));
                    m_rsLesionTypes->MoveNext();
                    ++row;
                }
            }
            header(3)->Caption(QStringLiteral("0.1"));
            // The lag differs from one lesion type to the next, so the single lag box stays empty.
            // The rate is the same for all of them: 0.1 is shown in the header and put into the
            // hidden target box.
            txtHHALag->Text(QString());
            txtHHATarget->Text(QStringLiteral("0.1"));
        } else {
            // An event's own row stands level with the lag box.
            lag(0)->Top(HHARowTop(0) + 30);
            lagVal(0)->Top(HHARowTop(0) + 30);
            header(0)->Caption(QStringLiteral("Event"));
            lag(0)->Caption(vb::NzStr(m_rsEvents->Fields(QStringLiteral("DSDesc")).Value()).trimmed());
            if (fixed == QLatin1String("Z")) {
                // The lag comes from m_lngCMRElapse and the rate is 0.25. Both go into the boxes
                // too, though these stay hidden here, so that the boxes agree with the labels.
                lagVal(0)->Caption(QString::number(m_lngCMRElapse));
                header(3)->Caption(QStringLiteral("0.25"));
                txtHHALag->Text(QString::number(m_lngCMRElapse));
                txtHHATarget->Text(QStringLiteral("0.25"));
            } else {
                // No figures are given for such an event: the lag starts at 7, the target is
                // empty, and this is the one layout that shows the two boxes.
                txtHHALag->Text(QStringLiteral("7"));
                txtHHATarget->Text(QString());
                txtHHALag->Visible(true);
                txtHHATarget->Visible(true);
            }
        }
        // The target box stands where the rate's value would; rows without
        // an entry stay out of the way of the lag box.
        header(3)->Visible(!txtHHATarget->Visible());
        for (int i = 0; i < 5; ++i) {
            lag(i)->Visible(!lag(i)->Caption().isEmpty());
            lagVal(i)->Visible(!lagVal(i)->Caption().isEmpty());
        }
        fraHHA->Visible(true);
        // The tick is allowed only for an event whose DSStkFlag is false or null and whose
        // DSIDType is "ZZ". For other events it is cleared as well as disabled, so a tick left
        // from the previous event does not stay in force.
        const bool comment = !vb::CBool(vb::Nz(m_rsEvents->Fields(QStringLiteral("DSStkFlag")).Value(), false)) &&
                             vb::NzStr(m_rsEvents->Fields(QStringLiteral("DSIDType")).Value()) == QLatin1String("ZZ");
        if (!comment) chkEvent1->Value(0);
        chkEvent1->Enabled(comment);
    }
    // The panel's box follows only while the criteria tab is open. On the other tabs
    // CopyFilterValue works the opposite way for "HHA", from cboPMBCriteria3 to cboEvent1.
    if (tabRptView && tabRptView->SelectedItem() && tabRptView->SelectedItem()->Key() == QLatin1String("CRITERIA"))
        cboPMBCriteria3->Text(cboEvent1->Text());
}

void frmGenericAniReport::cboADOEvent1_Change()
{
    const QString code = m_Reports->m_strRpt;
    const QString text = cboADOEvent1->Text();
    const bool atAll = showsAll(ulvcboADOEvent1.get(), cboADOEvent1);
    // Besides answering whether the text is in the list, this moves the list to the matching row.
    // The branches below read their fields from that row, so they must call it first.
    auto found = [&]() {
        return m_rsADOEvent1 && xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, text, QStringLiteral("FullDescription"));
    };
    // This choice and a lactation exclude each other: anything but the all item sends the
    // lactation box to its own all item and locks it.
    auto lactationLock = [&]() { lockCombo(ulvcboLactNo.get(), cboLactNo, !atAll); };
    // With either flag set, "SMED" keeps its event list when this box changes.
    const bool sheepFlag = m_blnAllStockTypes || m_blnDiaryStockType;

    if (code == QLatin1String("STM")) {
        // The panel's twin of the client box follows it.
        forms::Label* panelLabel = PMBLabel(3);
        // The client can be chosen only once the kind of movement is known. A text beginning with
        // "ON", in capitals, asks for the source, any other for the destination.
        if (!atAll && found()) {
            cboEvent1->Enabled(true);
            lblRGroup->Caption(text.startsWith(QLatin1String("ON")) ? QStringLiteral("Source")
                                                                      : QStringLiteral("Destination"));
            if (cboPMBCriteria3) cboPMBCriteria3->Enabled(true);
        } else {
            // Reached for the all item and for an unknown text alike: the client returns to all,
            // and its twin on the panel is given the same text and locked too.
            lockCombo(ulvcboEvent1.get(), cboEvent1, true);
            cboEvent1->Enabled(false);
            lblRGroup->Caption(QStringLiteral("Source / Destination"));
            if (cboPMBCriteria3) {
                cboPMBCriteria3->Text(cboEvent1->Text());
                cboPMBCriteria3->Enabled(false);
            }
        }
        if (panelLabel) panelLabel->Caption(lblRGroup->Caption());
    } else if (isOneOf(code, {"MED", "DCON", "NOAHH", "HHA"}) || (code == QLatin1String("SMED") && !sheepFlag)) {
        // A half-typed text is neither the all item nor in the list, and then the event list is
        // left alone.
        if (atAll || found()) RefreshEventList(false, code != QLatin1String("HHA"));
    } else if (code == QLatin1String("MOVE") || code == QLatin1String("SMVT")) {
        QString classCode;
        if (!atAll) {
            // An unknown text ends here, before the types are reloaded. The all item goes on with
            // an empty class code.
            if (!found()) return;
            classCode = vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value());
        }
        Animal_Functions::LoadMovementTypeList(m_rsADOEvent2, m_Reports->m_strLSType, classCode);
        if (ulvcboADOEvent2) {
            ulvcboADOEvent2->ADORecordset(m_rsADOEvent2);
            // The type chosen before may not exist in the new list, so the box returns to its all
            // item.
            cboADOEvent2->Text(ulvcboADOEvent2->EXTRA_FIRST_ITEM());
        }
    } else if (code == QLatin1String("HPMA")) {
        lactationLock();
        // The panel box's handler copies the text back through CopyFilterValue, which finds both
        // boxes equal and stops there.
        cboPMBCriteria1->Text(text);
    } else if (isOneOf(code, {"FTSH", "FTSU", "FTCO", "FTPR"})) {
        lactationLock();
    } else if (code == QLatin1String("MACON")) {
        lactationLock();
        cboPMBCriteria2->Text(text);
    } else if (isOneOf(code, {"ISCC", "MCPS", "SCCAL"})) {
        cboPMBCriteria1->Text(text);
    } else if (code == QLatin1String("DYPR")) {
        if (!atAll && found()) ShowRecordingIntervalOptions();
    } else if (code == QLatin1String("DMPR")) {
        if (!m_strPendingRecDate.isEmpty() && found())
            m_strPendingRecDate = vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("FullDescription")).Value());
    } else if (isOneOf(code, {"PPR", "SALE", "MARG"})) {
        if (found()) {
            const QString c = vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value());
            // Code "P" gives "Purch. Date"; otherwise the choice's own text is used, so "Sale"
            // gives "Sale Date".
            chkUseDate->Caption((c == QLatin1String("P") ? QStringLiteral("Purch.") : text.trimmed()) +
                                QStringLiteral(" Date"));
        }
    } else if (code == QLatin1String("EMED")) {
        // The button needs a matching row whose DSFixed holds something. A null there is read as
        // "" and so disables it.
        cmdCommit->Enabled(found() && !vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("DSFixed")).Value()).isEmpty());
    }
}

void frmGenericAniReport::cboADOEvent2_Change()
{
    const QString code = m_Reports->m_strRpt;
    const QString text = cboADOEvent2->Text();
    auto lactationLock = [&]() {
        lockCombo(ulvcboLactNo.get(), cboLactNo, !showsAll(ulvcboADOEvent2.get(), cboADOEvent2));
    };
    if (isOneOf(code, {"RECS", "SNET", "SNAE"})) {
        // An unknown text changes nothing, and the boxes keep the state of the last valid choice.
        if (!m_rsADOEvent2 || !xavora::DAO_ADO->AlignADORS(m_rsADOEvent2, text, QStringLiteral("Text"))) return;
        const QString c = vb::NzStr(m_rsADOEvent2->Fields(QStringLiteral("Code")).Value());
        // Codes "M" and "L" fix the first list themselves: "M" puts it on the row with code "MGT"
        // and "L" on the one with "LNE". That box and the three text boxes are then locked; with
        // other codes they are open.
        const bool locked = c == QLatin1String("M") || c == QLatin1String("L");
        if (locked && m_rsADOEvent1 &&
            xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, c == QLatin1String("M") ? QStringLiteral("MGT") : QStringLiteral("LNE"),
                                        QStringLiteral("Code")))
            cboADOEvent1->Text(vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("Text")).Value()));
        for (forms::Control* c2 : std::initializer_list<forms::Control*>{cboADOEvent1, txtEvent1, txtEvent2, txtEvent3})
            c2->Enabled(!locked);
        // The texts are emptied only when locking, so that values the user can no longer reach do
        // not stay behind.
        if (locked)
            for (forms::TextBox* t : {txtEvent1, txtEvent2, txtEvent3}) t->Text(QString());
    } else if (isOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) {
        lactationLock();
        // Follows the lock that was just put on or taken off the lactation box, so it must come
        // after lactationLock.
        if (code != QLatin1String("HPSCC")) cboRSex->Enabled(cboLactNo->Enabled());
        cboPMBCriteria2->Text(text);
    } else if (code == QLatin1String("HPMA")) {
        cboPMBCriteria2->Text(text);
    } else if (code == QLatin1String("MMP")) {
        lactationLock();
        cboPMBCriteria4->Text(text);
    }
}

// Offers only the intervals that the chosen recording allows: a weekly one gives all, weekly and
// monthly, a monthly one all and monthly. Any other answer hides the whole choice.
void frmGenericAniReport::ShowRecordingIntervalOptions()
{
    const QString interval =
        Animal_Functions::GetRecordingDateInterval(m_rsADOEvent1, cboADOEvent1->Text()).toLower();
    if (interval == QLatin1String("ww")) {
        optAll->Visible(true);
        optWeekly->Visible(true);
        optMonthly->Visible(true);
        optDaily->Visible(false);
        // Positions and height depend on how many options show: three fill a height of 885 with
        // monthly at 600, while two need 585 with monthly moved up to 300.
        optWeekly->Top(330);
        optMonthly->Top(600);
        picRecInterval->Height(885);
    } else if (interval == QLatin1String("m")) {
        optAll->Visible(true);
        optMonthly->Visible(true);
        optDaily->Visible(false);
        optWeekly->Visible(false);
        optMonthly->Top(300);
        picRecInterval->Height(585);
    } else {
        lblRecInterval->Visible(false);
        picRecInterval->Enabled(false);
        picRecInterval->Visible(false);
        return;
    }
    picRecInterval->Visible(true);
    lblRecInterval->Visible(true);
    picRecInterval->Enabled(true);
}

// ---- Criteria change handlers -----------------------------------------------------------------

namespace {

// A missing strip or no selected tab gives false, so the callers then act as if another tab were
// open.
bool selectedTabIs(const forms::TabStrip* tabs, const char* key)
{
    return tabs && tabs->SelectedItem() && tabs->SelectedItem()->Key() == QLatin1String(key);
}

} // namespace

// Passes the box that changed on to its twin, which the report code picks. AttachChangeHandlers
// supplies the control's Name, so the names tested below must match it exactly; a name or report
// without a branch copies nothing.
void frmGenericAniReport::CopyFilterValue(const QString& strSourceName)
{
    const QString code = m_Reports->m_strRpt;
    // For several reports the open tab sets the direction: on the criteria tab the filters are
    // copied to the panel, on other tabs the panel is copied to the filters. This keeps twins from
    // overwriting each other.
    const bool panelSide = selectedTabIs(tabRptView, "CRITERIA");
    const bool reportSide = !panelSide;
    const QString& n = strSourceName;
    auto is = [&n](const char* name) { return n == QLatin1String(name); };
    // Writes only when the texts differ. Twins are wired to copy to each other, and this test is
    // what ends the exchange once both show the same.
    auto copyText = [](forms::ComboBox* from, auto* to) {
        if (to->Text() != from->Text()) to->Text(from->Text());
    };
    auto copyDate = [](forms::DTPicker* from, forms::DTPicker* to) {
        if (vb::NzStr(to->Value()) != vb::NzStr(from->Value())) to->Value(from->Value());
    };
    const bool healthCodes = isOneOf(code, {"HHA", "LCSR", "MACON", "MBCS", "HLMOB", "STM"});

    if (is("cboPMBCriteria1")) {
        if (isOneOf(code, {"HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "MOVE", "EMED", "JFTD", "JHSG", "JHSF"}))
            copyText(cboPMBCriteria1, cboADOEvent1);
        else if (code == QLatin1String("NOAHH")) copyText(cboPMBCriteria1, cboEvent1);
        else if (code == QLatin1String("STM")) copyText(cboPMBCriteria1, cboADOEvent1);
        else if (healthCodes && reportSide) copyText(cboPMBCriteria1, cboStatus);
        else if (code == QLatin1String("FTAT")) copyText(cboPMBCriteria1, cboLactNo);
    } else if (is("cboPMBCriteria2")) {
        if (isOneOf(code, {"HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "MOVE"})) copyText(cboPMBCriteria2, cboADOEvent2);
        else if (isOneOf(code, {"HHA", "LCSR", "MBCS", "HLMOB", "STM"}) && reportSide) copyText(cboPMBCriteria2, cboLactNo);
        else if (code == QLatin1String("MACON") || code == QLatin1String("FTAT")) copyText(cboPMBCriteria2, cboADOEvent1);
    } else if (is("cboPMBCriteria3")) {
        if (isOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) copyText(cboPMBCriteria3, cboADOEvent3);
        else if (isOneOf(code, {"HHA", "LCSR", "STM"}) && reportSide) copyText(cboPMBCriteria3, cboEvent1);
    } else if (is("cboPMBCriteria4")) {
        if (code == QLatin1String("MMP") && selectedTabIs(tabRptView, "SCATTERPLOT")) copyText(cboPMBCriteria4, cboADOEvent2);
    } else if (is("txtPMBCriteria1")) {
        if (isOneOf(code, {"DOLC", "DOLD", "CALM", "NOAHH"})) txtEvent1->Text(txtPMBCriteria1->Text());
        else if (code == QLatin1String("HRDB")) cboRType->Text(txtPMBCriteria1->Text());
        else if (code == QLatin1String("STM")) txtEvent1->Text(txtPMBCriteria1->Text());
    } else if (is("txtPMBCriteria2")) {
        if (code == QLatin1String("DOLC") || code == QLatin1String("CALM")) txtEvent2->Text(txtPMBCriteria2->Text());
    } else if (is("dtpPMBCriteriaFrom")) {
        if (code == QLatin1String("HPMA")) copyDate(dtpPMBCriteriaFrom, dtpEvent1);
        else if (isOneOf(code, {"DOLD", "NOAHH", "MOVE", "EMED"})) copyDate(dtpPMBCriteriaFrom, dtpFrom);
        else if (code == QLatin1String("FTSH")) copyDate(dtpPMBCriteriaFrom, dtpFrom1);
        else if (code == QLatin1String("STM")) copyDate(dtpPMBCriteriaFrom, dtpFrom);
    } else if (is("dtpPMBCriteriaTo")) {
        if (isOneOf(code, {"NOAHH", "MOVE", "EMED"})) {
            copyDate(dtpPMBCriteriaTo, dtpTo);
        } else if (isOneOf(code, {"HHA", "LCSR", "STM"})) {
            copyDate(dtpPMBCriteriaTo, dtpTo);
            const vb::Variant end = dtpPMBCriteriaTo->Value();
            if (vb::IsDate(end)) {
                // Keeps a window of 24 whole months up to the end date. An end of 31 March 2024
                // goes back to 31 March 2022, and the added day makes the start 1 April 2022.
                // Filter and panel both get the new start so that they agree.
                const vb::Date from = vb::DateAdd(QStringLiteral("m"), -24, vb::CDate(end)) + 1;
                dtpFrom->Value(vb::Variant(from));
                dtpPMBCriteriaFrom->Value(vb::Variant(from));
            }
        } else if (code == QLatin1String("FTSH")) {
            // The end of the filter's range is the end of the service period.
            copyDate(dtpPMBCriteriaTo, dtpTo1);
        }
    } else if (is("chkPMBUseDates")) {
        if (isOneOf(code, {"NOAHH", "MOVE", "HHA", "LCSR", "EMED", "STM"})) chkUseDate->Value(chkPMBUseDates->Value());
    } else if (is("cboStatus")) {
        if (healthCodes && panelSide) copyText(cboStatus, cboPMBCriteria1);
    } else if (is("cboLactNo")) {
        if (healthCodes && panelSide) copyText(cboLactNo, cboPMBCriteria2);
    } else if (is("cboRType")) {
        if (code == QLatin1String("EMED")) {
            // For "EMED" this box is not copied to a filter. The state of the check box is
            // remembered instead, but only while one type is chosen and the check box can be used.
            if (!showsAll(ulvcboRType.get(), cboRType) && chkShowLast6WeeksOnly->Enabled())
                m_intLast6Weeks = chkShowLast6WeeksOnly->Value();
        } else if (code != QLatin1String("EPRO") && code != QLatin1String("EREC")) {
            copyText(cboRType, cboType);
        }
    } else if (is("cboRPhysGroup")) {
        copyText(cboRPhysGroup, code == QLatin1String("EMED") ? cboSex : cboPhysGroup);
    } else if (is("cboRBreed")) {
        if (code == QLatin1String("TBMS")) {
            copyText(cboRBreed, cboAge);
            lblRBreed->Caption(xavora::g->g_blnDaysView ? QStringLiteral("Age (D)") : QStringLiteral("Age (M)"));
        } else {
            copyText(cboRBreed, cboBreed);
        }
    } else if (is("cboRSex")) {
        // This box does not always stand for the sex. With m_blnLactNoForSex set it carries the
        // lactation, or for "HPMA" and "HPSCC" the choice that locks the lactation box on this
        // screen.
        if (!m_blnLactNoForSex) {
            if (code != QLatin1String("TBMS")) copyText(cboRSex, cboSex);
        } else if (code == QLatin1String("HPMA")) {
            copyText(cboRSex, cboADOEvent1);
        } else if (code == QLatin1String("HPSCC")) {
            copyText(cboRSex, cboADOEvent2);
        } else {
            copyText(cboRSex, cboLactNo);
        }
    }
}

void frmGenericAniReport::cboSex_Change()
{
    const QString code = m_Reports->m_strRpt;
    const bool atAll = showsAll(ulvcboSex.get(), cboSex);
    // The all item and an unknown text both count as not female. A match also leaves m_rsSex on
    // its row, on which the reading of Sex further down depends.
    auto femaleRow = [&]() {
        return !atAll && m_rsSex && xavora::DAO_ADO->AlignADORS(m_rsSex, cboSex->Text(), QStringLiteral("SexDesc")) &&
               vb::NzStr(m_rsSex->Fields(QStringLiteral("SexReal")).Value()) == QLatin1String("F");
    };
    if (m_blnLastCalvedOn) {
        if (femaleRow()) {
            chkLastCalved->Enabled(true);
            if (ulvdtpLCFrom) ulvdtpLCFrom->HideContents(false);
            if (ulvdtpLCTo) ulvdtpLCTo->HideContents(false);
            // Enabling the check box is not a click, so the handler is run here to bring the two
            // date boxes in line with the tick.
            chkLastCalved_Click();
        } else {
            // The tick comes off before the box is disabled; otherwise the last-calved dates would
            // go on counting with no way to switch them off.
            if (chkLastCalved->Value() != 0) chkLastCalved->Value(0);
            chkLastCalved->Enabled(false);
            if (ulvdtpLCFrom) ulvdtpLCFrom->HideContents(true);
            if (ulvdtpLCTo) ulvdtpLCTo->HideContents(true);
        }
    }
    if (code == QLatin1String("HHA") || code == QLatin1String("STM")) {
        forms::Tab* lactTab = TabIndexOf(QStringLiteral("CLLACT")) > 0 ? tabRptView->Item(QStringLiteral("CLLACT")) : nullptr;
        QString tag;
        if (femaleRow()) {
            if (ulvcboRSex) ulvcboRSex->Enabled(true);
            if (ulvcboLactNo) ulvcboLactNo->Enabled(true);
            // Female rows open the lactation lists, but a row with Sex "H" leaves the tag empty
            // and so keeps the "CLLACT" tab covered.
            if (vb::NzStr(m_rsSex->Fields(QStringLiteral("Sex")).Value()) != QLatin1String("H"))
                tag = QStringLiteral("Enabled");
        } else {
            lockCombo(ulvcboRSex.get(), cboRSex, true);
            lockCombo(ulvcboLactNo.get(), cboLactNo, true);
        }
        // Tag and cover must say the same: "Enabled" lifts the cover and an empty tag puts it
        // back. Without the tab the cover is still set.
        if (lactTab) lactTab->Tag = tag;
        if (picTabCover) {
            picTabCover->Enabled(tag.isEmpty());
            picTabCover->Visible(tag.isEmpty());
        }
    }
}

// The picker follows the tick, just as currentAnimalSnap ignores this date while the box is
// unticked.
void frmGenericAniReport::chkDOB_Click() { dtpDoBFrom->Enabled(chkDOB->Value() == 1); }

void frmGenericAniReport::chkLastCalved_Click()
{
    if (!m_blnLastCalvedOn) return;
    dtpLCFrom->Enabled(chkLastCalved->Value() == 1);
    dtpLCTo->Enabled(chkLastCalved->Value() == 1);
}

void frmGenericAniReport::chkUseDate_Click()
{
    dtpFrom->Enabled(chkUseDate->Value() > 0);
    dtpTo->Enabled(chkUseDate->Value() > 0);
}

void frmGenericAniReport::chkUseDate1_Click()
{
    dtpFrom1->Enabled(chkUseDate1->Value() == 1);
    dtpTo1->Enabled(chkUseDate1->Value() == 1);
}

void frmGenericAniReport::chkUseDate2_Click()
{
    if (ulvdtpFrom2) ulvdtpFrom2->HideContents(chkUseDate2->Value() != 1);
    if (ulvdtpTo2) ulvdtpTo2->HideContents(chkUseDate2->Value() != 1);
}

void frmGenericAniReport::chkPMBUseDates_Click()
{
    dtpPMBCriteriaFrom->Enabled(chkPMBUseDates->Value() == 1);
    dtpPMBCriteriaTo->Enabled(chkPMBUseDates->Value() == 1);
    // The tick is copied to chkUseDate before the run, so that LoadData finds the new state there.
    // A form that is not visible copies the tick but does not run.
    CopyFilterValue(QStringLiteral("chkPMBUseDates"));
    if (isOneOf(m_Reports->m_strRpt, {"NOAHH", "MOVE", "HHA", "LCSR", "EMED", "STM"}) && Visible())
        LoadData(false, true, false);
}

void frmGenericAniReport::chkPMBCriteria_Click()
{
    if (m_Reports->m_strRpt != QLatin1String("HPSCC")) return;
    chkEvent1->Value(chkPMBCriteria->Value());
    // On the criteria tab, or while the screen is being set up, the tick is only passed on and
    // nothing runs yet.
    if (!selectedTabIs(tabRptView, "CRITERIA") && !m_Reports->m_blnSetUpScreen) LoadData(false, true, false);
}

void frmGenericAniReport::chkVALDetailed_Click()
{
    chkVALMedication->Enabled(chkVALDetailed->Value() != 0);
    chkVALFertility->Enabled(chkVALDetailed->Value() != 0);
}

void frmGenericAniReport::chkShowLast6WeeksOnly_Click()
{
    // The test keeps a value set while the form is hidden from starting a run.
    if (Visible()) LoadData(false, false, false);
}

void frmGenericAniReport::chkEvent1_Click()
{
    // The caption names what the button would switch to and not the present state: with the box
    // ticked it offers to ignore mastitis.
    if (m_Reports->m_strRpt == QLatin1String("HPSCC"))
        cmdMastitisToggle->Caption(chkEvent1->Value() == 1 ? QStringLiteral("Ignore Mastitis")
                                                           : QStringLiteral("Predict High SCC"));
}

void frmGenericAniReport::cboAge_Change()
{
    // currentAnimalSnap takes the unit from this caption, so the text for days, and only that one,
    // must begin with "(D".
    lblAgeUnit->Caption(xavora::g->g_blnDaysView ? QStringLiteral("(Days)") : QStringLiteral("(Months)"));
}

void frmGenericAniReport::txtEvent3_Change()
{
    if (m_Reports->m_strRpt != QLatin1String("FIND")) return;
    const QString n = txtEvent3->Text();
    // The labels are fetched by name and index, and an absent one is skipped. With 42 in the box
    // the first reads "42 Day In-Calf Rate".
    auto label = [this](const char* name, int index) { return Find<forms::Label>(QLatin1String(name), index); };
    if (auto* l = label("lblAddInfoLabel", 0)) l->Caption(n + QStringLiteral(" Day In-Calf Rate"));
    if (auto* l = label("lblAddInfoLabel1", 2)) l->Caption(QStringLiteral("No. Excluded from ") + n + QStringLiteral(" Day ICR for Cull"));
    if (auto* l = label("lblAddInfoLabel1", 3))
        l->Caption(QStringLiteral("No. Excluded from ") + n + QStringLiteral(" Day ICR for Late Calving"));
}

void frmGenericAniReport::dtpTo_Change()
{
    // The fertility charts' "too recent" caution follows the box through
    // ShowDateCaution, chained onto its change with the analyses.
}

void frmGenericAniReport::cmdPMBToggle_Click()
{
    if (!selectedTabIs(tabRptView, "100D")) return;
    // The caption itself holds the state: "In Calf", in any case, becomes "Empty", and any other
    // text becomes "In Calf". It is switched before the redraw, so the view is formatted under the
    // new caption.
    cmdPMBToggle->Caption(cmdPMBToggle->Caption().compare(QLatin1String("In Calf"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("Empty")
                              : QStringLiteral("In Calf"));
    if (m_ReportsHelper) m_ReportsHelper->FormatSelectedView(true);
}

// ---- Date stepping ----------------------------------------------------------------------------

namespace {

// Moves a range one length on (forward) or back; the length is kept.
void stepRange(forms::DTPicker* from, forms::DTPicker* to, bool forward)
{
    // Both ends are read before either box is written, since each new end depends on the old ones.
    // For 1 to 31 January n is 30: forward gives 1 February to 3 March, or 2 March in a leap year,
    // and back gives 1 to 31 December. The number of days is kept, not the calendar month, and a
    // step on followed by a step back restores the range.
    const vb::Date f = vb::CDate(from->Value()), t = vb::CDate(to->Value());
    const double n = t.serial - f.serial;
    if (forward) {
        from->Value(vb::Variant(t + 1));
        to->Value(vb::Variant(t + 1 + n));
    } else {
        to->Value(vb::Variant(f - 1));
        from->Value(vb::Variant(f - 1 - n));
    }
}

} // namespace

// Moves the dates that belong to the open tab and then runs the report again. An early return
// means that there was nothing to move, so no run follows.
static void stepDates(frmGenericAniReport& f, bool forward)
{
    const QString tab = f.tabRptView && f.tabRptView->SelectedItem() ? f.tabRptView->SelectedItem()->Key() : QString();
    bool yieldWindow = false;
    if (tab == QLatin1String("PERFORM")) {
        // With the dates switched off there is no range to step.
        if (f.chkUseDate->Value() != 1) return;
        stepRange(f.dtpFrom, f.dtpTo, forward);
    } else if (tab == QLatin1String("CONCEPTION") || tab == QLatin1String("RATESUMMARY")) {
        f.dtpEvent1->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), forward ? 1 : -1, vb::CDate(f.dtpEvent1->Value()))));
    } else if (tab == QLatin1String("TIMING")) {
        if (f.chkUseDate1->Value() != 1) return;
        stepRange(f.dtpFrom1, f.dtpTo1, forward);
        if (!forward) {
            f.dtpPMBCriteriaTo->Value(f.dtpTo1->Value());
            f.dtpPMBCriteriaFrom->Value(f.dtpFrom1->Value());
        }
    } else if (tab == QLatin1String("EFFICIENCY")) {
        // A fixed number of days each way, so a step on and a step back cancel out.
        f.dtpEvent2->Value(vb::Variant(vb::CDate(f.dtpEvent2->Value()) + (forward ? 210 : -210)));
    } else if (tab == QLatin1String("YIELDSUM") || tab == QLatin1String("COWYIELD")) {
        const vb::Variant start = f.m_dtmYieldWindowStart;
        // Without a valid start no window has been set yet. Going forward also stops once the
        // start has reached the latest one; going back has no limit here.
        if (!vb::IsDate(start) || vb::CDbl(start) <= 0) return;
        if (forward && !(vb::CDbl(start) < vb::CDbl(f.m_dtmYieldWindowLatest))) return;
        // Steps by calendar months: a start in January 2024 moves on to July 2025 or back to July
        // 2022.
        f.m_dtmYieldWindowStart = vb::Variant(vb::DateAdd(QStringLiteral("m"), forward ? 18 : -18, vb::CDate(start)));
        yieldWindow = true;
    } else if (tab == QLatin1String("QUALITY")) {
        auto& rs = f.m_rsADOEvent1;
        if (!rs) return;
        // Forward on the button is backward in this list, so going forward runs out at BOF and
        // going back at EOF. The three small functions hide that, and the steps below read the
        // same for both directions.
        auto pastEnd = [&]() { return forward ? rs->BOF_() : rs->EOF_(); };
        auto step = [&]() { forward ? rs->MovePrevious() : rs->MoveNext(); };
        auto backToEnd = [&]() { forward ? rs->MoveFirst() : rs->MoveLast(); };
        // An empty list has BOF and EOF both set and so ends here in either direction.
        if (pastEnd()) return;
        step();
        // The list already stood on its last row in this direction. It is put back on that row,
        // and nothing runs.
        if (pastEnd()) {
            backToEnd();
            return;
        }
        // With the step above this makes 24 rows. Forward from row 30 lands on row 6; forward from
        // row 10 runs off the list, and backToEnd settles on row 1.
        for (int i = 0; i < 23 && !pastEnd(); ++i) step();
        if (pastEnd()) backToEnd();
        f.cboADOEvent1->Text(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()));
    } else {
        return;
    }
    f.LoadData(true, true, yieldWindow);
}

void frmGenericAniReport::cmdDateBack_Click() { stepDates(*this, false); }

void frmGenericAniReport::cmdDateForward_Click() { stepDates(*this, true); }

// ---- Hooking the handlers ---------------------------------------------------------------------

namespace {

// Puts a handler in front of whatever the event already calls. The earlier function is copied into
// the new one, so it still runs, but after the filters have been brought up to date.
// type_identity_t keeps the second parameter out of template deduction, which lets a plain lambda
// be passed.
template <class... A> void chainFirst(std::function<void(A...)>& ev, std::type_identity_t<std::function<void(A...)>> mine)
{
    auto previous = ev;
    ev = [previous, mine](A... args) {
        mine(args...);
        if (previous) previous(args...);
    };
}

} // namespace

// Wires the handlers above to their controls. Each call wraps what is already there, so running it
// twice on the same controls would run each handler twice. The handlers hold this form's pointer,
// so the form must outlive the events.
void frmGenericAniReport::AttachChangeHandlers()
{
    // Choice lists.
    chainFirst<>(cboEvent1->Change, [this] { cboEvent1_Change(); });
    chainFirst<>(cboEvent1->Click, [this] { cboEvent1_Click(); });
    chainFirst<>(cboADOEvent1->Change, [this] { cboADOEvent1_Change(); });
    chainFirst<>(cboADOEvent1->Click, [this] { cboADOEvent1_Change(); });
    chainFirst<>(cboADOEvent2->Change, [this] { cboADOEvent2_Change(); });
    chainFirst<>(cboADOEvent2->Click, [this] { cboADOEvent2_Change(); });

    // Copies between the filters and the criteria panel; the combos' clicks run their changes.
    for (forms::ComboBox* c : {cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3, cboPMBCriteria4, cboPMBCriteria5,
                               cboRType, cboRPhysGroup, cboRBreed, cboRSex, cboStatus, cboLactNo}) {
        // The name is copied into each handler because CopyFilterValue chooses its branch by it.
        const QString name = c->Name();
        chainFirst<>(c->Change, [this, name] { CopyFilterValue(name); });
        chainFirst<>(c->Click, [this, name] { CopyFilterValue(name); });
    }
    // The movement book's kind of movement and client: a choice the user
    // makes from the list (picked with the mouse or stepped to with the
    // arrow keys) runs the book at once with that choice, copied first into
    // the run's own criteria above; a name typed in is checked when the
    // focus moves on, as every criterion is.
    for (forms::ComboBox* c : {cboPMBCriteria1, cboPMBCriteria3}) {
        const QString name = c->Name();
        // Qt sends activated only for a choice the user makes, not for a text set in code, so
        // copies between the twins do not start a run. With the combo as context the connection
        // ends when the combo is destroyed.
        QObject::connect(c->combo(), &QComboBox::activated, c->combo(), [this, name](int) {
            if (m_Reports->m_strRpt != QLatin1String("STM") || !Visible()) return;
            CopyFilterValue(name);
            ValidateCriteriaControl(name);
        });
    }
    for (forms::TextBox* t : {txtPMBCriteria1, txtPMBCriteria2}) {
        const QString name = t->Name();
        chainFirst<>(t->Change, [this, name] { CopyFilterValue(name); });
    }
    for (forms::DTPicker* d : {dtpPMBCriteriaFrom, dtpPMBCriteriaTo}) {
        const QString name = d->Name();
        chainFirst<>(d->Change, [this, name] { CopyFilterValue(name); });
    }
    chainFirst<>(cboSex->Change, [this] { cboSex_Change(); });
    // The conditions are the ones under which cboSex_Change has something to do, so a click in
    // other cases is passed over.
    chainFirst<>(cboSex->Click, [this] {
        const QString code = m_Reports->m_strRpt;
        if (m_blnLastCalvedOn || code == QLatin1String("HHA") || code == QLatin1String("STM")) cboSex_Change();
    });
    chainFirst<>(cboAge->Change, [this] { cboAge_Change(); });
    chainFirst<>(cboAge->Click, [this] { cboAge_Change(); });

    // Enabling, captions and reruns.
    chainFirst<>(chkDOB->Click, [this] { chkDOB_Click(); });
    chainFirst<>(chkLastCalved->Click, [this] { chkLastCalved_Click(); });
    chainFirst<>(chkUseDate->Click, [this] { chkUseDate_Click(); });
    chainFirst<>(chkUseDate1->Click, [this] { chkUseDate1_Click(); });
    chainFirst<>(chkUseDate2->Click, [this] { chkUseDate2_Click(); });
    chainFirst<>(chkPMBUseDates->Click, [this] { chkPMBUseDates_Click(); });
    chainFirst<>(chkPMBCriteria->Click, [this] { chkPMBCriteria_Click(); });
    chainFirst<>(chkVALDetailed->Click, [this] { chkVALDetailed_Click(); });
    chainFirst<>(chkShowLast6WeeksOnly->Click, [this] { chkShowLast6WeeksOnly_Click(); });
    chainFirst<>(chkEvent1->Click, [this] { chkEvent1_Click(); });
    chainFirst<>(txtEvent3->Change, [this] { txtEvent3_Change(); });
    chainFirst<>(dtpTo->Change, [this] { dtpTo_Change(); });
    chainFirst<>(cmdPMBToggle->Click, [this] { cmdPMBToggle_Click(); });

    // Date stepping.
    chainFirst<>(cmdDateBack->Click, [this] { cmdDateBack_Click(); });
    chainFirst<>(cmdDateForward->Click, [this] { cmdDateForward_Click(); });
}
