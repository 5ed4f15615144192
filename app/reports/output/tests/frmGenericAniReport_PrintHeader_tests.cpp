// The header lines of the report screen's printed reports: the title and
// criteria lines built from the screen's state, and the lines each report
// code adds or changes before its designer is made.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/ui/ulvCombo.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test is a table of rows: a row puts the screen in some state and the resulting lines are
// compared as a whole list, so a line too many fails a row just as a missing or reordered one
// does.
class PrintHeaderLines : public xavtest::ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        // Runs after the base SetUp because it writes to the controls of form, which must exist by
        // then.
        Reset();
    }
    // A fresh screen with nothing chosen.
    void FreshScreen()
    {
        // The old screen is unloaded before the pointer lets go of it. On the first call that is
        // the screen SetUp reset.
        if (form && form->Loaded()) forms::Unload(*form);
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        // Comes after Load, so whatever loading left in these controls is overwritten by the
        // neutral state.
        Reset();
    }
    // The text boxes, the chkEvent ticks, the tab strip and m_strLastTabKey are left alone here.
    // Rows that change those depend on FreshScreen, not on this method, to keep them from the next
    // row.
    void Reset()
    {
        // Nothing chosen: every criterion on its all item, no date range.
        form->chkUseDate->Value(0);
        form->chkUseDate1->Value(0);
        // For these plain combos an empty text stands for no choice, unlike the combos of the next
        // loop, which have an item for it.
        for (forms::ComboBox* c : {form->cboEvent1, form->cboEvent2, form->cboADOEvent1, form->cboADOEvent2,
                                   form->cboADOEvent3, form->cboType, form->cboRType})
            c->Text(QString());
        // Each of these combos supplies its own all item through EXTRA_FIRST_ITEM, and the text is
        // written to the inner control that Client returns.
        for (auto* w : {form->ulvcboPhysGroup.get(), form->ulvcboBreed.get(), form->ulvcboStatus.get(),
                        form->ulvcboAge.get(), form->ulvcboWeight.get(), form->ulvcboLactNo.get()})
            w->Client()->Text(w->EXTRA_FIRST_ITEM());
        form->m_blnLactNoForSex = false;
    }
    // Selects a view tab of that key and caption, made when missing.
    void Tab(const QString& key, const QString& caption)
    {
        // An existing tab keeps the caption it has; the caption passed in is used only for a tab
        // made here. A row that expects its own caption in the title therefore relies on the key
        // being new or the captions agreeing.
        forms::Tab* t = nullptr;
        // Tabs are counted from 1, so the loop runs up to and including Count.
        for (int i = 1; i <= form->tabRptView->Count(); ++i)
            if (form->tabRptView->Item(i)->Key() == key) t = form->tabRptView->Item(i);
        if (!t) t = form->tabRptView->Add(0, key, caption);
        form->tabRptView->SelectedItem(t);
    }
    QStringList Built()
    {
        // The list starts with one empty line, the place of the title. The expected lists begin
        // with the title and have no blank before it, so the builder must fill this element, not
        // append after it.
        QStringList lines{QString()};
        form->BuildPrintHeaderLines(lines);
        return lines;
    }
    QStringList Printed()
    {
        // The second step works on the list the first one made. It can append lines, rewrite the
        // title or drop lines: the FUEX row chooses a status and still ends with the title alone.
        QStringList lines = Built();
        form->AddPrintCriteriaLines(lines);
        return lines;
    }
};

} // namespace

