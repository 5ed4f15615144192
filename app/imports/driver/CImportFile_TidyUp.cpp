// The pre-import tidy-up: between reading a file and writing it, inside the
// import's transaction and under its Control lock.  Reads the look-ups by
// name once, settles the file's sex codes, drops what must not be written,
// applies the exclusions and hands the writing steps their counts.
#include "app/imports/driver/ImportTidyUp.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CJohnes.h"
#include "libs/animals/model/CJohnesMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

namespace {

QString tidyUpText(const vb::Variant& v) { return vb::NzStr(v); }

// Removes, from the end backwards, the items of an animal's collection that
// the test picks.
template <class Collection, class Pred> void removeWhere(Collection& c, Pred pick)
{
    // Going down through the positions keeps those still to be tested valid: with items 1 and 3 of
    // three picked, Remove(3) and then Remove(1) hit the right ones, whereas removing 1 first
    // would move the third item to position 2.
    const auto items = c.NewEnum();
    for (long i = static_cast<long>(items.size()); i >= 1; --i)
        if (pick(*items[static_cast<std::size_t>(i - 1)])) c.Remove(vb::Variant(static_cast<std::int32_t>(i)));
}

} // namespace

// A container the animal has not made holds nothing, and is not made for
// the asking.
long ImportTidyUp::CalvingCount(const CLivestock& a)
{
    return a.CalvingsMade() ? a.Calvings()->Usages()->count() : 0;
}
long ImportTidyUp::UsageCount(const CLivestock& a) { return a.UsagesMade() ? a.Usages()->Usages()->count() : 0; }
long ImportTidyUp::RecordingCount(const CLivestock& a)
{
    return a.MilkRecordingsMade() ? a.MilkRecordings()->Recordings()->count() : 0;
}
long ImportTidyUp::JohnesCount(const CLivestock& a)
{
    return a.JohnesResultsMade() ? a.JohnesResults()->JohnesTests()->count() : 0;
}

// The ImportTidyUp object lives for this one call, so the look-up tables, cached item numbers and
// animal list start afresh with each import. What has to outlast it goes into the output
// parameters or the import object itself.
void CImportFile::PreImportTidyUp(long& lngAnimalsOut, long& lngEventsOut, long& lngRecordingsOut,
                                  vb::DictionaryPtr& dicUnmatchedOut, long& lngJohnesOut,
                                  vb::DictionaryPtr& dicSemenItems, bool blnBirthRecordsIn)
{
    ImportTidyUp run(*this);
    run.Run(lngAnimalsOut, lngEventsOut, lngRecordingsOut, dicUnmatchedOut, lngJohnesOut, dicSemenItems,
            blnBirthRecordsIn);
}

// The deadstock list is fetched on construction, so m_Deadstock must be set before the tidy-up
// starts.
ImportTidyUp::ImportTidyUp(CImportFile& imp) : m_imp(imp), m_list(imp.m_Deadstock->DeadstockList()) {}

bool ImportTidyUp::FullImport() const
{
    return !m_imp.m_blnRecordingsLoad && !m_imp.m_blnTreatmentsLoad && !m_imp.m_blnJohnesLoad;
}

// Events from treatments, and usage files without birth records, bring only
// animals and items that already carry their data-set numbers.
bool ImportTidyUp::ReadsNamedLookups(bool blnBirthRecordsIn) const
{
    const int type = m_imp.m_intImportType;
    return type != CImportFile::kEventsFromTreatment && !(type == CImportFile::kUsageCsv && !blnBirthRecordsIn);
}

