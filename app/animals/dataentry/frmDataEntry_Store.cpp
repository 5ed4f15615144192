// The bulk data entry screen's store of an edited cell: the typed text is
// checked and formatted for its mode and column and written into the grid,
// which is the screen's buffer until the commit; and the figures worked out
// from a row (the day's milk yield, the stock-take difference, the value
// gain of a valuation).
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "app/animals/dataentry/frmDataEntry_StockGrids.h"

#include "app/Globals.h"
#include "app/ui/UlvDTPicker.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TypedDate.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace {

// Leaving the floating editor box runs StoreGridValue, which picks the kind, format, range and
// field type of the value by mode and column, and then either refuses the text and holds the box
// or writes it to the cell. The cell is written before the figures that depend on it, because
// those are worked out from the grid's own texts. Refusals are recorded in members of the form,
// and two dictionaries kept from edit to edit stop two animals from getting the same line number
// or sample ID. Typed text is read strictly, while texts already in the grid are read by the more
// lenient helpers here.
bool storeNumeric(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text.trimmed())); }
// An empty or unreadable cell counts as 0. Code that has to tell an empty cell from a 0 asks
// storeNumeric first.
double number(const QString& text) { return storeNumeric(text) ? vb::CDbl(vb::Variant(text.trimmed())) : 0.0; }
QString fmt(double value, const QString& pattern) { return vb::Format(vb::Variant(value), pattern); }

// What a numeric cell is written into by its commit.
enum class Holder { Single, Currency, Long, Integer };

