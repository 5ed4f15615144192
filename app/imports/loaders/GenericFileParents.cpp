// The direct generic file import's parents, and the search for a male animal.
#include "app/imports/loaders/GenericFileSupport.h"

#include "app/Globals.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/imports/driver/ImportFile.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QSet>

namespace {

using genericfile::Line;

// The import type whose placeholder parents are "GENERIC" names.
constexpr int kGenericSource = 19;

// Whether a tag is the identification itself or any two characters followed
// by it (compared here, never through a pattern built from file text).
bool TagMatches(const QString& tag, const QString& id, bool twoCharacterPrefix)
{
    // Case is ignored in both tests. With the prefix allowed, the identification "A12" matches the
    // tag "uka12" (5 = 3 + 2 characters) but not "XUKA12", which is one character too long.
    if (tag.compare(id, Qt::CaseInsensitive) == 0) return true;
    return twoCharacterPrefix && tag.size() == id.size() + 2 && tag.mid(2).compare(id, Qt::CaseInsensitive) == 0;
}

// An animal of the data set found as a dam.
struct Found {
    // A miss leaves this at 0, which is what findDam tests before it looks at type or sex.
    std::int32_t lsid = 0;
    QString type;
    QString sex;
};

// The animals of one kind by ear tag, read once per pass for the dam search.
class KindAnimals {
public:
    // Nothing is read here; the first Find does that, so a file whose dams are all in the animal
    // map never runs the query.
    explicit KindAnimals(QString kind) : m_kind(std::move(kind)) {}
    // The animal whose tag is the identification, else (for a non-empty
    // identification) one whose tag is two characters followed by it.
    Found Find(const QString& id)
    {
        load();
        const QString key = id.toUpper();
        // A whole-tag match goes before a suffix match, so an animal tagged "123456" is preferred
        // to one tagged "UK123456" when the file says "123456".
        if (auto it = m_byTag.constFind(key); it != m_byTag.constEnd()) return *it;
        if (!id.isEmpty())
            if (auto it = m_bySuffix.constFind(key); it != m_bySuffix.constEnd()) return *it;
        return {};
    }

private:
    void load()
    {
        if (m_loaded) return;
        m_loaded = true;
        // The order by number matters: the maps below keep the first entry of a key, so of two
        // animals with the same tag the one with the lower LSIDNo is found. Animals created later
        // in the pass are not seen here; findDam meets those through the animal map.
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSIDType, LSSex, LSEarTag FROM Livestock ORDER BY LSIDNo"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString type = vb::NzStr((*rs)(QStringLiteral("LSIDType")));
            if (!type.startsWith(m_kind)) continue;
            const Found f{vb::NzLng((*rs)(QStringLiteral("LSIDNo"))), type, vb::NzStr((*rs)(QStringLiteral("LSSex")))};
            const QString tag = vb::NzStr((*rs)(QStringLiteral("LSEarTag"))).toUpper();
            if (!m_byTag.contains(tag)) m_byTag.insert(tag, f);
            // A tag needs at least three characters to leave something after the prefix, so no
            // empty key gets into this map.
            if (tag.size() > 2 && !m_bySuffix.contains(tag.mid(2))) m_bySuffix.insert(tag.mid(2), f);
        }
        rs->Close();
    }
    QString m_kind;
    bool m_loaded = false;
    // Both are keyed in upper case, to match the key Find builds. One animal can stand in both:
    // "UK123" under "UK123" and under "123".
    QHash<QString, Found> m_byTag, m_bySuffix;
};

bool IsFemale(const Found& f)
{
    // Cattle are decided here by the two codes alone, compared exactly; for other kinds the shared
    // helper decides.
    if (f.type.startsWith(QLatin1Char('B'))) return f.sex == QLatin1String("C") || f.sex == QLatin1String("H");
    return xavora::pf->IsAniSexFemale(f.type, f.sex);
}

} // namespace

