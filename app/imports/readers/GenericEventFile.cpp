// The generic event file's record layout and its check: the layout is told
// from the first Entered Herd record, then every record is checked for its
// line number, its date, its date order within the animal's block, an
// Entered Herd record opening the block, and departures that come once per
// stay on the farm.  Errors go to the error file in the program folder.
#include "app/imports/readers/GenericEventFile.h"

#include "app/Globals.h"
#include "app/imports/driver/ImportTextFile.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>

#include <cmath>
#include <cstdint>

namespace genericevents {

// In the second layout the first of these five columns is absent, marked by -1, and the other four
// sit one place earlier: 14 to 17 become 13 to 16. Test for -1 before using the value as an index.
ParentFields ParentFieldsOf(int intLayout)
{
    if (intLayout == kSecondLayout) return {-1, 13, 14, 15, 16};
    return {13, 14, 15, 16, 17};
}

bool IsMedicineCode(int intCode) { return intCode >= 10000 && intCode <= 19999; }
bool IsObservationCode(int intCode) { return intCode >= 20000 && intCode <= 29999; }

// The count includes the leading columns that every record has. For Entered Herd it is the highest
// index in ParentFieldsOf plus one: 17 gives 18, 16 gives 17. A result of 0 means the code is not
// listed, and CheckLines then skips the length test.
int LeastFields(int intCode, int intLayout)
{
    if (IsMedicineCode(intCode) || IsObservationCode(intCode)) return 5;
    switch (intCode) {
    case kEnteredHerd: return intLayout == kSecondLayout ? 17 : 18;
    case kMilkRecording: return 9;
    case kCalving: return 12;
    case kDryOff:
    case kMilkRecordingStartStop:
    case kNotPregnant:
    case kPregnant:
    case kBarren:
    case kAbortion:
    case kDead:
    case kSold:
    case kHeat: return 4;
    case kService: return 11;
    case kLameness: return 9;
    case kMastitis: return 11;
    case kTestResult:
    case kWeighing:
    case kValueQ:
    case kValue1:
    case kFoster: return 6;
    case kBullPeriod: return 7;
    case kQuarterNumbers: return 11;
    default: return 0;
    }
}

// Quotes have no special meaning, so every comma splits. "a,,b" gives three fields with an empty
// middle one, and an empty line gives one empty field, never an empty list.
QStringList SplitLine(const QString& strLine)
{
    // The fields counted first, so that the list is made at its size once.
    const QChar* data = strLine.constData();
    const qsizetype n = strLine.size();
    qsizetype commas = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (data[i] == QLatin1Char(',')) ++commas;
    QStringList fields;
    fields.reserve(commas + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] != QLatin1Char(',')) continue;
        fields.append(QString(data + start, i - start));
        start = i + 1;
    }
    // The last field has no comma after it, so the loop leaves it to be added here.
    fields.append(QString(data + start, n - start));
    return fields;
}

namespace {

bool numeric(const QString& s)
{
    double v = 0;
    return PlainDecimalValue(s, v) || vb::IsNumeric(vb::Variant(s));
}

double numberOf(const QString& s)
{
    double v = 0;
    if (PlainDecimalValue(s, v)) return v;
    bool ok = false;
    v = s.trimmed().toDouble(&ok);
    // Text that none of the three readers accepts counts as 0.
    if (!ok && !vb::TryParseNumber(s, v)) return 0;
    return v;
}

} // namespace


// The size is tested first because fields[2] is read next. Four fields as the minimum also lets
// CheckLines read f[3] without a further test.
bool IsRecord(const QStringList& fields) { return fields.size() >= 4 && numeric(fields[2]); }

// Call only after IsRecord has passed, since fields[2] is read without a size test.
int CodeOf(const QStringList& fields)
{
    const double v = numberOf(fields[2]);
    // The bound keeps the rounded value inside an int, whose limit is 2147483647. Anything beyond
    // it, or not finite, becomes 0, a code with no least field count.
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
    return int(std::lround(v));
}

void TrimFields(QStringList& fields)
{
    for (QString& f : fields) f = f.trimmed();
}

