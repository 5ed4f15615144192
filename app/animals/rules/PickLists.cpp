/*
 * Supplies the small lists and lookup tables that screens choose from. Fixed choices and recent
 * comments come back as in-memory recordsets, built by one helper that defines the columns and
 * another that adds rows. Parameter labels, udder health defaults and event sex rules come back as
 * dictionaries whose entries are arrays with an unused first slot. Stored parameters are read
 * before defaults are added, so that a stored value wins.
 */
#include "app/animals/rules/PickLists.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QSet>

#include <initializer_list>
#include <utility>

namespace Vorlen {

namespace {

// One column of an in-memory list. The size is the text width; the number columns here pass 0.
struct Column {
    const char* name;
    jet::ado::DataTypeEnum type;
    long size;
};

// Returns an open recordset without rows and without a database connection. The fields must be
// appended before Open, because ADO does not accept new ones on an open recordset.
PickListPtr newList(std::initializer_list<Column> columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const Column& c : columns) rs->Fields().Append(QString::fromLatin1(c.name), c.type, c.size);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

// Values are matched to columns by position, so their order must follow the column list given to
// newList.
void addRow(jet::ado::Recordset& rs, std::initializer_list<vb::Variant> values)
{
    rs.AddNew();
    int i = 0;
    for (const vb::Variant& v : values) rs.Fields(i++) = v;
    rs.Update();
}

vb::Variant T(const QString& s) { return vb::Variant(s); }
vb::Variant T(const char* s) { return vb::Variant(QString::fromUtf8(s)); }
// Whole numbers are held as doubles in the variant, also for the adBigInt code columns.
vb::Variant N(long n) { return vb::Variant(static_cast<double>(n)); }

// Slot 0 stays empty so that readers index from 1: the label is at 1 and the value at 2.
// LoadEventSexRules uses the same layout for its two texts.
vb::Variant entry(const QString& label, const QString& value)
{
    return vb::Variant(vb::VariantArray{vb::Variant(), T(label), T(value)});
}

// Names must be in upper case, because labelOf compares exactly and LoadParameterLabels converts
// stored names to upper case first. A name without a row here is labelled "Not Set".
const std::pair<const char*, const char*> kLabels[] = {
    {"BMVWP", "Voluntary Waiting Period"},
    {"BMSRV2PD", "Service to PD"},
    {"BMASSUMEPD", "Assume PD+ (days after serve)"},
    {"BMDRYPLEN", "Dry Period Length"},
    {"BMHDFORVALIDREC", "No Cows for Valid Recording"},
    {"BMPREDICTDUE", "Predict Due Date (days after serve)"},
    {"SCCEARLYTHRESH", "SCC Early Threshold"},
    {"SCCMAINTHRESH", "SCC Main Threshold"},
    {"DCTMAINTHRESH", "DCT Main Threshold"},
    {"DCTHEIFERTHRESH", "DCT Heifer Threshold"},
    {"DPCMEARLY", "DP CM Early"},
    {"DPCMLATE", "DP CM Late"},
    {"CMRELAPSE", "CM Recurrance Lapse"},
    {"CMCOSTMILD", "CM Cost Mild"},
    {"CMCOSTSEVERE", "CM Cost Severe"},
    {"CMCOSTFATAL", "CM Cost Fatal"},
    {"DCTCURE", "Dry Cure Treatment (Cure)"},
    {"DCTPREVENT", "Dry Cure Treatment (Prevent)"},
};

// Values are text even where they are numbers, like those read from the Parameters table. Each
// name also has a row in kLabels; a new one without it would show as "Not Set".
const std::pair<const char*, const char*> kUdderDefaults[] = {
    {"SCCEARLYTHRESH", "400"}, {"SCCMAINTHRESH", "200"}, {"DCTMAINTHRESH", "200"}, {"DCTHEIFERTHRESH", "200"},
    {"DPCMEARLY", "100"},      {"DPCMLATE", "0"},        {"CMRELAPSE", "7"},       {"CMCOSTMILD", "110"},
    {"CMCOSTSEVERE", "330"},   {"CMCOSTFATAL", "1400"},  {"DCTCURE", "Select for Cure"},
    {"DCTPREVENT", "Select for Prevent"},
};

QString labelOf(const QString& upperName)
{
    for (const auto& [name, label] : kLabels)
        if (upperName == QLatin1String(name)) return QString::fromLatin1(label);
    return QStringLiteral("Not Set");
}

// Decides whether a parameter name, already in upper case, belongs to the pattern. A pattern other
// than BM, SM or OZRI takes every name.
bool takenBy(const QString& n, const QString& pattern)
{
    if (pattern == QStringLiteral("BM") || pattern == QStringLiteral("SM")) return n.startsWith(pattern);
    if (pattern == QStringLiteral("OZRI")) {
        // OZRI takes the udder health prefixes and then the BM names less some exceptions:
        // DPCMEARLY passes by "DPC" and BMVWP as a BM name, while BMASSUMEPD and names beginning
        // with BMSAB are left out.
        for (const char* p : {"SCC", "CM", "DCT", "DPC"})
            if (n.startsWith(QLatin1String(p))) return true;
        if (!n.startsWith(QStringLiteral("BM"))) return false;
        for (const char* p : {"BMFI", "BMFR", "BMSAB"})
            if (n.startsWith(QLatin1String(p))) return false;
        return n != QStringLiteral("BMNOFORVALIDREC") && n != QStringLiteral("BMVTSFREQ") &&
               n != QStringLiteral("BMASSUMEPD");
    }
    return true;
}

// The stock-type condition on a type column: beginning with a one-letter
// kind, or equal to a longer type.
QString typeCondition(const QString& column, const QString& strLSType)
{
    const QString t = strLSType.trimmed();
    // A blank type adds no condition. Otherwise the text begins with AND, so it can only follow an
    // existing WHERE clause: "D" gives LIKE 'D*' and "DC" gives = 'DC'.
    if (t.isEmpty()) return QString();
    if (t.size() == 1) return QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ") + ulvshared::SqlQuote(t + QLatin1Char('*'));
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + ulvshared::SqlQuote(t);
}

} // namespace

PickListPtr LoadPredictOptionList()
{
    auto rs = newList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adVarChar, 15}});
    addRow(*rs, {N(2), T("Next 2 Weeks")});
    addRow(*rs, {N(4), T("Full Details")});
    return rs;
}

