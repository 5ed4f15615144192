// The milk-recorder export file: the herd line and the event lines, the
// animals refused for their line numbers, the sire codes the recorder expects
// and the still-birth, calving and dry-off records it needs.
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "app/utilities/UnquotedCsvFields.h"

#include "app/Globals.h"
#include "app/imports/driver/BullCodes.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/modResize.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace Animal_Functions {

namespace {

// The shared data set must be open before a function here runs a query, since the pointer is
// dereferenced on each call.
jet::Database& fileDb() { return *xavora::g_dbDataSet; }

// One event of one animal. The pair of type and id identifies it: "M", "R" and the remaining types
// each have their own id sequence, and so their own watermark. The name, events and fields stay at
// their defaults for a row that will not be written.
struct EventRow {
    long lsid = 0;
    QString lineNo;
    vb::Variant prevCalved;
    long id = 0;
    QString type;
    QString name;
    long number = 0;
    vb::Date date;
    int events = 0;
    std::array<QString, 19> fields;  // index 0 unused
};

// Dates stay as variants because a cow may have none. They are tested with hasDate before asDate
// turns them into a date.
struct Cow {
    vb::Variant lastCalved, prevCalved, prevDry;
    long lactNo = 0;
};

// Accepts a true date or text that parses as one, so a recordset column may hold either. Null,
// empty and unreadable text all count as no date.
bool hasDate(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return false;
    if (v.IsDateType()) return true;
    vb::Date d;
    return vb::TryParseDate(vb::NzStr(v).trimmed(), d);
}

// Text that does not parse gives a default date and no error, so callers that must tell a missing
// date apart ask hasDate first.
vb::Date asDate(const vb::Variant& v)
{
    if (v.IsDateType()) return vb::CDate(v);
    vb::Date d;
    vb::TryParseDate(vb::NzStr(v).trimmed(), d);
    return d;
}

// Blank text is ruled out before the numeric test, so a caller may convert the trimmed text
// straight after a true result.
bool numeric(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text.trimmed())); }

// Drops the two letters and any space after them, so "UK 123456" becomes "123456". A tag without
// the prefix comes back as it was, untrimmed.
QString withoutUK(const QString& tag)
{
    return tag.startsWith(QLatin1String("UK")) ? tag.mid(2).trimmed() : tag;
}

QString dayFirst(vb::Date d, bool twoDigitYear)
{
    return vb::Format(vb::Variant(vb::DateOnly(d)), twoDigitYear ? QStringLiteral("dd/mm/yy") : QStringLiteral("dd/mm/yyyy"));
}

// The code the recorder knows a sire by.
QString sireCode(const SABSireDetails& d, vb::Date status)
{
    // An AI code wins over everything else. This also keeps the "#" marker tag set by
    // LoadSABSireDetails out of the result, since that marker is given only to a sire with an AI
    // code.
    if (!d.strAICode.isEmpty()) return d.strAICode;
    const double arrived = vb::DateOnly(d.dtmArrived).serial, departed = vb::DateOnly(d.dtmLeft).serial;
    // A zero serial means no such movement. A sire that arrived on day 100 and has no departure is
    // on the farm and goes by its ear tag; one that arrived on day 100 and left on day 150 is off
    // it by a status day of 200, and goes by its pedigree number if it has one.
    const bool onFarm = arrived > 0 && (departed == 0 || (departed > vb::DateOnly(status).serial && departed > arrived));
    if (d.strPedNo.isEmpty() || onFarm) return withoutUK(d.strEarTag);
    return d.strPedNo;
}

// Unlike sireCode this never falls back to the ear tag, so it is empty for a sire with neither an
// AI code nor a pedigree number.
QString idOrCode(const SABSireDetails& d) { return d.strAICode.isEmpty() ? d.strPedNo : d.strAICode; }

} // namespace

// The path is built with backslashes; the writer passes it through os::nativePath before opening
// it.
QString SABExportFilePath() { return os::appPath() + QStringLiteral("\\Export\\DodidIZAOut.txt"); }

