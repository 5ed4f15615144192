// Matching of imported animals that arrive without a usable ear tag to the
// data set's animals by milk-recording line number or management code.  Where
// several animals share the number, what the imported records show decides:
// the sex, when the animal was on the farm and whether it was in milk.  Also
// the birth records of a usage file: calvings already stored or repeated
// are dropped and each offspring is linked to its dam.
#include "app/imports/driver/ImportTidyUp.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CJohnesMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"
#include "platform/vb/Format.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace {

// One data-set animal that a key may stand for; its periods are read on
// first need and kept for later animals and passes.
struct Candidate {
    std::int32_t lsid = 0;
    QString sex;
    bool female = false;
    // Decides between candidates that pass the filters: the earliest date of birth wins.
    vb::Date dob;
    // Kept so that the winner can be found again in the existing animals when its stored usages
    // are compared.
    QString identifier;
    // Without a value until the periods are read; an empty list means they were read and there
    // were none. The candidate is held by shared pointer, so a read made under its line number
    // also serves its management code.
    std::optional<CImportFile::Periods> onFarm;
    std::optional<CImportFile::Periods> lactations;
};
using CandidatePtr = std::shared_ptr<Candidate>;

// What the records of an imported animal not yet stored show.
struct Evidence {
    // Window over the unsaved records of every kind; both stay at serial 0 when there are none,
    // and the on-farm test then rejects every candidate.
    vb::Date first, last;
    QString sex;                 // "F", "M" or empty
    bool lactating = false;
    // Only meaningful when lactating is true. Calvings and tests widen the general window but not
    // this one.
    vb::Date lactFrom, lactTo;
};

// Stretches the window to take in d. The flag is needed because an unset date would otherwise
// count as the earliest; the first date therefore sets both ends. Each window needs a flag of its
// own.
void widen(vb::Date& from, vb::Date& to, bool& any, vb::Date d)
{
    if (!any || d < from) from = d;
    if (!any || d > to) to = d;
    any = true;
}

// Reads one text out of the rule array for an event: part 1 is used as the sex it implies, part 2
// is compared with "L" for an event in milk. No rules, no entry for the event, an entry that is no
// array or one too short all give an empty string, so such an event proves nothing.
QString ruleText(const vb::DictionaryPtr& rules, std::int32_t dsid, int part)
{
    if (!rules) return {};
    const vb::Variant* rule = rules->Find(vb::Variant(dsid));
    if (!rule || !rule->IsArray()) return {};
    const auto& a = rule->ArrayRef();
    return static_cast<std::size_t>(part) < a.size() ? vb::NzStr(a[static_cast<std::size_t>(part)]).trimmed() : QString();
}

// Only records with an id of 0 count, as those already stored say nothing new about the imported
// animal. A milk recording, calving or Johne's test settles the sex as female whatever the usages
// say; otherwise the first usage whose rule names a sex decides.
Evidence gatherEvidence(const CLivestock& animal, const vb::DictionaryPtr& rules)
{
    Evidence e;
    bool any = false, lact = false;
    bool femaleRecord = false;
    if (animal.MilkRecordings())
        for (const auto& r : animal.MilkRecordings()->Recordings()->NewEnum()) {
            if (r->MAID != 0) continue;
            widen(e.first, e.last, any, r->RecordingDate);
            // A milk recording is proof of being in milk, so it feeds both windows.
            widen(e.lactFrom, e.lactTo, lact, r->RecordingDate);
            femaleRecord = true;
        }
    if (animal.Calvings())
        for (const auto& c : animal.Calvings()->Usages()->NewEnum()) {
            if (c->UseID != 0) continue;
            widen(e.first, e.last, any, c->UseDate);
            femaleRecord = true;
        }
    if (animal.JohnesResults())
        for (const auto& t : animal.JohnesResults()->JohnesTests()->NewEnum()) {
            if (t->JAID != 0) continue;
            widen(e.first, e.last, any, t->TestDate);
            femaleRecord = true;
        }
    QString usageSex;
    if (animal.Usages())
        for (const auto& u : animal.Usages()->Usages()->NewEnum()) {
            if (u->UseID != 0) continue;
            widen(e.first, e.last, any, u->UseDate);
            const QString sex = ruleText(rules, u->UseDSID, 1);
            if (usageSex.isEmpty() && !sex.isEmpty()) usageSex = sex;
            // Among usages, only events marked "L" extend the window in milk; the rest still count
            // towards the general one above.
            if (ruleText(rules, u->UseDSID, 2) == QLatin1String("L")) widen(e.lactFrom, e.lactTo, lact, u->UseDate);
        }
    e.sex = femaleRecord ? QStringLiteral("F") : usageSex;
    e.lactating = lact;
    return e;
}

