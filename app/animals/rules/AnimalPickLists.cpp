/*
 * Builds small recordsets in memory for callers to offer as choices. A loader declares its fields
 * with types and widths through NewInMemoryList, adds rows with AddListRow in the order of those
 * fields, and then goes back to the first row. The two status loaders share fillStatusList, which
 * picks rows from fixed tables by stock type and flags, while the two description getters build a
 * whole list, find one code in it and close it again. Some lists also depend on global settings or
 * on stored groups and a file, read at the time of the call, so a list already built does not
 * follow a later change.
 */
#include "app/animals/rules/AnimalPickLists.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QFileInfo>

#include <initializer_list>
#include <vector>

namespace {

using Animal_Functions::PickListPtr;

using VarSet::AddListRow;
using VarSet::NewInMemoryList;
using VarSet::ToFirstRow;

vb::Variant T(const char* s) { return vb::Variant(QString::fromUtf8(s)); }
vb::Variant T(const QString& s) { return vb::Variant(s); }

// Whether the dairy statuses belong in a status list of this stock type.
bool dairyRule(const QString& strLSType)
{
    if (strLSType.size() >= 2) return xavora::pf->IsBovTypeDairy(strLSType.left(2));
    return xavora::g_intCattleHerdKind == 0 || xavora::g_intCattleHerdKind == 2;
}

// One row of the status lists: numeric code, letter code (empty: none in the
// letter list), text, and when it is offered.
enum class When { Always, UnlessDisposals, UnlessDisposalsOrF, Dairy, Never };
// A row carries one rule for cattle and one for sheep, so a single table serves both kinds. The
// sheep rules in both tables are only Always or Never, which means the leave-out flag and the
// context change nothing for sheep: "Sold" and "Dead" stay in a sheep list even with
// blnLeaveOutDisposals.
struct StatusRow {
    // Written to the Code field only for the numeric list. For the letter list it serves just the
    // test for code 18 in fillStatusList.
    std::int32_t code;
    const char* letter;
    const char* text;
    When cattle;
    When sheep;
};

// The dairy argument must already be false for sheep; fillStatusList sees to that by joining it
// with its cattle test.
bool offered(When w, bool leaveOutDisposals, bool contextF, bool dairy)
{
    switch (w) {
    case When::Always: return true;
    case When::UnlessDisposals: return !leaveOutDisposals;
    case When::UnlessDisposalsOrF: return !leaveOutDisposals && !contextF;
    case When::Dairy: return dairy;
    case When::Never: return false;
    }
    return false;
}

// The order of the rows is the order they are offered in, not that of the codes: 17 stands before
// 16. A letter must fit the one-character Code field of LoadAniStatusList.
const std::vector<StatusRow>& letterRows()
{
    static const std::vector<StatusRow> rows = {
        {1, "A", "Alive", When::Always, When::Always},
        {2, "O", "On Farm", When::Always, When::Always},
        {3, "F", "Off Farm", When::Always, When::Always},
        {4, "Y", "Sold", When::UnlessDisposals, When::Always},
        {5, "Z", "Dead", When::UnlessDisposals, When::Always},
        {6, "R", "Retained", When::UnlessDisposals, When::Never},
        {7, "Q", "Quarantined", When::Always, When::Always},
        {8, "T", "Require Treatment", When::Always, When::Always},
        {11, "1", "On 1st Claim", When::UnlessDisposalsOrF, When::Never},
        {12, "2", "On 2nd Claim", When::UnlessDisposalsOrF, When::Never},
        {13, "B", "On Bull Claim", When::UnlessDisposalsOrF, When::Never},
        {17, "D", "Dry", When::Dairy, When::Never},
        {16, "M", "In Milk", When::Dairy, When::Never},
    };
    return rows;
}

// The longest texts, "Require Treatment" and "Milking Suspended", have 17 characters and just fill
// the FullDescription field, so a longer text needs a wider field in LoadAniStatusListNew. Letters
// are left empty because only the number is written from here.
const std::vector<StatusRow>& numericRows()
{
    static const std::vector<StatusRow> rows = {
        {1, "", "Alive", When::Always, When::Always},
        {2, "", "On Farm", When::Always, When::Always},
        {3, "", "Off Farm", When::Always, When::Always},
        {4, "", "Sold", When::UnlessDisposals, When::Always},
        {5, "", "Dead", When::UnlessDisposals, When::Always},
        {6, "", "Retained", When::UnlessDisposals, When::Never},
        {7, "", "Quarantined", When::Always, When::Always},
        {8, "", "Require Treatment", When::Always, When::Always},
        {11, "", "On 1st Claim", When::UnlessDisposalsOrF, When::Never},
        {12, "", "On 2nd Claim", When::UnlessDisposalsOrF, When::Never},
        {13, "", "On Bull Claim", When::UnlessDisposalsOrF, When::Never},
        {20, "", "Calved", When::Always, When::Never},
        {21, "", "Bulling", When::Always, When::Never},
        {22, "", "Served", When::Always, When::Never},
        {23, "", "Served x1", When::Always, When::Never},
        {24, "", "Served x2", When::Always, When::Never},
        {25, "", "Served x3", When::Always, When::Never},
        {26, "", "Served 4+", When::Always, When::Never},
        {27, "", "PD+", When::Always, When::Never},
        {28, "", "PD-", When::Always, When::Never},
        {18, "", "Weaned", When::Always, When::Always},
        {17, "", "Dry", When::Dairy, When::Never},
        {16, "", "In Milk", When::Dairy, When::Never},
        {30, "", "Milking Suspended", When::Dairy, When::Never},
        {15, "", "In Calf", When::Always, When::Never},
    };
    return rows;
}

// Picks the rows first and writes them afterwards. The caller has already put its new recordset
// into rsList, so when the stock type is refused here the caller's old list is gone and an empty
// one is in its place.
void fillStatusList(jet::ado::Recordset& rs, const std::vector<StatusRow>& rows, bool numeric, const QString& strLSType,
                    bool blnLeaveOutDisposals, const QString& strContext, const QString& source)
{
    // Only the first letter chooses between cattle and sheep, and it may be small: "bd" counts as
    // cattle. An empty type leaves an empty kind and is refused like a wrong letter.
    const QString kind = strLSType.left(1).toUpper();
    if (kind != QStringLiteral("B") && kind != QStringLiteral("S"))
        vb::Raise(203455, source, QStringLiteral("Invalid LSType"));
    const bool cattle = kind == QStringLiteral("B");
    const bool contextF = strContext == QStringLiteral("F");
    const bool dairy = cattle && dairyRule(strLSType);
    // For sheep the numeric list ends with "Weaned".
    std::vector<const StatusRow*> chosen;
    const StatusRow* weaned = nullptr;
    for (const StatusRow& r : rows) {
        if (!offered(cattle ? r.cattle : r.sheep, blnLeaveOutDisposals, contextF, dairy)) continue;
        // The row is held back and added after the loop, so its place in the table does not decide
        // its place in a sheep list. Cattle keep the table's order.
        if (!cattle && r.code == 18) {
            weaned = &r;
            continue;
        }
        chosen.push_back(&r);
    }
    if (weaned) chosen.push_back(weaned);
    for (const StatusRow* r : chosen)
        AddListRow(rs, {numeric ? vb::Variant(r->code) : T(r->letter), T(r->text)});
}

} // namespace

