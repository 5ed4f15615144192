// Writes the milk recordings of an import into MilkAn: one row per animal
// and recording day, updated in place when the data set holds that day.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/PlainDecimal.h"

#include "app/Globals.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/TableUpdater.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A day of an animal's recordings as the data set holds it (or as the
// import has written it), with the rows it was read from.
struct StoredDay {
    double qtySum = 0;
    float fat = 0, protein = 0, lactose = 0, cells = 0;
    QString tbc;
    QString sampleID;
    std::int32_t row = 0;       // the stored row whose values these are (the later of two)
    std::int32_t dayRow = 0;    // the one row dated the day itself; -1 for two
    bool read = false;          // read from a stored row
    bool hasDayRow = false;
};

using DayKey = QPair<long, long>;   // animal number, day number

long dayNumber(vb::Date d)
{
    return static_cast<long>(std::floor(d.serial));
}

float single(const vb::Variant& v)
{
    return (v.IsNull() || v.IsEmpty()) ? 0.0f : vb::CSng(v);
}

// A stored figure as single() reads it from the field's value, read in
// place where the engine can give it as a number.
float single(const jet::Field& field)
{
    double d = 0;
    return field.NumberValue(d) ? static_cast<float>(d) : single(field.Value());
}

// A stored whole number (an animal's or a row's) as NzLng reads it.
long whole(const jet::Field& field)
{
    double d = 0;
    if (field.NumberValue(d) && d == std::floor(d) && std::fabs(d) <= 2147483647.0) return static_cast<long>(d);
    return vb::NzLng(field.Value());
}

QString number(float v)
{
    return vb::CStr(vb::Variant(v));
}

// The value a figure's text gives, as a statement reads it: a plain decimal
// read quickly, anything else (a power of ten written out) the general way.
double valueOfText(const QString& text)
{
    double v = 0;
    return importtext::PlainDecimalValue(text, v) ? v : text.toDouble();
}

// The new days' rows, written through one prepared insert for each set of
// milkings recorded (a milking not recorded is not written, and takes the
// table's default, as from a recordset of new rows).  Each insert holds its
// rows and writes them many to a statement; the rows of one are written
// before another's are given, so that the rows keep their order, and all of
// them before any stored row is amended.  The inserts end, the last begun
// first, once the recordings are written.
class NewDayRows {
public:
    explicit NewDayRows(const jet::DatabasePtr& db) : m_db(db) {}
    ~NewDayRows()
    {
        while (!m_inserts.empty()) m_inserts.pop_back();
    }
    // The insert of rows with the milkings of the mask (1, 2 and 4 for the
    // first, second and third): MALSID, MADate, those milkings, MAFat,
    // MAProtein, MALactose, MACellCount, MATBC and MASampleID.
    jet::TableInserter& For(int mask)
    {
        if (m_last >= 0 && m_inserts[std::size_t(m_last)].first == mask) return *m_inserts[std::size_t(m_last)].second;
        Flush();
        for (std::size_t i = 0; i < m_inserts.size(); ++i)
            if (m_inserts[i].first == mask) {
                m_last = int(i);
                return *m_inserts[i].second;
            }
        QStringList columns = {QStringLiteral("MALSID"), QStringLiteral("MADate")};
        for (int i = 0; i < 3; ++i)
            if (mask & (1 << i)) columns << QStringLiteral("MAQty%1").arg(i + 1);
        columns << QStringLiteral("MAFat") << QStringLiteral("MAProtein") << QStringLiteral("MALactose")
                << QStringLiteral("MACellCount") << QStringLiteral("MATBC") << QStringLiteral("MASampleID");
        m_inserts.emplace_back(mask, std::make_unique<jet::TableInserter>(m_db, QStringLiteral("MilkAn"), columns));
        m_inserts.back().second->HoldRows(kRowsTogether);
        m_last = int(m_inserts.size()) - 1;
        return *m_inserts.back().second;
    }
    // Writes the rows held.
    void Flush()
    {
        if (m_last >= 0) m_inserts[std::size_t(m_last)].second->Flush();
    }
    void Commit()
    {
        Flush();
        m_last = -1;
        while (!m_inserts.empty()) {
            m_inserts.back().second->Commit();
            m_inserts.pop_back();
        }
    }

private:
    static constexpr int kRowsTogether = 32;
    jet::DatabasePtr m_db;
    std::vector<std::pair<int, std::unique_ptr<jet::TableInserter>>> m_inserts;
    int m_last = -1;   // the insert last given rows, which may hold some
};

} // namespace