namespace Animal_Functions {

// Runs up to two searches of the Livestock table, by ear tag and then by pedigree number, and
// takes the first animal in number order that passes both the sex test and the text test.
std::int32_t FindSireAnimal(const QString& strIdentification, const QString& strStockTypeLetter,
                            bool blnTwoCharacterPrefix, bool blnAnyMale)
{
    const QString id = strIdentification;
    // Without this, an animal with a blank tag, or with the prefix allowed a tag of just two
    // characters, would match an empty identification.
    if (id.isEmpty()) return 0;
    // The male sex codes: by kind letter and code, or the one sire sex.
    QSet<QString> males;
    QString sireSex;
    if (blnAnyMale) {
        // The key joins the first letter of SexAT to the code, so a code that is male for one kind
        // does not count as male for another.
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT Sex, SexAT FROM Sex WHERE SexReal = 'M'"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            males.insert(vb::NzStr((*rs)(QStringLiteral("SexAT"))).left(1) + QLatin1Char('|') +
                         vb::NzStr((*rs)(QStringLiteral("Sex"))).trimmed());
        rs->Close();
    } else {
        sireSex = xavora::pf->GetSireSex(strStockTypeLetter);
    }
    // With blnAnyMale the kind letter is taken from the animal's own type and strStockTypeLetter
    // is not used; otherwise the sex code alone is compared with the sire sex of that letter.
    auto male = [&](const QString& type, const QString& sex) {
        return blnAnyMale ? males.contains(type.left(1) + QLatin1Char('|') + sex.trimmed()) : sex.trimmed() == sireSex;
    };
    // The field name goes into the SQL as it stands, so it must be a column name fixed in the
    // code, never file text. The identification is file text and goes through SqlQuote.
    auto search = [&](const QString& field, bool prefix) -> std::int32_t {
        // Only an exact look-up narrows by the field; the two-character
        // prefix is tested here on the male animals.
        QString sql = QStringLiteral("SELECT LSIDNo, LSIDType, LSSex, ") + field + QStringLiteral(" FROM Livestock");
        if (!prefix) sql += QStringLiteral(" WHERE ") + field + QStringLiteral(" = ") + ulvshared::SqlQuote(id);
        sql += QStringLiteral(" ORDER BY LSIDNo");
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        std::int32_t found = 0;
        // Stops at the first match, which by the sort order is the lowest LSIDNo.
        for (; !rs->EOF_() && found == 0; rs->MoveNext()) {
            if (!male(vb::NzStr((*rs)(QStringLiteral("LSIDType"))), vb::NzStr((*rs)(QStringLiteral("LSSex"))))) continue;
            if (TagMatches(vb::NzStr((*rs)(field)), id, prefix)) found = vb::NzLng((*rs)(QStringLiteral("LSIDNo")));
        }
        rs->Close();
        return found;
    };
    // A result of 0 counts as false and falls through to the pedigree search, where no prefix is
    // ever allowed.
    if (const std::int32_t byTag = search(QStringLiteral("LSEarTag"), blnTwoCharacterPrefix)) return byTag;
    return search(QStringLiteral("LSPedNo"), false);
}

