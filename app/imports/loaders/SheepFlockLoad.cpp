// The sheep flock load: the flock file's reader, the breed map and the
// writing of the sheep.
#include "app/imports/loaders/SheepFlockLoad.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/links/milkrecording/RecordingDisk.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet.h"
#include "app/ui/CShowProgress.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QSet>

#include <functional>
#include <limits>
#include <optional>

namespace {

// Loads a flock file into the data set, buying in one sheep per data line and adding its
// departure, weighing and scan where the line gives them. LoadSheepFlockFile is the outer step: it
// takes the Control lock, opens a transaction, has the whole file parsed into CSheepDetails
// records and then has them written, so a bad line stops the load before a sheep is stored. The
// writing step rebuilds the breed map and adds missing groups and breeds as it meets them. Errors
// travel as vb::Error and roll everything back, except the one purchase refusal that sends a sheep
// to the rejects log.
jet::Database& Db() { return *xavora::g->DBDll; }

const QString kSource = QStringLiteral("LoadSheepFlockFile");

// The name of the kind of file loaded, shown in the progress display: the
// recording load screen's, else that of a flock disk.
QString LoadSourceName()
{
    return xavora::g_strLoadSourceName.isEmpty() ? QStringLiteral("Sheep Flock Disk") : xavora::g_strLoadSourceName;
}

// The members a heading may name, and how each is set on the record.
using Setter = std::function<void(CSheepDetails&, const QString&)>;

vb::Date DateOrNone(const QString& text, const QString& member)
{
    // An empty field is allowed and gives a default date; other text must parse or error 13 names
    // the member and the text.
    if (text.trimmed().isEmpty()) return vb::Date();
    vb::Date d;
    if (!vb::TryParseDate(text.trimmed(), d)) vb::Raise(13, kSource, member + QStringLiteral(" is not a date: ") + text);
    return vb::DateOnly(d);
}

double NumberOrZero(const QString& text, const QString& member)
{
    // An empty field counts as 0, so a caller that must tell empty from 0 has to test for it
    // first, as the PDWEEKS setter does.
    if (text.trimmed().isEmpty()) return 0;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) vb::Raise(13, kSource, member + QStringLiteral(" is not a number: ") + text);
    return v;
}

// Being noreturn, it lets callers dereference their optional straight after the test that calls
// it.
[[noreturn]] void RaiseOutOfRange(const QString& text, const QString& member)
{
    vb::Raise(6, kSource, member + QStringLiteral(" is out of range: ") + text);
}

// A whole-number member (its whole part) within [lo, hi].
std::int32_t WholeOrZero(const QString& text, const QString& member,
                         std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                         std::int32_t hi = std::numeric_limits<std::int32_t>::max())
{
    // An empty result means the whole part lies outside lo to hi, which raises 6, while text that
    // is no number has already raised 13.
    const std::optional<std::int32_t> n = importnumber::Whole<std::int32_t>(NumberOrZero(text, member), lo, hi);
    if (!n) RaiseOutOfRange(text, member);
    return *n;
}

// The weeks of a scan are kept as days (seven to the week) in a whole number.
constexpr std::int32_t kMaxScanWeeks = std::numeric_limits<std::int32_t>::max() / 7;

