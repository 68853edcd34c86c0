#include "framework/tasks/module_resources.h"

#include "core/resources/resource_image.h"
#include "framework/tasks/module.h"
#include "platform/library.h"

namespace {

using image_format::kDialogBaseHeight;
using image_format::kDialogBaseWidth;

ResourceImage coreImage;

const ResourceTable* TableOf(const TskVornModule* module) {
    if (!module) return &QxCoreResources;
    const platform::Library* file = module->TSKHANDLEGET();
    return file ? static_cast<const ResourceTable*>(file->Symbol(kModuleResourcesSymbol)) : nullptr;
}

std::string_view FindRaw(const TskVornModule* module, ResourceType type, int id) {
    if (module && !module->TSKINITSUCCESSFUL()) return {};
    const ResourceTable* table = TableOf(module);
    return table ? table->Find(type, id) : std::string_view();
}

const ResourceImage* ImageOf(const TskVornModule* module) {
    if (!module) return &coreImage;
    return module->TSKINITSUCCESSFUL() ? module->TSKRESOURCESGET() : nullptr;
}

void ConvertToPixels(WIN_DEF& element) {
    if (element.units == DefinitionUnits::Pixels) return;
    const bool wholeCharacters = element.units == DefinitionUnits::Characters;
    DefinitionRect& rect = element.rect;
    for (int* edge : {&rect.left, &rect.right}) {
        *edge = *edge * kDialogBaseWidth / (wholeCharacters ? 1 : 4);
    }
    for (int* edge : {&rect.top, &rect.bottom}) {
        *edge = *edge * kDialogBaseHeight / (wholeCharacters ? 1 : 8);
    }
    element.units = DefinitionUnits::Pixels;
}

}  // namespace

bool TskResImageLoad(TskVornModule* module) {
    if (module && !module->TSKRESOURCESGET()) module->TSKRESOURCESSET(new ResourceImage);
    ResourceImage& image = module ? *module->TSKRESOURCESGET() : coreImage;
    const ResourceTable* table = TableOf(module);
    return table && image.ResImageLoad(*table);
}

void TskResImageFree(TskVornModule* module) {
    if (!module) return coreImage.ResImageFree();
    delete module->TSKRESOURCESGET();
    module->TSKRESOURCESSET(nullptr);
}

std::optional<MenuDefinition> TskResMenu(TskVornModule* module, int id) {
    const ResourceImage* image = ImageOf(module);
    return image ? image->ResMenuGet(id) : std::nullopt;
}

WindowDefinition TskResWinDef(TskVornModule* module, int id) {
    const ResourceImage* image = ImageOf(module);
    WindowDefinition window = image ? image->ResWinDefGet(id) : WindowDefinition();
    for (WIN_DEF& element : window) ConvertToPixels(element);
    return window;
}

std::string TskResString(TskVornModule* module, int id) {
    return std::string(FindRaw(module, ResourceType::String, id));
}

std::string_view TskResIcon(TskVornModule* module, int id) {
    return FindRaw(module, ResourceType::Icon, id);
}

std::string_view TskResCursor(TskVornModule* module, int id) {
    return FindRaw(module, ResourceType::Cursor, id);
}

std::string_view TskResBitmap(TskVornModule* module, int id) {
    return FindRaw(module, ResourceType::Bitmap, id);
}

std::string_view TskResPicture(TskVornModule* module, int id) {
    return FindRaw(module, ResourceType::Picture, id);
}