namespace Animal_Functions {

void LoadAniStatusList(PickListPtr& rsList, const QString& strLSType, bool blnLeaveOutDisposals,
                       const QString& strContext)
{
    rsList = NewInMemoryList({{"Code", jet::ado::adChar, 1}, {"FullDescription", jet::ado::adChar, 17}});
    fillStatusList(*rsList, letterRows(), false, strLSType, blnLeaveOutDisposals, strContext,
                   QStringLiteral("LoadAniStatusList"));
    ToFirstRow(*rsList);
}

void LoadAniStatusListNew(PickListPtr& rsList, const QString& strLSType, bool blnLeaveOutDisposals,
                          const QString& strContext)
{
    rsList = NewInMemoryList({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adChar, 17}});
    fillStatusList(*rsList, numericRows(), true, strLSType, blnLeaveOutDisposals, strContext,
                   QStringLiteral("LoadAniStatusListNew"));
    ToFirstRow(*rsList);
}

// Builds the same list a combo with these arguments would show, so the text depends on the filters
// too. For cattle, code 4 gives "Sold", but an empty text with blnLeaveOutDisposals. A wrong stock
// type raises the error of LoadAniStatusListNew.
QString GetAniStatusDesc(const QString& strLSType, std::int32_t lngCode, bool blnLeaveOutDisposals,
                         const QString& strContext)
{
    PickListPtr rs;
    LoadAniStatusListNew(rs, strLSType, blnLeaveOutDisposals, strContext);
    QString text;
    // The trim takes off the blanks that pad the 17-character field. The text is copied out before
    // the recordset is closed.
    if (xavora::DAO_ADO->AlignADORS(rs, QString::number(lngCode), QStringLiteral("Code")))
        text = vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()).trimmed();
    rs->Close();
    return text;
}