// Members set in this order, whatever the order of the columns: the right
// ear tag before the date of birth, which may come from it.
const std::vector<std::pair<QString, Setter>>& Members()
{
    // The names are in upper case because the reader upper-cases the headings before matching. A
    // heading without an entry here is ignored, and a member without a column is not set at all.
    static const std::vector<std::pair<QString, Setter>> members = {
        {QStringLiteral("FLOCKBOOKNO"), [](CSheepDetails& s, const QString& v) { s.SetFlockBookNo(v); }},
        {QStringLiteral("RIGHTEARTAG"), [](CSheepDetails& s, const QString& v) { s.SetRightEarTag(v); }},
        {QStringLiteral("LEFTEARTAG"), [](CSheepDetails& s, const QString& v) { s.SetLeftEarTag(v); }},
        {QStringLiteral("DOB"), [](CSheepDetails& s, const QString& v) { s.SetDoB(v); }},
        {QStringLiteral("MANAGEMENTCODE"), [](CSheepDetails& s, const QString& v) { s.SetManagementCode(v); }},
        {QStringLiteral("PREFIX"), [](CSheepDetails& s, const QString& v) { s.SetPrefix(v); }},
        {QStringLiteral("ANIMALNAME"), [](CSheepDetails& s, const QString& v) { s.SetAnimalName(v); }},
        {QStringLiteral("EID"), [](CSheepDetails& s, const QString& v) { s.SetEID(v.trimmed()); }},
        {QStringLiteral("GROUP"), [](CSheepDetails& s, const QString& v) { s.SetGroup(v.trimmed()); }},
        {QStringLiteral("SEX"), [](CSheepDetails& s, const QString& v) { s.SetSex(v.trimmed().toUpper()); }},
        {QStringLiteral("BREED"), [](CSheepDetails& s, const QString& v) { s.SetBreed(v); }},
        {QStringLiteral("BREEDDESC"), [](CSheepDetails& s, const QString& v) { s.SetBreedDesc(v); }},
        {QStringLiteral("COMMENT"), [](CSheepDetails& s, const QString& v) { s.SetComment(v); }},
        {QStringLiteral("SRCODE"), [](CSheepDetails& s, const QString& v) { s.SetSRCode(v); }},
        {QStringLiteral("PISTATUS"), [](CSheepDetails& s, const QString& v) { s.SetPIStatus(v); }},
        {QStringLiteral("BREEDERFLOCKCODE"), [](CSheepDetails& s, const QString& v) { s.SetBreederFlockCode(v); }},
        {QStringLiteral("FILEFLOCKCODE"), [](CSheepDetails& s, const QString& v) { s.SetFileFlockCode(v); }},
        {QStringLiteral("OWNERFLOCKCODE"), [](CSheepDetails& s, const QString& v) { s.SetOwnerFlockCode(v); }},
        {QStringLiteral("SOLD"), [](CSheepDetails& s, const QString& v) { s.SetSold(v.trimmed()); }},
        {QStringLiteral("DEAD"), [](CSheepDetails& s, const QString& v) { s.SetDead(v.trimmed()); }},
        {QStringLiteral("WEIGHTDATE"),
         [](CSheepDetails& s, const QString& v) { s.SetWeightDate(DateOrNone(v, QStringLiteral("WeightDate"))); }},
        {QStringLiteral("WEIGHT"),
         [](CSheepDetails& s, const QString& v) {
             // A number can be a valid double and still not fit the float the record holds, so it
             // is checked before it is stored.
             const std::optional<float> weight = importnumber::Single(NumberOrZero(v, QStringLiteral("Weight")));
             if (!weight) RaiseOutOfRange(v, QStringLiteral("Weight"));
             s.SetWeight(*weight);
         }},
        {QStringLiteral("PDDATE"), [](CSheepDetails& s, const QString& v) { s.SetPDDate(DateOrNone(v, QStringLiteral("PDDate"))); }},
        {QStringLiteral("PDRESULT"),
         [](CSheepDetails& s, const QString& v) { s.SetPDResult(WholeOrZero(v, QStringLiteral("PDResult"))); }},
        {QStringLiteral("PDWEEKS"),
         [](CSheepDetails& s, const QString& v) {
             // An empty field leaves the record's own value alone. The limit is 2147483647 / 7 =
             // 306783378 weeks, and 7 times that is 2147483646, so the later change to days cannot
             // overflow.
             if (!v.trimmed().isEmpty()) s.SetPDWeeks(WholeOrZero(v, QStringLiteral("PDWeeks"), -kMaxScanWeeks, kMaxScanWeeks));
         }},
        {QStringLiteral("AIRAM"), [](CSheepDetails& s, const QString& v) { s.SetAIRam(v); }},
        {QStringLiteral("DAMBREED"), [](CSheepDetails& s, const QString& v) { s.SetDamBreed(v); }},
        {QStringLiteral("DAMFLOCKBOOKNO"), [](CSheepDetails& s, const QString& v) { s.SetDamFlockBookNo(v); }},
        {QStringLiteral("SIREBREED"), [](CSheepDetails& s, const QString& v) { s.SetSireBreed(v); }},
        {QStringLiteral("SIREFLOCKBOOKNO"), [](CSheepDetails& s, const QString& v) { s.SetSireFlockBookNo(v); }},
        {QStringLiteral("NOINLAMBING"), [](CSheepDetails& s, const QString& v) { s.SetNoInLambing(v); }},
        {QStringLiteral("SERVICEMETHOD"), [](CSheepDetails& s, const QString& v) { s.SetServiceMethod(v); }},
        {QStringLiteral("REGISTERED"), [](CSheepDetails& s, const QString& v) { s.SetRegistered(v.trimmed()); }},
        {QStringLiteral("DATEREGISTERED"), [](CSheepDetails& s, const QString& v) { s.SetDateRegistered(v); }},
    };
    return members;
}

