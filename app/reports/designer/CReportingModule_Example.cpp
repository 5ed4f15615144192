// The made-up animal of the "Example Output" grid: its values per field
// (two sets: everywhere, and Northern Ireland's tag and code forms) and the
// typed one-row recordset they are shown in.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using jet::ado::DataTypeEnum;

namespace {

// Dropping the time of day makes the difference of two results a whole number of days.
long WholeDays(vb::Date d)
{
    return static_cast<long>(std::floor(d.serial));
}

// How one field is declared in the example recordset. The size matters for text only; the numeric
// types carry 0.
struct FieldType {
    DataTypeEnum type;
    long size;   // characters of a text field; -1 for the ear-tag length
};

// Keyed by field number and built once, on the first call. A number that is missing here gets no
// column in CreateExampleRS, and BuildExampleReport then writes no value for it.
const std::unordered_map<std::int32_t, FieldType>& AnimalFieldTypes()
{
    using namespace jet::ado;
    static const std::unordered_map<std::int32_t, FieldType> types = [] {
        std::unordered_map<std::int32_t, FieldType> t;
        // A number listed twice would silently keep its last entry, so each field belongs in one
        // group only.
        const auto put = [&t](std::initializer_list<std::int32_t> fields, DataTypeEnum type, long size) {
            for (std::int32_t f : fields) t[f] = {type, size};
        };
        put({117}, adSingle, 0);
        // Mostly sort companions: display field 32 is text of ten characters, while its companion
        // 33 is a number, so that sorting goes by value and not by characters.
        put({33, 40, 42, 44, 54, 56, 58, 69, 129, 131, 133, 159}, adDouble, 0);
        put({123, 138, 143}, adCurrency, 0);
        put({1, 2, 3, 5, 6, 7, 19, 21, 23, 24, 27, 29, 31, 36, 46, 48, 50, 52, 60, 62, 67, 72, 82, 87, 89, 91, 93,
             95, 97, 99, 101, 104, 106, 109, 110, 111, 112, 114, 120, 125, 127, 135, 136, 154, 162},
            adBigInt, 0);
        put({145}, adChar, 1);
        put({102}, adChar, 2);
        put({12}, adChar, 3);
        put({108}, adChar, 4);
        put({8, 168, 170, 172}, adChar, 5);
        put({10, 13, 15, 74, 148, 165}, adChar, 6);
        put({78, 166}, adChar, 7);
        // Eight characters hold a date shown as dd/mm/yy; the day serial it sorts by is in the
        // next field, as with 20 and 21.
        put({18, 20, 28, 30, 35, 66, 71, 81, 86, 90, 98, 103, 105, 119, 153, 161}, adChar, 8);
        // The numbers RightAlignedInTen lists below 209 are all in this group. Their width must
        // stay equal to the ten characters BuildExampleReport pads them to.
        put({22, 26, 32, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 64, 68, 79, 80, 88, 92, 94, 96, 107, 113,
             122, 124, 126, 128, 130, 132, 134, 137, 142, 157, 158},
            adChar, 10);
        put({37, 140, 146, 163}, adChar, 15);
        put({118, 141}, adChar, 18);
        put({17, 76, 116, 150, 164}, adChar, 20);
        put({63, 77, 152, 155, 156}, adChar, 25);
        put({9, 11, 34, 65, 70, 83, 85, 121, 139, 144, 160, 169, 171, 173}, adChar, 30);
        put({25, 100, 151}, adChar, 35);
        // Field 115 is padded to 40 characters in BuildExampleReport, so its size here has to
        // match.
        put({16, 75, 115, 149}, adChar, 40);
        put({84}, adChar, 50);
        // The ear-tag length is a setting, and this table is built only once, so the -1 is
        // replaced by the current length each time CreateExampleRS runs.
        put({14, 38, 73, 147, 167}, adChar, -1);
        // Client fields.
        put({212}, adSingle, 0);
        put({210}, adCurrency, 0);
        put({174, 213}, adBigInt, 0);
        put({177}, adChar, 3);
        put({194}, adChar, 8);
        // 209 and 211 are right-aligned like the animal numbers above and sort by 210 and 212.
        put({175, 176, 185, 196, 209, 211, 214}, adChar, 10);
        put({195}, adChar, 12);
        put({200, 201}, adChar, 14);
        put({191, 202}, adChar, 20);
        put({184, 203, 204, 205, 206, 208}, adChar, 25);
        put({180, 181, 182, 183, 193, 198, 199}, adChar, 30);
        put({178, 179, 197}, adChar, 35);
        put({186, 187, 188, 189, 190}, adChar, 40);
        put({192}, adChar, 45);
        put({207}, adChar, 50);
        // Delivery addresses: five blocks of fourteen.
        static constexpr long kBlock[14] = {35, 30, 30, 30, 30, 25, 10, 40, 40, 40, 40, 40, 20, 45};
        // The remainder finds the place inside a block: 263 gives 0 and size 35, 277 gives 0 again
        // as the second block starts, and 332 gives 13 and size 45.
        for (std::int32_t f = 263; f <= 332; ++f) t[f] = {adChar, kBlock[(f - 263) % 14]};
        return t;
    }();
    return types;
}

// Fields whose example value is shown right-aligned in ten characters.
bool RightAlignedInTen(std::int32_t f)
{
    // BuildExampleReport writes these without looking in the type table first, so a number added
    // here also needs a text entry of ten characters in AnimalFieldTypes.
    static constexpr std::int32_t kTen[] = {22,  26,  32,  39,  41,  43,  45,  47,  49,  51,  53,  55,
                                            57,  59,  61,  68,  80,  88,  92,  94,  96,  113, 122, 124,
                                            126, 128, 130, 132, 134, 137, 142, 158, 209, 211};
    return std::find(std::begin(kTen), std::end(kTen), f) != std::end(kTen);
}

// Puts a full width of blanks in front and keeps the right end: "2.5" in ten becomes seven blanks
// and the figure. A text longer than the width loses characters from its left.
QString RightInWidth(const QString& text, int width)
{
    return (QString(width, QLatin1Char(' ')) + text).right(width);
}

} // namespace

