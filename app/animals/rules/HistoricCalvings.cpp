// Historic calvings of cows whose records start late.
#include "app/animals/rules/HistoricCalvings.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace Animal_Functions {

namespace {

// Lists of these are treated as oldest first: back() is taken as the latest calving.
struct Calving {
    vb::Date date;
    std::int32_t lact = 0;
};

// Reads a loosely typed value as a date. Numbers are taken as date serials; Null, Empty and text
// that is no date give a default vb::Date instead of an error.
vb::Date DateOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return vb::Date();
    if (v.IsDateType() || vb::IsNumeric(v)) return vb::CDate(v);
    return vb::IsDate(v) ? vb::CDate(v) : vb::Date();
}

bool IsCalvingSet(vb::Date d) { return d.serial > 0; }

// The calvings table of an entry: one array per calving holding 1 the date
// and 2 the lactation number (entries that are not arrays are passed over).
std::vector<Calving> CalvingsOf(const vb::Variant& vntTable)
{
    std::vector<Calving> out;
    if (!vntTable.IsArray()) return out;
    for (const vb::Variant& e : vntTable.ArrayRef()) {
        if (!e.IsArray()) continue;
        const vb::VariantArray& a = e.ArrayRef();
        // Index 2 is read below, so shorter arrays are passed over.
        if (a.size() < 3) continue;
        out.push_back({DateOf(a[1]), vb::NzLng(a[2])});
    }
    return out;
}

// Lets a short entry be read like a full one: a missing element comes back as an empty Variant.
vb::Variant ElementOf(const vb::VariantArray& a, std::size_t i) { return i < a.size() ? a[i] : vb::Variant(); }

// Brings the calving records of one cow after another to the number her age suggests. Prepare must
// run once before the first Cow; Cow then sets m_cow, m_lsType and m_dob, which the private
// methods read, so these are valid for the current cow only. Writes are made directly, and the
// caller holds the transaction around them.
class HistoricCalvingsRun {
public:
    explicit HistoricCalvingsRun(bool blnRemoveExtra) : m_removeExtra(blnRemoveExtra)
    {
        m_prefix = xavora::g_intBrandedProduct == xavora::BP_OZRI ? QStringLiteral("OZR") : QStringLiteral("QK");
        m_today = vb::DateOnly(xavora::g->g_dtmToday);
    }

    void Prepare()
    {
        m_calvingItem = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"));
        const auto& g = *xavora::g;
        // The records are written under the effective user, unless that is the home business
        // itself; then the first customer of kind "O" is used, or 0 when there is none.
        if (g.g_lngEffectiveUserNAID > 0 && g.g_lngEffectiveUserNAID != g.g_lngHomeNAID) {
            m_operator = g.g_lngEffectiveUserNAID;
        } else {
            jet::RecordsetPtr rs;
            xavora::pf->LoadCustomers(rs, QStringLiteral("O"));
            m_operator = (rs && !rs->EOF_()) ? vb::NzLng(rs->Fields(QStringLiteral("NAID")).Value()) : 0;
            if (rs) rs->Close();
        }
    }