QString DdMmYy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

} // namespace

namespace Animal_Functions {

SheepFlockRecords ReadSheepFlockFile(const QString& strPath, int intFileType)
{
    const QStringList lines = ImportText::ReadLines(strPath);
    SheepFlockRecords records;
    int first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty()) ++first;
    // A file that is empty or holds blank lines alone gives no records and no error.
    if (first >= lines.size()) return records;

    QHash<QString, int> columns;   // member -> column
    const QStringList headings = lines[first].split(QLatin1Char(','));
    for (int c = 0; c < headings.size(); ++c) {
        const QString h = headings[c].trimmed().toUpper();
        // When a heading is repeated the first column wins. Blank headings get no entry but still
        // take up a position, so the later columns keep their index.
        if (!h.isEmpty() && !columns.contains(h)) columns.insert(h, c);
    }
    // The flock book number is the key for spotting repeats and for the list of rejects, so a file
    // without that column is refused outright.
    if (!columns.contains(QStringLiteral("FLOCKBOOKNO")))
        vb::Raise(13, kSource, QStringLiteral("The heading line of the flock file names no FlockBookNo column."));

    QSet<QString> keys;
    for (int i = first + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        // The number is the line's position in the file counted from 1, with blank lines included,
        // so it can be looked up in an editor.
        const QString lineText = QStringLiteral("Line %1 of the flock file").arg(i + 1);
        const QStringList fields = lines[i].split(QLatin1Char(','));
        // Setters index the fields by heading position, so a shorter line would be read past its
        // end. Extra fields are accepted and ignored. There is no quoting, so a comma inside a
        // value shifts the fields after it.
        if (fields.size() < headings.size())
            vb::Raise(13, kSource,
                      lineText + QStringLiteral(" has %1 fields, but its heading line names %2.").arg(fields.size()).arg(headings.size()));
        auto sheep = std::make_shared<CSheepDetails>();
        sheep->SetFileType(intFileType);
        try {
            // The walk follows the order of Members and not that of the columns, which is what
            // puts the right ear tag ahead of the date of birth.
            for (const auto& [member, setter] : Members())
                if (columns.contains(member)) setter(*sheep, fields[columns.value(member)]);
        } catch (const vb::Error& e) {
            vb::Raise(e.Number(), kSource, lineText + QStringLiteral(": ") + e.Description());
        }
        // The key is read back from the record, so repeats are judged on what the record holds and
        // not on the raw field.
        const QString key = sheep->FlockBookNo();
        if (key.isEmpty()) vb::Raise(13, kSource, lineText + QStringLiteral(" has no flock book number."));
        if (keys.contains(key))
            vb::Raise(457, kSource, lineText + QStringLiteral(" repeats the flock book number ") + key + QLatin1Char('.'));
        keys.insert(key);
        records.push_back(sheep);
    }
    return records;
}

// Looks the breed up by description. When it is found, the file's code is mapped to the table's
// code; when it is not, a new breed is added under the file's code. Either way an entry already in
// the map for a found breed is left alone.
void CheckSheepBreed(SheepBreedMap& breeds, const QString& strBreedCode, const QString& strDescription)
{
    // Cut before both the lookup and the insert, so that a longer description finds the row it
    // created earlier.
    const QString description = strDescription.left(30);
    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdDesc = ") +
                                                  ulvshared::SqlQuote(description) + QStringLiteral(" AND BrdLiveType = 'S'"),
                                              jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        const QString code = vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        // With "Texel" stored under "TEX", the file code "T" is mapped to "TEX". Equal codes get
        // no entry here, because LoadSheepBreedMap enters the table's codes under their own names.
        if (strBreedCode.trimmed() != code && !breeds.contains(strBreedCode)) breeds.insert(strBreedCode, code);
        return;
    }
    rs->Close();

    // The table gets at most five characters while the map keeps the full code as its key, so
    // "SUFFOLK" maps to "SUFFO" and later sheep with the long code still find it.
    const QString cut = strBreedCode.left(5);
    // Tells the user and then raises, so it does not return. LoadSheepFlockFile knows this error
    // by its number and source and does not pass it on, which spares a second message; change them
    // together.
    auto refuse = [&] {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The sheep breed ") + description +
                                          QStringLiteral(" is not present in the Breed table,\rhowever its associated breed code of ") +
                                          cut + QStringLiteral(" already exists.\r\rPlease amend the existing sheep breed code of ") +
                                          cut + QStringLiteral(" before trying the data load again."),
                                      forms::vbCritical, xavora::g->g_strProgName);
        vb::Raise(kDuplicateSheepBreed, QStringLiteral("CheckSheepBreed"),
                  QStringLiteral("The sheep breed code ") + cut + QStringLiteral(" already exists."));
    };
    jet::RecordsetPtr rsCode = Db().OpenRecordset(
        QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdCode = ") + ulvshared::SqlQuote(cut) + QStringLiteral(" AND BrdLiveType = 'S'"),
        jet::dbOpenSnapshot);
    const bool taken = !rsCode->EOF_();
    rsCode->Close();
    // The description was not found, so a sheep row with this code belongs to a different breed.
    // Using the code anyway would file the sheep under that breed.
    if (taken) refuse();
    breeds.insert(strBreedCode, cut);
    try {
        // Both values go into one arg call, so a "%1" inside a description is not taken for a
        // placeholder. The code also fills the four equivalent columns.
        Db().Execute(QStringLiteral("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType, BrdEngEqu, BrdScoEqu, BrdWelEqu, BrdIreEqu) "
                                    "VALUES (%1, %2, 'S', %1, %1, %1, %1)")
                         .arg(ulvshared::SqlQuote(cut), ulvshared::SqlQuote(description)),
                     jet::dbFailOnError);
    } catch (const vb::Error& e) {
        // 3022 is the Jet error for a duplicate key. The check above looks at sheep rows alone, so
        // a clash outside them can still surface here and gets the same message.
        if (e.Number() == 3022) refuse();
        throw;
    }
}

