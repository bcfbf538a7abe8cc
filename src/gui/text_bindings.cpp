// Text boxes (one line or several) and combo boxes (drop-down lists and
// editable combos).
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/text_box.h"
#include "forms/user_input.h"
#include "gui/control_bindings.h"
#include "gui/text_edit.h"

namespace qrv::gui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Hands a person's change of the field's text to the form as one edit.
void EditControl(FormEvents& events, forms::Control& control, const std::string& model_text,
                 const QString& shown) {
    // Compares the form's text as it was with what the widget shows now, so the form gets one
    // replacement: model "abc", shown "abXc" gives start 2, length 0, typed "X".
    const TextEdit edit = DiffTexts(Text(model_text), shown);
    events.Run([&control, edit] {
        forms::EditText(control, edit.start, edit.length, edit.typed.toStdString());
    });
}

// Whether a spinner steps this box (its Up and Down keys then step it).
bool HasSpinner(const forms::TextBox& box) {
    // Looks through every control of the owning form for an UpDown whose buddy is this box; the
    // first match is enough.
    for (const auto& c : box.Owner().Controls())
        if (auto* spinner = dynamic_cast<forms::UpDown*>(c.get());
            spinner && spinner->buddy == &box)
            return true;
    return false;
}

// Hands "Up" and "Down" (and, with `letters`, each character typed) to
// `press` as the form's key presses, and swallows those keys.
class KeyRouter : public QObject {
  public:
    KeyRouter(QObject* parent, bool letters, std::function<void(const std::string&)> press)
        : QObject(parent), letters_(letters), press_(std::move(press)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only key presses are filtered; key releases and other events pass on untouched.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down are always swallowed, whatever the modifiers and even when letters is false.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            press_(key->key() == Qt::Key_Up ? "Up" : "Down");
            return true;
        }
        const QString typed = key->text();
        // Only keys with no modifier or with Shift alone count as typing, so shortcuts such as
        // Ctrl+C still reach the widget.
        const bool plain =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier;
        // Exactly one printable code point is needed; a surrogate pair counts as one, while Enter,
        // Tab or an empty text pass on to the widget.
        if (!letters_ || !plain || typed.toStdU32String().size() != 1 || !typed.at(0).isPrint())
            return false;
        press_(typed.toStdString());
        return true;
    }

  private:
    bool letters_;
    std::function<void(const std::string&)> press_;
};

class LineBinding : public ControlBinding {
  public:
    LineBinding(forms::TextBox& box, QWidget* parent, FormEvents& events)
        : ControlBinding(box, new QLineEdit(parent), events), box_(box) {
        auto* line = static_cast<QLineEdit*>(widget());
        // textEdited fires only for a person's edits, not for setText in SyncContent, so the
        // form's own updates do not come back as edits.
        QObject::connect(line, &QLineEdit::textEdited, line, [this](const QString& shown) {
            EditControl(this->events(), box_, box_.Text(), shown);
        });
        // Up and Down then step the box through the form, while ordinary typing still goes to the
        // line edit.
        if (HasSpinner(box))
            line->installEventFilter(new KeyRouter(line, false, [this](const std::string& key) {
                this->events().Run([this, key] { forms::PressKey(box_, key); });
            }));
    }

  private:
    void SyncContent() override {
        auto* line = static_cast<QLineEdit*>(widget());
        // A max_length of 0 or less sets no limit of its own; 32767 is used instead.
        line->setMaxLength(box_.max_length > 0 ? static_cast<int>(box_.max_length) : 32767);
        line->setReadOnly(box_.locked);
        const QString text = Text(box_.Text());
        // Setting the text only when it differs keeps the cursor and selection in place while a
        // person types.
        if (line->text() != text) {
            line->setText(text);
            line->setSelection(static_cast<int>(box_.SelStart()),
                               static_cast<int>(box_.SelLength()));
            // A zero-length selection is shown as the cursor's position.
            if (box_.SelLength() == 0) line->setCursorPosition(static_cast<int>(box_.SelStart()));
        }
    }
    forms::TextBox& box_;
};

class MultiLineBinding : public ControlBinding {
  public:
    MultiLineBinding(forms::TextBox& box, QWidget* parent, FormEvents& events)
        : ControlBinding(box, new QPlainTextEdit(parent), events), box_(box) {
        auto* edit = static_cast<QPlainTextEdit*>(widget());
        // textChanged also fires for setPlainText in SyncContent; the form's text then already
        // matches, so the form gets an empty edit at the text's end.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
            EditControl(this->events(), box_, box_.Text(), edit->toPlainText());
        });
    }

  private:
    void SyncContent() override {
        auto* edit = static_cast<QPlainTextEdit*>(widget());
        edit->setReadOnly(box_.locked);
        const QString text = Text(box_.Text());
        if (edit->toPlainText() != text) edit->setPlainText(text);
    }
    forms::TextBox& box_;
};

// A drop-down list takes letters and arrows as the form's key presses; an
// editable combo takes typing as a text box does.
class ComboBinding : public ControlBinding {
  public:
    ComboBinding(forms::ComboBox& combo, QWidget* parent, FormEvents& events)
        : ControlBinding(combo, new QComboBox(parent), events), combo_(combo) {
        auto* box = static_cast<QComboBox*>(widget());
        // Only kDropdownList is not editable; every other style gets a line edit.
        const bool editable = combo.style != forms::ComboStyle::kDropdownList;
        box->setEditable(editable);
        // Typed text never adds a list entry, so the list always stays the form's own.
        box->setInsertPolicy(QComboBox::NoInsert);
        // activated fires only for a person's choice, not for setCurrentIndex in SyncContent.
        QObject::connect(box, &QComboBox::activated, box, [this](int index) {
            this->events().Run([this, index] { forms::Choose(combo_, index); });
        });
        if (editable) {
            QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                             [this](const QString& shown) {
                                 EditControl(this->events(), combo_, combo_.Text(), shown);
                             });
        }
        // On a drop-down list, printable keys go to the form as key presses too; an editable combo
        // routes only Up and Down.
        box->installEventFilter(new KeyRouter(box, !editable, [this](const std::string& key) {
            this->events().Run([this, key] { forms::PressKey(combo_, key); });
        }));
    }

  private:
    void SyncContent() override {
        auto* box = static_cast<QComboBox*>(widget());
        QStringList entries;
        for (int i = 0; i < combo_.ListCount(); ++i) entries << Text(combo_.List(i));
        QStringList shown;
        for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
        // The items are rebuilt only when the list differs, because clear() also drops the current
        // item.
        if (shown != entries) {
            box->clear();
            box->addItems(entries);
        }
        box->setCurrentIndex(combo_.ListIndex());
        // After setCurrentIndex the edit text shows the chosen item; when the form's text differs,
        // the form's text is shown instead.
        if (box->isEditable() && box->currentText() != Text(combo_.Text()))
            box->setEditText(Text(combo_.Text()));
    }
    forms::ComboBox& combo_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindTextBox(forms::TextBox& box, QWidget* parent,
                                            FormEvents& events) {
    // The multi_line flag alone picks the widget: a plain text edit for several lines, otherwise a
    // line edit.
    if (box.multi_line) return std::make_unique<MultiLineBinding>(box, parent, events);
    return std::make_unique<LineBinding>(box, parent, events);
}

std::unique_ptr<ControlBinding> BindComboBox(forms::ComboBox& combo, QWidget* parent,
                                             FormEvents& events) {
    return std::make_unique<ComboBinding>(combo, parent, events);
}

}  // namespace qrv::gui
