// The CDL export driver: the animals, events, movements, milk recordings,
// bulk-tank rows and sires of one cattle herd, each read with one query and
// walked in step with the animal list, written record kind after record kind
// into the data file.
#include "app/links/milkrecording/CdlExport.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/CowLists.h"
#include "app/animals/rules/HerdNumbers.h"
#include "app/imports/driver/BullCodes.h"
#include "app/links/milkrecording/CdlRecords.h"
#include "app/utilities/UnquotedCsvFields.h"
#include "app/links/milkrecording/RejectionLog.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/FileViewer.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/modResize.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace NMR_Handling {

namespace {

using namespace cdl;

// Each query of a run goes through this one global database, so the pointer behind it must be set
// before a run starts.
jet::Database& db() { return *xavora::g_dbDataSet; }

// Called before each CreateQueryDef under the same name and again when a run ends, so a query left
// by a run that stopped early does not block the next one.
void dropQuery(const QString& name) { xavora::DAO_ADO->DBDeleteTempQuery(name); }

// A line of the file: the recorder splits it at every comma, so every field
// goes in without any of its own.
QString joined(const QStringList& fields)
{
    QStringList plain;
    plain.reserve(fields.size());
    for (const QString& f : fields) plain << csvfields::WithoutCommas(f);
    // Empty entries stay as empty places between commas, so a value's index in the list is its
    // position in the record. The writers rely on this when they size a list, as in QStringList
    // f(20), and fill just some of its slots.
    return plain.join(QLatin1Char(','));
}

// A whole number read from a stored value; 0 for Null or text that is no number.
long wholeOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (!vb::IsNumeric(v)) return 0;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<long>(std::lround(vb::CDbl(v)));
}

// A stored number; 0 for Null, empty or text that is no number.
double storedNumber(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty() || !vb::IsNumeric(v)) return 0.0;
    return vb::CDbl(v);
}

// The day of a stored date as a serial number with the time of day cut off, or 0 for no date. Two
// such values are equal when they fall on the same day, and their difference is a whole number of
// days; the merges by date and the lactation lengths depend on both.
double dateOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0.0;
    return vb::DateOnly(vb::CDate(v)).serial;
}

// A breed number in text form. Blank or non-numeric values become 29, so animals and bulls without
// a usable breed still get a number in their records.
QString breedNumber(const vb::Variant& v)
{
    const QString text = Plain(v).trimmed();
    return !text.isEmpty() && vb::IsNumeric(vb::Variant(text)) ? text : QStringLiteral("29");
}

// ---- The rows the export reads ------------------------------------------------

struct AnimalRow {
    // The identity that usages, movements and recordings are matched on. The animal list is held
    // in ascending order of it, which every Walk depends on.
    long id = 0;
    // Text ready for the file: the dates have been through Ymd, and live and leftReason already
    // hold the codes to be written.
    QString earTag, mroid, group, dob, dateOn, dateOff, live, leftReason, sex, eid;
    long lactNo = 0;
    // With a genetic dam on record, damTag is hers and surrogateTag is that of the other dam when
    // the two differ; otherwise surrogateTag stays empty.
    QString sireTag, damTag, surrogateTag, pedName, regNo, breedNo, herdIdent, stockType;
    // The key into m_sires; 0 when the animal has no sire or a placeholder one.
    long sireLinkage = 0;
};

// One usage together with the columns of the item used. The three Variants stay as stored and are
// converted where they are written, so each writer decides what a missing value means.
struct UsageRow {
    long lsid = 0;
    double date = 0;
    QString subType, desc, fixed, idType, dsDesc, linkedBull;
    vb::Variant addInfo1, days, qty;
};

// One movement; the first letter of idType decides the event code it is written under.
struct MoveRow {
    long lsid = 0;
    double date = 0;
    QString idType;
};

// One recording of one animal. The measured values stay Variants so that Null can still be told
// from 0: writeRecordings leaves the total yield blank when one of the three yields is Null.
struct MilkRow {
    long lsid = 0;
    double date = 0;
    int position = 0;   // the row's place in the recordings set, from 1
    vb::Variant q1, q2, q3, fat, protein, lactose, cells;
};

// One bulk-tank row. The volume is already the sum of the three quantities, while the test values
// stay as stored until they are written.
struct BulkRow {
    double date = 0;
    QString vat;
    vb::Variant volume, fat, protein, lactose, tbc, cells;
};

// One line of the sire list. A bull with several semen items has several of these, all sharing the
// one SireDetails entry under its linkage.
struct SireRow {
    long linkage = 0;
    QString earTag, status;
};

// What the semen list search gave for a bull. An entry left at its defaults, breed 0 and the rest
// empty, stands for no sire.
struct SireDetails {
    QString pedName, breedNo = QStringLiteral("0"), herdBookNo, aiCode;
};

// One herd of the export. The type is a letter followed by the herd's identifier, and keeper is
// the NAID of the customer whose address is written for the herd.
struct StockTypeRow {
    QString type, name, defaultBreed;
    long keeper = 0;
};

// The rows of one animal in a set ordered by animal: walked forward, never
// rewound between animals.
template <typename Rows>
class Walk {
public:
    // The rows must be in ascending order of lsid and must outlive the walk, which holds just a
    // reference. Animals must be asked for in ascending order too: with rows of 3, 3, 5, 9, Of(3)
    // gives {0, 2}, Of(4) gives the empty {2, 2} and Of(9) gives {3, 4}, passing over 5.
    explicit Walk(const Rows& rows) : m_rows(rows) {}
    // The animal's rows, after passing over those of smaller identities.
    std::pair<size_t, size_t> Of(long lsid)
    {
        while (m_at < m_rows.size() && m_rows[m_at].lsid < lsid) ++m_at;
        const size_t first = m_at;
        while (m_at < m_rows.size() && m_rows[m_at].lsid == lsid) ++m_at;
        // A half-open range, empty when the animal has no rows. The position now lies past those
        // rows, so asking for the same animal again gives an empty range; a writer asks once and
        // keeps the result.
        return {first, m_at};
    }
    void Rewind() { m_at = 0; }

private:
    const Rows& m_rows;
    size_t m_at = 0;
};

// Some of the usage rows, in their order: places in the list of all of them.
class UsageSet {
public:
    // Holds a reference to the full list and stores positions, not pointers, so the list may go on
    // growing while the set is filled. One usage can then sit in several sets without being
    // copied.
    explicit UsageSet(const std::vector<UsageRow>& all) : m_all(all) {}
    const UsageRow& operator[](size_t i) const { return m_all[m_at[i]]; }
    size_t size() const { return m_at.size(); }
    void push_back(size_t place) { m_at.push_back(place); }

private:
    const std::vector<UsageRow>& m_all;
    std::vector<size_t> m_at;
};

// The progress window's bar and overall line, redrawn when the whole
// percentage changes.
class Progress {
public:
    // The window may be null; values are then still counted but nothing is drawn.
    explicit Progress(CheckResetProgress* window) : m_window(window) {}
    void Action(const QString& text)
    {
        if (!m_window) return;
        m_window->Action(text);
        events();
    }
    void SetValue(double value)
    {
        // Sets an absolute position, while Step adds to the current one. Before setUpProgress
        // runs, the maximum is still 100, so the values 1 to 4 set during reading show as 1% to
        // 4%.
        m_value = value;
        show();
    }
    void Step(double steps)
    {
        m_value += steps;
        show();
    }
    void SetMax(double max)
    {
        m_max = max;
        if (m_window) m_window->BarMax(max);
        // No percentage equals -1, so the bar is redrawn against the new maximum even if the
        // rounded figure stays the same.
        m_shown = -1;
        show();
    }
    double Max() const { return m_max; }

private:
    void show()
    {
        if (!m_window) return;
        // Steps are estimates and can add up to more than the maximum; the cap keeps the bar and
        // the text at 100% or below.
        const double value = std::min(m_value, m_max);
        const long percent = m_max > 0 ? std::lround(value / m_max * 100.0) : 0;
        // The writers step once or more per animal. Redrawing and running the event loop at each
        // step would slow the export, so work is done just when the whole percentage moves: with a
        // maximum of 3850, about every 38 steps.
        if (percent == m_shown) return;
        m_shown = percent;
        m_window->Bar(value);
        m_window->Overall(QStringLiteral("Overall Progress (%1%)").arg(percent));
        events();
    }
    // Lets the window repaint during the long run while leaving clicks and keys waiting, so the
    // user cannot start another action in the middle of an export.
    static void events() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    CheckResetProgress* m_window;
    double m_value = 0, m_max = 100;
    long m_shown = -1;
};