void LoadFlockBreedCountries(int intFileType, SheepBreedMap& countries)
{
    countries.clear();
    // For another file type the map is left empty, and no country breeds are added to the table.
    if (intFileType != kSheepFlockFileType) return;
    static const std::pair<const char*, const char*> pairs[] = {
        {"B", "Belgium"}, {"D", "Holland"},     {"F", "France"}, {"G", "Germany"},
        {"I", "Ireland"}, {"S", "Scandinavia"}, {"T", "Texel"},  {"Z", "Beltex"},
    };
    // This can write to the Breed table, since a description that is not there yet is inserted
    // under its letter.
    for (const auto& [code, description] : pairs)
        CheckSheepBreed(countries, QString::fromLatin1(code), QString::fromLatin1(description));
}

void AddDefaultSheepBreeds(SheepBreedMap& breeds, const SheepBreedMap& countries)
{
    // "DEFAULT" is the key that unmatched breeds fall back to when the sheep are written, so it
    // must be in the map.
    breeds.insert(QStringLiteral("DEFAULT"), QStringLiteral("BFS"));
    for (auto it = countries.constBegin(); it != countries.constEnd(); ++it)
        if (!breeds.contains(it.key())) breeds.insert(it.key(), it.value());
}

void LoadSheepBreedMap(int intFileType, SheepBreedMap& breeds)
{
    SheepBreedMap countries;
    // Must run before the query below, so that country breeds it has just inserted are among the
    // rows read. Country letters also enter the map first and so win over a table code of the same
    // letter.
    LoadFlockBreedCountries(intFileType, countries);
    breeds.clear();
    AddDefaultSheepBreeds(breeds, countries);
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT DISTINCT BrdCode FROM Breed WHERE BrdLiveType = 'S' ORDER BY BrdCode"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString code = vb::NzStr(rs->Fields(0L).Value());
        // For a flock file, table codes ending in "X" stay out of the map, so a sheep carrying one
        // is stored under the "DEFAULT" breed unless a country entry matches.
        if (intFileType == kSheepFlockFileType && code.endsWith(QLatin1Char('X'))) continue;
        if (!breeds.contains(code)) breeds.insert(code, code);
    }
    rs->Close();
}

