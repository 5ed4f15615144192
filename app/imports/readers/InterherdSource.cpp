#include "app/imports/readers/InterherdSource.h"

#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <limits>

#include <sys/resource.h>

namespace interherd {

namespace {

std::function<std::unique_ptr<Source>(const QString&)>& factory()
{
    static std::function<std::unique_ptr<Source>(const QString&)> f;
    return f;
}

// The reader program and its time limit as tests set them (empty: the
// reader beside the program, its limit from the file's size).
struct ReaderSetting {
    QString program;
    int timeLimitMs = 0;
};

ReaderSetting& readerSetting()
{
    static ReaderSetting s;
    return s;
}

const QString kReaderName = QStringLiteral("XavoraHerdRead");

// What the reader may write at most: far more than any herd's tables.
constexpr qint64 kMaxReaderOutput = qint64(1) << 30;

[[noreturn]] void raiseFormat(const QString& path)
{
    throw vb::Error(3343, QStringLiteral("DAO.Workspace"),
                    QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

// The time the reader is given for a file: 15 seconds, and a second more for
// each MiB of the file.
int timeLimitFor(const QString& path)
{
    if (readerSetting().timeLimitMs > 0) return readerSetting().timeLimitMs;
    const qint64 mib = QFileInfo(path).size() >> 20;
    return static_cast<int>(std::min<qint64>(15000 + 1000 * mib, 3600 * 1000));
}

// The longest line the reader writes: a row of the most columns a table can
// have, each value of the most the library gives escaped throughout.
constexpr qsizetype kMaxReaderLine = qsizetype(16) << 20;

// Runs the reader and hands each line of its output (see
// herdread/HerdReadMain.cpp), without its line feed, to take as it comes;
// raises 3343 when the reader fails to finish its output in any way: a
// refusal, a crash, its time run out, a line cut short, too much written.
// While it runs, events but the user's input go on being handled.
void runReader(const QString& path, const QStringList& tables, const std::function<void(QByteArrayView)>& take)
{
    QString program = readerSetting().program;
    if (program.isEmpty()) program = QDir(QCoreApplication::applicationDirPath()).filePath(kReaderName);
    if (!QFileInfo(program).isExecutable())
        throw vb::Error(53, QStringLiteral("DAO.Workspace"), QStringLiteral("File not found: '%1'.").arg(program));
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments(QStringList{QDir::toNativeSeparators(path)} + tables);
    reader.setStandardInputFile(QProcess::nullDevice());
    // The library's warnings stay on the program's own error output.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A reader that crashes leaves no core file behind.
    reader.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    const QDeadlineTimer deadline(timeLimitFor(path));
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1))))
        throw vb::Error(53, QStringLiteral("DAO.Workspace"), QStringLiteral("File not found: '%1'.").arg(program));
    // The reader is ended however this ends: its time out, its output
    // refused or a fault in taking it in.
    struct Ender {
        QProcess& p;
        ~Ender()
        {
            if (p.state() == QProcess::NotRunning) return;
            p.kill();
            p.waitForFinished(-1);
        }
    } ender{reader};
    qint64 written = 0;
    QByteArray pending;   // the part of a line read so far
    auto takeLines = [&] {
        const QByteArray chunk = reader.readAllStandardOutput();
        if (chunk.isEmpty()) return;
        written += chunk.size();
        if (written > kMaxReaderOutput) raiseFormat(path);
        qsizetype at = 0;
        if (!pending.isEmpty()) {
            const qsizetype end = chunk.indexOf('\n');
            if (end < 0) {
                pending += chunk;
                if (pending.size() > kMaxReaderLine) raiseFormat(path);
                return;
            }
            pending += QByteArrayView(chunk.constData(), end);
            take(pending);
            pending.clear();
            at = end + 1;
        }
        for (qsizetype end; (end = chunk.indexOf('\n', at)) >= 0; at = end + 1)
            take(QByteArrayView(chunk.constData() + at, end - at));
        pending = chunk.sliced(at);
        if (pending.size() > kMaxReaderLine) raiseFormat(path);
    };
    constexpr int kEventsEveryMs = 50;
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) raiseFormat(path);
        const int wait = static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, kEventsEveryMs));
        reader.waitForReadyRead(wait);
        takeLines();
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    takeLines();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !pending.isEmpty())
        raiseFormat(path);
}

