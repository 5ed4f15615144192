// The usage file: a comma-separated file of animal events, one a line, each
// naming its animal by line number and giving the event's date.  Its first
// line holds the column headings.  A file named after an event (for example
// MASTITIS.CSV or MASTITIS_JAN.CSV) holds that event on every line; a file
// named USAGE names each line's event in its EVENT column.  The lines are
// cleaned first (dates, flags, severities and lesions made the system's
// codes, repeated reports of one event folded together), then each becomes
// a placeholder animal carrying one usage, which the import matches with the
// herd by management code.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportTextFile.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The names are spelt as the headings are stored, in capitals. Both steps walk this list when they
// flag, compare and merge the quarters, so a name that differs from its heading would drop that
// quarter.
const QString kQuarterColumns[] = {QStringLiteral("FRLEFT"), QStringLiteral("FRRIGHT"), QStringLiteral("BKLEFT"),
                                   QStringLiteral("BKRIGHT")};

// The heading -> position map of a usage file, read from its dictionary.
struct Columns {
    // A snapshot of the dictionary at the time of construction. A column added to the dictionary
    // later is not seen here, so code that adds one has to build a new Columns afterwards.
    QHash<QString, int> pos;
    QStringList order;
    // One more than the highest position, not the number of headings. LINENO,DATE,DATE,EVENT keeps
    // positions 0, 1 and 3, so count is 4 and a padded line still reaches EVENT.
    int count = 0;

    explicit Columns(const vb::DictionaryPtr& dic)
    {
        // A null dictionary gives an empty map: has() is false for every name and count stays 0.
        if (!dic) return;
        for (const vb::Variant& key : dic->Keys()) {
            const int p = int(dic->Find(key)->ToLong());
            pos.insert(key.ToString(), p);
            order << key.ToString();
            count = std::max(count, p + 1);
        }
    }
    bool has(const QString& name) const { return pos.contains(name); }
    int at(const QString& name) const { return pos.value(name, -1); }
};

// The fields of a line, trimmed and padded to n.
QStringList fieldsOf(const QString& line, int n)
{
    // Padding only adds fields. A line with more fields than n keeps the extra ones, so the size
    // of the result is at least n, not exactly n.
    QStringList f = line.split(QLatin1Char(','));
    for (QString& s : f) s = s.trimmed();
    while (f.size() < n) f << QString();
    return f;
}

// A column the file lacks and a line too short to reach it both read as empty text. Where the two
// must differ, the caller asks has() first.
QString field(const QStringList& f, const Columns& c, const QString& name)
{
    const int p = c.at(name);
    return p >= 0 && p < f.size() ? f[p] : QString();
}

void setField(QStringList& f, const Columns& c, const QString& name, const QString& value)
{
    // A value for a column that has no heading is dropped without notice. That is why COMMENT and
    // USERCODE are put into the dictionary before any line is cleaned.
    const int p = c.at(name);
    if (p < 0) return;
    while (f.size() <= p) f << QString();
    f[p] = value;
}

bool usageNumberOf(const QString& text, double& out)
{
    return !text.trimmed().isEmpty() && vb::TryParseNumber(text.trimmed(), out);
}

// Set: a number other than 0, or Y / YES in any case.
bool flagSet(const QString& text)
{
    double n = 0;
    // The number is tried first, so 0 and 0.0 are not set while 2 is. Only text that is no number
    // is compared with Y and YES; blank and any other word are not set.
    if (usageNumberOf(text, n)) return n != 0;
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("Y") || t == QLatin1String("YES");
}

// The line number as the key and management code of its animal: padded
// with zeros to 6 characters, the last 6 when longer.
QString keyLine(const QString& lineNo)
{
    // 42 becomes 000042 and 1234567 becomes 234567; an empty line number becomes 000000. Cleaning
    // and importing both go through here, so 42 and 000042 name the same animal.
    const QString padded = lineNo.trimmed().rightJustified(6, QLatin1Char('0'));
    return padded.right(6);
}

// A code given as a number counts only as one of the listed digits.
bool exactCode(const QString& text, int highest, int& code)
{
    // The text itself is compared, so with a highest of 4 the text 3 matches but 03, 3.0 and 7 do
    // not. On failure code keeps the value it had before the call.
    for (int i = 0; i <= highest; ++i)
        if (text == QString::number(i)) {
            code = i;
            return true;
        }
    return false;
}

QString upperName(const QString& text) { return text.trimmed().toUpper(); }

// Only these events may give a file its name. Another event, such as PD, can be known to the
// deadstock list and still be refused as a file name, though it is accepted in the EVENT column of
// a general file.
const char* const kSingleEventItems[] = {"CONDITION SCORE", "MOBILITY SCORE", "MASTITIS", "LAME", "CALVED", "LAMBED"};

bool isSingleEventName(const QString& name)
{
    for (const char* n : kSingleEventItems)
        if (name == QLatin1String(n)) return true;
    return false;
}

std::shared_ptr<CAniReports> reportsObject()
{
    auto r = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    // A failed cast raises an error here, so callers can use the result without a null test.
    if (!r) vb::Raise(429, QStringLiteral("ImportUsageData"), QStringLiteral("CAniReports"));
    return r;
}

