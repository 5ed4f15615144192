// The explorer's accounts lists: the dispatch of the accounts, contractor's
// diary and order-processing keys, the nominal codes, management accounts,
// cost-centre groups and VAT codes, the profit-and-loss and balance-sheet
// groups and layouts, and the drop of a dragged nominal-code row.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace {

// Two overloads under one name let the loops below read alike, though nominal codes and report
// groups come as Jet recordsets and cost centres and VAT rates as ADO ones. Both need a recordset
// that is not null and stands on a record, which the loop conditions ensure.
QString listsAccountsField(const jet::RecordsetPtr& rs, const char* name)
{
    return vb::NzStr((*rs)(QString::fromLatin1(name)));
}

QString listsAccountsField(const VarSet::AdoRecordsetPtr& rs, const char* name)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value());
}

// The description part of a "code - description" text: the code and " - " cut off.
QString listsAccountsDescriptionPart(const QString& strFull, const QString& strCode)
{
    // Cuts by length alone and does not check that the text starts with the code. The 3 is the
    // length of " - ": "E12 - Fuel" with the code "E12" is cut at 6 and leaves "Fuel". A text
    // shorter than that gives an empty string.
    return strFull.mid(strCode.size() + 3);
}

// The text of a money figure: a number in the money format, a text as it stands.
QString listsAccountsMoney(const vb::Variant& v)
{
    // A missing figure stays blank, so it can be told from a real zero, which goes through the
    // money format.
    if (v.IsNull() || v.IsEmpty()) return QString();
    if (v.IsNumericType()) return vb::Format(v, xavora::g->strCurFormat);
    return vb::CStr(v);
}

} // namespace

// The key of the selected tree node picks the one filler that runs. The tests compare whole keys
// and not prefixes, so "ACRCG" cannot be caught by the report keys that begin with the same
// letters.
void frmConfiguration::FillAccountsList(bool /*blnAskPassword*/)
{
    const QString key = SelectedNodeKey();
    // Nodes that have no list of their own. They must be named here, because a key found in none
    // of the groups ends in the error at the bottom.
    static const QStringList empty = {QStringLiteral("ACR"), QStringLiteral("AC"), QStringLiteral("ACP"),
                                      QStringLiteral("CDP"), QStringLiteral("CD")};
    static const QStringList parameters = {QStringLiteral("SOP"), QStringLiteral("ACPG"), QStringLiteral("ACPO"),
                                           QStringLiteral("CDPG"), QStringLiteral("CDPS")};
    static const QStringList report = {QStringLiteral("ACRPG"), QStringLiteral("ACRBG"), QStringLiteral("ACRPL"),
                                       QStringLiteral("ACRBL")};
    static const QStringList oneType = {QStringLiteral("NS"), QStringLiteral("NE"), QStringLiteral("NR"),
                                        QStringLiteral("NA"), QStringLiteral("NL"), QStringLiteral("NB"),
                                        QStringLiteral("NC")};
    if (empty.contains(key)) return;
    if (parameters.contains(key)) {
        FillAccountParameterList(key);
        return;
    }
    if (report.contains(key)) {
        FillReportLayoutList(key);
        return;
    }
    if (key == QLatin1String("ACRCG") || key == QLatin1String("NM")) {
        FillCostCentreList(key);
        return;
    }
    if (key == QLatin1String("N") || oneType.contains(key)) {
        FillNominalList(key);
        return;
    }
    if (key == QLatin1String("ACV")) {
        FillVATCodeList();
        return;
    }
    // Reached by a key that no group above knows. A new tree node for this part has to be entered
    // in one of them, or selecting it raises this error.
    vb::Raise(131344, QStringLiteral("SetListViewA"), QStringLiteral("Unknown Key"));
}

// A nominal row: "NOM" and the code, the code, the description part; a free
// slot ghosted and grey with an empty description.
forms::ListItem* frmConfiguration::AddNominalRow(const QString& strCode, const QString& strFull)
{
    // The "NOM" prefix and the code right behind it are relied on by NominalRowDropped, which
    // takes the character at index 3 of the key as the type of the nominal.
    forms::ListItem* item = AddListRow(QStringLiteral("NOM") + strCode, strCode, QStringLiteral("FileAmendable"));
    item->SubItems(1, listsAccountsDescriptionPart(strFull, strCode));
    // A free slot can be recognised only after the code has been cut off: "E12 - @Empty" becomes
    // "@Empty", which is then blanked so that the marker never shows.
    if (item->SubItems(1) == QLatin1String("@Empty")) {
        item->SubItems(1, QString());
        MarkListRowNotInUse(item);
    }
    return item;
}

