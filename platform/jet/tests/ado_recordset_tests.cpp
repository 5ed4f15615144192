// The in-memory ADO recordset: appended fields, values, moving, sorting,
// filtering, finding, bookmarks, clones, batch mode and errors.
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/RecordsetStore.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ado_recordset_tests {

using namespace jet::ado;

namespace {

// Runs f and gives the number of the vb::Error it raises, or 0 when it raises none, so a
// comparison with an expected code also fails if nothing was raised. Exceptions of other types
// pass through.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// A small herd: Code (fixed 6), Name (var 20, nullable), Lact (integer),
// Born (date), Yield (double), Sold (boolean).
std::shared_ptr<Recordset> herd()
{
    // Name and Born are the two fields that take Null. The tests that store a Null count on Code
    // and Yield refusing it.
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append("Code", adChar, 6);
    rs->Fields().Append("Name", adVarChar, 20, adFldIsNullable);
    rs->Fields().Append("Lact", adInteger);
    rs->Fields().Append("Born", adDate, 0, adFldIsNullable);
    rs->Fields().Append("Yield", adDouble);
    rs->Fields().Append("Sold", adBoolean);
    // Opened with no lock type set, the recordset is in batch mode, so the rows added below are
    // pending changes until UpdateBatch is called.
    rs->Open();
    struct R { const char* code; vb::Variant name; int lact; vb::Variant born; double yield; bool sold; };
    // The expected lists in many tests rest on these values. A7 and a9 differ in case, B12 and a9
    // share Lact 3, C3 has Null for both Name and Born, and C3 and D1 are the sold ones. A change
    // to one row can alter results far from here.
    const R rows[] = {
        {"B12", "bella", 3, vb::Variant(vb::DateSerial(2019, 3, 1)), 31.5, false},
        {"A7", "Daisy", 1, vb::Variant(vb::DateSerial(2021, 8, 24)), 22.0, false},
        {"C3", vb::Variant::Null(), 5, vb::Variant::Null(), 18.25, true},
        {"a9", "Bluebell", 3, vb::Variant(vb::DateSerial(2018, 1, 15)), 27.0, false},
        {"D1", "Clover", 2, vb::Variant(vb::DateSerial(2020, 5, 5)), 40.0, true},
    };
    for (const R& r : rows) {
        rs->AddNew();
        rs->Fields("Code") = r.code;
        rs->Fields("Name") = r.name;
        rs->Fields("Lact") = r.lact;
        rs->Fields("Born") = r.born;
        rs->Fields("Yield") = r.yield;
        rs->Fields("Sold") = r.sold;
        rs->Update();
    }
    // The last added row is current after the loop. Tests start from B12 at position 1.
    rs->MoveFirst();
    return rs;
}

// Lists the codes in the present sort order and under the present filter. The walk moves the
// recordset and leaves it at EOF, so a caller must move again before it reads a field.
QStringList codes(Recordset& rs)
{
    QStringList out;
    if (rs.RecordCount() == 0)
        return out;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        // Code has a fixed size of 6 and comes back padded, as in "A7    ".
        out << rs.Fields("Code").Value().ToString().trimmed();
        rs.MoveNext();
    }
    return out;
}

} // namespace

TEST(AdoRecordset, AppendedFieldsKeepTheirDefinitions)
{
    auto rs = herd();
    EXPECT_EQ(rs->Fields().Count(), 6);
    EXPECT_EQ(rs->Fields(0).Name(), "Code");
    EXPECT_EQ(rs->Fields("code").Type(), adChar);     // names ignore case
    EXPECT_EQ(rs->Fields("CODE").DefinedSize(), 6);
    // A number in a Variant is an index from zero, so 1 is the second field.
    EXPECT_EQ(rs->Fields(vb::Variant(1)).Name(), "Name");
    EXPECT_EQ(rs->Fields("Name").Attributes() & adFldIsNullable, adFldIsNullable);
    EXPECT_EQ(rs->State(), adStateOpen);
    EXPECT_EQ(rs->LockType(), adLockBatchOptimistic);
    EXPECT_EQ(rs->CursorLocation(), adUseClient);
    EXPECT_EQ(errorOf([&] { rs->Fields("Nope"); }), adErrItemNotFound);
    // Valid indexes run from 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(errorOf([&] { rs->Fields(6); }), adErrItemNotFound);
    // No appending to an open recordset, no duplicates, no unknown types.
    EXPECT_EQ(errorOf([&] { rs->Fields().Append("More", adInteger); }), adErrIllegalOperation);
    Recordset fresh;
    fresh.Fields().Append("A", adInteger);
    EXPECT_EQ(errorOf([&] { fresh.Fields().Append("a", adInteger); }), adErrObjectInCollection);
    EXPECT_EQ(errorOf([&] { fresh.Fields().Append("B", static_cast<DataTypeEnum>(99)); }), adErrInvalidArgument);
}

TEST(AdoRecordset, WideRecordsetsFindEveryFieldWithoutRegardToCase)
{
    Recordset rs;
    QStringList names;
    for (int i = 0; i < 40; ++i) names << QStringLiteral("Field%1").arg(i);
    // Letters outside ASCII check that the names are folded as Unicode: the loops below look for
    // these two in small letters and in capitals.
    names << QStringLiteral("Ärger") << QStringLiteral("ÉTAT");
    for (const QString& n : names) {
        rs.Fields().Append(n, adInteger);
        // Looked up while the fields still grow, then refused again.
        EXPECT_EQ(errorOf([&] { rs.Fields().Append(n.toLower(), adInteger); }), adErrObjectInCollection) << qPrintable(n);
    }
    rs.Open();
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rs.Fields(names[i].toUpper()).Name(), names[i]);
        EXPECT_EQ(rs.Fields(names[i].toLower()).Name(), names[i]);
    }
    // Field39 is the last numbered name, and "Field" is the start of forty others. A lookup has to
    // match the whole name.
    EXPECT_EQ(errorOf([&] { rs.Fields("Field40"); }), adErrItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.Fields("Field"); }), adErrItemNotFound);
}

