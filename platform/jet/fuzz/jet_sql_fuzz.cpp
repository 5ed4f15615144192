// Fuzz entry point of the Jet SQL reader: any text, read as UTF-8, goes through
// the parser and the writer (Translate over a small catalogue of tables and a
// saved query; the pivot half of a TRANSFORM), and as a criteria expression
// through TranslateCriteria.  A syntax or name error (vb::Error) is a normal
// answer; a crash, a sanitizer report or a hang is a fault.
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace jet;

namespace {

ColumnDef Col(const char* name, JetType type, int size = 0)
{
    ColumnDef c;
    c.name = QString::fromUtf8(name);
    c.type = type;
    c.size = size;
    return c;
}

TableDef MakeTable(const char* name, std::vector<ColumnDef> columns)
{
    TableDef t;
    t.name = QString::fromUtf8(name);
    t.columns = std::move(columns);
    return t;
}

class FuzzCatalog : public CatalogView {
public:
    FuzzCatalog()
    {
        m_tables.push_back(MakeTable("Livestock", {Col("LSIDNo", JetType::Long), Col("LSEarTag", JetType::Text, 20),
                                               Col("LSSex", JetType::Text, 1), Col("LSDoB", JetType::Date),
                                               Col("LSPrice", JetType::Currency), Col("LSDead", JetType::Boolean)}));
        m_tables.push_back(MakeTable("Usage", {Col("UseID", JetType::Long), Col("UseLSID", JetType::Long),
                                           Col("UseDate", JetType::Date), Col("UseType", JetType::Text, 1),
                                           Col("UseQty", JetType::Double), Col("UseNote", JetType::Memo)}));
        m_tables.push_back(MakeTable("Stock Items £", {Col("Item Name", JetType::Text, 20), Col("LSIDNo", JetType::Long)}));
        m_queryColumns = {Col("LSIDNo", JetType::Long), Col("Latest", JetType::Date)};
    }
    const TableDef* Table(const QString& name) const override
    {
        for (const TableDef& t : m_tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }
    std::optional<std::vector<ColumnDef>> QueryColumns(const QString& name) const override
    {
        if (name.compare(QLatin1String("LatestUse"), Qt::CaseInsensitive) == 0) return m_queryColumns;
        return std::nullopt;
    }

private:
    std::vector<TableDef> m_tables;
    std::vector<ColumnDef> m_queryColumns;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzCatalog catalog;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const Translation t = Translate(text, catalog, TranslateOptions{size % 2 == 0, size % 3 == 0});
        if (t.kind == StatementKind::Transform)
            TranslatePivot(text, QStringList{QStringLiteral("U"), QString(), QStringLiteral("<>")}, catalog);
    } catch (const vb::Error&) {
    }
    try {
        TranslateCriteria(text, QStringList{QStringLiteral("Ear Tag"), QStringLiteral("Born"), QStringLiteral("L.Qty")},
                          std::vector<JetType>{JetType::Text, JetType::Date, JetType::Double});
    } catch (const vb::Error&) {
    }
    return 0;
}
