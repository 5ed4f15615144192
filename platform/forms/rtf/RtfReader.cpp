// Reading RTF into a QTextDocument.
#include "platform/forms/rtf/Rtf.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <map>
#include <vector>

namespace forms {

namespace {

// Windows-1252 bytes 0x80-0x9F; the unassigned ones keep their own value.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar fromCp1252(int byte)
{
    // Outside this range the byte equals its Unicode value: 0xE9 is U+00E9.
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

// Where the characters of a group go: into the document, into a font name, to the colour table
// (where only semicolons matter), or nowhere.
enum class Dest { Text, FontTable, ColorTable, Skip };

// Character formatting as the control words set it. The initial values are also what \plain goes
// back to; 24 half-points are 12 points.
struct CharState {
    bool bold = false, italic = false, underline = false;
    int font = -1;   // -1: the default font
    int halfPoints = 24;
    int colour = 0;  // 0: automatic
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0; // twips
};

// All that a closing brace undoes. An opening brace pushes a copy, so in "{\b a{\i b}c}" the c is
// bold but no longer italic.
struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
};

// Matches the whole word, case included. A match makes controlWord skip the group it stands in, up
// to its closing brace.
bool isDestinationToSkip(const QString& word)
{
    static const QSet<QString> words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"),
        QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("footerf"),
        QStringLiteral("footnote"), QStringLiteral("annotation"), QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("fldinst"),
        QStringLiteral("filetbl"), QStringLiteral("revtbl"), QStringLiteral("nonshppict"), QStringLiteral("shp"),
        QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"), QStringLiteral("author"), QStringLiteral("operator"),
        QStringLiteral("title"), QStringLiteral("subject"), QStringLiteral("keywords"), QStringLiteral("comment"),
        QStringLiteral("doccomm"), QStringLiteral("private"), QStringLiteral("template"), QStringLiteral("pn"),
        QStringLiteral("pntext"), QStringLiteral("pntxta"), QStringLiteral("pntxtb")};
    return words.contains(word);
}

// Reads the source in one pass, with m_pos at the next unread character. Text gathers in m_pending
// while its format stays the same and goes into the document as one run. The font and colour
// tables belong to the reader and not to a group, so they outlast the groups that define them.
// Source and cursor are held by reference and must outlive the reader.
class Reader {
public:
    Reader(const QString& src, QTextCursor& cursor) : m_src(src), m_cursor(cursor) {}

    void run()
    {
        // A base group that endGroup never removes, so top() is valid even when the text has stray
        // closing braces or none at all.
        m_groups.push_back(Group());
        const int n = int(m_src.size());
        while (m_pos < n) {
            const QChar ch = m_src[m_pos];
            if (ch == QLatin1Char('{')) {
                ++m_pos;
                m_skipChars = 0;
                m_groups.push_back(m_groups.back());
            } else if (ch == QLatin1Char('}')) {
                ++m_pos;
                m_skipChars = 0;
                endGroup();
            } else if (ch == QLatin1Char('\\')) {
                ++m_pos;
                controlSequence();
            } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                // Line ends in the source are only layout. They bypass character(), so they do not
                // use up a replacement character either.
                ++m_pos;
            } else {
                ++m_pos;
                character(ch);
            }
        }
        // The last paragraph may have no \par to close it, so its remaining text and its paragraph
        // format are applied here.
        flush();
        m_cursor.setBlockFormat(blockFormat());
    }

private:
    Group& top() { return m_groups.back(); }

    void endGroup()
    {
        if (m_groups.size() <= 1)
            return; // a stray closing brace: nothing to close
        // Read before the pop, which brings back the outer group's destination. A font name not
        // closed by a semicolon is stored at this point, while its table is still open.
        const Dest leaving = top().dest;
        if (leaving == Dest::FontTable && !m_fontName.trimmed().isEmpty())
            storeFont();
        m_groups.pop_back();
        // The format may change back at the end of a group.
        if (leaving == Dest::Text)
            flushIfFormatChanged();
    }

