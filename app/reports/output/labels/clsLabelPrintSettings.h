#pragma once
// The data set's address-label layout for one label run: the label sheet's
// geometry, the address font, the paper and the label printer, kept as one
// comma-separated text in the Control row's CFLabelParams.  Lengths are in
// inches.  Stored positions: 0 LabelHeight, 1 LabelWidth, 2 LeftMargin,
// 3 LeftToLeft, 4 NoCols, 5 TopMargin, 6 TopToTop, 7 NoRows, 8 UseLandScape,
// 9 PrintAsDefault, 10 FontName, 11 FontSize, 12 FontStyle (4 bold, 2
// italics, 1 underline), 13 PaperWidth, 14 PaperHeight, 15 PaperSize (the
// printer's paper number; 9 is A4), 16 PrinterName.
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

class clsLabelPrintSettings {
public:
    // Reads the stored text, then takes each value from its argument when
    // one is given (not Empty), else from its stored position.  A missing
    // position that no argument replaces raises 9, a value that is not a
    // number where one is needed 13.  A given printer name replaces the
    // stored one.
    void clsLPSSetUpParams(const vb::Variant& TopMarginIn = {}, const vb::Variant& LeftMarginIn = {},
                           const vb::Variant& TopToTopIn = {}, const vb::Variant& LabelHeightIn = {},
                           const vb::Variant& LeftToLeftIn = {}, const vb::Variant& LabelWidthIn = {},
                           const vb::Variant& NoColsIn = {}, const vb::Variant& NoRowsIn = {},
                           const vb::Variant& UseLandscapeIn = {}, const vb::Variant& PrintAsDefaultIn = {},
                           const vb::Variant& FontNameIn = {}, const vb::Variant& FontSizeIn = {},
                           const vb::Variant& FontBoldIn = {}, const vb::Variant& FontStyleIn = {},
                           const vb::Variant& PaperWidthIn = {}, const vb::Variant& PaperHeightIn = {},
                           const vb::Variant& PaperSizeIn = {}, const vb::Variant& PrinterNameIn = {});
    // Writes the stored form into CFLabelParams of the open Control
    // recordset (g_rsControl), which the caller has put into edit and commits
    // after; False on any error.
    bool SaveToControlFile();
    // The stored form of the current values.
    QString StoredText() const;

    // True when the labels fit the page; otherwise beeps, shows why and
    // answers False.
    bool LabelValidate();
    // Why the labels do not fit the page (the last failing check); empty
    // when they fit.
    QString LabelValidationMessage() const;
    bool ValidatePrinter() const { return true; }

    float TopMargin() const { return m_topMargin; }
    float LeftMargin() const { return m_leftMargin; }
    float TopToTop() const { return m_topToTop; }
    float LabelHeight() const { return m_labelHeight; }
    float LeftToLeft() const { return m_leftToLeft; }
    float LabelWidth() const { return m_labelWidth; }
    std::int32_t NoCols() const { return m_noCols; }
    std::int32_t NoRows() const { return m_noRows; }
    bool UseLandScape() const { return m_useLandScape; }
    bool PrintAsDefault() const { return m_printAsDefault; }
    QString FontName() const { return m_fontName; }
    std::int32_t FontStyle() const { return m_fontStyle; }
    std::int32_t FontSize() const { return m_fontSize; }
    bool FontBold() const { return m_fontBold; }
    bool FontUnderline() const { return m_fontUnderline; }
    bool FontItalics() const { return m_fontItalics; }
    float PaperWidth() const { return m_paperWidth; }
    float PaperHeight() const { return m_paperHeight; }
    std::int32_t PaperSize() const { return m_paperSize; }
    QString PrinterName() const { return m_printerName; }

    void TopMargin(const vb::Variant& v) { m_topMargin = vb::CSng(v); }
    void LeftMargin(const vb::Variant& v) { m_leftMargin = vb::CSng(v); }
    void TopToTop(const vb::Variant& v) { m_topToTop = vb::CSng(v); }
    void LabelHeight(const vb::Variant& v) { m_labelHeight = vb::CSng(v); }
    void LeftToLeft(const vb::Variant& v) { m_leftToLeft = vb::CSng(v); }
    void LabelWidth(const vb::Variant& v) { m_labelWidth = vb::CSng(v); }
    void NoCols(std::int32_t v) { m_noCols = v; }
    void NoRows(std::int32_t v) { m_noRows = v; }
    void UseLandScape(bool v) { m_useLandScape = v; }
    void PrintAsDefault(bool v) { m_printAsDefault = v; }
    void FontName(const QString& v) { m_fontName = v; }
    void FontStyle(const vb::Variant& v);
    void FontSize(const vb::Variant& v) { m_fontSize = vb::CLng(v); }
    void PaperWidth(const vb::Variant& v) { m_paperWidth = vb::CSng(v); }
    void PaperHeight(const vb::Variant& v) { m_paperHeight = vb::CSng(v); }
    void PaperSize(const vb::Variant& v) { m_paperSize = vb::CLng(v); }
    void PrinterName(const vb::Variant& v) { m_printerName = vb::CStr(v); }

private:
    void DecodeFontStyle();

    float m_topMargin = 0, m_leftMargin = 0, m_topToTop = 0, m_labelHeight = 0, m_leftToLeft = 0, m_labelWidth = 0;
    std::int32_t m_noCols = 0, m_noRows = 0;
    bool m_useLandScape = false, m_printAsDefault = false;
    QString m_fontName;
    std::int32_t m_fontStyle = 0, m_fontSize = 0;
    bool m_fontBold = false, m_fontUnderline = false, m_fontItalics = false;
    float m_paperWidth = 0, m_paperHeight = 0;
    std::int32_t m_paperSize = 0;
    QString m_printerName;
};
