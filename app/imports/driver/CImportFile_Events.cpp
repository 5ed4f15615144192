// Turns the events and calvings read from an outside file into Usage rows:
// include filters, the stock item of each event (made when the data set
// lacks it), foster, embryo-implant and run-with-bull references, the dam
// after fostering, and a calving for every lactation no calving record gives.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/StoredEvents.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/records/Data_Handling.h"
#include "app/records/UsageBatch.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CUsages.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// One include option split into fixed item codes, item identifiers and
// stock types, each part followed by "," when not empty.
struct IncludeList {
    bool inUse = false;
    QString codes, identifiers, types;

    bool matches(const CUsage& u) const
    {
        if (types.contains(u.UseDSIDType.toUpper() + QLatin1Char(','))) return true;
        if (u.DSIdentifier.size() == 1 && codes.contains(u.DSIdentifier.toUpper() + QLatin1Char(','))) return true;
        return identifiers.contains(u.DSIdentifier.toUpper() + QLatin1Char(','));
    }
};

// Splits an include option at "|"; with fewer than three parts the option
// is cleared and not used.
IncludeList prepareIncludeList(QString& option)
{
    IncludeList list;
    if (option.isEmpty()) return list;
    const QStringList parts = option.split(QLatin1Char('|'));
    if (parts.size() < 3) {
        option.clear();
        return list;
    }
    const auto prepared = [](const QString& p) {
        const QString t = p.toUpper().trimmed();
        return t.isEmpty() ? t : t + QLatin1Char(',');
    };
    list.inUse = true;
    list.codes = prepared(parts[0]);
    list.identifiers = prepared(parts[1]);
    list.types = prepared(parts[2]);
    return list;
}

// The whole years from a date of birth up to a day: the most years that,
// added to the birth date, do not pass it; below 0 for a birth after it.
long yearsUpTo(vb::Date dob, vb::Date day)
{
    long years = long(vb::Year(day)) - long(vb::Year(dob));
    if (vb::DateAdd(QStringLiteral("yyyy"), double(years), dob) > day) --years;
    return years;
}

} // namespace

namespace {

// What one run of the event step keeps.
struct EventRun {
    bool singly = false;
    long fosterID = 0, implantID = 0, runWithBullID = 0;
    long defaultOperator = 0;
    jet::RecordsetPtr rsDeadstock;
    // The events' rows, written through one prepared insert.
    std::unique_ptr<Data_Handling::UsageInserter> usages;
    vb::DictionaryPtr placeholderNames = std::make_shared<vb::Dictionary>();
    long placeholderCount = 0;
    long step = 0;
    // The array each event is handed over in, made once: every event sets
    // the same positions (the writers change none but the sub-type, which
    // each event sets again).
    Data_Handling::UsageArray array = Data_Handling::NewUsageArray();
};

} // namespace

void CImportFile::logLactationBeyondAge(const CLivestock& animal, long lngMade, long lngNotMade) const
{
    PublicFunctions& pf = *xavora::pf;
    const QString name = !animal.EarTag.isEmpty() ? animal.EarTag : animal.MgtCode;
    const QString text = m_strImportCaption + QStringLiteral(" import: ") + name + QStringLiteral(", born ") +
                      vb::Format(vb::Variant(animal.DOB), QStringLiteral("dd/mm/yyyy")) +
                      QStringLiteral(", has lactation number ") + QString::number(animal.LactNo) +
                      QStringLiteral(", more than her age allows: ") + QString::number(lngMade) + QLatin1Char(' ') +
                      pf.DoPlural(std::int32_t(lngMade), QStringLiteral("calving"), true) +
                      (lngMade == 1 ? QStringLiteral(" was") : QStringLiteral(" were")) +
                      QStringLiteral(" added for it, ") + QString::number(lngNotMade) +
                      (lngNotMade == 1 ? QStringLiteral(" was") : QStringLiteral(" were")) + QStringLiteral(" not.");
    try {
        pf.WriteLogFile(OVL_ALWAYS_LOG, text);
    } catch (const vb::Error&) {
        // A log that cannot be written does not stop the import.
    }
}

