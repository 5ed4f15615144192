// The location and group editor (see frmLocGroupDetail.h).
#include "app/config/editors/frmLocGroupDetail.h"

#include "app/Globals.h"
#include "app/config/editors/EditorKeys.h"
#include "app/records/BulkAccountChange.h"
#include "app/records/StockItemRecords.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>

using ulvshared::SqlQuote;

namespace {

// The error source for failures while the editor is being set up. Failures during saving carry
// "LocGroupDetail Commit" instead.
const QString kLocGroupSource = QStringLiteral("LocGroupDetail Setup");

// The help topic of the editor by type: a stock item type's locations or
// groups, soil types, the groups of the other classes by first letter.
int locGroupHelpTopic(const QString& type, bool location)
{
    // The whole type is compared here, and each entry has one topic for locations and another for
    // groups: "ZC" gives 1072 for a location and 1073 for a group.
    static const struct {
        const char* type;
        int location, group;
    } stock[] = {{"ZS", 1069, 1070}, {"ZC", 1072, 1073}, {"ZF", 1047, 1049}, {"ZR", 1080, 1081},
                 {"ZM", 1076, 1077}, {"ZG", 1074, 1075}, {"ZI", 1078, 1079}};
    for (const auto& t : stock)
        if (type == QLatin1String(t.type)) return location ? t.location : t.group;
    // Tested before the first letter, since "FGT" would otherwise take the topic of the "F" types.
    if (type == QLatin1String("FGT")) return 1098;
    // An empty type has no first character to read, so it is mapped to a null character and ends
    // in the default topic 0.
    switch (type.isEmpty() ? u'\0' : type.at(0).unicode()) {
    case u'F': return 1025;
    case u'B': return 1030;
    case u'S': return 1040;
    case u'X': return 344;
    default: return 0;
    }
}

// Reads a field as text, or gives an empty text when the set is absent or not on a record. Callers
// can therefore fill boxes and look up codes without testing the position themselves.
QString locGroupText(const jet::RecordsetPtr& rs, const QString& field)
{
    return rs && !rs->EOF_() && !rs->BOF_() ? vb::NzStr(rs->Fields(field).Value()) : QString();
}

} // namespace

// Creates the controls and connects their events, but loads no data. Form_Load adds the wrappers,
// and frmLocGroupDetailSetUpParams then decides which rows are shown and fills them.
frmLocGroupDetail::frmLocGroupDetail() : forms::Form(QStringLiteral("frmLocGroupDetail"))
{
    Caption(QStringLiteral("Amend Group Description"));
    BorderStyle(forms::vbFixedDialog);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 7575, 3165);

    // A label sits 45 units below the top of its row to line up with the box beside it: row 120
    // puts the label at 165.
    auto label = [this](const char* name, const char* caption, double top) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name));
        l->Caption(QString::fromLatin1(caption));
        l->Move(120, top + 45, 2055, 255);
        return l;
    };
    lblBelongsTo = label("lblBelongsTo", "Belongs to:", 120);
    cboBelongsTo = Add<forms::ComboBox>(QStringLiteral("cboBelongsTo"));
    cboBelongsTo->Move(2280, 120, 5055, 315);
    lblDescription = label("lblDescription", "Description", 495);
    txtDescription = Add<forms::TextBox>(QStringLiteral("txtDescription"));
    // The same limit of 25 characters is applied again with left(25) to suggested text and on
    // saving.
    txtDescription->MaxLength(25);
    txtDescription->Move(2280, 495, 5055, 315);
    chkDefault = Add<forms::CheckBox>(QStringLiteral("chkDefault"));
    chkDefault->Caption(QStringLiteral("Default Group"));
    chkDefault->Move(2280, 870, 2055, 255);
    lblCC = label("lblCC", "Mgt A/c", 1200);
    cboCC = Add<forms::ComboBox>(QStringLiteral("cboCC"));
    cboCC->Move(2280, 1200, 5055, 315);
    lblProfitNom = label("lblProfitNom", "Default Profit Nom A/c", 1575);
    cboProfitNom = Add<forms::ComboBox>(QStringLiteral("cboProfitNom"));
    cboProfitNom->Move(2280, 1575, 5055, 315);
    // Both rows start hidden. showRow turns them on for the types that use them.
    for (forms::Control* c : std::initializer_list<forms::Control*>{lblCC, cboCC, lblProfitNom, cboProfitNom})
        c->Visible(false);
    lblLSWarn = Add<forms::Label>(QStringLiteral("lblLSWarn"));
    lblLSWarn->Caption(QStringLiteral("Cannot amend as animals exist in the selected group."));
    lblLSWarn->ForeColor(0x0000FF);
    lblLSWarn->Move(120, 1980, 7215, 255);
    lblLSWarn->Visible(false);

    auto button = [this](const char* name, const char* caption, double left) {
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 2280, 1395, 375);
        return b;
    };
    cmdCommit = button("cmdCommit", "&Commit", 60);
    cmdAbandon = button("cmdAbandon", "&Abandon", 1545);
    // Makes Abandon the button that the Esc key presses.
    cmdAbandon->Cancel(true);
    cmdDelete = button("cmdDelete", "&Delete", 3030);
    cmdDelete->Enabled(false);
    cmdPrint = button("cmdPrint", "&Print Preview", 4515);
    cmdPrint->Enabled(false);
    cmdHelp = button("cmdHelp", "F1  Help", 6000);
    // Going to Abandon or Help does not trigger validation of the field being left, so the user
    // can get out with incomplete input.
    for (forms::CommandButton* b : {cmdAbandon, cmdHelp}) b->CausesValidation(false);

    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    Activate = [this] {
        xavora::g->strLastForm = QStringLiteral("frmLocGroupDetail");
        // The first activation makes the chosen caption the window's title.
        if (!m_titled) {
            // The title is processed once. On a later activation Caption() would already hold the
            // finished title, and an empty m_title would send that through SetTitle again.
            m_titled = true;
            Caption(xavora::pf->SetTitle(m_title.isEmpty() ? Caption() : m_title));
        }
    };
    KeyPress = [](int& KeyAscii) { EditorClosingKeyPress(KeyAscii); };
    KeyDown = [this](int& KeyCode, int) {
        // The help key: the type's help page.
        if (EditorHelpKey(KeyCode, *this)) return;
        // A closing key acts like the Abandon button. The key code is set to 0 so that the key
        // isn't processed any further.
        if (EditorClosingKey(KeyCode, ActiveControl())) {
            KeyCode = 0;
            cmdAbandon_Click();
        }
    };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    // Choosing from the list and typing lead to the same handler, so the management account
    // follows either way.
    cboBelongsTo->Change = [this] { cboBelongsTo_Change(); };
    cboBelongsTo->Click = [this] { cboBelongsTo_Change(); };
    // Each of these controls checks the ones before it as it gains focus. Abandon and Help are not
    // in the list, so they can be reached while a field is still invalid.
    for (forms::Control* c : std::initializer_list<forms::Control*>{cboBelongsTo, txtDescription, chkDefault, cboCC,
                                                                     cboProfitNom, cmdCommit})
        c->GotFocus = [this] { ValidatePrecedingControls(ActiveControl()); };
}

