// The dated records of an ICBF record file turned into the herd animals'
// milk recordings, events and weights: lactations, classifications and
// scores, beef traits, services with their semen items, weights, embryo
// flushes and implants.
#include "app/imports/readers/IcbfRead.h"
#include "app/imports/driver/OutsideNumbers.h"

#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "platform/vb/Variant.h"

namespace {

// AddEvent finds an item by the event code in upper case, so ReadFlushes stores the item under
// this text in upper case and uses the text itself as the event code.
const QString kFlushItem = QStringLiteral("Embryo Flush");

// A number of the record, 0 when the column is not numeric.
double valueOr0(const QString& field)
{
    double v = 0;
    return icbf::ReadNumber(field, v) ? v : 0.0;
}

// Grade 1 gives no description and grades 2 to 4 their own wording. Another number, such as 5, or
// a column that is not numeric falls back to the general text.
QString calvingDescription(const QString& difficulty)
{
    double d = 0;
    if (!icbf::ReadNumber(difficulty, d)) return QStringLiteral("ICBF Event");
    if (d == 1) return QString();
    if (d == 2) return QStringLiteral("ICBF-Some assistance");
    if (d == 3) return QStringLiteral("ICBF-Considerable difficulty");
    if (d == 4) return QStringLiteral("ICBF-Veterinary assistance");
    return QStringLiteral("ICBF Event");
}

} // namespace

// Files one event under the stock item whose key is the upper-cased code. An empty code or a code
// without an item is dropped without notice, so an item must be in m_items before its events are
// added.
void IcbfRead::AddEvent(CLivestock& animal, const Event& ev)
{
    if (ev.code.isEmpty()) return;
    const std::shared_ptr<CDeadstock> item = m_items.Item(vb::Variant(ev.code.toUpper()));
    if (!item) return;
    const std::int32_t dsid = item->DSIDNo();
    // A calving goes to the animal's calvings, not its usages, and ev.qty is not passed on for it.
    if (ev.code == QLatin1String("B")) {
        animal.Calvings()->Usages()->Create(ev.date, dsid, ev.code, ev.subType, 0, ev.type, ev.desc, 0, 0, ev.batch);
        return;
    }
    const bool implant = ev.code == QLatin1String("U");
    animal.Usages()->Usages()->Create(ev.date, dsid, ev.code, ev.subType, 0, ev.type, ev.desc, ev.qty, 0, ev.batch,
                                      0, 0, 0, 0, 1, {}, 0, {}, 0, implant ? ev.implantSire : QString(), 1,
                                      implant ? ev.implantDam : QString());
}

// A score of zero or less counts as not recorded and adds no event. The score travels as the
// event's quantity.
void IcbfRead::AddScore(CLivestock& animal, vb::Date date, const QString& strCode, double dblScore)
{
    if (dblScore <= 0) return;
    Event ev;
    ev.date = date;
    ev.code = strCode;
    ev.qty = icbf::Rounded(dblScore, 1);
    AddEvent(animal, ev);
}

// A weight dated on the day of a "Y" movement, or failing that a "Z" movement, is written onto
// that movement and makes no event. The movements must therefore be in place before weights are
// read, or the weight ends up as a separate "V" event.
void IcbfRead::SetWeight(CLivestock& animal, vb::Date date, double dblWeight, bool blnDead, const QString& strGrade)
{
    CMovements& moves = *animal.Movements()->Movements();
    for (const char* type : {"Y", "Z"}) {
        const QString key = CMovements::MovementKey(date, QString::fromLatin1(type));
        if (!moves.Exists(vb::Variant(key))) continue;
        const std::shared_ptr<CMovement> move = moves.Item(vb::Variant(key));
        if (blnDead) move->MoveDeadWeight = dblWeight;
        else move->MoveLiveWeight = dblWeight;
        return;
    }
    Event ev;
    ev.date = date;
    ev.code = QStringLiteral("V");
    ev.subType = blnDead ? QStringLiteral("D") : QStringLiteral("L");
    // The grade is kept only here, in the batch of a dead-weight event. When a movement took the
    // weight above, the grade is not stored.
    ev.batch = blnDead ? strGrade : QString();
    ev.qty = dblWeight;
    AddEvent(animal, ev);
}