void frmConfiguration::FillNominalList(const QString& strKey)
{
    auto& g = *xavora::g;
    const QString symbol = g.g_strCurSymbol.trimmed();
    // Passed on to each loader call in this method, it decides whether free slots are listed as
    // well.
    const bool all = FullList();
    if (strKey == QLatin1String("N")) {
        AddListColumn(QStringLiteral("Code"), 1200);
        AddListColumn(QStringLiteral("Description"), 2310);
        // Two runs of the loader, each with its own headings.
        auto run = [&](const QString& types, const QMap<QChar, QString>& headings) {
            jet::RecordsetPtr rs;
            xavora::pf->LoadNominalCodes(rs, types, all);
            // Starts as the null character, so the first code with a letter always gets its
            // heading.
            QChar last;
            for (; rs && !rs->EOF_(); rs->MoveNext()) {
                const QString code = listsAccountsField(rs, "Code");
                const QChar letter = code.isEmpty() ? QChar() : code.front();
                // A heading is written when the first letter changes, so the records must arrive
                // grouped by letter; a mixed order would repeat headings. Codes S01, S02, E01 give
                // Stocks with two rows, then Expenses with one. A letter missing from the map
                // would give an empty heading.
                if (letter != last) {
                    AddListHeading(headings.value(letter));
                    last = letter;
                }
                AddNominalRow(code, listsAccountsField(rs, "FullNomCode"));
            }
            if (rs) rs->Close();
        };
        // The headings appear in the order of the records, not of this map, which QMap keeps
        // sorted by key. The letters in the type text and in the map have to agree.
        run(QStringLiteral("SERAL"), {{QLatin1Char('S'), QStringLiteral("Stocks")},
                                      {QLatin1Char('E'), QStringLiteral("Expenses")},
                                      {QLatin1Char('R'), QStringLiteral("Revenues")},
                                      {QLatin1Char('A'), QStringLiteral("Assets")},
                                      {QLatin1Char('L'), QStringLiteral("Liabilities")}});
        run(QStringLiteral("BC"), {{QLatin1Char('B'), QStringLiteral("Bank A/c")}, {QLatin1Char('C'), QStringLiteral("Cash A/c")}});
        AddListHeading(QStringLiteral("Management A/c"));
        VarSet::AdoRecordsetPtr cc;
        VarSet::LoadCostCentres(cc, all, QStringLiteral("C"));
        // Management accounts need a loop of their own, as they come from an ADO recordset and
        // their text is in FullDescription. They share AddNominalRow and therefore the "NOM" keys.
        for (; cc && !cc->EOF_(); cc->MoveNext())
            AddNominalRow(listsAccountsField(cc, "Code"), listsAccountsField(cc, "FullDescription"));
        return;
    }

    // The second letter of the key is the type to load, so "NS" loads S. Index 1 exists because
    // the single-letter key "N" has already returned above.
    const QChar type = strKey.at(1);
    // Only stock, liability and asset lists show money columns; the other types stop at code and
    // description.
    const bool money = strKey == QLatin1String("NS") || strKey == QLatin1String("NL") || strKey == QLatin1String("NA");
    AddListColumn(QStringLiteral("Code"), 800);
    if (!money) {
        AddListColumn(QStringLiteral("Description"), 2310);
    } else {
        const bool asset = type == QLatin1Char('A');
        const double edge = type == QLatin1Char('S') ? 1170 : 1130;
        AddListColumn(QStringLiteral("Description"), 2180);
        AddListColumn(QStringLiteral("Open ") + symbol, edge, forms::lvwColumnRight);
        AddListColumn(QStringLiteral("Add ") + symbol, 1100, forms::lvwColumnRight);
        AddListColumn(QStringLiteral("Disp. ") + symbol, 1100, forms::lvwColumnRight);
        // The extra depreciation column moves the closing figure one place to the right for
        // assets. The cell numbers in the loop below depend on this, so change both together.
        if (asset) AddListColumn(QStringLiteral("Dep. ") + symbol, 1000, forms::lvwColumnRight);
        AddListColumn(QStringLiteral("Close ") + symbol, edge, forms::lvwColumnRight);
    }
    jet::RecordsetPtr rs;
    xavora::pf->LoadNominalCodes(rs, QString(type), all);
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString code = listsAccountsField(rs, "Code");
        forms::ListItem* item = AddNominalRow(code, listsAccountsField(rs, "FullNomCode"));
        // The figures come from m_capitalFlow, which this method only reads. If it is absent or
        // not open, the rows are still listed and their money cells stay blank.
        if (!money || !m_capitalFlow || m_capitalFlow->State() != jet::ado::adStateOpen) continue;
        if (!xavora::DAO_ADO->AlignADORS(m_capitalFlow, code, QStringLiteral("Code"))) continue;
        // AlignADORS falls back to the first record: only an equal code counts.
        if (vb::NzStr(m_capitalFlow->Fields(QStringLiteral("Code")).Value()) != code) continue;
        auto figure = [&](const char* name) { return listsAccountsMoney(m_capitalFlow->Fields(QString::fromLatin1(name)).Value()); };
        item->SubItems(2, figure("Opening"));
        item->SubItems(3, figure("Additions"));
        item->SubItems(4, figure("Disposals"));
        // Column order sets these numbers. Cells 2, 3 and 4 are opening, additions and disposals
        // for all three types; then assets have depreciation in 5 and closing in 6, while stocks
        // and liabilities have closing in 5.
        if (type == QLatin1Char('A')) {
            item->SubItems(5, figure("Depreciation"));
            item->SubItems(6, figure("Closing"));
        } else {
            item->SubItems(5, figure("Closing"));
        }
    }
    if (rs) rs->Close();
}

