// The simple budget comparison: actual, budget and variance of the report
// month and of the whole period for every line of the cash-flow list.  The
// lines are worked out here and copied into the result at the end.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using SimpleFigures = std::array<double, 7>;   // 1 to 6 used

// One row of the report while it is being built. An unset optional means that the field is not
// written when the row is copied out, which is not the same as writing an empty text.
struct SimpleComparisonLine {
    std::optional<QString> code, type, label;
    // Slots 1 to 3 hold actual, budget and variance of the report month, slots 4 to 6 the same for
    // the whole period. Slot 0 stays unused so that slot k belongs to the result field named k.
    std::optional<std::array<std::int32_t, 7>> figures;
    // Removed lines are flagged and not erased, because the filling loop walks by index and
    // reaches for neighbouring lines. The copy at the end skips them.
    bool removed = false;
};

std::int32_t simpleComparisonWhole(double value)
{
    // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
    // 4.
    const double r = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails both comparisons, raises the
    // overflow as well and never reaches the cast.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        vb::Raise(6, QStringLiteral("Budget Actual Query"), QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(r);
}

// Only the two variances change sign: 120, 100, 20 with turnVariance gives 120, 100, -20. The
// caller's unrounded figures are left alone, so they can still be summed.
std::array<std::int32_t, 7> simpleComparisonRounded(const SimpleFigures& f, bool turnVariance)
{
    std::array<std::int32_t, 7> out{};
    for (int i = 1; i <= 6; ++i)
        out[static_cast<size_t>(i)] = simpleComparisonWhole((turnVariance && (i == 3 || i == 6)) ? -f[static_cast<size_t>(i)]
                                                                                                   : f[static_cast<size_t>(i)]);
    return out;
}

// Amounts may arrive as numbers or as formatted text. Commas and the currency symbol are taken out
// first, so "1,250.50" gives 1250.5. Text that is still not a number counts as 0, as null and
// empty do.
double simpleComparisonAmount(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsString()) {
        QString text = v.ToString().trimmed();
        text.remove(QLatin1Char(','));
        const QString symbol = clsBudgetReports::G().g_strCurSymbol.trimmed();
        if (!symbol.isEmpty()) text.remove(symbol);
        return text.toDouble();
    }
    return v.ToDouble();
}

QString simpleComparisonText(const vb::Variant& v) { return v.IsNull() ? QString() : v.ToString().trimmed(); }

} // namespace

void clsBudgetReports::BudActAddTotalLineComparisonSimple(std::shared_ptr<jet::ado::Recordset>& adorsInOut,
                                                          std::int32_t lngTotalIndexIn,
                                                          const QString& strFullNomCodeIn, const QString& strTypeIn)
{
    adorsInOut->AddNew();
    adorsInOut->Fields("Code").setValue(vb::Variant(QStringLiteral("TOT") + QString::number(lngTotalIndexIn)));
    adorsInOut->Fields("Type").setValue(vb::Variant(strTypeIn));
    adorsInOut->Fields("FullNomCode").setValue(vb::Variant(strFullNomCodeIn));
    adorsInOut->Update();
    adorsInOut->AddNew();
    adorsInOut->Fields("Code").setValue(vb::Variant(QString()));
    adorsInOut->Fields("FullNomCode").setValue(vb::Variant(QString()));
    adorsInOut->Update();
}