// Sets count from 1: 1 is the general one, 2 the Northern Ireland one. A field or set out of range
// gives Empty, as does a field that has no example value.
vb::Variant CReportingModule::ExampleValue(std::int32_t fieldNo, int set) const
{
    if (fieldNo < 0 || fieldNo >= static_cast<std::int32_t>(m_vntExampleData.size()) || set < 1 || set > 2)
        return {};
    return m_vntExampleData[static_cast<std::size_t>(fieldNo)][static_cast<std::size_t>(set - 1)];
}

// Fills both value sets for the current livestock type. Dates are worked out from today's date, so
// the example does not grow old, and related fields are derived from the same dates so that they
// agree with one another.
void CReportingModule::BuildExampleData()
{
    // Rows are indexed directly by field number without a check, so each number filled below must
    // be less than kAnimalFieldCount. For a client list the rows all stay Empty, and the example
    // row shows no values.
    m_vntExampleData.assign(kAnimalFieldCount, {});
    if (m_blnCustomers) return;

    const auto& g = *xavora::g;
    const bool cattle = m_strLivestockType == kCattle;
    const vb::Date today = g.g_dtmToday;
    // The base date is 1 April, six years back for cattle and three for anything else: with today
    // in March 2025 that is 1 April 2019 or 2022. Even two years later it is still in the past,
    // which keeps the day counts below positive.
    const vb::Date d0 = vb::DateSerial(vb::Year(today) - (cattle ? 6 : 3), 4, 1);
    // Turns days into months by the program's own factor and rounds to a whole number.
    const auto months = [&g](long days) { return vb::Variant(vb::CLng(vb::Variant(days / double(g.g_sngMonthsFactor)))); };
    // The text shown for a date. As dd/mm/yy does not sort in date order, each such field is
    // paired with the day number from serial.
    const auto text = [](vb::Date d) { return vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy"))); };
    const auto serial = [](vb::Date d) { return vb::Variant(static_cast<int>(WholeDays(d))); };
    const auto addMonths = [](vb::Date d, int n) { return vb::DateAdd(QStringLiteral("m"), n, d); };
    const auto addYears = [](vb::Date d, int n) { return vb::DateAdd(QStringLiteral("yyyy"), n, d); };
    // The first value is for cattle; every other livestock type takes the second. num chooses in
    // the same way.
    const auto cs = [cattle](const char* c, const char* s) { return vb::Variant(QString::fromUtf8(cattle ? c : s)); };
    const auto num = [cattle](double c, double s) { return vb::Variant(cattle ? c : s); };
    // Weights show one decimal for cattle and two otherwise, as in 221.3 and 20.31.
    const QString wf = cattle ? QStringLiteral("###0.0") : QStringLiteral("###0.00");

    auto& x = m_vntExampleData;
    const auto put = [&x](std::int32_t f, const vb::Variant& v) { x[f][0] = v; x[f][1] = v; };
    // Changes only the second set, so it has to come after the put of the same field, which writes
    // both.
    const auto put2 = [&x](std::int32_t f, const vb::Variant& v) { x[f][1] = v; };
    const auto puts = [&put](std::initializer_list<std::int32_t> fs, const vb::Variant& v) { for (auto f : fs) put(f, v); };

    // The twins 1 and 2 show this age in days and in months, and both sort by the days in 3.
    // Fields 5, 6 and 7 repeat the pattern.
    const long age = WholeDays(today) - WholeDays(d0);
    put(1, vb::Variant(static_cast<int>(age)));
    put(2, months(age));
    put(3, vb::Variant(static_cast<int>(age)));
    // One year after the base date, so 365 days, or 366 when a 29 February lies between, as from 1
    // April 2019 to 1 April 2020.
    const long atSource = WholeDays(addYears(d0, 1)) - WholeDays(d0);
    put(5, vb::Variant(static_cast<int>(atSource)));
    put(6, months(atSource));
    put(7, vb::Variant(static_cast<int>(atSource)));
    puts({8, 168, 170, 172}, cs("CH", "SUF"));
    puts({9, 169, 171, 173}, cs("Charolais", "Suffolk"));
    put(10, cs("00024", "180"));
    put2(10, cs("00943", "180"));
    // The sort form is padded to seven characters, so that a short number such as 180 lines up on
    // the right with a longer one when compared as text.
    put(166, cs("A 00024", "A   180"));
    put2(166, cs("A 00943", "A   180"));
    put(11, cs("Black and White", "White"));
    put(12, cs("BW", "W"));
    put(13, vb::Variant("3"));
    put(14, cs("UK457812600155", "PDT123 011"));
    put2(14, cs("UK 5 192176 45 7", "PDT123 011"));
    puts({15, 16, 17}, vb::Variant(QString()));
    put(18, vb::Variant(QString()));
    put(19, vb::Variant(0));
    put(20, text(addYears(d0, 1)));
    put(21, serial(addYears(d0, 1)));
    const long sinceCalving = WholeDays(today) - WholeDays(addYears(d0, 2));
    put(22, vb::Variant(static_cast<int>(sinceCalving)));
    put(23, vb::Variant(static_cast<int>(sinceCalving)));
    put(24, vb::Variant(static_cast<int>(WholeDays(today) - WholeDays(addYears(d0, 1)))));
    put(25, vb::Variant("The Market"));
    put(26, num(1.4, 0.26));
    put(27, vb::Variant(vb::Format(num(1.4, 0.26), wf)));
    put(28, text(d0));
    put(29, serial(d0));
    // Adding to a date adds days, so this lies 100 days ahead.
    put(30, text(today + 100.0));
    put(31, serial(today + 100.0));
    put(32, num(221.3, 20.31));
    put(33, vb::Variant(vb::Format(num(221.3, 20.31), wf)));
    put(34, vb::Variant("Good KO%"));
    put(35, text(addMonths(d0, 18)));
    put(36, serial(addMonths(d0, 18)));
    put(37, vb::Variant("UL-6"));
    put(38, cs("UK825438100024", "PDT123 0180"));
    put2(38, cs("UK 9 063353 94 3", "PDT123 0180"));
    // Each row fills a display field and the companion one number higher: 43 gets the text "-4.0"
    // and 44 the number -4.
    const struct { std::int32_t f; const char* shown; double sort; } ebvs[] = {
        {39, "2.5", 2.5},   {41, "1.7", 1.7},   {43, "-4.0", -4}, {47, "1.4", 1.4},   {49, "24.6", 24.6},
        {51, "44.6", 44.6}, {53, "0.6", 0.6},   {55, "2.9", 2.9}, {57, "-0.1", -0.1}, {59, "22.5", 22.5},
        {61, "72.5", 72.5},
    };
    for (const auto& e : ebvs) {
        put(e.f, vb::Variant(e.shown));
        put(e.f + 1, vb::Variant(e.sort));
    }
    put(45, vb::Variant("-1"));
    put(46, vb::Variant(-1));
    put(63, cs("The Beef Herd", "The Sheep Flock"));
    put(65, cs("Calving jack used", "Quads - need to foster"));
    put(66, text(addYears(d0, 1)));
    put(67, serial(addYears(d0, 1)));
    put(68, num(54.3, 7.24));
    put(69, vb::Variant(vb::Format(num(54.3, 7.24), wf)));
    put(70, vb::Variant("Decent DLWG"));
    put(71, text(addMonths(d0, 14)));
    put(72, serial(addMonths(d0, 14)));
    put(73, cs("UK711233701458", "WWW1110222"));
    put2(73, cs("UK 9 037654 82 1", "WWW1110222"));
    puts({74, 75, 76}, vb::Variant(QString()));
    put(77, cs("Suckler Cows", "Hill Farm"));
    put(78, vb::Variant("ARR/ARR"));
    put(79, vb::Variant("No"));
    put(80, vb::Variant("3"));
    put(81, text(addYears(d0, 2)));
    put(82, serial(addYears(d0, 2)));
    put(83, cs("Large Calf", "Difficult Lambing"));
    put(84, vb::Variant("Served"));
    put(85, cs("Main Bull", "Main Ram"));
    put(86, text(addMonths(d0, 14)));
    put(87, serial(addMonths(d0, 14)));
    put(88, vb::Variant("21"));
    put(89, vb::Variant(21));
    // Counted back from today and not from the base date, so that it stays one month old; 161 is
    // handled the same way with two months.
    put(90, text(addMonths(today, -1)));
    put(91, serial(addMonths(today, -1)));
    put(92, vb::Variant("3.25"));
    put(93, vb::Variant(3.25));
    put(94, vb::Variant("3.98"));
    put(95, vb::Variant(3.98));
    put(96, vb::Variant("32.75"));
    put(97, vb::Variant(32.75));
    put(98, text(addMonths(d0, 20)));
    put(99, serial(addMonths(d0, 20)));
    put(100, vb::Variant("Additional Info."));
    put(101, vb::Variant(1));
    put(102, cs("B1", "S1"));
    put(107, vb::Variant("In Milk"));
    put(108, vb::Variant("0001"));
    put(109, vb::Variant(2));
    put(111, vb::Variant(1));
    put(113, vb::Variant("1"));
    put(114, vb::Variant(1));
    put(115, vb::Variant("Sally 1st of Somewhere"));
    put(116, vb::Variant("123-456"));
    put(117, vb::Variant(1247));
    put(118, vb::Variant("GHT 6543/987"));
    // Numbers passed over, such as 119 to 133, stay Empty: BuildExampleReport shows blanks for the
    // right-aligned ones and leaves the others unset.
    put(134, vb::Variant("11457"));
    put(135, vb::Variant(11457));
    put(136, vb::Variant(165));
    put(137, num(274.32, 27.45));
    // Amounts of money have two decimals for every livestock type, so the weight format wf is not
    // used.
    put(138, vb::Variant(vb::Format(num(274.32, 27.45), QStringLiteral("###0.00"))));
    put(139, vb::Variant("Stock Trailer"));
    put(140, vb::Variant("Lower price"));
    put(141, vb::Variant("ABC 1234/543"));
    put(142, num(315.32, 42.45));
    put(143, vb::Variant(vb::Format(num(315.32, 42.45), QStringLiteral("###0.00"))));
    put(144, vb::Variant("Bob Vask"));
    put(145, cs("C", "E"));
    put(146, cs("Cow", "Ewe"));
    put(147, cs("UK521856600101", "TRE4322 222"));
    put2(147, cs("0630-2532-C", "TRE4322 222"));
    puts({148, 149, 150}, vb::Variant(QString()));
    put(151, vb::Variant("Mr Vask"));
    put(152, vb::Variant("Passport"));
    put(153, vb::Variant(QString()));
    put(154, vb::Variant(0));
    put(155, vb::Variant("Alive"));
    put(156, vb::Variant("S1"));
    put(157, vb::Variant("Yes"));
    put(158, num(478.3, 48.41));
    put(159, vb::Variant(vb::Format(num(478.3, 48.41), wf)));
    put(160, vb::Variant("Decent weight"));
    put(161, text(addMonths(today, -2)));
    put(162, serial(addMonths(today, -2)));
    put(163, vb::Variant("LX-6"));
    put(164, vb::Variant("1234567812345678"));
    put(165, vb::Variant("7"));
}

// Takes the fifth part of the field's definition, or an empty text if there is none. The SQL and
// the sort terms use the alias with its brackets, while a recordset's field name goes without:
// "[Ear Tag]" becomes "Ear Tag".
QString CReportingModule::GetFieldAlias(std::int32_t fieldNumber, bool stripBrackets) const
{
    const QString alias = DefinitionParts(fieldNumber).value(4);
    if (stripBrackets && alias.size() >= 2 && alias.startsWith(QLatin1Char('[')) && alias.endsWith(QLatin1Char(']')))
        return alias.mid(1, alias.size() - 2);
    return alias;
}

// Makes a recordset in memory, with no query behind it, holding one field per selected column in
// the order of the selection. The fields must all be appended before Open, which fixes the
// structure.
std::shared_ptr<jet::ado::Recordset> CReportingModule::CreateExampleRS() const
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    const auto& types = AnimalFieldTypes();
    for (const ReportColumnFormat& col : m_vntColFormat) {
        const auto it = types.find(col.FieldNo);
        if (it == types.end()) continue;
        const long size = it->second.size < 0 ? xavora::g->g_lngETagLength : it->second.size;
        // BuildExampleReport looks its fields up by this same stripped alias, so both must call
        // GetFieldAlias alike.
        rs->Fields().Append(GetFieldAlias(col.FieldNo, true), it->second.type, size);
    }
    rs->Open();
    return rs;
}