// The data file being written: 8-bit text, each line ended by CR LF, into
// a temporary file beside the data file that takes the data file's place
// only when Commit is called; otherwise it is removed.
class DataFileWriter {
public:
    // The temporary file goes in the target's own folder, so the final rename stays within one
    // folder. Its name ends in g_strPCID, which keeps runs with different values apart. m_file is
    // built from m_target, so the members must stay declared in this order.
    explicit DataFileWriter(const QString& strFilePath)
        : m_path(strFilePath), m_target(os::nativePath(strFilePath)),
          m_file(QFileInfo(m_target).absolutePath() + QStringLiteral("/TEMP_CDL_") + xavora::g->g_strPCID)
    {
        // Truncate clears what a run that was cut off may have left under the same name. The
        // message names the path the caller gave, not the temporary file.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vb::Raise(75, QStringLiteral("ProcessCDLExport"), QStringLiteral("Path/File access error: ") + m_path);
    }
    // Runs on every way out, including a raised error and the return after rejected animals. The
    // file is closed first because Windows does not remove a file that is still open.
    ~DataFileWriter()
    {
        if (m_file.isOpen()) m_file.close();
        if (!m_committed) QFile::remove(m_file.fileName());
    }
    DataFileWriter& operator<<(const QString& line)
    {
        // Converted and gathered in memory, then handed on when the buffer passes 1 MiB, so a
        // large herd does not cause a write for each line.
        m_bytes += vb::ToCp1252(line);
        m_bytes += "\r\n";
        if (m_bytes.size() > (1 << 20)) flush();
        return *this;
    }
    DataFileWriter& operator<<(const QStringList& lines)
    {
        for (const QString& line : lines) *this << line;
        return *this;
    }
    // Puts the finished file in the data file's place.
    void Commit()
    {
        flush();
        // write may just fill QFile's own buffer, so a full disk can show up as late as this
        // flush. It has to be checked before the old data file is touched.
        if (!m_file.flush()) fail(61, QStringLiteral("Disk full: "));
        m_file.close();
        // QFile::rename does not overwrite an existing file, so the old data file has to go first.
        QFile::remove(m_target);
        if (!QFile::rename(m_file.fileName(), m_target)) fail(75, QStringLiteral("Path/File access error: "));
        m_committed = true;
    }

private:
    void flush()
    {
        // A short write counts as a failure, since the rest of the buffer would otherwise be
        // missing from the middle of the file.
        if (m_file.write(m_bytes) != m_bytes.size()) fail(61, QStringLiteral("Disk full: "));
        m_bytes.clear();
    }
    [[noreturn]] void fail(long number, const QString& text)
    {
        vb::Raise(number, QStringLiteral("ProcessCDLExport"), text + m_path);
    }

    QString m_path, m_target;
    QFile m_file;
    QByteArray m_bytes;
    bool m_committed = false;
};

// ---- One run of the export ------------------------------------------------------

class CdlExportRun {
public:
    // An object serves one run: its lists, herd numbers and rejections are filled as the run goes
    // and are not cleared for another.
    CdlExportRun(bool blnNumberUnnumbered, CheckResetProgress* window)
        : m_numbering(blnNumberUnnumbered), m_progress(window)
    {
    }
    void Run(const QString& strFilePath, const QString& strLSIDType, bool blnAliveOnly, bool blnFemalesOnly);

private:
    void findPlaceholders();
    void loadStockTypes();
    void saveSelection(const QString& strLSIDType, bool blnAliveOnly, bool blnFemalesOnly);
    void readAnimals();
    void readUsages(const QString& letter);
    void readMovements(const QString& letter);
    void readMilk(const QString& letter);
    void buildSires();
    void setUpProgress();
    void writeLines(DataFileWriter& out);

    // The herd block.
    QString herdNumberOf(const QString& type) const { return m_herdTable.value(type); }
    QString defaultBreedNumber(const StockTypeRow& st) const;
    // The four values that end most records of an animal.
    QStringList tail(const AnimalRow& a) const
    {
        // The order is fixed: herd number, ear tag, herd identifier, animal identity. Several
        // writers pick the values out by index as t[0] to t[3] and put them in separate places, so
        // a change of order here moves fields in those records as well.
        return {herdNumberOf(a.stockType), a.earTag, a.herdIdent, QString::number(a.id)};
    }
    QString numberOf(const AnimalRow& a) const { return m_numbers.value(a.id); }
    const SireDetails& sireOf(long linkage, const char* what) const;

    void writeAnimals(DataFileWriter& out);
    void writeEvents(DataFileWriter& out);
    void writeCalvings(DataFileWriter& out);
    void writeLactations(DataFileWriter& out);
    void writeServices(DataFileWriter& out);
    void writeHeats(DataFileWriter& out);
    void writeWeights(DataFileWriter& out);
    void writeRecordings(DataFileWriter& out);
    void writeBulkTank(DataFileWriter& out);
    void writeSires(DataFileWriter& out);

    // Herd recording dates of a stock type, ascending (asked once per type).
    const std::vector<double>& recordingDates(const QString& type);
    std::shared_ptr<jet::ado::Recordset> lactationDates(const QString& type);

    AnimalNumbering m_numbering;
    Progress m_progress;
    std::shared_ptr<CAniHandling> m_handling;
    vb::DictionaryPtr m_semenList = std::make_shared<vb::Dictionary>();
    // Days to count back from a P usage to its service when the usage has no usable figure of its
    // own. Run replaces it with the BMSrv2PD setting.
    long m_srvToPD = 35;
    long m_unknownDam = 0, m_unknownSire = 0, m_sire9001000 = 0;
    // Names of the saved queries, both ending in g_strPCID. The main one holds first the animal
    // selection and later the bull selection.
    QString m_query, m_subQuery;

    // Kept in loading order; the herd number of the first one goes on all bulk-tank records.
    std::vector<StockTypeRow> m_stockTypes;
    // Herd number by stock type, filled while the herd records are written, so those must come
    // before any record that uses tail.
    QHash<QString, QString> m_herdTable;
    std::vector<AnimalRow> m_animals;
    // The identities in m_animals, used to drop rows of other animals as the queries are read.
    QSet<long> m_selected;
    // Has to be declared before the sets below, which are built on a reference to it.
    std::vector<UsageRow> m_usages;
    UsageSet m_events{m_usages}, m_heats{m_usages}, m_calvingsDry{m_usages}, m_services{m_usages}, m_weights{m_usages};
    // The latest barren date of each animal that has one.
    std::map<long, double> m_barren;
    std::vector<MoveRow> m_moves;
    std::vector<MilkRow> m_milk;
    // The herd's recordings by animal and date, kept open for the lactation
    // figures, which read a cow's rows from the first one placed for them.
    jet::RecordsetPtr m_rsMilk;
    std::vector<BulkRow> m_bulk;
    std::vector<SireRow> m_sireRows;
    // Details by bull identity. Entry 0 is an empty one for animals without a sire, so that their
    // lookup succeeds too.
    std::map<long, SireDetails> m_sires;
    // The number each written animal got from m_numbering. An animal missing here was rejected,
    // and the later writers skip it.
    QHash<long, QString> m_numbers;
    // Animals that could not be given a number. They decide at the end of the run whether the data
    // file is put in place.
    Animal_Functions::RejectedAnimals m_rejected;
    // 990010 records gathered by writeEvents and written after the recordings.
    QStringList m_deferredPD;
    std::map<QString, std::vector<double>> m_recordingDates;
    std::map<QString, std::shared_ptr<jet::ado::Recordset>> m_lactationDates;
};

void CdlExportRun::findPlaceholders()
{
    auto idOf = [](const char* tag) -> long {
        Temp_Shared_Stuff::AnimalMatch match;
        if (!Temp_Shared_Stuff::FindAnimalByEarTag(QString::fromLatin1(tag), match, true)) return 0;
        return match.lngLSIDNo;
    };
    m_unknownDam = idOf("UNKNOWN DAM");
    m_unknownSire = idOf("UNKNOWN SIRE");
    m_sire9001000 = idOf("9001000");
}

// Fills the herd list that the herd, address and bulk-tank records loop over. With no recordset
// the list stays empty, and none of the records made per herd are written.
void CdlExportRun::loadStockTypes()
{
    jet::RecordsetPtr rs;
    xavora::pf->LoadStockTypes(rs, QStringLiteral("STType"), QStringLiteral("B"), {}, {}, false, false, 0, false, 0);
    if (!rs) return;
    if (rs->RecordCount() > 0) rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        // The type is trimmed because it serves as the key of the herd table and its part after
        // the first letter is written as the herd identifier.
        StockTypeRow st;
        st.type = vb::NzStr(rs->Fields(QStringLiteral("STType")).Value()).trimmed();
        st.name = vb::NzStr(rs->Fields(QStringLiteral("STName")).Value());
        st.defaultBreed = vb::NzStr(rs->Fields(QStringLiteral("STDFBreed")).Value());
        st.keeper = vb::NzLng(rs->Fields(QStringLiteral("STNAID")).Value());
        m_stockTypes.push_back(st);
    }
    rs->Close();
}

// Builds the SQL for the chosen animals and saves it as a query, so that readAnimals can select
// from it by name. The two flags narrow the selection when set; without them both sexes and every
// status the selection allows come through.
void CdlExportRun::saveSelection(const QString& strLSIDType, bool blnAliveOnly, bool blnFemalesOnly)
{
    auto sel = Animal_Functions::NewAnimalSelection();
    sel->SubQueryName = m_subQuery;
    clsAniSelectReturns& r = *sel->Returns;
    r.CurrentStatus = r.DamDetail = r.DestinationData = r.DOBDetail = r.EarTag = r.EID = r.LSGroup = r.LSType =
        r.GenDamDetail = r.LactNo = r.PedDetail = r.SireDetail = r.SourceData = true;
    r.MROID = MRO_WITH_MCODE;
    clsAniSelectSelections& s = *sel->Selection;
    s.LSIDType = strLSIDType;
    s.DairyOnly = true;
    if (blnFemalesOnly) s.RealSex = QStringLiteral("F");
    if (blnAliveOnly) s.Status = ASL_ALIVE;
    const QString sql = sel->sql();
    // The name may still be taken by an earlier run, so it is freed before the new query is
    // created.
    dropQuery(m_query);
    db().CreateQueryDef(m_query, sql);
}