void CImportFile::GiveStoredEventsTheirNumbers()
{
    if (!m_StoredEvents) return;
    importevents::StoredEvents& stored = *m_StoredEvents;
    const auto list = m_Deadstock->DeadstockList();
    // The item of an event as the data set numbers it; 0 for an item the
    // import has still to make (none of its events can be stored).
    const auto itemOf = [&list](const CUsage& u) -> std::int32_t {
        if (u.UseDSID > 0) return u.UseDSID;
        if (u.DSIdentifier.isEmpty() || !list->Exists(vb::Variant(u.DSIdentifier))) return 0;
        const auto item = list->Item(vb::Variant(u.DSIdentifier));
        return item ? item->DSIDNo() : 0;
    };
    const auto isSemen = [](const CUsage& u) {
        return u.UseDSIDType.compare(QLatin1String("ZI"), Qt::CaseInsensitive) == 0;
    };
    for (const auto& animal : m_ImportedAnimals->Animals()->NewEnum()) {
        if (animal->LSIDNo <= 0 || !stored.HasAnimal(animal->LSIDNo)) continue;
        std::vector<std::shared_ptr<CUsage>> all;
        if (animal->UsagesMade())
            for (const auto& u : animal->Usages()->Usages()->NewEnum()) all.push_back(u);
        if (animal->CalvingsMade())
            for (const auto& c : animal->Calvings()->Usages()->NewEnum()) all.push_back(c);
        // The same item on the same day first.  A service left over is the
        // cow's service stored on that day that no other service of the file
        // repeats, whichever bull the file names: a file may name a bull
        // otherwise than the data set does, or not at all.
        std::vector<std::shared_ptr<CUsage>> services;
        for (const auto& u : all) {
            if (u->UseID != 0) continue;
            const std::int32_t item = itemOf(*u);
            if (item > 0) u->UseID = stored.Take(animal->LSIDNo, item, u->UseDate);
            if (u->UseID == 0 && isSemen(*u)) services.push_back(u);
        }
        for (const auto& u : services) u->UseID = stored.TakeService(animal->LSIDNo, u->UseDate);
    }
}

void CImportFile::CreateImportEvents(vb::DictionaryPtr& dicSires, vb::DictionaryPtr& dicEarTags,
                                     const vb::DictionaryPtr& dicBreeds, long lngTotSteps,
                                     vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType, bool blnUsageFile)
{
    writeImportEvents(false, dicSires, dicEarTags, dicBreeds, lngTotSteps, dicSemenItems, strLSIDType, blnUsageFile);
}

void CImportFile::CreateImportEventsSingly(vb::DictionaryPtr& dicSires, vb::DictionaryPtr& dicEarTags,
                                           const vb::DictionaryPtr& dicBreeds, long lngTotSteps,
                                           vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType,
                                           bool blnUsageFile)
{
    writeImportEvents(true, dicSires, dicEarTags, dicBreeds, lngTotSteps, dicSemenItems, strLSIDType, blnUsageFile);
}