// Needs the map filled by LoadGenericImportLivestock, so that a parent which is itself an animal
// of the file is found there and not created again. It adds the parents to the maps but writes no
// parent links.
bool LoadGenericImportParents(const QString& strPath, GenericAnimalMap& animals, const vb::DictionaryPtr& breeds,
                              GenericPlaceholderMap& placeholders, const QString& strSource,
                              const QString& strStockType)
{
    placeholders.clear();
    const auto pass = [&](genericfile::PassPlace& at) {
        const std::vector<Line> lines = genericfile::ReadRecordLines(strPath, strStockType);
        QString typeUsed;
        long nextSire = 1, nextDam = 1;
        QString sireWord, damWord;
        // For a stock type that is not handled the type and the name words stay empty. The
        // starting numbers are asked for once per pass, and create counts on from them itself.
        if (genericfile::Handled(strStockType)) {
            typeUsed = genericfile::StockTypeUsed(strStockType, strSource);
            ImportFile::GetNextUnknownParentName(kGenericSource, nextSire, sireWord, true);
            ImportFile::GetNextUnknownParentName(kGenericSource, nextDam, damWord, false);
        }
        const QString letter = typeUsed.left(1);
        KindAnimals onFile(letter);
        QHash<QString, QString> damNames, sireNames;   // pedigree number -> placeholder name
        QString recordedSex;   // the sex code of the last dam found on file

        // Creates a reference parent; its number (0 when none).
        auto create = [&](const QString& id, const QString& pedNo, const QString& breed, bool sire) -> std::int32_t {
            QString tag;
            if (!id.isEmpty()) {
                tag = id;
                // An identification of 8 to 17 characters is stored with "UK" in front: "12345678"
                // becomes "UK12345678", while the seven characters "1234567" stay as they are.
                if (tag.size() >= 8 && tag.size() <= 17) tag = QStringLiteral("UK") + tag;
            } else {
                QHash<QString, QString>& names = sire ? sireNames : damNames;
                const QString key = pedNo.toUpper();
                // A pedigree number met before, in any case, gets the same placeholder name again
                // instead of using up a new number.
                if (names.contains(key)) {
                    tag = names.value(key);
                } else {
                    long& next = sire ? nextSire : nextDam;
                    // The number is used first and then advanced: with nextDam at 5 the name ends
                    // in 5 and the next new dam gets 6. Sires and dams count separately.
                    tag = (sire ? sireWord : damWord) + QString::number(next++);
                    names.insert(key, tag);
                }
            }
            IndividualAnimalStatusModule::LSFieldArray f = IndividualAnimalStatusModule::NewLSFieldArray();
            f[IndividualAnimalStatusModule::lsfIDType] = typeUsed;
            f[IndividualAnimalStatusModule::lsfEarTag] = tag;
            f[IndividualAnimalStatusModule::lsfPedNo] = pedNo;
            f[IndividualAnimalStatusModule::lsfDeleteInd] = QStringLiteral("R");
            f[IndividualAnimalStatusModule::lsfDamID] = 0;
            f[IndividualAnimalStatusModule::lsfGenDamID] = 0;
            f[IndividualAnimalStatusModule::lsfSireID] = 0;
            f[IndividualAnimalStatusModule::lsfGroup] = 0;
            const QString sex = sire ? xavora::pf->GetSireSex(letter) : xavora::pf->GetDamSex(letter);
            f[IndividualAnimalStatusModule::lsfSex] = sex;
            f[IndividualAnimalStatusModule::lsfBreed] = breed;
            const std::int32_t lsid = IndividualAnimalStatusModule::CreateLSRecord(f);
            // A record that was not made enters neither map, so no later look-up can return a
            // number that does not exist.
            if (lsid <= 0) return 0;
            if (!id.isEmpty()) {
                animals.insert(id.toUpper(), GenericAnimal{lsid, typeUsed, sex});
                // The animal is entered under the file's spelling and under the stored tag, so
                // later lines find it by either. An entry already held under the stored tag is
                // kept.
                if (tag != id && !animals.contains(tag.toUpper()))
                    animals.insert(tag.toUpper(), GenericAnimal{lsid, typeUsed, sex});
            } else {
                // The leading letter keeps a sire and a dam with the same pedigree number apart: a
                // dam "ab12" is held under "D|AB12", a sire under "S|AB12".
                const QString key = (sire ? QStringLiteral("S|") : QStringLiteral("D|")) + pedNo.toUpper();
                if (!placeholders.contains(key)) placeholders.insert(key, lsid);
            }
            return lsid;
        };

        for (const Line& line : lines) {
            at.At(line);
            // At is called before this test so that the place follows the file even over skipped
            // lines. IsRecord must come first, as fields[2] is read directly.
            if (!genericfile::IsRecord(line) || line.fields[2].trimmed() != QLatin1String("11")) continue;
            if (!genericfile::IsUsableEnteredHerd(line)) continue;

            // Dam: layout 2 when field 15 holds more than a breed code.
            const QString f15 = line.at(15);
            QString damBreed, damId, damPed;
            // Field 15 "UK123456" means breed in 14, dam in 15 and pedigree number in 16; field 15
            // "HF" is itself the breed, with the dam in 16 and the pedigree number in 17.
            if (f15.size() > 3) {
                damBreed = line.at(14);
                damId = f15;
                damPed = line.at(16);
            } else {
                damBreed = f15;
                damId = line.at(16);
                damPed = line.at(17);
            }
            const QString damBreedCode = genericfile::BreedCode(breeds, damBreed);
            auto findDam = [&](const QString& id) -> std::int32_t {
                if (auto it = animals.constFind(id.toUpper()); it != animals.constEnd()) return it->lsid;
                const Found f = onFile.Find(id);
                if (f.lsid == 0) return 0;
                // Raising here ends the whole pass, so the parents created for earlier lines are
                // not kept either.
                if (!IsFemale(f))
                    vb::Raise(-2147216504, QStringLiteral("LoadGenericImportParents"),
                              QStringLiteral("Dam On File is not a Female"));
                recordedSex = f.sex;
                return f.lsid;
            };
            std::int32_t dam = findDam(damId);
            if (dam == 0) {
                dam = findDam(f15.size() > 2 ? f15 : line.at(16));
                damId = f15.size() > 2 ? line.raw(15) : line.raw(16);
            }
            // When the line gives neither identification nor pedigree number, no dam is created.
            // With a pedigree number alone, create makes up a placeholder name.
            if (dam == 0 && (!damId.isEmpty() || !damPed.isEmpty())) {
                // If create throws, the clear below is not reached, so the step text is still in
                // place when the failure is handled.
                at.step = QStringLiteral("Dam Create Failed");
                create(damId, damPed, damBreedCode, false);
                at.step.clear();
            } else if (dam > 0 && !damId.isEmpty() && !animals.contains(damId.toUpper())) {
                // A dam found by suffix is on file as "UK123456" while the line says "123456";
                // entering the line's spelling lets later look-ups in the map find her directly.
                animals.insert(damId.toUpper(), GenericAnimal{dam, typeUsed, recordedSex});
            }

            // Sire.
            QString sireId, sirePed;
            // Field 14 holds the sire's pedigree number only when field 15 is short; in the other
            // layout it is the dam's breed and must not be taken for a pedigree number.
            if (f15.size() > 2) {
                sireId = line.at(13);
            } else {
                sireId = line.at(13);
                sirePed = line.at(14);
            }
            const QString sireBreedCode = genericfile::BreedCode(breeds, line.at(12));
            // Looks in the map first and then asks the data set afresh on every call, accepting
            // any male sex and no prefix.
            auto findSire = [&](const QString& id) -> std::int32_t {
                if (id.isEmpty()) return 0;
                if (auto it = animals.constFind(id.toUpper()); it != animals.constEnd()) return it->lsid;
                return FindSireAnimal(id, letter, false, true);
            };
            std::int32_t sire = findSire(sireId);
            if (sire == 0) sire = findSire(sirePed);
            // The looser prefix match comes last, so that an exact tag or a pedigree number wins
            // over a tag that merely ends in the same characters.
            if (sire == 0 && f15.size() <= 2) sire = FindSireAnimal(line.at(13), letter, true, true);
            // Ends the line when the sire is known or when the file names none; what remains below
            // is a sire that was named but not found.
            if (sire > 0 || (sireId.isEmpty() && sirePed.isEmpty())) {
                if (sire > 0 && !sireId.isEmpty() && !animals.contains(sireId.toUpper()))
                    animals.insert(sireId.toUpper(), GenericAnimal{sire, typeUsed, recordedSex});
                continue;
            }
            at.step = QStringLiteral("Sire Create Failed");
            create(sireId, sirePed, sireBreedCode, true);
            at.step.clear();
        }
    };
    return genericfile::LockedPass(QStringLiteral("Generic File Livestock"),
                                   QStringLiteral("LoadGenericImportParents"), pass, [&] { placeholders.clear(); });
}

} // namespace Animal_Functions
