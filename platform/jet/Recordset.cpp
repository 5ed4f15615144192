#include "platform/jet/Recordset.h"

#include "platform/jet/TableDefObjects.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/CoreRow.h"
#include "platform/jet/detail/DatabaseShared.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/Ast.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

namespace jet {

namespace {
const QString kSource = QStringLiteral("DAO.Recordset");
vb::Error RsError(long n, const QString& arg = {}) { return JetError(n, arg, kSource); }
using detail::NameHash;
using detail::SameName;

// Cell tags of a stored record.  Numbers keep SQLite's storage class
// (integer or real) so that a value reads back exactly as SQLite gave it.
enum CellTag : std::uint8_t {
    kNull = 0,
    kInt8, kInt16, kInt32, kInt64,   // integer
    kReal, kRealInt32, kRealFloat,   // real: 8 bytes, or a whole number or a float it equals in 4
    kText, kBlob,                    // length (varint) and the UTF-8 bytes
    kVariant,                        // index of a value kept whole (rows written by Update)
    kShortText = 16                  // text of (tag - kShortText) bytes, up to 239
};

// The record being built, grown rarely and written without checks per byte
// beyond its capacity.
class RecordBuffer {
public:
    void clear() { m_size = 0; }
    const std::uint8_t* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    [[gnu::always_inline]] void push_back(std::uint8_t b) { need(1); m_data[m_size++] = b; }
    [[gnu::always_inline]] void append(const void* bytes, std::size_t n)
    {
        need(n);
        if (n) std::memcpy(m_data.get() + m_size, bytes, n);
        m_size += n;
    }
    // The next n bytes, for the caller to fill.
    [[gnu::always_inline]] std::uint8_t* extend(std::size_t n)
    {
        need(n);
        std::uint8_t* at = m_data.get() + m_size;
        m_size += n;
        return at;
    }
private:
    [[gnu::always_inline]] void need(std::size_t n)
    {
        if (m_size + n > m_capacity) grow(n);
    }
    [[gnu::noinline]] void grow(std::size_t n)
    {
        const std::size_t capacity = std::max<std::size_t>(512, std::max(m_size + n, m_capacity * 2));
        auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        if (m_size) std::memcpy(grown.get(), m_data.get(), m_size);
        m_data = std::move(grown);
        m_capacity = capacity;
    }
    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0, m_capacity = 0;
};

void PutVarint(RecordBuffer& out, std::uint32_t n)
{
    while (n >= 0x80) { out.push_back(static_cast<std::uint8_t>(n | 0x80)); n >>= 7; }
    out.push_back(static_cast<std::uint8_t>(n));
}

std::uint32_t GetVarint(const std::uint8_t*& p)
{
    std::uint32_t n = 0;
    int shift = 0;
    while (*p & 0x80) { n |= static_cast<std::uint32_t>(*p++ & 0x7f) << shift; shift += 7; }
    n |= static_cast<std::uint32_t>(*p++) << shift;
    return n;
}

template <typename T> [[gnu::always_inline]] inline void PutRaw(RecordBuffer& out, T v)
{
    out.append(&v, sizeof(T));
}

template <typename T> T GetRaw(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

[[gnu::always_inline]] inline void PutInt(RecordBuffer& out, std::int64_t n)
{
    if (n >= INT8_MIN && n <= INT8_MAX) { out.push_back(kInt8); PutRaw(out, static_cast<std::int8_t>(n)); }
    else if (n >= INT16_MIN && n <= INT16_MAX) { out.push_back(kInt16); PutRaw(out, static_cast<std::int16_t>(n)); }
    else if (n >= INT32_MIN && n <= INT32_MAX) { out.push_back(kInt32); PutRaw(out, static_cast<std::int32_t>(n)); }
    else { out.push_back(kInt64); PutRaw(out, n); }
}

inline void PutText(RecordBuffer& out, const char* bytes, int size, bool blob)
{
    const auto n = static_cast<std::uint32_t>(std::max(size, 0));
    if (!blob && n < 256u - kShortText) {
        out.push_back(static_cast<std::uint8_t>(kShortText + n));
    } else {
        out.push_back(blob ? kBlob : kText);
        PutVarint(out, n);
    }
    out.append(bytes, n);
}

inline const std::uint8_t* SkipCell(const std::uint8_t* p);

// The cell of a field in a record.
const std::uint8_t* CellAt(const std::uint8_t* rec, int index)
{
    for (int k = 0; k < index; ++k) rec = SkipCell(rec);
    return rec;
}

// The cell after the one at p.
// The whole length of a cell by its tag, the tag included; 0 for a text or
// blob of its own length (a varint after the tag).
constexpr auto kCellLength = [] {
    std::array<std::uint8_t, 256> length{};
    length[kNull] = 1;
    length[kInt8] = 2;
    length[kInt16] = 3;
    length[kInt32] = length[kRealInt32] = length[kRealFloat] = length[kVariant] = 5;
    length[kInt64] = length[kReal] = 9;
    for (int tag = kShortText; tag < 256; ++tag) length[static_cast<std::size_t>(tag)] = static_cast<std::uint8_t>(tag - kShortText + 1);
    return length;
}();

inline const std::uint8_t* SkipCell(const std::uint8_t* p)
{
    if (const std::uint8_t length = kCellLength[*p]) return p + length;
    ++p;
    const std::uint32_t n = GetVarint(p);
    return p + n;
}

std::int64_t CellInt(const std::uint8_t* p)
{
    switch (*p) {
    case kInt8: return GetRaw<std::int8_t>(p + 1);
    case kInt16: return GetRaw<std::int16_t>(p + 1);
    case kInt32: return GetRaw<std::int32_t>(p + 1);
    case kInt64: return GetRaw<std::int64_t>(p + 1);
    default: return 0;
    }
}

} // namespace

namespace {

// The text of a cell's UTF-8 bytes, as QString::fromUtf8 makes it: bytes of
// ASCII alone are each their character, widened without the decoder.
QString TextOf(const std::uint8_t* p, std::uint32_t n)
{
    std::uint64_t high = 0;
    std::uint32_t i = 0;
    for (; i + 8 <= n; i += 8) high |= GetRaw<std::uint64_t>(p + i);
    for (; i < n; ++i) high |= p[i];
    const auto* bytes = reinterpret_cast<const char*>(p);
    if (high & 0x8080808080808080ull) return QString::fromUtf8(bytes, static_cast<qsizetype>(n));
    return QString::fromLatin1(bytes, static_cast<qsizetype>(n));
}

// Row-store blocks given back by closed recordsets, kept for the next ones:
// memory the system has already mapped, so that reading a large snapshot
// again does not fault every page of its store in afresh.  At most
// kCachedBlocks are kept; ReleaseRowStoreCache gives them back.
constexpr std::size_t kStoreBlock = 1u << 20;
constexpr std::size_t kCachedBlocks = 32;

struct BlockCache {
    std::mutex lock;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
};

BlockCache& TheBlockCache()
{
    static BlockCache* cache = new BlockCache();   // outlives every recordset
    return *cache;
}

std::unique_ptr<std::uint8_t[]> TakeBlock()
{
    BlockCache& c = TheBlockCache();
    {
        std::lock_guard<std::mutex> hold(c.lock);
        if (!c.blocks.empty()) {
            auto b = std::move(c.blocks.back());
            c.blocks.pop_back();
            return b;
        }
    }
    return std::make_unique_for_overwrite<std::uint8_t[]>(kStoreBlock);
}

void GiveBackBlock(std::unique_ptr<std::uint8_t[]> b)
{
    BlockCache& c = TheBlockCache();
    std::lock_guard<std::mutex> hold(c.lock);
    if (c.blocks.size() < kCachedBlocks) c.blocks.push_back(std::move(b));
}

} // namespace

void ReleaseRowStoreCache()
{
    BlockCache& c = TheBlockCache();
    std::vector<std::unique_ptr<std::uint8_t[]>> gone;
    std::lock_guard<std::mutex> hold(c.lock);
    gone.swap(c.blocks);
}

// Records of a recordset's rows, in fixed blocks that never move, so that a
// record's address stays valid for the life of the store.
struct Recordset::RowStore {
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
    std::vector<bool> standard;          // whether each block is of the standard size
    std::size_t used = kStoreBlock, capacity = kStoreBlock;
    std::vector<vb::Variant> variants;   // values kept whole (kVariant cells)
    int cells = 0;                       // visible fields per record
    bool withRowids = false;             // rowids of the base tables follow the fields
    RecordBuffer written;                // where a row written by Update is put together

    // The last few short texts read from each field, each with the string it
    // was read as: a text met again (kinds, codes, flags) is handed out as the
    // same shared string instead of being decoded and allocated anew.  A field
    // of many texts (dates, numbers, names) that misses them often takes a
    // wider memo after a while, its texts found by their hash: one met again
    // further on (a date shared by animals read near each other) is found too.
    struct TextMemo {
        static constexpr std::uint32_t kSlots = 4, kLength = 24;
        static constexpr std::uint32_t kMissesBeforeWide = 64;
        std::uint8_t length[kSlots] = {0xff, 0xff, 0xff, 0xff};   // 0xff: slot unused
        char bytes[kSlots][kLength];
        QString text[kSlots];
        std::uint32_t next = 0;
        std::uint32_t misses = 0;
        struct Wide {
            static constexpr std::uint32_t kSlots = 256;
            std::uint8_t length[kSlots];
            char bytes[kSlots][kLength];
            QString text[kSlots];
            Wide() { std::memset(length, 0xff, sizeof length); }
        };
        std::unique_ptr<Wide> wide;
    };
    std::vector<TextMemo> memo;

    // A short text's slot in a wide memo, by a hash of its bytes.
    static std::uint32_t SlotOf(const std::uint8_t* p, std::uint32_t n)
    {
        std::uint64_t h = n * 0x9e3779b97f4a7c15ull;
        std::uint32_t i = 0;
        for (; i + 8 <= n; i += 8) h = (h ^ GetRaw<std::uint64_t>(p + i)) * 0xff51afd7ed558ccdull;
        std::uint64_t rest = 0;
        if (i < n) std::memcpy(&rest, p + i, n - i);
        h = (h ^ rest) * 0xc4ceb9fe1a85ec53ull;
        return static_cast<std::uint32_t>(h >> 56);
    }

    QString memoText(int field, const std::uint8_t* p, std::uint32_t n)
    {
        if (n > TextMemo::kLength) return TextOf(p, n);
        if (memo.size() <= static_cast<std::size_t>(field)) memo.resize(static_cast<std::size_t>(field) + 1);
        TextMemo& m = memo[static_cast<std::size_t>(field)];
        if (TextMemo::Wide* w = m.wide.get()) {
            const std::uint32_t s = SlotOf(p, n);
            if (w->length[s] == n && std::memcmp(w->bytes[s], p, n) == 0) return w->text[s];
            w->text[s] = TextOf(p, n);
            if (n) std::memcpy(w->bytes[s], p, n);
            w->length[s] = static_cast<std::uint8_t>(n);
            return w->text[s];
        }
        for (std::uint32_t s = 0; s < TextMemo::kSlots; ++s)
            if (m.length[s] == n && std::memcmp(m.bytes[s], p, n) == 0) return m.text[s];
        if (++m.misses == TextMemo::kMissesBeforeWide) {
            m.wide = std::make_unique<TextMemo::Wide>();
            for (QString& t : m.text) t = QString();
            return memoText(field, p, n);
        }
        const std::uint32_t s = m.next;
        m.next = (s + 1) % TextMemo::kSlots;
        m.text[s] = TextOf(p, n);
        if (n) std::memcpy(m.bytes[s], p, n);
        m.length[s] = static_cast<std::uint8_t>(n);
        return m.text[s];
    }

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore()
    {
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (standard[i]) GiveBackBlock(std::move(blocks[i]));
    }

