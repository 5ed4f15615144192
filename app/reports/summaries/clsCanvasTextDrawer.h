#pragma once
// One page of a report held as a canvas: the block summary keeps each page
// of its summaries in one of these, and the class can draw rows of text
// cells with borders on it from a row markup.
#include "platform/report/Page.h"

#include <QString>

#include <memory>

class clsCanvasTextDrawer {
public:
    // A new empty portrait page: font size 12, plain, left-aligned, in the
    // window-text colour; rows 240 twips high.
    clsCanvasTextDrawer();

    std::shared_ptr<report::Page> c() const { return m_canvas; }
    void c(std::shared_ptr<report::Page> canvas) { m_canvas = std::move(canvas); }
    void LineHeight(int twips) { m_lineHeight = twips; }
    void AdjLeftMargin(int twips) { m_adjLeft = twips; }
    void AdjTopMargin(int twips) { m_adjTop = twips; }
    void FontSize(double points);

    // Draws one row of cells and adds 1 to the row index.  Cells are
    // separated by "|"; a cell's fields by "\": border flags ("<" left, ">"
    // right, "^" top, "v" bottom), text ("[pIpE]" for a "|"), width in
    // columns, alignment ("L", "R", else centred), then "B", "I", "U" for
    // bold, italic and underline.  A text as wide as its cell or wider wraps
    // onto a second line with allowDoubleHeight, else the cell widens to it.
    void PrintRow(const QString& strRowMarkup, long& lngRowIndex, bool blnAllowDoubleHeight);

    static constexpr int kColumnWidth = 144;

private:
    std::shared_ptr<report::Page> m_canvas;
    int m_lineHeight = 240;
    int m_adjLeft = 0;
    int m_adjTop = 0;
};
