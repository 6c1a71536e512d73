#include "qtbackend.h"

#include "widgets.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Returns the widget peer that shows control, as a child of parent (null for a form).
std::unique_ptr<TWidgetPeer> MakePeer(TControl& control, QWidget* parent)
{
    if (auto* form = dynamic_cast<TForm*>(&control)) return std::make_unique<TFormWidget>(*form);
    if (auto* spin = dynamic_cast<TSpinEdit*>(&control)) return std::make_unique<TSpinEditWidget>(*spin, parent);
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<TEditWidget>(*edit, parent);
    if (auto* button = dynamic_cast<TButton*>(&control)) return std::make_unique<TButtonWidget>(*button, parent);
    if (auto* text = dynamic_cast<TStaticText*>(&control)) return std::make_unique<TStaticTextWidget>(*text, parent);
    if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<TImageWidget>(*image, parent);
    if (auto* panel = dynamic_cast<TPanel*>(&control)) return std::make_unique<TPanelWidget>(*panel, parent);
    throw std::logic_error("no widget for control " + control.Name());
}

QWidget* WidgetOf(const TControl& control) { return dynamic_cast<QWidget*>(control.Peer()); }

// Gives control and everything below it their widgets.
void Attach(TControl& control, QWidget* parent)
{
    std::unique_ptr<TWidgetPeer> peer = MakePeer(control, parent);
    QWidget* widget = dynamic_cast<QWidget*>(peer.get());
    control.SetPeer(std::move(peer));
    for (const auto& child : control.Controls()) Attach(*child, widget);
}

// Chains the children of each container for the Tab key in their tab order.
void ChainTabOrder(const TControl& container)
{
    std::vector<const TControl*> order;
    for (const auto& child : container.Controls()) {
        if (child->TabOrder() >= 0) order.push_back(child.get());
        ChainTabOrder(*child);
    }
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
}

// Tells the form of the control that got the keyboard focus; other windows' widgets have no peer.
void FocusChanged(QWidget* now)
{
    // Hiding or deleting a focused widget moves the focus on: no concern of the forms at their end.
    if (!Application || Application->DestroyingForms()) return;
    TWidgetPeer* peer = TWidgetPeer::Of(now);
    if (!peer || !peer->Control().CanFocus()) return;
    TControl& control = peer->Control();
    Application->Dispatch([&] { control.OwnerForm()->FocusControl(&control); });
}

} // namespace

TQtBackend::TQtBackend()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { FocusChanged(now); });
}

void TQtBackend::FormCreated(TForm& form)
{
    Attach(form, nullptr);
    ChainTabOrder(form);
}

void TQtBackend::ShowForm(TForm& form)
{
    if (auto* widget = dynamic_cast<TFormWidget*>(form.Peer())) widget->AllowShow();
}

void TQtBackend::ReportError(const std::string& title, const std::string& message)
{
    if (reporter_) return reporter_(title, message);
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
}

void TQtBackend::Run()
{
    QApplication::exec();
}

void TQtBackend::Terminate()
{
    QApplication::exit(0);
}

void TQtBackend::Beep()
{
    if (beeper_) return beeper_();
    QApplication::beep();
}
