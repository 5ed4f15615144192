#pragma once
// Conversion steps of data versions 1.8.53 to 7.4.51 (the first group of the
// chain's step procedures) and the field-area decoding of the driver's step
// to 0.4.3.  Each step works on the open data set (xavora::g_dbDataSet),
// has no error handling of its own and is registered with the chain by its
// version.  The steps that the chain hands its pass-on flag take it and
// ignore it.
#include "platform/jet/Database.h"
#include "platform/jet/JetTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace Update_DataSet {

// The first four characters of an old field record's breed text (padded
// with blanks) taken as the four bytes of a single-precision number, the
// first the lowest.  A character outside 0..255 in the ANSI code page
// raises 6 (Overflow).
float ConvertTo0p4p3(const QString& strIn);

void ConvertTo1p8p53();
void ConvertTo1p8p62();
void ConvertTo2p2p15();
void ConvertTo2p4p2();
void ConvertTo2p5p3();
void ConvertTo2p8p53();
void ConvertTo2p9p0();
void ConvertTo2p9p3();
void ConvertTo2p9p4();
void ConvertTo2p9p55();
void ConvertTo2p9p58();
void ConvertTo3p1p8();
void ConvertTo3p2p52();
void ConvertTo3p3p24();
void ConvertTo3p3p33();
void ConvertTo3p4p55();
void ConvertTo3p6p1();
void ConvertTo3p6p3();
void ConvertTo3p6p5();
void ConvertTo3p7p55();
void ConvertTo3p8p3();
void ConvertTo3p8p50();
void ConvertTo3p8p52();
void ConvertTo3p9p53();
void ConvertTo4p0p50();
void ConvertTo4p0p52();
void ConvertTo4p0p53();
void ConvertTo4p2p50();
void ConvertTo4p2p51();
void ConvertTo4p2p55();
void ConvertTo4p3p72();
void ConvertTo4p3p74();
void ConvertTo4p3p102();
void ConvertTo4p3p107();
void ConvertTo4p4p52();
void ConvertTo4p5p51();
void ConvertTo4p5p53();
void ConvertTo4p6p2();
void ConvertTo4p6p3();
void ConvertTo4p6p4();
void ConvertTo4p6p5();
void ConvertTo4p6p51();
void ConvertTo4p6p52();
void ConvertTo4p6p57();
void ConvertTo4p6p58();
void ConvertTo4p6p59();
void ConvertTo4p7p1();
void ConvertTo4p7p2();
void ConvertTo4p7p4();
void ConvertTo4p8p6();
void ConvertTo4p8p7();
void ConvertTo4p8p55();
void ConvertTo4p9p1();
void ConvertTo4p9p2();
void ConvertTo4p9p4();
void ConvertTo4p9p50();
void ConvertTo5p0p50();
void ConvertTo5p0p51();
void ConvertTo5p0p52();
void ConvertTo5p1p52();
void ConvertTo5p1p53(bool blnPassOnIn);
void ConvertTo5p1p66(bool blnPassOnIn);
void ConvertTo5p2p1();
void ConvertTo5p2p50(bool blnPassOnIn);
void ConvertTo5p2p52(bool blnPassOnIn);
void ConvertTo5p2p53(bool blnPassOnIn);
void ConvertTo5p2p54(bool blnPassOnIn);
void ConvertTo5p2p55(bool blnPassOnIn);
void ConvertTo5p2p56(bool blnPassOnIn);
void ConvertTo5p2p58(bool blnPassOnIn);
void ConvertTo5p2p59(bool blnPassOnIn);
void ConvertTo5p2p60();
void ConvertTo5p3p7();
void ConvertTo5p3p9();
void ConvertTo5p4p2(bool blnPassOnIn);
void ConvertTo5p5p54();
void ConvertTo5p6p51();
void ConvertTo5p7p63();
void ConvertTo5p7p68();
void ConvertTo5p8p60();
void ConvertTo5p8p61();
void ConvertTo5p9p61();
void ConvertTo5p9p65();
void ConvertTo6p2p51();
void ConvertTo6p2p52();
void ConvertTo6p3p4();
void ConvertTo6p3p5();
void ConvertTo6p3p54();
void ConvertTo6p3p56();
void ConvertTo6p3p68();
void ConvertTo6p5p52();
void ConvertTo6p5p56();
void ConvertTo6p7p11(bool blnPassOnIn);
void ConvertTo6p8p65(bool blnPassOnIn);
void ConvertTo7p0p51();
void ConvertTo7p1p2();
void ConvertTo7p1p58();
void ConvertTo7p4p51();

// The sort-key column of the saved query MgtCodeSort as Jet SQL over the
// column Livestock.MgtCodeStripped (shared by the steps 5.2.54 and 5.2.59).
QString MgtCodeSortColumnSql();

} // namespace Update_DataSet

// Schema and data helpers shared by these steps.
namespace Update_DataSet::p4 {

// The open data set; raises 91 when none is open.
jet::Database& Db();
// Runs Jet SQL, by default with the fail-on-error option.
void Exec(const QString& sql, bool failOnError = true);
bool TableExists(const QString& table);
bool FieldExists(const QString& table, const QString& field);

// Where a new field goes: last (one past the field count), at the field
// count, at the old field's position (re-created fields), or a number.
inline constexpr int kLast = -1;
inline constexpr int kAtCount = -2;
inline constexpr int kOldPosition = -3;
// Last even for a re-created field.
inline constexpr int kAppendLast = -4;

// A field to add.  Unless given, the default is empty text for text and
// memo (which allow zero length), "False" for Yes/No, "0" for numbers and
// none for dates.
struct FieldSpec {
    jet::JetType type = jet::JetType::Text;
    int size = 0;
    int ordinal = kLast;
    bool required = true;
    std::optional<QString> defaultValue{};
};

void AddField(const QString& table, const QString& name, const FieldSpec& layout);
// The four moves: the field renamed to <name>Old, a new field of the name
// made (at the old position unless layout says otherwise), the copy statement
// run, the old field deleted.  With copySql empty the copy is
// "UPDATE <table> SET <name> = <name>Old".
void RecreateField(const QString& table, const QString& name, const FieldSpec& layout,
                   const QString& copySql = {}, bool failOnError = true);
void DeleteField(const QString& table, const QString& name);
// An ascending index on the fields.
void AddIndex(const QString& table, const QString& name, const QStringList& fields, bool primary,
              bool unique, bool required);
void DeleteIndex(const QString& table, const QString& name);

// A comma list cut or extended to count items (added items empty), with the
// given items (numbered from 0) set.
QString ResizeCommaList(const QString& list, int count, const std::map<int, QString>& items);
// The same edit on a text field of the single Control row.
void EditControlList(const QString& field, int count, const std::map<int, QString>& items);
// A Breed row of the eight columns: code, description, live type, NMR number,
// English, Scottish, Welsh and Irish equivalents.  With default options a
// code already present is passed over; with fail-on-error it fails.
void InsertBreed(const QString& code, const QString& desc, const QString& liveType, int nmr,
                 const QString& eng, const QString& sco, const QString& wel, const QString& ire,
                 bool failOnError = false);
// The first operator (NAID order, an operator that is the main address
// first), else the home customer.
std::int32_t FirstOperatorOrHome();
// "movement" for 1, "movements" otherwise; SHEEP, HA, EACH and words ending
// in S unchanged.
QString DoPluralSimple(long count, const QString& word);

} // namespace Update_DataSet::p4