void LoadMovementTypeList(PickListPtr& rsList, const QString& strLSKind, const QString& strDirection,
                          bool blnDirectionList, bool blnArrivalKillWording, bool blnLeaveOutInternal)
{
    rsList = NewInMemoryList({{"Code", jet::ado::adChar, 4}, {"FullDescription", jet::ado::adChar, 15}});
    auto& rs = *rsList;
    // The direction list comes first and ignores both strLSKind and strDirection. Its codes ON,
    // OFF, INT and IEXT are the ones the filter below understands, so a code chosen from one call
    // can be passed to the next.
    if (blnDirectionList) {
        // This wording offers two rows only, whatever blnLeaveOutInternal says.
        if (blnArrivalKillWording) {
            AddListRow(rs, {T("ON"), T("Arrival")});
            AddListRow(rs, {T("OFF"), T("Kill")});
        } else {
            AddListRow(rs, {T("ON"), T("On")});
            AddListRow(rs, {T("OFF"), T("Off")});
            if (!blnLeaveOutInternal) {
                AddListRow(rs, {T("INT"), T("Internal")});
                AddListRow(rs, {T("IEXT"), T("Inter-External")});
            }
        }
        ToFirstRow(rs);
        return;
    }
    // Only an exact "S" gives the sheep codes; any other kind gets the cattle ones. The two sets
    // differ, as in "P" against "P*" for Purchase, so a code should be read together with the kind
    // its list was built for.
    const bool sheep = strLSKind == QStringLiteral("S");
    // Codes taken from the four-character Code field may carry padding, so "ON  " has to match as
    // "ON". Capitals matter, and a filter that matches none of the branches leaves the list empty.
    const QString filter = strDirection.trimmed();
    // {code, text, internal (left out with blnLeaveOutInternal)}
    struct Kind {
        const char* code;
        const char* text;
        // Marks rows to drop when blnLeaveOutInternal is set. For cattle with filter "OFF" that
        // leaves "Y*" and "Z*" of the five rows.
        bool internal;
    };
    std::vector<Kind> kinds;
    if (filter.isEmpty()) {
        if (sheep)
            kinds = {{"B", "Birth", false}, {"P", "Purchase", false}, {"Y", "Sale", false}, {"Z", "Death", false},
                     {"I", "Internal", true}, {"EO", "Off (Alive)", true}, {"ER", "Return (Alive)", true},
                     {"EE", "Inter-External", true}};
        else
            kinds = {{"B", "Birth", false}, {"P*", "Purchase", false}, {"Y*", "Sale", false}, {"Z*", "Death", false},
                     {"I", "Internal", true}, {"TE", "Off (Alive)", true}, {"RE", "Return (Alive)", true},
                     {"EE", "Inter-External", true}};
    } else if (filter == QStringLiteral("ON")) {
        if (sheep)
            kinds = {{"B", "Birth", false}, {"P", "Purchase", false}, {"ER", "Return (Alive)", true}};
        else
            kinds = {{"B", "Birth", false}, {"P*", "Purchase", false}, {"RE", "Return (Alive)", true}};
    } else if (filter == QStringLiteral("OFF")) {
        if (sheep)
            kinds = {{"Y", "Sale", false}, {"Z", "Death", false}, {"EO", "Off (Alive)", true}};
        else
            kinds = {{"Y*", "Sale", false}, {"YI", "Sale (Internal)", true}, {"YE", "Sale (External)", true},
                     {"Z*", "Death", false}, {"TE", "Off (Alive)", true}};
    } else if (filter == QStringLiteral("INT")) {
        // Not marked internal here, nor is the "IEXT" row below, although the unfiltered lists
        // mark both. A caller that asks for exactly this direction gets its row even with
        // blnLeaveOutInternal.
        kinds = {{"I", "Internal", false}};
    } else if (filter == QStringLiteral("IEXT")) {
        kinds = {{"EE", "Inter-External", false}};
    }
    for (const Kind& k : kinds)
        if (!(k.internal && blnLeaveOutInternal)) AddListRow(rs, {T(k.code), T(k.text)});
    ToFirstRow(rs);
}

