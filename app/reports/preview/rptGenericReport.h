#pragma once
// The print preview of a grid as the user sees it: header lines over the
// grid's shown columns (each widened or narrowed by its width adjustment)
// and rows.  Given its settings, then shown modally.
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace forms { class FlexGridModel; }
namespace report { class Report; }

class rptGenericReport {
public:
    rptGenericReport();
    ~rptGenericReport();

    // The form the preview goes back to (a name; kept for the caller's record).
    void FormToReturnTo(const QString& strName) { m_returnTo = strName; }
    QString FormToReturnTo() const { return m_returnTo; }
    void OrientationLandscape() { m_landscape = true; }
    void OrientationPortrait() { m_landscape = false; }
    bool Landscape() const { return m_landscape; }
    // "FM", "BM", "SM" or "".
    void ExportArea(const QString& strArea) { m_exportArea = strArea; }
    QString ExportArea() const { return m_exportArea; }
    void HeaderLines(const QStringList& lines) { m_header = lines; }
    QStringList HeaderLines() const { return m_header; }
    // Comma list of per-column width changes in twips.
    void WidthAdjust(const QString& strList) { m_widthAdjust = strList; }
    QString WidthAdjust() const { return m_widthAdjust; }
    // The left inset of the printed band in twips.
    void Inset(int twips) { m_inset = twips; }
    int Inset() const { return m_inset; }
    // The grid printed.
    void hgrid(const forms::FlexGridModel* grid) { m_grid = grid; }

    // The report of the grid as set now.
    std::unique_ptr<report::Report> Build() const;
    // Builds the report and shows it modally over owner.
    void ShowModal(forms::Form* owner);

private:
    QString m_returnTo;
    bool m_landscape = false;
    QString m_exportArea;
    QStringList m_header;
    QString m_widthAdjust;
    int m_inset = 0;
    const forms::FlexGridModel* m_grid = nullptr;
};
