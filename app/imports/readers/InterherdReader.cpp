// Reader of the outside herd-health database: the herd choice, then the
// herd, its places, groups, animals with their breeds, sires and parents,
// event definitions and events, calvings from parities, exits and milk
// yields, read into the import object's holders.  The outside file is only
// ever read, through a temporary copy of its tables.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/imports/readers/InterherdSource.h"

#include "app/Globals.h"
#include "app/ui/CShowProgress.h"
#include "app/ui/modResize.h"
#include "app/ui/TickListDialog.h"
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
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace {

QString text(const jet::RecordsetPtr& rs, const QString& col) { return vb::NzStr((*rs)(col)); }

// Zero stands both for a real 0 and for a value that is not numeric. Where the difference matters,
// as for ids, idOf is used instead.
double number(const jet::RecordsetPtr& rs, const QString& col)
{
    const vb::Variant v = (*rs)(col);
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

const QString kInterherdSource = QStringLiteral("ImportInterherdData");

// A whole-number column (its whole part); raises 6 (Overflow) for a value
// past a whole number.
std::int32_t wholeNumber(const jet::RecordsetPtr& rs, const QString& col)
{
    return importnumber::WholeOrOverflow<std::int32_t>(number(rs, col), kInterherdSource);
}

// A figure kept as a single-precision number; raises 6 (Overflow) past it.
float singleNumber(double v) { return importnumber::SingleOrOverflow(v, kInterherdSource); }

// A date column; a missing value reads as the zero date.
vb::Date dateOf(const jet::RecordsetPtr& rs, const QString& col)
{
    const vb::Variant v = (*rs)(col);
    if (v.IsNull() || v.IsEmpty()) return vb::Date();
    // A number is converted as a date serial. Text that is neither a date nor a number gives the
    // zero date too, so callers test isZeroDate to learn that no date was given.
    return vb::IsDate(v) || vb::IsNumeric(v) ? vb::CDate(v) : vb::Date();
}

// Whether a date column holds a date at all (the zero date included).
bool holdsDate(const jet::RecordsetPtr& rs, const QString& col)
{
    // There is no test for plain numbers here, unlike in dateOf, so the two functions can differ
    // on the same column.
    const vb::Variant v = (*rs)(col);
    return !v.IsNull() && !v.IsEmpty() && (v.Type() == vb::VarType::Date || vb::IsDate(v));
}

// The serial is a floating-point day count, so it is compared with a tiny tolerance instead of
// exactly.
bool isZeroDate(vb::Date d) { return std::fabs(d.serial) < 1e-9; }

// A whole-number id column; false when it is not numeric.
bool idOf(const jet::RecordsetPtr& rs, const QString& col, long& id)
{
    // On a false return id is left as it was. Callers that ignore the result therefore set it to 0
    // beforehand.
    const vb::Variant v = (*rs)(col);
    if (v.IsNull() || !vb::IsNumeric(v)) return false;
    id = vb::CLng(v);
    return true;
}

bool isNumericText(const QString& s) { return vb::IsNumeric(vb::Variant(s)); }

// The reader's record of one outside animal, sire or dam placeholder.
struct AnimalRow {
    QString Key;
    QString EarTag;
    QString LineNo;
    QString Name;
    QString HerdBook;
    QString EID;
    vb::Date BirthDate;
    // The code stays "0" when deriveBreed finds no breed, and it is also what a dam placeholder
    // carries.
    QString BreedCode = QStringLiteral("0");
    float PIN = 0;
    QString SexCode;
    QString AINumber;
    // Used later only when it is above 0 and BreedCode is not itself a number.
    long BreedNMR = 0;
};

// An exit found on an animal's row, held back until an event in step 10 claims it or step 12 turns
// it into a sale.
struct Exit {
    vb::Date date;
    vb::Currency value;
    QString destination;
};

// Rows of a joined breed query, grouped by the animal or sire id, in the
// order the query returned them.
struct BreedLine {
    long breed = 0;
    QString name;
    double percent = 0;
    QString sireMark;
    QString notifyCode;
    long nmr = 0;
    long gestation = 0;
};
using BreedLines = QHash<long, std::vector<BreedLine>>;

// Serves the animal and the sire query alike, so both must return the id under the column name ID
// and the breed columns under the names read below. Rows whose ID is not numeric are left out.
BreedLines readBreedLines(jet::Database& db, const QString& sql)
{
    BreedLines lines;
    auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        long id = 0;
        if (idOf(rs, QStringLiteral("ID"), id)) {
            BreedLine l;
            l.breed = wholeNumber(rs, QStringLiteral("Breed"));
            l.name = text(rs, QStringLiteral("Name"));
            l.percent = number(rs, QStringLiteral("Breed%"));
            l.sireMark = text(rs, QStringLiteral("Sire"));
            l.notifyCode = text(rs, QStringLiteral("NotifyCode"));
            l.nmr = wholeNumber(rs, QStringLiteral("NMRn"));
            l.gestation = wholeNumber(rs, QStringLiteral("Gestation"));
            lines[id].push_back(l);
        }
        rs->MoveNext();
    }
    rs->Close();
    return lines;
}

// The sire mark of a breed line: a non-zero number, a text beginning with
// "Y", or "TRUE".
QString sireMarkFlag(const QString& mark)
{
    // The numeric test comes first: "-1" gives "Y" and "0" gives an empty text. Other text is then
    // judged by its letters, so "yes" gives "Y" as well.
    const QString m = mark.trimmed().toUpper();
    bool yes = false;
    if (isNumericText(m)) yes = vb::Val(m) != 0;
    else yes = m.startsWith(QLatin1Char('Y')) || m == QLatin1String("TRUE");
    return yes ? QStringLiteral("Y") : QString();
}

// The breed code and milk-recording number of one animal or sire.
void deriveBreed(const BreedLines& lines, long id, const vb::DictionaryPtr& dicBreeds, AnimalRow& row)
{
    PublicFunctions& pf = *xavora::pf;
    QString breed, name, notify;
    double percent = 0;
    std::int32_t nmr = 0, gest = 0;
    // The breed is worked out by a series of calls: this opening one, one for each breed line, and
    // a closing one whose results are used below. The line calls write to locals that are thrown
    // away, so their effect lives in the shared pf object. The order must stay as it is, and no
    // other animal may be started in between.
    pf.ProcessAnimalBreed(0, breed, name, percent, QString(), notify, nmr, gest, false, true);
    const auto it = lines.find(id);
    if (it != lines.end()) {
        for (const BreedLine& l : *it) {
            // Copies are handed over, so the stored breed line keeps its values whatever the call
            // does with its arguments.
            QString b = QString::number(l.breed), n = l.name, nc = l.notifyCode;
            double p = l.percent;
            std::int32_t nm = static_cast<std::int32_t>(l.nmr), g = static_cast<std::int32_t>(l.gestation);
            pf.ProcessAnimalBreed(static_cast<std::int32_t>(id), b, n, p, sireMarkFlag(l.sireMark), nc, nm, g);
        }
    }
    pf.ProcessAnimalBreed(static_cast<std::int32_t>(id), breed, name, percent, QString(), notify, nmr, gest, true);
    // Without a breed, a breed dictionary or a resulting code, the row keeps its default code "0"
    // and its milk-recording number of 0.
    if (breed.isEmpty() || !dicBreeds) return;
    const QString code = pf.CalculateBreedCode(*dicBreeds, notify, name, nmr, percent);
    if (code.isEmpty()) return;
    row.BreedCode = code;
    row.BreedNMR = nmr;
}

vb::Date jan1985() { return vb::DateSerial(1985, 1, 1); }

// Sex 1 depends on parity: 0 gives "H" and 2 gives "C". Sex 4 gives "S" once a castration date is
// held and "B" until then. An unknown number falls back to "C".
QString sexCodeOf(long sex, long parity, vb::Date castrated)
{
    switch (sex) {
    case 1: return parity == 0 ? QStringLiteral("H") : QStringLiteral("C");
    case 2: return QStringLiteral("C");
    case 3: return QStringLiteral("B");
    case 4: return isZeroDate(castrated) ? QStringLiteral("B") : QStringLiteral("S");
    default: return QStringLiteral("C");
    }
}

// The "Herd IN (...)" list from the chosen herd ids.
QString idList(const std::vector<long>& ids)
{
    // The parts are whole numbers, so the text put into a query holds nothing but numbers and
    // commas. An empty list would give "IN ()", which is why callers check that there are ids
    // first.
    QStringList parts;
    for (long id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// A row of the outside Sires table, kept for the bull match.
struct SireRecord {
    long id = 0;
    QString longName, name, ref, aiNumber, herdBook;
    double pin = 0;
};

QString upperTrim(const QString& s)
{
    QString t = s;
    // Null characters go first because trimmed() does not count them as white space. Left in, they
    // would keep two otherwise equal names from matching.
    t.remove(QChar(0));
    return t.trimmed().toUpper();
}

// The first outside sire record whose long name, name or (for the tag)
// reference matches, compared in memory so that any character matches as
// itself.
const SireRecord* matchBull(const std::vector<SireRecord>& sires, const QString& name, const QString& ref,
                            const QString& tag)
{
    // The wanted text must already be trimmed and in upper case, as only the record's side is
    // converted here. The pointer returned points into the caller's vector and holds only while
    // that vector is unchanged.
    auto find = [&](auto field, const QString& wanted) -> const SireRecord* {
        for (const SireRecord& s : sires)
            if (upperTrim(field(s)) == wanted) return &s;
        return nullptr;
    };
    auto byLong = [](const SireRecord& s) { return s.longName; };
    auto byName = [](const SireRecord& s) { return s.name; };
    auto byRef = [](const SireRecord& s) { return s.ref; };
    // The name is tried first, then the reference, then the tag, and for each the long names of
    // the sires go before the short ones. A match on the animal's name therefore beats a match on
    // its tag.
    const QString candidates[3] = {upperTrim(name), upperTrim(ref), upperTrim(tag)};
    for (int i = 0; i < 3; ++i) {
        const QString c = candidates[i];
        // An empty text is passed over, as it would match the first sire record that has no name.
        if (c.isEmpty()) continue;
        if (const SireRecord* s = find(byLong, c)) return s;
        if (const SireRecord* s = find(byName, c)) return s;
        // Only the tag is also compared with the sires' references.
        if (i != 2) continue;
        QString noSpaces = c;
        noSpaces.remove(QLatin1Char(' '));
        QString slashesAsSpaces = noSpaces;
        slashesAsSpaces.replace(QLatin1Char('\\'), QLatin1Char(' ')).replace(QLatin1Char('/'), QLatin1Char(' '));
        QString stripped = noSpaces;
        stripped.remove(QLatin1Char('\\')).remove(QLatin1Char('/'));
        // Spaces and slashes in a tag may be written differently in the reference. For "UK 12/345"
        // the forms tried are "UK 12/345", "UK12/345", "UK12 345" and "UK12345", in that order.
        for (const QString& form : {c, noSpaces, slashesAsSpaces, stripped})
            if (const SireRecord* s = find(byRef, form.trimmed())) return s;
    }
    return nullptr;
}

} // namespace

// Returns true when the import may go on, with strHerd set to "0" for no herd filter or to a
// comma-separated list of herd ids. ImportInterherdData reads the same two forms. False means
// there is nothing to import, because the file was refused, holds no herds or no herd was chosen.
bool CImportFile::ChooseInterherdHerd(QString& strHerd)
{
    strHerd = QStringLiteral("0");
    // A database without the herds and their animals, or whose tables are
    // not as the import reads them, is no herd-health database: told so, and
    // nothing is imported.
    const auto refuse = [this] {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The selected file holds no herd-health data.") +
                                          QStringLiteral("\r\n") +
                                          QStringLiteral("Please select another file and try again."),
                                      forms::vbInformation, xavora::g->g_strProgName, m_owner);
        // Set here and not on the other false returns, so a refused file can be told from a choice
        // that was cancelled.
        m_blnReaderRefusedFile = true;
        return false;
    };
    std::unique_ptr<interherd::Copy> copy;
    try {
        // Only the exception for a file that is not herd data becomes a refusal. Other errors go
        // on to the caller.
        copy = interherd::OpenDatabase(m_strImportFile);
    } catch (const interherd::NotHerdData&) {
        return refuse();
    }
    jet::Database& db = *copy->Database();
    const QStringList tables = db.TableNames();
    if (!tables.contains(QStringLiteral("Herds"), Qt::CaseInsensitive) ||
        !tables.contains(QStringLiteral("Animals"), Qt::CaseInsensitive))
        return refuse();

    auto herds = db.OpenRecordset(QStringLiteral("Herds"), jet::dbOpenSnapshot);
    long herdRows = 0;
    // Counting stops at two, as all that matters is whether there are no herds, one herd or more.
    while (!herds->EOF_() && herdRows < 2) {
        ++herdRows;
        herds->MoveNext();
    }
    herds->Close();
    if (herdRows == 0) return false;
    if (herdRows == 1) return true;

    // With several herds on file, what counts is how many of them own animals. If fewer than two
    // do, there is nothing to choose and strHerd stays "0".
    std::vector<long> distinct;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT Herd FROM Animals"), jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        long id = 0;
        if (idOf(rs, QStringLiteral("Herd"), id)) distinct.push_back(id);
        rs->MoveNext();
    }
    rs->Close();
    if (distinct.size() < 2) return true;

    // One row per herd: id, reference and the count of animals still present.
    struct HerdRow {
        long id;
        QString ref;
        long count = 0;
    };
    std::vector<HerdRow> rows;
    rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Herds WHERE ID IN (") + idList(distinct)
                              + QStringLiteral(") ORDER BY ID"),
                          jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        long id = 0;
        idOf(rs, QStringLiteral("ID"), id);
        rows.push_back({id, text(rs, QStringLiteral("Ref"))});
        rs->MoveNext();
    }
    rs->Close();
    if (rows.empty()) return false;

    // An animal counts as still present when its Exit is the zero date. The sum adds 1 for each
    // such animal in the herd.
    rs = db.OpenRecordset(QStringLiteral("SELECT Sum(iif(Exit = cdate(0),1,0)) AS AnimalCount, Herd FROM Animals "
                                         "GROUP BY Herd ORDER BY Herd"),
                          jet::dbOpenSnapshot);
    // Both lists are ordered by herd id, so one walk through them side by side pairs them up. With
    // rows for herds 1 and 3 and counts for 1, 2 and 3, the count of herd 2 finds no row and is
    // passed over, and 3 still meets its own. Changing either ORDER BY would break the pairing.
    std::size_t at = 0;
    while (!rs->EOF_() && at < rows.size()) {
        long herd = 0;
        idOf(rs, QStringLiteral("Herd"), herd);
        while (at < rows.size() && rows[at].id < herd) ++at;
        if (at < rows.size() && rows[at].id == herd) rows[at].count = wholeNumber(rs, QStringLiteral("AnimalCount"));
        rs->MoveNext();
    }
    rs->Close();

    vb::VariantArray table;
    for (const HerdRow& r : rows)
        table.push_back(vb::Variant(vb::VariantArray{vb::Variant(static_cast<int>(r.id)), vb::Variant(r.ref),
                                                     vb::Variant(static_cast<int>(r.count))}));
    const QString choice = frmGridChoiceShow({QStringLiteral("IHHS"), vb::Variant(table), m_owner});
    // An empty answer means that no herd was picked and ends the import.
    if (choice.isEmpty()) return false;
    // Only whole herd numbers go on: the choice is rebuilt from them.
    QStringList ids;
    // Pieces that are not whole numbers are dropped, so "3, x,7" becomes "3,7". If nothing is
    // left, the import does not go on.
    for (const QString& piece : choice.split(QLatin1Char(','))) {
        bool ok = false;
        const long id = piece.trimmed().toLong(&ok);
        if (ok) ids << QString::number(id);
    }
    if (ids.isEmpty()) return false;
    strHerd = ids.join(QLatin1Char(','));
    return true;
}

