/*
 * Trims most of the texts of a sheep line as they come in and derives dates, comment, name and sex
 * class from them. A date of birth with serial 0 means unknown, and the setters depend on their
 * order: the file type decides how SetDoB reads its text, and for type 6 a blank text falls back
 * on the right ear tag, which must be there by then. DOB() covers an unknown date with 1985, while
 * Sex() reads the stored date directly.
 */
#include "libs/animals/model/CSheepDetails.h"

#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace {

// A yyyymmdd text (untrimmed): a part that is not a number raises 13.
vb::Date fromYyyymmdd(const QString& text)
{
    auto part = [](const QString& s) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok) vb::Raise(13, QStringLiteral("CSheepDetails"));
        return n;
    };
    // The parts are cut by position: "20100315" gives 2010, 3 and 15.
    return vb::DateSerial(part(text.left(4)), part(text.mid(4, 2)), part(text.right(2)));
}

const vb::Date k1985 = vb::DateSerial(1985, 1, 1);

} // namespace

void CSheepDetails::SetAIRam(const QString& v) { m_AIRam = vb::Trim(v); }
void CSheepDetails::SetAnimalName(const QString& v) { m_AnimalName = vb::Trim(v); }
void CSheepDetails::SetBreed(const QString& v) { m_Breed = vb::Trim(v); }
void CSheepDetails::SetBreedDesc(const QString& v) { m_BreedDesc = vb::Trim(v); }
void CSheepDetails::SetBreederFlockCode(const QString& v) { m_BreederFlockCode = vb::Trim(v); }
void CSheepDetails::SetDamBreed(const QString& v) { m_DamBreed = vb::Trim(v); }
void CSheepDetails::SetDamFlockBookNo(const QString& v) { m_DamFlockBookNo = vb::Trim(v); }
void CSheepDetails::SetFileFlockCode(const QString& v) { m_FileFlockCode = vb::Trim(v); }
void CSheepDetails::SetFlockBookNo(const QString& v) { m_FlockBookNo = vb::Trim(v); }
void CSheepDetails::SetLeftEarTag(const QString& v) { m_LeftEarTag = vb::Trim(v); }
void CSheepDetails::SetManagementCode(const QString& v) { m_ManagementCode = vb::Trim(v); }
void CSheepDetails::SetNoInLambing(const QString& v) { m_NoInLambing = vb::Trim(v); }
void CSheepDetails::SetOwnerFlockCode(const QString& v) { m_OwnerFlockCode = vb::Trim(v); }
void CSheepDetails::SetPIStatus(const QString& v) { m_PIStatus = vb::Trim(v); }
void CSheepDetails::SetPrefix(const QString& v) { m_Prefix = vb::Trim(v); }
void CSheepDetails::SetServiceMethod(const QString& v) { m_ServiceMethod = vb::Trim(v); }
void CSheepDetails::SetSireBreed(const QString& v) { m_SireBreed = vb::Trim(v); }
void CSheepDetails::SetSireFlockBookNo(const QString& v) { m_SireFlockBookNo = vb::Trim(v); }
void CSheepDetails::SetSRCode(const QString& v) { m_SRCode = vb::Trim(v); }
void CSheepDetails::SetSex(const QString& v) { m_Sex = vb::Trim(v); }
void CSheepDetails::SetComment(const QString& v) { m_Comment = vb::Trim(v); }

void CSheepDetails::SetDateRegistered(const QString& v)
{
    if (!vb::Trim(v).isEmpty()) m_DateRegistered = fromYyyymmdd(v);
}

void CSheepDetails::dobFromEarTag()
{
    // A date already known wins over the tag.
    if (m_DOB.serial != 0) return;
    const QString last = vb::Right(m_RightEarTag, 2);
    if (last.size() != 2 || !last.at(0).isDigit() || !last.at(1).isDigit()) return;
    const int yy = last.toInt();
    // Endings 00 to 29 fall in 2000 to 2029 and 30 to 99 in 1930 to 1999, so "09" gives 2009 and
    // "85" gives 1985.
    m_DOB = vb::DateSerial(yy < 30 ? 2000 + yy : 1900 + yy, 1, 1);
}

void CSheepDetails::SetRightEarTag(const QString& v)
{
    // Stored first, because dobFromEarTag reads the member.
    m_RightEarTag = vb::Trim(v);
    dobFromEarTag();
}

void CSheepDetails::SetDoB(const QString& v)
{
    if (m_FileType == 6) {
        if (!vb::Trim(v).isEmpty()) {
            m_DOB = fromYyyymmdd(v);
        } else if (!m_RightEarTag.isEmpty()) {
            // This changes nothing if a date is already set; 1985 is stored only when the tag does
            // not end in two digits either. With no tag at all the date stays unknown, so a tag
            // set later can still supply it.
            dobFromEarTag();
            if (m_DOB.serial == 0) m_DOB = k1985;
        }
        return;
    }
    vb::Date d;
    // Text that is not a date leaves the earlier date in place.
    if (vb::TryParseDate(vb::Trim(v), d)) m_DOB = d;
}

// The fallback is returned but not stored, so the ear tag can still fill the date afterwards.
vb::Date CSheepDetails::DOB() const { return m_DOB.serial == 0 ? k1985 : m_DOB; }

QString CSheepDetails::LSComment() const
{
    // One given part is enough for both commas to appear: a PI status of "X" alone gives ",X,".
    if (!m_SRCode.isEmpty() || !m_PIStatus.isEmpty() || !m_BreederFlockCode.isEmpty())
        return m_SRCode + QLatin1Char(',') + m_PIStatus + QLatin1Char(',') + m_BreederFlockCode;
    return m_Comment;
}

QString CSheepDetails::PedigreeName() const { return m_AnimalName.isEmpty() ? QString() : m_Prefix + m_AnimalName; }

QString CSheepDetails::Sex() const
{
    const vb::Date today = ulvanimals::g ? ulvanimals::g->g_dtmToday : vb::Today();
    // Counts calendar months and ignores the day: born 31 January 2009, a sheep is at 13 on 1
    // February 2010, but one born 1 January 2009 is still at 12 on 31 January 2010.
    const int months = 12 * (vb::Year(today) - vb::Year(m_DOB)) + (vb::Month(today) - vb::Month(m_DOB));
    // Any text but exactly "M", the empty one included, counts as female.
    const bool male = m_Sex == QLatin1String("M");
    if (months > 12) return male ? QStringLiteral("R") : QStringLiteral("E");
    return male ? QStringLiteral("M") : QStringLiteral("L");
}

XAVORA_REGISTER_CLASS(UlvAnimals, CSheepDetails, CSheepDetails)
