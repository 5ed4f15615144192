// The grammar of Jet DDL: CREATE TABLE / INDEX, ALTER TABLE, DROP TABLE /
// INDEX, field definitions and constraints.
#include "platform/jet/detail/sql/Parser.h"

#include <cmath>

namespace jet::sql {

// Turns the tokens of a CREATE, ALTER or DROP statement into a DdlStatement held in a Statement;
// it only describes the change and carries nothing out. ParseCreate, ParseAlter and ParseDrop move
// the shared cursor m_i forward and leave field definitions to ParseColumnDef and keys to
// ParseConstraint. m_err holds the number that Fail reports, so it has to be set before the clause
// it stands for is read. A failure abandons the parse, so no half-filled statement comes back.
ColumnDef Parser::ParseColumnDef()
{
    ColumnDef c;
    c.name = Name();
    // The type must be a bare word: a name in brackets is refused here, before the type lookup.
    if (Cur().kind != TK::Word) Fail(3292);
    QString typeName = Cur().text; ++m_i;
    bool counter = false;
    c.type = JetTypeFromName(typeName, &counter);
    if (c.type == JetType::Unknown) Fail(3292);
    c.autoIncrement = counter;
    if (AcceptP("(")) {
        if (Cur().kind != TK::Number) Fail(3292);
        const double size = Cur().num; ++m_i;
        // Stays 0 when one number is given. A counter needs both numbers, so COUNTER(1, 1) passes
        // while COUNTER(1) and COUNTER(10, 1) fail; COUNTER without parentheses skips the test.
        double second = 0;
        const bool two = AcceptP(",");   // DECIMAL(precision, scale), COUNTER(seed, step)
        if (two) { if (Cur().kind != TK::Number) Fail(3292); second = Cur().num; ++m_i; }
        ExpectP(")");
        // A counter starts at 1 and goes up by 1: any other seed or step is
        // refused, never taken and dropped.
        if (counter && !(two && size == 1 && second == 1)) Fail(3292);
        // A text field holds 1 to 255 characters, a binary one 1 to 510 bytes;
        // other types ignore the size.
        if (c.type == JetType::Text || c.type == JetType::Binary) {
            const double most = c.type == JetType::Text ? 255 : 510;
            // The range is tested while the size is still a double, so a huge number is refused
            // before the cast to int could overflow. TEXT(255) passes, TEXT(256) and TEXT(10.5)
            // fail.
            if (!(size >= 1 && size <= most) || size != std::floor(size)) Fail(3292);
            c.size = int(size);
        }
    }
    // A length that was given is at least 1 by now, so 0 means that none was written: plain TEXT
    // becomes TEXT(255).
    if (c.type == JetType::Text && c.size == 0) c.size = 255;
    if (c.type != JetType::Text) c.size = counter ? 0 : c.size;
    // Types other than text and binary leave with size 0, whatever stood in their parentheses.
    if (c.type != JetType::Text && c.type != JetType::Binary) c.size = 0;
    return c;
}

// CONSTRAINT name PRIMARY KEY / UNIQUE / FOREIGN KEY / REFERENCES, or an
// unnamed PRIMARY KEY / UNIQUE / NOT NULL after a field.
void Parser::ParseConstraint(DdlStatement& d, const QString& table, const QString& columnName)
{
    // The caller's error number is put back at the end, so that a mistake after the constraint is
    // again reported under the statement's own number.
    long saved = m_err;
    m_err = 3289;
    QString name;
    if (Accept("CONSTRAINT")) name = Name();
    IndexDef idx;
    idx.name = name;
    auto readFields = [&](QStringList& into) {
        // An empty columnName means a constraint of the whole table, which must list its fields.
        // After a field the list may be left out, and the constraint then covers that field alone.
        if (columnName.isEmpty() || AtP("(")) {
            ExpectP("(");
            do {
                QString f = Name();
                // A descending field is marked by a leading minus in its name: (a DESC, b) gives
                // "-a" and "b". ASC is the default and leaves no mark.
                if (Accept("DESC")) f.prepend(u'-'); else Accept("ASC");
                into << f;
            } while (AcceptP(","));
            ExpectP(")");
        } else {
            into << columnName;
        }
    };
    if (Accept("PRIMARY")) {
        Expect("KEY");
        // A primary key is by definition also unique and without nulls, so the three flags go
        // together.
        idx.primary = idx.unique = idx.required = true;
        readFields(idx.fields);
        if (idx.name.isEmpty()) idx.name = QStringLiteral("PrimaryKey");
        // The index is stored twice because the callers differ: ParseCreate collects
        // tableDef.indexes, ParseAlter keeps d.index and empties the list.
        d.tableDef.indexes.push_back(idx);
        d.index = idx;
    } else if (Accept("UNIQUE")) {
        idx.unique = true;
        readFields(idx.fields);
        if (idx.name.isEmpty()) idx.name = (idx.fields.isEmpty() ? table : idx.fields.first());
        d.tableDef.indexes.push_back(idx);
        d.index = idx;
    } else if (At("FOREIGN") || At("REFERENCES")) {
        RelationDef r;
        r.name = name;
        r.foreignTable = table;
        // FOREIGN KEY names its own fields, while a bare REFERENCES belongs to the field just
        // defined. r.foreignTable is the table being changed, r.table the one referred to.
        if (Accept("FOREIGN")) { Expect("KEY"); readFields(r.foreignFields); }
        else r.foreignFields << columnName;
        Expect("REFERENCES");
        r.table = Name();
        // The referenced fields may be left out; r.fields then stays empty.
        if (AcceptP("(")) {
            do r.fields << Name(); while (AcceptP(","));
            ExpectP(")");
        }
        // ON UPDATE and ON DELETE may come in either order. Each takes CASCADE or NO ACTION;
        // another word, as in ON DELETE SET NULL, fails.
        while (Accept("ON")) {
            bool upd = Accept("UPDATE");
            if (!upd) Expect("DELETE");
            if (Accept("CASCADE")) (upd ? r.cascadeUpdate : r.cascadeDelete) = true;
            else { Expect("NO"); Expect("ACTION"); }
        }
        // An unnamed relation joins both table names: Orders referring to Customers gives
        // CustomersOrders.
        if (r.name.isEmpty()) r.name = r.table + r.foreignTable;
        d.relation = r;
    } else if (Accept("NOT")) {
        Expect("NULL");
    } else {
        Fail();
    }
    m_err = saved;
}

// TABLE chooses CREATE TABLE; anything else has to be CREATE INDEX or CREATE UNIQUE INDEX and
// otherwise fails with 3320.
Statement Parser::ParseCreate()
{
    Expect("CREATE");
    Statement st;
    DdlStatement d;
    if (Accept("TABLE")) {
        m_err = 3290;
        d.action = DdlStatement::Action::CreateTable;
        d.table = Name();
        d.tableDef.name = d.table;
        ExpectP("(");
        do {
            // Constraints of the table may stand anywhere among the fields. At matches bare words
            // alone, so a field written [Primary] is still read as a field.
            if (At("CONSTRAINT") || At("PRIMARY") || At("UNIQUE") || At("FOREIGN")) {
                // ParseConstraint fills a scratch statement, whose results are then added to those
                // of the constraints already read.
                DdlStatement cd;
                ParseConstraint(cd, d.table, {});
                for (auto& i : cd.tableDef.indexes) d.tableDef.indexes.push_back(i);
                if (cd.relation) d.relation = cd.relation;
                // In a do-while, continue jumps to the condition, so the comma after the
                // constraint is still consumed.
                continue;
            }
            ColumnDef c = ParseColumnDef();
            while (At("CONSTRAINT") || At("PRIMARY") || At("UNIQUE") || At("NOT") || At("REFERENCES") || At("DEFAULT")) {
                // NOT NULL is taken here, ahead of ParseConstraint, because the flag belongs to
                // the column and not to an index.
                if (At("NOT")) { ++m_i; Expect("NULL"); c.required = true; continue; }
                if (Accept("DEFAULT")) {
                    int from = Cur().pos;
                    // Parsed only to find where the default ends; the tree is dropped and the
                    // source text kept. DEFAULT Now() NOT NULL stores "Now()", the text up to the
                    // start of NOT.
                    ParsePrimary();
                    c.defaultValue = m_sql.mid(from, Cur().pos - from).trimmed();
                    continue;
                }
                DdlStatement cd;
                ParseConstraint(cd, d.table, c.name);
                for (auto& i : cd.tableDef.indexes) d.tableDef.indexes.push_back(i);
                if (cd.relation) d.relation = cd.relation;
            }
            d.tableDef.columns.push_back(c);
        } while (AcceptP(","));
        ExpectP(")");
        st.kind = StatementKind::CreateTable;
    } else {
        m_err = 3320;
        bool unique = Accept("UNIQUE");
        Expect("INDEX");
        d.action = DdlStatement::Action::CreateIndex;
        d.index.name = Name();
        d.index.unique = unique;
        Expect("ON");
        d.table = Name();
        ExpectP("(");
        do {
            QString f = Name();
            if (Accept("DESC")) f.prepend(u'-'); else Accept("ASC");
            d.index.fields << f;
        } while (AcceptP(","));
        ExpectP(")");
        if (Accept("WITH")) {
            // Options follow one another without commas, as in WITH PRIMARY DISALLOW NULL. The
            // loop goes on while a word follows, so an unknown option fails here, while a
            // semicolon or the end stops it.
            do {
                if (Accept("PRIMARY")) d.index.primary = d.index.unique = d.index.required = true;
                else if (Accept("DISALLOW")) { Expect("NULL"); d.index.required = true; }
                else if (Accept("IGNORE")) { Expect("NULL"); d.index.ignoreNulls = true; }
                else Fail();
            } while (!At("WITH") && Cur().kind == TK::Word);
        }
        st.kind = StatementKind::CreateIndex;
    }
    st.ddl = d;
    return st;
}

Statement Parser::ParseAlter()
{
    m_err = 3293;
    Expect("ALTER");
    Expect("TABLE");
    Statement st;
    st.kind = StatementKind::AlterTable;
    DdlStatement d;
    d.table = Name();
    if (Accept("ADD")) {
        if (At("CONSTRAINT") || At("PRIMARY") || At("UNIQUE") || At("FOREIGN")) {
            d.action = DdlStatement::Action::AddConstraint;
            // Here d itself is filled, so the key ends up in d.index or d.relation.
            ParseConstraint(d, d.table, {});
            d.tableDef.indexes.clear();
        } else {
            Accept("COLUMN");
            d.action = DdlStatement::Action::AddColumn;
            d.column = ParseColumnDef();
            // NOT NULL and DEFAULT may follow in any order. Another constraint after the field is
            // left unread, and ParseStatement then refuses it with 3142.
            while (At("NOT") || At("DEFAULT")) {
                if (Accept("NOT")) { Expect("NULL"); d.column.required = true; }
                else { ++m_i; int from = Cur().pos; ParsePrimary(); d.column.defaultValue = m_sql.mid(from, Cur().pos - from).trimmed(); }
            }
        }
    } else if (Accept("DROP")) {
        if (Accept("CONSTRAINT")) { d.action = DdlStatement::Action::DropConstraint; d.name = Name(); }
        else {
            Accept("COLUMN");
            d.action = DdlStatement::Action::DropColumn;
            d.name = Name();
            // The first name goes to d.name and the rest to d.moreNames: DROP COLUMN a, b gives
            // "a" and a list holding "b". COLUMN may be repeated before each name.
            while (AcceptP(",")) { Accept("COLUMN"); d.moreNames << Name(); }
        }
    } else if (Accept("ALTER")) {
        Accept("COLUMN");
        d.action = DdlStatement::Action::AlterColumn;
        // The definition is read in full, so the type must be given even when only NOT NULL or
        // DEFAULT is to change.
        d.column = ParseColumnDef();
        while (At("NOT") || At("DEFAULT")) {
            if (Accept("NOT")) { Expect("NULL"); d.column.required = true; }
            else { ++m_i; int from = Cur().pos; ParsePrimary(); d.column.defaultValue = m_sql.mid(from, Cur().pos - from).trimmed(); }
        }
    } else {
        Fail();
    }
    st.ddl = d;
    return st;
}

Statement Parser::ParseDrop()
{
    m_err = 3295;
    Expect("DROP");
    Statement st;
    DdlStatement d;
    if (Accept("TABLE")) {
        d.action = DdlStatement::Action::DropTable;
        d.table = Name();
        st.kind = StatementKind::DropTable;
    } else {
        Expect("INDEX");
        d.action = DdlStatement::Action::DropIndex;
        d.name = Name();
        // An index is dropped by its own name and its table's, so ON and the table are required.
        Expect("ON");
        d.table = Name();
        st.kind = StatementKind::DropIndex;
    }
    st.ddl = d;
    return st;
}

} // namespace jet::sql
