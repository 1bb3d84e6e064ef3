// A job against the version-14 render module, with the output of every test kept apart.
#pragma once

#include "session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class Maker_Test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.complete());
        Streams.clear();
        Callback_Answer = 1;
    }

    Render_Module module{App14_Drv};
    Job_Records records{App14_Drv, 1};
    Session session{module, records};
};

// The stream's lines that begin with the prefix, without it.
inline std::vector<std::string> lines_after(const std::string& stream, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(stream);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}
