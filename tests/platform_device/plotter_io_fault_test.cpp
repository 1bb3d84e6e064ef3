/*
 * Checks how the factory makes a plotter I/O and how that I/O behaves when a host fault is armed.
 * Host_Faults makes a chosen call of a named operation fail, and the table of steps runs the same
 * scenario for open, start and write: succeed, fail once with a reason, succeed again.
 */
#include "plotter_io_fixture.h"

#include <heidi/class_factory.h>
#include <heidi/host_faults.h>

#include <functional>
#include <memory>

namespace {

using Plotter_IO_Fault_Test = Plotter_IO_Test;

TEST_F(Plotter_IO_Fault_Test, TheFactoryMakesAnUnboundStandardIO) {
    HT_Std_Plotter_Class_Factory factory;
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    std::unique_ptr<HT_Plotter_IO> made(factory.HD_Create_Plotter_IO(handler));
    ASSERT_NE(dynamic_cast<HT_Std_Plotter_IO*>(made.get()), nullptr);
    // The new I/O holds its own reference to the handler and gives it back when it is destroyed.
    // Being unbound, it cannot open.
    EXPECT_EQ(handler.use_count(), 2);
    EXPECT_FALSE(made->is_ready());
    EXPECT_FALSE(made->open(document));
    made.reset();
    EXPECT_EQ(handler.use_count(), 1);

    // Without a number the very next call fails, and only that one: the factory returns null once
    // and then works again.
    Host_Faults::fail("HD_Create_Plotter_IO");
    EXPECT_EQ(factory.HD_Create_Plotter_IO(handler), nullptr);
    made.reset(factory.HD_Create_Plotter_IO(handler));
    EXPECT_NE(made, nullptr);
}

struct Step_Fault {
    const char* operation;
    // Runs the step once; true when it succeeded.
    std::function<bool(HT_Plotter_IO&, const HT_Document_Info&)> step;
};

// GoogleTest finds this by the type's namespace and prints the operation's name instead of the raw
// bytes of the struct.
void PrintTo(const Step_Fault& fault, std::ostream* out) {
    *out << fault.operation;
}

const unsigned char Byte = 0x1B;

// Each step also runs the operations that must come before its own. The one under test is called
// once per run, so the count of armed calls equals the count of runs.
const Step_Fault Step_Faults[] = {
    {"open", [](HT_Plotter_IO& io, const HT_Document_Info& d) { return io.open(d); }},
    {"start",
     [](HT_Plotter_IO& io, const HT_Document_Info& d) { return io.open(d) && io.start(0); }},
    {"write",
     [](HT_Plotter_IO& io, const HT_Document_Info& d) {
         return io.open(d) && io.start(0) && io.write(&Byte, 1) == 1;
     }},
};

class Step_Fault_Test : public Plotter_IO_Test, public ::testing::WithParamInterface<Step_Fault> {};

TEST_P(Step_Fault_Test, TheArmedCallFailsOnceWithAReason) {
    bind_to(u"", widen(file_path("plot.prn")));
    // The second call is armed, so the first run passes, the second fails and the third passes
    // again. The I/O is not closed in between, so a failed step must leave it able to open anew.
    Host_Faults::fail(GetParam().operation, 2);
    EXPECT_TRUE(GetParam().step(io, document));
    EXPECT_FALSE(GetParam().step(io, document));
    EXPECT_NE(narrow(io.get_last_error()).find(GetParam().operation), std::string::npos);
    EXPECT_TRUE(GetParam().step(io, document));
    EXPECT_TRUE(io.close());
}

INSTANTIATE_TEST_SUITE_P(Steps, Step_Fault_Test, ::testing::ValuesIn(Step_Faults),
                         [](const auto& info) { return std::string(info.param.operation); });

} // namespace