void CImportFile::writeImportEvents(bool blnSingly, vb::DictionaryPtr& dicSires, vb::DictionaryPtr& dicEarTags,
                                    const vb::DictionaryPtr& dicBreeds, long lngTotSteps,
                                    vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType, bool blnUsageFile)
{
    jet::Database& db = *xavora::g_dbDataSet;
    // The items' fixed codes, read once for all the events.
    const Data_Handling::UsageBatch itemCodes;
    // The events change no table's fields: whether the usage table has its
    // status fields is asked once, not for every event written.
    const animalrules::SteadyTables tables;
    EventRun run;
    run.singly = blnSingly;
    if (!blnSingly) {
        run.fosterID = xavora::pf->GetDSFixedNo(QStringLiteral("F"));
        run.implantID = xavora::pf->GetDSFixedNo(QStringLiteral("U"));
        // A data set holds one run-with item per species (bull and ram): the
        // enterprise's species picks the one.
        run.runWithBullID = xavora::pf->GetDSFixedNo(QStringLiteral("R"), strLSIDType.left(1));
    } else {
        run.implantID = xavora::pf->GetDSFixedNo(QStringLiteral("U"));
    }
    {
        auto ops = Data_Handling::GetOperatorsRS(QStringLiteral("NAID"));
        run.defaultOperator = (ops && !ops->EOF_()) ? vb::NzLng(ops->Fields(QStringLiteral("NAID")).Value())
                                                     : xavora::g->g_lngHomeNAID;
    }
    m_lngUsageFileProcessedLines = 0;
    if (!blnSingly) {
        run.usages = std::make_unique<Data_Handling::UsageInserter>();
        run.rsDeadstock = db.OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed, DSDesc, DSStkFlag, DSTradNom, DSCost, DSChkInterval, DSVetChkInterval,"
                           " STAssetNom, STCC  FROM Deadstock Left Join StockTypes ON Deadstock.DSIDType = StockTypes.STType"),
            jet::dbOpenSnapshot);
    }
    if (m_ShowProgress)
        m_ShowProgress->StartProgressDetail(QStringLiteral("Creating Events"), 0, lngTotSteps);
    else if (EventsStarted)
        EventsStarted(lngTotSteps);

    const IncludeList includeOnly = prepareIncludeList(m_strIncludeEventOnly);
    const IncludeList lastTwo = prepareIncludeList(m_strIncludeLastTwoLactationEventOnly);

    const auto list = m_Deadstock->DeadstockList();
    const auto countStep = [&] {
        ++run.step;
        if (m_ShowProgress) {
            m_ShowProgress->UpdateProgressDetail(run.step, QString());
            QCoreApplication::processEvents();
        } else if (EventsUpdated) {
            EventsUpdated(run.step, ProgressPercent(run.step, lngTotSteps));
        }
    };
    const auto makeItem = [&](std::shared_ptr<CDeadstock> item) {
        if (item->DSIDNo() == 0) {
            CreateImportDeadstockItem(item, dicSires, dicEarTags, dicBreeds, run.placeholderNames,
                                      run.placeholderCount, dicSemenItems, strLSIDType);
            if (!run.singly && run.rsDeadstock) run.rsDeadstock->Requery();
        }
        return long(item->DSIDNo());
    };
    // An animal named by number, or found among the imported or the
    // existing animals; 0 when not found.
    const auto resolveAnimal = [&](const QString& name) -> long {
        if (name.isEmpty()) return 0;
        double n = 0;
        if (vb::TryParseNumber(name, n)) return vb::CLng(vb::Variant(n));
        auto imported = m_ImportedAnimals->Animals();
        if (imported->Exists(name)) return imported->Item(name)->LSIDNo;
        auto existing = m_ExistingAnimals->Animals();
        if (existing->Exists(name)) return existing->Item(name)->LSIDNo;
        return 0;
    };
    const vb::Date semenCutOff = vb::DateAdd(QStringLiteral("m"), -9, xavora::g->g_dtmToday);
    const auto write = [&](const std::shared_ptr<CLivestock>& animal, const CUsage& u) {
        ++m_lngUsageFileProcessedLines;
        Data_Handling::UsageArray& a = run.array;
        a[1] = vb::Variant(u.UseDSIDType);
        a[2] = vb::Variant(u.UseDSID);
        a[3] = vb::Variant(animal->LSIDType);
        a[4] = vb::Variant(animal->LSIDNo);
        a[5] = vb::Variant(u.UseType);
        a[6] = vb::Variant(u.UseSubType);
        a[7] = vb::Variant(u.UseDate);
        a[9] = vb::Variant(u.UseQtyPerDay);
        a[10] = vb::Variant(u.UseDays);
        a[11] = vb::Variant(run.singly ? u.UseDesc : u.UseDesc.left(30));
        a[12] = vb::Variant(u.UseValue);
        a[13] = vb::Variant(u.UseNAID != 0 ? long(u.UseNAID) : run.defaultOperator);
        a[14] = vb::Variant(u.UseBatchNo);
        a[21] = vb::Variant(u.UseDSLoc);
        a[22] = vb::Variant(u.UseLSSize);
        a[26] = vb::Variant(u.UseAddInfo1);
        a[33] = vb::Variant(u.UseQuarterFL);
        a[34] = vb::Variant(u.UseQuarterFR);
        a[35] = vb::Variant(u.UseQuarterBL);
        a[36] = vb::Variant(u.UseQuarterBR);
        // Each event is written straight into the import's one transaction,
        // which any error undoes whole.
        if (run.singly)
            Data_Handling::CreateSimpleUsageRecord(a, nullptr, false, false, false, nullptr, false, nullptr, false, true);
        else
            run.usages->Add(a, true, false);
        if (u.UseDSIDType.compare(QLatin1String("ZI"), Qt::CaseInsensitive) == 0) {
            const vb::Variant key(u.UseDSID);
            const bool inUse = u.UseDate >= semenCutOff;
            const vb::Variant* known = m_dicSemenItems->Find(key);
            if (!known || !known->ToBool()) m_dicSemenItems->SetItem(key, vb::Variant(inUse));
        }
    };

    for (const auto& animal : m_ImportedAnimals->Animals()->NewEnum()) {
        // An animal the file gave no calvings or events has no container of
        // them made: none is made for it here.
        const auto calvings = animal->CalvingsMade() ? animal->Calvings()->Usages()->NewEnum()
                                                     : std::vector<std::shared_ptr<CUsage>>{};
        const auto events = animal->UsagesMade() ? animal->Usages()->Usages()->NewEnum()
                                                 : std::vector<std::shared_ptr<CUsage>>{};
        // The start of the last-but-one lactation.
        vb::Date cutOff;
        if (lastTwo.inUse) {
            std::set<double> days;
            for (const auto& c : calvings) days.insert(c->UseDate.serial);
            if (days.size() >= 2) cutOff = vb::Date(*std::next(days.rbegin()));
        }
        const bool reference = animal->LSDeleteInd.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
        long missing = long(animal->LactNo) - long(calvings.size());
        if (missing < 0 || reference) missing = 0;
        if (animal->LSIDNo <= 0 || missing + long(calvings.size()) + long(events.size()) <= 0) continue;

        long currentDam = animal->GeneticDam() ? animal->GeneticDam()->LSIDNo : 0;
        long newDam = 0;
        for (const auto& u : events) {
            countStep();
            if (u->UseID != 0) continue;
            if (includeOnly.inUse && !includeOnly.matches(*u)) continue;
            if (lastTwo.inUse && lastTwo.matches(*u) && u->UseDate < cutOff) continue;

            if (u->UseDSID > 0) {
                if (u->UseDSID == run.implantID) {
                    if (u->UseDSLoc == 0) {
                        std::shared_ptr<CDeadstock> sire =
                            u->ImplantSireName.isEmpty() ? nullptr : list->Item(vb::Variant(u->ImplantSireName));
                        if (!sire) continue;
                        const long sireItem = makeItem(std::move(sire));
                        if (sireItem == 0) continue;
                        u->UseDSLoc = std::int32_t(sireItem);
                    }
                    if (u->UseLSSize == 0) {
                        const vb::Variant* dam =
                            u->ImplantDamName.isEmpty() ? nullptr : dicEarTags->Find(vb::Variant(u->ImplantDamName));
                        u->UseLSSize = float(dam ? dam->ToLong() : m_lngUnknownDamID);
                    }
                } else if (!run.singly && u->UseDSID == run.fosterID) {
                    if (u->UseDSLoc == 0) {
                        const QString ref = !u->ImplantSireName.isEmpty()
                                                ? u->ImplantSireName
                                                : (currentDam != 0 ? QString::number(currentDam) : QString());
                        if (ref.isEmpty()) continue;
                        long from = resolveAnimal(ref);
                        if (from == 0) from = currentDam;
                        if (from == 0) continue;
                        u->UseDSLoc = std::int32_t(from);
                    } else if (u->UseDSLoc != currentDam) {
                        u->UseDSLoc = std::int32_t(currentDam);
                    }
                    if (u->UseLSSize == 0) u->UseLSSize = float(resolveAnimal(u->ImplantDamName));
                    if (u->UseLSSize == 0) continue;
                    currentDam = newDam = long(u->UseLSSize);
                } else if (!run.singly && u->UseDSID == run.runWithBullID && u->UseDSLoc == 0) {
                    const long bull = resolveAnimal(u->ImplantSireName);
                    if (bull == 0) continue;
                    u->UseDSLoc = std::int32_t(bull);
                }
            } else {
                // One look-up: Item finds what Exists finds.
                std::shared_ptr<CDeadstock> item = list->Item(vb::Variant(u->DSIdentifier));
                if (!item) continue;
                u->UseDSID = std::int32_t(makeItem(std::move(item)));
                if (u->UseDSID == 0) continue;
            }
            write(animal, *u);
        }
        if (!run.singly && newDam > 0)
            db.Execute(QStringLiteral("UPDATE Livestock SET LSDamID = %1 WHERE LSIDNo = %2").arg(newDam).arg(animal->LSIDNo),
                       jet::dbFailOnError);

        const auto calvingItem = [&]() -> long {
            const auto item = list->Item(vb::Variant(QStringLiteral("B")));
            if (!item) vb::Raise(91, QStringLiteral("CreateImportEvents"), QStringLiteral("Object variable or With block variable not set"));
            return item->DSIDNo();
        };
        // The earliest calving, written now or already held, dates the
        // lactations before it.
        vb::Date earliest;
        bool calved = false;
        for (const auto& c : calvings) {
            countStep();
            if (c->UseID != 0 && !m_StoredEvents) continue;
            if (!calved || c->UseDate < earliest) earliest = c->UseDate;
            calved = true;
            if (c->UseID != 0) continue;
            if (c->UseDSID == 0) c->UseDSID = std::int32_t(calvingItem());
            write(animal, *c);
        }

        if (long(calvings.size()) < animal->LactNo && !blnUsageFile && !reference) {
            // A calving is dated a year before the one after it (a day
            // before, where a year would come before her birth), counting
            // back from her earliest calving or, without one, from her birth
            // date plus two years more than her lactations.  None is made
            // after the working date or before her second birthday; the years
            // beyond the working date are stepped over in one go.
            const vb::Date today = vb::DateOnly(xavora::g->g_dtmToday);
            const vb::Date firstPossible = vb::DateAdd(QStringLiteral("yyyy"), 2, animal->DOB);
            const long missingCalvings = long(animal->LactNo) - long(calvings.size());
            long stepped = 0;
            vb::Date base;
            if (calved) {
                base = earliest;
            } else {
                long years = 2 + long(animal->LactNo);
                const long fitting = yearsUpTo(animal->DOB, today);
                if (years - 1 > fitting) {
                    stepped = std::min(missingCalvings, years - 1 - fitting);
                    years -= stepped;
                }
                base = vb::DateAdd(QStringLiteral("yyyy"), double(years), animal->DOB);
            }
            long made = 0;
            for (long n = stepped; n < missingCalvings; ++n) {
                vb::Date when = vb::DateAdd(QStringLiteral("yyyy"), -1, base);
                if (when < animal->DOB) when = base - 1;
                base = when;
                if (when > today) continue;
                if (when < firstPossible) break;
                CUsage extra;
                extra.UseDate = when;
                extra.UseDays = 1;
                extra.UseDesc = QStringLiteral("Extra Lactation Calving");
                extra.UseDSID = std::int32_t(calvingItem());
                extra.UseDSIDType = QStringLiteral("ZZ");
                extra.UseLSSize = 1;
                extra.UseNAID = std::int32_t(run.defaultOperator);
                extra.UseQtyPerDay = 1;
                extra.UseSubType.clear();
                extra.UseType = QStringLiteral("U");
                // A calving the data set holds on that day stands for it.
                if (!m_StoredEvents || !m_StoredEvents->Holds(animal->LSIDNo, extra.UseDSID, when))
                    write(animal, extra);
                countStep();
                ++made;
            }
            if (made < missingCalvings) logLactationBeyondAge(*animal, made, missingCalvings - made);
        }
    }
    if (run.usages) run.usages->Commit();
    if (!run.singly && run.step < lngTotSteps) {
        if (m_ShowProgress)
            m_ShowProgress->UpdateProgressDetail(lngTotSteps, QString());
        else if (EventsUpdated)
            EventsUpdated(lngTotSteps, 100.0f);
    }
}
