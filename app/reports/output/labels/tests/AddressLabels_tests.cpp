// Address labels: the stored label settings read, validated and saved; the
// label sheet's geometry on A4; the labels laid onto it (skipped positions,
// address lines, test shading, labels without a customer); and a label run's
// list, printer checks and messages.
#include "app/reports/output/designers/rptLabelSheet.h"
#include "app/reports/output/labels/Label_Printing.h"
#include "app/reports/output/labels/clsLabelPrintSettings.h"
#include "app/tests/PaintedTexts.h"
#include "app/reports/chooser/frmGetParams.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"

#include "app/Globals.h"
#include "app/tests/PrinterDialogInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Printing.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The first ten stored positions, up to the two flags: labels 1.5 high and 2.5 wide, three columns
// and seven rows, portrait. Tests append the font, paper and printer, positions 10 to 16; used
// alone, the text is too short to load without arguments.
const QString kDefaults = QStringLiteral("1.5,2.5,0.25,2.625,3,0.625,1.5,7,0,0");

// Shared base of the label tests: a blank scratch data set with no customers, a known computer id
// and program name, and a count of beeps in place of sound.
class AddressLabels : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal failure inside a called function ends just that function, so the macro is needed
        // to stop the set-up here too.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // This id becomes the suffix of the label list's table, which the tests below read as
        // TEMP_NAID_LISTPC9.
        xavora::g->g_strPCID = QStringLiteral("PC9");
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        Run(QStringLiteral("DELETE FROM Customers"));
        // The handler captures this fixture, so TearDown has to remove it before the object goes
        // away.
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // These handlers are set outside the fixture object and would outlast it. Clearing all
        // three here also covers the derived fixtures, which install the print handler and the
        // printer directory.
        forms::SetBeepHandler({});
        report::SetPrintHandler({});
        Label_Printing::SetPrinterDirectory({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    void storeSettings(const QString& text)
    {
        // The text is placed straight into the SQL literal, so it must not contain an apostrophe.
        Run(QStringLiteral("UPDATE Control SET CFLabelParams = '%1'").arg(text));
    }
    // Stores the text and loads it with no arguments, so it must hold all 17 positions. The result
    // is shared because the sheets take the settings as a shared pointer.
    std::shared_ptr<clsLabelPrintSettings> settingsFrom(const QString& text)
    {
        storeSettings(text);
        auto s = std::make_shared<clsLabelPrintSettings>();
        s->clsLPSSetUpParams();
        return s;
    }
    void customer(long id, const char* name, const char* business, const char* add1, const char* town,
                  const char* postCode, const char* recType = "B", long parent = 0)
    {
        // Each arg call fills the lowest markers still open, so the calls must stay in this order:
        // id for %1, the six texts for %2 to %7, then the parent for %8. Filling the texts in one
        // call keeps a percent sign in one of them from being taken for a marker.
        Run(QStringLiteral("INSERT INTO Customers (NAID, NAName, NABusName, NAAdd1, NATown, NAPostCode, NARecType, "
                           "NAParent) VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', %8)")
                .arg(id)
                .arg(QLatin1String(name), QLatin1String(business), QLatin1String(add1), QLatin1String(town),
                     QLatin1String(postCode), QLatin1String(recType))
                .arg(parent));
    }
    // Starts at 0 for each test, since the framework builds a new fixture object every time.
    int beeps = 0;
};

// ---- the stored settings

TEST_F(AddressLabels, TheStoredTextReadsAsASheetAFontAndAPrinter)
{
    // Style 6 is 4 + 2, so bold and italics are expected without underline. The space after the
    // printer name is there to show that loading trims it.
    auto s = settingsFrom(kDefaults + QStringLiteral(",Tahoma,10,6,8.268,11.693,9,Label Printer "));
    EXPECT_EQ(s->NoCols(), 3);
    EXPECT_EQ(s->NoRows(), 7);
    EXPECT_FLOAT_EQ(s->LabelWidth(), 2.5f);
    EXPECT_FLOAT_EQ(s->TopMargin(), 0.625f);
    EXPECT_FALSE(s->UseLandScape());
    EXPECT_EQ(s->FontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(s->FontSize(), 10);
    EXPECT_TRUE(s->FontBold());
    EXPECT_TRUE(s->FontItalics());
    EXPECT_FALSE(s->FontUnderline());
    EXPECT_EQ(s->PaperSize(), 9);
    EXPECT_EQ(s->PrinterName(), QStringLiteral("Label Printer"));

    // Only a stored 1 turns a flag on; the style's bits decode whenever set.
    for (const char* flag : {"-1", "True", "2"}) {
        SCOPED_TRACE(flag);
        // The marker appears twice, so one value feeds both the landscape flag and the
        // print-as-default flag.
        s = settingsFrom(QStringLiteral("1.5,2.5,0.25,2.625,3,0.625,1.5,7,%1,%1,Tahoma,10,0,8.268,11.693,9,P")
                             .arg(QLatin1String(flag)));
        EXPECT_FALSE(s->UseLandScape());
        EXPECT_FALSE(s->PrintAsDefault());
    }
    // The value 8 has none of the three bits, 7 has all of them. Setting the style after loading
    // must decode it again.
    s->FontStyle(8);
    EXPECT_FALSE(s->FontBold() || s->FontItalics() || s->FontUnderline());
    s->FontStyle(7);
    EXPECT_TRUE(s->FontBold() && s->FontItalics() && s->FontUnderline());
}

TEST_F(AddressLabels, ArgumentsReplaceStoredValuesAndAShortTextNeedsThem)
{
    storeSettings(kDefaults);
    clsLabelPrintSettings s;
    // The text ends at position 9, so the font name at position 10 is the first one missing. The
    // sheet's own values have been read by then.
    EXPECT_THROW(s.clsLPSSetUpParams(), vb::Error);
    // Positions 10 to 16 all need an argument here. The arguments follow the parameter order: 0.5
    // is the top margin, 2 the columns, the first 1 landscape. The empty slot after the font size
    // is the bold argument, which is not used; style 4 makes the font bold.
    s.clsLPSSetUpParams(vb::Variant(0.5), {}, {}, {}, {}, {}, vb::Variant(2), {}, vb::Variant(1), {},
                        vb::Variant(QStringLiteral("Arial")), vb::Variant(12), {}, vb::Variant(4),
                        vb::Variant(8.5), vb::Variant(11.0), vb::Variant(1), vb::Variant(QStringLiteral("LP2")));
    EXPECT_FLOAT_EQ(s.TopMargin(), 0.5f);
    EXPECT_EQ(s.NoCols(), 2);
    // No argument was given for the rows, so the stored 7 remains.
    EXPECT_EQ(s.NoRows(), 7);
    EXPECT_TRUE(s.UseLandScape());
    EXPECT_TRUE(s.FontBold());
    EXPECT_EQ(s.PrinterName(), QStringLiteral("LP2"));
}

TEST_F(AddressLabels, SavingAndReadingBackKeepsEveryValue)
{
    const QString text = kDefaults + QStringLiteral(",Tahoma,12,5,8.268,11.693,9,Brother QL");
    auto s = settingsFrom(text);
    s->FontSize(11);
    // A dynaset is opened because the row has to be edited; the snapshot used for loading is
    // read-only.
    xavora::g->g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    // SaveToControlFile only sets the field, so Edit has to come before it and Update after it.
    xavora::g->g_rsControl->Edit();
    ASSERT_TRUE(s->SaveToControlFile());
    xavora::g->g_rsControl->Update();
    // Just the font size differs from the text loaded, 11 for 12. The comparison also shows that
    // lengths such as 2.625 and 8.268 come through single precision unchanged.
    EXPECT_EQ(Text(QStringLiteral("SELECT CFLabelParams FROM Control")),
              kDefaults + QStringLiteral(",Tahoma,11,5,8.268,11.693,9,Brother QL"));
    clsLabelPrintSettings back;
    back.clsLPSSetUpParams();
    EXPECT_EQ(back.StoredText(), s->StoredText());
    // With no Control recordset open, saving answers False and raises nothing.
    xavora::g->g_rsControl.reset();
    EXPECT_FALSE(s->SaveToControlFile());
}

TEST_F(AddressLabels, TheLastCheckThatFailsIsTheMessageShown)
{
    // Keep the order of the rows: the dialog part below picks cases[0] as the valid sheet and
    // cases[3] as the label that is too high. Several rows break two checks on purpose. In the one
    // with width 2.9 and eight rows, the width exceeds the pitch of 2.625, but the later row sum,
    // 0.625 + 8 * 1.5 = 12.625, is what gets reported.
    const struct {
        const char* stored;
        const char* message;
    } cases[] = {
        {"1.5,2.5,0.25,2.625,3,0.625,1.5,7,0,0,T,10,0,8.268,11.693,9,P", ""},   // height equal to the pitch
        {"1.5,2.5,0,2.625,3,0.625,1.5,7,0,0,T,10,0,8.268,11.693,9,P",
         "Neither Number of columns, number of rows nor any margin may be set to Zero"},
        {"1.5,2.5,0.25,2.625,0,0.625,1.5,7,1,0,T,10,0,8.268,11.693,9,P",
         "Neither number of columns, number of rows nor any margin may be set to Zero"},
        {"1.6,2.5,0.25,2.625,3,0.625,1.5,7,0,0,T,10,0,8.268,11.693,9,P", "Label Height > Top to Top"},
        {"1.5,2.5,0.25,2.75,3,0.625,1.5,7,0,0,T,10,0,8.268,11.693,9,P",
         "Sum of Left Margin + Labels(Columns) is greater than page width (8.268 inches)"},
        {"1.5,2.9,0.25,2.625,3,0.625,1.5,8,0,0,T,10,0,8.268,11.693,9,P",
         "Sum of Top Margin + Labels(Rows) is greater than page height (11.693 inches)"},
        {"1.5,2.5,9,2.625,1,0.625,1.5,7,0,0,T,10,0,8.268,11.693,9,P",
         "Left Margin is greater than page width (8.268 inches)"},
        {"1.5,2.5,0.25,2.625,3,0.625,1.5,5,1,0,T,10,0,8.268,11.693,9,P", ""},
        {"1.5,2.5,0.25,2.625,5,0.625,1.5,5,1,0,T,10,0,8.268,11.693,9,P",
         "Left Margin + Labels(columns) is greater than page width (11.693 inches)"},
        {"1.5,2.5,0.25,2.625,3,0.625,1.5,7,1,0,T,10,0,8.268,11.693,9,P",
         "Sum of Top Margin + Labels(Rows) is greater than page height (8.268 inches)"},
        {"1.5,2.5,0.25,2.625,3,9,1.5,1,1,0,T,10,0,8.268,11.693,9,P",
         "Sum of Top Margin + Labels(Rows) is greater than page height (8.268 inches)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto s = settingsFrom(QString::fromLatin1(c.stored));
        EXPECT_EQ(s->LabelValidationMessage(), QString::fromLatin1(c.message));
    }

    // The user sees it in a critical box, with a beep; nothing is saved.
    auto s = settingsFrom(QString::fromLatin1(cases[3].stored));
    // Has to exist before LabelValidate runs, so that the message box gets its answer from the
    // script.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(s->LabelValidate());
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Label Height > Top to Top"));
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora - Label set up error"));
    EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbCritical, forms::vbCritical);
    EXPECT_EQ(beeps, 1);
    // A valid sheet shows no box, for which no answer is left, and the beep count stays at 1.
    EXPECT_TRUE(settingsFrom(QString::fromLatin1(cases[0].stored))->LabelValidate());
    EXPECT_EQ(beeps, 1);
}

// ---- the label sheet

TEST_F(AddressLabels, TheDefaultSheetOnA4)
{
    auto s = settingsFrom(kDefaults + QStringLiteral(",Tahoma,10,0,8.268,11.693,9,P"));
    // Both kinds of sheet must come out with the same geometry, so every expectation is run for
    // each.
    for (bool alignment : {false, true}) {
        SCOPED_TRACE(alignment ? "alignment sheet" : "label run");
        std::unique_ptr<rptLabelSheet> d;
        if (alignment) d = std::make_unique<rptLabelTest>();
        else d = std::make_unique<rptLabelPrint>();
        // The geometry comes from the settings alone, so no label rows and no addresses are passed
        // and no report is run.
        d->SetUpParams(nullptr, nullptr, false, s, 0, QString());
        const rptLabelSheet::Geometry& g = d->SheetGeometry();
        // Lengths are now in twips, 1440 to the inch: 0.625 gives 900, 0.25 gives 360, 1.5 gives
        // 2160 and 2.625 gives 3780.
        EXPECT_EQ(g.top, 900);
        EXPECT_EQ(g.left, 360);
        EXPECT_EQ(g.pitchDown, 2160);
        EXPECT_EQ(g.pitchAcross, 3780);
        EXPECT_EQ(g.width, 3600);
        EXPECT_EQ(g.height, 2160);
        EXPECT_EQ(g.bottomMargin, 728);
        // What is left of the page width: 11906 - 360 - 3 * 3780 = 206.
        EXPECT_EQ(g.rightMargin, 206);
        report::Report& r = d->Report();
        EXPECT_EQ(r.PageSize(), QSize(11906, 16838));
        // The gap between two columns is the pitch less the label width, 3780 - 3600.
        EXPECT_EQ(r.Detail().ColumnSpacing, 180);
        EXPECT_EQ(r.Detail().ColumnCount, 3);
        EXPECT_EQ(r.Detail().Height, 2160);
        // Three full pitches, so the gap after the last column is part of the print width.
        EXPECT_EQ(r.PrintWidth, 11340);
        EXPECT_EQ(r.PageSettings.TopMargin, 900);
        EXPECT_EQ(r.PageSettings.BottomMargin, 728);
        EXPECT_EQ(r.Printer.PaperSize, 9);
        EXPECT_EQ(r.Printer.Orientation, report::ddOPortrait);
        EXPECT_EQ(d->AddressLabel()->Width, 3600);
        EXPECT_EQ(d->txtAddress()->Left, 360);
        // The address starts 360 into the label and takes up the rest of its 3600.
        EXPECT_EQ(d->txtAddress()->Width, 3240);
        EXPECT_EQ(d->txtAddress()->Height, 2160 - 284);
    }
    // One column: the label run cuts the margins to the left and top ones.
    auto one = settingsFrom(QStringLiteral("1.5,2.5,0.25,2.625,1,0.625,1.5,7,0,0,Tahoma,10,0,8.268,11.693,9,P"));
    rptLabelPrint single;
    single.SetUpParams(nullptr, nullptr, false, one, 0, QString());
    // One column leaves 11906 - 360 - 3780 = 7766 on the right, which is cut to the left margin of
    // 360. The bottom margin of 728 is already below the top one of 900 and stays.
    EXPECT_EQ(single.SheetGeometry().rightMargin, 360);
    EXPECT_EQ(single.SheetGeometry().bottomMargin, 728);
}

// Runs a sheet over a given list of customer ids and turns the painted pages back into one short
// text per label, so that a test can compare a whole run with a list.
class LabelSheetRun : public AddressLabels {
protected:
    // The run's labels in the order laid out: the text of each label (its
    // lines joined by "/"), "[grey]"/"[red]" after a filled one.
    QStringList run(rptLabelSheet& d, const QList<long>& ids, bool test, int skip, const QString& free = {})
    {
        // The table is created on each call, so a test that runs two sheets has to drop it in
        // between.
        Run(QStringLiteral("CREATE TABLE LabelRows (Seq LONG, NAID LONG)"));
        // The sequence number keeps the labels in the order given and lets the same id appear more
        // than once.
        int seq = 0;
        for (long id : ids) Run(QStringLiteral("INSERT INTO LabelRows VALUES (%1, %2)").arg(++seq).arg(id));
        auto rows = db->OpenRecordset(QStringLiteral("SELECT NAID FROM LabelRows ORDER BY Seq"), jet::dbOpenSnapshot);
        auto addresses = db->OpenRecordset(QStringLiteral("SELECT * FROM Customers"), jet::dbOpenSnapshot);
        // Style 7 asks for underline as well, so that the check below can show that the address is
        // painted without it.
        d.SetUpParams(rows, addresses, test, settingsFrom(kDefaults + QStringLiteral(",Tahoma,10,7,8.268,11.693,9,P")),
                      std::int16_t(skip), free);
        d.RunReport();
        // A text that does not fit its box is reported as a failure in every run, whatever the
        // test itself compares.
        for (const QString& f : xavtest::TextsCutOff(d.Report().Pages())) ADD_FAILURE() << f.toStdString();
        QStringList out;
        for (const report::Page& p : d.Report().Pages()) {
            // Null means that no label has begun on this page. A label without text is empty but
            // not null, so it still enters the list.
            QString text;
            for (const report::PageItem& it : p.items()) {
                // A label's background comes before its address and so marks the start of a new
                // label; the one collected so far is stored first.
                if (it.name == QLatin1String("AddressLabel")) {
                    if (!text.isNull()) out << text;
                    // A filled background that is not this grey is taken for the red one.
                    text = it.opaque ? (it.backColor == QColor(224, 224, 224) ? QStringLiteral("[grey]")
                                                                               : QStringLiteral("[red]"))
                                     : QStringLiteral("");
                } else if (it.name == QLatin1String("txtAddress")) {
                    QString lines = it.text;
                    lines.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
                    // The background was met first, so the address goes in front of its mark, as
                    // in "A/P1[grey]".
                    text = lines + text;
                    EXPECT_FALSE(it.font.underline());
                }
            }
            // The last label on a page has no following background to store it.
            if (!text.isNull()) out << text;
        }
        return out;
    }
};

TEST_F(LabelSheetRun, SkippedPositionsStayEmptyAndEachLabelShowsItsAddress)
{
    // The customers cover the cases of the address: 11 has every line, 12 has just a postcode, 14
    // and 15 have a parent.
    customer(11, "Mr A Brown", "Hill Top Farm", "Low Lane", "Ripon", "HG4 1AA");
    customer(12, "", "", "", "", "DL8 2BB");
    customer(13, "Mrs C Dale", "Dale Farms", "", "Thirsk", "YO7 3CC");
    customer(14, "Yard", "Dale Yard", "Back Lane", "", "YO7 4DD", "D", 13);
    customer(15, "Gate", "Gate Lodge", "", "", "YO7 5EE", "D", 12);   // its parent has no business name
    rptLabelPrint d;
    // The two skipped positions come first as empty labels. Blank address lines leave no gap.
    // Customer 14 shows the business name of its parent 13 in place of its own, and 15 shows none,
    // because its parent 12 has none.
    EXPECT_EQ(run(d, {11, 12, 14, 15}, false, 2), QStringList({"", "", "Mr A Brown/Hill Top Farm/Low Lane/Ripon/HG4 1AA",
                                                               "DL8 2BB", "Yard/Dale Farms/Back Lane/YO7 4DD",
                                                               "Gate/YO7 5EE"}));
}

TEST_F(LabelSheetRun, TheAlignmentSheetTakesTheCustomersOwnBusinessName)
{
    customer(12, "", "", "", "", "DL8 2BB");
    customer(15, "Gate", "Gate Lodge", "", "", "YO7 5EE", "D", 12);
    rptLabelTest d;
    // The same kind of customer as in the test before, but this sheet prints its own business name
    // even though it has a parent.
    EXPECT_EQ(run(d, {15}, false, 0), QStringList({"Gate/Gate Lodge/YO7 5EE"}));
}

TEST_F(LabelSheetRun, ATestRunShadesEverySecondLabelAndMarksLabelsWithoutACustomer)
{
    customer(11, "A", "", "", "", "P1");
    customer(12, "B", "B Farm", "", "", "P2");
    rptLabelPrint d;
    // With one position skipped, the labels at positions 1, 3 and 5, counted from 0, are grey.
    // There is no customer 99, so position 4 is red and has no text. The skipped position is not
    // shaded.
    EXPECT_EQ(run(d, {11, 12, 11, 99, 12}, true, 1), QStringList({"", "A/P1[grey]", "B/B Farm/P2", "A/P1[grey]",
                                                                 "[red]", "B/B Farm/P2[grey]"}));
}

TEST_F(LabelSheetRun, ALabelWithoutACustomerShowsTheFreeTextOrNothing)
{
    customer(11, "A", "", "", "", "P1");
    {
        rptLabelPrint d;
        // An id of 0 stands for a label without a customer, and both such labels get the free
        // text.
        EXPECT_EQ(run(d, {11, 0, 0}, false, 0, QStringLiteral("To the Occupier")),
                  QStringList({"A/P1", "To the Occupier", "To the Occupier"}));
    }
    // The helper creates this table again on its next call. The block above has already ended the
    // first report.
    Run(QStringLiteral("DROP TABLE LabelRows"));
    rptLabelPrint d;
    // The text of the label before does not carry over.
    EXPECT_EQ(run(d, {11, 0}, false, 0), QStringList({"A/P1", ""}));
}

// ---- a label run

class LabelRun : public AddressLabels {
protected:
    // Adds a complete set of settings that names a label printer, three customers, and a print
    // handler that records jobs in place of a real printer.
    void SetUp() override
    {
        AddressLabels::SetUp();
        storeSettings(kDefaults + QStringLiteral(",Tahoma,10,0,8.268,11.693,9,Label Printer"));
        customer(11, "Mr A Brown", "Hill Top Farm", "Low Lane", "Ripon", "HG4 1AA");
        customer(12, "Mrs B Carr", "Carr House", "", "Bedale", "DL8 2BB");
        customer(13, "Mr C Dale", "Dale Farms", "", "Thirsk", "YO7 3CC");
        report::SetPrintHandler([this](const report::PrintJob& job) {
            // One entry per job, so the tests can tell one job with many labels from several jobs.
            printedOn << job.Printer.DeviceName;
            // Keeps the first line of each address, the customer's name, and leaves out empty
            // labels.
            for (const report::Page& p : *job.Pages)
                for (const report::PageItem& it : p.items())
                    if (it.name == QLatin1String("txtAddress") && !it.text.isEmpty()) printed << it.text.section(u'\r', 0, 0);
            return true;
        });
    }
    // Describes the printers of the pretended computer. By default they offer paper 9, the size in
    // the stored settings, and the same papers are reported for every printer.
    void printers(const QStringList& names, const QString& defaultName, bool defaultWorks = true,
                  const QList<int>& papers = {9})
    {
        // The values are captured by copy because the directory calls these functions long after
        // this helper has returned.
        Label_Printing::SetPrinterDirectory({[names] { return names; }, [defaultName] { return defaultName; },
                                             [defaultWorks] { return defaultWorks; },
                                             [papers](const QString&) { return papers; }});
    }
    // Fills the label list, with the copies of one customer next to each other. True goes with the
    // first label alone and starts a new list; passing it again would drop the labels added
    // before.
    void list(const QList<long>& ids, int copies)
    {
        bool first = true;
        for (long id : ids)
            for (int c = 0; c < copies; ++c) {
                Label_Printing::AddToLabelList(std::int32_t(id), first);
                first = false;
            }
    }
    void print(bool alignment = false)
    {
        // The table is named without the computer's suffix, which the run adds itself.
        Label_Printing::PrintLabels(nullptr, nullptr, QStringLiteral("TEMP_NAID_LIST"), QStringLiteral("NAID"), nullptr,
                                    0, false, nullptr, 0, 1, alignment, false, QString(), false);
    }
    QStringList printed, printedOn;
};

TEST_F(LabelRun, EachCopyIsALabelAndEachCustomerIsReadOnce)
{
    // The default printer is a different one, so the test shows that the printer named in the
    // settings is used.
    printers({QStringLiteral("Office"), QStringLiteral("Label Printer")}, QStringLiteral("Office"));
    list({11, 12, 13}, 2);
    // Three customers with two copies each make six rows.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM TEMP_NAID_LISTPC9")), 6);
    print();
    EXPECT_EQ(printedOn, QStringList({"Label Printer"}));
    EXPECT_EQ(printed, QStringList({"Mr A Brown", "Mr A Brown", "Mrs B Carr", "Mrs B Carr", "Mr C Dale", "Mr C Dale"}));
    // Previewed instead: the sheet shows modally with the same labels.
    int pages = 0;
    {
        forms::ScriptedDialogs dialogs;
        // Runs while the preview is open. It must unload the form at the end, or the modal call
        // would not return.
        dialogs.WhileModal([&pages](forms::Form& shown) {
            // The cast to a reference throws if some other form is shown, which fails the test.
            auto& sheet = dynamic_cast<rptLabelSheet&>(shown);
            pages = int(sheet.Report().Pages().size());
            xavtest::KeepScreenshot(shown, QStringLiteral("label_sheet_preview.png"));
            forms::Unload(shown);
        });
        Label_Printing::PrintLabels(nullptr, nullptr, QStringLiteral("TEMP_NAID_LIST"), QStringLiteral("NAID"),
                                    nullptr, 0, false, nullptr, 0, 1, false, true, QString(), false);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    // Six labels fit on one sheet, which has 3 * 7 = 21 positions.
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(printedOn, QStringList({"Label Printer"})) << "a preview prints nothing";
    // A new list starts empty.
    list({12}, 1);
    // The six rows of the earlier list are gone, not added to.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM TEMP_NAID_LISTPC9")), 1);
}

TEST_F(LabelRun, PrinterProblemsAreToldInTheRunsOwnWords)
{
    // Listed once, before the loop: each case prints from the same list.
    list({11}, 1);
    struct Case {
        const char* name;
        QStringList printers;
        QString defaultName;
        bool defaultWorks;
        QList<int> papers;
        bool alignment;
        std::vector<int> answers;   // the message boxes' answers, in order
        std::vector<std::pair<const char*, const char*>> asked;   // prompt, title
        QStringList printedOn;
    };
    // Each case sets up the printers, scripts the answers and states the exact boxes and the
    // printer that gets the job. The printer in the settings is the same throughout, so a
    // directory without it makes it missing, and papers without 9 make the sheet unavailable. The
    // alignment sheet neither offers the default printer nor checks the paper.
    const Case cases[] = {
        {"label printer missing, default used", {"Office"}, "Office", true, {9}, false, {forms::vbYes},
         {{"The Printer Label Printer Can not be located.\r\nDo you wish to print using your default printer instead?"
           "\r\n\r\n[Default printer = Office]",
           "Xavora - Use Default Printer"}},
         {"Office"}},
        {"default declined", {"Office"}, "Office", true, {9}, false, {forms::vbNo},
         {{"The Printer Label Printer Can not be located.\r\nDo you wish to print using your default printer instead?"
           "\r\n\r\n[Default printer = Office]",
           "Xavora - Use Default Printer"}},
         {}},
        {"no printer at all", {}, "", false, {9}, false, {forms::vbOK, forms::vbOK},
         {{"Your default printer appears now to be working correctly.\r\nOrvex Label Printing could behave eraticaly "
           "until this is fixed",
           "Xavora - Default Priter Warning"},
          {"The Printer Label Printer Can not be located.\r\nPlease Use Orvex Configuration to assign an existing "
           "printer to Label Printing",
           "Xavora - Printer Not Assigned"}},
         {}},
        {"sheet not offered", {"Label Printer"}, "Label Printer", true, {1, 5}, false, {forms::vbOK},
         {{"Label Printer Can not print the selected label Sheet.\r\nPlease select another and try again",
           "Xavora Label Print - Test Run"}},
         {}},
        {"alignment sheet, printer missing", {"Office"}, "Office", true, {9}, true, {forms::vbOK},
         {{"Label Printer can not be found. Please set a valid Labels printer in the 'Database' Configuration option.",
           "Xavora - No Label Printer"}},
         {}},
        {"alignment sheet ignores the paper", {"Label Printer"}, "Label Printer", true, {1}, true, {},
         {},
         {"Label Printer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printers(c.printers, c.defaultName, c.defaultWorks, c.papers);
        printedOn.clear();
        // Declared before the dialogs, whose answers write to it by reference.
        std::vector<std::pair<QString, QString>> asked;
        forms::ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.AnswerWith([&asked, a](const forms::DialogRequest& r) {
                asked.emplace_back(r.prompt, r.title);
                return forms::DialogAnswer{a};
            });
        print(c.alignment);
        // No answer may be left over, so a box that fails to appear is noticed.
        EXPECT_EQ(dialogs.Pending(), 0);
        // Fatal on purpose: the loop below indexes both lists by the same number.
        ASSERT_EQ(asked.size(), c.asked.size());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].first, QString::fromLatin1(c.asked[i].first));
            EXPECT_EQ(asked[i].second, QString::fromLatin1(c.asked[i].second));
        }
        EXPECT_EQ(printedOn, c.printedOn);
    }
}

// Labels for the customers of a recordset: each run of one id listed once,
// the labels to skip asked, then the print dialog, which may change the
// printer and the copies or cancel the run.
TEST_F(LabelRun, LabelsFromARecordsetAskTheSkipAndThePrintDialog)
{
    printers({QStringLiteral("Office"), QStringLiteral("Label Printer")}, QStringLiteral("Office"));
    Run(QStringLiteral("CREATE TABLE Picked (Seq LONG, CustID LONG)"));
    int seq = 0;
    // The ids hold repeats in a row, a zero and a return to 11 after 12, which decide what the
    // list must contain further down.
    for (int id : {11, 11, 0, 12, 12, 11, 13})
        Run(QStringLiteral("INSERT INTO Picked VALUES (%1, %2)").arg(++seq).arg(id));
    std::vector<int> copies;
    QStringList files;
    // Takes the place of the fixture's handler, because this test needs the copies and the output
    // file and not the names.
    report::SetPrintHandler([&](const report::PrintJob& job) {
        printedOn << job.Printer.DeviceName;
        copies.push_back(job.Printer.Copies);
        files << job.Printer.OutputFile;
        return true;
    });
    // Scripts the two steps in the order the run asks them: first the form for the labels to skip,
    // answered with 2, then the print dialog, answered with another printer and three copies, or
    // cancelled.
    auto run = [&](const QString& sql, forms::ScriptedDialogs& dialogs, std::vector<forms::DialogRequest>& asked,
                   bool cancelPrint) {
        dialogs.WhileModal([](forms::Form& f) {
            auto& prompt = dynamic_cast<frmGetParams&>(f);
            prompt.txtParamOne->Text(QStringLiteral("2"));
            prompt.cmdCommit->Value(true);
        });
        dialogs.AnswerWith([&asked, cancelPrint](const forms::DialogRequest& r) {
            asked.push_back(r);
            forms::DialogAnswer a;
            a.cancelled = cancelPrint;
            a.text = QStringLiteral("Office");
            a.copies = 3;
            return a;
        });
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        rs->MoveLast();   // walked from its first row whatever its position
        Label_Printing::PrintLabelsFromRecordset(rs, nullptr, nullptr, 0, QStringLiteral("CustID"));
    };
    {
        forms::ScriptedDialogs dialogs;
        std::vector<forms::DialogRequest> asked;
        run(QStringLiteral("SELECT CustID FROM Picked ORDER BY Seq"), dialogs, asked, false);
        EXPECT_EQ(dialogs.Pending(), 0);
        // The skip form is handled as a modal form, so the print dialog is the one request
        // recorded here.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, forms::DialogKind::Printer);
        EXPECT_EQ(asked[0].fileName, QStringLiteral("Label Printer")) << "the label printer proposed";
        // From 11, 11, 0, 12, 12, 11, 13 the zero is dropped and neighbouring repeats become one.
        // The later 11 is listed again because 12 stands between.
        EXPECT_EQ(Column(QStringLiteral("SELECT NAID FROM TEMP_NAID_LISTPC9")), (QStringList{"11", "12", "11", "13"}));
        // The printer chosen in the dialog is used, not the one from the settings.
        EXPECT_EQ(printedOn, QStringList({"Office"}));
        EXPECT_EQ(copies, std::vector<int>({3}));
    }
    {
        // Cancelled in the print dialog: nothing printed.
        forms::ScriptedDialogs dialogs;
        std::vector<forms::DialogRequest> asked;
        run(QStringLiteral("SELECT CustID FROM Picked WHERE CustID = 12"), dialogs, asked, true);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(asked.size(), 1u);
        // Still the single job of the first run.
        EXPECT_EQ(printedOn, QStringList({"Office"}));
    }
    // Nobody to print for: told, and the last list is not printed again.
    for (const char* sql : {"SELECT CustID FROM Picked WHERE CustID = 99", "SELECT CustID FROM Picked WHERE CustID = 0"}) {
        SCOPED_TRACE(sql);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QString::fromLatin1(sql), jet::dbOpenSnapshot);
        Label_Printing::PrintLabelsFromRecordset(rs, nullptr, nullptr, 0, QStringLiteral("CustID"));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Can't find anyone to print labels for!"));
        EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora"));
        EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbExclamation);
    }
    EXPECT_EQ(printedOn, QStringList({"Office"}));
    // One job so far, and it went to a printer, so its file name is empty.
    EXPECT_EQ(files, QStringList({QString()}));
    {
        // "Print to File (PDF)" picked in the print dialog by the user: the
        // labels are written to the file named.
        QTemporaryDir out;
        const QString pdf = QDir(out.path()).filePath(QStringLiteral("Labels.pdf"));
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            auto& prompt = dynamic_cast<frmGetParams&>(f);
            prompt.txtParamOne->Text(QStringLiteral("0"));
            prompt.cmdCommit->Value(true);
        });
        // Works the print dialog itself, where the parts above supply a ready answer.
        dialogs.InThePrinterDialog([&pdf](QDialog& d) { xavtest::PrintToFileInPrinterDialog(d, pdf); });
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CustID FROM Picked"),
                                                                  jet::dbOpenSnapshot);
        Label_Printing::PrintLabelsFromRecordset(rs, nullptr, nullptr, 0, QStringLiteral("CustID"));
        EXPECT_EQ(dialogs.Pending(), 0);
        // The PDF run counts as a second job, and its output file is the path chosen in the
        // dialog.
        EXPECT_EQ(files.size(), 2);
        EXPECT_EQ(files.back(), pdf);
    }
}

