// Labels, frames, command buttons, check boxes, option buttons and timers.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "forms/user_input.h"
#include "gui/control_bindings.h"

namespace qrv::gui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QColor Rgb(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A label shows its caption top-left, wrapped within its width as the
// design's labels are. Its access key ("&S") moves the focus to its buddy,
// the control the dialog sets up after it.
class LabelBinding : public ControlBinding {
  public:
    LabelBinding(forms::Label& label, QWidget* parent, FormEvents& events)
        : ControlBinding(label, new QLabel(parent), events), label_(label) {
        widget_label()->setWordWrap(true);
        widget_label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

  private:
    QLabel* widget_label() const { return static_cast<QLabel*>(widget()); }
    void SyncContent() override {
        QLabel* shown = widget_label();
        QString caption = Text(label_.caption);
        // Without a buddy a label draws "&" as it stands; drop the marker.
        if (shown->buddy() == nullptr) caption.replace(QRegularExpression("&(.)"), "\\1");
        if (shown->text() != caption) shown->setText(caption);
        QPalette palette = shown->palette();
        palette.setColor(QPalette::WindowText, Rgb(label_.fore_color));
        shown->setPalette(palette);
    }
    forms::Label& label_;
};

// A frame with a border is a group box titled with its caption; one
// without is a plain panel. The controls inside are placed in it.
class FrameBinding : public ControlBinding {
  public:
    FrameBinding(forms::Frame& frame, QWidget* parent, FormEvents& events)
        : ControlBinding(frame, frame.border ? new QGroupBox(parent) : new QWidget(parent), events),
          frame_(frame) {}

  private:
    void SyncContent() override {
        if (auto* box = qobject_cast<QGroupBox*>(widget())) box->setTitle(Text(frame_.caption));
    }
    forms::Frame& frame_;
};

// A person's click on the button is the form's Click of its control.
void ForwardClicks(QAbstractButton* button, forms::Control& control, FormEvents& events) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&control, &events] { events.Run([&control] { forms::Click(control); }); });
}

class ButtonBinding : public ControlBinding {
  public:
    ButtonBinding(forms::CommandButton& button, QWidget* parent, FormEvents& events)
        : ControlBinding(button, new QPushButton(parent), events), button_(button) {
        auto* push = static_cast<QPushButton*>(widget());
        // Enter and Esc belong to the dialog, which presses the form's
        // default and cancel buttons; a focused button takes Space.
        push->setAutoDefault(false);
        ForwardClicks(push, button_, events);
    }

  private:
    void SyncContent() override {
        auto* push = static_cast<QPushButton*>(widget());
        push->setText(Text(button_.caption));
        push->setDefault(button_.default_button);
    }
    forms::CommandButton& button_;
};

class CheckBinding : public ControlBinding {
  public:
    CheckBinding(forms::CheckBox& check, QWidget* parent, FormEvents& events)
        : ControlBinding(check, new QCheckBox(parent), events), check_(check) {
        ForwardClicks(static_cast<QCheckBox*>(widget()), check_, events);
    }

  private:
    void SyncContent() override {
        auto* box = static_cast<QCheckBox*>(widget());
        box->setText(Text(check_.caption));
        constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        const int value = check_.Value();
        box->setTristate(value == 2);
        box->setCheckState(kStates[value >= 0 && value <= 2 ? value : 0]);
    }
    forms::CheckBox& check_;
};

// The form decides which option of a container is selected; the radio
// buttons only show it.
class OptionBinding : public ControlBinding {
  public:
    OptionBinding(forms::OptionButton& option, QWidget* parent, FormEvents& events)
        : ControlBinding(option, new QRadioButton(parent), events), option_(option) {
        auto* radio = static_cast<QRadioButton*>(widget());
        radio->setAutoExclusive(false);
        ForwardClicks(radio, option_, events);
    }

  private:
    void SyncContent() override {
        auto* radio = static_cast<QRadioButton*>(widget());
        radio->setText(Text(option_.caption));
        radio->setChecked(option_.Value());
    }
    forms::OptionButton& option_;
};

// A timer ticks every interval while the form keeps it enabled.
class TimerBinding : public ControlBinding {
  public:
    TimerBinding(forms::Timer& timer, QWidget* parent, FormEvents& events)
        : ControlBinding(timer, nullptr, events), timer_(timer), ticker_(parent) {
        QObject::connect(&ticker_, &QTimer::timeout, &ticker_,
                         [this] { this->events().Run([this] { timer_.Tick(); }); });
    }

  private:
    void SyncContent() override {
        ticker_.setInterval(std::max(timer_.interval, 1));
        if (timer_.enabled && !ticker_.isActive()) ticker_.start();
        if (!timer_.enabled) ticker_.stop();
    }
    forms::Timer& timer_;
    QTimer ticker_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindLabel(forms::Label& label, QWidget* parent,
                                          FormEvents& events) {
    return std::make_unique<LabelBinding>(label, parent, events);
}

std::unique_ptr<ControlBinding> BindFrame(forms::Frame& frame, QWidget* parent,
                                          FormEvents& events) {
    return std::make_unique<FrameBinding>(frame, parent, events);
}

std::unique_ptr<ControlBinding> BindButton(forms::CommandButton& button, QWidget* parent,
                                           FormEvents& events) {
    return std::make_unique<ButtonBinding>(button, parent, events);
}

std::unique_ptr<ControlBinding> BindCheckBox(forms::CheckBox& check, QWidget* parent,
                                             FormEvents& events) {
    return std::make_unique<CheckBinding>(check, parent, events);
}

std::unique_ptr<ControlBinding> BindOption(forms::OptionButton& option, QWidget* parent,
                                           FormEvents& events) {
    return std::make_unique<OptionBinding>(option, parent, events);
}

std::unique_ptr<ControlBinding> BindTimer(forms::Timer& timer, QWidget* parent,
                                          FormEvents& events) {
    return std::make_unique<TimerBinding>(timer, parent, events);
}

}  // namespace qrv::gui
