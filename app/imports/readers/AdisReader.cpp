// The steps the herd-file readers share: ADIS passes and dates, the first
// progress report, identifying an animal of the file, placeholder parents
// and stock items made when missing.
#include "app/imports/readers/AdisReader.h"

#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Error.h"

#include <QDate>

#include <algorithm>

namespace adisreader {

// out is written only on success, so after false the caller's date still holds what it had before.
// Characters beyond the eighth are not looked at.
bool ReadDate(const QString& text, vb::Date& out)
{
    if (text.size() < 8) return false;
    const QString year = text.left(4), month = text.mid(4, 2), day = text.mid(6, 2);
    // Each character is tested first because toInt would also take a sign or blanks: "+1" would
    // pass as a month.
    for (const QString& part : {year, month, day})
        for (const QChar c : part)
            if (!c.isDigit()) return false;
    const QDate d(year.toInt(), month.toInt(), day.toInt());
    // Eight digits can still name no day: 20230229 is turned down here, 20240229 goes on.
    if (!d.isValid()) return false;
    out = vb::DateSerial(d.year(), d.month(), d.day());
    return true;
}

QString EntityOf(const QString& line, const char* kind)
{
    // The kind takes two characters and the entity number the next six, so "DN990001" gives
    // "990001". A shorter line gives an empty text, which Pass takes as no entity.
    if (line.size() < 8 || !line.startsWith(QLatin1String(kind))) return QString();
    return line.mid(2, 6);
}

vb::DictionaryPtr DefinitionMap(cImport_Functions& fn, const QStringList& lines, qsizetype i)
{
    // Trailing blanks and tabs are cut from a copy, since padding would upset the length test
    // below. A line with two items has 8 + 2 * 11 = 30 characters.
    QString line = lines.at(i);
    while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t'))) line.chop(1);
    // Whole items of an 8-character code, a 2-digit length and a 1-digit decimal count.
    bool whole = (line.size() - 8) % 11 == 0;
    // The last three characters of each item, its length and decimal count, must be digits before
    // the line is handed to SetADISDictionary.
    for (qsizetype at = 8; whole && at + 11 <= line.size(); at += 11)
        for (qsizetype c = at + 8; c < at + 11; ++c)
            if (!line.at(c).isDigit()) whole = false;
    if (whole) {
        // A vb::Error from the parser is swallowed so that both kinds of bad line end in the one
        // error below, which gives the line's number counted from 1 and its first 60 characters.
        try {
            return fn.SetADISDictionary(line, 9);
        } catch (const vb::Error&) {
        }
    }
    throw vb::Error(34310, QStringLiteral("CImportFile"),
                    QStringLiteral("Line %1 of the import file is not a valid ADIS definition line:\r").arg(i + 1) +
                        line.left(60));
}

void CheckNotCutShort(const QStringList& lines, qsizetype i, const vb::Dictionary& map)
{
    // Only the file's last line is measured, and only if it is a value line. A short value line
    // further up is let through.
    if (i != lines.size() - 1 || !lines.at(i).startsWith(QLatin1String("VN"))) return;
    long end = 0;
    for (const vb::Variant& item : map.Items()) {
        const vb::VariantArray& entry = item.ArrayRef();
        // Entry 1 is a field's start counted from 1 and entry 2 its length. A field starting at 17
        // with length 8 ends at 24, so a last line of 20 characters is refused. The largest end
        // counts, whatever order the items come in.
        end = std::max<long>(end, vb::CLng(entry.at(1)) + vb::CLng(entry.at(2)) - 1);
    }
    if (lines.at(i).size() >= end) return;
    throw vb::Error(34311, QStringLiteral("CImportFile"),
                    QStringLiteral("Line %1, the last line of the import file, is cut short: the file is incomplete.")
                        .arg(i + 1));
}

QString ValueLine::Text(const char* code) const
{
    return m_fn.GetADIDDataElement(QString::fromLatin1(code), m_line, m_map);
}

double ValueLine::Number(const char* code) const
{
    bool ok = false;
    const double v = m_fn.GetADIDDataElement(QString::fromLatin1(code), m_line, m_map, true).toDouble(&ok);
    // A caller cannot tell a missing or unreadable value from a true 0; where that matters it has
    // to look at Text as well.
    return ok ? v : 0.0;
}

// One map is held at a time, that of the latest definition among the wanted entities. Errors from
// DefinitionMap and CheckNotCutShort leave the pass at once, after onValue has already run for the
// earlier lines.
void Pass(cImport_Functions& fn, const QStringList& lines, std::initializer_list<const char*> entities, PassEnd end,
          const std::function<void(const ValueLine&)>& onValue)
{
    auto ours = [&entities](const QString& entity) {
        if (entity.isEmpty()) return false;
        for (const char* e : entities)
            if (entity == QLatin1String(e)) return true;
        return false;
    };
    vb::DictionaryPtr map;
    QString mapEntity;
    bool defined = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const QString defEntity = EntityOf(line, "DN");
        // A definition of an entity not asked for leaves the map as it is, though under OtherLine
        // it ends the pass further down.
        if (ours(defEntity)) {
            map = DefinitionMap(fn, lines, i);
            mapEntity = defEntity;
            defined = true;
            continue;
        }
        const QString valueEntity = EntityOf(line, "VN");
        // The value line must belong to the entity defined last. If A and then B are defined, a
        // following value line of A is skipped, because B's map would cut it at the wrong places.
        if (defined && ours(valueEntity) && valueEntity == mapEntity && map) {
            CheckNotCutShort(lines, i, *map);
            // ValueLine keeps references to the line and the map, and the map is replaced at the
            // next definition. onValue must take out what it needs and not keep the object.
            onValue(ValueLine(fn, line, *map, valueEntity));
            continue;
        }
        // Until a wanted definition has been met no line can end the pass, so closing lines of
        // earlier sections do no harm.
        if (!defined) continue;
        if (end == PassEnd::ClosingLine && (line.startsWith(QLatin1String("TN")) || line.startsWith(QLatin1String("ZN"))))
            return;
        if (end == PassEnd::OtherLine && !ours(valueEntity)) return;
    }
}

} // namespace adisreader

