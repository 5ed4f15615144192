#pragma once
// A list view (its column headers and items) or a plain text file, printed
// with the standard page header and footer.
#include "app/reports/output/designers/ReportDesigner.h"

#include <QFile>
#include <QTextStream>

#include <memory>
#include <vector>

namespace forms { class ListView; }
namespace report { class Field; }

class rptListViewReport : public ReportDesigner {
public:
    rptListViewReport();
    ~rptListViewReport() override;

    // Orientation and the usable width that goes with it (set before TextFile).
    void OrientationPortrait();
    void OrientationLandscape();
    long UsableWidth() const { return m_usableWidth; }
    // 2 a list view, 3 a text file.
    void DataMode(int intMode) { m_dataMode = intMode; }
    int DataMode() const { return m_dataMode; }
    // The list view to print: lays out its shown columns.
    void List(forms::ListView* list);
    // The text file to print (a path): opens it and lays out one text column.
    void TextFile(const QString& strPath);
    // The text file a configuration list item keyed "PRC<name>" previews: the
    // plain name in the program folder.  A name with a folder part, a drive or
    // ".." raises error 5 and names the key.
    static QString TextFileForKey(const QString& strKey);
    // The detail fields, in layout order.
    const std::vector<report::Field*>& DetailFields() const { return m_fields; }

protected:
    bool TitleOnActivate() const override { return false; }
    void ActiveReport_ReportStart() override;
    void ActiveReport_DataInitialize() override;
    bool ActiveReport_FetchData() override;
    void ActiveReport_ReportEnd() override;
    void ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool) override;
    long HelpKeyContext() const override;

private:
    void commonLayoutStart();
    report::Field* addField(int left, int width, int alignment, int tag);
    void rules(int right);

    int m_dataMode = 2;
    forms::ListView* m_list = nullptr;
    QString m_path;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QTextStream> m_stream;
    long m_itemsRead = 0;
    long m_usableWidth = 10808;
    std::vector<report::Field*> m_fields;
};
