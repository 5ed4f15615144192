// The explorer's lookup lists of the livestock and field modules: the field,
// cattle and sheep groups, the cattle, sheep and goat breeds and sexes, and
// the stock types of the letter "M".
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Variant.h"

namespace {

QString listsGroupsField(const jet::RecordsetPtr& rs, const char* name)
{
    return vb::NzStr((*rs)(QString::fromLatin1(name)));
}

} // namespace

void frmConfiguration::FillGroupBreedSexList(const QString& strKey)
{
    auto& pf = *xavora::pf;
    if (strKey == QLatin1String("FG") || strKey == QLatin1String("BG") || strKey == QLatin1String("SG")) {
        // The letter selects the records and the prefix builds the row keys: "BG" gives the letter
        // "B" and the prefix "BGR", so group 4 has the key "BGR4".
        const QString letter = strKey.left(1);
        const QString prefix = strKey + QStringLiteral("R");
        // Field groups have no accounts. This flag adds the two account columns and later lets
        // their cells be filled, so both places must use it.
        const bool accounts = strKey != QLatin1String("FG");
        AddListColumn(QStringLiteral("Group Name"), 2500);
        AddListColumn(QString(), 900);
        if (accounts) {
            AddListColumn(QStringLiteral("Management A/c"), 2500);
            AddListColumn(QStringLiteral("Profit Nom A/c"), 2500);
        }
        jet::RecordsetPtr rs;
        QString type = letter;
        // The sort by type matters for the headings: the loop compares each row only with the last
        // heading, so scattered types would repeat their headings.
        pf.LoadLSGroups(rs, type, false, false, QStringLiteral("SLGType ASC, SLGDesc ASC"));
        MarkListRowAddNew(AddListRow(prefix + QStringLiteral("0"), QStringLiteral("***Add New Group***"),
                                     QStringLiteral("FileAmendable")));
        // With a single type for the letter, a heading would tell the user nothing, so none are
        // added.
        const bool headings = Data_Handling::GetNoLSTypes(letter) > 1;
        QString lastHeading;
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const QString slgType = listsGroupsField(rs, "SLGType");
            // Sheep groups of types whose animals are recorded one by one are not listed.
            if (strKey == QLatin1String("SG") && !pf.IsAniTypeDiary(slgType)) continue;
            // Read after the sheep test above, so a type whose groups are all passed over does not
            // leave an empty heading behind.
            const QString stName = listsGroupsField(rs, "STName");
            // Rows of types A, A, B give a heading before the first A and one before B.
            if (stName != lastHeading && headings) {
                AddListHeading(stName);
                lastHeading = stName;
            }
            forms::ListItem* item = AddListRow(prefix + listsGroupsField(rs, "SLGNo"), listsGroupsField(rs, "SLGDesc"),
                                               QStringLiteral("FileAmendable"));
            // A Null flag counts as not default.
            if (vb::CBool(vb::Nz((*rs)(QStringLiteral("SLGDFalt")), false))) item->SubItems(1, QStringLiteral("Default"));
            // Field groups stop here, as their list has two columns and the cells below belong to
            // the third and fourth.
            if (!accounts) continue;
            const QString cc = listsGroupsField(rs, "SLGCC");
            // Cattle and sheep groups are expected to have both accounts, so an empty code shows
            // as "Error!" and no description is looked up. Code 12 for Dairy would show "12 -
            // Dairy".
            item->SubItems(2, cc.isEmpty() ? QStringLiteral("Error!")
                                           : cc + QStringLiteral(" - ") +
                                                 vb::NzStr(Data_Handling::GetCostCentreField(cc, QStringLiteral("CCDesc"))));
            const QString nom = listsGroupsField(rs, "SLGRevNom");
            item->SubItems(3, nom.isEmpty() ? QStringLiteral("Error!")
                                            : nom + QStringLiteral(" - ") + pf.GetNominalField(nom, QStringLiteral("NomDesc")));
        }
        if (rs) rs->Close();
        return;
    }

    if (strKey == QLatin1String("BB") || strKey == QLatin1String("SB") || strKey == QLatin1String("GB")) {
        // Cattle breeds are for viewing: they get no add row and the "NoAmend" icon. Sheep and
        // goat breeds get both an add row and the amendable icon.
        const bool cattle = strKey == QLatin1String("BB");
        const QString prefix = strKey + QStringLiteral("R");
        AddListColumn(QStringLiteral("Breed Description"), 2600);
        AddListColumn(QStringLiteral("Breed Code"), 1200);
        if (!cattle)
            MarkListRowAddNew(AddListRow(prefix + QStringLiteral("0"), QStringLiteral("***Add New Breed***"),
                                         QStringLiteral("FileAmendable")));
        jet::RecordsetPtr rs;
        pf.LoadBreeds(rs, strKey.left(1));
        // The key uses the internal BrdCode, while the code column shows BrdOfficial, so the two
        // need not look alike.
        for (; rs && !rs->EOF_(); rs->MoveNext())
            AddListRow(prefix + listsGroupsField(rs, "BrdCode"), listsGroupsField(rs, "BrdDesc"),
                       cattle ? QStringLiteral("NoAmend") : QStringLiteral("FileAmendable"))
                ->SubItems(1, listsGroupsField(rs, "BrdOfficial"));
        if (rs) rs->Close();
        return;
    }

    if (strKey == QLatin1String("BS") || strKey == QLatin1String("SS") || strKey == QLatin1String("GS")) {
        // Made from the letter alone and not from the whole key as above: "BS" gives "BSX", and
        // sex code "C" then has the key "BSXC".
        const QString prefix = strKey.left(1) + QStringLiteral("SX");
        AddListColumn(QStringLiteral("Description"), 1800);
        AddListColumn(QStringLiteral("Official"), 800);
        jet::RecordsetPtr rs;
        pf.LoadSex(rs, strKey.left(1));
        // None of the three sex lists has an add row. An SexOff of "M" shows "Male" and any other
        // value "Female".
        for (; rs && !rs->EOF_(); rs->MoveNext())
            AddListRow(prefix + listsGroupsField(rs, "Sex"), listsGroupsField(rs, "SexDesc"),
                       strKey == QLatin1String("BS") ? QStringLiteral("NoAmend") : QStringLiteral("FileAmendable"))
                ->SubItems(1, listsGroupsField(rs, "SexOff") == QLatin1String("M") ? QStringLiteral("Male")
                                                                                  : QStringLiteral("Female"));
        if (rs) rs->Close();
        return;
    }

    // The last key handled. Any other key leaves the list without columns or rows.
    if (strKey == QLatin1String("BM")) {
        AddListColumn(QStringLiteral("Name"), 2400);
        jet::RecordsetPtr rs;
        pf.LoadStockTypes(rs, QStringLiteral("STType"), QStringLiteral("M"));
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const QString type = listsGroupsField(rs, "STType");
            // The keys start with "STK" and not with the list's own "BM". The type code appears in
            // the key and again before the name in the text.
            AddListRow(QStringLiteral("STK") + type, type + QStringLiteral(" - ") + listsGroupsField(rs, "STName"),
                       QStringLiteral("FileAmendable"));
        }
        if (rs) rs->Close();
    }
}
