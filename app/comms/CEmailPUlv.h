#pragma once
// The communications settings as a session uses them, kept in the
// installation's communications settings file "EmailP.ulv" in the program
// folder (its owner alone may read it: it holds the mail passwords, stored
// obscured).  An empty incoming or outgoing mail server, server login or
// server password makes the session use the installation's built-in value,
// which is itself a setting of the installation (empty: not configured).
#include <QString>

#include <map>

class CEmailPUlv {
public:
    // The settings by number.
    enum Setting {
        NODIAL = 1,
        DIALPREFIX = 2,
        TELNO = 3,
        LOGIN = 4,
        OBSPWD = 5,
        POP3HOST = 6,
        SMTPHOST = 7,
        POP3LOGIN = 8,
        OBSPOP3PWD = 9,
        SMTPLOGIN = 10,
        OBSSMTPPWD = 11,
        HANGUPDELAY = 12,
    };

    // Reads the settings file of the program folder (none: every setting empty).
    CEmailPUlv();

    // The setting's text, empty when unset; NODIAL in capitals.
    QString GetEmailPValue(int intSetting) const;
    void SetEmailPValue(int intSetting, const QString& strValue);
    // Writes the settings file, for its owner only.
    void WriteEmailP();

    // What a session uses: the setting, or for an empty incoming or outgoing
    // server, server login or server password the installation's built-in one.
    QString SessionValue(int intSetting) const;
    // True when NODIAL is "TRUE": broadband, no dialling.
    bool IsBroadband() const;
    // A dial prefix beginning "ASK" (any case) is asked for at each dial-up
    // session ("Dial-Up", "Dial Prefix"), offering the text from its fifth
    // character.  False when the prefix is not asked for.
    bool DialPrefixAsked(QString* strDefault = nullptr) const;

    // The settings file's path (native).
    static QString SettingsFile();
    // The name of a setting ("NODIAL"), empty for an unknown number.
    static QString SettingName(int intSetting);

private:
    std::map<int, QString> m_values;
};