// The order of the steps matters: new items of reference animals go first, so that they neither
// count nor serve as evidence of sex; then the look-ups and sex codes, the exclusions that test
// those codes, and last the pass that counts and completes the animals that are left.
void ImportTidyUp::Run(long& lngAnimalsOut, long& lngEventsOut, long& lngRecordingsOut,
                       vb::DictionaryPtr& dicUnmatchedOut, long& lngJohnesOut, vb::DictionaryPtr& dicSemenItems,
                       bool blnBirthRecordsIn)
{
    CAnimals& animals = *m_imp.m_ImportedAnimals->Animals();
    const int type = m_imp.m_intImportType;

    // A pedigree file keeps only the animals the data set knows or that
    // carry a status; nothing else of the tidy-up applies to it.
    if (type == CImportFile::kBreedPlan) {
        // Either mark is enough to keep an animal: a non-zero LSIDNo, -1 included, or a filled
        // LSDeleteInd.
        for (const auto& a : animals.NewEnum())
            if (a->LSIDNo == 0 && a->LSDeleteInd.isEmpty()) animals.Remove(a->Identifier);
        // This path sets the animal count alone; the other counts and the unmatched dictionary
        // stay as the caller passed them. Ear tags are normalised here because the early return
        // never reaches ReadLookups, which does it for the other files.
        lngAnimalsOut = animals.count();
        m_imp.NormaliseImportEarTags();
        return;
    }

    // The passes below go through the animals listed once; the collection
    // changes only where the exclusions take animals out.
    m_animals = animals.NewEnum();

    // Reference animals never take new events, calvings or recordings.
    for (const auto& a : m_animals) {
        // Only a reference animal that already has a positive number is stripped, and it loses
        // just the items numbered 0. Usages loaded from the data set bring their own UseID and
        // stay.
        if (a->LSDeleteInd != QLatin1String("R") || a->LSIDNo <= 0) continue;
        if (a->MilkRecordingsMade())
            removeWhere(*a->MilkRecordings()->Recordings(), [](const CRecording& r) { return r.MAID == 0; });
        if (a->UsagesMade()) removeWhere(*a->Usages()->Usages(), [](const CUsage& u) { return u.UseID == 0; });
        if (a->CalvingsMade()) removeWhere(*a->Calvings()->Usages(), [](const CUsage& u) { return u.UseID == 0; });
    }

    // This has to come before the exclusions: ClassifySexCodes turns the file's codes into the
    // data set's, and IsExcluded compares Sex with the wanted codes. Loads of recordings,
    // treatments or Johne's results alone skip it, so their animals keep the Sex they came with.
    if (FullImport()) ReadLookups(blnBirthRecordsIn);

    QualitySetUp();

    // Exclusions, counting the quality of the animals kept.
    QStringList excluded;
    // The identifiers are gathered first and removed after the loop. The two dates that IsExcluded
    // finds are passed on to QualityCountAnimal, so the movements need not be searched again for
    // them.
    for (const auto& a : m_animals) {
        vb::Date onFarm, offFarm;
        if (IsExcluded(*a, onFarm, offFarm))
            excluded << a->Identifier;
        else
            QualityCountAnimal(*a, onFarm, offFarm);
    }
    for (const QString& id : excluded) animals.Remove(id);
    // Listed again so that the passes below no longer meet the animals just taken out.
    if (!excluded.isEmpty()) m_animals = animals.NewEnum();

    // A partial load reports 0 animals to the writing steps, whereas QualityStarted is still given
    // the real number. The other totals start at 0 because the loop and the bulk tank add to them.
    const bool partial = !FullImport();
    lngAnimalsOut = partial ? 0 : animals.count();
    lngEventsOut = 0;
    lngRecordingsOut = 0;
    lngJohnesOut = 0;
    m_imp.m_dtmLastRecordingDate = vb::Date();
    if (m_imp.QualityStarted) m_imp.QualityStarted(animals.count());

    long done = 0;
    for (const auto& a : m_animals) {
        // These members hold the working values of a single animal and are cleared so that nothing
        // from the previous one carries over.
        m_dtmActivity = vb::Date();
        m_dtmFertility = vb::Date();
        m_placeholderMoves.clear();

        PedigreeNumbers(*a);
        CountAnimalEvents(*a, lngEventsOut, lngRecordingsOut, lngJohnesOut);

        if (m_imp.m_blnJohnesLoad && a->JohnesResultsMade())
            a->JohnesResults()->JohnesTests()->ForEachItem([this](const CJohnes& t) {
                if (t.TestDate > m_imp.m_dtmLastJohnesDate) m_imp.m_dtmLastJohnesDate = t.TestDate;
            });
        // The latest recording date is gathered only for a recordings load that leaves out
        // previous lactations; in other runs it stays the empty date set above.
        if (m_imp.m_blnRecordingsLoad && !m_imp.m_blnLoadPreviousLactations && a->MilkRecordingsMade())
            a->MilkRecordings()->Recordings()->ForEachItem([this](const CRecording& r) {
                if (r.RecordingDate > m_imp.m_dtmLastRecordingDate) m_imp.m_dtmLastRecordingDate = r.RecordingDate;
            });

        // In a usage file only the animals numbered -1 get their identity and group settled here;
        // the others pass by unchanged.
        if (!partial && (type != CImportFile::kUsageCsv || a->LSIDNo == -1)) IdentityAndGroup(*a);

        // Recordings and Johne's loads skip the event steps altogether, while a treatments load
        // takes semen items and usages but no calvings.
        if (!m_imp.m_blnRecordingsLoad && !m_imp.m_blnJohnesLoad) {
            SemenItems(dicSemenItems);
            Usages(*a);
            if (!m_imp.m_blnTreatmentsLoad) CalvingsAndPlaceholders(*a);
        }
        SelectForCulling(*a);
        QualityProgress(++done, lngAnimalsOut);
    }

    // Bulk tank entries are held apart from the imported animals, so the exclusions do not touch
    // them. They add recordings and Johne's tests to the totals, but no events.
    for (const auto& a : m_imp.m_BulkTank->Animals()->NewEnum()) {
        lngJohnesOut += JohnesCount(*a);
        lngRecordingsOut += RecordingCount(*a);
    }

    // Made even when matching is off, so that after this point the caller has an empty dictionary
    // and not a null one.
    dicUnmatchedOut = std::make_shared<vb::Dictionary>();
    if (m_imp.m_blnAdvancedAnimalMatching) MatchAnimals(dicUnmatchedOut);
    if (type == CImportFile::kUsageCsv && blnBirthRecordsIn) BirthRecords();

    QualityReport(animals.count(), 100.0f, true);
}