// Turns the saved selection into AnimalRows, settling codes, parents and dates here so that the
// writers just place them. The order by identity is what lets all later sets be walked in step
// with this list.
void CdlExportRun::readAnimals()
{
    // Only the columns read below: the selection's others (sort keys, ages,
    // descriptions) are then never worked out.
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT XLSIDNo, XLSEarTag, XLSMROID, XLSGroup, XLSDOBSort, DateOnFarm, DateOffFarm, CurrentStatus, "
                       "LactNo, SexReal, XLSEID, SireLSID, SireEarTag, DamLSID, GenDamLSID, GenDamEarTag, DamEarTag, "
                       "XLSPedName, XLSPedNo, BrdNMREqu, XLSIDType FROM [") +
            m_query + QStringLiteral("] ORDER BY XLSIDNo"),
        jet::dbOpenSnapshot);
    auto field = [&](const char* name) -> jet::Field& { return rs->Fields(QString::fromLatin1(name)); };
    for (; !rs->EOF_(); rs->MoveNext()) {
        AnimalRow a;
        a.id = vb::NzLng(field("XLSIDNo").Value());
        a.earTag = vb::NzStr(field("XLSEarTag").Value());
        a.mroid = vb::NzStr(field("XLSMROID").Value());
        a.group = Plain(field("XLSGroup").Value());
        const vb::Variant dob = field("XLSDOBSort").Value();
        // The sort column is read as a number and taken as a date serial; an animal without one
        // gets an empty date.
        a.dob = dob.IsNull() || dob.IsEmpty() ? QString() : Ymd(vb::Date(vb::CDbl(dob)));
        a.dateOn = Ymd(field("DateOnFarm").Value());
        // The leaving date can arrive as text or as a real date. The text is tried first, and a
        // value of date type then replaces the result.
        a.dateOff = Ymd(vb::Variant(vb::NzStr(field("DateOffFarm").Value()).trimmed()));
        const vb::Variant off = field("DateOffFarm").Value();
        if (off.IsDateType()) a.dateOff = Ymd(off);
        const QString status = vb::NzStr(field("CurrentStatus").Value()).toUpper();
        a.live = status == QLatin1String("ALIVE") ? QStringLiteral("1") : QString();
        // The same two numbers serve as movement codes in writeEvents, 82 for Y and 79 for Z
        // movements.
        a.leftReason = status == QLatin1String("SOLD")   ? QStringLiteral("82")
                       : status == QLatin1String("DEAD") ? QStringLiteral("79")
                                                         : QStringLiteral("0");
        a.lactNo = wholeOf(field("LactNo").Value());
        a.sex = vb::NzStr(field("SexReal").Value());
        a.eid = vb::NzStr(field("XLSEID").Value());
        const long sire = vb::NzLng(field("SireLSID").Value());
        // A placeholder sire is treated as no sire: the tag is left empty and the linkage becomes
        // 0, which leads to the empty entry in m_sires.
        const bool placeholderSire = sire == m_unknownSire || sire == m_sire9001000;
        a.sireTag = placeholderSire ? QString() : vb::NzStr(field("SireEarTag").Value());
        a.sireLinkage = placeholderSire ? 0 : sire;
        const long dam = vb::NzLng(field("DamLSID").Value());
        const long genDam = vb::NzLng(field("GenDamLSID").Value());
        // For example, with genetic dam 12 and dam 40 the dam tag is that of 12 and the surrogate
        // tag that of 40. If both are 12 there is no surrogate, and with no genetic dam the plain
        // dam is used. The unknown-dam placeholder gives an empty tag in either place.
        if (genDam > 0) {
            a.damTag = genDam == m_unknownDam ? QString() : vb::NzStr(field("GenDamEarTag").Value());
            a.surrogateTag = dam == m_unknownDam || dam == genDam ? QString() : vb::NzStr(field("DamEarTag").Value());
        } else {
            a.damTag = dam == m_unknownDam ? QString() : vb::NzStr(field("DamEarTag").Value());
        }
        a.pedName = vb::NzStr(field("XLSPedName").Value());
        a.regNo = vb::NzStr(field("XLSPedNo").Value());
        a.breedNo = breedNumber(field("BrdNMREqu").Value());
        a.stockType = vb::NzStr(field("XLSIDType").Value());
        // The stock type without its first letter: type B1 gives 1.
        a.herdIdent = a.stockType.mid(1);
        m_animals.push_back(a);
        // The later readers keep just rows whose animal is in this set, so the animals must be
        // read before them.
        m_selected.insert(a.id);
    }
    rs->Close();
}

// One query over the usages of the herd's kind of animal, shared out into the
// events, heats, calvings and dry-offs, services and weights.
void CdlExportRun::readUsages(const QString& letter)
{
    // The star is Jet's wildcard, so the letter B matches all types that begin with B. The order
    // by animal, then date, then UseID is needed by Walk and also by the numbering of calvings and
    // lactations, which counts rows in the order they come.
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral(
            "SELECT Usage.UseLSID, Usage.UseDate, Usage.UseSubType, Usage.UseDesc, Usage.UseAddInfo1, Usage.UseDays, "
            "Usage.UseQtyPerDay, Usage.UseDSIDType, Deadstock.DSFixed, Deadstock.DSIDType, Deadstock.DSDesc, "
            "Deadstock.DSAddInfo1 FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
            "WHERE Usage.UseType = 'U' AND Usage.UseLSID > 0 AND Usage.UseLSIDType LIKE ") +
            ulvshared::SqlQuote(letter + QLatin1Char('*')) +
            QStringLiteral(" AND (Deadstock.DSFixed IN ('B','D','G','P','L','Z','A','H','V') OR Deadstock.DSIDType = 'ZI' "
                           "OR Usage.UseDSIDType = 'ZI' OR UCase(Deadstock.DSDesc) IN ('1X MILKING','SUCKLING','SICK')) "
                           "ORDER BY Usage.UseLSID, Usage.UseDate, Usage.UseID"),
        jet::dbOpenSnapshot);
    // The field objects are fetched once and follow the current row, which saves a lookup by name
    // for each column of each usage.
    jet::Field& lsid = rs->Fields(QStringLiteral("UseLSID"));
    jet::Field& date = rs->Fields(QStringLiteral("UseDate"));
    jet::Field& subType = rs->Fields(QStringLiteral("UseSubType"));
    jet::Field& desc = rs->Fields(QStringLiteral("UseDesc"));
    jet::Field& addInfo1 = rs->Fields(QStringLiteral("UseAddInfo1"));
    jet::Field& days = rs->Fields(QStringLiteral("UseDays"));
    jet::Field& qty = rs->Fields(QStringLiteral("UseQtyPerDay"));
    jet::Field& useIdType = rs->Fields(QStringLiteral("UseDSIDType"));
    jet::Field& fixed = rs->Fields(QStringLiteral("DSFixed"));
    jet::Field& idType = rs->Fields(QStringLiteral("DSIDType"));
    jet::Field& dsDesc = rs->Fields(QStringLiteral("DSDesc"));
    jet::Field& linked = rs->Fields(QStringLiteral("DSAddInfo1"));
    // Calvings (B) and semen items go into the events set as well, although eventCode gives them
    // no code unless the item is one of those named below. They then just move the progress bar.
    // Codes H and V are left out because they have sets of their own.
    static const QSet<QString> eventCodes = {QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("G"),
                                             QStringLiteral("P"), QStringLiteral("L"), QStringLiteral("Z"),
                                             QStringLiteral("A")};
    static const QSet<QString> namedItems = {QStringLiteral("1X MILKING"), QStringLiteral("SUCKLING"),
                                             QStringLiteral("SICK")};
    for (; !rs->EOF_(); rs->MoveNext()) {
        UsageRow u;
        u.lsid = vb::NzLng(lsid.Value());
        if (!m_selected.contains(u.lsid)) continue;
        u.date = dateOf(date.Value());
        u.subType = vb::NzStr(subType.Value());
        u.desc = vb::NzStr(desc.Value());
        u.addInfo1 = addInfo1.Value();
        u.days = days.Value();
        u.qty = qty.Value();
        u.fixed = vb::NzStr(fixed.Value()).trimmed();
        u.idType = vb::NzStr(idType.Value()).trimmed();
        u.dsDesc = vb::NzStr(dsDesc.Value());
        u.linkedBull = vb::NzStr(linked.Value()).trimmed();
        // Taken from the type stored with the usage, not the item's present type, so a row can be
        // a service by the one and an event by the other.
        const bool semen = vb::NzStr(useIdType.Value()).trimmed() == QLatin1String("ZI");
        // The sets store m_usages.size(), the place this row is about to take: with 7 rows stored
        // it goes in at 7. All of these must therefore run before the push_back that ends the
        // loop, and nothing may skip the row in between.
        if (eventCodes.contains(u.fixed) || u.idType == QLatin1String("ZI") || namedItems.contains(u.dsDesc.toUpper()))
            m_events.push_back(m_usages.size());
        if (u.fixed == QLatin1String("H")) m_heats.push_back(m_usages.size());
        if (u.fixed == QLatin1String("B") || u.fixed == QLatin1String("D")) m_calvingsDry.push_back(m_usages.size());
        if (semen) m_services.push_back(m_usages.size());
        if (u.fixed == QLatin1String("V")) m_weights.push_back(m_usages.size());
        if (u.fixed == QLatin1String("D") && u.desc.toUpper().contains(QLatin1String("BARREN")))
            m_barren[u.lsid] = std::max(m_barren[u.lsid], u.date);
        m_usages.push_back(std::move(u));
    }
    rs->Close();
}

