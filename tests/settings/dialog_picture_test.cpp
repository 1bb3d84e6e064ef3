// The picture of the French custom properties dialog after the user switched conversion on,
// enabled the first rule and picked a print colour.
#include "custom_dialog_fixture.h"
#include "dialog_picture_check.h"

namespace {

class Dialog_Picture : public Custom_Dialog_Test {};

TEST_F(Dialog_Picture, ShowsTheTickThePickedSwatchAndTheGreyedLists) {
    configure({});
    const std::string path = (folder / "dialog.png").string();
    run(dialog_picture_script(path));
    expect_dialog_picture(path, 338, 241);
}

} // namespace
