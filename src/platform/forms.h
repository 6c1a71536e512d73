// Forms and controls as plain objects.
//
// Each control holds its properties and events here, free of any window
// system. On screen, a peer (see peer.h, provided by the Qt layer) shows the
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

// A font by name, pixel height and character set; style is always plain.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 10; // character height in pixels
    enum class TCharset { Default, Symbol, EastEurope } Charset = TCharset::Default;
};

// The on-screen side of a control. Sync() is called after every property change.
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

class TPanel : public TControl {
public:
    using TControl::TControl;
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
    void SetText(const std::string& text);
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

private:
    int increment_, minValue_, maxValue_;
};

class TForm : public TControl {
public:
    TForm(std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    // Records the client size as the window system reports it (after the user resized the window).
    void ClientResized(int width, int height);

    TNotifyEvent OnCreate;

private:
    std::string caption_;
    int clientWidth_ = 0, clientHeight_ = 0;
};
