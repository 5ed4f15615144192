#pragma once
// The ADO connection face of an open data set: statements and report
// recordsets through the same engine as the data-access objects.  The
// connection speaks the ANSI wildcards of ADO in Like patterns ("%" any run
// of characters, "_" one character); "*", "?" and "#" in a pattern are then
// ordinary characters.
#include "platform/jet/Database.h"
#include "platform/jet/ado/AdoTypes.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Object.h"

#include <QString>
#include <memory>

namespace jet::ado {

class Connection : public vb::Object {
public:
    Connection() = default;
    explicit Connection(jet::DatabasePtr database) { Open(std::move(database)); }

    // Connects to an open data set.
    void Open(jet::DatabasePtr database);
    void Close();
    ObjectStateEnum State() const { return m_db ? adStateOpen : adStateClosed; }
    const jet::DatabasePtr& database() const;   // raises adErrObjectClosed when closed

    // Runs a statement.  A SELECT (or TRANSFORM) gives its rows as a
    // read-only recordset; any other statement is done whole or not at all
    // (its error is raised) and gives a closed recordset, with the number of
    // rows it touched in recordsAffected.
    std::shared_ptr<Recordset> Execute(const QString& sql, long* recordsAffected = nullptr);

    // The rows of a SELECT, table or saved query as a read-only recordset.
    std::shared_ptr<Recordset> OpenRecordset(const QString& source);

private:
    jet::DatabasePtr m_db;
};

} // namespace jet::ado
