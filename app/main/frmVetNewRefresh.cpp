#include "app/main/frmVetNewRefresh.h"

#include "app/main/frmIntroEntry.h"
#include "app/ui/UlvCommand.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

frmVetNewRefresh::frmVetNewRefresh() : forms::Form(QStringLiteral("frmVetNewRefresh"))
{
    ScaleWidth(6000);
    ScaleHeight(4800);
    fraEdit = Add<forms::Frame>(QStringLiteral("fraEdit"));
    fraEdit->Caption(QStringLiteral("Edit Client Details"));
    fraEdit->Move(120, 120, 5760, 3960);
    const struct {
        const char* box;
        const char* label;
    } rows[] = {{"txtUniqueClientRef", "Reference :"}, {"txtName", "Client :"},     {"txtBusName", "Farm Name :"},
                {"txtHolding", "Holding :"},           {"txtTel1", "Phone 1 :"},     {"txtTel2", "Phone 2 :"},
                {"txtCom1", "Comment 1 :"},            {"txtCom2", "Comment 2 :"},   {"txtUID", "Unique Id :"}};
    int top = 300;
    for (const auto& r : rows) {
        auto* lbl = Add<forms::Label>(QStringLiteral("lbl") + QString::fromLatin1(r.box).mid(3), fraEdit);
        lbl->Caption(QString::fromLatin1(r.label));
        lbl->Move(120, top + 45, 1200, 240);
        auto* txt = Add<forms::TextBox>(QString::fromLatin1(r.box), fraEdit);
        txt->Move(1440, top, 4140, 315);
        top += 390;
    }
    txtUniqueClientRef = Find<forms::TextBox>(QStringLiteral("txtUniqueClientRef"));
    txtUniqueClientRef->Locked(true);
    txtName = Find<forms::TextBox>(QStringLiteral("txtName"));
    txtBusName = Find<forms::TextBox>(QStringLiteral("txtBusName"));
    txtHolding = Find<forms::TextBox>(QStringLiteral("txtHolding"));
    txtTel1 = Find<forms::TextBox>(QStringLiteral("txtTel1"));
    txtTel2 = Find<forms::TextBox>(QStringLiteral("txtTel2"));
    txtCom1 = Find<forms::TextBox>(QStringLiteral("txtCom1"));
    txtCom2 = Find<forms::TextBox>(QStringLiteral("txtCom2"));
    txtUID = Find<forms::TextBox>(QStringLiteral("txtUID"));
    fraProgress = Add<forms::Frame>(QStringLiteral("fraProgress"));
    fraProgress->Move(120, 120, 5760, 900);
    fraProgress->Visible(false);
    lblProgressMajor = Add<forms::Label>(QStringLiteral("lblProgressMajor"), fraProgress);
    lblProgressMajor->Move(120, 240, 5520, 240);
    lblProgressMinor = Add<forms::Label>(QStringLiteral("lblProgressMinor"), fraProgress);
    lblProgressMinor->Move(120, 540, 5520, 240);
    cmdSave = Add<forms::CommandButton>(QStringLiteral("cmdSave"));
    cmdSave->Caption(QStringLiteral("&Save"));
    cmdSave->Move(2280, 4200, 1140, 405);
    cmdCancel = Add<forms::CommandButton>(QStringLiteral("cmdCancel"));
    cmdCancel->Caption(QStringLiteral("&Cancel"));
    cmdCancel->Move(3540, 4200, 1140, 405);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("&Help"));
    cmdHelp->Move(4800, 4200, 1080, 405);
    cmdHelp->Click = [this] { UlvCommand::SendHelpKey(*cmdHelp); };
    cmdSave->Click = [this] {
        m_cancelled = false;
        Hide();
    };
    cmdCancel->Click = [this] {
        m_cancelled = true;
        Hide();
    };
}

bool frmVetNewRefresh::SetUpParams(int& intMode)
{
    if (intMode != 3) {
        Public_Functions::ShowNotYetAvailable(xavora::MainScreenForm());
        return false;
    }
    Caption(QStringLiteral("Edit Client Details"));
    m_cancelled = true;
    xavora::MainScreenClient f;
    if (xavora::MainScreenClientDetails(f)) {
        txtUniqueClientRef->Text(f.ref);
        txtName->Text(f.name);
        txtUID->Text(f.uid);
        txtBusName->Text(f.busName);
        txtHolding->Text(f.holding);
        txtTel1->Text(f.tel1);
        txtTel2->Text(f.tel2);
        txtCom1->Text(f.comment1);
        txtCom2->Text(f.comment2);
    }
    return true;
}

void frmVetNewRefresh::UpdateProgress(const QString& strMajor, const QString& strMinor)
{
    lblProgressMajor->Caption(strMajor);
    lblProgressMinor->Caption(strMinor);
    fraProgress->Visible(true);
    Refresh();
    QCoreApplication::processEvents();
}