    // Entered with m_pos just after the backslash. What follows is either one symbol or a word of
    // letters, an optional signed number and an optional space.
    void controlSequence()
    {
        const int n = int(m_src.size());
        if (m_pos >= n)
            return; // a lone backslash at the end
        const QChar ch = m_src[m_pos];
        if (!isAsciiLetter(ch)) {
            ++m_pos;
            controlSymbol(ch);
            return;
        }
        const int start = m_pos;
        while (m_pos < n && isAsciiLetter(m_src[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QString word = m_src.mid(start, m_pos - start);
        bool hasParam = false;
        long param = 0;
        const int pstart = m_pos;
        if (m_pos < n && (m_src[m_pos] == QLatin1Char('-') || m_src[m_pos].isDigit())) {
            // A minus sign counts only with a digit after it: "\li-720" gives the word li and
            // -720, while in "\b-x" the hyphen stays unread and is shown as text.
            int p = m_pos + (m_src[m_pos] == QLatin1Char('-') ? 1 : 0);
            const int dstart = p;
            while (p < n && m_src[p].isDigit())
                ++p;
            if (p > dstart) {
                // Absurdly long numbers are cut to a size nothing uses.
                bool ok = false;
                // At most ten characters are converted, sign included, but all the digits are
                // consumed, so none of them turns up as text. A number that does not fit counts as
                // 0.
                param = m_src.mid(pstart, std::min(p - pstart, 10)).toLong(&ok);
                if (!ok)
                    param = 0;
                hasParam = true;
                m_pos = p;
            }
        }
        // One space belongs to the control word as its end; a second one is text.
        if (m_pos < n && m_src[m_pos] == QLatin1Char(' '))
            ++m_pos;
        controlWord(word, hasParam, param);
    }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    static bool isAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    void controlSymbol(QChar ch)
    {
        switch (ch.unicode()) {
        case '\'': {
            // Two hex digits; a cut-off or bad escape shows nothing and
            // leaves what follows to be read normally.
            const int n = int(m_src.size());
            int byte = 0, digits = 0;
            while (digits < 2 && m_pos < n) {
                const int v = hexValue(m_src[m_pos]);
                if (v < 0)
                    break;
                byte = byte * 16 + v;
                ++digits;
                ++m_pos;
            }
            if (digits == 2)
                character(fromCp1252(byte));
            return;
        }
        case '{': case '}': case '\\':
            character(ch);
            return;
        case '~':
            character(QChar(0x00A0));
            return;
        case '_':
            character(QChar(0x2011));
            return;
        case '*':
            // Only the current group is marked, but groups opened inside it copy the mark, and the
            // closing brace lifts it.
            top().dest = Dest::Skip;
            return;
        case '\r': case '\n':
            // A backslash before a line end means \par. With CR LF this handles the CR, and run()
            // then drops the line feed, so one paragraph results.
            controlWord(QStringLiteral("par"), false, 0);
            return;
        default:
            return; // \- optional hyphen, \| \: and the rest show nothing
        }
    }

    void controlWord(const QString& w, bool hasParam, long param)
    {
        Group& g = top();
        // Format words in a skipped group must not touch the state, and a table word there must
        // not replace the tables.
        if (g.dest == Dest::Skip)
            return;
        // For the on/off words: "\b" and "\b1" turn bold on, "\b0" turns it off.
        const bool on = !hasParam || param != 0;
        if (w != QLatin1String("u"))
            m_skipChars = 0;

        // Inside the table \f names the entry to fill rather than the font to use, so this branch
        // returns before the formatting words. A name left open by a missing semicolon is stored
        // before the next number takes over.
        if (g.dest == Dest::FontTable) {
            if (w == QLatin1String("f")) {
                if (!m_fontName.trimmed().isEmpty())
                    storeFont();
                m_fontIndex = int(param);
            } else if (isDestinationToSkip(w)) {
                g.dest = Dest::Skip;
            }
            return;
        }
        // The three parts are only collected here; the semicolon handled in character() makes the
        // entry.
        if (g.dest == Dest::ColorTable) {
            if (w == QLatin1String("red"))
                m_red = int(param), m_colourSet = true;
            else if (w == QLatin1String("green"))
                m_green = int(param), m_colourSet = true;
            else if (w == QLatin1String("blue"))
                m_blue = int(param), m_colourSet = true;
            return;
        }

        if (w == QLatin1String("fonttbl")) {
            g.dest = Dest::FontTable;
            m_fontName.clear();
        } else if (w == QLatin1String("colortbl")) {
            g.dest = Dest::ColorTable;
            m_colours.clear();
            m_colourSet = false;
        } else if (isDestinationToSkip(w)) {
            g.dest = Dest::Skip;
        } else if (w == QLatin1String("par")) {
            paragraph();
        } else if (w == QLatin1String("row")) {
            // Tables are flattened: a row becomes a paragraph and a cell ends in a tab.
            paragraph();
        } else if (w == QLatin1String("line")) {
            character(QChar(QChar::LineSeparator));
        } else if (w == QLatin1String("tab") || w == QLatin1String("cell")) {
            character(QLatin1Char('\t'));
        } else if (w == QLatin1String("b")) {
            g.ch.bold = on;
        } else if (w == QLatin1String("i")) {
            g.ch.italic = on;
        } else if (w == QLatin1String("ul")) {
            g.ch.underline = on;
        } else if (w == QLatin1String("ulnone")) {
            g.ch.underline = false;
        } else if (w == QLatin1String("plain")) {
            g.ch = CharState();
        } else if (w == QLatin1String("f")) {
            g.ch.font = int(param);
        } else if (w == QLatin1String("deff")) {
            m_defaultFont = int(param);
        } else if (w == QLatin1String("fs")) {
            // A missing, zero, negative or too large size leaves the current one in force.
            if (hasParam && param > 0 && param < 3277)
                g.ch.halfPoints = int(param);
        } else if (w == QLatin1String("cf")) {
            g.ch.colour = int(param);
        } else if (w == QLatin1String("pard")) {
            g.para = ParaState();
        } else if (w == QLatin1String("ql")) {
            g.para.align = Qt::AlignLeft;
        } else if (w == QLatin1String("qc")) {
            g.para.align = Qt::AlignHCenter;
        } else if (w == QLatin1String("qr")) {
            g.para.align = Qt::AlignRight;
        } else if (w == QLatin1String("qj")) {
            g.para.align = Qt::AlignJustify;
        } else if (w == QLatin1String("li")) {
            g.para.left = int(param);
        } else if (w == QLatin1String("ri")) {
            g.para.right = int(param);
        } else if (w == QLatin1String("fi")) {
            g.para.first = int(param);
        } else if (w == QLatin1String("uc")) {
            if (hasParam && param >= 0 && param < 10)
                g.uc = int(param);
        } else if (w == QLatin1String("u")) {
            if (hasParam) {
                // The number is a signed 16-bit value, so units above 32767 come as negatives:
                // -10179 + 65536 = 55357, or 0xD83D, the first half of a surrogate pair.
                const int code = int(param < 0 ? param + 65536 : param);
                character(QChar(char16_t(code & 0xFFFF)));
                // Set after the character is stored; set before, the count would make character()
                // drop the very character just decoded.
                m_skipChars = g.uc;
            }
        } else if (w == QLatin1String("emdash")) {
            character(QChar(0x2014));
        } else if (w == QLatin1String("endash")) {
            character(QChar(0x2013));
        } else if (w == QLatin1String("bullet")) {
            character(QChar(0x2022));
        } else if (w == QLatin1String("lquote")) {
            character(QChar(0x2018));
        } else if (w == QLatin1String("rquote")) {
            character(QChar(0x2019));
        } else if (w == QLatin1String("ldblquote")) {
            character(QChar(0x201C));
        } else if (w == QLatin1String("rdblquote")) {
            character(QChar(0x201D));
        }
        // Every other control word changes nothing that is kept.
        flushIfFormatChanged();
    }

    void character(QChar ch)
    {
        Group& g = top();
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        switch (g.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (ch == QLatin1Char(';'))
                storeFont();
            else
                m_fontName += ch;
            return;
        case Dest::ColorTable:
            if (ch == QLatin1Char(';')) {
                // An entry without any part gives an invalid colour, meaning automatic, but still
                // takes its place. In "{\colortbl ;\red255\green0\blue0;}" entry 0 is automatic
                // and entry 1 is red. The mask keeps the parts within 0 to 255, outside which
                // QColor would be invalid.
                m_colours.push_back(m_colourSet ? QColor(m_red & 255, m_green & 255, m_blue & 255) : QColor());
                m_red = m_green = m_blue = 0;
                m_colourSet = false;
            }
            return;
        case Dest::Text:
            break;
        }
        // Must come before the append, as m_pending holds text of one format only.
        flushIfFormatChanged();
        m_pending += ch;
    }

    void storeFont()
    {
        QString name = m_fontName.trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        if (!name.isEmpty())
            m_fonts[m_fontIndex] = name;
        // Cleared so that the next \f or the closing brace finds nothing to store twice. An entry
        // that repeats a number replaces the earlier name.
        m_fontName.clear();
    }

    QTextCharFormat charFormat() const
    {
        const CharState& s = m_groups.back().ch;
        QTextCharFormat f;
        // The default is looked up here, not when the group opens, so a \deff or font table read
        // later still counts. A number missing from the table sets no family.
        const int font = s.font >= 0 ? s.font : m_defaultFont;
        const auto it = m_fonts.find(font);
        if (it != m_fonts.end())
            f.setFontFamilies({it->second});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        // Index 0, an index past the table and an automatic entry all leave the foreground unset,
        // so the text keeps the default colour.
        if (s.colour > 0 && s.colour < int(m_colours.size()) && m_colours[size_t(s.colour)].isValid())
            f.setForeground(m_colours[size_t(s.colour)]);
        return f;
    }

    QTextBlockFormat blockFormat() const
    {
        const ParaState& p = m_groups.back().para;
        QTextBlockFormat f;
        f.setAlignment(p.align);
        // At 15 twips to the pixel an indent of 720 becomes 48 pixels.
        f.setLeftMargin(p.left / 15.0);
        f.setRightMargin(p.right / 15.0);
        f.setTextIndent(p.first / 15.0);
        return f;
    }

    void flushIfFormatChanged()
    {
        const QTextCharFormat now = charFormat();
        // The old run has to be written before m_pendingFormat changes, or it would take the new
        // format. On the first text there is nothing to write and only the format is set.
        if (now != m_pendingFormat) {
            flush();
            m_pendingFormat = now;
        }
    }

    void flush()
    {
        if (!m_pending.isEmpty())
            m_cursor.insertText(m_pending, m_pendingFormat);
        m_pending.clear();
    }

    void paragraph()
    {
        flush();
        // An empty paragraph is as tall as the font in effect at its mark,
        // not the one it was opened with ("\fs5\par" makes a thin gap).
        if (m_cursor.block().length() <= 1)
            m_cursor.setBlockCharFormat(charFormat());
        // In RTF the settings in force at \par format the paragraph it ends, so they go on the
        // current block first. The new block starts with the same ones, since they last until
        // \pard or the end of the group.
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.insertBlock(blockFormat(), charFormat());
    }

    const QString& m_src;
    QTextCursor& m_cursor;
    int m_pos = 0;
    std::vector<Group> m_groups;
    std::map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontIndex = 0;
    QString m_fontName;
    std::vector<QColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    int m_skipChars = 0;
    QString m_pending;
    // The format of the text in m_pending, which can lag behind the group's until
    // flushIfFormatChanged compares the two.
    QTextCharFormat m_pendingFormat;
};

// A document with the rtf header, or a group that opens with a control word,
// possibly inside further opening braces (the rich text the program builds for
// its own boxes leaves the header out: "{{\\colortbl ...}\\par ...}").
bool looksLikeRtf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("{\\rtf")))
        return true;
    int i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char('{'))
        ++i;
    // "{{\colortbl" passes with i = 2, a backslash and a letter. "{abc}" fails for want of the
    // backslash and "{\" because nothing follows it; both are inserted as plain text.
    return i > 0 && i + 1 < t.size() && t.at(i) == QLatin1Char('\\') && t.at(i + 1).isLetter() &&
           t.at(i + 1).unicode() < 128;
}

} // namespace

void ReadRtf(const QString& rtf, QTextCursor& cursor)
{
    if (!looksLikeRtf(rtf)) {
        QString plain = rtf;
        // insertText starts a new block at a line feed, so a CR LF is first made into one.
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        cursor.insertText(plain);
        return;
    }
    Reader reader(rtf, cursor);
    reader.run();
}

void ReadRtf(const QString& rtf, QTextDocument& doc)
{
    // Clearing first leaves one empty block, and the new cursor writes from its start.
    doc.clear();
    QTextCursor cursor(&doc);
    ReadRtf(rtf, cursor);
}

QString RtfToPlainText(const QString& rtf)
{
    // Goes through a real document so that skipped groups, escapes and paragraphs come out just as
    // they do in the text box.
    QTextDocument doc;
    ReadRtf(rtf, doc);
    QString text = doc.toPlainText();
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace forms
