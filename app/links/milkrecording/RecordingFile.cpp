// The recording file objects: herd, cows, test-day records and lactations.
#include "app/links/milkrecording/RecordingFile.h"

#include "app/utilities/Public_Functions.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// A text that reads as a number, as the file's numeric fields are written.
bool number(const QString& s, double& out)
{
    // The text must be a number as a whole once its outer spaces are gone, so blank text fails; on
    // failure out is overwritten with 0, and callers go by the result.
    bool ok = false;
    out = s.trimmed().toDouble(&ok);
    return ok;
}

// A value halfway between two whole numbers goes to the even one: 182.5 gives 182 and 183.5 gives
// 184.
long roundEven(double v) { return static_cast<long>(vb::Round(v)); }

// A field written in tenths or hundredths, as its value: 0 when it is not a
// number.
float scaled(const QString& s, double divisor)
{
    // With divisor 10, "253" gives 25.3; with divisor 100, "412" gives 4.12.
    double v = 0;
    return number(s, v) ? static_cast<float>(v / divisor) : 0.0f;
}

} // namespace

// ---- clsNMRCows

QString clsNMRCows::NormalisedCode(const QString& strCode) const
{
    return Public_Functions::FormatFourDigits(strCode, m_trimCode);
}

// Looks up before creating, so a repeated code returns the same object with what was already
// filled in. Only a creation moves m_lastCreated, which the Remove without arguments relies on.
std::shared_ptr<clsNMRCowDetails> clsNMRCows::Cow(const QString& strCowCodeIn)
{
    const QString code = NormalisedCode(strCowCodeIn);
    if (auto cow = m_cows.find(code)) return cow;
    auto cow = m_cows.Add(code);
    cow->blnNMRAlive = false;
    m_lastCreated = code;
    m_hasCreated = true;
    return cow;
}

void clsNMRCows::Remove()
{
    // The remembered code is kept after a removal, so a second call with no new cow in between
    // finds nothing to erase and raises.
    if (!m_hasCreated || !m_cows.erase(m_lastCreated)) vb::Raise(32811, QStringLiteral("clsNMRCows.Remove"));
}

// Compares object pointers, not codes, so the cow is found even if TrimCode has changed since she
// was entered.
void clsNMRCows::Remove(const std::shared_ptr<clsNMRCowDetails>& cow)
{
    for (const auto& [code, held] : m_cows.items())
        if (held == cow) {
            // The loop's code refers into the element that erase destroys, so the key is copied
            // first. The return must follow at once, because the erase invalidates the iteration.
            const QString key = code;
            m_cows.erase(key);
            return;
        }
    vb::Raise(32811, QStringLiteral("clsNMRCows.Remove"));
}

// ---- clsNMRFileContents

clsNMRFileContents::clsNMRFileContents() : m_cows(std::make_shared<clsNMRCows>()) {}

QString clsNMRFileContents::GetAddressLine(long lngItemNo) const
{
    const auto it = m_address.find(lngItemNo);
    // Uses find instead of the map's index operator, so asking for a line that was never set adds
    // no entry.
    return it == m_address.end() ? QString() : it->second;
}

std::shared_ptr<clsNMRCowDetails> clsNMRFileContents::CurrentCow()
{
    // A cow made here has no code and is not counted in m_cows; a later SetCurrentCow replaces her
    // without carrying over what was filled in.
    if (!m_current) m_current = std::make_shared<clsNMRCowDetails>();
    return m_current;
}

std::shared_ptr<clsNMRCowDetails> clsNMRFileContents::SetCurrentCow(const QString& strCowCodeIn)
{
    m_current = m_cows->Cow(strCowCodeIn);
    return m_current;
}

std::shared_ptr<clsNMRCowDetails> clsNMRFileContents::AddCow(const QString& strCowCodeIn, bool blnTrim)
{
    // The setting belongs to the whole cow list and outlasts this call: later SetCurrentCow calls
    // normalise their codes the same way until it is changed again. It must be set before the
    // lookup, which depends on it.
    m_cows->TrimCode(blnTrim);
    return SetCurrentCow(strCowCodeIn);
}

void clsNMRFileContents::RemoveCurrentCow()
{
    // The removal raises when there is no current cow or she was made by CurrentCow alone;
    // m_current is then left as it was, since the reset comes after.
    m_cows->Remove(m_current);
    m_current.reset();
}

// ---- clsNMRRecording

