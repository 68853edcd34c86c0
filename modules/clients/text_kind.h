// The kinds of text in a drawing, each of which has a font of its own.
#pragma once

enum class TextKind {
    Attribute = 0,
    Border = 1,
    MiscText = 2,
    PinNumber = 3,
    Symbol = 4,
    Default = 6,  // The base of all the others.
};