// Writes a line to the log if the shared helper still exists. An error from it is swallowed,
// because an exception that leaves a destructor ends the program.
frmLocGroupDetail::~frmLocGroupDetail()
{
    if (xavora::pf) {
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmLocGroupDetail Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

// Creates the wrappers around the controls. It must have run before frmLocGroupDetailSetUpParams,
// which uses the wrappers without testing them and reads m_locationCC, set here at the end.
void frmLocGroupDetail::Form_Load()
{
    Resizer::SmallForm_SetSize(*this, 7575, 3165, true);
    m_wBelongsTo = std::make_unique<ulvCombo>();
    m_wBelongsTo->Client(cboBelongsTo);
    m_wCC = std::make_unique<ulvCombo>();
    m_wCC->Client(cboCC);
    m_wProfitNom = std::make_unique<ulvCombo>();
    m_wProfitNom->Client(cboProfitNom);
    m_wDescription = std::make_unique<UlvTextBox>();
    m_wDescription->Client(txtDescription);
    m_wDefault = std::make_unique<ulvCheckBox>();
    m_wDefault->Client(chkDefault);
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdDelete, cmdPrint, cmdHelp}) {
        m_wCmd.push_back(std::make_unique<UlvCommand>());
        m_wCmd.back()->Client(b);
        // Only the Help button gets a special mode; the other wrappers keep their default one.
        if (b == cmdHelp) m_wCmd.back()->Use(QStringLiteral("HELP"));
    }
    // Locked to begin with. The setup unlocks it for locations and for groups that may move to
    // another stock type.
    m_wBelongsTo->Enabled(false);
    showRow(lblCC, cboCC, QStringLiteral("Mgt A/c"), false);
    // One installation shows the management account of stock locations too.
    m_locationCC = xavora::g->MY_USER_NO == QLatin1String("1817");
}

// Releases the recordsets and wrappers and gives up the shared validation list. After this the
// form must be loaded again before it can be set up for another record.
void frmLocGroupDetail::Form_Unload()
{
    for (jet::RecordsetPtr* rs : {&m_rsAddresses, &m_rsStockTypes, &m_rsRow, &m_rsNominals, &m_rsSoils, &m_rsCrops}) {
        // Close is called only on a set that RSExistsNew accepts, while the pointer is dropped in
        // either case.
        if (*rs && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(*rs)) (*rs)->Close();
        rs->reset();
    }
    // The cost centres are an ADO recordset of a different pointer type, so they can't be part of
    // the loop above.
    if (m_rsCostCentres) m_rsCostCentres->Close();
    m_rsCostCentres.reset();
    m_wBelongsTo.reset();
    m_wCC.reset();
    m_wProfitNom.reset();
    m_wDescription.reset();
    m_wDefault.reset();
    m_wCmd.clear();
    if (xavora::g) {
        // The list and its owner's name are shared by the editors. Clearing both makes the next
        // one build its own instead of checking this form's control names.
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    }
    m_group = m_location = false;
}

// Label and box are always switched together. The box's visibility is also a signal to other
// methods: a hidden one is not validated, and on saving it counts as not in use.
void frmLocGroupDetail::showRow(forms::Label* label, forms::ComboBox* combo, const QString& caption, bool shown)
{
    label->Caption(caption);
    label->Visible(shown);
    combo->Visible(shown);
}