PickListPtr LoadNoOfRecordingsList(bool blnLeaveOutZero)
{
    auto rs = NewInMemoryList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adChar, 1}});
    // Gives 0, 1, 2, 3, or 1, 2, 3 without the zero. The description field is one character wide,
    // so the upper end cannot pass 9 without widening it.
    for (int n = blnLeaveOutZero ? 1 : 0; n <= 3; ++n)
        AddListRow(*rs, {vb::Variant(static_cast<double>(n)), T(QString::number(n))});
    ToFirstRow(*rs);
    return rs;
}

PickListPtr LoadCowIDMethodList()
{
    auto rs = NewInMemoryList({{"Code", jet::ado::adChar, 3}, {"FullDescription", jet::ado::adChar, 15}});
    AddListRow(*rs, {T("MGT"), T("Management Code")});
    AddListRow(*rs, {T("MRO"), T("MRO Line Number")});
    ToFirstRow(*rs);
    return rs;
}

PickListPtr LoadWeighingDeviceList()
{
    auto rs = NewInMemoryList({{"Code", jet::ado::adChar, 3}, {"FullDescription", jet::ado::adChar, 30}});
    AddListRow(*rs, {T("GSS"), T("Gallagher SmartScale")});
    AddListRow(*rs, {T("TT2"), T("TruTest 2000")});
    AddListRow(*rs, {T("TT3"), T("TruTest 3000")});
    ToFirstRow(*rs);
    return rs;
}

// Unlike GetAniStatusDesc this does not trim, so a caller that compares or joins the text must
// allow for the padding of the 30-character field.
QString GetWeighingDeviceDesc(const QString& strCode)
{
    PickListPtr rs = LoadWeighingDeviceList();
    QString text;
    if (xavora::DAO_ADO->AlignADORS(rs, strCode, QStringLiteral("Code")))
        text = vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value());
    rs->Close();
    return text;
}

void LoadEntryTypeList(PickListPtr& rsList, bool blnMilkRows, bool blnNoEarTag, bool blnNotSeen, bool blnLineNo)
{
    rsList = NewInMemoryList({{"Code", jet::ado::adChar, 1}, {"Text", jet::ado::adChar, 25}});
    auto& rs = *rsList;
    // Both the caller's flag and the global setting are needed before rows by line number are
    // offered.
    const bool byLine = blnLineNo && xavora::g->g_blnHMMROInput;
    // blnNoEarTag wins over blnNotSeen when both are set, and either one gives a list of a single
    // row in which the milk flags play no part.
    if (blnNoEarTag) {
        AddListRow(rs, {T("E"), T("No EarTag")});
    } else if (blnNotSeen) {
        AddListRow(rs, {T("A"), T("Not Seen")});
    } else {
        AddListRow(rs, {T("S"), T("Standard")});
        if (blnMilkRows) AddListRow(rs, {T("M"), T(byLine ? "Milk (by Mgt Code)" : "Milk")});
        // Depends on byLine alone, so the row is there even when blnMilkRows is false. With both
        // set, the "M" row is worded "by Mgt Code" to tell the two apart.
        if (byLine) AddListRow(rs, {T("L"), T("Milk (by MRO Line No)")});
    }
    ToFirstRow(rs);
}

