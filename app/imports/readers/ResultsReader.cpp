// The results file: milk-recording quality results of cows and of the bulk
// tank, and Johne's test results of animals and of the bulk tank, from a
// milk-recording or laboratory service.  Each line begins with its record
// type; a header line opens a section (recordings or Johne's) for its date.
// The udder-health laboratory's own file ends in a note line and a seal,
// and may carry parameter lines "name = value".  Lines that name no animal,
// repeat a line number in one section or name an ear tag the herd does not
// know are rejected into RejectedLines; the Johne's results are written
// into JohnesAn at the end of the merge, and each result line read is kept
// with the animal it went to and that animal's settled ear tag.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/imports/driver/ImportTextFile.h"

#include "app/Globals.h"
#include "app/utilities/CRCStuff.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CJohnes.h"
#include "libs/animals/model/CJohnesMain.h"
#include "libs/animals/model/CJohnesTests.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

// Held in capitals and without a comma because ValidResultsFile compares it with the upper-cased
// first field of a line; a lower-case letter or a comma here would stop it from matching.
const QString kOZRINote = QStringLiteral("# IMPORTANT OZRI NOTE:");

// The fields each record type must have: the columns it is read for.
int fieldsNeeded(const QString& type)
{
    // Each count is the highest column read plus one. HDR has its date in column 2, so it needs 3;
    // LRA is read from column 4 to 7, so it needs 8, and its yields from column 8 on may be
    // absent.
    if (type == QLatin1String("HDR")) return 3;
    if (type == QLatin1String("HRJ")) return 4;
    if (type == QLatin1String("LRA")) return 8;
    if (type == QLatin1String("LRB") || type == QLatin1String("ARJ") || type == QLatin1String("BRJ")) return 5;
    // Zero marks a type that is not a record: ValidResultsFile then accepts a line of whatever
    // length, and ImportResultsData considers it as a parameter line.
    return 0;
}

// Splits at every comma, quoted or not. Even an empty line gives one field, so callers can take
// front() without checking the size.
QStringList fieldsOf(const QString& line)
{
    QStringList f = line.split(QLatin1Char(','));
    for (QString& s : f) s = s.trimmed();
    return f;
}

// A column past the end reads as empty text, which is how optional trailing columns such as the
// yields may be left out.
QString at(const QStringList& f, int i) { return i < f.size() ? f[i] : QString(); }

bool numberOf(const QString& text, double& out) { return !text.isEmpty() && vb::TryParseNumber(text, out); }

// A number rounded as the file's format gives it; 0 when not a number.
float resultRounded(const QString& text, int decimals)
{
    // Rounds by way of text: with 3 decimals "4.12361" becomes "4.124" and then 4.124. Any other
    // value of decimals gives a whole number, so "250.6" becomes 251.
    double n = 0;
    if (!numberOf(text, n)) return 0;
    return importnumber::SingleOrOverflow(
        vb::Val(vb::Format(vb::Variant(n), decimals == 3 ? QStringLiteral("###0.000") : QStringLiteral("###0"))),
        QStringLiteral("ImportResultsData"));
}

// Codes the sign in the result column: "+" is 2, "?" is 1, and everything else, an empty field
// included, is 0. The code is stored as it stands in JAResult.
std::int16_t resultCode(const QString& text)
{
    if (text == QLatin1String("+")) return 2;
    if (text == QLatin1String("?")) return 1;
    return 0;
}

QString plain(float v) { return vb::Variant(v).ToString(); }

// The section a header opens: its kind and date.
struct Section {
    // None holds before the first header and after a header whose date cannot be read; reads()
    // then turns down every record until a later header has a good date.
    enum Kind { None, Recording, Johnes } kind = None;
    vb::Date date;
    QString dateText;  // ddmmyyyy
    // Running numbers that begin the reject keys, one series for each reason, restarted at 1 by a
    // header with a readable date.
    long blank = 1, duplicate = 1, unmatched = 1;