    RowRef add(const RecordBuffer& rec)
    {
        if (used + rec.size() > capacity) {
            const bool big = rec.size() > kStoreBlock;
            blocks.push_back(big ? std::make_unique_for_overwrite<std::uint8_t[]>(rec.size()) : TakeBlock());
            standard.push_back(!big);
            used = 0;
            capacity = big ? rec.size() : kStoreBlock;
        }
        std::uint8_t* at = blocks.back().get() + used;
        std::memcpy(at, rec.data(), rec.size());
        used += rec.size();
        return at;
    }
};

// ---------------------------------------------------------------- opening

RecordsetPtr Recordset::Open(const DatabasePtr& db, const QString& sourceIn, int type, int options)
{
    RecordsetPtr rs(new Recordset());
    rs->m_db = db;
    db->noteRecordset(rs);
    rs->m_source = sourceIn;
    rs->m_type = type == dbOpenTable ? dbOpenDynaset : type;
    rs->m_options = options;
    const bool dynaset = rs->m_type == dbOpenDynaset;
    const Catalog& cat = db->catalog();
    const QString source = sourceIn.trimmed();
    QString jetSql = source;
    if (const TableInfo* info = cat.Info(source)) {
        // A table: read it directly, with its rowid for write-back.
        QStringList cols;
        cols.reserve(static_cast<qsizetype>(info->def.columns.size()));
        rs->m_columns.reserve(info->def.columns.size());
        for (const ColumnDef& c : info->def.columns) {
            cols << Quote(c.name);
            ResultColumn rc;
            rc.name = c.name;
            rc.type = c.type;
            rc.size = c.size;
            rc.baseTable = info->def.name;
            rc.baseColumn = c.name;
            rc.baseTableIndex = 0;
            rs->m_columns.push_back(rc);
        }
        rs->m_sqlite = QStringLiteral("SELECT %1, rowid AS __rowid0 FROM %2").arg(cols.join(QStringLiteral(", ")), Quote(info->def.name));
        rs->m_baseTables << info->def.name;
        if (info->isLink()) {
            // A linked table is read through a view of the other file: no rowids to write back.
            rs->m_sqlite = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), Quote(info->def.name));
            rs->m_baseTables.clear();
        }
    } else {
        if (const QueryInfo* q = cat.Query(source)) jetSql = q->sql;
        TranslateOptions to;
        to.includeRowIds = dynaset;
        Translation t = cat.TranslateRemembered(jetSql, to);
        if (t.kind == StatementKind::Transform) {
            QStringList values;
            Statement st(db->checkedHandle(), t.pivotValuesSql);
            while (st.Step()) values << (st.ColumnIsNull(0) ? QString() : st.ColumnText(0));
            t = TranslatePivot(jetSql, values, cat);
        }
        if (t.kind != StatementKind::Select && t.kind != StatementKind::Transform) throw RsError(3219);
        if (t.statements.isEmpty()) throw RsError(3219);
        // (The statements are read, not taken: the list stays shared, uncopied.)
        rs->m_sqlite = std::as_const(t.statements).last();
        rs->m_numbers = std::move(t.numbers);
        rs->m_texts = std::move(t.texts);
        if (t.statements.size() > 1) rs->m_pre = t.statements.mid(0, t.statements.size() - 1);
        rs->m_cleanup = t.cleanup;
        rs->m_columns.reserve(t.columns.size());
        for (ResultColumn& c : t.columns)
            if (!(c.name.size() >= 7 && c.name.at(0) == u'_' && c.name.startsWith(QLatin1String("__rowid"))))
                rs->m_columns.push_back(std::move(c));
        rs->m_baseTables = t.baseTables;
    }
    rs->m_updatable = dynaset && !rs->m_baseTables.isEmpty();
    rs->buildFields();
    rs->load();
    return rs;
}

RecordsetPtr Recordset::OpenTableInOrder(const DatabasePtr& db, const QString& table, const QString& orderBy)
{
    const QString plain = QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
    const QString sorted = plain + QStringLiteral(" ORDER BY ") + orderBy;
    const Catalog& cat = db->catalog();
    const TableInfo* info = cat.Info(table.trimmed());
    // (A table with an index may be read through it, rows of equal keys then
    // coming in the index's order: such a table is read the ordinary way.)
    if (!info || info->isLink() || !info->def.indexes.empty()) return Open(db, sorted, dbOpenSnapshot, 0);
    // The clause as the engine writes it: what the sorted statement adds to
    // the plain one.  Any other shape is read the ordinary way.
    const Translation rows = Translate(plain, cat), inOrder = Translate(sorted, cat);
    auto single = [](const Translation& t) {
        return t.kind == StatementKind::Select && t.statements.size() == 1 && t.cleanup.isEmpty() && t.numbers.empty()
               && t.texts.empty();
    };
    const bool rowidField = std::any_of(info->def.columns.begin(), info->def.columns.end(), [](const ColumnDef& c) {
        return c.name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
    });
    if (rowidField || !single(rows) || !single(inOrder) || !inOrder.statements.front().startsWith(rows.statements.front()))
        return Open(db, sorted, dbOpenSnapshot, 0);
    const QString clause = inOrder.statements.front().mid(rows.statements.front().size());
    if (!clause.startsWith(QLatin1String(" ORDER BY "))) return Open(db, sorted, dbOpenSnapshot, 0);

    // The rows' numbers in the clause's order (equal keys by number, which
    // is the order a scan reads them in) ...
    sqlite3* h = db->checkedHandle();
    std::vector<std::int64_t> order;
    {
        Statement st(h, QStringLiteral("SELECT rowid FROM ") + Quote(info->def.name) + clause + QStringLiteral(", rowid"));
        while (st.Step()) order.push_back(st.ColumnInt(0));
    }
    // ... then the rows, read by number and put in that order.
    RecordsetPtr rs(new Recordset());
    rs->m_db = db;
    db->noteRecordset(rs);
    rs->m_source = sorted;
    rs->m_type = dbOpenSnapshot;
    rs->m_sqlite = rows.statements.front() + QStringLiteral(" ORDER BY rowid");
    for (const ResultColumn& c : rows.columns)
        if (!c.name.startsWith(QLatin1String("__rowid"))) rs->m_columns.push_back(c);
    rs->m_baseTables = rows.baseTables;
    rs->buildFields();
    rs->load();
    // A Requery works the order out as the statement does.
    rs->m_sqlite = inOrder.statements.front();
    if (rs->m_rows.size() != order.size()) {
        rs->load();
        return rs;
    }
    std::vector<std::int64_t> byNumber = order;
    std::sort(byNumber.begin(), byNumber.end());
    std::vector<RowRef> placed(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        placed[i] = rs->m_rows[static_cast<std::size_t>(
            std::lower_bound(byNumber.begin(), byNumber.end(), order[i]) - byNumber.begin())];
    rs->m_rows = std::move(placed);
    rs->m_decoded = nullptr;
    return rs;
}

void Recordset::buildFields()
{
    // The fields of one open are made together, in one block that every
    // field's pointer shares (one allocation, not two for each field).
    const std::size_t n = m_columns.size();
    m_fields.m_items.clear();
    m_fields.m_items.reserve(n);
    if (n > 0) {
        const std::shared_ptr<Field[]> block(new Field[n]);
        for (std::size_t i = 0; i < n; ++i) {
            Field& f = block[i];
            f.m_rs = this;
            f.m_index = static_cast<int>(i);
            m_fields.m_items.emplace_back(block, &f);
        }
    }
    // The index of the same names, the very texts, as a recent open's is
    // that open's (the opens of one statement take their names from one
    // translation); the index holds its names, so their texts stay as they are.
    constexpr std::size_t kRecent = 16;
    thread_local std::array<std::shared_ptr<const jet::Fields::Index>, kRecent> recent;
    std::size_t key = n;
    for (const ResultColumn& c : m_columns) key = key * 31 + reinterpret_cast<std::uintptr_t>(c.name.constData()) / 8;
    std::shared_ptr<const jet::Fields::Index>& slot = recent[key % kRecent];
    if (slot && slot->names.size() == n) {
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i)
            same = slot->names[i].constData() == m_columns[i].name.constData() && slot->names[i].size() == m_columns[i].name.size();
        if (same) {
            m_fields.m_index = slot;
            return;
        }
    }
    m_fields.buildIndex();
    if (m_fields.m_index) slot = m_fields.m_index;
}

void Recordset::load()
{
    sqlite3* db = m_db->checkedHandle();
    const std::size_t before = m_rows.size();
    m_rows = {};
    m_holes = 0;
    m_decoded = nullptr;
    m_store = std::make_shared<RowStore>();
    dropCachedStatements();
    m_readMark = {};
    m_ownWrites.assign(static_cast<std::size_t>(m_baseTables.size()), {});
    try {
        for (const QString& s : std::as_const(m_pre)) ExecSql(db, s);
        if (m_updatable) m_readMark = m_db->writeMark();
        Statement st(db, m_sqlite);
        st.BindNumbers(m_numbers, m_texts);
        const int n = st.ColumnCount();
        // Which statement columns are visible fields and which carry rowids.
        std::vector<int> visible;
        visible.reserve(static_cast<std::size_t>(n));
        m_rowidColumns.assign(m_baseTables.size(), -1);
        for (int i = 0; i < n; ++i) {
            // (The name as SQLite holds it: no text is made for each column of each open.)
            const char* name = sqlite3_column_name(st.handle(), i);
            if (name && std::strncmp(name, "__rowid", 7) == 0) {
                const int t = QString::fromUtf8(name + 7).toInt();
                if (t >= 0 && t < static_cast<int>(m_rowidColumns.size())) m_rowidColumns[t] = i;
            } else {
                visible.push_back(i);
            }
        }
        if (m_columns.empty() || m_columns.size() != visible.size()) {
            // Columns the translator did not describe: take them from the statement.
            std::vector<ResultColumn> cols;
            for (size_t k = 0; k < visible.size(); ++k) {
                ResultColumn rc = k < m_columns.size() ? m_columns[k] : ResultColumn{};
                if (rc.name.isEmpty()) rc.name = st.ColumnName(visible[k]);
                cols.push_back(rc);
            }
            m_columns = cols;
            buildFields();
        }
        for (size_t k = 0; k < visible.size(); ++k) {
            ResultColumn& rc = m_columns[k];
            if (rc.type == JetType::Unknown) {
                const char* decl = sqlite3_column_decltype(st.handle(), visible[k]);
                int size = 0;
                if (decl) rc.type = JetTypeFromDecl(QString::fromUtf8(decl), &size);
                if (rc.size == 0) rc.size = size;
            }
        }
        // Each row is kept as SQLite gives its values; they become Variants when read.
        std::vector<char> textColumn;
        textColumn.reserve(m_columns.size());
        for (const ResultColumn& rc : m_columns)
            textColumn.push_back(rc.type == JetType::Text || rc.type == JetType::Memo || rc.type == JetType::Guid);
        m_store->cells = static_cast<int>(visible.size());
        m_store->withRowids = m_updatable;
        m_rows.reserve(std::max<std::size_t>(before, 64));
        sqlite3_stmt* h = st.handle();
        RecordBuffer rec;
        // The row's values are taken from the statement in one call.
        std::vector<xav_cell> cells(static_cast<std::size_t>(n));
        while (st.Step()) {
            rec.clear();
            if (!xav_row_values(h, n, cells.data())) {
                for (int i = 0; i < n; ++i) {
                    xav_cell& c = cells[static_cast<std::size_t>(i)];
                    c.value = sqlite3_column_value(h, i);
                    c.type = sqlite3_value_type(c.value);
                    if (c.type == SQLITE_INTEGER) c.integer = sqlite3_value_int64(c.value);
                    else if (c.type == SQLITE_FLOAT) c.real = sqlite3_value_double(c.value);
                }
            }
            for (size_t k = 0; k < visible.size(); ++k) {
                const xav_cell& c = cells[static_cast<std::size_t>(visible[k])];
                sqlite3_value* v = c.value;
                switch (c.type) {
                case SQLITE_NULL: rec.push_back(kNull); break;
                case SQLITE_INTEGER:
                    if (textColumn[k]) PutText(rec, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), false);
                    else PutInt(rec, c.integer);
                    break;
                case SQLITE_FLOAT: {
                    if (textColumn[k]) {
                        PutText(rec, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), false);
                        break;
                    }
                    const double d = c.real;
                    if (d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
                        rec.push_back(kRealInt32);
                        PutRaw(rec, static_cast<std::int32_t>(d));
                    } else if (std::fabs(d) <= std::numeric_limits<float>::max()
                               && static_cast<double>(static_cast<float>(d)) == d) {
                        rec.push_back(kRealFloat);
                        PutRaw(rec, static_cast<float>(d));
                    } else {
                        rec.push_back(kReal);
                        PutRaw(rec, d);
                    }
                    break;
                }
                case SQLITE_TEXT:
                    PutText(rec, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), false);
                    break;
                default:
                    PutText(rec, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), true);
                    break;
                }
            }
            if (m_updatable) {
                for (std::size_t t = 0; t < static_cast<std::size_t>(m_baseTables.size()); ++t) {
                    const int c = t < m_rowidColumns.size() ? m_rowidColumns[t] : -1;
                    const xav_cell* id = c >= 0 ? &cells[static_cast<std::size_t>(c)] : nullptr;
                    PutInt(rec, !id || id->type == SQLITE_NULL ? 0
                                : id->type == SQLITE_INTEGER ? id->integer : sqlite3_value_int64(id->value));
                }
            }
            m_rows.push_back(m_store->add(rec));
        }
    } catch (...) {
        for (const QString& s : std::as_const(m_cleanup)) sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        throw;
    }
    for (const QString& s : std::as_const(m_cleanup)) sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (m_updatable) {
        // Writable only when every base table has its rowid column.
        for (int c : m_rowidColumns) if (c < 0) m_updatable = false;
    }
    m_editMode = 0;
    m_lastModified = -1;
    m_noMatch = false;
    if (m_rows.empty()) {
        m_pos = -1;
        m_bof = m_eof = true;
        m_visited = 0;
    } else {
        m_pos = 0;
        m_bof = m_eof = false;
        m_visited = 1;
    }
}

