#pragma once
// The choice of one data set of the installation, for deleting or recovering
// it: the data sets listed by name (with their farm's name), "&OK" and
// "&Cancel".  A double-click on a data set chooses it.
#include "platform/forms/Form.h"

#include <QStringList>

namespace forms {
class CommandButton;
class Label;
class ListBox;
} // namespace forms

class frmDataSetChoice : public forms::Form {
public:
    frmDataSetChoice();

    // Prepares the dialog: its caption, the prompt above the list and the
    // data sets offered (names without ".VDF"; shown beside them, when
    // given, the farm's name of each).
    void SetUpParams(const QString& strCaption, const QString& strPrompt, const QStringList& names,
                     const QStringList& farmNames = {});
    // The data set chosen, empty when the dialog was left without one.
    QString Chosen() const { return m_chosen; }

    forms::Label* lblPrompt = nullptr;
    forms::ListBox* lstDataSets = nullptr;
    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;

private:
    void choose();
    QStringList m_names;
    QString m_chosen;
};