void IcbfRead::ReadMilkRecordings()
{
    icbf::Pass(m_path, m_version, {QStringLiteral("MMR")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        vb::Date date;
        if (!animal || !icbf::ReadDate(r["RECDATE"], date)) return;
        const double yield = icbf::Rounded(valueOr0(r["YIELD"]), 1);
        const double fat = icbf::Rounded(valueOr0(r["FAT"]), 2);
        const double protein = icbf::Rounded(valueOr0(r["PROTEIN"]), 2);
        const double lactose = icbf::Rounded(valueOr0(r["LACTOSE"]), 2);
        const double cells = icbf::Rounded(valueOr0(r["SCC"]), 0);
        // Columns that are not numeric have become 0 by now, so a row with none of the five
        // figures is skipped. A row with just a fat of 3.85 is still kept.
        if (yield + fat + protein + lactose + cells <= 0) return;
        const QString source = QStringLiteral("ImportICBFData");
        // The day's yield goes into the first yield figure and the next two stay 0. The call takes
        // fat, then lactose, then protein, which differs from the order in which they are read
        // above.
        animal->MilkRecordings()->Recordings()->Create(
            date, importnumber::SingleOrOverflow(yield, source), 0, 0, importnumber::SingleOrOverflow(fat, source),
            importnumber::SingleOrOverflow(lactose, source), importnumber::SingleOrOverflow(protein, source),
            importnumber::WholeOrOverflow<std::int32_t>(cells, source));
    });
}

// One row can give two events, a calving "B" and a drying off "D". Each depends on its own date
// alone, so a row without a calving date can still add the drying off.
void IcbfRead::ReadLactations()
{
    icbf::Pass(m_path, m_version, {QStringLiteral("LAC")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        if (!animal) return;
        Event calving;
        if (icbf::ReadDate(r["CALVEDATE"], calving.date)) {
            calving.code = QStringLiteral("B");
            calving.desc = calvingDescription(r["CALVEDIFF"]);
            AddEvent(*animal, calving);
        }
        Event dried;
        if (icbf::ReadDate(r["DRIEDDATE"], dried.date)) {
            dried.code = QStringLiteral("D");
            AddEvent(*animal, dried);
        }
    });
}

// The caller names the record kind and its date column, so one routine serves several kinds of
// score record. A row can add a locomotion score under "1" and a condition score under "Q", both
// on the same date.
void IcbfRead::ReadScores(const QString& strKind, const char* dateColumn)
{
    icbf::Pass(m_path, m_version, {strKind}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        vb::Date date;
        if (!animal || !icbf::ReadDate(r[dateColumn], date)) return;
        double score = 0;
        if (icbf::ReadNumber(r["LOCOMOTION"], score)) AddScore(*animal, date, QStringLiteral("1"), score);
        if (icbf::ReadNumber(r["CONDITION"], score)) AddScore(*animal, date, QStringLiteral("Q"), score);
    });
}

void IcbfRead::ReadBeefTraits()
{
    // Files below the second layout are not searched for these records at all.
    if (m_version < icbf::kSecondLayout) return;
    icbf::Pass(m_path, m_version, {QStringLiteral("BET")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        vb::Date date;
        double weight = 0;
        // A negative weight drops the row, while a weight of 0 passes and is stored.
        if (!animal || !icbf::ReadDate(r["EVALUATIONDATE"], date) || !icbf::ReadNumber(r["CARCWT"], weight) ||
            weight < 0)
            return;
        // These records carry a carcass weight, so it is set as a dead weight, here with no grade.
        SetWeight(*animal, date, weight, true, QString());
    });
}