Recordset::~Recordset() = default;

void Recordset::checkOpen() const
{
    if (m_closed) throw RsError(3420);
}

void Recordset::Close()
{
    m_closed = true;
    dropCachedStatements();
    m_rows = {};
    m_holes = 0;
    m_store.reset();
    m_decoded = nullptr;
    m_editMode = 0;
}

// ---------------------------------------------------------------- navigation

bool Recordset::hasCurrent() const
{
    return m_pos >= 0 && m_pos < static_cast<long>(m_rows.size()) && !m_bof && !m_eof;
}

Recordset::RowRef Recordset::currentRow() const
{
    checkOpen();
    if (!hasCurrent()) throw RsError(3021);
    if (!m_rows[m_pos]) throw RsError(3167);
    return m_rows[m_pos];
}

void Recordset::settle(long pos, int direction)
{
    const long n = static_cast<long>(m_rows.size());
    while (pos >= 0 && pos < n && !m_rows[pos]) pos += direction;
    m_editMode = 0;
    if (pos < 0) { m_pos = -1; m_bof = true; m_eof = n == 0; return; }
    if (pos >= n) { m_pos = n; m_eof = true; m_bof = n == 0; return; }
    m_pos = pos;
    m_bof = m_eof = false;
    m_visited = std::max(m_visited, pos + 1);
}

bool Recordset::EOF_() const { checkOpen(); return m_eof; }
bool Recordset::BOF_() const { checkOpen(); return m_bof; }

void Recordset::MoveFirst()
{
    checkOpen();
    if (m_rows.empty()) throw RsError(3021);
    settle(0, 1);
    if (m_eof) throw RsError(3021);
}

void Recordset::MoveLast()
{
    checkOpen();
    if (m_rows.empty()) throw RsError(3021);
    m_visited = static_cast<long>(m_rows.size());
    settle(static_cast<long>(m_rows.size()) - 1, -1);
    if (m_bof) throw RsError(3021);
}

void Recordset::MoveNext()
{
    checkOpen();
    if (m_eof) throw RsError(3021);
    settle(m_bof ? 0 : m_pos + 1, 1);
}

void Recordset::MovePrevious()
{
    checkOpen();
    if (m_bof) throw RsError(3021);
    settle(m_eof ? static_cast<long>(m_rows.size()) - 1 : m_pos - 1, -1);
}

void Recordset::Move(long rows)
{
    checkOpen();
    if (!hasCurrent()) throw RsError(3021);
    // Count only rows that are not deleted.
    long pos = m_pos;
    const long n = static_cast<long>(m_rows.size());
    const int dir = rows >= 0 ? 1 : -1;
    for (long k = 0; k < std::labs(rows); ++k) {
        pos += dir;
        while (pos >= 0 && pos < n && !m_rows[pos]) pos += dir;
        if (pos < 0 || pos >= n) break;
    }
    settle(pos, dir);
}

long Recordset::RecordCount() const
{
    checkOpen();
    long count = 0;
    const long upto = m_type == dbOpenSnapshot ? static_cast<long>(m_rows.size())
                                               : std::min<long>(m_visited, static_cast<long>(m_rows.size()));
    if (m_holes == 0) return upto;
    for (long i = 0; i < upto; ++i) if (m_rows[i]) ++count;
    return count;
}

long Recordset::AbsolutePosition() const
{
    checkOpen();
    if (!hasCurrent()) return -1;
    if (m_holes == 0) return m_pos;
    long p = 0;
    for (long i = 0; i < m_pos; ++i) if (m_rows[i]) ++p;
    return p;
}

void Recordset::SetAbsolutePosition(long position)
{
    checkOpen();
    if (m_holes == 0) {
        if (position < 0 || position >= static_cast<long>(m_rows.size())) throw RsError(3001);
        settle(position, 1);
        return;
    }
    long p = -1;
    for (long i = 0; i < static_cast<long>(m_rows.size()); ++i) {
        if (!m_rows[i]) continue;
        if (++p == position) { settle(i, 1); return; }
    }
    throw RsError(3001);
}

// ---------------------------------------------------------------- bookmarks

vb::Variant Recordset::Bookmark() const
{
    currentRow();
    return vb::Variant(static_cast<int>(m_pos + 1));
}

void Recordset::SetBookmark(const vb::Variant& bookmark)
{
    checkOpen();
    long pos = -1;
    try { pos = bookmark.IsNull() || bookmark.IsEmpty() ? -1 : vb::CLng(bookmark) - 1; } catch (const vb::Error&) { pos = -1; }
    if (pos < 0 || pos >= static_cast<long>(m_rows.size()) || !m_rows[pos]) throw RsError(3159);
    settle(pos, 1);
}

vb::Variant Recordset::LastModified() const
{
    checkOpen();
    if (m_lastModified < 0) throw RsError(3021);
    return vb::Variant(static_cast<int>(m_lastModified + 1));
}

// ---------------------------------------------------------------- values

namespace {
// Where each field of a record starts (the offsets sized once, when the
// first row is read); out of line, as most reads find their row's starts
// already found.
[[gnu::noinline]] void FindCellStarts(const std::uint8_t* rec, std::size_t cells, std::vector<std::uint32_t>& offsets)
{
    if (offsets.size() != cells) offsets.resize(cells);
    std::uint32_t* out = offsets.data();
    const std::uint8_t* p = rec;
    for (std::size_t k = 0; k < cells; ++k) {
        out[k] = static_cast<std::uint32_t>(p - rec);
        p = SkipCell(p);
    }
}
} // namespace

// (Inline: every value read comes through here, and only in this file.)
[[gnu::always_inline]] inline const std::uint8_t* Recordset::currentCell(int index) const
{
    const RowRef rec = m_rows[static_cast<std::size_t>(m_pos)];
    if (rec != m_decoded) {
        FindCellStarts(rec, static_cast<std::size_t>(m_store->cells), m_offsets);
        m_decoded = rec;
    }
    return rec + m_offsets[static_cast<std::size_t>(index)];
}

// (Inline in Field::NumberValue, its one caller.)
[[gnu::always_inline]] inline bool Recordset::fieldNumber(int index, double& out) const
{
    if (m_editMode != 0 || m_closed || m_bof || m_eof || m_pos < 0 || m_pos >= static_cast<long>(m_rows.size()) ||
        !m_rows[static_cast<std::size_t>(m_pos)])
        return false;
    const std::uint8_t* p = currentCell(index);
    // The Double of the Variant recordValue makes, for the numeric and date
    // types whose Variants convert to it plainly; any other type, or a cell
    // kept as text or whole, goes the general way.
    const JetType type = m_columns[static_cast<std::size_t>(index)].type;
    const std::uint8_t tag = *p;
    bool isInt = false;
    std::int32_t n = 0;
    double d = 0;
    switch (tag) {
    case kInt8: case kInt16: case kInt32:
        isInt = true;
        n = tag == kInt8 ? GetRaw<std::int8_t>(p + 1)
          : tag == kInt16 ? GetRaw<std::int16_t>(p + 1) : GetRaw<std::int32_t>(p + 1);
        d = static_cast<double>(n);
        break;
    case kReal: d = GetRaw<double>(p + 1); break;
    case kRealInt32: d = static_cast<double>(GetRaw<std::int32_t>(p + 1)); break;
    case kRealFloat: d = static_cast<double>(GetRaw<float>(p + 1)); break;
    default: return false;
    }
    // As ColumnNumberValue makes the Variant (a Long from a whole number
    // only: recordValue reads real cells of a Long column through it too).
    switch (type) {
    case JetType::Long: out = d; return true;
    case JetType::Double: case JetType::Date: out = d; return true;
    case JetType::Single: out = static_cast<double>(static_cast<float>(d)); return true;
    case JetType::Integer: out = static_cast<std::int16_t>(isInt ? n : std::llround(d)); return true;
    case JetType::Byte: out = static_cast<std::uint8_t>(isInt ? n : std::llround(d)); return true;
    default: return false;
    }
}


// (Inline in Field::Value, its one caller.)
[[gnu::always_inline]] inline vb::Variant Recordset::fieldValue(int index) const
{
    if (m_editMode != 0) {
        if (m_buffer.source && !m_buffer.filled[static_cast<std::size_t>(index)])
            return recordValue(CellAt(m_buffer.source, index), index);
        return m_buffer.values[index];
    }
    // The current record, checked as currentRow() does, without the calls:
    // this is the path of every value read.
    if (m_closed) throw RsError(3420);
    if (m_bof || m_eof || m_pos < 0 || m_pos >= static_cast<long>(m_rows.size())) throw RsError(3021);
    if (!m_rows[static_cast<std::size_t>(m_pos)]) throw RsError(3167);
    return recordValue(currentCell(index), index);
}

// The value of the cell at rec, read as a field of the column's type.
vb::Variant Recordset::recordValue(RowRef rec, int index) const
{
    const std::uint8_t* p = rec;
    const JetType type = m_columns[static_cast<std::size_t>(index)].type;
    const std::uint8_t tag = *p;
    switch (tag) {
    case kNull: return vb::Variant::Null();
    case kInt8: case kInt16: case kInt32: {
        // Fits 32 bits: the common Long and Boolean columns are made here,
        // the rest as ColumnNumberValue makes them.
        const std::int32_t n = tag == kInt8 ? GetRaw<std::int8_t>(p + 1)
                             : tag == kInt16 ? GetRaw<std::int16_t>(p + 1) : GetRaw<std::int32_t>(p + 1);
        if (type == JetType::Long) return vb::Variant(static_cast<int>(n));
        if (type == JetType::Boolean) return vb::Variant(n != 0);
        return ColumnNumberValue(true, n, static_cast<double>(n), type);
    }
    case kInt64: {
        const std::int64_t n = CellInt(p);
        return ColumnNumberValue(true, n, static_cast<double>(n), type);
    }
    case kReal:
        if (type == JetType::Date) return vb::Variant(vb::Date(GetRaw<double>(p + 1)));
        if (type == JetType::Double) return vb::Variant(GetRaw<double>(p + 1));
        return ColumnNumberValue(false, 0, GetRaw<double>(p + 1), type);
    case kRealInt32: {
        const auto d = static_cast<double>(GetRaw<std::int32_t>(p + 1));
        if (type == JetType::Date) return vb::Variant(vb::Date(d));   // a date without a time
        if (type == JetType::Double) return vb::Variant(d);
        return ColumnNumberValue(false, 0, d, type);
    }
    case kRealFloat: return ColumnNumberValue(false, 0, static_cast<double>(GetRaw<float>(p + 1)), type);
    case kVariant: return m_store->variants[GetRaw<std::uint32_t>(p + 1)];
    default: break;
    }
    ++p;
    std::uint32_t n;
    if (tag == kText || tag == kBlob) n = GetVarint(p);
    else n = tag - kShortText;
    switch (type) {
    case JetType::Text: case JetType::Memo: case JetType::Guid: case JetType::Unknown:
    case JetType::Binary: case JetType::LongBinary:
        return vb::Variant(m_store->memoText(index, p, n));   // the text, as ColumnTextValue gives it
    default:
        return ColumnTextValue(TextOf(p, n), type);
    }
}

