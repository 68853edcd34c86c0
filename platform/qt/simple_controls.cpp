// Buttons, edit fields, labels, group boxes, icons and scroll bars.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/conversions.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_scroll_bar.h"
#include "platform/qt/sketch_cache.h"

namespace platform {
namespace {

// Any value other than Center and Right falls back to the left.
Qt::Alignment AlignmentOf(TextAlignment alignment) {
    if (alignment == TextAlignment::Center) return Qt::AlignHCenter;
    return alignment == TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft;
}

// A click leaves the mark to the window's handler.
template <typename Base>
class Unswitched : public Base {
public:
    // Qt makes radio buttons with the same parent exclusive by default, so checking one would
    // clear another behind the handler's back.
    explicit Unswitched(QWidget* parent) : Base(parent) { this->setAutoExclusive(false); }

protected:
    // Qt calls this on a click to switch the mark. Left empty, the click is still signalled, but
    // only SetChecked changes what is shown.
    void nextCheckState() override {}
    // The whole rectangle takes clicks, not just the mark and its text.
    bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }
};

// Keeps the text as it was given, since the widget's own has its ampersands doubled.
class CaptionedControl : public QtControl {
public:
    CaptionedControl(QtWindow& window, const ControlSpec& spec) : QtControl(window, spec) {}

    std::string Text() const override { return text_; }
    // Text returns exactly what was passed here, whatever Show does to make it displayable.
    void SetText(std::string_view text) override {
        text_ = text;
        Show(text);
    }

private:
    virtual void Show(std::string_view text) = 0;

    std::string text_;
};

class ButtonControl : public CaptionedControl {
public:
    ButtonControl(QtWindow& window, const ControlSpec& spec) : CaptionedControl(window, spec) {
        if (spec.kind == ControlKind::CheckBox) {
            button_ = new Unswitched<QCheckBox>(ParentWidget());
        } else if (spec.kind == ControlKind::RadioButton) {
            button_ = new Unswitched<QRadioButton>(ParentWidget());
        } else {
            button_ = new QPushButton(ParentWidget());
        }
        Adopt(button_);
        // Qt emits clicked for a user's click but not for setChecked, so SetChecked reports
        // nothing back to the handler.
        QObject::connect(button_, &QAbstractButton::clicked, Context(),
                         [this] { Report(ControlAction::Clicked); });
    }

    bool IsChecked() const override { return button_->isChecked(); }
    void SetChecked(bool checked) override { button_->setChecked(checked); }
    void SetDefaultLook(bool isDefault) override {
        // The cast gives null for check boxes and radio buttons, which have no default look.
        if (auto* push = qobject_cast<QPushButton*>(button_)) push->setDefault(isDefault);
    }
    // The space bar is the one key a button claims, and TakeKey reports it just like a click with
    // the mouse.
    bool WantsKey(int key) const override { return key == ' '; }
    void TakeKey(QKeyEvent&) override { Report(ControlAction::Clicked); }

private:
    void Show(std::string_view text) override { button_->setText(LiteralLabel(text)); }

    QAbstractButton* button_;
};

// Qt breaks a label's lines between words only, and would cut a longer word short, such as a path.
// The marks between its letters take no room.
QString BreakableAnywhere(const QString& text) {
    constexpr int kLongestWord = 20;
    constexpr QChar kBreakOpportunity(0x200B);
    QString breakable;
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        // A word of 50 letters gets a mark before its 21st and each later letter, 30 in all, while
        // words of up to 20 letters stay whole. Any white space starts the count again.
        if (run > kLongestWord) breakable += kBreakOpportunity;
        breakable += c;
    }
    return breakable;
}

