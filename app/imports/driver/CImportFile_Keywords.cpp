// The words of outside files translated into the system's codes: event words
// to stock-item identifiers, the herd-health event categories to quarter,
// foot and severity marks, and event descriptions to quarter, severity and
// lesion fields.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"

#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CUsage.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "app/utilities/CodeLists.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace {

using xavora::isOneOf;

// The search is case-sensitive, so the caller must pass text already in upper case, as
// TransEventWordToDSIdentifier does.
bool mentionsMobility(const QString& upper)
{
    return upper.contains(QLatin1String("LOCOMOTION")) || upper.contains(QLatin1String("MOBILITY"));
}

bool mentionsCondition(const QString& upper)
{
    return upper.contains(QLatin1String("BCS SCORE")) || upper.contains(QLatin1String("CON SCORE")) ||
           upper.contains(QLatin1String("CONDITION"));
}

} // namespace

// Gives either a one-letter stock-item code, a plain item name such as "Foot Trimming", or free
// text. The listed words are tried first; abbreviations that could mean several things (MOB, CON,
// SCORE) need support from the description, and what is left goes to the fallback.
void CImportFile::TransEventWordToDSIdentifier(const QString& strWord, QString& strIdentifier,
                                               QString& strDSIDType, const QString& strDesc)
{
    // Both outputs are set before the tests, because the insemination words change only the type:
    // "SERVE" comes back with an empty identifier and the type "ZI", and every other word keeps
    // "ZZ".
    strIdentifier.clear();
    strDSIDType = QStringLiteral("ZZ");
    const QString word = strWord.toUpper();
    const QString desc = strDesc.toUpper();
    // Files of this type are taken at their word: MOB or CON gives "1" or "Q" whatever the
    // description says, where other types need the description to mention it.
    const bool westfalia = m_intImportType == kWestfalia;
    // The last resort, in order: the word itself names mobility or condition, then the trimmed
    // description, then the word as spelled by the caller. So "LOCO" with the description " Hoof
    // check " gives "Hoof check", and with a blank description gives "LOCO".
    const auto fallback = [&] {
        if (mentionsMobility(word)) return QStringLiteral("1");
        if (mentionsCondition(word)) return QStringLiteral("Q");
        const QString trimmed = strDesc.trimmed();
        // Free text used as an identifier is cut to 50 characters.
        if (!trimmed.isEmpty()) return trimmed.left(50);
        return strWord;
    };

    if (isOneOf(word, {"ABO", "ABORT"}))
        strIdentifier = QStringLiteral("A");
    else if (isOneOf(word, {"CALVE", "CALV", "CALVED"}))
        strIdentifier = QStringLiteral("B");
    else if (isOneOf(word, {"CAST", "CASTRATE"}))
        strIdentifier = QStringLiteral("C");
    else if (isOneOf(word, {"DRY TREAT", "DRY", "DRIED OFF"}))
        strIdentifier = QStringLiteral("D");
    else if (isOneOf(word, {"ET_IMPLANT", "ET", "EMBR", "EMBRO"}))
        strIdentifier = QStringLiteral("U");
    else if (word == QLatin1String("HEAT"))
        strIdentifier = QStringLiteral("H");
    else if (isOneOf(word, {"LAME", "LAMENESS", "LAMNESS"}))
        strIdentifier = QStringLiteral("L");
    else if (isOneOf(word, {"MAST", "MAS", "MAS C", "MAS S", "MASTITIS"}))
        strIdentifier = QStringLiteral("Z");
    else if (isOneOf(word, {"PREG TEST", "PD", "PD2", "PDC", "PREG", "PREGNANCY CHECK"}))
        strIdentifier = QStringLiteral("P");
    else if (word == QLatin1String("WEAN"))
        strIdentifier = QStringLiteral("W");
    else if (isOneOf(word, {"WEIGH", "WEIGHT"}))
        strIdentifier = QStringLiteral("V");
    else if (isOneOf(word, {"INSEMINATE", "SER", "SERVE", "INSEMINATED", "EST BREED"}))
        strDSIDType = QStringLiteral("ZI");
    else if (isOneOf(word, {"BIRTH", "DEAD", "SOLD", "CULL"}))
        strIdentifier = strWord;
    else if (isOneOf(word, {"DEHORN", "DEHRN"}))
        strIdentifier = QStringLiteral("De-Horn");
    else if (word == QLatin1String("TRIM"))
        strIdentifier = QStringLiteral("Foot Trimming");
    else if (isOneOf(word, {"MOB", "MOBS", "MOB S", "LOCO", "LOCOM"}))
        strIdentifier = (westfalia || mentionsMobility(desc)) ? QStringLiteral("1") : fallback();
    else if (isOneOf(word, {"CON", "COND", "BCS", "CONSC", "BODYS"}))
        strIdentifier = (westfalia || mentionsCondition(desc)) ? QStringLiteral("Q") : fallback();
    else if (word == QLatin1String("SCORE"))
        strIdentifier = (desc.contains(QLatin1String("SCORE")) && !desc.contains(QLatin1String("MOBILITY")))
                            ? QStringLiteral("Q")
                            : fallback();
    else
        strIdentifier = fallback();
}

