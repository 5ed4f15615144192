/*
 * Builds the rich-text pieces that the Johne's reports print around their data. The pieces are
 * tied together by colour numbers: the \cf numbers in the notes and the summary block point at
 * positions in the table from ColourTable, so reordering that table recolours the other texts. The
 * functions keep no state and depend only on their arguments.
 */
#include "app/reports/output/JohnesPrintText.h"

namespace johnesprint {

namespace {

// Gives one colour table entry. The three parts start at zero, so a missing key, a null dictionary
// or a value that is not an array gives black. A shorter array leaves the remaining parts at zero,
// and elements after the third are ignored.
QString rgb(const vb::DictionaryPtr& d, const char* key)
{
    long c[3] = {0, 0, 0};
    const QString k = QString::fromLatin1(key);
    if (d && d->Exists(k)) {
        const vb::Variant v = d->Item(k);
        if (v.IsArray()) {
            const vb::VariantArray& a = v.ArrayRef();
            for (int i = 0; i < 3 && i < static_cast<int>(a.size()); ++i) c[i] = vb::CLng(a[i]);
        }
    }
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c[0]).arg(c[1]).arg(c[2]);
}

} // namespace

QString ColourTable(const QString& code, const vb::DictionaryPtr& d)
{
    // The bare semicolon after \colortbl is entry 0, the default colour that \cf0 returns to, so
    // the first status colour is number 1.
    QString t = QStringLiteral("{\\colortbl;") + rgb(d, "POSITIVE_TEXT") + rgb(d, "UNCERTAIN_TEXT") +
                rgb(d, "NEGATIVE_TEXT");
    if (code == QLatin1String("JHSG"))
        return t + rgb(d, "UNKNOWN_TEXT") + rgb(d, "PROVISIONALLYPOSITIVE_TEXT") + QLatin1Char('}');
    return t + QStringLiteral("\\red255\\green0\\blue0;}");
}

// Empty strings are the blank lines between paragraphs. The provisionally positive note shares
// colour 1 with the positive one, because the table for the lists has no separate colour for that
// status.
QStringList InterpretationFooter()
{
    return {
        QStringLiteral("{\\b Interpretation \\b0}"),
        QString(),
        QStringLiteral("The notes below serve only as guidance to interpretation of the above results. Please consult "
                       "your veterinary surgeon for specific advice."),
        QString(),
        QStringLiteral("{\\cf1 Cows that are confirmed POSITIVE should be considered 'infected' and HIGHLY INFECTIOUS; "
                       "these cows must not enter the main calving yards/pens and should be considered for culling* "
                       "before their next calving. Milk production is already likely to be reduced or can be expected "
                       "to reduce in the future. \\cf0}"),
        QString(),
        QStringLiteral("{\\cf1 Cows that are classified as PROVISIONALLY POSITIVE should be managed conservatively and "
                       "at this stage considered 'infected' and potentially HIGHLY INFECTIOUS; these cows should not "
                       "enter the main calving yard. Milk production is already likely to be reduced or can be "
                       "expected to reduce in the future. \\cf0}"),
        QString(),
        QStringLiteral("{\\cf2 Cows that are classified as UNCERTAIN should be considered as MODERATELY INFECTIOUS; "
                       "these cows are allowed to calve but calving pens must be cleaned after calving and calves "
                       "born to 'uncertain' cows must be removed immediately after birth. Colostrum from these cows "
                       "must not be used to feed replacement youngstock. \\cf0}"),
        QString(),
        QStringLiteral("{\\cf3 Cows CURRENTLY UNINFECTED should not be regarded as 'not infected' but there are no "
                       "restrictions on use of milk, the cow should be allowed to calve normally and colostrum can be "
                       "used to feed replacement animals. \\cf0}"),
        QString(),
        QStringLiteral("* Care should be taken if culling on the basis of ELISA results alone. Further tests such a "
                       "faecal PCR should be used to confirm infection."),
    };
}

QStringList HerdSummaryBlock(const QString& code, const std::vector<QString>& values)
{
    // Reading past the end gives an empty string, so a short list of values prints labels with
    // nothing beside them.
    const auto v = [&values](size_t i) { return i < values.size() ? values[i] : QString(); };
    // The bar separates the label cell from the value cell. A bulk value of "12" gives "{\ql Bulk
    // Value:  \par}|{\ql 12 \par}".
    const auto item = [](const QString& label, const QString& value) {
        return QStringLiteral("{\\ql ") + label + QStringLiteral(":  \\par}|{\\ql ") + value + QStringLiteral(" \\par}");
    };
    // With other codes gone here, the else branch below can only mean "JHSG".
    if (code != QLatin1String("JHSF") && code != QLatin1String("JHSG")) return {};
    QStringList b{item(QStringLiteral("Bulk Value"), v(1)), item(QStringLiteral("Bulk Result"), v(2)),
                  item(QStringLiteral("Test Date"), v(3)), QStringLiteral("\\SPLIT")};
    if (code == QLatin1String("JHSF")) {
        // Here the figure is coloured and the label stays plain. The colour is filled in before
        // the value is joined on, so a percent sign in the value can't be taken for a placeholder.
        const auto pct = [&](const char* status, int colour, size_t i) {
            return QStringLiteral("{\\ql Percentage of Tests ") + QString::fromLatin1(status) +
                   QStringLiteral(":  \\par}|{\\qr \\cf%1 ").arg(colour) + v(i) + QStringLiteral(" \\cf0 \\par}");
        };
        b << pct("Positive", 1, 5) << pct("Uncertain", 2, 6) << pct("Negative", 3, 7)
          << QStringLiteral("\\SIZES 1500|7650|1000|8750|4000|11100|500|13650");
    } else {
        // On the chart the status word carries the colour and the figure stays plain.
        const auto pct = [&](const char* status, int colour, size_t i) {
            return QStringLiteral("{\\qr Percentage of Herd {\\b0 {\\cf%1 ").arg(colour) + QString::fromLatin1(status) +
                   QStringLiteral(" \\cf0} \\b0}:  \\par}|{\\qr ") + v(i) + QStringLiteral(" \\par}");
        };
        // Value positions and colour numbers run in different orders: provisionally positive is
        // value 6 but colour 5, while uncertain is value 7 but colour 2. Each call has to keep its
        // own pair.
        b << pct("Positive", 1, 5) << pct("Provisionally Positive", 5, 6) << pct("Uncertain", 2, 7)
          << pct("Negative", 3, 8) << pct("Unknown", 4, 9)
          << QStringLiteral("\\SIZES 1500|7500|1000|8600|3400|10700|500|14050");
    }
    return b;
}

} // namespace johnesprint
