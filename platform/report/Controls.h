#pragma once
// The run-time controls of a report section, placed in twips from the
// section's top left corner: label, field, image, line, shape, rich text,
// sub-report and a drawn item (a chart or anything painted with QPainter).
// Colours are the system's colour numbers (forms::RGB).
#include "platform/vb/Variant.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace report {

class Report;

enum class ControlKind { Label, Field, Image, Line, Shape, RichText, SubReport, Drawing };

class Control {
public:
    virtual ~Control() = default;
    virtual ControlKind kind() const = 0;

    QString Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    vb::Variant Tag;

protected:
    Control() = default;
};

// What labels, fields and rich-text boxes share.
class TextControl : public Control {
public:
    QFont Font = QFont(QStringLiteral("Arial"), 10);
    long ForeColor = 0;          // black
    long BackColor = 0xFFFFFF;   // white
    int BackStyle = 0;           // 0 transparent, 1 normal (filled)
    int Alignment = 0;           // 0 left, 1 right, 2 centre
    int VerticalAlignment = 0;   // 0 top, 1 middle, 2 bottom
    bool WordWrap = true;
    bool MultiLine = true;
    bool CanGrow = false;        // grows to the height its text needs
    bool CanShrink = false;      // shrinks to the height its text needs
};

class Label : public TextControl {
public:
    ControlKind kind() const override { return ControlKind::Label; }
    QString Caption;
};

// Summary types of a field (only page counts are computed by the engine).
constexpr int ddSMNone = 0, ddSMPageCount = 4;
// Summary running: the page count field shows the page's own number when
// running over the report, the number of pages when not running.
constexpr int ddSRNone = 0, ddSRGroup = 1, ddSRAll = 2;

class Field : public TextControl {
public:
    Field() { CanGrow = true; }
    ControlKind kind() const override { return ControlKind::Field; }
    QString DataField;       // the report field it shows; "" when set in events
    QString Text;            // what it shows (set from DataField for each record)
    vb::Variant DataValue;   // the bound value before formatting
    QString OutputFormat;    // a Format picture for the bound value
    int SummaryType = ddSMNone;
    int SummaryRunning = ddSRNone;
};

class Image : public Control {
public:
    ControlKind kind() const override { return ControlKind::Image; }
    QImage Picture;
    int SizeMode = 0;          // 0 clip, 1 stretch, 2 zoom
    int PictureAlignment = 2;  // 2 centred (the only alignment drawn)
    long BackColor = 0xFFFFFF;
    int BackStyle = 0;
    int LineStyle = 0;         // a frame when not 0
    long LineColor = 0;
};

class Line : public Control {
public:
    ControlKind kind() const override { return ControlKind::Line; }
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int LineWeight = 1;   // twips
    long LineColor = 0;
    int LineStyle = 1;    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot
};

class Shape : public Control {
public:
    ControlKind kind() const override { return ControlKind::Shape; }
    int Style = 0;        // 0 rectangle, 1 ellipse, 2 rounded rectangle
    int LineStyle = 1;    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot
    int LineWeight = 1;
    long LineColor = 0;
    int BackStyle = 0;    // 0 transparent, 1 filled
    long BackColor = 0xFFFFFF;
};

class RichText : public TextControl {
public:
    RichText() { CanGrow = true; }
    ControlKind kind() const override { return ControlKind::RichText; }
    QString Text;   // RTF, or plain text
};

class SubReport : public Control {
public:
    ControlKind kind() const override { return ControlKind::SubReport; }
    std::shared_ptr<Report> Object; // run inside this control, its pages joined into one band
    bool CanGrow = true;
};

// Anything drawn with QPainter in the control's rectangle (units: twips):
// a chart renderer, for one.
class Drawing : public Control {
public:
    ControlKind kind() const override { return ControlKind::Drawing; }
    std::function<void(QPainter&, const QRectF&)> Paint;
};

} // namespace report