Recordset::Row Recordset::decodeRow(RowRef rec) const
{
    Row row;
    row.values.reserve(static_cast<std::size_t>(m_store->cells));
    const std::uint8_t* p = rec;
    for (int k = 0; k < m_store->cells; ++k) {
        row.values.push_back(recordValue(p, k));
        p = SkipCell(p);
    }
    row.rowids.assign(static_cast<std::size_t>(m_baseTables.size()), 0);
    if (m_store->withRowids)
        for (auto& id : row.rowids) { id = CellInt(p); p = SkipCell(p); }
    return row;
}

void Recordset::readRowids(RowRef rec, std::vector<std::int64_t>& rowids) const
{
    rowids.assign(static_cast<std::size_t>(m_baseTables.size()), 0);
    if (!m_store->withRowids) return;
    const std::uint8_t* p = CellAt(rec, m_store->cells);
    for (auto& id : rowids) { id = CellInt(p); p = SkipCell(p); }
}

namespace {
// A short text of ASCII characters alone written as its cell (its UTF-8 bytes
// are its characters), without a UTF-8 copy made first; false, with nothing
// written, for any other text.
bool PutShortAscii(RecordBuffer& out, const QString& text)
{
    const qsizetype n = text.size();
    if (n >= 256 - kShortText) return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i) any |= p[i];
    if (any >= 0x80) return false;
    std::uint8_t* at = out.extend(static_cast<std::size_t>(n) + 1);
    at[0] = static_cast<std::uint8_t>(kShortText + n);
    for (qsizetype i = 0; i < n; ++i) at[i + 1] = static_cast<std::uint8_t>(p[i]);
    return true;
}

// Writes a value as the cell a read of the column would give back exactly;
// false for a value that must be kept whole.
bool PutValue(RecordBuffer& out, const vb::Variant& v, JetType type)
{
    const auto& s = v.storage();
    if (v.IsNull()) { out.push_back(kNull); return true; }
    switch (type) {
    case JetType::Boolean:
        if (auto b = std::get_if<bool>(&s)) { PutInt(out, *b ? -1 : 0); return true; }
        return false;
    case JetType::Byte:
        if (auto u8 = std::get_if<std::uint8_t>(&s)) { PutInt(out, *u8); return true; }
        return false;
    case JetType::Integer:
        if (auto i16 = std::get_if<std::int16_t>(&s)) { PutInt(out, *i16); return true; }
        return false;
    case JetType::Long:
        if (auto i32 = std::get_if<std::int32_t>(&s)) { PutInt(out, *i32); return true; }
        return false;
    case JetType::Single:
        if (auto f = std::get_if<float>(&s)) { out.push_back(kRealFloat); PutRaw(out, *f); return true; }
        return false;
    case JetType::Double:
        if (auto d = std::get_if<double>(&s)) { out.push_back(kReal); PutRaw(out, *d); return true; }
        return false;
    case JetType::Date:
        if (auto dt = std::get_if<vb::Date>(&s)) { out.push_back(kReal); PutRaw(out, dt->serial); return true; }
        return false;
    case JetType::Text: case JetType::Memo: case JetType::Guid:
        if (auto str = std::get_if<QString>(&s); str && PutShortAscii(out, *str)) return true;
        if (auto str = std::get_if<QString>(&s); str && str->isValidUtf16()) {
            const QByteArray utf8 = str->toUtf8();
            PutText(out, utf8.constData(), static_cast<int>(utf8.size()), false);
            return true;
        }
        return false;
    default:
        return false;
    }
}
} // namespace

// A row written through the recordset: each value as the cell that reads back
// as the same value, or kept whole where no cell would; a value an edited
// row was not given, as the cell of the record it was read from.
Recordset::RowRef Recordset::encodeRow(const Row& row)
{
    RecordBuffer& rec = m_store->written;
    rec.clear();
    const std::uint8_t* from = row.source;
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        if (from) {
            // The cells of the record from here to the next value given, at once.
            const std::uint8_t* start = from;
            while (i < row.values.size() && !row.filled[i]) { from = SkipCell(from); ++i; }
            rec.append(start, static_cast<std::size_t>(from - start));
            if (i == row.values.size()) break;
            from = SkipCell(from);
        }
        const vb::Variant& v = row.values[i];
        if (PutValue(rec, v, m_columns[i].type)) continue;
        rec.push_back(kVariant);
        PutRaw(rec, static_cast<std::uint32_t>(m_store->variants.size()));
        m_store->variants.push_back(v);
    }
    if (m_store->withRowids)
        for (qsizetype t = 0; t < m_baseTables.size(); ++t)
            PutInt(rec, static_cast<std::size_t>(t) < row.rowids.size() ? row.rowids[static_cast<std::size_t>(t)] : 0);
    return m_store->add(rec);
}

std::vector<std::vector<vb::Variant>> Recordset::takeValues()
{
    std::vector<std::vector<vb::Variant>> out;
    out.reserve(m_rows.size());
    const auto cells = static_cast<std::size_t>(m_store->cells);
    for (RowRef rec : m_rows) {
        if (!rec) continue;
        // The row's values alone (decodeRow's without its rowids).
        std::vector<vb::Variant>& values = out.emplace_back();
        values.reserve(cells);
        const std::uint8_t* p = rec;
        for (std::size_t k = 0; k < cells; ++k) {
            values.push_back(recordValue(p, static_cast<int>(k)));
            p = SkipCell(p);
        }
    }
    return out;
}

namespace {
// Whether a value is already what ToStored makes of it for a column of the
// type and size (the same kind of value, a text no longer than the column).
bool StoredAlready(const vb::Variant& v, JetType type, int size)
{
    const auto& s = v.storage();
    switch (type) {
    case JetType::Boolean: return std::holds_alternative<bool>(s);
    case JetType::Integer: return std::holds_alternative<std::int16_t>(s);
    case JetType::Long: return std::holds_alternative<std::int32_t>(s);
    case JetType::Double: return std::holds_alternative<double>(s);
    case JetType::Currency: return std::holds_alternative<vb::Currency>(s);
    case JetType::Date: return std::holds_alternative<vb::Date>(s);
    case JetType::Text:
        if (auto str = std::get_if<QString>(&s)) return size <= 0 || str->size() <= size;
        return false;
    case JetType::Memo: case JetType::Guid: return std::holds_alternative<QString>(s);
    default: return false;
    }
}

// A value of a sort key as the core orders a column's values: Null, then
// numbers by value, then texts by the engine's collation.  A text of plain
// (ASCII) letters alone is kept in small letters without its trailing
// blanks, which orders byte by byte as the collation orders it; another is
// kept as its UTF-8 bytes for the collation itself.
struct GivenKey {
    int kind = 0;   // 0 Null, 1 a whole number, 2 another number, 3 text
    bool plain = false;
    std::int64_t whole = 0;
    double number = 0;
    std::string text;
};

GivenKey GivenKeyOf(const vb::Variant& v)
{
    GivenKey k;
    const auto& s = v.storage();
    if (v.IsNull() || v.IsEmpty()) return k;
    if (const QString* t = std::get_if<QString>(&s)) {
        k.kind = 3;
        qsizetype n = t->size();
        while (n > 0 && t->at(n - 1) == QLatin1Char(' ')) --n;
        k.plain = true;
        k.text.resize(static_cast<std::size_t>(n));
        for (qsizetype i = 0; i < n && k.plain; ++i) {
            const char16_t c = t->at(i).unicode();
            if (c >= 0x80) k.plain = false;
            else k.text[static_cast<std::size_t>(i)] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
        }
        if (!k.plain) k.text = t->toStdString();
    } else if (const bool* b = std::get_if<bool>(&s)) {
        k.kind = 1;
        k.whole = *b ? -1 : 0;
    } else if (const std::int16_t* i = std::get_if<std::int16_t>(&s)) {
        k.kind = 1;
        k.whole = *i;
    } else if (const std::int32_t* l = std::get_if<std::int32_t>(&s)) {
        k.kind = 1;
        k.whole = *l;
    } else if (const std::uint8_t* y = std::get_if<std::uint8_t>(&s)) {
        k.kind = 1;
        k.whole = *y;
    } else {
        k.kind = 2;
        k.number = vb::CDbl(v);
    }
    return k;
}

int CompareGivenKeys(const GivenKey& a, const GivenKey& b)
{
    const int ka = a.kind == 2 ? 1 : a.kind, kb = b.kind == 2 ? 1 : b.kind;
    if (ka != kb) return ka < kb ? -1 : 1;
    if (ka == 0) return 0;
    if (ka == 3) {
        if (a.plain && b.plain) {
            const int c = a.text.compare(b.text);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // (A plain text in small letters is its own equal to the collation,
        // which folds the plain letters and leaves trailing blanks out.)
        return CompareJetText(a.text.data(), static_cast<int>(a.text.size()), b.text.data(), static_cast<int>(b.text.size()));
    }
    if (a.kind == 1 && b.kind == 1) return a.whole < b.whole ? -1 : (a.whole > b.whole ? 1 : 0);
    const double x = a.kind == 1 ? static_cast<double>(a.whole) : a.number;
    const double y = b.kind == 1 ? static_cast<double>(b.whole) : b.number;
    return x < y ? -1 : (x > y ? 1 : 0);
}
} // namespace

RecordsetPtr Recordset::OpenRows(const DatabasePtr& db, const QString& name, const std::vector<ColumnDef>& columns,
                                 const std::vector<std::vector<vb::Variant>>& rows, const std::vector<RowOrder>& order)
{
    for (const RowOrder& o : order)
        if (o.column < 0 || o.column >= static_cast<int>(columns.size())) throw RsError(3265);
    RecordsetPtr rs(new Recordset());
    rs->m_db = db;
    db->noteRecordset(rs);
    rs->m_source = name;
    rs->m_type = dbOpenSnapshot;
    rs->m_givenRows = true;
    for (const ColumnDef& c : columns) {
        ResultColumn rc;
        rc.name = c.name;
        rc.type = c.type;
        rc.size = c.type == JetType::Text && c.size <= 0 ? 255 : (c.type == JetType::Text ? c.size : 0);
        rs->m_columns.push_back(rc);
    }
    rs->buildFields();
    rs->m_store = std::make_shared<RowStore>();
    rs->m_store->cells = static_cast<int>(columns.size());
    rs->m_store->withRowids = false;
    rs->m_rows.reserve(rows.size());
    std::vector<GivenKey> keys;
    keys.reserve(rows.size() * order.size());
    Row row;
    row.values.resize(columns.size());
    for (const std::vector<vb::Variant>& given : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const ResultColumn& c = rs->m_columns[i];
            const vb::Variant* v = i < given.size() ? &given[i] : nullptr;
            if (!v || v->IsNull() || v->IsEmpty()) row.values[i] = vb::Variant::Null();
            else if (StoredAlready(*v, c.type, c.size)) row.values[i] = *v;
            else row.values[i] = ToStored(*v, c.type, c.size, c.name);
            // A number field stores a whole number as the core's integer,
            // which has no negative zero.
            const auto& stored = row.values[i].storage();
            if (const double* d = std::get_if<double>(&stored); d && *d == 0) row.values[i] = vb::Variant(0.0);
            else if (const float* f = std::get_if<float>(&stored); f && *f == 0) row.values[i] = vb::Variant(0.0f);
            else if (const vb::Date* t = std::get_if<vb::Date>(&stored); t && t->serial == 0) row.values[i] = vb::Variant(vb::Date(0.0));
        }
        rs->m_rows.push_back(rs->encodeRow(row));
        for (const RowOrder& o : order) keys.push_back(GivenKeyOf(row.values[static_cast<std::size_t>(o.column)]));
    }
    if (!order.empty()) {
        // The rows' places sorted by their stored keys, equal keys as given.
        const std::size_t width = order.size();
        std::vector<std::size_t> places(rs->m_rows.size());
        std::iota(places.begin(), places.end(), std::size_t{0});
        std::stable_sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t k = 0; k < width; ++k) {
                const int c = CompareGivenKeys(keys[a * width + k], keys[b * width + k]);
                if (c != 0) return order[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<RowRef> placed;
        placed.reserve(places.size());
        for (const std::size_t i : places) placed.push_back(rs->m_rows[i]);
        rs->m_rows = std::move(placed);
    }
    rs->m_visited = static_cast<long>(rs->m_rows.size());
    rs->settle(0, 1);
    return rs;
}

void Recordset::setFieldValue(int index, const vb::Variant& v)
{
    checkOpen();
    if (!m_updatable) throw RsError(3027);
    if (m_editMode == 0) throw RsError(3020);
    const ResultColumn& c = m_columns[index];
    if (c.baseColumn.isEmpty() || c.baseTableIndex < 0) throw RsError(3164);
    m_buffer.put(static_cast<std::size_t>(index), StoredAlready(v, c.type, c.size) ? v : ToStored(v, c.type, c.size, c.name));
    m_dirty[index] = true;
}

void Recordset::AddNew()
{
    checkOpen();
    if (!m_updatable) throw RsError(3027);
    // The buffer of the last row written is reused.
    m_buffer.source = nullptr;
    m_buffer.values.assign(m_columns.size(), vb::Variant::Null());
    m_buffer.rowids.assign(m_baseTables.size(), 0);
    m_dirty.assign(m_columns.size(), false);
    m_editMode = 2;
}

void Recordset::Edit()
{
    checkOpen();
    if (!m_updatable) throw RsError(3027);
    // The fields are read from the stored record as they are asked for (most
    // edits look at few of them); the buffer of the last row is reused, its
    // values standing only where a field is given one (filled).
    const RowRef rec = currentRow();
    const auto cells = static_cast<std::size_t>(m_store->cells);
    m_buffer.source = rec;
    m_buffer.values.resize(cells);
    m_buffer.filled.assign(cells, false);
    readRowids(rec, m_buffer.rowids);
    m_dirty.assign(m_columns.size(), false);
    m_editMode = 1;
}

void Recordset::CancelUpdate()
{
    checkOpen();
    if (m_editMode == 0) throw RsError(3020);
    m_editMode = 0;
}

Statement& Recordset::cachedStatement(const std::vector<int>& key, const QString& sql)
{
    sqlite3* db = m_db->checkedHandle();
    if (m_statementsDb != db) {
        dropCachedStatements();
        m_statementsDb = db;
    }
    auto it = m_statements.find(key);
    if (it == m_statements.end())
        it = m_statements.emplace(key, std::make_unique<Statement>(db, sql)).first;
    it->second->Reset();
    return *it->second;
}

void Recordset::dropCachedStatements()
{
    m_statements.clear();
    m_plans.clear();
    m_statementsDb = nullptr;
}

namespace {
// Leaves a cached statement reset (no open read, no bound values) however its use ends.
struct ResetOnExit {
    Statement& st;
    ~ResetOnExit() { st.Reset(); }
};
} // namespace

bool Recordset::refreshRow(Row& row, int table)
{
    std::vector<int> idx;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].baseTableIndex == table && !m_columns[i].baseColumn.isEmpty()) idx.push_back(static_cast<int>(i));
    if (idx.empty()) return true;
    Statement* st = nullptr;
    const std::vector<int> key{0, table};
    if (m_statementsDb == m_db->checkedHandle() && m_statements.count(key)) {
        st = &cachedStatement(key, {});
    } else {
        QStringList cols;
        for (int i : idx) cols << Quote(m_columns[i].baseColumn);
        st = &cachedStatement(key, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                       .arg(cols.join(QStringLiteral(", ")), Quote(m_baseTables[table])));
    }
    ResetOnExit guard{*st};
    sqlite3_bind_int64(st->handle(), 1, row.rowids[table]);
    if (!st->Step()) return false;
    for (size_t k = 0; k < idx.size(); ++k)
        row.put(static_cast<std::size_t>(idx[k]), st->ColumnValue(static_cast<int>(k), m_columns[idx[k]].type));
    return true;
}

