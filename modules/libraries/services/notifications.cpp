/*
 * Passes library events to the subscribers through one shared list, either with an id alone or
 * with the part read in full.
 */
#include "modules/libraries/services/notifications.h"

#include "modules/libraries/services/errors.h"
#include "platform/cursor.h"
#include "resources/libraries/ids.h"

namespace libraries {

NotNotify& Subscribers() {
    // Built on first use, so the list is there however early a module subscribes.
    static NotNotify subscribers;
    return subscribers;
}

void NotifyLibrary(uint32_t event, LibPartId library) {
    BkvNotifyFrame frame{library};
    Subscribers().NOTPERFORM(nullptr, 0, event, &frame);
}

void NotifyPart(uint32_t event, const LibRecord& library, const LibIndexEntry& entry) {
    BeginTask(res::kTaskLoadPart);
    BkvNotifyFrame frame{library.Id(entry.number)};
    platform::ShowBusyCursor();
    // The frame holds the part for the length of this call.
    const bool read = Attempt([&] { frame.type = library.ReadPart(entry, true); });
    if (read) Subscribers().NOTPERFORM(nullptr, 0, event, &frame);
}

}  // namespace libraries
