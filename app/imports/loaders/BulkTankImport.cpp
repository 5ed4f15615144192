/*
 * Takes one checksummed text file of bulk-tank results into MilkAn, either every data line or
 * none. The checks run from the outside in (checksum, markers, header, columns) before the
 * database is touched, and only then are the Control lock and a transaction taken. A failed check,
 * a database error and a bad data line all end as entries in one list of reasons, and a single
 * entry is enough to keep the transaction from being committed. Afterwards the file moves to the
 * archive folder under a name that carries the result, with a log beside it.
 */
#include "app/imports/loaders/BulkTankImport.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/RangeControls.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTime>

#include <algorithm>

namespace {

const QString kArchiveFolder = QStringLiteral("Processed_BulkTankImport");
const QString kLockProcess = QStringLiteral("BulkTank Import");
const QString kHeaderStart = QStringLiteral("#Header Start");
const QString kHeaderEnd = QStringLiteral("#Header End");
const QString kDataStart = QStringLiteral("#Data Start");
const QString kDataEnd = QStringLiteral("#Data End");
// Spelt in lower case because a header line is lowered before its names are looked up here. All
// eight must be found before a data line counts.
const QStringList kColumns = {QStringLiteral("tankid"), QStringLiteral("date"), QStringLiteral("qty"),
                              QStringLiteral("fat"),    QStringLiteral("prot"), QStringLiteral("lact"),
                              QStringLiteral("tbc"),    QStringLiteral("sampleid")};

// A check that refuses the file: its reason, and the checks stop.
struct Refused {
    // Starts with a "|" like the other reasons; the reporting code cuts the first character off
    // each one, so a reason without it would lose a letter.
    QString reason;
};

// The open transaction and the lock, undone and freed on every way out.
class Writing {
public:
    // False means the lock was not obtained and nothing needs undoing.
    bool Begin()
    {
        if (!xavora::pf->LockControl(kLockProcess, QString())) return false;
        // Noted before BeginTrans, so that if the transaction cannot be started the destructor
        // still frees the lock.
        m_locked = true;
        xavora::g->DBDll->BeginTrans();
        m_inTransaction = true;
        return true;
    }
    void Commit()
    {
        // If this throws, m_inTransaction is still true and the destructor rolls back; the flag
        // may be cleared only after the commit has succeeded.
        xavora::g->DBDll->CommitTrans();
        m_inTransaction = false;
        Unlock();
    }
    ~Writing()
    {
        // Rolls back before unlocking, so the lock is not given up while uncommitted rows are
        // pending. Both steps swallow their errors, because an exception leaving a destructor ends
        // the program, and a failed rollback must not keep the lock from being freed.
        if (m_inTransaction) {
            try {
                xavora::g->DBDll->Rollback();
            } catch (...) {
            }
        }
        try {
            Unlock();
        } catch (...) {
        }
    }

private:
    void Unlock()
    {
        if (!m_locked) return;
        // Cleared before the call, so an unlock that throws out of Commit is not tried a second
        // time by the destructor.
        m_locked = false;
        xavora::pf->UnlockControl();
    }
    bool m_locked = false;
    bool m_inTransaction = false;
};

// Empty fields are kept, so positions stay in step with the column header: "T1, 01/06/2024,,3.9"
// gives four fields, the third empty. Quotes have no meaning here; a comma always separates.
QStringList fieldsOf(const QString& line)
{
    QStringList f = line.split(QLatin1Char(','));
    for (QString& s : f) s = s.trimmed();
    return f;
}

// An empty text is no number here, which is what makes qty a required field.
bool isNumber(const QString& text) { return !text.isEmpty() && vb::IsNumeric(vb::Variant(text)); }

// Digits once the decimal points are taken out (an empty text passes).
bool isDigitsAndPoints(const QString& text)
{
    return Shared_Functions::IsAllDigits(Shared_Functions::ReplaceText(text, QStringLiteral("."), QString()));
}

// An empty field is written as 0. Other text goes through a double and back, so "3.90" becomes
// 3.9, and QString::number writes a decimal point whatever the regional settings, as SQL needs.
// Text that CDbl cannot convert raises an error, which abandons the import.
QString sqlNumber(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : QString::number(vb::CDbl(vb::Variant(text)), 'g', 15); }

// The tanks' animals of one stock type or of a list of them, for SQL.
QString tankAnimals(const QStringList& tanks)
{
    // A tank is matched to animals by its stock type. The list must have at least one entry, since
    // an empty IN () is not valid SQL; the import refuses a file without tanks before it gets
    // here.
    QStringList quoted;
    for (const QString& t : tanks) quoted << ulvshared::SqlQuote(t);
    return QStringLiteral("MALSID IN (SELECT LSIDNo FROM Livestock WHERE LSIDType IN (") + quoted.join(QStringLiteral(", ")) +
           QStringLiteral("))");
}

// The archive name of the file for the day and result: the plain name, or
// the first numbered one whose log name is free too; empty when none is.
QString archiveName(const QString& folder, const QString& day, const QString& result, const QString& fileName)
{
    // Both names must be unused, so that neither an earlier file nor its log is overwritten.
    auto free = [&folder](const QString& name) {
        return !QFileInfo::exists(os::joinPath(folder, name)) &&
               !QFileInfo::exists(os::joinPath(folder, name + QStringLiteral(".LOG")));
    };
    const QString plain = day + QLatin1Char('-') + result + QLatin1Char('-') + fileName;
    if (free(plain)) return plain;
    for (int n = 1; n <= 1000; ++n) {
        // The number follows the day: after 20240630-SUCCESS-BulkTankData.txt comes
        // 20240630(1)-SUCCESS-BulkTankData.txt, and so on up to 1000.
        const QString numbered = day + QStringLiteral("(%1)-").arg(n) + result + QLatin1Char('-') + fileName;
        if (free(numbered)) return numbered;
    }
    return {};
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    // A file that cannot be opened is passed over without an error, so a missing log does not fail
    // the import.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(vb::ToCp1252(text));
}

} // namespace