void Recordset::readBackFields(Row& row, int table, const std::vector<int>& fields)
{
    std::vector<int> key{3, table};
    key.insert(key.end(), fields.begin(), fields.end());
    Statement* st = nullptr;
    if (m_statementsDb == m_db->checkedHandle() && m_statements.count(key)) {
        st = &cachedStatement(key, {});
    } else {
        QStringList cols;
        for (int i : fields) cols << Quote(m_columns[i].baseColumn);
        st = &cachedStatement(key, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                       .arg(cols.join(QStringLiteral(", ")), Quote(m_baseTables[table])));
    }
    ResetOnExit guard{*st};
    sqlite3_bind_int64(st->handle(), 1, row.rowids[table]);
    if (!st->Step()) return;
    for (size_t k = 0; k < fields.size(); ++k)
        row.put(static_cast<std::size_t>(fields[k]), st->ColumnValue(static_cast<int>(k), m_columns[fields[k]].type));
}

namespace {
// A default SQLite gives every new row alike (a literal), as opposed to one
// worked out per row such as the date and time of the insert.
bool ConstantDefault(const ColumnDef& c)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]+(e[-+]?[0-9]+)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString def = SqlDefault(c);
    return def.isEmpty() || (def.startsWith(QLatin1Char('\'')) && def.endsWith(QLatin1Char('\''))) || number.match(def).hasMatch();
}

// The write plans of a data set, shared by its recordsets: a plan depends
// only on the table, where its columns stand among the recordset's fields
// with their types, and which of them are written, so a recordset opened
// afresh on the same rows takes the plan (and the constant defaults a first
// read-back found) of one before it.  Kept with the catalogue, and so let go
// with any change of it.
template <class Plan>
struct WritePlanMemo : CatalogMemo {
    std::unordered_map<QString, Plan> plans;
    // By table (in lower case): the counters a new row is given in its insert.
    std::unordered_map<QString, QStringList> givenCounters;
};
constexpr std::size_t kMaxSharedPlans = 4000;

// The counters of a table that an insert of a row gives the row itself, as
// the number its trigger would give it after the insert (NextCounterSql), so that the trigger does not write the row a second time: those
// whose trigger in the file is the engine's own, as it makes it now, and that
// no relation joins on (a relation's checks see the row as they did).  None
// for a linked table.  Found once for each table while the catalogue stays.
template <class Memo>
QStringList GivenCounters(const Catalog& catalog, sqlite3* db, const QString& table)
{
    auto* memo = dynamic_cast<Memo*>(catalog.Memo());
    if (!memo) {
        auto fresh = std::make_unique<Memo>();
        memo = fresh.get();
        catalog.SetMemo(std::move(fresh));
    }
    const QString key = table.toLower();
    if (auto it = memo->givenCounters.find(key); it != memo->givenCounters.end()) return it->second;
    QStringList given;
    const TableInfo* info = catalog.Info(table);
    const QStringList counters = info && !info->isLink() ? TriggerCounters(*info) : QStringList();
    if (!counters.isEmpty()) {
        const QStringList triggers = AutoNumberTriggerSql(*info);
        QStringList present;
        Statement st(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"));
        st.BindText(1, info->def.name);
        while (st.Step()) present << st.ColumnText(0);
        auto joined = [&](const QString& column) {
            for (const RelationDef& r : catalog.Relations()) {
                if (SameName(r.table, info->def.name) && r.fields.contains(column, Qt::CaseInsensitive)) return true;
                if (SameName(r.foreignTable, info->def.name) && r.foreignFields.contains(column, Qt::CaseInsensitive)) return true;
            }
            return false;
        };
        for (qsizetype k = 0; k < counters.size() && k < triggers.size(); ++k)
            if (present.contains(triggers[k]) && !joined(counters[k])) given << counters[k];
    }
    memo->givenCounters.emplace(key, given);
    return given;
}

// The conflict clause of a recordset's one-row write.  A write inside a
// transaction that may stop on a broken rule after it has changed rows
// (ABORT, the default) first copies every page it touches into the library's
// statement journal, each copy encrypted: several times the cost of the
// write itself.  A write of one row changes nothing before its own rules are
// checked, and what runs after it (a counter filled in its own row) cannot
// break a rule, so stopping it with FAIL leaves the same rows; a rule of a
// relation still stops it as before (its check raises ABORT itself).  An
// update of a table whose relation carries a key change on into other tables
// writes those after its own row, and keeps ABORT.
QString OneRowConflict(const Catalog& catalog, const QString& table, bool insert)
{
    if (!insert)
        for (const RelationDef& r : catalog.Relations())
            if (r.cascadeUpdate && SameName(r.table, table)) return QString();
    return QStringLiteral(" OR FAIL");
}

// The key of a plan among those shared: the table, each field's base column
// and type where it is of the table ('-' where not), then the write's key
// (kind, table, fields written).
QString SharedPlanKey(const std::vector<ResultColumn>& columns, const QString& table, const std::vector<int>& key)
{
    QString k = table;
    k.reserve(table.size() + static_cast<qsizetype>(columns.size()) * 12 + static_cast<qsizetype>(key.size()) * 4);
    const int t = key.size() > 1 ? key[1] : 0;
    for (const ResultColumn& c : columns) {
        k += QChar(0x1f);
        if (c.baseTableIndex != t || c.baseColumn.isEmpty()) { k += QLatin1Char('-'); continue; }
        k += QChar(static_cast<char16_t>(0x100 + static_cast<int>(c.type)));
        k += c.baseColumn;
    }
    k += QChar(0x1e);
    for (int v : key) k += QChar(static_cast<char16_t>(0x100 + v));
    return k;
}
} // namespace

Recordset::WritePlan& Recordset::writePlan(const std::vector<int>& key, int table, bool insert)
{
    const Catalog& catalog = m_db->catalog();
    if (m_plansGeneration != catalog.Generation()) {
        m_plans.clear();
        m_plansGeneration = catalog.Generation();
    }
    auto it = m_plans.find(key);
    if (it != m_plans.end()) return it->second;
    using Memo = WritePlanMemo<WritePlan>;
    auto* memo = dynamic_cast<Memo*>(catalog.Memo());
    if (!memo) {
        auto fresh = std::make_unique<Memo>();
        memo = fresh.get();
        catalog.SetMemo(std::move(fresh));
    }
    if (memo->plans.size() >= kMaxSharedPlans) memo->plans.clear();
    const QString sharedKey = SharedPlanKey(m_columns, m_baseTables[table], key);
    if (auto shared = memo->plans.find(sharedKey); shared != memo->plans.end())
        return m_plans.emplace(key, shared->second).first->second;
    WritePlan plan;
    const TableInfo* info = catalog.Info(m_baseTables[table]);
    // Anything the engine cannot follow (a linked table, a relation of a table
    // with itself that cascades, one column shown twice) is read back whole.
    plan.full = !info || info->isLink();
    if (!plan.full)
        for (const RelationDef& r : catalog.Relations())
            if (r.cascadeUpdate && SameName(r.table, r.foreignTable) && SameName(r.table, info->def.name)) plan.full = true;
    QString rowidColumn;
    if (!plan.full && PrimaryIsRowid(*info))
        for (const IndexDef& ix : info->def.indexes) if (ix.primary) rowidColumn = ix.fields.first();
    // The columns met so far, by their hash without regard to case.
    std::unordered_multimap<std::uint32_t, const QString*> seen;
    auto seenBefore = [&seen](const QString& name) {
        const auto [from, to] = seen.equal_range(NameHash(name));
        for (auto it = from; it != to; ++it)
            if (SameName(*it->second, name)) return true;
        return false;
    };
    for (int i = 0; i < static_cast<int>(m_columns.size()) && !plan.full; ++i) {
        const ResultColumn& rc = m_columns[static_cast<std::size_t>(i)];
        if (rc.baseTableIndex != table || rc.baseColumn.isEmpty()) continue;
        const int ci = info->columnIndex(rc.baseColumn);
        if (ci < 0 || seenBefore(rc.baseColumn)) { plan.full = true; break; }
        seen.emplace(NameHash(rc.baseColumn), &rc.baseColumn);
        const ColumnDef& c = info->def.columns[static_cast<std::size_t>(ci)];
        const bool written = std::find(key.begin() + 2, key.end(), i) != key.end();
        if (insert && !rowidColumn.isEmpty() && SameName(c.name, rowidColumn)) plan.rowidField = i;
        else if (c.autoIncrement) plan.readBack.push_back(i);
        else if (written) continue;
        else if (insert && ConstantDefault(c)) plan.constants.push_back(i);
        else plan.readBack.push_back(i);
    }
    memo->plans.emplace(sharedKey, plan);
    return m_plans.emplace(key, std::move(plan)).first->second;
}

