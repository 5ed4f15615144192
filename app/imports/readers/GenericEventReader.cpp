// Reader of the generic event file: the herd line, then three passes over the
// records.  Animals (with their parents and arrival) come from the Entered
// Herd records, the stock items from the services, medicines and
// observations, and the milk recordings, departures and events from every
// record of the animal's block.  The file check has chosen the layout (the
// import type, 1 or 2) before the reader runs.
#include "app/imports/readers/GenericEventFile.h"
#include "app/imports/driver/OutsideNumbers.h"

#include "app/Globals.h"
#include "app/imports/driver/ImportFile.h"
#include "app/imports/driver/ImportTextFile.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

using namespace genericevents;

namespace {

// One record of the file: its line (from 0), code and trimmed fields.
struct Record {
    int line = 0;
    int code = 0;
    // Already trimmed, so every comparison below can test a field directly. at() gives an empty
    // text for -1 as well, which is how a parent field that the layout lacks reads as not given.
    QStringList f;
    // Field n, empty beyond the line.
    QString at(int n) const { return n >= 0 && n < f.size() ? f[n] : QString(); }
    // Tells a field that is present but empty from one the line never reached, which at() cannot
    // do. The arrival and the barren description depend on that difference.
    bool has(int n) const { return n < f.size(); }
};

// The plain decimal reader goes first and the runtime's own test decides the rest. An empty text
// is never numeric.
bool eventNumeric(const QString& s)
{
    double v = 0;
    return PlainDecimalValue(s, v) || (!s.isEmpty() && vb::IsNumeric(vb::Variant(s)));
}

// Tries the plain decimal reader, then Qt's locale-free reading, then the runtime's. Text that
// none of them accepts gives 0, the same as a real nought, so callers that must tell the two apart
// ask eventNumeric first.
double eventNumberOf(const QString& s)
{
    double v = 0;
    if (PlainDecimalValue(s, v)) return v;
    bool ok = false;
    v = s.toDouble(&ok);
    if (!ok && !vb::TryParseNumber(s, v)) return 0;
    return v;
}

// Whether the text is a plain decimal ("-12.5") of at most 15 digits with no
// more decimals than given: rounding it to them keeps its value.
bool plainDecimal(const QString& s, int digits)
{
    // decimals stays -1 until a point is seen and counts the digits after it from then on; a
    // second point therefore fails the test in the loop, as does a point with no digit before it
    // (".5").
    int i = 0, count = 0, decimals = -1;
    const int n = int(s.size());
    if (i < n && s[i] == QLatin1Char('-')) ++i;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++count;
            if (decimals >= 0) ++decimals;
        } else if (c == u'.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // With digits 2, "-12.5" passes (three digits, one decimal) and "12" passes with decimals
    // still -1. "12." fails because its decimals are 0, and "12.345" because it has three.
    return count > 0 && count <= 15 && decimals != 0 && decimals <= digits;
}

// A numeric field to so many decimals; 0 when not numeric.
double rounded(const QString& s, int digits)
{
    double v = 0;
    // Skips the rounding where it could change nothing. "12.345" to two places fails plainDecimal
    // and goes through vb::Round below, while "-0" passes and comes back as an unsigned 0.
    if (plainDecimal(s, digits) && PlainDecimalValue(s, v)) {
        // Already at most so many decimals: the value read, a nought unsigned.
        return v == 0.0 ? 0.0 : v;
    }
    return eventNumeric(s) ? vb::Round(eventNumberOf(s), digits) : 0.0;
}

// A numeric field as a whole number (rounded), held within the long range.
std::int32_t whole(const QString& s)
{
    // Text that is not a number becomes 0 here. Callers that want to keep another default, such as
    // the 1 in days, must test eventNumeric first.
    return importnumber::WholeOrOverflow<std::int32_t>(vb::Round(eventNumberOf(s), 0), QStringLiteral("ImportBrisantData"));
}

// A numeric field as a single-precision figure; raises 6 (Overflow) past it.
float eventSingle(double v) { return importnumber::SingleOrOverflow(v, QStringLiteral("ImportBrisantData")); }

// Stands in for the birth date of every sire and dam set up here, and for an animal whose own date
// cannot be read.
vb::Date eventPlaceholderBirthDate() { return vb::DateSerial(1996, 6, 1); }

// The sex code of an Entered Herd record's field 20 for the stock type's
// first letter.
QString sexCode(const QString& letter, const Record& r)
{
    const bool given = r.has(entered::kSex);
    const QString v = r.at(entered::kSex);
    if (letter == QLatin1String("B")) {
        if (!given) return QStringLiteral("C");
        // The comparisons are case-sensitive, so a small "m" falls through to "C". For this letter
        // M and B both become "B", whereas the S branch keeps M as it is.
        if (v == QLatin1String("M") || v == QLatin1String("B")) return QStringLiteral("B");
        if (v == QLatin1String("H") || v == QLatin1String("S")) return v;
        return QStringLiteral("C");
    }
    if (letter == QLatin1String("S")) {
        if (!given) return QStringLiteral("E");
        if (v == QLatin1String("E") || v == QLatin1String("R") || v == QLatin1String("G") || v == QLatin1String("S") ||
            v == QLatin1String("U"))
            return v;
        if (v == QLatin1String("M")) return v;
        // F and L share the code "L". An empty or unknown value ends as "E", the same as a missing
        // field.
        if (v == QLatin1String("F") || v == QLatin1String("L")) return QStringLiteral("L");
        return QStringLiteral("E");
    }
    // A stock type beginning with neither B nor S gets an empty sex.
    return QString();
}

// The ear tag of an Entered Herd record: field 8 upper-cased without a
// leading "OTHER".
QString enteredEarTag(const Record& r)
{
    // Upper-casing comes first so that the prefix is found in any case: "Other123" becomes "123".
    QString tag = r.at(entered::kEarTag).toUpper();
    if (tag.startsWith(QLatin1String("OTHER"))) tag = tag.mid(5);
    return tag;
}

// What pass 1 found for an Entered Herd record, for pass 3.
struct Entry {
    // Stays false when pass 1 could not use the record; pass 3 then passes over the whole block
    // that follows it.
    bool valid = false;
    // The key pass 1 stored the animal under, kept so that pass 3 finds the same animal without
    // working it out again.
    QString key;
    // Set on a full import only, from whether the arrival was a birth. Pass 3 uses it with the
    // purchase date to correct the lactation number.
    bool bought = false;
    vb::Date purchase;
};

} // namespace