TEST(AdoRecordset, ValuesAreConvertedToTheFieldType)
{
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append("Fixed", adChar, 5);
    rs->Fields().Append("WFixed", adWChar, 3);
    rs->Fields().Append("Var", adVarChar, 4);
    rs->Fields().Append("Memo", adLongVarWChar);
    rs->Fields().Append("Int", adInteger);
    rs->Fields().Append("Small", adSmallInt);
    rs->Fields().Append("Big", adBigInt);
    rs->Fields().Append("Money", adCurrency);
    rs->Fields().Append("When", adDate);
    rs->Fields().Append("Day", adDBDate);
    rs->Fields().Append("Flag", adBoolean);
    rs->Fields().Append("Single", adSingle);
    rs->Fields().Append("Any", adVariant);
    rs->Open();
    rs->AddNew();
    rs->Fields("Fixed") = "AB";
    rs->Fields("WFixed") = "";
    rs->Fields("Var") = "ABCD";
    rs->Fields("Memo") = QString(5000, QLatin1Char('x'));
    // Text with a thousands separator is read as a number and stored as a Long.
    rs->Fields("Int") = "1,234";
    rs->Fields("Small") = 12.5;                 // rounds half to even
    // Past the 32-bit limit of 2147483647, so it shows that the field holds more than a Long.
    rs->Fields("Big") = 5000000000.0;
    rs->Fields("Money") = "1,234.56";
    rs->Fields("When") = "24/08/2021 10:30";    // day first
    // The added 0.75 is 18:00. An adDBDate field keeps the day alone, so the value read back
    // equals the plain DateSerial.
    rs->Fields("Day") = vb::Variant(vb::DateSerial(2021, 8, 24) + 0.75);
    rs->Fields("Flag") = 1;
    rs->Fields("Single") = 30.4;
    rs->Fields("Any") = "as given";
    rs->Update();

    EXPECT_EQ(rs->Fields("Fixed").Value().ToString(), "AB   ");   // padded to the defined size
    EXPECT_EQ(rs->Fields("Fixed").ActualSize(), 5);
    // An empty text is padded too, to three blanks.
    EXPECT_EQ(rs->Fields("WFixed").Value().ToString(), "   ");
    EXPECT_EQ(rs->Fields("Var").Value().ToString(), "ABCD");
    EXPECT_EQ(rs->Fields("Memo").Value().ToString().size(), 5000);
    EXPECT_EQ(rs->Fields("Int").Value().Type(), vb::VarType::Long);
    EXPECT_EQ(rs->Fields("Int").Value().ToLong(), 1234);
    EXPECT_EQ(rs->Fields("Small").Value().Type(), vb::VarType::Integer);
    EXPECT_EQ(rs->Fields("Small").Value().ToLong(), 12);
    EXPECT_DOUBLE_EQ(rs->Fields("Big").Value().ToDouble(), 5000000000.0);
    EXPECT_EQ(rs->Fields("Money").Value().Type(), vb::VarType::Currency);
    EXPECT_DOUBLE_EQ(rs->Fields("Money").Value().ToDouble(), 1234.56);
    ASSERT_EQ(rs->Fields("When").Value().Type(), vb::VarType::Date);
    const vb::Date when = vb::CDate(rs->Fields("When").Value());
    EXPECT_EQ(vb::Month(when), 8);
    EXPECT_EQ(vb::Hour(when), 10);
    EXPECT_DOUBLE_EQ(vb::CDate(rs->Fields("Day").Value()).serial, vb::DateSerial(2021, 8, 24).serial);
    EXPECT_EQ(rs->Fields("Flag").Value().Type(), vb::VarType::Boolean);
    // Any nonzero number is True, and True reads back as -1, so the 1 that was assigned does not
    // return as 1.
    EXPECT_EQ(rs->Fields("Flag").Value().ToLong(), -1);
    EXPECT_EQ(rs->Fields("Single").Value().Type(), vb::VarType::Single);
    EXPECT_EQ(rs->Fields("Any").Value().ToString(), "as given");
}

TEST(AdoRecordset, ValuesThatCannotBeStoredRaiseAndLoseNothing)
{
    auto rs = herd();
    struct Case { const char* field; vb::Variant value; };
    // The texts are one character too long for their fields, 7 against 6 and 21 against 20, and
    // 3e10 is beyond the Long limit of 2147483647.
    const Case cases[] = {
        {"Code", "TOOLONG"},                 // longer than the fixed size
        {"Name", QString(21, QLatin1Char('n'))},
        {"Lact", "three"},
        {"Lact", 3e10},                     // past a Long
        {"Born", "not a date"},
        {"Yield", vb::Variant::Null()},      // Null into a field that takes no Null
        {"Code", vb::Variant::Null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(errorOf([&] { rs->Fields(c.field) = c.value; }), adErrMultipleStep);
    }
    // Drops whatever edit the refused assignments may have left open. The record must then show
    // its first values, B12 and 3.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), "B12   ");
    EXPECT_EQ(rs->Fields("Lact").Value().ToLong(), 3);
    // Null goes into a nullable field.
    rs->Fields("Name") = vb::Variant::Null();
    rs->Update();
    EXPECT_TRUE(rs->Fields("Name").Value().IsNull());
}

TEST(AdoRecordset, MovingAndPositions)
{
    auto rs = herd();
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_FALSE(rs->BOF_());
    // The step from the first record to BOF raises nothing. A further step back from there would
    // raise, as the test for error 3021 shows.
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF_());
    EXPECT_EQ(rs->AbsolutePosition(), adPosBOF);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "D1");
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(rs->AbsolutePosition(), adPosEOF);
    rs->setAbsolutePosition(3);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "C3");
    // From position 3 two steps back lead to position 1.
    rs->Move(-2);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "B12");
    // A move far past the end stops at EOF and does not raise.
    rs->Move(10);
    EXPECT_TRUE(rs->EOF_());
    // The start bookmark replaces the current position, so the count runs from the first record
    // although the recordset stands at EOF: 1 + 1 = 2.
    rs->Move(1, vb::Variant(static_cast<int>(adBookmarkFirst)));
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    EXPECT_EQ(errorOf([&] { rs->setAbsolutePosition(6); }), adErrInvalidArgument);

    auto empty = std::make_shared<Recordset>();
    empty->Fields().Append("X", adInteger);
    empty->Open();
    // With no records both ends are true at once, and the position is unknown, not the BOF or EOF
    // value.
    EXPECT_TRUE(empty->EOF_());
    EXPECT_TRUE(empty->BOF_());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(empty->AbsolutePosition(), adPosUnknown);
    empty->MoveFirst();   // no error on an empty recordset
    empty->MoveLast();
}

