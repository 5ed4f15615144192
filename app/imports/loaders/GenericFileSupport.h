#pragma once
// What the passes of the direct generic file import share: the file's lines
// split into fields, the tests of a record line, the stock type the animals
// go under, the Control lock with its transaction, and the failure message.
#include "app/imports/loaders/GenericFileImport.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace genericfile {

// One line of the file, split at every comma (no quoting); fields counted
// from 0.  Its number counts the herd line as line 1.
struct Line {
    int number = 0;
    QStringList fields;

    int count() const { return static_cast<int>(fields.size()); }
    bool has(int i) const { return i < count(); }
    // The field as written; a line too short for it stops the pass with a
    // description naming the field.
    QString raw(int i) const;
    // The field trimmed; same refusal.
    QString at(int i) const { return raw(i).trimmed(); }
    // The field trimmed, empty when the line is too short for it.
    QString opt(int i) const { return has(i) ? fields[i].trimmed() : QString(); }
};

// The file's lines after the herd line, for a cattle or sheep stock type;
// none for any other.  A file that cannot be read raises 53.
std::vector<Line> ReadRecordLines(const QString& strPath, const QString& strStockType);

// A cattle or sheep stock type, the only kinds the import handles.
bool Handled(const QString& strStockType);

// Dates are read day-first by the runtime's reader.
bool IsDateText(const QString& text, vb::Date* out = nullptr);
// A number as the runtime reads one ("12", "3.5").
bool IsNumberText(const QString& text);
double NumberOf(const QString& text);
// A number field's whole part; raises 6 (Overflow) past a whole number.
std::int32_t WholeOf(const QString& text);

// At least four fields, field 3 a date and field 2 a number.
bool IsRecord(const Line& line);
// The record code of field 2 (a record line), as a whole number (raises 6
// past one).
int CodeOf(const Line& line);
// An Entered Herd record the animal passes read: a record, field 2 exactly
// "11", field 8 not empty after trimming.
bool IsUsableEnteredHerd(const Line& line);

// The ear tag of an Entered Herd record: field 8 trimmed, without a leading
// "OTHER" in any case.
QString EnteredHerdTag(const Line& line);

// The stock type the animals go under: the given type when longer than one
// letter; for a bare "B" the first cattle enterprise (dairy for the sources
// "NMR" and "CIS"), for a bare "S" the first sheep enterprise.
QString StockTypeUsed(const QString& strStockType, const QString& strSource);

// The Control lock and a transaction for one pass.  Begin takes the lock
// (the lock routine tells the user when it is refused) and opens the
// transaction; Commit commits and frees the lock; a run left without a
// commit rolls back and frees the lock when it ends.
class LockedRun {
public:
    LockedRun() = default;
    LockedRun(const LockedRun&) = delete;
    LockedRun& operator=(const LockedRun&) = delete;
    ~LockedRun();
    bool Begin(const QString& strProcess);
    void Commit();
    // Rolls back and frees the lock now (nothing when already done).
    void Abandon();

private:
    bool m_locked = false;
    bool m_inTransaction = false;
};

// The user is told of a failed pass: strName, two line breaks, "Generic
// Import failed at Line ", the number, then strStep (with a space before it
// when given) and the error's description in brackets.
void ShowFailure(const QString& strName, int lineNumber, const QString& strStep, const QString& strDescription);

// Where a pass stands in the file, for the failure message: the line read
// and the step under way on it.
struct PassPlace {
    int lineNumber = 1;
    QString step;
    // A new line read: its number, no step under way yet.
    void At(const Line& line)
    {
        lineNumber = line.number;
        step.clear();
    }
};

// One pass under the Control lock (strProcess) in its transaction: pass(at)
// does the work, keeping at where it stands, and the run commits.  An error
// it raises rolls back and frees the lock, failed() empties what the pass
// gathered and the user is told (ShowFailure with strName).  False when the
// lock was refused or the pass failed.
template <class Pass, class Failed>
bool LockedPass(const QString& strProcess, const QString& strName, Pass&& pass, Failed&& failed)
{
    LockedRun run;
    if (!run.Begin(strProcess)) return false;
    PassPlace at;
    try {
        pass(at);
        run.Commit();
        return true;
    } catch (const vb::Error& e) {
        run.Abandon();
        failed();
        ShowFailure(strName, at.lineNumber, at.step, e.Description());
        return false;
    }
}

// Empty document sets for a purchase ("P") or sale ("S") line, and the next
// document number refreshed from the Control row.
void OpenEmptyDocument(const QString& strType, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments);

// The animal of an Entered Herd record bought into the data set (or bought
// back when it left before): the purchase row of the record, its source and
// entry date.  Gives the new (or same) LSIDNo.
struct ArrivalContext {
    QString stockTypeUsed;
    std::int32_t unknownDam = 0;
    std::int32_t unknownSire = 0;
    std::int32_t defaultGroup = 0;
    std::int32_t business = 0;
    std::int32_t notRecorded = 0;
    QString assetNominal;
    const Animal_Functions::GenericCustomerMap* customers = nullptr;
    vb::DictionaryPtr breeds;
};
std::int32_t BuyEnteredHerdAnimal(const Line& line, const QString& strTag, const QString& strSex,
                                  const ArrivalContext& ctx);
// The sex code of an Entered Herd record (field 20) for the stock kind.
QString EnteredHerdSex(const Line& line, const QString& strStockType);
// Fills the context's stock type values (dam and sire placeholders, default
// group, business, "Not Recorded" customer, asset nominal).
void PrepareArrivals(ArrivalContext& ctx);

// The breed map's code for a breed as the file writes it, else for "DEFAULT".
QString BreedCode(const vb::DictionaryPtr& breeds, const QString& strBreed);

} // namespace genericfile
