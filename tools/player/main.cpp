// vantrel-play FILE [--out DIR] [--x11]: runs a scenario on the headless screen and prints what
// happened. FILE "-" reads the scenario from standard input. A bad command prints
// FILE:LINE: error: ... to standard error and ends the run with status 2. With --x11 the screen is
// then shown in an X11 window, live, until the window is closed; events go on printing. A display
// lost meanwhile ends the run with status 1 and the reason.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/player/player.h"
#include "tools/player/player_text.h"
#include <vantrel/component/vantrel_view.h>
#ifdef VANTREL_HAVE_X11
#include <vantrel/backends/x11_run.h>
#endif

int main(int argc, char** argv)
{
    using namespace vantrel;
    std::string file;
    std::string outDir;
    bool interactive = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--x11")
            interactive = true;
        else if (file.empty())
            file = arg;
        else {
            std::cerr << "usage: vantrel-play FILE [--out DIR] [--x11]\n";
            return 2;
        }
    }
#ifndef VANTREL_HAVE_X11
    if (interactive) {
        std::cerr << "vantrel-play: built without X11; --x11 is not available\n";
        return 2;
    }
#endif
    if (file.empty()) {
        std::cerr << "usage: vantrel-play FILE [--out DIR] [--x11]\n";
        return 2;
    }

    std::stringstream text;
    std::string scenarioDir;
    if (file == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": error: cannot open the scenario\n";
            return 2;
        }
        text << in.rdbuf();
        scenarioDir = std::filesystem::path(file).parent_path().string();
    }

    Register();
    try {
        const std::vector<player::TCommandLine> commands = player::ReadScenario(text.str());
        player::TPlayer player(std::cout, scenarioDir, outDir);
        player.Run(commands);
#ifdef VANTREL_HAVE_X11
        if (interactive) {
            std::cout.flush();
            backends::RunInteractive(*vcl::Application());
        }
#endif
    } catch (const player::EScenarioError& e) {
        std::cout.flush();
        std::cerr << player::ErrorLine(file, e) << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "vantrel-play: " << player::EscapeText(e.what()) << "\n";
        return 1;
    }
    std::cout.flush();
    return 0;
}