// Only passes on to the word translation, so strKeyword is empty on return where the type is "ZI".
void CImportFile::TranslateEventText(const QString& strEventName, QString& strKeyword, QString& strDSIDType,
                                     const QString& strDesc)
{
    TransEventWordToDSIdentifier(strEventName, strKeyword, strDSIDType, strDesc);
}

namespace {

// The kind ("L" lameness, "Z" mastitis) of the event's item; empty for any
// other item (a data set without one of them has no events of it).
template <class List> QString DetailsKind(const List& list, const CUsage& usage)
{
    const auto lameness = list->Item(vb::Variant(QStringLiteral("L")));
    const auto mastitis = list->Item(vb::Variant(QStringLiteral("Z")));
    // The number must be above 0 as well as equal, so that a usage with no item number (0) is not
    // taken for lameness or mastitis when the item found has no number either.
    if (lameness && lameness->DSIDNo() > 0 && usage.UseDSID == lameness->DSIDNo()) return QStringLiteral("L");
    if (mastitis && mastitis->DSIDNo() > 0 && usage.UseDSID == mastitis->DSIDNo()) return QStringLiteral("Z");
    return QString();
}

// Applies a keyword's setting (kinds|field|value|stock letter) that the
// description holds to an event of that kind.
void ApplyUsageKeyword(CUsage& usage, const QString& kind, const QString& species, const QStringList& parts)
{
    // Kinds, field and value are needed; the stock letter may be left out. A setting that ends in
    // a bar, such as "Z|UseDSLoc|1|", splits into four parts with the last one empty, which means
    // no limit by stock.
    if (parts.size() < 3) return;
    // "ZL" holds both letters and so serves either kind. The kind must not be empty here, since an
    // empty text is contained in every text; both callers return before this when it is.
    if (!parts[0].contains(kind)) return;
    const QString& field = parts[1];
    const std::int32_t value = vb::CLng(vb::Variant(parts[2]));
    const QString keySpecies = parts.size() > 3 ? parts[3] : QString();
    if (field == QLatin1String("AllQuarters")) {
        usage.UseQuarterBL = usage.UseQuarterBR = usage.UseQuarterFL = usage.UseQuarterFR = value;
    } else if (field == QLatin1String("UseQuarterFR")) {
        usage.UseQuarterFR = value;
    } else if (field == QLatin1String("UseQuarterFL")) {
        usage.UseQuarterFL = value;
    } else if (field == QLatin1String("UseQuarterBR")) {
        usage.UseQuarterBR = value;
    } else if (field == QLatin1String("UseQuarterBL")) {
        usage.UseQuarterBL = value;
    } else if (field == QLatin1String("UseDSLoc")) {
        if (!keySpecies.isEmpty() && keySpecies != species) return;
        // A mastitis event whose UseAddInfo1 is already filled keeps its UseDSLoc; the quarter
        // keywords still apply to it.
        if (kind == QLatin1String("Z") && usage.UseAddInfo1 != 0) return;
        usage.UseDSLoc = value;
    }
}

} // namespace

// Reads and splits the keyword dictionary again for each usage. SetUsageDetailsFromKeywords
// applies the same rules from a list prepared once, so a change to the matching here belongs there
// too.
void CImportFile::SetUsageDetailsFromText(const std::shared_ptr<CUsage>& Usage, const QString& strText)
{
    (void)strText; // the search runs on the usage's own description, as its callers pass it
    // Only events of the lameness and mastitis items change.
    const QString kind = DetailsKind(m_Deadstock->DeadstockList(), *Usage);
    if (kind.isEmpty()) return;
    // The added blanks let keywords that contain a blank match at either end of the description:
    // "Mast FR" becomes " MAST FR ", which holds "FR ", and a bare "all" becomes " ALL ".
    const QString searched = QLatin1Char(' ') + Usage->UseDesc.toUpper() + QLatin1Char(' ');
    // With no enterprise set this is empty, and lesion keywords limited to a stock letter are then
    // passed over.
    const QString species = m_strEnterprise.left(1).toUpper();
    // All the keywords found are applied, in table order and not in the order of the description:
    // "SEVERE, WAS MOD" on a mastitis event first gets 2 from "MOD" and then 3 from "SEV".
    for (const vb::Variant& key : m_dicUsageKeywords->Keys()) {
        // Only a keyword the description holds is looked at further.
        const QString fragment = key.ToString();
        if (!searched.contains(fragment)) continue;
        ApplyUsageKeyword(*Usage, kind, species, m_dicUsageKeywords->Item(key).ToString().split(QLatin1Char('|')));
    }
}