// On the quick path dtmOut is set only for a date that exists. 29/02/2000 passes because 2000
// divides by 400, while 29/02/2023 exceeds 28 and goes on to the runtime's reader.
bool ReadDate(const QString& strField, vb::Date& dtmOut)
{
    if (strField.isEmpty()) return false;
    // The file's own form, "dd/mm/yyyy" of a day that exists, is read by its
    // digits; the runtime's reader reads it as that day, day first.
    if (strField.size() == 10 && strField[2] == QLatin1Char('/') && strField[5] == QLatin1Char('/')) {
        // A character that is not a digit makes the whole part -1, which the range tests below
        // turn away.
        auto digits = [&strField](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = strField[i].unicode();
                if (c < u'0' || c > u'9') return -1;
                v = v * 10 + (c - u'0');
            }
            return v;
        };
        const int day = digits(0, 2), month = digits(3, 2), year = digits(6, 4);
        if (day >= 1 && month >= 1 && month <= 12 && year >= 1900) {
            static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            if (day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
                dtmOut = vb::DateSerial(year, month, day);
                return true;
            }
        }
    }
    // Failing the quick path is no refusal: other forms, and years before 1900, are decided here.
    return vb::TryParseDate(strField, dtmOut);
}

// Each arg call fills the lowest marker left, so the calls follow the order of the sentence: the
// field count comes before the code.
QString ShortLineMessage(long lngFileLine, int intCode, int intNeeded, long lngHas)
{
    return QStringLiteral("Line %1 of the file has %2 fields, but its record (code %3) needs at least %4.")
        .arg(lngFileLine)
        .arg(lngHas)
        .arg(intCode)
        .arg(intNeeded);
}

// Two passes: the first settles the layout, which the second needs for its field counts. A line
// yields at most one entry in errors, and only the first short line is reported. kept may be null;
// otherwise its lists run parallel to lines, index for index.
CheckResult CheckLines(const QStringList& lines, const QString& strStockType, CheckedRecords* kept)
{
    CheckResult result;
    if (kept) {
        kept->lines = lines;
        // Kind 0 stays on a line the check passes over at the top, 1 marks a line it reached, and
        // 2 a record whose trimmed fields are kept.
        kept->kind.assign(std::size_t(lines.size()), 0);
        kept->fields.assign(std::size_t(lines.size()), QStringList());
    }

    // Layout: from the first Entered Herd record.
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList f = SplitLine(lines[i]);
        if (lines[i].isEmpty() || f.size() < 4) continue;
        if (!numeric(f[2]) || f[2] != QLatin1String("11")) continue;
        // The record is too short to hold the telling column, so the layout keeps its starting
        // value and the message quotes the second layout's count, the smaller of the two.
        if (f.size() <= entered::kLayoutTell) {
            result.lngShortLine = i + 1;
            result.strShortLine = ShortLineMessage(i + 1, kEnteredHerd, LeastFields(kEnteredHerd, kSecondLayout),
                                                   f.size());
        } else {
            // Two characters or fewer, even none, mean the first layout; three or more mean the
            // second.
            result.intLayout = f[entered::kLayoutTell].trimmed().size() > 2 ? kSecondLayout : kFirstLayout;
        }
        break;
    }

    // Line check.
    struct Period {
        // One stay of an animal, opened by an Entered Herd record. It runs until the start of the
        // next stay in the list.
        vb::Date start;
        int departures = 0;
    };
    const QString letter = strStockType.left(1).toUpper();
    const int first = (letter == QLatin1String("B") || letter == QLatin1String("S")) ? 1 : 0;
    long lngLine = 0;
    bool hasCurrent = false;
    QString current, previousTag;
    bool hasLastDate = false;
    vb::Date lastDate;
    std::vector<Period> periods;

    for (int i = first; i < lines.size(); ++i) {
        ++lngLine;
        const QString& text = lines[i];
        if (kept) kept->kind[std::size_t(i)] = 1;
        if (text.isEmpty()) continue;
        QStringList f = SplitLine(text);
        if (!IsRecord(f)) continue;
        TrimFields(f);
        if (kept) {
            kept->kind[std::size_t(i)] = 2;
            kept->fields[std::size_t(i)] = f;
        }
        const int code = CodeOf(f);
        if (result.lngShortLine == 0) {
            const int need = LeastFields(code, result.intLayout);
            if (need > 0 && f.size() < need) {
                result.lngShortLine = i + 1;
                result.strShortLine = ShortLineMessage(i + 1, code, need, f.size());
            }
        }

        QString error;
        if (f[0].isEmpty()) {
            result.errors.push_back({lngLine, QStringLiteral("No Line Number entered for the record"), text});
            continue;
        }
        vb::Date date;
        // A line refused here or above changes none of the block's state, so an Entered Herd
        // record with a bad date does not open a block.
        if (!ReadDate(f[3], date)) {
            result.errors.push_back({lngLine, QStringLiteral("Invalid Event Date entered for the record"), text});
            continue;
        }
        if (code != kEnteredHerd) {
            // Equal dates pass. A date out of order does not move lastDate: after 10/03, both
            // 05/03 and 07/03 are reported.
            if (hasLastDate && lastDate > date) {
                error = QStringLiteral("Event not entered in Date Sequence");
            } else {
                lastDate = date;
                hasLastDate = true;
            }
        }

        QString later;
        if (code == kEnteredHerd) {
            current = f[0];
            hasCurrent = true;
            const QString tag = f.size() > entered::kEarTag ? f[entered::kEarTag] : QString();
            // The same tag as on the previous Entered Herd record means the animal came back: a
            // stay is added and the date order runs on. Another tag, or an empty one, starts a new
            // animal with a fresh order.
            if (!tag.isEmpty() && tag == previousTag) {
                periods.push_back({date, 0});
            } else {
                hasLastDate = false;
                periods.assign(1, Period{date, 0});
            }
            previousTag = tag;
            if (tag.isEmpty()) later = QStringLiteral("Animal does not have an Eartag set");
        } else if (code == kDead || code == kSold) {
            if (!hasCurrent || f[0] != current) {
                later = QStringLiteral("Animal does not have an Entered Herd record");
            } else if (periods.empty() || date < periods.front().start) {
                later = (code == kDead ? QStringLiteral("Dead") : QStringLiteral("Sold")) +
                        QStringLiteral(" record entered before first Entered Herd record");
            } else {
                // The departure belongs to the stay that had begun by its date with no later stay
                // begun. With stays from 01/01 and 01/06, a sale on 01/03 counts in the first and
                // one on 01/06 in the second; another on 01/04 makes two in the first and is an
                // error.
                for (size_t p = 0; p < periods.size(); ++p) {
                    if (periods[p].start > date) continue;
                    if (p + 1 < periods.size() && !(periods[p + 1].start > date)) continue;
                    if (++periods[p].departures > 1) later = QStringLiteral("Animal already has a Death or Sale record");
                }
            }
        } else if (!hasCurrent || f[0] != current) {
            later = QStringLiteral("Animal does not have an Entered Herd record");
        }
        // The date order error takes precedence over one about the block, but the departure has
        // been counted either way.
        if (error.isEmpty()) error = later;
        if (!error.isEmpty()) result.errors.push_back({lngLine, error, text});
    }
    return result;
}