// One method for two lists of the same shape: "ACRCG" loads kind G, the cost groups, and "NM"
// loads kind C, the management accounts. Only the unit caption, the column widths and the row keys
// differ.
void frmConfiguration::FillCostCentreList(const QString& strKey)
{
    const bool groups = strKey == QLatin1String("ACRCG");
    // The unit columns exist only from accounts level 2. Every later write to cells 2 and 3 is
    // tied to the same flag, so that no cell is filled without its column.
    const bool units = xavora::g->g_intACCLevel > 1;
    AddListColumn(QStringLiteral("Code"), 800);
    AddListColumn(QStringLiteral("Description"), 2310);
    if (units) {
        AddListColumn(groups ? QStringLiteral("Cost Unit") : QStringLiteral("Management Unit"), groups ? 1000 : 1500);
        AddListColumn(QStringLiteral("No Of Units"), groups ? 1000 : 1500, forms::lvwColumnRight);
    }
    VarSet::AdoRecordsetPtr rs;
    VarSet::LoadCostCentres(rs, FullList(), groups ? QStringLiteral("G") : QStringLiteral("C"));
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString code = listsAccountsField(rs, "Code");
        // Management accounts get the "NOM" prefix like other nominals, while cost groups keep
        // "ACRCG". A dropped cost group row therefore skips the nominal checks in
        // NominalRowDropped.
        forms::ListItem* item =
            AddListRow((groups ? QStringLiteral("ACRCG") : QStringLiteral("NOM")) + code, code, QStringLiteral("FileAmendable"));
        item->SubItems(1, listsAccountsDescriptionPart(listsAccountsField(rs, "FullDescription"), code));
        if (units) {
            item->SubItems(2, listsAccountsField(rs, "CCCostUnit"));
            item->SubItems(3, listsAccountsField(rs, "CCNoOfUnits"));
        }
        // Tested after the cells are filled, so for a free slot the unit cells have to be cleared
        // as well as the description, or they would show values beside an empty text.
        if (item->SubItems(1) == QLatin1String("@Empty")) {
            item->SubItems(1, QString());
            if (units) {
                item->SubItems(2, QString());
                item->SubItems(3, QString());
            }
            MarkListRowNotInUse(item);
        }
    }
}