// Works in passes that depend on each other: lay out the lines and index their codes, book the
// actual flows, book the budget, then fill the lines and add up the sections, and last build the
// summary from those sections. Codes must be indexed before anything is booked, and the sections
// are complete only after the filling loop.
std::shared_ptr<jet::ado::Recordset>
clsBudgetReports::BudgetActualComparisonSimple(std::int32_t lngBUIDIn, vb::Date dtmReportStartIn,
                                               vb::Date dtmReportEndIn, const QString& strCCIn,
                                               const QString& strPayNomIn, bool blnNetIn, bool blnSupressZerosIn)
{
    Declarations& g = G();
    const auto openSnapshot = [&g](const QString& sql) {
        return g.DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    };
    // An id of 0 skips this check, but the budget details are still queried with it further down.
    if (lngBUIDIn != 0) {
        jet::RecordsetPtr header = openSnapshot(QStringLiteral("SELECT * FROM Budgets WHERE BUID = %1").arg(lngBUIDIn));
        const bool found = header->RecordCount() != 0;
        header->Close();
        if (!found)
            vb::Raise(54320, QStringLiteral("Budget Actual Query"),
                      QStringLiteral("Unable to Locate Data for Budget IDNo %1").arg(lngBUIDIn));
    }
    const vb::Date start = dtmReportStartIn;
    // An end before the start is replaced by the start, so the month range below can't be
    // reversed.
    const vb::Date end = dtmReportEndIn.serial < start.serial ? start : dtmReportEndIn;
    const vb::Date marker = vb::CDate(g.g_dtmPOTranDate);
    // Months are numbered by calendar month boundaries from the marker date, so two months after
    // the marker's month is 2. BUDMonth and PayMonth are compared on this scale, and lastM is the
    // report month.
    const long firstM = vb::DateDiff(QStringLiteral("m"), marker, start);
    const long lastM = vb::DateDiff(QStringLiteral("m"), marker, end);

    std::vector<SimpleComparisonLine> lines;
    // The reference returned is good only until the next line is added, since the vector may move
    // its contents. Use it at once.
    const auto addLine = [&](std::optional<QString> code, std::optional<QString> type,
                             std::optional<QString> label) -> SimpleComparisonLine& {
        SimpleComparisonLine l;
        l.code = std::move(code);
        l.type = std::move(type);
        l.label = std::move(label);
        lines.push_back(std::move(l));
        return lines.back();
    };
    // A total and its blank spacer are added as a pair. The filling loop relies on the spacer
    // coming directly after the total when it hides both.
    const auto addTotal = [&](int section) {
        addLine(QStringLiteral("TOT%1").arg(section), QString(), QString());
        addLine(QString(), std::nullopt, QString());
    };

    // The lines of the codes.
    QHash<QString, int> rowIndex;
    QString transfersLabel;
    int section = 1, row = 0;
    QChar kind = QLatin1Char('C');
    // Indexed by section: a code whose letter is in the set ends that section. If an S code
    // follows section 1 directly, sets 1 and 2 both contain S, so TOT1 and TOT2 are added and
    // section 3 opens.
    static const char* const openingSets[5] = {"", "EWSALT", "SALT", "ALT", "LT"};
    {
        jet::RecordsetPtr noms = BU_GetCFNoms(!strPayNomIn.isEmpty(), false);
        if (noms->RecordCount() != 0) noms->MoveFirst();
        while (!noms->EOF_()) {
            const QString type = simpleComparisonText(noms->Fields(QStringLiteral("NomType")).Value());
            // The first T code ends the list. It only supplies the label for the transfer lines,
            // and T codes therefore never get into rowIndex.
            if (type == QLatin1String("T")) {
                transfersLabel = simpleComparisonText(noms->Fields(QStringLiteral("FullNomCode")).Value());
                break;
            }
            // Rows count code lines only, not totals or spacers, so a row number points into
            // figures and not into lines.
            ++row;
            const QString code = type + QString::number(noms->Fields(QStringLiteral("NomNo")).Value().ToLong());
            const QChar letter = code.at(0);
            while (section >= 1 && section <= 4 && QString::fromLatin1(openingSets[section]).contains(letter))
                addTotal(section++);
            // From the first S, A or L code on, each code passes through the loop three times, as
            // heading H, additions A and disposals D, and the recordset moves on only after D. The
            // kind never returns to C, so the plain codes have to come first.
            if (kind == QLatin1Char('C') && QStringLiteral("SAL").contains(letter)) kind = QLatin1Char('H');
            // The key is the code with its kind, such as S1A, which is how both the actual and the
            // budget rows find their line.
            rowIndex.insert(code + kind, row);
            const QString full = simpleComparisonText(noms->Fields(QStringLiteral("FullNomCode")).Value());
            addLine(code, QString(kind),
                    kind == QLatin1Char('A')   ? code + QStringLiteral(" Additions")
                    : kind == QLatin1Char('D') ? code + QStringLiteral(" Disposals")
                                               : full);
            if (kind == QLatin1Char('C')) noms->MoveNext();
            else if (kind == QLatin1Char('H')) kind = QLatin1Char('A');
            else if (kind == QLatin1Char('A')) kind = QLatin1Char('D');
            else {
                kind = QLatin1Char('H');
                noms->MoveNext();
            }
        }
        // Closes whichever section is still open, as the loop adds a total only when a later
        // section begins.
        addTotal(section);
        noms->Close();
    }
    // One extra element because rows start at 1.
    std::vector<SimpleFigures> figures(static_cast<size_t>(row) + 1, SimpleFigures{});
    // Elements 1 to 5 add up the report sections; 6 and 7 collect additions and disposals of the
    // transfers.
    std::array<SimpleFigures, 8> sections{};

    // Actual flows.
    {
        jet::RecordsetPtr actual =
            openSnapshot(BudgetActualQuery(start, end, blnNetIn, strCCIn, strPayNomIn, {}, {}, false, false, 0));
        if (actual->RecordCount() != 0)
            for (actual->MoveFirst(); !actual->EOF_(); actual->MoveNext()) {
                const QString newNom = simpleComparisonText(actual->Fields(QStringLiteral("NewNom")).Value());
                const QString buType = simpleComparisonText(actual->Fields(QStringLiteral("BUInvType")).Value());
                const bool reportMonth = actual->Fields(QStringLiteral("PayMonth")).Value().ToLong() == lastM;
                const double value = simpleComparisonAmount(actual->Fields(QStringLiteral("ToBUValue")).Value());
                const QChar letter = newNom.isEmpty() ? QChar() : newNom.at(0);
                QChar lineKind = QLatin1Char('C');
                // For these letters the invoice type picks the line: P and T are additions,
                // anything else a disposal. Other codes keep the single C line.
                if (!letter.isNull() && QStringLiteral("SALT").contains(letter))
                    lineKind = (buType == QLatin1String("P") || buType == QLatin1String("T")) ? QLatin1Char('A')
                                                                                              : QLatin1Char('D');
                // Transfers have no row of their own, so they go straight to their sections. Their
                // variances are worked out later, and the VAT step below is not reached for them.
                if (letter == QLatin1Char('T')) {
                    SimpleFigures& s = sections[lineKind == QLatin1Char('A') ? 6 : 7];
                    s[4] += value;
                    if (reportMonth) s[1] += value;
                    continue;
                }
                const auto it = rowIndex.constFind(newNom + lineKind);
                // An actual whose code has no line in the list is left out of the report.
                if (it == rowIndex.constEnd()) continue;
                // Actuals raise the variance and budgets lower it, so it stays actual less budget
                // in whatever order they come: 120 booked here and 100 budgeted leave 20.
                const auto book = [&](int at, double amount) {
                    SimpleFigures& f = figures[static_cast<size_t>(at)];
                    f[4] += amount;
                    f[6] += amount;
                    if (reportMonth) {
                        f[1] += amount;
                        f[3] += amount;
                    }
                };
                book(it.value(), value);
                if (blnNetIn) {
                    // Reversal swaps the VAT side: a plain P goes to W0 and a reversed P to V0,
                    // while other types do the opposite.
                    const bool reversed = actual->Fields(QStringLiteral("RevFactor")).Value().ToDouble() == -1;
                    // Without a VAT refunds line its share of VAT has no line to go to.
                    const auto vatLine = rowIndex.constFind((buType == QLatin1String("P")) != reversed
                                                                ? QStringLiteral("W0C")
                                                                : QStringLiteral("V0C"));
                    if (vatLine != rowIndex.constEnd())
                        book(vatLine.value(), simpleComparisonAmount(actual->Fields(QStringLiteral("ToBUVATValue")).Value()));
                }
            }
        actual->Close();
    }

    // Budget lines of the period.
    {
        jet::RecordsetPtr budget =
            openSnapshot(QStringLiteral("SELECT * FROM BudgetDetails WHERE BUDBUID = %1").arg(lngBUIDIn));
        if (budget->RecordCount() != 0)
            for (budget->MoveFirst(); !budget->EOF_(); budget->MoveNext()) {
                const long m = budget->Fields(QStringLiteral("BUDMonth")).Value().ToLong();
                // Both ends of the month range count as inside.
                if (m < firstM || m > lastM) continue;
                const QString nom = simpleComparisonText(budget->Fields(QStringLiteral("BUDNom")).Value());
                const QString recType = simpleComparisonText(budget->Fields(QStringLiteral("BUDRecType")).Value());
                const double value = simpleComparisonAmount(budget->Fields(QStringLiteral("BUDValue")).Value());
                const auto it = rowIndex.constFind(nom + recType);
                if (it != rowIndex.constEnd()) {
                    SimpleFigures& f = figures[static_cast<size_t>(it.value())];
                    f[5] += value;
                    f[6] -= value;
                    if (m == lastM) {
                        f[2] += value;
                        f[3] -= value;
                    }
                } else if (nom == QLatin1String("T0")) {
                    // T0 is never in rowIndex, so its budget is collected here, next to the actual
                    // transfers.
                    SimpleFigures& s = sections[recType == QLatin1String("A") ? 6 : 7];
                    s[5] += value;
                    if (m == lastM) s[2] += value;
                }
            }
        budget->Close();
    }

    // Filling the lines.
    {
        // Moves the counter to the section of the current letter, in step with the sections used
        // when the lines were laid out. Hidden lines advance it too.
        static const char* const closingSets[5] = {"", "EWSAL", "SAL", "AL", "L"};
        int counter = 1;
        bool shown = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            SimpleComparisonLine& line = lines[i];
            const QString code = line.code ? line.code->trimmed() : QString();
            const QString type = line.type ? line.type->trimmed() : QString();
            if (code.startsWith(QLatin1String("TOT"))) {
                const int n = code.mid(3).toInt();
                // The section is complete here because its lines stand above the total. It is
                // rounded from unrounded sums, so two lines of 10.4 show as 10 each and the total
                // as 21.
                if (shown) line.figures = simpleComparisonRounded(sections[static_cast<size_t>(n)], n >= 2 && n <= 4);
                else {
                    // No line of this section was shown, so its total and the spacer after it go
                    // as well.
                    line.removed = true;
                    lines[i + 1].removed = true;
                }
                shown = false;
                continue;
            }
            // Headings and spacers carry no figures and don't count as shown.
            if (type == QLatin1String("H") || code.isEmpty()) continue;
            const QChar letter = code.at(0);
            while (counter >= 1 && counter <= 4 && QString::fromLatin1(closingSets[counter]).contains(letter)) ++counter;
            const SimpleFigures& f = figures[static_cast<size_t>(rowIndex.value(code + type))];
            bool show = true;
            if (blnSupressZerosIn) {
                show = false;
                // The test uses unrounded figures, so a line of 0.3 is kept although it prints as
                // 0.
                for (int k = 1; k <= 6; ++k) show = show || f[static_cast<size_t>(k)] != 0;
            }
            if (show) {
                shown = true;
                // Spending above budget shows as a negative variance: an E line with actual 120
                // and budget 100 shows -20. The same goes for disposals of L. Only the printed
                // line is turned; the section adds the raw figures.
                const bool turn = (QStringLiteral("WESA").contains(letter)
                                   && (type == QLatin1String("C") || type == QLatin1String("A")))
                                  || (type == QLatin1String("D") && letter == QLatin1Char('L'));
                line.figures = simpleComparisonRounded(f, turn);
                for (int k = 1; k <= 6; ++k)
                    sections[static_cast<size_t>(counter)][static_cast<size_t>(k)] +=
                        type == QLatin1String("D") ? -f[static_cast<size_t>(k)] : f[static_cast<size_t>(k)];
            } else {
                // The D line is the last of its group. If the nearest line still standing above it
                // is the H heading, the additions were hidden too and the heading goes. A visible
                // A line stops the search and keeps it.
                if (type == QLatin1String("D"))
                    for (size_t j = i; j-- > 0;) {
                        if (lines[j].removed) continue;
                        if (lines[j].type && lines[j].type->trimmed() == QLatin1String("H")) lines[j].removed = true;
                        break;
                    }
                line.removed = true;
            }
        }
    }

    // Summary lines.
    SimpleFigures flow{};
    // These lines are added after the filling loop, so their bare TOT code is never read there as
    // a section number.
    const auto summary = [&](std::optional<QString> code, const QString& label, const SimpleFigures& f, bool turn) {
        addLine(std::move(code), std::nullopt, label).figures = simpleComparisonRounded(f, turn);
    };
    // Adds or subtracts a whole section, raw variances included, in the running flow. The calls
    // must come before the total that prints them.
    const auto moveFlow = [&](int n, int sign) {
        for (int k = 1; k <= 6; ++k) flow[static_cast<size_t>(k)] += sign * sections[static_cast<size_t>(n)][static_cast<size_t>(k)];
    };
    summary(std::nullopt, QStringLiteral("  REVENUES"), sections[1], false);
    moveFlow(1, 1);
    summary(std::nullopt, QStringLiteral("  less EXPENSES"), sections[2], true);
    moveFlow(2, -1);
    // Revenues of 500 less expenses of 300 give 200 here. Liabilities of 50, stocks of 20 and
    // assets of 100 then bring the flow to 130.
    summary(QStringLiteral("TOT"), QStringLiteral("  'MARGIN'"), flow, false);
    addLine(std::nullopt, std::nullopt, QString());
    summary(std::nullopt, QStringLiteral("  LIABILITIES"), sections[5], false);
    moveFlow(5, 1);
    summary(std::nullopt, QStringLiteral("  less STOCKS"), sections[3], true);
    moveFlow(3, -1);
    summary(std::nullopt, QStringLiteral("  less ASSETS"), sections[4], true);
    moveFlow(4, -1);
    summary(QStringLiteral("TOT"), QStringLiteral("  TOTAL 'FLOW'"), flow, false);

    // The transfers of the chosen payment account.
    if (!strPayNomIn.isEmpty()) {
        addLine(std::nullopt, std::nullopt, QString());
        // Cut to 37 characters, the width of the FullNomCode field.
        addLine(QStringLiteral("T0"), QStringLiteral("H"), (QStringLiteral("  ") + transfersLabel).left(37));
        SimpleFigures additions = sections[6], disposals = sections[7];
        additions[3] = additions[1] - additions[2];
        additions[6] = additions[4] - additions[5];
        // Disposals are turned here, budget less actual, unlike the additions above.
        disposals[3] = disposals[2] - disposals[1];
        disposals[6] = disposals[5] - disposals[4];
        const auto a = simpleComparisonRounded(additions, false), d = simpleComparisonRounded(disposals, false);
        addLine(QStringLiteral("T0"), QStringLiteral("A"), QStringLiteral("Additions")).figures = a;
        addLine(QStringLiteral("T0"), QStringLiteral("D"), QStringLiteral("Disposals")).figures = d;
        std::array<std::int32_t, 7> net{};
        // Net comes from the rounded figures, so it agrees with the two lines above it.
        for (int k : {1, 2, 4, 5}) net[static_cast<size_t>(k)] = a[static_cast<size_t>(k)] - d[static_cast<size_t>(k)];
        // The disposal variance is already turned, so the two are added. Additions of 100 against
        // 80 and disposals of 30 against 50 net to 70 against 30, and 20 + 20 gives the variance
        // of 40.
        for (int k : {3, 6}) net[static_cast<size_t>(k)] = a[static_cast<size_t>(k)] + d[static_cast<size_t>(k)];
        addLine(QStringLiteral("TOT"), std::nullopt, std::nullopt).figures = net;
    }

    auto result = std::make_shared<jet::ado::Recordset>();
    // The recordset has no source behind it, so its fields must be appended before it is opened.
    result->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 4);
    result->Fields().Append(QStringLiteral("Type"), jet::ado::adChar, 1);
    result->Fields().Append(QStringLiteral("FullNomCode"), jet::ado::adChar, 37);
    for (int k = 1; k <= 6; ++k) result->Fields().Append(QString::number(k), jet::ado::adVariant);
    result->setCursorLocation(jet::ado::adUseClient);
    result->Open();
    for (const SimpleComparisonLine& line : lines) {
        if (line.removed) continue;
        result->AddNew();
        if (line.code) result->Fields("Code").setValue(vb::Variant(*line.code));
        if (line.type) result->Fields("Type").setValue(vb::Variant(*line.type));
        if (line.label) result->Fields("FullNomCode").setValue(vb::Variant(*line.label));
        if (line.figures)
            for (int k = 1; k <= 6; ++k)
                result->Fields(QString::number(k)).setValue(vb::Variant((*line.figures)[static_cast<size_t>(k)]));
        result->Update();
    }
    // The caller gets the recordset standing on its last row and must move to the first one to
    // read it from the top.
    if (result->RecordCount() != 0) result->MoveLast();
    return result;
}