bool isUnsaved(const CUsage& u) { return u.UseID == 0; }

} // namespace

// Pads to six digits and keeps the last six: "42" and "0042" both give "000042", while "1234567"
// gives "234567". The prefix keeps line numbers and management codes apart in the one table.
// Filing and lookup must both go through here or nothing will match.
QString ImportTidyUp::MatchingKey(const QString& strPrefix, const QString& strCode)
{
    return strPrefix + (QStringLiteral("000000") + strCode.trimmed()).right(6);
}

// Files the existing animals under their keys, then runs the imported ones through several passes,
// from strict to relaxed. A match is recorded by setting LSIDNo, which takes the animal out of
// later passes. The caller supplies the dictionary for rejected entries; it is not created here.
void ImportTidyUp::MatchAnimals(vb::DictionaryPtr& dicUnmatchedOut)
{
    PublicFunctions& pf = *xavora::pf;
    const int type = m_imp.m_intImportType;
    const bool parlourLinks = m_imp.m_blnParlourLinksLoad;
    const auto imported = m_imp.m_ImportedAnimals->Animals()->NewEnum();
    auto hasRecordings = [](const CLivestock& a) {
        return a.MilkRecordings() && a.MilkRecordings()->Recordings()->count() > 0;
    };

    // Data-set animals already linked to imported animals with recordings.
    QSet<std::int32_t> taken;
    if (m_imp.m_blnRecordingsLoad || parlourLinks)
        for (const auto& a : imported)
            if (a->LSIDNo > 0 && hasRecordings(*a)) taken.insert(a->LSIDNo);

    jet::RecordsetPtr rs =
        xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT MROLNo FROM MROLineNos"), jet::dbOpenSnapshot);
    // Only whether the table has a row matters: without one, line numbers are neither filed nor
    // tried.
    const bool lineNumbers = !rs->EOF_();
    rs->Close();

    // Candidates under each key, in the order the existing animals come.
    QHash<QString, QList<CandidatePtr>> table;
    // An animal is held once per key. Order of arrival is kept, as it settles ties on date of
    // birth later.
    auto file = [&](const QString& key, const CandidatePtr& c) {
        auto& list = table[key];
        for (const auto& held : list)
            if (held->lsid == c->lsid) return;
        list.append(c);
    };
    for (const auto& a : m_imp.m_ExistingAnimals->Animals()->NewEnum()) {
        const QString mgt = a->MgtCode.trimmed();
        const QString mro = a->MROID.trimmed();
        // With neither code there is no key to file under. Animals already linked to recordings
        // are left out, so no second imported animal can claim them.
        if ((mgt.isEmpty() && mro.isEmpty()) || taken.contains(a->LSIDNo)) continue;
        auto c = std::make_shared<Candidate>();
        c->lsid = a->LSIDNo;
        c->sex = a->Sex;
        c->female = pf.IsAniSexFemale(m_imp.m_strEnterprise, a->Sex);
        c->dob = a->DOB;
        c->identifier = a->Identifier;
        if (lineNumbers && !mro.isEmpty()) file(MatchingKey(QStringLiteral("MRO"), mro), c);
        if (!mgt.isEmpty()) file(MatchingKey(QStringLiteral("MGT"), mgt), c);
    }
    vb::DictionaryPtr rules;
    Vorlen::LoadEventSexRules(m_imp.m_strEnterprise, rules);

    // Data-set animals used up by this parlour load. For the parlour types a winner found here is
    // refused, and each new match is added, so one animal is not linked twice.
    QSet<std::int32_t> parlour;
    if (type == CImportFile::kWestfalia && parlourLinks)
        for (const auto& a : imported)
            if (a->LSIDNo > 0 && hasRecordings(*a)) parlour.insert(a->LSIDNo);
    const bool parlourType =
        parlourLinks && (type == CImportFile::kATL || type == CImportFile::kDairymaster || type == CImportFile::kWestfalia);

    // lineNumber selects the code and key prefix to compare; relaxed lets an animal count as on
    // the farm from its date of birth.
    struct Pass {
        bool lineNumber;
        bool relaxed;
    };
    QList<Pass> passes;
    // Both strict passes come before any relaxed one, so a management code that fits the stored
    // periods beats a line number that fits only from birth. Within each pair the line number goes
    // first.
    if (lineNumbers) passes = {{true, false}, {false, false}, {true, true}, {false, true}};
    else passes = {{false, false}, {false, true}};

    if (!m_imp.m_dicRejectedLines) m_imp.m_dicRejectedLines = std::make_shared<vb::Dictionary>();
    // Numbers the rejected test results from 1 in each call and is part of their key, so two equal
    // results do not collide.
    long rejectedLine = 0;
    auto entryText = [&](const CLivestock& a, const CUsage& u, const char* what) {
        // The item is found by its number alone: the fixed codes "1" and "2"
        // are also keys of the list and would name another item.
        QString desc;
        if (u.UseDSID > 0)
            for (const auto& [key, item] : *m_list)
                if (item->DSIDNo() == u.UseDSID) {
                    desc = item->DSDesc();
                    break;
                }
        // Gives, for example, "42,05/03/2021,Service,DUPLICATE"; the description stays empty when
        // the usage has no positive event number or the list does not hold it.
        return a.MgtCode + QLatin1Char(',') + vb::Format(vb::Variant(u.UseDate), QStringLiteral("dd/mm/yyyy")) +
               QLatin1Char(',') + desc + QLatin1String(what);
    };
    // Entries of one animal are joined with "|" under its Identifier. The first report for an
    // Identifier stands; a later one is not merged into it.
    auto report = [&](const CLivestock& a, const QStringList& entries) {
        if (entries.isEmpty()) return;
        const vb::Variant key(a.Identifier);
        if (!dicUnmatchedOut->Exists(key)) dicUnmatchedOut->Add(key, vb::Variant(entries.join(QLatin1Char('|'))));
    };

    for (int p = 0; p < passes.size(); ++p) {
        const Pass pass = passes[p];
        const bool lastPass = p == passes.size() - 1;
        for (const auto& animal : imported) {
            // Skips animals matched in an earlier pass and also those marked with a negative
            // number.
            if (animal->LSIDNo != 0) continue;
            const QString code = (pass.lineNumber ? animal->MROID : animal->MgtCode).trimmed();
            if (code.isEmpty()) continue;

            // The list is a copy, so the filters below thin it for this animal only; the
            // candidates themselves are shared, and periods read here remain available to the next
            // animal.
            QList<CandidatePtr> left = table.value(MatchingKey(pass.lineNumber ? QStringLiteral("MRO") : QStringLiteral("MGT"), code));
            const bool hadCandidates = !left.isEmpty();
            if (!left.isEmpty()) {
                const Evidence e = gatherEvidence(*animal, rules);
                // Sex.
                if (e.sex == QLatin1String("F"))
                    left.erase(std::remove_if(left.begin(), left.end(), [](const CandidatePtr& c) { return !c->female; }), left.end());
                else if (e.sex == QLatin1String("M"))
                    left.erase(std::remove_if(left.begin(), left.end(), [](const CandidatePtr& c) { return c->female; }), left.end());
                // On the farm at the first imported record.
                left.erase(std::remove_if(left.begin(), left.end(),
                                          [&](const CandidatePtr& c) {
                                              // With no unsaved record there is no date to test,
                                              // so no candidate can be confirmed by its number
                                              // alone.
                                              if (e.first.serial == 0) return true;
                                              if (!c->onFarm) {
                                                  c->onFarm.emplace();
                                                  m_imp.GetOnFarmPeriods(*c->onFarm, c->lsid);
                                              }
                                              // Copied because the relaxed pass overwrites the
                                              // first start; the cached periods must stay as read.
                                              CImportFile::Periods periods = *c->onFarm;
                                              // The first period is taken to begin at birth, or an
                                              // open one is added if there is none. Born 1 March
                                              // 2018, on the farm from 1 June 2020 and first
                                              // recorded 10 May 2019: rejected by the strict pass,
                                              // accepted here. The end of the period still
                                              // applies.
                                              if (pass.relaxed) {
                                                  if (periods.empty()) periods.push_back({});
                                                  const vb::Variant dob = pf.GetLSField(c->lsid, QStringLiteral("LSDOB"));
                                                  periods.front().first =
                                                      dob.IsNull() || dob.IsEmpty() ? vb::Date() : vb::DateOnly(vb::CDate(dob));
                                              }
                                              for (const auto& [start, end] : periods) {
                                                  // A start of serial 0 ends the usable periods, so in
                                                  // a relaxed pass an animal without a date of birth
                                                  // is rejected. An end of serial 0 means still on the
                                                  // farm; both limits are inclusive.
                                                  if (start.serial == 0) break;
                                                  if (start <= e.first && (end >= e.first || end.serial == 0)) return false;
                                              }
                                              return true;
                                          }),
                           left.end());
                // In milk through the recorded window.
                if (e.lactating || type == CImportFile::kResults) {
                    left.erase(std::remove_if(left.begin(), left.end(),
                                              [&](const CandidatePtr& c) {
                                                  if (!c->lactations) {
                                                      c->lactations.emplace();
                                                      m_imp.GetLactationPeriods(*c->lactations, c->lsid);
                                                  }
                                                  const auto& lact = *c->lactations;
                                                  // An animal with no dated calving cannot have been
                                                  // in milk.
                                                  if (lact.empty() || lact.front().first.serial == 0) return true;
                                                  const vb::Date firstCalving = lact.front().first;
                                                  // For results it is enough that the first calving is
                                                  // not after the last record; the end of lactation is
                                                  // not looked at.
                                                  if (type == CImportFile::kResults) return firstCalving > e.last;
                                                  // Finds the last lactation with a start date; only
                                                  // the two outer limits are tested, not dry spells
                                                  // between them. First calving 1 February 2020, last
                                                  // lactation ended 30 November 2021, window 5 March
                                                  // 2020 to 10 January 2022: rejected, because the
                                                  // milk ended before the window did.
                                                  auto lastUsed = lact.front();
                                                  for (const auto& l : lact)
                                                      if (l.first.serial != 0) lastUsed = l;
                                                  if (firstCalving > e.lactFrom) return true;
                                                  return lastUsed.second.serial > 0 && lastUsed.second < e.lactTo;
                                              }),
                               left.end());
                }
            }

            CandidatePtr winner;
            // Results are never given to the oldest of several candidates; they stay unmatched and
            // are reported as ambiguous.
            const bool multiple = type == CImportFile::kResults && left.size() > 1;
            if (!left.isEmpty() && !multiple) {
                winner = left.front();
                // The strict comparison leaves the earlier filed animal in place when dates of
                // birth are equal.
                for (const auto& c : left)
                    if (c->dob < winner->dob) winner = c;
            }

            QStringList entries;
            // When the winner is already used up, no runner-up is tried in this pass; the animal
            // stays unlinked and goes on to the next one.
            if (winner && !(parlourType && parlour.contains(winner->lsid))) {
                animal->LSIDNo = winner->lsid;
                if (animal->LSIDType.isEmpty())
                    animal->LSIDType = vb::NzStr(pf.GetLSField(winner->lsid, QStringLiteral("LSIDType")));
                // These types take ear tag and name from the data set, replacing what was
                // imported. The set differs from parlourType: Lely is in it, Westfalia is not.
                if (parlourLinks && (type == CImportFile::kATL || type == CImportFile::kDairymaster ||
                                     type == CImportFile::kLely)) {
                    animal->EarTag = vb::NzStr(pf.GetLSField(winner->lsid, QStringLiteral("LSEarTag")));
                    animal->PedName = vb::NzStr(pf.GetLSField(winner->lsid, QStringLiteral("LSName")));
                }
                if (parlourType) parlour.insert(winner->lsid);
                if (type == CImportFile::kUsageCsv && animal->Usages()) {
                    const auto existing = m_imp.m_ExistingAnimals->Animals()->Item(winner->identifier);
                    if (existing) {
                        // Looks in both stored lists, as a matching entry may sit among the usages
                        // or the calvings.
                        auto held = [&](const QString& key) {
                            return (existing->Usages() && existing->Usages()->Usages()->Exists(vb::Variant(key))) ||
                                   (existing->Calvings() && existing->Calvings()->Usages()->Exists(vb::Variant(key)));
                        };
                        CUsages& usages = *animal->Usages()->Usages();
                        const auto all = usages.NewEnum();
                        QStringList duplicates;
                        // Runs backwards because Remove takes a 1-based position: taking out 5
                        // before 2 leaves 2 where it was. The text is built before the removal,
                        // and prepending puts the report back into list order.
                        for (long i = static_cast<long>(all.size()); i >= 1; --i) {
                            const CUsage& u = *all[static_cast<std::size_t>(i - 1)];
                            if (!held(u.UsageKey())) continue;
                            duplicates.prepend(entryText(*animal, u, ",DUPLICATE"));
                            usages.Remove(vb::Variant(static_cast<std::int32_t>(i)));
                        }
                        entries << duplicates;
                    }
                }
            } else if (lastPass) {
                if (type == CImportFile::kUsageCsv && animal->Usages()) {
                    for (const auto& u : animal->Usages()->Usages()->NewEnum())
                        if (isUnsaved(*u)) entries << entryText(*animal, *u, ",UNMATCHED");
                } else if (type == CImportFile::kResults && animal->JohnesResults()) {
                    // Separates two or more survivors of the filters from none at all; the latter
                    // covers both an unknown number and candidates that were all ruled out.
                    const bool several = hadCandidates && left.size() >= 2;
                    for (const auto& t : animal->JohnesResults()->JohnesTests()->NewEnum()) {
                        ++rejectedLine;
                        const QString key = QString::number(rejectedLine) +
                                            (several ? QStringLiteral("|M|L|") : QStringLiteral("|N|L|")) +
                                            animal->MgtCode + QLatin1Char(',') + animal->EarTag + QStringLiteral("|UML") +
                                            vb::Format(vb::Variant(t->TestDate), QStringLiteral("ddmmyyyy"));
                        const QString value = (several ? QStringLiteral("Results with Multiple Matches||")
                                                       : QStringLiteral("Unable to match Line Number||")) +
                                              vb::Variant(t->Value).ToString() + QLatin1Char('|') +
                                              vb::Variant(static_cast<std::int32_t>(t->Result)).ToString();
                        if (!m_imp.m_dicRejectedLines->Exists(vb::Variant(key)))
                            m_imp.m_dicRejectedLines->Add(vb::Variant(key), vb::Variant(value));
                    }
                }
            }
            report(*animal, entries);
        }
    }
}