    // Compares the latest lactation number with the expected one in at most two passes. Too few:
    // the missing calvings are placed. Equal: nothing is written. Too many: the first pass deletes
    // the calvings of earlier runs, renumbers the rest and compares again, which may now find too
    // few. With 3 expected and 5 on record, 3 of them set up, 2 remain and one is placed.
    void Cow(std::int32_t lngLSIDNo, const vb::VariantArray& entry)
    {
        m_cow = lngLSIDNo;
        m_lsType = vb::NzStr(ElementOf(entry, 7));
        m_dob = DateOf(ElementOf(entry, 6));
        const std::int32_t expected = LactationFromAgeMonths(vb::NzLng(ElementOf(entry, 5)));
        std::vector<Calving> calvings = CalvingsOf(ElementOf(entry, 1));
        for (int pass = 0;; ++pass) {
            // The number of the last calving counts, not the length of the table, which may start
            // at a later lactation.
            const std::int32_t current = calvings.empty() ? 0 : calvings.back().lact;
            if (current < expected) {
                PlaceMissing(calvings, current, expected, DateOf(ElementOf(entry, 2)), DateOf(ElementOf(entry, 3)),
                             DateOf(ElementOf(entry, 4)));
                return;
            }
            if (current == expected) return;
            if (pass == 0) {
                // Set aside what earlier runs made; the rest are numbered afresh.
                calvings.clear();
                for (const auto& [useID, date, desc] : CalvingRecords()) {
                    // Recognises set-up calvings by the text WriteCalving stores, whatever the
                    // product prefix. Changing that text would make existing ones count as real
                    // calvings.
                    if (desc.toUpper().contains(QLatin1String("SETUP CALVING")))
                        DeleteUsage(useID);
                    else
                        calvings.push_back({date, static_cast<std::int32_t>(calvings.size()) + 1});
                }
                continue;
            }
            // Still too many without any set-up calvings: only with m_removeExtra are recorded
            // ones deleted, oldest first as CalvingRecords sorts by date. With 5 on record and 3
            // expected the two oldest go.
            if (m_removeExtra && pass == 1) {
                std::int32_t c = current;
                for (const auto& rec : CalvingRecords()) {
                    if (c <= expected) break;
                    DeleteUsage(std::get<0>(rec));
                    --c;
                }
            }
            return;
        }
    }

private:
    // Reads everything and closes the recordset before returning, so callers can delete usages
    // while looping over the result. UseID settles the order of calvings on the same day, which
    // decides their renumbering and which are deleted first.
    std::vector<std::tuple<std::int32_t, vb::Date, QString>> CalvingRecords()
    {
        std::vector<std::tuple<std::int32_t, vb::Date, QString>> out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT Usage.UseID, Usage.UseDate, Usage.UseDesc FROM Usage INNER JOIN Deadstock ON "
                           "Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseLSID = %1 AND Deadstock.DSFixed = 'B' "
                           "ORDER BY Usage.UseDate, Usage.UseID")
                .arg(m_cow),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out.emplace_back(vb::NzLng(rs->Fields(0L).Value()), DateOf(rs->Fields(1L).Value()),
                             vb::NzStr(rs->Fields(2L).Value()));
        rs->Close();
        return out;
    }

    static void DeleteUsage(std::int32_t lngUseID)
    {
        jet::RecordsetPtr rs;
        if (Data_Handling::LoadUsageRecord(rs, lngUseID)) Data_Handling::DeleteSimpleUsageRecord(rs);
        if (rs) rs->Close();
    }

    // R moved back for the next calving: 420 days, or 1 day when that falls before the birth.
    vb::Date MoveBack(vb::Date r) const { return (r - 420) < m_dob ? r - 1 : r - 420; }

    // Writes one calving for the current cow on r. The slot numbers of the array are those
    // CreateSimpleUsageRecord expects; slots not set here keep their defaults.
    void WriteCalving(vb::Date r)
    {
        Data_Handling::UsageArray arr(25);
        arr[1] = QStringLiteral("ZZ");
        arr[2] = m_calvingItem;
        arr[3] = m_lsType;
        arr[4] = m_cow;
        arr[5] = QStringLiteral("U");
        arr[7] = r;
        arr[10] = 1;
        arr[11] = m_prefix + QStringLiteral(" Setup Calving");
        arr[13] = m_operator;
        Data_Handling::CreateSimpleUsageRecord(arr);
    }

    void WriteService(vb::Date d)
    {
        // The sire and its semen item are made ready only when a service is first needed and then
        // serve all later cows of the run.
        if (m_semenItem == 0) MakePlaceholderSire();
        Data_Handling::UsageArray arr(25);
        arr[1] = QStringLiteral("ZI");
        arr[2] = m_semenItem;
        arr[3] = m_lsType;
        arr[4] = m_cow;
        arr[5] = QStringLiteral("U");
        arr[7] = d;
        arr[9] = 1;
        arr[10] = 1;
        arr[11] = m_prefix + QStringLiteral(" Setup Service");
        arr[13] = m_operator;
        Data_Handling::CreateSimpleUsageRecord(arr);
    }

    // Sets m_semenItem. An animal already tagged "UNKNOWN BULL" is reused, so a later run does not
    // add a second sire; otherwise one is created. The semen item goes to the first group listed
    // for type "ZI", or to 0 without one.
    void MakePlaceholderSire()
    {
        const QString tag = QStringLiteral("UNKNOWN BULL");
        Temp_Shared_Stuff::AnimalMatch match;
        std::int32_t sire = 0;
        if (Temp_Shared_Stuff::FindAnimalByEarTag(tag, match) && match.lngLSIDNo > 0) sire = match.lngLSIDNo;
        if (sire == 0) {
            IndividualAnimalStatusModule::LSFieldArray f = IndividualAnimalStatusModule::NewLSFieldArray();
            f[1] = QStringLiteral("B1");
            f[3] = tag;
            f[5] = QString();
            f[6] = QString();
            f[8] = QStringLiteral("R");
            for (int i = 9; i <= 12; ++i) f[static_cast<std::size_t>(i)] = 0;
            f[14] = xavora::pf->GetSireSex(QStringLiteral("B"));
            f[15] = QStringLiteral("HF");
            f[22] = m_prefix + QStringLiteral(" Setup Sire");
            sire = IndividualAnimalStatusModule::CreateLSRecord(f, true);
        }
        QString semenType = QStringLiteral("ZI");
        jet::RecordsetPtr groups;
        xavora::pf->LoadLSGroups(groups, semenType);
        const std::int32_t store =
            (groups && !groups->EOF_()) ? vb::NzLng(groups->Fields(QStringLiteral("SLGNo")).Value()) : 0;
        if (groups) groups->Close();
        m_semenItem = DataBase_Update_Functions::AddBullSemenItem(
            tag, store, sire, xavora::pf->GetSTField(QStringLiteral("ZI"), QStringLiteral("STTradNom")));
    }

    // The first date on or before R that the search accepts between the
    // calvings on record; false when no date after the birth is left.
    bool SearchFreeDate(const std::vector<Calving>& calvings, std::size_t& pos, vb::Date& r) const
    {
        // Needs at least one calving, as size() - 1 would wrap round on an empty list;
        // PlaceMissing returns earlier in that case. pos is only ever lowered and is kept between
        // calls, so each search goes on backwards from where the last one ended.
        const std::size_t last = calvings.size() - 1;
        auto reject = [&](vb::Date from) {
            const vb::Date next = MoveBack(from);
            // Stops a search that would test the same dates again.
            if (!(next < r)) return false;
            r = next;
            return true;
        };
        for (;;) {
            const vb::Date here = calvings[pos].date;
            // After the latest calving a full 420 days are required. With calvings on days 1000
            // and 2000 and r on 2300, the 300 days are too few and r becomes 2000 - 420 = 1580,
            // which the gap between the two then accepts.
            if (pos == last && r >= here) {
                if (r - here >= 420) return true;
                if (!reject(here)) return false;
            } else if (pos == 0) {
                if (here - r >= 420) return true;
                if (!reject(here)) return false;
            } else if (r >= calvings[pos - 1].date && r < here) {
                // Between two calvings 210 days on either side suffice. If r is too near the
                // earlier one it jumps back beyond that, otherwise to before the later one.
                // Continuing the example, 1160 is only 160 days after 1000, so r becomes 580, and
                // the first-calving branch accepts it at exactly 420 days.
                const vb::Date prev = calvings[pos - 1].date;
                if (r - prev >= 210 && here - r >= 210) return true;
                if (!reject(r - prev < 210 ? prev : here)) return false;
            } else {
                // r lies before this gap, so the next older one is tried.
                --pos;
            }
        }
    }

    // Picks a start date for the newest missing calving, then writes the missing ones backwards in
    // time. A service is written as well when d or p is set but f is not.
    void PlaceMissing(const std::vector<Calving>& calvings, std::int32_t current, std::int32_t expected, vb::Date d,
                      vb::Date p, vb::Date f)
    {
        vb::Date r = calvings.empty() ? vb::Date() : calvings.back().date;
        // True when the latest calving is at least 420 days old, so that another may fit after it.
        // Otherwise r stays on that calving's date and the search moves it back from there.
        if (calvings.empty() || (m_today - 419) > r) {
            if (IsCalvingSet(d)) {
                if (!IsCalvingSet(f)) {
                    const double gestation = xavora::g->g_dicGest->Exists(vb::Variant(QStringLiteral("B")))
                                                 ? vb::NzDbl(xavora::g->g_dicGest->Item(vb::Variant(QStringLiteral("B"))))
                                                 : 0;
                    WriteService(d - (gestation - 60));
                }
                r = d - 305;
            } else if (!IsCalvingSet(p)) {
                // A month of zero or less rolls into the year before: in March 2024 the month is
                // -7, which gives 1 May 2023.
                r = IsCalvingSet(f) ? f - 80 : vb::DateSerial(vb::Year(m_today), vb::Month(m_today) - 10, 1);
            } else {
                // Service at p - 40 and calving at p - 120 lie 80 days apart, the same distance as
                // f - 80 above.
                if (!IsCalvingSet(f)) WriteService(p - 40);
                r = p - 120;
            }
        }

        // With nothing on record there is nothing to avoid, so no search is made. For 3 expected
        // and r on day 1695, calvings are written on 1695, 1275 and 855, as long as the birth is
        // not after 855.
        if (calvings.empty()) {
            for (std::int32_t lact = 1; lact <= expected; ++lact) {
                WriteCalving(r);
                r = MoveBack(r);
            }
            return;
        }
        std::size_t pos = calvings.size() - 1;
        for (std::int32_t lact = current + 1; lact <= expected; ++lact) {
            // When no date is left the cow keeps fewer calvings than expected; those already
            // written stay.
            if (!SearchFreeDate(calvings, pos, r)) return;
            WriteCalving(r);
            // calvings does not hold the dates just written, so this step is what keeps the next
            // one away from them.
            r = MoveBack(r);
        }
    }

    bool m_removeExtra;
    QString m_prefix;
    vb::Date m_today;
    std::int32_t m_calvingItem = 0;
    std::int32_t m_operator = 0;
    // 0 until the first service is written; not reset between cows.
    std::int32_t m_semenItem = 0;
    std::int32_t m_cow = 0;
    QString m_lsType;
    vb::Date m_dob;
};

} // namespace