void clsNMRRecording::SetQtyFromString(const QString& s)
{
    m_qty = scaled(s, 10);
    // Set even when the text was not a number, so a yield of 0 with this flag on can mean an
    // unreadable field.
    m_milkRecording = true;
}

void clsNMRRecording::SetFatFromString(const QString& s)
{
    m_fat = scaled(s, 100);
    m_milkRecording = true;
}

void clsNMRRecording::SetProteinFromString(const QString& s)
{
    m_protein = scaled(s, 100);
    m_milkRecording = true;
}

void clsNMRRecording::SetLactoseFromString(const QString& s)
{
    m_lactose = scaled(s, 100);
    m_milkRecording = true;
}

void clsNMRRecording::SetCellCountFromString(const QString& s)
{
    double v = 0;
    // The count is taken as written, without a divisor, and only rounded to a whole number.
    m_cellCount = number(s, v) ? roundEven(v) : 0;
    m_milkRecording = true;
}

std::shared_ptr<clsNMRCows> clsNMRRecording::oNMRCalves()
{
    if (!m_calves) m_calves = std::make_shared<clsNMRCows>();
    return m_calves;
}

// ---- clsNMRLactation

void clsNMRLactation::LactationYield305(double v) { m_yield305 = roundEven(v); }
void clsNMRLactation::LactationYieldFull(double v) { m_yieldFull = roundEven(v); }

// Created on first request, so the caller gets an object to fill in; merely asking therefore makes
// an empty calf, which does not show that the file named one.
std::shared_ptr<clsNMRCowDetails> clsNMRLactation::oNMRCalf()
{
    if (!m_calf) m_calf = std::make_shared<clsNMRCowDetails>();
    return m_calf;
}

std::shared_ptr<clsNMRCowDetails> clsNMRLactation::oNMRCalfSire()
{
    if (!m_calfSire) m_calfSire = std::make_shared<clsNMRCowDetails>();
    return m_calfSire;
}

std::shared_ptr<clsNMRCows> clsNMRLactation::oNMRCalves()
{
    if (!m_calves) m_calves = std::make_shared<clsNMRCows>();
    return m_calves;
}

// ---- clsNMRCowDetails

clsNMRCowDetails::clsNMRCowDetails()
    : m_recordings(std::make_shared<clsNMRRecordingList>()), m_lactations(std::make_shared<clsNMRLactationList>())
{
}

// Compares days without their times, so a second date on the same day leaves the stored one, with
// its time, in place.
vb::Date clsNMRCowDetails::later(vb::Date stored, vb::Date d)
{
    if (empty(stored) || vb::DateOnly(d) > vb::DateOnly(stored)) return d;
    return stored;
}

vb::Date clsNMRCowDetails::earlier(vb::Date stored, vb::Date d)
{
    if (empty(stored) || vb::DateOnly(d) < vb::DateOnly(stored)) return d;
    return stored;
}

QString clsNMRCowDetails::strNMREarTag() const
{
    QString tag;
    const QString stored = m_earTag.trimmed();
    // Twelve zeros count as no tag, which lets the identifier of type 2 take over below.
    if (!stored.isEmpty() && m_earTag != QLatin1String("000000000000"))
        tag = stored;
    else if (lngNMRIDType == 2)
        tag = strNMRID.trimmed();
    // An empty birth date is the date value zero, well before 1996, so such an animal's tag is
    // returned without the prefix.
    if (vb::DateOnly(dtmNMRDoB) >= vb::DateSerial(1996, 6, 1) && (tag.size() == 11 || tag.size() == 12)) {
        const bool eleven = tag.size() == 11;
        tag.replace(QLatin1Char('/'), QLatin1Char(' '));
        // Both lengths end as 14 characters, the shorter by an extra blank: "AB1234/0056" becomes
        // "UK AB1234 0056".
        tag = (eleven ? QStringLiteral("UK ") : QStringLiteral("UK")) + tag;
    }
    return tag;
}

std::shared_ptr<clsNMRCowDetails> clsNMRCowDetails::oNMRSire()
{
    if (!m_sire) m_sire = std::make_shared<clsNMRCowDetails>();
    return m_sire;
}

std::shared_ptr<clsNMRCowDetails> clsNMRCowDetails::oNMRDam()
{
    if (!m_dam) m_dam = std::make_shared<clsNMRCowDetails>();
    return m_dam;
}