// The steps build on each other: the animals must be in the holder before parents, events,
// calvings and yields look them up, and the stock items must be loaded before events use them. A
// recordings-only load still matches animals and reads parities and yields, but skips the blocks
// guarded by recordingsOnly. lngSectionIn is the progress number of the first step, and the steps
// after it count on to lngSectionIn + 12.
void CImportFile::ImportInterherdData(const vb::DictionaryPtr& dicBreeds, bool blnOZRILoad,
                                      const QString& strHerdSelection, const QString& strReferenceDate,
                                      long lngSectionIn)
{
    PublicFunctions& pf = *xavora::pf;
    const vb::Date today = xavora::g->g_dtmToday;
    const bool recordingsOnly = m_blnRecordingsLoad;
    // A recordings-only load takes precedence, so the narrower rules of the udder-health scheme
    // are then switched off.
    const bool ozri = blnOZRILoad && !recordingsOnly;
    const QString letter = m_strEnterprise.left(1);
    CAnimals& imported = *m_ImportedAnimals->Animals();
    CAnimals& existing = *m_ExistingAnimals->Animals();
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    const QString zeroKeyPart = QStringLiteral("1");
    // The key under which an animal is stored and later looked up. Animals, events, parities,
    // exits and yields must go through this one function, or the lookups would miss.
    auto keyOf = [&](long id) { return CreateImportAnimalKey(QString::number(id), zeroKeyPart, {}, {}, {}); };

    bool started = false;
    auto report = [&](long s) {
        // The first report opens the progress display when there is one, and later reports
        // announce the step number.
        if (m_ShowProgress && !started) m_ShowProgress->StartProgressDetail(QStringLiteral("Reading Interherd Data"), 0, m_lngProgressTotal);
        else RaiseReadingFileUpdated(s, QString());
        started = true;
    };

    // Step 1: herd choice, cut-off date, the database.
    report(lngSectionIn);
    std::vector<long> chosen;
    // The text "0" leaves the list empty, which the code below reads as no filter on herds.
    if (strHerdSelection != QLatin1String("0")) {
        for (const QString& piece : strHerdSelection.split(QLatin1Char(','))) {
            bool ok = false;
            const long id = piece.trimmed().toLong(&ok);
            // A piece that is not a whole number stops the import with a type mismatch, whereas
            // ChooseInterherdHerd drops such pieces.
            if (!ok) throw vb::Error(13, QStringLiteral("ImportInterherdData"), QStringLiteral("Type mismatch"));
            if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
        }
    }
    const bool herdsChosen = !chosen.empty();
    vb::Date cutOff;
    {
        vb::Date ref;
        // The limit lies one year before the reference date, or one year before today when the
        // text given is not a date.
        const vb::Date base = vb::TryParseDate(strReferenceDate, ref) ? ref : today;
        cutOff = vb::DateAdd(QStringLiteral("yyyy"), -1, base);
    }
    const vb::Date fourYearsAgo = vb::DateAdd(QStringLiteral("yyyy"), -4, today);
    const auto copy = interherd::OpenDatabase(m_strImportFile);
    m_strCutTexts = copy->CutTexts();
    // db is reached through copy, so copy is kept until the method ends.
    jet::Database& db = *copy->Database();
    auto open = [&](const QString& source) { return db.OpenRecordset(source, jet::dbOpenSnapshot); };

    QHash<long, QString> dicOrigDest;
    QHash<QString, QString> dicGroups;
    // Ordered by animal id, so step 12 writes the remaining exits in that order.
    std::map<long, Exit> dicExits;

    // Step 2: herd details and places.
    if (!recordingsOnly) {
        QString sql = QStringLiteral("SELECT * FROM Herds ");
        if (herdsChosen) sql += QStringLiteral(" WHERE ID IN (") + idList(chosen) + QStringLiteral(")");
        auto rs = open(sql);
        // Only the first row returned fills the herd details, even when several herds were chosen.
        if (!rs->EOF_()) {
            CHerdDetails& h = *m_HerdDetails;
            h.SetContactName(text(rs, QStringLiteral("Contact")));
            h.SetHerdName1(text(rs, QStringLiteral("Owner")));
            // The first two lines of the postal text are not used as address lines. The address
            // takes the third to the seventh, and missing lines give empty fields. A text of five
            // lines fills the two address lines and the town, and leaves county and post code
            // empty.
            const QStringList lines = text(rs, QStringLiteral("Postal")).split(QStringLiteral("\r\n"));
            auto line = [&](int i) { return i < lines.size() ? lines[i] : QString(); };
            h.SetHerdAddress1(line(2));
            h.SetHerdAddress2(line(3));
            h.SetHerdAddressTown(line(4));
            h.SetHerdAddressCounty(line(5));
            h.SetHerdAddressPostCode(line(6));
            h.SetContactTelephoneNo(text(rs, QStringLiteral("PHONE")));
            h.SetHerdPrefix(text(rs, QStringLiteral("TagPref")));
        }
        rs->Close();
        rs = open(QStringLiteral("OrigDest"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            long id = 0;
            if (!idOf(rs, QStringLiteral("id"), id)) continue;
            const QString owner = text(rs, QStringLiteral("Owner")).trimmed();
            const QString ref = text(rs, QStringLiteral("Ref")).trimmed();
            const QString code = text(rs, QStringLiteral("Code")).trimmed();
            // The owner names the place, failing that its reference, and then its code. A place
            // with none of the three is not kept, so movements that point to it get an empty name.
            const QString name = !owner.isEmpty() ? owner : !ref.isEmpty() ? ref : code;
            if (name.isEmpty()) continue;
            dicOrigDest.insert(id, name.left(35));
        }
        rs->Close();
    }
    report(lngSectionIn + 1);

    // Step 3: groups.
    if (!recordingsOnly) {
        QString sql = QStringLiteral("SELECT * FROM Groups");
        if (herdsChosen) sql += QStringLiteral(" WHERE Herd IN (") + idList(chosen) + QStringLiteral(")");
        auto rs = open(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString id = text(rs, QStringLiteral("id"));
            // The first row wins when an id comes twice. insert() on its own would replace it with
            // the later one.
            if (!dicGroups.contains(id)) dicGroups.insert(id, text(rs, QStringLiteral("Group")).trimmed());
        }
        rs->Close();
    }
    report(lngSectionIn + 2);

    // Step 4: animal rows of every animal, then the animals to import.
    const BreedLines animalBreeds = readBreedLines(
        db, QStringLiteral("SELECT BreedsAnim.*, Breeds.Name, Breeds.Gestation, iif(IsNull(Breeds.NotifyCode), '', "
                           "Breeds.NotifyCode) AS NotifyCode, Breeds.NMRn FROM BreedsAnim LEFT JOIN Breeds ON "
                           "BreedsAnim.Breed = Breeds.ID"));
    // The sires are held in memory before the animals are read, because each bull is compared with
    // the whole list in matchBull.
    std::vector<SireRecord> sireRecords;
    {
        auto rs = open(QStringLiteral("Sires"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            SireRecord s;
            if (!idOf(rs, QStringLiteral("id"), s.id)) continue;
            s.longName = text(rs, QStringLiteral("LongName"));
            s.name = text(rs, QStringLiteral("Name"));
            s.ref = text(rs, QStringLiteral("Ref"));
            s.aiNumber = text(rs, QStringLiteral("AINumber"));
            s.herdBook = text(rs, QStringLiteral("HerdBook"));
            s.pin = number(rs, QStringLiteral("PIN"));
            sireRecords.push_back(s);
        }
        rs->Close();
    }
    // Holds the animals of herds that were not chosen and discontinued animals too, so that a dam
    // or embryo donor outside the import can still be described.
    QHash<long, AnimalRow> dicAnimalRows;
    QHash<QString, AnimalRow> dicDamRows;   // dam placeholders, by tag
    // Filled in two stages: bulls from the animals table claim their sire record in step 4, and
    // step 5 adds the sires that are left.
    std::map<long, AnimalRow> dicSireRows;
    {
        auto rs = open(QStringLiteral("Animals"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            long id = 0;
            if (!idOf(rs, QStringLiteral("ID"), id)) continue;
            AnimalRow r;
            r.Key = keyOf(id);
            // The tag is brought into one form here, without apostrophes, in upper case and at
            // most 19 characters long. It is this form that is compared with the existing animals
            // below.
            r.EarTag = text(rs, QStringLiteral("ATag")).trimmed().remove(QLatin1Char('\'')).toUpper().left(19);
            // Keeps the last six characters, so "1000234" becomes "000234".
            r.LineNo = text(rs, QStringLiteral("Number")).right(6).trimmed();
            const QString ref = text(rs, QStringLiteral("Ref")).trimmed();
            // The reference is preferred as the name, and the Name column serves when the
            // reference is empty.
            r.Name = (ref.isEmpty() ? text(rs, QStringLiteral("Name")).trimmed() : ref).left(40);
            // A name that only repeats the line number is dropped, and so is the name of an animal
            // whose line number is "0".
            if (r.Name == r.LineNo || r.LineNo == QLatin1String("0")) r.Name.clear();
            r.HerdBook = text(rs, QStringLiteral("AHbn"));
            r.EID = text(rs, QStringLiteral("AeID"));
            r.BirthDate = dateOf(rs, QStringLiteral("Birth"));
            if (isZeroDate(r.BirthDate)) {
                const vb::Date firstReg = dateOf(rs, QStringLiteral("FirstReg"));
                // A missing birth date is filled from the first registration, provided that is
                // before 1985 and is not 1 January 1980. A registration in 1983 is taken as it
                // stands, while one in 1990 gives 1 January 1985.
                r.BirthDate = (!isZeroDate(firstReg) && firstReg != vb::DateSerial(1980, 1, 1) && firstReg < jan1985())
                                  ? firstReg
                                  : jan1985();
                const vb::Date exitDate = dateOf(rs, QStringLiteral("Exit"));
                // Keeps the filled-in birth date from falling after the exit: an animal that left
                // in 1984 is given its exit date as birth date.
                if (!isZeroDate(exitDate) && exitDate < r.BirthDate) r.BirthDate = exitDate;
            }
            deriveBreed(animalBreeds, id, dicBreeds, r);
            const double pin = number(rs, QStringLiteral("PIN"));
            // -9999 is read as no figure and stored as 0.
            r.PIN = pin == -9999 ? 0.0f : singleNumber(pin);
            const long sex = wholeNumber(rs, QStringLiteral("Sex"));
            r.SexCode = sexCodeOf(sex, wholeNumber(rs, QStringLiteral("Parity")),
                                  dateOf(rs, QStringLiteral("Castr")));
            if (sex == 3) {
                const SireRecord* s = matchBull(sireRecords, text(rs, QStringLiteral("Name")), ref,
                                                text(rs, QStringLiteral("ATag")));
                // The first bull that matches a sire record claims it. A later bull matching the
                // same record keeps the name and herd book number from its own row.
                if (s && dicSireRows.find(s->id) == dicSireRows.end()) {
                    r.AINumber = s->aiNumber.trimmed().toUpper();
                    r.Name = s->longName;
                    // A herd book number that only repeats the bull's ear tag is left out.
                    r.HerdBook = upperTrim(s->herdBook) == upperTrim(text(rs, QStringLiteral("ATag"))) ? QString()
                                                                                                       : s->herdBook;
                    // This is a copy, as is the one stored in dicAnimalRows below, so a later
                    // change to one does not reach the other.
                    dicSireRows[s->id] = r;
                }
            }
            dicAnimalRows.insert(id, r);
        }
        rs->Close();

        // The second pass picks the animals to import. Its filters come after the rows were
        // collected, so an animal skipped here can still be used as a parent.
        rs = open(QStringLiteral("Animals"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            long id = 0;
            if (!idOf(rs, QStringLiteral("ID"), id)) continue;
            // A date in this column leaves the animal out, even if it is the zero date.
            if (holdsDate(rs, QStringLiteral("Discontinued"))) continue;
            // The scheme load leaves out sexes 3 and 4, and animals whose exit lies more than four
            // years back.
            if (ozri) {
                const long sex = wholeNumber(rs, QStringLiteral("Sex"));
                if (sex == 3 || sex == 4) continue;
                vb::Date exitDate;
                if (holdsDate(rs, QStringLiteral("Exit"))) exitDate = dateOf(rs, QStringLiteral("Exit"));
                else if (holdsDate(rs, QStringLiteral("ExitP"))) exitDate = dateOf(rs, QStringLiteral("ExitP"));
                if (!isZeroDate(exitDate) && exitDate < fourYearsAgo) continue;
            }
            // Once herds are chosen, an animal whose herd is not numeric is left out as well.
            if (herdsChosen) {
                long herd = 0;
                if (!idOf(rs, QStringLiteral("Herd"), herd)
                    || std::find(chosen.begin(), chosen.end(), herd) == chosen.end())
                    continue;
            }
            // The first pass stored a row for each numeric ID, so this lookup finds one and does
            // not insert an empty row. The reference stays good because the map is not changed
            // inside this loop.
            const AnimalRow& R = dicAnimalRows[id];

            std::shared_ptr<CLivestock> animal;
            // An animal already in the data set is recognised by its tag and electronic id. A
            // clone of it is added under the outside key, together with its main id. An animal not
            // found is created anew.
            const QString mainId = existing.GetMainID(R.EarTag, R.EID);
            if (!mainId.isEmpty()) {
                QString key = R.Key;
                imported.Add(CloneAnimal(existing.Item(mainId)), key, {}, {}, mainId);
                animal = imported.Item(key);
            } else {
                QString tag = R.EarTag, key = R.Key;
                animal = imported.Create(tag, R.EID, key, 0, false);
            }
            if (!animal) continue;
            CLivestock& a = *animal;
            auto setLine = [&] {
                a.MgtCode = R.LineNo;
                // The number is set only when the line number passes as a numeric one. Otherwise
                // MROID is left as it was.
                if (pf.NumericMgtCode(R.LineNo)) a.MROID = QString::number(vb::CLng(vb::Variant(R.LineNo)));
            };
            // Advanced matching also needs the line number and sex in a recordings-only load, so
            // they are set before that load leaves the loop below.
            if (m_blnAdvancedAnimalMatching) {
                setLine();
                a.Sex = R.SexCode;
            }
            // For a recordings-only load it is enough that the animal is in the holder, where
            // parities and yields can find it. Its other details are not touched.
            if (recordingsOnly) continue;

            // The type is set only on an animal that has no number yet, so a matched animal that
            // has one keeps its own.
            if (a.LSIDNo == 0) a.LSIDType = m_strEnterprise;
            setLine();
            a.PedName = R.Name;
            a.PedNo = R.HerdBook;
            a.EID = R.EID;
            a.DOB = R.BirthDate;
            const QString group = text(rs, QStringLiteral("Group")).trimmed();
            // A group that is not on the list leaves the animal's present group unchanged.
            if (dicGroups.contains(group)) a.LSGroupDesc = dicGroups.value(group);
            a.LSDepRate = R.PIN;
            a.Sex = R.SexCode;
            a.SetBreed(R.BreedCode);
            // The milk-recording number is added only beside a breed code that is not a number
            // itself.
            if (R.BreedNMR > 0 && !isNumericText(R.BreedCode)) a.BreedNMR = static_cast<std::int32_t>(R.BreedNMR);
            // The remarks are added to the comment already there, so a matched animal keeps what
            // was noted before.
            a.LSComment = (a.LSComment + QLatin1Char(' ') + text(rs, QStringLiteral("Remarks")).trimmed()).trimmed();
            // This number is also the upper limit for the calvings that step 11 adds from
            // parities.
            a.LactNo = wholeNumber(rs, QStringLiteral("Parity"));
            a.FHNo = R.AINumber;
            if (a.Sire()) {
                // For the time being the parents' LSIDNo holds the outside id, not a number of the
                // data set. Step 6 uses it to find the parent and clears it when there is no
                // match.
                a.Sire()->LSIDNo = wholeNumber(rs, QStringLiteral("SireSys"));
                a.Sire()->EarTag = text(rs, QStringLiteral("SireRef")).trimmed();
            }
            if (a.GeneticDam()) {
                a.GeneticDam()->LSIDNo = wholeNumber(rs, QStringLiteral("Foster"));
                a.GeneticDam()->EarTag = text(rs, QStringLiteral("FosterRef")).trimmed();
            }
            const vb::Date purchased = dateOf(rs, QStringLiteral("Purch"));
            // The animal gets one opening movement: a purchase "P" with source and price when it
            // was bought, and otherwise a birth "B" on its birth date.
            if (!isZeroDate(purchased)) {
                long orig = 0;
                const QString source = idOf(rs, QStringLiteral("Orig"), orig) ? dicOrigDest.value(orig) : QString();
                a.Movements()->Movements()->Create(purchased, QStringLiteral("P"), source, 0,
                                                   vb::CCur(vb::Variant(number(rs, QStringLiteral("PVal")))));
            } else {
                a.Movements()->Movements()->Create(a.DOB, QStringLiteral("B"), QString());
            }
            const vb::Date exitDate = dateOf(rs, QStringLiteral("Exit"));
            if (!isZeroDate(exitDate)) {
                long dest = 0;
                const QString destination = idOf(rs, QStringLiteral("Dest"), dest) ? dicOrigDest.value(dest) : QString();
                // The exit is only noted here. Writing it as a movement now would double it when
                // an event in step 10 reports the same departure.
                dicExits[id] = {exitDate, vb::CCur(vb::Variant(number(rs, QStringLiteral("sval")))), destination};
            }
        }
        rs->Close();
    }
    report(lngSectionIn + 3);

    // Step 5: the outside sire records no bull claimed.
    if (!recordingsOnly) {
        const BreedLines sireBreeds = readBreedLines(
            db, QStringLiteral("SELECT BreedsSire.*, Breeds.Name, Breeds.Gestation, iif(IsNull(Breeds.NotifyCode), '', "
                               "Breeds.NotifyCode) AS NotifyCode, Breeds.NotifyCode, Breeds.NMRn FROM BreedsSire LEFT "
                               "JOIN Breeds ON BreedsSire.Breed = Breeds.ID"));
        const QString sireSex = pf.GetSireSex(letter);
        for (const SireRecord& s : sireRecords) {
            // A sire claimed by a bull in step 4 keeps that bull's row, so offspring are linked to
            // the animal itself.
            if (dicSireRows.find(s.id) != dicSireRows.end()) continue;
            AnimalRow r;
            // The prefix tells these keys apart from a bare id: sire 12 becomes "SIRE12".
            r.Key = QStringLiteral("SIRE") + QString::number(s.id);
            r.AINumber = s.aiNumber.trimmed().toUpper();
            // The AI number doubles as the ear tag. A sire without one gets a made-up number, so
            // that it still has a tag.
            r.EarTag = r.AINumber.isEmpty() ? imported.GetNextInvalidNumber() : r.AINumber;
            r.Name = (s.longName.trimmed().isEmpty() ? s.name : s.longName).left(40).toUpper();
            r.HerdBook = s.herdBook;
            r.BirthDate = jan1985();
            deriveBreed(sireBreeds, s.id, dicBreeds, r);
            // Both 0 and -9999 are stored as 0 here.
            r.PIN = (s.pin == 0 || s.pin == -9999) ? 0.0f : singleNumber(s.pin);
            r.SexCode = sireSex;
            dicSireRows[s.id] = r;
        }
    }
    report(lngSectionIn + 4);

    // Step 6: parent links.
    if (!recordingsOnly) {
        const QString damSex = pf.GetDamSex(letter);
        for (const auto& animal : imported.NewEnum()) {
            CLivestock& a = *animal;
            if (const auto sire = a.Sire()) {
                // The sire's LSIDNo still holds the outside id from step 4. The row found may come
                // from a bull of the herd or from the sires table.
                const auto it = dicSireRows.find(sire->LSIDNo);
                if (it != dicSireRows.end()) {
                    const AnimalRow& S = it->second;
                    sire->Init(S.EarTag, QString(), S.Key);
                    sire->MgtCode = S.LineNo;
                    sire->PedName = S.Name;
                    sire->PedNo = S.HerdBook;
                    sire->EID = S.EID;
                    sire->SetBreed(S.BreedCode);
                    if (S.BreedNMR > 0 && !isNumericText(S.BreedCode)) sire->BreedNMR = static_cast<std::int32_t>(S.BreedNMR);
                    sire->LSDepRate = S.PIN;
                    // The AI number is added to the sire's comment, and the whole is cut to 35
                    // characters.
                    sire->LSComment = (sire->LSComment + QLatin1Char(' ') + S.AINumber).trimmed().left(35);
                    sire->Sex = S.SexCode;
                    sire->DOB = S.BirthDate;
                    sire->FHNo = S.AINumber;
                } else {
                    // Without a match the outside id is cleared, as it would otherwise be left
                    // standing as a number of the data set.
                    sire->LSIDNo = 0;
                    sire->EarTag.clear();
                }
            }
            const auto dam = a.GeneticDam();
            const auto surrogate = a.SurrogateDam();
            // An animal without a genetic dam is passed over here, so its surrogate dam is not
            // touched either.
            if (!dam) continue;
            auto setDam = [&](CLivestock& d, const AnimalRow& D, const QString& tag, bool full) {
                d.Init(tag, QString(), D.Key);
                // Only a dam with a row in the animals table has a line number, name, herd book
                // number, electronic id and PIN to hand over. A placeholder known just by its tag
                // passes full as false.
                if (full) {
                    d.MgtCode = D.LineNo;
                    d.PedName = D.Name;
                    d.PedNo = D.HerdBook;
                    d.EID = D.EID;
                    d.LSDepRate = D.PIN;
                }
                d.SetBreed(D.BreedCode);
                d.Sex = D.SexCode;
                d.DOB = D.BirthDate;
            };
            const auto byId = dicAnimalRows.find(dam->LSIDNo);
            // An id of 0 means that no dam was named. A known id goes before the tag reference
            // tried next.
            if (dam->LSIDNo != 0 && byId != dicAnimalRows.end()) {
                AnimalRow& D = *byId;
                // D refers to the stored row, so the made-up tag is written back and further
                // offspring of this dam get the same one.
                if (D.EarTag.isEmpty()) D.EarTag = imported.GetNextInvalidNumber();
                setDam(*dam, D, D.EarTag, true);
                if (surrogate) setDam(*surrogate, D, D.EarTag, true);
            } else if (!dam->EarTag.isEmpty()) {
                const QString tag = dam->EarTag.left(19);
                // One placeholder is made for each tag and shared by the offspring that name it.
                // The tag serves as its key, since there is no outside id.
                if (!dicDamRows.contains(tag)) {
                    AnimalRow D;
                    D.Key = tag;
                    D.EarTag = tag;
                    D.BirthDate = jan1985();
                    D.BreedCode = QStringLiteral("0");
                    D.SexCode = damSex;
                    dicDamRows.insert(tag, D);
                }
                const AnimalRow& D = dicDamRows[tag];
                setDam(*dam, D, D.EarTag, false);
                if (surrogate) setDam(*surrogate, D, D.EarTag, false);
            } else {
                // Neither an id nor a tag leads to a dam, so the leftover outside id is cleared on
                // both the genetic and the surrogate dam.
                dam->LSIDNo = 0;
                dam->EarTag.clear();
                if (surrogate) {
                    surrogate->LSIDNo = 0;
                    surrogate->EarTag.clear();
                }
            }
        }
    }
    report(lngSectionIn + 5);

    // Step 7: the data set's stock items of the stock type.
    items.LoadExistingDeadstock(m_strEnterprise);
    report(lngSectionIn + 6);

    auto importedAnimal = [&](const jet::RecordsetPtr& rs, const QString& col) -> std::shared_ptr<CLivestock> {
        long id = 0;
        // Gives null for a row without a usable id and for an animal that step 4 left out. Events,
        // parities and yields of such animals are skipped on this account.
        if (!idOf(rs, col, id)) return nullptr;
        const QString key = keyOf(id);
        return imported.Exists(key) ? imported.Item(key) : nullptr;
    };
    auto itemNumber = [&](const QString& name) -> std::int32_t {
        const auto item = items.Item(vb::Variant(name.toUpper()));
        return item ? item->DSIDNo() : 0;
    };

    // Step 8: event definitions to stock items.
    QHash<long, std::pair<QString, QString>> dicEventDefs;
    if (!recordingsOnly) {
        auto rs = open(QStringLiteral("EventDefs"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString code = text(rs, QStringLiteral("Code")).trimmed().toUpper();
            const QString desc = text(rs, QStringLiteral("Description")).trimmed();
            QString keyword, type = QStringLiteral("ZZ");
            TranslateEventText(code, keyword, type, desc);
            const QString upper = keyword.toUpper();
            // Deaths, sales and culls become movements in step 10, so no stock item is made for
            // them.
            if (!keyword.isEmpty() && upper != QLatin1String("DEAD") && upper != QLatin1String("SOLD")
                && upper != QLatin1String("CULL") && !items.Exists(vb::Variant(upper))) {
                // A keyword of one character asks for its fixed item number. Longer keywords pass
                // 0.
                const std::int32_t no = keyword.size() == 1 ? pf.GetDSFixedNo(keyword, letter, true) : 0;
                items.Create(keyword, upper, no, type, 1, QString(), 1, QString(),
                             QStringLiteral("Livestock Observations"));
            }
            long id = 0;
            // The code and description are kept because step 10 translates them again for each
            // event. Events of a definition without a code find no entry there and are skipped.
            if (!code.isEmpty() && idOf(rs, QStringLiteral("id"), id) && !dicEventDefs.contains(id))
                dicEventDefs.insert(id, {code, desc});
        }
        rs->Close();
    }
    report(lngSectionIn + 7);

    // Step 9: the date before which an udder-health scheme load takes no
    // services: the cut-off date for every animal.
    const vb::Date serviceLimit = cutOff;
    report(lngSectionIn + 8);

    // Step 10: events.
    if (!recordingsOnly) {
        // The semen item named name, made when the import does not hold it;
        // a new item of a found sire row takes the bull's codes.
        auto semenItem = [&](const QString& name, const AnimalRow* sireRow) -> std::shared_ptr<CDeadstock> {
            const QString upper = name.toUpper();
            // An item already held is returned unchanged, even when a sire row is given. The
            // bull's codes go onto new items only.
            if (items.Exists(vb::Variant(upper))) return items.Item(vb::Variant(upper));
            const bool placeholder = name == QLatin1String("UNKNOWN SIRE") || name == QLatin1String("Unspecified Sire");
            const std::int32_t no = !placeholder && name.size() == 1 ? pf.GetDSFixedNo(name, letter, true) : 0;
            auto item = items.Create(name, upper, no, QStringLiteral("ZI"), 1, QStringLiteral("Straws"), 1,
                                     QStringLiteral("Straws"), QStringLiteral("Semen"));
            if (item && sireRow) {
                item->SetSireAINumber(sireRow->AINumber);
                item->SetSireHBN(sireRow->HerdBook);
                item->SetSireBreed(sireRow->BreedCode);
                // A milk-recording number above 0 replaces a breed code made of letters: code "HF"
                // with number 12 is stored as "12".
                if (sireRow->BreedNMR > 0 && !isNumericText(sireRow->BreedCode))
                    item->SetSireBreed(QString::number(sireRow->BreedNMR));
            }
            return item;
        };

        ImportFile::EventCategories categories;
        // The query is ordered by event definition, so the category names are fetched once per run
        // of equal definitions. Without that order the result would be the same, but the names
        // would be fetched again at each change.
        long previousDef = -1;
        auto rs = open(QStringLiteral("SELECT Events.*, iif(isNull(EvResNames.Name), '', EvResNames.Name) AS ResultName "
                                      "FROM Events LEFT JOIN EvResNames ON (Events.Event = EvResNames.EventDef AND "
                                      "Events.Result =EvResNames.Sequence) ORDER BY Event, Animal, DateA"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const auto animal = importedAnimal(rs, QStringLiteral("Animal"));
            long def = 0;
            if (!animal || !idOf(rs, QStringLiteral("Event"), def) || !dicEventDefs.contains(def)) continue;
            const vb::Date when = dateOf(rs, QStringLiteral("DateA"));
            // An event without a date cannot be placed and is skipped.
            if (isZeroDate(when)) continue;
            long animalId = 0;
            idOf(rs, QStringLiteral("Animal"), animalId);

            if (def != previousDef) {
                ImportFile::GetEventCategoryNames(def, db, categories);
                previousDef = def;
            }
            std::array<bool, 4> feet{}, severity{};
            const QString decoded = ImportFile::TransEventCategoryFlags(
                wholeNumber(rs, QStringLiteral("cflags")), categories, feet, severity);
            const QString code = dicEventDefs.value(def).first;
            const QString d = dicEventDefs.value(def).second;
            const long cls = wholeNumber(rs, QStringLiteral("Class"));
            const double sireValue = number(rs, QStringLiteral("Sire"));
            const double record = number(rs, QStringLiteral("Record"));
            // The classes in each family lie 64 apart, starting from 4 for services and from 14
            // for measures.
            const bool serviceFamily = cls == 4 || cls == 68 || cls == 132 || cls == 196;
            const bool measureFamily = cls == 14 || cls == 78 || cls == 142 || cls == 206;
            const auto sireRow = [&]() -> const AnimalRow* {
                // The column holds a sire id for a service but a score for a measure, so it is
                // turned into a whole number with a check before it is used as an id. No match
                // gives null.
                const std::optional<long> sire = importnumber::Whole<long>(sireValue);
                const auto it = sire ? dicSireRows.find(*sire) : dicSireRows.end();
                return it == dicSireRows.end() ? nullptr : &it->second;
            }();

            QString firstKeyword, firstType = QStringLiteral("ZZ");
            if (serviceFamily && sireValue > 0) {
                // The keyword is left empty on purpose: an empty keyword with type "ZI" leads to
                // the service branch at the end of the loop below.
                firstType = QStringLiteral("ZI");
            } else if (measureFamily) {
                firstKeyword = sireValue > 0 ? QStringLiteral("Q") : QStringLiteral("V");
            } else {
                TranslateEventText(code, firstKeyword, firstType, d);
            }
            // One measure row can hold both a score and a weight. With Sire 250 and Record 480,
            // the first pass stores "Q" with 2.5 and the second stores "V" with 480.
            const int passes = measureFamily && record > 0 && sireValue > 0 ? 2 : 1;

            for (int pass = 0; pass < passes; ++pass) {
                QString keyword = pass == 0 ? firstKeyword : QStringLiteral("V");
                // T is a fresh copy of the decoded text in each pass, because the branches below
                // change it.
                QString type = firstType, subType, desc, implantSire, implantDam, T = decoded;
                double qty = 0;
                std::int32_t BL = 0, BR = 0, FL = 0, FR = 0, location = 0;
                float litter = 1;
                bool feetTaken = false;
                auto takeQuarters = [&] {
                    // The flags are ordered back right, back left, front right, front left. A set
                    // flag is passed on as -1.
                    BL = feet[1] ? -1 : 0;
                    BR = feet[0] ? -1 : 0;
                    FL = feet[3] ? -1 : 0;
                    FR = feet[2] ? -1 : 0;
                };

                // The branches run a second time only for the code "SCORE", which changes the
                // keyword to "V" or "Q". Both have branches of their own that do not ask for
                // another round, so the loop ends.
                for (bool again = true; again;) {
                    again = false;
                    const QString k = keyword.toUpper();
                    if (k == QLatin1String("L")) {
                        takeQuarters();
                        desc = (desc + QLatin1Char(' ') + text(rs, QStringLiteral("ResultName"))).trimmed();
                        feetTaken = true;
                    } else if (k == QLatin1String("D")) {
                        takeQuarters();
                    } else if (k == QLatin1String("P")) {
                        // A Result of 1 is stored as "+", and any other value, a missing one
                        // included, as "-".
                        subType = number(rs, QStringLiteral("Result")) == 1 ? QStringLiteral("+") : QStringLiteral("-");
                        if (code == QLatin1String("PDC")) desc = QStringLiteral("Chemical Test");
                    } else if (k == QLatin1String("U")) {
                        if (ozri) {
                            // An empty keyword drops the event at the check after the loop. The
                            // scheme load uses this to leave out the kinds of event it does not
                            // take.
                            keyword.clear();
                        } else {
                            const bool named = sireRow && !sireRow->EarTag.isEmpty();
                            const auto item = semenItem(named ? sireRow->EarTag : QStringLiteral("UNKNOWN SIRE"),
                                                        named ? sireRow : nullptr);
                            // For an implant, the location argument carries the number of the
                            // sire's semen item.
                            location = item ? item->DSIDNo() : 0;
                            implantSire = item ? item->DSDesc() : QString();
                            litter = 0;
                            long donor = 0;
                            // The donor is looked up among the outside animals as a whole, so she
                            // need not be imported herself.
                            if (idOf(rs, QStringLiteral("EmDo"), donor) && dicAnimalRows.contains(donor))
                                implantDam = dicAnimalRows.value(donor).EarTag;
                            keyword = QStringLiteral("U");
                        }
                    } else if (k == QLatin1String("V")) {
                        if (ozri) keyword.clear();
                        else {
                            qty = record;
                            subType = QStringLiteral("L");
                        }
                    } else if (k == QLatin1String("C") || k == QLatin1String("H") || k == QLatin1String("W")) {
                        if (ozri) keyword.clear();
                    } else if (k == QLatin1String("Z")) {
                        // Takes the first severity flag that is set, as 1 to 4. With none set the
                        // location stays 0.
                        for (int i = 0; i < 4 && location == 0; ++i)
                            if (severity[static_cast<std::size_t>(i)]) location = i + 1;
                        takeQuarters();
                        feetTaken = true;
                    } else if (k == QLatin1String("Q") || k == QLatin1String("1")) {
                        if (ozri) {
                            keyword.clear();
                        } else {
                            if (measureFamily) {
                                // The score is stored in hundredths, so 250 becomes 2.5. One above
                                // 9, such as 950, drops the event.
                                qty = sireValue / 100.0;
                                if (qty > 9) keyword.clear();
                            } else if (vb::IsNumeric((*rs)(QStringLiteral("Record")))) {
                                qty = record;
                            }
                            // When no figure was found, a decoded text that is one plain number is
                            // taken as the score. T is then cleared so that the number does not
                            // appear again in the description.
                            if (!keyword.isEmpty() && qty == 0 && !T.contains(QLatin1Char(','))
                                && isNumericText(T.trimmed())) {
                                qty = vb::Val(T.trimmed());
                                T.clear();
                            }
                        }
                    } else if (k == QLatin1String("DEAD") || k == QLatin1String("SOLD") || k == QLatin1String("CULL")) {
                        // The event code decides the movement type, not the keyword: "SOLD" gives
                        // "Y" and the others give "Z".
                        const QString moveType = code == QLatin1String("SOLD") ? QStringLiteral("Y") : QStringLiteral("Z");
                        CMovements& moves = *animal->Movements()->Movements();
                        const auto exitIt = dicExits.find(animalId);
                        if (exitIt != dicExits.end()) {
                            // The destination and value noted in step 4 are used only when the
                            // dates agree. Otherwise the movement is written without them.
                            if (exitIt->second.date == when)
                                moves.Create(when, moveType, exitIt->second.destination, 0, exitIt->second.value);
                            else
                                moves.Create(when, moveType, QString());
                            // The exit counts as claimed even when the dates differ. Left in the
                            // map, it would become a second departure in step 12.
                            dicExits.erase(exitIt);
                        } else {
                            moves.Create(when, moveType, QString());
                        }
                    } else if (!k.isEmpty()) {
                        if (ozri) {
                            keyword.clear();
                        } else if (code == QLatin1String("SCORE")) {
                            // A score row with a record but no value in the sire column is a
                            // weight, and otherwise a condition score. The next round of the loop
                            // handles it as such.
                            keyword = record > 0 && sireValue == 0 ? QStringLiteral("V") : QStringLiteral("Q");
                            again = true;
                        }
                    } else if (type == QLatin1String("ZI")) {
                        // The scheme load takes services from the limit date on and drops earlier
                        // ones.
                        if (ozri && when < serviceLimit) {
                            keyword.clear();
                            type.clear();
                        } else {
                            qty = 1;
                            QString name;
                            // The sire's name is used for the semen item, or his ear tag when he
                            // has no name. With neither, the service goes to the shared
                            // "Unspecified Sire" item.
                            if (sireRow) name = sireRow->Name.isEmpty() ? sireRow->EarTag : sireRow->Name;
                            const bool named = !name.isEmpty();
                            const auto item = semenItem(named ? name : QStringLiteral("Unspecified Sire"),
                                                        named ? sireRow : nullptr);
                            // The item's description becomes the keyword, which is how the lookup
                            // after the loop finds the same item again.
                            keyword = item ? item->DSDesc() : QString();
                        }
                    }
                }

                // Where the flags were not stored as figures they are put in front of the text.
                // Back right and front left with the text "Lame" give "BR,FL,Lame", and with no
                // text the last comma is cut to leave "BR,FL".
                if (!feetTaken) {
                    if (feet[3]) T = QStringLiteral("FL,") + T;
                    if (feet[2]) T = QStringLiteral("FR,") + T;
                    if (feet[1]) T = QStringLiteral("BL,") + T;
                    if (feet[0]) T = QStringLiteral("BR,") + T;
                    if (T.endsWith(QLatin1Char(','))) T.chop(1);
                }
                if (keyword.isEmpty()) continue;
                desc = (desc + QLatin1Char(' ') + T).trimmed();
                desc = desc.isEmpty() ? QStringLiteral("IH Event") : QStringLiteral("IH Ev: ") + desc;
                const auto item = items.Item(vb::Variant(keyword.toUpper()));
                // Without a stock item no usage is stored. A movement made above for a death or
                // sale stays in place.
                if (!item) continue;
                const std::int32_t N = item->DSIDNo();
                if (keyword == QLatin1String("B")) {
                    animal->Calvings()->Usages()->Create(when, N, QStringLiteral("B"), QString(), 0, type, desc);
                } else {
                    const bool implant = keyword == QLatin1String("U");
                    animal->Usages()->Usages()->Create(when, N, keyword, subType, 0, type, desc, qty, 0, QString(), BL,
                                                       BR, FL, FR, 1, vb::Currency(), 0, QString(), location,
                                                       implant ? implantSire : QString(), litter,
                                                       implant ? implantDam : QString());
                }
            }
        }
        rs->Close();
    }
    report(lngSectionIn + 9);

    // Step 11: calvings from parities, up to each animal's lactation number.
    {
        const std::int32_t calvingItem = itemNumber(QStringLiteral("B"));
        auto rs = open(QStringLiteral("SELECT * FROM Parities ORDER BY Animal, Number"));
        // Without a calving item there is nothing to file the calvings under, so the parities are
        // not read.
        if (calvingItem != 0) {
            for (; !rs->EOF_(); rs->MoveNext()) {
                const auto animal = importedAnimal(rs, QStringLiteral("Animal"));
                if (!animal) continue;
                CUsages& calvings = *animal->Calvings()->Usages();
                const vb::Date calved = dateOf(rs, QStringLiteral("DateP1"));
                // The count includes calvings already held, such as those added from events in
                // step 10, which is why this step comes later. With a lactation number of 3 and
                // two calvings held, one more is added at most. Rows come in parity order, so the
                // lowest parities are used first.
                if (animal->LactNo <= calvings.count() || number(rs, QStringLiteral("Number")) <= 0 || isZeroDate(calved))
                    continue;
                const QString key = CUsage::UsageKey(calved, calvingItem, QStringLiteral("B"));
                // A calving already held for the same date and item is not added twice.
                if (calvings.Exists(vb::Variant(key))) continue;
                calvings.Create(calved, calvingItem, QStringLiteral("B"), QString(), 0, QString(),
                                QStringLiteral("Interherd Parity Calving"));
            }
        }
        rs->Close();
    }
    report(lngSectionIn + 10);

    // Step 12: exits no event claimed become sales.
    if (!recordingsOnly) {
        // What is left here was not matched by a death, sale or cull event, as claimed exits were
        // erased in step 10.
        for (const auto& [id, exitRow] : dicExits) {
            const QString key = keyOf(id);
            if (!imported.Exists(key)) continue;
            imported.Item(key)->Movements()->Movements()->Create(exitRow.date, QStringLiteral("Y"),
                                                                  exitRow.destination, 0, exitRow.value);
        }
    }
    report(lngSectionIn + 11);

    // Step 13: milk yields.
    {
        const vb::Date never = vb::DateSerial(9999, 12, 31);
        auto rs = open(QStringLiteral("Yields"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Date day = dateOf(rs, QStringLiteral("Date"));
            // The last day of year 9999 marks a row without a real date. Rounding the serial down
            // ignores any time of day.
            if (std::floor(day.serial) == never.serial) continue;
            if (ozri && day < fourYearsAgo) continue;
            const auto animal = importedAnimal(rs, QStringLiteral("Animal"));
            if (!animal) continue;
            const double am = number(rs, QStringLiteral("YldAM")), pm = number(rs, QStringLiteral("YldPM"));
            float q1 = 0, q2 = 0;
            // Both milkings must be given to be used. If either is 0, the day's total is split
            // instead.
            if (am != 0 && pm != 0) {
                q1 = singleNumber(vb::Round(am / 100.0, 1));
                q2 = singleNumber(vb::Round(pm / 100.0, 1));
            } else {
                const double day100 = number(rs, QStringLiteral("Yield"));
                q1 = singleNumber(vb::Round(day100 / 2.0 / 100.0, 1));
                // The second half is the total less the rounded first half, which keeps the sum
                // close to the total. A yield of 2533 gives 12.7 and then 12.6, together 25.3.
                q2 = singleNumber(vb::Round(day100 / 100.0 - q1, 1));
            }
            // The contents are stored in hundredths, so 412 becomes 4.12. The cell count below is
            // taken as it stands.
            const float fat = singleNumber(vb::Round(number(rs, QStringLiteral("Fat")) / 100.0, 2));
            const float lactose = singleNumber(vb::Round(number(rs, QStringLiteral("Lactose")) / 100.0, 2));
            const float protein = singleNumber(vb::Round(number(rs, QStringLiteral("Protein")) / 100.0, 2));
            const auto cells = wholeNumber(rs, QStringLiteral("sCC"));
            animal->MilkRecordings()->Recordings()->Create(day, q1, q2, 0, fat, lactose, protein, cells);
        }
        rs->Close();
    }
    report(lngSectionIn + 12);
}