void ImportTidyUp::CountAnimalEvents(CLivestock& animal, long& lngEvents, long& lngRecordings, long& lngJohnes)
{
    if (!m_imp.m_blnRecordingsLoad && !m_imp.m_blnJohnesLoad) {
        try {
            const long calvings = CalvingCount(animal);
            // Calvings that the lactation number implies but the file does not list are counted
            // too: LactNo 4 with 1 calving gives 3 missing, so 4 in all. LactNo 1 with 3 calvings
            // gives -2, which is raised to 0, so the 3 held are counted. Reference animals count
            // only what they hold.
            long missing = animal.LSDeleteInd == QLatin1String("R") ? 0 : animal.LactNo - calvings;
            if (missing < 0) missing = 0;
            lngEvents += UsageCount(animal) + calvings + missing;
        } catch (const vb::Error&) {
            // An animal whose events cannot be counted leaves the total as it was.
        }
    }
    // Outside the try block, so an animal whose events could not be counted still adds its
    // recordings and tests.
    lngRecordings += RecordingCount(animal);
    lngJohnes += JohnesCount(animal);
}

// Returns the latest date of each direction through the parameters as well as the verdict; a date
// with serial 0 means there was no such move. Both are set before the first return, since the
// caller uses them for the animals it keeps.
bool ImportTidyUp::IsExcluded(CLivestock& animal, vb::Date& dtmOnFarm, vb::Date& dtmOffFarm) const
{
    dtmOnFarm = vb::Date();
    dtmOffFarm = vb::Date();
    if (animal.Movements()) {
        animal.Movements()->Movements()->ForEachItem([&](const CMovement& m) {
            if (m.MoveType == QLatin1String("B") || m.MoveType == QLatin1String("P")) {
                if (m.MoveDate > dtmOnFarm) dtmOnFarm = m.MoveDate;
            } else if (m.MoveType == QLatin1String("Y") || m.MoveType == QLatin1String("Z")) {
                if (m.MoveDate > dtmOffFarm) dtmOffFarm = m.MoveDate;
            }
        });
    }
    const vb::Date offTo = m_imp.m_dtmExcludeOffFarmTo;
    // With m_blnExcludeDeadSold an off-farm move excludes whatever the on-farm date. The cut-off
    // date also asks that the animal has not come back: off on 10 May with a cut-off of 31 May
    // excludes, but a later on-farm move on 20 May keeps it. Moves on the same day count as off.
    if (dtmOffFarm.serial != 0) {
        if (m_imp.m_blnExcludeDeadSold) return true;
        if (offTo.serial != 0 && dtmOffFarm >= dtmOnFarm && dtmOffFarm <= offTo) return true;
    }
    // An animal born on the limit date itself is kept; only later births are excluded.
    if (m_imp.m_dtmExcludeDOBFrom.serial != 0 && animal.DOB > m_imp.m_dtmExcludeDOBFrom) return true;
    const QString& only = m_imp.m_strIncludeSexOnly;
    // The wanted codes stand together in one string, so "FH" keeps an animal of sex "F" and
    // excludes one of sex "B". An animal without a sex code is kept.
    if (!only.isEmpty() && !animal.Sex.isEmpty() && !only.contains(animal.Sex)) return true;
    return false;
}

