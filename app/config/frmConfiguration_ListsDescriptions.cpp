// The explorer's lists of the standard descriptions ("STD" keys), the ten
// analysis headings ("DSA" keys) and the stock locations ("DSL" keys).
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/ui/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Variant.h"

#include <vector>

namespace {

QString listsDescriptionsField(const jet::RecordsetPtr& rs, const QString& name) { return vb::NzStr((*rs)(name)); }

} // namespace

void frmConfiguration::FillDescriptionList(const QString& strKey)
{
    const QString key = strKey;
    // The first three letters choose the list. What follows them narrows it to one group, and a
    // bare "STD" or "DSL" stands for the list as a whole.
    const QString head = key.left(3);

    if (head == QLatin1String("STD")) {
        // Tested before any column is added, so the message covers an empty list. The other two
        // branches do not make this test.
        if (xavora::g_blnArchiveData) {
            ShowAreaMessage(true, QStringLiteral("Sorry but you cannot access this area when running Archived Data!"),
                            QStringLiteral("Please telephone the Xavora support line for further information."));
            return;
        }
        AddListColumn(QStringLiteral("Text"), 3000);
        AddListColumn(QStringLiteral("Sort Sequence"), 800);
        // A bare "STD" gives the add row "STD*0", the star holding the place of a group. "STDAB"
        // gives "STDAB0".
        MarkListRowAddNew(AddListRow(key == QLatin1String("STD") ? key + QStringLiteral("*0") : key + QStringLiteral("0"),
                                     QStringLiteral("***Add New Description***"), QStringLiteral("FileAmendable")));
        jet::RecordsetPtr rs;
        // Passes what follows "STD", which is empty for the bare key.
        VarSet::LoadDescriptions(rs, key.mid(3), true);
        // Each row's key is the list's key plus the description's ID, so ID 17 under "STDAB"
        // becomes "STDAB17".
        for (; rs && !rs->EOF_(); rs->MoveNext())
            AddListRow(key + listsDescriptionsField(rs, QStringLiteral("DesID")),
                       listsDescriptionsField(rs, QStringLiteral("DesDesc")), QStringLiteral("FileAmendable"))
                ->SubItems(1, listsDescriptionsField(rs, QStringLiteral("DesSeq")));
        if (rs) rs->Close();
        return;
    }

    if (head == QLatin1String("DSA")) {
        AddListColumn(QStringLiteral("Description"), 2200);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("Select * FROM Control"), jet::dbOpenSnapshot);
        for (int n = 1; n <= 10; ++n) {
            // The ten headings are separate fields with two-digit endings, so 1 must become "01"
            // to match CFFertHead01, while 10 stays "10".
            const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            // Without a Control row all ten slots count as free, and the list holds just the add
            // row.
            const QString heading =
                rs->EOF_() ? QString() : listsDescriptionsField(rs, QStringLiteral("CFFertHead") + nn);
            if (!heading.isEmpty()) {
                // After "DSAZF" the key is the field's own name, as in "DSAZFCFFertHead03".
                AddListRow(QStringLiteral("DSAZFCFFertHead") + nn, heading, QStringLiteral("FileAmendable"));
                continue;
            }
            // A free slot: one add row, always at the top.
            auto& items = lvListView->ListItems();
            // With slots 3 and 7 free, slot 3 puts the add row at the top and slot 7 finds it
            // there and skips. The count comes first because an empty list has no item 1. With ten
            // headings filled there is no add row.
            if (items.Count() > 0 && items.Item(1)->Key() == QLatin1String("DSAZFCFFertHead00")) continue;
            // AddListRow appends, so this row is inserted at position 1 directly and has to set
            // its icon itself. The ending 00 matches none of the slots 01 to 10.
            forms::ListItem* add = items.Add(1, QStringLiteral("DSAZFCFFertHead00"), QStringLiteral("***Add New Constituent***"));
            add->SmallIcon(QStringLiteral("FileAmendable"), QIcon(ProgramPicture(QStringLiteral("FileAmendable"))));
            MarkListRowAddNew(add);
        }
        rs->Close();
        return;
    }

    if (head == QLatin1String("DSL")) {
        // One flag governs both the third column and the cells written to it, so the two must stay
        // in step.
        const bool accountsColumn = xavora::g->MY_USER_NO.trimmed() == QLatin1String("1817");
        AddListColumn(QStringLiteral("Description"), 2000);
        AddListColumn(QString(), 1000);
        if (accountsColumn) AddListColumn(QStringLiteral("Management Account"), 1700);
        const bool all = key == QLatin1String("DSL");
        QString type = all ? QStringLiteral("**") : key.mid(3);
        jet::RecordsetPtr rs;
        xavora::pf->LoadLSGroups(rs, type, true);
        struct LocationRow {
            QString type, no, desc, cc;
            bool dflt;
        };
        // The rows are gathered first because their number decides whether an add row is wanted,
        // and that row has to go in above them.
        std::vector<LocationRow> rows;
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant dflt = (*rs)(QStringLiteral("SLGDFalt"));
            rows.push_back({listsDescriptionsField(rs, QStringLiteral("SLGType")), listsDescriptionsField(rs, QStringLiteral("SLGNo")),
                            listsDescriptionsField(rs, QStringLiteral("SLGDesc")), listsDescriptionsField(rs, QStringLiteral("SLGCC")),
                            !dflt.IsNull() && !dflt.IsEmpty() && vb::CBool(dflt)});
        }
        if (rs) rs->Close();
        // An upper limit for each type. With 8 locations of an ordinary type the add row is
        // offered, with 9 it is not. The list of all types never offers it, as it has no single
        // type to add to.
        const std::size_t most = type == QLatin1String("ZR") ? 79 : 9;
        if (!all && rows.size() < most)
            MarkListRowAddNew(AddListRow(key + QStringLiteral("0"), QStringLiteral("***Add New Location***"), QStringLiteral("FileAmendable")));
        for (const LocationRow& r : rows) {
            // Built from the row's own type and not from the list's key, so a location has the
            // same key in both views: type "ZR" and number 12 give "DSLZR12".
            forms::ListItem* item = AddListRow(QStringLiteral("DSL") + r.type + r.no, r.desc, QStringLiteral("FileAmendable"));
            if (r.dflt) item->SubItems(1, QStringLiteral("Default"));
            // The account's description is looked up only when a code is stored.
            if (accountsColumn)
                item->SubItems(2, r.cc.isEmpty() ? QStringLiteral("Not Set!")
                                                 : r.cc + QStringLiteral(" - ") +
                                                       vb::NzStr(Data_Handling::GetCostCentreField(r.cc, QStringLiteral("CCDesc"))));
        }
    }
}
