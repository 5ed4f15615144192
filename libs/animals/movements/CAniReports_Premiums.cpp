// The beef premium scheme: which claims each animal qualifies for on a
// reference date, and whether a thirty-months scheme claim is still open.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <array>
#include <set>

// Reads a history of movements, claims and breeding events row by row, folds the rows of one
// animal into a single state, and judges that state when the next animal starts. An animal still
// on a local holding gets a row with its claim flags; one that has left gets a row only if
// xTMSEligibleByDate accepts its dates. Rows must come grouped by animal and, within an animal,
// oldest first, since later rows overwrite earlier ones. Claims already made are counted during
// the pass, possible claims at the judging. The filter comes last and does not change the totals.
bool CAniReports::xTMSEligibleByDate(vb::Date dtmDOB, vb::Date dtmOff, vb::Date dtmLocalStart, vb::Date dtmCurrent,
                                     QString& strStatus)
{
    // Cleared first, so a refusal always leaves an empty status.
    strStatus.clear();
    const QString m = QStringLiteral("m");
    // Both limits are strict. Born on 1 January and on the farm since 1 May, an animal must leave
    // after 1 September for its age and after 1 July for its stay, so 2 September is the first day
    // that passes.
    if (!(dtmOff > vb::DateAdd(m, 8, dtmDOB))) return false;
    if (!(dtmOff > vb::DateAdd(m, 2, dtmLocalStart))) return false;
    // The claim stays open for six months after departure, the last day included: leaving on 10
    // March, it can still be claimed for on 10 September.
    if (dtmCurrent > vb::DateAdd(m, 6, dtmOff)) return false;
    // The day the animal reaches thirty months still counts as under, "U"; from the next day it is
    // "O".
    strStatus = dtmOff <= vb::DateAdd(m, 30, dtmDOB) ? QStringLiteral("U") : QStringLiteral("O");
    return true;
}

namespace {
namespace premiums {

const char* const kSource = "GetBSPSRecs";

// A value a rule reads as text, date or number: Null stops the run (94).
vb::Variant Needed(const vb::Variant& v)
{
    if (v.IsNull()) vb::Raise(94, QString::fromLatin1(kSource), QStringLiteral("Invalid use of Null"));
    return v;
}
QString NeededText(const vb::Variant& v) { return vb::CStr(Needed(v)); }
vb::Date NeededDate(const vb::Variant& v) { return vb::CDate(Needed(v)); }
// Unlike the Needed helpers, this takes Null as false, so an unset flag does not stop the run.
bool Truth(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::CBool(v); }
// Trimmed and in capitals, to compare equal with the holding asked for, which is treated the same
// way. A missing holding stops the run.
QString Holding(const vb::Variant& v) { return NeededText(v).trimmed().toUpper(); }

// The position of a claim code in the progression (0 for none).
int ClaimPosition(const QString& code)
{
    // Searching for an empty string finds it at position 0, which would give it the rank of "P".
    if (code.isEmpty()) return 0;
    // The place in the string is the rank: P is 1, 1 is 2, 2 is 3, B is 4, S is 5 and C is 6. A
    // code that is not found, such as D or E, gives -1 + 1 = 0 and so never raises a status.
    return static_cast<int>(QStringLiteral("P12BSC").indexOf(code)) + 1;
}

// Ten digits with leading zeros let a text column sort in date order: day 36526 becomes
// "0000036526".
QString Digits10(double day) { return QStringLiteral("%1").arg(static_cast<long long>(vb::Int(day)), 10, 10, QLatin1Char('0')); }
QString Dmy(vb::Date d, const char* pattern) { return vb::Format(vb::Variant(d), QString::fromLatin1(pattern)); }

// What the pass keeps of one animal.
struct Animal {
    std::int32_t id = 0;
    bool incomplete = false;   // a row without ear tag, code, sex or date of birth
    bool hasDob = false;
    QString tag, code, sex, breed;
    vb::Date dob;
    // mark is "+" while on a local holding and "-" after a movement away. status holds the highest
    // claim code reached. block is "X" after a departure with a quantity above one and "D" after a
    // claim of subtype D or E.
    QString mark = QStringLiteral(" "), status = QStringLiteral(" "), block = QStringLiteral(" ");
    // departKind is "A" during a stay and then the subtype of the departure. stayHolding changes
    // only on arrivals, lastHolding on every movement.
    QString departKind = QStringLiteral("A"), stayHolding, lastHolding;
    // The early default for firstClaim lets an animal without a first claim pass the two-month
    // test for a second one.
    vb::Date firstClaim = vb::DateSerial(1961, 1, 1), arrival, departure, lastService, lastCalving, lastLoss, lastSuckler;
    std::int32_t filing = 0, sire = 0;
};

} // namespace premiums
} // namespace

