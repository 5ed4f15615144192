// The direct generic file import's customers and animals.
#include "app/imports/loaders/GenericFileSupport.h"

#include "app/Globals.h"
#include "app/records/ChoiceLists.h"
#include "app/records/DataBase_Update_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace Animal_Functions {

using genericfile::Line;

// Turns the file's lines into two lookup maps, from upper-cased customer name to customer id and
// from upper-cased ear tag to animal, which the event pass later reads. Each loader empties its
// map, defines its work as a lambda and hands it to LockedPass along with a callback that empties
// the map again. Customers have to be loaded first, because the livestock loader passes that map
// on to the purchase of each animal it can't find. Both look for an existing record before they
// create one, and only ids above zero enter a map.
bool LoadGenericImportCustomers(const QString& strPath, GenericCustomerMap& customers, const QString& strStockType)
{
    customers.clear();
    const auto pass = [&](genericfile::PassPlace& at) {
        const std::vector<Line> lines = genericfile::ReadRecordLines(strPath, strStockType);
        clsCustomerFunctions customerFunctions;
        for (const Line& line : lines) {
            at.At(line);
            if (!genericfile::IsRecord(line)) continue;
            const int code = genericfile::CodeOf(line);
            QString name, comment;
            // Field 18 is read below, so the record needs at least 19 fields; a shorter Entered
            // Herd record names no source and is passed over.
            if (code == 11 && line.count() >= 19) {
                name = line.at(18);
                // Home bred means the animal has no outside source, so the name is emptied and the
                // test below skips the record.
                if (name.toUpper() == QLatin1String("HOME BRED")) name.clear();
                comment = QStringLiteral("Generic Import Source");
            } else if (code == 79 || code == 82) {
                name = line.opt(4);   // a death or sale may name no destination
                comment = QStringLiteral("Generic Import Destination");
            }
            // The map is keyed in upper case, so "Smith" and "SMITH" on two lines lead to one
            // lookup and at most one new customer.
            if (name.isEmpty() || customers.contains(name.toUpper())) continue;
            std::int32_t naid = customerFunctions.GetCustomerNAIDFromNABusName(name);
            if (naid == 0) {
                at.step = QStringLiteral("Customer Create Failed");
                // The condition matches no rows; the recordset only supplies the columns for a new
                // record, which AddCustomerRecord takes and answers with the id.
                jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
                    QStringLiteral("SELECT * FROM Customers WHERE False"), jet::dbOpenDynaset);
                rs->AddNew();
                rs->Fields(QStringLiteral("NARecType")).SetValue(QStringLiteral("B"));
                rs->Fields(QStringLiteral("NABusName")).SetValue(name);
                rs->Fields(QStringLiteral("NASeq")).SetValue(Customer_Functions::MakeSortCode(name));
                rs->Fields(QStringLiteral("NAComment")).SetValue(comment);
                naid = DataBase_Update_Functions::AddCustomerRecord(rs);
                rs->Close();
            }
            if (naid > 0) customers.insert(name.toUpper(), naid);
        }
    };
    return genericfile::LockedPass(QStringLiteral("Generic File Customers"),
                                   QStringLiteral("LoadGenericImportCustomers: "), pass, [&] { customers.clear(); });
}

bool LoadGenericImportLivestock(const QString& strPath, GenericAnimalMap& animals,
                                const GenericCustomerMap& customers, const vb::DictionaryPtr& breeds,
                                const QString& strSource, const QString& strStockType)
{
    animals.clear();
    const auto pass = [&](genericfile::PassPlace& at) {
        const std::vector<Line> lines = genericfile::ReadRecordLines(strPath, strStockType);
        genericfile::ArrivalContext ctx;
        ctx.customers = &customers;
        ctx.breeds = breeds;
        if (genericfile::Handled(strStockType)) {
            ctx.stockTypeUsed = genericfile::StockTypeUsed(strStockType, strSource);
            genericfile::PrepareArrivals(ctx);
        }
        // The first letter of the stock type is enough to tell the kinds apart when the tag is
        // looked up below.
        const QString kind = ctx.stockTypeUsed.left(1);
        for (const Line& line : lines) {
            at.At(line);
            if (!genericfile::IsRecord(line) || line.fields[2] != QLatin1String("11")) continue;
            if (!genericfile::IsUsableEnteredHerd(line)) continue;
            const QString tag = genericfile::EnteredHerdTag(line);
            const QString sex = genericfile::EnteredHerdSex(line, ctx.stockTypeUsed);
            // An animal that left and came back has a further Entered Herd
            // record: it is the same animal, bought back by the event pass.
            if (animals.contains(tag.toUpper())) continue;

            // An animal of the data set is one of the import's own kind.
            std::int32_t lsid = 0;
            {
                jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
                    QStringLiteral("SELECT LSIDNo, LSIDType FROM Livestock WHERE LSEarTag = ") + ulvshared::SqlQuote(tag) +
                        QStringLiteral(" ORDER BY LSIDNo"),
                    jet::dbOpenSnapshot);
                // Ids come in ascending order and the loop ends at the first match. If a tag
                // belongs to 12 of another kind and to 40 and 57 of this kind, 40 is taken.
                for (; !rs->EOF_() && lsid == 0; rs->MoveNext())
                    if (vb::NzStr((*rs)(QStringLiteral("LSIDType"))).startsWith(kind))
                        lsid = vb::NzLng((*rs)(QStringLiteral("LSIDNo")));
                rs->Close();
            }
            if (lsid == 0) {
                at.step = QStringLiteral("Animal Create Failed");
                lsid = genericfile::BuyEnteredHerdAnimal(line, tag, sex, ctx);
                // Cleared so that a later error isn't reported as a failed animal creation.
                at.step.clear();
            }
            // An animal without a positive id stays out of the map, and the event pass then skips
            // its whole block.
            if (lsid > 0) animals.insert(tag.toUpper(), Animal_Functions::GenericAnimal{lsid, ctx.stockTypeUsed, sex});
        }
    };
    return genericfile::LockedPass(QStringLiteral("Generic File Livestock"),
                                   QStringLiteral("LoadGenericImportLivestock"), pass, [&] { animals.clear(); });
}

} // namespace Animal_Functions
