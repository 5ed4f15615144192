// The report chooser's criteria panel: the fixed pool of hidden criteria
// controls laid out row by row from a short layout text, the criteria values
// text that saves and restores what the user chose, and the panel's events.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

using namespace forms;

namespace {

// Top of row k (1-16) of the criteria grid; labels and check boxes sit lower.
double criteriaRowTop(int k) { return 330 + 390 * (k - 1); }
// Labels sit 60 below the row top: row 1 gives 330 and 390, row 2 gives 720 and 780.
double criteriaLabelTop(int k) { return criteriaRowTop(k) + 60; }

// Limits visible rows only, as combos that stay hidden are subtracted before the test.
constexpr int kMaxRows = 16;

const QString kSource = QStringLiteral("Report - SetEventsSelection");

// Raised before a control array is indexed, so a layout asking for more controls than the pool
// holds stops with error 9 instead of reading past the array.
[[noreturn]] void beyondLimits() { vb::Raise(9, kSource, QStringLiteral("Subscript out of range")); }

// A null or empty picker value becomes an empty string, which setDate later treats as nothing to
// restore.
QString dateText(const DTPicker* picker)
{
    const vb::Variant v = picker->Value();
    return v.IsNull() || v.IsEmpty() ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
}

// Blank text, or text that is not a date, leaves the picker's present value alone, so a missing
// part of a saved element does no harm to the control.
void setDate(DTPicker* picker, const QString& text)
{
    const vb::Variant v(text);
    if (!text.trimmed().isEmpty() && vb::IsDate(v)) picker->Value(vb::Variant(vb::CDate(v)));
}

// The kind of a saved element, "D" and "DX" counting as one.
QString kindOf(const QString& element)
{
    // Takes the text before the first bar, so "DX|0|from|to" gives "D". Values saved under a D row
    // can therefore go back into a DX row, and the reverse.
    const QString kind = element.section(QLatin1Char('|'), 0, 0);
    return kind == QLatin1String("DX") ? QStringLiteral("D") : kind;
}

} // namespace

// ---- Texts -------------------------------------------------------------------------------------

QStringList frmReportTest::CriteriaLayoutRows(const QString& strCriteriaSpec)
{
    // SetEventsSelection treats whatever its earlier branches do not match as "DE", so a kind
    // added here also needs its own branch there, or it would be laid out as a single date.
    static const QStringList kinds = {QStringLiteral("C"),   QStringLiteral("T"), QStringLiteral("TR"),
                                      QStringLiteral("CHK"), QStringLiteral("D"), QStringLiteral("DX"),
                                      QStringLiteral("DE")};
    QStringList rows;
    // Splitting an empty string would give one empty element; returning here states plainly that
    // an empty layout has no rows.
    if (strCriteriaSpec.isEmpty()) return rows;
    for (const QString& element : strCriteriaSpec.split(QLatin1Char(','))) {
        // Only the first character is the count, so one element asks for at most nine rows:
        // "2C,1DX" gives C, C, DX. An element with no leading digit counts as 0 and adds nothing.
        const int count = element.isEmpty() || !element.at(0).isDigit() ? 0 : element.at(0).digitValue();
        // Blanks after the kind are ignored.
        QString kind = element.mid(1);
        while (kind.endsWith(QLatin1Char(' '))) kind.chop(1);
        for (int i = 0; i < count; ++i) {
            // The check sits inside the loop, so a kind is tested only when its count is above
            // zero. The whole list is built before any row is placed, so an unknown kind stops the
            // layout with no row on the panel.
            if (!kinds.contains(kind)) vb::Raise(123401, kSource, QStringLiteral("Unknown Control Request"));
            rows << kind;
        }
    }
    return rows;
}

// Commas separate the elements of the values text, so a comma typed by the user must be swapped
// out first: "A,B" is stored as "A[*]B". Bars are left as they are.
QString frmReportTest::CriteriaValueText(const QString& strText)
{
    QString out = strText;
    return out.replace(QLatin1Char(','), QStringLiteral("[*]"));
}

// Reverses CriteriaValueText once the saved text has been split on commas; done earlier, the
// restored commas would break elements apart.
QString frmReportTest::CriteriaTextValue(const QString& strSaved)
{
    QString out = strSaved;
    return out.replace(QStringLiteral("[*]"), QStringLiteral(","));
}

// ---- Laying the panel out ------------------------------------------------------------------------