// Prepares the editor for one record. The number 0 means a new record, and strNewText then becomes
// its suggested description. The result is false for type "ZZ"; unusable parameters and a missing
// record raise an error. Form_Load has to come first.
bool frmLocGroupDetail::frmLocGroupDetailSetUpParams(const QString& strGroupType, long lngSLGNo, bool blnLocation,
                                                     const QString& strNewText)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    auto& db = *xavora::g_dbDataSet;
    m_type = strGroupType.trimmed().toUpper();
    m_no = lngSLGNo;
    m_new = lngSLGNo == 0;
    // Only types starting with "Z" can have locations. A location asked for any other type leaves
    // this false and is rejected just below with error 41021.
    m_location = blnLocation && m_type.startsWith(QLatin1Char('Z'));
    // A record is a location, a group or a soil type. Soil types leave both flags false, and the
    // later code tells them apart by soilTypes().
    m_group = !m_location && !soilTypes();
    // Locations are kept for stock item types only.
    if (m_type.isEmpty() || (blnLocation && !m_location))
        vb::Raise(41021, kLocGroupSource, QStringLiteral("Error Setting Group or Location Amend Parameter"));
    if (m_type == QLatin1String("ZZ")) {
        ErrorHandling::ShowErrorAndEnd(0, QStringLiteral("Unable to Add/Amend Action Groups"));
        return false;
    }
    HelpContextID(locGroupHelpTopic(m_type, m_location));
    // Wider than its name: it covers whatever is neither a "Z" type, a soil type nor "NR", so the
    // field types starting with "F" are included.
    const bool livestock = !m_type.startsWith(QLatin1Char('Z')) && !soilTypes() && m_type != QLatin1String("NR");
    // Soil types come from a table of their own and need only two rows: the description, and the
    // RB209 type in the box that other types use for the management account.
    if (soilTypes()) {
        m_title = m_new ? QStringLiteral("Add New Soil Type") : QStringLiteral("Amend Soil Type");
        lblBelongsTo->Visible(false);
        cboBelongsTo->Visible(false);
        chkDefault->Visible(false);
        VarSet::LoadGroundTypes(m_rsSoils, true);
        m_wCC->ListField(QStringLiteral("RBType"));
        m_wCC->DAORecordset(m_rsSoils);
        showRow(lblCC, cboCC, QStringLiteral("RB209 Type"), true);
        // The description takes the first row, the RB209 class the next.
        lblDescription->Top(lblBelongsTo->Top());
        // "Belongs to" is hidden here, but its position still marks the first row. The next row
        // follows 375 units below, the same step as from 120 to 495 in the constructor.
        txtDescription->Top(cboBelongsTo->Top());
        lblCC->Top(lblBelongsTo->Top() + 375);
        cboCC->Top(cboBelongsTo->Top() + 375);
        // Opened for a new soil type too, then with GTID 0, because writeRow calls AddNew on this
        // very set. It has to stay open until the editor closes.
        m_rsRow = db.OpenRecordset(QStringLiteral("SELECT * FROM GroundTypes WHERE GTID = ") + QString::number(m_no),
                                   jet::dbOpenDynaset);
        if (!m_new) {
            if (m_rsRow->EOF_())
                vb::Raise(41020, kLocGroupSource, QStringLiteral("Unable to find Location/Group No ") + QString::number(m_no));
            txtDescription->Text(locGroupText(m_rsRow, QStringLiteral("GTDesc")));
            // AlignDAORS searches the set for the value and leaves it on the matching record, from
            // which the next line reads the text to show. Without a match the box stays empty. The
            // lookups below work the same way.
            if (xavora::DAO_ADO->AlignDAORS(m_rsSoils, locGroupText(m_rsRow, QStringLiteral("GTRBGTID")),
                                            QStringLiteral("RBGTID")))
                cboCC->Text(locGroupText(m_rsSoils, QStringLiteral("RBType")).trimmed());
        }
    } else {
        // For a location the "Belongs to" box holds an address. Its NAID is what gets stored in
        // SLGNAID.
        if (m_location) {
            m_title = m_new ? QStringLiteral("Add New Location") : QStringLiteral("Amend Location");
            lblBelongsTo->Caption(QStringLiteral("Address:"));
            chkDefault->Caption(QStringLiteral("Default Location"));
            pf.LoadCustomers(m_rsAddresses, QStringLiteral("^@"));
            m_wBelongsTo->ListField(QStringLiteral("NABusName"));
            m_wBelongsTo->DAORecordset(m_rsAddresses);
            m_wBelongsTo->Enabled(true);
        } else if (m_type == QLatin1String("NR")) {
            m_title = m_new ? QStringLiteral("Add New Diary Group") : QStringLiteral("Amend Diary Group");
            lblBelongsTo->Visible(false);
            cboBelongsTo->Visible(false);
        } else {
            m_title = m_new ? QStringLiteral("Add New Group") : QStringLiteral("Amend Group Description");
            lblBelongsTo->Caption(QStringLiteral("Belongs to:"));
            // Groups outside the "Z" types list every stock type with the same first letter, so
            // "B1" offers all types beginning with B and the group can be moved among them. A "Z"
            // group sees only its own type, and its box stays locked.
            m_rsStockTypes = db.OpenRecordset(
                QStringLiteral("SELECT STType, STName, STCC FROM StockTypes WHERE ") +
                    (livestock ? QStringLiteral("Left(STType, 1) = ") + SqlQuote(m_type.left(1))
                               : QStringLiteral("STType = ") + SqlQuote(m_type)) +
                    QStringLiteral(" ORDER BY STName"),
                jet::dbOpenSnapshot);
            m_wBelongsTo->ListField(QStringLiteral("STName"));
            m_wBelongsTo->DAORecordset(m_rsStockTypes);
            m_wBelongsTo->Enabled(livestock);
        }
        // The management account: seed groups, groups of an animal class
        // or of the "X" types, and the installation's stock locations;
        // filled from the stock type.
        const bool cc = (m_group && (seedGroup() || animalClass() || m_type.startsWith(QLatin1Char('X')))) ||
                        (m_location && m_locationCC);
        // For groups other than the "X" types the box is shown but locked. cboBelongsTo_Change
        // relies on that state: it fills the account from the stock type only while the box is
        // disabled.
        if (cc) {
            VarSet::LoadCostCentres(m_rsCostCentres, false, QStringLiteral("C"));
            m_wCC->ListField(QStringLiteral("FullDescription"));
            m_wCC->ADORecordset(m_rsCostCentres);
            showRow(lblCC, cboCC, QStringLiteral("Mgt A/c"), true);
            // The "X" types add and amend their cost centres from here.
            if (m_type.startsWith(QLatin1Char('X'))) m_wCC->Data_Group(10);
            else if (m_group) m_wCC->Enabled(false);
        }
        // Seed groups use the profit account box for their RB209 crop group instead. The code on
        // loading, checking and saving therefore tests seedGroup() before it treats the box as an
        // account.
        if (seedGroup()) {
            m_rsCrops = db.OpenRecordset(
                QStringLiteral("SELECT RBCGID, RBCGDesc FROM RB209CropGroup ORDER BY RBCGDesc"), jet::dbOpenSnapshot);
            m_wProfitNom->ListField(QStringLiteral("RBCGDesc"));
            m_wProfitNom->DAORecordset(m_rsCrops);
            showRow(lblProfitNom, cboProfitNom, QStringLiteral("RB209"), true);
        } else if (m_group && animalClass() && g.g_intACCLevel > 0) {
            // The default profit account of animal groups, with the accounts.
            pf.LoadNominalCodes(m_rsNominals, QStringLiteral("R"));
            m_wProfitNom->ListField(QStringLiteral("FullNomCode"));
            m_wProfitNom->DAORecordset(m_rsNominals);
            showRow(lblProfitNom, cboProfitNom, QStringLiteral("Default Profit Nom A/c"), true);
        }

        if (m_new) {
            // Cut to the 25 characters that the box and the stored description allow.
            txtDescription->Text(strNewText.left(25));
            if (m_rsStockTypes && xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, m_type, QStringLiteral("STType"))) {
                cboBelongsTo->Text(locGroupText(m_rsStockTypes, QStringLiteral("STName")));
                // Fills the management account for the type just chosen. m_rsStockTypes is also
                // left on that type for the steps below.
                cboBelongsTo_Change();
            }
            // The management account of the stock type, where the box is
            // not filled from "Belongs to".
            if (m_group && cboCC->Visible() && cboCC->Enabled() && m_rsStockTypes && m_rsCostCentres &&
                !(m_rsStockTypes->EOF_() && m_rsStockTypes->BOF_()) && !m_rsStockTypes->EOF_() &&
                xavora::DAO_ADO->AlignADORS(m_rsCostCentres, locGroupText(m_rsStockTypes, QStringLiteral("STCC")),
                                            QStringLiteral("Code")))
                cboCC->Text(vb::NzStr(m_rsCostCentres->Fields("FullDescription").Value()).trimmed());
            // The type's default profit account.
            if (m_rsNominals && cboProfitNom->Visible() && !(m_rsNominals->EOF_() && m_rsNominals->BOF_())) {
                // A type of a single letter is completed to its first numbered type, so "B" is
                // looked up as "B1". Longer types are used as they are.
                const QString stType = m_type.size() == 1 ? m_type + QLatin1Char('1') : m_type;
                const bool known = m_rsStockTypes && !(m_rsStockTypes->EOF_() && m_rsStockTypes->BOF_()) &&
                                   xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, stType, QStringLiteral("STType"));
                // GetSTField is asked only for a stock type found in the list. An unknown one
                // gives an empty text, and then no account is suggested.
                const QString revNom = known ? vb::NzStr(pf.GetSTField(stType, QStringLiteral("STRevNom"))).trimmed()
                                             : QString();
                if (!revNom.isEmpty() && xavora::DAO_ADO->AlignDAORS(m_rsNominals, revNom, QStringLiteral("Code")))
                    cboProfitNom->Text(locGroupText(m_rsNominals, QStringLiteral("FullNomCode")).trimmed());
            }
        } else {
            // An updatable set that stays open: for a group, writeRow edits this same row, and it
            // also reads the old default flag from it.
            m_rsRow = db.OpenRecordset(QStringLiteral("SELECT * FROM StockLocGroup WHERE SLGType = ") +
                                           SqlQuote(m_type) + QStringLiteral(" AND SLGNo = ") + QString::number(m_no),
                                       jet::dbOpenDynaset);
            if (m_rsRow->EOF_())
                vb::Raise(41020, kLocGroupSource, QStringLiteral("Unable to find Location/Group No ") + QString::number(m_no));
            txtDescription->Text(locGroupText(m_rsRow, QStringLiteral("SLGDesc")));
            chkDefault->Value(vb::CBool(m_rsRow->Fields(QStringLiteral("SLGDFalt")).Value()) ? 1 : 0);
            if (m_location) {
                if (xavora::DAO_ADO->AlignDAORS(m_rsAddresses, locGroupText(m_rsRow, QStringLiteral("SLGNAID")),
                                                QStringLiteral("NAID")))
                    cboBelongsTo->Text(locGroupText(m_rsAddresses, QStringLiteral("NABusName")).trimmed());
            } else if (m_rsStockTypes &&
                       xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, m_type, QStringLiteral("STType"))) {
                cboBelongsTo->Text(locGroupText(m_rsStockTypes, QStringLiteral("STName")).trimmed());
            }
            // The account stored with the record is what counts here, not the one of its stock
            // type. A code that isn't in the list leaves the box as it was.
            if (cboCC->Visible() && m_rsCostCentres &&
                xavora::DAO_ADO->AlignADORS(m_rsCostCentres, locGroupText(m_rsRow, QStringLiteral("SLGCC")),
                                            QStringLiteral("Code")))
                cboCC->Text(vb::NzStr(m_rsCostCentres->Fields("FullDescription").Value()).trimmed());
            if (seedGroup()) {
                // SLGNAID has two meanings: for a location it is the address, for a seed group the
                // crop group.
                if (xavora::DAO_ADO->AlignDAORS(m_rsCrops, locGroupText(m_rsRow, QStringLiteral("SLGNAID")),
                                                QStringLiteral("RBCGID")))
                    cboProfitNom->Text(locGroupText(m_rsCrops, QStringLiteral("RBCGDesc")).trimmed());
            } else if (m_rsNominals &&
                       xavora::DAO_ADO->AlignDAORS(m_rsNominals, locGroupText(m_rsRow, QStringLiteral("SLGRevNom")),
                                                   QStringLiteral("Code"))) {
                cboProfitNom->Text(locGroupText(m_rsNominals, QStringLiteral("FullNomCode")).trimmed());
            }
            // Animals or fields in the group: it stays with its stock type.
            if (livestock) {
                // Counts the members by group number and type together.
                jet::RecordsetPtr rs = db.OpenRecordset(
                    QStringLiteral("SELECT Count(*) FROM Livestock WHERE LSGroup = ") + QString::number(m_no) +
                        QStringLiteral(" AND LSIDType = ") + SqlQuote(m_type),
                    jet::dbOpenSnapshot);
                const long members = vb::NzLng(rs->Fields(0L).Value());
                rs->Close();
                // With one member or more, "Belongs to" is locked, because a new choice there
                // would change the group's stored type while its members still carry the old one.
                // The description and the other fields can still be amended.
                if (members > 0) {
                    lblLSWarn->Caption(QStringLiteral("Cannot amend as ") +
                                       (m_type.startsWith(QLatin1Char('F')) ? QStringLiteral("fields")
                                                                            : QStringLiteral("animals")) +
                                       QStringLiteral(" exist in the selected group."));
                    lblLSWarn->Visible(true);
                    m_wBelongsTo->Enabled(false);
                }
            }
        }
    }
    // The soil branch doesn't set the suggested text itself; the other types received theirs
    // further up.
    if (m_new && soilTypes()) txtDescription->Text(strNewText.left(25));
    Caption(m_title);
    return true;
}

