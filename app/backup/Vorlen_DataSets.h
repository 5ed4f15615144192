#pragma once
// Deleting a data set of the installation, and recovering one from its
// internal backup (its recovery copy), chosen by the user from the program
// folder's data sets.
#include <QString>
#include <QStringList>

#include <functional>

namespace forms { class Form; }

namespace Vorlen {

// Lets the user choose a data set (not the open one) in the data-set choice
// dialog ("Delete Orvex Dataset") and, after confirmation, deletes it with its
// recovery copies (the internal backups) and its temporary copies (journal
// files and a copy left under its working name); its entry in the data-set
// list is marked deleted.  A data set another program holds is refused with
// "Cannot get Exclusive Lock on Data".  True when one was deleted.
bool DeleteDataset(forms::Form* owner);

// Lets the user choose a data set that has a recovery copy, also one whose
// file is gone (not the open one), in the dialog "Attempt Dataset Recovery"
// and, after confirmation, restores its newest recovery copy over it through
// the extract area.  True when one was restored; a recovery that fails
// leaves the data set as it was.
bool RecoverDataset(forms::Form* owner);

// The data sets with a recovery copy in the program folder, by name.
QStringList DataSetsWithRecoveryCopy();

// How the choice is asked: the caption, a prompt, the names and the farm's
// name of each; the name chosen, empty when none.  The data-set choice
// dialog registers itself; an empty chooser offers nothing.
using DataSetChooser = std::function<QString(const QString& strCaption, const QString& strPrompt,
                                             const QStringList& names, const QStringList& farmNames,
                                             forms::Form* owner)>;
void SetDataSetChooser(DataSetChooser chooser);

} // namespace Vorlen
