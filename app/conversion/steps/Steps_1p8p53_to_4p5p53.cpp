// Conversion steps of data versions 1.8.53 to 4.5.53, and the field-area
// decoding of the driver's step to 0.4.3.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <cstring>

namespace Update_DataSet {

using namespace schema;
using jet::JetType;
using ulvshared::SqlQuote;

namespace {

// Reads one field of the first Control row through a read-only snapshot. A Control table without
// rows gives an empty string, which a caller can't tell apart from a field that holds an empty
// text. ConvertTo4p5p53 uses it to look at CFMM_Params.
QString ControlText(jet::Database& db, const QString& field)
{
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    QString v;
    bool found = false;
    if (!rs->EOF_()) {
        v = vb::NzStr(rs->Fields(field).Value());
        found = true;
    }
    rs->Close();
    (void)found;
    return v;
}

// The area permission string with the digits of positions 8 to 10.
QString WidenPermissions(const QString& s)
{
    // The default is "00". One of the two digits can become 1, and only when the level is below 1
    // and the first value read from s is above 0. g_blnCD is tested first, so when both flags are
    // set the result is "10" and never "11".
    QString digits = QStringLiteral("00");
    if (xavora::g->g_intLMLevel < 1 && xavora::pf->TranslateParamString(s, 1) > 0) {
        if (xavora::g->g_blnCD) digits = QStringLiteral("10");
        else if (xavora::g->g_blnOrderProcessing) digits = QStringLiteral("01");
    }
    // Whatever s holds after its seventh character is dropped and rebuilt. With g_blnCD in force,
    // "1101110" becomes "1101110100", ten characters, which just fits the Text 10 fields it is
    // stored in. The added digits land at positions 8 to 10 only if s has at least seven
    // characters; an empty s gives "000".
    return (s.left(7) + digits + QStringLiteral("0")).trimmed();
}

} // namespace

// Takes the first four characters as the four raw bytes of a single-precision number, lowest byte
// first, and returns that number. For example, the characters with code page 1252 bytes 00 00 80
// 3F form 0x3F800000, which is 1.0.
float ConvertTo0p4p3(const QString& strIn)
{
    // Padding with spaces makes at(0) to at(3) valid for a short or empty input. The spaces take
    // part as byte 0x20, so an empty string gives the number with the bits 0x20202020, about
    // 1.36E-19, and not 0.
    const QString four = (strIn + QStringLiteral("    ")).left(4);
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) {
        const QChar ch = four.at(i);
        const QByteArray b = vb::ToCp1252(QString(ch));
        // A '?' that did not come from a '?' is taken as the mark of a character without a byte in
        // code page 1252. Using it would silently build a different number, so the step raises
        // error 6, Visual Basic's overflow error, instead. A real '?' is byte 0x3F and a valid
        // part of a number, as in the 1.0 above.
        if (b.size() != 1 || (b.at(0) == '?' && ch != QLatin1Char('?')))
            vb::Raise(6, QStringLiteral("ConvertTo0p4p3"));
        bytes[i] = static_cast<unsigned char>(b.at(0));
    }
    // Shifting the bytes into place gives the same value whatever the byte order of the machine.
    // The casts to 32 bits come before the shifts, so that a high bit in the fourth byte does not
    // run into the sign of an int.
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    float f;
    // Copying the bits with memcpy is the defined way to view an integer as a float; a pointer
    // cast would break the aliasing rules of C++.
    std::memcpy(&f, &raw, sizeof f);
    return f;
}

// 1.8.53: creates MilkAn, MilkPrice
void ConvertTo1p8p53(jet::Database& db)
{
    // The unique index over MALSID and MADate allows one analysis per MALSID and date. Code that
    // adds rows here must update the existing row for a second result on the same date, or the
    // insert is refused.
    CreateTable(db,
                Table(QStringLiteral("MilkAn"),
                      {AutoIncrement(LongField(QStringLiteral("MAID"))), LongField(QStringLiteral("MALSID")),
                       DateField(QStringLiteral("MADate")), SingleField(QStringLiteral("MAQty1")),
                       SingleField(QStringLiteral("MAQty2")), SingleField(QStringLiteral("MAQty3")),
                       SingleField(QStringLiteral("MAFat")), SingleField(QStringLiteral("MAProtein")),
                       SingleField(QStringLiteral("MACellCount")), TextField(QStringLiteral("MATBC"), 5)},
                      {PrimaryKey({QStringLiteral("MAID")}),
                       Index(QStringLiteral("MAIndex"), {QStringLiteral("MALSID"), QStringLiteral("MADate")},
                             xavdefs::Unique | xavdefs::Required)}),
                0);
    db.TableDefs().Refresh();

    // MilkPrice has no index besides its primary key, so the table itself accepts several rows
    // with the same MPDate.
    CreateTable(db, Table(QStringLiteral("MilkPrice"),
                      {AutoIncrement(LongField(QStringLiteral("MPID"))),
                       DateField(QStringLiteral("MPDate")),
                       SingleField(QStringLiteral("MPPrice")),
                       SingleField(QStringLiteral("MPFat")),
                       SingleField(QStringLiteral("MPProt")),
                       SingleField(QStringLiteral("MPTP")),
                       SingleField(QStringLiteral("MPSA")),
                       SingleField(QStringLiteral("MPTBC"))},
                      {PrimaryKey({QStringLiteral("MPID")})}), 0);
    db.TableDefs().Refresh();
}

// 1.8.62: adds Control.CFFertReportDefaultDays; updates Control
void ConvertTo1p8p62(jet::Database& db)
{
    // A default of a Jet field is applied to rows inserted later, not to those already present.
    // This is why the steps in this file that add a field to Control follow it with an UPDATE. The
    // empty text written here is also what ConvertTo4p4p52 later recognises as "no days entered".
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFFertReportDefaultDays"), JetType::Memo, 0, EmptyText, kAfterCount));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Control SET CFFertReportDefaultDays = ''"));
}

// 2.2.15: changes nothing in the data set (only the data version moves on)
void ConvertTo2p2p15(jet::Database&) {}

