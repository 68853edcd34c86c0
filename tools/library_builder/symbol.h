// A part's drawing and pins, recorded the way the symbol editor would save them.
//
// Coordinates are picture units: pixels at normal size, five to a grid step. They name the pixels
// that are drawn, so a shape's far edges are included.
#pragma once

#include <string>
#include <vector>

#include "modules/clients/type_records.h"

namespace library_builder {

inline constexpr int kBubbleSize = 5;

struct Shape {
    enum class Kind { Line, Polygon, Rect, Oval, RightArc, Text };

    Kind kind;
    std::vector<LPNT> points;  // the corners of a rectangle or oval; a text's anchor
    bool filled = false;
    std::string text;
    int textSize = 0;
    EUTLANCHOR anchor = EUTLANCHOR::Centre;
};

struct Pin {
    std::string name;
    PinType type;
    Orientation side;
    LPNT onBody;  // a bubble lies outside this point
    bool bubble;
    std::string number;  // on the package
};

struct Symbol {
    std::vector<Shape> shapes;
    std::vector<Pin> pins;
};

// One unit in the direction that a pin of this side points.
LPNT Outward(Orientation side);

// Gives the type its picture, frame, pins and counts.
void RecordSymbol(const Symbol& symbol, DevTypeRec& type);

}  // namespace library_builder