void frmConfiguration::FillVATCodeList()
{
    AddListColumn(QStringLiteral("Code"), 800);
    AddListColumn(QStringLiteral("Description"), 2310);
    VarSet::AdoRecordsetPtr rs;
    VarSet::LoadVATRates(rs, QStringLiteral("NG"), FullList());
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString code = listsAccountsField(rs, "Code");
        const QString full = listsAccountsField(rs, "FullDescription").trimmed();
        const QString trimmedCode = code.trimmed();
        forms::ListItem* item = AddListRow(QStringLiteral("VAT") + code, code, QStringLiteral("FileAmendable"));
        QString description = full;
        // Only a code that ends in a digit has its code part cut off; any other description is
        // shown whole. "N1" with "N1 - Standard" becomes "Standard (Net)", and "G1" with the same
        // description gives "Standard (Gross)". A text that is just "@Empty" is left alone, since
        // cutting it by length would destroy the marker tested below.
        if (full != QLatin1String("@Empty") && !trimmedCode.isEmpty() && trimmedCode.back().isDigit()) {
            description = listsAccountsDescriptionPart(full, code);
            if (code.startsWith(QLatin1Char('N'))) description += QStringLiteral(" (Net)");
            else if (code.startsWith(QLatin1Char('G'))) description += QStringLiteral(" (Gross)");
        }
        item->SubItems(1, description);
        if (description == QLatin1String("@Empty")) {
            item->SubItems(1, QString());
            MarkListRowNotInUse(item);
        }
    }
}

// ---- Report groups and layouts

void frmConfiguration::FillReportLayoutList(const QString& strKey)
{
    // Index 3 tells the two reports apart: "ACRBG" and "ACRBL" have B there, "ACRPG" and "ACRPL"
    // have P. The last letter then chooses between the list of groups (G) and the full layout (L).
    const bool balance = strKey.at(3) == QLatin1Char('B');
    const QString rptType = balance ? QStringLiteral("B") : QStringLiteral("P");
    if (strKey.endsWith(QLatin1String("G"))) {
        // The groups of one report, under the red row that adds one.
        AddListColumn(QStringLiteral("Description"), 2500);
        jet::RecordsetPtr rs;
        VarSet::LoadPLGroups(rs, QString(), rptType);
        // Added before the loop, so it is at the top and is there even when the report has no
        // groups. Its key ends in -1, for example "ACRPG-1", where a real group has its number.
        MarkListRowAddNew(AddListRow(strKey + QStringLiteral("-1"), QStringLiteral("***Add New Group***"),
                                     QStringLiteral("FileAmendable")));
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const QString nomTypes = listsAccountsField(rs, "PLNomTypes");
            bool system = false;
            // In the balance sheet one of the letters P, X, V or Y anywhere in PLNomTypes is
            // enough for the "OrvexItem" icon. Profit-and-loss groups are not tested and always
            // look amendable.
            if (balance)
                for (const QChar c : QStringLiteral("PXVY")) system = system || nomTypes.contains(c);
            AddListRow(strKey + listsAccountsField(rs, "PLGroupNo"), listsAccountsField(rs, "PLDesc"),
                       system ? QStringLiteral("OrvexItem") : QStringLiteral("FileAmendable"));
        }
        if (rs) rs->Close();
        return;
    }

    // The layout: headings, their groups, each group's nominal codes.
    AddListColumn(QStringLiteral("Heading"), balance ? 2000 : 1700);
    AddListColumn(QStringLiteral("Groups"), 2500);
    AddListColumn(QStringLiteral("Nominal Codes"), 2500);
    jet::RecordsetPtr headings;
    VarSet::LoadPLBSRptHeadings(headings, rptType);
    // Three nested loads: one for the headings, one for the groups of each heading and one for the
    // codes of each group. Each level writes its text into its own column and leaves those to the
    // left blank, which gives the layout its steps.
    for (; headings && !headings->EOF_(); headings->MoveNext()) {
        const std::int32_t headingNo = vb::NzLng((*headings)(QStringLiteral("RHNo")));
        // Headings use "ACRBH" or "ACRPH" so that heading 3 and group 3 do not share a key. Group
        // rows below have the same keys as in the list of groups, so "ACRPG3" names the same group
        // in both lists.
        AddListRow((balance ? QStringLiteral("ACRBH") : QStringLiteral("ACRPH")) + QString::number(headingNo),
                   listsAccountsField(headings, "RHDesc"), QStringLiteral("OrvexItem"))
            ->Bold(true);
        jet::RecordsetPtr groups;
        // The heading number limits the load to the groups of that heading, where the plain list
        // of groups loads them for the whole report.
        VarSet::LoadPLGroups(groups, QString(), rptType, -1, false, headingNo);
        for (; groups && !groups->EOF_(); groups->MoveNext()) {
            const QString groupNo = listsAccountsField(groups, "PLGroupNo");
            AddListRow((balance ? QStringLiteral("ACRBG") : QStringLiteral("ACRPG")) + groupNo, QString(),
                       QStringLiteral("FileAmendable"))
                ->SubItems(1, listsAccountsField(groups, "PLDesc"));
            jet::RecordsetPtr codes;
            // The two reports ask for different type letters, and only profit and loss passes its
            // own sort order: types descending, so W before R before E, with rising numbers inside
            // each type.
            if (balance)
                xavora::pf->LoadNominalCodes(codes, QStringLiteral("SALBCVXYP"), false, false, false, vb::Variant(groupNo));
            else
                xavora::pf->LoadNominalCodes(codes, QStringLiteral("WER"), false, false, false, vb::Variant(groupNo),
                                             false, QString(), -2, QStringLiteral("NomType DESC, NomNo ASC"));
            for (; codes && !codes->EOF_(); codes->MoveNext()) {
                const QString code = listsAccountsField(codes, "Code");
                // The test for an empty code is needed because left(1) of an empty code is itself
                // empty, and Qt finds an empty string in any string; without it such a row would
                // get the "OrvexItem" icon.
                const bool system = balance ? QStringLiteral("XYVP").contains(code.left(1)) && !code.isEmpty()
                                            : code.startsWith(QLatin1Char('W'));
                AddListRow(QStringLiteral("NOM") + code, QString(),
                           system ? QStringLiteral("OrvexItem") : QStringLiteral("FileAmendable"))
                    ->SubItems(2, listsAccountsField(codes, "FullNomCode"));
            }
            if (codes) codes->Close();
        }
        if (groups) groups->Close();
    }
    if (headings) headings->Close();
}

