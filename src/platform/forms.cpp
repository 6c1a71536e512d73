#include "forms.h"

#include "convert.h"

TControl::TControl(TControl* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

TControl::~TControl()
{
    // Peers go before the children they may refer to.
    peer_.reset();
    children_.clear();
}

void TControl::Changed()
{
    if (peer_) peer_->Sync();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
}

void TControl::SetLeft(int v) { left_ = v; Changed(); }
void TControl::SetTop(int v) { top_ = v; Changed(); }
void TControl::SetWidth(int v) { width_ = v; Changed(); }
void TControl::SetHeight(int v) { height_ = v; Changed(); }
void TControl::SetVisible(bool v) { visible_ = v; Changed(); }
void TControl::SetEnabled(bool v) { enabled_ = v; Changed(); }
void TControl::SetAlign(TAlign v) { align_ = v; Changed(); }
void TControl::SetTabOrder(int v) { tabOrder_ = v; Changed(); }
void TControl::SetFont(const TFont& v) { font_ = v; Changed(); }

void TControl::SetPeer(std::unique_ptr<TPeer> peer)
{
    peer_ = std::move(peer);
    Changed();
}

TBitmap& TImage::Bitmap()
{
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return *bitmap_;
}

void TImage::Repaint()
{
    if (TPeer* p = Peer()) p->Repaint();
}

TStaticText::TStaticText(TControl* parent, std::string name, std::string caption)
    : TControl(parent, std::move(name)), caption_(std::move(caption)) {}

TButton::TButton(TControl* parent, std::string name, std::string caption)
    : TControl(parent, std::move(name)), caption_(std::move(caption)) {}

void TButton::Click()
{
    if (OnClick) OnClick(this);
}

TEdit::TEdit(TControl* parent, std::string name, std::string text)
    : TControl(parent, std::move(name)), text_(std::move(text)) {}

void TEdit::SetText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    Changed();
    if (OnChange) OnChange(this);
}

TSpinEdit::TSpinEdit(TControl* parent, std::string name, int increment, int minValue, int maxValue, int value)
    : TEdit(parent, std::move(name), std::to_string(value)),
      increment_(increment), minValue_(minValue), maxValue_(maxValue) {}

int TSpinEdit::Value() const
{
    return TextToInt(Text(), minValue_);
}

void TSpinEdit::SetValue(int value)
{
    SetText(std::to_string(value));
}

TForm::TForm(std::string name, std::string caption)
    : TControl(nullptr, std::move(name)), caption_(std::move(caption)) {}

void TForm::SetCaption(const std::string& caption) { caption_ = caption; Changed(); }
void TForm::SetClientWidth(int v) { clientWidth_ = v; Changed(); }
void TForm::SetClientHeight(int v) { clientHeight_ = v; Changed(); }

void TForm::ClientResized(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
}
