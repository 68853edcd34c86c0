/*
 * Blocks in a modal box with one OK button until the user closes it; the severity decides only the
 * icon.
 */
#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/host.h"

namespace platform {

void ShowMessageBox(Severity severity, std::string_view title, std::string_view text) {
    const HandlerScope scope;
    const TopLevelDialog up;
    const QMessageBox::Icon icon = severity == Severity::Fatal     ? QMessageBox::Critical
                                   : severity == Severity::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
    QMessageBox box(icon, TextToQt(title), {}, QMessageBox::Ok, up.Parent());
    // Set before the text, or Qt would guess the format and could take a message with tags for
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(TextToQt(text));
    box.exec();
}

}  // namespace platform
