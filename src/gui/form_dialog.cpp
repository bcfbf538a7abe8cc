#include "gui/form_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "forms/user_input.h"
#include "gui/control_bindings.h"
#include "gui/form_fonts.h"
#include "gui/twips.h"

namespace qrv::gui {
namespace {

thread_local std::vector<FormDialog*> open_dialogs;

// The most a layout is widened for its captions.
constexpr double kMostWidening = 1.6;
// The smallest font a caption is drawn in to fit, as a share of its own.
constexpr double kLeastFontScale = 0.75;

// The room a widget's caption needs over the room the design gives it, in
// width: 1 or less when it fits. A label as tall as two lines or more may
// wrap over its lines.
double CaptionNeed(const QWidget& widget) {
    const QFontMetrics metrics(widget.font());
    const int width = std::max(widget.width(), 1);
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        const int lines = std::max(1, widget.height() / metrics.lineSpacing());
        return (metrics.horizontalAdvance(label->text()) + 2.0) / (width * lines);
    }
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
        return (metrics.horizontalAdvance(button->text()) + 12.0) / width;
    if (qobject_cast<const QAbstractButton*>(&widget) != nullptr)  // tick boxes, options
        return static_cast<double>(widget.sizeHint().width()) / width;
    if (auto* box = qobject_cast<const QGroupBox*>(&widget))
        return (metrics.horizontalAdvance(box->title()) + 16.0) / width;
    return 0;
}

}  // namespace

FormDialog::FormDialog(forms::Form& form, QWidget* parent)
    : QDialog(parent), form_(form), dpi_x_(ScreenDpi()), dpi_y_(dpi_x_) {
    setWindowTitle(QString::fromStdString(form.caption));
    setFont(ToQFont(form.font));
    setFixedSize(TwipsToPixels(form.width, dpi_x_), TwipsToPixels(form.height, dpi_y_));
    if (!form.control_box)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    for (const auto& control : form.Controls()) Bind(*control);
    LinkLabelBuddies();
    SyncAll();
    FitCaptions();
    open_dialogs.push_back(this);
}

FormDialog::~FormDialog() { std::erase(open_dialogs, this); }

ControlBinding& FormDialog::Bind(forms::Control& control) {
    if (auto it = bindings_.find(&control); it != bindings_.end()) return *it->second;
    QWidget* parent = this;
    if (forms::Control* container = control.Container()) parent = Bind(*container).widget();
    auto binding = BindControl(control, parent, *this);
    if (QWidget* focus = binding->FocusWidget()) {
        focus->installEventFilter(this);
        focus_owners_[focus] = &control;
        for (QWidget* inner : focus->findChildren<QWidget*>()) {  // a combo's edit part
            inner->installEventFilter(this);
            focus_owners_[inner] = &control;
        }
    }
    return *bindings_.emplace(&control, std::move(binding)).first->second;
}

// Captions longer than the design's room (translations run longer than the
// Chinese the dialogs were laid out for) widen the whole layout across by
// the same factor, so that nothing comes to overlap; a caption that still
// does not fit is drawn in a smaller font, down to three quarters of it.
void FormDialog::FitCaptions() {
    double need = 1;
    for (const auto& [control, binding] : bindings_)
        if (QWidget* widget = binding->widget()) need = std::max(need, CaptionNeed(*widget));
    if (need <= 1) return;
    dpi_x_ *= std::min(need, kMostWidening);
    setFixedSize(TwipsToPixels(form_.width, dpi_x_), TwipsToPixels(form_.height, dpi_y_));
    SyncAll();
    for (const auto& [control, binding] : bindings_) {
        QWidget* widget = binding->widget();
        if (widget == nullptr) continue;
        QFont font = widget->font();
        const double size = font.pointSizeF();
        for (double scale = 0.95; scale >= kLeastFontScale && CaptionNeed(*widget) > 1;
             scale -= 0.05) {
            font.setPointSizeF(size * scale);
            widget->setFont(font);
        }
    }
}

ControlBinding* FormDialog::BindingOf(const forms::Control& control) const {
    auto it = bindings_.find(&control);
    return it == bindings_.end() ? nullptr : it->second.get();
}

QWidget* FormDialog::WidgetOf(const forms::Control& control) const {
    ControlBinding* binding = BindingOf(control);
    return binding != nullptr ? binding->widget() : nullptr;
}

// A label's access key focuses the next control of its container that can
// hold the focus, in the order the form added them.
void FormDialog::LinkLabelBuddies() {
    const auto& controls = form_.Controls();
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        auto* label = dynamic_cast<forms::Label*>(it->get());
        if (label == nullptr || label->caption.find('&') == std::string::npos) continue;
        auto next = std::find_if(it + 1, controls.end(), [label](const auto& c) {
            return c->Container() == label->Container() && c->CanFocus();
        });
        if (next != controls.end())
            static_cast<QLabel*>(WidgetOf(*label))->setBuddy(BindingOf(**next)->FocusWidget());
    }
}

void FormDialog::SyncAll() {
    for (const auto& control : form_.Controls()) bindings_.at(control.get())->Sync();
    SyncStacking();
}

// Raises the widgets in the form's painting order when it changed.
void FormDialog::SyncStacking() {
    std::vector<const forms::Control*> order;
    for (const auto& control : form_.Controls()) order.push_back(control.get());
    std::sort(order.begin(), order.end(), [this](const forms::Control* a, const forms::Control* b) {
        return form_.ZOrderOf(*a) < form_.ZOrderOf(*b);
    });
    if (order == stacking_) return;
    stacking_ = order;
    for (const forms::Control* control : order)
        if (QWidget* widget = WidgetOf(*control)) widget->raise();
}

void FormDialog::SyncOpenDialogs() {
    for (FormDialog* dialog : open_dialogs)
        if (dialog->form_.IsLoaded() && !dialog->failure_) dialog->SyncAll();
}

void FormDialog::Run(const std::function<void()>& gesture) {
    if (running_ > 0 || failure_ || !form_.IsLoaded()) return;
    ++running_;
    try {
        gesture();
    } catch (...) {
        failure_ = std::current_exception();
    }
    --running_;
    AfterGesture();
}

void FormDialog::AfterGesture() {
    if (failure_ || !form_.IsLoaded()) {
        done(QDialog::Rejected);
        return;
    }
    SyncAll();
}

void FormDialog::PressFormKey(const char* key) {
    forms::CommandButton* button =
        std::string(key) == "Enter" ? form_.DefaultButton() : form_.CancelButton();
    if (button == nullptr) return;
    forms::Control* at = form_.ActiveControl();
    Run([this, key, button, at] {
        if (at != nullptr && form_.IsUsable(*at))
            forms::PressKey(*at, key);
        else if (form_.IsUsable(*button))
            forms::Fire(button->on_click);
    });
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PressFormKey("Enter");
        return;
    }
    QDialog::keyPressEvent(event);  // Esc comes back as reject()
}

void FormDialog::reject() {
    if (!form_.IsLoaded() || failure_) {
        QDialog::reject();
        return;
    }
    PressFormKey("Esc");
}

void FormDialog::closeEvent(QCloseEvent* event) {
    if (form_.IsLoaded() && !failure_) {
        event->ignore();
        PressFormKey("Esc");
        return;
    }
    QDialog::closeEvent(event);
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto it = focus_owners_.find(watched);
        if (it != focus_owners_.end()) {
            forms::Control& control = *it->second;
            Run([this, &control] {
                if (form_.IsUsable(control)) form_.SetFocus(control);
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qrv::gui