// A copy of the dictionary in its own order with the settings already split, for
// SetUsageDetailsFromKeywords. Keywords loaded afterwards are not in it, so it has to be taken
// after the table is filled.
std::vector<CImportFile::UsageKeyword> CImportFile::UsageKeywordsNow() const
{
    std::vector<UsageKeyword> keywords;
    for (const vb::Variant& key : m_dicUsageKeywords->Keys())
        keywords.push_back(UsageKeyword{key.ToString(), m_dicUsageKeywords->Item(key).ToString().split(QLatin1Char('|'))});
    return keywords;
}

void CImportFile::SetUsageDetailsFromKeywords(const std::shared_ptr<CUsage>& Usage,
                                              const std::vector<UsageKeyword>& keywords)
{
    const QString kind = DetailsKind(m_Deadstock->DeadstockList(), *Usage);
    if (kind.isEmpty()) return;
    const QString searched = QLatin1Char(' ') + Usage->UseDesc.toUpper() + QLatin1Char(' ');
    const QString species = m_strEnterprise.left(1).toUpper();
    // The plain characters the description holds: a keyword with one it
    // lacks is not in it (most descriptions hold none of the keywords).
    std::array<std::uint64_t, 2> held{};
    // The bit set covers character codes 0 to 127 only. One character beyond that in the
    // description turns the quick test off, as a keyword holding such a character would otherwise
    // be wrongly ruled out.
    bool plain = true;
    for (const QChar c : searched) {
        // One bit for each code: "F" is 70, so it sets bit 6 of the second word (70 / 64 = 1, 70 %
        // 64 = 6).
        if (c.unicode() >= 128) plain = false;
        else held[c.unicode() / 64] |= std::uint64_t(1) << (c.unicode() % 64);
    }
    // True means only that the keyword's characters all occur somewhere, in whatever order, so the
    // real search must still follow. False is certain: " MILD " has no "G", which rules out "DIG"
    // without a search.
    const auto mayHold = [&](const QString& fragment) {
        if (!plain) return true;
        for (const QChar c : fragment)
            if (c.unicode() >= 128 || !(held[c.unicode() / 64] & (std::uint64_t(1) << (c.unicode() % 64)))) return false;
        return true;
    };
    for (const UsageKeyword& k : keywords)
        if (mayHold(k.fragment) && searched.contains(k.fragment)) ApplyUsageKeyword(*Usage, kind, species, k.setting);
}

// The usage keyword table: a keyword -> "kinds|field|value|stock letter",
// kinds "Z" mastitis, "L" lameness or both; the stock letter limits a lesion
// to cattle ("B") or sheep ("S").  Applied in this order, so that a later
// keyword overrides an earlier one for the same field.
void CImportFile::LoadUsageKeywords()
{
    struct Group {
        std::initializer_list<const char*> fragments;
        const char* setting;
    };
    static const Group groups[] = {
        {{" ALL "}, "ZL|AllQuarters|1|"},
        {{"FR ", "F R ", "F/R ", "FR/", "FR&", "Q2"}, "ZL|UseQuarterFR|1|"},
        {{"FL ", "F L ", "F/L ", "FL/", "FL&", "Q1"}, "ZL|UseQuarterFL|1|"},
        {{"BR ", "B R ", "B/R ", "BR/", "BR&", "HR ", "H R ", "H/R ", "HR/", "HR&", "Q3"}, "ZL|UseQuarterBR|1|"},
        {{"BL ", "B L ", "B/L ", "BL/", "BL&", "HL ", "H L ", "H/L ", "HL/", "HL&", "Q4"}, "ZL|UseQuarterBL|1|"},
        {{"MILD", "MI"}, "Z|UseDSLoc|1|"},
        {{"MOD", "MO"}, "Z|UseDSLoc|2|"},
        {{"SEV", "SV"}, "Z|UseDSLoc|3|"},
        {{"TOX", "TX"}, "Z|UseDSLoc|4|"},
        {{"DD ", "D D ", "DIG", "DER"}, "L|UseDSLoc|1|B"},
        {{"FOUL", "FO"}, "L|UseDSLoc|2|B"},
        {{"SU ", "S U ", "SOL", "ULC"}, "L|UseDSLoc|3|B"},
        {{"WLL", "W L L", "WHIT", "LES"}, "L|UseDSLoc|4|B"},
        {{"CLAW", "CL"}, "L|UseDSLoc|5|S"},
        {{"FOOT ROT"}, "L|UseDSLoc|6|S"},
        {{"SCALD", "SC"}, "L|UseDSLoc|7|S"},
        {{"STRAWBERRY", "SFR"}, "L|UseDSLoc|8|S"},
    };
    // Emptied first, so that loading again leaves no earlier keyword or setting behind.
    m_dicUsageKeywords->RemoveAll();
    for (const Group& group : groups)
        for (const char* fragment : group.fragments)
            m_dicUsageKeywords->SetItem(vb::Variant(QString::fromLatin1(fragment)),
                                        vb::Variant(QString::fromLatin1(group.setting)));
}

