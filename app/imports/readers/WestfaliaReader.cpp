// Reader of the parlour software's herd export (ADIS syntax): location
// groups, animals, birth dates, lactations, event items and events,
// weights and condition scores, then the milk recordings.
#include "app/imports/driver/CImportFile.h"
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
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

using adisreader::PassEnd;
using adisreader::ValueLine;

// Loads a herd export into the imported animals by walking the same lines again and again, one
// entity at a time. Group names come first because the animal records look them up, then the
// animals, which later records find by a key made of ear tag, management code and the last
// character of the enterprise. The animal pass also notes tags that two animals share, and this
// key method reads those notes so that later records reach the right animal. A recordings-only
// load runs just the animal pass before handing over to the milk recordings.
QString CImportFile::WestfaliaAnimalKey(const QString& strEarTag, const QString& strMgtCode,
                                        const vb::DictionaryPtr& dicInvalidTags)
{
    const QString herd = m_strEnterprise.right(1);
    QString key = CreateImportAnimalKey(QString(), QString(), strEarTag, herd, strMgtCode);
    if (dicInvalidTags) {
        // The entry is looked up under the key of the tag as the file gives it, plus the
        // management code, exactly as the animal pass stores it. A hit means the animal was given
        // a made-up tag, so the key is built again from that tag.
        if (const vb::Variant* tag = dicInvalidTags->Find(vb::Variant(key + strMgtCode)))
            key = CreateImportAnimalKey(QString(), QString(), tag->ToString(), herd, strMgtCode);
    }
    return key;
}