TEST_F(PrintHeaderLines, TitleAndCriteriaByCode)
{
    // A row's set function changes the screen after its code and title are in place, and expected
    // is the complete list, title included.
    struct Case {
        const char* what;
        const char* code;
        const char* title;
        std::function<void(frmGenericAniReport&)> set;
        QStringList expected;
    };
    const auto none = [](frmGenericAniReport&) {};
    // Several rows turn on small text rules. The title "Johne's Results " with the source " Milk "
    // gives "Johne's Results Milk", so the source is trimmed. The weight "*d300:400" loses its
    // "*d" and is labelled as dead weight, while "<300" is printed as it stands.
    const std::vector<Case> cases = {
        {"no criterion set: the title alone", "FTNS", "Cows Not Served", none, {"Cows Not Served"}},
        {"Johne's current status: the guidance sub-title", "JCSR", "Johne's Current Status", none,
         {"Johne's Current Status",
          "\\H\\BCare should be taken in assessing cow infection status based on only a single result"}},
        {"Johne's by source: the source joins the title", "JRBY", "Johne's Results ",
         [](frmGenericAniReport& f) { f.cboADOEvent2->Text(QStringLiteral(" Milk ")); },
         {"Johne's Results Milk",
          "\\H\\BFor guidance on interpretation of these results please consult your attending veterinary surgeon"}},
        {"a dead weight band", "FTNS", "T",
         [](frmGenericAniReport& f) { f.cboWeight->Text(QStringLiteral("*d300:400")); }, {"T", "Dead Weight : 300:400 Kgs"}},
        {"any other weight band", "FTNS", "T",
         [](frmGenericAniReport& f) { f.cboWeight->Text(QStringLiteral("<300")); }, {"T", "Weight : <300 Kgs"}},
        {"a group and a status", "FTNS", "T",
         [](frmGenericAniReport& f) {
             // The trailing blank is deliberate: the line expected is "Group : Heifers" without
             // it.
             f.cboPhysGroup->Text(QStringLiteral("Heifers "));
             f.cboStatus->Text(QStringLiteral("Alive"));
         },
         {"T", "Group : Heifers", "Status : Alive"}},
        {"a movement list names the group its location", "SMVT", "T",
         [](frmGenericAniReport& f) { f.cboPhysGroup->Text(QStringLiteral("Shed")); }, {"T", "Location : Shed"}},
        {"calved between two day counts before the working date", "FDDC", "T",
         [](frmGenericAniReport& f) {
             // The counts go back from a working date of 20/03/2021: 10 days give 10/03/2021 and
             // 40 days give 08/02/2021. The larger count is the earlier date, so the second box
             // supplies the "Calved" start and the first box the end.
             f.txtEvent1->Text(QStringLiteral("10"));
             f.txtEvent2->Text(QStringLiteral("40"));
         },
         {"T", "Calved : 08/02/2021 To 10/03/2021"}},
        {"the herd book outside home country I has no address", "HRDB", "Herd Book", none, {"Herd Book"}},
        {"the events diary stops after the title", "EMED", "Events Diary",
         [](frmGenericAniReport& f) { f.cboStatus->Text(QStringLiteral("Alive")); }, {"Events Diary"}},
        {"the fertility performance has no date line outside its performance view", "FTCO", "Fertility",
         [](frmGenericAniReport& f) {
             // The range is ticked on purpose, so that the missing date line is due to the view
             // named by m_strLastTabKey and not to an unticked box.
             f.chkUseDate->Value(1);
             f.m_strLastTabKey = QStringLiteral("CONCEPTION");
         },
         {"Fertility"}},
        {"a date range of a plain list", "FTNS", "T",
         [](frmGenericAniReport& f) {
             // The line takes its label from the check box's caption, and the dates print day
             // first: 2 January 2020 becomes 02/01/2020.
             f.chkUseDate->Caption(QStringLiteral("Calved"));
             f.chkUseDate->Value(1);
             f.dtpFrom->Value(vb::Variant(vb::DateSerial(2020, 1, 2)));
             f.dtpTo->Value(vb::Variant(vb::DateSerial(2020, 12, 31)));
         },
         {"T", "Calved : 02/01/2020 To 31/12/2020"}},
        {"the move date of a movement list is written as the movement date", "SMVT", "T",
         [](frmGenericAniReport& f) {
             // Here the caption is not copied: "Move Date" is expected to come out as "Movement
             // Date".
             f.chkUseDate->Caption(QStringLiteral("Move Date"));
             f.chkUseDate->Value(1);
             f.dtpFrom->Value(vb::Variant(vb::DateSerial(2020, 1, 2)));
             f.dtpTo->Value(vb::Variant(vb::DateSerial(2020, 2, 3)));
         },
         {"T", "Movement Date : 02/01/2020 To 03/02/2020"}},
        {"the service heat list's own lines", "FTSH", "T",
         [](frmGenericAniReport& f) {
             // These ticks add fixed phrases with no label or value, one line for each box.
             f.chkEvent1->Value(1);
             f.chkEvent2->Value(1);
         },
         {"T", "Assume PD+", "First Serves Only"}},
    };
    for (const Case& c : cases) {
        // Each case on a screen of its own.
        FreshScreen();
        Code(QString::fromLatin1(c.code));
        // Set after Code, so the row's title holds whatever Code left there.
        form->m_Reports->m_strRptTitle = QString::fromLatin1(c.title);
        c.set(*form);
        EXPECT_EQ(Built(), c.expected) << c.what;
    }
}

