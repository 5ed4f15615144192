/*
 * Turns a control's type name into a new control through a fixed table that maps lower-case names
 * to functions. The name is lower-cased and looked up, and the entry found builds the object,
 * which goes to the caller as its sole owner. Nothing here sets the control's name, index, form or
 * container.
 */
#include "platform/forms/ControlFactory.h"

#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <functional>
#include <map>

namespace forms {

namespace {
// Gives every entry the same signature by converting the new T to a Control pointer; Control's
// virtual destructor lets the caller delete it through that base.
template <class T> std::unique_ptr<Control> make() { return std::make_unique<T>(); }

const std::map<QString, std::function<std::unique_ptr<Control>()>>& registry()
{
    // Built on the first call and then kept, so it does not depend on the order in which static
    // objects start up. Keys must be lower case or the lookup can't reach them, and of two equal
    // keys only the first is kept. A key may differ from its class name: "MSFlexGrid" makes a
    // FlexGrid, while "FlexGrid" finds nothing.
    static const std::map<QString, std::function<std::unique_ptr<Control>()>> r = {
        {QStringLiteral("animation"), make<Animation>},
        {QStringLiteral("checkbox"), make<CheckBox>},
        {QStringLiteral("combobox"), make<ComboBox>},
        {QStringLiteral("commandbutton"), make<CommandButton>},
        {QStringLiteral("frame"), make<Frame>},
        {QStringLiteral("image"), make<Image>},
        {QStringLiteral("label"), make<Label>},
        {QStringLiteral("line"), make<Line>},
        {QStringLiteral("listbox"), make<ListBox>},
        {QStringLiteral("menu"), make<Menu>},
        {QStringLiteral("optionbutton"), make<OptionButton>},
        {QStringLiteral("picturebox"), make<PictureBox>},
        {QStringLiteral("shape"), make<Shape>},
        {QStringLiteral("textbox"), make<TextBox>},
        {QStringLiteral("timer"), make<Timer>},
        {QStringLiteral("commondialog"), make<CommonDialog>},
        {QStringLiteral("dtpicker"), make<DTPicker>},
        {QStringLiteral("maskedbox"), make<MaskEdBox>},
        {QStringLiteral("progressbar"), make<ProgressBar>},
        {QStringLiteral("hscrollbar"), make<HScrollBar>},
        {QStringLiteral("vscrollbar"), make<VScrollBar>},
        {QStringLiteral("updown"), make<UpDown>},
        {QStringLiteral("tabstrip"), make<TabStrip>},
        {QStringLiteral("msflexgrid"), make<FlexGrid>},
        {QStringLiteral("mshflexgrid"), make<HFlexGrid>},
        {QStringLiteral("richtextbox"), make<RichTextBox>},
        {QStringLiteral("treeview"), make<TreeView>},
        {QStringLiteral("listview"), make<ListView>},
        {QStringLiteral("statusbar"), make<StatusBar>},
        {QStringLiteral("toolbar"), make<Toolbar>},
    };
    return r;
}
} // namespace

std::unique_ptr<Control> CreateControl(const QString& typeName)
{
    const auto& r = registry();
    // QString's toLower ignores the system locale, so "Image" becomes "image" under Turkish
    // settings too. Spaces are not trimmed: " Label" is unknown.
    auto it = r.find(typeName.toLower());
    return it == r.end() ? nullptr : it->second();
}

} // namespace forms
