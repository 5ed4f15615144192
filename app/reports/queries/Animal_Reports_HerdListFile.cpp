// The official herd files read for the livestock reconciliation: the
// national cattle-on-holding file and the Northern Ireland herd list file.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/startup/InMemoryLists.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

namespace Animal_Reports {

namespace {

// Goes out as text into the DOB and OnDate columns, so an unreadable date still gives a real date
// to sort on. A birth date that falls back to it reads as far too old for the age limits that
// decide on a management code.
const QString kDefaultDate = QStringLiteral("01/01/1985");

// A text as "dd/mm/yyyy" when it reads as a date, else the default date.
QString DateOrDefault(const QString& text, bool blnMissingMarker = false)
{
    // With blnMissingMarker set, 11/11/1111 counts as no date: that text then gives 01/01/1985,
    // while without the flag it is kept as a date. The result is ten characters in both cases, the
    // width of the list's date columns.
    const QString t = text.trimmed();
    const vb::Variant v(t);
    if (t.isEmpty() || !vb::IsDate(v)) return kDefaultDate;
    const vb::Date d = vb::CDate(v);
    if (blnMissingMarker && d == vb::DateSerial(1111, 11, 11)) return kDefaultDate;
    return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy"));
}

// The whole-day serial of a date text with any time of day dropped, for sorting and for comparing
// ages. Text that is no date gives 0, which sorts before modern dates; 01/01/1985 gives 31048.
long long DayNumber(const QString& text)
{
    const vb::Variant v(text.trimmed());
    return vb::IsDate(v) ? static_cast<long long>(vb::DateOnly(vb::CDate(v)).serial) : 0;
}

// The animals of the data set by their trimmed ear tags, read once per file
// so that the file's tags are matched here and never written into a query.
// Tags compare as the data set's text does, without regard to case; the
// first animal (by number) holding a tag wins.
QHash<QString, std::int32_t> AnimalsByTag()
{
    QHash<QString, std::int32_t> tags;
    // The ORDER BY is what makes the lowest LSIDNo win, since a tag already in the hash is not
    // replaced. A Null tag reads as empty and is left out, so records with a blank tag match no
    // animal.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSEarTag FROM Livestock ORDER BY LSIDNo"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Keys are stored trimmed and in upper case; a lookup has to shape its tag the same way or
        // it finds nothing.
        const QString tag = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value()).trimmed().toUpper();
        if (!tag.isEmpty() && !tags.contains(tag)) tags.insert(tag, vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value()));
    }
    rs->Close();
    return tags;
}

// One animal line as read from either layout, still as text. Both readers fill this form, so the
// matching of tags, the age test and the writing of rows are done once for both.
struct FileRecord {
    QString recType, earTag, eid, breed, sex, colour, dob, geneticDam, surrogateDam, sire, onDate, lastCalved, status;
    // Whether the animal may be given a management code at all; national "Q" lines leave it false.
    bool withMgtCode = false;
    // Whether sex "B" is held to the male age limit. It is set for Northern Ireland lines; in the
    // national file a "B" gets no management code.
    bool bullCountsMale = false;
};

} // namespace