// 2.4.2: creates Movements; adds rows to Movements; deletes rows of Usage; calls RebuildGroupMovesFromMovements
void ConvertTo2p4p2(jet::Database& db)
{
    // The table must exist before the copy from Usage below. Its indexes besides the primary key
    // are not unique, so one MoveLSID can have many movements.
    CreateTable(
        db,
        Table(QStringLiteral("Movements"),
              {CounterField(QStringLiteral("MoveID")), TextField(QStringLiteral("MoveLSIDType"), 2),
               LongField(QStringLiteral("MoveLSID")), TextField(QStringLiteral("MoveType"), 1),
               TextField(QStringLiteral("MoveSubType"), 1), DateField(QStringLiteral("MoveDate")),
               SingleField(QStringLiteral("MoveOperator")), LongField(QStringLiteral("MoveEMailFlag")),
               TextField(QStringLiteral("MoveDesc"), 30), LongField(QStringLiteral("MoveSource")),
               LongField(QStringLiteral("MoveDestination")), TextField(QStringLiteral("MoveDocNo"), 15),
               LongField(QStringLiteral("MoveInvID")), SingleField(QStringLiteral("MoveQty"), "1"),
               TextField(QStringLiteral("MoveTrans"), 30), TextField(QStringLiteral("MoveIDMark"), 30),
               LongField(QStringLiteral("MovePrevID")), TextField(QStringLiteral("MoveIDType"), 2),
               TextField(QStringLiteral("MoveLastType"), 2)},
              {PrimaryKey({QStringLiteral("MoveID")}), Index(QStringLiteral("MoveLSID"), {QStringLiteral("MoveLSID")}),
               Index(QStringLiteral("MoveLSIDType"), {QStringLiteral("MoveLSIDType")}),
               Index(QStringLiteral("MoveType"), {QStringLiteral("MoveType")})}),
        0);

    // The columns are matched by position and several change their name on the way: UseQtyPerDay
    // goes to MoveOperator, UseDays to MoveEMailFlag, UseDSLoc to MoveInvID and UseLSSize to
    // MoveQty. UseDSID is kept as MoveSource for type 'M' only; a row of type 'R' gets 0. The
    // pattern '[MR]' matches exactly one character, so longer types that begin with M or R stay in
    // Usage.
    Exec(db, QStringLiteral(
             "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveOperator, "
             "MoveEMailFlag, MoveDesc, MoveSource, MoveDestination, MoveDocNo, MoveInvID, MoveQty, MoveTrans, "
             "MoveIDMark) SELECT UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseDesc, "
             "IIf(UseType = 'M', UseDSID, 0), UseNAID, UseBatchNo, UseDSLoc, UseLSSize, UseTrans, UseIDMark "
             "FROM Usage WHERE UseType LIKE '[MR]'"));
    // The rebuild works from Movements, so it has to follow the copy.
    Services().RebuildGroupMovesFromMovements(0);
    // The filter must stay the same as in the INSERT above: a wider one would delete rows that
    // were not copied. From here on these rows exist only in Movements.
    Exec(db, QStringLiteral("DELETE * FROM Usage WHERE UseType LIKE '[MR]' "));
}

// 2.5.3: adds Livestock.LSEarTag; updates Livestock; replaces the LSEarTag index
void ConvertTo2p5p3(jet::Database& db)
{
    // Jet can't change the size of a field through DAO once it is in a table, so the old field is
    // renamed, a new one of 18 characters takes its name and the values are copied over.
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Livestock"));
    td->Fields(QStringLiteral("LSEarTag")).SetName(QStringLiteral("LSEarTagOld"));
    AddField(db, QStringLiteral("Livestock"), Field(QStringLiteral("LSEarTag"), JetType::Text, 18, EmptyText, 3));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Livestock SET LSEarTag = LSEarTagOld"));
    // The old index has to go first, because Jet refuses to drop a field that an index still uses
    // and the new index takes the same name.
    Exec(db, QStringLiteral("ALTER TABLE Livestock DROP CONSTRAINT LSEarTag"));
    DropField(db, QStringLiteral("Livestock"), QStringLiteral("LSEarTagOld"));
    // The index is built after the values are in place. It is unique, so two animals with the same
    // ear tag would make this call fail.
    AddIndex(db, QStringLiteral("Livestock"), Index(QStringLiteral("LSEarTag"), {QStringLiteral("LSEarTag")}, xavdefs::Unique));
    db.TableDefs().Refresh();
}

// 2.8.53: adds Control.CFQuotaType and Control.CFCollegeData; updates Control
void ConvertTo2p8p53(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFQuotaType"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFCollegeData"), JetType::Boolean, 0, QStringLiteral("False"), kAfterCount));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Control SET CFQuotaType = 0, CFCollegeData = False"));
}

// 2.9.0: adds Control fields; updates Control
void ConvertTo2p9p0(jet::Database& db)
{
    const QString c = QStringLiteral("Control");
    AddField(db, c, Field(QStringLiteral("CFQuota2Litres"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFQuota2Fat"), JetType::Single, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFQuota3Litres"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFQuota3Fat"), JetType::Single, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFQuota4Litres"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFQuota4Fat"), JetType::Single, 0, QStringLiteral("0"), kAfterCount));
    Exec(db, QStringLiteral("UPDATE Control SET CFQuota2Litres = 0, CFQuota2Fat = 0, CFQuota3Litres = 0, "
                        "CFQuota3Fat = 0, CFQuota4Litres = 0, CFQuota4Fat = 0"));
}

// 2.9.3: changes nothing in the data set (only the data version moves on)
void ConvertTo2p9p3(jet::Database&) {}

// 2.9.4: adds Control.CFDataType, Control.CFMaxInvLines; updates Control
void ConvertTo2p9p4(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFDataType"), JetType::Text, 10, EmptyText, kAfterCount));
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFMaxInvLines"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Control SET CFDataType = '', CFMaxInvLines = 0"));
}

// 2.9.55: re-creates Customers.NAEMailAdd; drops CustomerInvoiceIds; updates Invoice
void ConvertTo2p9p55(jet::Database& db)
{
    // The table is not present in every data set, and DROP TABLE raises an error on a table that
    // does not exist.
    if (TableExists(db, QStringLiteral("CustomerInvoiceIds")))
        Exec(db, QStringLiteral("DROP TABLE CustomerInvoiceIds"));
    Exec(db, QStringLiteral("UPDATE Invoice SET InvRef = Trim(InvRef), InvNom = Trim(InvNom), InvCC = Trim(InvCC), "
                        "InvDesc = Trim(InvDesc)"));
    RecreateField(db, QStringLiteral("Customers"), Field(QStringLiteral("NAEMailAdd"), JetType::Text, 45, EmptyText, 17), false);
}

// 2.9.58: updates Livestock; deletes rows of BREED
void ConvertTo2p9p58(jet::Database& db)
{
    // Animals are recoded only when the home country is not "I". The snapshot below serves the
    // message alone; the updates run whether or not it found a row.
    if (xavora::g->g_strHomeCountry != QLatin1String("I")) {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Livestock WHERE LSDeleteInd <> 'R' AND (LSBreed = 'FR' or LSBreed = 'FRX')"),
            jet::dbOpenSnapshot);
        // The message appears only if an animal whose LSDeleteInd is not 'R' has one of the two
        // breeds. The updates have no such filter, so the rows marked 'R' are recoded too, without
        // being announced. The box offers OK only, so the user can't stop the change.
        if (!rs->EOF_()) {
            forms::MsgBoxCenterOnForm(
                nullptr,
                QStringLiteral("Orvex has detected some animals with a breed of Friesian / Friesian Cross,\r"
                               "BCMS require these animals to be shown as Holstein or British Friesian.\r\r"
                               "Orvex will automatically convert your Friesians to Holstein Friesians."),
                forms::vbInformation | forms::vbOKOnly, xavora::g->g_strProgName);
        }
        rs->Close();
        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSBreed = 'HF' WHERE LSBreed = 'FR'"));
        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSBreed = 'HFX' WHERE LSBreed = 'FRX'"));
    }
    // This delete stands outside the country test and runs for "I" as well. It follows the
    // updates, so outside "I" the animals already carry HF or HFX when their old breed rows go.
    // ConvertTo3p6p1 later adds a row for 'FR' again.
    ExecFail(db, QStringLiteral("DELETE FROM BREED WHERE BrdCode = 'FR' OR BrdCode = 'FRX'"));
}