// Serves both labels and icons; the kind decides in Show whether the text is displayed or read as
// a sketch.
class LabelControl : public CaptionedControl {
public:
    LabelControl(QtWindow& window, const ControlSpec& spec)
        : CaptionedControl(window, spec), label_(new QLabel(ParentWidget())) {
        Adopt(label_);
        // Clicks pass through to the widget beneath, so a label never takes them from the window.
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Otherwise Qt would guess the format and could interpret text that looks like markup.
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        label_->setAlignment(AlignmentOf(spec.alignment) | Qt::AlignTop);
    }

private:
    void Show(std::string_view text) override {
        if (Kind() == ControlKind::Icon) {
            // Made for the screen's pixel ratio, so that icons stay sharp on dense displays.
            label_->setPixmap(QPixmap::fromImage(CachedSketch(text, ScreenPixelRatio())));
        } else {
            // Lines may end in "\r\n"; with the "\r" gone, the "\n" alone breaks the line. The
            // marks are added last, on the text as it will be shown.
            label_->setText(BreakableAnywhere(TextToQt(text).remove('\r')));
        }
    }

    QLabel* label_;
};

class GroupControl : public CaptionedControl {
public:
    GroupControl(QtWindow& window, const ControlSpec& spec)
        : CaptionedControl(window, spec), group_(new QGroupBox(ParentWidget())) {
        Adopt(group_);
        // The box only decorates, so clicks inside it go to what lies beneath.
        group_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

private:
    void Show(std::string_view text) override { group_->setTitle(LiteralLabel(text)); }

    QGroupBox* group_;
};

class EditControl : public QtControl {
public:
    EditControl(QtWindow& window, const ControlSpec& spec)
        : QtControl(window, spec), edit_(new QLineEdit(ParentWidget())) {
        Adopt(edit_);
        edit_->setReadOnly(spec.readOnly);
        edit_->setAlignment(AlignmentOf(spec.alignment) | Qt::AlignVCenter);
        edit_->setAcceptDrops(false);
        // textEdited is emitted when the user edits but not for setText. A handler may therefore
        // call SetText without causing another report.
        QObject::connect(edit_, &QLineEdit::textEdited, Context(),
                         [this] { Report(ControlAction::TextChanged); });
    }

    std::string Text() const override { return TextFromQt(edit_->text()); }
    void SetText(std::string_view text) override {
        // A handler that writes back what was just typed must not move the caret.
        if (TextToQt(text) != edit_->text()) edit_->setText(TextToQt(text));
    }
    void SelectText(int first, int last) override { SelectRange(*edit_, first, last); }
    // The field claims only the editing keys; what other keys do is decided elsewhere.
    bool WantsKey(int key) const override { return IsTextEditingKey(key); }

private:
    QLineEdit* edit_;
};

class ScrollControl : public QtControl {
public:
    ScrollControl(QtWindow& window, const ControlSpec& spec)
        : QtControl(window, spec),
          bar_(spec.kind == ControlKind::VerticalScrollBar ? Qt::Vertical : Qt::Horizontal,
               ParentWidget(), [this](ScrollAction action, int position) {
                   Report(ControlAction::Scrolled, action, position);
               }) {
        Adopt(bar_.Widget());
    }

    // Gives callers the bar itself, since range and position are not part of the other control
    // methods.
    ScrollBar* Bar() override { return &bar_; }

private:
    QtScrollBar bar_;
};

}  // namespace

void SelectRange(QLineEdit& edit, int first, int last) {
    const auto length = static_cast<int>(edit.text().size());
    const int start = qBound(0, first, length);
    // The end is held between the start and the text's length. In a text of 5, a range of 2 to 99
    // selects the 3 characters from 2 on, and one of 4 to 1 selects none. Limiting before
    // subtracting also lets a caller pass a huge number for "to the end".
    edit.setSelection(start, qBound(start, last, length) - start);
}

// The caller owns the result. Kinds not made here give a null pointer, so it must be checked
// before use.
std::unique_ptr<QtControl> CreateSimpleControl(QtWindow& window, const ControlSpec& spec) {
    switch (spec.kind) {
        case ControlKind::PushButton:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: return std::make_unique<ButtonControl>(window, spec);
        case ControlKind::HorizontalScrollBar:
        case ControlKind::VerticalScrollBar: return std::make_unique<ScrollControl>(window, spec);
        case ControlKind::EditField: return std::make_unique<EditControl>(window, spec);
        case ControlKind::Label:
        case ControlKind::Icon: return std::make_unique<LabelControl>(window, spec);
        case ControlKind::GroupBox: return std::make_unique<GroupControl>(window, spec);
        default: return nullptr;
    }
}

}  // namespace platform
