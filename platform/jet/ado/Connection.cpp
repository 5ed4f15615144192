/*
 * Statements have their ANSI wildcards turned into Jet's and then run on the database handle that
 * the connection shares and Close merely lets go. Execute tells row-giving statements from the
 * rest and hands them to OpenRecordset, which fills a new Recordset through Recordset::Open,
 * defined here too.
 */
#include "platform/jet/ado/Connection.h"

#include "platform/jet/ado/ReportRecordset.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/ado/AdoErrors.h"
#include "platform/jet/detail/ado/AnsiLike.h"
#include "platform/jet/detail/sql/JetTranslator.h"

namespace jet::ado {

namespace {

const QString kConnection = QStringLiteral("ADODB.Connection");

} // namespace

void Connection::Open(jet::DatabasePtr database)
{
    if (m_db)
        RaiseAdo(adErrObjectOpen, kConnection);
    if (!database || !database->IsOpen())
        RaiseAdo(adErrInvalidArgument, kConnection);
    m_db = std::move(database);
}

void Connection::Close()
{
    if (!m_db)
        RaiseAdo(adErrObjectClosed, kConnection);
    m_db.reset();
}

const jet::DatabasePtr& Connection::database() const
{
    if (!m_db)
        RaiseAdo(adErrObjectClosed, kConnection);
    return m_db;
}

std::shared_ptr<Recordset> Connection::Execute(const QString& sql, long* recordsAffected)
{
    const jet::DatabasePtr& db = database();
    const QString jetSql = AnsiLikeToJet(sql);
    // Translated here only to learn the kind of statement; what is run below is the text, not this
    // translation.
    const Translation t = Translate(jetSql, db->catalog());
    if (t.kind == StatementKind::Select || t.kind == StatementKind::Transform) {
        if (recordsAffected)
            *recordsAffected = 0;
        // The original text goes on, because Recordset::Open turns the wildcards itself. Given
        // jetSql it would convert twice, and a * made from % would then count as an ordinary
        // character.
        return OpenRecordset(sql);
    }
    db->Execute(jetSql, dbFailOnError);
    if (recordsAffected)
        *recordsAffected = db->RecordsAffected();
    auto closed = std::make_shared<Recordset>();
    return closed;
}

std::shared_ptr<Recordset> Connection::OpenRecordset(const QString& source)
{
    auto rs = std::make_shared<Recordset>();
    rs->Open(source, *this);
    return rs;
}

void Recordset::Open(const QString& source, Connection& connection, CursorTypeEnum cursorType,
                     LockTypeEnum lockType)
{
    (void)cursorType;
    (void)lockType;
    if (m_open)
        RaiseAdo(adErrObjectOpen, QStringLiteral("ADODB.Recordset"));
    ResultSet result = connection.database()->Query(AnsiLikeToJet(source));
    QStringList names;
    std::vector<JetType> types;
    std::vector<int> sizes;
    for (const ResultColumn& c : result.columns) {
        names << c.name;
        types.push_back(c.type);
        sizes.push_back(c.size);
    }
    // The rows are moved into a store of the recordset's own, so reading them later does not need
    // the connection.
    fillReadOnly(ReportFieldDefs(names, types, sizes), std::move(result.rows));
}

} // namespace jet::ado