TEST(AdoRecordset, OperationsThatNeedACurrentRecordRaise3021)
{
    auto rs = herd();
    rs->MoveLast();
    rs->MoveNext();
    ASSERT_TRUE(rs->EOF_());
    // The operations run one after another on the same recordset. Each must fail without leaving
    // EOF, or the next would be tried from another position.
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"MoveNext", [&] { rs->MoveNext(); }},
        {"Value", [&] { rs->Fields("Code").Value(); }},
        {"set Value", [&] { rs->Fields("Code") = "X"; }},
        {"Delete", [&] { rs->Delete(); }},
        {"Bookmark", [&] { rs->Bookmark(); }},
        {"GetRows", [&] { rs->GetRows(); }},
        {"Find", [&] { rs->Find("Lact = 3"); }},
        {"Update with values", [&] { rs->Update(vb::Variant("Lact"), vb::Variant(1)); }},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf(op), adErrNoCurrentRecord);
    }
    // The loop has already shown that this call raises. Here the message text is compared.
    try {
        rs->MoveNext();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Description(), "Either BOF or EOF is True, or the current record has been deleted. "
                                   "Requested operation requires a current record.");
    }
    rs->MoveFirst();
    rs->MovePrevious();
    // The same rule holds at the other end: the first MovePrevious reaches BOF, the second has no
    // record to leave.
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), adErrNoCurrentRecord);
}

TEST(AdoRecordset, ClosedRecordsetRaises3704)
{
    auto rs = herd();
    rs->Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    // Closing twice is an error as well, which is why Close stands last in the list.
    const std::function<void()> ops[] = {
        [&] { rs->MoveFirst(); }, [&] { rs->RecordCount(); }, [&] { rs->EOF_(); },
        [&] { rs->AddNew(); }, [&] { rs->Fields("Code").Value(); }, [&] { rs->setSort("Code"); },
        [&] { rs->Close(); },
    };
    for (const auto& op : ops)
        EXPECT_EQ(errorOf(op), adErrObjectClosed);
    // The field definitions stay: it opens again empty.
    rs->Open();
    EXPECT_EQ(rs->Fields().Count(), 6);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs->Open(); }), adErrObjectOpen);
}

TEST(AdoRecordset, AddNewWithFieldListAndDelete)
{
    auto rs = herd();
    // The form with a field list saves at once: no edit is open afterwards, as EditMode shows
    // below. Name and Born are left out, which they allow as nullable fields.
    rs->AddNew(QStringList{"Code", "Lact", "Yield", "Sold"}, {vb::Variant("E5"), vb::Variant(4), vb::Variant(10.0), vb::Variant(false)});
    EXPECT_EQ(rs->RecordCount(), 6);
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), "E5    ");   // the new record is current
    EXPECT_EQ(rs->EditMode(), adEditNone);
    // A list whose values do not fit adds nothing.
    EXPECT_EQ(errorOf([&] { rs->AddNew(QStringList{"Code", "Lact"}, {vb::Variant("F1"), vb::Variant("x")}); }),
              adErrMultipleStep);
    EXPECT_EQ(rs->RecordCount(), 6);

    // Deleting inside a walk: the deleted record is current until the next move.
    rs->MoveFirst();
    // C3 and D1 are sold. MoveNext after a Delete goes to the record that followed the deleted
    // one, so the loop needs no special case and skips nothing.
    while (!rs->EOF_()) {
        if (rs->Fields("Sold").Value().ToBool())
            rs->Delete();
        rs->MoveNext();
    }
    EXPECT_EQ(codes(*rs), (QStringList{"B12", "A7", "a9", "E5"}));
    rs->MoveFirst();
    rs->Delete();
    // B12 has just been deleted but is still the current place. Reading it raises, and the next
    // move leads to A7.
    EXPECT_EQ(errorOf([&] { rs->Fields("Code").Value(); }), adErrNoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "A7");
}

TEST(AdoRecordset, MovingSavesAnEditInProgress)
{
    auto rs = herd();
    // An assignment to a field opens the edit by itself; no separate call is needed.
    rs->Fields("Lact") = 9;
    EXPECT_EQ(rs->EditMode(), adEditInProgress);
    rs->MoveNext();
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Lact").Value().ToLong(), 9);
    rs->Fields("Lact") = 1;
    // Goes back to the last saved value, the 9 stored by the move, and not to the 3 the record
    // began with.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields("Lact").Value().ToLong(), 9);
    // Fills the four fields that take no Null, so the move below can save the row.
    rs->AddNew();
    rs->Fields("Code") = "N1";
    rs->Fields("Lact") = 0;
    rs->Fields("Yield") = 0;
    rs->Fields("Sold") = false;
    rs->MoveFirst();   // saves the new record
    EXPECT_EQ(rs->RecordCount(), 6);
}

