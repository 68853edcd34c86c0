/*
 * Gives prepared answers to whatever makes the event loop wait. The Expect functions queue an
 * Answer, and when the loop is about to block, WatchForWaits posts AnswerWait, which finds what is
 * showing and hands it to the front answer if that one fits. Failing that, an optional alert is
 * clicked away, the improviser acts, or the test fails and Dismiss closes the thing. Answers
 * queued while another is being given go to a list of their own, which is served first. All this
 * state is shared by the whole process.
 */
#include "tests/harness/answers.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <list>
#include <utility>

#include "core/util/scope_guard.h"
#include "platform/application.h"
#include "platform/qt/conversions.h"
#include "platform/qt/qt_window.h"
#include "tests/harness/qt_input.h"

namespace harness {
namespace {

// Only ImproviseAnswer sets the count back, so without an improviser this limit covers the whole
// run and not a single window.
constexpr int kMostDismissals = 40;

// One of the two is what waits: a top-level widget of Qt's, or else the top frame.
struct Wait {
    QWidget* widget = nullptr;
    UiWindow frame;
};

struct Answer {
    std::string description;
    // False when it is not meant for this wait.
    std::function<bool(const Wait&)> fits;
    std::function<void(const Wait&)> give;
};

std::list<Answer> answers;
std::list<Answer> madeByScript;
// Above zero while an answer is being given. It is a depth because a script may itself cause a
// wait, whose answer then runs inside the first.
int scriptDepth = 0;
std::vector<std::string> optionalAlerts;
bool isWaiting = false;
bool isDeclining = false;
int dismissals = 0;
int emptyWaits = 0;
Improviser improviser;

void Queue(Answer answer) {
    (scriptDepth > 0 ? madeByScript : answers).push_back(std::move(answer));
}

std::string Describe(const Wait& wait) {
    if (const auto* menu = qobject_cast<QMenu*>(wait.widget)) {
        return "pop-up menu " + testing::PrintToString(MenuTexts(*menu));
    }
    if (const auto* box = qobject_cast<QMessageBox*>(wait.widget)) {
        return "box \"" + box->windowTitle().toStdString() + "\": " + box->text().toStdString();
    }
    if (wait.widget) return "chooser \"" + wait.widget->windowTitle().toStdString() + "\"";
    return "window \"" + wait.frame.Title() + "\": " + wait.frame.Labels();
}

// An empty text is found in every frame, but a wait on a Qt widget has no frame and never matches.
bool Shows(const Wait& wait, std::string_view text) {
    return wait.frame && (wait.frame.Title() + "\n" + wait.frame.Labels()).find(text) != text.npos;
}

void Dismiss(const Wait& wait) {
    // Testing for equality reports the failure and quits once; later calls still dismiss, so that
    // nested waits can end.
    if (++dismissals == kMostDismissals) {
        ADD_FAILURE() << "Cannot get rid of " << Describe(wait);
        platform::Quit(1);
    }
    if (auto* dialog = qobject_cast<QDialog*>(wait.widget)) return dialog->reject();
    if (wait.widget) return CloseMenus();
    // Quitting must not be cancelled; anything else is best left undone.
    for (const char* text :
         {isDeclining ? "No" : "Cancel", "Don't Save", "Discard", "No", "OK", "Cancel"}) {
        // The first enabled button in this order is clicked. A window with Yes, No and Cancel gets
        // Cancel, but No once isDeclining is set.
        const UiControl button = wait.frame.Button(text);
        if (button.IsEnabled()) return button.Click();
    }
    if (!wait.frame) return;
    wait.frame.Native()->Send({.type = platform::EventType::Close});
}

// A menu opened from a dialog has to be answered before the dialog, so pop-ups are looked for
// first.
Wait CurrentWait() {
    if (QWidget* popup = QApplication::activePopupWidget()) return {popup};
    if (QWidget* modal = QApplication::activeModalWidget()) return {modal};
    const std::vector<UiWindow> frames = Windows();
    return {nullptr, frames.empty() ? UiWindow() : frames.front()};
}

ChooserView ViewOf(QFileDialog& dialog) {
    ChooserView view{dialog.windowTitle().toStdString(),
                     dialog.directory().path().toStdString(),
                     dialog.findChild<QLineEdit*>("fileNameEdit")->text().toStdString(),
                     {},
                     dialog.selectedNameFilter().toStdString(),
                     dialog.acceptMode() == QFileDialog::AcceptSave};
    for (const QString& type : dialog.nameFilters()) view.types.push_back(type.toStdString());
    return view;
}

void EnterFileNames(QFileDialog& dialog, const QString& names) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(names);
    // QFileDialog declares accept as protected; called through the base class it still runs
    // QFileDialog's own version.
    static_cast<QDialog&>(dialog).accept();
}

void ImproviseAnswer(const Wait& wait) {
    dismissals = 0;
    if (auto* menu = qobject_cast<QMenu*>(wait.widget)) {
        std::vector<std::string> items;
        for (const QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator() && !action->menu()) {
                // MenuTexts gives one text for each action, separators included, so an action's
                // index is also the index of its text.
                items.push_back(
                    MenuTexts(*menu)[static_cast<size_t>(menu->actions().indexOf(action))]);
            }
        }
        const std::string item = improviser.chooseItem(items);
        if (!item.empty()) ChooseMenuItem(*menu, item);
        return CloseMenus();
    }
    if (auto* chooser = qobject_cast<QFileDialog*>(wait.widget)) {
        // A chooser that refuses the name stays open, and is asked again.
        const std::string path = improviser.chooseFile(ViewOf(*chooser));
        if (!path.empty()) return EnterFileNames(*chooser, platform::PathToQt(path));
    }
    // A chooser that was given no path arrives here without a frame and is dismissed.
    if (!wait.frame || !improviser.act(wait.frame)) Dismiss(wait);
}

