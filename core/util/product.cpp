#include "core/util/product.h"

#include "core/settings/settings.h"
#include "core/strings/resource_string.h"
#include "resources/core/ids.h"

namespace {

std::string Addition(std::string_view key) {
    constexpr size_t kMaxLength = 64;
    return INIGETSTRING(EINIFILE::Main, "System", key, {}, kMaxLength);
}

}  // namespace

ProductId UTLPRODUCTIDGET() {
    return {.name = STRRES(nullptr, res::kProductName) + Addition("AppendName"),
            .platform = STRRES(nullptr, res::kProductPlatform),
            .version = STRRES(nullptr, res::kProductVersion),
            .years = STRRES(nullptr, res::kProductYears),
            .maker = STRRES(nullptr, res::kProductMaker),
            .trademarkSign = "\x99",
            .copyrightSign = "\xA9",
            .appendedTitle = Addition("AppendWindowTitle")};
}