// Tells whether the type belongs to an animal class, judged by its first letter. It looks at
// m_type, the type the editor was opened with, and not at a new choice in "Belongs to".
bool frmLocGroupDetail::animalClass() const
{
    // The test for an empty type matters: contains finds an empty text in any string and would
    // answer true.
    if (m_type.isEmpty() || m_type.startsWith(QLatin1Char('Z')) || soilTypes() || m_type == QLatin1String("NR"))
        return false;
    // The letters come as a list separated by commas. Without the commas "B,S" becomes "BS", and a
    // type such as "B1" is recognised by its B.
    const QString letters = vb::NzStr(xavora::g->g_cnstValidAniLSTypes).remove(QLatin1Char(','));
    return letters.contains(m_type.left(1));
}

// Lists the control names in the order in which they are checked. The commit button comes last, so
// that going there checks each field before it.
void frmLocGroupDetail::BuildValidationList()
{
    auto& g = *xavora::g;
    g.ValidationObjList = nullptr;
    std::vector<forms::Control*> order = {cboBelongsTo, txtDescription, chkDefault};
    // For "ZS" the crop group box is checked before the management account; for other types it is
    // the other way round.
    if (m_type == QLatin1String("ZS")) {
        order.push_back(cboProfitNom);
        order.push_back(cboCC);
    } else {
        order.push_back(cboCC);
        order.push_back(cboProfitNom);
    }
    order.push_back(cmdCommit);
    for (forms::Control* c : order) g.ValidationObjList->Add(vb::Variant(c->Name()));
    // Marks the shared list as belonging to this form. ValidatePrecedingControls compares the name
    // and rebuilds the list if another form has taken it over.
    g.strCurValidationList = Name();
}

