// The direct generic file import: the check of the file, the four loaders and
// the event pass (parent links, milk recordings, departures, other events),
// all in one transaction under the Control lock.
#include "app/imports/loaders/GenericFileImport.h"
#include "app/imports/loaders/GenericFileSupport.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/readers/GenericEventFile.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QSet>

namespace {

using genericfile::Line;
using namespace Animal_Functions;

// The least number of fields the event pass needs of a record; 0 for a code
// that only needs its item known with 11 fields (any other code).
int PassLeastFields(int code)
{
    // Tested before the switch, so a medicine or observation code needs five fields whatever the
    // cases below say.
    if (genericevents::IsMedicineCode(code) || genericevents::IsObservationCode(code)) return 5;
    switch (code) {
    // A milk recording, death or sale is taken with the fields the file
    // format asks of it; missing further fields count as empty.
    case 13: return 9;
    // Only the date in field 3 is essential here; Departure reads destination, price and remark as
    // optional fields.
    case 79: case 82: return 4;
    case 11: case 64: case 76: return 11;
    case 43: return 12;
    case 55: case 61: case 65: case 66: case 67: case 68: case 90: return 4;
    case 73: return 9;
    // These codes read field 5, hence six fields; code 96 below also reads field 6 and needs
    // seven.
    case 91: case 92: case 93: case 94: case 95: return 6;
    case 96: return 7;
    default: return 11;
    }
}

// Only a capital "Y" counts as set; an empty field, "y" or any other text gives "0".
QString FlagValue(const Line& line, int i) { return line.at(i) == QLatin1String("Y") ? QStringLiteral("1") : QStringLiteral("0"); }

// The file is read by animal blocks: its second line must open one.
bool OpensWithEnteredHerd(const QString& strPath)
{
    const QStringList lines = ImportText::ReadLines(strPath);
    if (lines.size() < 2) return false;
    const QStringList fields = lines[1].split(QLatin1Char(','));
    // The size test comes first because field 2 is read straight from the list, and the code is
    // converted only once its text is known to be a number.
    return fields.size() > 2 && genericfile::IsNumberText(fields[2]) && genericfile::NumberOf(fields[2]) == 11;
}

// The generic event file check: refused files are told to the user (the
// errors written to the error file) and nothing is written.
bool PassesFileCheck(const QString& strPath, const QString& strStockType)
{
    const genericevents::CheckResult result = genericevents::CheckLines(ImportText::ReadLines(strPath), strStockType);
    // A file passes only with no listed errors and no short line; either one alone refuses it.
    if (result.errors.empty() && result.lngShortLine == 0) return true;
    QString message;
    if (!result.errors.empty()) {
        xavora::fp->checkBackupDir(QStringLiteral("ERROR"));
        const QString path = genericevents::ErrorFilePath();
        QFile out(path);
        // Raises an error instead of carrying on without the list; ImportGenericFile catches it
        // and shows the description, and the import ends there.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::Raise(75, QStringLiteral("ImportGenericFile"), path);
        out.write(vb::ToCp1252(genericevents::ErrorFileText(result.errors)));
        out.close();
        message = QStringLiteral("The errors have been added to the file: '") + path + QStringLiteral("'.");
    }
    // When both faults are present the short line is told first and the error file's path follows
    // on the next line.
    if (result.lngShortLine > 0)
        message = message.isEmpty() ? result.strShortLine : result.strShortLine + QStringLiteral("\r\n") + message;
    modResize::MsgBoxCenterOnForm(QStringLiteral("The selected Brisant file is invalid for this import.\r\n") + message +
                                      QStringLiteral("\r\nPlease select another file and try again."),
                                  forms::vbInformation, xavora::g->g_strProgName);
    return false;
}

// The customer recorded on every usage the pass writes.
std::int32_t EventOperator()
{
    const Declarations& g = *xavora::g;
    // The effective user counts only when it is set and differs from the home customer. Otherwise
    // the first customer of the "O" list is taken, or 0 when that list is empty.
    if (g.g_lngEffectiveUserNAID > 0 && g.g_lngEffectiveUserNAID != g.g_lngHomeNAID) return g.g_lngEffectiveUserNAID;
    jet::RecordsetPtr rs;
    xavora::pf->LoadCustomers(rs, QStringLiteral("O"));
    std::int32_t naid = 0;
    if (rs && !rs->EOF_()) naid = vb::NzLng((*rs)(QStringLiteral("NAID")));
    if (rs) rs->Close();
    return naid;
}

// Walks the file once more after the loaders and writes each animal's events. The Entered Herd
// record opening a block sets the current animal, and the lines after it belong to that animal
// until the next such record.
struct EventPass {
    const QString& path;
    const QString& source;
    const QString& stockType;
    const GenericCustomerMap& customers;
    const GenericAnimalMap& animals;
    const GenericPlaceholderMap& placeholders;
    const GenericItemMap& items;
    const GenericSemenMap& semen;
    const vb::DictionaryPtr& breeds;