QString ErrorFileText(const std::vector<LineError>& errors)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const LineError& e : errors)
        out += QStringLiteral("Line: ") + QString::number(e.lngLine) + crlf + e.strMessage + crlf + e.strText + crlf + crlf;
    return out;
}

QString ErrorFilePath()
{
    // The folder name must match the one ValidBrisantFile passes to checkBackupDir before it opens
    // this file.
    return os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ERROR")), QStringLiteral("BrisantErrors.txt"));
}

} // namespace genericevents

// Returns true only with no errors and no short line. lngSection goes up by three either way, so
// the caller's progress count keeps in step.
bool CImportFile::ValidBrisantFile(QString& strMessage, long& lngSection)
{
    using namespace genericevents;
    const QString validating = QStringLiteral("Validating File");
    strMessage.clear();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    // While the file's lines are kept for the reading, so are the records split.
    m_checkedRecords = std::make_shared<CheckedRecords>();
    const CheckResult result = CheckLines(lines, m_strEnterprise, ImportText::LinesKept() ? m_checkedRecords.get() : nullptr);
    // Only the type kBrisant is replaced by the layout found; a type set to anything else stands.
    if (m_intImportType == kBrisant) m_intImportType = result.intLayout;
    RaiseReadingFileUpdated(lngSection, validating);
    ++lngSection;
    RaiseReadingFileUpdated(lngSection, validating);
    ++lngSection;

    if (!result.errors.empty()) {
        xavora::fp->checkBackupDir(QStringLiteral("ERROR"));
        const QString path = ErrorFilePath();
        QFile out(path);
        // Truncate drops the errors of an earlier run. When there are no errors the file is not
        // opened, so its old content remains.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::Raise(75, QStringLiteral("ValidBrisantFile"), path);
        out.write(vb::ToCp1252(ErrorFileText(result.errors)));
        out.close();
        strMessage = QStringLiteral("The errors have been added to the file: '") + path + QStringLiteral("'.");
    }
    // The short line comes first, followed by the note about the error file if there is one.
    if (result.lngShortLine > 0)
        strMessage = strMessage.isEmpty() ? result.strShortLine : result.strShortLine + QStringLiteral("\r\n") + strMessage;

    RaiseReadingFileUpdated(lngSection, validating);
    ++lngSection;
    return result.errors.empty() && result.lngShortLine == 0;
}
