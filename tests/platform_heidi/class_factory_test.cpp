/*
 * Checks the standard class factory: what its creation operations return, how a fault armed by
 * name makes a chosen call return null, and how containers, definitions and caps loaders are put
 * together. A table pairs an operation's name with the class the census counts for it and a
 * function that calls it, and one parameterized suite runs over that table. The census fixture
 * beneath the tests also fails any that leave objects behind.
 */
#include <heidi/caps_loader.h>
#include <heidi/class_factory.h>
#include <heidi/host_faults.h>
#include <heidi/plotter_definition.h>

#include "census_fixture.h"

#include <functional>
#include <memory>

namespace {

using Made = std::shared_ptr<void>;

// A void pointer cannot be deleted, so the deleter casts back to the type the operation returned.
// A null object passes through as well: the holder compares equal to nullptr, and deleting null
// does nothing.
template <class T> Made own(T* object) {
    return Made(object, [](void* p) { delete static_cast<T*>(p); });
}

// The class name is spelled out because it does not follow from the operation:
// HD_Create_ResColorMem_Entry is counted as HT_Res_Color_Mem_Entry.
struct Creation {
    const char* operation;
    const char* census_class;
    std::function<Made(const HT_Plotter_Class_Factory&)> create;
};

// GoogleTest finds this by argument lookup and shows the operation's name in failure messages
// instead of the raw bytes of the row.
void PrintTo(const Creation& creation, std::ostream* out) {
    *out << creation.operation;
}

// The operation is both turned into a string and called, so the name used to arm a fault cannot
// differ from the method that runs. The arguments sit inside the lambda and are evaluated afresh
// at each call.
#define CREATION(op, cls, ...)                                                                     \
    Creation {                                                                                     \
#op, cls, [](const HT_Plotter_Class_Factory& f) { return own(f.op(__VA_ARGS__)); }         \
    }

const Creation Creations[] = {
    CREATION(HD_Create_Plotter_Capabilities, "HT_Std_Plotter_Capabilities", u"a", nullptr, u""),
    CREATION(HD_Create_Plotter_Configuration, "HT_Std_Plotter_Configuration", nullptr, u"b", u""),
    CREATION(HD_Create_Plotter_Definition, "HT_Std_Plotter_Definition",
             HT_Smart_Pointer<HT_Error_Handler>()),
    CREATION(HD_Create_Meta_Capabilities, "HT_Meta_Capabilities"),
    CREATION(HD_Create_Model, "HT_Model"),
    CREATION(HD_Create_Family, "HT_Family"),
    CREATION(HD_Create_AutoCAD_Shoebox, "HT_AutoCAD_Shoebox"),
    CREATION(HD_Create_Shoebox, "HT_Shoebox"),
    CREATION(HD_Create_Media_Capabilities, "HT_Media_Capabilities"),
    CREATION(HD_Create_Plotter_IO_Capabilities, "HT_Plotter_IO_Capabilities"),
    CREATION(HD_Create_Pen_Capabilities, "HT_Pen_Capabilities"),
    CREATION(HD_Create_Raster_Capabilities, "HT_Raster_Capabilities"),
    CREATION(HD_Create_Linetype_Capabilities, "HT_Linetype_Capabilities"),
    CREATION(HD_Create_ResColorMem_Capabilities, "HT_Res_Color_Mem_Capabilities"),
    CREATION(HD_Create_InitTerm_Capabilities, "HT_Init_Term_Capabilities"),
    CREATION(HD_Create_Custom_Capabilities, "HT_Custom_Capabilities"),
    CREATION(HD_Create_Media_Configuration, "HT_Media_Configuration"),
    CREATION(HD_Create_Plotter_IO_Configuration, "HT_Plotter_IO_Configuration"),
    CREATION(HD_Create_Pen_Configuration, "HT_Pen_Configuration"),
    CREATION(HD_Create_ResColorMem_Configuration, "HT_Res_Color_Mem_Configuration"),
    CREATION(HD_Create_InitTerm_Configuration, "HT_Init_Term_Configuration"),
    CREATION(HD_Create_Custom_Configurations, "HT_Custom_Configuration"),
    CREATION(HD_Create_String_Custom_Data, "HT_Std_String_Custom_Data", u"text"),
    CREATION(HD_Create_Long_Custom_Data, "HT_Std_Long_Custom_Data", 7),
    CREATION(HD_Create_Boolean_Custom_Data, "HT_Std_Boolean_Custom_Data", true),
    CREATION(HD_Create_Media_Size, "HT_Media_Size"),
    CREATION(HD_Create_Media_Name, "HT_Media_Name"),
    CREATION(HD_Create_ResColorMem_Entry, "HT_Res_Color_Mem_Entry"),
    CREATION(HD_Create_Resolution, "HT_Resolution"),
};

class Creation_Operation : public Census_Test, public ::testing::WithParamInterface<Creation> {
protected:
    HT_Std_Plotter_Class_Factory factory;
};

TEST_P(Creation_Operation, GivesTheCallerANewObject) {
    // The census is read first and only the difference is checked, so objects of that class which
    // already exist do not matter.
    long before = HT_Census::live(GetParam().census_class);
    Made first = GetParam().create(factory);
    // Both objects are alive at once, so different addresses prove different objects and the count
    // must have risen by two. Had the first been released, its address could have been used again.
    Made second = GetParam().create(factory);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(HT_Census::live(GetParam().census_class), before + 2);
}

TEST_P(Creation_Operation, ReturnsNullWhenToldToFail) {
    // Without a count the fault hits the next call, which uses it up, so the call after that
    // succeeds.
    Host_Faults::fail(GetParam().operation);
    EXPECT_EQ(GetParam().create(factory), nullptr);
    EXPECT_NE(GetParam().create(factory), nullptr) << "a fault fails one call only";
}

TEST_P(Creation_Operation, FailsOnlyTheNamedCall) {
    // The count picks the call that fails: with 2 the first call passes and the second returns
    // null.
    Host_Faults::fail(GetParam().operation, 2);
    EXPECT_NE(GetParam().create(factory), nullptr);
    EXPECT_EQ(GetParam().create(factory), nullptr);
}

// Operation names are valid identifiers and differ from row to row, as GoogleTest requires of
// parameter names.
INSTANTIATE_TEST_SUITE_P(Standard_Factory, Creation_Operation, ::testing::ValuesIn(Creations),
                         [](const auto& info) { return std::string(info.param.operation); });

using Class_Factory_Test = Census_Test;

TEST_F(Class_Factory_Test, ContainersComeWithEveryPart) {
    HT_Std_Plotter_Class_Factory factory;
    // The caller owns what the factory returns, hence the unique_ptr. Null is passed for all three
    // arguments to show that the parts do not depend on them.
    std::unique_ptr<HT_Plotter_Capabilities> caps(
        factory.HD_Create_Plotter_Capabilities(nullptr, nullptr, nullptr));
    EXPECT_FALSE(caps->get_media_capabilities().is_null());
    EXPECT_FALSE(caps->get_io_capabilities().is_null());
    EXPECT_FALSE(caps->get_phys_pen_capabilities().is_null());
    EXPECT_FALSE(caps->get_raster_capabilities().is_null());
    EXPECT_FALSE(caps->get_linetype_capabilities().is_null());
    EXPECT_FALSE(caps->get_res_color_mem_capabilities().is_null());
    EXPECT_FALSE(caps->get_init_term_capabilities().is_null());
    EXPECT_FALSE(caps->get_custom_capabilities().is_null());
    std::unique_ptr<HT_Plotter_Configuration> config(
        factory.HD_Create_Plotter_Configuration(nullptr, nullptr, nullptr));
    EXPECT_FALSE(config->get_media_configuration().is_null());
    EXPECT_FALSE(config->get_io_configuration().is_null());
    EXPECT_FALSE(config->get_res_color_mem_configuration().is_null());
    EXPECT_FALSE(config->get_init_term_configuration().is_null());
    EXPECT_FALSE(config->get_phys_pen_configuration().is_null());
    EXPECT_FALSE(config->get_custom_configuration().is_null());
}

TEST_F(Class_Factory_Test, DefinitionIsBuiltOnTheGivenHandler) {
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    // The factory is a temporary that is gone after this statement, so the definition has to work
    // without it.
    std::unique_ptr<HT_Plotter_Definition> definition(
        HT_Std_Plotter_Class_Factory().HD_Create_Plotter_Definition(handler));
    EXPECT_EQ(definition->get_error_handler().get(), handler.get());
    // One reference is the local handle and the other is the definition's, which shows that the
    // handler is shared and not copied.
    EXPECT_EQ(handler.use_count(), 2);
}

// Stands in for a loader from a library. It keeps the handler it was built with, so the test can
// check which one reached it, and its Load succeeds without looking at the definition.
class Recording_Loader : public HT_Caps_Loader {
public:
    explicit Recording_Loader(HT_Smart_Pointer<HT_Error_Handler> handler)
        : m_handler(std::move(handler)) {}
    bool Load(HT_Smart_Pointer<HT_Plotter_Definition>, Load_Policy) override { return true; }
    HT_Smart_Pointer<HT_Error_Handler> m_handler;
};

HT_Caps_Loader* make_recording_loader(HT_Smart_Pointer<HT_Error_Handler> handler) {
    return new Recording_Loader(std::move(handler));
}

TEST_F(Class_Factory_Test, CapsLoaderComesFromTheRegisteredLibraryOnly) {
    HT_Std_Plotter_Class_Factory factory;
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    // With no library registered there is nothing to build a loader from, and the factory answers
    // null.
    EXPECT_EQ(factory.HD_Create_Caps_Loader(handler), nullptr);

    HT_Register_Standard_Caps_Loader(make_recording_loader);
    std::unique_ptr<HT_Caps_Loader> loader(factory.HD_Create_Caps_Loader(handler));
    // The fault is armed after the real loader was made, so it falls on the second call and shows
    // that a registered library does not bypass it.
    Host_Faults::fail("HD_Create_Caps_Loader");
    EXPECT_EQ(factory.HD_Create_Caps_Loader(handler), nullptr);
    // The registration outlives the factory, so it is undone before the assertion below; a failing
    // ASSERT returns at once and would leave it in place for later tests.
    HT_Register_Standard_Caps_Loader(nullptr);

    // The cast succeeds only for an object made by make_recording_loader, which proves that the
    // registered function was used.
    auto* recording = dynamic_cast<Recording_Loader*>(loader.get());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->m_handler.get(), handler.get());
}

} // namespace