// Reads movements whose type begins with B, P, Y or Z, in the order Walk needs. The writer relies
// on this filter, since it gives any kind other than B, P and Y the code for Z.
void CdlExportRun::readMovements(const QString& letter)
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT MoveLSID, MoveIDType, MoveSubType, MoveDate FROM Movements WHERE MoveType = 'M' "
                       "AND MoveLSIDType LIKE ") +
            ulvshared::SqlQuote(letter + QLatin1Char('*')) +
            QStringLiteral(" AND (MoveIDType LIKE 'B*' OR MoveIDType LIKE 'P*' OR MoveIDType LIKE 'Y*' OR "
                           "MoveIDType LIKE 'Z*') ORDER BY MoveLSID, MoveDate, MoveID"),
        jet::dbOpenSnapshot);
    jet::Field& lsid = rs->Fields(QStringLiteral("MoveLSID"));
    jet::Field& idType = rs->Fields(QStringLiteral("MoveIDType"));
    jet::Field& date = rs->Fields(QStringLiteral("MoveDate"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        MoveRow m;
        m.lsid = vb::NzLng(lsid.Value());
        if (!m_selected.contains(m.lsid)) continue;
        m.idType = vb::NzStr(idType.Value()).trimmed();
        m.date = dateOf(date.Value());
        m_moves.push_back(m);
    }
    rs->Close();
}

// Reads the animals' recordings and then the bulk-tank rows. In the first query GoodYield needs a
// total above 0 and at most 99; a Null quantity makes the total Null and the flag 0. IORD is 1
// when two or more of yield, fat, protein and lactose are good, and QORD when just the cell count
// is.
void CdlExportRun::readMilk(const QString& letter)
{
    {
        // The recording flags are those the lactation figures read.
        m_rsMilk = db().OpenRecordset(
            QStringLiteral(
                "SELECT MilkAn.MALSID, MilkAn.MADate, MilkAn.MAQty1, MilkAn.MAQty2, MilkAn.MAQty3, MilkAn.MAFat, "
                "MilkAn.MAProtein, MilkAn.MALactose, MilkAn.MACellCount, "
                "iif((MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 > 0) AND (MilkAn.MAQty1 + MilkAn.MAQty2 + "
                "MilkAn.MAQty3 <= 99), 1, 0) AS GoodYield, iif(MilkAn.MAFat > 0, 1, 0) AS GoodFat, "
                "iif(MilkAn.MAProtein > 0, 1, 0) AS GoodProtein, iif(MilkAn.MALactose > 0, 1, 0) AS GoodLactose, "
                "iif(MilkAn.MACellCount > 0, 1, 0) AS GoodCell, "
                "iif(GoodYield + GoodFat + GoodProtein + GoodLactose >= 2, 1, 0) AS IORD, "
                "iif(GoodFat + GoodProtein + GoodLactose = 0 And GoodCell > 0, 1, 0) As QORD "
                "FROM MilkAn INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE ") +
                ulvshared::SqlQuote(letter + QLatin1Char('*')) +
                QStringLiteral(" ORDER BY MilkAn.MALSID, MilkAn.MADate, MilkAn.MAID"),
            jet::dbOpenSnapshot);
        // The set is left open after this loop, because writeLactations moves it to a cow's first
        // recording by position.
        jet::RecordsetPtr& rs = m_rsMilk;
        jet::Field* f[9];
        const char* names[] = {"MALSID", "MADate", "MAQty1", "MAQty2", "MAQty3", "MAFat", "MAProtein", "MALactose",
                               "MACellCount"};
        for (int i = 0; i < 9; ++i) f[i] = &rs->Fields(QString::fromLatin1(names[i]));
        int position = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Counts all rows, also those of animals not selected, since the position is used
            // later as a bookmark into the whole set. If rows 1 to 3 belong to an animal outside
            // the selection, the next animal's first row must get 4, not 1.
            ++position;
            MilkRow m;
            m.lsid = vb::NzLng(f[0]->Value());
            if (!m_selected.contains(m.lsid)) continue;
            m.position = position;
            m.date = dateOf(f[1]->Value());
            m.q1 = f[2]->Value();
            m.q2 = f[3]->Value();
            m.q3 = f[4]->Value();
            m.fat = f[5]->Value();
            m.protein = f[6]->Value();
            m.lactose = f[7]->Value();
            m.cells = f[8]->Value();
            m_milk.push_back(m);
        }
    }
    // Bulk-tank rows are stored as recordings of stock types beginning with M; the rest of the
    // type is written as the vat.
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT MilkAn.MADate, Livestock.LSIDType, MilkAn.MAQty1, MilkAn.MAQty2, MilkAn.MAQty3, "
                       "MilkAn.MAFat, MilkAn.MAProtein, MilkAn.MALactose, MilkAn.MATBC, MilkAn.MACellCount FROM MilkAn "
                       "INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'M*' "
                       "ORDER BY Livestock.LSIDType, MilkAn.MADate, MilkAn.MAID"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        BulkRow b;
        b.date = dateOf(rs->Fields(QStringLiteral("MADate")).Value());
        b.vat = vb::NzStr(rs->Fields(QStringLiteral("LSIDType")).Value()).trimmed().mid(1);
        const vb::Variant q[] = {rs->Fields(QStringLiteral("MAQty1")).Value(), rs->Fields(QStringLiteral("MAQty2")).Value(),
                                 rs->Fields(QStringLiteral("MAQty3")).Value()};
        // A missing quantity counts as 0 here, so 900, 850 and Null give 1750. The total of a
        // single animal's recording is left blank in that case.
        b.volume = vb::Variant(storedNumber(q[0]) + storedNumber(q[1]) + storedNumber(q[2]));
        b.fat = rs->Fields(QStringLiteral("MAFat")).Value();
        b.protein = rs->Fields(QStringLiteral("MAProtein")).Value();
        b.lactose = rs->Fields(QStringLiteral("MALactose")).Value();
        b.tbc = rs->Fields(QStringLiteral("MATBC")).Value();
        b.cells = rs->Fields(QStringLiteral("MACellCount")).Value();
        m_bulk.push_back(b);
    }
    rs->Close();
}