// The cleaned lines in the order first met, each under its event key; a
// line can be filed again under a new key without losing its place.
struct CleanedLines {
    std::vector<std::pair<QString, QStringList>> lines;
    // Maps an event key to a position in lines. Entries are never removed from lines, so a stored
    // position stays right however many lines follow.
    QHash<QString, int> index;

    bool has(const QString& key) const { return index.contains(key); }
    // The key must be present: for an unknown one the lookup falls back to position 0, which is
    // some other line. The reference is good only until the next add, which may move the vector's
    // storage.
    QStringList& at(const QString& key) { return lines[std::size_t(index.value(key))].second; }
    // The caller makes sure the key is new. A second add under one key would leave both lines in
    // the list but only the later one reachable through the index.
    void add(const QString& key, const QStringList& f)
    {
        index.insert(key, int(lines.size()));
        lines.emplace_back(key, f);
    }
    void rekey(const QString& from, const QString& to)
    {
        if (from == to || !index.contains(from)) return;
        // Only the index entry and the stored key change; the fields and their position stay put,
        // so a reference from at() survives this call.
        const int i = index.take(from);
        lines[std::size_t(i)].first = to;
        index.insert(to, i);
    }
};

// The mastitis severities and the stock kind's lameness lesions: code ->
// full description and short code -> code.
void loadReferenceLists(const QString& strEnterprise, vb::DictionaryPtr& severityNames, vb::DictionaryPtr& severityCodes,
                        vb::DictionaryPtr& lesionNames, vb::DictionaryPtr& lesionCodes)
{
    auto reports = reportsObject();
    // New dictionaries are made on each load, so nothing from lists loaded earlier for another
    // enterprise remains.
    severityCodes = std::make_shared<vb::Dictionary>();
    lesionCodes = std::make_shared<vb::Dictionary>();
    severityNames = std::make_shared<vb::Dictionary>();
    lesionNames = std::make_shared<vb::Dictionary>();
    // Names are filed under a 32-bit integer code, the same key type that DescribeUsageLine uses
    // to look them up. SetItem lets a code met twice keep its last description.
    auto fill = [](const std::shared_ptr<jet::ado::Recordset>& rs, vb::Dictionary& names) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            names.SetItem(vb::Variant(std::int32_t(rs->Fields(QStringLiteral("Code")).Value().ToLong())),
                          vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value())));
    };
    fill(reports->GetMastitisSeverityRS(nullptr, severityCodes.get()), *severityNames);
    // Lesions depend on the kind of stock, so the first letter of the enterprise selects them; the
    // severities are fetched without it.
    fill(reports->GetLameLesionTypeRS(strEnterprise.left(1), lesionCodes.get()), *lesionNames);
}

} // namespace

// Returns text for the date parser, or an empty string when the field cannot be a date. Text the
// parser already accepts comes back trimmed but otherwise as written.
QString CImportFile::NormaliseImportDate(const QString& strDate)
{
    const QString text = strDate.trimmed();
    vb::Date d;
    if (!text.isEmpty() && vb::TryParseDate(text, d)) return text;
    bool digits = !text.isEmpty();
    for (const QChar c : text) digits = digits && c.isDigit();
    if (digits && (text.size() == 7 || text.size() == 8)) {
        // Dates without separators end in two digits of month and four of year, so what is left is
        // the day. 7 digits leave a one-digit day (1022030 becomes 1/02/2030) and 8 digits leave
        // two (11022030 becomes 11/02/2030). Whether such a day exists is not checked here:
        // 99999999 becomes 99/99/9999, and the caller's own parse has to refuse it.
        const int dayLength = text.size() - 6;
        return text.left(dayLength) + QLatin1Char('/') + text.mid(dayLength, 2) + QLatin1Char('/') + text.mid(dayLength + 2);
    }
    return QString();
}

QString CImportFile::ImportSexCode(const QString& strSex, const QString& strLSIDType)
{
    // The first letter of the stock type picks the pair of codes: B and H for type B, M and L for
    // type S. For any other kind both codes are empty strings.
    const QString kind = strLSIDType.left(1).toUpper();
    const QString male = kind == QLatin1String("B") ? QStringLiteral("B") : kind == QLatin1String("S") ? QStringLiteral("M") : QString();
    const QString female = kind == QLatin1String("B") ? QStringLiteral("H") : kind == QLatin1String("S") ? QStringLiteral("L") : QString();
    double n = 0;
    if (usageNumberOf(strSex, n)) {
        // Among numbers, 0 and 3 give the male code and 2 gives X. Every other number, 1 included,
        // gives the female code.
        if (n == 0 || n == 3) return male;
        if (n == 2) return QStringLiteral("X");
        return female;
    }
    const QString t = strSex.trimmed().toUpper();
    if (t == QLatin1String("M")) return male;
    if (t == QLatin1String("F")) return female;
    // Anything else the stock type accepts as a sex is handed back as it was written, not in
    // capitals.
    if (t == QLatin1String("X") || (!t.isEmpty() && xavora::pf->IsAniSexValid(strLSIDType, t))) return strSex;
    // Blank or unrecognised text ends up here and counts as female.
    return female;
}

