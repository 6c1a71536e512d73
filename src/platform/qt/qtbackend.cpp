#include "qtbackend.h"

#include "widgets.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// Returns the widget peer that shows control, as a child of parent (null for a form).
std::unique_ptr<TWidgetPeer> MakePeer(TControl& control, QWidget* parent)
{
    // The first class that matches decides, so every class comes before its base:
    // a spin edit is an edit too.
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
void AttachPeers(TControl& control, QWidget* parent)
{
    std::unique_ptr<TWidgetPeer> peer = MakePeer(control, parent);
    QWidget* widget = dynamic_cast<QWidget*>(peer.get());
    control.SetPeer(std::move(peer));
    for (const auto& child : control.Controls()) AttachPeers(*child, widget);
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

} // namespace

TQtBackend::TQtBackend()
{
    QApplication::setQuitOnLastWindowClosed(false);
    focusTracking_ = QObject::connect(qApp, &QApplication::focusChanged, qApp,
                                      [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TQtBackend::~TQtBackend()
{
    QObject::disconnect(focusTracking_);
}

void TQtBackend::FocusChanged(QWidget* now)
{
    // Hiding or deleting a focused widget moves the focus on: no concern of the forms at their end.
    if (!application_ || application_->DestroyingForms()) return;
    // Other windows' widgets (a message box's) have no peer.
    TWidgetPeer* peer = TWidgetPeer::Of(now);
    if (!peer || !peer->Control().CanFocus()) return;
    TControl& control = peer->Control();
    control.OwnerForm()->FocusControl(&control); // reports a failing OnExit itself
}

void TQtBackend::FormCreated(TForm& form)
{
    AttachPeers(form, nullptr);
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

void TQtBackend::Halt(TApplication& application)
{
    if (halter_) return halter_();
    application.DestroyForms();
    // Nothing else needs finishing; Qt's own teardown, in the middle of an event
    // handler, would only risk a crash.
    std::fflush(nullptr);
    std::_Exit(0);
}