// Expects BuildExampleData to have run; otherwise ExampleValue gives Empty throughout. It only
// gathers the sort terms: GetReportDetail clears them beforehand and sorts the returned rows by
// them.
std::shared_ptr<jet::ado::Recordset> CReportingModule::BuildExampleReport(bool& blnAllowSorting,
                                                                          std::int32_t& lngSortColumnOut)
{
    auto rs = CreateExampleRS();
    rs->AddNew();
    // The second set holds animal values only, so a client list stays with the first.
    const int set = xavora::g->g_strHomeCountry == u"I" && !m_blnCustomers ? 2 : 1;
    const auto& types = AnimalFieldTypes();
    for (std::size_t i = 0; i < m_vntColFormat.size(); ++i) {
        const ReportColumnFormat& col = m_vntColFormat[i];
        const std::int32_t f = col.FieldNo;
        const QString name = GetFieldAlias(f, true);
        if (f >= kAddInfoFirstField && f <= kAddInfoLastField) {
            // The clients' own additional fields have no field in the example.
        } else if (RightAlignedInTen(f)) {
            rs->Fields(name) = vb::Variant(RightInWidth(vb::CStr(ExampleValue(f, set)), 10));
        } else if (f == 115) {
            rs->Fields(name) = vb::Variant(RightInWidth(vb::CStr(ExampleValue(f, set)), 40));
        } else if (types.count(f)) {
            // An Empty value is not assigned, so the field keeps the state AddNew gave it.
            const vb::Variant v = ExampleValue(f, set);
            if (!v.IsEmpty()) rs->Fields(name) = v;
        }
        // Runs for every column, also one that got no value. The position is the index in the
        // selection; the first sort column is handed back, and a second one resets it to -1 and
        // turns the grid's own sorting off.
        AddSortTerm(col, static_cast<std::int32_t>(i), blnAllowSorting, lngSortColumnOut);
    }
    // Stores the row begun by AddNew; without it the values would still be pending when the caller
    // sorts.
    rs->Update();
    return rs;
}