// 3.1.8: adds Quota field; updates Quota
void ConvertTo3p1p8(jet::Database& db)
{
    // A data set without the quota table passes through this step unchanged.
    if (TableExists(db, QStringLiteral("QUOTA"))) AddQuotaFeedFields(db);
}

// 3.2.52: creates Alterations; adds fields to Livestock, Control, Quota, Orders; re-creates fields of Livestock
void ConvertTo3p2p52(jet::Database& db)
{
    // LSHealthInd must be added before LSDepType is re-created, because the copy statement handed
    // to RecreateField also sets LSHealthInd. That statement reads LSDepTypeOld, the name the old
    // field has while both exist.
    AddField(db, QStringLiteral("Livestock"), Field(QStringLiteral("LSHealthInd"), JetType::Text, 7, EmptyText, kAfterCount));
    RecreateField(db, QStringLiteral("Livestock"), Field(QStringLiteral("LSDepType"), JetType::Text, 6, EmptyText, 0),
                  false, QStringLiteral("UPDATE Livestock SET LSDepType = LSDepTypeOld, LSHealthInd = ''"));
    Exec(db, QStringLiteral("DELETE FROM Deadstock WHERE DSFixed = 'H' AND DSLTypeUse = 'S'"));

    const QString c = QStringLiteral("Control");
    AddField(db, c, Field(QStringLiteral("CFOrderStatusText"), JetType::Memo, 0, EmptyText, kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFOrderStatusDefaultRange"), JetType::Memo, 0, EmptyText, kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFOrderStatusOther"), JetType::Memo, 0, EmptyText, kAfterCount));
    // The lists are read by position, so their lengths matter: eight texts, ten range numbers and
    // fifteen other numbers. ConvertTo3p3p33 replaces all three lists and changes the separator
    // from a comma to '|'.
    Exec(db, QStringLiteral("UPDATE Control SET CFOrderStatusText = 'Quote,Quote,Accepted,Accepted Quote,In Picking,"
                        "Pick Sheet,Delivered,Delivery Note', CFOrderStatusDefaultRange = '-6,-1,-12,-1,-1,0,-1,0,"
                        "-1000,-1', CFOrderStatusOther = '-1,1,1,-1,2,2,0,2,2,0,3,3,-1,4,4'"));

    if (TableExists(db, QStringLiteral("QUOTA"))) {
        const QString q = QStringLiteral("Quota");
        // The new fields are placed at fixed positions among the existing ones. Positions 31 and
        // 32 go to the two QMC4Kg fields, and the four QMF1 and QMF2 fields are then moved to 33
        // to 36 to follow them.
        AddField(db, q, Field(QStringLiteral("QMC4TConsumed"), JetType::Single, 0, QStringLiteral("0"), 21));
        AddField(db, q, Field(QStringLiteral("QMC4KgMConsumed"), JetType::Single, 0, QStringLiteral("0"), 31));
        AddField(db, q, Field(QStringLiteral("QMC4KgDConsumed"), JetType::Single, 0, QStringLiteral("0"), 32));
        jet::TableDefPtr td = db.TableDefs(q);
        td->Fields(QStringLiteral("QMF1KgMConsumed")).SetOrdinalPosition(33);
        td->Fields(QStringLiteral("QMF1KgDConsumed")).SetOrdinalPosition(34);
        td->Fields(QStringLiteral("QMF2KgMConsumed")).SetOrdinalPosition(35);
        td->Fields(QStringLiteral("QMF2KgDConsumed")).SetOrdinalPosition(36);
        AddField(db, q, Field(QStringLiteral("QMC4Cost"), JetType::Currency, 0, QStringLiteral("0"), 40));
        // The QMC4 fields take over the values of the QMF3 fields. The four copies must be done
        // before the loop below drops their sources.
        Exec(db, QStringLiteral("UPDATE Quota SET QMC4TConsumed = QMF3TConsumed"));
        Exec(db, QStringLiteral("UPDATE Quota SET QMC4KgMConsumed = QMF3KgMConsumed"));
        Exec(db, QStringLiteral("UPDATE Quota SET QMC4KgDConsumed = QMF3KgDConsumed"));
        Exec(db, QStringLiteral("UPDATE Quota SET QMC4Cost = QMF3Cost"));
        for (const char* f : {"QMF3TConsumed", "QMF3KgMConsumed", "QMF3KgDConsumed", "QMF3Cost"})
            DropField(db, q, QString::fromLatin1(f));
    }

    if (TableExists(db, QStringLiteral("Orders"))) {
        // A rename keeps the stored dates, so OrdActionDate needs no copy statement.
        db.TableDefs(QStringLiteral("Orders"))->Fields(QStringLiteral("OrdCustomDate")).SetName(QStringLiteral("OrdActionDate"));
        AddField(db, QStringLiteral("Orders"), Field(QStringLiteral("OrdVATRate"), JetType::Text, 2, EmptyText, kAfterCount));
        AddField(db, QStringLiteral("Orders"), Field(QStringLiteral("OrdComment"), JetType::Text, 60, EmptyText, kAfterCount));
        Exec(db, QStringLiteral("UPDATE Orders SET OrdVATRate = '', OrdComment = ''"));
    }

    // Alterations is created with no primary key and no index, so equal rows are allowed and the
    // table gives no order of its own.
    CreateTable(db, Table(QStringLiteral("Alterations"),
                      {DateField(QStringLiteral("AltDate")),
                       TextField(QStringLiteral("AltInitial"), 4),
                       MemoField(QStringLiteral("AltAction"))},
                      {}));
    db.TableDefs().Refresh();
}