// Writes the records one by one inside the caller's lock and transaction; it opens neither itself.
// The lookups that hold for the whole load are done once before the loop, and the helpers below
// reuse them.
void LoadSheepFlockRecords(int intFileType, SheepFlockRecords& records, const QString& strStockType,
                           SheepBreedMap& breeds, bool blnShowProgress, CShowProgress* objProgress)
{
    Declarations& g = *xavora::g;
    PublicFunctions& pf = *xavora::pf;
    const QString letter = strStockType.left(1);

    // Values fixed for the load.
    const std::int32_t business = vb::NzLng(pf.GetSTField(strStockType, QStringLiteral("STNAID")));
    const std::int32_t notRecorded = pf.GetNOTRECORDEDNAID(true);
    QString assetNominal;
    {
        jet::RecordsetPtr rsNominal;
        if (Data_Handling::OpenNominalCode(rsNominal, vb::NzStr(pf.GetSTField(strStockType, QStringLiteral("STAssetNom")))))
            assetNominal = Data_Handling::CurrentNominalCode();
        if (rsNominal) rsNominal->Close();
    }
    // The caller's map is cleared and filled afresh here, so whatever it held before is lost.
    LoadSheepBreedMap(intFileType, breeds);

    // Used for groups created during this load. "R1" stands when no revenue code has "SHEEP" in
    // its full name; otherwise the first match is taken.
    QString revenueNominal = QStringLiteral("R1");
    {
        jet::RecordsetPtr rs;
        pf.LoadNominalCodes(rs, QStringLiteral("R"));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            if (vb::NzStr((*rs)(QStringLiteral("FullNomCode"))).toUpper().contains(QLatin1String("SHEEP"))) {
                revenueNominal = vb::NzStr((*rs)(QStringLiteral("Code")));
                break;
            }
        if (rs) rs->Close();
    }
    // Chosen in the same way as the revenue code, with "M1" as the fallback.
    QString costCentre = QStringLiteral("M1");
    {
        VarSet::AdoRecordsetPtr rs;
        VarSet::LoadCostCentres(rs, false, QStringLiteral("C"));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            if (vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()).toUpper().contains(QLatin1String("SHEEP"))) {
                costCentre = vb::NzStr(rs->Fields(QStringLiteral("Code")).Value());
                break;
            }
    }
    QHash<QString, std::int32_t> groups;   // upper-cased description -> number, as the data set compares text
    std::int32_t defaultGroup = 0;
    {
        QString type = strStockType;
        jet::RecordsetPtr rs;
        pf.LoadLSGroups(rs, type, false, true);
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t no = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
            groups.insert(vb::NzStr((*rs)(QStringLiteral("SLGDesc"))).toUpper(), no);
            // There is no break, since the loop must also collect every group. If more than one is
            // flagged, the last read wins; if none is, the default stays 0.
            if (vb::CBool(vb::Nz((*rs)(QStringLiteral("SLGDFalt")), false))) defaultGroup = no;
        }
        if (rs) rs->Close();
    }
    if (blnShowProgress && objProgress)
        objProgress->StartProgressDetail(LoadSourceName() + QStringLiteral(" Load: \r\nProcessing Animal Records"), 0,
                                         static_cast<long>(records.size()));
    // The home NAID stands in when there are no operators; otherwise the first one is recorded on
    // the usage records.
    std::int32_t operatorNAID = g.g_lngHomeNAID;
    {
        jet::RecordsetPtr rs = Data_Handling::GetOperatorsRS(QStringLiteral("NAID"));
        if (rs && !rs->EOF_()) operatorNAID = vb::NzLng((*rs)(QStringLiteral("NAID")));
        if (rs) rs->Close();
    }
    const std::int32_t weighItem = pf.GetDSFixedNo(QStringLiteral("V"), letter);
    const std::int32_t scanItem = pf.GetDSFixedNo(QStringLiteral("P"), letter);
    // 31 December of the year before today: any day in 2024 gives 31/12/2023. Sold and dead sheep
    // use it as their leaving date.
    const vb::Date lastYearEnd = vb::DateSerial(vb::Year(g.g_dtmToday) - 1, 12, 31);

    // Gives the number of a group by its name, and creates the group when the name is new. An
    // empty name means the default group.
    auto groupOf = [&](const QString& text) -> std::int32_t {
        if (text.isEmpty()) return defaultGroup;
        if (groups.contains(text.toUpper())) return groups.value(text.toUpper());
        jet::Recordset& control = *g.g_rsControl;
        // The Control row holds the next free group number; it is taken here and moved on below.
        const std::int32_t no = vb::NzLng(control.Fields(QStringLiteral("CFNextSLGNo")).Value());
        const QString stored = text.left(25);
        Db().Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC, SLGRevNom) "
                                    "VALUES (%1, %2, %3, 0, False, %4, %5)")
                         .arg(ulvshared::SqlQuote(strStockType))
                         .arg(no)
                         .arg(ulvshared::SqlQuote(stored), ulvshared::SqlQuote(costCentre), ulvshared::SqlQuote(revenueNominal)),
                     jet::dbFailOnError);
        // The description is stored cut to 25 characters. Entering both the cut and the full name
        // lets the next sheep with the same long name find this group instead of creating another.
        groups.insert(stored.toUpper(), no);
        groups.insert(text.toUpper(), no);
        control.Edit();
        // Without this step the next new group would be given the same number.
        control.Fields(QStringLiteral("CFNextSLGNo")).SetValue(no + 1);
        control.Update();
        return no;
    };
    // Gives the tag itself when no animal has it, else the first free one with a single character
    // in front: "123", then "A123", "B123" and so on.
    auto freeTag = [&](const QString& tag) -> QString {
        auto unused = [](const QString& t) {
            Temp_Shared_Stuff::AnimalMatch match;
            return !Temp_Shared_Stuff::FindAnimalByEarTag(t, match, true);
        };
        if (unused(tag)) return tag;
        // The prefixes run from "A" up to character 255, which is 191 tries and goes beyond the
        // letters. If every one is taken, the tag comes back unchanged.
        for (char16_t c = u'A'; c < 0x100; ++c)
            if (unused(QString(QChar(c)) + tag)) return QString(QChar(c)) + tag;
        return tag;
    };
    // Writes one usage record for a sheep. For a weighing the quantity is the weight; for a scan
    // it is 1 and the weeks go in as days.
    auto usage = [&](std::int32_t item, std::int32_t lsid, const QString& subType, vb::Date date, double qty, int days,
                     const QString& desc) {
        Data_Handling::UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZZ");
        u[2] = item;
        u[3] = strStockType;
        u[4] = lsid;
        u[5] = QStringLiteral("U");
        u[6] = subType;
        u[7] = date;
        u[9] = qty;
        u[10] = days;
        u[11] = desc;
        u[13] = operatorNAID;
        Data_Handling::CreateSimpleUsageRecord(u, nullptr, false, false, false, nullptr, false, nullptr, false, true);
    };

    std::vector<std::shared_ptr<CSheepDetails>> rejected;
    QSet<QString> rejectedKeys;
    long done = 0;
    // The sales' weights of the whole flock: a missing weight item told once.
    const Data_Handling::FixedItemsBatch fixedItems;
    for (const std::shared_ptr<CSheepDetails>& sheep : records) {
        // The group is settled before the purchase, so a new group is created even when the sheep
        // is then rejected.
        const std::int32_t group = groupOf(sheep->Group());
        // Checked at each sheep's turn and not once up front, because the purchases made earlier
        // in this loop can take tags too.
        const QString tag = freeTag(sheep->EarTag());
        QString breedKey = sheep->Breed();
        // A flock file does not add breeds: an unknown code goes to "DEFAULT". Other file types
        // try to add the breed first, described by its own code when the file gives no
        // description.
        if (!breeds.contains(breedKey)) {
            if (intFileType != kSheepFlockFileType && !breedKey.isEmpty())
                CheckSheepBreed(breeds, breedKey, sheep->BreedDesc().isEmpty() ? breedKey : sheep->BreedDesc());
            if (!breeds.contains(breedKey)) breedKey = QStringLiteral("DEFAULT");
        }
        // Equal flock codes mean the sheep was bred here: it comes from the business itself on its
        // birth date. Otherwise it comes from the "Not Recorded" customer a day later, so one born
        // 10 March arrives 11 March. Two empty codes also count as equal.
        const bool bred = sheep->FileFlockCode() == sheep->BreederFlockCode();
        const std::int32_t source = bred ? business : notRecorded;
        const vb::Date arrival = bred ? sheep->DOB() : vb::DateAdd(QStringLiteral("d"), 1, sheep->DOB());

        jet::RecordsetPtr rsLines, rsPayments;
        jet::RecordsetPtr document;
        Accounts_Functions::GetInvoiceLines(document, rsLines, rsPayments, 0, QStringLiteral("02/01/61"), QStringLiteral("XXX"),
                                            QStringLiteral("P"));
        Data_Handling::RefreshNextACCHash();
        // Read after the refresh and kept in a local, because a sale further down refreshes the
        // global to another number.
        const std::int32_t docNo = g.g_lngNextACCHash;
        // Entries count from 1 with the value in column 1, so 38 rows allow entries up to 37, the
        // highest one put below.
        Temp_Shared_Stuff::BatchTable row(38, std::vector<vb::Variant>(2));
        auto put = [&row](int e, const vb::Variant& v) { row[static_cast<std::size_t>(e)][1] = v; };
        put(1, strStockType);
        put(3, tag);
        // Without a management code the last six characters of the left ear tag are used:
        // "UK123456700789" gives "700789".
        put(4, sheep->ManagementCode().isEmpty() ? sheep->LeftEarTag().right(6) : sheep->ManagementCode());
        put(5, sheep->PedigreeName());
        put(6, sheep->FlockBookNo());
        put(7, sheep->EID());
        put(9, 0);
        put(10, 0);
        put(11, 0);
        put(12, group);
        put(13, sheep->DOB());
        put(14, sheep->Sex());
        put(15, breeds.value(breedKey));
        put(16, 1);
        put(22, sheep->LSComment());
        put(30, docNo);
        put(34, source);
        put(35, sheep->DOB());
        put(37, 0);
        std::int32_t lsid = 0;
        try {
            lsid = Temp_Shared_Stuff::AddAniPurchOrSale(row, 1, QStringLiteral("P"), source, source, business, arrival, arrival,
                                                        QString::number(docNo), QStringLiteral("VO"), -2, QStringLiteral("R"),
                                                        rsLines, rsPayments, nullptr, vb::Date(), nullptr, assetNominal,
                                                        nullptr, 0, QString(), vb::Variant(), true, true, QString(), QString(),
                                                        QString(), QString(), QString(), QString(), true);
        } catch (const vb::Error& e) {
            // Error 50560 rejects this one sheep and the load goes on. Any other error leaves the
            // loop, and LoadSheepFlockFile rolls back the sheep already written.
            if (e.Number() != 50560) throw;
            lsid = 0;
        }

        if (lsid > 0) {
            // The records are shared pointers, so the new number is also visible to the caller
            // through its own list.
            sheep->SetTotalLSID(lsid);
            if (sheep->Sold() || sheep->Dead()) {
                // The date is kept from falling before the birth. With today in 2024, a sheep born
                // 05/04/2022 leaves on 31/12/2023, while one born 10/02/2024 leaves on 11/02/2024.
                // An arrival a day after birth is not later than this either.
                const vb::Date leaves = sheep->DOB() >= lastYearEnd ? vb::DateAdd(QStringLiteral("d"), 1, sheep->DOB()) : lastYearEnd;
                jet::RecordsetPtr rsSaleLines, rsSalePayments;
                Accounts_Functions::GetInvoiceLines(document, rsSaleLines, rsSalePayments, 0, QStringLiteral("02/01/61"),
                                                    QStringLiteral("XXX"), QStringLiteral("S"));
                // The departure is a document of its own, so it needs a fresh number; the purchase
                // has already used the earlier one.
                Data_Handling::RefreshNextACCHash();
                const std::int32_t saleNo = g.g_lngNextACCHash;
                Temp_Shared_Stuff::BatchTable sale(27, std::vector<vb::Variant>(2));
                auto set = [&sale](int e, const vb::Variant& v) { sale[static_cast<std::size_t>(e)][1] = v; };
                set(1, lsid);
                set(2, sheep->Dead() ? QStringLiteral("Z") : QStringLiteral("Y"));
                // These entries are given an explicit 0; left alone they would stay empty
                // variants.
                for (int e : {3, 4, 5, 6, 10, 24}) set(e, 0);
                set(9, saleNo);
                set(11, sheep->EarTag());
                set(12, 1);
                set(22, business);
                set(23, leaves);
                // The sheep goes from the business to the "Not Recorded" customer. This call is
                // outside the try above, so an error here, 50560 included, ends the whole load.
                Temp_Shared_Stuff::AddAniPurchOrSale(sale, 1, QStringLiteral("S"), business, notRecorded, business, leaves, leaves,
                                                     QString::number(saleNo), QStringLiteral("VO"), -2, QStringLiteral("D"),
                                                     rsSaleLines, rsSalePayments, nullptr, vb::Date(), nullptr, assetNominal,
                                                     nullptr, 0, QString(), vb::Variant(), false, false, QString(), QString(),
                                                     QString(), QString(), QString(), QString(), true);
            }
            // A weight without a date is not recorded, since the usage record needs a day to stand
            // on.
            if (sheep->WeightDate().serial > 0)
                usage(weighItem, lsid, QString(), sheep->WeightDate(), sheep->Weight(), 1, QString());
            // A result above 0 is written as "+" with its count, and 0 or less as "-" without a
            // description. A scan result of 2 at 12 weeks gives "+", "No Lambs:2" and 84 days.
            if (sheep->PDDate().serial > 0)
                usage(scanItem, lsid, sheep->PDResult() > 0 ? QStringLiteral("+") : QStringLiteral("-"), sheep->PDDate(), 1,
                      7 * sheep->PDWeeks(),
                      sheep->PDResult() > 0 ? QStringLiteral("No Lambs:") + QString::number(sheep->PDResult()) : QString());
        } else if (!rejectedKeys.contains(sheep->FlockBookNo())) {
            // The reader already refuses repeated numbers; for a list that came from elsewhere
            // this keeps one log entry per flock book number.
            rejectedKeys.insert(sheep->FlockBookNo());
            rejected.push_back(sheep);
        }
        // Rejected sheep are counted too, so the progress reaches the total set at the start.
        ++done;
        if (blnShowProgress && objProgress) objProgress->UpdateProgressDetail(done, QString());
    }

    // With nothing rejected the log is not touched, so one from an earlier load stays on disk.
    if (rejected.empty()) return;
    xavora::fp->checkBackupDir(QStringLiteral("ERROR"));
    const QString crlf = QStringLiteral("\r\n");
    QString log = QString::number(rejected.size()) + QStringLiteral(" Sheep Rejected!") + crlf +
                  QStringLiteral("Records printed showing: ") + crlf +
                  QStringLiteral("Flock Book Number, Eartag, Breed, Sex, Date of Birth (dd/mm/yy)") + crlf;
    for (const auto& sheep : rejected)
        log += sheep->FlockBookNo() + QStringLiteral(", ") + sheep->EarTag() + QStringLiteral(", ") + sheep->Breed() +
               QStringLiteral(", ") + sheep->Sex() + QStringLiteral(", ") + DdMmYy(sheep->DOB()) + crlf;
    const QString path = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ERROR")), QStringLiteral("RejectedSheep.LOG"));
    QFile out(path);
    // An earlier log is overwritten. Failing to open the file raises 75 while the transaction is
    // still open, so the whole load is rolled back.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::Raise(75, kSource, path);
    // The log is written as Windows-1252 bytes and not as UTF-8.
    out.write(vb::ToCp1252(log));
    out.close();
    modResize::MsgBoxCenterOnForm(QStringLiteral("There ") + (rejected.size() == 1 ? QStringLiteral("was") : QStringLiteral("were")) +
                                      QLatin1Char(' ') + QString::number(rejected.size()) +
                                      QStringLiteral(" sheep rejected from the load.\rThe file ") + os::appPath() +
                                      QStringLiteral("\\ERROR\\RejectedSheep.LOG gives details of these sheep."),
                                  forms::vbInformation, g.g_strProgName);
}

