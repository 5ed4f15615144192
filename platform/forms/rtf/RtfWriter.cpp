// Writing a QTextDocument as RTF, in the form the system's notes are stored.
#include "platform/forms/rtf/Rtf.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <cmath>
#include <vector>

namespace forms {

namespace {

// Turns a QTextDocument into an RTF string in two passes over its blocks and fragments. The first
// gathers the distinct font families and text colours; the second writes the body, giving each
// run's font and colour as positions in those tables and writing control words only where the
// formatting differs from the run before. The header with its tables is then put in front of the
// body. A document fragment takes the same road once inserted in a temporary document.
const QString kDefaultFontName = QStringLiteral("MS Sans Serif");

// Windows-1252 byte of a character, -1 when the code page has none.
int toCp1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Entry i is the character of byte 0x80 + i: U+2019 stands at 18 and gives 0x92. A 0 marks a
    // byte without a character and never matches, since u is at least 0x80 here.
    static const char16_t high[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (high[i] == u)
            return 0x80 + i;
    return -1;
}

QString familyOf(const QTextCharFormat& f, const QString& fallback)
{
    // The list property is tried first, so it wins over the single family when both are set; only
    // its first name is used.
    const QVariant families = f.property(QTextFormat::FontFamilies);
    if (families.isValid()) {
        const QStringList list = families.toStringList();
        if (!list.isEmpty() && !list.first().isEmpty())
            return list.first();
    }
    const QVariant family = f.property(QTextFormat::FontFamily);
    if (family.isValid() && !family.toString().isEmpty())
        return family.toString();
    return fallback;
}

// The start values are those of a reader before any control word: plain text, colour 0. Font and
// size start at -1, which no run has, so the first run always writes both.
struct RunState {
    bool bold = false, italic = false, underline = false;
    int font = -1, halfPoints = -1, colour = 0;
};

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc)
    {
        m_defaultFamily = doc.defaultFont().family();
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = kDefaultFontName;
        // pointSizeF is -1 for a font sized in pixels, hence the fallback.
        m_defaultSize = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 8.5;
    }

    QString run()
    {
        // Must come before the body is built, because runOf looks its indexes up in these tables.
        collectTables();
        QString body;
        const QTextBlock last = m_doc.lastBlock();
        // Kept across paragraphs: \pard resets paragraph formatting but not character formatting,
        // so a bold run going on in the next block needs no new \b.
        RunState state;
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
            body += paragraphStart(b.blockFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid())
                    continue;
                // The space ends the last control word and is swallowed by the reader, as in
                // "\b\f0\fs17 Text". With no words written, a space would show up as text.
                const QString words = changes(state, runOf(frag.charFormat()));
                if (!words.isEmpty())
                    body += words + QLatin1Char(' ');
                body += escape(frag.text());
            }
            // \par goes between paragraphs only; one after the last block would add an empty
            // paragraph at the end.
            if (b != last)
                body += QLatin1String("\\par\r\n");
        }

        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(m_fonts[i]);
        out += QLatin1Char('}');
        if (!m_colours.empty()) {
            // The lone semicolon is entry 0, the automatic colour, so the first colour gathered is
            // number 1.
            out += QStringLiteral("{\\colortbl ;");
            for (const QColor& c : m_colours)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += QLatin1Char('}');
        }
        out += QStringLiteral("\r\n\\viewkind4\\uc1") + body + QStringLiteral("\r\n}\r\n");
        return out;
    }