    // Follows a header line; true when the line was one.
    bool follow(const QString& type, const QStringList& f)
    {
        if (type != QLatin1String("HDR") && type != QLatin1String("HRJ")) return false;
        vb::Date d;
        // Cleared before the date is tried, so that a header with a bad date closes the earlier
        // section instead of letting its records fall under the old date.
        kind = None;
        if (vb::TryParseDate(at(f, type == QLatin1String("HDR") ? 2 : 3), d)) {
            kind = type == QLatin1String("HDR") ? Recording : Johnes;
            date = vb::DateOnly(d);
            dateText = vb::Format(vb::Variant(date), QStringLiteral("ddmmyyyy"));
            blank = duplicate = unmatched = 1;
        }
        // True even when the date was unreadable: the line is still a header and the callers must
        // not go on to treat it as a record.
        return true;
    }
    bool reads(const QString& type) const
    {
        // Recording records count only under HDR and Johne's records only under HRJ; one standing
        // in the other kind of section is passed over.
        return (kind == Recording && (type == QLatin1String("LRA") || type == QLatin1String("LRB"))) ||
               (kind == Johnes && (type == QLatin1String("ARJ") || type == QLatin1String("BRJ")));
    }
};

// A line number as the duplicate key writes it.
QString lineNumberKey(const QString& lineNo)
{
    // Numbers written differently meet in one key: "007" and "7" both give "7". Text that is not a
    // number is used as it stands.
    double n = 0;
    if (numberOf(lineNo, n)) return vb::Format(vb::Variant(n), QStringLiteral("###0"));
    return lineNo;
}

} // namespace

// Decides which parameters of a file ImportResultsData queues for the merge. Case and outer spaces
// do not matter; "TARGET" must be the whole name, while the other entries need only begin it, so
// "SCCLIMIT" passes and "TARGETS" does not.
bool CImportFile::ResultsParameterAllowed(const QString& strName)
{
    const QString name = strName.trimmed().toUpper();
    for (const char* prefix : {"SCC", "CM", "DCT", "DPC"})
        if (name.startsWith(QLatin1String(prefix))) return true;
    return name == QLatin1String("TARGET");
}

// Reads the whole file before an import: at least one HDR or HRJ line must be present, each known
// record must have its columns, and a laboratory file must also match its checksum. Along the way
// it loads the recordings or Johne's data the headers call for. strMessage stays empty when the
// one thing lacking is a header.
bool CImportFile::ValidResultsFile(bool& blnIsOZRI, QString& strMessage)
{
    blnIsOZRI = QFileInfo(m_strImportFile).fileName().toUpper() == QLatin1String("RESULTSOZRI.CSV");
    strMessage.clear();
    bool valid = false;
    QString last, secondLast;
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        const QStringList f = fieldsOf(line);
        const QString type = f.front().toUpper();
        if (type == QLatin1String("HDR")) {
            // Loaded at the first header of its kind; the flag keeps an already loaded set from
            // being loaded again.
            if (!m_blnRecordingsLoad) RecordingsLoad(true);
            valid = true;
        } else if (type == QLatin1String("HRJ")) {
            if (!m_blnJohnesLoad) JohnesLoad(true);
            valid = true;
        }
        // A record cut short is not guessed at: the file is refused naming the line.
        if (f.size() < fieldsNeeded(type)) {
            // Counts from 1 and includes blank lines, so the number agrees with what a text editor
            // shows.
            strMessage = QStringLiteral("Line ") + QString::number(i + 1) +
                         QStringLiteral(" has fewer fields than its record needs.");
            return false;
        }
        // Blank lines never get here, so after the loop these hold the last two lines with text:
        // the note and the seal in a laboratory file, even if empty lines follow.
        secondLast = last;
        last = f.front().toUpper();
    }
    // The file name alone is enough; the note is looked at when the name does not settle it.
    if (!blnIsOZRI) blnIsOZRI = secondLast == kOZRINote;
    // An ordinary file is decided here, and so is a laboratory file without a header; the checksum
    // is worked out only for a laboratory file that has one.
    if (!(blnIsOZRI && valid)) return valid;

    // Set ahead of the check so that both failing returns below carry it; a matching checksum
    // clears it again.
    strMessage = QStringLiteral("OZRI Results file has failed security checks.");
    QString body, seal;
    if (!CRCStuff::ReadOutsideSumFile(body, seal, m_strImportFile)) return false;
    if (CRCStuff::CalcCRC16(body) == CRCStuff::ReadChecksumWords(seal)) {
        strMessage.clear();
        return true;
    }
    return false;
}