// The bulls that semen items link to and the sires of the cattle, read
// through a second selection, each with the AI codes of its semen items; the
// sire table holds each bull's details, found in the semen list when there.
void CdlExportRun::buildSires()
{
    // An animal whose sire linkage is 0 finds this entry, so writeAnimals does not stop on animals
    // without a sire.
    m_sires[0] = SireDetails();
    // Semen items: linked bull and AI code, in item order.
    std::multimap<long, QString> aiCodes;
    QSet<long> candidates;
    {
        jet::RecordsetPtr rs = db().OpenRecordset(
            QStringLiteral("SELECT DSAddInfo1, DSLTypeUse, DSUserRef FROM Deadstock WHERE DSIDType = 'ZI' ORDER BY DSIDNo"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString linked = vb::NzStr(rs->Fields(QStringLiteral("DSAddInfo1")).Value()).trimmed();
            bool ok = false;
            const long bull = linked.toLong(&ok);
            // Item links are stored as text; blank, non-numeric and non-positive ones name no
            // bull.
            if (!ok || bull <= 0) continue;
            // Codes are kept for each linked bull, even when the item's use keeps it out of the
            // candidates, because the bull can still come in as the sire of an animal. Equal keys
            // stay in insertion order, so the codes follow the item numbers.
            aiCodes.emplace(bull, vb::NzStr(rs->Fields(QStringLiteral("DSUserRef")).Value()));
            const QString use = vb::NzStr(rs->Fields(QStringLiteral("DSLTypeUse")).Value());
            if (use.isEmpty() || use.contains(QLatin1Char('B'))) candidates.insert(bull);
        }
        rs->Close();
    }
    {
        jet::RecordsetPtr rs = db().OpenRecordset(
            QStringLiteral("SELECT DISTINCT LSSireID FROM Livestock WHERE LSSireID > 0 AND LSIDType LIKE 'B*'"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) candidates.insert(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
    }
    QStringList ids;
    // An IN list with nothing in it is not valid SQL, so the query is run just when there are
    // candidates.
    if (!candidates.isEmpty()) {
        QList<long> sorted(candidates.begin(), candidates.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList all;
        for (long id : sorted) all << QString::number(id);
        // Keeps the candidates that exist as livestock with a type beginning with B; a semen link
        // to another record is dropped here.
        jet::RecordsetPtr rs = db().OpenRecordset(
            QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType LIKE 'B*' AND LSIDNo IN (") + all.join(QLatin1Char(',')) +
                QStringLiteral(") ORDER BY LSIDNo"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) ids << QString::number(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
    }
    // With no bulls the sire table holds just entry 0, and no sire records are written.
    if (ids.isEmpty()) return;

    // Both saved queries are now reused for the bulls. This has to come after readAnimals, which
    // has finished with the animal selection by then.
    dropQuery(m_subQuery);
    auto sel = Animal_Functions::NewAnimalSelection();
    sel->SubQueryName = m_subQuery;
    sel->Returns->CurrentStatus = sel->Returns->EarTag = sel->Returns->PedDetail = true;
    sel->Selection->LSIDNoList = ids.join(QLatin1Char(','));
    sel->Selection->IncludeReference = true;
    const QString sql = sel->sql();
    dropQuery(m_query);
    db().CreateQueryDef(m_query, sql);

    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT XLSIDNo, XLSEarTag, XLSPedNo, XLSName, BrdNMREqu, CurrentStatus FROM [") + m_query +
            QStringLiteral("] ORDER BY XLSIDNo"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long linkage = vb::NzLng(rs->Fields(QStringLiteral("XLSIDNo")).Value());
        const QString earTag = vb::NzStr(rs->Fields(QStringLiteral("XLSEarTag")).Value());
        const QString pedNo = vb::NzStr(rs->Fields(QStringLiteral("XLSPedNo")).Value());
        const QString pedName = vb::NzStr(rs->Fields(QStringLiteral("XLSName")).Value());
        const QString breed = breedNumber(rs->Fields(QStringLiteral("BrdNMREqu")).Value());
        const QString status = vb::NzStr(rs->Fields(QStringLiteral("CurrentStatus")).Value()).toUpper();
        QStringList codes;
        for (auto [at, end] = aiCodes.equal_range(linkage); at != end; ++at) codes << at->second;
        // A bull without semen items still needs one pass through the loop below, or it would have
        // neither a row nor details.
        if (codes.isEmpty()) codes << QString();
        for (const QString& aiCode : codes) {
            // Cut to their widths later: their commas go first.
            m_sireRows.push_back({linkage, csvfields::WithoutCommas(earTag), status});
            // The row above is added for each code, but the details are looked up once, with the
            // first. A bull with three semen items has three rows and one entry in m_sires.
            if (m_sires.count(linkage)) continue;
            // The semen item's code is used when it has the form of an AI code, then the ear tag
            // when that does, and otherwise the search goes without a code and has the pedigree
            // number, tag and name to work with.
            const QString code = Animal_Functions::IsAIBullCode(aiCode)    ? aiCode
                                 : Animal_Functions::IsAIBullCode(earTag) ? earTag
                                                                          : QString();
            // FindBullInList fills this array; places 1 to 4 are read below as name, breed number,
            // herd book number and AI code.
            vb::VariantArray details(5);
            QString keyFound;
            Animal_Functions::FindBullInList(m_semenList, details, code, pedNo, earTag, pedName, QString(), keyFound,
                                             static_cast<std::int32_t>(breed.toLong()), QStringLiteral("B"));
            SireDetails d;
            d.pedName = csvfields::WithoutCommas(Plain(details[1]));
            d.breedNo = Plain(details[2]);
            d.herdBookNo = csvfields::WithoutCommas(Plain(details[3]));
            d.aiCode = Plain(details[4]);
            m_sires[linkage] = d;
        }
    }
    rs->Close();
}

// A missing bull stops the whole export with the text given by the caller. The returned reference
// stays valid because m_sires does not change once writing has begun.
const SireDetails& CdlExportRun::sireOf(long linkage, const char* what) const
{
    const auto at = m_sires.find(linkage);
    if (at == m_sires.end()) vb::Raise(999001, QStringLiteral("ProcessCDLExport"), QString::fromLatin1(what));
    return at->second;
}

void CdlExportRun::setUpProgress()
{
    m_progress.Action(QStringLiteral("Processing Data....."));
    const double animals = double(m_animals.size());
    // The 35 per animal is the sum of the writers' steps: 1 each for details, calvings, services,
    // heats and weights, 20 for lactations and 10 for recordings. Stock types times bulk rows
    // covers the two passes in writeBulkTank. A writer whose Step changes needs this figure
    // changed as well.
    double max = 35.0 * animals + double(m_moves.size()) + double(m_events.size()) + double(m_bulk.size()) +
                 double(m_sireRows.size()) + double(m_stockTypes.size()) * double(m_bulk.size());
    // For 100 animals and nothing else, 3500 becomes 3850. Starting at 5%, or 192.5, the animals'
    // steps end at 3692.5, about 96%, which leaves a little room for the final work.
    max += max / 10.0;
    // A herd with nothing to export still shows a bar (its maximum is above 0).
    if (max < 1) max = 1;
    m_progress.SetMax(max);
    m_progress.SetValue(max * 0.05);
}

// The default breed of a stock type; a breed that no single Breed row
// matches stops the export with the breed lookup's error, shown by the caller.
QString CdlExportRun::defaultBreedNumber(const StockTypeRow& st) const
{
    jet::RecordsetPtr rs = db().OpenRecordset(QStringLiteral("SELECT BrdNMREqu FROM Breed WHERE BrdCode = ") +
                                                  ulvshared::SqlQuote(st.defaultBreed) +
                                                  QStringLiteral(" AND BrdLiveType = 'B'"),
                                              jet::dbOpenSnapshot);
    long rows = 0;
    QString value;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // The value comes from the first row, but the loop goes on to the end so that a second
        // match can be reported. Unlike breedNumber, there is no fallback to 29 here.
        if (++rows == 1) value = Plain(rs->Fields(0L).Value());
    }
    rs->Close();
    if (rows == 0)
        vb::Raise(34410, QStringLiteral("GetBreedField"),
                  QStringLiteral("No Record returned for Breed -  ") + st.defaultBreed + QStringLiteral(" (stock type ") +
                      st.type + QLatin1Char(')'));
    if (rows > 1)
        vb::Raise(34411, QStringLiteral("GetBreedField"),
                  QStringLiteral("Multiple Records returned for Breed - ") + st.defaultBreed + QStringLiteral(" (stock type ") +
                      st.type + QLatin1Char(')'));
    return value;
}

// Writes the records in file order. The herds come first because they fill the herd table, and the
// animals next because they give out the numbers; the writers after that skip any animal without
// one.
void CdlExportRun::writeLines(DataFileWriter& out)
{
    auto& g = *xavora::g;
    out << HeaderLine(g.g_dtmToday, vb::Now(), g.g_strProgName, g.g_strProgVerNo);

    // Herds, then their addresses.
    QStringList deferred;
    for (const StockTypeRow& st : m_stockTypes) {
        QString herdNo = Animal_Functions::GetMROHerdNumber(st.type, false).trimmed();
        const QString official = Animal_Functions::GetOfficialHerdNumber(st.type, false);
        // The last six characters of the official number: UK123456 gives 123456, and a shorter 42
        // stays 42 once the padding is trimmed.
        const QString mark = (QString(6, QLatin1Char(' ')) + official).right(6).trimmed();
        // The recording herd number comes first, then the mark, then the stock type itself, so the
        // field is not left empty while the type has text. The result is filled with zeros to nine
        // places, 123456 becoming 000123456; a longer one is not cut.
        if (herdNo.isEmpty()) herdNo = mark;
        if (herdNo.isEmpty()) herdNo = st.type;
        herdNo = herdNo.rightJustified(9, QLatin1Char('0'));
        m_herdTable.insert(st.type, herdNo);
        m_herdTable.insert(QStringLiteral("HN") + st.type, mark);
        const QString ident = st.type.mid(1);
        QStringList f(20);
        f[0] = QStringLiteral("091006");
        f[1] = herdNo;
        f[4] = mark;
        f[5] = defaultBreedNumber(st);
        f[17] = ident;
        out << joined(f);

        jet::RecordsetPtr keeper = db().OpenRecordset(
            QStringLiteral("SELECT NABusName, NAAdd1, NAAdd2, NAVillage, NATown, NACounty, NAPostCode, NAHomeTel FROM "
                           "Customers WHERE NAID = ") +
                QString::number(st.keeper),
            jet::dbOpenSnapshot);
        // A herd whose keeper is not among the customers has its herd record but no address
        // record.
        if (!keeper->EOF_()) {
            auto text = [&](const char* name) { return vb::NzStr(keeper->Fields(QString::fromLatin1(name)).Value()); };
            const QString upperName = st.name.toUpper();
            // These two names are treated as no herd name, and the field is left blank.
            const bool plainName = upperName == QLatin1String("THE DAIRY HERD") || upperName == QLatin1String("THE BEEF HERD");
            const QString village = text("NAVillage");
            deferred << joined({QStringLiteral("091007"), herdNo, QStringLiteral("CC"), text("NABusName"),
                                plainName ? QString() : st.name, text("NAAdd1"), text("NAAdd2"),
                                (village.isEmpty() ? QString() : village + QStringLiteral("; ")) + text("NATown"),
                                text("NACounty"), text("NAPostCode"), text("NAHomeTel"), ident});
        }
        keeper->Close();
    }
    // Held back so that all herd records stand together ahead of the addresses.
    out << deferred;

    writeAnimals(out);
    writeEvents(out);
    writeCalvings(out);
    writeLactations(out);
    writeServices(out);
    writeHeats(out);
    writeWeights(out);
    writeRecordings(out);
    out << m_deferredPD;
    writeBulkTank(out);
    writeSires(out);
    out << BreedTableLines();
}

// Gives each animal its number and writes its main record, then the registration records of those
// with a pedigree number. What it puts in m_numbers decides which animals the later writers
// include.
void CdlExportRun::writeAnimals(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Animal Details....."));
    QStringList deferred;
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(1);
        // An identity that comes up twice in the selection is handled the first time and passed
        // over after that, whether it was numbered or rejected.
        if (m_numbers.contains(a.id) || m_rejected.Exists(QString::number(a.id))) continue;
        const SireDetails& sire = sireOf(a.sireLinkage, "Failure in Sire Matching");
        QString number;
        // An animal that cannot be numbered is noted and the loop goes on, so that one run reports
        // all of them; Run deals with the outcome after writing.
        if (!m_numbering.Next(a.mroid, a.lactNo, a.earTag, number)) {
            m_rejected.Add(QString::number(a.id), a.earTag + QStringLiteral("|||N"));
            continue;
        }
        m_numbers.insert(a.id, number);
        const auto barren = m_barren.find(a.id);
        const QString barrenDate =
            barren == m_barren.end() ? QString() : vb::Variant(vb::Date(barren->second)).ToString();
        const QString herdNo = herdNumberOf(a.stockType);
        // The record is put together from three parts. The short name brings its own separator, so
        // it cannot go through joined, which would strip that comma; the head therefore ends in a
        // comma of its own.
        const QString head = joined({QStringLiteral("990002"), number, a.group, a.dateOn, QString::number(a.lactNo),
                                     a.dateOff}) +
                             QLatin1Char(',');
        // The sire is given by the first 15 characters of the herd book number when one was found,
        // and otherwise by the ear tag. The herd number, identifier and identity from tail are
        // placed singly here, because this record does not end with them.
        QStringList rest = {a.sex,
                            a.dob,
                            a.eid,
                            a.earTag,
                            a.leftReason,
                            sire.herdBookNo.isEmpty() ? a.sireTag : sire.herdBookNo.left(15),
                            a.damTag,
                            QString(),
                            QString(),
                            herdNo,
                            a.pedName,
                            sire.breedNo,
                            a.breedNo,
                            QString(),
                            barrenDate,
                            a.surrogateTag,
                            QString(),
                            a.herdIdent,
                            QString::number(a.id),
                            QString(),
                            QString(),
                            a.live,
                            QString::number(a.sireLinkage),
                            QString(),
                            QString(),
                            QString()};
        out << head + ShortNameWithSeparator(a.pedName) + joined(rest);
        if (!a.regNo.trimmed().isEmpty()) {
            const auto asSire = m_sires.find(a.id);
            // An animal that is itself in the sire table takes the breed found there, so this
            // record agrees with its sire record.
            const QString breed = asSire != m_sires.end() ? asSire->second.breedNo : a.breedNo;
            QStringList f(11);
            f[0] = QStringLiteral("091001");
            f[1] = a.earTag;
            f[2] = a.regNo;
            f[8] = a.herdIdent;
            f[9] = QString::number(a.id);
            f[10] = breed;
            deferred << joined(f);
        }
    }
    out << deferred;
}

// Writes event and movement records animal by animal, the events first, and collects a 990010
// record for each P usage on the way.
void CdlExportRun::writeEvents(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Events && Movements....."));
    Walk<UsageSet> events(m_events);
    Walk<std::vector<MoveRow>> moves(m_moves);
    // An empty result means that no record is written. The item's code is looked at before its
    // description, so a D usage of an item called SICK still gives 55. A G usage counts just when
    // its additional value rounds to 1.
    auto eventCode = [](const UsageRow& u) -> QString {
        if (u.fixed == QLatin1String("D"))
            return u.desc.toUpper().contains(QLatin1String("BARREN")) ? QStringLiteral("67") : QStringLiteral("55");
        if (u.fixed == QLatin1String("G")) return wholeOf(u.addInfo1) == 1 ? QStringLiteral("61") : QString();
        if (u.fixed == QLatin1String("P")) return u.subType == QLatin1String("+") ? QStringLiteral("66") : QStringLiteral("65");
        if (u.fixed == QLatin1String("L")) return QStringLiteral("73");
        if (u.fixed == QLatin1String("Z")) return QStringLiteral("76");
        if (u.fixed == QLatin1String("A")) return QStringLiteral("68");
        const QString item = u.dsDesc.toUpper();
        if (item == QLatin1String("1X MILKING")) return QStringLiteral("49");
        if (item == QLatin1String("SUCKLING")) return QStringLiteral("58");
        if (item == QLatin1String("SICK")) return QStringLiteral("70");
        return {};
    };
    for (const AnimalRow& a : m_animals) {
        if (!m_numbers.contains(a.id)) continue;
        const QString number = numberOf(a);
        const QStringList t = tail(a);
        const auto [from, to] = events.Of(a.id);
        for (size_t i = from; i < to; ++i) {
            m_progress.Step(1);
            const UsageRow& u = m_events[i];
            const QString code = eventCode(u);
            if (code.isEmpty()) continue;
            const QString date = Ymd(vb::Date(u.date));
            out << joined(QStringList{QStringLiteral("091005"), number, code, date} + t);
            if (code == QLatin1String("65") || code == QLatin1String("66")) {
                // The usage's own day count is trusted from 20 upwards; below that the setting is
                // used. A P usage on 30 June with 60 days gives a service date of 1 May, and with
                // 5 days and a setting of 35 it gives 26 May.
                const long days = wholeOf(u.days) >= 20 ? wholeOf(u.days) : m_srvToPD;
                m_deferredPD << joined({QStringLiteral("990010"), number, date,
                                        code == QLatin1String("66") ? QStringLiteral("2") : QStringLiteral("1"), QString(),
                                        t[0], t[1], Ymd(vb::Date(u.date - double(days))), t[2], t[3]});
            }
        }
        const auto [mFrom, mTo] = moves.Of(a.id);
        for (size_t i = mFrom; i < mTo; ++i) {
            m_progress.Step(1);
            const MoveRow& m = m_moves[i];
            // readMovements lets through B, P, Y and Z, so the last branch below stands for Z.
            const QChar kind = m.idType.isEmpty() ? QChar() : m.idType.at(0).toUpper();
            const QString code = kind == QLatin1Char('B')   ? QStringLiteral("10")
                                 : kind == QLatin1Char('P') ? QStringLiteral("11")
                                 : kind == QLatin1Char('Y') ? QStringLiteral("82")
                                                            : QStringLiteral("79");
            out << joined(QStringList{QStringLiteral("091005"), number, code, Ymd(vb::Date(m.date))} + t);
        }
    }
}

// Writes one record for each calving, numbered from 1 in date order. The dry-offs share the set
// and are passed over.
void CdlExportRun::writeCalvings(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Calvings....."));
    Walk<UsageSet> calvings(m_calvingsDry);
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(1);
        if (!m_numbers.contains(a.id)) continue;
        const QStringList t = tail(a);
        int calvingNo = 0;
        const auto [from, to] = calvings.Of(a.id);
        for (size_t i = from; i < to; ++i) {
            if (m_calvingsDry[i].fixed != QLatin1String("B")) continue;
            QStringList f(15);
            f[0] = QStringLiteral("990011");
            f[1] = numberOf(a);
            f[2] = Ymd(vb::Date(m_calvingsDry[i].date));
            f[10] = t[0];
            f[11] = t[1];
            // Counts the calvings on record and does not use the animal's stored lactation number.
            // writeLactations counts the same rows in the same way, so the two numbers match for
            // one calving.
            f[12] = QString::number(++calvingNo);
            f[13] = t[2];
            f[14] = t[3];
            out << joined(f);
        }
    }
}

// One recordset per stock type, kept for the whole run and shared by all cows of that type. A null
// result is kept as well, so it is not asked for again.
std::shared_ptr<jet::ado::Recordset> CdlExportRun::lactationDates(const QString& type)
{
    auto at = m_lactationDates.find(type);
    if (at != m_lactationDates.end()) return at->second;
    std::shared_ptr<jet::ado::Recordset> rs = m_handling->GetMilkRecordingDatesRS(type, false);
    if (rs) rs->setSort(QStringLiteral("MADate ASC"));
    m_lactationDates[type] = rs;
    return rs;
}

// Turns the calvings and dry-offs of each cow into lactations and writes one record for each. A
// calving opens a lactation; a dry-off, the next calving or today's date closes it.
void CdlExportRun::writeLactations(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Lactations....."));
    auto& g = *xavora::g;
    Walk<UsageSet> rows(m_calvingsDry);
    Walk<std::vector<MilkRow>> milk(m_milk);
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(20);
        if (!m_numbers.contains(a.id)) continue;
        const QStringList t = tail(a);
        // Plain names, as the lactation closer below captures them.
        const std::pair<size_t, size_t> milkRows = milk.Of(a.id);
        const size_t milkFrom = milkRows.first, milkTo = milkRows.second;
        long lactation = 0;
        double start = 0;
        bool open = false;
        // Writes the record of the open lactation from start to the given last day, using the
        // current values of start and lactation, so it has to be called before either is moved on
        // to the next calving.
        auto close = [&](double end) {
            std::int32_t kg = 0, kg305 = 0, threeX = 0, threeX305 = 0, tests = 0, tests305 = 0, cells = 0, cells305 = 0;
            float fat = 0, protein = 0, lactose = 0, fat305 = 0, protein305 = 0, lactose305 = 0;
            std::shared_ptr<jet::ado::Recordset> detail;
            // Her first recording after the start, or the end of the set
            // when she has none: the figures read on from there.
            const auto first = std::find_if(m_milk.begin() + long(milkFrom), m_milk.begin() + long(milkTo),
                                            [start](const MilkRow& m) { return m.date > start; });
            if (first != m_milk.begin() + long(milkTo)) {
                // Positions were counted over the whole set, so this lands on the cow's own row. A
                // recording on the calving day itself is not taken, as the search asks for a later
                // date.
                m_rsMilk->SetBookmark(vb::Variant(first->position));
            } else if (m_rsMilk->RecordCount() > 0) {
                // The two moves leave the set past its last row. The count is tested first because
                // an empty set has no last row to go to.
                m_rsMilk->MoveLast();
                m_rsMilk->MoveNext();
            }
            // The results come back through the pointers, which all start at 0; null is passed for
            // figures the record does not use. The date set and the milk set are shared between
            // calls, so the position set above is what ties this call to the cow.
            m_handling->GetCowLactationMilkDetails(
                static_cast<std::int32_t>(a.id), a.stockType, vb::Date(start), vb::Date(end), &kg, nullptr, nullptr,
                nullptr, &fat, &protein, &lactose, nullptr, &kg305, &fat305, &protein305, &lactose305, nullptr, nullptr,
                false, &detail, false, &threeX, false, lactationDates(a.stockType), m_rsMilk, &tests, &tests305,
                &threeX305, &cells, &cells305);
            // Fat, protein and lactose are percentages of the yield, and the record wants weights:
            // 8000 kg at 4.1% gives 328.00. The 305-day weights are 0 when there is no 305-day
            // yield.
            auto part = [](double kgs, double pc) { return kgs * pc / 100.0; };
            auto part305 = [&](double pc) { return kg305 > 0 ? part(kg305, pc) : 0.0; };
            QStringList f(34);
            f[0] = QStringLiteral("990004");
            f[1] = numberOf(a);
            f[2] = Ymd(vb::Date(start));
            // The start is day 1, so day 305 is 304 days later.
            f[4] = Ymd(vb::Date(start + 304));
            f[5] = QString::number(lactation);
            f[6] = Fixed(part(kg, protein), 2);
            f[7] = Fixed(part305(protein305), 2);
            f[8] = Fixed(part(kg, fat), 2);
            f[9] = Fixed(part305(fat305), 2);
            f[10] = Fixed(kg, 1);
            // Both the first and the last day count: from serial 45000 to 45300 is 301 days.
            f[11] = QString::number(std::lround(end - start) + 1);
            f[12] = Fixed(kg305, 1);
            f[13] = QStringLiteral("2");
            f[14] = Fixed(part(kg, lactose), 2);
            f[15] = Fixed(part305(lactose305), 2);
            f[17] = Ymd(vb::Date(end));
            f[18] = QString::number(tests305);
            f[19] = QString::number(cells);
            f[22] = QString::number(threeX);
            f[23] = QString::number(threeX305);
            f[24] = t[0];
            f[25] = t[1];
            f[26] = t[2];
            f[27] = t[3];
            f[30] = QString::number(cells305);
            f[33] = QString::number(tests);
            out << joined(f);
            open = false;
        };
        const auto [from, to] = rows.Of(a.id);
        for (size_t i = from; i < to; ++i) {
            const UsageRow& u = m_calvingsDry[i];
            if (u.fixed == QLatin1String("B")) {
                // With no dry-off in between, the lactation ends the day before the new calving.
                // Calvings on 45000 and 45360 make the first one end on 45359.
                if (open) close(u.date - 1);
                open = true;
                ++lactation;
                start = u.date;
            } else if (open) {
                // A second dry-off, or one ahead of the first recorded calving, finds nothing open
                // and is passed over.
                close(u.date);
            }
        }
        // A lactation still running is reported up to today.
        if (open) close(vb::DateOnly(g.g_dtmToday).serial);
    }
}

void CdlExportRun::writeServices(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Services....."));
    Walk<UsageSet> services(m_services);
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(1);
        if (!m_numbers.contains(a.id)) continue;
        const QStringList t = tail(a);
        const auto [from, to] = services.Of(a.id);
        for (size_t i = from; i < to; ++i) {
            const UsageRow& u = m_services[i];
            bool ok = false;
            const long bull = u.linkedBull.toLong(&ok);
            // A link that is not a number is looked up as -1, which no entry of the sire table
            // has, so the export stops with this message. The same goes for a bull that buildSires
            // did not take in.
            const SireDetails& sire = sireOf(ok ? bull : -1, "Failure in SireLinkage Matching (Services)");
            out << joined({QStringLiteral("990009"), numberOf(a), Ymd(vb::Date(u.date)), sire.breedNo,
                           sire.herdBookNo.left(15), QString(), QString(), t[0], t[1], t[2], t[3], u.linkedBull});
        }
    }
}

// One record for each H usage of a numbered animal, in date order.
void CdlExportRun::writeHeats(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Bullings....."));
    Walk<UsageSet> heats(m_heats);
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(1);
        if (!m_numbers.contains(a.id)) continue;
        const QStringList t = tail(a);
        const auto [from, to] = heats.Of(a.id);
        for (size_t i = from; i < to; ++i)
            out << joined(QStringList{QStringLiteral("990008"), numberOf(a), Ymd(vb::Date(m_heats[i].date)), QString()} + t);
    }
}

// One record for each V usage, with the weight taken from the usage's daily quantity.
void CdlExportRun::writeWeights(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Weights....."));
    Walk<UsageSet> weights(m_weights);
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(1);
        if (!m_numbers.contains(a.id)) continue;
        const QStringList t = tail(a);
        const auto [from, to] = weights.Of(a.id);
        for (size_t i = from; i < to; ++i)
            out << joined(QStringList{QStringLiteral("990007"), numberOf(a), Ymd(vb::Date(m_weights[i].date)), QString(),
                                      Plain(m_weights[i].qty)} +
                          t);
    }
}

// The dates are sorted because writeRecordings and writeBulkTank both step through them beside
// rows in date order. The reference stays valid while other types are added, as a std::map does
// not move its entries. A type without dates keeps an empty list and is not asked for again.
const std::vector<double>& CdlExportRun::recordingDates(const QString& type)
{
    auto at = m_recordingDates.find(type);
    if (at != m_recordingDates.end()) return at->second;
    std::vector<double>& dates = m_recordingDates[type];
    std::shared_ptr<jet::ado::Recordset> rs = m_handling->GetMilkRecordingDatesRS(type, true);
    if (xavora::DAO_ADO->ADORecordsExistNew(rs)) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) dates.push_back(dateOf(rs->Fields(QStringLiteral("MADate")).Value()));
        std::sort(dates.begin(), dates.end());
    }
    return dates;
}