TEST(AdoRecordset, SortWithTwoKeysIgnoresCase)
{
    auto rs = herd();
    // C3 has 5. B12 and a9 tie on 3 and are ordered by code without regard to case, so a9 comes
    // first. D1 with 2 and A7 with 1 follow.
    rs->setSort("Lact DESC, Code ASC");
    EXPECT_EQ(codes(*rs), (QStringList{"C3", "a9", "B12", "D1", "A7"}));
    rs->setSort("[Code]");
    EXPECT_EQ(codes(*rs), (QStringList{"A7", "a9", "B12", "C3", "D1"}));
    rs->setSort("Name");   // Null first
    EXPECT_EQ(codes(*rs), (QStringList{"C3", "B12", "a9", "D1", "A7"}));
    // The direction word may be in small letters. Descending order turns the place of Null round,
    // so C3 comes last.
    rs->setSort("Born desc");
    EXPECT_EQ(codes(*rs), (QStringList{"A7", "D1", "B12", "a9", "C3"}));
    // An empty sort brings back the order in which the rows were added.
    rs->setSort("");
    EXPECT_EQ(codes(*rs), (QStringList{"B12", "A7", "C3", "a9", "D1"}));
    // An unknown field and a malformed list give different errors.
    EXPECT_EQ(errorOf([&] { rs->setSort("Missing ASC"); }), adErrItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->setSort("Code,,Lact"); }), adErrInvalidArgument);
}

// Texts sort as the runtime's case-blind comparison orders them, plain
// letters or not: the signs below to the punctuation between the capitals
// and the small letters, trailing blanks, lengths and letters past 127.
TEST(AdoRecordset, TextsSortAsTheCaseBlindComparison)
{
    // Signs with codes between the capitals and the small letters show which way case is folded.
    // With small letters '_' (95) comes before 'a' (97), so UK_1 precedes UKa1; with capitals 'A'
    // (65) would come first and turn the pair round.
    const QStringList texts = {"UK123", "uk123", "UK12", "uk12 ", "UK_1", "UK[1", "UK`1", "UK^1", "uk{1",
                               "UK\\1", "Zz", "zZ", "a", "A", "", " ", "\u00c9lan", "\u00e9lan", "Elan",
                               "elan", "\u00d8ster", "Oster", "UK1 2", "UK1", "Z_", "UKa1", "UKB"};
    // Trailing blanks do not count in the comparison, so "uk12 " equals "UK12" and " " equals the
    // empty text. The blank inside "UK1 2" stays.
    const auto trimmed = [](QString s) {
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        return s;
    };
    // Takes all 27 by 27 pairs, so each text also meets itself and each pair is compared in both
    // directions.
    for (const QString& a : texts)
        for (const QString& b : texts) {
            const int expected = trimmed(a).compare(trimmed(b), Qt::CaseInsensitive);
            const int got = CompareValues(vb::Variant(a), vb::Variant(b));
            // Qt promises no more than the sign of its result, while CompareValues must give
            // exactly -1, 0 or 1, so the expected value is reduced to that first.
            EXPECT_EQ(got, expected < 0 ? -1 : (expected > 0 ? 1 : 0)) << a.toStdString() << " / " << b.toStdString();
        }
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append("Tag", adVarWChar, 20);
    rs->Fields().Append("N", adInteger);
    rs->Open();
    // An AddNew saves the row still being added before it starts the next. The Update after the
    // loop saves the last one.
    for (int i = 0; i < texts.size(); ++i) {
        rs->AddNew();
        rs->Fields("Tag") = texts.at(i);
        rs->Fields("N") = i;
    }
    rs->Update();
    // Texts that are equal but for case are told apart by N, which rises in list order. That makes
    // the result exact and lets it be compared with a stable sort of the list.
    rs->setSort("Tag DESC, N");
    QStringList sorted = texts;
    // Greater-than gives descending order, and stable_sort keeps equal texts in list order, which
    // is what the second key N does in the recordset.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        return trimmed(a).compare(trimmed(b), Qt::CaseInsensitive) > 0;
    });
    QStringList got;
    // The field has variable length, so nothing is padded and "uk12 " comes back with its one
    // blank.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) got << vb::CStr(rs->Fields("Tag").Value());
    EXPECT_EQ(got, sorted);
}

