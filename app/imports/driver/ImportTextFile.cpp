/*
 * Reads a text file whole, works out its encoding once and cuts it into lines, given either as
 * strings or as spans into the bytes. Both readers pass through the same byte reading and the same
 * cutter, so their line numbers agree. While a KeptLines lives, each reader keeps the result for
 * the last path it read. That store and its counter are plain globals without a lock, so calls
 * that use them must not run on two threads at once.
 */
#include "app/imports/driver/ImportTextFile.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace ImportText {

namespace {

int g_keptDepth = 0;
// Two separate halves, one for each reader: a file asked for through both is read twice. Each half
// holds one path, and a read of another path replaces it.
struct Kept {
    // Tells an empty file already read from nothing read yet, which the empty list alone could
    // not.
    bool read = false;
    QString path;
    QStringList lines;
    std::shared_ptr<const TextLines> text;   // of textPath
    QString textPath;
};
Kept g_kept;

QStringList ReadFileLines(const QString& strPath);
std::shared_ptr<const TextLines> ReadFileText(const QString& strPath);

} // namespace

KeptLines::KeptLines()
{
    // Only the outermost KeptLines clears the store, here and in the destructor, so a nested one
    // neither loses nor drops what the outer one keeps.
    if (g_keptDepth++ == 0) g_kept = Kept();
}

KeptLines::~KeptLines()
{
    if (--g_keptDepth == 0) g_kept = Kept();
}

bool LinesKept() { return g_keptDepth > 0; }

namespace {
std::atomic<int> g_readBeside{-1};
} // namespace

bool ReadBeside()
{
    const int mode = g_readBeside.load(std::memory_order_relaxed);
    if (mode >= 0) return mode > 0;
    // hardware_concurrency may give 0 when the count is unknown, which then means the calling
    // thread.
    return std::thread::hardware_concurrency() > 2;
}

void SetReadBeside(int mode) { g_readBeside.store(mode < 0 ? -1 : mode > 0 ? 1 : 0, std::memory_order_relaxed); }


QStringList ReadLines(const QString& strPath)
{
    if (g_keptDepth == 0) return ReadFileLines(strPath);
    if (g_kept.read && g_kept.path == strPath) return g_kept.lines;
    // Read into a local first: if the file cannot be opened, the error leaves the kept entry as it
    // was.
    QStringList lines = ReadFileLines(strPath);
    g_kept.read = true;
    g_kept.path = strPath;
    g_kept.lines = lines;
    return lines;
}

std::shared_ptr<const TextLines> ReadTextLines(const QString& strPath)
{
    if (g_keptDepth == 0) return ReadFileText(strPath);
    if (g_kept.text && g_kept.textPath == strPath) return g_kept.text;
    // Shared ownership lets a caller go on using the text after the store has been cleared or
    // refilled.
    std::shared_ptr<const TextLines> text = ReadFileText(strPath);
    g_kept.text = text;
    g_kept.textPath = strPath;
    return text;
}

namespace {

QByteArray ReadFileBytes(const QString& strPath)
{
    QFile file(os::nativePath(strPath));
    if (strPath.isEmpty() || !file.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("CImportFile"));
    const QByteArray bytes = vb::OutsideTextBytes(file.readAll());
    file.close();
    return bytes;
}

// Hands each line's place in the bytes to take(from, size): a line ends at
// CR LF, a CR or an LF, and the one ending of the last line is no further
// empty line.
template <class Take> void CutLines(QByteArrayView bytes, Take&& take)
{
    const char* p = bytes.constData();
    qsizetype end = bytes.size();
    // Takes off one line ending only: "a", CR LF, CR LF is cut to three bytes and gives the lines
    // "a" and "".
    if (end >= 2 && p[end - 2] == '\r' && p[end - 1] == '\n')
        end -= 2;
    else if (end >= 1 && (p[end - 1] == '\n' || p[end - 1] == '\r'))
        end -= 1;
    if (end == 0) return;
    // The next LF and the next CR at or after a place, each searched for
    // again only once passed (so the file is searched through once for each).
    struct Next {
        char c;
        const char* at = nullptr;
        // Remembers a failed search, so a file without any CR is not scanned to its end again for
        // each line.
        bool none = false;
    } lf{'\n'}, cr{'\r'};
    const auto next = [p, end](Next& n, qsizetype from) -> const char* {
        if (n.none) return nullptr;
        if (!n.at || n.at < p + from) {
            n.at = static_cast<const char*>(std::memchr(p + from, n.c, static_cast<std::size_t>(end - from)));
            if (!n.at) n.none = true;
        }
        return n.at;
    };
    // Counts line feeds only, so a file with CR endings reserves room for one line and the list
    // grows as needed.
    qsizetype lineCount = 1;
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(p + end - q))));
         ++q)
        ++lineCount;
    take(qsizetype(-1), lineCount);   // first a room for the lines: one more than the line feeds
    qsizetype from = 0;
    while (from < end) {
        const char* atLf = next(lf, from);
        const char* atCr = next(cr, from);
        const char* stop = !atCr ? atLf : !atLf ? atCr : std::min(atLf, atCr);
        if (!stop) break;
        qsizetype i = stop - p;
        take(from, i - from);
        if (*stop == '\r' && i + 1 < end && p[i + 1] == '\n') ++i;
        from = i + 1;
    }
    // The rest after the last ending; it is empty when an ending stood right at the end of the
    // range.
    take(from, end - from);
}

QStringList ReadFileLines(const QString& strPath)
{
    const QByteArray bytes = ReadFileBytes(strPath);
    const vb::OutsideTextForm form = vb::OutsideTextFormOf(bytes);
    const QByteArrayView text = QByteArrayView(bytes).sliced(form.markSize);
    QStringList lines;
    CutLines(text, [&](qsizetype from, qsizetype size) {
        if (from < 0) lines.reserve(size);
        else lines.append(vb::FromOutsideText(text.sliced(from, size), form));
    });
    return lines;
}

std::shared_ptr<const TextLines> ReadFileText(const QString& strPath)
{
    auto out = std::make_shared<TextLines>();
    out->bytes = ReadFileBytes(strPath);
    const vb::OutsideTextForm form = vb::OutsideTextFormOf(out->bytes);
    out->utf8 = form.utf8;
    const QByteArrayView text = QByteArrayView(out->bytes).sliced(form.markSize);
    CutLines(text, [&](qsizetype from, qsizetype size) {
        // CutLines counts from after the byte-order mark, while TextLines::line counts from the
        // start of bytes, so the mark's size is added back.
        if (from < 0) out->spans.reserve(static_cast<std::size_t>(size));
        else out->spans.push_back({from + form.markSize, size});
    });
    return out;
}

} // namespace

QString LikeLiteral(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        // Brackets make a pattern character literal: 5*' becomes 5[*]'' once SqlEscape has doubled
        // the apostrophe.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return ulvshared::SqlEscape(out);
}

} // namespace ImportText
