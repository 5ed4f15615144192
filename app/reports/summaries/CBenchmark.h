#pragma once
// The benchmarking store of a national benchmarking run: one benchmark data
// set per client data set (its user reference, dates and figures by section
// and field), the freshness rule that decides whether an opened data set
// takes part, and the writer of the benchmark file that leaves the program.
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QTextStream;

// One benchmark data set: the figures of one client data set.
class CBenchmarking {
public:
    vb::Date BenchmarkingDate() const { return m_benchmarkingDate; }
    void BenchmarkingDate(vb::Date d) { m_benchmarkingDate = d; }
    vb::Date LastActionDate() const { return m_lastActionDate; }
    void LastActionDate(vb::Date d) { m_lastActionDate = d; }
    vb::Date LastRecordingDate() const { return m_lastRecordingDate; }
    void LastRecordingDate(vb::Date d) { m_lastRecordingDate = d; }
    const QString& UserReference() const { return m_userReference; }

    // Sets the user reference and each date above 0 (a 0 keeps the date).
    void Init(const QString& sUserReference, vb::Date dtmBenchmarkingDate, vb::Date dtmLastRecordingDate,
              vb::Date dtmLastActionDate);
    // Stores the value under the full key ("HP81") unless the key has one:
    // the first value added wins.
    void AddBenchmarkingField(const QString& sBenchmarkingField, const vb::Variant& vBenchmarkingValue);
    // The value as text; empty when the key has none.
    QString GetBenchmarkingValue(const QString& sBenchmarkingField) const;

private:
    QString m_userReference;
    vb::Date m_benchmarkingDate, m_lastRecordingDate, m_lastActionDate;
    QHash<QString, vb::Variant> m_values;
};

using CBenchmarkingPtr = std::shared_ptr<CBenchmarking>;

// The benchmark data sets of a run, keyed by user reference, in the order
// they were created (the row order of the file), and the catalogue of every
// value key ever added.
class CBenchmarkDataSets {
public:
    // Inserts under the key, before or after an entry (key or 1-based
    // position) when one is given.  A key that is taken is refused: False.
    bool Add(const CBenchmarkingPtr& newItem, const QString& Key, const vb::Variant& Before = vb::Variant(),
             const vb::Variant& After = vb::Variant());
    void Remove(const vb::Variant& vntIndexKey);
    // By key (text) or 1-based position; nullptr when there is none.
    CBenchmarkingPtr Item(const vb::Variant& vntIndexKey) const;
    long count() const { return long(m_items.size()); }
    bool Exists(const vb::Variant& vntIndexKey) const { return Item(vntIndexKey) != nullptr; }
    // Empties the collection; the field catalogue stays.
    void Clear() { m_items.clear(); }
    // The data sets in insertion order.
    std::vector<CBenchmarkingPtr> NewEnum() const;

    // A new data set under the user reference, replacing any entry it had,
    // appended at the end.
    CBenchmarkingPtr Create(const QString& sUserReference, vb::Date dtmBenchmarkingDate,
                            vb::Date dtmLastRecordingDate, vb::Date dtmLastActionDate);
    // Adds one value: the data set is made when missing (dates unset), the
    // key (section code + field, upper case) goes into the catalogue.
    void AddBenchmarkingField(const QString& sUserReference, const QString& sReport,
                              const QString& sBenchmarkingField, const vb::Variant& vBenchmarkingValue);
    // One data set's row of a section: reference, three dates and values
    // 1 to 250; nothing for a user reference without a data set.
    void WriteBenchmarkingSection(QTextStream& lBenchmarkFile, const QString& sUserReference,
                                  const QString& sReport) const;
    QString BenchmarkingSectionRow(const QString& sUserReference, const QString& sReport) const;
    // "HerdPrefix,Date,LRDate,LADate" and the section's 250 column titles.
    QString GetReportSectionHeader(const QString& sReport) const;

    bool InCatalogue(const QString& key) const { return m_catalogue.contains(key); }

private:
    int indexOf(const vb::Variant& vntIndexKey) const;
    struct Entry {
        QString key;
        CBenchmarkingPtr item;
    };
    std::vector<Entry> m_items;
    QHash<QString, QString> m_catalogue;
};

class CBenchmarkMain {
public:
    CBenchmarkDataSets& BenchmarkDataSets() { return m_dataSets; }

private:
    CBenchmarkDataSets m_dataSets;
};

namespace xavora {
// The store of the benchmarking run going on (a new one for every run).
extern std::shared_ptr<CBenchmarkMain> g_clsBenchmarkMain;
// The head counts of a benchmarking run, rows 0 to 12 (row 12 dated the
// working date, each row before it a month earlier), columns 1 to 3 (0
// unused): the row's date as a day number, calved cows on the farm, calved
// cows that left (sold or died) in the row's month.  Filled while the herd
// month data are built during a benchmarking run.
extern std::array<std::array<long, 4>, 13> g_lngBenchHerdMonths;
} // namespace xavora

namespace Xav_Functions_Vorlen {

// The section code of a section name or code in any case ("HERD DETAILS" or
// "hd" give "HD"); empty when it is neither.
QString BenchmarkSectionCode(const QString& sReport);
// The sections in the order of the file: (code, name).
const std::vector<std::pair<QString, QString>>& BenchmarkSections();

// The freshness rule of a data set in a benchmarking run: accepted, or the
// reason it is refused.
struct BenchmarkFreshness {
    bool blnAccepted = false;
    QString strMessage;
};
BenchmarkFreshness CheckBenchmarkFreshness(vb::Date dtmBenchmarkDate, vb::Date dtmLastRecording,
                                           vb::Date dtmLastAction, bool blnUnlimited);

// Whether the opened data set is fresh enough for the run: sets
// g_strBenchmarkUserRef, the last recording date and the run message, and
// makes the data set's entry in the store when it is accepted.
bool CanRunBenchmarking(const QString& sUserReference);

// The benchmark file's name for a date and user number:
// "yymmdd" + "XavBenchMark" + user number + ".csv".
QString BenchmarkFileName(vb::Date dtmBenchmarkDate, const QString& strUserNo);
// The whole text of the benchmark file (lines ending CR LF).
QString BenchmarkFileText(const CBenchmarkDataSets& dataSets, bool blnWithHeaders);

// Writes the benchmark file into the spool folder, copies it to the target
// path and, unless blnNoZip, adds it to "XavBenchMark" + user number + ".zip"
// in the spool folder and deletes it there.  False when the zip could not be
// made (the file is then left in the spool folder); other failures raise.
bool WriteBenchmarkFile(vb::Date dtmBenchmarkDate, const QString& strTargetPath, bool blnWithHeaders,
                        bool blnNoZip);

} // namespace Xav_Functions_Vorlen