    // The members are references, not copies. The caller builds this object while the maps and the
    // breed dictionary are still empty and fills them afterwards, so they must outlive it and must
    // be filled before Run.
    EventPass(const QString& p, const QString& src, const QString& st, const GenericCustomerMap& c,
              const GenericAnimalMap& a, const GenericPlaceholderMap& ph, const GenericItemMap& i,
              const GenericSemenMap& s, const vb::DictionaryPtr& b)
        : path(p), source(src), stockType(st), customers(c), animals(a), placeholders(ph), items(i), semen(s), breeds(b)
    {
    }

    // Follows the line being handled so that the caller can name it when an error ends the import;
    // it stays 1 until the first line is reached.
    int lineNumber = 1;
    // Zero means that no animal is open, and Handle then ignores the line.
    std::int32_t current = 0;
    QString currentType;
    // The animal whose record is in held; LoadHeld compares it with current to decide whether to
    // read again.
    std::int32_t heldAnimal = 0;
    IndividualAnimalStatusModule::LSFieldArray held;
    std::int32_t operatorNAID = 0;
    genericfile::ArrivalContext arrivals;
    // Upper-cased tags whose block has already been opened, by which a second Entered Herd record
    // is recognised as a possible return.
    QSet<QString> blocksSeen;

    void Run()
    {
        const std::vector<Line> lines = genericfile::ReadRecordLines(path, stockType);
        if (genericfile::Handled(stockType)) {
            arrivals.stockTypeUsed = genericfile::StockTypeUsed(stockType, source);
            arrivals.customers = &customers;
            arrivals.breeds = breeds;
            genericfile::PrepareArrivals(arrivals);
            operatorNAID = EventOperator();
        }
        bool skipping = false;
        for (const Line& line : lines) {
            lineNumber = line.number;
            // The field count is tested before field 2 is read, as this runs on every line,
            // including those that IsRecord would reject later.
            const bool entered = line.count() > 2 && genericfile::IsNumberText(line.fields[2]) &&
                                 genericfile::NumberOf(line.fields[2]) == 11;
            if (entered) {
                const QString tag = genericfile::EnteredHerdTag(line).toUpper();
                const auto it = animals.constFind(tag);
                // An animal the livestock loader didn't take has its whole block skipped, so its
                // events can't land on the animal of the block before.
                skipping = it == animals.constEnd();
                if (skipping) {
                    current = 0;
                    continue;
                }
                current = it->lsid;
                currentType = it->stockType;
                // Checked before the tag is added, so the first block never triggers a buy back.
                // The file's order matters here: a departure in the earlier block has been written
                // by the time the second block opens.
                if (blocksSeen.contains(tag)) ComeBack(line, tag, it->sex);
                blocksSeen.insert(tag);
            } else if (skipping) {
                continue;
            }
            // The Entered Herd record goes through here too, which is how the parents get linked,
            // again for each further block of the same animal.
            Handle(line);
        }
    }

    // A further Entered Herd record of an animal that has left: it is bought
    // back on the record's entry date.
    void ComeBack(const Line& line, const QString& tag, const QString& sex)
    {
        QString earTag, status;
        Temp_Shared_Stuff::GetLSIDNoDetail(current, true, earTag, &status);
        // "Y" is the letter Departure writes for a sale, where a death gets "Z". With any other
        // status the record isn't treated as a return and nothing is bought.
        if (status.trimmed().toUpper() != QLatin1String("Y")) return;
        genericfile::BuyEnteredHerdAnimal(line, genericfile::EnteredHerdTag(line), sex, arrivals);
        Q_UNUSED(tag);
    }

