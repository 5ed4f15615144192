#pragma once
// The password and access form.  "PWD": the administrator's password is
// created, changed or deleted, and an operator's password and access areas
// are set.  "DSP": the data set's active modules are chosen.
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "platform/forms/Form.h"

#include <QSet>
#include <QString>

namespace forms {
class CommandButton;
class Frame;
class Label;
class ListItem;
class ListView;
class RichTextBox;
class TextBox;
}

class frmPasswordControl : public forms::Form {
public:
    frmPasswordControl();
    ~frmPasswordControl() override;

    forms::Frame* fraOptions = nullptr;
    forms::ListView* lvOptions = nullptr;
    forms::RichTextBox* rtbInstruct = nullptr;
    forms::Frame* fraDetail = nullptr;
    forms::Label* lblWhosePWD = nullptr;
    forms::TextBox* txtPwd = nullptr;
    forms::Label* lblConfirm = nullptr;
    forms::TextBox* txtPwdConf = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // Prepares the form.  "PWD": lngPWDIDNoIn the user to edit (0 creates
    // the administrator).  "DSP": 0, with the module just made available
    // (1 contractors' diary, 2 ledger, 3 order processing, 4 retail sales, 0
    // none) and a proposed string to show (empty: the stored one).
    // blnControlLockedIn: the caller holds the Control lock with g_rsControl
    // in edit.  Callers ignore the result (always True).
    bool frmPasswordControlSetUpParams(long& lngPWDIDNoIn, bool blnControlLockedIn, const QString& strModeIn,
                                       bool blnFromConfigIn, long lngCDis1LMis2OPis3RSis4In = 0,
                                       const QString& strDataParamsIn = QString());

    // Sizes the form by a layout code ("S", "L" or "SO") and extra height;
    // another code raises 43255.
    void SetLayout(const QString& strCode, double dblExtra = 0);

    // The list's items by key: ticked, greyed, tag.
    bool IsTicked(const QString& strKey) const;
    bool IsGreyed(const QString& strKey) const;
    bool IsListed(const QString& strKey) const;
    QString ItemTag(const QString& strKey) const;
    // Ticks or unticks an item as a click on its box does (the tick rules follow).
    void SetTick(const QString& strKey, bool blnTicked);

    void cmdCommit_Click();
    void cmdAbandon_Click();

private:
    void setUpPassword();
    void setUpModules(long lngNewModule, const QString& strDataParams);
    void addItem(const QString& key, const QString& caption);
    void grey(const QString& key, bool greyed);
    void setTickQuiet(const QString& key, bool ticked);
    void tickChanged(forms::ListItem* item);
    void rulesPassword(const QString& key, bool ticked);
    void rulesModules(const QString& key, bool ticked);
    void listKey(int& KeyCode, int Shift);
    bool validatePasswords();
    void commitPassword();
    void deletePassword();
    void commitModules();
    void finishPasswordCommit(bool blnSaved);
    int dataLevel(int option) const;
    bool lockControl(const QString& reason);
    void unlockControl();
    int message(const QString& text, int buttons);

    QString m_mode;
    long m_user = 0;
    QString m_stored;                 // the stored form read at set-up, empty when none
    QString m_userName;
    bool m_callerHoldsLock = false;
    bool m_fromConfig = false;
    int m_cd = 0, m_rs = 0, m_lm = 0, m_sop = 0;   // data levels of options 32, 52, 41, 25
    bool m_keyboardMove = false;
    bool m_accountsAtOpening = false;
    QString m_paramsAtOpening;
    bool m_applying = false;
    QSet<QString> m_greyed;
    UlvTextBox m_wPwd, m_wPwdConf;
    UlvCommand m_wCommit, m_wAbandon, m_wHelp;
};