// Codes run from 1 for Sunday to 7 for Saturday, as in GetWeekdayName. The width of 9 just holds
// "Wednesday".
PickListPtr LoadWeekdayList()
{
    auto rs = newList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adChar, 9},
                       {"ShortDescription", jet::ado::adChar, 3}});
    for (int d = 1; d <= 7; ++d) {
        QString shortName;
        const QString name = GetWeekdayName(d, &shortName);
        addRow(*rs, {N(d), T(name), T(shortName)});
    }
    return rs;
}

PickListPtr LoadActiveStatusList()
{
    // The width of 10 just holds "Non-Active"; a longer description needs a wider column.
    auto rs = newList({{"Code", jet::ado::adChar, 1}, {"FullDescription", jet::ado::adChar, 10}});
    addRow(*rs, {T("A"), T("Active")});
    addRow(*rs, {T("R"), T("Retired")});
    addRow(*rs, {T("N"), T("Non-Active")});
    return rs;
}

PickListPtr LoadPaymentMethodList()
{
    auto rs = newList({{"Code", jet::ado::adChar, 1}, {"FullDescription", jet::ado::adVarChar, 15}});
    addRow(*rs, {T("B"), T("BACS")});
    addRow(*rs, {T("C"), T("Cheque")});
    addRow(*rs, {T("D"), T("Direct Debit")});
    return rs;
}

PickListPtr LoadJohnesResultList()
{
    auto rs = newList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adChar, 12}});
    addRow(*rs, {N(0), T("0 (Negative)")});
    addRow(*rs, {N(1), T("1 (Weak)")});
    addRow(*rs, {N(2), T("2 (Distinct)")});
    addRow(*rs, {N(3), T("3 (Strong)")});
    // Puts the cursor back on the first row after the adding; the other fixed lists are returned
    // without this step.
    rs->MoveFirst();
    return rs;
}

// Day 4 gives "Wednesday" and, when asked for, "Wed". A day outside 1 to 7 returns an empty text
// and leaves strShortName unchanged.
QString GetWeekdayName(std::int32_t intDay, QString* strShortName)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (intDay < 1 || intDay > 7) return QString();
    const QString name = QString::fromLatin1(names[intDay - 1]);
    if (strShortName) *strShortName = name.left(3);
    return name;
}

