// The herd-health database reader: a small program of its own, run by the
// import for every outside herd-health database, so that a file the reading
// library crashes or hangs on ends only this process, never the program.
//
//     XavoraHerdRead <file> [table ...]
//
// Reads the file through the mdbtools library and writes to its standard
// output, in lines ended by a line feed, fields separated by a tab:
//
//     XAVORA HERD TABLES 1          the first line
//     N <name>                      each of the database's own tables
//     T <name>                      a table asked for (matched without regard
//                                   to case), as the database names it, then
//     C <kind> <name>               its columns, kind one of T (text), M (memo),
//                                   L (whole number), D (double), C (currency),
//                                   A (date "yyyy-MM-dd HH:mm:ss"), B (yes/no)
//     R <value> <value> ...         its rows, one value per column as the
//                                   library gives it (empty for none)
//     E                             the table's end
//     Z                             the end: the output is whole
//
// In names and values a backslash, tab, line feed and carriage return are
// written \\, \t, \n and \r.  The library's text of a value ends at a NUL
// character the file holds in it: such a value is written as far as the
// library gives it, then \0 (the rest is not known).  Exit status 0 when the output is whole; 2 when
// the library cannot read the file, 3 when the output cannot be written, 1
// for a wrong command line.  The import takes nothing but a whole output
// with status 0 (InterherdSource.cpp).
// glib first: the library's header includes it inside its extern "C".
#include <glib.h>
#include <mdbtools.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void put(std::string& out, const char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

void put(std::string& out, const char* text) { put(out, text, std::strlen(text)); }

// Whether a text value as the file holds it (the row's bytes the column's
// value takes) has a NUL character: in the fourth version two zero bytes of
// one character (a text kept compressed cannot hold one), in the third a
// zero byte.
bool holdsNul(MdbHandle* mdb, const MdbColumn* col)
{
    if (col->col_type != MDB_TEXT || col->cur_value_len <= 0) return false;
    const auto* p = static_cast<const unsigned char*>(mdb->pg_buf) + col->cur_value_start;
    const int len = col->cur_value_len;
    if (col->cur_value_start < 0 || col->cur_value_start + len > static_cast<int>(mdb->fmt->pg_size)) return false;
    if (IS_JET3(mdb)) return std::memchr(p, 0, static_cast<std::size_t>(len)) != nullptr;
    if (len >= 2 && p[0] == 0xff && p[1] == 0xfe) return false;
    for (int i = 0; i + 1 < len; i += 2)
        if (p[i] == 0 && p[i + 1] == 0) return true;
    return false;
}

char kindOf(int colType)
{
    switch (colType) {
    case MDB_BOOL: return 'B';
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return 'L';
    case MDB_MONEY: return 'C';
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return 'D';
    case MDB_DATETIME: return 'A';
    case MDB_MEMO: return 'M';
    default: return 'T';
    }
}

// Writes what is gathered once it has grown; false when it cannot be written.
bool flush(std::string& out, bool always)
{
    if (!always && out.size() < (1u << 20)) return true;
    const bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    out.clear();
    return ok;
}

// One table whole: 0, or the exit status (2 when the library cannot read
// it, 3 when the output cannot be written).
int writeTable(MdbHandle* mdb, const char* name, std::string& out)
{
    std::vector<char> wanted(name, name + std::strlen(name) + 1);
    MdbTableDef* table = mdb_read_table_by_name(mdb, wanted.data(), MDB_TABLE);
    if (!table) return 2;
    if (!mdb_read_columns(table) || !table->columns || table->columns->len != table->num_cols) {
        mdb_free_tabledef(table);
        return 2;
    }
    mdb_rewind_table(table);
    const unsigned n = table->num_cols;
    std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE + 1));
    std::vector<int> lengths(n, 0);
    out += "T\t";
    put(out, name);
    out += '\n';
    for (unsigned c = 0; c < n; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        out += "C\t";
        out += kindOf(col->col_type);
        out += '\t';
        put(out, col->name);
        out += '\n';
        mdb_bind_column(table, static_cast<int>(c) + 1, buffers[c].data(), &lengths[c]);
    }
    int status = 0;
    while (status == 0 && mdb_fetch_row(table)) {
        out += 'R';
        for (unsigned c = 0; c < n; ++c) {
            out += '\t';
            const int length = lengths[c];
            if (length > 0 && length <= MDB_BIND_SIZE) put(out, buffers[c].data(), static_cast<std::size_t>(length));
            if (holdsNul(mdb, static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c)))) out += "\\0";
        }
        out += '\n';
        if (!flush(out, false)) status = 3;
    }
    out += "E\n";
    mdb_free_tabledef(table);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file> [table ...]\n", argv[0]);
        return 1;
    }
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) return 2;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return 2;
    }
    std::string out = "XAVORA HERD TABLES 1\n";
    std::vector<std::string> tables;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        tables.emplace_back(entry->object_name);
        out += "N\t";
        put(out, entry->object_name);
        out += '\n';
    }
    int status = 0;
    for (int a = 2; a < argc && status == 0; ++a)
        for (const std::string& table : tables)
            if (g_ascii_strcasecmp(table.c_str(), argv[a]) == 0) {
                status = writeTable(mdb, table.c_str(), out);
                if (status == 0 && !flush(out, false)) status = 3;
                break;
            }
    mdb_close(mdb);
    if (status != 0) return status;
    out += "Z\n";
    if (!flush(out, true) || std::fflush(stdout) != 0) return 3;
    return 0;
}