// 3.3.24: updates Customers
void ConvertTo3p3p24(jet::Database& db)
{
    // Customers.NAID = Customers.NAID is true for any customer with a number, so the join pairs
    // the customers with the groups of type 'X2'. If there is no such group, the LEFT JOIN still
    // keeps the customer and NAGroup becomes Null. With more than one, a customer is matched
    // several times and which SLGNo stays is not fixed.
    Exec(db, QStringLiteral("UPDATE Customers LEFT JOIN StockLocGroup ON (StockLocGroup.SLGType = 'X2') = "
                        "(Customers.NAID = Customers.NAID) SET Customers.NAGroup = StockLocGroup.SLGNo"));
}

// 3.3.33: adds fields to Customers, Control; replaces the RecType index of Customers; rewrites rows of 3 tables
void ConvertTo3p3p33(jet::Database& db)
{
    // Control is opened for editing because CFNextSLGNo is the running number for StockLocGroup:
    // it is read here, used for the inserts and written back after them. The step needs a row in
    // Control.
    jet::RecordsetPtr ctl = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    ctl->MoveFirst();
    std::int32_t next = vb::CLng(ctl->Fields(QStringLiteral("CFNextSLGNo")).Value());
    jet::RecordsetPtr groups;
    QString type = QStringLiteral("ZR");
    xavora::pf->LoadLSGroups(groups, type);
    for (const char* name : {"Contracting", "Retail"}) {
        // A group is inserted only if its description is not found among the loaded 'ZR' groups.
        // With CFNextSLGNo at 12 and "Retail" already there, "Contracting" gets number 12 and 13
        // is stored as the next one.
        if (!xavora::DAO_ADO->AlignDAORS(groups, QString::fromLatin1(name), QStringLiteral("SLGDesc"))) {
            // The INSERT names no columns, so it depends on StockLocGroup having exactly seven
            // columns in this order.
            Exec(db, QStringLiteral("INSERT INTO StockLocGroup VALUES('ZR', %1, %2, 0, False, '', '')")
                     .arg(next)
                     .arg(SqlQuote(QString::fromLatin1(name))));
            ++next;
        }
    }
    // The counter must be saved, or the next group created would be given a number already used by
    // the inserts above.
    ctl->Edit();
    ctl->Fields(QStringLiteral("CFNextSLGNo")).SetValue(next);
    ctl->Update();
    ctl->Close();
    if (groups) groups->Close();

    // The index is dropped first, since it covers NARecType, which is replaced below, and since
    // its name is used again for the new index.
    Exec(db, QStringLiteral("ALTER TABLE Customers DROP CONSTRAINT RecType"));
    AddField(db, QStringLiteral("Customers"),
             Field(QStringLiteral("NADiscount"), JetType::Single, 0, QStringLiteral("0"), kAfterCount));
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Customers"));
    jet::Field& old = td->Fields(QStringLiteral("NARecType"));
    // The position is read before the change so that the new field takes the place of the old one.
    const int pos = old.OrdinalPosition();
    old.SetName(QStringLiteral("NARecTypeOld"));
    // A Jet default is an expression, so a text default needs its own quotation marks inside the
    // string. Without them B would be read as a name.
    AddField(db, QStringLiteral("Customers"),
             Field(QStringLiteral("NARecType"), JetType::Text, 10, QStringLiteral("\"B\""), pos));
    AddIndex(db, QStringLiteral("Customers"), Index(QStringLiteral("RecType"), {QStringLiteral("NARecType")}));
    // The copy has to come before the drop in the next statement. It also overwrites the default,
    // so the customers keep the type they had.
    Exec(db, QStringLiteral("UPDATE Customers SET NADiscount = 0, NARecType = NARecTypeOld"));
    DropField(db, QStringLiteral("Customers"), QStringLiteral("NARecTypeOld"));

    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFCDName"), JetType::Text, 25, EmptyText, kAfterCount));
    // The lists now use '|', in place of the commas set by ConvertTo3p2p52. The ampersands stand
    // inside quoted text and join nothing, and the doubled apostrophe is stored as a single one,
    // giving C&ontractor's Diary.
    Exec(db, QStringLiteral("UPDATE Control SET CFViewModes = '0,0,-1', CFOrderStatusText = 'Quoted|&Quotation|Confirmed|"
                        "&Order Confirmation|Started|Job Started &Notice|Completed|&Completion Note', "
                        "CFOrderStatusDefaultRange = '-2|0|-7|0|-7|0|-7|0|-12|0', "
                        "CFOrderStatusOther = '-1|1|1|-1|1|2|0|2|2|0|3|3|-1|4|4', "
                        "CFCDName = 'C&ontractor''s Diary'"));
}