bool Recordset::holdsStoredRow(int table, std::int64_t rowid, const Database::WriteMark& now) const
{
    if (!m_readMark.sameApartFromRows(now) || static_cast<std::size_t>(table) >= m_ownWrites.size()) return false;
    std::int64_t since = m_readMark.seq;
    const auto& own = m_ownWrites[static_cast<std::size_t>(table)];
    if (const auto at = own.find(rowid); at != own.end()) since = std::max(since, at->second);
    return !m_db->rowChangedSince(m_baseTables[table], rowid, since);
}

void Recordset::Update()
{
    checkOpen();
    if (m_editMode == 0) throw RsError(3020);
    sqlite3* db = m_db->checkedHandle();
    // The buffer is taken, not copied; a failed write hands it back unchanged:
    // a row is added to a table only where the buffer has no rowid of it, so
    // the rowids its inserts gave (of tables marked in `inserted`; a statement
    // joins 64 tables at most) go back to none.
    Row row = std::move(m_buffer);
    std::uint64_t inserted = 0;
    const int tables = static_cast<int>(m_baseTables.size());
    auto write = [&] {
        bool wroteAny = false;
        // Statements made before a change of the catalogue are made afresh.
        if (m_plansGeneration != m_db->catalog().Generation()) m_statements.clear();
        std::vector<int>& key = m_writeKey;
        for (int t = 0; t < tables; ++t) {
            const bool insert = m_editMode == 2 || row.rowids[t] == 0;
            // key: kind, table, then the columns written
            key.assign({insert ? 1 : 2, t});
            for (size_t i = 0; i < m_columns.size(); ++i)
                if (m_dirty[i] && m_columns[i].baseTableIndex == t) key.push_back(static_cast<int>(i));
            const int written = static_cast<int>(key.size()) - 2;
            if (written == 0 && !(m_editMode == 2 && t == tables - 1 && !wroteAny)) continue;
            QString sql;
            const auto kept = m_statementsDb == db ? m_statements.find(key) : m_statements.end();
            if (kept == m_statements.end()) {
                QStringList cols;
                for (size_t k = 2; k < key.size(); ++k) cols << Quote(m_columns[key[k]].baseColumn);
                const QString conflict = OneRowConflict(m_db->catalog(), m_baseTables[t], insert);
                if (insert && cols.isEmpty()) {
                    sql = QStringLiteral("INSERT%1 INTO %2 DEFAULT VALUES").arg(conflict, Quote(m_baseTables[t]));
                } else if (insert) {
                    QStringList marks;
                    for (int k = 0; k < cols.size(); ++k) marks << QStringLiteral("?");
                    for (const QString& c : GivenCounters<WritePlanMemo<WritePlan>>(m_db->catalog(), db, m_baseTables[t])) {
                        bool written = false;
                        for (size_t k = 2; k < key.size(); ++k)
                            if (SameName(m_columns[key[k]].baseColumn, c)) written = true;
                        if (written) continue;
                        cols << Quote(c);
                        marks << NextCounterSql(m_baseTables[t], c);
                    }
                    sql = QStringLiteral("INSERT%1 INTO %2 (%3) VALUES (%4)")
                              .arg(conflict, Quote(m_baseTables[t]), cols.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", ")));
                } else {
                    QStringList sets;
                    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
                    sql = QStringLiteral("UPDATE%1 %2 SET %3 WHERE rowid = ?")
                              .arg(conflict, Quote(m_baseTables[t]), sets.join(QStringLiteral(", ")));
                }
            }
            Statement& st = kept != m_statements.end() ? *kept->second : cachedStatement(key, sql);
            // An edit of a row that holds the stored values, written alone
            // (nothing but the row itself changes), leaves the row as the
            // recordset holds it with the values written.
            const Database::WriteMark before = insert ? Database::WriteMark{} : m_db->writeMark();
            const bool held = !insert && holdsStoredRow(t, row.rowids[t], before);
            {
                st.Reset();
                ResetOnExit guard{st};
                int k = 1;
                for (size_t j = 2; j < key.size(); ++j) st.Bind(k++, row.values[key[j]]);
                if (!insert) sqlite3_bind_int64(st.handle(), k, row.rowids[t]);
                st.Step();
            }
            if (insert) {
                row.rowids[t] = sqlite3_last_insert_rowid(db);
                inserted |= std::uint64_t(1) << (t & 63);
            }
            wroteAny = true;
            bool alone = false;
            if (!insert && before.seq >= 0) {
                const Database::WriteMark after = m_db->writeMark();
                alone = after.sameApartFromRows(before) && after.seq == before.seq + 1;
                if (alone && static_cast<std::size_t>(t) < m_ownWrites.size())
                    m_ownWrites[static_cast<std::size_t>(t)][row.rowids[t]] = after.seq;
            }
            WritePlan& plan = writePlan(key, t, insert);
            if (plan.full || !plan.primed) {
                // The first write of a set of fields reads the row back whole and
                // keeps the constant defaults it finds for the writes after it.
                if (refreshRow(row, t) && !plan.full) {
                    plan.constantValues.clear();
                    for (int i : plan.constants) plan.constantValues.push_back(row.values[i]);
                    plan.primed = true;
                    // Recordsets opened after this one on the same rows take these constants.
                    if (auto* memo = dynamic_cast<WritePlanMemo<WritePlan>*>(m_db->catalog().Memo())) {
                        auto shared = memo->plans.find(SharedPlanKey(m_columns, m_baseTables[t], key));
                        if (shared != memo->plans.end() && !shared->second.primed) shared->second = plan;
                    }
                }
            } else {
                for (std::size_t k = 0; k < plan.constants.size(); ++k)
                    row.put(static_cast<std::size_t>(plan.constants[k]), plan.constantValues[k]);
                if (plan.rowidField >= 0)
                    row.put(static_cast<std::size_t>(plan.rowidField),
                            ColumnNumberValue(true, row.rowids[t], static_cast<double>(row.rowids[t]),
                                              m_columns[plan.rowidField].type));
                if (!plan.readBack.empty() && !(held && alone)) readBackFields(row, t, plan.readBack);
            }
        }
    };
    // One table is one statement, atomic by itself; several go together or not at all.
    try {
        if (tables == 1) write();
        else m_db->runInSavepoint(write);
    } catch (...) {
        for (int t = 0; t < tables; ++t)
            if (inserted & (std::uint64_t(1) << (t & 63))) row.rowids[static_cast<std::size_t>(t)] = 0;
        m_buffer = std::move(row);
        throw;
    }
    if (m_editMode == 2) {
        m_rows.push_back(encodeRow(row));
        m_lastModified = static_cast<long>(m_rows.size()) - 1;
        if (m_visited >= static_cast<long>(m_rows.size()) - 1) m_visited = static_cast<long>(m_rows.size());
        if (m_rows.size() == 1) { m_bof = false; m_eof = true; m_pos = 1; }
        else if (m_eof) m_pos = static_cast<long>(m_rows.size());
    } else {
        m_rows[m_pos] = encodeRow(row);
        m_lastModified = m_pos;
    }
    m_buffer = std::move(row);   // kept for the next AddNew to reuse
    m_editMode = 0;
}

void Recordset::Delete()
{
    checkOpen();
    if (!m_updatable) throw RsError(3027);
    const Row row = decodeRow(currentRow());
    // Over a join the row goes from the many side of a relation between the tables.
    int target = 0;
    for (const RelationDef& r : m_db->catalog().Relations())
        for (int t = 0; t < static_cast<int>(m_baseTables.size()); ++t)
            if (SameName(r.foreignTable, m_baseTables[t]) && m_baseTables.contains(r.table, Qt::CaseInsensitive)) target = t;
    Statement st(m_db->checkedHandle(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quote(m_baseTables[target])));
    st.Bind(1, vb::Variant(static_cast<double>(row.rowids[target])));
    st.Step();
    if (m_rows[m_pos]) ++m_holes;
    m_rows[m_pos] = nullptr;
    m_editMode = 0;
}

// ---------------------------------------------------------------- finding

namespace {
// A criterion the engine answers from a row's stored values, with the same
// rules as the statement it would otherwise run: SQL's three-valued logic,
// Jet's text collation and Like patterns.
enum class Truth : std::uint8_t { False, True, Null, Unknown };   // Unknown: ask the statement

struct Criterion {
    enum Kind { And, Or, Not, IsNull, TextCompare, NumberCompare, Like } kind = And;
    int op = 0;                 // comparisons: 0 =, 1 <>, 2 <, 3 <=, 4 >, 5 >=
    bool negated = false;
    int column = -1;
    QByteArray text;            // UTF-8 text compared with
    QString pattern;
    double number = 0;
    std::vector<Criterion> args;
};

bool IsTextColumn(JetType t) { return t == JetType::Text || t == JetType::Memo; }
bool IsNumberColumn(JetType t)
{
    switch (t) {
    case JetType::Boolean: case JetType::Byte: case JetType::Integer: case JetType::Long:
    case JetType::Single: case JetType::Double: case JetType::Currency: case JetType::Date: return true;
    default: return false;
    }
}

int CompareOp(const QString& op, bool flipped)
{
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    for (int k = 0; k < 6; ++k)
        if (op == QLatin1String(ops[k])) {
            if (!flipped || k < 2) return k;
            return k == 2 ? 4 : k == 3 ? 5 : k == 4 ? 2 : 3;
        }
    return -1;
}

bool Holds(int op, int c)
{
    switch (op) {
    case 0: return c == 0;
    case 1: return c != 0;
    case 2: return c < 0;
    case 3: return c <= 0;
    case 4: return c > 0;
    default: return c >= 0;
    }
}

// The criterion for an expression, or false where the statement must answer.
bool Compile(const sql::Expr& e, const std::function<int(const sql::Expr&)>& column,
             const std::vector<ResultColumn>& columns, Criterion& out)
{
    using sql::EK;
    if (e.kind == EK::Binary && (e.op == QLatin1String("AND") || e.op == QLatin1String("OR"))) {
        out.kind = e.op == QLatin1String("AND") ? Criterion::And : Criterion::Or;
        for (const auto& a : e.args) {
            out.args.emplace_back();
            if (!a || !Compile(*a, column, columns, out.args.back())) return false;
        }
        return out.args.size() == 2;
    }
    if (e.kind == EK::Unary && e.op == QLatin1String("NOT") && e.args.size() == 1 && e.args[0]) {
        out.kind = Criterion::Not;
        out.args.emplace_back();
        return Compile(*e.args[0], column, columns, out.args.back());
    }
    if (e.kind == EK::IsNull && e.args.size() == 1 && e.args[0]) {
        out.kind = Criterion::IsNull;
        out.negated = e.negated;
        out.column = column(*e.args[0]);
        return out.column >= 0;
    }
    if (e.kind == EK::Like && e.args.size() == 2 && e.args[0] && e.args[1] && e.args[1]->kind == EK::String) {
        out.kind = Criterion::Like;
        out.negated = e.negated;
        out.column = column(*e.args[0]);
        out.pattern = e.args[1]->name;
        return out.column >= 0 && IsTextColumn(columns[static_cast<std::size_t>(out.column)].type);
    }
    if (e.kind == EK::Binary && e.args.size() == 2 && e.args[0] && e.args[1]) {
        const bool flipped = e.args[0]->kind != EK::Column;
        const sql::Expr& field = *e.args[flipped ? 1 : 0];
        const sql::Expr& literal = *e.args[flipped ? 0 : 1];
        out.op = CompareOp(e.op, flipped);
        out.column = column(field);
        if (out.op < 0 || out.column < 0) return false;
        const JetType type = columns[static_cast<std::size_t>(out.column)].type;
        if (literal.kind == EK::String && IsTextColumn(type)) {
            out.kind = Criterion::TextCompare;
            out.text = literal.name.toUtf8();
            return true;
        }
        if ((literal.kind == EK::Number || literal.kind == EK::Bool || literal.kind == EK::Date) && IsNumberColumn(type)) {
            out.kind = Criterion::NumberCompare;
            out.number = literal.kind == EK::Bool ? (literal.num != 0 ? -1.0 : 0.0) : literal.num;
            return std::isfinite(out.number);
        }
    }
    return false;
}

// A number as the statement would be given it.
bool BoundNumber(const vb::Variant& v, double& out)
{
    const auto& s = v.storage();
    if (auto b = std::get_if<bool>(&s)) out = *b ? -1 : 0;
    else if (auto u8 = std::get_if<std::uint8_t>(&s)) out = *u8;
    else if (auto i16 = std::get_if<std::int16_t>(&s)) out = *i16;
    else if (auto i32 = std::get_if<std::int32_t>(&s)) out = *i32;
    else if (auto f = std::get_if<float>(&s)) out = static_cast<double>(*f);
    else if (auto d = std::get_if<double>(&s)) out = *d;
    else if (auto c = std::get_if<vb::Currency>(&s)) out = c->ToDouble();
    else if (auto dt = std::get_if<vb::Date>(&s)) out = dt->serial;
    else return false;
    return std::isfinite(out);
}
} // namespace

