// The imaging library places its temporary file in the folder TMPDIR names (else TMP, else
// TEMP): the tests give it a scratch folder of their own, whatever the caller's environment
// says, and take it away with all the library left in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "scoped_environment.h"
#include "scratch_folder.h"

namespace {

class Temporary_Folder : public testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (scratch_root() / "atil_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_environment = std::make_unique<Scoped_Environment>();
        m_environment->set("TMPDIR", m_folder.string());
        m_environment->clear("TMP");
        m_environment->clear("TEMP");
    }
    void TearDown() override {
        m_environment.reset();
        std::filesystem::remove_all(m_folder);
    }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<Scoped_Environment> m_environment;
};

[[maybe_unused]] testing::Environment* const Registered =
    testing::AddGlobalTestEnvironment(new Temporary_Folder);

} // namespace
