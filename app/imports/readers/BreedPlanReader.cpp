// The pedigree file of fixed-width lines: each line an animal with its
// herd-book number, pedigree name, sex and parents, filed under the key made
// from its herd-book number.  Animals of the data set are found by ear tag;
// parents named in the file are linked, and new ones kept as reference
// animals.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportTextFile.h"

#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/shared/helpers/PublicFunctions.h"

namespace {

// The trimmed text at a position counted from 1; empty beyond the line.
QString at(const QString& line, int start, int length)
{
    return line.mid(start - 1, length).trimmed();
}

// Letters and digits, with blanks between them: a number or tag as the file writes one.
bool namesAnAnimal(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char(' ')) return false;
    return true;
}

bool isParent(const QString& number)
{
    return vb::IsNumeric(vb::Variant(number)) && vb::CDbl(vb::Variant(number)) != 0;
}

} // namespace

void CImportFile::ImportBreedPlanData(long lngSectionIn)
{
    CAnimals& imported = *m_ImportedAnimals->Animals();
    CAnimals& existing = *m_ExistingAnimals->Animals();
    const QString letter = m_strEnterprise.left(1);
    if (m_ShowProgress) RaiseReadingFile(m_lngProgressTotal, QStringLiteral("Reading Breed Plan Data"));
    RaiseReadingFileUpdated(lngSectionIn, QString());

    auto keyOf = [](const QString& herdBookNo) {
        return CreateImportAnimalKey(herdBookNo, QStringLiteral("1"), QString(), QString(), QString());
    };
    auto setParent = [&](const std::shared_ptr<CLivestock>& parent, const QString& number, const QString& sex) {
        if (!parent) return;
        const QString key = keyOf(number);
        parent->Init(key, QString(), key, 0, true);
        parent->Sex = sex;
        parent->DOB = vb::DateSerial(1996, 6, 1);
    };

    for (const QString& line : ImportText::ReadLines(m_strImportFile)) {
        const QString herdBookNo = at(line, 35, 9);
        QString key = keyOf(herdBookNo);
        const QString tag1 = at(line, 259, 19), tag2 = at(line, 16, 19), tag3 = at(line, 51, 11);
        // A line that names no animal (no herd-book number or British tag
        // of letters and digits) is no record: a blank line, a line of
        // another kind of file, binary data.  Nor is a line whose identity
        // fields hold a comma: the fields of this file are padded with
        // blanks, so that is a line of a comma-separated file (a
        // milk-recording, parlour or event file) cut at this file's places.
        if (!namesAnAnimal(herdBookNo) && !(tag1.startsWith(QLatin1String("UK")) && namesAnAnimal(tag1)) &&
            !(tag2.startsWith(QLatin1String("UK")) && namesAnAnimal(tag2)))
            continue;
        if (line.mid(15, 28).contains(QLatin1Char(',')) || line.mid(258, 19).contains(QLatin1Char(','))) continue;
        QString found;
        for (const QString& tag : {tag1, tag2, tag3}) {
            if (!tag.isEmpty()) found = existing.GetMainID(tag, QString());
            if (!found.isEmpty()) break;
        }
        std::shared_ptr<CLivestock> a;
        if (!found.isEmpty() && existing.Exists(found)) {
            a = existing.Item(found);
            imported.Add(a, key, vb::Variant(), vb::Variant(), a->EarTag);
        } else {
            // A British tag first (each choice judged by its first two
            // characters), then the third choice, then the second.
            QString tag = tag1.startsWith(QLatin1String("UK"))   ? tag1
                          : tag2.startsWith(QLatin1String("UK")) ? tag2
                          : !tag3.isEmpty()                      ? tag3
                                                                 : tag2;
            a = imported.Create(tag, QString(), key);
            a->LSIDType = m_strEnterprise;
        }
        a->PedNo = herdBookNo.size() <= 2 ? QString() : herdBookNo;
        const QString registration = at(line, 103, 1).toUpper();
        if (registration == QLatin1String("R") || registration == QLatin1String("Y"))
            a->PedName = (at(line, 62, 20) + QLatin1Char(' ') + at(line, 82, 20)).trimmed();
        else
            a->PedigreeRegistered = false;
        const QString sex = at(line, 102, 1).toUpper();
        a->Sex = sex == QLatin1String("M")   ? xavora::pf->GetSireSex(letter)
                 : sex == QLatin1String("S") ? xavora::pf->GetSteerSex(letter)
                                             : xavora::pf->GetDamSex(letter);

        const QString sire = at(line, 150, 9), geneticDam = at(line, 159, 9);
        const QString surrogate2 = at(line, 168, 9), surrogate1 = at(line, 177, 9);
        const QString damSex = xavora::pf->GetDamSex(letter);
        if (isParent(sire)) setParent(a->Sire(), sire, xavora::pf->GetSireSex(letter));
        bool surrogateSet = false;
        for (const QString& s : {surrogate1, surrogate2}) {
            if (surrogateSet || !isParent(s)) continue;
            setParent(a->SurrogateDam(), s, damSex);
            surrogateSet = true;
        }
        if (isParent(geneticDam)) {
            setParent(a->GeneticDam(), geneticDam, damSex);
            if (!surrogateSet) setParent(a->SurrogateDam(), geneticDam, damSex);
        }
    }
    RaiseReadingFileUpdated(lngSectionIn + 1, QString());

    // Parents named in the file take its details; a new one is kept as a
    // reference animal.  A parent the file does not hold is dropped.
    for (const auto& a : imported.NewEnum()) {
        for (const auto& parent : {a->Sire(), a->GeneticDam(), a->SurrogateDam()}) {
            if (!parent || parent->Identifier.isEmpty()) continue;
            const auto src = imported.Exists(parent->Identifier) ? imported.Item(parent->Identifier) : nullptr;
            if (!src) {
                parent->Identifier.clear();
                continue;
            }
            parent->LSIDNo = src->LSIDNo;
            parent->EarTag = src->EarTag;
            parent->PedName = src->PedName;
            parent->PedNo = src->PedNo;
            parent->PedigreeRegistered = src->PedigreeRegistered;
            if (src->LSIDNo == 0 && src->LSDeleteInd.isEmpty()) src->LSDeleteInd = QStringLiteral("R");
        }
    }
    RaiseReadingFileUpdated(lngSectionIn + 2, QString());
}