// Writes a cow's recordings that fall on a recording date of her herd, by moving through two
// ascending lists together.
void CdlExportRun::writeRecordings(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Recordings....."));
    Walk<std::vector<MilkRow>> milk(m_milk);
    for (const AnimalRow& a : m_animals) {
        m_progress.Step(10);
        if (!m_numbers.contains(a.id)) continue;
        const auto [from, to] = milk.Of(a.id);
        const std::vector<double>& dates = recordingDates(a.stockType);
        size_t d = 0;
        for (size_t i = from; i < to && d < dates.size(); ++i) {
            const MilkRow& m = m_milk[i];
            // With herd dates 10, 40 and 70 and recordings on 10, 42 and 70, the first and last
            // are written; 42 moves past 40 without a match. A herd date is used up once passed,
            // so a second recording by the same cow on that day finds no date left.
            while (d < dates.size() && dates[d] <= m.date) {
                if (dates[d] == m.date) {
                    // With one yield missing the total is left blank and not given as a partial
                    // sum; the three yields still go out singly at the end of the record.
                    const bool allSet = !m.q1.IsNull() && !m.q2.IsNull() && !m.q3.IsNull();
                    const QString yield =
                        allSet ? Plain(vb::Variant(vb::CDbl(m.q1) + vb::CDbl(m.q2) + vb::CDbl(m.q3))) : QString();
                    out << joined({QStringLiteral("990005"), numberOf(a), QString(), QString(), QString(), Plain(m.protein),
                                   Plain(m.cells), Plain(m.lactose), Plain(m.fat), a.earTag, Ymd(vb::Date(m.date)),
                                   herdNumberOf(a.stockType), QStringLiteral("0"), QString(), a.herdIdent,
                                   QString::number(a.id), yield, Plain(m.q1), Plain(m.q2), Plain(m.q3)});
                }
                ++d;
            }
        }
    }
}