    void Handle(const Line& line)
    {
        if (current == 0 || !genericfile::IsRecord(line)) return;
        const int code = genericfile::CodeOf(line);
        // A record with too few fields is passed over without a message, so the cases below may
        // read up to the index that PassLeastFields covers.
        if (line.count() < PassLeastFields(code)) return;
        vb::Date date;
        genericfile::IsDateText(line.fields[3], &date);

        // These codes have writers of their own; what remains is written as a usage of an item.
        switch (code) {
        case 11: LinkParents(line); return;
        case 13: MilkRecording(line, date); return;
        case 79: case 82: Departure(line, code, date); return;
        default: break;
        }

        // The item and the record's own condition.
        GenericItem item;
        // An insemination finds its item by the bull in field 10 through the semen map, whereas
        // the other codes have one item per code. A bull without a usable item drops the record.
        if (code == 64) {
            const auto it = semen.constFind(line.at(10).toUpper());
            if (it == semen.constEnd() || it->dsid <= 0) return;
            item = GenericItem{it->dsid, QStringLiteral("ZI")};
        } else {
            if (!items.contains(code)) return;
            item = items.value(code);
            if (item.dsid <= 0) return;
            if (code == 43 && line.at(4).isEmpty()) return;
            // Field 5 must name an animal loaded from this file. The foster case takes that
            // animal's id without a further test, and a missing key would give a default entry.
            if ((code == 95 || code == 96) && !animals.contains(line.at(5).toUpper())) return;
        }
        const bool known = code == 43 || code == 55 || code == 61 || code == 64 || (code >= 65 && code <= 68) ||
                           code == 73 || code == 76 || (code >= 90 && code <= 96) ||
                           genericevents::IsMedicineCode(code) || genericevents::IsObservationCode(code);
        // Tested separately from the item lookup, since an item found for a code doesn't mean that
        // the switch below has a case for it.
        if (!known) return;   // any other code: nothing is written

        // The entries common to all events are set first; the cases then add to them or replace
        // them, as with the default count of 1 in entry 10.
        Data_Handling::UsageArray u = Data_Handling::NewUsageArray();
        auto set = [&u](int e, const vb::Variant& v) { u[static_cast<std::size_t>(e)] = v; };
        set(1, item.dsType);
        set(2, item.dsid);
        set(3, currentType);
        set(4, current);
        set(5, QStringLiteral("U"));
        set(7, date);
        set(10, 1);
        set(13, operatorNAID);
        // A default stock location is given only for items flagged as stock. This has to precede
        // the switch, because several cases put something else in entry 21 and must have the last
        // word.
        if (vb::CBool(vb::Nz(xavora::pf->GetDSField(item.dsid, QStringLiteral("DSStkFlag")), false)))
            set(21, xavora::pf->GetDefaultStockLoc(item.dsType));

        switch (code) {
        case 43:
            if (line.at(4) == QLatin1String("D")) set(21, 1);
            if (line.has(12)) set(11, line.fields[12]);
            break;
        case 61: set(26, 1); break;
        case 64:
            set(9, 1);
            set(10, 1);
            set(21, xavora::pf->GetDefaultStockLoc(QStringLiteral("ZI")));
            break;
        // Code 66 gives "+", codes 65 and 67 give "-". Code 67 also starts its text with "Barren",
        // so a field 5 of "late" becomes "Barren late", while code 65 would store just "late".
        case 65: case 66: case 67: {
            set(6, code == 66 ? QStringLiteral("+") : QStringLiteral("-"));
            QString desc = code == 67 ? QStringLiteral("Barren") : QString();
            // For code 66 alone a numeric field 4 replaces the default count of 1.
            if (code == 66 && line.has(4) && genericfile::IsNumberText(line.fields[4]))
                set(10, genericfile::WholeOf(line.fields[4]));
            if (line.has(5)) desc = (desc + QLatin1Char(' ') + line.at(5)).trimmed();
            set(11, desc);
            break;
        }
        case 68:
            if (line.has(4)) set(11, line.at(4));
            break;
        // Both codes share the text and the four flags, with fields 5 to 8 going to entries 33 to
        // 36; only code 76 goes on to the two fields after them.
        case 73: case 76:
            set(11, line.at(4));
            set(33, FlagValue(line, 5).toInt());
            set(34, FlagValue(line, 6).toInt());
            set(35, FlagValue(line, 7).toInt());
            set(36, FlagValue(line, 8).toInt());
            if (code == 76) {
                const bool subClinical = line.at(9) == QLatin1String("Y");
                set(26, subClinical ? 1 : 0);
                // A severity counts only when it is 1 to 4 and the case isn't sub-clinical. Field
                // 9 "N" with "3" stores 3; "Y" with "3", or "N" with "5", stores 0.
                const QString severity = line.at(10);
                const bool valid = severity == QLatin1String("1") || severity == QLatin1String("2") ||
                                   severity == QLatin1String("3") || severity == QLatin1String("4");
                set(21, !subClinical && valid ? severity.toInt() : 0);
            }
            break;
        case 90: set(11, line.at(4)); break;
        case 91: {
            // "0" is negative and "2" positive; everything else, an empty field included, is
            // stored as "I".
            const QString result = line.at(5);
            set(6, result == QLatin1String("0")   ? QStringLiteral("-")
                   : result == QLatin1String("2") ? QStringLiteral("+")
                                                  : QStringLiteral("I"));
            set(11, line.at(4));
            break;
        }
        // The three codes store field 5 as a number, with 0 for text that isn't one; code 92 alone
        // also sets entry 6.
        case 92: case 93: case 94:
            if (code == 92) set(6, QStringLiteral("L"));
            set(9, genericfile::IsNumberText(line.raw(5)) ? genericfile::NumberOf(line.raw(5)) : 0.0);
            set(11, line.at(4));
            break;
        // Fostering has its own writer and returns, so the common usage call at the end isn't
        // reached for it.
        case 95: {
            set(11, line.at(4));
            LoadHeld();
            const std::int32_t fostered = animals.value(line.at(5).toUpper()).lsid;
            set(21, held[IndividualAnimalStatusModule::lsfDamID]);
            set(22, fostered);
            bool done = false;
            DataBase_Update_Functions::AddFosterRecord(u, currentType, done);
            // Keeps the held record in step. With dam 10 and fosterings to 20 and then 30 in one
            // block, the first record carries 10 and 20 and the second 20 and 30, as LoadHeld
            // doesn't read again for the same animal.
            held[IndividualAnimalStatusModule::lsfDamID] = fostered;
            return;
        }
        case 96: {
            vb::Date last;
            // Without a readable last date there is no length of stay to work out. The error
            // leaves the pass and undoes the whole import, unlike a short record, which is just
            // skipped.
            if (!genericfile::IsDateText(line.at(4), &last))
                vb::Raise(13, QStringLiteral("ImportGenericFile"), QStringLiteral("Type mismatch"));
            set(9, 1);
            set(10, static_cast<std::int32_t>(vb::DateDiff(QStringLiteral("d"), date, last) + 1));
            set(11, line.at(6));
            set(21, semen.value(line.at(5).toUpper()).dsid);
            break;
        }
        default:
            // The fallbacks differ by kind. Text that isn't a number gives a medicine quantity 0
            // and count 1, and an observation 1 and 1. Only five fields are assured at this point,
            // so the observation's fields 5 to 7 are tested for presence first.
            if (genericevents::IsMedicineCode(code)) {
                set(9, genericfile::IsNumberText(line.raw(5)) ? genericfile::NumberOf(line.raw(5)) : 0.0);
                set(10, genericfile::IsNumberText(line.raw(6)) ? genericfile::WholeOf(line.raw(6)) : 1);
                set(11, line.at(4));
            } else if (genericevents::IsObservationCode(code)) {
                set(9, line.has(7) && genericfile::IsNumberText(line.fields[7]) ? genericfile::NumberOf(line.fields[7]) : 1.0);
                set(10, line.has(6) && genericfile::IsNumberText(line.fields[6])
                            ? genericfile::WholeOf(line.fields[6])
                            : 1);
                set(11, line.at(4));
                set(12, line.has(5) && genericfile::IsNumberText(line.fields[5]) ? genericfile::NumberOf(line.fields[5]) : 0.0);
            }
            break;
        }
        // The common end of every case that didn't return; the array must be complete by now.
        Data_Handling::CreateSimpleUsageRecord(u, nullptr, false, false, false, nullptr, false, nullptr, false, true);
    }