// Reads the file into records first, then matches them to the data set and fills the in-memory
// list, one row per record even when a tag repeats. A missing or unreadable file raises error 53
// or 75 instead of returning an empty list. dtmFileDate is an output: the national layout sets it
// from its "H" line and leaves the caller's value if none can be read, the Northern Ireland layout
// sets it to the program's today.
std::shared_ptr<jet::ado::Recordset> ReadHerdListFile(const QString& strPath, vb::Date& dtmFileDate, bool blnNIFormat)
{
    using namespace jet::ado;
    // The order of these columns is a contract with the AddListRow call at the end, which passes
    // its values by position.
    auto rs = VarSet::NewInMemoryList({{"RecType", adChar, 1},       {"LSIDNo", adBigInt, 0},
                                       {"LSEarTag", adChar, 30},     {"LSEID", adChar, 20},
                                       {"Breed", adChar, 5},         {"Sex", adChar, 1},
                                       {"LSColour", adChar, 10},     {"DOB", adChar, 10},
                                       {"DOBSort", adBigInt, 0},     {"GeneticDam", adChar, 30},
                                       {"SurrogateDam", adChar, 30}, {"Sire", adChar, 30},
                                       {"OnDate", adChar, 10},       {"OnDateSort", adBigInt, 0},
                                       {"LastCalved", adChar, 10},   {"Status", adChar, 60},
                                       {"MgtCode", adChar, 6}});

    QFile file(strPath);
    if (strPath.trimmed().isEmpty() || !file.exists())
        vb::Raise(53, QStringLiteral("ReadHerdListFile"), QStringLiteral("File not found: ") + strPath);
    if (!file.open(QIODevice::ReadOnly))
        vb::Raise(75, QStringLiteral("ReadHerdListFile"), QStringLiteral("Unable to read the herd file ") + strPath);

    // The file read whole, in the form found for it (UTF-16, UTF-8 or the
    // Windows code page), and cut into lines as it is gone through.
    const QByteArray bytes = vb::OutsideTextBytes(file.readAll());
    const vb::OutsideTextForm form = vb::OutsideTextFormOf(bytes);
    qsizetype at = form.markSize;
    auto atEnd = [&] { return at >= bytes.size(); };
    // Cuts from the byte offset up to and including the next line feed, or to the end of the bytes
    // when the last line has none. The offset moves on with each call, which is what ends the
    // reading loops. It must not be called once atEnd() is true.
    auto nextLine = [&] {
        const qsizetype lf = bytes.indexOf('\n', at);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        const QString line = vb::FromOutsideText(QByteArrayView(bytes).sliced(at, end - at), form);
        at = end;
        return QString(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    };

    std::vector<FileRecord> records;
    // A field of a line; one the line does not reach reads as empty.
    auto field = [](const QStringList& f, int i) { return i >= 0 && i < f.size() ? f[i] : QString(); };

    if (!blnNIFormat) {
        while (!atEnd()) {
            const QStringList f = nextLine().split(QLatin1Char(','));
            // Blank and short lines go here, which also makes the reading of f[1] below valid.
            if (f.size() < 3) continue;
            const QString type = f[1].trimmed();
            if (type == QLatin1String("H")) {
                const QString d = field(f, 3);
                bool okD = false, okM = false, okY = false;
                // The parts are taken by position, so 05/03/2024 gives day 5, month 3, year 2024
                // whatever the separators are. If one part is not a number the file date is left
                // as it was.
                const int day = d.mid(0, 2).toInt(&okD), month = d.mid(3, 2).toInt(&okM), year = d.mid(6, 4).toInt(&okY);
                if (okD && okM && okY) dtmFileDate = vb::DateSerial(year, month, day);
            } else if (type == QLatin1String("A") || type == QLatin1String("Q")) {
                FileRecord r;
                r.recType = type;
                r.earTag = field(f, 3).trimmed();
                r.breed = field(f, 4).trimmed();
                r.sex = field(f, 5).trimmed();
                // Only the birth date treats 11/11/1111 as missing; the on date below does not.
                r.dob = DateOrDefault(field(f, 6), true);
                r.geneticDam = field(f, 7).trimmed();
                r.surrogateDam = field(f, 8).trimmed();
                r.sire = field(f, 9).trimmed();
                r.onDate = DateOrDefault(field(f, 10));
                r.withMgtCode = type == QLatin1String("A");
                records.push_back(r);
            } else if (type == QLatin1String("T")) {
                // The "T" line ends the reading, and lines after it are not looked at.
                break;
            }
        }
    } else {
        dtmFileDate = xavora::g->g_dtmToday;
        QMap<QString, int> col;   // key -> column index
        bool heading = false;
        while (!atEnd()) {
            const QString line = nextLine();
            if (line.trimmed().isEmpty()) continue;
            const QStringList f = line.split(QLatin1Char(','));
            const QString first = f[0].trimmed().toUpper();
            if (first == QLatin1String("ANIMAL NUMBER") || first == QLatin1String("ANIMAL NO")) {
                // Columns are found by their headings, not by fixed places. A further heading line
                // later in the file updates the map for the lines below it.
                heading = true;
                for (int i = 0; i < f.size(); ++i) {
                    const QString h = f[i];
                    const QString u = h.trimmed().toUpper();
                    QString key;
                    // The sire and dam tests look for mixed-case words in the raw heading, while
                    // the others compare in upper case. A heading already written "SIRE NO" or
                    // "DAM NO" reaches the last branch and ends with the same key.
                    if (h.contains(QLatin1String("Sire")))
                        key = h.contains(QLatin1String("Name")) ? QStringLiteral("SIRE NAME") : QStringLiteral("SIRE NO");
                    else if (h.contains(QLatin1String("Dam")))
                        key = h.contains(QLatin1String("Name")) ? QStringLiteral("DAM NAME") : QStringLiteral("DAM NO");
                    else if (u == QLatin1String("EID TAG")) key = QStringLiteral("EID");
                    else if (u == QLatin1String("COLOUR")) key = QStringLiteral("COL");
                    else if (u == QLatin1String("BREED")) key = QStringLiteral("BRD");
                    else if (u == QLatin1String("STATUS CODE")) key = QStringLiteral("STATUS");
                    else if (u == QLatin1String("DATE OF LAST PROGENY / DATE STATUSES APPLIED"))
                        key = QStringLiteral("PROGENY");
                    else key = u;
                    // When two headings give the same key, the later column wins.
                    col[key] = i;
                }
                continue;
            }
            // Lines above the heading are passed over, as no column is known yet.
            if (!heading) continue;
            // Hides the byte offset of the same name within this loop body; nextLine still holds
            // the outer one. A key without a column gives -1, which field() turns into an empty
            // text.
            auto at = [&](const char* key) { return field(f, col.value(QString::fromLatin1(key), -1)); };
            FileRecord r;
            r.recType = QStringLiteral("A");
            r.earTag = f[0].trimmed();
            r.eid = at("EID").trimmed();
            if (r.eid == QLatin1String("N")) r.eid.clear();
            r.colour = at("COL").trimmed();
            const QString sex = at("SEX").trimmed(), breed = at("BRD").trimmed();
            // Files whose sex and breed columns come exchanged are read the right way round.
            if (sex.size() < 2) {
                r.breed = breed;
                r.sex = sex;
            } else {
                r.breed = sex;
                r.sex = breed;
            }
            r.dob = DateOrDefault(at("DOB"));
            r.onDate = DateOrDefault(at("IN DATE"));
            // The layout is read for one dam only, so she is entered as both genetic and surrogate
            // dam.
            r.geneticDam = r.surrogateDam = at("DAM NO").trimmed();
            if (col.contains(QStringLiteral("SIRE NO"))) r.sire = at("SIRE NO").trimmed();
            const int progeny = col.value(QStringLiteral("PROGENY"), -1);
            if (progeny >= 0 && progeny < f.size()) {
                const QString p = f[progeny].trimmed();
                // "PROG(" is five characters and the date ten, so PROG(14/02/2023) gives
                // 14/02/2023. Any other content leaves lastCalved empty.
                const QString d = p.mid(5, 10);
                if (p.startsWith(QLatin1String("PROG(")) && p.endsWith(QLatin1Char(')')) && vb::IsDate(vb::Variant(d)))
                    r.lastCalved = vb::Format(vb::Variant(vb::CDate(vb::Variant(d))), QStringLiteral("dd/mm/yyyy"));
            }
            const int status = col.value(QStringLiteral("STATUS"), -1);
            if (status >= 0 && status < f.size()) {
                QStringList parts;
                // Runs of spaces give empty parts, which are dropped: "ab  cd" becomes AB|CD. The
                // cut to 60 matches the width of the Status column.
                for (const QString& part : f[status].split(QLatin1Char(' '))) {
                    const QString p = part.trimmed().toUpper();
                    if (!p.isEmpty()) parts << p;
                }
                r.status = parts.join(QLatin1Char('|')).left(60).trimmed();
            }
            r.withMgtCode = true;
            r.bullCountsMale = true;
            records.push_back(r);
        }
    }
    file.close();

    // With no records there is nothing to match, so the Livestock table is not read.
    const QHash<QString, std::int32_t> tags = records.empty() ? QHash<QString, std::int32_t>() : AnimalsByTag();
    const vb::Date today = xavora::g->g_dtmToday;
    // Births after these days are under 30 months for males and under 13 for females. With today
    // at 15/06/2024 the limits are 15/12/2021 and 15/05/2023; an animal born on the limit day
    // itself gets no code.
    const long long maleLimit = static_cast<long long>(vb::DateOnly(vb::DateAdd(QStringLiteral("m"), -30, today)).serial);
    const long long femaleLimit = static_cast<long long>(vb::DateOnly(vb::DateAdd(QStringLiteral("m"), -13, today)).serial);
    for (const FileRecord& r : records) {
        const long long dobSort = DayNumber(r.dob);
        QString mgt;
        if (r.withMgtCode) {
            const bool male = r.sex == QLatin1String("M") || (r.bullCountsMale && r.sex == QLatin1String("B"));
            if ((male && dobSort > maleLimit) || (r.sex == QLatin1String("F") && dobSort > femaleLimit))
                mgt = Animal_Functions::MgtCodeFromEarTag(r.earTag);
        }
        // A tag not found in the data set gives LSIDNo 0, which marks the row as unmatched. The
        // tag is put in upper case for the lookup only; the row keeps it as the file has it.
        VarSet::AddListRow(*rs, {vb::Variant(r.recType), vb::Variant(static_cast<double>(tags.value(r.earTag.toUpper(), 0))),
                                 vb::Variant(r.earTag), vb::Variant(r.eid), vb::Variant(r.breed), vb::Variant(r.sex),
                                 vb::Variant(r.colour), vb::Variant(r.dob), vb::Variant(static_cast<double>(dobSort)),
                                 vb::Variant(r.geneticDam), vb::Variant(r.surrogateDam), vb::Variant(r.sire),
                                 vb::Variant(r.onDate), vb::Variant(static_cast<double>(DayNumber(r.onDate))),
                                 vb::Variant(r.lastCalved), vb::Variant(r.status), vb::Variant(mgt)});
    }
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace Animal_Reports
