// The chooser's favourite reports: the file "favreports.ulv" as it is read
// and rewritten, the marks in the lists, and dragging onto "My Favourites".
#include "app/reports/chooser/tests/ChooserFixture.h"

#include "platform/forms/Beep.h"
#include "platform/forms/Label.h"

using xavtest::ChooserFixture;

namespace {

// Test cases that write the favourites file, drive the chooser's form and then compare the file's
// whole text. The exact blank lines, the section order and the "\r\n" endings are therefore part
// of what is checked.
class frmReportTestFavourites : public ChooserFixture {
protected:
    // The "#" lines the file is made with.
    QStringList hashLines() const
    {
        // Reads the file as it stands at the call, so a test that needs the original lines must
        // call this before it changes a favourite.
        QStringList out;
        for (const QString& line : vb::SplitLines(favourites()))
            if (line.startsWith(QLatin1Char('#'))) out << line;
        return out;
    }
};

TEST_F(frmReportTestFavourites, AddingAReportWritesItsSectionAtTheEnd)
{
    open();
    chooseGroup(QStringLiteral("FER"));
    chooseReport(QStringLiteral("FTVA"));
    const QStringList hashes = hashLines();
    // Taken before the click, because the expected text below is built from these lines.
    ASSERT_EQ(hashes.size(), 4);
    ASSERT_EQ(form->lblAddToFav->Caption(), QStringLiteral("Add To Favourites"));
    form->lblAddToFav_Click();
    // A rewritten section goes after all else with an empty line under its header, and the file
    // gains an empty line at its start.
    EXPECT_EQ(favourites(), QStringLiteral("\r\n") + hashes.join(QStringLiteral("\r\n")) +
                                QStringLiteral("\r\n[VET]\r\n\r\nFTVA\r\n"));
    EXPECT_EQ(imageOf(QStringLiteral("FTVA")), QStringLiteral("Fav"));
    EXPECT_EQ(form->lblAddToFav->Caption(), QStringLiteral("Remove From Favourites"));
    EXPECT_EQ(form->FavIniSectionsUsed(), 1);

    // Adding one the section holds keeps one line, and the section still moves to the end.
    writeFavourites(QStringLiteral("#a\r\n[VET]\r\nFTVA\r\nFTNS\r\n[BM]\r\nBARN\r\n"));
    // AddFavourite supplies the section's new content and ReplaceFavSection puts it in the file.
    // [BM], second before, now stands ahead of [VET].
    form->ReplaceFavSection(QStringLiteral("VET"), form->AddFavourite(QStringLiteral("VET"), QStringLiteral("FTNS")));
    EXPECT_EQ(favourites(), QStringLiteral("\r\n#a\r\n[BM]\r\nBARN\r\n[VET]\r\n\r\nFTVA\r\nFTNS\r\n"));
    EXPECT_EQ(form->FavIniSectionsUsed(), 2);
}

TEST_F(frmReportTestFavourites, RemovingDependsOnWhereTheReportIsListed)
{
    // FTVA stands in two sections, so that taking it out of one can be told from taking it out of
    // both.
    const QString file = QStringLiteral("#a\r\n[VET]\r\nFTVA\r\nFTCO\r\n[BM]\r\nFTVA\r\n");
    writeFavourites(file);
    open();
    ASSERT_EQ(area(), QStringLiteral("FAV"));

    // Any other group: the mark goes, the entry stays.
    chooseTab(QStringLiteral("VET"));
    chooseGroup(QStringLiteral("FER"));
    chooseReport(QStringLiteral("FTVA"));
    ASSERT_EQ(form->lblAddToFav->Caption(), QStringLiteral("Remove From Favourites"));
    form->lblAddToFav_Click();
    EXPECT_EQ(imageOf(QStringLiteral("FTVA")), QStringLiteral("FileAmendable"));
    EXPECT_EQ(form->lblAddToFav->Caption(), QStringLiteral("Add To Favourites"));
    EXPECT_TRUE(keys().contains(QStringLiteral("FTVA")));
    // Only the [VET] entry is gone. [BM] keeps its FTVA, and [VET] has moved to the end.
    EXPECT_EQ(favourites(), QStringLiteral("\r\n#a\r\n[BM]\r\nFTVA\r\n[VET]\r\n\r\nFTCO\r\n"));

    // "My Favourites": out of the section and out of the list.
    writeFavourites(file);
    // The group is chosen after the file is restored, so that its list shows both entries again.
    chooseGroup(QStringLiteral("FAV"));
    EXPECT_EQ(keys(), (QStringList{"FTCO", "FTVA"}));
    chooseReport(QStringLiteral("FTVA"));
    form->lblAddToFav_Click();
    EXPECT_EQ(keys(), (QStringList{"FTCO"}));
    EXPECT_EQ(report(), QStringLiteral("FTCO"));
    EXPECT_EQ(favourites(), QStringLiteral("\r\n#a\r\n[BM]\r\nFTVA\r\n[VET]\r\n\r\nFTCO\r\n"));

    // The Favourites tab: out of every section of the file.
    writeFavourites(file);
    chooseTab(QStringLiteral("FAV"));
    chooseReport(QStringLiteral("FTVA"));
    form->lblAddToFav_Click();
    EXPECT_EQ(keys(), (QStringList{"FTCO"}));
    // Here the sections keep their places, and the emptied [BM] keeps its header.
    // FavIniSectionsUsed counts only sections with entries, hence 1.
    EXPECT_EQ(favourites(), QStringLiteral("\r\n\r\n#a\r\n[VET]\r\nFTCO\r\n[BM]\r\n"));
    EXPECT_EQ(form->FavIniSectionsUsed(), 1);
}

TEST_F(frmReportTestFavourites, EntriesOfTheFileAsTheyAreListed)
{
    // One entry for each way of reading a line: an unknown code, a code with a letter too many, a
    // name after a bar with text after a comma, a leading space, and plain codes.
    writeFavourites(QStringLiteral("[VET]\r\nXYZ\r\nBMARX\r\nBMAR| Weekly ,extra\r\n BLOCK\r\nJFTD\r\nFTNS\r\n[BM]\r\nFTCO\r\n"));
    open();
    ASSERT_EQ(area(), QStringLiteral("FAV"));
    ASSERT_FALSE(shown.isEmpty());
    // The filter returns the whole list only if every message is about XYZ. The check before it
    // keeps an empty list from passing.
    EXPECT_EQ(shown.filter(QStringLiteral("REPORT CODE NOT FOUND!! : XYZ")), shown) << "nothing else is told";
    // Rows are ordered by their text, not by the file: XYZ has none and comes first, "User
    // Designed - Weekly" last. Keys lose outer spaces and whatever follows the comma.
    EXPECT_EQ(keys(), (QStringList{"XYZ", "FTNS", "JFTD", "BLOCK", "BMAR| Weekly"}));
    EXPECT_EQ(form->lvListView->ListItems().Item(QStringLiteral("JFTD"))->Text(),
              QStringLiteral("Johne's Full Test Details"));
    EXPECT_EQ(form->lvListView->ListItems().Item(QStringLiteral("XYZ"))->Text(), QString());
    EXPECT_EQ(form->lvListView->ListItems().Item(QStringLiteral("BMAR| Weekly"))->Text(),
              QStringLiteral("User Designed - Weekly"));
    EXPECT_EQ(form->lvListView->ListItems().Item(QStringLiteral("BLOCK"))->Text(),
              QStringLiteral("Print/Email All Summaries"));
    EXPECT_EQ(form->lvListView->ListItems().Item(QStringLiteral("FTNS"))->Text(), QStringLiteral("Cows Not Served"));
    EXPECT_FALSE(keys().contains(QStringLiteral("BMARX")));
    EXPECT_FALSE(keys().contains(QStringLiteral("FTCO"))) << "another area's section";
    for (const QString& key : keys()) EXPECT_EQ(imageOf(key), QStringLiteral("Fav")) << key.toStdString();
    // Looks through all sections, so FTCO counts although it is not listed here. Part of a code or
    // a section header does not match.
    EXPECT_TRUE(form->IsFavourite(QStringLiteral("FTCO")));
    EXPECT_FALSE(form->IsFavourite(QStringLiteral("FTC")));
    EXPECT_FALSE(form->IsFavourite(QStringLiteral("[VET]")));
}

TEST_F(frmReportTestFavourites, DraggingOntoMyFavouritesAddsOnlyWhatIsNotAFavourite)
{
    writeFavourites(QStringLiteral("[VET]\r\nFTCO\r\n"));
    open();
    chooseTab(QStringLiteral("VET"));
    chooseGroup(QStringLiteral("FER"));
    forms::Node* fav = form->tvTreeView->Nodes().Item(QStringLiteral("FAV"));
    forms::Node* mas = form->tvTreeView->Nodes().Item(QStringLiteral("MAS"));

    chooseReport(QStringLiteral("FTCO"));
    // The drag takes the report chosen at this moment, so each choice must come before its
    // StartDrag.
    form->lvListView_StartDrag();
    EXPECT_FALSE(form->tvTreeView_DragOver(fav)) << "already a favourite";

    chooseReport(QStringLiteral("FTVA"));
    form->lvListView_StartDrag();
    // A report that could be added is still refused over any group but "My Favourites", here MAS.
    EXPECT_FALSE(form->tvTreeView_DragOver(mas));
    EXPECT_TRUE(form->tvTreeView_DragOver(fav));
    form->tvTreeView_DragDrop(fav);
    EXPECT_EQ(favourites(), QStringLiteral("\r\n[VET]\r\n\r\nFTCO\r\nFTVA\r\n"));
    EXPECT_EQ(imageOf(QStringLiteral("FTVA")), QStringLiteral("Fav"));
    EXPECT_FALSE(form->m_blnDragging);

    // A drop on another group beeps and adds nothing.
    int beeps = 0;
    forms::SetBeepHandler([&] { ++beeps; });
    chooseReport(QStringLiteral("FTSH"));
    form->lvListView_StartDrag();
    // Dropped without a DragOver first, so the drop itself has to turn the group down.
    form->tvTreeView_DragDrop(mas);
    // The handler holds a reference to the local counter and must be taken off before the test
    // returns.
    forms::SetBeepHandler({});
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(form->IsFavourite(QStringLiteral("FTSH")));
}

TEST_F(frmReportTestFavourites, SwitchedOffFavouritesHideTheLabelAndStartNoDrag)
{
    open();
    form->DisableFavs(true);
    // value(0) gives an empty string when nothing was shown, so the comparison fails without
    // reading past the list.
    EXPECT_EQ(shown.value(0), QStringLiteral("The data version of your stored favourites is\r"
                                             "greater than in the version expected.\r"
                                             "Ammending Your favourites will be unavailable."));
    EXPECT_FALSE(form->lblAddToFav->Visible());
    form->lvListView_StartDrag();
    EXPECT_FALSE(form->m_blnDragging);
    form->DisableFavs(false);
    EXPECT_TRUE(form->lblAddToFav->Visible());
}

} // namespace