TEST(AdoRecordset, FilterGrammar)
{
    struct Case { const char* criteria; QStringList expected; };
    // AND binds before OR: in "Lact = 3 AND Yield > 30 OR Code = 'D1'" the first pair leaves B12
    // and the last part adds D1. Unlike in SQL, "= Null" finds the records without a value and "<>
    // NULL" those with one. A quoted '2' is converted to the type of the field it is compared
    // with.
    const Case cases[] = {
        {"Lact = 3", {"B12", "a9"}},
        {"  Lact >= 3 ", {"B12", "C3", "a9"}},
        {"Lact <> 3", {"A7", "C3", "D1"}},
        {"Code = 'b12'", {"B12"}},                          // case-insensitive, padding ignored
        {"Code < 'B'", {"A7", "a9"}},
        {"Name = 'Daisy' OR Name = 'Clover'", {"A7", "D1"}},
        {"Lact = 3 AND Yield > 30", {"B12"}},
        {"Lact = 3 AND Yield > 30 OR Code = 'D1'", {"B12", "D1"}},
        {"(Lact = 3 AND Yield > 30) OR (Sold = True AND Lact = 5)", {"B12", "C3"}},
        {"Name LIKE 'b*'", {"B12", "a9"}},
        {"Name LIKE '%ell%'", {"B12", "a9"}},
        {"Name LIKE '*er'", {"D1"}},
        {"Name like 'Daisy'", {"A7"}},
        {"Name = Null", {"C3"}},
        {"Name <> NULL", {"B12", "A7", "a9", "D1"}},
        {"Born = #08/24/2021#", {"A7"}},                     // month first
        {"Born < #1/1/2019#", {"a9"}},
        {"Born >= '01/03/2019'", {"B12", "A7", "D1"}},       // a quoted date reads day first
        {"Sold = False", {"B12", "A7", "a9"}},
        {"Yield > $30", {"B12", "D1"}},
        {"Yield < 2.5E1", {"A7", "C3"}},
        {"[Lact] = 2", {"D1"}},
        {"Lact = '2'", {"D1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criteria);
        // A new recordset for each case, since codes() leaves the last one at EOF and a filter
        // would carry over.
        auto rs = herd();
        rs->setFilter(c.criteria);
        // The criteria are given back as they were set, outer blanks included.
        EXPECT_EQ(rs->Filter().ToString(), c.criteria);
        EXPECT_EQ(codes(*rs), c.expected);
    }

    struct Bad { const char* criteria; long error; };
    // Errors fall into two kinds: criteria that cannot be read or converted, and a field name that
    // does not exist.
    const Bad bad[] = {
        {"(Lact = 3 OR Lact = 5) AND Sold = True", adErrInvalidArgument},  // OR group joined by AND
        {"Name LIKE 'B*l'", adErrInvalidArgument},                        // wildcard inside
        {"Lact > Null", adErrInvalidArgument},
        {"Lact = 'three'", adErrInvalidArgument},
        {"Lact = ", adErrInvalidArgument},
        {"Lact 3", adErrInvalidArgument},
        {"Name = 'open", adErrInvalidArgument},
        {"(Lact = 3", adErrInvalidArgument},
        {"Born = #13/45/2020#", adErrInvalidArgument},
        {"Missing = 1", adErrItemNotFound},
    };
    auto rs = herd();
    // This filter shows B12 and a9. It must still be in force after all the refused ones, which
    // the count of 2 below confirms.
    rs->setFilter("Lact = 3");
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.criteria);
        EXPECT_EQ(errorOf([&] { rs->setFilter(b.criteria); }), b.error);
    }
    // Nesting far deeper than any filter written by hand is refused, not
    // followed until the stack runs out; fifty levels read.
    const QString deep = QString(100000, u'(') + QStringLiteral("Lact = 3") + QString(100000, u')');
    EXPECT_EQ(errorOf([&] { rs->setFilter(vb::Variant(deep)); }), adErrInvalidArgument);
    EXPECT_EQ(rs->RecordCount(), 2);   // a bad filter leaves the old one
    rs->setFilter(vb::Variant(QString(50, u'(') + QStringLiteral("Lact = 5") + QString(50, u')')));
    EXPECT_EQ(codes(*rs), QStringList{QStringLiteral("C3")});
    rs->setFilter("Lact = 3");
    // Taking the filter off by the constant makes Filter read 0, and the empty text below has the
    // same effect on the records.
    rs->setFilter(adFilterNone);
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Filter().ToLong(), 0);
    rs->setFilter("");
    EXPECT_EQ(rs->RecordCount(), 5);
    // A number is taken as one of the filter constants, and 7 is none of them.
    EXPECT_EQ(errorOf([&] { rs->setFilter(7); }), adErrInvalidArgument);
}

TEST(AdoRecordset, FilterAndSortTogether)
{
    auto rs = herd();
    // The two bracketed groups give B12 and C3, and Lact = 1 adds A7. Groups joined by OR may each
    // hold an AND.
    rs->setFilter(" (Code = 'B12' AND Sold = False) OR (Code = 'C3' AND Sold = True) OR Lact = 1 ");
    rs->setSort("Code");
    EXPECT_EQ(codes(*rs), (QStringList{"A7", "B12", "C3"}));
    // The walk in codes() has run past the last record.
    EXPECT_EQ(rs->AbsolutePosition(), adPosEOF);
    // The sort stays when the filter goes, so all five come back in code order.
    rs->setFilter(adFilterNone);
    EXPECT_EQ(codes(*rs), (QStringList{"A7", "a9", "B12", "C3", "D1"}));
}

TEST(AdoRecordset, FindBothDirections)
{
    auto rs = herd();
    rs->Find("Lact = 3");
    EXPECT_EQ(rs->AbsolutePosition(), 1);           // the current record counts
    // A skip of 1 starts the search after the current record. A7 has 1 and C3 has 5, so a9 at
    // position 4 is the next match.
    rs->Find("Lact = 3", 1);
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    rs->Find("Lact = 3", 1);
    EXPECT_TRUE(rs->EOF_());                         // no more: EOF

    rs->MoveLast();
    // Starts on D1, whose name Clover does not match, and goes back one record to Bluebell.
    rs->Find("Name LIKE 'b*'", 0, adSearchBackward);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "a9");
    // Going back from a9 the search passes C3, where a Null name matches no pattern, and Daisy,
    // then stops at bella.
    rs->Find("Name LIKE 'b*'", 1, adSearchBackward);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "B12");
    rs->Find("Name LIKE 'b*'", 1, adSearchBackward);
    EXPECT_TRUE(rs->BOF_());                         // no more: BOF

    // The recordset stands at BOF after the failed search, so the start is given by a bookmark.
    // B12 with 31.5 is itself a match.
    rs->Find("Yield > 30", 0, adSearchForward, vb::Variant(static_cast<int>(adBookmarkFirst)));
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->Find("Yield > 30", 0, adSearchBackward, vb::Variant(static_cast<int>(adBookmarkLast)));
    EXPECT_EQ(rs->AbsolutePosition(), 5);
    rs->MoveFirst();
    const vb::Variant mark = rs->Bookmark();
    rs->MoveLast();
    // The search starts from the marked B12 and skips it. The current record D1 is sold too, but
    // has no part in the result.
    rs->Find("Sold = True", 1, adSearchForward, mark);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "C3");

    // Find takes a single condition, where a filter may join several.
    EXPECT_EQ(errorOf([&] { rs->Find("Lact = 3 AND Sold = False"); }), adErrInvalidArgument);
    EXPECT_EQ(errorOf([&] { rs->Find("Lact = 3", -1); }), adErrInvalidArgument);
}