// The bounds are inclusive and the count of bounds passed is the lactation: 24 months give 0, 25
// give 1, 60 give 3 (past 24, 38 and 52), and anything over 204 gives 14.
std::int32_t LactationFromAgeMonths(std::int32_t lngAgeMonths)
{
    static const std::int32_t upTo[] = {24, 38, 52, 65, 79, 93, 107, 121, 135, 148, 162, 176, 190, 204};
    std::int32_t lact = 0;
    for (const std::int32_t bound : upTo) {
        if (lngAgeMonths <= bound) return lact;
        ++lact;
    }
    return 14;
}

// Runs all cows under one control lock and in one transaction, so an error undoes every cow's
// changes. False means either that the lock was not obtained, in which case nothing was started,
// or that an error was logged and shown.
bool CreateExtraLactationCalvings(forms::Form* frmOwner, bool blnRemoveExtra)
{
    if (!xavora::pf->LockControl(QStringLiteral("CreateExtraLactationCalvings"), QString())) return false;

    vb::Dictionary& cows = *xavora::g->g_dicFemaleBovines;
    frmCheckResetProgArgs shown;
    shown.strTitle = QStringLiteral("Historic Calvings");
    shown.strAction = QStringLiteral("Calculating Historic Calvings ......");
    shown.blnSubActionVisible = false;
    // At least 1, so that the bar has a range even without cows.
    shown.dblBarMax = std::max<double>(1, cows.Count());
    shown.blnBarVisible = true;
    shown.strAnimation = os::appPath() + xavora::g->g_strRotatePieLocation;
    auto progress = std::make_unique<CheckResetProgress>(shown, frmOwner);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    jet::Database& db = *xavora::g_dbDataSet;
    bool inTransaction = false;
    try {
        db.BeginTrans();
        inTransaction = true;
        HistoricCalvingsRun run(blnRemoveExtra);
        run.Prepare();

        std::vector<std::pair<std::int32_t, vb::Variant>> entries;
        for (const vb::Variant& key : cows.Keys()) entries.emplace_back(vb::CLng(key), cows.Item(key));
        // Sorting by LSIDNo makes the order in which records are created independent of the
        // dictionary's own order.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [lsid, item] : entries) {
            progress->Bar(progress->BarValue() + 1);
            // Tested after the bar has moved, so skipped entries still count towards its end.
            if (!item.IsArray()) continue;
            run.Cow(lsid, item.ArrayRef());
        }

        progress->Close();
        // Resetting the pointer keeps the handler below from closing the window a second time if
        // the commit fails.
        progress.reset();
        db.CommitTrans();
        inTransaction = false;
        // Released only after the commit, so the next holder of the lock finds the new calvings
        // stored.
        xavora::pf->UnlockControl();
        return true;
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("CreateExtraLactationCalvings: Error %1 (%2) %3")
                              .arg(e.Number())
                              .arg(e.Source(), e.Description()));
        // Rolled back before the message is shown, so that no transaction stays open while the
        // user reads it.
        if (inTransaction) db.Rollback();
        if (progress) progress->Close();
        xavora::pf->UnlockControl();
        modResize::MsgBoxCenterOnForm(QStringLiteral("An error has occurred trying to calculate historic calving data!"),
                                      forms::vbExclamation, xavora::g->g_strProgName);
        return false;
    }
}

} // namespace Animal_Functions