// Fills the dictionary on the first request for a sire and does nothing on later ones, so a sire
// used by many events costs one lookup. The status date of that first call sticks, which means one
// dictionary must serve one status date.
void LoadSABSireDetails(long lngLSIDNo, SABSireDictionary& dicSires, vb::Date dtmStatus)
{
    if (dicSires.count(lngLSIDNo)) return;
    SABSireDetails d;
    const QString id = QString::number(lngLSIDNo);
    const QString status = ulvshared::SqlDate(vb::DateOnly(dtmStatus));
    // The subqueries take the latest arrival and the latest departure up to and including the
    // status date; later movements are ignored. Either comes back null when there is no such
    // movement.
    jet::RecordsetPtr rs = fileDb().OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSEarTag, Livestock.LSPedNo, (SELECT Max(MA.MoveDate) FROM "
                       "Movements AS MA WHERE MA.MoveLSID = Livestock.LSIDNo AND (MA.MoveIDType LIKE '*B*' OR "
                       "MA.MoveIDType LIKE '*P*') AND MA.MoveDate <= %2) AS Arrived, (SELECT Max(MD.MoveDate) FROM "
                       "Movements AS MD WHERE MD.MoveLSID = Livestock.LSIDNo AND (MD.MoveIDType LIKE '*Y*' OR "
                       "MD.MoveIDType LIKE '*Z*') AND MD.MoveDate <= %2) AS Departed FROM Livestock WHERE "
                       "Livestock.LSIDNo = %1")
            .arg(id, status),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        const QString tag = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value()).trimmed();
        const QString ped = vb::NzStr(rs->Fields(QStringLiteral("LSPedNo")).Value()).trimmed();
        const vb::Variant arrived = rs->Fields(QStringLiteral("Arrived")).Value();
        const vb::Variant departed = rs->Fields(QStringLiteral("Departed")).Value();
        QString herdBook, bullName;
        jet::RecordsetPtr bull = fileDb().OpenRecordset(
            QStringLiteral("SELECT DSUserRef, DSDesc FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = ") + id +
                QStringLiteral(" ORDER BY DSIDNo"),
            jet::dbOpenSnapshot);
        // Several deadstock rows may point at the same animal; the one with the lowest DSIDNo
        // supplies both texts.
        if (!bull->EOF_()) {
            herdBook = vb::NzStr(bull->Fields(QStringLiteral("DSUserRef")).Value()).trimmed();
            bullName = vb::NzStr(bull->Fields(QStringLiteral("DSDesc")).Value()).trimmed();
        }
        bull->Close();
        // The order is the preference: the first non-empty text that IsAIBullCode accepts becomes
        // the AI code, and the ear tag and pedigree number are tried only after the two deadstock
        // texts.
        for (const QString& candidate : {herdBook, bullName, tag, ped})
            if (!candidate.isEmpty() && IsAIBullCode(candidate)) {
                d.strAICode = candidate;
                break;
            }
        // When the ear tag is itself the AI code, "#" and the animal's id take its place.
        // WriteSABExportFile tests for that leading "#" to avoid sending the code a second time as
        // a tag.
        d.strEarTag = (!d.strAICode.isEmpty() && tag == d.strAICode) ? QStringLiteral("#") + id : tag;
        d.strPedNo = (!d.strAICode.isEmpty() && ped == d.strAICode) ? QString() : ped;
        if (hasDate(arrived)) d.dtmArrived = asDate(arrived);
        if (hasDate(departed)) d.dtmLeft = asDate(departed);
    }
    rs->Close();
    // An id with no livestock row is stored too, with empty details. Callers rely on this, because
    // they read the entry with at() straight after loading it.
    dicSires.emplace(lngLSIDNo, d);
}