// Goes through the lines twice. The first pass finds the lines to reject, because a repeated
// number also condemns its first line, which is known only once the second is met; the second pass
// creates animals and results from what is left. Both passes must follow the headers and build the
// duplicate keys in the same way. Three progress sections are used, from lngSectionIn to
// lngSectionIn + 2.
void CImportFile::ImportResultsData(long lngSectionIn, const QString& strBulkTankKey, bool blnIsOZRI)
{
    // Results of an earlier run are dropped before the test for a file name, so a call without a
    // file leaves empty lists, not old ones.
    m_dicRejectedLines = std::make_shared<vb::Dictionary>();
    m_vecJohnesRows.clear();
    m_vecResultsParameters.clear();
    m_lstSkippedParameters.clear();
    if (m_strImportFile.isEmpty()) return;
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    CAnimals& imported = *m_ImportedAnimals->Animals();
    CAnimals& existing = *m_ExistingAnimals->Animals();
    PublicFunctions& pf = *xavora::pf;

    struct Entered {
        QString lineNo;
        QString text;
        QString value;
        QString result;
        // True when the second pass must skip the lines with this key: a repeated line number, or
        // an ear tag the herd does not know.
        bool duplicate = false;
    };
    // Holds the first line met for a key. Known ear tags are not entered, so several results for
    // one known animal are all kept.
    QHash<QString, Entered> duplicates;
    auto reject = [this](const QString& key, const QString& text) {
        // The first text under a key stays; a later one with the same key is ignored.
        if (!m_dicRejectedLines->Exists(vb::Variant(key))) m_dicRejectedLines->Add(vb::Variant(key), vb::Variant(text));
    };
    // The duplicate key of an animal line; empty for one naming no animal.
    auto duplicateKey = [&](const QString& type, const QString& lineNo, const QString& earTag, const Section& s) {
        const QString tail = QLatin1Char('|') + type + s.dateText;
        if (!earTag.isEmpty()) {
            QString prefix;
            return QStringLiteral("E|") + pf.FormatEartag(earTag, false, false, prefix) + tail;
        }
        if (!lineNo.isEmpty()) return QStringLiteral("L|") + lineNumberKey(lineNo) + tail;
        return QString();
    };

    // First pass: the lines to reject.
    RaiseReadingFileUpdated(lngSectionIn, QStringLiteral("Checking Results Data"));
    Section s;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        const QStringList f = fieldsOf(line);
        const QString type = f.front().toUpper();
        if (s.follow(type, f)) continue;
        // Bulk tank lines, LRB and BRJ, carry no animal to check and go straight to the second
        // pass.
        if (!s.reads(type) || (type != QLatin1String("LRA") && type != QLatin1String("ARJ"))) continue;
        const bool johnes = type == QLatin1String("ARJ");
        // The line number is in column 1 of an ARJ line but column 2 of an LRA line, and only ARJ
        // has an ear tag.
        const QString lineNo = at(f, johnes ? 1 : 2);
        const QString earTag = johnes ? at(f, 2) : QString();
        double v = 0;
        const QString value = johnes && numberOf(at(f, 3), v) ? plain(float(v)) : QStringLiteral("0");
        const QString result = QString::number(johnes ? resultCode(at(f, 4)) : 0);
        const QString tail = QLatin1Char('|') + type + s.dateText;
        if (earTag.isEmpty() && lineNo.isEmpty()) {
            reject(QString::number(s.blank++) + QStringLiteral("|B|L|BLANK") + tail,
                   QStringLiteral("No Eartag or Line No. Set|") + line + QLatin1Char('|') + value + QLatin1Char('|') + result);
            continue;
        }
        const QString key = duplicateKey(type, lineNo, earTag, s);
        if (!earTag.isEmpty()) {
            if (!existing.GetMainID(earTag, QString()).isEmpty()) continue;
            reject(QString::number(s.unmatched++) + QStringLiteral("|N|E|") + lineNo + QLatin1Char(',') + earTag + tail,
                   QStringLiteral("Unable to match Eartag|") + earTag + QLatin1Char('|') + value + QLatin1Char('|') + result);
            // Entered as a duplicate from the start, which makes the second pass skip the line
            // without rejecting it again.
            duplicates.insert(key, Entered{lineNo, line, value, result, true});
            continue;
        }
        auto found = duplicates.find(key);
        if (found == duplicates.end()) {
            duplicates.insert(key, Entered{lineNo, line, value, result, false});
            continue;
        }
        // With number 7 on three lines, the second line rejects the first and itself as 1 and 2,
        // and the third adds only itself as 3; the flag keeps the first from being rejected twice.
        if (!found->duplicate) {
            // The first line of the repeated number goes too.
            reject(QString::number(s.duplicate++) + QStringLiteral("|D|L|") + found->lineNo + tail,
                   QStringLiteral("Duplicate|") + found->text + QLatin1Char('|') + found->value + QLatin1Char('|') +
                       found->result);
            found->duplicate = true;
        }
        reject(QString::number(s.duplicate++) + QStringLiteral("|D|L|") + lineNo + tail,
               QStringLiteral("Duplicate|") + line + QLatin1Char('|') + value + QLatin1Char('|') + result);
    }

    // Second pass: the animals and their results.
    RaiseReadingFileUpdated(lngSectionIn + 1, QStringLiteral("Reading Results Data"));
    // The second pass starts again at the top of the file, so the section left open by the first
    // must not apply to lines before the first header.
    s = Section();
    float threshold = 0;
    long running = 1;
    std::shared_ptr<CLivestock> tank;
    // Stays null when no key is given or the key is unknown; the LRB and BRJ lines are then
    // skipped.
    if (!strBulkTankKey.isEmpty() && m_BulkTank->Animals()->Exists(strBulkTankKey))
        tank = m_BulkTank->Animals()->Item(strBulkTankKey);
    const QString damSex = pf.GetDamSex(m_strEnterprise.left(1));
    QHash<QString, QString> parameters;
    QStringList parameterOrder;

    // Reads fat, protein, lactose and cell count from four columns beginning at first: 4 for a
    // cow, 1 for the bulk tank.
    auto recording = [&](CLivestock& animal, const QStringList& f, int first, bool yields) {
        const float fat = resultRounded(at(f, first), 3);
        const float protein = resultRounded(at(f, first + 1), 3);
        const float lactose = resultRounded(at(f, first + 2), 3);
        const std::int32_t cells = std::int32_t(resultRounded(at(f, first + 3), 0));
        // -1 stands for no yield given. As soon as one yield above zero is found the others become
        // 0, so the three are either all -1 or none of them is.
        float y[3] = {-1, -1, -1};
        double n = 0;
        if (yields) {
            if (numberOf(at(f, 8), n) && n > 0) {
                y[0] = resultRounded(at(f, 8), 3);
                y[1] = y[2] = 0;
            }
            // The second and third yields are read from a laboratory file only. With column 8
            // empty, 12.5 in column 9 and column 10 empty, the yields become 0, 12.5 and 0.
            if (blnIsOZRI)
                for (int k = 1; k <= 2; ++k)
                    if (numberOf(at(f, 8 + k), n) && n > 0) {
                        y[k] = resultRounded(at(f, 8 + k), 3);
                        for (float& other : y)
                            if (other == -1) other = 0;
                    }
        }
        // Create takes lactose before protein, while the file gives protein first; keep the two
        // orders apart.
        animal.MilkRecordings()->Recordings()->Create(s.date, y[0], y[1], y[2], fat, lactose, protein, cells);
    };
    // Each result keeps the place of its row among the result rows, where
    // the animal it went to is written once its ear tag is settled.
    int fileLine = 0;
    auto johnesResult = [&](CLivestock& animal, const QStringList& f, int valueAt, bool bulkTank) {
        double v = 0;
        const float value = numberOf(at(f, valueAt), v) ? float(v) : 0.0f;
        const std::int16_t code = resultCode(at(f, valueAt + 1));
        const auto test = animal.JohnesResults()->JohnesTests()->Create(s.date, value, code, threshold);
        JohnesResultRow row;
        row.fileLine = fileLine;
        row.lineNo = bulkTank ? QString() : at(f, 1);
        row.earTag = bulkTank ? QString() : at(f, 2);
        row.testDate = s.date;
        row.value = value;
        row.result = code;
        row.bulkTank = bulkTank;
        // The size before push_back is the index the row is about to get. CreateJohnesResults uses
        // it to find the row again, so rows must not be removed or reordered in between.
        test->ResultsRSBookmark = vb::Variant(std::int32_t(m_vecJohnesRows.size()));
        m_vecJohnesRows.push_back(row);
    };

    // The laboratory file's last line is its seal, never a record.
    int sealLine = -1;
    // Searches back past trailing blank lines. In other files sealLine stays -1, which matches no
    // line.
    if (blnIsOZRI)
        for (int i = int(lines.size()) - 1; i >= 0 && sealLine < 0; --i)
            if (!lines[i].trimmed().isEmpty()) sealLine = i;
    for (int i = 0; i < int(lines.size()); ++i) {
        fileLine = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || i == sealLine) continue;
        const QStringList f = fieldsOf(line);
        const QString type = f.front().toUpper();
        if (s.follow(type, f)) {
            if (s.kind == Section::Johnes) {
                double t = 0;
                // The threshold is the optional sixth column. A header without a number there
                // leaves the value of the earlier Johne's section in force.
                if (f.size() > 5 && numberOf(f[5], t)) threshold = float(t);
                if (s.date > m_dtmLastJohnesDate) m_dtmLastJohnesDate = s.date;
            }
            continue;
        }
        if (fieldsNeeded(type) == 0) {
            // A parameter line of the laboratory's file: one "=" with text on each side.
            if (blnIsOZRI && line.count(QLatin1Char('=')) == 1) {
                const QString name = line.section(QLatin1Char('='), 0, 0).trimmed();
                const QString value = line.section(QLatin1Char('='), 1).trimmed();
                if (!name.isEmpty() && !value.isEmpty()) {
                    // A repeated name keeps its first place in the order but takes the last value:
                    // "SCC1 = 200" followed by "SCC1 = 250" gives one entry, 250.
                    if (!parameters.contains(name)) parameterOrder << name;
                    parameters.insert(name, value);
                }
            }
            continue;
        }
        if (!s.reads(type)) continue;
        if (type == QLatin1String("LRB") || type == QLatin1String("BRJ")) {
            if (!tank) continue;
            if (type == QLatin1String("LRB")) recording(*tank, f, 1, false);
            else johnesResult(*tank, f, 3, true);
            continue;
        }
        const bool johnes = type == QLatin1String("ARJ");
        const QString lineNo = at(f, johnes ? 1 : 2);
        const QString earTag = johnes ? at(f, 2) : QString();
        if (earTag.isEmpty() && lineNo.isEmpty()) continue;
        // Needs the same section state as in the first pass, since the key contains the section's
        // date. A line with a known ear tag finds no entry and goes on.
        const auto entered = duplicates.constFind(duplicateKey(type, lineNo, earTag, s));
        if (entered != duplicates.cend() && entered->duplicate) continue;

        std::shared_ptr<CLivestock> animal;
        if (!earTag.isEmpty()) {
            QString key = CreateImportAnimalKey(QString(), QString(), earTag, QString(), QString());
            const QString found = existing.GetMainID(earTag, QString());
            if (found.isEmpty() || !existing.Exists(found)) continue;
            // A second result for the same ear tag goes to the animal already imported, so its
            // tests gather on one clone.
            if (imported.Exists(key)) {
                animal = imported.Item(key);
            } else {
                animal = CloneAnimal(existing.Item(found));
                imported.Add(animal, key, vb::Variant(), vb::Variant(), found);
            }
        } else {
            QString key = lineNo + QStringLiteral("ID#") + vb::Format(vb::Variant(std::int32_t(running++)), QStringLiteral("#000000"));
            QString tag;
            animal = imported.Create(tag, QString(), key);
            animal->LSIDType = m_strEnterprise;
            animal->Sex = damSex;
        }
        animal->MgtCode = lineNo;
        // Passing through a number drops leading zeros, so line "007" gives MROID "7" while
        // MgtCode keeps "007".
        if (pf.NumericMgtCode(lineNo)) animal->MROID = QString::number(lineNo.toLong());
        if (johnes) johnesResult(*animal, f, 3, false);
        else recording(*animal, f, 4, true);
    }

    // Parameters are written with the merge, inside its transaction; only
    // the udder-health settings and the target may be set by a file.
    RaiseReadingFileUpdated(lngSectionIn + 2, QStringLiteral("Processing Parameters"));
    long skipped = 0;
    for (const QString& name : parameterOrder) {
        const QString value = parameters.value(name);
        if (ResultsParameterAllowed(name)) {
            m_vecResultsParameters.emplace_back(name, value);
            continue;
        }
        // A refused parameter is recorded twice: in the skipped list as "name = value" and among
        // the rejected lines under a "P" key.
        m_lstSkippedParameters.push_back(name + QStringLiteral(" = ") + value);
        reject(QString::number(++skipped) + QStringLiteral("|P|") + name,
               QStringLiteral("Parameter not accepted|") + name + QLatin1Char('|') + value + QLatin1Char('|'));
    }
}