TEST(AdoRecordset, BookmarksSurviveSortAndFilter)
{
    auto rs = herd();
    // The bookmark is taken in the order of adding, where a9 is fourth. Under the sort by yield
    // the same record is third, so a bookmark follows the record and not its position.
    rs->setAbsolutePosition(4);   // a9
    const vb::Variant mark = rs->Bookmark();
    rs->setSort("Yield DESC");
    // Sorting moved to the top record, D1 with 40, so setBookmark below has real work to do.
    EXPECT_NE(rs->Fields("Code").Value().ToString().trimmed(), "a9");
    rs->setBookmark(mark);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "a9");
    EXPECT_EQ(rs->AbsolutePosition(), 3);   // 40, 31.5, 27
    rs->setFilter("Lact = 3");
    rs->setBookmark(mark);
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "a9");
    // A record the filter hides cannot be reached by its bookmark.
    rs->setFilter(adFilterNone);
    rs->MoveFirst();
    const vb::Variant hidden = rs->Bookmark();   // D1 under the sort
    // D1 has Lact 2 and falls outside this filter.
    rs->setFilter("Lact = 3");
    EXPECT_EQ(errorOf([&] { rs->setBookmark(hidden); }), adErrInvalidArgument);
    EXPECT_EQ(errorOf([&] { rs->setBookmark(vb::Variant("x")); }), adErrInvalidArgument);
}

TEST(AdoRecordset, ClonesShareRows)
{
    auto rs = herd();
    // A clone starts on its own first record, wherever the original stands.
    auto clone = rs->Clone();
    EXPECT_EQ(clone->RecordCount(), 5);
    EXPECT_EQ(clone->AbsolutePosition(), 1);
    // A change through one is seen by the other, and bookmarks work in both.
    rs->setAbsolutePosition(2);
    rs->Fields("Name") = "Daisy May";
    rs->Update();
    // Taken from one recordset and used in the other: it marks A7 in both.
    const vb::Variant mark = rs->Bookmark();
    clone->setBookmark(mark);
    EXPECT_EQ(clone->Fields("Name").Value().ToString(), "Daisy May");
    // The row is added through the clone, and the original counts it at once.
    clone->AddNew(QStringList{"Code", "Lact", "Yield", "Sold"}, {vb::Variant("Z9"), vb::Variant(1), vb::Variant(1.0), vb::Variant(false)});
    EXPECT_EQ(rs->RecordCount(), 6);
    // Each keeps its own order and position.
    clone->setSort("Code DESC");
    // The sort moved the clone to its top record, Z9, while the original stays on A7.
    EXPECT_EQ(clone->Fields("Code").Value().ToString().trimmed(), "Z9");
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "A7");
    // A record deleted through the clone leaves the other on a deleted record.
    clone->setBookmark(mark);
    clone->Delete();
    EXPECT_EQ(errorOf([&] { rs->Fields("Code").Value(); }), adErrNoCurrentRecord);
    // The original goes on from the place of the deleted A7 to C3, in its own order of adding.
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), "C3");
    // Five at the start, one added and one deleted through the clone.
    EXPECT_EQ(rs->RecordCount(), 5);
    // Closing one leaves the other open.
    rs->Close();
    EXPECT_EQ(clone->RecordCount(), 5);
    // A read-only clone.
    auto reader = clone->Clone(adLockReadOnly);
    // The lock type belongs to each recordset, not to the shared rows: this clone refuses what the
    // one it came from allows.
    EXPECT_EQ(errorOf([&] { reader->Fields("Lact") = 1; }), adErrFeatureNotAvailable);
}