// Builds both lookups afresh from the existing animals, replacing whatever the two pointers held.
// The reader later adds its placeholder parents to the same lookups.
void CImportFile::LoadPedigreeLookups(std::shared_ptr<PedigreeLookup>& sires, std::shared_ptr<PedigreeLookup>& dams)
{
    sires = std::make_shared<PedigreeLookup>();
    dams = std::make_shared<PedigreeLookup>();
    PublicFunctions& pf = *xavora::pf;
    const QString letter = m_strEnterprise.left(1);
    const QString sireSex = pf.GetSireSex(letter);
    const QString damSex = pf.GetDamSex(letter);
    for (const auto& animal : m_ExistingAnimals->Animals()->NewEnum()) {
        const QString pedNo = animal->PedNo.trimmed().toUpper();
        // Without this, all animals lacking a pedigree number would compete for one empty key.
        if (pedNo.isEmpty()) continue;
        // An animal whose sex is neither the sire nor the dam sex of the stock type goes into
        // neither lookup.
        PedigreeLookup* lookup = animal->Sex == sireSex ? sires.get() : animal->Sex == damSex ? dams.get() : nullptr;
        // The first animal with a pedigree number keeps it; a plain insert would let a later
        // duplicate replace it.
        if (lookup && !lookup->entries.contains(pedNo)) lookup->entries.insert(pedNo, {animal->LSIDNo, animal->EarTag});
    }
}