void AnswerWait() {
    // Settle may have cleared the flag after the timer was posted; the test is then still busy and
    // nobody waits.
    if (!std::exchange(isWaiting, false)) return;
    Settle();
    const Wait wait = CurrentWait();
    std::list<Answer>& queue = madeByScript.empty() ? answers : madeByScript;
    if (!queue.empty() && queue.front().fits(wait)) {
        // The answer is taken out before it runs, because its script may queue others or cause a
        // nested AnswerWait that looks at the same list.
        const Answer answer = std::move(queue.front());
        queue.pop_front();
        emptyWaits = 0;
        const ScopedValue inScript(scriptDepth, scriptDepth + 1);
        answer.give(wait);
        return;
    }
    for (const std::string& text : optionalAlerts) {
        if (Shows(wait, text)) return wait.frame.Button("OK").Click();
    }
    // A loop that is just ending may go round once more.
    if (++emptyWaits < 3) return;
    // Reached on the third round running without a fitting answer; the first two only count.
    if (improviser.act) {
        emptyWaits = 0;
        return ImproviseAnswer(wait);
    }
    if (!isDeclining) {
        ADD_FAILURE() << "Unexpected, or left open: " << Describe(wait)
                      << (queue.empty() ? "" : "\nExpected next: " + queue.front().description);
    }
    emptyWaits = 0;
    Dismiss(wait);
}

template <typename Widget>
void ExpectWidget(const std::string& description, std::function<void(Widget&)> give,
                  const QString& title = {}) {
    // The static cast in the second function relies on the first having accepted the widget. A
    // QDialog expectation fits every kind of dialog, so the title is what tells them apart.
    Queue(
        {description,
         [title](const Wait& wait) {
             return qobject_cast<Widget*>(wait.widget) &&
                    (title.isEmpty() || wait.widget->windowTitle() == title);
         },
         [give = std::move(give)](const Wait& wait) { give(*static_cast<Widget*>(wait.widget)); }});
}

}  // namespace

void WatchForWaits() {
    // The harness never sleeps in the event loop, so whoever is about to is waiting for the user.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] {
                         // While the flag is set no second timer is posted. The timer wakes the
                         // loop, so AnswerWait runs inside the very loop that waits.
                         if (!std::exchange(isWaiting, true))
                             QTimer::singleShot(0, Qt::PreciseTimer, qApp, AnswerWait);
                     });
}

void NoteNoWait() { isWaiting = false; }

void DeclineQuestions() { isDeclining = true; }

void FailLeftOverAnswers() {
    // Answers made by a script were due first, so they are reported first.
    answers.splice(answers.begin(), madeByScript);
    for (const Answer& answer : std::exchange(answers, {})) {
        ADD_FAILURE() << "Expected, but never came: " << answer.description;
    }
}

void Improvise(Improviser answerer) { improviser = std::move(answerer); }

int PendingAnswers() { return static_cast<int>(answers.size() + madeByScript.size()); }

void ExpectOptionalAlert(std::string_view text) { optionalAlerts.emplace_back(text); }