TEST(AdoRecordset, CancelBatchUndoesPendingChanges)
{
    auto rs = herd();
    // The rows from herd() were added in batch mode and are themselves pending. Without this call
    // CancelBatch would undo them along with the later changes.
    rs->UpdateBatch();   // the rows so far are final
    rs->Fields("Lact") = 7;                     // B12 changed
    rs->Update();
    rs->MoveNext();
    rs->Delete();                               // A7 deleted
    rs->AddNew(QStringList{"Code", "Lact", "Yield", "Sold"}, {vb::Variant("N1"), vb::Variant(0), vb::Variant(0.0), vb::Variant(false)});
    // One deleted and one added, so the count is 5 again.
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->setFilter(adFilterPendingRecords);
    // The pending filter shows the changed and the added record. A7 is pending too, but a deleted
    // record is not listed.
    EXPECT_EQ(codes(*rs), (QStringList{"B12", "N1"}));
    rs->setFilter(adFilterNone);
    // Undoes all three kinds of change: B12 gets its 3 back, N1 goes, and A7 returns to its old
    // second place.
    rs->CancelBatch();
    EXPECT_EQ(codes(*rs), (QStringList{"B12", "A7", "C3", "a9", "D1"}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Lact").Value().ToLong(), 3);

    // UpdateBatch makes them final: CancelBatch then has nothing to undo.
    rs->Fields("Lact") = 8;
    // The move saves the 8 just given to B12, so that the edit is part of the batch made final
    // below.
    rs->MoveLast();
    rs->Delete();
    rs->UpdateBatch();
    rs->CancelBatch();
    EXPECT_EQ(codes(*rs), (QStringList{"B12", "A7", "C3", "a9"}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Lact").Value().ToLong(), 8);
}

TEST(AdoRecordset, ImmediateModeHasNothingPending)
{
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append("N", adInteger);
    // Set before Open. With this lock a saved change is final at once and nothing is kept for
    // CancelBatch.
    rs->setLockType(adLockOptimistic);
    rs->Open();
    rs->AddNew(vb::Variant("N"), vb::Variant(1));
    rs->AddNew(vb::Variant("N"), vb::Variant(2));
    // The second added row is current, so its 2 becomes 3. CancelBatch must leave both the rows
    // and this value.
    rs->Fields("N") = 3;
    rs->Update();
    rs->CancelBatch();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields("N").Value().ToLong(), 3);
}

TEST(AdoRecordset, GetRowsReadsFieldByRowAndMoves)
{
    auto rs = herd();
    // From B12 to A7, so that reading starts inside the set.
    rs->Move(1);
    auto part = rs->GetRows(2);
    ASSERT_EQ(part.size(), 6u);
    ASSERT_EQ(part[0].size(), 2u);
    EXPECT_EQ(part[0][0].ToString().trimmed(), "A7");
    // The first index is the field and the second the row: Lact of the second row read, which is
    // C3.
    EXPECT_EQ(part[2][1].ToLong(), 5);
    // GetRows leaves the recordset on the record after the last one read, so the next call goes on
    // with a9 and D1 and ends at EOF.
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    auto rest = rs->GetRows();
    EXPECT_EQ(rest[0].size(), 2u);
    EXPECT_TRUE(rs->EOF_());
}

TEST(AdoRecordset, ReportRecordsetsAreReadOnly)
{
    std::vector<FieldDef> fields = {{"Code", adVarWChar, 10, adFldIsNullable}, {"Qty", adInteger, 4, 0}};
    // With no lock type given, FromRows makes a read-only recordset. Sorting and filtering still
    // work, since they change no row.
    auto rs = Recordset::FromRows(fields, {{vb::Variant("b"), vb::Variant(2)}, {vb::Variant("A"), vb::Variant(1)}});
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->setSort("Code");
    EXPECT_EQ(rs->Fields("Qty").Value().ToLong(), 1);
    rs->setFilter("Qty > 1");
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), "b");
    EXPECT_EQ(errorOf([&] { rs->AddNew(); }), adErrFeatureNotAvailable);
    EXPECT_EQ(errorOf([&] { rs->Fields("Qty") = 3; }), adErrFeatureNotAvailable);
    EXPECT_EQ(errorOf([&] { rs->Delete(); }), adErrFeatureNotAvailable);
    // A row must have as many values as there are fields; here it has one for two.
    EXPECT_EQ(errorOf([&] { Recordset::FromRows(fields, {{vb::Variant("x")}}); }), adErrInvalidArgument);
}

TEST(AdoRecordset, RowsBuiltAtOnceCanTakeChanges)
{
    std::vector<FieldDef> fields = {{"Code", adVarChar, 2, 0}, {"Qty", adBigInt, 8, adFldIsNullable}};
    auto rs = Recordset::FromRows(fields, {{vb::Variant("b"), vb::Variant(2)}, {vb::Variant("a"), vb::Variant::Null()}},
                                  adLockOptimistic);
    // Puts "a" with its Null quantity first, so the 5 below goes into the row that was given
    // second.
    rs->setSort("Code");
    EXPECT_TRUE(rs->Fields("Qty").Value().IsNull());
    rs->Fields("Qty") = 5;
    rs->Update();
    rs->AddNew(QStringList{"Code"}, {vb::Variant("c")});
    // Back in the order of adding: b, a, c. The second record must hold the 5 that was set while
    // the sort was on.
    rs->setSort("");
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Qty").Value().ToLong(), 5);
    // Four characters do not fit a size of 2. The definitions given to FromRows bind later edits
    // as well.
    EXPECT_EQ(errorOf([&] { rs->Fields("Code") = "long"; }), adErrMultipleStep);
}

// Rows are found by their ids for edits and deletes among many rows, after
// others were deleted for good and an addition was cancelled, in a clone too.
TEST(AdoRecordset, EditsAndDeletesFindTheirRowsAmongMany)
{
    auto rs = herd();
    // With the five from herd() this makes 65 rows.
    for (int i = 0; i < 60; ++i)
        rs->AddNew(QStringList{"Code", "Lact", "Yield", "Sold"},
                   {vb::Variant(QStringLiteral("N%1").arg(i)), vb::Variant(i), vb::Variant(0.0), vb::Variant(false)});
    // An addition begun and dropped must leave no row behind and must not upset the finding of the
    // others.
    rs->AddNew();
    rs->Fields("Code") = "X";
    rs->CancelUpdate();
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (rs->Fields("Lact").Value().ToLong() % 3 == 0) rs->Delete();
    // Makes the deletions final before the clone is taken, so the edits below have to find their
    // rows among those that remain.
    rs->UpdateBatch();
    auto clone = rs->Clone();
    QStringList want;
    for (clone->MoveFirst(); !clone->EOF_(); clone->MoveNext()) {
        const long lact = clone->Fields("Lact").Value().ToLong();
        if (lact % 3 == 1) {
            // The continue still runs the MoveNext of the loop, which is what leaves the deleted
            // record.
            clone->Delete();
            continue;
        }
        // Half of Lact is a value that can be worked out again from the row itself, so the last
        // loop can tell whether an edit landed in the wrong row.
        clone->Fields("Yield") = static_cast<double>(lact) / 2;
        clone->Update();
        want << clone->Fields("Code").Value().ToString().trimmed();
    }
    // Read through the original, which must see the deletions and edits made through the clone, in
    // the same order.
    EXPECT_EQ(codes(*rs), want);
    EXPECT_EQ(rs->RecordCount(), 22);   // of 65 rows, the 22 of a multiple of 3 and the 21 of one more gone
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        EXPECT_EQ(rs->Fields("Yield").Value().ToDouble(), rs->Fields("Lact").Value().ToDouble() / 2);
}

} // namespace ado_recordset_tests