void Recordset::find(const QString& criteria, long start, int direction)
{
    checkOpen();
    // Criteria on fields and literals are answered from the stored rows; any
    // other criterion, or a value of another kind than its field's, asks a
    // statement as SQLite would answer it.
    Criterion compiled;
    bool inMemory = false;
    {
        const sql::ExprP parsed = sql::ParseExpression(criteria);
        auto column = [&](const sql::Expr& e) {
            if (e.kind != sql::EK::Column || !e.qual.isEmpty()) return -1;
            int found = -1;
            for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
                if (SameName(m_columns[static_cast<std::size_t>(i)].name, e.name)) {
                    if (found >= 0) return -1;
                    found = i;
                }
            return found;
        };
        inMemory = parsed && Compile(*parsed, column, m_columns, compiled);
    }
    std::unique_ptr<Statement> st;
    std::vector<std::pair<int, int>> params;   // parameter index -> column
    auto prepare = [&] {
        QStringList names;
        std::vector<JetType> types;
        for (const ResultColumn& c : m_columns) { names << c.name; types.push_back(c.type); }
        const QString expr = TranslateCriteria(criteria, names, types);
        st = std::make_unique<Statement>(m_db->checkedHandle(), QStringLiteral("SELECT (") + expr + QLatin1Char(')'));
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            const QByteArray p = QStringLiteral(":c%1").arg(i).toUtf8();
            const int pi = sqlite3_bind_parameter_index(st->handle(), p.constData());
            if (pi > 0) params.emplace_back(pi, i);
        }
    };
    if (!inMemory) prepare();
    auto statementSays = [&](RowRef rec) {
        if (!st) prepare();
        st->Reset();
        for (auto [pi, col] : params) st->Bind(pi, recordValue(CellAt(rec, col), col));
        return st->Step() && !st->ColumnIsNull(0) && sqlite3_column_double(st->handle(), 0) != 0.0;
    };
    auto evaluate = [&](auto& self, const Criterion& c, RowRef rec) -> Truth {
        switch (c.kind) {
        case Criterion::And: case Criterion::Or: {
            const Truth decisive = c.kind == Criterion::And ? Truth::False : Truth::True;
            Truth a = self(self, c.args[0], rec);
            if (a == decisive) return a;
            Truth b = self(self, c.args[1], rec);
            if (b == decisive) return b;
            if (a == Truth::Unknown || b == Truth::Unknown) return Truth::Unknown;
            if (a == Truth::Null || b == Truth::Null) return Truth::Null;
            return c.kind == Criterion::And ? Truth::True : Truth::False;
        }
        case Criterion::Not: {
            const Truth a = self(self, c.args[0], rec);
            return a == Truth::True ? Truth::False : a == Truth::False ? Truth::True : a;
        }
        default: break;
        }
        const std::uint8_t* cell = CellAt(rec, c.column);
        const std::uint8_t tag = *cell;
        if (c.kind == Criterion::IsNull) {
            const bool isNull = tag == kNull || (tag == kVariant && recordValue(cell, c.column).IsNull());
            return isNull != c.negated ? Truth::True : Truth::False;
        }
        if (tag == kNull) return Truth::Null;
        if (c.kind == Criterion::NumberCompare) {
            double n = 0;
            if (tag == kText || tag == kBlob || tag >= kShortText) return Truth::Unknown;
            const vb::Variant v = recordValue(cell, c.column);
            if (v.IsNull()) return Truth::Null;
            if (!BoundNumber(v, n)) return Truth::Unknown;
            return Holds(c.op, n < c.number ? -1 : n > c.number ? 1 : 0) ? Truth::True : Truth::False;
        }
        // Texts: the bytes as the statement would be given them.
        const char* bytes = nullptr;
        int size = 0;
        QByteArray held;
        if (tag >= kShortText || tag == kText) {
            const std::uint8_t* p = cell + 1;
            size = tag == kText ? static_cast<int>(GetVarint(p)) : tag - kShortText;
            bytes = reinterpret_cast<const char*>(p);
        } else if (tag == kVariant) {
            const vb::Variant v = recordValue(cell, c.column);
            if (v.IsNull()) return Truth::Null;
            const QString* text = std::get_if<QString>(&v.storage());
            if (!text) return Truth::Unknown;
            held = text->toUtf8();
            bytes = held.constData();
            size = static_cast<int>(held.size());
        } else {
            return Truth::Unknown;
        }
        if (c.kind == Criterion::TextCompare)
            return Holds(c.op, CompareJetText(bytes, size, c.text.constData(), static_cast<int>(c.text.size())))
                       ? Truth::True : Truth::False;
        const bool like = vb::Like(QString::fromUtf8(bytes, size), c.pattern, true);
        return like != c.negated ? Truth::True : Truth::False;
    };
    const long n = static_cast<long>(m_rows.size());
    for (long pos = start; pos >= 0 && pos < n; pos += direction) {
        const RowRef rec = m_rows[pos];
        if (!rec) continue;
        bool match;
        if (inMemory) {
            const Truth t = evaluate(evaluate, compiled, rec);
            match = t == Truth::True || (t == Truth::Unknown && statementSays(rec));
        } else {
            match = statementSays(rec);
        }
        if (match) {
            m_noMatch = false;
            settle(pos, direction);
            return;
        }
    }
    // No match: the current row stays as it was.
    m_noMatch = true;
}

void Recordset::FindFirst(const QString& criteria) { find(criteria, 0, 1); }
void Recordset::FindLast(const QString& criteria) { find(criteria, static_cast<long>(m_rows.size()) - 1, -1); }
void Recordset::FindNext(const QString& criteria) { find(criteria, hasCurrent() ? m_pos + 1 : (m_bof ? 0 : static_cast<long>(m_rows.size())), 1); }
void Recordset::FindPrevious(const QString& criteria) { find(criteria, hasCurrent() ? m_pos - 1 : (m_eof ? static_cast<long>(m_rows.size()) - 1 : -1), -1); }

// ---------------------------------------------------------------- derived recordsets

RecordsetPtr Recordset::Clone()
{
    checkOpen();
    RecordsetPtr rs(new Recordset());
    rs->m_db = m_db;
    m_db->noteRecordset(rs);
    rs->m_source = m_source;
    rs->m_sqlite = m_sqlite;
    rs->m_givenRows = m_givenRows;
    rs->m_numbers = m_numbers;
    rs->m_texts = m_texts;
    rs->m_pre = m_pre;
    rs->m_cleanup = m_cleanup;
    rs->m_type = m_type;
    rs->m_options = m_options;
    rs->m_updatable = m_updatable;
    rs->m_columns = m_columns;
    rs->m_baseTables = m_baseTables;
    rs->m_rowidColumns = m_rowidColumns;
    rs->m_store = m_store;
    rs->m_rows = m_rows;
    rs->m_holes = m_holes;
    rs->m_visited = m_visited;
    rs->buildFields();
    rs->settle(0, 1);
    return rs;
}

namespace {

// The sort keys as plain numbers, when every one is a number or a date that
// the general comparison would compare through its value as a Double (no
// Null, Empty, text or Currency among them).
bool SortKeysAsNumbers(const std::vector<vb::Variant>& keyValues, std::vector<double>& numbers)
{
    for (const vb::Variant& v : keyValues) {
        switch (v.Type()) {
        case vb::VarType::Byte: case vb::VarType::Integer: case vb::VarType::Long: case vb::VarType::Single:
        case vb::VarType::Double: case vb::VarType::Date: case vb::VarType::Boolean:
            break;
        default:
            return false;
        }
    }
    numbers.reserve(keyValues.size());
    for (const vb::Variant& v : keyValues) numbers.push_back(vb::CDbl(v));
    return true;
}

// The order of rows on number keys (numbers: each row's keys in turn) as the
// stable sort gives it, when every key is a whole number and the keys' ranges
// fit in 64 bits together: each row's keys are packed into one number, first
// key highest (a descending key counted down from its largest value), and the
// rows put in order of it by a radix sort, which keeps rows of equal keys in
// the order they came.  False, with order untouched, otherwise.
bool SortOnWholeNumbers(std::vector<std::size_t>& order, const std::vector<double>& numbers,
                        const std::vector<std::pair<int, bool>>& keys)
{
    const std::size_t width = keys.size();
    const std::size_t n = order.size();
    if (width == 0 || n < 2) return false;
    std::vector<double> low(width), high(width);
    for (std::size_t k = 0; k < width; ++k) {
        low[k] = high[k] = numbers[k];
        for (std::size_t i = 0; i < n; ++i) {
            const double x = numbers[i * width + k];
            // Whole numbers well inside the range a double holds exactly.
            if (!(x == std::floor(x)) || std::fabs(x) > 1e15) return false;
            low[k] = std::min(low[k], x);
            high[k] = std::max(high[k], x);
        }
    }
    std::vector<int> shift(width);
    int bits = 0;
    for (std::size_t k = width; k-- > 0;) {
        const auto range = static_cast<std::uint64_t>(high[k] - low[k]);
        int b = 0;
        while (b < 64 && (range >> b) != 0) ++b;
        shift[k] = bits;
        bits += b;
        if (bits > 64) return false;
    }
    std::vector<std::uint64_t> packed(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const double x = numbers[i * width + k];
            const auto part = static_cast<std::uint64_t>(keys[k].second ? high[k] - x : x - low[k]);
            if (shift[k] < 64) v |= part << shift[k];
        }
        packed[i] = v;
    }
    // Least significant byte first; each pass keeps the order of the last.
    std::vector<std::size_t> from(n), to(n);
    std::iota(from.begin(), from.end(), std::size_t{0});
    for (int at = 0; at < bits; at += 8) {
        std::size_t counts[257] = {};
        for (std::size_t i = 0; i < n; ++i) ++counts[((packed[from[i]] >> at) & 0xFF) + 1];
        for (int d = 0; d < 256; ++d) counts[d + 1] += counts[d];
        for (std::size_t i = 0; i < n; ++i) to[counts[(packed[from[i]] >> at) & 0xFF]++] = from[i];
        from.swap(to);
    }
    order = std::move(from);
    return true;
}

} // namespace

RecordsetPtr Recordset::OpenRecordset(int type, int options)
{
    checkOpen();
    RecordsetPtr rs = Clone();
    if (type != 0) rs->m_type = type == dbOpenTable ? dbOpenDynaset : type;
    rs->m_options = options;
    if (rs->m_type == dbOpenSnapshot) rs->m_updatable = false;
    std::vector<RowRef> kept;
    kept.reserve(rs->m_rows.size());
    for (RowRef r : rs->m_rows) if (r) kept.push_back(r);
    rs->m_rows = std::move(kept);
    rs->m_holes = 0;
    if (!m_filter.trimmed().isEmpty()) {
        std::vector<RowRef> matched;
        long pos = 0;
        while (true) {
            rs->find(m_filter, pos, 1);
            if (rs->m_noMatch) break;
            matched.push_back(rs->m_rows[rs->m_pos]);
            pos = rs->m_pos + 1;
        }
        rs->m_rows = std::move(matched);
    }
    if (!m_sort.trimmed().isEmpty()) {
        std::vector<std::pair<int, bool>> keys;   // column, descending
        for (QString part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            part = part.trimmed();
            bool desc = false;
            if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) { desc = true; part.chop(5); }
            else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) part.chop(4);
            part = part.trimmed();
            if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']'))) part = part.mid(1, part.size() - 2);
            const int col = m_fields.find(part);
            if (col < 0) throw RsError(3265);
            keys.emplace_back(col, desc);
        }
        // The sort keys of every row, read once.
        const std::size_t n = rs->m_rows.size();
        std::vector<vb::Variant> keyValues;
        keyValues.reserve(n * keys.size());
        for (RowRef r : rs->m_rows)
            for (auto [col, desc] : keys) keyValues.push_back(rs->recordValue(CellAt(r, col), col));
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::vector<double> numbers;
        if (SortKeysAsNumbers(keyValues, numbers) && SortOnWholeNumbers(order, numbers, keys)) {
            // Every key a whole number or a date without a time: ordered above.
        } else if (!numbers.empty()) {
            // Every key a number or a date: compared as the numbers they are,
            // which is what the general comparison below would conclude.
            const std::size_t width = keys.size();
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                for (std::size_t k = 0; k < width; ++k) {
                    const double x = numbers[a * width + k], y = numbers[b * width + k];
                    const int c = x < y ? -1 : (x > y ? 1 : 0);
                    if (c != 0) return keys[k].second ? c > 0 : c < 0;
                }
                return false;
            });
        } else {
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    const bool desc = keys[k].second;
                    const vb::Variant& x = keyValues[a * keys.size() + k];
                    const vb::Variant& y = keyValues[b * keys.size() + k];
                    int c;
                    if (x.IsNull()) c = y.IsNull() ? 0 : -1;
                    else if (y.IsNull()) c = 1;
                    else c = vb::Compare(x, y, true);
                    if (c != 0) return desc ? c > 0 : c < 0;
                }
                return false;
            });
        }
        std::vector<RowRef> sorted;
        sorted.reserve(n);
        for (std::size_t i : order) sorted.push_back(rs->m_rows[i]);
        rs->m_rows = std::move(sorted);
    }
    rs->m_visited = rs->m_type == dbOpenSnapshot ? static_cast<long>(rs->m_rows.size()) : (rs->m_rows.empty() ? 0 : 1);
    rs->m_lastModified = -1;
    rs->settle(0, 1);
    return rs;
}