// A name or value of the reader's output with its escapes undone; false for
// a backslash that starts no escape.
bool unescape(QByteArrayView field, QByteArray& text)
{
    text.clear();
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == field.size()) return false;
        switch (field[i]) {
        case '\\': text += '\\'; break;
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case '0': text += '\0'; break;   // a NUL the file's text holds
        default: return false;
        }
    }
    return true;
}

bool kindOf(QByteArrayView letter, ColumnKind& kind)
{
    static const std::pair<char, ColumnKind> kinds[] = {
        {'T', ColumnKind::Text}, {'M', ColumnKind::Memo},     {'L', ColumnKind::Long},   {'D', ColumnKind::Double},
        {'C', ColumnKind::Currency}, {'A', ColumnKind::Date}, {'B', ColumnKind::Boolean}};
    if (letter.size() != 1) return false;
    for (const auto& [l, k] : kinds)
        if (letter[0] == l) {
            kind = k;
            return true;
        }
    return false;
}

// A text the reader wrote as the value of its column; false for a number
// past the range of its kind.
bool valueOf(ColumnKind kind, const QString& text, vb::Variant& value)
{
    // The library writes nothing for a value the row does not have.
    if (text.isEmpty() && kind != ColumnKind::Text && kind != ColumnKind::Memo) {
        value = vb::Variant::Null();
        return true;
    }
    switch (kind) {
    case ColumnKind::Boolean: value = vb::Variant(text.trimmed().toInt() != 0); return true;
    case ColumnKind::Long: {
        const qlonglong n = text.trimmed().toLongLong();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
        value = vb::Variant(static_cast<std::int32_t>(n));
        return true;
    }
    case ColumnKind::Double: value = vb::Variant(text.trimmed().toDouble()); return true;
    case ColumnKind::Currency:
        try {
            value = vb::Variant(vb::CCur(vb::Variant(text.trimmed().toDouble())));
        } catch (const vb::Error&) {
            return false;   // past the range of a currency value
        }
        return true;
    case ColumnKind::Date: {
        // The file's dates are wall-clock values: one in the hour the
        // clocks skip here is kept as written.
        vb::Date d;
        value = vb::FromQDateTimeText(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"), d) ? vb::Variant(d)
                                                                                               : vb::Variant::Null();
        return true;
    }
    default: value = vb::Variant(text); return true;
    }
}

// The tables of the outside file as the reader program writes them, each
// row handed on as its line comes.
class MdbSource : public Source {
public:
    explicit MdbSource(const QString& path) : m_path(path) {}

    void ReadTables(TableSink& sink) override
    {
        bool whole = false, inTable = false, anyTable = false;
        std::vector<Column> columns;
        bool columnsGiven = false;
        std::vector<vb::Variant> row;
        QByteArray text;
        QList<QByteArrayView> fields;
        int lineNo = 0;
        auto bad = [this] { raiseFormat(m_path); };
        auto beginRows = [&] {
            if (columnsGiven) return;
            columnsGiven = true;
            sink.BeginTable(m_table, columns);
        };
        runReader(m_path, ImportTables(), [&](QByteArrayView line) {
            if (whole) bad();   // more after the end
            if (lineNo++ == 0) {
                if (line != QByteArrayView("XAVORA HERD TABLES 1")) bad();
                return;
            }
            fields.clear();
            qsizetype from = 0;
            for (qsizetype tab; (tab = line.indexOf('\t', from)) >= 0; from = tab + 1) fields << line.sliced(from, tab - from);
            fields << line.sliced(from);
            const QByteArrayView tag = fields.front();
            if (tag == "N" && fields.size() == 2 && !inTable && !anyTable) {
                if (!unescape(fields[1], text)) bad();
            } else if (tag == "T" && fields.size() == 2 && !inTable) {
                if (!unescape(fields[1], text)) bad();
                m_table = QString::fromUtf8(text);
                columns.clear();
                columnsGiven = false;
                inTable = anyTable = true;
            } else if (tag == "C" && fields.size() == 3 && inTable && !columnsGiven) {
                Column c;
                if (!kindOf(fields[1], c.kind) || !unescape(fields[2], text)) bad();
                c.name = QString::fromUtf8(text);
                columns.push_back(std::move(c));
            } else if (tag == "R" && inTable && std::size_t(fields.size()) == columns.size() + 1) {
                beginRows();
                row.resize(columns.size());
                for (std::size_t c = 0; c < row.size(); ++c)
                    if (!unescape(fields[qsizetype(c) + 1], text) || !valueOf(columns[c].kind, QString::fromUtf8(text), row[c]))
                        bad();
                sink.AddRow(row);
            } else if (tag == "E" && fields.size() == 1 && inTable) {
                beginRows();
                inTable = false;
            } else if (tag == "Z" && fields.size() == 1 && !inTable) {
                whole = true;
            } else {
                bad();
            }
        });
        if (!whole) bad();
    }

private:
    QString m_path;
    QString m_table;
};

jet::JetType jetType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Memo: return jet::JetType::Memo;
    case ColumnKind::Long: return jet::JetType::Long;
    case ColumnKind::Double: return jet::JetType::Double;
    case ColumnKind::Currency: return jet::JetType::Currency;
    case ColumnKind::Date: return jet::JetType::Date;
    case ColumnKind::Boolean: return jet::JetType::Boolean;
    default: return jet::JetType::Text;
    }
}