namespace ado_recordset_tests {

namespace {

// A recordset of numbered rows kept as the fertility picture keeps its
// animals' rows: a row's update is its deletion and a new row at the end.
std::shared_ptr<Recordset> numbered(int count)
{
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append("N", adInteger);
    rs->Fields().Append("Round", adInteger);
    // Immediate mode: additions and deletions need no UpdateBatch to become final.
    rs->setLockType(adLockOptimistic);
    rs->Open();
    for (int n = 0; n < count; ++n)
        rs->AddNew(QStringList{"N", "Round"}, {vb::Variant(n), vb::Variant(0)});
    return rs;
}

// Reads one whole-number field from all records in the present order. Like codes(), it moves the
// recordset and leaves it at EOF unless there are no records.
std::vector<long> column(Recordset& rs, const char* name)
{
    std::vector<long> out;
    if (rs.RecordCount() == 0)
        return out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        out.push_back(rs.Fields(name).Value().ToLong());
    return out;
}

} // namespace

TEST(AdoRecordset, RowsDeletedAndWrittenAgainRoundAfterRoundKeepOrderPositionsAndBookmarks)
{
    constexpr int kRows = 300;
    auto rs = numbered(kRows);
    // A plain copy of the expected sequence of N. The test changes it step by step with the
    // recordset and compares the two after each round.
    std::vector<long> order(kRows);
    for (int n = 0; n < kRows; ++n) order[std::size_t(n)] = n;
    std::vector<vb::Variant> gone;   // bookmarks of deleted rows
    for (int round = 1; round <= 6; ++round) {
        // A clone alive through one round shares the rows and sees every change.
        std::shared_ptr<Recordset> clone;
        if (round == 3) {
            // Made before the rows of round 3 are rewritten and placed at 10, so it holds a
            // position of its own while rows are deleted and added under it.
            clone = rs->Clone();
            clone->setAbsolutePosition(10);
        }
        // Odd rounds rewrite the odd numbers and even rounds the even ones, 150 rows each time.
        for (int n = round % 2; n < kRows; n += 2) {
            const auto at = std::find(order.begin(), order.end(), n);
            // Positions count from 1, offsets in the vector from 0.
            rs->setAbsolutePosition(long(at - order.begin()) + 1);
            ASSERT_EQ(rs->Fields("N").Value().ToLong(), n);
            // Taken while the record still exists, as a deleted one gives no bookmark.
            gone.push_back(rs->Bookmark());
            rs->Delete();
            // On the deleted record until the next move, the one after it next.
            EXPECT_EQ(errorOf([&] { rs->Fields("N").Value(); }), adErrNoCurrentRecord);
            rs->MoveNext();
            if (at + 1 != order.end())
                EXPECT_EQ(rs->Fields("N").Value().ToLong(), *(at + 1));
            else
                EXPECT_TRUE(rs->EOF_());
            // Erased after the comparison above, because erasing makes the iterator and the one
            // after it invalid.
            order.erase(at);
            rs->AddNew(QStringList{"N", "Round"}, {vb::Variant(n), vb::Variant(round)});
            order.push_back(n);
            // The new row is current and stands last, and the count is back at 300.
            EXPECT_EQ(rs->AbsolutePosition(), kRows);
        }
        EXPECT_EQ(rs->RecordCount(), kRows);
        EXPECT_EQ(column(*rs, "N"), order) << round;
        if (clone) {
            EXPECT_EQ(column(*clone, "N"), order);
            // Dropped here, so the later rounds again work on rows that no clone shares.
            clone.reset();
        }
        // Bookmarks of the rows still there lead to them; those of deleted rows to none.
        rs->setAbsolutePosition(kRows / 2);
        // Marks whichever row now stands at 150 and looks it up again after a move away.
        const vb::Variant mark = rs->Bookmark();
        const long marked = rs->Fields("N").Value().ToLong();
        rs->MoveFirst();
        rs->setBookmark(mark);
        EXPECT_EQ(rs->Fields("N").Value().ToLong(), marked);
        // A sample is enough here: by the last round the list holds 900 bookmarks. A row written
        // again with the same N is a new row, and the old bookmark must not lead to it.
        for (std::size_t i = 0; i < gone.size(); i += 37)
            EXPECT_EQ(errorOf([&] { rs->setBookmark(gone[i]); }), adErrInvalidArgument) << round << " " << i;
        // A filter and a sort over what is left.
        rs->setFilter(QStringLiteral("Round = %1").arg(round));
        // Exactly the rows rewritten in this round carry its number.
        EXPECT_EQ(rs->RecordCount(), kRows / 2);
        rs->setFilter(adFilterNone);
        rs->setSort("N DESC");
        rs->MoveFirst();
        EXPECT_EQ(rs->Fields("N").Value().ToLong(), kRows - 1);
        // Needed for the next round, whose positions are worked out from the unsorted order.
        rs->setSort("");
    }
    // Rows found by value after all the rounds.
    rs->Find("N = 17", 0, adSearchForward, vb::Variant(static_cast<int>(adBookmarkFirst)));
    ASSERT_FALSE(rs->EOF_());
    // 17 is odd and was rewritten in rounds 1, 3 and 5.
    EXPECT_EQ(rs->Fields("Round").Value().ToLong(), 5);
}

TEST(AdoRecordset, BatchDeletesMadeFinalOrUndoneAmongManyRemovedRows)
{
    constexpr int kRows = 200;
    auto rs = numbered(kRows);
    // Most rows removed for good, in immediate mode.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (rs->Fields("N").Value().ToLong() % 4 != 0) rs->Delete();
    // The multiples of 4 from 0 to 196 remain, 50 rows.
    ASSERT_EQ(rs->RecordCount(), kRows / 4);
    // Then batch changes over the rest, through a clone that keeps batch mode.
    auto batch = rs->Clone(adLockBatchOptimistic);
    // The clone must keep the shared rows by itself once the recordset it came from is gone.
    rs.reset();
    for (batch->MoveFirst(); !batch->EOF_(); batch->MoveNext())
        if (batch->Fields("N").Value().ToLong() % 8 == 0) batch->Delete();
    // The cancelled batch holds both kinds of change, 25 deletions and one new row, and the list
    // below must be the same as before it.
    batch->AddNew(QStringList{"N", "Round"}, {vb::Variant(1000), vb::Variant(1)});
    batch->CancelBatch();
    std::vector<long> want;
    for (int n = 0; n < kRows; n += 4) want.push_back(n);
    EXPECT_EQ(column(*batch, "N"), want);
    for (batch->MoveFirst(); !batch->EOF_(); batch->MoveNext())
        if (batch->Fields("N").Value().ToLong() % 8 == 0) batch->Delete();
    // The same 25 deletions again, now made final, so the CancelBatch after it has nothing to
    // bring back.
    batch->UpdateBatch();
    batch->CancelBatch();
    want.clear();
    // Multiples of 4 that are not multiples of 8: 4, 12, 20 and so on up to 196.
    for (int n = 4; n < kRows; n += 8) want.push_back(n);
    EXPECT_EQ(column(*batch, "N"), want);
}

} // namespace ado_recordset_tests