void CImportFile::StartReaderProgress(const QString& strTitle, long lngSection)
{
    // The title is used only with a progress window and the section only without one.
    if (m_ShowProgress) m_ShowProgress->StartProgressDetail(strTitle, 0, m_lngProgressTotal);
    else RaiseReadingFileUpdated(lngSection, QString());
}

// strEarTag is taken by value, so whatever the calls below do to it stays out of the caller's
// text. strKey is the caller's own string and is used again for the final lookup.
std::shared_ptr<CLivestock> CImportFile::IdentifyFileAnimal(QString& strKey, QString strEarTag, const QString& strEID)
{
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    const std::shared_ptr<CAnimals> existing = m_ExistingAnimals->Animals();
    const QString mainId = existing->GetMainID(strEarTag, strEID);
    // An animal already known is filed as a clone under the file's key, so that reading the file
    // does not alter the existing animal.
    if (!mainId.isEmpty()) imported->Add(CloneAnimal(existing->Item(mainId)), strKey, {}, {}, mainId);
    else imported->Create(strEarTag, strEID, strKey);
    return imported->Item(strKey);
}

// An empty number leaves that parent as it is. The number given serves as the parent's key too,
// and one dam number fills both the genetic and the surrogate dam.
void CImportFile::SetPlaceholderParents(CLivestock& animal, const QString& strSire, const QString& strDam)
{
    PublicFunctions& pf = *xavora::pf;
    const QString letter = m_strEnterprise.left(1);
    const vb::Date placeholderDOB = vb::DateSerial(1996, 6, 1);
    if (!strSire.isEmpty()) {
        animal.Sire()->Init(strSire, QString(), strSire, 0, true);
        animal.Sire()->Sex = pf.GetSireSex(letter);
        animal.Sire()->DOB = placeholderDOB;
    }
    if (!strDam.isEmpty()) {
        for (const auto& dam : {animal.GeneticDam(), animal.SurrogateDam()}) {
            dam->Init(strDam, QString(), strDam, 0, true);
            dam->Sex = pf.GetDamSex(letter);
            dam->DOB = placeholderDOB;
        }
    }
}

void CImportFile::CreateMissingItem(const QString& strName, const QString& strIdentification, const QString& strType,
                                    const QString& strUnit, const QString& strGroup)
{
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    // Items are looked up by name in capitals. One that is found stays unchanged, even if its
    // type, unit or group differs from those given.
    if (items.Exists(vb::Variant(strName.toUpper()))) return;
    // Only a one-letter name asks for a fixed number: "D" does, while "Sick" gets 0.
    const std::int32_t no = strName.size() == 1 ? xavora::pf->GetDSFixedNo(strName, m_strEnterprise.left(1), true) : 0;
    items.Create(strName, strIdentification, no, strType, 1, strUnit, 1, strUnit, strGroup);
}
