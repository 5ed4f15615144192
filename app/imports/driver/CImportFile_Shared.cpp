// Operations the readers and merge steps share: copying an animal object,
// bringing ear tags into the system's form, placeholder parent names, the
// parlour staging tables, and an animal's on-farm and lactation periods.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"

#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QStringList>

#include <algorithm>

namespace {

// The list is built on the first call and shared by later ones. Each entry must be two capital
// letters, since startsWithCountryCode reads the characters at 0 and 1 without a length check.
// Greece stands as EL and the United Kingdom as UK, so a tag that begins with GR or GB counts as
// having no country code.
const QStringList& euCountryCodes()
{
    static const QStringList codes = {
        QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("CZ"), QStringLiteral("CY"),
        QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("FI"), QStringLiteral("FR"),
        QStringLiteral("DE"), QStringLiteral("EL"), QStringLiteral("HU"), QStringLiteral("IE"),
        QStringLiteral("IT"), QStringLiteral("LV"), QStringLiteral("LT"), QStringLiteral("LU"),
        QStringLiteral("MT"), QStringLiteral("NL"), QStringLiteral("PL"), QStringLiteral("PT"),
        QStringLiteral("SI"), QStringLiteral("SK"), QStringLiteral("ES"), QStringLiteral("SE"),
        QStringLiteral("UK")};
    return codes;
}

// Ignores case but not leading blanks: "uk123" passes and " UK123" does not.
bool startsWithCountryCode(const QString& tag)
{
    // Two plain letters: compared without making the upper-cased text.
    if (tag.size() >= 2 && tag.at(0).unicode() < 0x80 && tag.at(1).unicode() < 0x80) {
        const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; };
        const char16_t a = upper(tag.at(0).unicode()), b = upper(tag.at(1).unicode());
        for (const QString& code : euCountryCodes())
            if (code.at(0).unicode() == a && code.at(1).unicode() == b) return true;
        return false;
    }
    // Reached by a tag of fewer than two characters, which can match no entry, and by one with a
    // non-ASCII character among its first two, which needs the full Unicode upper-casing.
    return euCountryCodes().contains(tag.left(2).toUpper());
}