// Whether the data set holds a column of this name as the file spells it:
// its engine's rule for names.
bool heldName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name.front() == QLatin1Char(' ')) return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('`') ||
            c == QLatin1Char('[') || c == QLatin1Char(']'))
            return false;
    return true;
}

// The most characters a text column of the copy holds.
constexpr qsizetype kTextSize = 255;

// Writes each table handed over into the copy under the import's own name
// for it, each row as it comes.
class CopyWriter : public TableSink {
public:
    explicit CopyWriter(jet::Database& db) : m_db(db) {}

    void BeginTable(const QString& name, const std::vector<Column>& columns) override
    {
        EndTable();
        QString wanted;
        for (const QString& w : ImportTables())
            if (w.compare(name, Qt::CaseInsensitive) == 0) wanted = w;
        // A table the import does not read, or one handed over again.
        if (wanted.isEmpty() || m_written.contains(wanted)) return;
        m_written << wanted;
        m_table = wanted;
        // The table is as the import reads it, or nothing of it is taken in.
        if (columns.empty()) throw NotHerdData(QStringLiteral("The table %1 has no columns.").arg(name));
        QStringList names;
        m_textColumns.clear();
        m_columnNames.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QString& n = columns[i].name;
            if (!heldName(n)) throw NotHerdData(QStringLiteral("A column name of the table %1 cannot be held.").arg(name));
            if (names.contains(n, Qt::CaseInsensitive))
                throw NotHerdData(QStringLiteral("The table %1 has two columns named %2.").arg(name, n));
            names << n;
            m_columnNames << n;
            if (jetType(columns[i].kind) == jet::JetType::Text) m_textColumns.push_back(i);
        }
        for (const QString& needed : ImportColumns(wanted))
            if (!names.contains(needed, Qt::CaseInsensitive))
                throw NotHerdData(QStringLiteral("The table %1 has no column %2.").arg(name, needed));
        // The file's column names go in as names, never as statement text.
        jet::TableDef def;
        def.name = wanted;
        for (const auto& c : columns) {
            jet::ColumnDef col;
            col.name = c.name;
            col.type = jetType(c.kind);
            if (col.type == jet::JetType::Text) col.size = 255;
            def.columns.push_back(std::move(col));
        }
        m_db.CreateTable(def);
        m_rs = m_db.OpenRecordset(wanted, jet::dbOpenTable);
    }

    void AddRow(const std::vector<vb::Variant>& given) override
    {
        if (!m_rs) return;
        const std::vector<vb::Variant> row = cutAtNul(given);
        for (const std::size_t c : m_textColumns) {
            if (c >= row.size() || row[c].IsNull()) continue;
            const qsizetype size = row[c].IsString() ? row[c].StringRef().size() : row[c].ToString().size();
            if (size > kTextSize)
                throw NotHerdData(QStringLiteral("A text of the table %1 is longer than its column holds.").arg(m_table));
        }
        m_rs->AddNew();
        const long n = m_rs->Fields().Count();
        for (long c = 0; c < n && std::size_t(c) < row.size(); ++c)
            if (!row[std::size_t(c)].IsNull()) m_rs->Fields(c) = row[std::size_t(c)];
        m_rs->Update();
    }

    void EndTable()
    {
        if (m_rs) m_rs->Close();
        m_rs.reset();
    }

    // The copy is given up: the open table is let go unclosed.
    void Abandon() { m_rs.reset(); }

    const QStringList& CutTexts() const { return m_cut; }