void IcbfRead::ReadBeefScores()
{
    if (m_version < icbf::kSecondLayout) return;
    icbf::Pass(m_path, m_version, {QStringLiteral("BLR")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        vb::Date date;
        double score = 0;
        if (!animal || !icbf::ReadDate(r["SCOREDATE"], date) || !icbf::ReadNumber(r["LOCOMOTION"], score)) return;
        AddScore(*animal, date, QStringLiteral("1"), score);
    });
}

// The bull's name links the parts: it is the description and, in upper case, the key of the semen
// item, and it is also the code of the service event that finds the item again.
void IcbfRead::ReadServices()
{
    icbf::Pass(m_path, m_version, {QStringLiteral("AIS")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        vb::Date date;
        if (!animal || !icbf::ReadDate(r["AIDATE"], date)) return;
        const QString bull = !r["PEDIGREENAME"].isEmpty() ? r["PEDIGREENAME"] : r["ANIMALTAG"];
        // A bull named neither way gets no semen item and no service.
        if (bull.isEmpty()) return;
        // The item must exist before AddEvent runs, or the service would be dropped. It is made
        // for the first row that names the bull. Later rows with the same name reuse it and leave
        // its tag and number alone.
        if (!m_items.Exists(vb::Variant(bull.toUpper()))) {
            const std::shared_ptr<CDeadstock> semen =
                m_items.Create(bull, bull.toUpper(), 0, QStringLiteral("ZI"), 1, QStringLiteral("Straws"), 1,
                               QStringLiteral("Straws"), QStringLiteral("Semen"));
            semen->SetSireEarTag(r["ANIMALTAG"]);
            // The herd book number serves as the AI number, and the tattoo stands in when it is
            // empty.
            semen->SetSireAINumber(!r["HERDBOOK"].isEmpty() ? r["HERDBOOK"] : r["TATTOO"]);
        }
        Event ev;
        ev.date = date;
        ev.code = bull;
        ev.type = QStringLiteral("ZI");
        ev.desc = QStringLiteral("ICBF Service");
        ev.qty = 1;
        AddEvent(*animal, ev);
    });
}

void IcbfRead::ReadWeights()
{
    icbf::Pass(m_path, m_version, {QStringLiteral("AWT")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        vb::Date date;
        double weight = 0;
        if (!animal || !icbf::ReadDate(r["WEIGHTDATE"], date) || !icbf::ReadNumber(r["WEIGHT"], weight)) return;
        const QString grade = r["CARCASSEGRADE"];
        // A carcass grade on the row is what marks the weight as dead. A row without one is taken
        // as a live weight.
        SetWeight(*animal, date, weight, !grade.isEmpty(), grade);
    });
}

void IcbfRead::ReadFlushes()
{
    // The flush item is made before the pass because AddEvent drops events without an item. It is
    // made even when the file turns out to hold no flush records.
    if (!m_items.Exists(vb::Variant(kFlushItem.toUpper())))
        m_items.Create(kFlushItem, kFlushItem.toUpper(), 0, QStringLiteral("ZZ"), 1, QString(), 1, QString(),
                       QStringLiteral("Livestock Observations"));
    icbf::Pass(m_path, m_version, {QStringLiteral("EMF")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        Event ev;
        if (!animal || !icbf::ReadDate(r["FLUSHDATE"], ev.date)) return;
        ev.code = kFlushItem;
        AddEvent(*animal, ev);
    });
}

// No item is made here, unlike for flushes. The "U" item must already be in m_items for an implant
// to be stored, and the sire and dam tags go with the event.
void IcbfRead::ReadImplants()
{
    icbf::Pass(m_path, m_version, {QStringLiteral("EMI")}, [&](const icbf::Record& r) {
        const auto animal = HerdAnimal(r["ANIMALID"], true);
        Event ev;
        if (!animal || !icbf::ReadDate(r["IMPLANTDATE"], ev.date)) return;
        ev.code = QStringLiteral("U");
        ev.implantSire = r["ANIMALTAG_S"];
        ev.implantDam = r["ANIMALTAG_D"];
        AddEvent(*animal, ev);
    });
}
