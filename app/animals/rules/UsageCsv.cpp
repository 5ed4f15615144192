/*
 * Loads a comma-separated usage file into a temporary table and matches its lines to animals,
 * exports cows with their lactations and yields, and lists recording dates with their enterprise.
 * MatchUsageCSVToAnimals first runs CopyUsageCSVToTable, whose columns come from the file's
 * header, and then finds the animals with a single query over that table. WriteCowLactationDaysCSV
 * walks events from FertilityEventTableMaker and asks LactationYields for the amounts; both are
 * held as functions that can be exchanged. Temporary tables and queries carry g_strPCID in their
 * names and are dropped before being made anew.
 */
#include "app/animals/rules/UsageCsv.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/utilities/UnquotedCsvFields.h"
#include "app/reports/summaries/FertilityEventTable.h"
#include "app/reports/summaries/SummaryEvents.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Vorlen {

namespace {

const QString kLoadSource = QStringLiteral("CopyUsageCSVToTable");
const QString kMatchSource = QStringLiteral("MatchUsageCSVToAnimals");

jet::Database& db() { return *xavora::g_dbDataSet; }

// The kind fixes both the SQL type of a column and the way its values are written, so sqlType and
// fieldLiteral must be changed together.
enum class ColKind { Date, LineNo, Event, Score, Other };

struct Column {
    QString name;   // as in the header, trimmed
    ColKind kind;
};

ColKind kindOf(const QString& header)
{
    // The whole header must match, in any case: "LineNo" is recognised, "Line No" is an ordinary
    // text column.
    const QString h = header.toUpper();
    if (h == QLatin1String("DATE")) return ColKind::Date;
    if (h == QLatin1String("LINENO")) return ColKind::LineNo;
    if (h == QLatin1String("EVENT")) return ColKind::Event;
    if (h == QLatin1String("SCORE")) return ColKind::Score;
    return ColKind::Other;
}

QString sqlType(ColKind k)
{
    switch (k) {
    case ColKind::Date: return QStringLiteral("DATETIME");
    // Text, because management codes may hold letters and the match compares them as text. The
    // lengths here agree with the cuts made in fieldLiteral.
    case ColKind::LineNo: return QStringLiteral("TEXT(10)");
    case ColKind::Event: return QStringLiteral("TEXT(50)");
    case ColKind::Score: return QStringLiteral("SINGLE");
    case ColKind::Other: break;
    }
    return QStringLiteral("TEXT(255)");
}

// The headers of the file as column names: each must be a plain name, used once,
// and not one of the table's own columns.
std::vector<Column> checkedColumns(const QString& headerLine)
{
    // A letter followed by up to 63 letters, digits, underscores or spaces, which keeps to Jet's
    // limit of 64 characters. Brackets and quotes cannot occur, so a name can be set between
    // brackets in the SQL as it is.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]{0,63}$"));
    std::vector<Column> cols;
    // Filled beforehand with the two columns that loadInto adds itself, so a header of that name
    // is refused like a duplicate.
    QSet<QString> seen{QStringLiteral("ID"), QStringLiteral("EVENTSEX")};
    for (const QString& raw : headerLine.split(QLatin1Char(','))) {
        const QString name = raw.trimmed();
        // An empty file ends here as well, since splitting an empty line gives one empty header;
        // so does a comma at the end of the header line.
        if (name.isEmpty())
            vb::Raise(kErrBlankCsvHeader, kLoadSource, QStringLiteral("Blank Column Header Entered in File"));
        if (!plainName.match(name).hasMatch() || seen.contains(name.toUpper()))
            vb::Raise(kErrBlankCsvHeader, kLoadSource,
                      QStringLiteral("Invalid Column Header Entered in File (") + name + QStringLiteral(")"));
        // Kept in upper case because Jet does not tell column names apart by case.
        seen.insert(name.toUpper());
        cols.push_back({name, kindOf(name)});
    }
    return cols;
}

// "MASTITIS" or "LAME" from the file name's leading part (up to the first digit or "."), else empty.
QString eventOfFileName(const QString& strFileName)
{
    const QString name = os::fileName(strFileName);
    int end = 0;
    while (end < name.size() && !name.at(end).isDigit() && name.at(end) != QLatin1Char('.')) ++end;
    // The leading part must be the event alone: "Mastitis2009.csv" gives MASTITIS, while
    // "Lame_Jan.csv" gives LAME_JAN and therefore nothing.
    const QString lead = name.left(end).toUpper();
    if (lead == QLatin1String("MASTITIS") || lead == QLatin1String("LAME")) return lead;
    return QString();
}

// Writes one value as an SQL literal fitting its column. A null field means that the line ended
// before this column and gives the same default as a blank one.
QString fieldLiteral(ColKind kind, const QString* field)
{
    // Stands for a missing or unreadable date, so the column always holds a date.
    static const vb::Date kNoDate = vb::DateSerial(1961, 1, 1);
    switch (kind) {
    case ColKind::Date: {
        vb::Date d = kNoDate;
        if (field) {
            QString text = field->trimmed();
            // Dots and hyphens become slashes before the date is tested, so 3.4.2009 is read as
            // 3/4/2009.
            text.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('/'));
            if (!text.isEmpty() && vb::IsDate(vb::Variant(text))) d = vb::CDate(vb::Variant(text));
        }
        return ulvshared::SqlDate(d);
    }
    case ColKind::LineNo: {
        QString text = field ? field->trimmed() : QString();
        double n = 0;
        // A numeric line number loses its leading zeros and fraction, "0012" becoming "12", to
        // agree with the key built in MatchUsageCSVToAnimals. The limit keeps the number within
        // what a double holds exactly and the integer can take. Codes with letters stay as they
        // are.
        if (!text.isEmpty() && vb::TryParseNumber(text, n) && std::isfinite(n) && std::fabs(n) < 1e15)
            text = QString::number(static_cast<long long>(std::nearbyint(n)));
        return ulvshared::SqlQuote(text.left(10));
    }
    case ColKind::Score: {
        // A score that is not a number (a missing one included) is stored as -1.
        double n = 0;
        if (!field || field->trimmed().isEmpty() || !vb::TryParseNumber(field->trimmed(), n) || !std::isfinite(n))
            return QStringLiteral("-1");
        // One decimal, halves going away from zero: 2.25 is stored as 2.3. QString::number writes
        // a point whatever the regional settings, as SQL needs.
        return QString::number(std::round(n * 10.0) / 10.0, 'f', 1);
    }
    case ColKind::Event: return ulvshared::SqlQuote(field ? field->trimmed().left(50) : QString());
    case ColKind::Other: break;
    }
    return ulvshared::SqlQuote(field ? field->trimmed().left(255) : QString());
}

