/*
 * Parses the process arguments and hands the options to Run, whose result becomes the exit code;
 * bad arguments print the error and usage to stderr and give 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = bowline::ParseCommandLine(arguments);
    if (!parsed.options) {
        std::cerr << "bowline: " << parsed.error << "\n" << bowline::UsageText();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << bowline::UsageText();
        return 0;
    }
    return bowline::Run(*parsed.options);
}