// 3.4.55: adds the milk-recording and weighing fields to the pocket tables and six breeds
void ConvertTo3p4p55(jet::Database& db)
{
    for (const char* t : {"POCKET_BOV_IN_MAIN", "POCKET_FM_IN_MAIN"}) {
        const QString table = QString::fromLatin1(t);
        // Either table may be missing on its own, so the loop goes on to the next one instead of
        // leaving the step; the breeds below are added in any case.
        if (!TableExists(db, table)) continue;
        AddField(db, table, Field(QStringLiteral("MilkRec1"), JetType::Text, 10, EmptyText, 14));
        AddField(db, table, Field(QStringLiteral("MilkRec2"), JetType::Text, 10, EmptyText, 15));
        AddField(db, table, Field(QStringLiteral("MilkRec3"), JetType::Text, 10, EmptyText, 16));
        AddField(db, table, Field(QStringLiteral("Weighing"), JetType::Boolean, 0, QStringLiteral("False"), 17));
    }
    const struct { const char* code; const char* desc; } breeds[] = {
        {"BEL", "Beefalo"}, {"BRO", "Baltata Romaneasca"}, {"GAY", "Gayal"},
        {"WA", "Wagyu"},    {"WAX", "Wagyu Cross"},        {"YK", "Yak"},
    };
    for (const auto& b : breeds) {
        const QString code = QString::fromLatin1(b.code);
        // The breed's own code is passed three more times, unlike in ConvertTo3p6p1, which leaves
        // those three values empty.
        InsertBreed(db, code, QString::fromLatin1(b.desc), QStringLiteral("B"), 29, code, code, code, QString());
    }
}

// 3.6.1: adds rows to Breed
void ConvertTo3p6p1(jet::Database& db)
{
    // Brings back the 'FR' row that ConvertTo2p9p58 deleted. Animals recoded to 'HF' by that step
    // are not changed back, and 'FRX' is not added.
    InsertBreed(db, QStringLiteral("FR"), QStringLiteral("Friesian"), QStringLiteral("B"), 1, {}, {}, {}, QStringLiteral("FR"));
}

// 3.6.3: re-creates Movements.MoveDocNo
void ConvertTo3p6p3(jet::Database& db)
{
    // ConvertTo2p4p2 created this field with 15 characters. Position 11, counted from 0, is the
    // place it had in that table, between MoveDestination and MoveInvID.
    RecreateField(db, QStringLiteral("Movements"), Field(QStringLiteral("MoveDocNo"), JetType::Text, 18, EmptyText, 11), false);
}

// 3.6.5: adds Control.CFMM_Params; updates Control
void ConvertTo3p6p5(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFMM_Params"), JetType::Memo, 0, EmptyText, kAfterCount));
    // ConvertTo4p5p53 reads the first item of this list, so an unchanged 'M,T' leads to the result
    // for "M" there.
    Exec(db, QStringLiteral("UPDATE Control SET CFMM_Params = 'M,T'"));
}

// 3.7.55: drops Control.CFLastYE, Control.CFPreviousYEDates
void ConvertTo3p7p55(jet::Database& db)
{
    ExecFail(db, QStringLiteral("ALTER TABLE Control DROP COLUMN CFLastYE "));
    ExecFail(db, QStringLiteral("ALTER TABLE Control DROP COLUMN CFPreviousYEDates "));
    db.TableDefs().Refresh();
}

// 3.8.3: adds Control.CFFertIndParams; updates Control
void ConvertTo3p8p3(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFFertIndParams"), JetType::Memo, 0, EmptyText, kAfterCount));
    Exec(db, QStringLiteral("UPDATE Control SET CFFertIndParams = ''"));
}

// 3.8.50: adds fields to Control; re-creates fields of Logins; updates Control, Logins
void ConvertTo3p8p50(jet::Database& db)
{
    const QString c = QStringLiteral("Control");
    // CFUseDataParams lives for a short time only: ConvertTo3p8p52 drops it again.
    AddField(db, c, Field(QStringLiteral("CFUseDataParams"), JetType::Boolean, 0, QStringLiteral("False"), kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFDataParameters"), JetType::Text, 10, EmptyText, kAfterCount));
    AddField(db, c, Field(QStringLiteral("CFLabelParams"), JetType::Memo, 0, EmptyText, kAfterCount));
    Exec(db, QStringLiteral("UPDATE Control SET CFUseDataParams = False, CFDataParameters = '', "
                        "CFLabelParams = '1.5,2.5,0.25,2.625,3,0.625,1.5,7,0,0'"));

    // The new string is made of the first six characters and character 23 of the old one, so it
    // has at most seven. If the old string is shorter than 23 characters, mid gives an empty text
    // and only the first six remain.
    RecreateField(
        db, QStringLiteral("Logins"), Field(QStringLiteral("LOPermissions"), JetType::Text, 10, EmptyText, 0), false,
        QStringLiteral("UPDATE Logins SET LOPermissions = left(LOPermissionsOld,6) & mid(LOPermissionsOld,23,1) "));

    // This pass must follow the re-creation above, because only then do the first seven positions
    // have their new meaning.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Logins"), jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        // Digits above 1 are reduced to 1 and other characters are left alone, so "2103x10"
        // becomes "1101x10".
        const QString before = vb::NzStr(rs->Fields(QStringLiteral("LOPermissions")).Value());
        QString after = before;
        // A shorter string has fewer positions to compare.
        for (int i = 0; i < 7 && i < after.size(); ++i)
            if (after.at(i).isDigit() && after.at(i).digitValue() > 1) after[i] = QLatin1Char('1');
        // Logins that already hold only 0 and 1 are not written at all.
        if (after != before) {
            rs->Edit();
            rs->Fields(QStringLiteral("LOPermissions")).SetValue(after);
            rs->Update();
        }
        rs->MoveNext();
    }
    rs->Close();
}

// 3.8.52: adds Control.CFSetup; drops Control.CFUseDataParams; updates Control
void ConvertTo3p8p52(jet::Database& db)
{
    DropField(db, QStringLiteral("Control"), QStringLiteral("CFUseDataParams"));
    AddField(db, QStringLiteral("Control"),
             Field(QStringLiteral("CFSetup"), JetType::Boolean, 0, QStringLiteral("False"), kAfterCount));
    // CFSetup is derived from the customer record of the home NAID, so this step needs
    // g_lngHomeNAID to be loaded before it runs.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = %1 ").arg(xavora::g->g_lngHomeNAID), jet::dbOpenSnapshot);
    // The data set counts as set up when the home customer exists and its name is no longer "Your
    // Name". A missing record gives False; an empty name gives True, since it differs from the
    // placeholder text.
    const bool setUp = !rs->EOF_() && vb::NzStr(rs->Fields(QStringLiteral("NAName")).Value()) != QLatin1String("Your Name");
    rs->Close();
    Exec(db, QStringLiteral("UPDATE Control SET CFSetup = %1").arg(setUp ? QStringLiteral("True") : QStringLiteral("False")));
}

// 3.9.53: updates Breed
void ConvertTo3p9p53(jet::Database& db)
{
    ExecFail(db, QStringLiteral("UPDATE Breed Set BrdNMREqu = 0 WHERE BrdCode = 'FR'"));
}

// 4.0.50: adds Control.CFPredictDue; updates Control
void ConvertTo4p0p50(jet::Database& db)
{
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFPredictDue"), JetType::Memo, 0, EmptyText, kAfterCount));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Control SET CFPredictDue = '0,0,0,0,0'"));
}

