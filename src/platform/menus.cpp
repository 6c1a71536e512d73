// The popup menu's tree, its rules for a choice, and its report entry points.
#include "menus.h"

#include "forms.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Returns the item at path among top and its submenus (const or not, as top), or null.
template <class Items>
auto ItemOf(Items& top, const TMenuPath& path) -> decltype(&top[0])
{
    // The walk starts at the menu's own list. An empty path never enters the loop and so gives
    // null, which CheckRadio and Choosable rely on before they use the path.
    Items* items = &top;
    decltype(&top[0]) item = nullptr;
    for (int index : path) {
        // Each index is checked against its own level. An item without a submenu has an empty
        // list, so a path that goes on below it ends here as null.
        if (!items || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
        item = &(*items)[static_cast<size_t>(index)];
        items = &item->Items;
    }
    return item;
}

// Appends to paths the path of each item of items, below prefix, each followed by its submenu's.
void CollectPaths(const std::vector<TMenuItem>& items, TMenuPath& prefix, std::vector<TMenuPath>& paths)
{
    for (size_t i = 0; i < items.size(); ++i) {
        // One prefix serves the whole recursion, so each push needs its pop. Two items, the second
        // with a submenu of one, give {0}, {1}, {1, 0}.
        prefix.push_back(static_cast<int>(i));
        paths.push_back(prefix);
        CollectPaths(items[i].Items, prefix, paths);
        prefix.pop_back();
    }
}

} // namespace

TMenuItem MenuCommand(std::string caption, std::function<void()> onClick, std::string keyText)
{
    TMenuItem item;
    item.Caption = std::move(caption);
    item.OnClick = std::move(onClick);
    item.KeyText = std::move(keyText);
    return item;
}

TMenuItem MenuCheckItem(std::string caption, std::function<void()> onClick, std::string keyText)
{
    TMenuItem item = MenuCommand(std::move(caption), std::move(onClick), std::move(keyText));
    item.CheckItem = true;
    return item;
}

TMenuItem MenuRadioItem(std::string caption, int group, std::function<void()> onClick, std::string keyText)
{
    TMenuItem item = MenuCommand(std::move(caption), std::move(onClick), std::move(keyText));
    item.RadioGroup = group;
    return item;
}

TMenuItem MenuSeparator()
{
    TMenuItem item;
    item.Separator = true;
    return item;
}

TMenuItem Submenu(std::string caption, std::vector<TMenuItem> items)
{
    TMenuItem item;
    item.Caption = std::move(caption);
    item.Items = std::move(items);
    return item;
}

int TPopupMenu::Add(TMenuItem item)
{
    items_.push_back(std::move(item));
    return static_cast<int>(items_.size()) - 1;
}

int TPopupMenu::IndexOf(const std::string& caption) const
{
    const auto at = std::find_if(items_.begin(), items_.end(), [&](const TMenuItem& i) { return i.Caption == caption; });
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

const TMenuItem* TPopupMenu::At(const TMenuPath& path) const
{
    return ItemOf(items_, path);
}

TMenuItem& TPopupMenu::ItemAt(const TMenuPath& path)
{
    TMenuItem* item = ItemOf(items_, path);
    if (!item) throw std::out_of_range("no menu item at this path");
    return *item;
}

TMenuPath TPopupMenu::PathOf(const std::string& caption) const
{
    for (const TMenuPath& path : Paths())
        if (At(path)->Caption == caption) return path;
    return {};
}

std::vector<TMenuPath> TPopupMenu::Paths() const
{
    std::vector<TMenuPath> paths;
    TMenuPath prefix;
    CollectPaths(items_, prefix, paths);
    return paths;
}

bool TPopupMenu::Choosable(const TMenuPath& path) const
{
    const TMenuItem* item = At(path);
    if (!item || item->Separator || item->IsSubmenu()) return false;
    // Tests each ancestor as well as the item: for {2, 0, 1} it looks at {2}, {2, 0} and {2, 0,
    // 1}. At cannot return null here, since the full path has already led to an item.
    for (size_t depth = 1; depth <= path.size(); ++depth)
        if (!At(TMenuPath(path.begin(), path.begin() + static_cast<long>(depth)))->Enabled) return false;
    return true;
}

void TPopupMenu::CheckRadio(const TMenuPath& path)
{
    const TMenuItem* item = At(path);
    if (!item || !item->IsRadio()) return;
    const int group = item->RadioGroup;
    // The radio item's siblings are the list that holds it: the menu itself for a path of one
    // index, otherwise the Items of the path without its last index.
    std::vector<TMenuItem>& siblings = path.size() == 1 ? items_ : ItemAt(TMenuPath(path.begin(), path.end() - 1)).Items;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].RadioGroup == group) siblings[i].Checked = static_cast<int>(i) == path.back();
}

void TPopupMenu::Popup(TControl& control, double X, double Y)
{
    // Runs even when the control has no peer, and before the menu is handed over, so the peer sees
    // the updated items.
    if (OnPopup) OnPopup();
    shownAt_ = &control;
    if (!control.Peer()) return;
    // Set before the call: a peer may report the choice before ShowPopupMenu returns, and setting
    // it afterwards would leave the menu marked as showing.
    showing_ = true;
    control.Peer()->ShowPopupMenu(*this, X, Y);
}

void TPopupMenu::Choose(int index)
{
    ChooseAt({index});
}

void TPopupMenu::ChooseAt(const TMenuPath& path)
{
    showing_ = false;
    if (!shownAt_ || !Choosable(path)) return;
    TForm* form = shownAt_->OwnerForm();
    // Asked before any check mark changes, so a refused choice cannot leave an item toggled
    // without its handler having run.
    if (!form->TakesInput()) return;
    TMenuItem& item = ItemAt(path);
    if (item.IsRadio()) CheckRadio(path);
    else if (item.CheckItem) item.Checked = !item.Checked;
    if (!item.OnClick) return;
    // Adding an item can move the vector's elements, which would destroy the function while it
    // runs and leave item dangling.
    const std::function<void()> click = item.OnClick; // the handler may change the items
    form->Dispatch(click);
}

void TPopupMenu::Dismiss()
{
    // shownAt_ is kept, so ShownAt still names the last control.
    showing_ = false;
}
