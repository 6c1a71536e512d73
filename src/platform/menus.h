// A popup menu as a plain object: a tree of items, their states and what each does.
//
// The program fills the menu and asks for it at a place of a control (Popup); the control's peer
// shows it with the toolkit's own menu and reports back the item the user chose (Choose, or
// ChooseAt for an item inside a submenu) or that the menu went away without a choice (Dismiss).
// Both report entry points dispatch themselves. The menu decides what a choice does to the items:
// a check item toggles, a radio item becomes the one checked item of its group; separators,
// submenus and disabled items (or items of a disabled submenu) are never chosen.
//
// An item is a command, a check item (CheckItem), a radio item (RadioGroup), a separator
// (Separator) or a submenu (Items not empty). Each peer shows KeyText beside the caption in its
// toolkit's way (Qt's shortcut column, Win32's text after a tab, a right-aligned text on the
// page); it is only shown: the key itself is the program's to handle (the form's OnKeyDown).
#pragma once

#include <functional>
#include <string>
#include <vector>

class TControl;

// One line of a popup menu.
struct TMenuItem {
    std::string Caption;
    // A check item shows a check mark while Checked holds; choosing it toggles Checked.
    bool CheckItem = false;
    bool Checked = false;
    bool Enabled = true;
    // Runs when the user chooses the item (after its Checked has changed).
    std::function<void()> OnClick;
    // Nonzero: a radio item of the group of that number among its siblings. It shows a bullet
    // while Checked holds; choosing it checks it and unchecks the other items of its group.
    int RadioGroup = 0;
    // The key that does the same as the item, shown beside its caption (e.g. "Ctrl+Z").
    std::string KeyText = {};
    // A line between items: no caption, never chosen.
    bool Separator = false;
    // A submenu's items; an item that has some opens them and is not chosen itself.
    std::vector<TMenuItem> Items = {};

    // Returns whether the item opens a submenu.
    bool IsSubmenu() const { return !Items.empty(); }
    // Returns whether the item is a radio item.
    bool IsRadio() const { return RadioGroup != 0; }
};

// Returns a command item: caption, what it runs, the key shown beside it.
TMenuItem MenuCommand(std::string caption, std::function<void()> onClick, std::string keyText = {});
// Returns a check item, unchecked: caption, what it runs once toggled, the key shown beside it.
TMenuItem MenuCheckItem(std::string caption, std::function<void()> onClick, std::string keyText = {});
// Returns a radio item of group (nonzero), unchecked: caption, what it runs once checked, the key shown beside it.
TMenuItem MenuRadioItem(std::string caption, int group, std::function<void()> onClick, std::string keyText = {});
// Returns a separator line.
TMenuItem MenuSeparator();
// Returns a submenu item with this caption that opens items.
TMenuItem Submenu(std::string caption, std::vector<TMenuItem> items);

// The indices that lead to an item: in the menu, then in each submenu down to the item.
using TMenuPath = std::vector<int>;

class TPopupMenu {
public:
    // Appends an item (a submenu with its items) to the menu itself; returns its index.
    int Add(TMenuItem item);
    // Returns the items of the menu itself in their order on screen.
    const std::vector<TMenuItem>& Items() const { return items_; }
    // Returns item index of the menu itself for the program to change (shown at the next Popup).
    TMenuItem& Item(int index) { return items_.at(static_cast<size_t>(index)); }
    // Returns the index of the item of the menu itself with this caption, or -1.
    int IndexOf(const std::string& caption) const;

    // Returns the item at path, or null when path leads to none.
    const TMenuItem* At(const TMenuPath& path) const;
    // Returns the item at path for the program to change; throws std::out_of_range when there is none.
    TMenuItem& ItemAt(const TMenuPath& path);
    // Returns the path of the first item with this caption, the menu's and each submenu's items
    // searched in their order on screen, each submenu's before the next item; empty for none.
    TMenuPath PathOf(const std::string& caption) const;
    // Returns every item's path in the order of a walk down the tree: each item, then the items
    // of its submenu (a flat menu's paths are {0}, {1}, ...). Peers number the items by it.
    std::vector<TMenuPath> Paths() const;
    // Returns whether choosing the item at path is taken: an item that is no separator and no
    // submenu, enabled, in submenus that are all enabled.
    bool Choosable(const TMenuPath& path) const;
    // Checks the radio item at path and unchecks the other items of its group (the program's
    // way to show which one holds, e.g. from OnPopup); does nothing for an item that is no radio item.
    void CheckRadio(const TMenuPath& path);

    // Runs before the menu shows: the program brings the items' states up to date.
    std::function<void()> OnPopup;
    // Runs OnPopup, then asks the peer of control to show the menu with its top-left corner at
    // (X, Y) of the control's own pixel frame. Nothing shows for a control without a peer.
    void Popup(TControl& control, double X, double Y);
    // Returns whether a peer shows the menu now (from Popup until Choose or Dismiss).
    bool Showing() const { return showing_; }
    // Returns the control the menu was last shown at, or null.
    TControl* ShownAt() const { return shownAt_; }

    // Entry point: the user chose item index of the menu itself. Same as ChooseAt({index}).
    void Choose(int index);
    // Entry point: the user chose the item at path of the menu shown. The menu closes; a
    // choosable item (Choosable) changes its check (a check item toggles, a radio item becomes
    // its group's checked one) and its OnClick runs inside the form's Dispatch, unless the error
    // box is open, when nothing changes.
    void ChooseAt(const TMenuPath& path);
    // Entry point: the menu closed without a choice.
    void Dismiss();

private:
    std::vector<TMenuItem> items_;
    bool showing_ = false;
    TControl* shownAt_ = nullptr;
};