// Replaces the caller's dictionary with a new one, keyed by the trimmed, upper-case parameter
// name.
void LoadParameterLabels(vb::DictionaryPtr& dicLabels, const QString& strPattern)
{
    dicLabels = std::make_shared<vb::Dictionary>();
    auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT PRMName, PRMValue FROM [Parameters]"),
                                                 jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString name = vb::NzStr(rs->Fields(QStringLiteral("PRMName")).Value()).trimmed().toUpper();
        // Names that differ only in case or outer spaces become one key; the first row read keeps
        // its value.
        if (!takenBy(name, strPattern) || dicLabels->Exists(T(name))) continue;
        dicLabels->Add(T(name), entry(labelOf(name), vb::NzStr(rs->Fields(QStringLiteral("PRMValue")).Value())));
    }
    rs->Close();
    // Called after the stored rows are in, so defaults fill only the names the table lacks.
    if (strPattern == QStringLiteral("OZRI")) AddUdderHealthParameterLabels(dicLabels);
}

void LoadUdderHealthParameterDefaults(vb::DictionaryPtr& dicDefaults)
{
    dicDefaults = std::make_shared<vb::Dictionary>();
    for (const auto& [name, value] : kUdderDefaults)
        dicDefaults->Add(T(name), entry(labelOf(QString::fromLatin1(name)), QString::fromLatin1(value)));
}

// Fills gaps only: a key already present keeps its label and value. A null dictionary is created
// first, so the caller may pass one that was never set.
void AddUdderHealthParameterLabels(vb::DictionaryPtr& dicLabels)
{
    if (!dicLabels) dicLabels = std::make_shared<vb::Dictionary>();
    vb::DictionaryPtr defaults;
    LoadUdderHealthParameterDefaults(defaults);
    for (const vb::Variant& key : defaults->Keys())
        if (!dicLabels->Exists(key)) dicLabels->Add(key, defaults->Item(key));
}

// Gives, for each Deadstock item used with the stock type's first letter, the sex at slot 1 and a
// second text at slot 2. An item without a rule still gets a key, with both texts empty.
void LoadEventSexRules(const QString& strLSType, vb::DictionaryPtr& dicRules)
{
    dicRules = std::make_shared<vb::Dictionary>();
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DSIDNo, DSIDType, DSDesc, DSFixed FROM Deadstock WHERE InStr(DSLTypeUse, ") +
            ulvshared::SqlQuote(strLSType.left(1)) + QStringLiteral(") > 0"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString type = vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value()).trimmed();
        const QString fixed = vb::NzStr(rs->Fields(QStringLiteral("DSFixed")).Value()).trimmed();
        QString sex, milk;
        // Type ZI settles the sex alone, so DSFixed is not looked at for it.
        if (type == QStringLiteral("ZI")) {
            sex = QStringLiteral("F");
        } else if (type == QStringLiteral("ZZ") || !fixed.isEmpty()) {
            if (QStringList{"A", "B", "H", "P", "R", "U", "X", "Z"}.contains(fixed)) {
                sex = QStringLiteral("F");
            } else if (fixed == QStringLiteral("D") || fixed == QStringLiteral("G")) {
                // These two codes are the only ones that also set the second text; the female
                // codes above leave it empty.
                sex = QStringLiteral("F");
                milk = QStringLiteral("L");
            } else if (fixed == QStringLiteral("C")) {
                sex = QStringLiteral("M");
            }
        }
        const vb::Variant key = rs->Fields(QStringLiteral("DSIDNo")).Value();
        if (!dicRules->Exists(key)) dicRules->Add(key, vb::Variant(vb::VariantArray{vb::Variant(), T(sex), T(milk)}));
    }
    rs->Close();
}