// Ties the load together under the Control lock and one transaction, so the file's sheep, breeds
// and groups are stored together or not at all.
void LoadSheepFlockFile(int intFileType, const QString& strPath, const QString& strStockType, bool blnShowProgress,
                        CShowProgress* objProgress)
{
    Declarations& g = *xavora::g;
    // A refused lock ends the load without an error, so the caller cannot tell it from a finished
    // one.
    if (!xavora::pf->LockControl(QStringLiteral("Sheep Load"), QString())) return;
    bool inTransaction = false;
    try {
        g.DBDll->BeginTrans();
        inTransaction = true;
        // Done inside the transaction, so a load that fails also takes back this change to the
        // stock type.
        if (xavora::pf->IsAniTypeDiary(strStockType)) {
            Db().Execute(QStringLiteral("UPDATE StockTypes SET STBNoFlag = True WHERE STType = ") + ulvshared::SqlQuote(strStockType),
                         jet::dbFailOnError);
            g.g_strLastAmendedItem = QStringLiteral("Sheep Flock Style");
        }
        SheepFlockRecords records = ReadSheepFlockFile(strPath, intFileType);
        SheepBreedMap breeds;
        LoadSheepFlockRecords(intFileType, records, strStockType, breeds, blnShowProgress, objProgress);
        g.DBDll->CommitTrans();
        // Cleared right after the commit, so an error from UnlockControl does not lead to a
        // rollback of work already committed.
        inTransaction = false;
        xavora::pf->UnlockControl();
    } catch (const vb::Error& e) {
        // False when BeginTrans itself failed, in which case there is nothing to roll back. An
        // error from the rollback is swallowed so that the unlock still runs.
        if (inTransaction) {
            try {
                g.DBDll->Rollback();
            } catch (const vb::Error&) {
            }
        }
        try {
            xavora::pf->UnlockControl();
        } catch (const vb::Error&) {
        }
        // A breed code taken by another breed has been told to the user.
        if (e.Number() == kDuplicateSheepBreed && e.Source() == QLatin1String("CheckSheepBreed")) return;
        // Rethrows the error that ended the load, with its number and source intact; errors from
        // the clean-up above do not replace it.
        throw;
    }
}

} // namespace Animal_Functions
