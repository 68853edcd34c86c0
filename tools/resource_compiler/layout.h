// Places nested rows, columns and tables of controls.
#pragma once

#include <vector>

namespace resources {

struct Size {
    int width = 0, height = 0;
};

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

struct Box {
    enum class Kind { Item, Row, Column, Table, ButtonRow };
    struct Padding {
        int sides = 0, top = 0, bottom = 0;
    };

    Kind kind = Kind::Item;
    Size least;  // an item's size; a container's lower bound
    Padding padding;
    int gap = 0;
    int columns = 2;           // of a table
    bool growsAcross = false;  // takes spare room in a row
    bool growsDown = false;    // takes spare room in a column
    bool fillsWidth = true;    // else it stays at the left of its cell
    bool fillsHeight = false;  // else it is centred in its cell, or at the top of a tall one
    std::vector<Box> children;
    std::vector<Box> overlays;  // share this box's cell
    Place* result = nullptr;    // told where the box ends up
};

Size Measure(const Box& box);
void Arrange(const Box& box, const Place& cell);

}  // namespace resources