// Fills the name-to-number tables. Keys are upper case, so a look-up must raise its text to upper
// case too, and where a name occurs twice the first row wins. Operators are read on each call, the
// other tables only when ReadsNamedLookups allows.
void ImportTidyUp::ReadLookups(bool blnBirthRecordsIn)
{
    PublicFunctions& pf = *xavora::pf;
    jet::Database& db = *xavora::g_dbDataSet;
    const bool named = ReadsNamedLookups(blnBirthRecordsIn);

    if (named) {
        m_lngEnterpriseNAID = vb::NzLng(pf.GetSTField(m_imp.m_strEnterprise, QStringLiteral("STNAID")));
        m_lngNotRecordedNAID = pf.GetNOTRECORDEDNAID(true);
        ReadGroupsOf(m_imp.m_strEnterprise, m_imp.m_strEnterprise, true);
        jet::RecordsetPtr rs =
            db.OpenRecordset(QStringLiteral("SELECT STType from StockTypes WHERE STType Like 'Z*'"), jet::dbOpenSnapshot);
        // The types are collected and their recordset closed before ReadGroupsOf opens a recordset
        // for each of them.
        QStringList types;
        for (; !rs->EOF_(); rs->MoveNext()) types << tidyUpText(rs->Fields(QStringLiteral("STType")).Value());
        rs->Close();
        for (const QString& t : types) ReadGroupsOf(t, t, false);

        // Opened as a dynaset in a member and not closed here, unlike the snapshot above; after
        // the loop it stands at its end, so a later reader has to position it first.
        m_rsUnits = db.OpenRecordset(QStringLiteral("SELECT * FROM UoM"), jet::dbOpenDynaset);
        for (; !m_rsUnits->EOF_(); m_rsUnits->MoveNext()) {
            const QString key = tidyUpText(m_rsUnits->Fields(QStringLiteral("UoMCode")).Value()).toUpper();
            if (!m_units.contains(key)) m_units.insert(key, vb::NzLng(m_rsUnits->Fields(QStringLiteral("UoMNo")).Value()));
        }
    }

    jet::RecordsetPtr ops = Data_Handling::GetOperatorsRS(QStringLiteral("NAID"));
    // The first row gives the main operator, with the home number standing in when there are no
    // operators. It must be read before the loop below moves off that row.
    m_lngMainOperator = ops->EOF_() ? xavora::g->g_lngHomeNAID : vb::NzLng(ops->Fields(QStringLiteral("NAID")).Value());
    for (; !ops->EOF_(); ops->MoveNext()) {
        const QString key = tidyUpText(ops->Fields(QStringLiteral("NABusName")).Value()).toUpper();
        if (!m_operators.contains(key)) m_operators.insert(key, vb::NzLng(ops->Fields(QStringLiteral("NAID")).Value()));
    }
    ops->Close();

    // A run without named look-ups ends here, so neither its ear tags nor its sex codes are
    // changed by this method.
    if (!named) return;
    jet::RecordsetPtr rs;
    pf.LoadCustomers(rs, QStringLiteral("B"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString key = tidyUpText(rs->Fields(QStringLiteral("NABusName")).Value()).toUpper();
        if (!m_businesses.contains(key)) m_businesses.insert(key, vb::NzLng(rs->Fields(QStringLiteral("NAID")).Value()));
    }
    rs->Close();

    m_imp.NormaliseImportEarTags();
    const int type = m_imp.m_intImportType;
    // Files of these four types keep their sex codes as read.
    if (type != CImportFile::kInterherd && type != CImportFile::kUsageCsv && type != CImportFile::kICBF &&
        type != CImportFile::kGenericAnimal)
        ClassifySexCodes();
}

// Keys join the prefix and the description in upper case: prefix "za" and description "Dry" give
// "ZADRY". The first group flagged as default is also entered as "ZADEFAULT", unless a group
// described as "Default" has already taken that key.
void ImportTidyUp::ReadGroupsOf(const QString& strType, const QString& strKeyPrefix, bool blnUpdatable)
{
    jet::RecordsetPtr rs;
    QString type = strType;
    xavora::pf->LoadLSGroups(rs, type, false, blnUpdatable);
    const QString prefix = strKeyPrefix.toUpper();
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t no = vb::NzLng(rs->Fields(QStringLiteral("SLGNo")).Value());
        const QString key = prefix + tidyUpText(rs->Fields(QStringLiteral("SLGDesc")).Value()).toUpper();
        if (!m_groups.contains(key)) m_groups.insert(key, no);
        const QString defaultKey = prefix + QStringLiteral("DEFAULT");
        if (vb::CBool(rs->Fields(QStringLiteral("SLGDFalt")).Value()) && !m_groups.contains(defaultKey))
            m_groups.insert(defaultKey, no);
    }
    // The updatable recordset stays open in m_rsGroups, and a second updatable call would replace
    // it. The others are closed once read.
    if (blnUpdatable)
        m_rsGroups = rs;
    else
        rs->Close();
}