private:
    void collectTables()
    {
        m_fonts.clear();
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                const QString family = familyOf(f, m_defaultFamily);
                if (!m_fonts.contains(family))
                    m_fonts << family;
                const QColor c = colourOf(f);
                if (c.isValid() && std::find(m_colours.begin(), m_colours.end(), c) == m_colours.end())
                    m_colours.push_back(c);
            }
        // A document without text still gets one font, so that \deff0 has an entry to point to.
        if (m_fonts.isEmpty())
            m_fonts << m_defaultFamily;
    }

    static QColor colourOf(const QTextCharFormat& f)
    {
        if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
            return {};
        // Rebuilt from 8-bit red, green and blue, dropping alpha and the colour model, so that
        // colours which come out the same in the table also compare equal.
        const QColor c = f.foreground().color().toRgb();
        return QColor(c.red(), c.green(), c.blue());
    }

    RunState runOf(const QTextCharFormat& f) const
    {
        RunState s;
        // DemiBold and heavier count as bold, Medium does not; RTF has only on and off.
        s.bold = f.fontWeight() > QFont::Medium;
        s.italic = f.fontItalic();
        s.underline = f.fontUnderline();
        s.font = int(m_fonts.indexOf(familyOf(f, m_defaultFamily)));
        const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : m_defaultSize;
        // \fs counts half points, so 8.5 points become 17.
        s.halfPoints = int(std::lround(pt * 2));
        const QColor c = colourOf(f);
        if (c.isValid())
            s.colour = int(std::find(m_colours.begin(), m_colours.end(), c) - m_colours.begin()) + 1;
        return s;
    }

    static QString changes(RunState& cur, const RunState& want)
    {
        QString w;
        if (want.bold != cur.bold)
            w += want.bold ? QLatin1String("\\b") : QLatin1String("\\b0");
        if (want.italic != cur.italic)
            w += want.italic ? QLatin1String("\\i") : QLatin1String("\\i0");
        if (want.underline != cur.underline)
            w += want.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
        if (want.colour != cur.colour)
            w += QStringLiteral("\\cf%1").arg(want.colour);
        if (want.font != cur.font)
            w += QStringLiteral("\\f%1").arg(want.font);
        if (want.halfPoints != cur.halfPoints)
            w += QStringLiteral("\\fs%1").arg(want.halfPoints);
        // The caller's state moves on to this run, so the next call compares with what has been
        // written.
        cur = want;
        return w;
    }

    static QString paragraphStart(const QTextBlockFormat& f)
    {
        // Ends in a space, so that text may follow at once.
        QString w = QStringLiteral("\\pard");
        // Left alignment writes nothing, as \pard already resets to it.
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            w += QLatin1String("\\qc");
        else if (a & Qt::AlignRight)
            w += QLatin1String("\\qr");
        else if (a & Qt::AlignJustify)
            w += QLatin1String("\\qj");
        // A twip is 1/1440 inch, so at 96 pixels to the inch a pixel is 15: a margin of 40 becomes
        // \li600. Zero values are left out, being what \pard sets.
        auto twips = [](qreal px) { return int(std::lround(px * 15)); };
        if (twips(f.leftMargin()) != 0)
            w += QStringLiteral("\\li%1").arg(twips(f.leftMargin()));
        if (twips(f.rightMargin()) != 0)
            w += QStringLiteral("\\ri%1").arg(twips(f.rightMargin()));
        if (twips(f.textIndent()) != 0)
            w += QStringLiteral("\\fi%1").arg(twips(f.textIndent()));
        return w + QLatin1Char(' ');
    }

    // Text escaped for RTF; each escape that is a control word ends in a space.
    static QString escape(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        for (int i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            // Each continue goes on with the next character of the loop, so these cases never
            // reach the code page lookup; a no-break space thus becomes \~ and not \'a0.
            switch (u) {
            case '\\': out += QLatin1String("\\\\"); continue;
            case '{': out += QLatin1String("\\{"); continue;
            case '}': out += QLatin1String("\\}"); continue;
            case '\t': out += QLatin1String("\\tab "); continue;
            case QChar::LineSeparator: out += QLatin1String("\\line "); continue;
            case QChar::ParagraphSeparator: out += QLatin1String("\\par "); continue;
            case 0x00A0: out += QLatin1String("\\~"); continue;
            default: break;
            }
            // Control characters other than the tab are dropped.
            if (u < 0x20)
                continue;
            if (u < 0x80) {
                out += QChar(u);
                continue;
            }
            const int b = toCp1252(u);
            if (b >= 0)
                out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(int(static_cast<short>(u)));
        }
        return out;
    }

    // Held by reference, so the document must outlive the writer.
    const QTextDocument& m_doc;
    QString m_defaultFamily;
    double m_defaultSize = 8.5;
    QStringList m_fonts;
    std::vector<QColor> m_colours;
};

} // namespace

QString WriteRtf(const QTextDocument& doc)
{
    return Writer(doc).run();
}

QString WriteRtf(const QTextDocumentFragment& fragment)
{
    // Text in the fragment without a family or size of its own takes the defaults of this new
    // document, not those of the document it came from.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertFragment(fragment);
    return WriteRtf(doc);
}

} // namespace forms