bool allDigits(const QString& s)
{
    // Empty text is refused here, as the loop below would let it through as all digits.
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// Separators to spaces, then an over-long tag with a country code loses its
// spaces, first one first, until it has 14 characters.
QString tidyEarTag(QString tag)
{
    // Most tags hold no separator: one look over them finds none.
    const auto separator = [](QChar c) { return c == u'/' || c == u'\\' || c == u'-'; };
    if (std::any_of(tag.cbegin(), tag.cend(), separator))
        tag.replace(QLatin1Char('/'), QLatin1Char(' '))
            .replace(QLatin1Char('\\'), QLatin1Char(' '))
            .replace(QLatin1Char('-'), QLatin1Char(' '));
    // "UK 123456-12345" has become "UK 123456 12345" by now, 15 characters. Losing its first space
    // gives "UK123456 12345" at 14, so the second space stays. A tag of 14 or fewer, or one
    // without a country code, keeps its spaces.
    if (tag.size() > 14 && startsWithCountryCode(tag) && tag.contains(QLatin1Char(' '))) {
        while (tag.size() > 14) {
            const int at = tag.indexOf(QLatin1Char(' '));
            // With no space left the tag stays longer than 14, because nothing but spaces is taken
            // out.
            if (at < 0) break;
            tag.remove(at, 1);
        }
        while (tag.endsWith(QLatin1Char(' '))) tag.chop(1);
    }
    return tag;
}

// The prefixes must be in capitals, because GetNextUnknownParentName compares them with
// upper-cased text. Types 1 and 2 have none, so their names are plain SIRE or DAM with a number.
QString placeholderPrefix(int intImportType)
{
    switch (intImportType) {
    case 1:
    case 2: return QString();
    case 3: return QStringLiteral("CDL");
    case 4: return QStringLiteral("WESTFALIA");
    case 8: return QStringLiteral("EDIDAP");
    case 9: return QStringLiteral("INTERHERD");
    case 13: return QStringLiteral("DAIRYMASTER");
    case 15: return QStringLiteral("LELY");
    case 16: return QStringLiteral("ICBF");
    case 17:
    case 19: return QStringLiteral("GENERIC");
    default: return QStringLiteral("IMPORT");
    }
}

// Serves calvings as well as usages, since both are held in a CUsagesMain. Entries are rebuilt as
// new CUsage objects, so a change to the clone's events leaves the original's alone. A field added
// to CUsage has to be added here too, or clones go without it.
void copyUsages(const std::shared_ptr<CUsagesMain>& from, const std::shared_ptr<CUsagesMain>& to)
{
    if (!from || !to) return;
    for (const auto& u : from->Usages()->NewEnum()) {
        auto c = std::make_shared<CUsage>();
        c->DSIdentifier = u->DSIdentifier;
        c->ImplantDamName = u->ImplantDamName;
        c->ImplantSireName = u->ImplantSireName;
        c->UseAddInfo1 = u->UseAddInfo1;
        c->UseBatchNo = u->UseBatchNo;
        c->UseDate = u->UseDate;
        c->UseDays = u->UseDays;
        c->UseDesc = u->UseDesc;
        c->UseDSID = u->UseDSID;
        c->UseDSIDType = u->UseDSIDType;
        c->UseDSLoc = u->UseDSLoc;
        c->UseID = u->UseID;
        c->UseLSSize = u->UseLSSize;
        c->UseNAID = u->UseNAID;
        c->UseNAIDDesc = u->UseNAIDDesc;
        c->UseQtyPerDay = u->UseQtyPerDay;
        c->UseQuarterBL = u->UseQuarterBL;
        c->UseQuarterBR = u->UseQuarterBR;
        c->UseQuarterFL = u->UseQuarterFL;
        c->UseQuarterFR = u->UseQuarterFR;
        c->UseSubType = u->UseSubType;
        c->UseType = u->UseType;
        c->UseValue = u->UseValue;
        // The key is asked of the new entry, so its fields have to be filled in first.
        to->Usages()->Add(c, c->UsageKey());
    }
}

// Fills the parent object the copy already holds instead of putting another in its place. Only the
// identifying values and OldLSIDNo are handed over, not the parent's breed, birth date or events.
// A parent missing on either side is skipped.
void cloneParent(const std::shared_ptr<CLivestock>& from, const std::shared_ptr<CLivestock>& to)
{
    if (!from || !to) return;
    to->Init(from->EarTag, from->EID, from->Identifier, from->LSIDNo, true);
    to->OldLSIDNo = from->OldLSIDNo;
}

} // namespace

// ---- The import object's shared operations ----