void LoadSortFieldList(PickListPtr& rsList, const QString& strLSType)
{
    rsList = NewInMemoryList({{"Code", jet::ado::adChar, 4}, {"Text", jet::ado::adChar, 11}});
    auto& rs = *rsList;
    AddListRow(rs, {T("AGE"), T("Age")});
    AddListRow(rs, {T("BRD"), T("Breed")});
    AddListRow(rs, {T("MGT"), T("Code")});
    AddListRow(rs, {T("FEED"), T("Feed")});
    AddListRow(rs, {T("GRP"), T("Group")});
    // Stands between "Group" and "Live Weight" to keep the texts in alphabetical order. Needs a
    // cattle type as well as the global setting.
    if (strLSType.left(1) == QStringLiteral("B") && xavora::g->g_blnHMMROInput) AddListRow(rs, {T("LNE"), T("Line No")});
    AddListRow(rs, {T("LWT"), T("Live Weight")});
    AddListRow(rs, {T("SEX"), T("Sex")});
    AddListRow(rs, {T("UK"), T("UK Ear Tag")});
    ToFirstRow(rs);
}

PickListPtr LoadLocGroupListRS(const QString& strLSType)
{
    auto list = NewInMemoryList({{"SLGNo", jet::ado::adBigInt, 0}, {"SLGType", jet::ado::adChar, 2},
                         {"FullDescription", jet::ado::adVarChar, 40}});
    // LoadLSGroups gets a copy, and the length test below uses the caller's own text.
    QString type = strLSType;
    jet::RecordsetPtr groups;
    xavora::pf->LoadLSGroups(groups, type);
    const bool oneLetter = strLSType.size() == 1;
    // No recordset, or one without rows, gives an empty list rather than an error.
    if (groups) {
        for (; !groups->EOF_(); groups->MoveNext()) {
            const QString slgType = vb::NzStr(groups->Fields(QStringLiteral("SLGType")).Value());
            QString text = vb::NzStr(groups->Fields(QStringLiteral("SLGDesc")).Value()).trimmed();
            // A one-letter type can bring in groups of several types, so the type is shown, as in
            // "Name (BD)". The addition counts towards the 40 characters the text is cut to below.
            if (oneLetter) text += QStringLiteral(" (") + slgType + QLatin1Char(')');
            AddListRow(*list, {vb::Variant(vb::NzDbl(groups->Fields(QStringLiteral("SLGNo")).Value())), T(slgType),
                           T(text.left(40))});
        }
        groups->Close();
    }
    ToFirstRow(*list);
    return list;
}

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

namespace {

// Shared by the band loaders. The rows have no code, so the text itself is the value, and it must
// fit 10 characters.
void bandList(Animal_Functions::PickListPtr& rsList, std::initializer_list<const char*> bands)
{
    rsList = NewInMemoryList({{"Text", jet::ado::adChar, 10}});
    for (const char* b : bands) AddListRow(*rsList, {T(b)});
    ToFirstRow(*rsList);
}

} // namespace

void LoadAgeBandList(Animal_Functions::PickListPtr& rsList)
{
    // The two lists match row for row at 30 days to the month: "181:600" stands against "7:20" and
    // "750:150" against "25:5". A band changed in one needs its partner changed to keep them in
    // step.
    if (xavora::g->g_blnDaysView)
        bandList(rsList, {"<30", "30:180", "181:600", "601:800", ">=801", "601", "750:150"});
    else
        bandList(rsList, {"<1", "1:6", "7:20", "21:27", ">=28", "21", "25:5"});
}

void LoadWeightBandList(Animal_Functions::PickListPtr& rsList, const QString& strLSType)
{
    // Any type that does not begin with a capital "B" gets the lighter bands, an empty type
    // included.
    if (strLSType.left(1) == QStringLiteral("B"))
        bandList(rsList, {"<50", "50:80", "80:300", "301:450", ">=450", "301", "420:150"});
    else
        bandList(rsList, {"<10", "10:30", "30:50", ">=50", "31", "42:15"});
}

void LoadDaysBandList(Animal_Functions::PickListPtr& rsList)
{
    // The ranges meet without sharing a number (60, then 61), so a whole number of days belongs to
    // one band when both ends are counted in.
    bandList(rsList, {"<30", "30:60", "61:90", "91:120", "121:150", "151:180", ">180"});
}

void LoadMovableList(Animal_Functions::PickListPtr& rsList)
{
    rsList = NewInMemoryList({{"Code", jet::ado::adChar, 1}, {"FullDescription", jet::ado::adChar, 30}});
    AddListRow(*rsList, {T("M"), T("Movable")});
    AddListRow(*rsList, {T("R"), T("Restricted")});
    rsList->MoveFirst();
}

