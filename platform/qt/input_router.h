// Sees every event of the application first, and takes the host window's keys and mouse away from
// Qt's own focus chain, default buttons and shortcuts.
#pragma once

#include <QObject>

namespace platform {

// While set, keys are only noted for IsKeyDown, and no key or click reaches a window.
extern bool onlyNotingKeys;

class InputRouter : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