void Recordset::Requery()
{
    checkOpen();
    // Rows given rather than read have nothing to be read again from.
    if (m_givenRows) {
        m_lastModified = -1;
        m_noMatch = false;
        settle(0, 1);
        return;
    }
    load();
}

// ---------------------------------------------------------------- fields

Field::Field(const QString& name, JetType type, int size)
{
    m_def.name = name;
    m_def.type = type;
    m_def.size = type == JetType::Text && size <= 0 ? 255 : (type == JetType::Text ? size : 0);
}

QString Field::Name() const { return m_rs ? m_rs->m_columns[m_index].name : m_def.name; }
JetType Field::Type() const { return m_rs ? m_rs->m_columns[m_index].type : m_def.type; }
int Field::Size() const
{
    if (!m_rs) return m_def.size;
    const ResultColumn& c = m_rs->m_columns[m_index];
    if (c.size > 0) return c.size;
    switch (c.type) {
    case JetType::Boolean: case JetType::Byte: return 1;
    case JetType::Integer: return 2;
    case JetType::Long: case JetType::Single: return 4;
    case JetType::Double: case JetType::Currency: case JetType::Date: return 8;
    default: return 0;
    }
}

long Field::Attributes() const
{
    const ColumnDef& d = definition();
    if (m_rs) {
        const ResultColumn& c = m_rs->m_columns[m_index];
        const ColumnDef* col = c.baseTable.isEmpty() ? nullptr : m_rs->m_db->catalog().Column(c.baseTable, c.baseColumn);
        long a = c.type == JetType::Text || c.type == JetType::Memo ? dbVariableField : dbFixedField;
        if (col && col->autoIncrement) a |= dbAutoIncrField;
        return a;
    }
    long a = d.type == JetType::Text || d.type == JetType::Memo ? dbVariableField : dbFixedField;
    if (d.autoIncrement) a |= dbAutoIncrField;
    return a;
}

// A recordset's field takes its rules and default from the base table's
// column it reads, as DAO's fields do; a table definition's field has its own.
const ColumnDef& Field::rules() const
{
    if (m_rs) {
        const ResultColumn& c = m_rs->m_columns[m_index];
        if (const ColumnDef* col = c.baseTable.isEmpty() ? nullptr : m_rs->m_db->catalog().Column(c.baseTable, c.baseColumn))
            return *col;
    }
    return m_def;
}

bool Field::Required() const { return rules().required; }
bool Field::AllowZeroLength() const { return rules().allowZeroLength; }
QString Field::DefaultValue() const { return rules().autoIncrement ? QString() : rules().defaultValue; }
int Field::OrdinalPosition() const { return m_ordinal; }
QString Field::ValidationRule() const { return rules().validationRule; }
QString Field::ValidationText() const { return rules().validationText; }
QString Field::SourceTable() const { return m_rs ? m_rs->m_columns[m_index].baseTable : QString(); }
QString Field::SourceField() const { return m_rs ? m_rs->m_columns[m_index].baseColumn : QString(); }

vb::Variant Field::Value() const
{
    if (!m_rs) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    return m_rs->fieldValue(m_index);   // raises 3420 itself on a closed recordset
}

bool Field::NumberValue(double& out) const
{
    return m_rs && m_rs->fieldNumber(m_index, out);
}

void Field::SetValue(const vb::Variant& v)
{
    if (!m_rs) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    m_rs->setFieldValue(m_index, v);
}

void Field::alter(const std::function<void(ColumnDef&)>& change)
{
    if (m_rs) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    if (m_table && m_table->IsAppended()) {
        ColumnDef next = m_def;
        change(next);
        m_table->database()->AlterColumn(m_table->Name(), m_def.name, next);
        m_def = next;
        return;
    }
    change(m_def);
}

void Field::SetName(const QString& name) { alter([&](ColumnDef& d) { d.name = name; }); }
void Field::SetType(JetType type)
{
    if (m_rs || (m_table && m_table->IsAppended())) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    m_def.type = type;
}
void Field::SetSize(int size)
{
    if (m_rs || (m_table && m_table->IsAppended())) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    m_def.size = size;
}
void Field::SetAttributes(long attributes)
{
    if (m_rs) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    if (m_table && m_table->IsAppended()) return;   // fixed once the table exists
    m_def.autoIncrement = (attributes & dbAutoIncrField) != 0;
    if (m_def.autoIncrement) m_def.type = JetType::Long;
}
void Field::SetRequired(bool required) { alter([&](ColumnDef& d) { d.required = required; }); }
void Field::SetAllowZeroLength(bool allow) { alter([&](ColumnDef& d) { d.allowZeroLength = allow; }); }
void Field::SetDefaultValue(const QString& value) { alter([&](ColumnDef& d) { d.defaultValue = value; }); }
void Field::SetValidationRule(const QString& rule) { alter([&](ColumnDef& d) { d.validationRule = rule; }); }
void Field::SetValidationText(const QString& text) { alter([&](ColumnDef& d) { d.validationText = text; }); }
void Field::SetOrdinalPosition(int position)
{
    if (m_rs) throw JetError(3219, {}, QStringLiteral("DAO.Field"));
    if (m_table && m_table->IsAppended())
        m_table->database()->SetOrdinalPosition(m_table->Name(), m_def.name, position);
    m_ordinal = position;
}

// ---------------------------------------------------------------- Fields


namespace {
enum class Sameness { Same, Other, Unknown };
// Two names of the same length compared as SameName compares them while
// both are ASCII; Unknown where a character beyond ASCII or a length that
// differs leaves it to SameName.
Sameness SameAsciiName(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (b.size() != n) return Sameness::Unknown;
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype k = 0; k < n; ++k) {
        char16_t u = x[k], v = y[k];
        if ((u | v) >= 0x80) return Sameness::Unknown;
        if (u == v) continue;
        if (u >= 'A' && u <= 'Z') u = static_cast<char16_t>(u + 32);
        if (v >= 'A' && v <= 'Z') v = static_cast<char16_t>(v + 32);
        if (u != v) return Sameness::Other;
    }
    return Sameness::Same;
}
} // namespace

// A slot holds its field's index + 1 in the low 16 bits and 15 bits of the
// name's hash above them, so that a search passes over the other names met
// on its way without comparing them.
constexpr std::size_t kMaxIndexedFields = 0xfffe;
inline int SlotTag(std::uint32_t hash) { return static_cast<int>((hash >> 16) & 0x7fff); }

void Fields::buildIndex()
{
    m_index.reset();
    if (m_items.size() > kMaxIndexedFields) return;   // (found by a reading of every name)
    static std::atomic<std::uint64_t> made{0};
    auto index = std::make_shared<Index>();
    index->number = ++made;
    std::size_t size = 8;
    while (size < m_items.size() * 2) size <<= 1;
    index->places.assign(size, 0);
    index->names.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        index->names.push_back(m_items[i]->Name());
        const std::uint32_t hash = NameHash(index->names.back());
        std::size_t s = hash & (size - 1);
        while (index->places[s] != 0) s = (s + 1) & (size - 1);
        index->places[s] = (SlotTag(hash) << 16) | (static_cast<int>(i) + 1);
    }
    m_index = std::move(index);
}

int Fields::find(const QString& name) const
{
    if (m_index) {
        // A routine reads the fields of its rows by the same names, row after
        // row, mostly written in the program (texts of no data of their own,
        // never changed or let go): the field such a name found lately among
        // the same names is taken again.  Each index is told by its number.
        const auto* data = name.constData();
        if (name.data_ptr().isMutable() || name.isEmpty()) return findIndexed(name);
        struct Asked {
            std::uint64_t index = 0;
            const QChar* name = nullptr;
            qsizetype size = 0;
            int field = -1;
        };
        thread_local std::array<Asked, 128> asked;
        Asked& a = asked[((m_index->number * 0x9E3779B97F4A7C15ull) ^ (reinterpret_cast<std::uintptr_t>(data) >> 1)) %
                         asked.size()];
        if (a.index == m_index->number && a.name == data && a.size == name.size()) return a.field;
        const int field = findIndexed(name);
        a = {m_index->number, data, name.size(), field};
        return field;
    }
    for (size_t i = 0; i < m_items.size(); ++i)
        if (SameName(m_items[i]->Name(), name)) return static_cast<int>(i);
    return -1;
}

int Fields::findIndexed(const QString& name) const
{
    {
        const std::vector<int>& places = m_index->places;
        const std::size_t mask = places.size() - 1;
        const std::uint32_t hash = NameHash(name);
        const int tag = SlotTag(hash);
        for (std::size_t s = hash & mask; places[s] != 0; s = (s + 1) & mask) {
            if ((places[s] >> 16) != tag) continue;
            const int i = (places[s] & 0xffff) - 1;
            const QString& item = m_index->names[static_cast<std::size_t>(i)];
            if (item == name) return i;
            switch (SameAsciiName(item, name)) {
            case Sameness::Same: return i;
            case Sameness::Other: continue;
            case Sameness::Unknown: if (SameName(item, name)) return i;
            }
        }
        return -1;
    }
}

Field& Fields::Item(long index) const
{
    if (index < 0 || index >= Count()) throw JetError(3265, {}, QStringLiteral("DAO.Fields"));
    return *m_items[index];
}

Field& Fields::operator()(const QString& name) const
{
    const int i = find(name);
    if (i < 0) throw JetError(3265, {}, QStringLiteral("DAO.Fields"));
    return *m_items[i];
}

bool Fields::Contains(const QString& name) const { return find(name) >= 0; }

void Fields::Append(const FieldPtr& field)
{
    if (!field) throw JetError(3001, {}, QStringLiteral("DAO.Fields"));
    if (find(field->Name()) >= 0) throw JetError(3191, {}, QStringLiteral("DAO.Fields"));
    if (m_table && m_table->IsAppended()) {
        std::optional<int> ordinal;
        if (field->m_ordinal > 0) ordinal = field->m_ordinal;
        m_table->database()->AddColumn(m_table->Name(), field->m_def, ordinal);
        m_table->refreshFromCatalog();
        return;
    }
    if (!m_ofIndex && field->m_ordinal == 0) field->m_ordinal = static_cast<int>(m_items.size());
    field->m_table = m_table;
    m_items.push_back(field);
    if (m_index) buildIndex();
}

void Fields::Delete(const QString& name)
{
    const int i = find(name);
    if (i < 0) throw JetError(3265, {}, QStringLiteral("DAO.Fields"));
    if (m_table && m_table->IsAppended()) {
        m_table->database()->DropColumn(m_table->Name(), m_items[i]->Name());
        m_table->refreshFromCatalog();
        return;
    }
    m_items.erase(m_items.begin() + i);
    if (m_index) buildIndex();
}

void Fields::Refresh()
{
    if (m_table && m_table->IsAppended()) m_table->refreshFromCatalog();
}

} // namespace jet