// Checks the file and reports what is in it without importing anything. On success lngEventItem is
// the event's number for a single-event file and 0 for a general one. A false result can come with
// an empty strMessage: that happens when the file name matches neither USAGE nor a known event.
bool CImportFile::ValidUsageFile(QString& strMessage, long& lngEventItem, vb::DictionaryPtr& dicColumns,
                                 QString& strItemList)
{
    strMessage.clear();
    lngEventItem = 0;
    strItemList.clear();
    dicColumns = std::make_shared<vb::Dictionary>();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    if (lines.isEmpty()) {
        strMessage = QStringLiteral("The Selected Import File is Empty!");
        return false;
    }
    int position = 0;
    for (const QString& heading : lines.front().split(QLatin1Char(','))) {
        const vb::Variant key(heading.trimmed().toUpper());
        // A heading met twice keeps its first column.
        if (!dicColumns->Exists(key)) dicColumns->Add(key, vb::Variant(position));
        // The position also moves on for a heading that was skipped as a repeat. With
        // LINENO,DATE,DATE,EVENT the EVENT column is therefore still 3, where its values stand in
        // the lines.
        ++position;
    }

    // The file's name tells a general file from a single-event file.
    const CDeadstockList& items = *m_Deadstock->DeadstockList();
    QString name = QFileInfo(m_strImportFile).fileName().toUpper();
    // Everything from the first dot on is dropped, so MASTITIS.JAN.CSV also reads as MASTITIS.
    name = name.section(QLatin1Char('.'), 0, 0).trimmed();
    // The whole name is tried first, then the part before its first underscore. MASTITIS_JAN is
    // not found, becomes MASTITIS and is found on the second pass; USAGE_JAN likewise becomes
    // USAGE and leaves lngEventItem at 0. The second pass always ends in a break or a return, so
    // the code below runs only with a recognised name.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (name == QLatin1String("USAGE")) break;
        const auto item = name.isEmpty() ? nullptr : items.Item(vb::Variant(name));
        if (item) {
            if (!isSingleEventName(name) || item->DSIDNo() <= 0) {
                strMessage = QStringLiteral("The Selected Import File type ") + name +
                             QStringLiteral(" is unable to be imported.");
                return false;
            }
            lngEventItem = item->DSIDNo();
            break;
        }
        if (attempt == 0 && name.contains(QLatin1Char('_')))
            name = name.section(QLatin1Char('_'), 0, 0).trimmed().toUpper();
        else
            return false;
    }

    const Columns c(dicColumns);
    // EVENT is demanded only of a general file, since the file name supplies the event otherwise.
    if (!c.has(QStringLiteral("LINENO")) || !c.has(QStringLiteral("DATE")) ||
        (lngEventItem == 0 && !c.has(QStringLiteral("EVENT")))) {
        strMessage = QStringLiteral("The Selected Import File is missing required fields.");
        return false;
    }

    if (lngEventItem != 0) {
        strItemList = QString::number(lngEventItem);
        return true;
    }
    QStringList numbers;
    // Each name is looked up once, whether known or not. Unknown events are simply left out of the
    // list and do not fail the check; ImportUsageData rejects their lines later. The result can
    // thus be true with an empty list.
    QHash<QString, bool> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QString event = upperName(field(fieldsOf(lines[i], c.count), c, QStringLiteral("EVENT")));
        if (event.isEmpty() || seen.contains(event)) continue;
        seen.insert(event, true);
        const auto item = items.Item(vb::Variant(event));
        if (item && item->DSIDNo() > 0) numbers << QString::number(item->DSIDNo());
    }
    strItemList = numbers.join(QLatin1Char(','));
    return true;
}

// Builds the readable form of a line for the amalgamation report. Fields follow the order of the
// dictionary's keys and are padded to fixed widths so that the entries line up; the comment is
// held back and put at the end.
QString CImportFile::DescribeUsageLine(const QString& strLine, const vb::DictionaryPtr& dicColumns) const
{
    const Columns c(dicColumns);
    const QStringList f = fieldsOf(strLine, c.count);
    // The found flag is needed because a code may have an empty description, which looks the same
    // as no entry. Lists that are not loaded, and values that are not numbers, count as not found.
    auto listName = [](const vb::DictionaryPtr& names, const QString& code, bool& found) {
        found = false;
        double n = 0;
        if (!names || !usageNumberOf(code, n)) return QString();
        const vb::Variant* v = names->Find(vb::Variant(std::int32_t(n)));
        if (!v) return QString();
        found = true;
        return v->ToString();
    };
    QStringList entries;
    QString comment;
    for (const QString& name : c.order) {
        const QString value = field(f, c, name);
        if (name == QLatin1String("DATE")) {
            entries << value;
        } else if (name == QLatin1String("EVENT")) {
            entries << value.leftJustified(20);
        } else if (name == QLatin1String("LINENO") || name == QLatin1String("SCORE")) {
            entries << value.rightJustified(8);
        } else if (name == QLatin1String("SUB-CLINICAL")) {
            // A blank flag reads as CLINICAL, which agrees with the 0 that cleaning writes for it.
            entries << (flagSet(value) ? QStringLiteral("SUB-CLINICAL") : QStringLiteral("CLINICAL"));
        } else if (name == QLatin1String("SEVERITY")) {
            bool found = false;
            const QString full = listName(m_dicSeverityNames, value, found);
            entries << (found ? full : value).leftJustified(7);
        } else if (name == QLatin1String("LESION")) {
            bool found = false;
            const QString full = listName(m_dicLesionNames, value, found);
            // A lesion outside the list is shown by the user's own words from USERCODE, not by the
            // capitals that cleaning put into LESION.
            entries << (found ? full : field(f, c, QStringLiteral("USERCODE"))).leftJustified(20);
        } else if (name == QLatin1String("FRLEFT")) {
            entries << (flagSet(value) ? QStringLiteral("FL") : QStringLiteral("  "));
        } else if (name == QLatin1String("FRRIGHT")) {
            entries << (flagSet(value) ? QStringLiteral("FR") : QStringLiteral("  "));
        } else if (name == QLatin1String("BKLEFT")) {
            entries << (flagSet(value) ? QStringLiteral("BL") : QStringLiteral("  "));
        } else if (name == QLatin1String("BKRIGHT")) {
            entries << (flagSet(value) ? QStringLiteral("BR") : QStringLiteral("  "));
        } else if (name == QLatin1String("USERCODE")) {
            // The words were already shown under LESION. The empty entry keeps one place for this
            // column.
            entries << QString();
        } else if (name == QLatin1String("COMMENT")) {
            comment = value.leftJustified(20);
        } else {
            entries << value.leftJustified(15);
        }
    }
    QString out = entries.join(QLatin1Char(','));
    if (c.has(QStringLiteral("COMMENT"))) out += QLatin1Char(',') + comment;
    return out;
}

