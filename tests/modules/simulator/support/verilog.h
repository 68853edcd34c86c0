// Icarus Verilog, as an independent simulator to compare with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace simulator {

// A register that follows the expression with a pure transport delay, as our devices do. Verilog's
// own gates swallow pulses that are shorter than their delay.
std::string TransportModel(const std::string& output, const std::string& expression,
                           const std::vector<std::string>& inputs, int delay);

std::string Joined(const std::vector<std::string>& items, std::string_view separator);

// Throws when the text does not compile or the run fails.
class VerilogProgram {
public:
    explicit VerilogProgram(const std::string& text);
    // The lines that it prints.
    std::vector<std::string> Run(const std::string& arguments = {}) const;

private:
    ScratchFolder folder_;
};

}  // namespace simulator