    void LoadHeld()
    {
        // Reads only when another animal is held or nothing is, so changes made to held within a
        // block survive until the next use.
        if (heldAnimal == current && !held.empty()) return;
        held.clear();
        Data_Handling::LoadLSIDtoArray(current, held);
        heldAnimal = current;
    }

    void LinkParents(const Line& line)
    {
        // Field 15 has two uses. With more than two characters it is taken as the dam's key,
        // otherwise the dam's key is in field 16.
        const QString f15 = line.at(15);
        std::int32_t sire = 0, dam = 0;
        const QString sireKey = line.at(13).toUpper();
        // The sire is sought first among the file's animals, then in the semen map under the same
        // key. Only if both miss and field 15 is short does the key in field 14 get its turn, in
        // the semen map and last among the placeholders.
        if (animals.contains(sireKey)) sire = animals.value(sireKey).lsid;
        else if (semen.contains(sireKey)) sire = semen.value(sireKey).sireLSID;
        else if (f15.size() <= 2) {
            const QString pedKey = line.at(14).toUpper();
            sire = semen.value(pedKey).sireLSID;
            if (sire == 0) sire = placeholders.value(QStringLiteral("S|") + pedKey);
        }
        const QString damKey = (f15.size() > 2 ? f15 : line.at(16)).toUpper();
        if (animals.contains(damKey)) dam = animals.value(damKey).lsid;
        else dam = placeholders.value(QStringLiteral("D|") + (f15.size() > 3 ? line.at(16) : line.opt(17)).toUpper());
        // With neither parent found the animal's record is left untouched.
        if (sire == 0 && dam == 0) return;

        // Always reads afresh, even if this animal is already held, because the whole array is
        // handed to AmendLSRecord and should start from the stored record.
        held.clear();
        Data_Handling::LoadLSIDtoArray(current, held);
        heldAnimal = current;
        // The dam fills two entries, the sire one. A parent that wasn't found isn't written as 0,
        // so the value already in the record stays.
        if (dam > 0) {
            held[IndividualAnimalStatusModule::lsfDamID] = dam;
            held[IndividualAnimalStatusModule::lsfGenDamID] = dam;
        }
        if (sire > 0) held[IndividualAnimalStatusModule::lsfSireID] = sire;
        IndividualAnimalStatusModule::AmendLSRecord(held, current);
    }