QString readWholeFile(const QString& path)
{
    QFile file(path);
    // 53 and 75 are Visual Basic's own numbers for these failures, so callers can treat them like
    // any file error.
    if (!file.exists()) vb::Raise(53, kLoadSource, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly)) vb::Raise(75, kLoadSource, QStringLiteral("Path/File access error"));
    return vb::FromOutsideText(file.readAll());
}

// Needed for names with spaces and for words that SQL reserves, such as DATE.
QString bracket(const QString& name) { return QStringLiteral("[") + name + QStringLiteral("]"); }

void loadInto(const QString& table, const QString& path, const QString& strFileName)
{
    const QString text = readWholeFile(path);
    // Splitting at the line feed and taking off a carriage return accepts both Windows and Unix
    // line ends.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);

    // Checked before the table is created, so a bad header leaves nothing behind in the data set.
    const std::vector<Column> cols = checkedColumns(lines.isEmpty() ? QString() : lines.first());

    // The create statement and the insert head are built side by side and must name the columns in
    // the same order, since the values are later added by position.
    QString create = QStringLiteral("CREATE TABLE ") + bracket(table) + QStringLiteral(" (ID LONG, EventSex TEXT(1)");
    QString insertHead = QStringLiteral("INSERT INTO ") + bracket(table) + QStringLiteral(" (ID, EventSex");
    int eventCol = -1;
    for (size_t i = 0; i < cols.size(); ++i) {
        create += QStringLiteral(", ") + bracket(cols[i].name) + QLatin1Char(' ') + sqlType(cols[i].kind);
        insertHead += QStringLiteral(", ") + bracket(cols[i].name);
        if (cols[i].kind == ColKind::Event || cols[i].kind == ColKind::Score) eventCol = static_cast<int>(i);
    }
    db().Execute(create + QLatin1Char(')'), jet::dbFailOnError);
    // The table was made through SQL, so the collection is read again for hasColumn to find it.
    db().TableDefs().Refresh();
    insertHead += QStringLiteral(") VALUES (");

    const QString fileEvent = eventOfFileName(strFileName);
    long record = 0;
    for (int li = 1; li < lines.size(); ++li) {
        const QString& line = lines.at(li);
        if (!HasAnyValue(line)) continue;
        // Counts the lines that hold something, not the lines of the file. It becomes the row's ID
        // and the line number in the message below: after one blank line, the file's third data
        // line is record 2.
        ++record;
        const QStringList fields = line.split(QLatin1Char(','));
        // Fields beyond the header are accepted while blank, as when a line ends in extra commas.
        // One with content stops the load, because there is no column to put it in.
        for (qsizetype f = static_cast<qsizetype>(cols.size()); f < fields.size(); ++f) {
            if (fields.at(f).trimmed().isEmpty()) continue;
            vb::Raise(kErrCsvInvalidColumn, kLoadSource,
                      QStringLiteral("Data entered in invalid column (") + QString::number(f + 1) +
                          QStringLiteral(") on line ") + QString::number(record) + QStringLiteral(".") +
                          QStringLiteral("\r\n\r\n") + line);
        }
        // "F" limits the match to females. Empty leaves the sex open, which is the case for every
        // line of a LAME file.
        QString sex;
        if (fileEvent == QLatin1String("MASTITIS"))
            sex = QStringLiteral("F");
        else if (fileEvent.isEmpty() && eventCol >= 0 && eventCol < fields.size() &&
                 fields.at(eventCol).trimmed().compare(QLatin1String("MASTITIS"), Qt::CaseInsensitive) == 0)
            sex = QStringLiteral("F");
        QString sql = insertHead + QString::number(record) + QStringLiteral(", ") + ulvshared::SqlQuote(sex);
        for (size_t i = 0; i < cols.size(); ++i) {
            // Lines shorter than the header are allowed; the missing fields are passed as null.
            const QString* field = static_cast<qsizetype>(i) < fields.size() ? &fields.at(static_cast<qsizetype>(i)) : nullptr;
            sql += QStringLiteral(", ") + fieldLiteral(cols[i].kind, field);
        }
        // A line that the table refuses raises an error and so ends the whole load, instead of
        // being left out quietly.
        db().Execute(sql + QLatin1Char(')'), jet::dbFailOnError);
    }
}