// Relies on dams having been matched already, as only a positive LSIDNo marks one. The first loop
// must finish before the second starts: it collects the dam and day of each calving, which the
// second looks up by the offspring's dam and date of birth.
void ImportTidyUp::BirthRecords()
{
    PublicFunctions& pf = *xavora::pf;
    CAnimals& animals = *m_imp.m_ImportedAnimals->Animals();
    const auto all = animals.NewEnum();

    // Calvings of matched dams: one per dam and day, none already stored.
    QHash<QString, std::int32_t> calvings;
    for (const auto& a : all) {
        if (a->LSIDNo <= 0) continue;
        // Trimmed and upper-cased like the dam's Identifier below, but not padded, so "42" and
        // "0042" are different dams here.
        const QString code = a->MgtCode.trimmed().toUpper();
        // Sifts one list against the calvings seen so far. The record of calvings is shared by
        // both lists and by all animals, so a calving held as a usage and again as a calving is
        // kept once.
        auto sift = [&](CUsages& usages, bool birthsOnly) {
            const auto items = usages.NewEnum();
            QList<long> drop;
            for (long i = 1; i <= static_cast<long>(items.size()); ++i) {
                const CUsage& u = *items[static_cast<std::size_t>(i - 1)];
                if (!isUnsaved(u) || (birthsOnly && u.DSIdentifier != QLatin1String("B"))) continue;
                const QString key = code + QLatin1Char('|') + ulvanimals::DayNumber(u.UseDate);
                if (calvings.contains(key)) {
                    drop.prepend(i);
                    continue;
                }
                // Entered before the check for a stored record: the calving itself is then
                // dropped, but its offspring can still find the dam.
                calvings.insert(key, a->LSIDNo);
                if (pf.DoesCalvingRecordExist(a->LSIDNo, u.UseDate)) drop.prepend(i);
            }
            // Positions were prepended, so the highest goes first and the remaining ones stay
            // valid.
            for (const long i : drop) usages.Remove(vb::Variant(static_cast<std::int32_t>(i)));
        };
        // Usages go first, so of a calving held in both lists the usage is the one kept.
        if (a->Usages()) sift(*a->Usages()->Usages(), true);
        if (a->Calvings()) sift(*a->Calvings()->Usages(), false);
    }

    // Each offspring to its dam, or to a placeholder dam shared by twins.
    QHash<QString, QString> placeholders;
    for (const auto& a : all) {
        // Only animals marked -1 are treated as offspring here.
        if (a->LSIDNo != -1) continue;
        const auto dam = a->GeneticDam();
        const auto surrogate = a->SurrogateDam();
        // Both dams are written to below, so both must be present.
        if (!dam || !surrogate) continue;
        const QString key = dam->Identifier.trimmed().toUpper() + QLatin1Char('|') + ulvanimals::DayNumber(a->DOB);
        const auto found = calvings.constFind(key);
        if (found != calvings.cend()) {
            dam->LSIDNo = found.value();
            surrogate->LSIDNo = found.value();
            // The dam's breed only fills a gap; an imported breed is kept.
            if (a->Breed().isEmpty()) a->SetBreed(vb::NzStr(pf.GetLSField(found.value(), QStringLiteral("LSBreed"))));
        } else if (m_imp.m_blnExcludeCalvedNoDam) {
            // The animal loses its -1 mark and both dam references instead of getting a
            // placeholder.
            a->LSIDNo = 0;
            dam->Identifier.clear();
            surrogate->Identifier.clear();
        } else if (placeholders.contains(key)) {
            // A twin takes over the tag used for the first one, even if its own dam entry carried
            // another, so both point to one dam.
            dam->EarTag = placeholders.value(key);
            if (surrogate->EarTag.isEmpty()) surrogate->EarTag = dam->EarTag;
        } else {
            // A tag that came with the dam is used as it is; a number is drawn only when there is
            // none. Since the key includes the day, offspring of the same dam born on another day
            // get an entry of their own.
            if (dam->EarTag.isEmpty()) dam->EarTag = animals.GetNextInvalidNumber();
            if (surrogate->EarTag.isEmpty()) surrogate->EarTag = dam->EarTag;
            placeholders.insert(key, dam->EarTag);
        }
    }
}