    void MilkRecording(const Line& line, vb::Date date)
    {
        xavora::g->g_rsRecordingsByEnterprise = nullptr;
        jet::Database& db = *xavora::g->DBDll;
        // Gives an empty text for a missing or non-numeric field, which keeps "not stated" apart
        // from a real 0; the update below depends on that difference.
        auto number = [&](int i) {
            return line.has(i) && genericfile::IsNumberText(line.fields[i]) ? QString::number(genericfile::NumberOf(line.fields[i]))
                                                                           : QString();
        };
        auto qty = [&](int i) { const QString n = number(i); return n.isEmpty() ? QStringLiteral("0") : n; };
        // A shorter line carries quantities only, and the analysis columns and the sample are then
        // left out of the statement.
        const bool analysis = line.count() >= 12;   // fat, lactose, protein, cells and sample
        std::int32_t maid = 0;
        {
            jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT MAID FROM MilkAn WHERE MALSID = %1 AND MADate = %2")
                                                        .arg(current)
                                                        .arg(ulvshared::SqlDate(date)),
                                                    jet::dbOpenSnapshot);
            // An animal has one recording per date as far as this pass goes: a row found for the
            // pair is updated, so importing the same file again doesn't add a second one.
            if (!rs->EOF_()) maid = vb::NzLng(rs->Fields(0L).Value());
            rs->Close();
        }
        // Fat, lactose and protein stand in fields 11, 12 and 13.
        const struct { int field; const char* column; } analyses[] = {
            {11, "MAFat"}, {12, "MALactose"}, {13, "MAProtein"}, {14, "MACellCount"}};
        if (maid > 0) {
            QString sql = QStringLiteral("UPDATE MilkAn SET MALSID = %1, MADate = %2, MAQty1 = %3, MAQty2 = %4, MAQty3 = %5")
                              .arg(current)
                              .arg(ulvshared::SqlDate(date), qty(4), qty(5), qty(6));
            if (analysis) {
                // On an update only stated analyses are written. If just field 11 holds 4.1, MAFat
                // changes and the other three columns keep their values, whereas the three
                // quantities become 0 when missing.
                for (const auto& a : analyses)
                    if (!number(a.field).isEmpty())
                        sql += QStringLiteral(", ") + QLatin1String(a.column) + QStringLiteral(" = ") + number(a.field);
                sql += QStringLiteral(", MASampleID = ") + ulvshared::SqlQuote(line.at(8));
            }
            db.Execute(sql + QStringLiteral(" WHERE MAID = %1").arg(maid), jet::dbFailOnError);
            return;
        }
        QString columns = QStringLiteral("MALSID, MADate, MAQty1, MAQty2, MAQty3");
        QString values = QStringLiteral("%1, %2, %3, %4, %5").arg(current).arg(ulvshared::SqlDate(date), qty(4), qty(5), qty(6));
        if (analysis) {
            // A new row has nothing to keep, so each analysis is written and a missing one becomes
            // 0: with only 4.1 in field 11 the values are 4.1, 0, 0, 0.
            for (const auto& a : analyses) {
                columns += QStringLiteral(", ") + QLatin1String(a.column);
                values += QStringLiteral(", ") + qty(a.field);
            }
            columns += QStringLiteral(", MATBC, MASampleID");
            values += QStringLiteral(", '', ") + ulvshared::SqlQuote(line.at(8));
        }
        db.Execute(QStringLiteral("INSERT INTO MilkAn (") + columns + QStringLiteral(") VALUES (") + values + QStringLiteral(")"),
                   jet::dbFailOnError);
    }