void clsNMRCowDetails::calcNMRPinNoFromStrings(const QString& s1, const QString& s2, const QString& s3)
{
    double a = 0, b = 0, c = 0;
    // All three must be numbers before anything is stored, so a partly readable PIN neither
    // changes m_pin nor sets m_pinSet.
    if (!number(s1, a) || !number(s2, b) || !number(s3, c)) return;
    CalcNMRPinNo(roundEven(a), roundEven(b), roundEven(c));
}

void clsNMRCowDetails::CalcNMRPinNo(long l1, long l2, long l3)
{
    m_pinSet = true;
    // For l1 = 100, l2 = 200 and l3 = 1000 this is 404 + 12 - 3 = 413. The result can be zero or
    // negative, so m_pinSet, not the value, tells whether a PIN was given.
    m_pin = roundEven(l3 * 0.404 + l2 * 0.06 - l1 * 0.03);
}

std::shared_ptr<clsNMRRecording> clsNMRCowDetails::WorkingRecording()
{
    // This record is not in m_recordings; only SetWorkingRecording and AddRecording enter one
    // under a date.
    if (!m_workingRecording) m_workingRecording = std::make_shared<clsNMRRecording>();
    return m_workingRecording;
}

std::shared_ptr<clsNMRRecording> clsNMRCowDetails::SetWorkingRecording(vb::Date dtmRecDateIn)
{
    m_workingRecording = m_recordings->Recording(dtmRecDateIn);
    return m_workingRecording;
}

// The record is entered whatever the flag says; a flag that updateSummary does not know leaves the
// summary dates alone.
std::shared_ptr<clsNMRRecording> clsNMRCowDetails::AddRecording(vb::Date dtmRecDateIn, const QString& strRecFlag)
{
    auto rec = SetWorkingRecording(dtmRecDateIn);
    updateSummary(dtmRecDateIn, strRecFlag);
    return rec;
}

std::shared_ptr<clsNMRLactation> clsNMRCowDetails::WorkingLactation()
{
    if (!m_workingLactation) m_workingLactation = std::make_shared<clsNMRLactation>();
    return m_workingLactation;
}

std::shared_ptr<clsNMRLactation> clsNMRCowDetails::SetWorkingLactation(vb::Date dtmIn)
{
    m_workingLactation = m_lactations->Lactation(dtmIn);
    return m_workingLactation;
}

std::shared_ptr<clsNMRLactation> clsNMRCowDetails::AddLactation(vb::Date dtmIn)
{
    auto lact = SetWorkingLactation(dtmIn);
    // The calving flag is fixed, so first and last calving dates follow from lactations as well as
    // from recordings flagged "C".
    updateSummary(dtmIn, QStringLiteral("C"));
    return lact;
}

void clsNMRCowDetails::updateSummary(vb::Date d, const QString& strFlag)
{
    if (strFlag == QLatin1String("M")) {
        dtmFirstRecording = earlier(dtmFirstRecording, d);
        dtmLastRecording = later(dtmLastRecording, d);
    } else if (strFlag == QLatin1String("C")) {
        m_firstCalved = earlier(m_firstCalved, d);
        m_lastCalved = later(m_lastCalved, d);
        // Counts calls, not distinct dates: repeating a calving date returns the same lactation
        // but still adds one.
        ++m_calvings;
    } else if (strFlag == QLatin1String("S")) {
        m_lastServed = later(m_lastServed, d);
    } else if (strFlag == QLatin1String("D")) {
        m_firstDry = earlier(m_firstDry, d);
        m_lastDry = later(m_lastDry, d);
    }
}

void clsNMRCowDetails::strSexIfACalf(const QString& v)
{
    const QString t = v.trimmed();
    // Blank text is stored as "D", while an animal for which this was never called reads back as
    // empty.
    m_sexIfACalf = t.isEmpty() ? QStringLiteral("D") : t;
}

long clsNMRCowDetails::GetDaysInMilkForCalving(vb::Date dtmCalveDateIn) const
{
    const auto v = m_daysInMilk.find(dtmCalveDateIn);
    // A date never entered and a stored 0 both read as 0, and looking adds no entry.
    return v ? *v : 0;
}

void clsNMRCowDetails::SetDaysInMilkForCalving(vb::Date dtmCalveDateIn, long lngDiMIn)
{
    *m_daysInMilk.Add(dtmCalveDateIn) = lngDiMIn;
}