namespace Prenkel {

// An empty strPath means BulkTankData.txt in the application folder, and prgBar may be null. Three
// exits leave the file where it is, with no message, log or archive copy: no such file, a file for
// another data set, and a lock that was not obtained. Any other refusal is reported and the file
// archived as FAILURE; blnQuiet suppresses only the message box, not the log.
void ImportBulkTankFile(const QString& strPath, bool blnQuiet, forms::ProgressBar* prgBar)
{
    Declarations& g = *xavora::g;
    const QString path = strPath.isEmpty() ? os::joinPath(os::appPath(), QStringLiteral("BulkTankData.txt")) : strPath;
    const QString native = os::nativePath(path);
    auto hideBar = [prgBar] {
        if (prgBar) prgBar->Visible(false);
    };
    auto moveBar = [prgBar](long line) {
        if (prgBar && line >= prgBar->Min() && line <= prgBar->Max()) prgBar->Value(double(line));
    };
    if (!QFileInfo(native).isFile()) {
        hideBar();
        return;
    }

    QStringList reasons;
    bool success = false;
    try {
        // Lives inside the try block, so leaving the block by any path without Commit has already
        // rolled back and unlocked by the time a catch body or the message box runs. Moving it
        // outside would hold the lock while the user reads the message.
        Writing writing;
        QString body, seal;
        if (!CRCStuff::ReadOutsideSumFile(body, seal, native)) throw Refused{QStringLiteral("|File could not be processed for security")};
        // The seal is compared with the checksum of the whole body before any of its content is
        // interpreted.
        if (CRCStuff::CalcCRC16(body) != CRCStuff::ReadChecksumWords(seal))
            throw Refused{QStringLiteral("|File failed security checks")};

        const QStringList lines = body.split(QStringLiteral("\r\n"));
        if (prgBar) {
            prgBar->Visible(true);
            prgBar->Min(0);
            // At least 1, so that a body of one line still gives the bar a range; 40 lines give 0
            // to 39.
            prgBar->Max(std::max<qsizetype>(1, lines.size() - 1));
            prgBar->Value(0);
        }

        // The four markers, each once and in order.
        QHash<QString, long> at;
        long markers = 0;
        for (long i = 0; i < lines.size(); ++i) {
            const QString t = lines[i].trimmed();
            if (t == kHeaderStart || t == kHeaderEnd || t == kDataStart || t == kDataEnd) {
                ++markers;
                at.insert(t, i);
            }
        }
        // The total and the number of distinct markers must both be 4, which proves each occurs
        // exactly once. Two "#Data Start" lines and no "#Data End" also total 4, but leave only
        // three keys.
        if (markers != 4 || at.size() != 4 || at.value(kHeaderEnd) < at.value(kHeaderStart) ||
            at.value(kDataEnd) < at.value(kDataStart))
            throw Refused{QStringLiteral("|File structure invalid")};

        // The header.
        QHash<QString, QString> header;
        for (long i = at.value(kHeaderStart) + 1; i < at.value(kHeaderEnd); ++i) {
            // Splits at the first "=", so a value may contain more of them. Lines without one are
            // ignored, and a repeated key keeps its last value.
            const int eq = lines[i].indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            header.insert(lines[i].left(eq).trimmed(), lines[i].mid(eq + 1).trimmed());
        }
        const QString userNo = header.value(QStringLiteral("UserNo"));
        // Compared as numbers, so "0042" matches "42"; a user number that is not numeric on either
        // side refuses the file.
        if (!isNumber(userNo) || !isNumber(g.MY_USER_NO) ||
            vb::CDbl(vb::Variant(userNo)) != vb::CDbl(vb::Variant(g.MY_USER_NO)))
            throw Refused{QStringLiteral("|File failed user no. check")};
        const QString dataSet = header.value(QStringLiteral("DatasetName"));
        if (!dataSet.isEmpty()) {
            // The name becomes part of a path, so one with a slash or backslash is refused without
            // being looked up. A file that names no data set skips this check and goes into the
            // one that is open.
            const bool plainName = !dataSet.contains(QLatin1Char('/')) && !dataSet.contains(QLatin1Char('\\'));
            if (!plainName || !QFileInfo(os::nativePath(os::joinPath(os::appPath(), dataSet + QStringLiteral(".VDF")))).isFile())
                throw Refused{QStringLiteral("|Target dataset not found on system")};
        }
        const QString periodStart = header.value(QStringLiteral("PeriodStart"));
        const QString periodEnd = header.value(QStringLiteral("PeriodEnd"));
        const bool hasPeriod = !periodStart.isEmpty() || !periodEnd.isEmpty();
        // The period is optional, but its two ends come together or not at all.
        if (periodStart.isEmpty() != periodEnd.isEmpty()) throw Refused{QStringLiteral("|Incomplete period in file header")};
        vb::Date d;
        if (hasPeriod && !vb::TryParseDate(periodStart, d) && !vb::TryParseDate(periodEnd, d))
            throw Refused{QStringLiteral("|Period error in file header")};

        // A file meant for another data set waits, untouched, until that one is open.
        if (!dataSet.isEmpty() && dataSet.compare(g.g_strCurrentDataSet, Qt::CaseInsensitive) != 0) {
            hideBar();
            return;
        }

        // First pass over the data: the columns and the file's tanks.
        moveBar(at.value(kDataStart));
        // The lines strictly between the markers. With the markers next to each other, say at 5
        // and 6, first is 6 and last is 5, so the loops do not run and the file is refused.
        const long first = at.value(kDataStart) + 1, last = at.value(kDataEnd) - 1;
        QHash<QString, int> column;
        QStringList tanks;
        auto isColumnHeader = [](const QString& line) { return line.contains(QStringLiteral("tankid"), Qt::CaseInsensitive); };
        // Tanks are gathered before anything is written because the delete for a whole period
        // needs them all at once.
        for (long i = first; i <= last; ++i) {
            const QString& line = lines[i];
            if (isColumnHeader(line)) {
                const QStringList names = fieldsOf(line.toLower());
                for (int c = 0; c < names.size(); ++c) {
                    // Unknown names are ignored, so a file may carry extra columns, in any order.
                    // A known name met twice, even on a later header line, raises error 457 and
                    // fails the import.
                    if (!kColumns.contains(names[c])) continue;
                    if (column.contains(names[c]))
                        vb::Raise(457, QStringLiteral("ImportBulkTankFile"),
                                  QStringLiteral("This key is already associated with an element of this collection"));
                    column.insert(names[c], c);
                }
                continue;
            }
            // Lines before the full set of columns is known add no tank. A non-empty tank list
            // therefore proves that all eight columns have a position, which the second pass
            // relies on.
            if (column.size() < kColumns.size() || line.trimmed().isEmpty()) continue;
            const QString tank = fieldsOf(line).value(column.value(QStringLiteral("tankid")));
            if (!tanks.contains(tank)) tanks << tank;
        }
        if (tanks.isEmpty())
            throw Refused{column.size() == kColumns.size() ? QStringLiteral("|No data to import")
                                                          : QStringLiteral("|Data not in correct format")};

        // The writing: every accepted line, or none.
        if (!writing.Begin()) {
            hideBar();
            return;
        }
        jet::Database& db = *g.DBDll;
        // With a period, the old rows of the file's tanks are cleared once, both end dates
        // included, so importing the same period again replaces rows and does not double them.
        if (hasPeriod)
            db.Execute(QStringLiteral("DELETE FROM MilkAn WHERE MADate >= ") + ulvshared::SqlDate(vb::DateValue(periodStart)) +
                           QStringLiteral(" AND MADate <= ") + ulvshared::SqlDate(vb::DateValue(periodEnd)) +
                           QStringLiteral(" AND ") + tankAnimals(tanks),
                       jet::dbFailOnError);
        // A line with too few fields gives an empty text for the missing ones, not an error.
        auto field = [&column](const QStringList& f, const char* name) {
            return f.value(column.value(QString::fromLatin1(name)));
        };
        for (long i = first; i <= last; ++i) {
            const QString& line = lines[i];
            moveBar(i);
            if (line.trimmed().isEmpty() || isColumnHeader(line)) continue;
            const QStringList f = fieldsOf(line);
            const QString tank = field(f, "tankid");
            vb::Date day;
            // Tank, date and qty are required; fat, prot and lact may be empty and are then stored
            // as 0. The tbc and sampleid fields are not checked, as they are written as quoted
            // text.
            const bool accepted = !tank.isEmpty() && vb::TryParseDate(field(f, "date"), day) && isNumber(field(f, "qty")) &&
                                  (field(f, "fat").isEmpty() || isNumber(field(f, "fat"))) &&
                                  isDigitsAndPoints(field(f, "prot")) && isDigitsAndPoints(field(f, "lact"));
            // The loop goes on after a bad line so that all of them are reported together. The
            // good lines still run their SQL, but the recorded reason blocks the commit and they
            // are rolled back.
            if (!accepted) {
                reasons << QStringLiteral("|Data error on line %1 (%2)").arg(i).arg(line);
                continue;
            }
            // Without a period, each line clears its own tank and day first. Two lines for the
            // same tank and day therefore leave only the later one's values.
            if (!hasPeriod)
                db.Execute(QStringLiteral("DELETE FROM MilkAn WHERE MADate = ") + ulvshared::SqlDate(day) +
                               QStringLiteral(" AND ") + tankAnimals({tank}),
                           jet::dbFailOnError);
            // The values are constants in the SELECT, so one row is added for each animal whose
            // stock type is the tank. A tank that matches no animal adds nothing and raises no
            // error.
            db.Execute(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAFat, MAProtein, MALactose, MATBC, "
                                      "MASampleID) SELECT LSIDNo, ") +
                           ulvshared::SqlDate(day) + QStringLiteral(", ") + sqlNumber(field(f, "qty")) +
                           QStringLiteral(", ") + sqlNumber(field(f, "fat")) + QStringLiteral(", ") +
                           sqlNumber(field(f, "prot")) + QStringLiteral(", ") + sqlNumber(field(f, "lact")) +
                           QStringLiteral(", ") + ulvshared::SqlQuote(field(f, "tbc")) + QStringLiteral(", ") +
                           ulvshared::SqlQuote(field(f, "sampleid")) +
                           QStringLiteral(" FROM Livestock WHERE LSIDType = ") + ulvshared::SqlQuote(tank),
                       jet::dbFailOnError);
        }
        if (reasons.isEmpty()) {
            writing.Commit();
            // Dropped only after the commit, so that recordings loaded before the import are not
            // used further.
            g.g_rsRecordingsByEnterprise = nullptr;
            success = true;
        }
    } catch (const Refused& r) {
        reasons << r.reason;
    } catch (const vb::Error& e) {
        reasons << QStringLiteral("|%1 - %2").arg(e.Number()).arg(e.Description());
    }