// 4.0.52: updates Control, NominalCodes
void ConvertTo4p0p52(jet::Database& db)
{
    // The option decides only which SQL text fills the gap in the statement below: a copy of the
    // first character of the list, or 0.
    const bool accounts = xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, 1) > 1;
    // Inserts a new third item into a comma list whose first two items have one character each.
    // The fourth character, a comma, is used twice: left ends with it and mid starts with it. With
    // accounts '1,0,1,0' becomes '1,0,1,1,0', otherwise '1,0,0,1,0'. Longer items would shift the
    // cut and break the list.
    Exec(db, QStringLiteral("UPDATE Control SET CFScheduleParams = left(CFScheduleParams,4) & %1 & mid(CFScheduleParams,4)")
             .arg(accounts ? QStringLiteral("left(CFScheduleParams,1)") : QStringLiteral("0")));
    // The default covers later rows and the UPDATE below the present ones. The UPDATE has no
    // filter, so any other NomDepType is overwritten.
    db.TableDefs(QStringLiteral("NominalCodes"))->Fields(QStringLiteral("NomDepType")).SetDefaultValue(QStringLiteral("\"NO\""));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE NominalCodes SET NomDepType = 'NO'"));
}

// 4.0.53: adds LSAddInfo.LSAPV; updates LSAddInfo
void ConvertTo4p0p53(jet::Database& db)
{
    AddField(db, QStringLiteral("LSAddInfo"), Field(QStringLiteral("LSAPV"), JetType::Long, 0, QStringLiteral("0"), kAfterCount));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE LSAddInfo SET LSAPV = 0"));
}

// 4.2.50: adds Quota field; updates Quota
void ConvertTo4p2p50(jet::Database& db)
{
    if (!TableExists(db, QStringLiteral("Quota"))) return;
    // Collects an assignment only for fields added here, so a field that was already present keeps
    // its values. If just QMQuotaProtein is missing, the statement sets that field alone.
    QStringList set;
    for (const char* f : {"QMActualProtein", "QMQuotaProtein"}) {
        const QString name = QString::fromLatin1(f);
        if (FieldExistsExactCase(db, QStringLiteral("Quota"), name)) continue;
        AddField(db, QStringLiteral("Quota"), Field(name, JetType::Single, 0, QStringLiteral("0"), kAfterCount));
        set << name + QStringLiteral(" = 0");
    }
    // With both fields present the list is empty, and a SET without assignments is not valid SQL,
    // so the update is left out.
    if (!set.isEmpty()) ExecFail(db, QStringLiteral("UPDATE Quota SET ") + set.join(QStringLiteral(", ")));
}

// 4.2.51: adds fields to Control, MilkAn; updates Control, MilkAn; calls RebuildFosterDams
void ConvertTo4p2p51(jet::Database& db)
{
    Services().RebuildFosterDams(0);
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFMRecDefault"), JetType::Text, 10, EmptyText, kAtCount));
    ExecFail(db, QStringLiteral("UPDATE Control SET CFMRecDefault = '2,-1,-1,0'"));
    AddField(db, QStringLiteral("MilkAn"), Field(QStringLiteral("MASampleID"), JetType::Text, 10, EmptyText, kAtCount));
    ExecFail(db, QStringLiteral("UPDATE MilkAn SET MASampleID = ''"));
}

// 4.2.55: changes nothing in the data set (only the data version moves on)
void ConvertTo4p2p55(jet::Database&) {}

// 4.3.72: re-creates Customers.NABankName
void ConvertTo4p3p72(jet::Database& db)
{
    RecreateField(db, QStringLiteral("Customers"),
                  NotRequired(Field(QStringLiteral("NABankName"), JetType::Text, 30, EmptyText, 0)), true);
}

