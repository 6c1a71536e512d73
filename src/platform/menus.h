// A popup menu as a plain object: its items, their states and what each does.
//
// The program fills the menu and asks for it at a place of a control (Popup); the control's peer
// shows it with the toolkit's own menu and reports back the item the user chose (Choose) or that
// the menu went away without a choice (Dismiss). Both report entry points dispatch themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TControl;

// One line of a popup menu.
struct TMenuItem {
    std::string Caption;
    // A check item shows a check mark while Checked holds.
    bool CheckItem = false;
    bool Checked = false;
    bool Enabled = true;
    // Runs when the user chooses the item.
    std::function<void()> OnClick;
};

class TPopupMenu {
public:
    // Appends an item; returns its index.
    int Add(TMenuItem item);
    // Returns the items in their order on screen.
    const std::vector<TMenuItem>& Items() const { return items_; }
    // Returns item index for the program to change (its state shows at the next Popup).
    TMenuItem& Item(int index) { return items_.at(static_cast<size_t>(index)); }
    // Returns the index of the item with this caption, or -1.
    int IndexOf(const std::string& caption) const;

    // Runs before the menu shows: the program brings the items' states up to date.
    std::function<void()> OnPopup;
    // Runs OnPopup, then asks the peer of control to show the menu with its top-left corner at
    // (X, Y) of the control's own pixel frame. Nothing shows for a control without a peer.
    void Popup(TControl& control, double X, double Y);
    // Returns whether a peer shows the menu now (from Popup until Choose or Dismiss).
    bool Showing() const { return showing_; }
    // Returns the control the menu was last shown at, or null.
    TControl* ShownAt() const { return shownAt_; }

    // Entry point: the user chose item index of the menu shown. The menu closes; an enabled item's
    // OnClick runs inside the form's Dispatch, unless the error box is open.
    void Choose(int index);
    // Entry point: the menu closed without a choice.
    void Dismiss();

private:
    std::vector<TMenuItem> items_;
    bool showing_ = false;
    TControl* shownAt_ = nullptr;
};