    // The outcome, told and logged.
    const QString result = success ? QStringLiteral("SUCCESS") : QStringLiteral("FAILURE");
    QString log = QStringLiteral("Import Succeeded");
    QString fullLog = log;
    if (!success) {
        const QString heading = QStringLiteral("BulkTank Import Failed for the following reason(s):");
        if (reasons.isEmpty()) {
            log = heading + QStringLiteral("Unknown Error");
            fullLog = log;
        } else {
            QStringList shown;
            // The message box shows at most three reasons while the log lists them all: five bad
            // lines give three and a pointer to the log.
            for (qsizetype i = 0; i < std::min<qsizetype>(3, reasons.size()); ++i) shown << reasons[i].mid(1);
            if (reasons.size() > 3) shown << QStringLiteral("...More errors are listed in the error log");
            log = heading + QStringLiteral("\r\n\r\n") + shown.join(QStringLiteral("\r\n"));
            QStringList all;
            for (const QString& r : reasons) all << r.mid(1);
            fullLog = heading + QStringLiteral("\r\n\r\n") + all.join(QStringLiteral("\r\n"));
        }
        if (!blnQuiet)
            modResize::MsgBoxCenterOnForm(log + QStringLiteral("\r\n\r\n") + QStringLiteral("Please report this error to Ulvor"),
                                          forms::vbExclamation, QStringLiteral("BulkTank Import Failed"), nullptr);
    }

