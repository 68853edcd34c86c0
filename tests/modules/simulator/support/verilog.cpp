/*
 * Compiles Verilog text in a scratch folder and runs the result there, returning the printed
 * lines. Run relies on the top.vvp that the constructor left in the folder.
 */
#include "tests/modules/simulator/support/verilog.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace simulator {
namespace {

void RunIn(const ScratchFolder& folder, const std::string& command) {
    if (std::system(("cd '" + folder.Path() + "' && " + command).c_str()) != 0) {
        throw std::runtime_error("failed: " + command);
    }
}

}  // namespace

std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : std::string(separator)) + item;
    return text;
}

std::string TransportModel(const std::string& output, const std::string& expression,
                           const std::vector<std::string>& inputs, int delay) {
    // The assignment comes before the wait, so the output also gets a value from the initial
    // inputs: "always begin q <= #5 a & b; @(a or b); end".
    return "always begin " + output + " <= #" + std::to_string(delay) + " " + expression + "; @(" +
           Joined(inputs, " or ") + "); end\n";
}

VerilogProgram::VerilogProgram(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // compiler reads it.
    std::ofstream(folder_.Path() + "/top.v") << text;
    RunIn(folder_, "iverilog -o top.vvp top.v");
}

std::vector<std::string> VerilogProgram::Run(const std::string& arguments) const {
    RunIn(folder_, "vvp -n top.vvp " + arguments + " > output");
    std::ifstream output(folder_.Path() + "/output");
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    return lines;
}

}  // namespace simulator