// A number as the grid takes it: an optional sign, digits (a comma only
// between groups of three, as in "1,500"), and an optional point with
// decimals.  No exponent, no currency sign, nothing after it.  `decimals` is
// the number of decimals that count (trailing zeros do not).
bool readTypedNumber(const QString& text, double& value, int& decimals)
{
    // "1500", "1,500", ".5" and "5." match, "1,50" does not. The one captured group is the digits
    // after the point.
    static const QRegularExpression form(
        QStringLiteral("^[+-]?(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    QString plain = text;
    plain.remove(QLatin1Char(','));
    // Each part of the pattern is optional, so an empty text, a lone sign or a lone point matches
    // as well; asking for a digit turns those away.
    bool anyDigit = false;
    for (const QChar c : plain) anyDigit = anyDigit || c.isDigit();
    if (!anyDigit) return false;
    bool ok = false;
    value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    // "12.50" counts as one decimal and "12.00" as none, so a column of whole numbers takes
    // "12.00".
    QString fraction = m.captured(1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    decimals = int(fraction.size());
    return true;
}

// The decimals a format pattern shows.
int decimalsOf(const QString& pattern)
{
    // Counts the characters after the first point: "#0.00" gives 2, "##0" gives 0. The pattern has
    // to end with its decimals for the count to be right.
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(pattern.size() - point - 1);
}

} // namespace

// The first-in-first-out value of a quantity (base units) of an item at the
// valuation date. Without a valuation service (or a date) there is no such
// value: 0, so the gain shows the whole value, as for stock valued at nothing.
double frmDataEntry::StockFIFOValue(std::int32_t lngDSIDNo, double dblQty, const vb::Variant& dtmDate)
{
    if (!vb::IsDate(dtmDate)) return 0;
    vb::Currency value{};
    // A vb::Error from the valuation becomes 0 here, and other kinds of exception go on to the
    // caller. The quantity is narrowed to a single on the way in.
    try {
        Stock_Valuation::GetFIFOStockValue(lngDSIDNo, float(dblQty), vb::CDate(dtmDate), value, false);
    } catch (const vb::Error&) {
        return 0;
    }
    return value.ToDouble();
}

// Stores the cell when the editor box loses the focus. When the store answers false the box stays
// open with its text, so that the user can correct it.
void frmDataEntry::txtGridAmend_LostFocus()
{
    // Counted before the early returns, so runs that store nothing count too.
    ++m_lngStoreRuns;
    // The form is closing (its wrappers are gone): what was typed goes.
    if (!ulvmsgStock) return;
    // A hidden box has nothing to store. A pending skip still has to go through, because
    // StoreGridValue is what clears it.
    if (!txtGridAmend->Visible() && !blnSkipStore) return;
    if (!StoreGridValue()) return;
    // While the form is disabled the box keeps its text and stays as it is, even though the value
    // has been stored.
    if (Enabled()) {
        txtGridAmend->BackColor(forms::vbWindowBackground);
        txtGridAmend->Visible(false);
        txtGridAmend->Text(QString());
    }
}

// Answers true when the editor may go: the value was stored, or there was nothing to store. It
// answers false when the text was refused. Every check comes before the write to the cell, so a
// refused text leaves the cell's old value in place.
bool frmDataEntry::StoreGridValue()
{
    // The skip holds for one call: it is cleared here and the next call stores again.
    if (blnSkipStore) {
        blnSkipStore = false;
        return true;
    }
    const QString& mode = strMode;
    const auto& g = *xavora::g;
    // The cell is the one the editor was opened on, not the grid's current cell, which may have
    // moved on by the time the focus is lost. A cell outside the grid counts as nothing to store.
    const long row = lngEditRow, col = lngEditCol;
    if (row < 0 || row >= msgStock->Rows() || col < 0 || col >= msgStock->Cols()) return true;
    // An untouched box leaves a management code, lactation or calving date
    // as it was.
    if (mode == QLatin1String("MCODE") && !blnEditorTyped) return true;

    const auto colIs = [&](const char* key) { return col == ColOf(QString::fromLatin1(key)); };
    // Both end columns have to be in this mode's map, otherwise no column is between them.
    const auto between = [&](const char* from, const char* to) {
        const long a = ColOf(QString::fromLatin1(from)), b = ColOf(QString::fromLatin1(to));
        return a >= 0 && b >= 0 && col >= a && col <= b;
    };
    const auto cellOf = [&](const char* key) {
        const long c = ColOf(QString::fromLatin1(key));
        return c >= 0 ? msgStock->TextMatrix(row, c) : QString();
    };
    // This try's refusal, if any, is what holds the editor.
    m_blnRefused = false;
    // The refusal without a message: it beeps and selects the whole text, so that the next key
    // typed replaces it. It answers false so that a caller can return its result.
    const auto refuse = [this] {
        m_blnRefused = true;
        m_strRefusedText = txtGridAmend->Text();
        forms::Beep();
        FocusOn(txtGridAmend);
        txtGridAmend->SelStart(0);
        txtGridAmend->SelLength(int(txtGridAmend->Text().size()));
        return false;
    };
    // The column's own heading opens the messages below; simplified() turns line breaks in it into
    // single spaces.
    QString heading = msgStock->TextMatrix(0, col).simplified();
    if (heading.isEmpty()) heading = QStringLiteral("The value");

    QString text = txtGridAmend->Text();
    enum class Kind { Text, Number, Date } kind = Kind::Text;
    QString pattern;
    // Infinite limits mean that the column has no range of its own. The range message prints both
    // ends, so a column that sets one has to set the other too.
    double low = -HUGE_VAL, high = HUGE_VAL;
    bool clampDiscount = false;
    // What the commit writes a number into, and whether it may be negative.
    Holder holder = Holder::Single;
    bool negative = false;
    // The characters a text column's field holds (0: no limit).
    int length = 0;

    // StoreSequenceValue does its own checking, so this mode leaves before the general ones. A
    // false answer with m_blnRefused still clear means that nothing has told the user yet, and the
    // plain refusal does it.
    if (mode == QLatin1String("SEQ")) {
        QString code = text;
        // A refusal with its message has been made already.
        if (!StoreSequenceValue(code)) return m_blnRefused ? false : refuse();
        msgStock->TextMatrix(row, col, code);
        blnDataChanged = true;
        ulvcboType->Enabled(false);
        ulvdtpStkDate->Enabled(false);
        ulvcboParamOne->Enabled(false);
        cmdAbandon->Caption(QStringLiteral("Cl&ear"));
        return true;
    }
    if (mode == QLatin1String("AST") || mode == QLatin1String("IPZG")) {
        kind = Kind::Number;
        pattern = g.strQtyFormat;
        // A count or a feed a day is never below nothing (a feed of less
        // than nothing would end the cow's feeding and record none).
    } else if (mode == QLatin1String("RPR")) {
        // The sign is let through for both columns. A discount is then clamped instead of refused:
        // -5 becomes 0.0 and 150 becomes 99.9.
        negative = true;
        if (colIs("RetailPrice")) {
            kind = Kind::Number;
            pattern = g.strCurFormat;
            holder = Holder::Currency;
        } else if (colIs("Discount")) {
            kind = Kind::Number;
            pattern = QStringLiteral("###0.0");
            clampDiscount = true;
        }
    } else if (mode == QLatin1String("MREC")) {
        const bool bulkTank = cellOf("LSIDType").trimmed().startsWith(QLatin1Char('M'));
        if (colIs("MACellTBC")) {
            kind = Kind::Number;
            pattern = QStringLiteral("#0");
            low = 0;
            high = 9999;
        } else if (between("MAQty1", "MAQty3")) {
            // Under blnOZRI a row whose LSMgtCode is BLANK takes free text in its yields, without
            // any number check.
            if (blnOZRI && cellOf("LSMgtCode") == QLatin1String("BLANK")) {
                kind = Kind::Text;
            } else {
                kind = Kind::Number;
                pattern = QStringLiteral("#0.0");
                // Rows whose LSIDType begins with M keep the infinite limits, so the limit of 99
                // does not apply to them. A negative yield is refused on those rows too.
                if (!bulkTank) {
                    low = 0;
                    high = 99;
                }
            }
        } else if (between("MAFat", "MALactose")) {
            kind = Kind::Number;
            pattern = QStringLiteral("#0.00");
            low = 0;
            high = 10;
        } else if (colIs("MASampleID")) {
            // The length is checked at the end, in the branch for text columns.
            length = 10;
        }
    } else if (mode == QLatin1String("VST")) {
        kind = Kind::Number;
        // Quantity takes the quantity format and stays with the single, while unit value and total
        // value are money and are read exactly.
        pattern = colIs("Qty") ? g.strQtyFormat : g.strCurFormat;
        if (!colIs("Qty")) holder = Holder::Currency;
        // A row without stock takes no value; in a special valuation its
        // quantity alone may be set.
        if (number(cellOf("Qty")) <= 0 && !(colIs("Qty") && blnSpecialValuation)) text = QStringLiteral("0");
    } else if (mode == QLatin1String("FMLL")) {
        // A map number, passed on as a 16-bit whole number; empty leaves
        // the field unlinked.
        kind = Kind::Number;
        pattern = QStringLiteral("##0");
        // The format does not limit the number of digits. The limit is that of the 16-bit holder,
        // which together with the ban on negatives leaves 0 to 32767.
        holder = Holder::Integer;
    } else if (mode == QLatin1String("MRO")) {
        kind = Kind::Number;
        pattern = QStringLiteral("0000");
        holder = Holder::Long;
    } else if (mode == QLatin1String("MCODE")) {
        if (colIs("LactNo")) {
            kind = Kind::Number;
            pattern = QStringLiteral("###0");
            holder = Holder::Integer;
            low = 0;
            high = 99;   // two digits, as the editor held it
        } else if (colIs("LastCalvedDate")) {
            kind = Kind::Date;
        } else if (colIs("LSMgtCode")) {
            length = 6;
        }
    }

    QString value;
    const QString trimmed = text.trimmed();
    double n = 0;
    int places = 0;
    // When this is false n and places are of no use, and the branches further down look at the
    // text itself.
    const bool typedNumber = kind == Kind::Number && readTypedNumber(trimmed, n, places);
    // A money cell's amount as its field holds it, exactly.
    vb::Currency money;
    if (typedNumber) {
        // The number must be the one the column keeps: its sign, its
        // decimals, its range and what the commit writes it into.
        if (n < 0 && !negative) return RefuseCellText(heading + QStringLiteral(" cannot be negative."));
        // With the pattern "#0.0" a typed 12.50 passes and 12.55 is refused. Refusing keeps the
        // cell from showing a rounded figure that the user did not type.
        const int shown = decimalsOf(pattern);
        if (places > shown)
            return RefuseCellText(shown == 0 ? heading + QStringLiteral(" must be a whole number.")
                                             : heading + QStringLiteral(" takes at most ") + QString::number(shown) +
                                                   (shown == 1 ? QStringLiteral(" decimal place.")
                                                               : QStringLiteral(" decimal places.")));
        if (n < low || n > high)
            return RefuseCellText(heading + QStringLiteral(" must be from ") + QString::number(low) +
                                  QStringLiteral(" to ") + QString::number(high) + QStringLiteral("."));
        bool held = false;
        // Checks that the field type the commit writes into can hold the number.
        switch (holder) {
        case Holder::Single: {
            // The single has to show the same text as the number typed. With a whole number
            // pattern 16777217 fails, because the nearest single is 16777216.
            const float f = float(n);
            held = std::isfinite(f) && fmt(double(f), pattern) == fmt(n, pattern);
            break;
        }
        case Holder::Currency: {
            // Read from the typed text and not from n, so that the money does not pass through a
            // double. The reader's own words serve as the refusal.
            const ulvshared::FieldNumber read = ulvshared::ReadFieldNumber(jet::JetType::Currency, trimmed, heading);
            if (!read.fits) return RefuseCellText(read.refusal);
            held = true;
            money = read.money;
            break;
        }
        case Holder::Long: held = n >= double(INT32_MIN) && n <= double(INT32_MAX); break;
        case Holder::Integer: held = n >= -32768.0 && n <= 32767.0; break;
        }
        if (!held) return RefuseCellText(heading + QStringLiteral(" ") + trimmed + QStringLiteral(" is too large."));
        if (mode == QLatin1String("AST")) {
            // A count is kept in base units: what the item's factor makes of it must be kept too.
            const double conv = vb::NzDbl(
                xavora::pf->GetDSField(std::int32_t(number(msgStock->TextMatrix(row, 0))), QStringLiteral("DSUoMConv")));
            // A count of 2 with a factor of 25 has to be kept as 50. An item without a factor is
            // not refused at this point.
            const ulvshared::FieldNumber base = DataEntryStock::StockTakeBaseUnits(n, conv, heading);
            if (conv != 0 && !base.fits) return RefuseCellText(base.refusal);
        }
    } else if (kind == Kind::Number && !trimmed.isEmpty() &&
               !(mode == QLatin1String("IPZG") && WithoutFeedResult(row) &&
                 QRegularExpression(QStringLiteral("^[NnOo]+$")).match(trimmed).hasMatch())) {
        // Text that is no number ends here. The exception is a text made up of the letters N and O
        // on a row for which WithoutFeedResult answers true; it is stored as "No" further down.
        return RefuseCellText(heading + (decimalsOf(pattern) == 0 ? QStringLiteral(" must be a number, such as 12 or 1,500.")
                                                                  : QStringLiteral(" must be a number, such as 12.5 or 1,500.")));
    }
    if (typedNumber && mode == QLatin1String("VST")) {
        // The figure worked out from the one typed must fit its money too:
        // the total value exactly, the unit value as shown.
        const bool unitTyped = colIs("UnitValue");
        // The figure just typed stands in for its cell, which still holds the old text. The other
        // figure comes from the grid.
        const double qty = colIs("Qty") ? n : number(cellOf("Qty"));
        // A unit value of 150 on a quantity of 2 makes a total of 300. A quantity of 4 typed
        // beside a value of 300 makes a unit value of 75, and a quantity of 0 makes it 0.
        const double worked = unitTyped ? n * qty : qty == 0 ? 0.0 : (colIs("Qty") ? number(cellOf("Value")) : n) / qty;
        // The total is stored, so it must be kept as shown; the unit value
        // is only shown, within the largest amount.
        vb::Currency workedMoney;
        bool inRange = true, kept = true;
        // An amount past what Currency holds raises an error, which counts as out of range like
        // one above the largest amount shown. Both signs are tested.
        try {
            workedMoney = unitTyped ? DataEntryStock::MoneyShown(money * qty, g.strCurFormat)
                                    : vb::Currency::FromDouble(worked);
            const vb::Currency largest = ulvshared::LargestMoneyKept(decimalsOf(g.strCurFormat));
            inRange = workedMoney <= largest && -workedMoney <= largest;
            kept = !unitTyped || ulvshared::MoneyKept(workedMoney);
        } catch (const vb::Error&) {
            inRange = false;
        }
        if (!inRange || !kept) {
            const long workedCol = ColOf(unitTyped ? QStringLiteral("Value") : QStringLiteral("UnitValue"));
            const QString workedName = workedCol >= 0 ? msgStock->TextMatrix(0, workedCol).simplified() : QString();
            // Out of range, the money amount may never have been set, so the message formats the
            // double instead.
            const QString workedText =
                inRange ? vb::Format(vb::Variant(workedMoney), g.strCurFormat) : fmt(worked, g.strCurFormat);
            return RefuseCellText(heading + QStringLiteral(" ") + trimmed + QStringLiteral(" makes the ") + workedName +
                                  QStringLiteral(" ") + workedText +
                                  (inRange ? QStringLiteral(", which it cannot keep as shown.")
                                           : QStringLiteral(", more than the largest amount it can hold (") +
                                                 vb::Format(vb::Variant(ulvshared::LargestMoneyKept(
                                                                decimalsOf(g.strCurFormat))),
                                                            g.strCurFormat) +
                                                 QStringLiteral(").")));
        }
    }
    if (typedNumber) {
        if (mode == QLatin1String("MRO")) {
            const double rounded = vb::Round(n);
            if (rounded < double(INT32_MIN) || rounded > double(INT32_MAX))
                return RefuseCellText(heading + QStringLiteral(" ") + trimmed + QStringLiteral(" is too large."));
            const std::int32_t line = std::int32_t(rounded);
            if (colIs("MROLine")) {
                const std::int32_t animal = std::int32_t(number(cellOf("LSIDNo")));
                if (!dicKeyByAnimal) dicKeyByAnimal = std::make_shared<vb::Dictionary>();
                if (!dicAnimalByKey) dicAnimalByKey = std::make_shared<vb::Dictionary>();
                if (const vb::Variant* holder = dicAnimalByKey->Find(vb::Variant(line))) {
                    const std::int32_t other = vb::CLng(*holder);
                    const vb::Variant* otherKey = dicKeyByAnimal->Find(vb::Variant(other));
                    if (other != animal && otherKey && vb::CLng(*otherKey) == line)
                        return RefuseCellText(heading + QStringLiteral(" ") + fmt(double(line), pattern) +
                                              QStringLiteral(" is already given to ") + AnimalInGrid(other) +
                                              QStringLiteral(": two animals cannot share a line number."));
                }
                // Both directions are written together, after the check, so that the next edit
                // sees this number as taken.
                dicKeyByAnimal->SetItem(vb::Variant(animal), vb::Variant(line));
                dicAnimalByKey->SetItem(vb::Variant(line), vb::Variant(animal));
            }
            value = fmt(double(line), pattern);
        } else {
            if (clampDiscount) n = n > 99.9 ? 99.9 : n < 0 ? 0 : n;
            // Money is shown from its exact amount, every figure of it.
            value = holder == Holder::Currency ? vb::Format(vb::Variant(money), pattern) : fmt(n, pattern);
            // The check answers with an empty text when the calvings fit, and otherwise with the
            // words of the refusal.
            if (mode == QLatin1String("MCODE") && colIs("LactNo")) {
                // The calvings the number makes, back from the row's calving.
                const QString beforeBirth = CalvingBeforeBirth(row, number(cellOf("LastCalvedDay")), long(n),
                                                               heading + QStringLiteral(" ") + value);
                if (!beforeBirth.isEmpty()) return RefuseCellText(beforeBirth);
            }
            // An unchanged price or discount is no change.
            if (mode == QLatin1String("RPR") && value == msgStock->TextMatrix(row, col)) return true;
        }
    } else if (kind == Kind::Number && trimmed.isEmpty()) {
        // An emptied box stores a formatted 0 in IPZG and RPR. In the other number modes the cell
        // becomes empty, which is not the same as 0: the stock-take difference, for one, leaves
        // empty cells out.
        if (mode == QLatin1String("IPZG")) value = fmt(0, g.strQtyFormat);
        else if (mode == QLatin1String("RPR")) value = fmt(0, pattern);
        else value.clear();
    } else if (kind == Kind::Date) {
        vb::Date date;
        if (!trimmed.isEmpty() && !forms::ReadTypedDate(trimmed, date))
            return RefuseCellText(heading + QStringLiteral(" must be a date, such as 03/04/2023."));
        // The time of day is dropped, and an emptied date becomes day 0.
        const double day = trimmed.isEmpty() ? 0.0 : vb::DateOnly(date).serial;
        // The cell shows the day read, its century with it.
        value = trimmed.isEmpty() ? QString() : vb::Format(vb::Variant(vb::Date(day)), CalvedDateFormat());
        // The same check as for the lactation number, from the other side: here the day is new and
        // the number comes from the row. An empty number counts as 0.
        const QString lactNo = cellOf("LactNo").trimmed();
        const QString beforeBirth = CalvingBeforeBirth(row, day, storeNumeric(lactNo) ? long(number(lactNo)) : 0,
                                                       heading + QStringLiteral(" ") + value);
        if (!beforeBirth.isEmpty()) return RefuseCellText(beforeBirth);
        // The day is what the commit stores.
        const long dayCol = ColOf(QStringLiteral("LastCalvedDay"));
        // Written after the check, so a refused date changes neither the shown cell nor this one.
        // It holds the day's serial number as whole digits, 0 when the date was emptied.
        if (dayCol >= 0) msgStock->TextMatrix(row, dayCol, QString::number(day, 'f', 0));
    } else if (kind == Kind::Number) {
        // "n", "no" and "NO" all end up in the one spelling.
        if (mode == QLatin1String("IPZG") && WithoutFeedResult(row)) value = QStringLiteral("No");
        else return refuse();
    } else {
        // Surrounding spaces do not count against the length of a sample ID, but they do for the
        // other text columns.
        if (length > 0 && (colIs("MASampleID") ? trimmed : text).size() > length) return RefuseTooLong(heading, length);
        if (mode == QLatin1String("MREC") && colIs("MASampleID")) {
            const std::int32_t animal = std::int32_t(number(cellOf("LSIDNo")));
            if (!dicKeyByAnimal) dicKeyByAnimal = std::make_shared<vb::Dictionary>();
            if (!dicAnimalByKey) dicAnimalByKey = std::make_shared<vb::Dictionary>();
            // An empty ID cannot clash, so several cows may be without one.
            if (!trimmed.isEmpty()) {
                // As with the line numbers, an entry found here may be an ID the other cow has
                // since given up, so that cow's present ID decides.
                if (const vb::Variant* holder = dicAnimalByKey->Find(vb::Variant(trimmed))) {
                    const std::int32_t other = vb::CLng(*holder);
                    const vb::Variant* otherKey = dicKeyByAnimal->Find(vb::Variant(other));
                    if (other != animal && otherKey && vb::CStr(*otherKey) == trimmed)
                        return RefuseCellText(heading + QStringLiteral(" ") + trimmed +
                                              QStringLiteral(" is already given to ") + AnimalInGrid(other) +
                                              QStringLiteral(": two cows cannot share a sample ID."));
                }
            }
            // An empty ID is recorded as well. It replaces the cow's former ID as her present one,
            // which sets the former one free for another cow.
            dicKeyByAnimal->SetItem(vb::Variant(animal), vb::Variant(trimmed));
            dicAnimalByKey->SetItem(vb::Variant(trimmed), vb::Variant(animal));
        }
        value = text;
    }

    // Nothing below refuses any more. The cell has to be written before the figures at the end,
    // since they read the grid and not the editor.
    m_blnRefused = false;
    m_blnCommitOfferedByTyping = false;
    msgStock->TextMatrix(row, col, value);
    blnDataChanged = true;
    // With a change in the grid, the choices it was filled for are locked, so that the typed
    // values stay with the type and date they were typed for.
    ulvcboType->Enabled(false);
    ulvdtpStkDate->Enabled(false);
    ulvcboParamOne->Enabled(false);
    cmdAbandon->Caption(QStringLiteral("Cl&ear"));
    if (mode == QLatin1String("MREC") && blnOZRI) cmdDelete->Enabled(true);
    else cmdCommit->Enabled(true);
    if (mode == QLatin1String("FMLL")) {
        ulvcboEnterprise->Enabled(false);
        ulvcboGroup->Enabled(false);
    } else if (mode == QLatin1String("MREC")) {
        ulvcboNoRecs->Enabled(false);
    }

    if (mode == QLatin1String("AST")) {
        frmDataEntryStockTakeUpdateStockDiff(row);
    } else if (mode == QLatin1String("MREC")) {
        RecalcRowYield(row, false);
    } else if (mode == QLatin1String("VST")) {
        // A typed unit value sets the total. A typed quantity or total sets the unit value, so the
        // total is kept when just the quantity changes.
        const long qtyCol = ColOf(QStringLiteral("Qty")), unitCol = ColOf(QStringLiteral("UnitValue")),
                   valueCol = ColOf(QStringLiteral("Value"));
        if (qtyCol >= 0 && unitCol >= 0 && valueCol >= 0) {
            const double qty = number(msgStock->TextMatrix(row, qtyCol));
            if (col == unitCol) {
                // The unit value is taken as exact money and the total is rounded to the decimals
                // shown, by the same calculation that was checked before the cell was written.
                const vb::Currency unit = DataEntryStock::MoneyOfCell(msgStock->TextMatrix(row, unitCol));
                msgStock->TextMatrix(row, valueCol,
                                     vb::Format(vb::Variant(DataEntryStock::MoneyShown(unit * qty, g.strCurFormat)),
                                                g.strCurFormat));
            } else {
                const double total = number(msgStock->TextMatrix(row, valueCol));
                msgStock->TextMatrix(row, unitCol, fmt(qty == 0 ? 0.0 : total / qty, g.strCurFormat));
            }
        }
        // Comes after the total has been brought up to date, because the gain is worked out from
        // the total's cell.
        frmDataEntryStockValueUpdateStockDiff(row);
    }
    return true;
}

bool frmDataEntry::RefuseTooLong(const QString& strField, int intLength)
{
    return RefuseCellText(strField + QStringLiteral(" takes at most ") + QString::number(intLength) +
                          QStringLiteral(" characters."));
}

// Names an animal for the clash messages by joining the texts its row has among the four columns;
// a column missing from this mode is passed over. An animal without a row or without any of those
// texts gets the general words at the end.
QString frmDataEntry::AnimalInGrid(std::int32_t lngLSIDNo) const
{
    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    for (long r = msgStock->FixedRows(); idCol >= 0 && r < msgStock->Rows(); ++r) {
        if (msgStock->TextMatrix(r, idCol).trimmed() != QString::number(lngLSIDNo)) continue;
        QStringList parts;
        for (const char* key : {"LSMgtCode", "Code", "LSName", "EarTag"}) {
            const long c = ColOf(QString::fromLatin1(key));
            const QString t = c >= 0 ? msgStock->TextMatrix(r, c).trimmed() : QString();
            if (!t.isEmpty()) parts << t;
        }
        if (!parts.isEmpty()) return parts.join(QLatin1Char(' '));
    }
    return QStringLiteral("another animal");
}

// The refusal with a message. It answers false in every case, so that a check can return its
// result directly.
bool frmDataEntry::RefuseCellText(const QString& strMessage)
{
    // Recorded before the message is shown, because the message takes the focus and lets other
    // events run while it is open.
    m_blnRefused = true;
    m_strRefusedText = txtGridAmend->Text();
    forms::Beep();
    modResize::MsgBoxCenterOnForm(strMessage, forms::vbExclamation, xavora::g->g_strProgName, this);
    // A hidden box is not given the focus, but its text is selected all the same.
    if (txtGridAmend->Visible()) FocusOn(txtGridAmend);
    txtGridAmend->SelStart(0);
    txtGridAmend->SelLength(int(txtGridAmend->Text().size()));
    return false;
}

// ---- Figures worked out from a row --------------------------------------------------------

// Sets a cell's text colour without the grid's cell-entry handling.
void frmDataEntry::SetCellForeColour(long row, long col, long colour)
{
    // The colour goes to the current cell, so the cursor has to visit the cell and come back. Both
    // flags stay up until it is back, so that the return trip is covered as well, and then get the
    // values they had before.
    const long keepRow = msgStock->Row(), keepCol = msgStock->Col();
    const bool keepLoading = blnLoadingGrid;
    blnLoadingGrid = true;
    const bool keepPrinting = blnPrinting;
    blnPrinting = true;
    msgStock->Row(row);
    msgStock->Col(col);
    msgStock->CellForeColor(colour);
    if (keepRow != row) msgStock->Row(keepRow);
    if (keepCol != col) msgStock->Col(keepCol);
    blnPrinting = keepPrinting;
    blnLoadingGrid = keepLoading;
}

// Adds up the yields of the row, writes the day's total and compares it with the previous one.
// Empty and unreadable yields add nothing.
void frmDataEntry::RecalcRowYield(std::int32_t row, bool blnSetHasData)
{
    const dataentry::Hourglass hourglass;
    if (row < 0 || row >= msgStock->Rows()) return;
    const long focusRect = msgStock->FocusRect();
    // The focus rectangle is off while cells are written and gets its former setting back at the
    // end.
    msgStock->FocusRect(0);
    float yield = 0;
    bool any = false;
    for (int i = 1; i <= 3; ++i) {
        const long c = ColOf(QStringLiteral("MAQty") + QString::number(i));
        if (c < 0) continue;
        const QString t = msgStock->TextMatrix(row, c);
        if (storeNumeric(t)) {
            yield += float(number(t));
            any = true;
        }
    }
    // The flag is raised here and never lowered: a row with a total of 0 leaves it as it was.
    if (blnSetHasData && !blnGridHasData) blnGridHasData = yield != 0;
    const long totCol = ColOf(QStringLiteral("CQtyTot"));
    if (totCol >= 0) msgStock->TextMatrix(row, totCol, fmt(double(yield), QStringLiteral("#0.0")));
    const long prevCol = ColOf(QStringLiteral("PQtyTot")), diffCol = ColOf(QStringLiteral("PDiff"));
    if (prevCol >= 0 && diffCol >= 0 && any && storeNumeric(msgStock->TextMatrix(row, prevCol))) {
        const double previous = number(msgStock->TextMatrix(row, prevCol));
        // A previous total of 0 has no percentage, and dividing by it is avoided.
        if (previous != 0) {
            // From 20 to 23 is (23 - 20) / 20 * 100 = 15%, which is shown in red, 255 in this
            // colour order. From 20 to 21 is 5% and keeps the normal colour, as does a change of
            // exactly 10% either way.
            const double diff = vb::Round((double(yield) - previous) / previous * 100);
            msgStock->TextMatrix(row, diffCol, QString::number(diff, 'f', 0) + QStringLiteral("%"));
            SetCellForeColour(row, diffCol, std::fabs(diff) <= 10 ? forms::vbButtonText : 255L);
        }
    }
    msgStock->FocusRect(focusRect);
}

// Compares what was counted over all locations of an item with its book stock at the date, and
// writes the difference twice: in purchase units beside the counts and in base units in the last
// column.
void frmDataEntry::frmDataEntryStockTakeUpdateStockDiff(std::int32_t row)
{
    const dataentry::Hourglass hourglass;
    if (row < 0 || row >= msgStock->Rows()) return;
    // The row's own editable range tells where its locations are, since stock types differ in how
    // many they have. A row without such a range, or without room for two more columns after it,
    // is left alone.
    const forms::EditableColumns range = forms::EditableColumnsOf(msgStock->RowData(row));
    const long first = range.first, last = range.last;
    if (last < 0 || last + 2 >= msgStock->Cols()) return;
    double counted = 0;
    bool any = false;
    // A typed 0 is a count and an empty cell is not: a row with nothing but empty cells gets no
    // difference, while a 0 gives the whole book stock as a loss.
    for (long c = first; c <= last; ++c) {
        const QString t = msgStock->TextMatrix(row, c);
        if (storeNumeric(t)) {
            counted += number(t);
            any = true;
        }
    }
    const long lastCol = msgStock->Cols() - 1;
    const auto& g = *xavora::g;
    const std::int32_t item = std::int32_t(number(msgStock->TextMatrix(row, 0)));
    const float factor = any ? vb::CSng(xavora::pf->GetDSField(item, QStringLiteral("DSUoMConv"))) : 0.0f;
    if (any && factor != 0) {
        const QString date = vb::Format(dtpStkDate->Value(), QStringLiteral("dd/mm/yyyy"));
        const float book = xavora::pf->GetStockOfDeadStockItem(item, nullptr, date, QString(), nullptr, true);
        // Counts of 2 and 1 with a factor of 25 and a book stock of 70 give 3 - 70 / 25 = 0.2
        // here, and 3 * 25 - 70 = 5 in the last column.
        msgStock->TextMatrix(row, last + 1, fmt(counted - double(book) / double(factor), g.strQtyFormat));
        msgStock->TextMatrix(row, lastCol, vb::CStr(vb::Variant(counted * double(factor) - double(book))));
    } else {
        // Nothing counted, or an item without a counting unit: no difference.
        msgStock->TextMatrix(row, last + 1, QString());
        msgStock->TextMatrix(row, last + 2, QString());
        msgStock->TextMatrix(row, lastCol, QString());
    }
}

// Works out how far the row's total value lies above its first-in-first-out value. It reads
// quantity, factor and value from the grid, so those cells have to be up to date before the call.
void frmDataEntry::frmDataEntryStockValueUpdateStockDiff(std::int32_t row)
{
    const dataentry::Hourglass hourglass;
    if (row < 0 || row >= msgStock->Rows()) return;
    const long valueCol = ColOf(QStringLiteral("Value")), gainCol = ColOf(QStringLiteral("ValueGain"));
    const long qtyCol = ColOf(QStringLiteral("Qty")), convCol = ColOf(QStringLiteral("UoMConv"));
    const long idCol = ColOf(QStringLiteral("DSIDNo"));
    if (valueCol < 0 || gainCol < 0 || qtyCol < 0 || convCol < 0 || idCol < 0) return;
    const auto& g = *xavora::g;
    const QString valueText = msgStock->TextMatrix(row, valueCol);
    const bool hasValue = storeNumeric(valueText);
    const QString qtyText = msgStock->TextMatrix(row, qtyCol);
    // The quantity shown is in purchase units and the valuation wants base units: 2 with a factor
    // of 25 is 50.
    const float base = storeNumeric(qtyText) ? float(number(qtyText)) * float(number(msgStock->TextMatrix(row, convCol)))
                                        : 0.0f;
    if (hasValue && base > 0) {
        const vb::Currency value = DataEntryStock::MoneyOfCell(valueText);
        // Stays empty when the list of dates has no current record. The first-in-first-out value
        // is then 0 and the gain is the whole value.
        vb::Variant date;
        if (const auto& rs = ulvcboStkValDates->ADORecordset(); rs && !rs->EOF_() && !rs->BOF_())
            date = rs->Fields("STDate").Value();
        const double fifo = StockFIFOValue(std::int32_t(number(msgStock->TextMatrix(row, idCol))), double(base), date);
        // The gain in exact money where it can be held; a gain past the
        // largest amount is shown as near as a double comes.
        QString gain;
        try {
            // A value of 350 against 300 first in, first out shows a gain of 50.
            gain = vb::Format(vb::Variant(fifo == 0 ? value : value - vb::Currency::FromDouble(fifo)), g.strCurFormat);
        } catch (const vb::Error&) {
            gain = fmt(value.ToDouble() - fifo, g.strCurFormat);
        }
        msgStock->TextMatrix(row, gainCol, gain);
    } else {
        // Without a quantity above 0 there is nothing to value, so a value typed on such a row
        // goes back to 0 and the gain is emptied.
        msgStock->TextMatrix(row, valueCol, fmt(0, g.strCurFormat));
        msgStock->TextMatrix(row, gainCol, QString());
    }
}
