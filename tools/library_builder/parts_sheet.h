// A sheet that shows parts with their names, library by library, as an SVG picture.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/library_builder/part_source.h"

namespace library_builder {

class PartsSheet {
public:
    void AddLibrary(std::string_view name, std::span<const Part> parts);
    std::string Svg() const;

private:
    std::string body_;
    int height_ = 0;
};

}  // namespace library_builder