// Checks the listed controls that come before ctl and returns whether they passed. If some fail,
// focus goes to the earliest of them. A control that isn't listed is treated as standing after the
// last one, so the whole list is checked.
bool frmLocGroupDetail::ValidatePrecedingControls(forms::Control* ctl)
{
    // Moving focus to a failed control raises GotFocus, which calls this method again. The flag
    // ends such a nested call at once; it answers true without checking anything.
    if (m_validating || !xavora::g) return true;
    auto& g = *xavora::g;
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) BuildValidationList();
    const long count = g.ValidationObjList->Count();
    long place = count + 1;
    for (long i = 1; i <= count; ++i)
        if (ctl && vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == ctl->Name()) place = i;
    forms::Control* failed = nullptr;
    m_validating = true;
    // Runs backwards so that the last failure recorded is the first in order. Arriving at the
    // commit button in place 6, it goes from 5 down to 1; if 4 and 2 fail, 2 gets the focus.
    for (long i = place - 1; i >= 1; --i) {
        forms::Control* c = Find(vb::CStr(g.ValidationObjList->Item(vb::Variant(i))));
        // Hidden and disabled controls are passed over, since the user couldn't correct them.
        if (c && c->Visible() && c->Enabled() && !ValidateControl(c->Name())) failed = c;
    }
    if (failed) {
        forms::Beep();
        // A form on its way out (its focus moving as it unloads) takes no focus.
        if (isVisible() && failed->widget() && failed->widget()->isVisible()) failed->SetFocus();
    }
    m_validating = false;
    return failed == nullptr;
}

// Checks one control by its name. Names without a rule, such as chkDefault, pass. The lookups also
// move the recordsets to the record found, so a check can change their position.
bool frmLocGroupDetail::ValidateControl(const QString& strName)
{
    auto& dao = *xavora::DAO_ADO;
    bool ok = true;
    if (strName == QLatin1String("txtDescription")) {
        const QString text = txtDescription->Text().trimmed();
        ok = !text.isEmpty();
        if (ok && soilTypes()) {
            // Looks for another soil type with the same description. Its own GTID is left out,
            // otherwise saving an unchanged soil type would fail on itself.
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT GTID FROM GroundTypes WHERE GTDesc = ") + SqlQuote(text) +
                    QStringLiteral(" AND GTID <> ") + QString::number(m_no),
                jet::dbOpenSnapshot);
            ok = rs->EOF_();
            rs->Close();
        }
    } else if (strName == QLatin1String("cboBelongsTo")) {
        const QString text = cboBelongsTo->Text().trimmed();
        // A location must name a listed address, other records a listed stock type. Where neither
        // applies, the box passes.
        if (m_location) ok = m_rsAddresses && dao.AlignDAORS(m_rsAddresses, text, QStringLiteral("NABusName"));
        else if (m_rsStockTypes) ok = dao.AlignDAORS(m_rsStockTypes, text, QStringLiteral("STName"));
    } else if (strName == QLatin1String("cboCC")) {
        const QString text = cboCC->Text().trimmed();
        if (soilTypes()) {
            // The RB209 type is required only while g_intFMRecordRB209 is above 0; otherwise any
            // text passes.
            if (xavora::g_intFMRecordRB209 > 0) ok = dao.AlignDAORS(m_rsSoils, text, QStringLiteral("RBType"));
        } else if (m_group && (m_type.startsWith(QLatin1Char('B')) || m_type.startsWith(QLatin1Char('S')))) {
            // Only groups of types starting with B or S must name a listed cost centre. For other
            // types the text is not checked here.
            ok = m_rsCostCentres && dao.AlignADORS(m_rsCostCentres, text, QStringLiteral("FullDescription"));
        }
    } else if (strName == QLatin1String("cboProfitNom")) {
        const QString text = cboProfitNom->Text().trimmed();
        if (soilTypes()) ok = true;
        else if (seedGroup()) ok = xavora::g_intFMRecordRB209 <= 0 ||
                                   (!text.isEmpty() && dao.AlignDAORS(m_rsCrops, text, QStringLiteral("RBCGDesc")));
        else ok = m_rsNominals && dao.AlignDAORS(m_rsNominals, text, QStringLiteral("FullNomCode"));
    }
    if (!ok) forms::Beep();
    return ok;
}