private:
    // The row with each text that holds a NUL character (which no text of
    // the data set keeps) cut at it, and each cut told in m_cut.
    std::vector<vb::Variant> cutAtNul(const std::vector<vb::Variant>& given)
    {
        std::vector<vb::Variant> row = given;
        for (std::size_t c = 0; c < row.size() && c < std::size_t(m_columnNames.size()); ++c) {
            if (!row[c].IsString()) continue;
            const QString& v = row[c].StringRef();
            const qsizetype nul = v.indexOf(QChar(0));
            if (nul < 0) continue;
            row[c] = vb::Variant(v.left(nul));
            m_cut << QStringLiteral("%1: \"%2\"").arg(describe(m_columnNames[qsizetype(c)], given), v.left(nul));
        }
        return row;
    }

    // The text of a column of the row being written, in the user's words:
    // "the name of animal UK123456100011", "the Description of the EventDefs
    // row 5".
    QString describe(const QString& column, const std::vector<vb::Variant>& row) const
    {
        // A value that is cut itself is named as far as its NUL.
        const auto valueOf = [&](const QString& name) {
            for (qsizetype k = 0; k < m_columnNames.size() && std::size_t(k) < row.size(); ++k)
                if (m_columnNames[k].compare(name, Qt::CaseInsensitive) == 0 && !row[std::size_t(k)].IsNull()) {
                    const QString s = row[std::size_t(k)].ToString();
                    const qsizetype nul = s.indexOf(QChar(0));
                    return (nul < 0 ? s : s.left(nul)).trimmed();
                }
            return QString();
        };
        if (m_table == QLatin1String("Animals")) {
            static const QHash<QString, QString> words{
                {QStringLiteral("ATAG"), QStringLiteral("ear tag")},    {QStringLiteral("NUMBER"), QStringLiteral("line number")},
                {QStringLiteral("REF"), QStringLiteral("name")},        {QStringLiteral("NAME"), QStringLiteral("name")},
                {QStringLiteral("AHBN"), QStringLiteral("herd book number")},
                {QStringLiteral("AEID"), QStringLiteral("electronic ID")}, {QStringLiteral("REMARKS"), QStringLiteral("remarks")},
                {QStringLiteral("SIREREF"), QStringLiteral("sire's ear tag")},
                {QStringLiteral("FOSTERREF"), QStringLiteral("foster dam's ear tag")}};
            const QString tag = valueOf(QStringLiteral("ATag"));
            return QStringLiteral("The %1 of animal %2")
                .arg(words.value(column.toUpper(), column),
                     tag.isEmpty() ? QStringLiteral("with ID ") + valueOf(QStringLiteral("ID")) : tag);
        }
        return QStringLiteral("The %1 of the %2 row %3").arg(column, m_table, valueOf(m_columnNames.value(0)));
    }


    jet::Database& m_db;
    jet::RecordsetPtr m_rs;
    QStringList m_written;
    QString m_table;                        // the table being written
    std::vector<std::size_t> m_textColumns; // its text columns, whose values are held to their size
    QStringList m_columnNames;              // its columns, as the file names them
    QStringList m_cut;                      // the texts cut at a NUL, each told
};

} // namespace

void TableSource::ReadTables(TableSink& sink)
{
    for (const QString& wanted : ImportTables())
        for (const Table& t : m_tables)
            if (t.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                sink.BeginTable(t.name, t.columns);
                for (const auto& row : t.rows) sink.AddRow(row);
                break;
            }
}

