#include <fstream>
#include <string>

int main(int, char** argv) {
    std::ofstream(std::string(argv[3]) + "/ids.h") << "#pragma once\n";
    std::ofstream(std::string(argv[3]) + "/table.cpp") << "\n";
}