// The order of the passes matters. Pass 1 adds placeholder sires to the lookup, pass 2 names semen
// items through that lookup, and pass 3 finds the numbers of those items for its usages. The
// section number is only the base of the progress steps. A short record raises an error before any
// animal, item or event has been stored.
void CImportFile::ImportBrisantData(PedigreeLookup& sires, PedigreeLookup& dams, long lngSection)
{
    PublicFunctions& pf = *xavora::pf;
    const long s = lngSection;
    // When false, only the animals' entries and their milk recordings are read; the herd line,
    // parents, arrivals, stock items and other events are left out.
    const bool full = !m_blnRecordingsLoad;
    const QString letter = m_strEnterprise.left(1);
    const QString herdChar = m_strEnterprise.right(1);
    const int layout = m_intImportType == kBrisantSecondLayout ? kSecondLayout : kFirstLayout;
    const ParentFields parents = ParentFieldsOf(layout);
    const std::shared_ptr<CAnimals> existing = m_ExistingAnimals->Animals();
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    CDeadstockList& items = *m_Deadstock->DeadstockList();

    StartReaderProgress(QStringLiteral("Reading Brisant Data"), s);

    // The records, each checked for the fields its code needs: a shorter one
    // stops the import before anything is read into the holders.
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    // The records the check split, when it checked these lines.
    std::shared_ptr<CheckedRecords> checked = std::move(m_checkedRecords);
    // Of() compares the lists' shared data, not their text. If the lines are not the very list
    // that was checked, the kept records are dropped and every line is split again below.
    if (checked && !checked->Of(lines)) checked.reset();
    std::vector<Record> records;
    records.reserve(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        // Kind 1 was found to be no record and kind 2 has its fields ready. Kind 0, also used when
        // nothing was kept, means the line must be split and tested here.
        const char kind = checked ? checked->kind[size_t(i)] : 0;
        if (kind == 1) continue;
        if (lines[i].isEmpty()) continue;
        Record r;
        if (kind == 2) {
            // The fields are moved out, which empties the kept copy; each line is visited once, so
            // nothing reads it again.
            r.f = std::move(checked->fields[size_t(i)]);
        } else {
            r.f = SplitLine(lines[i]);
            if (!IsRecord(r.f)) continue;
            TrimFields(r.f);
        }
        r.line = i;
        r.code = CodeOf(r.f);
        // A need of 0 marks a code the format does not know. Such a record is not stopped here,
        // and in pass 3 it is dropped if no identifier comes of it.
        const int need = LeastFields(r.code, layout);
        if (need > 0 && r.f.size() < need)
            vb::Raise(62, QStringLiteral("ImportBrisantData"), ShortLineMessage(i + 1, r.code, need, r.f.size()));
        records.push_back(std::move(r));
    }

    // The base of the later progress steps: a full import spends one more step, on the herd line,
    // so its passes start at s + 2 instead of s + 1.
    long t = s + 1;
    QString sireWord, damWord;
    long sireNo = 1, damNo = 1;
    if (full) {
        // Gives the word and the first free number for placeholder names. parentByPedNo counts on
        // from that number itself, so this is asked once for each kind of parent.
        ImportFile::GetNextUnknownParentName(m_intImportType, sireNo, sireWord, true);
        ImportFile::GetNextUnknownParentName(m_intImportType, damNo, damWord, false);
        RaiseReadingFileUpdated(s + 1, QString());
        if (!lines.isEmpty()) {
            QStringList herdLine = SplitLine(lines.front());
            TrimFields(herdLine);
            const QString number = herdLine.value(0), name = herdLine.value(1);
            m_HerdDetails->Init(number, name);
            m_HerdDetails->SetHerdNumber(number);
            m_HerdDetails->SetHerdName1(name);
        }
        t = s + 2;
    }

    // A parent named by pedigree number: the animal of the lookup, or a
    // placeholder entered under that number for later animals to share.
    auto parentByPedNo = [](PedigreeLookup& lookup, const QString& pedNo, const QString& word, long& no,
                            QString& name, std::int32_t& lsid) {
        // Leaves name and lsid untouched, so the sire code can call this even when the sire is
        // already known by ear tag.
        if (pedNo.isEmpty()) return;
        const auto hit = lookup.entries.constFind(pedNo);
        if (hit != lookup.entries.constEnd()) {
            lsid = hit->first;
            name = hit->second;
            return;
        }
        // With a word "W" and no at 5 the parent becomes "W5" and the next one "W6". The entry
        // made below lets a later animal with the same pedigree number find "W5" again, with the
        // number 0.
        name = word + QString::number(no++);
        lsid = 0;
        lookup.entries.insert(pedNo, {0, name});
    };

    // Pass 1: the animals.
    RaiseReadingFileUpdated(t, QString());
    // Runs parallel to records: entries[i] belongs to records[i], and stays invalid for any record
    // that is not a usable Entered Herd record.
    std::vector<Entry> entries(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (r.code != kEnteredHerd) continue;
        vb::Date entryDate;
        // Without a readable entry date and an ear tag the animal is not imported, and its events
        // are left out with it.
        if (!ReadDate(r.at(entered::kEntryDate), entryDate) || r.at(entered::kEarTag).isEmpty()) continue;
        const QString lineNo = r.at(0);
        QString earTag = enteredEarTag(r);
        const QString sex = sexCode(letter, r);
        // Made from the tag before the prefix is added, so it must stay above AddUKPrefixToEarTag;
        // the animal itself is looked up and created with the prefixed tag.
        QString key = CreateImportAnimalKey(QString(), QString(), earTag, herdChar, lineNo);
        vb::Date dob;
        const bool dobRead = ReadDate(r.at(entered::kDOB), dob);
        // Must be settled before the prefix is added, since that call takes the birth date.
        if (!dobRead) dob = eventPlaceholderBirthDate();
        earTag = ImportFile::AddUKPrefixToEarTag(earTag, dob);

        // An animal that came back after leaving has been read already: its
        // second stay goes on the same animal, keeping the first.
        if (!imported->Exists(key)) {
            // The prefixed tag is looked for among the existing animals. A match is cloned into
            // the import under its main id, and otherwise a new animal is created.
            const QString mainId = existing->GetMainID(earTag, QString());
            if (!mainId.isEmpty()) imported->Add(CloneAnimal(existing->Item(mainId)), key, {}, {}, mainId);
            else imported->Create(earTag, QString(), key);
        }
        const std::shared_ptr<CLivestock> animal = imported->Item(key);
        if (!animal) continue;
        CLivestock& a = *animal;
        Entry& entry = entries[i];
        entry.valid = true;
        entry.key = key;

        const QString lact = r.at(entered::kLactNo);
        auto setLineAndLact = [&] {
            a.MgtCode = lineNo;
            if (pf.NumericMgtCode(lineNo)) a.MROID = QString::number(qint64(eventNumberOf(lineNo)));
            // The lactation number only rises. An animal at 3 stays at 3 when the field says 2 and
            // goes to 4 when it says 4, so a second stay or an older file cannot lower it.
            if (eventNumeric(lact) && eventNumberOf(lact) > a.LactNo) a.LactNo = whole(lact);
        };
        // On a recordings load this is all that is written to the animal from its entry, and only
        // when advanced matching is on.
        if (m_blnAdvancedAnimalMatching) {
            setLineAndLact();
            a.Sex = sex;
        }
        if (!full) continue;

        if (a.LSIDNo == 0) a.LSIDType = m_strEnterprise;
        a.LSDeleteInd.clear();
        setLineAndLact();
        a.PedName = r.at(entered::kPedName).isEmpty() ? r.at(entered::kPedNameSecond) : r.at(entered::kPedName);
        a.PedNo = r.at(entered::kPedNo);
        // A name that merely repeats the line number is dropped. MgtCode must be set by then,
        // which setLineAndLact has done.
        if (a.PedName == a.MgtCode) a.PedName.clear();
        a.Sex = sex;
        a.DOB = dob;
        // Records that the birth date is the placeholder and was not read from the file.
        a.DOBDefault = !dobRead;

        // Sire.
        QString sire, sirePedNo;
        std::int32_t sireLSID = 0;
        // A tag in the first layout wins, and sirePedNo then stays empty so that the lookup is
        // passed over. The first layout without a tag, and the second layout always, go by
        // pedigree number.
        if (layout == kFirstLayout && !r.at(parents.sire).isEmpty()) sire = r.at(parents.sire).toUpper();
        else sirePedNo = r.at(parents.sirePedNo).toUpper();
        parentByPedNo(sires, sirePedNo, sireWord, sireNo, sire, sireLSID);
        // With neither a tag nor a pedigree number the animal's sire is left as it was.
        if (!sire.isEmpty()) {
            CLivestock& p = *a.Sire();
            p.Init(sire, QString(), QStringLiteral("ID") + sire, sireLSID, true);
            p.SetBreed(r.at(entered::kSireBreed));
            p.Sex = pf.GetSireSex(letter);
            p.DOB = eventPlaceholderBirthDate();
            p.PedNo = r.at(parents.sirePedNo);
        }

        // Dam: genetic and surrogate alike.
        QString dam = r.at(parents.dam).toUpper();
        std::int32_t damLSID = 0;
        // The pedigree number is used only when the dam field is empty. A dam named by tag keeps
        // the number 0, as no lookup is made for her.
        if (dam.isEmpty()) parentByPedNo(dams, r.at(parents.damPedNo).toUpper(), damWord, damNo, dam, damLSID);
        if (!dam.isEmpty()) {
            for (const auto& p : {a.GeneticDam(), a.SurrogateDam()}) {
                p->Init(dam, QString(), QStringLiteral("ID") + dam, damLSID, true);
                p->Sex = pf.GetDamSex(letter);
                p->DOB = eventPlaceholderBirthDate();
                p->SetBreed(r.at(parents.damBreed));
                p->PedNo = r.at(parents.damPedNo);
            }
        }

        a.SetBreed(r.at(entered::kBreed));

        // Arrival.
        QString source, desc;
        std::int32_t naid = 0;
        double value = 0;
        // A record that ends before the source field can still be home bred: a birth date equal to
        // the entry date gives the home number. Otherwise source and number both stay empty, and
        // the value stays 0.
        if (!r.has(entered::kSource)) {
            if (dob == entryDate) naid = xavora::g->g_lngHomeNAID;
        } else {
            const QString from = r.at(entered::kSource);
            if (from.compare(QLatin1String("HOME BRED"), Qt::CaseInsensitive) == 0) naid = xavora::g->g_lngHomeNAID;
            else source = from;
            if (eventNumeric(r.at(entered::kPurchaseValue))) value = rounded(r.at(entered::kPurchaseValue), 2);
            desc = r.at(entered::kArrivalDesc);
        }
        // Born and entered on 3 March gives a birth, "B"; entered on 4 March gives a purchase,
        // "P". An unreadable birth date is compared as the placeholder date.
        const bool born = dob == entryDate;
        const auto move = a.Movements()->Movements()->Create(entryDate, born ? QStringLiteral("B") : QStringLiteral("P"),
                                                             source, naid, vb::Currency::FromDouble(value));
        if (move) move->MoveDesc = desc;
        entry.bought = !born;
        entry.purchase = entryDate;
    }
    RaiseReadingFileUpdated(t + 1, QString());

    // The sire name of a service or a period with a bull: the ear tag of the
    // sire of that pedigree number, else the name as given.
    auto serviceSire = [&sires](const QString& field) {
        // Upper-cased because the lookup keys are. Pass 2 and pass 3 both name a service's sire
        // this way, so the usage finds the item made for it.
        QString name = field.toUpper();
        const auto hit = sires.entries.constFind(name);
        if (hit != sires.entries.constEnd()) name = hit->second;
        if (name.isEmpty()) name = QStringLiteral("Unspecified Sire");
        return name;
    };

    // Pass 2: the stock items.
    if (full) {
        // Comes before the loop so that the Exists tests see the items already on file and do not
        // create them again.
        items.LoadExistingDeadstock(m_strEnterprise);
        RaiseReadingFileUpdated(t + 2, QString());
        // The key is the upper-cased description, so every Exists and Item call has to upper-case
        // the name it asks for.
        auto make = [&items](const QString& desc, const QString& type, const QString& unit, const QString& group) {
            return items.Create(desc, desc.toUpper(), 0, type, 1, unit, 1, unit, group);
        };
        for (const Record& r : records) {
            if (r.code == kService || r.code == kBullPeriod) {
                // The sire is in field 10 of a service and field 5 of a bull period.
                const QString name = serviceSire(r.at(r.code == kService ? 10 : 5));
                if (items.Exists(vb::Variant(name.toUpper()))) continue;
                const auto item = make(name, QStringLiteral("ZI"), QStringLiteral("Straws"), QStringLiteral("Semen"));
                // The length decides what the name is taken for: "AB1234", with six characters, is
                // set as an AI number, and a name of eight or more as an ear tag.
                if (name.size() < 8) item->SetSireAINumber(name);
                else item->SetSireEarTag(name);
                if (r.code == kService) item->SetSireBreed(r.at(9));
            } else if (IsMedicineCode(r.code)) {
                if (!items.Exists(vb::Variant(r.at(1).toUpper())))
                    make(r.at(1), QStringLiteral("ZM"), QString(), QStringLiteral("Medicines/Drugs"));
            } else if (IsObservationCode(r.code)) {
                const QString name = r.at(1);
                if (items.Exists(vb::Variant(name.toUpper()))) continue;
                if (name.compare(QLatin1String("FOSTER"), Qt::CaseInsensitive) == 0)
                    make(QStringLiteral("X") + name, QStringLiteral("ZZ"), QString(), QStringLiteral("Livestock Actions"));
                else if (name.compare(QLatin1String("IMPLANT"), Qt::CaseInsensitive) == 0)
                    make(QStringLiteral("X") + name, QStringLiteral("ZZ"), QString(), QStringLiteral("Livestock Fertility"));
                else
                    make(name, QStringLiteral("ZZ"), QString(), QStringLiteral("Livestock Observations"));
            }
        }
    }

    // Pass 3: the events.
    RaiseReadingFileUpdated(t + 3, QString());
    // The animal of the open block. Records carry no ear tag of their own here, so each goes to
    // the last Entered Herd record above it; the file's order must be kept.
    std::shared_ptr<CLivestock> current;
    bool bought = false;
    vb::Date purchase;
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (r.code == kEnteredHerd) {
            current = entries[i].valid ? imported->Item(entries[i].key) : nullptr;
            bought = entries[i].bought;
            purchase = entries[i].purchase;
            continue;
        }
        // Drops records above the first Entered Herd record and those of a block whose entry was
        // not usable.
        if (!current) continue;
        vb::Date date;
        if (!ReadDate(r.at(3), date)) continue;
        CLivestock& a = *current;

        // Handled ahead of the test for a full import because a recordings load needs these too.
        if (r.code == kMilkRecording) {
            float q1 = eventSingle(rounded(r.at(recording::kQty1), 2));
            const float q2 = eventSingle(rounded(r.at(recording::kQty1 + 1), 2));
            const float q3 = eventSingle(rounded(r.at(recording::kQty1 + 2), 2));
            // rounded() gives 0 for empty or non-numeric text, so three blank quantities also lead
            // here. Quantity 1 then comes from field 7 without rounding: 23.456 stays 23.456,
            // within single precision.
            if (q1 == 0 && q2 == 0 && q3 == 0 && eventNumeric(r.at(recording::kQtyOnly)))
                q1 = eventSingle(eventNumberOf(r.at(recording::kQtyOnly)));
            const float fat = eventSingle(rounded(r.at(recording::kFat), 2));
            const float lactose = eventSingle(rounded(r.at(recording::kLactose), 2));
            const float protein = eventSingle(rounded(r.at(recording::kProtein), 2));
            const std::int32_t cells = eventNumeric(r.at(recording::kCellCount)) ? whole(r.at(recording::kCellCount)) : 0;
            const QString sample = layout == kSecondLayout ? r.at(recording::kSampleID) : QString();
            a.MilkRecordings()->Recordings()->Create(date, q1, q2, q3, fat, lactose, protein, cells, sample);
            continue;
        }
        if (!full) continue;

        // A departure does not close the block; later records still go to the same animal until
        // the next Entered Herd record.
        if (r.code == kDead || r.code == kSold) {
            const QString type = r.code == kDead ? QStringLiteral("Z") : QStringLiteral("Y");
            const auto move =
                a.Movements()->Movements()->Create(date, type, r.at(4), 0, vb::Currency::FromDouble(rounded(r.at(5), 2)));
            if (move) move->MoveDesc = r.at(6);
            continue;
        }

        // Any other record: one usage.
        if (r.code == kCalving && r.at(4).isEmpty()) continue;
        // The fostered animal must be known, either from this file or among the existing animals;
        // otherwise the record is passed over.
        if (r.code == kFoster && !(imported->Exists(r.at(5).toUpper()) || existing->Exists(r.at(5).toUpper()))) continue;
        vb::Date lastDay;
        // The last day is read inside the test, so lastDay is set for every bull period that gets
        // past it.
        if (r.code == kBullPeriod &&
            (!ReadDate(r.at(4), lastDay) || !(imported->Exists(r.at(5).toUpper()) || existing->Exists(r.at(5).toUpper()))))
            continue;

        QString identifier, subType, desc, implantSire, implantDam;
        QString dsType = QStringLiteral("ZZ");
        double qty = 0;
        // These defaults hold for every event that does not set its own; a usage lasts one day
        // unless the case below says otherwise.
        std::int32_t addInfo = 0, days = 1, fl = 0, fr = 0, bl = 0, br = 0, loc = 0;
        float lsSize = 1;
        auto flag = [&r](int n) { return r.at(n) == QLatin1String("Y") ? 1 : 0; };
        // Gives 0 for an animal known only from this file, which has no number to refer to yet.
        // The foster and bull cases then pass on its name instead.
        auto existingNumber = [&existing](const QString& name) -> std::int32_t {
            if (name.isEmpty() || !existing->Exists(name)) return 0;
            const auto found = existing->Item(name);
            return found ? found->LSIDNo : 0;
        };
        switch (r.code) {
        case kCalving:
            identifier = QStringLiteral("B");
            desc = r.at(12);
            // Takes one off for each calving dated before the purchase, never going below 0. An
            // animal bought on 1 May at lactation 3, with two earlier calvings in the file, ends
            // at 1.
            if (bought && purchase > date && a.LactNo > 0) --a.LactNo;
            break;
        case kDryOff: identifier = QStringLiteral("D"); break;
        case kMilkRecordingStartStop: identifier = QStringLiteral("G"); break;
        case kService:
            identifier = serviceSire(r.at(10));
            dsType = QStringLiteral("ZI");
            qty = 1;
            break;
        case kNotPregnant:
            identifier = QStringLiteral("P");
            subType = QStringLiteral("-");
            desc = r.at(6);
            break;
        case kPregnant:
            identifier = QStringLiteral("P");
            subType = QStringLiteral("+");
            if (eventNumeric(r.at(5))) days = whole(r.at(5));
            desc = r.at(6);
            break;
        case kBarren:
            identifier = QStringLiteral("O");
            // A record that ends before field 6 keeps the trailing space of "BARREN "; one with an
            // empty field 6 is trimmed to "BARREN".
            desc = r.has(6) ? (QStringLiteral("BARREN ") + r.at(6)).trimmed() : QStringLiteral("BARREN ");
            break;
        case kAbortion:
            identifier = QStringLiteral("A");
            desc = r.at(4);
            break;
        case kLameness:
        case kMastitis:
            identifier = r.code == kLameness ? QStringLiteral("L") : QStringLiteral("Z");
            desc = r.at(4);
            // Only a capital "Y" sets a foot or quarter; anything else, a missing field included,
            // counts as 0.
            fl = flag(5);
            fr = flag(6);
            bl = flag(7);
            br = flag(8);
            if (r.code == kMastitis) {
                // The sub-clinical flag and the severity (0 to 4).
                addInfo = flag(9);
                // Rounded first, then held in range: 2.6 becomes 3, 7 becomes 4 and -1 becomes 0.
                if (eventNumeric(r.at(10))) loc = std::clamp(whole(r.at(10)), 0, 4);
            }
            break;
        case kHeat:
            identifier = QStringLiteral("H");
            desc = r.at(4);
            break;
        case kTestResult:
            identifier = QStringLiteral("N");
            desc = r.at(4);
            subType = QStringLiteral("-");
            if (eventNumeric(r.at(5))) {
                const double result = eventNumberOf(r.at(5));
                // Only exactly 2 is "+" and exactly 0 is "-"; any other number, such as 1 or 1.5,
                // is "I". A result that is not numeric keeps the "-" set above.
                subType = result == 2 ? QStringLiteral("+") : result == 0 ? QStringLiteral("-") : QStringLiteral("I");
            }
            break;
        case kWeighing:
        case kValueQ:
        case kValue1:
            identifier = r.code == kWeighing ? QStringLiteral("V") : r.code == kValueQ ? QStringLiteral("Q") : QStringLiteral("1");
            desc = r.at(4);
            if (eventNumeric(r.at(5))) qty = vb::Round(eventNumberOf(r.at(5)), 1);
            if (r.code == kWeighing) subType = QStringLiteral("L");
            break;
        case kFoster: {
            identifier = QStringLiteral("F");
            desc = r.at(4);
            const QString fostered = r.at(5).toUpper();
            const std::int32_t no = existingNumber(fostered);
            // lsSize carries the number of an existing animal. Otherwise the name goes into
            // implantDam and lsSize is cleared, so that its default of 1 is not passed on.
            if (no > 0) {
                lsSize = float(no);
            } else {
                implantDam = fostered;
                lsSize = 0;
            }
            break;
        }
        case kBullPeriod: {
            identifier = QStringLiteral("R");
            desc = r.at(4);
            const QString bull = r.at(5).toUpper();
            const std::int32_t no = existingNumber(bull);
            if (no > 0) loc = no;
            else implantSire = bull;
            // Both end days count: 1 March to 10 March is a difference of 9 and gives 10 days.
            days = std::int32_t(lastDay.serial - date.serial) + 1;
            break;
        }
        case kQuarterNumbers:
            identifier = QStringLiteral("X");
            desc = r.at(4);
            if (eventNumeric(r.at(5))) fl = whole(r.at(5));
            if (eventNumeric(r.at(6))) fr = whole(r.at(6));
            if (eventNumeric(r.at(7))) bl = whole(r.at(7));
            if (eventNumeric(r.at(8))) br = whole(r.at(8));
            break;
        default:
            if (IsMedicineCode(r.code)) {
                identifier = r.at(1);
                dsType = QStringLiteral("ZM");
            } else if (IsObservationCode(r.code)) {
                identifier = r.at(1);
                // Pass 2 created these two items with an X in front, so the same prefix is needed
                // here to find them.
                if (identifier.compare(QLatin1String("FOSTER"), Qt::CaseInsensitive) == 0 ||
                    identifier.compare(QLatin1String("IMPLANT"), Qt::CaseInsensitive) == 0)
                    identifier = QStringLiteral("X") + identifier;
            }
            break;
        }
        // Ends the records whose code no case knows, and medicines or observations without a name.
        if (identifier.isEmpty()) continue;
        const auto item = items.Item(vb::Variant(identifier.toUpper()));
        // An item that cannot be found gives the number 0; the usage is still created, with its
        // identifier as text.
        const std::int32_t itemNo = item ? item->DSIDNo() : 0;
        // Calvings are kept in a list of their own, apart from the animal's other usages.
        CUsages& usages = r.code == kCalving ? *a.Calvings()->Usages() : *a.Usages()->Usages();
        // The back pair is passed before the front pair, although the fields are read front first;
        // all four are plain whole numbers, so a swapped order would still compile.
        usages.Create(date, itemNo, identifier, subType, 0, dsType, desc, qty, addInfo, QString(), bl, br, fl, fr, days,
                      vb::Currency(), 0, QString(), loc, implantSire, lsSize, implantDam);
    }
    RaiseReadingFileUpdated(t + 4, QString());
}