QString frmReportTest::SetEventsSelection(const QString& strCriteriaSpec, bool blnShowReport, bool blnFullCriteria,
                                          const QString& strMessage, const QString& strSavedValues)
{
    // The other overload writes to its message argument, so it gets a local copy and the caller's
    // text stays unchanged. The copy must not be const, or this call would pick this same overload
    // again and never end.
    QString message = strMessage;
    return SetEventsSelection(strCriteriaSpec, blnShowReport, blnFullCriteria, message, strSavedValues);
}

// Hides the old rows, sets the buttons, places the new rows, then restores saved values and
// settles the message. The returned text is collected while placing, before the restore, so it
// holds what the controls contained beforehand.
QString frmReportTest::SetEventsSelection(const QString& strCriteriaSpec, bool blnShowReport, bool blnFullCriteria,
                                          QString& strMessage, const QString& strSavedValues)
{
    try {
        m_strCriteriaSpec = strCriteriaSpec;
        // An empty text would split into one empty element; keeping the list empty lets the later
        // tests read it as nothing saved.
        const QStringList saved = strSavedValues.isEmpty() ? QStringList() : strSavedValues.split(QLatin1Char(','));
        // False only hides the controls. Their values, captions and enabled states carry over into
        // the new layout.
        ClearCriteriaPanel(false);

        // Show Report off with the full criteria on swaps the two buttons' roles.
        if (!blnShowReport && blnFullCriteria) {
            cmdGoReport->Enabled(true);
            cmdGoReport->Caption(QStringLiteral("Show A&ll Criteria"));
            cmdReportCriteria->Enabled(false);
            cmdReportCriteria->Caption(QStringLiteral("Show &Report"));
        } else {
            // Captions are not touched here; after a swap they stay swapped until
            // ClearCriteriaPanel runs with a reset.
            cmdGoReport->Enabled(blnShowReport);
            cmdReportCriteria->Enabled(blnFullCriteria);
        }
        cmdDefaults->Visible(false);
        cmdDefaults->Enabled(false);

        // Read once before placing, because the rows are then given consecutive tab positions from
        // this number on.
        int tab = criteriaTabStart();
        // Rebuilt in row order without labels. A text range adds two entries and a date range
        // three, so an index here is not a row number.
        m_colCriteriaControls.clear();

        // What each placed row restores from, once all rows are placed.
        struct Row {
            QString kind;
            int number = 0;   // combo, text box, date range or single date
        };
        std::vector<Row> rows;
        QStringList values;
        // placed counts every row, hidden counts combos not shown, and the difference places the
        // next row without gaps. With "3C" and combo 2 hidden, combo 1 sits at 330 and combo 3 at
        // 720.
        int placed = 0, hidden = 0, combos = 0, texts = 0, singles = 0, ranges = 0;
        bool checkUsed = false;
        for (const QString& kind : CriteriaLayoutRows(strCriteriaSpec)) {
            // Tested before the row is placed, so with 16 visible rows any further row raises the
            // error, even a combo that would have stayed hidden.
            if (placed - hidden >= kMaxRows) beyondLimits();
            const int gridRow = placed - hidden + 1;
            Row row{kind};
            if (kind == QLatin1String("C")) {
                // The count is raised before the test and then used as the index, since the combo
                // arrays are used from 1 to 5.
                if (++combos > 5) beyondLimits();
                row.number = combos;
                ComboBox* c = cboEvent[combos];
                // A disabled combo shows only if its number is in the comma list, such as "2,4".
                // The match is exact, so a blank beside a number prevents it.
                const bool shown = c->Enabled() ||
                    m_strShowDisabledCombos.split(QLatin1Char(',')).contains(QString::number(combos));
                if (shown) {
                    lblcboEvent[combos]->Top(criteriaLabelTop(gridRow));
                    lblcboEvent[combos]->Visible(true);
                    c->Top(criteriaRowTop(gridRow));
                    c->Visible(true);
                    c->TabIndex(tab++);
                } else {
                    // A hidden combo uses no grid row or tab position, yet still adds its control,
                    // value and row entry below, so later rows keep their place in the saved text.
                    ++hidden;
                }
                m_colCriteriaControls.push_back(c);
                values << QStringLiteral("C|") + CriteriaValueText(c->Text());
            } else if (kind == QLatin1String("T")) {
                if (++texts > 3) beyondLimits();
                row.number = texts;
                lbltxtEvent[texts]->Top(criteriaLabelTop(gridRow));
                lbltxtEvent[texts]->Visible(true);
                txtEvent[texts]->Top(criteriaRowTop(gridRow));
                txtEvent[texts]->Visible(true);
                txtEvent[texts]->TabIndex(tab++);
                m_colCriteriaControls.push_back(txtEvent[texts]);
                values << QStringLiteral("T|") + CriteriaValueText(txtEvent[texts]->Text());
            } else if (kind == QLatin1String("TR")) {
                lbltxtRangeEvent->Top(criteriaLabelTop(gridRow));
                lbltxtRangeEventTo->Top(criteriaLabelTop(gridRow));
                txtRangeEventFrom->Top(criteriaRowTop(gridRow));
                txtRangeEventTo->Top(criteriaRowTop(gridRow));
                for (Control* c : std::initializer_list<Control*>{lbltxtRangeEvent, txtRangeEventFrom,
                                                                  lbltxtRangeEventTo, txtRangeEventTo})
                    c->Visible(true);
                // The row takes two places of the tab order, From first.
                txtRangeEventFrom->TabIndex(tab++);
                // From must take its tab position before To, since each use of the counter moves
                // it on.
                txtRangeEventTo->TabIndex(tab++);
                m_colCriteriaControls.push_back(txtRangeEventFrom);
                m_colCriteriaControls.push_back(txtRangeEventTo);
                values << QStringLiteral("TR|") + CriteriaValueText(txtRangeEventFrom->Text()) + QStringLiteral("|") +
                              CriteriaValueText(txtRangeEventTo->Text());
            } else if (kind == QLatin1String("CHK")) {
                // There is one check box in the pool, so a flag is enough where other kinds need a
                // counter.
                if (checkUsed) beyondLimits();
                checkUsed = true;
                chkEvent1->Top(criteriaLabelTop(gridRow));
                chkEvent1->Visible(true);
                chkEvent1->TabIndex(tab++);
                m_colCriteriaControls.push_back(chkEvent1);
                values << QStringLiteral("CHK|") + QString::number(chkEvent1->Value());
            } else if (kind == QLatin1String("D") || kind == QLatin1String("DX")) {
                // The first, the second, then the third range for every further one.
                const int r = std::min(ranges++, 2);
                // Ranges are numbered from 0, unlike combos, text boxes and single dates, which
                // start at 1.
                row.number = r;
                chkUseDateN[r]->Top(criteriaLabelTop(gridRow));
                lblDateFromN[r]->Top(criteriaLabelTop(gridRow));
                lblDateToN[r]->Top(criteriaLabelTop(gridRow));
                dtpFromN[r]->Top(criteriaRowTop(gridRow));
                dtpToN[r]->Top(criteriaRowTop(gridRow));
                for (Control* c : std::initializer_list<Control*>{chkUseDateN[r], lblDateFromN[r], dtpFromN[r],
                                                                  lblDateToN[r], dtpToN[r]})
                    c->Visible(true);
                chkUseDateN[r]->TabIndex(tab++);
                dtpFromN[r]->TabIndex(tab++);
                dtpToN[r]->TabIndex(tab++);
                m_colCriteriaControls.push_back(chkUseDateN[r]);
                m_colCriteriaControls.push_back(dtpFromN[r]);
                m_colCriteriaControls.push_back(dtpToN[r]);
                if (kind == QLatin1String("DX")) {
                    // The label takes over the check box's position, so this must follow the code
                    // that sets its top and shows the whole range. The hidden check box keeps its
                    // tab position, and its value is still written to the text.
                    lblDateNoCheck->Move(chkUseDateN[r]->Left(), chkUseDateN[r]->Top());
                    lblDateNoCheck->Visible(true);
                    chkUseDateN[r]->Visible(false);
                }
                // Four parts: kind, check value, from, to. An unset date leaves its part empty, so
                // the later parts keep their positions.
                values << kind + QStringLiteral("|") + QString::number(chkUseDateN[r]->Value()) +
                              QStringLiteral("|") + dateText(dtpFromN[r]) + QStringLiteral("|") +
                              dateText(dtpToN[r]);
            } else {   // "DE"
                if (++singles > 2) beyondLimits();
                row.number = singles;
                lbldtpEvent[singles]->Top(criteriaLabelTop(gridRow));
                lbldtpEvent[singles]->Visible(true);
                dtpEvent[singles]->Top(criteriaRowTop(gridRow));
                dtpEvent[singles]->Visible(true);
                dtpEvent[singles]->TabIndex(tab++);
                m_colCriteriaControls.push_back(dtpEvent[singles]);
                values << QStringLiteral("DE|") + dateText(dtpEvent[singles]);
            }
            // Stored for hidden combos too, so entry i here and element i of the saved text
            // describe the same row.
            rows.push_back(row);
            ++placed;
        }

        // Saved values go back into the rows of the same place and kind.
        if (!saved.isEmpty()) {
            // Stops at the shorter list. Text saved from the same layout has the message after its
            // row values, and that part is not reached here.
            for (std::size_t i = 0; i < rows.size() && int(i) < saved.size(); ++i) {
                const Row& row = rows[i];
                const QString& element = saved.at(int(i));
                // A mismatch skips this row only; the rows after it are still compared by their
                // own position.
                if (kindOf(element) != kindOf(row.kind)) continue;
                const QStringList parts = element.split(QLatin1Char('|'));
                // Everything after the first bar, so a bar typed into a combo or text box
                // survives, where the split parts would cut it.
                const QString rest = element.section(QLatin1Char('|'), 1);
                if (row.kind == QLatin1String("C")) {
                    // With m_blnKeepCriteria set, only the combo numbered m_intEnterpriseCombo
                    // takes its saved text; other combos, and the other kinds through the test
                    // further down, keep their present values.
                    if (m_blnKeepCriteria && row.number != m_intEnterpriseCombo) continue;
                    ComboBox* c = cboEvent[row.number];
                    // Kept so that a saved text for which Validate returns false can be undone,
                    // leaving the combo as it was.
                    const QString before = c->Text();
                    c->Text(CriteriaTextValue(rest));
                    if (!m_ulvCboEvent[row.number].Validate(false)) c->Text(before);
                    continue;
                }
                if (m_blnKeepCriteria) continue;
                if (row.kind == QLatin1String("T")) {
                    txtEvent[row.number]->Text(CriteriaTextValue(rest));
                } else if (row.kind == QLatin1String("TR")) {
                    // Part 0 is the kind. value() gives an empty string for a missing part, so
                    // "TR|5" sets From to 5 and clears To.
                    txtRangeEventFrom->Text(CriteriaTextValue(parts.value(1)));
                    txtRangeEventTo->Text(CriteriaTextValue(parts.value(2)));
                } else if (row.kind == QLatin1String("CHK")) {
                    // Text that is not a number reads as 0, and any other number becomes 1, so a
                    // saved 2 comes back as 1.
                    chkEvent1->Value(parts.value(1).toInt() == 0 ? 0 : 1);
                } else if (row.kind == QLatin1String("DE")) {
                    setDate(dtpEvent[row.number], rest);
                } else {
                    chkUseDateN[row.number]->Value(parts.value(1).toInt() == 0 ? 0 : 1);
                    setDate(dtpFromN[row.number], parts.value(2));
                    setDate(dtpToN[row.number], parts.value(3));
                }
            }
        }

        // No visible row: the panel says why.
        if (placed - hidden == 0) {
            // 390 is the label height of the first row, so the message appears where the first
            // label would have been.
            lblNoEvents->Move(lblNoEvents->Left(), 390, lblNoEvents->Width(), 500);
            lblNoEvents->Visible(true);
            // The last saved element replaces the message, and the caller sees the change through
            // the reference: "C|A,Closed" gives "Closed".
            if (!saved.isEmpty()) strMessage = saved.last();
            // The standard texts below go into this copy only, so they are shown but neither
            // stored in m_strCriteriaMessage nor passed back to the caller.
            QString caption = strMessage;
            if (caption.isEmpty()) {
                // Relies on the button states set earlier in this call. After the swap this button
                // is off and cmdGoReport is on, so the second text is chosen.
                if (cmdReportCriteria->Enabled()) {
                    caption = QStringLiteral("No Basic Selections are available for this Report");
                } else if (cmdGoReport->Enabled()) {
                    caption = QStringLiteral("No selections are available for this report");
                } else if (lvListView->ListItems().Count() == 0) {
                    caption = QStringLiteral("There are no reports available in this area");
                    m_strLastReportKey.clear();
                } else {
                    // No selected item, or one with an empty key, leaves the caption blank.
                    ListItem* item = lvListView->SelectedItem();
                    caption = item && !item->Key().isEmpty() ? QStringLiteral("This Report is unavailable at this time")
                                                             : QString();
                }
            }
            lblNoEvents->Caption(caption);
        }
        m_strCriteriaMessage = strMessage;

        // Tests placed rows, not visible ones, so a layout of hidden combos alone still returns
        // its values.
        if (placed == 0) return QString();
        // The message always follows a comma, even when empty: one combo holding "A" and no
        // message give "C|A,".
        return values.join(QLatin1Char(',')) + QStringLiteral(",") + strMessage;
    } catch (vb::Error& e) {
        // If ShowErrorAndEnd returns, the caller gets the same empty string as for a layout
        // without rows, and any rows placed before the error stay visible.
        e.source = QStringLiteral("frmReportTest - SetEventsSelection | ") + e.source;
        ErrorHandling::ShowErrorAndEnd(e);
        return QString();
    }
}