// 4.3.74: updates Control, Logins
void ConvertTo4p3p74(jet::Database& db)
{
    jet::RecordsetPtr ctl = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!ctl->EOF_()) {
        const QString v = vb::NzStr(ctl->Fields(QStringLiteral("CFDataParameters")).Value());
        // An empty value is left empty, because WidenPermissions would turn it into "000".
        if (!v.isEmpty()) {
            ctl->Edit();
            ctl->Fields(QStringLiteral("CFDataParameters")).SetValue(WidenPermissions(v));
            ctl->Update();
        }
    }
    ctl->Close();
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Logins"), jet::dbOpenDynaset);
    // Unlike the Control value above, an empty permission string is converted too and is stored as
    // "000". The first seven characters are those ConvertTo3p8p50 left; the last three are worked
    // out anew for each login.
    while (!rs->EOF_()) {
        const QString v = vb::NzStr(rs->Fields(QStringLiteral("LOPermissions")).Value());
        rs->Edit();
        rs->Fields(QStringLiteral("LOPermissions")).SetValue(WidenPermissions(v));
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

// 4.3.102: adds Control.CFDocFooter; updates Control
void ConvertTo4p3p102(jet::Database& db)
{
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Control"));
    // The footer is placed directly behind CFDocHeader, wherever that field stands in this data
    // set, rather than at a fixed position.
    const int pos = td->Fields(QStringLiteral("CFDocHeader")).OrdinalPosition() + 1;
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFDocFooter"), JetType::Memo, 0, EmptyText, pos));
    db.TableDefs().Refresh();
    Exec(db, QStringLiteral("UPDATE Control SET CFDocFooter = '' "));
}

// 4.3.107: adds Customers field; drops Customers field; updates Control, Customers
void ConvertTo4p3p107(jet::Database& db)
{
    // One more item is appended to the end of each list, so the existing items keep their
    // positions. The operator & treats Null as empty text, so a list that was Null becomes just
    // the comma and the new item. A second run would append the items again.
    Exec(db, QStringLiteral("UPDATE Control SET CFInvoiceParams = CFInvoiceParams & ',9.9', "
                        "CFRemittanceParams = CFRemittanceParams & ',-1', "
                        "CFStatementParams = CFStatementParams & ',9.9'"));
    const QString t = QStringLiteral("Customers");
    const struct { const char* name; int size; } fields[] = {
        {"NAWorkTel", 20}, {"NAHomeTel", 20}, {"NAMobileTel", 20}, {"NAFaxTel", 20}, {"NACounty", 25}};
    // The five fields are replaced in three passes: rename and add, copy, then drop. NACounty, for
    // example, becomes NACountyOld and a new NACounty of 25 characters takes its position.
    for (const auto& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        jet::Field& old = db.TableDefs(t)->Fields(name);
        const int pos = old.OrdinalPosition();
        old.SetName(name + QStringLiteral("Old"));
        AddField(db, t, NotRequired(Field(name, JetType::Text, f.size, EmptyText, pos)));
    }
    db.TableDefs().Refresh();
    // One statement copies all five fields, so it can run only when the loop above has created the
    // last of them.
    Exec(db, QStringLiteral("UPDATE Customers SET NAHomeTel = NAHomeTelOld, NAWorkTel = NAWorkTelOld, "
                        "NAMobileTel = NAMobileTelOld, NAFaxTel = NAFaxTelOld, NACounty = NACountyOld "));
    // The old columns hold the only other copy of the data, so they are dropped after the UPDATE
    // and not inside the first loop.
    for (const auto& f : fields) DropField(db, t, QString::fromLatin1(f.name) + QStringLiteral("Old"));
    db.TableDefs().Refresh();
}

// 4.4.52: updates Control
void ConvertTo4p4p52(jet::Database& db)
{
    // The dictionary is emptied before the checks, so the early returns below leave it empty and
    // the keys 1 to 11 added later meet no old entries.
    xavora::g->g_dicFertDefDays->RemoveAll();
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (rs->EOF_()) { rs->Close(); return; }
    const QString v = vb::NzStr(rs->Fields(QStringLiteral("CFFertReportDefaultDays")).Value()).trimmed();
    // Nothing is filled in for an empty list: the field stays empty, as ConvertTo1p8p62 set it,
    // and the 305:600 entry is not added either.
    if (v.isEmpty()) { rs->Close(); return; }
    const QStringList items = v.split(QLatin1Char(','));
    // Accepts a whole number with spaces around it. Anything else, an empty text included, raises
    // error 13, Visual Basic's type mismatch. This happens before Control is edited, so the stored
    // list stays as it was.
    auto whole = [](const QString& s) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok) vb::Raise(13, QStringLiteral("ConvertTo4p4p52"));
        return n;
    };
    QStringList out;
    // Turns a list of up to ten start:end pairs into eleven. Items 1 to 5 go to slots 0 to 4 and
    // items 6 to 10 to slots 6 to 10, which leaves slot 5 free. "10:20,30:40" ends as
    // "10:20,30:40,0:0,0:0,0:0,305:600,0:0,0:0,0:0,0:0,0:0".
    std::vector<std::pair<int, int>> slotPairs(11, {0, 0});
    for (int i = 1; i <= 10; ++i) {
        std::pair<int, int> pair{0, 0};
        // A list with fewer than ten items is filled up with 0:0, and items after the tenth are
        // ignored.
        if (i <= items.size()) {
            const QStringList ft = items.at(i - 1).split(QLatin1Char(':'));
            // An item without a colon has no second number and raises error 9, Visual Basic's
            // subscript out of range.
            if (ft.size() < 2) vb::Raise(9, QStringLiteral("ConvertTo4p4p52"));
            pair = {whole(ft.at(0)), whole(ft.at(1))};
            // The two numbers of the fifth item change places, so "200:100" is stored as 100:200.
            if (i == 5) std::swap(pair.first, pair.second);
        }
        slotPairs[i <= 5 ? i - 1 : i] = pair;
    }
    // Slot 5 is never reached by the loop, since item 5 goes to slot 4 and item 6 to slot 6. It
    // becomes key 6 of the dictionary.
    slotPairs[5] = {305, 600};
    for (int s = 0; s < 11; ++s) {
        // Index 1 the start, index 2 the end, as the fertility windows read them.
        vb::VariantArray a{vb::Variant(), vb::Variant(slotPairs[s].first), vb::Variant(slotPairs[s].second)};
        // The keys start at 1 while the slots start at 0. Dictionary and text are filled in the
        // same pass, so key n always matches item n of the saved list.
        xavora::g->g_dicFertDefDays->Add(vb::Variant(s + 1), vb::Variant(a));
        out << QStringLiteral("%1:%2").arg(slotPairs[s].first).arg(slotPairs[s].second);
    }
    rs->Edit();
    rs->Fields(QStringLiteral("CFFertReportDefaultDays")).SetValue(out.join(QLatin1Char(',')));
    rs->Update();
    rs->Close();
}

// 4.5.51: adds fields to UlvorDBAddInfo; drops fields of UlvorDBAddInfo; updates UlvorDBAddInfo, UlvorDB
void ConvertTo4p5p51(jet::Database& db)
{
    const QString t = QStringLiteral("UlvorDBAddInfo");
    // Without this table the whole step is skipped, the change to UlvorDB further down included.
    if (!TableExists(db, t)) return;
    // The positions given below leave 7 free for ZDBAUrgent, so that it stands between
    // ZDBAActionRqd and ZDBALoggedBy.
    auto place = [&](const char* f, int pos) { db.TableDefs(t)->Fields(QString::fromLatin1(f)).SetOrdinalPosition(pos); };
    place("ZDBAID", 1);
    place("ZDBANAID", 2);
    place("ZDBADate", 3);
    place("ZDBAStartTime", 4);
    place("ZDBAEndTime", 5);
    place("ZDBAActionRqd", 6);
    AddField(db, t, Field(QStringLiteral("ZDBAUrgent"), JetType::Boolean, 0, QStringLiteral("False"), 7));
    place("ZDBALoggedBy", 8);
    place("ZDBADealing", 9);
    place("ZDBADetails", 10);
    db.TableDefs().Refresh();
    // An entry becomes urgent only if action is required and it was not hidden: required and shown
    // gives True, required and hidden False, not required False. The statement reads
    // ZDBAHideInFrontScreen, so that field can be dropped only at the end.
    Exec(db, QStringLiteral("UPDATE UlvorDBAddInfo SET ZDBAUrgent = iif(ZDBAActionRqd,not ZDBAHideInFrontScreen,False)"));
    // Puts 'U' in front of the type, so 'A' becomes 'UA' and Null becomes 'U'. It must run once
    // only, as a second run would add another 'U'.
    Exec(db, QStringLiteral("UPDATE UlvorDB SET ZDBRecType = 'U' & ZDBRecType"));
    DropField(db, t, QStringLiteral("ZDBAHideInFrontScreen"));
}