    void Departure(const Line& line, int code, vb::Date date)
    {
        const QString name = line.opt(4).toUpper();
        std::int32_t destination = customers.value(name);
        if (destination == 0) destination = xavora::pf->GetNOTRECORDEDNAID(true);
        // The type is read from the animal's stored record, not from currentType, and decides
        // which business the departure is booked to.
        const QString type = vb::NzStr(xavora::pf->GetLSField(current, QStringLiteral("LSIDType")));
        const std::int32_t business = vb::NzLng(xavora::pf->GetSTField(type, QStringLiteral("STNAID")));
        jet::RecordsetPtr rsLines, rsPayments;
        genericfile::OpenEmptyDocument(QStringLiteral("S"), rsLines, rsPayments);
        // Taken once the document has been opened; the same number goes into the row and into the
        // call below, so the two agree.
        const std::int32_t docNo = xavora::g->g_lngNextACCHash;

        // The table has 27 entries of two places each. Only place 1 is filled, matching the row
        // count of 1 passed to AddAniPurchOrSale.
        Temp_Shared_Stuff::BatchTable row(27, std::vector<vb::Variant>(2));
        auto put = [&row](int e, const vb::Variant& v) { row[static_cast<std::size_t>(e)][1] = v; };
        const bool sold = code == 82;
        put(1, current);
        put(2, sold ? QStringLiteral("Y") : QStringLiteral("Z"));
        put(3, 0);
        put(4, 0);
        // A missing or unreadable price is taken as 0, so the departure itself is still recorded.
        put(5, genericfile::IsNumberText(line.opt(5)) ? genericfile::NumberOf(line.opt(5)) : 0.0);
        put(6, 0);
        // The remark comes before the fixed text and the whole is cut to 30 characters. "Lame" on
        // a sale gives "Lame Generic Import Sale", 24 characters; a remark of 12 characters on a
        // death makes 33 and loses the last three. Entry 25 keeps the remark uncut.
        put(7, (line.opt(6) + QStringLiteral(" Generic Import ") + (sold ? QStringLiteral("Sale") : QStringLiteral("Death")))
                   .trimmed()
                   .left(30));
        put(9, docNo);
        put(10, 0);
        put(11, xavora::pf->GetLSField(current, QStringLiteral("LSEarTag")));
        put(12, 1);
        put(22, destination);
        put(23, date);
        put(24, 8);
        put(25, line.opt(6));
        // Deaths and sales take the same route and differ only in the row's letter and text. The
        // nominal comes from arrivals, which Run has to prepare before any line is handled.
        Temp_Shared_Stuff::AddAniPurchOrSale(row, 1, QStringLiteral("S"), destination, destination, business, date, date,
                                             QString::number(docNo), QStringLiteral("VO"), -2, QStringLiteral("D"), rsLines,
                                             rsPayments, nullptr, vb::Date(), nullptr, arrivals.assetNominal, nullptr, 0,
                                             QString(), vb::Variant(), true, true, QString(), QString(), QString(),
                                             QString(), QString(), QString(), true);
    }
};

} // namespace