void ExpectDialog(std::string_view text, std::function<void(UiWindow)> script) {
    Queue({"a window that shows \"" + std::string(text) + "\"",
           [text = std::string(text)](const Wait& wait) { return Shows(wait, text); },
           [script = std::move(script)](const Wait& wait) { script(wait.frame); }});
}

void ExpectAlert(std::string_view text, std::string_view button) {
    ExpectDialog(text, [button = std::string(button)](UiWindow alert) {
        ASSERT_TRUE(alert.Button(button).Exists()) << "No button \"" << button << "\"";
        alert.Button(button).Click();
    });
}

void ExpectPopup(std::string_view path, std::vector<std::string>* items) {
    ExpectWidget<QMenu>("a pop-up menu", [path = std::string(path), items](QMenu& menu) {
        if (items) *items = MenuTexts(menu);
        if (!path.empty()) ChooseMenuItem(menu, path);
        CloseMenus();
    });
}

void ExpectFileChooser(std::string_view path, ChooserView* seen) {
    const QString name = platform::PathToQt(path);
    ExpectWidget<QFileDialog>("a file chooser", [name, seen](QFileDialog& dialog) {
        if (seen) *seen = ViewOf(dialog);
        if (name.isEmpty()) return dialog.reject();
        EnterFileNames(dialog, name);
    });
}

void ExpectFilesChooser(const std::vector<std::string>& paths) {
    ExpectWidget<QFileDialog>("a chooser of several files", [paths](QFileDialog& dialog) {
        if (paths.empty()) return dialog.reject();
        QString names;
        for (const std::string& path : paths) {
            const QFileInfo file(platform::PathToQt(path));
            // The last folder set is the one that counts, which is why the files must share one.
            // Names a.cct and b.cct are entered as "a.cct" "b.cct".
            dialog.setDirectory(file.dir());
            names += '"' + file.fileName() + "\" ";
        }
        EnterFileNames(dialog, names);
    });
}

void ExpectFontChooser(std::string_view face, int points, bool bold, bool italic) {
    const QString family = platform::TextToQt(face);
    ExpectWidget<QFontDialog>("the font chooser", [=](QFontDialog& dialog) {
        if (family.isEmpty()) return dialog.reject();
        dialog.setCurrentFont(QFont(family, points, bold ? QFont::Bold : QFont::Normal, italic));
        dialog.accept();
    });
}

void ExpectPageSetup(const PageSetupAnswer& answer) {
    const auto give = [answer](QDialog& dialog) {
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
            // Every box is offered both texts, and a box that is not editable ignores a text it
            // has no item for. With A4 and landscape, the paper box ends at A4 and the orientation
            // box at Landscape.
            box->setCurrentText(QString::fromStdString(answer.paper));
            box->setCurrentText(answer.landscape ? "Landscape" : "Portrait");
        }
        dialog.done(answer.accept);
    };
    ExpectWidget<QDialog>("the print set-up dialog", give, "Print Setup");
}

void ExpectPrintDialog(const PrintAnswer& answer) {
    const auto give = [answer](QDialog& dialog) {
        // No test may reach a real printer.
        dialog.findChild<QComboBox*>()->setCurrentText("PDF File");
        // The order of the dialog's children gives their meaning: first page, last page, copies.
        const QList<QSpinBox*> numbers = dialog.findChildren<QSpinBox*>();
        if (answer.offeredLastPage) *answer.offeredLastPage = numbers[1]->value();
        dialog.findChildren<QRadioButton*>()[answer.firstPage > 0 ? 1 : 0]->click();
        if (answer.firstPage > 0) {
            numbers[0]->setValue(answer.firstPage);
            numbers[1]->setValue(answer.lastPage);
        }
        numbers[2]->setValue(answer.copies);
        dialog.findChild<QCheckBox*>()->setChecked(answer.collate);
        dialog.done(answer.accept);
    };
    ExpectWidget<QDialog>("the print dialog", give, "Print");
}

void ExpectMessageBox(std::string_view text) {
    const QString wanted = platform::TextToQt(text);
    ExpectWidget<QMessageBox>("a message box", [wanted](QMessageBox& box) {
        // The text is checked here and not in the fit, so a box with another text fails the test
        // but is still closed.
        EXPECT_TRUE((box.windowTitle() + box.text()).contains(wanted)) << box.text().toStdString();
        box.accept();
    });
}

}  // namespace harness