// These rows run both steps through Printed and select a tab as well, since many of the codes
// build their title from the tab's key or caption.
TEST_F(PrintHeaderLines, LinesEachCodeAddsBeforeItsDesigner)
{
    struct Case {
        const char* what;
        const char* code;
        const char* title;
        const char* tabKey;
        const char* tabCaption;
        std::function<void(frmGenericAniReport&)> set;
        QStringList expected;
    };
    const auto none = [](frmGenericAniReport&) {};
    // Captions are not treated alike. WEIG turns "&Life Time" into "Weights (Life Time)" and FTSH
    // also drops the ampersand, but HHA keeps it in "Lameness Incidence - &Incidents". FEED keeps
    // the blanks of " Hay ", whereas CAF trims " Sucklers ". "any  " counts as ANY, so case and
    // trailing blanks do not matter there.
    const std::vector<Case> cases = {
        {"weights on the lifetime tab", "WEIG", "Weights", "WLIFE", "&Life Time", none, {"Weights (Life Time)"}},
        {"weights on another tab", "WEIG", "Weights", "WLAST", "&Last Two", none, {"Weights (Last Two)"}},
        {"movements: an ear tag typed", "STM", "Movements", "STM_SMOV", " Sheep Moves ",
         [](frmGenericAniReport& f) { f.txtEvent1->Text(QStringLiteral("UK123")); }, {"Sheep Moves", "EID : UK123"}},
        {"movements: ANY typed is no ear tag", "STM", "Movements", "STM_SMOV", "Sheep Moves",
         [](frmGenericAniReport& f) { f.txtEvent1->Text(QStringLiteral("any  ")); }, {"Sheep Moves"}},
        {"movement numbers chart", "STM", "Movements", "STM_SNOS", "Sheep Nos", none, {"Sheep Numbers"}},
        {"the herd health event names the title", "HHA", "Event Incidence Reporter", "DETAILS", "Details",
         [](frmGenericAniReport& f) { f.cboEvent1->Text(QStringLiteral("Lameness ")); }, {"Lameness Incidence"}},
        {"the herd health chart tab joins the title", "HHA", "Event Incidence Reporter", "INCIDENTS", "&Incidents",
         [](frmGenericAniReport& f) { f.cboEvent1->Text(QStringLiteral("Lameness")); },
         {"Lameness Incidence - &Incidents"}},
        {"feed keeps the combo's blanks", "FEED", "Feed", "REPORT", "Report",
         [](frmGenericAniReport& f) { f.cboEvent1->Text(QStringLiteral(" Hay ")); }, {"Feed", "Feed Name :  Hay "}},
        {"calves at foot trims them", "CAF", "Calves", "REPORT", "Report",
         [](frmGenericAniReport& f) { f.cboEvent2->Text(QStringLiteral(" Sucklers ")); }, {"Calves", "Cow Group : Sucklers"}},
        {"the uneconomic list keeps only its title", "FUEX", "Uneconomic", "REPORT", "Report",
         [](frmGenericAniReport& f) { f.cboStatus->Text(QStringLiteral("Alive")); }, {"Uneconomic"}},
        {"service performance views retitle", "SVPF", "Service", "SRVINT", "Service Intervals",
         [](frmGenericAniReport& f) { f.m_strLastTabKey = QStringLiteral("SRVINT"); }, {"Service Performance"}},
        {"service rate views add the caption without its ampersand", "FTSH", "Service", "HEAT", "&Overall Sub. Rate",
         [](frmGenericAniReport& f) { f.m_strLastTabKey = QStringLiteral("HEAT"); }, {"Service - Overall Sub. Rate"}},
        {"a chart tab joins the title", "CALM", "Calving Monitor", "CALVPATTERN", "Calving Pattern", none,
         {"Calving Monitor - Calving Pattern"}},
        {"a title that is the chart's name is not said twice", "CALM", "Calving Pattern", "CALVPATTERN",
         "Calving Pattern", none, {"Calving Pattern"}},
        {"the herd overview's own title", "HLMOB", "Mobility", "MOBOVERVIEW", "Overview", none,
         {"Herd Overview (of Cows Scored on both occasions)"}},
        {"a diary-list status and sex", "EMED", "Events Diary", "REPORT", "Report",
         [](frmGenericAniReport& f) {
             // For this code BuildPrintHeaderLines gives the title alone, so both of these lines
             // come from AddPrintCriteriaLines. " Female " is trimmed on the way.
             f.cboRType->Text(QStringLiteral("Alive"));
             f.cboRPhysGroup->Text(QStringLiteral(" Female "));
         },
         {"Events Diary", "Status: Alive", "Sex: Female"}},
    };
    for (const Case& c : cases) {
        // Each case on a screen of its own.
        FreshScreen();
        Code(QString::fromLatin1(c.code));
        form->m_Reports->m_strRptTitle = QString::fromLatin1(c.title);
        // Selected before the row's set function runs, so a row that sets m_strLastTabKey has the
        // last word over anything the selection may store there.
        Tab(QString::fromLatin1(c.tabKey), QString::fromLatin1(c.tabCaption));
        c.set(*form);
        EXPECT_EQ(Printed(), c.expected) << c.what;
    }
}