// Works in stages: read the events, look up the cows and current animals they need, build the
// whole text in memory, then write the file and the rejection log. The three id parameters come in
// as the last ids exported and go out raised to the highest ids met. False means that no file was
// written, either for an unfit herd number or for want of events.
bool WriteSABExportFile(const SABEventsPtr& rsEvents, const QString& strHerd, vb::Date dtmRecsFrom,
                        vb::Date dtmRecDate, long& lngMoveID, long& lngMAID, long& lngUseID, bool blnFirstExport,
                        const QString& strHerdQuery, bool& blnRejected, bool& blnWarningsOnly,
                        const QString& strEnterprises, bool blnTwoDigitYear, bool blnFullHerd,
                        const QString& strOrganisation)
{
    auto& g = *xavora::g;
    blnWarningsOnly = false;
    blnRejected = false;
    if (!SABHerdNumberFits(strHerd)) return false;

    // Whether a row is written to the file: a first export writes the rows
    // from the start date; a later one also the new rows before it, except
    // those of an earlier lactation.
    const long entryMove = lngMoveID, entryMA = lngMAID, entryUse = lngUseID;
    const vb::Date start = vb::DateOnly(dtmRecsFrom);
    auto rowWritten = [&](const EventRow& r) {
        const long entry =
            r.type == QLatin1String("M") ? entryMove : r.type == QLatin1String("R") ? entryMA : entryUse;
        const bool isNew = r.id > entry;
        const vb::Date when = vb::DateOnly(r.date);
        if (blnFirstExport) return when >= start;
        if (r.type == QLatin1String("R") || when >= start) return true;
        // Take a start on day 100, a previous calving on day 50 and a last exported id of 500. Id
        // 510 on day 70 is written; id 490 on day 70 is not new, and id 510 on day 40 belongs to
        // the earlier lactation, so both stay out. An animal with no previous calving date is not
        // held back here.
        return !(hasDate(r.prevCalved) && (!isNew || when < vb::DateOnly(asDate(r.prevCalved))));
    };

    // The events, read once.
    std::vector<EventRow> rows;
    if (rsEvents) {
        // MoveFirst raises an error on an empty recordset, so it is called only when there is a
        // row to move to.
        if (!(rsEvents->BOF_() && rsEvents->EOF_())) rsEvents->MoveFirst();
        if (!rsEvents->EOF_()) {
            // A recordset may report a negative count when it does not know its size, and cast to
            // an unsigned size that would ask for a huge reservation.
            rows.reserve(static_cast<std::size_t>(std::max(0L, rsEvents->RecordCount())));
            // The fields are found once; they stay the recordset's while it is open.
            auto field = [&](const QString& name) -> jet::Field& { return rsEvents->Fields(name); };
            jet::Field& fLSIDNo = field(QStringLiteral("LSIDNo"));
            jet::Field& fLineNo = field(QStringLiteral("LineNo"));
            jet::Field& fPrevCalved = field(QStringLiteral("MRecPrevCalvedDate"));
            jet::Field& fEventID = field(QStringLiteral("EventID"));
            jet::Field& fEventType = field(QStringLiteral("EventType"));
            jet::Field& fEventName = field(QStringLiteral("EventName"));
            jet::Field& fEventNumber = field(QStringLiteral("EventNumber"));
            jet::Field& fEventDate = field(QStringLiteral("EventDate"));
            jet::Field& fEvents = field(QStringLiteral("Events"));
            // Slot 0 stays null so that the index matches the number in the column name, as it
            // does in EventRow.
            std::array<jet::Field*, 19> fDetails{};
            for (int i = 1; i <= 18; ++i)
                fDetails[static_cast<std::size_t>(i)] = &field(QStringLiteral("EventField") + QString::number(i));
            for (; !rsEvents->EOF_(); rsEvents->MoveNext()) {
                EventRow r;
                r.lsid = vb::NzLng(fLSIDNo.Value());
                r.lineNo = vb::NzStr(fLineNo.Value());
                r.prevCalved = fPrevCalved.Value();
                r.id = vb::NzLng(fEventID.Value());
                r.type = vb::NzStr(fEventType.Value()).trimmed();
                r.number = vb::NzLng(fEventNumber.Value());
                r.date = asDate(fEventDate.Value());
                // Only a written row's name and own detail fields are read
                // (and the first, which holds a calving's count of dead calves).
                if (rowWritten(r)) {
                    r.name = vb::NzStr(fEventName.Value());
                    r.events = static_cast<int>(vb::NzLng(fEvents.Value()));
                    // Keeps the count within 1 to 18: an event with 0 details still reads field 1,
                    // and one claiming 25 reads 18.
                    const int details = std::max(1, std::min(r.events, 18));
                    for (int i = 1; i <= details; ++i)
                        r.fields[static_cast<std::size_t>(i)] = vb::NzStr(fDetails[static_cast<std::size_t>(i)]->Value());
                }
                rows.push_back(std::move(r));
            }
        }
    }
    // A null recordset ends up here as well as an empty one. Returning now leaves the previous
    // export file and the three ids untouched.
    if (rows.empty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There are no records to export from the selected herd."),
                                      forms::vbInformation, g.g_strProgName);
        return false;
    }
    xavora::fp->checkBackupDir(QStringLiteral("Export"));

    // Other enterprises of the same kind as the herd's.
    QStringList herdCodes, quoted;
    for (const QString& c : strEnterprises.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) herdCodes << c.trimmed();
    bool otherEnterprises = false;
    if (!herdCodes.isEmpty()) {
        for (const QString& c : herdCodes) quoted << ulvshared::SqlQuote(c);
        // The kind is the first letter of the first code. With codes "AB,AC" the query looks for
        // types like "A*" other than those two, and one match is enough to turn on the line-owner
        // check below.
        jet::RecordsetPtr rs = fileDb().OpenRecordset(
            QStringLiteral("SELECT STType FROM StockTypes WHERE STType LIKE ") +
                ulvshared::SqlQuote(herdCodes.front().left(1) + QLatin1Char('*')) + QStringLiteral(" AND STType NOT IN (") +
                quoted.join(QLatin1Char(',')) + QLatin1Char(')'),
            jet::dbOpenSnapshot);
        otherEnterprises = !rs->EOF_();
        rs->Close();
    }

    // The cows: females that have calved, at the recording date.  Only the
    // animals of entered-herd and calving rows that are written are looked up
    // as cows, so the selection is worked out for those alone.
    std::map<long, Cow> cows;
    QStringList cowCandidates;
    {
        QSet<long> seen;
        // The row test comes last because it is the costliest, and an animal already listed needs
        // no second look.
        for (const EventRow& r : rows)
            if ((r.number == 11 || r.number == 43) && !seen.contains(r.lsid) && rowWritten(r)) {
                seen.insert(r.lsid);
                cowCandidates << QString::number(r.lsid);
            }
    }
    if (!cowCandidates.isEmpty()) {
        const QString base = QStringLiteral("TEMP_CIS_COWS_SUB_Q") + g.g_strPCID;
        // Clears a query of the same name that an earlier run may have left. It is dropped again
        // once the snapshot is open, so none stays behind.
        xavora::DAO_ADO->DBDeleteTempQuery(base);
        clsAniSelectSQL sel;
        sel.Selection->LSIDType = strEnterprises;
        sel.Selection->RealSex = QStringLiteral("F");
        sel.Selection->LactRange(QStringLiteral(">0"));
        sel.Selection->DateStatusAt = vb::Format(vb::Variant(vb::DateOnly(dtmRecDate)), QStringLiteral("dd/mm/yyyy"));
        sel.Selection->LSIDNoList = cowCandidates.join(QLatin1Char(','));
        sel.Returns->LastCalved = true;
        sel.Returns->PrevCalved = true;
        sel.Returns->LastDry = true;
        sel.Returns->PrevDry = true;
        sel.Returns->LactNo = true;
        sel.SubQueryName = base;
        jet::RecordsetPtr rs = fileDb().OpenRecordset(sel.sql(), jet::dbOpenSnapshot);
        xavora::DAO_ADO->DBDeleteTempQuery(base);
        for (; !rs->EOF_(); rs->MoveNext()) {
            Cow c;
            c.lastCalved = rs->Fields(QStringLiteral("LastCalvedDate")).Value();
            c.prevCalved = rs->Fields(QStringLiteral("PrevCalvedDate")).Value();
            c.prevDry = rs->Fields(QStringLiteral("PrevDryDate")).Value();
            c.lactNo = vb::NzLng(rs->Fields(QStringLiteral("LactNo")).Value());
            // emplace keeps the first row should the selection return an animal twice.
            cows.emplace(vb::NzLng(rs->Fields(QStringLiteral("XLSIDNo")).Value()), c);
        }
        rs->Close();
    }

    // The current animals: no departure, or departed on or after the start date.
    QHash<long, QString> current;
    {
        const long startDay = static_cast<long>(vb::DateOnly(dtmRecsFrom).serial);
        jet::RecordsetPtr rs = fileDb().OpenRecordset(
            QStringLiteral("SELECT XLSIDNo, XLSMROID, DateOffFarmSort FROM [") + strHerdQuery + QLatin1Char(']'),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // A null departure reads as 0 and so counts as still present. With a start on day 100,
            // animals that left on day 100 or later are current and one that left on day 99 is
            // not.
            const long off = vb::NzLng(rs->Fields(QStringLiteral("DateOffFarmSort")).Value());
            if (off == 0 || off >= startDay)
                current.insert(vb::NzLng(rs->Fields(QStringLiteral("XLSIDNo")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("XLSMROID")).Value()).trimmed());
        }
        rs->Close();
    }
    // Lines are counted as trimmed text, not as numbers, so "12" and "012" are different lines
    // here and in the comparisons below.
    QHash<QString, int> currentLines;
    for (auto it = current.cbegin(); it != current.cend(); ++it) ++currentLines[it.value()];
    // Line numbers of the events recordset, with the animals carrying them
    // (asked only when the herd's kind has other enterprises).
    QHash<QString, QSet<long>> lineOwners;
    if (otherEnterprises)
        for (const EventRow& r : rows) lineOwners[r.lineNo.trimmed()].insert(r.lsid);

    const QByteArray crlf("\r\n");
    QByteArray out;
    // Pads on the left to twelve characters, so "123456" becomes "000000123456"; a longer number
    // keeps its last twelve. The header dates have four-digit years whatever blnTwoDigitYear says.
    const QString herd = (QStringLiteral("000000000000") + csvfields::WithoutCommas(strHerd.trimmed())).right(12);
    out += vb::ToCp1252(herd + QLatin1Char(',') + herd + QStringLiteral(" Herd,") + dayFirst(dtmRecsFrom, false) +
                        QLatin1Char(',') + dayFirst(dtmRecDate, false)) +
           crlf;

    RejectedAnimals rejections;
    SABSireDictionary sires;
    const bool nmr = strOrganisation == QLatin1String("NMR");
    long currentAnimal = 0;
    int dummyLine = 9996;
    QString animalLine;
    bool dryAdded = false;
    auto add = [&](const QString& line) { out += vb::ToCp1252(line) + crlf; };

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EventRow& r = rows[i];
        if (r.lsid != currentAnimal) {
            currentAnimal = r.lsid;
            dryAdded = false;
            animalLine.clear();
            if (!blnFullHerd) {
                const QString line = r.lineNo.trimmed();
                const QString key = QString::number(r.lsid);
                bool skip = false;
                if (!numeric(line)) {
                    // An animal without a numeric line is reported with "N" only while it is
                    // current; one that has left is passed over silently.
                    if (current.contains(r.lsid)) rejections.Add(key, line, QString(), QString(), QStringLiteral("N"));
                    skip = true;
                } else if (vb::CDbl(vb::Variant(line)) != 0) {
                    // Another current animal on the same line number.
                    const int onLine = currentLines.value(line);
                    // Two current animals on line "12" make it a duplicate. So does a single one
                    // if it is not this animal, as when a departed cow's number has been given to
                    // another. A line that no current animal carries passes this test.
                    bool duplicate = onLine > 1 || (onLine == 1 && current.value(r.lsid, QString()) != line);
                    if (!duplicate && otherEnterprises) {
                        // This looks at the animals in the events, current or not, so it can find
                        // a clash that the count of current animals does not show.
                        const QSet<long>& owners = lineOwners[line];
                        duplicate = owners.size() > 1 || (owners.size() == 1 && !owners.contains(r.lsid));
                    }
                    if (duplicate) {
                        rejections.Add(key, line, QString(), QString(), QStringLiteral("D"));
                        skip = true;
                    }
                } else {
                    // Line number zero leaves the animal out without an entry in the log.
                    skip = true;
                }
                // Runs on to the animal's last row so that the loop's own step lands on the next
                // animal. It happens before the watermark step, so the ids of a refused animal's
                // rows do not raise it.
                if (skip) {
                    while (i + 1 < rows.size() && rows[i + 1].lsid == r.lsid) ++i;
                    continue;
                }
            }
        }

        // The watermark of the row's kind.
        long& high = r.type == QLatin1String("M") ? lngMoveID : r.type == QLatin1String("R") ? lngMAID : lngUseID;
        // Done before the test for written rows, so a row that is read but left out of the file
        // still moves the watermark on.
        if (r.id > high) high = r.id;

        // The recorder splits a line at every comma, so none goes inside a
        // field: a line number, a name or a description typed with one.
        QString line = csvfields::WithoutCommas(r.lineNo.trimmed());
        if (line.isEmpty()) {
            // The number is lowered before use, so the first animal without a line gets 9995 and
            // the next 9994. It is kept in animalLine so that all rows of one animal share it.
            // Only a full-herd export gets here with a blank line, as the checks above skip such
            // animals otherwise.
            if (animalLine.isEmpty()) animalLine = QStringLiteral("%1").arg(--dummyLine, 4, 10, QLatin1Char('0'));
            line = animalLine;
        }

        // Rows not written need no detail fields (nor their sires looked up).
        if (!rowWritten(r)) continue;

        // The detail fields, with the sire codes the recorder expects.
        const SABSireDetails* sire = nullptr;
        QString sireCodeKept;
        QStringList details;
        for (int j = 1; j <= r.events && j <= 18; ++j) {
            const QString stored = r.fields[static_cast<std::size_t>(j)];
            QString field = stored;
            auto loadSire = [&]() -> const SABSireDetails* {
                // CLng fails on text that is not a number, so each use of this helper is guarded
                // by numeric().
                const long id = vb::CLng(vb::Variant(stored.trimmed()));
                LoadSABSireDetails(id, sires, dtmRecDate);
                return &sires.at(id);
            };
            // For NMR the sire is split over two fields: tag "UK123456" with code "AB12" gives
            // "123456" here and "AB12" in field 11. The tag is left blank when it is only the "#"
            // marker or equals the code, so the same identity is not sent twice. Other recorders
            // get one code here and field 11 as stored. Text that is not a number passes through
            // unchanged.
            if (r.number == 11 && j == 10) {
                sire = nullptr;
                if (numeric(stored)) {
                    sire = loadSire();
                    if (nmr) {
                        field.clear();
                        if (!sire->strEarTag.startsWith(QLatin1Char('#'))) {
                            const QString tag = withoutUK(sire->strEarTag);
                            if (tag != idOrCode(*sire)) field = tag;
                        }
                    } else {
                        field = sireCode(*sire, dtmRecDate);
                    }
                }
            } else if (r.number == 11 && j == 11 && nmr && sire) {
                field = idOrCode(*sire);
            } else if (r.number == 43 && j == 7) {
                sire = nullptr;
                sireCodeKept.clear();
                if (numeric(stored)) {
                    sire = loadSire();
                    if (nmr) {
                        field = idOrCode(*sire);
                        sireCodeKept = field;
                    } else {
                        field = sireCode(*sire, dtmRecDate);
                    }
                }
            } else if (r.number == 43 && j == 8) {
                // Blank unless the recorder is NMR, field 7 named a sire, and the stored text
                // differs from the code already sent there.
                field.clear();
                if (nmr && sire && stored != sireCodeKept && !sire->strEarTag.startsWith(QLatin1Char('#')))
                    field = stored;
            } else if (r.number == 64 && j == 7 && numeric(stored)) {
                field = sireCode(*loadSire(), dtmRecDate);
            }
            // Blank fields are appended too, since the recorder tells the fields apart by
            // position.
            details << csvfields::WithoutCommas(field);
        }

        const vb::Date when = vb::DateOnly(r.date);

        const QString date = dayFirst(when, blnTwoDigitYear);
        // A calving row of type "U" becomes one line for each dead calf: a first field of "2"
        // writes two lines, and a blank or zero writes none. The details built above are not used
        // for it.
        if (r.number == 43 && r.type == QLatin1String("U")) {
            const long dead = vb::NzLng(vb::Variant(r.fields[1].trimmed()));
            for (long k = 0; k < dead; ++k) add(line + QStringLiteral(",Calved,43,") + date + QStringLiteral(",D ,,,,,,"));
        } else {
            QString text = line + QLatin1Char(',') + csvfields::WithoutCommas(r.name) + QLatin1Char(',') +
                           QString::number(r.number) + QLatin1Char(',') + date;
            // With no details the line ends at the date, without a trailing comma.
            if (!details.isEmpty()) text += QLatin1Char(',') + details.join(QLatin1Char(','));
            add(text);
        }

        auto cow = cows.find(r.lsid);
        // Only animals with a written event 11 or 43 were looked up, and of those only the ones
        // the selection returned as calved females, so everything else stops here.
        if (cow == cows.end()) continue;
        if (r.number == 11) {
            if (hasDate(cow->second.lastCalved)) {
                const vb::Date calved = vb::DateOnly(asDate(cow->second.lastCalved));
                bool listed = false;
                // An entering cow needs her last calving in the file. The search covers every row
                // read for her, and a calving line is added only if none falls on that day.
                for (const EventRow& e : rows)
                    if (e.lsid == r.lsid && e.number == 43 && vb::DateOnly(e.date) == calved) {
                        listed = true;
                        break;
                    }
                if (!listed)
                    add(line + QStringLiteral(",Calved,43,") + dayFirst(calved, blnTwoDigitYear) +
                        QStringLiteral(",  ,,,,,,"));
            }
            continue;
        }
        // Adds the dry-off that must lie between two lactations when none is recorded. A cow in
        // lactation 1 has no earlier one to end, and dryAdded holds it to one record per animal.
        if (!blnFullHerd && r.number == 43 && !dryAdded && !hasDate(cow->second.prevDry) && cow->second.lactNo > 1 &&
            hasDate(cow->second.lastCalved)) {
            const vb::Date calved = vb::DateOnly(asDate(cow->second.lastCalved));
            bool none = false;
            vb::Date dry = vb::DateOnly(Animal_Reports::GetAniPrevRecordingDate(static_cast<std::int32_t>(r.lsid), calved, none));
            // A recording date counts only if it falls within the previous lactation. With
            // calvings on days 100 and 460, a recording on day 430 is used as the dry date; one on
            // day 95, or none at all, gives day 459.
            if (none || (hasDate(cow->second.prevCalved) && dry <= vb::DateOnly(asDate(cow->second.prevCalved))))
                dry = calved - 1;
            add(line + QStringLiteral(",Dried off,55,") + dayFirst(dry, blnTwoDigitYear) + QStringLiteral(",,,,,,,"));
            const QString key = QString::number(r.lsid);
            const QString info2 = QStringLiteral("Dry Record Added (") + dayFirst(dry, false) + QLatin1Char(')');
            // If the key is already in the list, the existing entry keeps its other parts and only
            // its second part becomes the dry-record note. The padding to four parts makes that
            // index valid for a short entry.
            if (!rejections.Add(key, line, info2, QString(), QStringLiteral("W"))) {
                QStringList parts = rejections.Item(key).split(QLatin1Char('|'));
                while (parts.size() < 4) parts << QString();
                parts[1] = info2;
                RejectedAnimals replaced;
                // The list is rebuilt entry by entry, in the order it is read, with only this
                // animal's text changed.
                for (const auto& [k, item] : rejections.Entries())
                    replaced.Add(k, k == key ? parts.join(QLatin1Char('|')) : item);
                rejections = replaced;
            }
            dryAdded = true;
        }
    }

    // Opening truncates the old file, so this waits until the whole text is ready; an error raised
    // earlier leaves the previous export in place. A short write is treated like a failed open.
    QFile file(os::nativePath(SABExportFilePath()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        vb::Raise(75, QStringLiteral("WriteSABExportFile"), QStringLiteral("Path/File access error"));
    file.close();

    // Reached only after a complete write. The list can hold "W" notes for animals that were
    // exported as well as "N" and "D" refusals, which is why a warnings-only flag goes along with
    // it.
    blnRejected = WriteRejectedAnimalsLog(rejections, QString(), QStringLiteral("CIS"), blnWarningsOnly);
    return true;
}

} // namespace Animal_Functions