bool hasColumn(const QString& table, const QString& column)
{
    auto td = db().TableDefs(table);
    for (long i = 0; i < td->Fields().Count(); ++i)
        if (td->Fields().Item(i).Name().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

// Sessions with different g_strPCID values get different tables and do not overwrite each other's
// import.
QString UsageCSVTableName() { return QStringLiteral("TEMP_CSV_USAGE_IMPORT") + xavora::g->g_strPCID; }

// Blanks between commas do not count as a value, so ", ,," is an empty line and is passed over by
// loadInto.
bool HasAnyValue(const QString& strLine)
{
    const QStringList items = Data_Handling::RemoveQuotedCommas(strLine).split(QLatin1Char(','));
    for (const QString& item : items)
        if (!item.trimmed().isEmpty()) return true;
    return false;
}

void CopyUsageCSVToTable(const QString& strFileName, const QString& strFolder, QString& strTableOut)
{
    QString folder = strFolder;
    // With no folder given, the file is taken from Import below the program's own folder.
    if (folder.trimmed().isEmpty()) {
        xavora::fp->checkBackupDir(QStringLiteral("Import"));
        folder = os::joinPath(os::appPath(), QStringLiteral("Import"));
    }
    const QString path = os::nativePath(os::joinPath(folder, strFileName));
    const QString table = UsageCSVTableName();
    // A table left from an earlier import would make the CREATE TABLE fail.
    xavora::DAO_ADO->DBDeleteTempTable(table);
    try {
        loadInto(table, path, strFileName);
    } catch (...) {
        // Nothing half-made is left for a later match to read.
        try {
            xavora::DAO_ADO->DBDeleteTempTable(table);
        } catch (...) {
        }
        throw;
    }
    // Set after the load has succeeded; on an error the caller's text is unchanged.
    strTableOut = table;
}

void MatchUsageCSVToAnimals(jet::RecordsetPtr& rsOut, const QString& strFileName, const QString& strFolder)
{
    QString table;
    // The table stays in the data set after the match and is replaced by the next import under the
    // same name.
    CopyUsageCSVToTable(strFileName, strFolder, table);
    // Copying accepts a file without these columns; the match cannot do without them, so they are
    // asked for here.
    if (!hasColumn(table, QStringLiteral("LINENO")) || !hasColumn(table, QStringLiteral("DATE")))
        vb::Raise(kErrCsvInvalidColumn, kMatchSource,
                  QStringLiteral("The file needs the columns DATE and LINENO to match its lines to animals."));

    // The number of the calving event, used to find each animal's first calving date.
    const std::int32_t lngBirth = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"), true);
    const QString t = bracket(table);
    // %1 takes the alias of the Movements table, so the same test serves in two subqueries. The
    // star is the wildcard of Jet's LIKE in DAO.
    const QString arrived = QStringLiteral("(%1.MoveIDType LIKE 'B*' OR %1.MoveIDType LIKE 'P*')");
    const QString left = QStringLiteral("(%1.MoveIDType LIKE 'Y*' OR %1.MoveIDType LIKE 'Z*')");
    // A numeric management code is compared as a whole number without leading zeros.
    const QString mgtKey = QStringLiteral(
        "IIf(Len(L.LSMgtCode) > 0 AND NOT (L.LSMgtCode LIKE '*[!0-9]*'), CStr(Val(L.LSMgtCode)), L.LSMgtCode)");
    // The animal must have arrived by the line's date, with no departure after its latest arrival
    // and before that date. Arrived 1 March and left 10 April: a line of 10 April matches, one of
    // 11 April does not, until a later arrival opens a new stay. Animals sharing a management code
    // each give a row, the youngest first, and a line without a match gives none.
    const QString sql =
        QStringLiteral("SELECT T.ID, T.[LINENO] AS LineNo, T.[DATE] AS EDate, L.LSIDNo, L.LSEarTag, L.LSMgtCode, "
                       "L.LSDOB AS LSDoB, (SELECT Min(U.UseDate) FROM Usage AS U WHERE U.UseLSID = L.LSIDNo AND U.UseDSID = ") +
        QString::number(lngBirth) + QStringLiteral(") AS FirstCalved FROM ") + t + QStringLiteral(" AS T, Livestock AS L WHERE ") +
        mgtKey + QStringLiteral(" = T.[LINENO]") +
        QStringLiteral(" AND (Len(Nz(T.EventSex, '')) = 0 OR EXISTS (SELECT S.SexReal FROM Sex AS S WHERE S.SexAT = "
                       "Left(L.LSIDType, 1) AND S.Sex = L.LSSex AND S.SexReal = T.EventSex))") +
        QStringLiteral(" AND EXISTS (SELECT A.MoveID FROM Movements AS A WHERE A.MoveLSID = L.LSIDNo AND ") +
        arrived.arg(QStringLiteral("A")) + QStringLiteral(" AND A.MoveDate <= T.[DATE])") +
        QStringLiteral(" AND NOT EXISTS (SELECT Z.MoveID FROM Movements AS Z WHERE Z.MoveLSID = L.LSIDNo AND ") +
        left.arg(QStringLiteral("Z")) +
        QStringLiteral(" AND Z.MoveDate < T.[DATE] AND Z.MoveDate > (SELECT Max(B.MoveDate) FROM Movements AS B WHERE "
                       "B.MoveLSID = L.LSIDNo AND ") +
        arrived.arg(QStringLiteral("B")) + QStringLiteral(" AND B.MoveDate <= T.[DATE]))") +
        QStringLiteral(" ORDER BY T.ID, L.LSDOB DESC, L.LSIDNo");
    rsOut = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!rsOut->EOF_()) rsOut->MoveFirst();
}

namespace {

// ---- The lactation export's events and yields.

// The events of the herd summaries' fertility event table: arrivals and
// departures, calvings, dryings-off and the recordings on the herd's
// recording dates while the cow is on the farm.
std::vector<LactationEvent> eventsFromFertilityTable(const QString& strQueryName, vb::Date dtmAsAt,
                                                     const std::shared_ptr<jet::ado::Recordset>& rsRecordingDates)
{
    // These three are filled by the call because it hands them back, but the export needs only the
    // rows.
    std::shared_ptr<jet::ado::Recordset> periods;
    vb::DictionaryPtr animals;
    jet::RecordsetPtr rsAnimals;
    std::vector<summarydata::SummaryEvent> rows;
    Xav_Functions_Vorlen::BuildFertilityEventRows(strQueryName, periods, animals,
                                                  vb::Format(vb::Variant(dtmAsAt), QStringLiteral("dd/mm/yyyy")),
                                                  QString(), false, rsAnimals, rows, dtmAsAt, rsRecordingDates,
                                                  vb::Date(), QStringLiteral("L"), false, nullptr, false, nullptr, false);
    std::vector<LactationEvent> events;
    events.reserve(rows.size());
    // Keeps the order of the rows, on which WriteCowLactationDaysCSV depends to see an animal's
    // events together.
    for (const summarydata::SummaryEvent& e : rows)
        events.push_back({e.lsid, vb::Date(static_cast<double>(e.day)), QString(e.type), e.lactNo});
    return events;
}

std::shared_ptr<CLivestock> heldAnimal(std::int32_t lngLSIDNo)
{
    // Gives null when the global object is empty or of another type; the yield functions then
    // answer 0 kg.
    auto holder = std::dynamic_pointer_cast<CAnimalsMain>(modDLLCore::g_objAnimalsMain);
    if (!holder) return nullptr;
    return holder->Animals()->Item(QString::number(lngLSIDNo));
}

QString dmy(const vb::Variant& v) { return v.IsNull() ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy")); }
QString kg(double v) { return vb::Format(vb::Variant(v), QStringLiteral("###0.00")); }

} // namespace

LactationEventMaker& FertilityEventTableMaker()
{
    // One object for the whole program, returned by reference, so assigning to it changes the
    // maker used by later exports.
    static LactationEventMaker maker = eventsFromFertilityTable;
    return maker;
}

LactationYieldSource& LactationYields()
{
    // The first function gives the kilograms of one lactation by its number, the second those
    // between two dates. An animal that is not held counts as 0.
    static LactationYieldSource source{
        [](std::int32_t id, std::int32_t lact) {
            double kg = 0, kg305 = 0;
            if (auto a = heldAnimal(id)) a->GetLactationAmounts(kg, kg305, vb::Date(), &lact);
            return kg;
        },
        [](std::int32_t id, vb::Date end, vb::Date start) {
            // Takes the end before the start, and calls must keep to that order, since both are
            // plain dates.
            double kg = 0;
            if (auto a = heldAnimal(id)) a->Get365Yield(end, kg, nullptr, start);
            return kg;
        }};
    return source;
}

void WriteCowLactationDaysCSV()
{
    // The export describes the herd as it stood on this fixed day, not on the working date.
    const vb::Date asAt = vb::DateSerial(2009, 9, 30);
    auto& g = *xavora::g;
    xavora::fp->checkBackupDir(QStringLiteral("SPOOL"));
    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    // The three files go to outside programs, so they are written in the
    // Windows code page as every such file is.
    struct Out {
        QFile file;
        QString text;
    };
    const char* const names[] = {"Cows.CSV", "Lactations.CSV", "Days.CSV"};
    const char* const headers[] = {"LSID,EarTag,Mgt Code,DOB,Current Lact No",
                                   "LSID,EarTag,Mgt Code,DOB,Lactation Lact No,Lactation Kg",
                                   "LSID,EarTag,Mgt Code,DOB,Days Old, Days to First Recording,Lifetime Kg"};
    // Held through pointers because a QFile can be neither copied nor moved.
    std::vector<std::unique_ptr<Out>> out;
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<Out>();
        o->file.setFileName(os::nativePath(os::joinPath(spool, g.g_strCurrentDataSet + QString::fromLatin1(names[i]))));
        // All three files are opened before the long work starts, so one that cannot be written is
        // reported at once.
        if (!o->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vb::Raise(75, QStringLiteral("WriteCowLactationDaysCSV"), QStringLiteral("Path/File access error"));
        o->text = QString::fromLatin1(headers[i]) + QStringLiteral("\r\n");
        out.push_back(std::move(o));
    }

    Animal_Functions::DateListPtr rsThisHerd, rsAllDates;
    Animal_Functions::GetRecordingDatesRS(QStringLiteral("B1"), rsThisHerd, rsAllDates);
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_COW_LACT_SUBQ") + g.g_strPCID;
    sel.Selection->LSIDType = QStringLiteral("B1");
    sel.Selection->RealSex = QStringLiteral("F");
    auto& r = *sel.Returns;
    r.DOBDetail = r.EarTag = r.LSType = r.MgtCode = r.PedDetail = r.EID = true;
    const QString query = QStringLiteral("TEMP_COW_LACT_Q") + g.g_strPCID;
    // CreateQueryDef fails on a name already in use, so a query left behind must go first.
    xavora::DAO_ADO->DBDeleteTempQuery(query);
    db().CreateQueryDef(query, sel.sql());
    std::vector<LactationEvent> events;
    try {
        // The query is needed just while the events are gathered, and it is dropped whether that
        // succeeds or fails.
        events = FertilityEventTableMaker()(query, asAt, rsAllDates);
    } catch (...) {
        xavora::DAO_ADO->DBDeleteTempQuery(query);
        throw;
    }
    xavora::DAO_ADO->DBDeleteTempQuery(query);

    const LactationYieldSource& yields = LactationYields();
    const double end = std::floor(asAt.serial);
    // The step is made by the inner loop, which runs to the end of one animal's events. This needs
    // the events grouped by animal and in date order within it.
    for (size_t i = 0; i < events.size();) {
        const std::int32_t id = events[i].lngLSIDNo;
        // Zero means that the event has not been met; the dates are whole day numbers.
        double arrival = 0, leaving = 0, calving = 0, firstRec = 0, dry = 0;
        std::int32_t lact = 0;
        std::vector<std::pair<std::int32_t, double>> lactations;
        // Lists a lactation once per animal and asks for its yield at that moment; a repeated
        // dry-off or calving adds nothing.
        auto record = [&](std::int32_t n) {
            for (const auto& l : lactations)
                if (l.first == n) return;
            lactations.emplace_back(n, yields.lactationKg(id, n));
        };
        bool ended = false;
        for (; i < events.size() && events[i].lngLSIDNo == id; ++i) {
            const LactationEvent& e = events[i];
            // The rest of the animal's events are still stepped over, or they would be taken for a
            // new animal.
            if (ended) continue;
            const double day = std::floor(e.dtmDate.serial);
            if (day > end) {
                ended = true;   // the first later event ends the animal's walk
                continue;
            }
            if (e.strType == QLatin1String("A")) {
                arrival = day;
                // A cow that comes back counts as present again, and her lifetime yield starts
                // from the latest arrival.
                leaving = 0;
            } else if (e.strType == QLatin1String("B")) {
                // A calving without a dry-off before it closes the previous lactation here;
                // otherwise the dry-off has listed it already.
                if (lact > 0 && dry == 0) record(lact);
                lact = e.lngLactNo;
                calving = day;
                dry = 0;
            } else if (e.strType == QLatin1String("D")) {
                dry = day;
                if (lact > 0) record(lact);
            } else if (e.strType == QLatin1String("R")) {
                if (firstRec == 0) firstRec = day;
            } else if (e.strType == QLatin1String("Z")) {
                leaving = day;
            }
        }
        if (lact > 0) {
            // A lactation still running at the end date is not listed yet and gets its yield from
            // calving to that date. With lactation 1 dried off and 2 in milk, 1 comes from
            // lactationKg and 2 from yield365Kg.
            const bool listed = std::any_of(lactations.begin(), lactations.end(), [&](const auto& l) { return l.first == lact; });
            if (!listed) lactations.emplace_back(lact, yields.yield365Kg(id, asAt, vb::Date{calving}));
        }
        // Leaves the animal out of all three files if it had not arrived by the end date or left
        // before it. One leaving on that very day is still written.
        if (arrival == 0 || (leaving != 0 && leaving < end)) continue;

        const vb::Variant dob = xavora::pf->GetLSField(id, QStringLiteral("LSDOB"));
        const QString lead =
            QString::number(id) + QLatin1Char(',') +
            csvfields::WithoutCommas(vb::NzStr(xavora::pf->GetLSField(id, QStringLiteral("LSEarTag")))) +
            QLatin1Char(',') +
            csvfields::WithoutCommas(vb::NzStr(xavora::pf->GetLSField(id, QStringLiteral("LSMgtCode")))) +
            QLatin1Char(',') + dmy(dob) + QLatin1Char(',');
        out[0]->text += lead + QString::number(lact) + QStringLiteral("\r\n");
        // A cow that has not calved by the end date gives no line here, though she appears in the
        // other two files.
        for (const auto& l : lactations)
            out[1]->text += lead + QString::number(l.first) + QLatin1Char(',') + kg(l.second) + QStringLiteral("\r\n");
        const double born = dob.IsNull() ? 0 : std::floor(vb::NzDbl(dob));
        QString daysToFirst;
        // Both ends count: a recording on the day after birth gives 2. The field stays blank
        // without a recording.
        if (firstRec != 0) daysToFirst = QString::number(static_cast<long long>(firstRec - born + 1));
        out[2]->text += lead + QString::number(static_cast<long long>(end - born + 1)) + QLatin1Char(',') + daysToFirst +
                        QLatin1Char(',') + kg(yields.yield365Kg(id, asAt, vb::Date{std::max(arrival, born)})) +
                        QStringLiteral("\r\n");
    }
    for (auto& o : out) {
        const QByteArray bytes = vb::ToCp1252(o->text);
        // A short write, as on a full disk, is raised as an error instead of leaving a cut file
        // unnoticed.
        if (o->file.write(bytes) != bytes.size())
            vb::Raise(75, QStringLiteral("WriteCowLactationDaysCSV"), QStringLiteral("Path/File access error"));
        o->file.close();
    }
}

std::shared_ptr<jet::ado::Recordset> LoadRecordingEnterpriseList()
{
    // A recordset kept in memory without a connection: its fields must be appended before it is
    // opened, and the client cursor holds the rows.
    auto list = std::make_shared<jet::ado::Recordset>();
    list->Fields().Append(QStringLiteral("RecDateLong"), jet::ado::adBigInt);
    list->Fields().Append(QStringLiteral("Enterprise"), jet::ado::adChar, 2);
    list->Fields().Append(QStringLiteral("IORD"), jet::ado::adBoolean);
    list->Fields().Append(QStringLiteral("CORD"), jet::ado::adBoolean);
    list->Fields().Append(QStringLiteral("QORD"), jet::ado::adBoolean);
    list->setCursorLocation(jet::ado::adUseClient);
    list->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);

    // Management movements that count: arrivals and births, and the moves
    // between enterprises written as "**B... to B...**".
    struct Move {
        double date;
        QString type;
    };
    // Matches a document text such as "**B1 to B2**"; both sides must begin with B.
    static const QRegularExpression enterpriseMove(QStringLiteral("^\\*\\*B.* to B.*\\*\\*$"));
    // The order comes from the query below, and the search further down stops at the first fitting
    // move, so the sorting must stay as it is.
    std::map<std::int32_t, std::vector<Move>> moves;   // by animal, newest first
    auto rsMoves = db().OpenRecordset(
        QStringLiteral("SELECT MoveLSID, MoveDate, MoveLSIDType, MoveIDType, MoveDocNo FROM Movements WHERE MoveType = 'M' "
                       "ORDER BY MoveLSID, MoveDate DESC, MoveSubType DESC"),
        jet::dbOpenSnapshot);
    for (; !rsMoves->EOF_(); rsMoves->MoveNext()) {
        const QString idType = vb::NzStr(rsMoves->Fields("MoveIDType").Value());
        const QString docNo = vb::NzStr(rsMoves->Fields("MoveDocNo").Value());
        if (!idType.startsWith(QLatin1Char('B')) && !idType.startsWith(QLatin1Char('P')) &&
            !enterpriseMove.match(docNo).hasMatch())
            continue;
        moves[rsMoves->Fields("MoveLSID").Value().ToLong()].push_back(
            {vb::NzDbl(rsMoves->Fields("MoveDate").Value()), vb::NzStr(rsMoves->Fields("MoveLSIDType").Value())});
    }
    rsMoves->Close();

    // Holds the dates already listed, so a date gets one row however many animals were recorded on
    // it.
    QSet<long long> dates;
    auto rsRec = db().OpenRecordset(
        QStringLiteral("SELECT DISTINCT MilkAn.MALSID, MilkAn.MADate FROM MilkAn INNER JOIN Livestock ON MilkAn.MALSID = "
                       "Livestock.LSIDNo ORDER BY MilkAn.MADate, MilkAn.MALSID"),
        jet::dbOpenSnapshot);
    for (; !rsRec->EOF_(); rsRec->MoveNext()) {
        const double day = std::floor(vb::NzDbl(rsRec->Fields("MADate").Value()));
        const auto key = static_cast<long long>(day);
        if (dates.contains(key)) continue;
        const auto it = moves.find(rsRec->Fields("MALSID").Value().ToLong());
        // An animal without a counted move leaves the date open, and the next one recorded that
        // day may settle it.
        if (it == moves.end()) continue;
        for (const Move& m : it->second) {
            // Passes over moves made after the recording day. The added fraction takes in moves
            // with a time on the day itself: for day 40000 a move at 40000.5 counts, one at 40001
            // does not.
            if (m.date > day + 0.99999) continue;
            list->AddNew();
            list->Fields(QStringLiteral("RecDateLong")) = vb::Variant(static_cast<double>(key));
            list->Fields(QStringLiteral("Enterprise")) = vb::Variant(m.type);
            list->Fields(QStringLiteral("IORD")) = vb::Variant(false);
            list->Fields(QStringLiteral("CORD")) = vb::Variant(false);
            list->Fields(QStringLiteral("QORD")) = vb::Variant(false);
            list->Update();
            dates.insert(key);
            // The first fitting move is the latest one, so it gives the enterprise the animal was
            // in on that day.
            break;
        }
    }
    rsRec->Close();
    // Hands the list over standing on its first row; an empty list has none to move to.
    if (list->RecordCount() > 0) list->MoveFirst();
    return list;
}

std::int32_t BuildRecordingEnterpriseList()
{
    LoadRecordingEnterpriseList();
    return 0;
}

} // namespace Vorlen
