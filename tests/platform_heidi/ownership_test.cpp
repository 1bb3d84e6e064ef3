/*
 * Pins down who owns what among a plotter definition, its parts and their callers. The
 * definition's capability and configuration setters take over the pointer they get, whereas its
 * shoebox setter and the setters of the parts themselves store copies. Getters return counted
 * handles, which keep a part alive after its owner is gone. The tests prove this by changing or
 * destroying the source after the call and then reading the stored part, by comparing addresses,
 * or by counting live objects. Cloning copies the parts but shares the error handler and the class
 * factory.
 */
#include <heidi/plotter_definition.h>

#include "census_fixture.h"

#include <memory>

namespace {

// A driver's definition fills the class factory handle itself.
class Driver_Definition : public HT_Std_Plotter_Definition {
public:
    explicit Driver_Definition(HT_Smart_Pointer<HT_Error_Handler> handler)
        : HT_Std_Plotter_Definition(std::move(handler)) {
        // The standard definition leaves this handle null. With a real factory here, the clone
        // test compares two non-null pointers; two nulls would be equal without proving that
        // anything is shared.
        m_cf = HT_Smart_Pointer<HT_Plotter_Class_Factory>(new HT_Std_Plotter_Class_Factory);
    }
};

class Ownership_Test : public Census_Test {
protected:
    // The factory is a temporary that is gone on return, but the object it created lives on. The
    // caller receives a raw owning pointer and has to pass it to a definition or a smart pointer.
    static HT_Plotter_Capabilities* complete_capabilities() {
        return HT_Std_Plotter_Class_Factory().HD_Create_Plotter_Capabilities(u"", u"", u"");
    }
    static HT_Plotter_Configuration* complete_configuration() {
        return HT_Std_Plotter_Class_Factory().HD_Create_Plotter_Configuration(u"", u"", u"");
    }
    HT_Smart_Pointer<HT_Error_Handler> handler{new HT_Error_Handler};
};

TEST_F(Ownership_Test, DefinitionSettersTakeOwnership) {
    // Counts are taken relative to this base, so objects that are already alive do not disturb the
    // comparison.
    long base = HT_Census::live("HT_Meta_Capabilities");
    auto definition = std::make_unique<HT_Std_Plotter_Definition>(handler);
    auto* meta = new HT_Meta_Capabilities;
    definition->set_meta_capabilities(meta);
    EXPECT_EQ(definition->get_meta_capabilities().get(), meta);

    // The replaced part is deleted by the setter, which leaves one live object instead of two. The
    // pointer in meta is dangling from here on and must not be used.
    definition->set_meta_capabilities(new HT_Meta_Capabilities);
    EXPECT_EQ(HT_Census::live("HT_Meta_Capabilities"), base + 1) << "replaced part not deleted";

    auto* capabilities = complete_capabilities();
    auto* configuration = complete_configuration();
    definition->set_plotter_capabilities(capabilities);
    definition->set_plotter_configuration(configuration);
    EXPECT_EQ(definition->get_plotter_capabilities().get(), capabilities);
    EXPECT_EQ(definition->get_plotter_configuration().get(), configuration);
    // Destroying the definition deletes the parts it took over, which is why the raw pointers
    // above are never deleted by the test.
    definition.reset();
    EXPECT_EQ(HT_Census::live("HT_Meta_Capabilities"), base);
}

// Owners are released from the outside in, first the definition and then the capabilities. The
// media part is reached through its own handle alone by the time it is written to.
TEST_F(Ownership_Test, HandlesFromGettersOutliveTheDefinition) {
    auto definition = std::make_unique<HT_Std_Plotter_Definition>(handler);
    definition->set_plotter_capabilities(complete_capabilities());
    HT_Smart_Pointer<HT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
    HT_Smart_Pointer<HT_Media_Capabilities> media = capabilities->get_media_capabilities();
    definition.reset();
    capabilities.reset();
    media->add_source(u"P0");
    EXPECT_EQ(media->get_source_count(), 1);
}

// Two levels are copied here: the outer shoebox and the part attached to it. The path is changed
// and both sources are destroyed after the call, so the original path can only come from a nested
// copy.
TEST_F(Ownership_Test, DefinitionKeepsACopyOfTheShoebox) {
    HT_Std_Plotter_Definition definition(handler);
    auto autocad = std::make_unique<HT_AutoCAD_Shoebox>();
    autocad->set_path(u"c:\\");
    auto shoebox = std::make_unique<HT_Shoebox>();
    shoebox->attach_autocad_shoebox(autocad.get());
    definition.set_shoebox(shoebox.get());
    autocad->set_path(u"changed");
    shoebox.reset();
    autocad.reset();

    HT_Smart_Pointer<HT_Shoebox> held = definition.get_shoebox();
    ASSERT_FALSE(held.is_null());
    ASSERT_FALSE(held->get_autocad_shoebox().is_null());
    EXPECT_EQ(held->get_autocad_shoebox()->get_path(), HT_String(u"c:\\"));
}

TEST_F(Ownership_Test, CapabilitiesSettersCopyWhatTheyAreGiven) {
    HT_Std_Plotter_Capabilities capabilities;
    auto media = std::make_unique<HT_Media_Capabilities>();
    media->add_source(u"P0");
    capabilities.set_media_capabilities(media.get());
    // This source is added after the setter ran. The held part still counts 1, so the copy was
    // taken at the time of the call and does not follow its source.
    media->add_source(u"P1");
    EXPECT_NE(capabilities.get_media_capabilities().get(), media.get());
    media.reset();
    ASSERT_FALSE(capabilities.get_media_capabilities().is_null());
    EXPECT_EQ(capabilities.get_media_capabilities()->get_source_count(), 1);

    // Passing null is allowed and clears the part, so the getter then returns a null handle.
    capabilities.set_media_capabilities(nullptr);
    EXPECT_TRUE(capabilities.get_media_capabilities().is_null());
}

TEST_F(Ownership_Test, ConfigurationSettersCopyWhatTheyAreGiven) {
    HT_Std_Plotter_Configuration configuration;
    HT_Custom_Configuration custom;
    custom.add_item(u"Device_ID", HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(2)));
    configuration.set_custom_configuration(&custom);
    // An item may carry no data. It is added after the copy was taken, so the configuration keeps
    // its single item.
    custom.add_item(u"Color4Mode", HT_Smart_Pointer<HT_Custom_Data>());
    EXPECT_EQ(configuration.get_custom_configuration()->get_item_count(), 1);
    // Copying the list of items would not be enough: the items found under the same name must also
    // be separate objects.
    EXPECT_NE(configuration.get_custom_configuration()->find_item(u"Device_ID").get(),
              custom.find_item(u"Device_ID").get());
}

