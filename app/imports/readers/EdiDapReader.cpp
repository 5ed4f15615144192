// Reader of the EDI-DAP herd file (ADIS syntax): animals, their breeds,
// arrivals, departures and groups, diagnosis, treatment and medicine items,
// fertility events, weights, condition scores, diagnoses, medicine
// treatments and milk recordings.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/imports/readers/AdisReader.h"

#include "app/Globals.h"
#include "app/imports/driver/ImportTextFile.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Strings.h"

#include <cmath>

using adisreader::PassEnd;
using adisreader::ValueLine;

namespace {

// The diagnosis name of a code, with the extra value of the translation;
// an unknown code gives a name that shows it.
QString diagnosisName(cImport_Functions& fn, const QString& code, std::int16_t& extra)
{
    // Cleared first, so the caller reads 0 unless the translation sets a value.
    extra = 0;
    const QString name = fn.TransEDIDAPDiagnosisCodeToDSDesc(code, extra);
    if (!name.isEmpty()) return name;
    // replace changes the string in place, hence the copy of the const code. Code 1.2.3 gives
    // "Unknown: Code = 1|2|3". The item pass and the event pass both take their name from here, so
    // an event with an unknown code still finds its item.
    QString shown = code;
    return QStringLiteral("Unknown: Code = ") + shown.replace(QLatin1Char('.'), QLatin1Char('|'));
}

// A medicine's name and unit; a medicine without name is named by its unit.
void medicineOf(const ValueLine& v, QString& name, QString& unit)
{
    // Two fields can hold the name, and the second is read when the first is empty. The unit has
    // to be settled before the fallback name, which contains it: with no name and no unit the
    // result is "Unknown Drug (Units)".
    name = v.Text("00204524");
    if (name.isEmpty()) name = v.Text("00401015");
    unit = v.Text("00200975");
    if (unit.isEmpty() || unit.compare(QLatin1String("NUMBER"), Qt::CaseInsensitive) == 0) unit = QStringLiteral("Units");
    if (name.isEmpty()) name = QStringLiteral("Unknown Drug (") + unit + QLatin1Char(')');
}

// The comma-separated fields of a service line written in the comma form.
QString commaField(const QStringList& fields, int i) { return i < fields.size() ? fields[i] : QString(); }

} // namespace