// Reads the whole file into two groups of lines, then turns the wanted group into rows. Only an
// exact "D" means deaths; other kinds take the still-birth lines and the other field names.
Animal_Functions::PickListPtr LoadAPHISDisposalList(bool blnOneRowPerLine, const QString& strKind)
{
    const bool deaths = strKind == QStringLiteral("D");
    // The field names differ by kind, and a caller must read them by the right ones. Rows are
    // added by position, so the code below serves both.
    auto list = deaths ? NewInMemoryList({{"Disposal", jet::ado::adChar, 30}, {"Place", jet::ado::adChar, 60}})
                       : NewInMemoryList({{"Code", jet::ado::adChar, 30}, {"FullDescription", jet::ado::adChar, 60}});
    const QString path = os::resolveCase(os::joinPath(os::appPath(), QStringLiteral("APHIS.ULV")));
    QFile file(path);
    // Returns before the fallback for still-births, so without the file that list is empty too.
    if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly)) return list;

    // The file's lines by section: "D" deaths, "S" still-births; lines of
    // other sections are passed over.
    QStringList deathLines, stillLines;
    bool sawStill = false;
    // Starts as deaths, so lines ahead of the first marker count as deaths, and so do lines after
    // an END marker.
    QString section = QStringLiteral("D");
    // Read in the form it was written in (the code page or UTF-8).
    for (const QString& line : vb::SplitLines(vb::FromOutsideText(file.readAll()))) {
        // Six characters at least, so that the opening and closing dashes are not the same ones.
        const bool marker = line.size() >= 6 && line.startsWith(QStringLiteral("---")) && line.endsWith(QStringLiteral("---"));
        if (marker && line.mid(3).startsWith(QStringLiteral("START"))) {
            // Takes off three dashes at either end: "---START DEATH---" has 17 characters, and the
            // 11 from position 3 are "START DEATH". The word START must be in capitals for the
            // test above; the rest of the name may be in any case.
            const QString name = line.mid(3, line.size() - 6).toUpper();
            if (name == QStringLiteral("START DEATH")) {
                section = QStringLiteral("D");
            } else if (name == QStringLiteral("START STILLBORN")) {
                section = QStringLiteral("S");
                sawStill = true;
            } else {
                // A section of another name is skipped until the next START or END marker.
                section = QStringLiteral("?");
            }
            continue;
        }
        if (marker && line.mid(3).startsWith(QStringLiteral("END"))) {
            section = QStringLiteral("D");
            continue;
        }
        if (section == QStringLiteral("D")) deathLines << line;
        else if (section == QStringLiteral("S")) stillLines << line;
    }
    file.close();
    QStringList lines = deaths ? deathLines : stillLines;
    // Tells a file without a still-birth section, which gets this one standard line, from a file
    // whose section is there but empty, which gives no rows. The line has no comma, so it ends up
    // in the second column below.
    if (strKind == QStringLiteral("S") && !sawStill)
        lines = QStringList{QStringLiteral("Calf Stillborn/Aborted or died within 1 day of birth")};
    for (const QString& line : lines) {
        QStringList parts = line.split(QLatin1Char(','));
        for (QString& p : parts) p = p.trimmed();
        if (parts.size() > 1) {
            // The long name has 37 characters and the first column holds 30; the short one has 21.
            if (parts[0].toUpper() == QStringLiteral("VETERINARY LABORATORY FOR POST MORTEM"))
                parts[0] = QStringLiteral("VETERINARY LABORATORY");
            if (blnOneRowPerLine) {
                AddListRow(*list, {T(parts[0]), T("")});
            } else {
                // The first part is repeated for each place after it: "A, B, C" gives the rows A/B
                // and A/C. With blnOneRowPerLine the same line gives one row, A with an empty
                // text.
                for (int i = 1; i < parts.size(); ++i) AddListRow(*list, {T(parts[0]), T(parts[i])});
            }
        } else if (!deaths) {
            AddListRow(*list, {T(""), T(line)});
        }
    }
    ToFirstRow(*list);
    return list;
}

} // namespace Temp_Shared_Stuff