// Copies the management account of the chosen stock type into its box. It acts only while that box
// is visible but disabled; where the user can edit it, as for the "X" types, the choice made there
// is not overwritten.
void frmLocGroupDetail::cboBelongsTo_Change()
{
    if (m_location || !m_rsStockTypes || !cboCC->Visible() || cboCC->Enabled()) return;
    // Text that names no stock type, for instance while typing, leaves the account unchanged.
    if (!xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, cboBelongsTo->Text().trimmed(), QStringLiteral("STName"))) return;
    if (m_rsCostCentres &&
        xavora::DAO_ADO->AlignADORS(m_rsCostCentres, locGroupText(m_rsStockTypes, QStringLiteral("STCC")),
                                    QStringLiteral("Code")))
        cboCC->Text(vb::NzStr(m_rsCostCentres->Fields("FullDescription").Value()).trimmed());
}

// Stores the record by one of three paths: soil type, location or group. cmdCommit_Click calls it
// inside a transaction, so it reports failure by raising an error and leaves undoing to the
// caller. The one refusal without an error is a full location range, reported through
// m_locationsFull before anything is written.
void frmLocGroupDetail::writeRow()
{
    auto& g = *xavora::g;
    auto& db = *xavora::g_dbDataSet;
    const QString text = txtDescription->Text().trimmed().left(25);
    if (soilTypes()) {
        // m_rsRow is still the set opened during setup; for a new soil type it only serves to add
        // the row.
        if (m_new) m_rsRow->AddNew();
        else m_rsRow->Edit();
        m_rsRow->Fields(QStringLiteral("GTDesc")).SetValue(vb::Variant(text));
        // Also moves m_rsSoils to the chosen type, whose id is stored next. Text that matches none
        // stores 0.
        const bool rb = m_rsSoils && xavora::DAO_ADO->AlignDAORS(m_rsSoils, cboCC->Text().trimmed(), QStringLiteral("RBType"));
        m_rsRow->Fields(QStringLiteral("GTRBGTID")).SetValue(rb ? m_rsSoils->Fields(QStringLiteral("RBGTID")).Value()
                                                               : vb::Variant(std::int32_t(0)));
        m_rsRow->Update();
        // Leaves the saved description in the shared state, where it can be read after the form
        // has closed. Abandoning clears it.
        g.g_strLastAmendedItem = text;
        return;
    }
    // The stored type: diary groups keep "NR", groups the stock type named in
    // "Belongs to", locations their own type.
    QString type = m_type;
    if (m_group && m_type != QLatin1String("NR") && m_rsStockTypes && !(m_rsStockTypes->EOF_() && m_rsStockTypes->BOF_())) {
        // Moves the set to the stock type named in the box. Its STType becomes the stored type,
        // which is how a group is moved from one type to another.
        if (cboBelongsTo->Visible()) xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, cboBelongsTo->Text().trimmed(), QStringLiteral("STName"));
        if (!m_rsStockTypes->EOF_() && !m_rsStockTypes->BOF_()) type = locGroupText(m_rsStockTypes, QStringLiteral("STType"));
    }
    // Locations and groups share one table and are told apart by number: locations lie below 80,
    // groups above 100.
    const QString range = m_location ? QStringLiteral(" AND SLGNo < 80") : QStringLiteral(" AND SLGNo > 100");
    const bool isDefault = chkDefault->Visible() && chkDefault->Value() == 1;
    // Read before anything is changed, since both applyDefault and the save below can alter the
    // flag.
    const bool wasDefault = !m_new && m_rsRow && !m_rsRow->EOF_() && vb::CBool(m_rsRow->Fields(QStringLiteral("SLGDFalt")).Value());
    // One default per type: ticked here, every other row of the type loses
    // its own; unticked on the row that held it, the first other row of the
    // list (groups or locations) takes it.
    auto applyDefault = [&](long no) {
        // Must run before the row itself is saved. It clears the flag on each row of the type, and
        // the later save then sets it on this one; in reverse order the new default would be lost.
        if (isDefault) {
            db.Execute(QStringLiteral("UPDATE StockLocGroup SET SLGDFalt = False WHERE SLGDFalt = True AND SLGType = ") +
                           SqlQuote(type),
                       jet::dbFailOnError);
        } else if (wasDefault) {
            jet::RecordsetPtr first = db.OpenRecordset(QStringLiteral("SELECT TOP 1 SLGNo FROM StockLocGroup WHERE SLGType = ") +
                                                           SqlQuote(type) + range + QStringLiteral(" ORDER BY SLGDesc, SLGNo"),
                                                       jet::dbOpenSnapshot);
            const long firstNo = first->EOF_() ? no : vb::NzLng(first->Fields(0L).Value());
            first->Close();
            if (firstNo != no)
                db.Execute(QStringLiteral("UPDATE StockLocGroup SET SLGDFalt = True WHERE SLGType = ") + SqlQuote(type) +
                               QStringLiteral(" AND SLGNo = ") + QString::number(firstNo),
                           jet::dbFailOnError);
        }
    };
    long no = m_no;
    if (m_location) {
        // Finds the address and moves m_rsAddresses to it. An unknown address is stored as 0.
        const bool addressed = m_rsAddresses && !(m_rsAddresses->EOF_() && m_rsAddresses->BOF_()) &&
                               xavora::DAO_ADO->AlignDAORS(m_rsAddresses, cboBelongsTo->Text().trimmed(), QStringLiteral("NABusName"));
        const vb::Variant naid = addressed ? m_rsAddresses->Fields(QStringLiteral("NAID")).Value() : vb::Variant(std::int32_t(0));
        if (m_new) {
            // Locations are numbered from their stock type's count of them.
            jet::RecordsetPtr st = db.OpenRecordset(QStringLiteral("SELECT * FROM StockTypes WHERE STType = ") + SqlQuote(type),
                                                    jet::dbOpenDynaset);
            // The count on the stock type also yields the number: with three locations the new one
            // becomes 4.
            const long count = st->EOF_() ? 0 : vb::NzLng(st->Fields(QStringLiteral("STNoLocs")).Value());
            // Type "ZR" may have 79 locations, which fills the range below 80. The other types
            // stop at 9.
            const long limit = type == QLatin1String("ZR") ? 79 : 9;
            // A missing stock type is handled like a full one. The flag lets cmdCommit_Click show
            // its message once the transaction and the lock are finished.
            if (st->EOF_() || count >= limit) {
                st->Close();
                m_locationsFull = true;
                return;
            }
            applyDefault(count + 1);
            no = count + 1;
            // The count is raised along with the new row, so the next location gets the following
            // number.
            st->Edit();
            st->Fields(QStringLiteral("STNoLocs")).SetValue(vb::Variant(std::int32_t(no)));
            st->Update();
            st->Close();
            // Queried by the new number only to obtain an updatable set for AddNew.
            m_rsRow = db.OpenRecordset(QStringLiteral("SELECT * FROM StockLocGroup WHERE SLGType = ") + SqlQuote(type) +
                                           QStringLiteral(" AND SLGNo = ") + QString::number(no),
                                       jet::dbOpenDynaset);
            m_rsRow->AddNew();
            m_rsRow->Fields(QStringLiteral("SLGType")).SetValue(vb::Variant(type));
            m_rsRow->Fields(QStringLiteral("SLGNo")).SetValue(vb::Variant(std::int32_t(no)));
        } else {
            applyDefault(no);
            // Opened again after applyDefault, whose update may just have changed the default flag
            // of this row.
            m_rsRow = db.OpenRecordset(QStringLiteral("SELECT * FROM StockLocGroup WHERE SLGType = ") + SqlQuote(m_type) +
                                           QStringLiteral(" AND SLGNo = ") + QString::number(no),
                                       jet::dbOpenDynaset);
            if (m_rsRow->EOF_() || locGroupText(m_rsRow, QStringLiteral("SLGType")).trimmed() != type)
                vb::Raise(41030, QStringLiteral("LocGroupDetail Commit"), QStringLiteral("Error finding Current Location Record"));
            m_rsRow->Edit();
        }
        m_rsRow->Fields(QStringLiteral("SLGDesc")).SetValue(vb::Variant(text));
        m_rsRow->Fields(QStringLiteral("SLGDFalt")).SetValue(vb::Variant(isDefault));
        m_rsRow->Fields(QStringLiteral("SLGNAID")).SetValue(naid);
        // Written only when the box names a listed cost centre. In other cases a location keeps
        // its stored account, unlike a group, where the field is always written.
        if (cboCC->Visible() && m_rsCostCentres && !cboCC->Text().trimmed().isEmpty() &&
            xavora::DAO_ADO->AlignADORS(m_rsCostCentres, cboCC->Text().trimmed(), QStringLiteral("FullDescription")))
            m_rsRow->Fields(QStringLiteral("SLGCC")).SetValue(m_rsCostCentres->Fields("Code").Value());
        m_rsRow->Update();
        m_no = no;
        g.g_strLastAmendedItem = text;
        return;
    }

    // Groups. The management account: the cost centre named in "Mgt A/c".
    const QString animalLetters = vb::NzStr(g.g_cnstValidAniLSTypes).remove(QLatin1Char(','));
    // Judged by the type about to be stored. animalClass() can't be used here because it goes by
    // the type the editor was opened with.
    const bool animalType = !type.isEmpty() && !type.startsWith(QLatin1Char('Z')) && type != QLatin1String("NR") &&
                            animalLetters.contains(type.left(1));
    QString cc;
    if (cboCC->Visible() && m_rsCostCentres && !(m_rsCostCentres->EOF_() && m_rsCostCentres->BOF_()) &&
        !cboCC->Text().trimmed().isEmpty()) {
        xavora::DAO_ADO->AlignADORS(m_rsCostCentres, cboCC->Text().trimmed(), QStringLiteral("FullDescription"));
        if (!m_rsCostCentres->EOF_() && !m_rsCostCentres->BOF_()) cc = vb::NzStr(m_rsCostCentres->Fields("Code").Value());
    }
    const bool rb209 = xavora::g_intFMRecordRB209 > 0;
    vb::Variant crop;
    if (seedGroup() && rb209 && m_rsCrops && !cboProfitNom->Text().trimmed().isEmpty() &&
        xavora::DAO_ADO->AlignDAORS(m_rsCrops, cboProfitNom->Text().trimmed(), QStringLiteral("RBCGDesc")))
        crop = m_rsCrops->Fields(QStringLiteral("RBCGID")).Value();
    QString profit;
    // False for seed groups even though the box is visible, because it then holds a crop group and
    // not an account.
    const bool profitShown = !seedGroup() && cboProfitNom->Visible() && m_rsNominals;
    if (profitShown && !cboProfitNom->Text().trimmed().isEmpty() && !(m_rsNominals->EOF_() && m_rsNominals->BOF_()) &&
        xavora::DAO_ADO->AlignDAORS(m_rsNominals, cboProfitNom->Text().trimmed(), QStringLiteral("FullNomCode")))
        profit = vb::NzStr(m_rsNominals->Fields(QStringLiteral("Code")).Value()).trimmed();
    if (m_new) {
        // The number isn't known yet, so 0 is passed. A new record has never been the default,
        // which leaves only the step that clears the flag on other rows, and that one doesn't use
        // the number.
        applyDefault(0);
        // Groups are numbered above 100 from the data set's next number.
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT Max(SLGNo) FROM StockLocGroup WHERE SLGNo > 100"),
                                                jet::dbOpenSnapshot);
        const long highest = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        // Takes the largest of the control record's next number, the highest one in use plus 1,
        // and 101. With a next number of 105 and a highest of 110, the group becomes 111. This
        // avoids a number already taken when the control record lags behind.
        no = std::max({long(vb::NzLng(g.g_rsControl->Fields(QStringLiteral("CFNextSLGNo")).Value())), highest + 1, 101L});
        m_rsRow = db.OpenRecordset(QStringLiteral("SELECT * FROM StockLocGroup WHERE SLGType = ") + SqlQuote(type) +
                                       QStringLiteral(" AND SLGNo = ") + QString::number(no),
                                   jet::dbOpenDynaset);
        m_rsRow->AddNew();
        m_rsRow->Fields(QStringLiteral("SLGType")).SetValue(vb::Variant(type));
        m_rsRow->Fields(QStringLiteral("SLGNo")).SetValue(vb::Variant(std::int32_t(no)));
        m_rsRow->Fields(QStringLiteral("SLGDesc")).SetValue(vb::Variant(text));
        // Holds the crop group of a seed group and 0 for other groups.
        m_rsRow->Fields(QStringLiteral("SLGNAID")).SetValue(crop.IsEmpty() ? vb::Variant(std::int32_t(0)) : crop);
        m_rsRow->Fields(QStringLiteral("SLGDFalt")).SetValue(vb::Variant(isDefault));
        m_rsRow->Fields(QStringLiteral("SLGCC")).SetValue(vb::Variant(cc));
        // A group of an animal type always receives a profit account: the one chosen, or "R1" if
        // the box is hidden or names none.
        if (animalType || profitShown)
            m_rsRow->Fields(QStringLiteral("SLGRevNom"))
                .SetValue(vb::Variant(profitShown && !profit.isEmpty() ? profit : QStringLiteral("R1")));
        m_rsRow->Update();
        g.g_rsControl->Edit();
        // Keeps the control record one ahead of the number just used, so 111 leaves 112.
        g.g_rsControl->Fields(QStringLiteral("CFNextSLGNo")).SetValue(vb::Variant(std::int32_t(no + 1)));
        g.g_rsControl->Update();
    } else {
        applyDefault(no);
        if (!m_rsRow || m_rsRow->EOF_())
            vb::Raise(41030, QStringLiteral("LocGroupDetail Commit"), QStringLiteral("Error finding Current Group Record"));
        // A changed profit account rewrites the group's profit records first.
        if (profitShown && !profit.isEmpty() &&
            profit != locGroupText(m_rsRow, QStringLiteral("SLGRevNom")).trimmed())
            Block_Update_Delete::ChangeLSGroupProfitAc(type, std::int32_t(no), profit, this);
        // Editing starts only after the profit records have been dealt with, so no edit of this
        // row is pending while they are rewritten.
        m_rsRow->Edit();
        m_rsRow->Fields(QStringLiteral("SLGType")).SetValue(vb::Variant(type));
        m_rsRow->Fields(QStringLiteral("SLGDesc")).SetValue(vb::Variant(text));
        // A seed group keeps its stored crop group if RB209 isn't in use or none was chosen. Other
        // groups are set to 0.
        if (!seedGroup()) m_rsRow->Fields(QStringLiteral("SLGNAID")).SetValue(vb::Variant(std::int32_t(0)));
        else if (rb209 && !crop.IsEmpty()) m_rsRow->Fields(QStringLiteral("SLGNAID")).SetValue(crop);
        m_rsRow->Fields(QStringLiteral("SLGDFalt")).SetValue(vb::Variant(isDefault));
        // Empty when the box is not shown: the group has no management account.
        m_rsRow->Fields(QStringLiteral("SLGCC")).SetValue(vb::Variant(cc));
        // An empty choice keeps the stored account and doesn't blank it.
        if (profitShown && !profit.isEmpty()) m_rsRow->Fields(QStringLiteral("SLGRevNom")).SetValue(vb::Variant(profit));
        m_rsRow->Update();
    }
    m_no = no;
    g.g_strLastAmendedItem = text;
}

