// Reader of the milk-recording service's herd file: herd, address, animals
// with their parents and movements, registrations, bulls, events, calvings,
// services, heats, weighings, pregnancy diagnoses and milk recordings, read
// into the import object's holders in several passes over the file.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/readers/PlainDecimal.h"

#include "app/Globals.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A line's fields between its commas, each trimmed when it is read (a
// position beyond the line reads empty): a record reads few of its fields,
// so none is copied out before it is read, and one that is only looked at
// (a date, a number, a part of an animal's id) is read in place.
class CdlLine {
public:
    // Takes another line (in the Windows code page, one character a byte;
    // with utf8, of a UTF-8 file), widened into the line's own text, where
    // its fields are read until the next line.
    void Read(QLatin1String line, bool utf8)
    {
        m_wide = utf8 && !std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; });
        if (m_wide) {
            readUtf8(line);
            return;
        }
        const qsizetype length = line.size();
        if (std::size_t(length) > m_text.size()) m_text.resize(std::size_t(length));
        // At most a field a character, and one past the end.
        if (std::size_t(length) + 2 > m_room.size()) m_room.resize(std::size_t(length) + 2);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.data());
        m_bytes = line.data();
        char16_t* text = m_text.data();
        m_line = QStringView(text, length);
        qsizetype* out = m_room.data();
        *out++ = 0;
        qsizetype i = 0;
#if defined(__SSE2__)
        // Sixteen characters at a time: widened, and the commas among them
        // found by a mask.
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= length; i += 16) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text + i), _mm_unpacklo_epi8(chars, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text + i + 8), _mm_unpackhi_epi8(chars, zero));
            // Bytes past ASCII are put right one by one.
            if (_mm_movemask_epi8(chars) != 0)
                for (qsizetype j = i; j < i + 16; ++j) text[j] = vb::Cp1252Char(bytes[j]);
            unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, comma)));
            while (mask != 0) {
                *out++ = i + qsizetype(__builtin_ctz(mask)) + 1;
                mask &= mask - 1;
            }
        }
#endif
        for (; i < length; ++i) {
            text[i] = vb::Cp1252Char(bytes[i]);
            if (bytes[i] == ',') *out++ = i + 1;
        }
        *out++ = length + 1;
        m_size = int(out - m_room.data()) - 1;
    }
    QString operator[](int i) const { return view(i).toString(); }
    QStringView view(int i) const
    {
        if (i < 0 || i >= m_size) return QStringView();
        const qsizetype from = m_room[static_cast<std::size_t>(i)];
        const QStringView field = m_line.sliced(from, m_room[static_cast<std::size_t>(i) + 1] - 1 - from);
        // A field that begins and ends with a visible ASCII character has
        // nothing to trim.
        const auto visible = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7f; };
        if (field.isEmpty() || (visible(field.front()) && visible(field.back()))) return field;
        return field.trimmed();
    }
    // The field as view() gives it, in the line's own bytes (which live
    // beyond the next line).
    QLatin1String latin1(int i) const
    {
        const QStringView field = view(i);
        if (field.isEmpty()) return QLatin1String();
        return QLatin1String(m_bytes + (field.data() - m_line.data()), field.size());
    }
    int size() const { return m_size; }
    // Whether the line's characters are not its bytes (a UTF-8 line beyond
    // ASCII): its fields are then read as text alone, latin1() not.
    bool wide() const { return m_wide; }

private:
    void readUtf8(QLatin1String line)
    {
        const QString decoded = QString::fromUtf8(line.data(), line.size());
        const qsizetype length = decoded.size();
        if (std::size_t(length) > m_text.size()) m_text.resize(std::size_t(length));
        if (std::size_t(length) + 2 > m_room.size()) m_room.resize(std::size_t(length) + 2);
        std::copy_n(reinterpret_cast<const char16_t*>(decoded.constData()), length, m_text.data());
        m_bytes = nullptr;
        m_line = QStringView(m_text.data(), length);
        qsizetype* out = m_room.data();
        *out++ = 0;
        for (qsizetype i = 0; i < length; ++i)
            if (decoded[i] == QLatin1Char(',')) *out++ = i + 1;
        *out++ = length + 1;
        m_size = int(out - m_room.data()) - 1;
    }

    bool m_wide = false;
    const char* m_bytes = nullptr;   // the line as given
    QStringView m_line;              // in m_text
    std::vector<char16_t> m_text;    // the line's characters
    std::vector<qsizetype> m_room;   // where each field begins, then one past the line
    int m_size = 0;
};

// The records the reader reads: each code with the fewest fields the record
// must have for the positions the reader uses (a shorter line is passed
// over).  The heat and weighing records also come in a short form without
// animal id and herd identifier.
struct RecordKind {
    QString code;
    int minimumFields;
};
const std::vector<RecordKind>& recordKinds()
{
    static const std::vector<RecordKind> kinds = {
        {QStringLiteral("091006"), 18}, {QStringLiteral("091007"), 12}, {QStringLiteral("990002"), 30},
        {QStringLiteral("091001"), 10}, {QStringLiteral("091022"), 4},  {QStringLiteral("091010"), 10},
        {QStringLiteral("091015"), 7},  {QStringLiteral("091005"), 8},  {QStringLiteral("990011"), 15},
        {QStringLiteral("990010"), 10}, {QStringLiteral("990009"), 12}, {QStringLiteral("990008"), 6},
        {QStringLiteral("990007"), 7},  {QStringLiteral("990005"), 20}};
    return kinds;
}