// Sex codes as the file writes them: a code seen on an animal with calvings,
// a lactation, milk recordings or female events is a female code, one seen
// with castration only a steer's, any other a sire's.  Each animal then takes
// the data set's code for its class.  A cow in milk has calved, so a parlour
// file's cows, which carry milk recordings only, are cows, not sires.
void ImportTidyUp::ClassifySexCodes()
{
    static const QStringList female = {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("P"),
                                       QStringLiteral("R"), QStringLiteral("U"), QStringLiteral("Z")};
    const auto& animals = m_animals;
    QStringList seen;
    auto calvedOrInLactation = [](const CLivestock& a) {
        return CalvingCount(a) > 0 || a.LactNo > 0 || RecordingCount(a) > 0;
    };
    for (const auto& a : animals) {
        if (!seen.contains(a->Sex)) seen << a->Sex;
        // The first animal that settles a code settles it for the whole file; later animals with
        // that code are not examined.
        if (m_sexClasses.contains(a->Sex)) continue;
        if (calvedOrInLactation(*a)) {
            m_sexClasses.insert(a->Sex, QStringLiteral("F"));
            continue;
        }
        // An animal that proves nothing leaves its code open for a later one to settle.
        if (!a->UsagesMade()) continue;
        // The first event that tells the class decides it.
        QString told;
        a->Usages()->Usages()->ForEachItem([&told](const CUsage& u) {
            // A null text means undecided, so events after the deciding one are ignored: "C"
            // followed by "H" gives "MS", "H" followed by "C" gives "F".
            if (!told.isNull()) return;
            if (female.contains(u.DSIdentifier) || u.UseDSIDType == QLatin1String("ZI"))
                told = QStringLiteral("F");
            else if (u.DSIdentifier == QLatin1String("C"))
                told = QStringLiteral("MS");
        });
        if (!told.isNull()) m_sexClasses.insert(a->Sex, told);
    }
    // Codes become male only after the whole list has been seen; doing this inside the loop would
    // shut out evidence from later animals.
    for (const QString& code : seen)
        if (!m_sexClasses.contains(code)) m_sexClasses.insert(code, QStringLiteral("M"));

    // The data set's codes of each kind letter, asked once a letter (and
    // raised, for a letter it does not know, where they were first wanted).
    struct KindSexes {
        QString letter;
        std::optional<QString> dam, lact0, sire, steer;
    };
    std::vector<KindSexes> kinds;
    const auto kindOf = [&kinds](const CLivestock& a) -> KindSexes& {
        const QStringView letter = QStringView(a.LSIDType).left(1);
        for (KindSexes& k : kinds)
            if (k.letter == letter) return k;
        // Adding an entry can move the earlier ones in memory, so a returned reference holds only
        // until the next call; the loop below takes a new one for each animal.
        kinds.push_back(KindSexes{letter.toString(), {}, {}, {}, {}});
        return kinds.back();
    };
    const auto asked = [](std::optional<QString>& code, auto ask) -> const QString& {
        // The optional tells a code not yet asked for from an empty answer, so an empty answer is
        // kept and not asked for again.
        if (!code) code = ask();
        return *code;
    };
    PublicFunctions& pf = *xavora::pf;
    for (const auto& a : animals) {
        // The class is looked up by the file's code, so this must happen before Sex is
        // overwritten. For the same reason the classes are settled in a separate pass beforehand.
        const auto kind = m_sexClasses.constFind(a->Sex);
        KindSexes& k = kindOf(*a);
        if (kind != m_sexClasses.cend() && kind.value() == QLatin1String("F")) {
            // Animals sharing a female code can part here: one with LactNo 3 takes the dam code,
            // one without calvings, lactation or recordings the lact0 code.
            a->Sex = calvedOrInLactation(*a) ? asked(k.dam, [&] { return pf.GetDamSex(k.letter); })
                                             : asked(k.lact0, [&] { return pf.GetLact0Sex(k.letter); });
        } else {
            a->Sex = asked(k.sire, [&] { return pf.GetSireSex(k.letter); });
            // Class "MS" is not enough by itself: the animal needs a castration event of its own,
            // or it keeps the sire code just given. If the data set has no steer code, "U" is
            // used.
            if (kind != m_sexClasses.cend() && kind.value() == QLatin1String("MS") && a->UsagesMade()) {
                bool castrated = false;
                a->Usages()->Usages()->ForEachItem(
                    [&castrated](const CUsage& u) { castrated = castrated || u.DSIdentifier == QLatin1String("C"); });
                if (castrated) {
                    const QString& steer = asked(k.steer, [&] { return pf.GetSteerSex(k.letter, true); });
                    a->Sex = steer.isEmpty() ? QStringLiteral("U") : steer;
                }
            }
        }
    }
}

// Looks the item up once for each text and remembers the answer. An item that is not in the list
// gives 0, which is remembered too.
std::int32_t ImportTidyUp::FixedItemNumber(const QString& strFixed) const
{
    const auto found = m_fixedItems.constFind(strFixed);
    if (found != m_fixedItems.cend()) return found.value();
    const auto item = m_list->Item(vb::Variant(strFixed));
    const std::int32_t no = item ? item->DSIDNo() : 0;
    m_fixedItems.insert(strFixed, no);
    return no;
}
