/*
 * Keeps every rendered sketch until the process ends, by pixel ratio and text.
 */
#include "platform/qt/sketch_cache.h"

#include <QGuiApplication>
#include <QtMath>
#include <map>
#include <string>

#include "platform/qt/sketch.h"

namespace platform {

const QImage& CachedSketch(std::string_view sketch, int pixelRatio) {
    static std::map<int, std::map<std::string, QImage, std::less<>>> imagesByRatio;
    auto& images = imagesByRatio[pixelRatio];
    const auto found = images.find(sketch);
    if (found != images.end()) return found->second;
    // Map entries stay in place when others are added, so references handed out earlier remain
    // valid.
    return images.emplace(sketch, RenderSketch(sketch, pixelRatio)).first->second;
}

int ScreenPixelRatio() { return qGuiApp ? qMax(qCeil(qGuiApp->devicePixelRatio()), 1) : 1; }

}  // namespace platform
