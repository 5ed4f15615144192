#include "app/imports/readers/InterherdSource.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <mdbtools.h>

namespace interherd {

namespace {

std::function<std::unique_ptr<Source>(const QString&)>& factory()
{
    static std::function<std::unique_ptr<Source>(const QString&)> f;
    return f;
}

[[noreturn]] void raiseFormat(const QString& path)
{
    throw vb::Error(3343, QStringLiteral("DAO.Workspace"),
                    QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

ColumnKind kindOf(int colType)
{
    switch (colType) {
    case MDB_BOOL: return ColumnKind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return ColumnKind::Long;
    case MDB_MONEY: return ColumnKind::Currency;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return ColumnKind::Double;
    case MDB_DATETIME: return ColumnKind::Date;
    case MDB_MEMO: return ColumnKind::Memo;
    default: return ColumnKind::Text;
    }
}

// A bound text as the value of its column.
vb::Variant valueOf(ColumnKind kind, const QString& text, bool isNull)
{
    if (isNull) return vb::Variant::Null();
    switch (kind) {
    case ColumnKind::Boolean: return vb::Variant(text.trimmed().toInt() != 0);
    case ColumnKind::Long: return vb::Variant(static_cast<int>(text.trimmed().toLongLong()));
    case ColumnKind::Double: return vb::Variant(text.trimmed().toDouble());
    case ColumnKind::Currency: return vb::Variant(vb::CCur(vb::Variant(text.trimmed().toDouble())));
    case ColumnKind::Date: {
        const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) return vb::Variant::Null();
        const QDate d = dt.date();
        const QTime t = dt.time();
        return vb::Variant(vb::Date(vb::DateSerial(d.year(), d.month(), d.day()).serial
                                    + (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0));
    }
    default: return vb::Variant(text);
    }
}

class MdbSource : public Source {
public:
    MdbSource(const QString& path, MdbHandle* mdb) : m_path(path), m_mdb(mdb)
    {
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        if (!mdb_read_catalog(m_mdb, MDB_TABLE)) {
            mdb_close(m_mdb);
            m_mdb = nullptr;
            raiseFormat(m_path);
        }
    }
    ~MdbSource() override
    {
        if (m_mdb) mdb_close(m_mdb);
    }

    QStringList TableNames() override
    {
        QStringList names;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                names << QString::fromUtf8(entry->object_name);
        }
        return names;
    }

    Table ReadTable(const QString& name) override
    {
        QByteArray wanted = name.toUtf8();
        MdbTableDef* table = mdb_read_table_by_name(m_mdb, wanted.data(), MDB_TABLE);
        if (!table) raiseFormat(m_path);
        Table out;
        out.name = name;
        mdb_read_columns(table);
        mdb_rewind_table(table);
        const unsigned n = table->num_cols;
        std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE));
        std::vector<int> lengths(n, 0);
        for (unsigned c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            out.columns.push_back({QString::fromUtf8(col->name), kindOf(col->col_type)});
            mdb_bind_column(table, static_cast<int>(c) + 1, buffers[c].data(), &lengths[c]);
        }
        while (mdb_fetch_row(table)) {
            std::vector<vb::Variant> row;
            row.reserve(n);
            for (unsigned c = 0; c < n; ++c) {
                const QString text = QString::fromUtf8(buffers[c].data(), lengths[c]);
                const bool isNull = lengths[c] == 0 && out.columns[c].kind != ColumnKind::Text
                                    && out.columns[c].kind != ColumnKind::Memo;
                row.push_back(valueOf(out.columns[c].kind, text, isNull));
            }
            out.rows.push_back(std::move(row));
        }
        mdb_free_tabledef(table);
        return out;
    }

private:
    QString m_path;
    MdbHandle* m_mdb = nullptr;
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
    const QByteArray native = QFile::encodeName(path);
    MdbHandle* mdb = mdb_open(native.constData(), MDB_NOFLAGS);
    if (!mdb) raiseFormat(path);
    return std::make_unique<MdbSource>(path, mdb);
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

void SetSourceFactory(std::function<std::unique_ptr<Source>(const QString& path)> f)
{
    factory() = std::move(f);
}

} // namespace interherd