std::shared_ptr<CLivestock> CImportFile::CloneAnimal(const std::shared_ptr<CLivestock>& Animal)
{
    auto copy = std::make_shared<CLivestock>();
    // Animal must not be null. The assignments below repeat what Init was given, so the original's
    // values stand whatever Init does with them.
    copy->Init(Animal->EarTag, Animal->EID, Animal->Identifier, Animal->LSIDNo);
    copy->LSIDNo = Animal->LSIDNo;
    copy->SetBreed(Animal->Breed());
    copy->Colour = Animal->Colour;
    copy->DOB = Animal->DOB;
    copy->DOBDefault = Animal->DOBDefault;
    copy->EarTag = Animal->EarTag;
    copy->EarTagSort = Animal->EarTagSort;
    copy->EID = Animal->EID;
    copy->Identifier = Animal->Identifier;
    copy->LactNo = Animal->LactNo;
    copy->LSComment = Animal->LSComment;
    copy->LSDeleteInd = Animal->LSDeleteInd;
    copy->LSDepRate = Animal->LSDepRate;
    copy->LSGroup = Animal->LSGroup;
    copy->LSGroupDesc = Animal->LSGroupDesc;
    copy->LSIDType = Animal->LSIDType;
    copy->MgtCode = Animal->MgtCode;
    copy->MgtCodeSort = Animal->MgtCodeSort;
    copy->MROID = Animal->MROID;
    copy->OldLSIDNo = Animal->OldLSIDNo;
    copy->PedigreeRegistered = Animal->PedigreeRegistered;
    copy->PedName = Animal->PedName;
    copy->PedNo = Animal->PedNo;
    copy->SetLactations = Animal->SetLactations;
    copy->Sex = Animal->Sex;
    copy->SexReal = Animal->SexReal;

    // The parents become objects of the copy's own, so renaming a parent's tag on the clone does
    // not touch the original.
    cloneParent(Animal->GeneticDam(), copy->GeneticDam());
    cloneParent(Animal->SurrogateDam(), copy->SurrogateDam());
    cloneParent(Animal->Sire(), copy->Sire());

    // A container the animal has not made holds nothing to copy (and is
    // not made for the asking: the copy makes its own when it is given
    // events).
    if (Animal->CalvingsMade()) copyUsages(Animal->Calvings(), copy->Calvings());
    if (Animal->UsagesMade()) copyUsages(Animal->Usages(), copy->Usages());

    // The Made test comes first, so that an animal without movements does not cause a container to
    // be made on the copy.
    if (Animal->MovementsMade() && copy->Movements()) {
        for (const auto& m : Animal->Movements()->Movements()->NewEnum()) {
            auto c = std::make_shared<CMovement>();
            c->MoveDate = m->MoveDate;
            c->MoveDesc = m->MoveDesc;
            c->MoveID = m->MoveID;
            c->MoveSorDest = m->MoveSorDest;
            c->MoveSorDestNAID = m->MoveSorDestNAID;
            c->MoveType = m->MoveType;
            c->MoveValue = m->MoveValue;
            // Movements are keyed by date and type together, so two types on one day have separate
            // keys.
            copy->Movements()->Movements()->Add(c, CMovements::MovementKey(c->MoveDate, c->MoveType));
        }
    }
    if (Animal->MilkRecordingsMade() && copy->MilkRecordings()) {
        for (const auto& r : Animal->MilkRecordings()->Recordings()->NewEnum()) {
            auto c = std::make_shared<CRecording>();
            c->CellCount = r->CellCount;
            c->Fat = r->Fat;
            c->Lactose = r->Lactose;
            c->LSIDNo = r->LSIDNo;
            c->MAID = r->MAID;
            c->Protein = r->Protein;
            c->Qty1 = r->Qty1;
            c->Qty2 = r->Qty2;
            c->Qty3 = r->Qty3;
            c->RecordedDays = r->RecordedDays;
            c->RecordingDate = r->RecordingDate;
            c->SampleID = r->SampleID;
            // Recordings are keyed by the day number of their date.
            copy->MilkRecordings()->Recordings()->Add(c, ulvanimals::DayNumber(c->RecordingDate));
        }
    }
    return copy;
}

// Works in two passes over an animal and its parents: the country prefix first, then tidyEarTag,
// which shortens only tags that already begin with a country code. Both steps leave a tag they
// have already treated unchanged, so a parent object reached through several animals comes out the
// same.
void CImportFile::NormaliseImportEarTags()
{
    for (const auto& animal : m_ImportedAnimals->Animals()->NewEnum()) {
        // The birth date decides whether a prefix is due. A date that was never set has serial 0,
        // which lies before 1996, so such a tag gets no prefix. Parents are judged by their own
        // birth date, not by that of their offspring.
        animal->EarTag = ImportFile::AddUKPrefixToEarTag(animal->EarTag, animal->DOB);
        // The parents are the animal's own (each asked for once).
        const std::shared_ptr<CLivestock> parents[] = {animal->Sire(), animal->GeneticDam(),
                                                       animal->SurrogateDam()};
        for (const auto& p : parents)
            if (p && !p->EarTag.isEmpty()) p->EarTag = ImportFile::AddUKPrefixToEarTag(p->EarTag, p->DOB);

        CLivestock* const all[] = {animal.get(), parents[0].get(), parents[1].get(), parents[2].get()};
        for (CLivestock* const a : all)
            if (a) a->EarTag = tidyEarTag(a->EarTag);
    }
}

// Gives pairs of start and end, where an end with serial 0 means the period is open. B on 1 March,
// Y on 10 April and P on 5 May give 1 March to 10 April, then 5 May with no end.
void CImportFile::GetOnFarmPeriods(Periods& periods, long lngLSIDNo)
{
    // The second sort key matters within a day: B and P come before Y and Z, so an animal whose
    // first arrival and departure share a date gets that date as both start and end.
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT MoveDate, Left(MoveIDType, 1) AS MoveKind FROM Movements WHERE MoveLSID = %1"
                       " AND MoveType = 'M' AND Left(MoveIDType, 1) IN ('B', 'P', 'Y', 'Z')"
                       " ORDER BY MoveDate, Left(MoveIDType, 1)")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    // One empty pair is there from the outset, so the list has at least one entry even when the
    // animal has no movements, and periods.back() is valid in the loop.
    periods.assign(1, {vb::Date(), vb::Date()});
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Date when = vb::CDate(rs->Fields(QStringLiteral("MoveDate")).Value());
        const QString kind = rs->Fields(QStringLiteral("MoveKind")).Value().ToString().toUpper();
        // Taken afresh for each row, because push_back may move the vector's storage and leave an
        // older reference dangling.
        auto& current = periods.back();
        if (kind == QLatin1String("B") || kind == QLatin1String("P")) {
            // A start that follows another start opens a further period, and the earlier one keeps
            // whatever end it has.
            if (current.first.serial != 0)
                periods.push_back({when, vb::Date()});
            else
                current.first = when;
        } else if (current.first.serial != 0) {
            // A later departure replaces an earlier one in the same period. A departure before the
            // first start is ignored by the condition above.
            current.second = when;
        }
    }
}