// 4.5.53: adds Control.CFMMParams; updates Control
void ConvertTo4p5p53(jet::Database& db)
{
    // CFMMParams is a separate field from CFMM_Params, which is read below and stays in the table.
    AddField(db, QStringLiteral("Control"), Field(QStringLiteral("CFMMParams"), JetType::Memo, 0, EmptyText, kAtCount));
    db.TableDefs().Refresh();
    const QString mm = ControlText(db, QStringLiteral("CFMM_Params")).trimmed();
    // Only the first item counts: 'M,T' gives "M" and so '0,0,30,OTM,01/08/1996'. Any other first
    // item, or an empty list, gives '-1,-1,30,OTM,01/08/1996'.
    const QString mode = mm.isEmpty() ? QString() : mm.section(QLatin1Char(','), 0, 0);
    const QString pair = mode == QLatin1String("M") ? QStringLiteral("0,0") : QStringLiteral("-1,-1");
    ExecFail(db, QStringLiteral("UPDATE Control SET CFMMParams = '%1,30,OTM,01/08/1996'").arg(pair));
}

// Ties each version text to its function. The text and the digits in the function name must agree,
// as nothing in these lines checks them against each other. The bool argument is ignored by these
// steps. Steps that change nothing are entered too, so that their version is still passed through.
// The parts of a version count as numbers, which is why 4.3.102 follows 4.3.74.
XAV_CONVERSION_STEP("1.8.53", [](jet::Database& db, bool) { ConvertTo1p8p53(db); })
XAV_CONVERSION_STEP("1.8.62", [](jet::Database& db, bool) { ConvertTo1p8p62(db); })
XAV_CONVERSION_STEP("2.2.15", [](jet::Database& db, bool) { ConvertTo2p2p15(db); })
XAV_CONVERSION_STEP("2.4.2", [](jet::Database& db, bool) { ConvertTo2p4p2(db); })
XAV_CONVERSION_STEP("2.5.3", [](jet::Database& db, bool) { ConvertTo2p5p3(db); })
XAV_CONVERSION_STEP("2.8.53", [](jet::Database& db, bool) { ConvertTo2p8p53(db); })
XAV_CONVERSION_STEP("2.9.0", [](jet::Database& db, bool) { ConvertTo2p9p0(db); })
XAV_CONVERSION_STEP("2.9.3", [](jet::Database& db, bool) { ConvertTo2p9p3(db); })
XAV_CONVERSION_STEP("2.9.4", [](jet::Database& db, bool) { ConvertTo2p9p4(db); })
XAV_CONVERSION_STEP("2.9.55", [](jet::Database& db, bool) { ConvertTo2p9p55(db); })
XAV_CONVERSION_STEP("2.9.58", [](jet::Database& db, bool) { ConvertTo2p9p58(db); })
XAV_CONVERSION_STEP("3.1.8", [](jet::Database& db, bool) { ConvertTo3p1p8(db); })
XAV_CONVERSION_STEP("3.2.52", [](jet::Database& db, bool) { ConvertTo3p2p52(db); })
XAV_CONVERSION_STEP("3.3.24", [](jet::Database& db, bool) { ConvertTo3p3p24(db); })
XAV_CONVERSION_STEP("3.3.33", [](jet::Database& db, bool) { ConvertTo3p3p33(db); })
XAV_CONVERSION_STEP("3.4.55", [](jet::Database& db, bool) { ConvertTo3p4p55(db); })
XAV_CONVERSION_STEP("3.6.1", [](jet::Database& db, bool) { ConvertTo3p6p1(db); })
XAV_CONVERSION_STEP("3.6.3", [](jet::Database& db, bool) { ConvertTo3p6p3(db); })
XAV_CONVERSION_STEP("3.6.5", [](jet::Database& db, bool) { ConvertTo3p6p5(db); })
XAV_CONVERSION_STEP("3.7.55", [](jet::Database& db, bool) { ConvertTo3p7p55(db); })
XAV_CONVERSION_STEP("3.8.3", [](jet::Database& db, bool) { ConvertTo3p8p3(db); })
XAV_CONVERSION_STEP("3.8.50", [](jet::Database& db, bool) { ConvertTo3p8p50(db); })
XAV_CONVERSION_STEP("3.8.52", [](jet::Database& db, bool) { ConvertTo3p8p52(db); })
XAV_CONVERSION_STEP("3.9.53", [](jet::Database& db, bool) { ConvertTo3p9p53(db); })
XAV_CONVERSION_STEP("4.0.50", [](jet::Database& db, bool) { ConvertTo4p0p50(db); })
XAV_CONVERSION_STEP("4.0.52", [](jet::Database& db, bool) { ConvertTo4p0p52(db); })
XAV_CONVERSION_STEP("4.0.53", [](jet::Database& db, bool) { ConvertTo4p0p53(db); })
XAV_CONVERSION_STEP("4.2.50", [](jet::Database& db, bool) { ConvertTo4p2p50(db); })
XAV_CONVERSION_STEP("4.2.51", [](jet::Database& db, bool) { ConvertTo4p2p51(db); })
XAV_CONVERSION_STEP("4.2.55", [](jet::Database& db, bool) { ConvertTo4p2p55(db); })
XAV_CONVERSION_STEP("4.3.72", [](jet::Database& db, bool) { ConvertTo4p3p72(db); })
XAV_CONVERSION_STEP("4.3.74", [](jet::Database& db, bool) { ConvertTo4p3p74(db); })
XAV_CONVERSION_STEP("4.3.102", [](jet::Database& db, bool) { ConvertTo4p3p102(db); })
XAV_CONVERSION_STEP("4.3.107", [](jet::Database& db, bool) { ConvertTo4p3p107(db); })
XAV_CONVERSION_STEP("4.4.52", [](jet::Database& db, bool) { ConvertTo4p4p52(db); })
XAV_CONVERSION_STEP("4.5.51", [](jet::Database& db, bool) { ConvertTo4p5p51(db); })
XAV_CONVERSION_STEP("4.5.53", [](jet::Database& db, bool) { ConvertTo4p5p53(db); })

} // namespace Update_DataSet