std::unique_ptr<Source> OpenMdbSource(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw vb::Error(3044, QStringLiteral("DAO.Workspace"),
                        QStringLiteral("'%1' isn't a valid path.").arg(path));
    return std::make_unique<MdbSource>(path);
}

NotHerdData::NotHerdData(const QString& reason)
    : vb::Error(3343, QStringLiteral("DAO.Workspace"), QStringLiteral("Unrecognized database format.")),
      m_reason(reason)
{
}

QStringList ImportColumns(const QString& table)
{
    static const QHash<QString, QStringList> columns = [] {
        QHash<QString, QStringList> out;
        const auto add = [&out](const char* table, const char* names) {
            out.insert(QString::fromLatin1(table).toUpper(), QString::fromLatin1(names).split(QLatin1Char(' ')));
        };
        add("Herds", "ID Ref Owner Contact Postal PHONE TagPref");
        add("OrigDest", "id Owner Ref Code");
        add("Groups", "id Group Herd");
        add("Animals", "ID Herd ATag Number Ref Name AHbn AeID Birth FirstReg Exit ExitP Sex Parity Castr Discontinued "
                       "Group Remarks PIN SireSys SireRef Foster FosterRef Purch PVal Orig sval Dest");
        add("Sires", "id LongName Name Ref AINumber HerdBook PIN");
        add("Breeds", "ID Name Gestation NotifyCode NMRn");
        add("BreedsAnim", "ID Breed Breed% Sire");
        add("BreedsSire", "ID Breed Breed% Sire");
        add("EventDefs", "id Code Description");
        add("Events", "Event Animal DateA Class Sire Record Result cflags EmDo");
        add("EvResNames", "EventDef Sequence Name");
        add("EvCatNames", "EventDef Sequence Name");
        add("Yields", "Animal Date YldAM YldPM Yield Fat Protein Lactose sCC");
        add("Parities", "Animal Number DateP1");
        return out;
    }();
    return columns.value(table.toUpper());
}

const QStringList& ImportTables()
{
    static const QStringList tables{
        QStringLiteral("Herds"),      QStringLiteral("OrigDest"),   QStringLiteral("Groups"),
        QStringLiteral("Animals"),    QStringLiteral("Sires"),      QStringLiteral("Breeds"),
        QStringLiteral("BreedsAnim"), QStringLiteral("BreedsSire"), QStringLiteral("EventDefs"),
        QStringLiteral("Events"),     QStringLiteral("EvResNames"), QStringLiteral("EvCatNames"),
        QStringLiteral("Yields"),     QStringLiteral("Parities")};
    return tables;
}

Copy::Copy(Source& source) : m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        throw vb::Error(3051, QStringLiteral("DAO.Workspace"),
                        QStringLiteral("The Microsoft Jet database engine cannot open the file '%1'. "
                                       "It is already opened exclusively by another user, or you need "
                                       "permission to view its data.").arg(m_dir->path()));
    m_db = jet::Database::Create(m_dir->filePath(QStringLiteral("herd.vdf")), QString());
    m_db->SetSyncEachCommit(false);
    CopyWriter writer(*m_db);
    m_db->BeginTrans();
    try {
        source.ReadTables(writer);
        writer.EndTable();
        m_db->CommitTrans();
        m_cutTexts = writer.CutTexts();
    } catch (...) {
        writer.Abandon();
        m_db->Rollback();
        m_db->Close();
        throw;
    }
}

Copy::~Copy()
{
    if (m_db) m_db->Close();
}

std::unique_ptr<Copy> OpenDatabase(const QString& path)
{
    std::unique_ptr<Source> source = factory() ? factory()(path) : OpenMdbSource(path);
    return std::make_unique<Copy>(*source);
}

void SetReaderProgram(const QString& program, int timeLimitMs)
{
    readerSetting() = ReaderSetting{program, timeLimitMs};
}

void SetSourceFactory(std::function<std::unique_ptr<Source>(const QString& path)> f)
{
    factory() = std::move(f);
}

} // namespace interherd