// A B row starts a period and a D row ends it. B on 1 March 2020, D on 20 January 2021, B on 10
// March 2021 and B on 5 April 2022 give three periods: 1 March 2020 to 20 January 2021, 10 March
// 2021 to 4 April 2022, and 5 April 2022 with no end.
void CImportFile::GetLactationPeriods(Periods& periods, long lngLSIDNo)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Usage.UseDate, Deadstock.DSFixed FROM Usage INNER JOIN Deadstock"
                       " ON Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseLSID = %1"
                       " AND Deadstock.DSFixed IN ('B', 'D') ORDER BY Usage.UseDate, Deadstock.DSFixed")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    // Ten empty pairs are set up to begin with. They are trimmed at the end only if a B row was
    // met, so without one the caller gets all ten, with zero dates, and cannot take the size as a
    // count.
    periods.assign(10, {vb::Date(), vb::Date()});
    long current = -1;
    long used = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // The time of day is dropped so that "when - 1" below is the whole day before.
        const vb::Date when = vb::DateOnly(vb::CDate(rs->Fields(QStringLiteral("UseDate")).Value()));
        const QString fixed = rs->Fields(QStringLiteral("DSFixed")).Value().ToString().toUpper();
        if (fixed == QLatin1String("B")) {
            // No D row closed the last period, so it ends the day before this one starts.
            if (current >= 0 && periods[size_t(current)].second.serial == 0)
                periods[size_t(current)].second = when - 1;
            current = used++;
            // The eleventh B row has index 10 while the list holds 10, so it grows to 15 before
            // the index is used.
            if (size_t(current) >= periods.size()) periods.resize(periods.size() + 5, {vb::Date(), vb::Date()});
            periods[size_t(current)].first = when;
        } else if (current >= 0 && periods[size_t(current)].first.serial != 0) {
            // If several D rows follow one B row, the last stands.
            periods[size_t(current)].second = when;
        }
    }
    if (used > 0) periods.resize(size_t(used));
}

// ---- Module routines ----

namespace ImportFile {

QString AddUKPrefixToEarTag(const QString& strEarTag, vb::Date dtmDOB)
{
    // This test comes before the length tests, so a tag that carries a country code is never given
    // a second one.
    if (startsWithCountryCode(strEarTag)) return strEarTag;
    // The date itself counts as late enough: an animal born on 1 June 1996 gets the prefix, one
    // born on 31 May does not.
    if (dtmDOB < vb::DateSerial(1996, 6, 1)) return strEarTag;
    if (strEarTag.size() == 11 || strEarTag.size() == 12) {
        QString tag = strEarTag;
        tag.replace(QLatin1Char('/'), QLatin1Char(' '));
        if (tag.toUpper().startsWith(QLatin1String("INVALID"))) return tag;
        // Both forms come to 14 characters, the length tidyEarTag works towards: 2 + 12, or 3 with
        // the space + 11.
        return (tag.size() == 12 ? QStringLiteral("UK") : QStringLiteral("UK ")) + tag;
    }
    if (strEarTag.size() > 12) {
        QString bare = strEarTag;
        bare.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        // "123456-123456" has 13 characters and becomes "UK123456123456". If what remains is not
        // 12 digits, the tag goes back as it came, separators included.
        if (bare.size() == 12 && allDigits(bare)) return QStringLiteral("UK") + bare;
    }
    return strEarTag;
}

// Hands back the stem in strName, the number in lngNumber and the two joined as the result.
// Nothing is stored or reserved here: until a Deadstock row with the name exists, another call
// gives the same number.
QString GetNextUnknownParentName(int intImportType, long& lngNumber, QString& strName, bool blnSire)
{
    strName = placeholderPrefix(intImportType) + (blnSire ? QStringLiteral("SIRE") : QStringLiteral("DAM"));
    lngNumber = 1;
    // This fetches every description that begins with the stem, so for SIRE also ones such as
    // "SIRES MIXED". The loop drops those whose remainder is not a number.
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DSDesc FROM Deadstock WHERE UCase(Left(DSDesc, %1)) = %2")
            .arg(strName.size())
            .arg(ulvshared::SqlQuote(strName)),
        jet::dbOpenSnapshot);
    bool found = false;
    double highest = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant v = rs->Fields(QStringLiteral("DSDesc")).Value();
        if (v.IsNull()) continue;
        const QString rest = v.ToString().mid(strName.size());
        double n = 0;
        if (rest.trimmed().isEmpty() || !vb::TryParseNumber(rest, n)) continue;
        // Compared as numbers, not as text: LELYSIRE4 and LELYSIRE12 lead to 13. The found flag
        // lets the first number stand even if it is not above the initial 0.
        if (!found || n > highest) highest = n;
        found = true;
    }
    if (found) lngNumber = vb::CLng(vb::Variant(highest)) + 1;
    return strName + QString::number(lngNumber);
}