    // The file into the archive, its log beside it.
    xavora::fp->checkBackupDir(kArchiveFolder);
    const QString folder = os::nativePath(os::joinPath(os::appPath(), kArchiveFolder));
    const QString fileName = os::fileName(native);
    const QString archived = archiveName(folder, vb::Format(vb::Variant(g.g_dtmToday), QStringLiteral("yyyymmdd")), result, fileName);
    // With no free name left, the file stays in place and no log is written.
    if (!archived.isEmpty()) {
        const QString target = os::joinPath(folder, archived);
        // Falls back to copying when the rename fails, and removes the original only after the
        // copy has succeeded, so the file is never lost between the two. The log is written either
        // way.
        if (!QFile::rename(native, target) && QFile::copy(native, target)) QFile::remove(native);
        writeText(target + QStringLiteral(".LOG"),
                  fileName + QStringLiteral(" Processed ") +
                      vb::Format(vb::Variant(g.g_dtmToday), QStringLiteral("dd-mm-yyyy")) + QLatin1Char(' ') +
                      QTime::currentTime().toString(QStringLiteral("hh:mm")) + QStringLiteral("\r\n\r\n--- Begin Log ---\r\n\r\n") +
                      fullLog + QStringLiteral("\r\n\r\n--- End Log ---\r\n"));
    }
    hideBar();
}

} // namespace Prenkel