TEST_F(Ownership_Test, CloneOfADefinitionIsDeepAndSharesHandlerAndFactory) {
    Driver_Definition definition(handler);
    // The raw pointer stays usable after the setter because the definition keeps this very object,
    // which lets the test compare it with the clone's part.
    auto* meta = new HT_Meta_Capabilities;
    HT_Model model;
    model.set_descriptor(u"LW80R62K");
    meta->attach_model(&model);
    definition.set_meta_capabilities(meta);
    definition.set_plotter_capabilities(complete_capabilities());
    definition.set_plotter_configuration(complete_configuration());
    // A recognisable value is set before cloning, so that a later write through the copy can be
    // told apart from it.
    definition.get_plotter_configuration()->get_media_configuration()->set_copies(3);

    std::unique_ptr<HT_Plotter_Definition> copy(definition.clone());
    ASSERT_NE(copy, nullptr);
    // The handler and factory are compared for equal addresses because the clone shares them,
    // while the parts below must have different ones.
    EXPECT_EQ(copy->get_error_handler().get(), handler.get());
    EXPECT_EQ(copy->get_class_factory().get(), definition.get_class_factory().get());
    EXPECT_NE(copy->get_meta_capabilities().get(), meta);
    EXPECT_NE(copy->get_meta_capabilities()->get_model().get(), meta->get_model().get());
    EXPECT_EQ(copy->get_meta_capabilities()->get_model()->get_descriptor(), HT_String(u"LW80R62K"));

    // Writes go through the clone on both the configuration and the capabilities side. The
    // original must still read 3 copies, not 9, and no sources.
    copy->get_plotter_configuration()->get_media_configuration()->set_copies(9);
    copy->get_plotter_capabilities()->get_media_capabilities()->add_source(u"P3");
    EXPECT_EQ(definition.get_plotter_configuration()->get_media_configuration()->get_copies(), 3);
    EXPECT_EQ(definition.get_plotter_capabilities()->get_media_capabilities()->get_source_count(),
              0);
}