namespace Animal_Functions {

void ImportGenericFile(const QString& strPath, const QString& strSource, const QString& strStockType)
{
    genericfile::LockedRun run;
    try {
        // The checks come before the transaction begins, so a refused file has changed no records.
        // The layout is tested first, and a file failing it gets no error list.
        if (genericfile::Handled(strStockType)) {
            if (!OpensWithEnteredHerd(strPath)) {
                modResize::MsgBoxCenterOnForm(
                    QStringLiteral("The import file (") + strPath +
                        QStringLiteral(") is not in the correct format.\r\n\r\nRecords are required to be ordered by animal "
                                       "with each block starting with an Entered Herd record."),
                    forms::vbCritical, xavora::g->g_strProgName);
                return;
            }
            if (!PassesFileCheck(strPath, strStockType)) return;
        }
    } catch (const vb::Error& e) {
        // Nothing has begun yet, so an error in the checks needs only the message and no undoing.
        modResize::MsgBoxCenterOnForm(QStringLiteral("ImportGenericFile: \r\n\r\n") + e.Description(), forms::vbCritical,
                                      xavora::g->g_strProgName);
        return;
    }

    vb::DictionaryPtr breeds;
    GenericCustomerMap customers;
    GenericAnimalMap animals;
    GenericPlaceholderMap placeholders;
    GenericItemMap items;
    GenericSemenMap semen;

    // One transaction over every pass: the loaders' own transactions and
    // locks nest inside it, so that a failure anywhere undoes the lot.
    if (!run.Begin(QStringLiteral("Generic File Import"))) return;
    // The sales' weights of the whole file: a missing weight item told once.
    const Data_Handling::FixedItemsBatch fixedItems;
    // Built before the loaders have filled the maps, which works because it refers to them. It
    // stands outside the try block so that the handler can still read its line number.
    EventPass pass(strPath, strSource, strStockType, customers, animals, placeholders, items, semen, breeds);
    try {
        xavora::pf->LoadBreedDictionary(breeds, strStockType);
        // The order matters: animals need the customers, parents need the animals, and the event
        // pass needs all the maps. The first loader to return false stops those after it.
        if (!LoadGenericImportCustomers(strPath, customers, strStockType) ||
            !LoadGenericImportLivestock(strPath, animals, customers, breeds, strSource, strStockType) ||
            !LoadGenericImportParents(strPath, animals, breeds, placeholders, strSource, strStockType) ||
            !LoadGenericImportDeadstock(strPath, items, semen, breeds, strSource, strStockType)) {
            // The loader's false is the only sign of failure here; what earlier loaders wrote is
            // undone with it.
            run.Abandon();
            return;
        }
        pass.Run();
        // Reached only when every line has been handled; any error thrown before this goes to the
        // handler, which abandons the run.
        run.Commit();
    } catch (const vb::Error& e) {
        // Undone before the message appears, so the transaction doesn't stay open while the user
        // reads it.
        run.Abandon();
        genericfile::ShowFailure(QStringLiteral("ImportGenericFile: "), pass.lineNumber, QString(), e.Description());
    }
}

} // namespace Animal_Functions