// Writes the Johne's tests of the imported animals and then of the bulk tank into JohnesAn, one
// row per animal and date where the table already had rows to look through. It must run after the
// merge has given the animals their LSIDNo, and before m_vecJohnesRows is cleared by another
// import.
void CImportFile::CreateJohnesResults(long lngTotal)
{
    jet::Database& db = *xavora::g->DBDll;
    bool hadRows = false;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 JAID FROM JohnesAn"), jet::dbOpenSnapshot);
        // Asked once, before anything is written: when the table starts empty the lookup for each
        // test is left out and all tests are added as new rows.
        hadRows = !rs->EOF_();
        rs->Close();
    }
    if (m_ShowProgress) m_ShowProgress->StartProgressDetail(QStringLiteral("Creating Johnes Results"), 0, lngTotal);
    else if (JohnesStarted) JohnesStarted(lngTotal);
    m_lngTotalJohnesImported = 0;

    // Opened just for AddNew and shared by all new rows, so it stays open until both loops have
    // finished.
    auto rsNew = db.OpenRecordset(QStringLiteral("SELECT * FROM JohnesAn WHERE JAID = -1"), jet::dbOpenDynaset);
    auto writeAnimal = [&](const CLivestock& animal) {
        // An animal without a positive LSIDNo has no record to attach results to, so its tests are
        // not written or counted.
        if (animal.LSIDNo <= 0 || !animal.JohnesResults()) return;
        // The animal's ear tag as the data set now holds it, settled by the
        // matching and the merge, goes into the result rows it came from.
        QString settledTag;
        if (animal.JohnesResults()->JohnesTests()->count() > 0)
            settledTag = vb::NzStr(xavora::pf->GetLSField(animal.LSIDNo, QStringLiteral("LSEarTag")));
        for (const auto& t : animal.JohnesResults()->JohnesTests()->NewEnum()) {
            const vb::Variant& mark = t->ResultsRSBookmark;
            // A test that did not come from a result line has no mark, and there is then no row to
            // complete.
            if (!mark.IsEmpty() && !mark.IsNull()) {
                const long index = mark.ToLong();
                if (index >= 0 && index < long(m_vecJohnesRows.size())) {
                    m_vecJohnesRows[std::size_t(index)].lsid = animal.LSIDNo;
                    m_vecJohnesRows[std::size_t(index)].revisedEarTag = settledTag;
                }
            }
            jet::RecordsetPtr rs;
            if (hadRows) {
                rs = db.OpenRecordset(QStringLiteral("SELECT * FROM JohnesAn WHERE JALSID = %1 AND JADate = #%2# ORDER BY JAID")
                                          .arg(animal.LSIDNo)
                                          .arg(xavora::pf->DateToUSstr(t->TestDate)),
                                      jet::dbOpenDynaset);
                // No row for this animal and date: the null pointer sends the test on to AddNew
                // below. Otherwise the row with the lowest JAID is edited.
                if (rs->EOF_()) {
                    rs->Close();
                    rs.reset();
                }
            }
            if (rs) {
                rs->Edit();
            } else {
                rs = rsNew;
                rs->AddNew();
                // Animal and date are set on new rows only; an edited row was found by these two
                // and keeps them.
                rs->Fields(QStringLiteral("JALSID")).SetValue(vb::Variant(animal.LSIDNo));
                rs->Fields(QStringLiteral("JADate")).SetValue(vb::Variant(vb::DateOnly(t->TestDate)));
            }
            rs->Fields(QStringLiteral("JAValue")).SetValue(vb::Variant(t->Value));
            rs->Fields(QStringLiteral("JAResult")).SetValue(vb::Variant(std::int32_t(t->Result)));
            rs->Fields(QStringLiteral("JAThresholdP")).SetValue(vb::Variant(t->Threshold));
            rs->Update();
            // Closing rsNew here would make the next AddNew fail; only a recordset opened for this
            // test is closed.
            if (rs != rsNew) rs->Close();

            ++m_lngTotalJohnesImported;
            if (m_ShowProgress) {
                m_ShowProgress->UpdateProgressDetail(m_lngTotalJohnesImported, QString());
                // Lets the window repaint and take input during the long loop.
                QCoreApplication::processEvents();
            } else if (JohnesUpdated) {
                JohnesUpdated(m_lngTotalJohnesImported, ProgressPercent(m_lngTotalJohnesImported, lngTotal));
            }
        }
    };
    for (const auto& animal : m_ImportedAnimals->Animals()->NewEnum()) writeAnimal(*animal);
    for (const auto& animal : m_BulkTank->Animals()->NewEnum()) writeAnimal(*animal);
    rsNew->Close();
    // Reports the end as 100 percent even when fewer tests were written than lngTotal announced.
    if (!m_ShowProgress && JohnesUpdated) JohnesUpdated(m_lngTotalJohnesImported, 100.0f);
}
