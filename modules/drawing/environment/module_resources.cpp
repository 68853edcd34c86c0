#include "modules/drawing/environment/module_resources.h"

#include <cstdio>

#include "core/strings/resource_string.h"
#include "core/util/date_time.h"
#include "framework/pictures/picture.h"

namespace drawing {
namespace {

TskVornModule* thisModule = nullptr;

}  // namespace

TskVornModule* ThisModule() { return thisModule; }
void SetThisModule(TskVornModule* module) { thisModule = module; }

std::string GetResString(int id) { return STRRES(thisModule, id); }

std::unique_ptr<PicPicture> LoadResPicture(int id) {
    auto picture = std::make_unique<PicPicture>(thisModule, EPICFORMAT::Macintosh);
    return picture->PICCREATERES(id) ? std::move(picture) : nullptr;
}

int32_t TimeStampNow() { return static_cast<int32_t>(UTLTIMEGET()); }

void DebugBreak(std::string_view reason) {
    std::fprintf(stderr, "Drawing: %.*s\n", static_cast<int>(reason.size()), reason.data());
}

}  // namespace drawing
