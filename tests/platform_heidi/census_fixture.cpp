/*
 * Compares the census of live host objects before and after a test, disarming faults.
 */
#include "census_fixture.h"

#include <heidi/host_faults.h>

void Census_Test::SetUp() {
    Host_Faults::clear();
    m_baseline = HT_Census::snapshot();
}

void Census_Test::TearDown() {
    Host_Faults::clear();
    EXPECT_EQ(HT_Census::snapshot(), m_baseline) << "host objects left alive or deleted twice";
}
