#include "app/imports/readers/InterherdSource.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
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

// The reader's output as it was written (see herdread/HerdReadMain.cpp);
// raises 3343 when the reader fails to finish it in any way: a refusal, a
// crash, its time run out or too much written.
QByteArray runReader(const QString& path, const QStringList& tables)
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
    QByteArray out;
    auto stop = [&] {
        reader.kill();
        reader.waitForFinished(-1);
        raiseFormat(path);
    };
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) stop();
        const int wait = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
        if (!reader.waitForReadyRead(wait) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        out += reader.readAllStandardOutput();
        if (out.size() > kMaxReaderOutput) stop();
    }
    out += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || out.size() > kMaxReaderOutput)
        raiseFormat(path);
    return out;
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
        const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) {
            value = vb::Variant::Null();
            return true;
        }
        const QDate d = dt.date();
        const QTime t = dt.time();
        value = vb::Variant(vb::Date(vb::DateSerial(d.year(), d.month(), d.day()).serial
                                     + (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0));
        return true;
    }
    default: value = vb::Variant(text); return true;
    }
}

// The tables of the outside file as the reader program wrote them.
class MdbSource : public Source {
public:
    explicit MdbSource(const QString& path) : m_path(path) { read(ImportTables(), true); }

    QStringList TableNames() override { return m_names; }

    Table ReadTable(const QString& name) override
    {
        if (const Table* t = find(name)) return *t;
        // A table the first run was not asked for.
        read(QStringList{name}, false);
        if (const Table* t = find(name)) return *t;
        raiseFormat(m_path);
    }

private:
    const Table* find(const QString& name) const
    {
        for (const Table& t : m_tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }

    // Runs the reader for those tables and takes in its output, the names
    // of the database's tables too when asked.
    void read(const QStringList& tables, bool names)
    {
        const QByteArray out = runReader(m_path, tables);
        std::vector<Table> read;
        QStringList present;
        bool whole = false, inTable = false;
        QByteArray text;
        qsizetype at = 0;
        int lineNo = 0;
        auto bad = [this] { raiseFormat(m_path); };
        while (at < out.size()) {
            const qsizetype end = out.indexOf('\n', at);
            if (end < 0 || whole) bad();   // a line cut short, or more after the end
            const QByteArrayView line(out.constData() + at, end - at);
            at = end + 1;
            if (lineNo++ == 0) {
                if (line != QByteArrayView("XAVORA HERD TABLES 1")) bad();
                continue;
            }
            const QList<QByteArrayView> fields = [&] {
                QList<QByteArrayView> f;
                qsizetype from = 0;
                for (qsizetype tab; (tab = line.indexOf('\t', from)) >= 0; from = tab + 1) f << line.sliced(from, tab - from);
                f << line.sliced(from);
                return f;
            }();
            const QByteArrayView tag = fields.front();
            if (tag == "N" && fields.size() == 2 && !inTable && read.empty()) {
                if (!unescape(fields[1], text)) bad();
                present << QString::fromUtf8(text);
            } else if (tag == "T" && fields.size() == 2 && !inTable) {
                if (!unescape(fields[1], text)) bad();
                read.emplace_back();
                read.back().name = QString::fromUtf8(text);
                inTable = true;
            } else if (tag == "C" && fields.size() == 3 && inTable && read.back().rows.empty()) {
                Column c;
                if (!kindOf(fields[1], c.kind) || !unescape(fields[2], text)) bad();
                c.name = QString::fromUtf8(text);
                read.back().columns.push_back(std::move(c));
            } else if (tag == "R" && inTable && std::size_t(fields.size()) == read.back().columns.size() + 1) {
                Table& t = read.back();
                std::vector<vb::Variant> row(t.columns.size());
                for (std::size_t c = 0; c < row.size(); ++c)
                    if (!unescape(fields[qsizetype(c) + 1], text) || !valueOf(t.columns[c].kind, QString::fromUtf8(text), row[c]))
                        bad();
                t.rows.push_back(std::move(row));
            } else if (tag == "E" && fields.size() == 1 && inTable) {
                inTable = false;
            } else if (tag == "Z" && fields.size() == 1 && !inTable) {
                whole = true;
            } else {
                bad();
            }
        }
        if (!whole) bad();
        if (names) m_names = present;
        for (Table& t : read) m_tables.push_back(std::move(t));
    }

    QString m_path;
    QStringList m_names;
    std::vector<Table> m_tables;
};

QString ddlType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Memo: return QStringLiteral("MEMO");
    case ColumnKind::Long: return QStringLiteral("LONG");
    case ColumnKind::Double: return QStringLiteral("DOUBLE");
    case ColumnKind::Currency: return QStringLiteral("CURRENCY");
    case ColumnKind::Date: return QStringLiteral("DATETIME");
    case ColumnKind::Boolean: return QStringLiteral("BIT");
    default: return QStringLiteral("TEXT(255)");
    }
}

} // namespace

QStringList TableSource::TableNames()
{
    QStringList names;
    for (const auto& t : m_tables) names << t.name;
    return names;
}

Table TableSource::ReadTable(const QString& name)
{
    for (const auto& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    throw vb::Error(3078, QStringLiteral("DAO.Database"),
                    QStringLiteral("The Microsoft Jet database engine cannot find the input table or query '%1'.").arg(name));
}

std::unique_ptr<Source> OpenMdbSource(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw vb::Error(3044, QStringLiteral("DAO.Workspace"),
                        QStringLiteral("'%1' isn't a valid path.").arg(path));
    return std::make_unique<MdbSource>(path);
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
    const QStringList present = source.TableNames();
    m_db->BeginTrans();
    try {
        for (const QString& wanted : ImportTables()) {
            QString actual;
            for (const QString& p : present)
                if (p.compare(wanted, Qt::CaseInsensitive) == 0) actual = p;
            if (actual.isEmpty()) continue;
            const Table t = source.ReadTable(actual);
            QStringList cols;
            for (const auto& c : t.columns)
                cols << QStringLiteral("[%1] %2").arg(c.name, ddlType(c.kind));
            m_db->Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(wanted, cols.join(QStringLiteral(", "))),
                          jet::dbFailOnError);
            if (t.rows.empty()) continue;
            auto rs = m_db->OpenRecordset(wanted, jet::dbOpenTable);
            for (const auto& row : t.rows) {
                rs->AddNew();
                for (size_t c = 0; c < t.columns.size() && c < row.size(); ++c)
                    if (!row[c].IsNull()) rs->Fields(static_cast<long>(c)) = row[c];
                rs->Update();
            }
            rs->Close();
        }
        m_db->CommitTrans();
    } catch (...) {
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