// The caller's dictionary is replaced by a new one, which stays empty in a recordings-only load.
// lngSectionIn is the base for the progress sections, which are raised even where a pass is
// skipped, so both kinds of load count alike.
void CImportFile::ImportWestfaliaData(vb::DictionaryPtr& dicLSGroups, long lngSectionIn)
{
    PublicFunctions& pf = *xavora::pf;
    cImport_Functions& fn = *m_ImportFunctions;
    const bool full = !m_blnRecordingsLoad;
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    dicLSGroups = std::make_shared<vb::Dictionary>();
    const auto dicInvalidTags = std::make_shared<vb::Dictionary>();
    const long s = lngSectionIn;

    StartReaderProgress(QStringLiteral("Reading Westfalia Data"), s);
    RaiseReadingFileUpdated(s + 1, QString());

    // The animal of a record of passes 3 to 9, when it was imported.
    auto animalOf = [&](const ValueLine& v) {
        // Tag and code are upper-cased as in the animal pass, otherwise the keys would not meet.
        // The result can be null, and the passes test for that.
        return imported->Item(WestfaliaAnimalKey(v.Upper("00900080"), v.Upper("00900070"), dicInvalidTags));
    };

    // Location groups.
    if (full) {
        adisreader::Pass(fn, lines, {"786489"}, PassEnd::ClosingLine, [&](const ValueLine& v) {
            const QString code = v.Upper("00008001");
            // The first description given for a code stays; repeats are ignored.
            if (dicLSGroups->Exists(vb::Variant(code))) return;
            QString desc = v.Text("00008002").trimmed();
            // Bare numbers are made readable: code 3 without a description becomes "Group 3", code
            // DRY stays "DRY", and a description of "5" becomes "Group 5".
            const bool numericCode = vb::IsNumeric(vb::Variant(code));
            if (desc.isEmpty()) desc = numericCode ? QStringLiteral("Group ") + code : code;
            else if (vb::IsNumeric(vb::Variant(desc))) desc = QStringLiteral("Group ") + desc;
            dicLSGroups->Add(vb::Variant(code), vb::Variant(desc));
        });
    }
    RaiseReadingFileUpdated(s + 2, QString());

    // Animals.
    adisreader::Pass(fn, lines, {"786480"}, PassEnd::ClosingLine, [&](const ValueLine& v) {
        const QString tag = v.Upper("00900080");
        const QString mgt = v.Upper("00900070");
        QString eid = v.Text("00201812");
        // A zero here stands for no EID and must go before the matching below, or animals without
        // one would be searched for under "0".
        if (eid == QLatin1String("0")) eid.clear();
        // Built directly and not through WestfaliaAnimalKey, because this pass is the one that
        // fills dicInvalidTags.
        QString key = CreateImportAnimalKey(QString(), QString(), tag, m_strEnterprise.right(1), mgt);

        std::shared_ptr<CLivestock> animal;
        // An animal the herd already knows by tag or EID is settled first; the check for a shared
        // tag applies only to animals not found there.
        if (!m_ExistingAnimals->Animals()->GetMainID(tag, eid).isEmpty()) {
            animal = IdentifyFileAnimal(key, tag, eid);
        } else if (const auto held = imported->Exists(key) ? imported->Item(key) : nullptr) {
            // The same key with the same management code is a repeated record and updates the
            // animal already held; a different code means a second animal.
            if (held->MgtCode.toUpper() != mgt) {
                // Another animal under a tag already taken: it gets a made-up tag.
                QString invalid = imported->GetNextInvalidNumber();
                // Must be stored before key changes on the next line: later records can only
                // rebuild the original key, never the one with the made-up tag.
                dicInvalidTags->SetItem(vb::Variant(key + mgt), vb::Variant(invalid));
                key = CreateImportAnimalKey(QString(), QString(), invalid, m_strEnterprise.right(1), mgt);
                imported->Create(invalid, eid, key);
                animal = imported->Item(key);
            } else {
                animal = held;
            }
        } else {
            animal = IdentifyFileAnimal(key, tag, eid);
        }
        if (!animal) return;
        CLivestock& a = *animal;
        // With advanced matching these fields are written even in a recordings-only load. A full
        // load sets them below in any case, with the same values.
        auto setMatching = [&] {
            a.MgtCode = mgt;
            // Going through a number drops leading zeros, so code 0042 gives MROID 42.
            if (pf.NumericMgtCode(mgt)) a.MROID = QString::number(mgt.toLongLong());
            a.Sex = v.Text("00900046");
        };
        if (m_blnAdvancedAnimalMatching) setMatching();
        // A recordings-only load leaves breed, parents, group and movements as they are.
        if (!full) return;

        if (a.LSIDNo == 0) a.LSIDType = m_strEnterprise;
        setMatching();
        a.LSDeleteInd.clear();
        a.EID = eid;
        a.SetBreed(v.Text("00002012"));
        SetPlaceholderParents(a, v.Text("00002010"), v.Text("00002011"));
        const QString group = v.Text("00900033");
        // A group code that had no record in the group pass is shown as the code itself.
        const vb::Variant* desc = dicLSGroups->Find(vb::Variant(group));
        a.LSGroupDesc = desc ? desc->ToString() : group;

        CMovements& moves = *a.Movements()->Movements();
        vb::Date date;
        // Without a valid date in 00900034 the animal gets a birth movement on its present DOB.
        // That date may be provisional; the birth date pass moves the movement along.
        if (v.Date("00900034", date)) moves.Create(date, QStringLiteral("P"), QString());
        else moves.Create(a.DOB, QStringLiteral("B"), QString());
        if (v.Date("00900038", date)) moves.Create(date, QStringLiteral("Y"), QString());
        const QString cull = v.Text("00900092");
        // Val reads leading digits and ignores what follows, so the numeric test comes first to
        // keep out a text such as "15x". Other values leave the flag unchanged.
        if (vb::IsNumeric(vb::Variant(cull)) && vb::Val(cull) == 15) a.SelectToCull = true;
    });
    RaiseReadingFileUpdated(s + 3, QString());

    // Birth dates: the birth movement moves with the date.
    if (full) {
        adisreader::Pass(fn, lines, {"786481"}, PassEnd::ClosingLine, [&](const ValueLine& v) {
            const auto animal = animalOf(v);
            vb::Date dob;
            if (!animal || !v.Date("00900053", dob)) return;
            CMovements& moves = *animal->Movements()->Movements();
            // The movement's key contains the date, so it has to be worked out before DOB is
            // overwritten.
            const QString oldKey = CMovements::MovementKey(animal->DOB, QStringLiteral("B"));
            animal->DOB = dob;
            animal->DOBDefault = false;
            // An animal that came in with a P movement has no birth movement here, and none is
            // added.
            if (moves.Exists(vb::Variant(oldKey))) {
                moves.Remove(vb::Variant(oldKey));
                moves.Create(dob, QStringLiteral("B"), QString());
            }
        });
    }
    RaiseReadingFileUpdated(s + 4, QString());

    // Lactations: the highest number wins.
    if (full) {
        adisreader::Pass(fn, lines, {"786482"}, PassEnd::ClosingLine, [&](const ValueLine& v) {
            const auto animal = animalOf(v);
            const QString lact = v.Text("00900035");
            // The number the animal already carries takes part too: holding 2 and reading 4 then 3
            // leaves 4.
            if (animal && vb::IsNumeric(vb::Variant(lact)) && vb::Val(lact) > animal->LactNo)
                animal->LactNo = std::int32_t(vb::Val(lact));
        });
    }
    RaiseReadingFileUpdated(s + 5, QString());

    // Event items, then the events.
    if (full) items.LoadExistingDeadstock(m_strEnterprise);
    RaiseReadingFileUpdated(s + 6, QString());
    auto isEstBreed = [](const ValueLine& v) {
        return v.Text("00003109").toUpper() == QLatin1String("EST BREED");
    };
    if (full) {
        // The event records are walked twice. This walk creates the items the events refer to, so
        // that the second can find each one and take its DSIDNo.
        adisreader::Pass(fn, lines, {"786485"}, PassEnd::ClosingLine, [&](const ValueLine& v) {
            QString code, type;
            TranslateEventText(v.Text("00003109"), code, type, QString());
            if (code.toUpper() == QLatin1String("BIRTH")) return;
            // No code but type ZI means the item is the sire named in 00003104. Without a usable
            // sire nothing is created here; the second walk supplies a placeholder.
            if (code.isEmpty() && type == QLatin1String("ZI")) {
                const QString sire = v.Text("00003104");
                if (isEstBreed(v) || sire.isEmpty()) return;
                CreateMissingItem(sire, sire.toUpper(), type, QStringLiteral("Straws"), QStringLiteral("Semen"));
            } else if (!code.isEmpty()) {
                CreateMissingItem(code, code.toUpper(), type, QString(), QStringLiteral("Livestock Observations"));
            }
        });
    }
    RaiseReadingFileUpdated(s + 7, QString());
    if (full) {
        adisreader::Pass(fn, lines, {"786485"}, PassEnd::ClosingLine, [&](const ValueLine& v) {
            const auto animal = animalOf(v);
            vb::Date date;
            if (!animal || !v.Date("00003101", date)) return;
            const QString text1 = v.Text("00003104"), text2 = v.Text("00003108");
            QString desc = (text1 + QLatin1Char(' ') + text2).trimmed();
            // Field 00003108 serves twice: as text in the description and, read as a number, as
            // the value stored with the usage.
            const vb::Currency value = vb::Currency::FromDouble(v.Number("00003108"));
            double qty = 0;
            QString sub, code, type, name;
            TranslateEventText(v.Text("00003109"), code, type, QString());
            const QString upper = code.toUpper();
            if (upper == QLatin1String("BIRTH")) return;
            if (upper == QLatin1String("P")) {
                // Only an exact "0" gives a minus; an empty field counts as plus.
                sub = v.Text("00003105") == QLatin1String("0") ? QStringLiteral("-") : QStringLiteral("+");
                name = code;
            } else if (upper == QLatin1String("Q") || upper == QLatin1String("1")) {
                // The first of the two texts that is numeric supplies the quantity: "LF" and "2.5"
                // give 2.5, two plain words give 0.
                qty = vb::IsNumeric(vb::Variant(text1)) ? vb::Val(text1) : vb::IsNumeric(vb::Variant(text2)) ? vb::Val(text2) : 0;
                name = code;
            } else if (code.isEmpty() && type == QLatin1String("ZI")) {
                name = text1;
                desc = text2.trimmed();
                if (isEstBreed(v)) {
                    name.clear();
                    desc = QStringLiteral("Est Breed");
                }
                // Reached for an estimated breeding and for a missing sire. The placeholder item
                // is created at its first use and found by its upper-case name afterwards.
                if (name.isEmpty()) {
                    name = QStringLiteral("Unspecified Sire");
                    if (!items.Exists(vb::Variant(name.toUpper())))
                        items.Create(name, name.toUpper(), 0, QStringLiteral("ZI"), 1, QStringLiteral("Straws"), 1,
                                     QStringLiteral("Straws"), QStringLiteral("Semen"));
                }
                qty = 1;
            } else {
                name = code;
            }
            // The name is still empty when the event text gave neither a code nor type ZI; such
            // events are left out.
            if (name.isEmpty()) return;
            const auto item = items.Item(vb::Variant(name.toUpper()));
            if (!item) return;
            // Calvings have a usage list of their own, apart from the animal's other events.
            if (name == QLatin1String("B")) {
                animal->Calvings()->Usages()->Create(date, item->DSIDNo(), name, sub, 0, type, desc, 0, 0, QString(), 0,
                                                     0, 0, 0, 1, value, 0, v.Text("00003102"));
            } else {
                animal->Usages()->Usages()->Create(date, item->DSIDNo(), name, sub, 0, type, desc, qty, 0, QString(), 0,
                                                   0, 0, 0, 1, value, 0, v.Text("00003102"));
            }
        });
    }
    RaiseReadingFileUpdated(s + 8, QString());

    // Weights and condition scores; a first line of bars means the entity
    // holds none.
    auto measurements = [&](const char* entity, const char* dateCode, const char* valueCode, const QString& bars,
                            const QString& ident, const QString& sub) {
        // Looked up once for the whole entity; if the item does not exist, no measurement of that
        // entity is stored.
        const auto item = items.Item(vb::Variant(ident));
        bool first = true, none = false;
        adisreader::Pass(fn, lines, {entity}, PassEnd::ClosingLine, [&](const ValueLine& v) {
            // The callback cannot end the pass, so the remaining lines are passed over one by one.
            if (none) return;
            if (first) {
                first = false;
                if (v.Text(dateCode) == QStringLiteral("||||||||") || v.Text(valueCode) == bars) {
                    none = true;
                    return;
                }
            }
            const auto animal = animalOf(v);
            vb::Date date;
            // Narrowing to float and back keeps single precision: 612.3 becomes about 612.29999.
            const double value = double(float(v.Number(valueCode)));
            if (!animal || !v.Date(dateCode, date) || value <= 0 || !item) return;
            animal->Usages()->Usages()->Create(date, item->DSIDNo(), ident, sub, 0, QStringLiteral("ZZ"), QString(), value);
        });
    };
    if (full) measurements("786483", "00900039", "00900040", QStringLiteral("||||"), QStringLiteral("V"), QStringLiteral("L"));
    RaiseReadingFileUpdated(s + 9, QString());
    if (full) measurements("786484", "00005159", "00005157", QStringLiteral("|"), QStringLiteral("Q"), QString());

    // Runs in both kinds of load, and last, since it needs the imported animals and the finished
    // list of replaced tags.
    ReadWestfaliaMilkRecordings(dicInvalidTags, s);
}
