#pragma once
// A report object laying the movement, register, notification and
// reconciliation lists out on grids the test fills as the report screen
// binds them: one column per field in the list's field order, rows given as
// {field: text}, and a report recordset with as many records as rows.  The
// screen's wrappers and callback record what the layout hands them.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/jet/ado/Recordset.h"

#include <QStringList>

#include <map>
#include <vector>

namespace ulvtest {

struct MovementGridWrapperSpy : CReportsGridWrapper {
    QString links, alreadySorted;
    long fixedCol = -1, fixedCount = 0, tagCol = -1, tagTextCol = -1;
    int allowSort = -1, tagGrid = -1, storedStateSet = 0;
    QString storedSort;
    bool ascending = true;
    std::map<long, long> partners;
    void SortLinks(const QString& s) override { links = s; }
    void SetFixedSortColumns(long c, long n) override { fixedCol = c, fixedCount = n; }
    void AllowSort(bool on) override { allowSort = on; }
    void SortColumn_DataAlreadySorted(const QString& s) override { alreadySorted = s; }
    QString StoredSortColumn() const override { return storedSort; }
    bool SetToStoredState(bool, bool) override { return ++storedStateSet; }
    long GetSortLinkCol(long c) const override
    {
        auto it = partners.find(c);
        return it == partners.end() ? c : it->second;
    }
    bool SortDirectionAscending() const override { return ascending; }
    void TagGrid(bool on) override { tagGrid = on; }
    void TagCol(long c) override { tagCol = c; }
    void TagTextCol(long c) override { tagTextCol = c; }
};

struct MovementGridScreenSpy : CReportsEvents {
    MovementGridWrapperSpy flexWrapper, msgWrapper;
    int totals = 0;
    QStringList nodeQuestions;   // "file|folder|node|attribute"
    QString nodeAnswer;
    void Helper_AddTotals() override { ++totals; }
    void Helper_GetNodeText(const QString& file, const QString& folder, const QString& node, const QString& attribute,
                            vb::Variant& result) override
    {
        nodeQuestions << file + u'|' + folder + u'|' + node + u'|' + attribute;
        result = vb::Variant(nodeAnswer);
    }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        if (name == QLatin1String("ulvflexReport")) return &flexWrapper;
        if (name == QLatin1String("ulvmsgReport")) return &msgWrapper;
        return nullptr;
    }
};

using GridRows = std::vector<std::map<QString, QString>>;

class MovementGridFixture : public ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        flex.FillStyle(forms::flexFillRepeat);
        grid.FillStyle(forms::flexFillRepeat);
        r.m_flexReport = &flex;
        r.HelperClass(screen);
        g->g_strProgName = QStringLiteral("Xavora");
        g->g_lngETagLength = 14;
    }

    // Fills target with the rows under fixedRows heading rows, field i of
    // keys in column i, and gives the report as many records as rows.
    void bind(forms::FlexGrid& target, const std::vector<const char*>& keys, const GridRows& rows, long fixedRows = 1)
    {
        target.Clear();
        target.Cols(long(keys.size()));
        target.Rows(fixedRows + long(rows.size()));
        target.FixedRows(fixedRows);
        for (long c = 0; c < long(keys.size()); ++c) target.TextMatrix(0, c, QString::fromLatin1(keys[size_t(c)]));
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("Row"), jet::ado::adInteger);
        rs->Open();
        long row = fixedRows;
        for (const auto& fields : rows) {
            for (const auto& [key, text] : fields) {
                long c = -1;
                for (long i = 0; i < long(keys.size()); ++i)
                    if (QString::fromLatin1(keys[size_t(i)]) == key) c = i;
                EXPECT_GE(c, 0) << key.toStdString();
                if (c >= 0) target.TextMatrix(row, c, text);
            }
            target.RowData(row, 0);
            rs->AddNew();
            rs->Fields("Row") = vb::Variant(std::int32_t(row));
            rs->Update();
            ++row;
        }
        if (!rows.empty()) rs->MoveFirst();
        r.m_rsADORptData = rs;
    }

    long fcol(const char* key) const { return col(key); }
    QString fcell(long row, const char* key) const { return flex.TextMatrix(row, col(key)); }
    // Each row of a grid as the text of one column, prefixed "[mark] " when
    // the row carries a mark.
    static QStringList column(const forms::FlexGrid& target, long c)
    {
        QStringList out;
        for (long i = target.FixedRows(); i < target.Rows(); ++i)
            out << (target.RowData(i) ? QStringLiteral("[%1] %2").arg(target.RowData(i)).arg(target.TextMatrix(i, c))
                                      : target.TextMatrix(i, c));
        return out;
    }
    // The shown columns as "heading=width", in grid order.
    static QStringList shown(const forms::FlexGrid& target, long headingRow = 0)
    {
        QStringList out;
        for (long c = 0; c < target.Cols(); ++c)
            if (target.ColWidth(c) > 0)
                out << target.TextMatrix(headingRow, c) + QLatin1Char('=') + QString::number(target.ColWidth(c));
        return out;
    }

    forms::FlexGrid flex;
    std::shared_ptr<MovementGridScreenSpy> screen = std::make_shared<MovementGridScreenSpy>();
};

} // namespace ulvtest