// True when every letter of the item's type use is among the valid stock types. With valid types
// "D,S", the use "DS" passes and "DX" does not; a use with no letters passes.
bool IsItemForValidAniTypes(std::int32_t lngDSIDNo, const QString& strTypeUse, bool blnRefresh)
{
    // Kept between calls, so a change to the global setting is not seen until a call with
    // blnRefresh. Such a call just reloads the letters and returns false, which is not an answer
    // about the item.
    static QString validTypes;
    if (validTypes.isEmpty() || blnRefresh) {
        validTypes = xavora::g->g_cnstValidAniLSTypes.ToString();
        validTypes.remove(QLatin1Char(','));
        if (blnRefresh) return false;
    }
    QString letters = strTypeUse;
    // The stored type use is looked up only when the caller gives none.
    if (letters.isEmpty()) letters = vb::NzStr(xavora::pf->GetDSField(lngDSIDNo, QStringLiteral("DSLTypeUse")));
    for (const QChar c : letters)
        if (!validTypes.contains(c)) return false;
    return true;
}

void LoadRecentComments(PickListPtr& rsComments, const vb::Date& dtmDate, std::int32_t lngDSIDNo,
                        std::int32_t intMonths, const QString& strLSType, bool blnMovements, bool blnArrivals)
{
    // The time of day is dropped, and the queries end before the following day, so the whole last
    // day counts. For 15 June and 3 months they take 15 March up to, but not including, 16 June.
    const vb::Date to = vb::DateOnly(dtmDate);
    const vb::Date from = vb::DateAdd(QStringLiteral("m"), -intMonths, to);
    QString sql;
    if (blnMovements) {
        sql = QStringLiteral("SELECT DISTINCT Trim(MoveDesc) AS Comment FROM Movements WHERE MoveType = 'M' "
                             "AND MoveDate >= ") +
              ulvshared::SqlDate(from) + QStringLiteral(" AND MoveDate < ") + ulvshared::SqlDate(to + 1.0);
        sql += blnArrivals ? QStringLiteral(" AND MoveSubType = 'A' AND (MoveIDType LIKE 'P*' OR MoveIDType LIKE 'B*')")
                           : QStringLiteral(" AND (MoveSubType = 'Y' OR MoveSubType = 'Z') "
                                            "AND (MoveIDType LIKE 'Y*' OR MoveIDType LIKE 'Z*')");
        sql += typeCondition(QStringLiteral("MoveLSIDType"), strLSType);
    } else {
        sql = QStringLiteral("SELECT DISTINCT Trim(UseDesc) AS Comment FROM Usage WHERE UseDate >= ") +
              ulvshared::SqlDate(from) + QStringLiteral(" AND UseDate < ") + ulvshared::SqlDate(to + 1.0);
        // Item number 0 means all items. The item plays no part in the movements query.
        if (lngDSIDNo != 0) sql += QStringLiteral(" AND UseDSID = ") + QString::number(lngDSIDNo);
        sql += typeCondition(QStringLiteral("UseLSIDType"), strLSType);
    }
    QStringList reasons;
    // Exit reasons are loaded only for departures, where they are stripped from the front of the
    // comment below.
    if (blnMovements && !blnArrivals) {
        VarSet::AdoRecordsetPtr exits;
        VarSet::LoadExitReasons(exits);
        // The list may be null or without rows; MoveFirst on an empty ADO recordset is an error.
        if (exits && exits->RecordCount() > 0) {
            for (exits->MoveFirst(); !exits->EOF_(); exits->MoveNext())
                reasons << vb::NzStr(exits->Fields(QStringLiteral("FullDescription")).Value()).trimmed();
        }
    }
    rsComments = newList({{"UsageComment", jet::ado::adVarChar, 30}});
    QSet<QString> seen;
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        QString comment = vb::NzStr(rs->Fields(0L).Value()).trimmed();
        for (const QString& reason : reasons) {
            if (!reason.isEmpty() && comment.startsWith(reason)) {
                // With the reason "Sold", "Sold:lame" becomes "lame", while "Sold early" has no
                // colon after the reason and stays as it is. The first reason that matches ends
                // the search.
                comment.replace(reason + QLatin1Char(':'), QString());
                break;
            }
        }
        // Cut to the column width before the duplicate check. DISTINCT compared the full texts, so
        // comments that become equal by the stripping or the cut must be caught here.
        comment = comment.left(30);
        if (comment.isEmpty() || seen.contains(comment)) continue;
        seen.insert(comment);
        addRow(*rsComments, {T(comment)});
    }
    rs->Close();
    if (rsComments->RecordCount() > 0) rsComments->MoveFirst();
}

} // namespace Vorlen