// Saves and closes. The order is: check the fields, take the lock, write inside a transaction,
// release the lock, then show any message. A failed check, a refused lock or an error leaves the
// editor open with its input.
void frmLocGroupDetail::cmdCommit_Click()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // The commit button is last in the list, so this checks the whole form again, whichever way
    // the command was given.
    if (!ValidatePrecedingControls(cmdCommit)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without the lock nothing is written. The cursor is restored and focus goes to Abandon; the
    // user may try again.
    if (!pf.LockControl(soilTypes() ? QStringLiteral("Add/Amend Ground Type") : QStringLiteral("Amend Location/Group"),
                        QString())) {
        QApplication::restoreOverrideCursor();
        cmdAbandon->SetFocus();
        return;
    }
    // Kept because writeRow changes this text before the transaction is committed; after a failure
    // the old one is put back.
    const QString before = g.g_strLastAmendedItem;
    m_locationsFull = false;
    g.WSDll->BeginTrans();
    try {
        writeRow();
        g.WSDll->CommitTrans();
    } catch (const vb::Error& e) {
        // Rolled back and the lock free before the box; the editor stays open.
        try {
            // Drops an AddNew or Edit that is still open before rolling back. This can fail in
            // turn, for example when nothing is pending, and such an error must not prevent the
            // rollback.
            if (m_rsRow) m_rsRow->CancelUpdate();
        } catch (const vb::Error&) {
        }
        g.WSDll->Rollback();
        g.g_strLastAmendedItem = before;
        pf.UnlockControl();
        QApplication::restoreOverrideCursor();
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmLocGroupDetail.Commit"));
        return;
    }
    // Lock and wait cursor are released before a message can appear, so nobody else is held up
    // while it waits for an answer.
    pf.UnlockControl();
    QApplication::restoreOverrideCursor();
    // In this case the transaction was committed without any change. The editor closes after the
    // message all the same.
    if (m_locationsFull)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Max No Locations has been reached\r\n\r\nCannot add new Location"),
                                      forms::vbInformation, g.g_strProgName, this);
    forms::Unload(*this);
}

// Clears the last amended item, so that after closing an abandoned edit can be told from a saved
// one, which leaves its description there.
void frmLocGroupDetail::cmdAbandon_Click()
{
    xavora::g->g_strLastAmendedItem.clear();
    forms::Unload(*this);
}