// The record a line is, by its first field trimmed: its place among the
// record kinds, -1 for a record the reader does not read.
int recordKindOf(QLatin1String line)
{
    // Every code is six digits 0-9: the code's number is compared.
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (const RecordKind& kind : recordKinds()) out.push_back(kind.code.toInt());
        return out;
    }();
    const auto kindOf = [](const auto& code) {
        if (code.size() != 6) return -1;
        int number = 0;
        for (qsizetype i = 0; i < 6; ++i) {
            const char16_t c = QChar(code.at(i)).unicode();
            if (c < u'0' || c > u'9') return -1;
            number = number * 10 + int(c - u'0');
        }
        for (std::size_t k = 0; k < numbers.size(); ++k)
            if (numbers[k] == number) return int(k);
        return -1;
    };
    // A line as the file writes it begins with its six digits and a comma;
    // any other is cut at its first comma and trimmed (as a text: its
    // characters beyond ASCII too).
    if (line.size() >= 7 && line.at(6) == QLatin1Char(',') && uchar(line.data()[0]) > uchar(' '))
        return kindOf(line.left(6));
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    return kindOf(QString(comma < 0 ? line : line.left(comma)).trimmed());
}

bool allDigits(QStringView s)
{
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// The value of a part of a date written in the digits 0-9 alone; -1 for
// any other part (an empty one too).
int asciiNumber(QStringView s)
{
    if (s.isEmpty()) return -1;
    int v = 0;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// The days from 1 March of year 0 to a date of the Gregorian calendar.
long long civilDays(int y, int m, int d)
{
    const long long yy = m <= 2 ? y - 1 : y;
    const long long era = (yy >= 0 ? yy : yy - 399) / 400;
    const long long yearOfEra = yy - era * 400;
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

// A "yyyymmdd" field as a date; false for an empty or unreadable field.
bool cdlDate(QStringView text, vb::Date& out)
{
    const QStringView day = text.mid(6, 2), month = text.mid(4, 2), year = text.left(4);
    if (year.size() != 4) return false;
    // Digits 0-9 read here; any other digit the general way below.
    const int y = asciiNumber(year), m = asciiNumber(month), d = asciiNumber(day);
    if (y >= 0 && m >= 0 && d >= 0) {
        if (!QDate::isValid(y, m, d)) return false;
        // A year of 100 or later, as DateSerial takes it: its day count
        // from 30 December 1899 worked out here.
        if (y >= 100) {
            out = vb::Date(double(civilDays(y, m, d) - civilDays(1899, 12, 30)));
            return true;
        }
        out = vb::DateSerial(y, m, d);
        return true;
    }
    if (!allDigits(day) || !allDigits(month) || !allDigits(year)) return false;
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid()) return false;
    out = vb::DateSerial(date.year(), date.month(), date.day());
    return true;
}

// A numeric field's value; 0 for anything else.  (A plain decimal is read
// in place, to the value the general reading gives.)
double number(const QString& field)
{
    double v = 0.0;
    if (importtext::PlainDecimalValue(field, v)) return v;
    bool ok = false;
    v = field.toDouble(&ok);
    return ok ? v : 0.0;
}

bool isNumeric(const QString& field)
{
    double v = 0.0;
    if (importtext::PlainDecimalValue(field, v)) return true;
    bool ok = false;
    field.toDouble(&ok);
    return ok || vb::IsNumeric(vb::Variant(field));
}

// A whole-number field (lactation, breed code, management number) that the
// records cannot hold is refused, naming the field and its value.
void refuseOutOfRange(const QString& field, const char* what, double highest = 2147483647.0)
{
    double v = 0.0;
    bool ok = importtext::PlainDecimalValue(field, v);
    if (!ok) v = field.toDouble(&ok);
    if (!ok) ok = vb::TryParseNumber(field, v);
    if (!ok || (std::isfinite(v) && std::fabs(v) <= highest)) return;   // not a number reads as 0
    vb::Raise(6, QStringLiteral("ImportCDLData"),
              QStringLiteral("Invalid CDL import file: the ") + QLatin1String(what) + QStringLiteral(" '") + field +
                  QStringLiteral("' is out of range."));
}

// A numeric field as a single-precision value or a whole number, refused when
// beyond what it is kept in.
// The field read once: its value as number() gives it, refused as
// refuseOutOfRange refuses it.
double cdlCheckedNumber(QStringView text, const char* what, double highest)
{
    double v = 0.0;
    // A plain decimal read in place (its value the general reading's).
    if (importtext::PlainDecimalValue(text, v) && std::fabs(v) <= highest) return v;
    const QString field = text.toString();
    bool ok = false;
    v = field.toDouble(&ok);
    if (!ok) {
        refuseOutOfRange(field, what, highest);
        return 0.0;
    }
    if (!(std::isfinite(v) && std::fabs(v) <= highest))
        vb::Raise(6, QStringLiteral("ImportCDLData"),
                  QStringLiteral("Invalid CDL import file: the ") + QLatin1String(what) + QStringLiteral(" '") + field +
                      QStringLiteral("' is out of range."));
    return v;
}
float single(QStringView field, const char* what)
{
    return float(cdlCheckedNumber(field, what, double(std::numeric_limits<float>::max())));
}
std::int32_t whole(QStringView field, const char* what)
{
    return std::int32_t(std::lround(cdlCheckedNumber(field, what, 2147483647.0)));
}

vb::Date placeholderBirthDate()
{
    static const vb::Date date = vb::DateSerial(1996, 6, 1);
    return date;
}

// Event codes that make a usage: the item name (and in capitals, as items
// are found by it), its sub-type and description, made once.
struct EventItem {
    QString name, upperName, subType, desc;
};
const EventItem* eventItemOf(QStringView code)
{
    struct Coded {
        int code;
        EventItem item;
    };
    static const std::vector<Coded> items = [] {
        const struct {
            int code;
            const char *name, *subType, *desc;
        } table[] = {{49, "1X Milking", "", ""}, {55, "D", "", ""}, {58, "Suckling", "", ""}, {61, "G", "", ""},
                     {65, "P", "-", ""},          {66, "P", "+", ""}, {67, "D", "", "BARREN"}, {68, "A", "", ""},
                     {70, "Sick", "", ""},        {73, "L", "", ""},  {76, "Z", "", ""}};
        std::vector<Coded> out;
        for (const auto& t : table) {
            const QString name = QString::fromLatin1(t.name);
            out.push_back({t.code, {name, name.toUpper(), QString::fromLatin1(t.subType), QString::fromLatin1(t.desc)}});
        }
        return out;
    }();
    // Every code is two digits 0-9.
    if (code.size() != 2) return nullptr;
    const char16_t tens = code[0].unicode(), units = code[1].unicode();
    if (tens < u'0' || tens > u'9' || units < u'0' || units > u'9') return nullptr;
    const int number = (tens - u'0') * 10 + (units - u'0');
    for (const Coded& c : items)
        if (c.code == number) return &c.item;
    return nullptr;
}

// The animal a record names (its animal id parts, identifier, herd and
// line number), remembered from the record before: a file gives an
// animal's records one after another, and no animal is added while
// records are looked up.  The parts are read in place (in the file's
// bytes, kept through every pass); an animal named before, in an earlier
// run of records, is found again by its parts' bytes joined by commas (a
// field holds none).
class NamedAnimals {
public:
    NamedAnimals(CAnimals& animals, qsizetype expected) : m_animals(animals)
    {
        m_before.reserve(std::min<qsizetype>(expected, 1 << 24));
    }
    std::shared_ptr<CLivestock> By(QLatin1String part1, QLatin1String part2, QLatin1String identifier,
                                   QLatin1String herdNo, QLatin1String line)
    {
        if (!m_last.set || m_last.part1 != part1 || m_last.part2 != part2 || m_last.identifier != identifier ||
            m_last.herd != herdNo || m_last.line != line) {
            m_last = {part1, part2, identifier, herdNo, line, nullptr, true};
            m_parts.clear();
            bool first = true;
            for (const QLatin1String part : {part1, part2, identifier, herdNo, line}) {
                if (!first) m_parts.push_back(',');
                first = false;
                m_parts.insert(m_parts.end(), part.data(), part.data() + part.size());
            }
            const auto before = m_before.constFind(QByteArray::fromRawData(m_parts.data(), qsizetype(m_parts.size())));
            if (before != m_before.constEnd()) {
                m_last.animal = before.value();
            } else {
                m_last.animal = m_animals.Item(keyOf(part1, part2, identifier, herdNo, line));
                m_before.insert(QByteArray(m_parts.data(), qsizetype(m_parts.size())), m_last.animal);
            }
        }
        return m_last.animal;
    }
    std::shared_ptr<CLivestock> Of(const CdlLine& f, int part1At, int part2At, int identifierAt, int herdAt)
    {
        if (f.wide())
            return m_animals.Item(CImportFile::CreateImportAnimalKey(f[part1At], f[part2At], f[identifierAt].toUpper(),
                                                                     f[herdAt], f[1]));
        return By(f.latin1(part1At), f.latin1(part2At), f.latin1(identifierAt), f.latin1(herdAt), f.latin1(1));
    }

private:
    // The animal's key (its identifier in capitals), the parts widened in
    // place.
    static QString keyOf(QLatin1String part1, QLatin1String part2, QLatin1String identifier, QLatin1String herdNo,
                         QLatin1String line)
    {
        char16_t wide[256];
        const qsizetype total = part1.size() + part2.size() + identifier.size() + herdNo.size() + line.size();
        const bool ascii = std::all_of(identifier.begin(), identifier.end(), [](char c) { return uchar(c) < 0x80; });
        if (total > qsizetype(std::size(wide)) || !ascii) {
            const auto text = [](QLatin1String part) { return vb::FromCp1252(QByteArrayView(part.data(), part.size())); };
            return CImportFile::CreateImportAnimalKey(text(part1), text(part2), text(identifier).toUpper(), text(herdNo),
                                                      text(line));
        }
        char16_t* at = wide;
        const auto widened = [&at](QLatin1String part, bool capitals) {
            char16_t* from = at;
            for (const char c : part) {
                char16_t u = vb::Cp1252Char(uchar(c));
                if (capitals && u >= u'a' && u <= u'z') u = char16_t(u - (u'a' - u'A'));
                *at++ = u;
            }
            return QStringView(from, part.size());
        };
        const QStringView p1 = widened(part1, false), p2 = widened(part2, false), id = widened(identifier, true);
        const QStringView herd = widened(herdNo, false), lineNo = widened(line, false);
        return CImportFile::ImportAnimalKeyOf(p1, p2, id, herd, lineNo);
    }

    struct Named {
        QLatin1String part1, part2, identifier, herd, line;
        std::shared_ptr<CLivestock> animal;
        bool set = false;
    };
    CAnimals& m_animals;
    Named m_last;
    QHash<QByteArray, std::shared_ptr<CLivestock>> m_before;
    std::vector<char> m_parts;   // the parts looked for
};

// A milk recording line's recording, on the animal it names.
void readRecording(const CdlLine& f, NamedAnimals& animals)
{
    vb::Date date;
    if (!cdlDate(f.view(10), date)) return;
    const auto a = animals.Of(f, 15, 14, 9, 11);
    if (!a) return;
    // The figures are read one by one in the line's order, so that of two
    // beyond their range the first in the line is the one refused (the
    // order a call's arguments are worked out in is the compiler's).
    const float protein = single(f.view(5), "protein");
    const std::int32_t cellCount = whole(f.view(6), "cell count");
    const float lactose = single(f.view(7), "lactose");
    const float butterfat = single(f.view(8), "butterfat");
    const float yield1 = single(f.view(17), "milk yield");
    const float yield2 = single(f.view(18), "milk yield");
    const float yield3 = single(f.view(19), "milk yield");
    a->MilkRecordings()->Recordings()->Create(date, yield1, yield2, yield3, butterfat, lactose, protein, cellCount);
}

} // namespace

void CImportFile::ImportCDLData(vb::DictionaryPtr& dicSireKeys, long lngSectionIn)
{
    PublicFunctions& pf = *xavora::pf;
    if (!dicSireKeys) dicSireKeys = std::make_shared<vb::Dictionary>();
    const bool full = !m_blnRecordingsLoad;
    const QString letter = m_strEnterprise.left(1);
    const std::shared_ptr<CAnimals> existing = m_ExistingAnimals->Animals();
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    CHerdDetails& herd = *m_HerdDetails;

    if (m_ShowProgress) m_ShowProgress->StartProgressDetail(QStringLiteral("Reading CDL Data"), 0, m_lngProgressTotal);
    else RaiseReadingFileUpdated(lngSectionIn, QString());
    long lngReport = 0;
    auto report = [&] { RaiseReadingFileUpdated(lngSectionIn + ++lngReport, QString()); };

    // The file's text, read once, and its lines in it (each line's
    // fields are read in place from there).
    const std::shared_ptr<const ImportText::TextLines> file = ImportText::ReadTextLines(m_strImportFile);
    const ImportText::TextLines& lines = *file;
    // Each line's record kind, found once for all the passes.
    const std::vector<RecordKind>& kinds = recordKinds();
    std::vector<int> kindsOfLines;
    kindsOfLines.reserve(static_cast<std::size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) kindsOfLines.push_back(recordKindOf(lines.line(i)));
    // The animals' lines: as many animals at most, their indexes sized once.
    const auto linesOf = [&](const char* code) {
        qsizetype n = 0;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].code == QLatin1String(code))
                n = std::count(kindsOfLines.begin(), kindsOfLines.end(), int(k));
        return n;
    };
    const qsizetype animalLines = linesOf("990002");
    const auto kindOf = [&kinds](const char* code) {
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].code == QLatin1String(code)) return int(k);
        return -1;
    };
    // Calls fn(code, fields) for every line of one of the codes that has the
    // fields its record needs.
    qsizetype passLine = -1;   // the line a pass is at
    auto pass = [&lines, &kindsOfLines, &kinds, &passLine](std::initializer_list<const char*> codes, const auto& fn) {
        std::vector<char> wanted(kinds.size(), 0);
        for (const char* c : codes)
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (kinds[k].code == QLatin1String(c)) wanted[k] = 1;
        CdlLine f;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int kind = kindsOfLines[static_cast<std::size_t>(i)];
            if (kind < 0 || !wanted[static_cast<std::size_t>(kind)]) continue;
            const RecordKind& record = kinds[static_cast<std::size_t>(kind)];
            passLine = i;
            f.Read(lines.line(i), lines.utf8);
            if (f.size() < record.minimumFields) continue;
            fn(record.code, f);
        }
    };

    long lngSrvToPD = 35;
    if (full) {
        lngSrvToPD = long(number(pf.GetParameterField(QStringLiteral("BMSrv2PD"), true, false, QStringLiteral("35"))));
        if (lngSrvToPD == 0) lngSrvToPD = 35;
    }

    // Herd and its address.
    if (full) {
        report();
        pass({"091006"}, [&](const QString&, const CdlLine& f) {
            herd.Init(f[1], f[17]);
            herd.SetMRONumber(f[1]);
            herd.SetHerdPrefix(QStringLiteral("UK") + f[4]);
            herd.SetDefaultBreed(f[5]);
            herd.SetContactName(f[12]);
            herd.SetContactTelephoneNo(f[13]);
        });
        report();
        pass({"091007"}, [&](const QString&, const CdlLine& f) {
            if (f[11] != herd.HerdIdentifier() && f[1] != herd.HerdNumber()) return;
            herd.SetHerdNumber(f[1]);
            herd.SetHerdIdentifier(f[11]);
            herd.SetHerdAddressType(f[2]);
            herd.SetHerdName1(f[3]);
            herd.SetHerdName2(f[4]);
            herd.SetHerdAddress1(f[5]);
            herd.SetHerdAddress2(f[6]);
            herd.SetHerdAddressTown(f[7]);
            herd.SetHerdAddressCounty(f[8]);
            herd.SetHerdAddressPostCode(f[9]);
            herd.SetHerdTelephoneNo(f[10]);
        });
    }

    // The sexes of parents and bulls, asked for once (and first where the
    // first parent or bull needs one, as each was asked for before).
    std::optional<QString> sireSex, damSex;
    auto sireSexOf = [&]() -> const QString& {
        if (!sireSex) sireSex = pf.GetSireSex(letter);
        return *sireSex;
    };
    auto damSexOf = [&]() -> const QString& {
        if (!damSex) damSex = pf.GetDamSex(letter);
        return *damSex;
    };

    // Animals.
    report();
    QHash<QString, QString> malesByEarTag;
    auto setMgtCodeAndLact = [&](CLivestock& a, const CdlLine& f) {
        const QString mgtCode = f[1];
        a.MgtCode = mgtCode == QLatin1String("0") ? QString() : mgtCode;
        if (pf.NumericMgtCode(a.MgtCode)) {
            refuseOutOfRange(a.MgtCode, "management number", 9.0e15);
            a.MROID = QString::number(qint64(number(a.MgtCode)));
        }
        const QString lactation = f[4];
        refuseOutOfRange(lactation, "lactation number");
        if (isNumeric(lactation) && number(lactation) > a.LactNo) a.LactNo = std::int32_t(number(lactation));
    };
    auto sexOf = [](const CLivestock& a, const CdlLine& f) {
        if (f.view(7) == QLatin1String("M")) return QStringLiteral("B");
        return a.LactNo > 0 ? QStringLiteral("C") : QStringLiteral("H");
    };
    imported->Reserve(std::int32_t(std::min<qsizetype>(animalLines, 1 << 24)));
    pass({"990002"}, [&](const QString&, const CdlLine& f) {
        // (Each field used more than once is read once.)
        const QString tag = f[10];
        QString key = ImportAnimalKeyOf(f.view(25), f.view(24), tag.toUpper(), f.view(16), f.view(1));
        vb::Date dob;
        const bool dobRead = cdlDate(f.view(8), dob);
        if (!dobRead) dob = placeholderBirthDate();
        QString earTag = ImportFile::AddUKPrefixToEarTag(tag, dob);

        const bool reference = f.view(11).isEmpty() && f.view(5).isEmpty() && isNumeric(f[28]) && number(f[28]) == 0;
        QString pedName = f[17], shortName = f[6];
        if (reference) {
            if (earTag.isEmpty()) return;
            if (isNumeric(pedName)) pedName.clear();
            if (isNumeric(shortName)) shortName.clear();
        }
        const bool leaving = !f.view(11).isEmpty() && f.view(11) != QLatin1String("0");
        if (m_blnExcludeDeadSold && leaving) return;
        if (m_dtmExcludeDOBFrom > vb::Date() && dobRead && dob > m_dtmExcludeDOBFrom) return;

        const QString eid = f[9];
        const QString mainId = existing->GetMainID(earTag, eid);
        if (!mainId.isEmpty()) {
            imported->Add(CloneAnimal(existing->Item(mainId)), key, {}, {}, mainId);
        } else {
            imported->Create(earTag, eid, key);
        }
        const std::shared_ptr<CLivestock> animal = imported->Item(key);
        if (!animal) return;
        CLivestock& a = *animal;
        if (m_blnAdvancedAnimalMatching) {
            setMgtCodeAndLact(a, f);
            a.Sex = sexOf(a, f);
        }
        if (!full) return;

        if (f.view(7) == QLatin1String("M")) malesByEarTag.insert(earTag, key);
        if (a.LSIDNo == 0) a.LSIDType = m_strEnterprise;
        a.LSDeleteInd = !reference && (herd.HerdNumber() == f.view(16) || herd.HerdIdentifier() == f.view(24))
                            ? QString()
                            : QStringLiteral("R");
        setMgtCodeAndLact(a, f);
        const QString group = f[2];
        if (!isNumeric(group)) a.LSGroupDesc = group;
        else if (number(group) != 0) a.LSGroupDesc = QStringLiteral("Group ") + group;
        a.PedName = pedName.isEmpty() ? shortName : pedName;
        if (a.PedName == a.MgtCode) a.PedName.clear();
        a.Sex = sexOf(a, f);
        a.DOB = dob;
        a.DOBDefault = !dobRead;
        a.EID = eid;

        // (A field of digits is the same in capitals.)
        if (f.view(12) != QLatin1String("9001000") && (!f.view(29).isEmpty() || !f.view(12).isEmpty())) {
            const QString sireTag = f[12], sireBreed = f[18];
            const QString sireKey = ImportAnimalKeyOf(f.view(29), u"SIRE", sireTag.toUpper(), {}, {});
            a.Sire()->Init(sireTag, QString(), sireKey, 0, true);
            refuseOutOfRange(sireBreed, "sire's breed");
            a.Sire()->SetBreed(sireBreed);
            a.Sire()->Sex = sireSexOf();
            a.Sire()->DOB = placeholderBirthDate();
        }
        if ((!f.view(26).isEmpty() && !f.view(27).isEmpty()) || !f.view(13).isEmpty()) {
            const QString damTag = f[13];
            const QString damKey = ImportAnimalKeyOf(f.view(27), f.view(26), damTag.toUpper(), {}, {});
            for (const auto& dam : {a.GeneticDam(), a.SurrogateDam()}) {
                dam->Init(damTag, QString(), damKey, 0, true);
                dam->Sex = damSexOf();
                dam->DOB = placeholderBirthDate();
            }
        }
        if (!f.view(15).isEmpty()) a.EID = f[15];
        const QString breed = f[19];
        refuseOutOfRange(breed, "breed");
        a.SetBreed(breed);
        if (!f.view(23).isEmpty() || !f.view(22).isEmpty()) {
            const QString surrogateKey = ImportAnimalKeyOf({}, {}, f[23].toUpper(), {}, {});
            a.SurrogateDam()->Init(f[22], QString(), surrogateKey, 0, true);
            a.SurrogateDam()->Sex = damSexOf();
            a.SurrogateDam()->DOB = placeholderBirthDate();
        }

        CMovements& moves = *a.Movements()->Movements();
        vb::Date entry;
        if (cdlDate(f.view(3), entry)) moves.Create(entry, entry == dob ? QStringLiteral("B") : QStringLiteral("P"), QString());
        else moves.Create(dob, QStringLiteral("B"), QString());
        // A leaving reason the file format does not name is taken as a sale.
        if (leaving) {
            vb::Date left;
            if (!cdlDate(f.view(5), left)) left = vb::DateSerial(9999, 12, 31);
            moves.Create(left, f.view(11) == QLatin1String("79") ? QStringLiteral("Z") : QStringLiteral("Y"), QString());
        }
    });

    // Registrations, values and bulls.
    QHash<QString, QString> bullCodes;
    report();
    if (full) {
        pass({"091001", "091022", "091010"}, [&](const QString& code, const CdlLine& f) {
            if (code == QLatin1String("091001")) {
                const auto a = imported->Item(CreateImportAnimalKey(f[9], f[8], f[3].toUpper(), QString(), f[1]));
                if (a && a->PedNo.isEmpty()) a->PedNo = f[2];
            } else if (code == QLatin1String("091022")) {
                if (!isNumeric(f[3]) || f[3] == QLatin1String("-9999")) return;
                const auto a = imported->Item(CreateImportAnimalKey(f[2], f[1], QString(), QString(), QString()));
                if (a) a->LSDepRate = single(f[3], "depreciation rate");
            } else {
                const QString tag = f[4].toUpper();
                if (!bullCodes.contains(f[9])) bullCodes.insert(f[9], QString());
                const QString sireKey = CreateImportAnimalKey(f[9], QStringLiteral("SIRE"), tag, QString(), QString());
                std::shared_ptr<CLivestock> bull;
                const auto male = malesByEarTag.constFind(tag);
                if (male != malesByEarTag.constEnd() && imported->Exists(male.value())) {
                    bull = imported->Item(male.value());
                    if (!dicSireKeys->Exists(vb::Variant(sireKey))) dicSireKeys->Add(vb::Variant(sireKey), vb::Variant(male.value()));
                } else {
                    bull = imported->Item(sireKey);
                }
                if (bull) {
                    if (bull->EarTag.isEmpty() || !isNumeric(tag)) bull->EarTag = tag;
                    if (!f[7].isEmpty()) bull->PedName = f[7];
                    if (!f[2].isEmpty()) bull->PedNo = f[2];
                    refuseOutOfRange(f[3], "bull's breed");
                    if (!f[3].isEmpty()) bull->SetBreed(f[3]);
                    bull->Sex = sireSexOf();
                } else {
                    QString newTag = tag, newKey = sireKey;
                    bull = imported->Create(newTag, QString(), newKey);
                    bull->LSIDType = m_strEnterprise;
                    bull->LSDeleteInd = QStringLiteral("R");
                    bull->PedName = f[7];
                    bull->PedNo = f[2];
                    bull->Sex = sireSexOf();
                    refuseOutOfRange(f[3], "bull's breed");
                    bull->SetBreed(f[3]);
                }
            }
        });
    }

    // The milk recordings, read beside the passes that follow where a
    // processor is to spare (otherwise here, before them, to the same
    // result).  Their lines are read in the file's bytes; their animals
    // are looked up among the imported animals, to which nothing is added
    // from here on; and each recording goes on its animal's milk
    // recordings, which nothing else touches until the file is read.  A
    // refused recording is raised as if read in the file's order: after a
    // refusal the passes below meet on a line before it, before any on a
    // line after it.
    const int recordingKind = kindOf("990005");
    const int recordingFields = kinds[static_cast<std::size_t>(recordingKind)].minimumFields;
    struct RecordingsRead {
        std::exception_ptr refused;
        qsizetype refusedAt = -1;   // its line
        std::atomic<bool> stop{false};
        std::thread beside;
        ~RecordingsRead()
        {
            if (!beside.joinable()) return;
            stop = true;
            beside.join();
        }
    } recordings;
    const auto readRecordings = [&recordings, &lines, &kindsOfLines, recordingKind, recordingFields, &imported,
                                 animalLines] {
        NamedAnimals animals(*imported, animalLines);
        CdlLine f;
        qsizetype i = 0;
        try {
            for (; i < lines.size(); ++i) {
                if (kindsOfLines[static_cast<std::size_t>(i)] != recordingKind) continue;
                if (recordings.stop.load(std::memory_order_relaxed)) return;
                f.Read(lines.line(i), lines.utf8);
                if (f.size() >= recordingFields) readRecording(f, animals);
            }
        } catch (...) {
            recordings.refused = std::current_exception();
            recordings.refusedAt = i;
        }
    };
    if (full && ImportText::ReadBeside()) {
        try {
            recordings.beside = std::thread(readRecordings);
        } catch (const std::system_error&) {
        }
    }
    if (!recordings.beside.joinable()) readRecordings();
    // The passes beside them: the first refusal kept, and where it was met.
    std::exception_ptr failed;
    bool failedInEvents = false;
    qsizetype failedAt = -1;
    const auto alongside = [&](bool events, const auto& run) {
        if (failed) return;
        try {
            run();
        } catch (...) {
            failed = std::current_exception();
            failedInEvents = events;
            failedAt = passLine;
        }
    };

    // Bull AI codes.
    alongside(false, [&] {
        report();
        pass({"091015"}, [&](const QString&, const CdlLine& f) {
            if (!f[6].isEmpty() && bullCodes.contains(f[5])) bullCodes.insert(f[5], f[6]);
        });
    });

    // Event items.
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    alongside(false, [&] {
        if (full) {
            items.LoadExistingDeadstock(m_strEnterprise);
            pass({"091005"}, [&](const QString&, const CdlLine& f) {
                const EventItem* ev = eventItemOf(f.view(2));
                if (!ev) return;
                const QString& name = ev->name;
                if (items.Exists(vb::Variant(ev->upperName))) return;
                const std::int32_t no = name.size() == 1 ? pf.GetDSFixedNo(name, letter, true) : 0;
                items.Create(name, name, no, QStringLiteral("ZZ"), 1, QString(), 1, QString(),
                             QStringLiteral("Livestock Actions"));
            });
        }
    });
    // The number of the item a name in capitals finds, remembered until an
    // item is added (the few names the events name, each looked up once).
    std::vector<std::pair<QString, std::int32_t>> itemNos;
    auto itemNoOfUpper = [&items, &itemNos](const QString& upperName) -> std::int32_t {
        for (const auto& [name, no] : itemNos)
            if (name == upperName) return no;
        const auto item = items.Item(vb::Variant(upperName));
        const std::int32_t no = item ? item->DSIDNo() : 0;
        itemNos.emplace_back(upperName, no);
        return no;
    };
    // The items the records name by a letter (their names in capitals).
    const QString kCalvingItem = QStringLiteral("B"), kHeatItem = QStringLiteral("H"),
                  kWeighingItem = QStringLiteral("V"), kDiagnosisItem = QStringLiteral("P");
    // A service's bull by its code: her ear tag and name in capitals (no
    // animal, and none of theirs, changes from here on).
    QHash<QString, std::pair<QString, QString>> bullsByCode;

    // The animals the events name (no animal is added from here on).
    NamedAnimals namedAnimals(*imported, animalLines);
    auto named = [&namedAnimals](const CdlLine& f, int part1At, int part2At, int identifierAt, int herdAt) {
        return namedAnimals.Of(f, part1At, part2At, identifierAt, herdAt);
    };

    // Events: each line's record code told apart from texts made once (a
    // text against a text of the same kind).
    const QString kEvent = QStringLiteral("091005"),
                  kCalving = QStringLiteral("990011"), kHeat = QStringLiteral("990008"),
                  kWeight = QStringLiteral("990007"), kService = QStringLiteral("990009");
    alongside(true, [&] {
        passLine = -1;
        report();
        if (!full) return;
        pass({"091005", "990011", "990008", "990007", "990009"}, [&](const QString& code, const CdlLine& f) {
            vb::Date date;
            std::shared_ptr<CLivestock> a;
            if (code == kEvent) {
                if (!cdlDate(f.view(3), date)) return;
                a = named(f, 7, 6, 5, 4);
                if (!a) return;
                const QStringView ev = f.view(2);
                if (ev == QLatin1String("10")) {
                    // A birth record gives the animal its real date of birth.
                    if (a->DOB != date) a->DOB = date;
                    a->DOBDefault = false;
                } else if (ev == QLatin1String("11") || ev == QLatin1String("79") || ev == QLatin1String("82")) {
                    const QString type = ev == QLatin1String("11") ? QStringLiteral("P")
                                         : ev == QLatin1String("79") ? QStringLiteral("Z")
                                                                     : QStringLiteral("Y");
                    CMovements& moves = *a->Movements()->Movements();
                    if (!moves.Exists(vb::Variant(CMovements::MovementKey(date, type)))) moves.Create(date, type, QString());
                } else if (const EventItem* item = eventItemOf(ev)) {
                    // (The code is two digits: the same in capitals.)
                    std::int32_t no = itemNoOfUpper(item->upperName);
                    if (no == 0) no = itemNoOfUpper(ev.toString());
                    a->Usages()->Usages()->Create(date, no, item->name, item->subType, 0, QStringLiteral("ZZ"),
                                                  item->desc);
                }
            } else if (code == kCalving) {
                if (!cdlDate(f.view(2), date)) return;
                a = named(f, 14, 13, 11, 10);
                if (a) a->Calvings()->Usages()->Create(date, itemNoOfUpper(kCalvingItem), kCalvingItem);
            } else if (code == kHeat) {
                if (!cdlDate(f.view(2), date)) return;
                a = named(f, 7, 6, 5, 4);
                if (a) a->Usages()->Usages()->Create(date, itemNoOfUpper(kHeatItem), kHeatItem);
            } else if (code == kWeight) {
                if (!cdlDate(f.view(2), date)) return;
                a = named(f, 8, 7, 6, 5);
                if (a)
                    a->Usages()->Usages()->Create(date, itemNoOfUpper(kWeighingItem), kWeighingItem,
                                                  QStringLiteral("L"), 0, QStringLiteral("ZZ"), QString(), number(f[4]));
            } else if (code == kService) {
                if (!cdlDate(f.view(2), date)) return;
                a = named(f, 10, 9, 8, 7);
                if (!a) return;
                const QString bullCode = f[11];
                auto bull = bullsByCode.constFind(bullCode);
                if (bull == bullsByCode.constEnd()) {
                    std::pair<QString, QString> tagAndName;
                    if (const auto sire = imported->Item(CreateImportAnimalKey(bullCode, QStringLiteral("SIRE"), QString(), QString(), QString()))) {
                        tagAndName.first = sire->EarTag.trimmed().toUpper();
                        tagAndName.second = sire->PedName.trimmed().toUpper();
                    }
                    bull = bullsByCode.insert(bullCode, tagAndName);
                }
                const QString& sireTag = bull->first;
                const QString& sireName = bull->second;
                const QString named = f[4].isEmpty() ? QStringLiteral("Unspecified Sire") : f[4].toUpper();
                std::int32_t no = 0;
                QString identification;
                std::shared_ptr<CDeadstock> item;
                for (const QString& name : {sireTag, sireName, named}) {
                    if (name.isEmpty()) continue;
                    identification = name;
                    item = items.Item(vb::Variant(name));
                    if (item) break;
                }
                if (item && item->DSIDType() == QLatin1String("ZI")) {
                    no = item->DSIDNo();
                } else {
                    identification = !sireTag.isEmpty() ? sireTag : !sireName.isEmpty() ? sireName : named;
                    const QString desc = !sireName.isEmpty() ? sireName : !sireTag.isEmpty() ? sireTag : identification;
                    item = items.Create(desc, identification, 0, QStringLiteral("ZI"), 1, QStringLiteral("Straws"), 1,
                                        QStringLiteral("Straws"));
                    itemNos.clear();
                    item->SetSireEarTag(sireTag);
                    const auto ai = bullCodes.constFind(bullCode);
                    if (ai != bullCodes.constEnd()) item->SetSireAINumber(ai.value());
                }
                a->Usages()->Usages()->Create(date, no, identification, QString(), 0, QStringLiteral("ZI"), QString(), 1);
            }
        });
    });

    if (recordings.beside.joinable()) {
        if (failed && !failedInEvents) recordings.stop = true;
        recordings.beside.join();
    }
    if (recordings.refused && (!failed || (failedInEvents && recordings.refusedAt < failedAt)))
        std::rethrow_exception(recordings.refused);
    if (failed) std::rethrow_exception(failed);

    // Pregnancy diagnoses.
    report();
    if (full) {
        pass({"990010"}, [&](const QString&, const CdlLine& f) {
            const auto a = named(f, 9, 8, 6, 5);
            if (!a) return;
            vb::Date pd, service;
            const bool hasPD = cdlDate(f.view(2), pd);
            const bool hasService = cdlDate(f.view(7), service);
            if (!hasPD && !hasService) return;
            if (!hasPD) pd = service + double(lngSrvToPD);
            const long days = hasService ? long(pd - service) : lngSrvToPD;
            a->Usages()->Usages()->Create(pd, itemNoOfUpper(kDiagnosisItem), kDiagnosisItem,
                                          f[3] == QLatin1String("2") ? QStringLiteral("+") : QStringLiteral("-"), 0,
                                          QStringLiteral("ZZ"), QString(), 0, 0, QString(), 0, 0, 0, 0,
                                          std::int32_t(days));
        });
    }
    report();
}