// Writes one volume record for each bulk row, then goes through the herds' recording dates twice,
// once for the 091003 records and once for the 091008 ones, so that each kind stands together in
// the file.
void CdlExportRun::writeBulkTank(DataFileWriter& out)
{
    const QString firstHerd = m_stockTypes.empty() ? QString() : herdNumberOf(m_stockTypes.front().type);
    for (const BulkRow& b : m_bulk) {
        m_progress.Step(1);
        out << joined({QStringLiteral("091011"), firstHerd, Ymd(vb::Date(b.date)), b.vat, Plain(b.volume)});
    }
    m_progress.Action(QStringLiteral("Processing Bulk Tanks....."));
    m_progress.Step(1);
    // The TBC value when it is not 0, otherwise the cell count: a TBC of 0 with a count of 180
    // gives 180.
    auto bulkTest = [](const BulkRow& b) {
        return storedNumber(b.tbc) != 0 ? storedNumber(b.tbc) : storedNumber(b.cells);
    };
    for (int form = 0; form < 2; ++form) {
        for (const StockTypeRow& st : m_stockTypes) {
            const std::vector<double>& dates = recordingDates(st.type);
            if (dates.empty()) continue;
            // The herd identifier is given just when there is one stock type; with several it is
            // left blank.
            const QString ident = m_stockTypes.size() == 1 ? st.type.mid(1) : QString();
            size_t at = 0;
            for (double date : dates) {
                // Each pass over a type's dates adds up to half the number of bulk rows, so the
                // two passes together match the share allowed for in setUpProgress.
                m_progress.Step(double(m_bulk.size()) / double(dates.size()) / 2.0);
                while (at < m_bulk.size() && m_bulk[at].date < date) ++at;
                const bool sample = at < m_bulk.size() && m_bulk[at].date == date;
                const QString day = Ymd(vb::Date(date));
                if (form == 0) {
                    QStringList f(11);
                    f[0] = QStringLiteral("091003");
                    f[1] = firstHerd;
                    f[2] = day;
                    if (sample) {
                        const BulkRow& b = m_bulk[at];
                        f[3] = b.vat;
                        f[7] = Fixed(storedNumber(b.protein), 2);
                        f[8] = Fixed(bulkTest(b), 0);
                        f[9] = Fixed(storedNumber(b.lactose), 2);
                        f[10] = Fixed(storedNumber(b.fat), 2);
                    } else {
                        // A recording date without a bulk sample still gets its record, with 1 in
                        // these two fields and the test values blank.
                        f[3] = f[4] = QStringLiteral("1");
                    }
                    out << joined(f);
                } else {
                    QStringList f(21);
                    f[0] = QStringLiteral("091008");
                    f[1] = firstHerd;
                    f[2] = day;
                    f[8] = ident;
                    if (sample) {
                        const BulkRow& b = m_bulk[at];
                        f[9] = Fixed(storedNumber(b.fat), 2);
                        f[10] = Fixed(storedNumber(b.protein), 2);
                        f[11] = Fixed(storedNumber(b.lactose), 2);
                        f[12] = Fixed(bulkTest(b), 0);
                    }
                    out << joined(f);
                }
                if (sample) ++at;
            }
        }
    }
}