// Kinds "Z", "L" or "ZL" are kept under the upper-cased treatment name.
void CImportFile::SetEventFromTreatment(const QString& strTreatment, const QString& strSetting)
{
    // The empty test is needed because "ZL" contains the empty text as well. The match is on case
    // and order: "LZ" or "z" is ignored, and an entry already kept for the treatment stays as it
    // was.
    if (strSetting.isEmpty() || !QStringLiteral("ZL").contains(strSetting)) return;
    m_dicEventFromTreatment->SetItem(vb::Variant(strTreatment.toUpper()), vb::Variant(strSetting));
}

namespace ImportFile {

void GetEventCategoryNames(long lngEventDef, jet::Database& db, EventCategories& categories)
{
    categories.clear();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM EvCatNames WHERE EventDef = %1").arg(lngEventDef),
                               jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant name = rs->Fields(QStringLiteral("Name")).Value();
        const vb::Variant seq = rs->Fields(QStringLiteral("Sequence")).Value();
        // A Null sequence becomes 0, a position that TransEventCategoryFlags skips, so such a
        // category is listed but never marks anything.
        categories.emplace_back(name.IsNull() ? QString() : name.ToString(),
                                seq.IsNull() ? 0L : long(vb::CLng(seq)));
    }
    // The list is never handed back empty: a definition with no rows gets one unnamed category at
    // position 1.
    if (categories.empty()) categories.emplace_back(QString(), 1L);
}

// Position 1 is the lowest bit of the flags. With BR, Mild and Swollen at positions 1 to 3, flags
// of 5 (binary 101) set blnQuarters[0], leave the severities false and return "Swollen". Quarters
// run back right, back left, front right, front left; severities run from mild to toxic.
QString TransEventCategoryFlags(long lngFlags, const EventCategories& categories, std::array<bool, 4>& blnQuarters,
                                std::array<bool, 4>& blnSeverities)
{
    // Marks left in the caller's arrays by an earlier event are cleared, since the loop below only
    // ever sets them.
    blnQuarters.fill(false);
    blnSeverities.fill(false);
    QString others;
    for (const auto& [name, position] : categories) {
        // Keeps the shift between 0 and 62 places; a shift by a negative count, or by 64 or more,
        // is undefined for a 64-bit value.
        if (position < 1 || position > 63) continue;
        if (!((static_cast<unsigned long long>(lngFlags) >> (position - 1)) & 1ULL)) continue;
        // Trimmed and upper-cased for the comparison only; a name that is not recognised is
        // returned as it was given.
        const QString n = name.trimmed().toUpper();
        if (isOneOf(n, {"BR", "BACK RIGHT", "RB", "RIGHT BACK", "RH", "RIGHT HIND", "HR", "HIND RIGHT"}))
            blnQuarters[0] = true;
        else if (isOneOf(n, {"BL", "BACK LEFT", "LB", "LEFT BACK", "LH", "LEFT HIND", "HL", "HIND LEFT"}))
            blnQuarters[1] = true;
        else if (isOneOf(n, {"FR", "FRONT RIGHT", "RF", "RIGHT FRONT"}))
            blnQuarters[2] = true;
        else if (isOneOf(n, {"FL", "FRONT LEFT", "LF", "LEFT FRONT"}))
            blnQuarters[3] = true;
        else if (isOneOf(n, {"ALL QUARTERS", "ALL FEET"}))
            blnQuarters.fill(true);
        else if (n == QLatin1String("MILD"))
            blnSeverities[0] = true;
        else if (n == QLatin1String("MODERATE"))
            blnSeverities[1] = true;
        else if (n == QLatin1String("SEVERE"))
            blnSeverities[2] = true;
        else if (n == QLatin1String("TOXIC"))
            blnSeverities[3] = true;
        else
            others += (others.isEmpty() ? QString() : QStringLiteral(",")) + name;
    }
    // The flagged names that are neither quarter nor severity, joined by commas in the order of
    // the categories; empty when there are none.
    return others;
}

} // namespace ImportFile