std::shared_ptr<jet::ado::Recordset> CAniReports::GetBSPSRecs(const jet::RecordsetPtr& rsAnis, const QString& RecordsRequired,
                                                              vb::Date matchCIDYearStartDate, vb::Date matchCurrentDate,
                                                              const QString& matchNAMAFFHold,
                                                              std::vector<std::int32_t>& totalsarray)
{
    using premiums::Animal;
    const QString source = QString::fromLatin1(premiums::kSource);
    Declarations& g = movementsql::Globals(source);
    PublicFunctions& pf = movementsql::Helpers(source);
    const QString request = RecordsRequired.trimmed().toUpper();
    const QString hold = matchNAMAFFHold.trimmed().toUpper();
    const bool suck = request.contains(QLatin1String("SUCK"));
    const vb::Date ref = matchCurrentDate;
    const QString m = QStringLiteral("m");
    const vb::Date yearEnd = vb::DateSerial(vb::Year(matchCIDYearStartDate), 12, 31);
    const vb::Date ref7 = vb::DateAdd(m, -7, ref), ref20 = vb::DateAdd(m, -20, ref), ref8 = vb::DateAdd(m, -8, ref);
    const double f = g.g_sngMonthsFactor;
    // The two bounds enclose births between 28 and 32 months ago, counted in days with the months
    // factor. With a factor of 30.5 they lie 977 and 854 days back, and the later test leaves out
    // both ends.
    const vb::Date bound32(ref.serial - vb::RoundEven(32.0 * f + 1.0));
    const vb::Date bound28(ref.serial - vb::RoundEven(28.0 * f));

    // The stock items of the breeding events.
    std::set<std::int32_t> itemsP, itemsA, itemsB, itemsU;
    {
        // Read once into sets, so the pass can sort each breeding event without a query of its
        // own.
        auto rs = movementsql::DataSet(source).OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed IN ('P', 'A', 'B', 'U')"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString fixed = vb::NzStr(rs->Fields(QStringLiteral("DSFixed")).Value());
            const std::int32_t id = vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value());
            if (fixed == QLatin1String("P")) itemsP.insert(id);
            else if (fixed == QLatin1String("A")) itemsA.insert(id);
            else if (fixed == QLatin1String("B")) itemsB.insert(id);
            else if (fixed == QLatin1String("U")) itemsU.insert(id);
        }
        rs->Close();
    }

    // The eligibility recordset.
    auto out = std::make_shared<jet::ado::Recordset>();
    // The recordset is built in memory without a connection, so all fields have to be appended
    // before Open.
    auto text = [&](const char* name, long size) {
        out->Fields().Append(QString::fromLatin1(name), jet::ado::adVarChar, size, jet::ado::adFldIsNullable);
    };
    auto whole = [&](const char* name) {
        out->Fields().Append(QString::fromLatin1(name), jet::ado::adInteger, 0, jet::ado::adFldIsNullable);
    };
    text("TagCol", 1); text("CIDStatus", 1); text("UTMSStatus", 1); whole("LSIDNo"); text("LSEarTag", 19);
    text("LSEarTagSort", 13); text("LSMgtCode", 6); text("LSDOB", 10); text("LSDOBSort", 10); whole("AgeInMonths");
    text("LSSex", 1); text("LSBreed", 5);
    for (const char* flag : {"PassportElig", "Claim1stElig", "Claim2ndElig", "ClaimBullElig", "ClaimUTMSElig",
                             "ClaimSucklerElig", "IsTaggedYN", "ClaimOTMSElig"})
        text(flag, 1);
    text("OffFarmDateForXTMSShort", 8); text("OffFarmDateForXTMSLong", 10);
    // These columns exist only for a suckler request. evaluate fills them under the same flag, and
    // setting them without it would fail.
    if (suck)
        for (const char* c : {"DueDate", "DueDateSort", "LastSucklerClaimDate", "LastSucklerClaimDateSort"}) text(c, 10);
    whole("FilingID");
    out->Fields().Append(QStringLiteral("IsDeadSold"), jet::ado::adBoolean, 0, jet::ado::adFldIsNullable);
    // Must be set before Open; the sort applied at the end needs a client-side cursor.
    out->setCursorLocation(jet::ado::adUseClient);
    out->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);

    std::array<std::int32_t, 21> counts{};
    auto set = [&](const char* field, const vb::Variant& v) { out->Fields(QString::fromLatin1(field)) = v; };
    // Leaves the new row unsaved, so the caller can still change its flags. Every path after it
    // must call Update.
    auto addRow = [&](const Animal& a) {
        out->AddNew();
        set("TagCol", vb::Variant(QStringLiteral(" ")));
        set("CIDStatus", vb::Variant(a.status));
        set("LSIDNo", vb::Variant(a.id));
        set("LSEarTag", vb::Variant(a.tag));
        set("LSEarTagSort", vb::Variant(a.tag.left(8) + a.tag.right(5)));
        set("LSMgtCode", vb::Variant(a.code));
        set("LSDOB", vb::Variant(a.hasDob ? premiums::Dmy(a.dob, "dd/mm/yyyy") : QString()));
        set("LSDOBSort", vb::Variant(premiums::Digits10(a.hasDob ? a.dob.serial : 0.0)));
        set("AgeInMonths", a.hasDob ? vb::Variant(static_cast<std::int32_t>(vb::Int((ref.serial - a.dob.serial) / 30.5)))
                                    : vb::Variant::Null());
        set("LSSex", vb::Variant(a.sex));
        set("LSBreed", vb::Variant(a.breed));
        // Flags start at "N", and evaluate raises those that apply.
        for (const char* flag : {"PassportElig", "Claim1stElig", "Claim2ndElig", "ClaimBullElig", "ClaimUTMSElig",
                                 "ClaimSucklerElig", "IsTaggedYN"})
            set(flag, vb::Variant(QStringLiteral("N")));
        set("OffFarmDateForXTMSShort", vb::Variant(premiums::Dmy(a.departure, "dd/mm/yy")));
        set("OffFarmDateForXTMSLong", vb::Variant(premiums::Digits10(a.departure.serial)));
        set("FilingID", vb::Variant(a.filing));
        set("IsDeadSold", vb::Variant(false));
    };
    const QString yes = QStringLiteral("Y");
    auto evaluate = [&](const Animal& a) {
        // A "+" means the last movement was an arrival, so the animal is still here and is judged
        // for live claims. Its last holding must be the one asked for, unless none was given.
        if (a.mark == QLatin1String("+")) {
            if (!hold.isEmpty() && hold != a.lastHolding) return;
            addRow(a);
            // An animal whose records lack its identity or birth date is
            // listed, and cannot be claimed for.
            if (a.incomplete) {
                out->Update();
                return;
            }
            // Counted before any claim rule, so these two totals include animals that no claim is
            // open for.
            if ((a.sex == QLatin1String("S") || a.sex == QLatin1String("H")) && a.dob > bound32 && a.dob < bound28)
                ++counts[a.sex == QLatin1String("H") ? 20 : 19];
            // Without any claim code yet, only the passport is open; the other claims are not
            // looked at.
            if (a.status == QLatin1String(" ")) {
                set("PassportElig", vb::Variant(yes));
                ++counts[2];
            } else if (a.sex == QLatin1String("M") || a.sex == QLatin1String("S") || a.sex == QLatin1String("B")) {
                if (a.status == QLatin1String("P") && a.sex == QLatin1String("B")) {
                    // Born on or before ref7 means at least seven months old; there is no upper
                    // age for this claim.
                    if (a.dob <= ref7) {
                        set("ClaimBullElig", vb::Variant(yes));
                        ++counts[8];
                    }
                } else if (a.status == QLatin1String("P") && a.dob > ref20 && a.dob <= ref7) {
                    set("Claim1stElig", vb::Variant(yes));
                    ++counts[4];
                    // Counts those about to grow too old for a first claim. With a reference date
                    // of 20 September 2003, ref20 is 20 January 2002; a birth on 25 January less 7
                    // days is 18 January, so it counts and turns twenty months in five days.
                    if (vb::Date(a.dob.serial - 7) < ref20) ++counts[11];
                }
                // The first claim needs a birth after ref20 and this one a birth on or before it,
                // so one animal never gets both flags.
                if (a.sex != QLatin1String("B") && (a.status == QLatin1String("P") || a.status == QLatin1String("1")) &&
                    vb::DateAdd(QStringLiteral("m"), 2, a.firstClaim) <= ref && a.dob <= ref20) {
                    set("Claim2ndElig", vb::Variant(yes));
                    ++counts[6];
                }
            } else {
                // Under eight months, an "H" animal is listed without a suckler claim; the row
                // must be saved before leaving.
                if (a.sex == QLatin1String("H") && a.dob > ref8) {
                    out->Update();
                    return;
                }
                set("ClaimSucklerElig", vb::Variant(yes));
                ++counts[14];
                if (suck) {
                    // The service counts only if neither a calving nor a loss came on the same day
                    // or later, as the pregnancy would then be over.
                    if (a.lastService.serial > 0 && a.lastService > a.lastCalving && a.lastService > a.lastLoss) {
                        const double gest = vb::CDbl(vb::Nz(g.g_dicGest->Item(vb::Variant(QStringLiteral("B"))), 0));
                        const double adjust = vb::CDbl(vb::Nz(pf.GetDSField(a.sire, QStringLiteral("DSMilkQDays")), 0));
                        // Service date plus the gestation entry plus the sire's own adjustment:
                        // with 280 and 3 days, the due date is 283 days after the service. A
                        // missing entry counts as 0.
                        const vb::Date due(a.lastService.serial + gest + adjust);
                        set("DueDate", vb::Variant(premiums::Dmy(due, "dd/mm/yyyy")));
                        set("DueDateSort", vb::Variant(premiums::Digits10(due.serial)));
                    } else {
                        set("DueDate", vb::Variant(QString()));
                        set("DueDateSort", vb::Variant(QStringLiteral("0000000000")));
                    }
                    // A blank date with a key of ten zeros sorts ahead of all real dates.
                    if (a.lastSuckler.serial < 1) {
                        set("LastSucklerClaimDate", vb::Variant(QString()));
                        set("LastSucklerClaimDateSort", vb::Variant(QStringLiteral("0000000000")));
                    } else {
                        set("LastSucklerClaimDate", vb::Variant(premiums::Dmy(a.lastSuckler, "dd/mm/yyyy")));
                        set("LastSucklerClaimDateSort", vb::Variant(premiums::Digits10(a.lastSuckler.serial)));
                    }
                }
            }
            out->Update();
            return;
        }
        // From here on the animal is no longer on a local holding. Without a birth date the age
        // rules cannot be worked out, so an incomplete record gets no row.
        if (a.incomplete) return;
        if (a.departKind != QLatin1String("Y") && a.departKind != QLatin1String("Z")) return;
        // Either block, "X" or "D", rules out a scheme claim.
        if (a.block != QLatin1String(" ")) return;
        // Compares the holding of the last stay, because the departure itself has already changed
        // lastHolding.
        if (!hold.isEmpty() && hold != a.stayHolding) return;
        QString scheme;
        // The arrival date serves as the start of the local stay and the reference date as today.
        if (!xTMSEligibleByDate(a.dob, a.departure, a.arrival, ref, scheme)) return;
        addRow(a);
        if (scheme == QLatin1String("U")) {
            set("ClaimUTMSElig", vb::Variant(yes));
            ++counts[10];
        } else {
            set("ClaimOTMSElig", vb::Variant(yes));
            ++counts[18];
        }
        set("IsDeadSold", vb::Variant(true));
        out->Update();
    };

    // The pass over the history.
    bool any = false;
    Animal a;
    // BOF and EOF together mean an empty recordset, on which MoveFirst would raise an error.
    if (!(rsAnis->BOF_() && rsAnis->EOF_())) {
        rsAnis->MoveFirst();
        auto field = [&](const char* name) { return rsAnis->Fields(QString::fromLatin1(name)).Value(); };
        for (; !rsAnis->EOF_(); rsAnis->MoveNext()) {
            const QString useType = vb::NzStr(field("UseType"));
            const QString sub = vb::NzStr(field("UseSubType"));
            QString kind;
            // Only rows that are neither movements nor claims are sorted into breeding events. The
            // "ZI" test comes first, so such a row is a service whatever set its item is in.
            if (useType != QLatin1String("M") && useType != QLatin1String("S")) {
                const std::int32_t item = vb::NzLng(field("UseDSID"));
                if (vb::NzStr(field("DSIDType")) == QLatin1String("ZI")) kind = QStringLiteral("service");
                else if (itemsP.count(item) && sub == QLatin1String("-")) kind = QStringLiteral("loss");
                else if (itemsA.count(item)) kind = QStringLiteral("loss");
                else if (itemsB.count(item)) kind = QStringLiteral("calving");
                else if (itemsU.count(item)) kind = QStringLiteral("service");
            }
            const std::int32_t id = vb::NzLng(field("LSIDNo"));
            // A new id closes the previous animal. The any flag covers the first row, where there
            // is nothing to judge yet and an id of 0 would look like the blank state.
            if (!any || id != a.id) {
                if (any) evaluate(a);
                a = Animal();
                a.id = id;
                any = true;
            }
            const vb::Variant tag = field("LSEarTag"), code = field("LSMgtCode"), dob = field("LSDOB"), sex = field("LSSex");
            // The flag stays set for the whole animal, even if a later row is complete.
            if (tag.IsNull() || code.IsNull() || dob.IsNull() || sex.IsNull()) a.incomplete = true;
            a.tag = vb::NzStr(tag);
            a.code = vb::NzStr(code);
            a.sex = vb::NzStr(sex);
            a.hasDob = !dob.IsNull();
            if (a.hasDob) a.dob = vb::CDate(dob);
            a.breed = vb::NzStr(field("BrdOfficial"));
            if (useType == QLatin1String("M")) {
                if (premiums::Truth(field("IsOnFarmRecord"))) a.filing = vb::CLng(premiums::Needed(field("UseDSLoc")));
                const bool off = premiums::Truth(field("IsOffFarmRecord"));
                const QString moveHolding = premiums::Holding(field("MoveNAMAFFHold"));
                if (premiums::Truth(field("IsMoveToLocal")) && !off) {
                    // Has to run before the mark is set. A move between two local holdings finds
                    // "+" already there and keeps the first arrival date, so the length of stay is
                    // not cut short.
                    if (a.mark != QLatin1String("+")) a.arrival = premiums::NeededDate(field("UseDate"));
                    a.mark = QStringLiteral("+");
                    a.stayHolding = moveHolding;
                    a.departKind = QStringLiteral("A");
                    // A new arrival lifts the "X" of an earlier departure; a "D" stays for good.
                    if (a.block == QLatin1String("X")) a.block = QStringLiteral(" ");
                } else {
                    // Every movement that is not an arrival ends the stay, but only one flagged as
                    // off the farm sets the kind of departure. Otherwise "A" remains after a stay
                    // and no scheme claim follows.
                    a.mark = QStringLiteral("-");
                    a.departure = premiums::NeededDate(field("UseDate"));
                    if (off) {
                        a.departKind = sub;
                        if (vb::NzDbl(field("MoveQty")) > 1 && a.block != QLatin1String("D")) a.block = QStringLiteral("X");
                    }
                }
                a.lastHolding = moveHolding;
            } else if (useType == QLatin1String("S")) {
                const vb::Date date = premiums::NeededDate(field("UseDate"));
                // The status only climbs. After a "2", a later "1" changes neither the status nor
                // the date of the first claim.
                if (premiums::ClaimPosition(sub) > premiums::ClaimPosition(a.status.trimmed())) {
                    a.status = sub;
                    if (sub == QLatin1String("1") || sub == QLatin1String("B")) a.firstClaim = date;
                }
                if (sub == QLatin1String("D") || sub == QLatin1String("E")) a.block = QStringLiteral("D");
                // The window runs from the start date to 31 December of the same year. DateOnly
                // lets a claim timed in the afternoon of the last day count.
                if (date >= matchCIDYearStartDate && vb::DateOnly(date) <= yearEnd) {
                    if (sub == QLatin1String("P")) {
                        // A passport is credited to the holding the animal was on at that point,
                        // the other claims to the holding named on the claim itself.
                        if (hold.isEmpty() || hold == a.lastHolding) ++counts[1];
                    } else {
                        const QString subsidy = premiums::Holding(field("SubsidyMAFFHold"));
                        if (hold.isEmpty() || hold == subsidy) {
                            if (sub == QLatin1String("1")) ++counts[3];
                            else if (sub == QLatin1String("2")) ++counts[5];
                            else if (sub == QLatin1String("B")) ++counts[7];
                            else if (sub == QLatin1String("D")) ++counts[9];
                            else if (sub == QLatin1String("E")) ++counts[17];
                            else if (sub == QLatin1String("S")) {
                                ++counts[13];
                                a.lastSuckler = date;
                            }
                        }
                    }
                } else if (sub == QLatin1String("S")) {
                    // Outside the window the date is kept without looking at the holding, and
                    // nothing is counted.
                    a.lastSuckler = date;
                }
            } else if (kind == QLatin1String("calving")) {
                a.lastCalving = premiums::NeededDate(field("UseDate"));
            } else if (kind == QLatin1String("loss")) {
                a.lastLoss = premiums::NeededDate(field("UseDate"));
            } else if (kind == QLatin1String("service")) {
                a.lastService = premiums::NeededDate(field("UseDate"));
                // For a "ZI" row the item is itself the sire; for other services the sire is in
                // UseDSLoc, and a Null there stops the run.
                a.sire = vb::NzStr(field("DSIDType")) == QLatin1String("ZI") ? vb::NzLng(field("UseDSID"))
                                                                            : vb::CLng(premiums::Needed(field("UseDSLoc")));
            }
        }
        // No further id change follows the last animal, so it is judged here.
        if (any) evaluate(a);
    }

    // The filter the request asks for.
    static const char* const keywords[] = {"ALL", "PASS", "FIRST", "SECOND", "BULL", "UTMS", "SUCK", "HILL", "OTMS"};
    // The first keyword in list order wins, not the first in the request: "SUCK ALL" is taken as
    // ALL and stays unfiltered, though it still has the suckler columns.
    QString keyword;
    for (const char* k : keywords)
        if (request.contains(QLatin1String(k))) {
            keyword = QString::fromLatin1(k);
            break;
        }
    // Both cases only show a message and leave the recordset unfiltered, as ALL does without one.
    if (keyword.isEmpty() || keyword == QLatin1String("HILL"))
        forms::MsgBox(QStringLiteral("Record type ") + request +
                      (keyword.isEmpty() ? QStringLiteral(" not understood.") : QStringLiteral(" not implemented.")) +
                      QStringLiteral("\r\nReturning all records."),
                      forms::vbOKOnly);
    else if (keyword == QLatin1String("PASS")) out->setFilter(" PassPortElig = 'Y' ");
    else if (keyword == QLatin1String("FIRST")) out->setFilter(" Claim1stElig = 'Y' ");
    else if (keyword == QLatin1String("SECOND")) out->setFilter(" Claim2ndElig = 'Y' ");
    else if (keyword == QLatin1String("BULL")) out->setFilter(" ClaimBullElig = 'Y' ");
    else if (keyword == QLatin1String("UTMS")) out->setFilter(" ClaimUTMSElig = 'Y' ");
    else if (keyword == QLatin1String("OTMS")) out->setFilter(" ClaimOTMSElig = 'Y' ");
    else if (keyword == QLatin1String("SUCK")) {
        // ADO accepts OR only between bracketed groups, so the IsDeadSold test is repeated in
        // each. It keeps out the rows of departed animals.
        out->setFilter(" (LSSex = 'H' AND IsDeadSold = False) OR (LSSex = 'C' AND IsDeadSold = False) ");
        out->setSort(QStringLiteral("LSSex"));
    }

    // Slots 0, 12, 15 and 16 are never counted and keep the caller's values. The caller must
    // supply at least 21 entries: with only 10, slots 1 to 9 are written before index 10 raises
    // the error.
    for (const int index : {1, 3, 5, 7, 9, 2, 4, 6, 8, 10, 11, 13, 14, 17, 18, 19, 20}) {
        if (index >= static_cast<int>(totalsarray.size()))
            vb::Raise(9, source, QStringLiteral("Subscript out of range"));
        totalsarray[static_cast<std::size_t>(index)] = counts[static_cast<std::size_t>(index)];
    }
    return out;
}
