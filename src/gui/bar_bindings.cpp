// The splitter bar (a thin picture box the user drags) and the up-down
// spinner beside a text box.
#include <QFrame>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/user_input.h"
#include "gui/control_bindings.h"
#include "gui/twips.h"

namespace qrv::gui {
namespace {

// The bar reports one drag when the button is let go: the form moves the
// bar and the lists beside it by the distance dragged, as forms::Drag plays
// it.
class DragBar : public QFrame {
  public:
    // Takes the callback that receives each finished drag in pixels. The background is filled so
    // the palette color set in SyncContent shows.
    DragBar(QWidget* parent, std::function<void(int pixels)> dragged)
        : QFrame(parent), dragged_(std::move(dragged)) {
        setAutoFillBackground(true);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Screen coordinates are kept so that moving the bar during the drag does not change the
        // measured distance.
        if (event->button() == Qt::LeftButton) pressed_at_ = event->globalPosition().toPoint().x();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release without a recorded left-button press is ignored.
        if (event->button() != Qt::LeftButton || pressed_at_ < 0) return;
        const int distance = event->globalPosition().toPoint().x() - pressed_at_;
        pressed_at_ = -1;
        // A press and release at the same spot reports nothing.
        if (distance != 0) dragged_(distance);
    }

  private:
    std::function<void(int)> dragged_;
    int pressed_at_ = -1;
};

class BarBinding : public ControlBinding {
  public:
    BarBinding(forms::PictureBox& bar, QWidget* parent, FormEvents& events)
        : ControlBinding(
              bar,
              new DragBar(parent,
                          [this](int pixels) {
                              // The horizontal distance is converted with the horizontal DPI and
                              // replayed through forms::Drag, so the model's mouse handlers run
                              // just as they would for a scripted drag.
                              const int twips = PixelsToTwips(pixels, this->events().DpiX());
                              this->events().Run([this, twips] { forms::Drag(bar_, twips); });
                          }),
              events),
          bar_(bar) {
        // The widget never takes keyboard focus; forms::Drag moves the model's focus instead.
        widget()->setFocusPolicy(Qt::NoFocus);
    }

  private:
    void SyncContent() override {
        QPalette palette = widget()->palette();
        // back_color packs red, green and blue as 0xRRGGBB, so 0x336699 gives 51, 102 and 153.
        const int rgb = bar_.back_color;
        palette.setColor(QPalette::Window,
                         QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        widget()->setPalette(palette);
        // The horizontal-resize cursor appears only for kSizeWestEast; any other pointer shows the
        // arrow.
        widget()->setCursor(bar_.mouse_pointer == forms::MousePointer::kSizeWestEast
                                ? Qt::SizeHorCursor
                                : Qt::ArrowCursor);
    }
    forms::PictureBox& bar_;
};

// Two arrow buttons, up above down, that step the spinner's buddy.
class SpinnerBinding : public ControlBinding {
  public:
    SpinnerBinding(forms::UpDown& spinner, QWidget* parent, FormEvents& events)
        : ControlBinding(spinner, new QWidget(parent), events), spinner_(spinner) {
        auto* layout = new QVBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (const auto& [arrow, step] :
             {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
            auto* button = new QToolButton(widget());
            button->setArrowType(arrow);
            // Holding a button repeats clicked, and each click is one Spin of a single step.
            button->setAutoRepeat(true);
            // The buttons never take the focus, which leaves Spin to move it to the buddy.
            button->setFocusPolicy(Qt::NoFocus);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(button);
            // The step is copied into the handler so that each button keeps its own direction
            // after the loop ends.
            QObject::connect(button, &QToolButton::clicked, button, [this, s = step] {
                this->events().Run([this, s] { forms::Spin(spinner_, s); });
            });
        }
    }

  private:
    forms::UpDown& spinner_;
};

}  // namespace

// Both factories return the binding as a ControlBinding, keeping the concrete classes inside this
// file.
std::unique_ptr<ControlBinding> BindBar(forms::PictureBox& bar, QWidget* parent,
                                        FormEvents& events) {
    return std::make_unique<BarBinding>(bar, parent, events);
}

std::unique_ptr<ControlBinding> BindSpinner(forms::UpDown& spinner, QWidget* parent,
                                            FormEvents& events) {
    return std::make_unique<SpinnerBinding>(spinner, parent, events);
}

}  // namespace qrv::gui
