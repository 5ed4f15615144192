#pragma once
// The generic event file: a herd line, then one record per line per animal
// event, grouped by animal, each group opened by the animal's Entered Herd
// record.  Fields are separated by every comma (no quoting) and counted from
// 0; fields 0 to 3 of every record are the animal's line number, the item
// name (medicines and observations), the record code and the event date.
// The Entered Herd record comes in two layouts, told apart by its field 15.
//
// This header holds the record layout and the file check, which need no
// import object: the import engine's reader and the direct import use both.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/PlainDecimal.h"

#include "platform/vb/Date.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace genericevents {

// Record codes.
enum RecordCode : int {
    kEnteredHerd = 11,
    kMilkRecording = 13,
    kCalving = 43,
    kDryOff = 55,          // fixed code D
    kMilkRecordingStartStop = 61,   // fixed code G
    kService = 64,
    kNotPregnant = 65,     // fixed code P, sub-type "-"
    kPregnant = 66,        // fixed code P, sub-type "+"
    kBarren = 67,          // fixed code O
    kAbortion = 68,        // fixed code A
    kLameness = 73,        // fixed code L, four feet
    kMastitis = 76,        // fixed code Z, four quarters, flag and severity
    kDead = 79,
    kSold = 82,
    kHeat = 90,            // fixed code H
    kTestResult = 91,      // fixed code N with a result
    kWeighing = 92,        // fixed code V
    kValueQ = 93,          // fixed code Q with a value
    kValue1 = 94,          // fixed code 1 with a value
    kFoster = 95,          // fixed code F
    kBullPeriod = 96,      // fixed code R, a period with a bull
    kQuarterNumbers = 97,  // fixed code X, four quarter numbers
};

// Layouts of the Entered Herd record (the engine's import types 1 and 2).
constexpr int kFirstLayout = CImportFile::kBrisantFirstLayout;
constexpr int kSecondLayout = CImportFile::kBrisantSecondLayout;

// Fields of the Entered Herd record common to both layouts.
namespace entered {
constexpr int kEntryDate = 3;
constexpr int kPedName = 4;
constexpr int kPedNameSecond = 5;   // used when field 4 is empty
constexpr int kBreed = 6;
constexpr int kDOB = 7;
constexpr int kEarTag = 8;
constexpr int kPedNo = 9;
constexpr int kLactNo = 11;
constexpr int kSireBreed = 12;
constexpr int kLayoutTell = 15;     // longer than 2 characters: second layout
constexpr int kSource = 18;         // or "HOME BRED" in any case
constexpr int kPurchaseValue = 19;
constexpr int kSex = 20;
constexpr int kArrivalDesc = 21;
} // namespace entered

// The parent fields of the Entered Herd record, which move with the layout;
// -1 where the layout has none.
struct ParentFields {
    int sire;          // sire ear tag or identification (first layout only)
    int sirePedNo;     // sire pedigree number
    int damBreed;
    int dam;           // dam ear tag or identification
    int damPedNo;      // dam pedigree number, used when the dam field is empty
};
ParentFields ParentFieldsOf(int intLayout);

// Fields of the milk recording: quantities 1 to 3 at 4 to 6, quantity 1 at 7
// when those are all 0, sample id at 8 (second layout only), then fat,
// lactose and protein at 11, 12 and 13 and the cell count at 14.
namespace recording {
constexpr int kQty1 = 4;
constexpr int kQtyOnly = 7;
constexpr int kSampleID = 8;
constexpr int kFat = 11;
constexpr int kLactose = 12;
constexpr int kProtein = 13;
constexpr int kCellCount = 14;
} // namespace recording

// A medicine record: 1 followed by four digits; an observation: 2 followed
// by four digits.  Field 1 names the item.
bool IsMedicineCode(int intCode);
bool IsObservationCode(int intCode);

// The least number of fields a record of the code needs in the layout; 0
// for a code that is no record of the format (such lines are passed over).
int LeastFields(int intCode, int intLayout);

// A line split at every comma, fields untrimmed.
QStringList SplitLine(const QString& strLine);
// Whether split fields make a record: at least four fields and a numeric
// field 2.  The code is field 2 as a whole number.
bool IsRecord(const QStringList& fields);
int CodeOf(const QStringList& fields);
// Every field trimmed.
void TrimFields(QStringList& fields);
// The value of a plain decimal (app/imports/readers/PlainDecimal.h).
using importtext::PlainDecimalValue;
// A date field (day first, the runtime's one reader); false when not a date.
bool ReadDate(const QString& strField, vb::Date& dtmOut);

// One error of the file check.
struct LineError {
    long lngLine = 0;       // the check's line number
    QString strMessage;
    QString strText;        // the line as read, untrimmed
};

// What the file check found.
struct CheckResult {
    int intLayout = kFirstLayout;
    // Errors in line order, one per line at most.
    std::vector<LineError> errors;
    // A record with fewer fields than it needs: its line in the file
    // (counted from 1, the herd line included) and a message naming it.  It
    // stops the import; 0 when there is none.
    long lngShortLine = 0;
    QString strShortLine;
};

// The lines the check split, kept for the reading of the same lines: the
// reading takes each record's fields as the check trimmed them instead of
// splitting the line again.
struct CheckedRecords {
    // The lines checked (their shared text: a copy of the same list only).
    QStringList lines;
    // Per line: 0 not checked, 1 empty or no record, 2 a record.
    std::vector<char> kind;
    // Per line: a record's fields, trimmed.
    std::vector<QStringList> fields;
    // Whether these are the records of the lines (the same list, unchanged).
    bool Of(const QStringList& other) const
    {
        return !kind.empty() && other.size() == lines.size() && other.constData() == lines.constData();
    }
};

// Checks the lines of a generic event file for the stock type (its first
// letter B or S: the herd line is passed over and line 1 is the line after
// it).  Chooses the layout from the first Entered Herd record (first layout
// when there is none).  With kept, the records it split are kept there.
CheckResult CheckLines(const QStringList& lines, const QString& strStockType, CheckedRecords* kept = nullptr);

// The text of the error file: per error "Line: " and its number, the
// message, the line as read and an empty line.
QString ErrorFileText(const std::vector<LineError>& errors);
// The error file under the program folder: ERROR\BrisantErrors.txt.
QString ErrorFilePath();

// The message of a record too short for its code, naming the file line.
QString ShortLineMessage(long lngFileLine, int intCode, int intNeeded, long lngHas);

} // namespace genericevents

// The sire and dam lookups of the generic event reader: the trimmed,
// upper-cased pedigree number -> (animal number, ear tag); placeholder
// parents are entered as (0, placeholder name).
struct CImportFile::PedigreeLookup {
    QHash<QString, std::pair<std::int32_t, QString>> entries;
};
