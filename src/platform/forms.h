// Forms and controls as plain objects.
//
// Each control holds its properties and events here, free of any window
// system. On screen, a peer (a widget of qt/widgets.h) shows the
// control and feeds user input back; without peers the same forms run
// headless, which is how the renderer and the tests drive them.
#pragma once

#include "bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TForm;

using TNotifyEvent = std::function<void(TControl* Sender)>;

enum class TAlign { alNone, alClient };

// A form's background: the platform's button face, or white.
enum class TColor { clBtnFace, clWhite };

// A font by name, pixel height and character set; style is always plain.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 10; // character height in pixels
    enum class TCharset { Default, Symbol, EastEurope } Charset = TCharset::Default;
};

// The on-screen side of a control. Sync() is called after every property change.
// The control owns its peer; children and their peers go before the parent's.
class TPeer {
public:
    virtual ~TPeer() = default;
    virtual void Sync() = 0;
    // Shows the control's current content at once.
    virtual void Repaint() {}
};

class TControl {
public:
    TControl(TControl* parent, std::string name);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return children_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    TAlign Align() const { return align_; }
    int TabOrder() const { return tabOrder_; }
    const TFont& Font() const { return font_; }

    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetVisible(bool v);
    void SetEnabled(bool v);
    void SetAlign(TAlign v);
    void SetTabOrder(int v);
    void SetFont(const TFont& v);

    // Returns whether a click or the Tab key can give this control the keyboard focus.
    virtual bool CanFocus() const { return false; }
    // Runs when the keyboard focus has moved from this control to another one of its form.
    virtual void DoExit() {}
    // Returns the form this control belongs to (the form itself for a form).
    TForm* OwnerForm();

    TPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TPeer> peer);

    // Creates a child control owned by this one.
    template <class T, class... Args>
    T* Add(Args&&... args)
    {
        auto child = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = child.get();
        children_.push_back(std::move(child));
        return raw;
    }

protected:
    void Changed();
    // Takes bounds the window system already shows: the peer is not told.
    void RecordBounds(int left, int top, int width, int height);

private:
    TControl* parent_;
    std::string name_;
    std::vector<std::unique_ptr<TControl>> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = TAlign::alNone;
    int tabOrder_ = -1;
    TFont font_;
    std::unique_ptr<TPeer> peer_;
};

// A raised bevel one pixel wide around its children.
class TPanel : public TControl {
public:
    using TControl::TControl;
    static constexpr int kBevelWidth = 1;
};

// Shows its bitmap unscaled at its top-left corner.
class TImage : public TControl {
public:
    using TControl::TControl;
    // Returns the bitmap, making an empty one when the image holds none yet.
    TBitmap& Bitmap();
    bool HasPicture() const { return bitmap_ != nullptr; }
    // Shows the bitmap's current content at once.
    void Repaint();

private:
    std::unique_ptr<TBitmap> bitmap_;
};

class TStaticText : public TControl {
public:
    TStaticText(TControl* parent, std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

class TButton : public TControl {
public:
    TButton(TControl* parent, std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }
    bool CanFocus() const override { return Visible() && Enabled(); }
    TNotifyEvent OnClick;
    // Runs OnClick as a click of the user does.
    void Click();

private:
    std::string caption_;
};

class TEdit : public TControl {
public:
    TEdit(TControl* parent, std::string name, std::string text);
    const std::string& Text() const { return text_; }
    // Sets the text; OnChange runs when it differs from the old one.
    void SetText(const std::string& text);
    // Sets the text as a program filling in its form would, without running OnChange.
    void SetTextQuietly(const std::string& text);
    bool CanFocus() const override { return Visible() && Enabled(); }
    void DoExit() override;
    // Runs when the keyboard focus moves from this edit to another control of its form.
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;

private:
    std::string text_;
};

// An edit of a whole number with arrow buttons that step it.
class TSpinEdit : public TEdit {
public:
    TSpinEdit(TControl* parent, std::string name, int increment, int minValue, int maxValue, int value);
    int Increment() const { return increment_; }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    // Returns the whole number in the text, or MinValue when the text holds none; not limited to the range.
    int Value() const;
    void SetValue(int value);
    // Steps the value by Increment up (direction 1) or down (-1), limited to MinValue..MaxValue.
    void Step(int direction);
    // Brings a number outside MinValue..MaxValue to the nearer limit, then runs OnExit.
    void DoExit() override;
    // Returns whether character c may be typed: digits, signs, the decimal separator, control characters but Enter.
    static bool Typable(char32_t c, char32_t decimalSeparator);

private:
    int increment_, minValue_, maxValue_;
};

class TForm : public TControl {
public:
    TForm(std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The client area is the window's inside; the window system draws any frame around it.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int v) { SetWidth(v); }
    void SetClientHeight(int v) { SetHeight(v); }
    // Records the client size as the window system reports it (after the user resized the window).
    void ClientResized(int width, int height);
    // Records the frame's place as the window system reports it (after the user moved the window).
    void Moved(int left, int top);

    // Returns the control of this form that has or last had the keyboard focus, if any.
    TControl* ActiveControl() const { return activeControl_; }
    // Records that control got the keyboard focus; the control that had it before gets DoExit.
    void FocusControl(TControl* control);
    // Closes the form as its title-bar button does: the main form ends the application, any other only hides.
    void Close();

    TNotifyEvent OnCreate;

private:
    std::string caption_;
    TColor color_ = TColor::clBtnFace;
    TControl* activeControl_ = nullptr;
};
