#pragma once
// Where the tests find the generated game folder and the build's tools: the
// folder TARVO_GAME_DIR names (the test programs' environment sets it),
// else the game folder of the build the tests belong to.
#include <string>
#include <vector>

std::string TestGameDir();
// The data sources (data/ of the repository): TARVO_DATA_SRC, else the
// sources the build was made from.
std::string TestDataSourceDir();
// A build-time tool, tools/NAME/NAME in the build beside the game folder.
std::string BuildToolPath(const std::string& name);
// The shipped scenario files ("sce_*.zdb" in the game folder's SCENARIO) in
// name order; a plain listing, so parameterised tests can be made from it
// before any test runs.
std::vector<std::string> ShippedScenarioNames();