// The addresses are compared part by part, so a part that clone passes on as a shared handle fails
// on its own line. Two null handles would fail too, as they are equal. A part added to the
// capabilities needs its own line here.
TEST_F(Ownership_Test, CloneOfCapabilitiesCopiesEveryPart) {
    std::unique_ptr<HT_Plotter_Capabilities> original(complete_capabilities());
    std::unique_ptr<HT_Plotter_Capabilities> copy(original->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->get_media_capabilities().get(), original->get_media_capabilities().get());
    EXPECT_NE(copy->get_io_capabilities().get(), original->get_io_capabilities().get());
    EXPECT_NE(copy->get_phys_pen_capabilities().get(), original->get_phys_pen_capabilities().get());
    EXPECT_NE(copy->get_raster_capabilities().get(), original->get_raster_capabilities().get());
    EXPECT_NE(copy->get_linetype_capabilities().get(), original->get_linetype_capabilities().get());
    EXPECT_NE(copy->get_res_color_mem_capabilities().get(),
              original->get_res_color_mem_capabilities().get());
    EXPECT_NE(copy->get_init_term_capabilities().get(),
              original->get_init_term_capabilities().get());
    EXPECT_NE(copy->get_custom_capabilities().get(), original->get_custom_capabilities().get());
    EXPECT_FALSE(copy->get_custom_capabilities().is_null());
}

// Attaching a family leaves the model alone: it stays null until one is attached. The family is
// both changed and destroyed, so the text read back must belong to the stored copy.
TEST_F(Ownership_Test, MetaCapabilitiesKeepCopiesOfModelAndFamily) {
    HT_Meta_Capabilities meta;
    auto family = std::make_unique<HT_Family>();
    family->set_info(u"ORVAN");
    meta.attach_family(family.get());
    family->set_info(u"changed");
    family.reset();
    ASSERT_FALSE(meta.get_family().is_null());
    EXPECT_EQ(meta.get_family()->get_info(), HT_String(u"ORVAN"));
    EXPECT_TRUE(meta.get_model().is_null());
}

TEST_F(Ownership_Test, StandardDefinitionOffersNoDialogsHelpOrDeviceColors) {
    HT_Std_Plotter_Definition definition(handler);
    EXPECT_TRUE(definition.get_bidi_capabilities().is_null());
    EXPECT_TRUE(definition.get_bidi_configuration().is_null());
    EXPECT_TRUE(definition.get_plotter_validator().is_null());
    EXPECT_TRUE(definition.get_class_factory().is_null());
    EXPECT_FALSE(definition.Custom_Config_UI_Available());
    EXPECT_FALSE(definition.CustomConfigure(nullptr));
    EXPECT_FALSE(definition.DevmodeConfigure(nullptr));
    EXPECT_FALSE(definition.Longplot_UI_Available());
    EXPECT_FALSE(definition.LongplotUI(nullptr));
    // The strings start out filled so that the clearing is visible. A refused request still has to
    // empty both outputs, or a caller that ignores the result would use old text.
    HT_String file(u"stale.chm"), topic(u"stale");
    EXPECT_FALSE(definition.get_driver_hints_helpfile(file, topic));
    EXPECT_TRUE(file.is_empty());
    EXPECT_TRUE(topic.is_empty());
    HT_Smart_Pointer<HT_Palette> palette(new HT_Palette);
    // The palette gets a known entry first, because a refusal must leave it unchanged, unlike the
    // help strings, which are cleared.
    palette->set_entry(0, 0xFFFFFFFF);
    EXPECT_FALSE(definition.get_true_device_colors(palette));
    EXPECT_EQ(palette->get_entry(0), 0xFFFFFFFFu);
}

} // namespace