int frmReportTest::criteriaTabStart() const { return chkUseDate->TabIndex(); }

// Works at two levels: hiding the controls happens on every call, while the reset also puts back
// captions, starting values and validators and drops the combo recordsets.
void frmReportTest::ClearCriteriaPanel(bool blnReset)
{
    auto& g = *xavora::g;
    if (blnReset) {
        HideProcessingPanel();
        for (int n = 1; n <= 2; ++n) lbldtpEvent[n]->Caption(QStringLiteral("."));
        for (int n = 1; n <= 5; ++n) lblcboEvent[n]->Caption(QStringLiteral("."));
        for (int n = 1; n <= 3; ++n) lbltxtEvent[n]->Caption(QStringLiteral("."));
        fraBasicCriteria->Caption(QStringLiteral("Basic Criteria"));
        cmdGoReport->Caption(QStringLiteral("Show &Report"));
        cmdReportCriteria->Caption(QStringLiteral("Show A&ll Criteria"));
        for (Label* l : lblDateFromN) l->Caption(QStringLiteral("."));
        chkUseDate->Caption(QStringLiteral("Use Dates"));
        chkUseDate->Value(1);
        for (int n = 1; n <= 5; ++n) {
            // Matters to the next layout, because SetEventsSelection hides a disabled combo that
            // is not listed in m_strShowDisabledCombos.
            cboEvent[n]->Enabled(true);
            m_ulvCboEvent[n].Reset();
            m_ulvCboEvent[n].Enabled(true);
        }
        for (int n = 1; n <= 3; ++n) {
            txtEvent[n]->Text(QString());
            m_ulvTxtEvent[n].Use(QString());
        }
        chkEvent1->Value(0);
        for (int n = 1; n <= 5; ++n) {
            m_rsComboDAO[n].reset();
            m_rsComboADO[n].reset();
        }
        dtpTo->Value(vb::Variant(g.g_dtmToday));
        // The period starts one year before today; from 29 February, DateAdd steps back to 28
        // February.
        dtpFrom->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), -1, g.g_dtmToday)));
    }
    // From here on, whatever SetEventsSelection can show must be hidden, or a shorter layout would
    // leave controls of the previous one on the panel. A control added there needs a line here.
    for (int n = 1; n <= 5; ++n) {
        lblcboEvent[n]->Visible(false);
        cboEvent[n]->Visible(false);
    }
    for (int n = 1; n <= 3; ++n) {
        lbltxtEvent[n]->Visible(false);
        txtEvent[n]->Visible(false);
    }
    for (int n = 1; n <= 2; ++n) {
        lbldtpEvent[n]->Visible(false);
        dtpEvent[n]->Visible(false);
    }
    for (int r = 0; r <= 2; ++r)
        for (Control* c : std::initializer_list<Control*>{chkUseDateN[r], lblDateFromN[r], dtpFromN[r], lblDateToN[r],
                                                          dtpToN[r]})
            c->Visible(false);
    for (Control* c : std::initializer_list<Control*>{lblDateNoCheck, lblNoEvents, chkEvent1, lbltxtRangeEvent,
                                                      txtRangeEventFrom, lbltxtRangeEventTo, txtRangeEventTo})
        c->Visible(false);
}

// Lays out the current panel again with the text held in the global, so m_strCriteriaSpec must
// already hold the layout that text was saved from.
void frmReportTest::RestoreCriteriaValues()
{
    if (xavora::g_strReportCriteriaValues.isEmpty()) return;
    // A copy, because the callee takes a reference and the global could otherwise change under it
    // during the call.
    const QString values = xavora::g_strReportCriteriaValues;
    // Passing the present button states keeps them as they are. After a swap they read true and
    // false, which takes the plain branch and leaves the swapped captions alone.
    SetEventsSelection(m_strCriteriaSpec, cmdGoReport->Enabled(), cmdReportCriteria->Enabled(), QString(), values);
    // Emptied so the values are restored once; a second call returns at the first test.
    xavora::g_strReportCriteriaValues.clear();
}