// The same lines are walked several times, and the order of the passes matters. Animals come
// first, because the later passes look them up by key. The items follow, because events carry item
// numbers, and the movements need the dates of birth set in the first pass. A recordings load runs
// just the animal pass and the milk recordings.
void CImportFile::ImportEDIDAPData(long lngSectionIn)
{
    PublicFunctions& pf = *xavora::pf;
    cImport_Functions& fn = *m_ImportFunctions;
    const bool full = !m_blnRecordingsLoad;
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);

    StartReaderProgress(QStringLiteral("Reading EDIDAP Data"), lngSectionIn);
    RaiseReadingFileUpdated(lngSectionIn + 1, QString());

    // Animals.
    adisreader::Pass(fn, lines, {"202689"}, PassEnd::OtherLine, [&](const ValueLine& v) {
        // The file's animal number serves as both key and ear tag here. Later passes read it
        // upper-cased in the same way, so that their lookup matches.
        QString key = v.Upper("00204100");
        const QString eid = v.Text("00204091");
        const std::shared_ptr<CLivestock> animal = IdentifyFileAnimal(key, key, eid);
        if (!animal) return;
        CLivestock& a = *animal;
        // Anything but an exact "M", an empty field included, gives "C".
        const QString sex = v.Text("00202491") == QLatin1String("M") ? QStringLiteral("B") : QStringLiteral("C");
        if (m_blnAdvancedAnimalMatching) {
            a.MgtCode.clear();
            a.Sex = sex;
        }
        // A recordings load needs the animals for matching and stops here, leaving birth, parents
        // and the rest untouched. The sex is set again below because the block above is skipped
        // when advanced matching is off.
        if (!full) return;
        if (a.LSIDNo == 0) a.LSIDType = m_strEnterprise;
        a.LSDeleteInd.clear();
        a.Sex = sex;
        vb::Date dob;
        // The date of birth is replaced only when the line holds a readable one; otherwise the
        // animal keeps what it had.
        if (v.Date("00201695", dob)) a.DOB = dob;
        a.EID = eid;
        SetPlaceholderParents(a, v.Text("00204097"), v.Text("00204096"));
    });
    RaiseReadingFileUpdated(lngSectionIn + 2, QString());

    // Diagnosis, treatment and medicine items.
    if (full) {
        // The existing items are loaded before the pass so that CreateMissingItem has them to
        // compare with.
        items.LoadExistingDeadstock(m_strEnterprise);
        adisreader::Pass(fn, lines, {"203846", "203847", "203848"}, PassEnd::EndOfFile, [&](const ValueLine& v) {
            std::int16_t extra = 0;
            if (v.Entity() == QLatin1String("203846")) {
                const QString name = diagnosisName(fn, v.Text("00202755"), extra);
                CreateMissingItem(name, name, QStringLiteral("ZZ"), QString(), QStringLiteral("Livestock Observations"));
            } else if (v.Entity() == QLatin1String("203847")) {
                // The name comes from the same translation as for 203846 lines, but the group
                // depends on the line's treatment code instead of being fixed.
                const QString name = diagnosisName(fn, v.Text("00202755"), extra);
                CreateMissingItem(name, name, QStringLiteral("ZZ"), QString(),
                                  fn.TransEDIDAPTreatmentCodeToSLGDesc(v.Text("00203439")));
            } else {
                QString name, unit;
                medicineOf(v, name, unit);
                CreateMissingItem(name, name, QStringLiteral("ZM"), unit,
                                  fn.TransEDIDAPTreatmentCodeToSLGDesc(v.Text("00203439")));
            }
        });
    }
    RaiseReadingFileUpdated(lngSectionIn + 3, QString());

    // Breeds, arrivals, departures and groups.
    if (full) {
        adisreader::Pass(fn, lines, {"202690", "204018", "204007", "204010"}, PassEnd::EndOfFile, [&](const ValueLine& v) {
            // Lines for an animal that the first pass did not bring in are passed over.
            const std::shared_ptr<CLivestock> animal = imported->Item(v.Upper("00204100"));
            if (!animal) return;
            CLivestock& a = *animal;
            const QString& e = v.Entity();
            if (e == QLatin1String("202690")) {
                const QString code = v.Text("00280221");
                // A number below 8 marks the breed with an X: code HO with 4 becomes HOX, with 8
                // it stays HO.
                a.SetBreed(v.Number("00280222") < 8 ? code + QLatin1Char('X') : code);
            } else if (e == QLatin1String("204018")) {
                vb::Date arrived;
                // An arrival on the date of birth is a birth ("B"), on any other day a
                // purchase-type movement ("P"). An arrival without a readable date is left out.
                if (v.Date("00200111", arrived))
                    a.Movements()->Movements()->Create(arrived, arrived == a.DOB ? QStringLiteral("B") : QStringLiteral("P"),
                                                       QString());
            } else if (e == QLatin1String("204007")) {
                vb::Date left;
                // Unlike an arrival, a departure without a readable date is still recorded, dated
                // today, so the animal does not remain on the farm.
                if (!v.Date("00200134", left)) left = xavora::g->g_dtmToday;
                a.Movements()->Movements()->Create(left, v.Number("00201960") == 3 ? QStringLiteral("Z") : QStringLiteral("Y"),
                                                   QString());
            } else {
                const double group = v.Number("00200064");
                // Zero or a negative number leaves the group as it was; 12 gives "Group 12".
                if (group > 0) a.LSGroupDesc = QStringLiteral("Group ") + QString::number(group);
                a.MgtCode = v.Text("00200400");
                // Going through a number drops leading zeros, so 0045 is kept as MgtCode but gives
                // the MROID 45.
                if (pf.NumericMgtCode(a.MgtCode)) a.MROID = QString::number(a.MgtCode.toLongLong());
            }
        });
    }
    RaiseReadingFileUpdated(lngSectionIn + 4, QString());

    // Events and milk recordings.
    auto itemNo = [&items](const QString& name) -> std::int32_t {
        // Items are keyed in upper case, so the name is raised before the lookup. An item that is
        // not in the list gives 0.
        const auto item = items.Item(vb::Variant(name.toUpper()));
        return item ? item->DSIDNo() : 0;
    };
    // One handler serves all the event lines. It first deals with services, which find their
    // animal in their own way, then looks up the animal and branches on the entity. A line whose
    // date cannot be read makes no event.
    auto onEvent = [&](const ValueLine& v) {
        const QString& e = v.Entity();
        // These lines had their use in the item pass; no event is made from them.
        if (e == QLatin1String("203847")) return;

        // Services, possibly in the comma form.
        if (e == QLatin1String("202680")) {
            QString id, sire, kind, desc;
            vb::Date date;
            bool dated = false;
            // Mid counts from 1, so this tests characters 9 to 13. mid(13) counts from 0 and thus
            // starts at character 14, directly after the marker, which makes the date field 0.
            if (vb::Mid(v.Line(), 9, 5) == QLatin1String(",CSV,")) {
                const QStringList f = v.Line().mid(13).split(QLatin1Char(','));
                dated = vb::TryParseDate(commaField(f, 0).trimmed(), date);
                // Rebuilding the date from year, month and day drops any time it carried.
                if (dated) date = vb::DateSerial(vb::Year(date), vb::Month(date), vb::Day(date));
                id = commaField(f, 3).toUpper();
                sire = commaField(f, 6).isEmpty() ? commaField(f, 7) : commaField(f, 6);
                desc = commaField(f, 8);
                // The comma form gets a fixed kind, so the test for "S" further down cannot drop
                // it.
                kind = QStringLiteral("I");
            } else {
                id = v.Upper("00204099");
                dated = v.Date("00200050", date);
                sire = v.Text("00204098");
                kind = v.Upper("00200408");
            }
            sire = sire.trimmed().toUpper();
            // Services without a sire are gathered under one placeholder item instead of being
            // lost.
            if (sire.isEmpty()) sire = QStringLiteral("EDI UNKNOWN");
            const std::shared_ptr<CLivestock> animal = imported->Item(id.trimmed());
            // Tested before the sire's item is created, so a line with no animal or no date leaves
            // no item behind.
            if (!animal || !dated) return;
            std::int32_t no = 0;
            // A sire created just now leaves the number at 0, and the service then refers to it by
            // its name.
            if (const auto item = items.Item(vb::Variant(sire))) no = item->DSIDNo();
            else items.Create(sire, sire, 0, QStringLiteral("ZI"), 1, QStringLiteral("Straws"), 1, QStringLiteral("Straws"));
            // For kind "S" the sire's item is in the list by now, but no service is booked on the
            // animal.
            if (kind == QLatin1String("S")) return;
            animal->Usages()->Usages()->Create(date, no, sire, QString(), 0, QStringLiteral("ZI"), desc, 1);
            return;
        }

        // The animal's number stands in one of two fields, depending on the entity; these four use
        // 00204100 and the others 00204099.
        const bool byAnimalId = e == QLatin1String("203846") || e == QLatin1String("203848") ||
                                e == QLatin1String("203437") || e == QLatin1String("204530");
        const std::shared_ptr<CLivestock> animal = imported->Item(v.Upper(byAnimalId ? "00204100" : "00204099"));
        if (!animal) return;
        CUsages& uses = *animal->Usages()->Usages();
        vb::Date date;
        // The lambda reads date by reference, so each branch must have filled it through v.Date
        // before calling.
        auto use = [&](const QString& ident, const QString& sub = QString(), double qty = 0, const QString& desc = QString()) {
            uses.Create(date, itemNo(ident), ident, sub, 0, QStringLiteral("ZZ"), desc, qty);
        };

        if (e == QLatin1String("203843")) {
            if (v.Date("00200688", date) && v.Number("00202389") == 50) use(QStringLiteral("D"));
        } else if (e == QLatin1String("203844")) {
            if (!v.Date("00202056", date)) return;
            // A result past a whole number is none of the results below.
            const std::optional<long> result = importnumber::Whole<long>(std::round(v.Number("00202494")));
            // The number was rounded first, so 25.4 counts as 25. A result outside the listed ones
            // makes no event.
            if (result == 28) use(QStringLiteral("A"));
            else if (result == 25) use(QStringLiteral("P"), QStringLiteral("+"), 8);
            else if (result == 26 || result == 27) use(QStringLiteral("P"), QStringLiteral("-"));
            else if (result == 29) use(QStringLiteral("P"), QStringLiteral("-"), 0, QStringLiteral("BARREN"));
        } else if (e == QLatin1String("203436")) {
            if (v.Date("00201743", date)) use(QStringLiteral("H"));
        } else if (e == QLatin1String("202672")) {
            if (!v.Date("00200042", date)) return;
            animal->Calvings()->Usages()->Create(date, itemNo(QStringLiteral("B")), QStringLiteral("B"));
            const double lact = v.Number("00200112");
            // The lactation number can only rise here: a line with 3 lifts a 2 to 3 but leaves a 4
            // alone, so the order of the calving lines does not matter.
            if (lact > animal->LactNo) animal->LactNo = std::int32_t(lact);
        } else if (e == QLatin1String("203437")) {
            if (v.Date("00201750", date)) use(QStringLiteral("V"), QStringLiteral("L"), v.Number("00200278"));
        } else if (e == QLatin1String("204530")) {
            if (v.Date("00201750", date)) use(QStringLiteral("Q"), QString(), v.Number("00203659"));
        } else if (e == QLatin1String("203846")) {
            if (!v.Date("00201736", date)) return;
            std::int16_t extra = 0;
            const QString name = diagnosisName(fn, v.Text("00202755"), extra);
            std::int32_t addInfo = 0, bl = 0, br = 0, fl = 0, fr = 0;
            // The extra value and the location are used for the name "Z" alone; other diagnoses
            // are stored with these values at 0.
            if (name == QLatin1String("Z")) {
                addInfo = extra;
                const QString loc = v.Text("00203181");
                // One letter sets two quarters and two letters set one: L gives bl and fl, LF
                // gives fl alone. A location that is not listed leaves all four at 0.
                if (loc == QLatin1String("L")) bl = fl = 1;
                else if (loc == QLatin1String("R")) br = fr = 1;
                else if (loc == QLatin1String("LF")) fl = 1;
                else if (loc == QLatin1String("LB")) bl = 1;
                else if (loc == QLatin1String("RF")) fr = 1;
                else if (loc == QLatin1String("RB")) br = 1;
                else if (loc == QLatin1String("A")) bl = br = fl = fr = 1;
                else if (loc == QLatin1String("F")) fl = fr = 1;
                else if (loc == QLatin1String("B")) bl = br = 1;
            }
            uses.Create(date, itemNo(name), name, QString(), 0, QStringLiteral("ZZ"), QString(), 0, addInfo, QString(), bl,
                        br, fl, fr);
        } else if (e == QLatin1String("203848")) {
            if (!v.Date("00201692", date)) return;
            QString name, unit;
            // The name is built as in the item pass, so itemNo finds the item created there.
            medicineOf(v, name, unit);
            uses.Create(date, itemNo(name), name, QString(), 0, QStringLiteral("ZM"), QString(), v.Number("00200235"), 0,
                        v.Text("00203652"));
        } else if (e == QLatin1String("204550")) {
            if (!v.Date("00200061", date)) return;
            const QString errorSource = QStringLiteral("ImportEDIDAPData");
            // The figures go through the OrOverflow conversions because the recording's fields are
            // narrower than the double read from the line. The last one is rounded to a whole
            // number first.
            animal->MilkRecordings()->Recordings()->Create(
                date, importnumber::SingleOrOverflow(v.Number("00200514"), errorSource), 0, 0,
                importnumber::SingleOrOverflow(v.Number("00202361"), errorSource), 0,
                importnumber::SingleOrOverflow(v.Number("00200054"), errorSource),
                importnumber::WholeOrOverflow<std::int32_t>(std::round(v.Number("00200981")), errorSource));
        }
    };
    // Both loads share onEvent. The shorter list keeps a recordings load from making any event but
    // milk recordings, which need no item numbers.
    if (full)
        adisreader::Pass(fn, lines,
                         {"203843", "203844", "203436", "202680", "202672", "203437", "204530", "203846", "203847",
                          "203848", "204550"},
                         PassEnd::EndOfFile, onEvent);
    else
        adisreader::Pass(fn, lines, {"204550"}, PassEnd::EndOfFile, onEvent);
    RaiseReadingFileUpdated(lngSectionIn + 5, QString());
}