// Writes a 091010 record for each sire row and, after all of those, the 091015 records with status
// and AI code.
void CdlExportRun::writeSires(DataFileWriter& out)
{
    m_progress.Action(QStringLiteral("Processing Sires....."));
    QStringList deferred;
    for (const SireRow& r : m_sireRows) {
        m_progress.Step(1);
        // The placeholder parents are not real bulls. Animals that pointed to them were given
        // linkage 0, so no animal record refers to what is left out here.
        if (r.linkage == m_unknownSire || r.linkage == m_sire9001000) continue;
        const SireDetails& d = sireOf(r.linkage, "Failure in Sire Matching");
        const QString herdBook = d.herdBookNo.left(15);
        const QString status = r.status == QLatin1String("ALIVE")  ? QStringLiteral("L")
                               : r.status == QLatin1String("DEAD") ? QStringLiteral("D")
                                                                   : QString();
        deferred << joined({QStringLiteral("091015"), d.breedNo, herdBook, QString(), status, QString::number(r.linkage),
                            d.aiCode});
        out << joined({QStringLiteral("091010"), d.breedNo, herdBook, d.breedNo, r.earTag.left(15), QString(),
                       xavora::pf->ShortenNameWithInitials(d.pedName, 24), d.pedName.left(40), QString(),
                       QString::number(r.linkage)});
    }
    out << deferred;
}

// Carries out one export in a fixed order: semen list, placeholders and selection, then the
// animals, the rows matched to them, the sires and last the file. Failures either raise an error
// or show a message and return; the data file is replaced in the last step alone.
void CdlExportRun::Run(const QString& strFilePath, const QString& strLSIDType, bool blnAliveOnly, bool blnFemalesOnly)
{
    auto& g = *xavora::g;
    m_query = QStringLiteral("TEMP_CDL_Q") + g.g_strPCID;
    m_subQuery = QStringLiteral("TEMP_CDL_SUBQ") + g.g_strPCID;
    // Drops both saved queries on every way out, early returns and errors included. An exception
    // that left the destructor while another was under way would end the program, so it is caught
    // here.
    struct Cleanup {
        CdlExportRun& run;
        ~Cleanup()
        {
            try {
                dropQuery(run.m_query);
                dropQuery(run.m_subQuery);
            } catch (...) {
                // the queries go with the next run
            }
        }
    } cleanup{*this};

    m_srvToPD = wholeOf(vb::Variant(xavora::pf->GetParameterField(QStringLiteral("BMSrv2PD"), true, false, QStringLiteral("35"))));
    // A setting that is blank, no number or 0 would put the service on the day of the test, so 35
    // is used instead.
    if (m_srvToPD == 0) m_srvToPD = 35;
    m_handling = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!m_handling) vb::Raise(429, QStringLiteral("ProcessCDLExport"), QStringLiteral("ActiveX component can't create object"));

    g.g_blnHUKIListLoaded = false;
    std::shared_ptr<jet::ado::Recordset> bulls;
    // buildSires searches this list for breed and herd book numbers, so it has to be loaded first.
    // Without it the run ends here, before any query is saved or any file opened.
    g.g_blnHUKIListLoaded = Animal_Functions::LoadSemenList(bulls, m_semenList.get(), false);
    if (!g.g_blnHUKIListLoaded) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("ERROR: HUKI bull list not loaded - Cannot calculate sire breeds"),
                                      forms::vbCritical, QStringLiteral("CDL Export Warning"));
        return;
    }
    findPlaceholders();
    loadStockTypes();
    saveSelection(strLSIDType, blnAliveOnly, blnFemalesOnly);

    // The related rows are read for all types with the same first letter and then cut down to the
    // selected animals.
    const QString letter = strLSIDType.left(1);
    readAnimals();
    m_progress.SetValue(1);
    readUsages(letter);
    m_progress.SetValue(2);
    readMovements(letter);
    m_progress.SetValue(3);
    readMilk(letter);
    m_progress.SetValue(4);
    buildSires();
    setUpProgress();

    // Checked before the writer is created, so an empty selection leaves an earlier data file as
    // it was.
    if (m_animals.empty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There are no animals to export"), forms::vbExclamation,
                                      QStringLiteral("Export Failed"));
        return;
    }
    // From here on, leaving without Commit removes the temporary file.
    DataFileWriter out(strFilePath);
    writeLines(out);

    bool warningsOnly = false;
    // Comes after writing because the rejections are found while the animals are numbered. When
    // the log reports a failure, the lines already written are given up with the temporary file.
    if (Animal_Functions::WriteRejectedAnimalsLog(m_rejected, QStringLiteral("CDLRejectedAnimals.LOG"), QStringLiteral("CDL"),
                                                  warningsOnly)) {
        // This is the data file itself, which at this point can just be one from an earlier run;
        // after a failed export none is left under that name.
        QFile::remove(os::nativePath(strFilePath));
        const int answer = modResize::MsgBoxCenterOnForm(
            QStringLiteral("The CDL Export failed and an error report was produced.\nWould you like to view this report now?"),
            forms::vbExclamation | forms::vbYesNo, QStringLiteral("Export Failed"));
        if (answer == forms::vbYes) {
            const QString log = os::nativePath(Animal_Functions::RejectedAnimalsLogPath(QStringLiteral("CDLRejectedAnimals.LOG")));
            ui::ShowFileToUser(log, QStringLiteral("the animals the CDL Export rejected"));
        }
        return;
    }
    out.Commit();
}

} // namespace


// Makes a new run object for each export, so nothing carries over from the last. The progress
// window may be null. Errors pass on to the caller once the queries and the temporary file have
// been cleared up, while a run that ended with a message returns like a successful one.
void ProcessCDLExport(const QString& strFilePath, const QString& strLSIDType, bool blnAliveOnly, bool blnNumberUnnumbered,
                      bool blnFemalesOnly, CheckResetProgress* progress)
{
    CdlExportRun run(blnNumberUnnumbered, progress);
    run.Run(strFilePath, strLSIDType, blnAliveOnly, blnFemalesOnly);
}

} // namespace NMR_Handling