TEST_F(LabelRun, OnlyThisComputersLabelListIsRead)
{
    printers({QStringLiteral("Label Printer")}, QStringLiteral("Label Printer"));
    list({11}, 1);
    // A table of the data set, a list name with more SQL after it, and the list of another
    // computer: each must raise an error and print nothing.
    for (const char* table : {"Customers", "TEMP_NAID_LIST; DROP TABLE Customers", "TEMP_NAID_LISTPC1"}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(Label_Printing::PrintLabels(nullptr, nullptr, QString::fromLatin1(table), QStringLiteral("NAID"),
                                                 nullptr, 0, false, nullptr, 0, 1, false, false, QString(), false),
                     vb::Error);
    }
    // The column name is checked in the same way, here with the right table.
    EXPECT_THROW(Label_Printing::PrintLabels(nullptr, nullptr, QStringLiteral("TEMP_NAID_LIST"),
                                             QStringLiteral("NAID) OR (1=1"), nullptr, 0, false, nullptr, 0, 1, false,
                                             false, QString(), false),
                 vb::Error);
    EXPECT_TRUE(printed.isEmpty());
    // Nothing listed and no free text: nothing happens.
    Run(QStringLiteral("DELETE FROM TEMP_NAID_LISTPC9"));
    // With the list emptied, the run ends before it reaches a printer, and no message box is
    // scripted because none is expected.
    print();
    EXPECT_TRUE(printedOn.isEmpty());
}

} // namespace
