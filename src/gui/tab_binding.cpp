// The tab strip: a row of tabs over a raised panel. The pages' controls are
// the form's own frames, placed over the panel; choosing a tab tells the
// form, which shows the page.
#include <QFrame>
#include <QTabBar>

#include "forms/tab_strip.h"
#include "forms/user_input.h"
#include "gui/control_bindings.h"

namespace qrv::gui {
namespace {

class TabBinding : public ControlBinding {
  public:
    TabBinding(forms::TabStrip& tabs, QWidget* parent, FormEvents& events)
        : ControlBinding(tabs, new QWidget(parent), events),
          tabs_(tabs),
          panel_(new QFrame(widget())),
          bar_(new QTabBar(widget())) {
        panel_->setFrameShape(QFrame::StyledPanel);
        bar_->setDrawBase(false);
        bar_->setExpanding(false);  // tabs as wide as their captions, from the left
        widget()->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int index) {
            this->events().Run([this, index] { forms::Choose(tabs_, index); });
        });
    }

    QWidget* FocusWidget() const override { return bar_; }

  private:
    void SyncContent() override {
        const QSignalBlocker blocker(bar_);
        const auto& tabs = tabs_.Tabs();
        while (bar_->count() > static_cast<int>(tabs.size())) bar_->removeTab(bar_->count() - 1);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const QString caption = QString::fromStdString(tabs[i].caption);
            if (static_cast<int>(i) >= bar_->count()) bar_->addTab(caption);
            bar_->setTabText(static_cast<int>(i), caption);
        }
        bar_->setCurrentIndex(tabs_.SelectedIndex());
        const QSize size = widget()->size();
        const int bar_height = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, size.width(), bar_height);
        panel_->setGeometry(0, bar_height - 1, size.width(), size.height() - bar_height + 1);
    }
    forms::TabStrip& tabs_;
    QFrame* panel_;
    QTabBar* bar_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindTabStrip(forms::TabStrip& tabs, QWidget* parent,
                                             FormEvents& events) {
    return std::make_unique<TabBinding>(tabs, parent, events);
}

}  // namespace qrv::gui
