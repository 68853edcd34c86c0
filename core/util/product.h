// The product's identity, for titles and the about box.
#pragma once

#include <string>

struct ProductId {
    std::string name;  // With [System] AppendName.
    std::string platform;
    std::string version;
    std::string years;
    std::string maker;
    std::string trademarkSign;
    std::string copyrightSign;
    std::string appendedTitle;  // [System] AppendWindowTitle.
};

ProductId UTLPRODUCTIDGET();