void CImportFile::CleanUsageFile(vb::DictionaryPtr& dicCleaned, const vb::DictionaryPtr& dicColumns, long lngEventItem,
                                 long& lngProcessed, long& lngRejected, vb::DictionaryPtr& dicRejected,
                                 vb::DictionaryPtr& dicAmalgamated)
{
    // The cleaned lines carry a comment column and the lesion text the
    // lesion list does not know.
    if (!dicColumns->Exists(vb::Variant(QStringLiteral("COMMENT"))))
        dicColumns->Add(vb::Variant(QStringLiteral("COMMENT")), vb::Variant(std::int32_t(Columns(dicColumns).count)));
    // The count is taken afresh after COMMENT went in, so the two never share a position: a file
    // of 4 columns gets COMMENT at 4 and USERCODE at 5. The dictionary belongs to the caller, who
    // therefore sees the new columns too.
    if (!dicColumns->Exists(vb::Variant(QStringLiteral("USERCODE"))))
        dicColumns->Add(vb::Variant(QStringLiteral("USERCODE")), vb::Variant(std::int32_t(Columns(dicColumns).count)));
    const Columns c(dicColumns);
    // ImportUsageData has loaded the lists by now; this serves a call that comes without it.
    if (!m_dicSeverityCodes || !m_dicLesionCodes)
        loadReferenceLists(m_strEnterprise, m_dicSeverityNames, m_dicSeverityCodes, m_dicLesionNames, m_dicLesionCodes);
    const CDeadstockList& items = *m_Deadstock->DeadstockList();
    // Stays empty for a general file, and each line's EVENT column is read instead.
    QString singleEvent;
    if (lngEventItem != 0)
        for (const auto& [key, item] : items)
            if (item->DSIDNo() == lngEventItem) {
                singleEvent = upperName(item->DSDesc());
                break;
            }

    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    CleanedLines cleaned;
    long amalgamatedKey = 0;
    // Runs over the whole file and gives each birth line a key of its own.
    long birthNumber = 0;
    QStringList quarters;
    for (const QString& q : kQuarterColumns)
        if (c.has(q)) quarters << q;

    for (int i = 1; i < lines.size(); ++i) {
        QStringList f = fieldsOf(lines[i], c.count);
        bool blank = true;
        // A line of nothing but commas and spaces is passed over, neither counted nor rejected.
        for (const QString& s : f) blank = blank && s.isEmpty();
        if (blank) continue;
        // Counted before the date is checked, so the processed total includes the rejected lines.
        ++lngProcessed;

        const QString date = NormaliseImportDate(field(f, c, QStringLiteral("DATE")));
        vb::Date when;
        // The second parse is needed because NormaliseImportDate may return a day that does not
        // exist. A rejected line is kept exactly as it stood in the file.
        if (date.isEmpty() || !vb::TryParseDate(date, when)) {
            dicRejected->Add(vb::Variant(std::int32_t(++lngRejected)), vb::Variant(lines[i]));
            continue;
        }
        setField(f, c, QStringLiteral("DATE"), date);
        // The padded number goes into the event key only; the LINENO field stays as written, and
        // ImportUsageData pads it again.
        const QString line = keyLine(field(f, c, QStringLiteral("LINENO")));
        // In a single-event file the file's name wins, even over an EVENT column.
        const QString event = !singleEvent.isEmpty() ? singleEvent : upperName(field(f, c, QStringLiteral("EVENT")));
        const bool score = event == QLatin1String("MOBILITY SCORE") || event == QLatin1String("CONDITION SCORE");
        const bool mastitis = event == QLatin1String("MASTITIS");

        if (score) {
            double n = 0;
            if (c.has(QStringLiteral("SCORE")))
                setField(f, c, QStringLiteral("SCORE"),
                         usageNumberOf(field(f, c, QStringLiteral("SCORE")), n) ? vb::Variant(n).ToString() : QStringLiteral("0"));
        } else if (event == QLatin1String("PD") && c.has(QStringLiteral("RESULT"))) {
            const QString r = upperName(field(f, c, QStringLiteral("RESULT")));
            double n = 0;
            // Result stays empty for anything but a number, +, -, Y or N. A number above 0 gives
            // +, so 2 is + and 0 is -.
            QString result;
            if (usageNumberOf(r, n)) result = n > 0 ? QStringLiteral("+") : QStringLiteral("-");
            else if (r == QLatin1String("+") || r == QLatin1String("Y")) result = QStringLiteral("+");
            else if (r == QLatin1String("-") || r == QLatin1String("N")) result = QStringLiteral("-");
            setField(f, c, QStringLiteral("RESULT"), result);
        } else if (event == QLatin1String("LAME") && c.has(QStringLiteral("LESION"))) {
            const QString text = field(f, c, QStringLiteral("LESION"));
            const QString upper = upperName(text);
            // Starts as 0, the code for unknown, and so covers numbers that are not exactly 0 to
            // 4, such as 7.
            QString lesion = QStringLiteral("0");
            int code = 0;
            double n = 0;
            if (usageNumberOf(text, n)) {
                if (exactCode(text, 4, code)) lesion = QString::number(code);
            } else if (upper.isEmpty() || upper == QLatin1String("UNKNOWN") || upper == QLatin1String("OTHER")) {
                lesion = QStringLiteral("0");
            } else if (upper == QLatin1String("DIGITAL DERMATITIS")) {
                lesion = QStringLiteral("1");
            } else if (upper == QLatin1String("FOUL")) {
                lesion = QStringLiteral("2");
            } else if (upper == QLatin1String("SOLAR ULCER")) {
                lesion = QStringLiteral("3");
            } else if (upper == QLatin1String("WHITE LINE LESION")) {
                lesion = QStringLiteral("4");
            } else if (const vb::Variant* known = m_dicLesionCodes->Find(vb::Variant(upper))) {
                lesion = QString::number(known->ToLong());
            } else {
                // Words the list does not know are kept twice. As written they go to USERCODE, for
                // the comment of the usage; in capitals they become the LESION, which is part of
                // the event key. Corns and corns on one day are thus one event, while Corns and
                // Cyst stay two.
                setField(f, c, QStringLiteral("USERCODE"), text.trimmed());
                lesion = upper;
            }
            setField(f, c, QStringLiteral("LESION"), lesion);
        } else if (mastitis) {
            // Sub-clinical goes before severity: once it is set, the severity is 0 whatever the
            // file says.
            const bool sub = c.has(QStringLiteral("SUB-CLINICAL")) && flagSet(field(f, c, QStringLiteral("SUB-CLINICAL")));
            setField(f, c, QStringLiteral("SUB-CLINICAL"), sub ? QStringLiteral("1") : QStringLiteral("0"));
            int severity = 0;
            if (!sub && c.has(QStringLiteral("SEVERITY"))) {
                const QString text = field(f, c, QStringLiteral("SEVERITY"));
                const QString upper = upperName(text);
                double n = 0;
                if (usageNumberOf(text, n)) {
                    if (!exactCode(text, 4, severity)) severity = 0;
                } else if (upper == QLatin1String("MILD")) {
                    severity = 1;
                } else if (upper == QLatin1String("MODERATE")) {
                    severity = 2;
                } else if (upper == QLatin1String("SEVERE")) {
                    severity = 3;
                } else if (upper == QLatin1String("TOXIC")) {
                    severity = 4;
                } else if (const vb::Variant* known = m_dicSeverityCodes->Find(vb::Variant(upper))) {
                    severity = int(known->ToLong());
                }
            }
            setField(f, c, QStringLiteral("SEVERITY"), QString::number(severity));
        }
        // Quarter flags become 1 or 0 here, and the comparing and merging below rely on that when
        // they read them as numbers. Scores have no quarters, so their lines are left alone.
        if (!score)
            for (const QString& q : quarters) setField(f, c, q, flagSet(field(f, c, q)) ? QStringLiteral("1") : QStringLiteral("0"));
        const QString comment = field(f, c, QStringLiteral("COMMENT"));
        // The space at each end makes the later search for a repeated comment match whole words: "
        // ill " is not found within " still ". The spaces vanish again when the cleaned line is
        // next split into fields.
        if (!comment.isEmpty()) setField(f, c, QStringLiteral("COMMENT"), QLatin1Char(' ') + comment + QLatin1Char(' '));

        // The event key: lines of one animal, day and event (and for
        // mastitis and lameness their kind) are one event.
        const QString day = vb::Format(vb::Variant(when), QStringLiteral("dd/mm/yyyy"));
        QString key = line + QLatin1Char('|') + day + QLatin1Char('|') + event;
        bool neverFolded = false;
        if (event == QLatin1String("CALVED") || event == QLatin1String("LAMBED")) {
            // Two births on one day are two events, as with twins, so the running number keeps
            // them from being folded.
            key += QLatin1Char('|') + QString::number(birthNumber++);
            neverFolded = true;
        } else if (event == QLatin1String("LAME")) {
            key += QLatin1Char('|') + field(f, c, QStringLiteral("LESION"));
        } else if (mastitis) {
            // Clinical and sub-clinical reports have different prefixes and are never folded
            // together. The severity follows as the last part of the key.
            const QString prefix = key + QLatin1Char('|') + field(f, c, QStringLiteral("SUB-CLINICAL")) + QLatin1Char('|');
            // True when every quarter flagged on the new line is flagged on the stored one too.
            // Without quarter columns there is nothing to differ and it is always true. The stored
            // key must exist.
            const auto covers = [&](const QString& storedKey) {
                const QStringList& stored = cleaned.at(storedKey);
                for (const QString& q : quarters)
                    if (field(stored, c, q).toInt() < field(f, c, q).toInt()) return false;
                return true;
            };
            const int severity = field(f, c, QStringLiteral("SEVERITY")).toInt();
            if (severity >= 1 && severity <= 4) {
                const QString own = prefix + QString::number(severity);
                const QString unknown = prefix + QStringLiteral("0");
                // A line of known severity joins one of the same severity first, whatever the
                // quarters. Failing that it joins a line of unknown severity that covers its
                // quarters, and otherwise starts an event. With an unknown line for FRLEFT stored,
                // a severity 2 line for FRLEFT joins it, but one for BKLEFT is filed on its own.
                key = cleaned.has(own) ? own : (cleaned.has(unknown) && covers(unknown)) ? unknown : own;
            } else {
                key = prefix + QStringLiteral("0");
                // A line without a severity looks for a stored one that covers its quarters, the
                // most severe first. If there is none it goes under 0, where it joins an earlier
                // unknown line even when the quarters differ.
                for (int s = 4; s >= 1; --s) {
                    const QString k = prefix + QString::number(s);
                    if (cleaned.has(k) && covers(k)) {
                        key = k;
                        break;
                    }
                }
            }
        }

        if (neverFolded || !cleaned.has(key)) {
            cleaned.add(key, f);
            continue;
        }
        // The reference stays valid to the end of this pass, because nothing is added to the list
        // below. From here on the stored line absorbs the new one: score or quarters, severity and
        // comment are merged, and for all other fields the line met first wins.
        QStringList& stored = cleaned.at(key);
        amalgamatedKey += 3;
        // Described before the merge starts, so that the entry shows both lines as they were.
        dicAmalgamated->Add(vb::Variant(QString::number(amalgamatedKey)),
                            vb::Variant(DescribeUsageLine(f.join(QLatin1Char(',')), dicColumns) +
                                        QStringLiteral(" amalgamated into ") +
                                        DescribeUsageLine(stored.join(QLatin1Char(',')), dicColumns)));
        if (score) {
            if (c.has(QStringLiteral("SCORE"))) {
                const double a = vb::Val(field(stored, c, QStringLiteral("SCORE")));
                const double b = vb::Val(field(f, c, QStringLiteral("SCORE")));
                // The highest score of the day is kept: 2 and then 3.5 leaves 3.5.
                setField(stored, c, QStringLiteral("SCORE"), vb::Variant(std::max(a, b)).ToString());
            }
        } else {
            // With flags of 1 and 0 the larger value is a union: FRLEFT on one line and BKLEFT on
            // the other leave both set.
            for (const QString& q : quarters)
                setField(stored, c, q, QString::number(std::max(field(stored, c, q).toInt(), field(f, c, q).toInt())));
        }
        QString newKey = key;
        // A clinical line of unknown severity takes over the severity of the line that joined it.
        // A sub-clinical one keeps its 0.
        if (mastitis && field(stored, c, QStringLiteral("SUB-CLINICAL")) != QLatin1String("1") &&
            field(stored, c, QStringLiteral("SEVERITY")).toInt() == 0) {
            const QString severity = field(f, c, QStringLiteral("SEVERITY"));
            setField(stored, c, QStringLiteral("SEVERITY"), severity);
            // Filed again where later lines of that severity look for it.
            newKey = key.left(key.lastIndexOf(QLatin1Char('|')) + 1) + severity;
        }
        const QString current = field(f, c, QStringLiteral("COMMENT"));
        const QString kept = field(stored, c, QStringLiteral("COMMENT"));
        // A comment already contained in the stored one is not added again. Otherwise " lame " and
        // " swollen " become " lame swollen ", once more with a space at each end for the next
        // comparison.
        if (!current.isEmpty() && !kept.contains(current))
            setField(stored, c, QStringLiteral("COMMENT"), QLatin1Char(' ') + kept.trimmed() + current);
        cleaned.rekey(key, newKey);
    }

    dicCleaned = std::make_shared<vb::Dictionary>();
    for (const auto& [key, f] : cleaned.lines) dicCleaned->Add(vb::Variant(key), vb::Variant(f.join(QLatin1Char(','))));
}

