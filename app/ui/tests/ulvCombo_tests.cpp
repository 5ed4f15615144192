/*
 * Runs ulvCombo over a real combo box on the test form and checks what the user would see in it.
 * The first two tests fill the list from an ADO and a DAO recordset, then check that matching the
 * box's text moves that same recordset to the matching row. The test keeps its own pointer to the
 * recordset, so it can read the row the wrapper chose. The rest send keys or move the focus,
 * covering type-ahead, input limits, the F2 and F3 editor keys and the background colours.
 */
#include "app/ui/ulvCombo.h"

#include "app/ui/tests/WrapperTestForm.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QTemporaryDir>

using xavtest::WrapperFormTest;

namespace {

// Breeds in a client-side recordset, names padded as a fixed-width field gives them.
std::shared_ptr<jet::ado::Recordset> breeds()
{
    // The recordset is built in memory, so its fields must be appended before Open and the rows
    // added after it.
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append("Code", jet::ado::adVarChar, 4);
    rs->Fields().Append("FullDescription", jet::ado::adVarChar, 30, jet::ado::adFldIsNullable);
    rs->Open();
    // The rows are in neither code nor name order, so the lists expected below also show that
    // filling keeps the recordset's order.
    const char* rows[][2] = {{"HO", "Holstein  "}, {"HE", "Hereford"}, {"AA", "Aberdeen Angus"}, {"JE", "Jersey"}};
    for (const auto& r : rows) {
        rs->AddNew();
        rs->Fields("Code") = r[0];
        rs->Fields("FullDescription") = r[1];
        rs->Update();
    }
    // Ends on the last row, so a test that finds the recordset on row 1 knows that filling the
    // list moved it there.
    rs->MoveLast();
    return rs;
}

QStringList listOf(const forms::ComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i) out << c.List(i);
    return out;
}

} // namespace

class ulvComboTest : public WrapperFormTest {};

TEST_F(ulvComboTest, FillsFromAnAdoListWithTheExtraFirstItem)
{
    ulvCombo combo;
    combo.Client(form.cboList);
    form.cboList->Text(QStringLiteral("left over"));
    combo.EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    combo.ListField(QStringLiteral("FullDescription"));
    auto rs = breeds();
    combo.ADORecordset(rs);
    EXPECT_EQ(listOf(*form.cboList),
              (QStringList{"ALL", "Holstein", "Hereford", "Aberdeen Angus", "Jersey"}));
    EXPECT_EQ(form.cboList->Text(), QString());
    EXPECT_EQ(rs->AbsolutePosition(), 1);   // left on its first row
    EXPECT_EQ(combo.ADORecordset(), rs);

    // Setting the extra item again does not add it twice; removing forgets it.
    combo.EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    // Four breeds and one extra item make five.
    EXPECT_EQ(form.cboList->ListCount(), 5);
    combo.RemoveExtraFirstItem();
    EXPECT_EQ(form.cboList->List(0), QStringLiteral("Holstein"));
    EXPECT_EQ(combo.EXTRA_FIRST_ITEM(), QString());

    // Validate positions the list on the row typed; the extra item is valid too.
    combo.EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
    // The match ignores case, so "jersey" finds "Jersey" and moves the shared recordset to JE.
    form.cboList->Text(QStringLiteral("jersey"));
    EXPECT_TRUE(combo.Validate(false));
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), QStringLiteral("JE"));
    // With false the star finds no row; with true "Here*" matches Hereford and the recordset moves
    // to HE.
    form.cboList->Text(QStringLiteral("Here*"));
    EXPECT_FALSE(combo.Validate(false));
    EXPECT_TRUE(combo.Validate(true));
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), QStringLiteral("HE"));
    form.cboList->Text(QStringLiteral("ANY"));
    EXPECT_TRUE(combo.Validate(false));
    form.cboList->Text(QStringLiteral("any"));   // the extra item is compared exactly
    EXPECT_FALSE(combo.Validate(false));

    // No recordset: the system's own message, the list kept.
    forms::ScriptedDialogs dialogs;
    // The answer is queued before the call that raises the message.
    dialogs.Answer(forms::vbOK);
    combo.ADORecordset(nullptr);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Recordset Object Invalid."));
    EXPECT_EQ(combo.ADORecordset(), rs);

    combo.Reset();
    EXPECT_EQ(form.cboList->ListCount(), 0);
    EXPECT_FALSE(combo.Validate(false));   // no list field, no recordset
}