void CImportFile::CreateImportRecordings(long lngTotSteps, long lngBulkTankLSID)
{
    jet::Database& db = *xavora::g_dbDataSet;
    m_lngTotalRecordingsImported = 0;

    // The animals whose recordings are written: their numbers' range, and
    // how many animals write under each number.
    long lowest = 0, highest = 0;
    const auto widen = [&](long lsid) {
        if (lowest == 0 || lsid < lowest) lowest = lsid;
        if (lsid > highest) highest = lsid;
    };
    std::vector<long> writers;   // each such animal's number (put in order below)
    for (const auto& holder : {m_ImportedAnimals, m_BulkTank})
        for (const auto& animal : holder->Animals()->NewEnum())
            if (animal->LSIDNo > 0 && animal->MilkRecordings() && animal->MilkRecordings()->Recordings()->count() > 0) {
                widen(animal->LSIDNo);
                writers.push_back(animal->LSIDNo);
            }
    if (lngBulkTankLSID > 0 && !m_Recordings->Recordings()->NewEnum().empty()) widen(lngBulkTankLSID);

    // The days the data set holds already for those animals, read once; of
    // two rows of one day the later one in stored order (the higher number)
    // counts.  A day whose row is dated the day itself, and the only such
    // row, is amended by its number, through one kept statement for each
    // set of fields changed (written as a recordset's edit writes them); any
    // other is amended by a statement of its animal and date, which amends
    // every row of that date and none of another time that day.
    QHash<DayKey, StoredDay> stored;
    std::unique_ptr<jet::TableUpdater> amend;
    // The fields an amendment writes, with their places in the updater.
    const QStringList amended = {QStringLiteral("MAQty1"),    QStringLiteral("MAQty2"),      QStringLiteral("MAQty3"),
                                 QStringLiteral("MAFat"),     QStringLiteral("MAProtein"),   QStringLiteral("MALactose"),
                                 QStringLiteral("MACellCount"), QStringLiteral("MATBC"),     QStringLiteral("MASampleID")};
    enum { kQty1, kQty2, kQty3, kFat, kProtein, kLactose, kCells, kTBC, kSampleID, kAmended };
    std::vector<int> amendedColumns;
    if (highest > 0) {
        // Read by the animal index when they are few of the table's rows,
        // else the whole table in its stored order, the others passed over:
        // a walk of the index looks each row up in the table again.
        const QString range = QStringLiteral(" WHERE MALSID >= %1 AND MALSID <= %2").arg(lowest).arg(highest);
        const auto count = [&db](const QString& sql) {
            auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
            const double n = rs->EOF_() ? 0.0 : vb::NzDbl(rs->Fields(0L).Value());
            rs->Close();
            return n;
        };
        const double inRange = count(QStringLiteral("SELECT Count(*) FROM MilkAn") + range);
        const bool wholeTable = 2 * inRange > count(QStringLiteral("SELECT Count(*) FROM MilkAn"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein,"
                                                  " MALactose, MACellCount, MATBC, MASampleID FROM MilkAn") +
                                       (wholeTable ? QString() : range),
                                   jet::dbOpenSnapshot);
        amend = std::make_unique<jet::TableUpdater>(xavora::g_dbDataSet, QStringLiteral("MilkAn"), QStringLiteral("MAID"));
        for (const QString& field : amended) amendedColumns.push_back(amend->ColumnIndex(field));
        // As many days as rows in the range, at most.
        if (inRange > 0 && inRange < 1.0e8) stored.reserve(static_cast<qsizetype>(inRange));
        const jet::Field& rowNo = rs->Fields(QStringLiteral("MAID"));
        // The fields, looked up by name once for all the rows.
        const jet::Field& qty1 = rs->Fields(QStringLiteral("MAQty1"));
        const jet::Field& qty2 = rs->Fields(QStringLiteral("MAQty2"));
        const jet::Field& qty3 = rs->Fields(QStringLiteral("MAQty3"));
        const jet::Field& fat = rs->Fields(QStringLiteral("MAFat"));
        const jet::Field& protein = rs->Fields(QStringLiteral("MAProtein"));
        const jet::Field& lactose = rs->Fields(QStringLiteral("MALactose"));
        const jet::Field& cells = rs->Fields(QStringLiteral("MACellCount"));
        const jet::Field& tbc = rs->Fields(QStringLiteral("MATBC"));
        const jet::Field& sampleID = rs->Fields(QStringLiteral("MASampleID"));
        const jet::Field& animal = rs->Fields(QStringLiteral("MALSID"));
        const jet::Field& date = rs->Fields(QStringLiteral("MADate"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const long lsid = whole(animal);
            if (lsid < lowest || lsid > highest) continue;
            double serial = 0;
            const vb::Date dated = date.NumberValue(serial) ? vb::Date(serial) : vb::CDate(date.Value());
            const long day = dayNumber(dated);
            const std::int32_t row = std::int32_t(whole(rowNo));
            StoredDay& s = stored[DayKey(lsid, day)];
            if (dated.serial == double(day)) {
                if (!s.hasDayRow) s.dayRow = row;
                else s.dayRow = -1;
                s.hasDayRow = true;
            }
            if (s.read && s.row > row) continue;
            s.read = true;
            s.row = row;
            s.qtySum = double(single(qty1)) + double(single(qty2)) + double(single(qty3));
            s.fat = single(fat);
            s.protein = single(protein);
            s.lactose = single(lactose);
            s.cells = single(cells);
            s.tbc = vb::NzStr(tbc.Value());
            s.sampleID = vb::NzStr(sampleID.Value());
        }
        rs->Close();
    }
    NewDayRows newDays(xavora::g_dbDataSet);

    const auto holderRecordings = m_Recordings->Recordings()->NewEnum();
    const long total = lngTotSteps + (lngBulkTankLSID > 0 ? long(holderRecordings.size()) : 0L);
    if (m_ShowProgress)
        m_ShowProgress->StartProgressDetail(QStringLiteral("Creating Recordings"), 0, total);
    else if (RecordingsStarted)
        RecordingsStarted(total);

    const bool onlyLastDate = m_blnRecordingsLoad && !m_blnLoadPreviousLactations;
    const long lastDay = dayNumber(m_dtmLastRecordingDate);
    const long fromDay = dayNumber(m_dtmMilkRecordingsFrom);
    long step = 0;

    // remember: whether a day written new is kept for a later recording of
    // the same animal and day.
    const auto write = [&](const CRecording& r, long target, bool remember) {
        const long day = dayNumber(r.RecordingDate);
        if (onlyLastDate && day != lastDay) return;
        if (m_dtmMilkRecordingsFrom.serial != 0 && day < fromDay) return;
        // A milking of -1 was not recorded: it neither counts nor is written.
        const float qty[3] = {r.Qty1, r.Qty2, r.Qty3};
        double recorded = 0;
        for (float q : qty)
            if (q != -1.0f) recorded += q;
        if (recorded == 0 && r.Fat == 0 && r.Protein == 0 && r.Lactose == 0 && r.CellCount == 0 &&
            r.SampleID.isEmpty())
            return;

        ++m_lngTotalRecordingsImported;
        const bool bulkTank = target == lngBulkTankLSID && lngBulkTankLSID > 0;
        const QString sampleID = r.SampleID.left(10);
        const QString tbc = bulkTank ? QString::number(r.CellCount).left(5) : QStringLiteral("0");
        const float cells = bulkTank ? 0.0f : float(r.CellCount);

        const DayKey key(target, day);
        auto found = stored.find(key);
        if (found != stored.end()) {
            StoredDay& s = found.value();
            // Each change: the field and the value written, a number as its
            // text (the statement's literal) gives it.  The literal itself is
            // made only for a statement.
            struct Change {
                int field;
                bool isNumber;
                float number;
                double value;   // the number as its text reads
            };
            Change changes[kAmended];
            int changed = 0;
            const auto changeNumber = [&](int field, float v) {
                double read = 0;
                changes[changed++] = {field, true, v,
                                      importtext::SingleTextValue(v, read) ? read : valueOfText(number(v))};
            };
            const auto changeText = [&](int field) { changes[changed++] = {field, false, 0.0f, 0.0}; };
            if (s.qtySum != recorded) {
                for (int i = 0; i < 3; ++i)
                    if (qty[i] != -1.0f) changeNumber(kQty1 + i, qty[i]);
                s.qtySum = recorded;
            }
            if (s.fat != r.Fat) changeNumber(kFat, s.fat = r.Fat);
            if (s.protein != r.Protein) changeNumber(kProtein, s.protein = r.Protein);
            if (s.lactose != r.Lactose) changeNumber(kLactose, s.lactose = r.Lactose);
            if (bulkTank) {
                if (s.tbc != tbc) {
                    s.tbc = tbc;
                    changeText(kTBC);
                }
            } else if (s.cells != cells) {
                changeNumber(kCells, s.cells = cells);
            }
            if (s.sampleID != sampleID) {
                s.sampleID = sampleID;
                changeText(kSampleID);
            }
            if (changed == 0) return;
            const auto text = [&](int field) -> const QString& { return field == kTBC ? s.tbc : s.sampleID; };
            newDays.Flush();
            if (s.hasDayRow && s.dayRow >= 0) {
                for (int i = 0; i < changed; ++i) {
                    const Change& c = changes[i];
                    amend->Set(amendedColumns[static_cast<std::size_t>(c.field)],
                               c.isNumber ? vb::Variant(c.value) : vb::Variant(text(c.field)));
                }
                amend->Update(vb::Variant(s.dayRow));
                return;
            }
            QStringList sets;
            for (int i = 0; i < changed; ++i) {
                const Change& c = changes[i];
                sets << amended[c.field] + QStringLiteral(" = ") +
                            (c.isNumber ? number(c.number) : ulvshared::SqlQuote(text(c.field)));
            }
            db.Execute(QStringLiteral("UPDATE MilkAn SET %1 WHERE MALSID = %2 AND MADate = %3")
                           .arg(sets.join(QStringLiteral(", ")))
                           .arg(target)
                           .arg(ulvshared::SqlDate(vb::Date(double(day)))),
                       jet::dbFailOnError);
            return;
        }
        int mask = 0;
        for (int i = 0; i < 3; ++i)
            if (qty[i] != -1.0f) mask |= 1 << i;
        jet::TableInserter& add = newDays.For(mask);
        int column = 0;
        add.Set(column++, vb::Variant(std::int32_t(target)));
        add.Set(column++, vb::Variant(vb::Date(double(day))));
        for (int i = 0; i < 3; ++i)
            if (qty[i] != -1.0f) add.Set(column++, vb::Variant(qty[i]));
        add.Set(column++, vb::Variant(r.Fat));
        add.Set(column++, vb::Variant(r.Protein));
        add.Set(column++, vb::Variant(r.Lactose));
        add.Set(column++, vb::Variant(cells));
        add.Set(column++, vb::Variant(tbc));
        add.Set(column, vb::Variant(sampleID));
        add.Insert();
        if (!remember) return;
        StoredDay s;
        s.qtySum = recorded;
        s.fat = r.Fat;
        s.protein = r.Protein;
        s.lactose = r.Lactose;
        s.cells = cells;
        s.tbc = tbc;
        s.sampleID = sampleID;
        stored.insert(key, s);
    };
    const auto progress = [&] {
        ++step;
        if (m_ShowProgress) {
            m_ShowProgress->UpdateProgressDetail(step);
            QCoreApplication::processEvents();
        } else if (RecordingsUpdated) {
            RecordingsUpdated(step, ProgressPercent(step, total));
        }
    };
    std::sort(writers.begin(), writers.end());
    const auto sharedNumber = [&writers](long lsid) {
        const auto at = std::lower_bound(writers.begin(), writers.end(), lsid);
        return at != writers.end() && at + 1 != writers.end() && at[1] == lsid;
    };
    // A day an animal's recordings meet once, under a number no other
    // animal (nor the bulk tank) writes under, is met by no later recording.
    std::vector<long> days;
    const auto visitAnimals = [&](const std::shared_ptr<CAnimalsMain>& holder) {
        for (const auto& animal : holder->Animals()->NewEnum()) {
            if (animal->LSIDNo <= 0 || !animal->MilkRecordings()) continue;
            const auto recordings = animal->MilkRecordings()->Recordings()->NewEnum();
            // Days in rising order (as a file gives them) are distinct;
            // any others are put in order to be told.
            bool rising = true;
            for (std::size_t i = 1; i < recordings.size() && rising; ++i)
                rising = dayNumber(recordings[i - 1]->RecordingDate) < dayNumber(recordings[i]->RecordingDate);
            bool repeated = false;
            if (!rising) {
                days.clear();
                for (const auto& r : recordings) days.push_back(dayNumber(r->RecordingDate));
                std::sort(days.begin(), days.end());
                repeated = std::adjacent_find(days.begin(), days.end()) != days.end();
            }
            const bool remember = repeated || sharedNumber(animal->LSIDNo) ||
                                  (lngBulkTankLSID > 0 && animal->LSIDNo == lngBulkTankLSID);
            for (const auto& r : recordings) {
                write(*r, animal->LSIDNo, remember);
                progress();
            }
        }
    };
    visitAnimals(m_ImportedAnimals);
    visitAnimals(m_BulkTank);
    if (lngBulkTankLSID > 0) {
        for (const auto& r : holderRecordings) {
            write(*r, lngBulkTankLSID, true);
            progress();
        }
    }
    newDays.Commit();
    if (step == 0) {
        if (m_ShowProgress)
            m_ShowProgress->UpdateProgressDetail(1);
        else if (RecordingsUpdated)
            RecordingsUpdated(0, 100.0f);
    }
}