// Cleans the file first and then walks the cleaned lines once. Every line gets a placeholder
// animal and, if its event is known, a usage; a birth may add the calf or lamb as a second animal.
// dicColumns is extended on the way, and progress is reported under lngSection and the two numbers
// after it.
void CImportFile::ImportUsageData(const vb::DictionaryPtr& dicColumns, long lngEventItem, long& lngProcessed,
                                  vb::DictionaryPtr& dicRejected, vb::DictionaryPtr& dicAmalgamated, bool& blnOffspring,
                                  long lngSection)
{
    lngProcessed = 0;
    blnOffspring = false;
    dicRejected = std::make_shared<vb::Dictionary>();
    dicAmalgamated = std::make_shared<vb::Dictionary>();

    // The reference lists the cleaning and the line descriptions use.
    loadReferenceLists(m_strEnterprise, m_dicSeverityNames, m_dicSeverityCodes, m_dicLesionNames, m_dicLesionCodes);

    // With no dictionary given there is no DATE column, so cleaning rejects every line that is not
    // blank.
    vb::DictionaryPtr columns = dicColumns ? dicColumns : std::make_shared<vb::Dictionary>();
    RaiseReadingFileUpdated(lngSection, QStringLiteral("Clean Usage File"));
    vb::DictionaryPtr dicCleaned;
    // One counter serves both stages. The rejections below carry on from those of the cleaning, so
    // their keys in dicRejected do not clash.
    long lngRejected = 0;
    CleanUsageFile(dicCleaned, columns, lngEventItem, lngProcessed, lngRejected, dicRejected, dicAmalgamated);
    RaiseReadingFileUpdated(lngSection + 1, QStringLiteral("Read Usage Data"));
    // Must follow the cleaning, which may have added COMMENT and USERCODE; a map built earlier
    // would read both as empty.
    const Columns c(columns);

    // Temporary tags follow the highest one the data set holds.
    long tagNumber = 1;
    {
        auto rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSEarTag FROM Livestock WHERE UCase(LSEarTag) LIKE 'USAGEIMPORT*'"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // USAGEIMPORT has 11 characters, so what follows is the number: USAGEIMPORT27 gives 27
            // and the next tag is 28. Tags with anything but digits after the prefix are ignored.
            const QString rest = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value()).mid(11);
            bool ok = !rest.isEmpty();
            for (const QChar ch : rest) ok = ok && ch.isDigit();
            if (ok) tagNumber = std::max(tagNumber, rest.toLong() + 1);
        }
        rs->Close();
    }

    CAnimals& imported = *m_ImportedAnimals->Animals();
    CAnimals& existing = *m_ExistingAnimals->Animals();
    const CDeadstockList& items = *m_Deadstock->DeadstockList();
    std::shared_ptr<CDeadstock> singleItem;
    if (lngEventItem != 0)
        for (const auto& [key, item] : items)
            if (item->DSIDNo() == lngEventItem) {
                singleItem = item;
                break;
            }
    // May be null when the deadstock list has no such item; the offspring then get no weight.
    const auto weighed = items.Item(vb::Variant(QStringLiteral("WEIGHED")));
    const QString letter = m_strEnterprise.left(1).toUpper();
    // A calf needs a whole stock type: an import run for cattle as a whole
    // gives its calves the data set's first cattle type.
    const QString youngType = m_strEnterprise.size() == 1 && letter == QLatin1String("B") &&
                                      !xavora::g_strFirstBovineType.isEmpty()
                                  ? xavora::g_strFirstBovineType
                                  : m_strEnterprise;
    QHash<QString, int> linesOfAnimal;

    for (const vb::Variant& cleanedKey : dicCleaned->Keys()) {
        const QString cleanedLine = dicCleaned->Find(cleanedKey)->ToString();
        const QStringList f = fieldsOf(cleanedLine, c.count);
        const QString mgt = keyLine(field(f, c, QStringLiteral("LINENO")));
        // Counts the lines of each animal, so that the third one for 42 has the key 000042ID3.
        // Several events of one animal thus go to separate placeholders that share a management
        // code.
        const int n = ++linesOfAnimal[mgt];
        QString key = mgt + QStringLiteral("ID") + QString::number(n);

        std::shared_ptr<CLivestock> animal;
        if (imported.Exists(key)) {
            animal = imported.Item(key);
        } else {
            QString tag = QStringLiteral("USAGEIMPORT") + QString::number(tagNumber++);
            const QString found = existing.GetMainID(tag, QString(), QStringLiteral("USAGEIMPORT"));
            if (!found.isEmpty() && existing.Exists(found)) {
                // The usage is added to a clone, so the herd's own object is not the one written
                // to here.
                animal = CloneAnimal(existing.Item(found));
                imported.Add(animal, key);
            } else {
                animal = imported.Create(tag, QString(), key);
                animal->MgtCode = mgt;
                // The numeric form drops the padding: 000042 becomes 42.
                if (xavora::pf->NumericMgtCode(mgt)) animal->MROID = QString::number(mgt.toLong());
            }
        }

        std::shared_ptr<CDeadstock> item = singleItem;
        if (!item) item = items.Item(vb::Variant(upperName(field(f, c, QStringLiteral("EVENT")))));
        // Events the deadstock list does not know pass through cleaning and are caught here. The
        // rejected text is the cleaned line, not the one from the file.
        if (!item || item->DSIDNo() <= 0) {
            dicRejected->Add(vb::Variant(std::int32_t(++lngRejected)), vb::Variant(cleanedLine));
            continue;
        }
        // Taken from the item and not from the line, so single-event files without an EVENT column
        // go the same way.
        const QString event = upperName(item->DSDesc());
        const bool score = event == QLatin1String("MOBILITY SCORE") || event == QLatin1String("CONDITION SCORE");
        const bool birth = event == QLatin1String("CALVED") || event == QLatin1String("LAMBED");

        QString subType;
        QString comment = field(f, c, QStringLiteral("COMMENT")).trimmed();
        double qty = 0;
        std::int32_t addInfo1 = 0, dsLoc = 0, fl = 0, fr = 0, bl = 0, br = 0;
        if (event == QLatin1String("MASTITIS")) {
            if (c.has(QStringLiteral("SUB-CLINICAL"))) addInfo1 = field(f, c, QStringLiteral("SUB-CLINICAL")).toInt();
            // The severity is stored only for clinical cases; for sub-clinical ones dsLoc stays 0.
            if (addInfo1 == 0 && c.has(QStringLiteral("SEVERITY"))) dsLoc = field(f, c, QStringLiteral("SEVERITY")).toInt();
        } else if (event == QLatin1String("LAME")) {
            int code = 0;
            // A lesion in words is not a code and leaves dsLoc at 0; the user's words go to the
            // front of the comment instead, as in "Corns: left hind". With no comment the trim
            // further down leaves "Corns:".
            if (exactCode(field(f, c, QStringLiteral("LESION")), 4, code)) dsLoc = code;
            const QString userCode = field(f, c, QStringLiteral("USERCODE"));
            if (!userCode.isEmpty()) comment = userCode + QStringLiteral(": ") + comment;
        } else if (score) {
            if (c.has(QStringLiteral("SCORE"))) qty = vb::Val(field(f, c, QStringLiteral("SCORE")));
        } else if (event == QLatin1String("PD")) {
            if (c.has(QStringLiteral("RESULT"))) subType = field(f, c, QStringLiteral("RESULT"));
        }
        if (!score) {
            fl = field(f, c, QStringLiteral("FRLEFT")).toInt();
            fr = field(f, c, QStringLiteral("FRRIGHT")).toInt();
            bl = field(f, c, QStringLiteral("BKLEFT")).toInt();
            br = field(f, c, QStringLiteral("BKRIGHT")).toInt();
        }
        vb::Date when;
        // The result needs no check, since cleaning let through only lines whose date parses.
        vb::TryParseDate(field(f, c, QStringLiteral("DATE")), when);
        // A time of day in the file is dropped, so usages, birth dates and movements all fall on
        // the plain date.
        when = vb::DateOnly(when);
        // The back quarters are passed before the front ones, unlike the order in which they are
        // read above. All four are plain integers, so a swap would compile without complaint.
        animal->Usages()->Usages()->Create(when, item->DSIDNo(), birth ? QStringLiteral("B") : QString(), subType, 0,
                                           QStringLiteral("ZZ"), comment.trimmed(), qty, addInfo1, QString(), bl, br,
                                           fl, fr, 1, vb::Currency(), 0, QString(), dsLoc);
        if (!birth) continue;

        // The calf or lamb the birth brought.
        const QString young = event == QLatin1String("CALVED") ? QStringLiteral("CALF") : QStringLiteral("LAMB");
        // Joins the kind and a name into a heading: EARTAG is read from CALFEARTAG or LAMBEARTAG.
        // A missing column reads as empty.
        auto young_ = [&](const char* what) { return field(f, c, young + QLatin1String(what)).trimmed(); };
        QString offspringKey = young_("EARTAG");
        if (offspringKey.isEmpty()) offspringKey = young_("EID");
        if (offspringKey.isEmpty()) offspringKey = young_("LINENO");
        // With neither ear tag, EID nor line number the birth stands as a usage alone. A key
        // already imported means this calf or lamb was made from an earlier line and is not made
        // twice.
        if (offspringKey.isEmpty() || imported.Exists(offspringKey)) continue;
        QString tag = young_("EARTAG");
        const QString eid = young_("EID");
        // Young the herd already holds are not created again, though the birth itself has been
        // recorded above.
        if (!existing.GetMainID(tag, eid).isEmpty()) continue;
        // Set only once a new animal is certain, so it tells the caller that the import holds
        // offspring and not merely births.
        blnOffspring = true;
        QString offKey = offspringKey;
        auto offspring = imported.Create(tag, eid, offKey, -1);
        offspring->LSIDType = youngType;
        offspring->MgtCode = young_("LINENO");
        // The stock type decides the letters, so F becomes H for cattle and L for sheep. A blank
        // sex counts as female.
        offspring->Sex = ImportSexCode(young_("SEX"), youngType);
        offspring->DOB = when;
        // Without a breed column the breed is left untouched; with one, even a blank value is
        // passed on.
        if (c.has(young + QStringLiteral("BREED"))) offspring->SetBreed(young_("BREED"));
        offspring->LSComment = young_("COMMENT");
        for (const auto& dam : {offspring->GeneticDam(), offspring->SurrogateDam()}) {
            if (!dam) continue;
            // Both dams get the padded line number of the animal that gave birth, the same
            // management code as its placeholder, and so point to one mother.
            dam->Init(QString(), QString(), mgt, 0, true);
            dam->Sex = xavora::pf->GetDamSex(letter);
            // Nothing read from the line tells the mother's age, so each dam gets the same fixed
            // birth date.
            dam->DOB = vb::DateSerial(1996, 6, 1);
            dam->MgtCode = mgt;
        }
        offspring->Movements()->Movements()->Create(when, QStringLiteral("B"), QString());
        if (weighed && weighed->DSIDNo() > 0) {
            double weight = 0;
            // A missing or unreadable weight becomes 50 for a calf and 3 for a lamb. A 0 written
            // in the file is a number and is kept.
            if (!usageNumberOf(young_("WEIGHT"), weight)) weight = young == QLatin1String("CALF") ? 50 : 3;
            offspring->Usages()->Usages()->Create(when, weighed->DSIDNo(), QStringLiteral("V"), QStringLiteral("L"), 0,
                                                  QStringLiteral("ZZ"), QString(), weight);
        }
    }
    RaiseReadingFileUpdated(lngSection + 2, QStringLiteral("Checking Usages"));
}