TEST_F(ulvComboTest, FillsFromADataSetAndReadsItAgain)
{
    // Declared before the database and recordset, so the folder is destroyed after them.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    jet::DatabasePtr db = jet::Database::Create(dir.filePath(QStringLiteral("scratch.000")), QString());
    db->Execute(QStringLiteral("CREATE TABLE Groups (Code TEXT(4), SLGDesc TEXT(30))"), jet::dbFailOnError);
    // Spaces on both sides check that leading ones are trimmed from the list as well as trailing
    // ones.
    db->Execute(QStringLiteral("INSERT INTO Groups VALUES ('G1', ' Heifers ')"), jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Groups VALUES ('G2', 'Dry Cows')"), jet::dbFailOnError);
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Groups ORDER BY Code"), jet::dbOpenDynaset);
    ulvCombo combo;
    combo.Client(form.cboList);
    combo.ListField(QStringLiteral("SLGDesc"));
    combo.DAORecordset(rs);
    EXPECT_EQ(listOf(*form.cboList), (QStringList{"Heifers", "Dry Cows"}));

    // The row goes in through the database, not through the open recordset, so the list gains
    // "Bulls" only once DAORefresh has run. Ordering by Code puts G3 last.
    db->Execute(QStringLiteral("INSERT INTO Groups VALUES ('G3', 'Bulls')"), jet::dbFailOnError);
    combo.DAORefresh();
    EXPECT_EQ(listOf(*form.cboList), (QStringList{"Heifers", "Dry Cows", "Bulls"}));

    // Leaving the box positions the list on the row shown.
    form.cboList->SetFocus();
    form.cboList->Text(QStringLiteral("Dry Cows"));
    // Moving the focus away is what triggers the match here; Validate is not called until the next
    // step.
    form.txtFirst->SetFocus();
    EXPECT_EQ(rs->Fields(QStringLiteral("Code")).Value().ToString(), QStringLiteral("G2"));
    form.cboList->Text(QStringLiteral("bulls"));
    EXPECT_TRUE(combo.Validate(false));
    EXPECT_EQ(rs->Fields(QStringLiteral("Code")).Value().ToString(), QStringLiteral("G3"));
    rs->Close();
    db->Close();
}

TEST_F(ulvComboTest, TypeAheadStartsAfterMatchLenCharacters)
{
    // The text typed and what the box should then show, with the completed part selected so that
    // the next key replaces it. With matchLen 1, "h" completes to the first match, Holstein;
    // typing "e" over the selection leaves "he", which completes to Hereford with "reford"
    // selected. The text shown takes the list's own capitals, as "ab" gives "Aberdeen Angus".
    struct Case { int matchLen; const char* typed; const char* shown; const char* selected; };
    const Case cases[] = {
        {1, "h", "Holstein", "olstein"},
        {1, "he", "Hereford", "reford"},
        {2, "h", "h", ""},                 // too few characters yet
        {2, "ab", "Aberdeen Angus", "erdeen Angus"},
        {1, "x", "x", ""},                 // nothing starts so
        {0, "jer", "jer", ""},             // no type-ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.typed) + QStringLiteral(" after ") + QString::number(c.matchLen)).toStdString());
        ulvCombo combo;
        combo.Client(form.cboList);
        combo.ListField(QStringLiteral("FullDescription"));
        combo.ADORecordset(breeds());
        combo.MatchLen(c.matchLen);
        Type(form.cboList, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.cboList->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form.cboList->SelText(), QString::fromLatin1(c.selected));
    }
}

TEST_F(ulvComboTest, CapsOnlyAndMaxLen)
{
    ulvCombo combo;
    combo.Client(form.cboList);
    combo.CapsOnly(true);
    combo.MaxLen(3);
    // Four letters are typed against a limit of three: they arrive as capitals and the "d" is
    // dropped.
    Type(form.cboList, QStringLiteral("abcd"));
    EXPECT_EQ(form.cboList->Text(), QStringLiteral("ABC"));
}

TEST_F(ulvComboTest, DataGroupsWithoutAnEditorBeepAndOthersOpenTheEditorRegistered)
{
    // A group of this test's own, with an editor that records what it was asked.
    const int kTestGroup = 91;
    QStringList opened;
    // The opener is registered for the class, not for one combo, so the combos made in the loop
    // below all find it by their group number.
    ulvCombo::SetEditorOpener(kTestGroup, [&opened](ulvCombo& c, bool add) {
        opened << QStringLiteral("%1 %2").arg(add ? QStringLiteral("add") : QStringLiteral("amend"), c.STR1stAmendParam());
    });
    // F2 asks the editor to add and F3 to amend. noF2 blocks F2 alone, so the test group still
    // opens for F3 with it set. Groups 6 and 8 beep for both keys, while the cases for groups 0
    // and 5 expect neither a beep nor an editor.
    struct Case { int group; bool noF2; int key; int beeps; const char* opened; };
    const Case cases[] = {
        {6, false, Qt::Key_F2, 1, ""}, {6, false, Qt::Key_F3, 1, ""},
        {8, false, Qt::Key_F2, 1, ""}, {8, false, Qt::Key_F3, 1, ""},
        {1, true, Qt::Key_F2, 1, ""},  // F2 refused before any editor opens
        {kTestGroup, false, Qt::Key_F2, 0, "add S"}, {kTestGroup, false, Qt::Key_F3, 0, "amend S"},
        {kTestGroup, true, Qt::Key_F3, 0, "amend S"},
        {0, false, Qt::Key_F2, 0, ""}, {5, false, Qt::Key_F3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("group %1 key %2").arg(c.group).arg(c.key).toStdString());
        ulvCombo combo;
        combo.Client(form.cboList);
        combo.Data_Group(c.group);
        combo.NoF2(c.noF2);
        combo.STR1stAmendParam(QStringLiteral("S"));
        // The beep count and the opened list outlive one pass of the loop, so both are cleared to
        // count this case alone.
        beeps = 0;
        opened.clear();
        form.cboList->SetFocus();
        forms::ScriptedDialogs dialogs;
        xavtest::KeyClick(form.cboList->widget(), c.key);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(opened.join(QLatin1Char(',')), QLatin1String(c.opened));
        // A refused key only beeps; no message box may appear.
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    // The registration outlasts the combos and its lambda holds a reference to the local opened
    // list, so it must be replaced before this test returns.
    ulvCombo::SetEditorOpener(kTestGroup, {});
}

TEST_F(ulvComboTest, DisabledLookAndFocusColour)
{
    ulvCombo combo;
    combo.Client(form.cboList);
    form.cboList->SetFocus();
    EXPECT_EQ(form.cboList->BackColor(), ControlWrapper::FocusColour());
    form.txtFirst->SetFocus();
    EXPECT_EQ(form.cboList->BackColor(), forms::vbWindowBackground);
    // Disabled while the focus is elsewhere, so the grey replaces the normal window background and
    // not the focus colour.
    combo.Enabled(false);
    EXPECT_FALSE(combo.Enabled());
    EXPECT_EQ(form.cboList->BackColor(), forms::vbButtonFace);
    combo.Enabled(true);
    EXPECT_EQ(form.cboList->BackColor(), forms::vbWindowBackground);
}