// ---- Dragging one nominal-code row onto another

void frmConfiguration::NominalRowDropped(forms::ListItem* source, forms::ListItem* target)
{
    try {
        // A drop outside the rows, or on a row without a key, only clears the highlight. This must
        // come before the keys are read, since source and target may be null.
        if (!target || target->Key().isEmpty() || !source) {
            lvListView->DropHighlight(nullptr);
            return;
        }
        const QString from = source->Key(), to = target->Key();
        if (to == from) {
            lvListView->DropHighlight(nullptr);
            return;
        }
        // Both keys must be longer than the prefix, so that index 3 exists. If either row is not a
        // nominal, no message appears and the drop only moves the selection.
        if (from.startsWith(QLatin1String("NOM")) && to.startsWith(QLatin1String("NOM")) && from.size() > 3 &&
            to.size() > 3) {
            // The first character after "NOM" is the type: "NOME12" gives E.
            const QChar a = from.at(3), b = to.at(3);
            // Different types are sorted out first, so from here on a equals b and testing a alone
            // is enough. E12 onto R05 stops here, while S01 onto S02 goes on to the stock message.
            if (a != b) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("It is not possible to move transactions to a different type of nominal!"),
                                              forms::vbInformation, QString(), this);
            } else if (a == QLatin1Char('S')) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("It is not possible to move transactions to a different stock nominal!"),
                                              forms::vbInformation, QString(), this);
            } else if (a == QLatin1Char('B') || a == QLatin1Char('C')) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("It is not possible to move transactions to a different payment nominal!"),
                                              forms::vbInformation, QString(), this);
            } else {
                Public_Functions::ShowNotYetAvailable(this, QStringLiteral("Wrong Program"));
            }
        }
        // Runs after each of the messages too, so the row dropped on ends up selected and the drag
        // highlight is gone.
        lvListView->SelectedItem(target);
        lvListView->DropHighlight(nullptr);
    } catch (const vb::Error&) {
        // A failed drop changes nothing: the list keeps its rows.
        lvListView->DropHighlight(nullptr);
    }
}