// Replaces whatever the three pointers held with new, empty recordsets that have no database
// source. The fields have to be appended before Open, since ADO does not allow it on an open
// recordset.
void CreateRecordingTables(std::shared_ptr<jet::ado::Recordset>& rsDailyRecordings,
                           std::shared_ptr<jet::ado::Recordset>& rsYields,
                           std::shared_ptr<jet::ado::Recordset>& rsSamples)
{
    using namespace jet::ado;
    rsDailyRecordings = std::make_shared<Recordset>();
    auto& d = rsDailyRecordings->Fields();
    d.Append(QStringLiteral("LSIDNo"), adBigInt);
    d.Append(QStringLiteral("LineNo"), adBigInt);
    d.Append(QStringLiteral("RecDate"), adDate);
    d.Append(QStringLiteral("Rec1"), adDouble);
    d.Append(QStringLiteral("Rec2"), adDouble);
    d.Append(QStringLiteral("Rec3"), adDouble);
    d.Append(QStringLiteral("Fat"), adDouble);
    d.Append(QStringLiteral("Protein"), adDouble);
    d.Append(QStringLiteral("Lactose"), adDouble);
    d.Append(QStringLiteral("CellBScan"), adDouble);
    d.Append(QStringLiteral("AnimalID"), adVarWChar, 30);
    d.Append(QStringLiteral("SampleID"), adVarWChar, 10);
    rsDailyRecordings->Open();

    // Unlike the daily table, this one has a single Milk figure in place of Rec1 to Rec3, and
    // neither LSIDNo nor SampleID. LineNo, RecDate and AnimalID are common to the three tables.
    rsYields = std::make_shared<Recordset>();
    auto& y = rsYields->Fields();
    y.Append(QStringLiteral("LineNo"), adBigInt);
    y.Append(QStringLiteral("RecDate"), adDate);
    y.Append(QStringLiteral("Milk"), adDouble);
    y.Append(QStringLiteral("Fat"), adDouble);
    y.Append(QStringLiteral("Protein"), adDouble);
    y.Append(QStringLiteral("Lactose"), adDouble);
    y.Append(QStringLiteral("CellBScan"), adDouble);
    y.Append(QStringLiteral("AveragesRecording"), adBoolean);
    y.Append(QStringLiteral("AnimalID"), adVarWChar, 30);
    rsYields->Open();

    rsSamples = std::make_shared<Recordset>();
    auto& s = rsSamples->Fields();
    s.Append(QStringLiteral("LineNo"), adBigInt);
    s.Append(QStringLiteral("RecDate"), adDate);
    s.Append(QStringLiteral("Milk"), adDouble);
    s.Append(QStringLiteral("Fat"), adDouble);
    s.Append(QStringLiteral("Protein"), adDouble);
    s.Append(QStringLiteral("Lactose"), adDouble);
    s.Append(QStringLiteral("CellBScan"), adDouble);
    s.Append(QStringLiteral("Processed"), adBoolean);
    s.Append(QStringLiteral("AnimalID"), adVarWChar, 30);
    s.Append(QStringLiteral("SampleID"), adVarWChar, 10);
    rsSamples->Open();
}

} // namespace ImportFile
