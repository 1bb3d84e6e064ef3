/*
 * Turns the text of a plot script into a list of primitives in device pixels. Physical lines are
 * joined where they end in a backslash, each joined line is cut into a name and name=value fields,
 * and the handler for that name takes the fields it knows; a field left over is an error. Units,
 * weight, colour and clip region carry over from line to line, and each primitive stores its own
 * copy of the rendition, so a later command leaves earlier primitives as they were. PNG pictures
 * are only measured while reading and are decoded when a primitive's pixels are loaded.
 */
#include "script/plot_script.h"

#include "input/quoted_input.h"
#include "input/regular_file.h"
#include "script/plot_script_png.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

namespace {

// Far beyond any page at any resolution, and well inside what the renderer's arithmetic takes.
constexpr double Max_Coordinate = 1 << 28;
// In device pixels: a weight is compared after its conversion, so the limit is the same for both
// units.
constexpr double Max_Weight = 1 << 20;
constexpr long long Max_Image_Pixels = 16LL * 1024 * 1024;
// Sixteen of the largest pictures.
constexpr long long Max_Script_Pixels = 16 * Max_Image_Pixels;
// With sides this small the product of width and height is exact in a double, which the size check
// relies on.
constexpr long long Max_Image_Side = 32767;
// Polygons are cut into triangles in quadratic time; outlines and lines are cheap.
constexpr std::size_t Max_Polygon_Points = 4096;
constexpr std::size_t Max_Points = 100000;

enum class Units { millimetres, pixels };

// Gives one part more than there are separators: an empty text gives one empty part, and "a,,b"
// gives "a", "" and "b". The parts are views into the text, so the string behind it has to outlive
// them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator end is npos, and substr cuts the too large count down to the
        // rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Takes the text only as a whole: "12mm", " 12", "+12" and an empty text give nothing, while "1e3"
// gives 1000. from_chars ignores the locale, so the decimal sign is a point everywhere; it also
// parses "inf" and "nan", which the isfinite test turns away.
std::optional<double> to_number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An empty text gives an empty vector rather than nothing, so callers check the number of bytes
// themselves.
std::optional<std::vector<BYTE>> to_bytes(std::string_view hex) {
    if (hex.size() % 2)
        return std::nullopt;
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hex_digit(hex[i]), low = hex_digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return bytes;
}

// A palette or bitonal format the script gives replaces the picture's own.
void apply_settings(const Plot_Pixels& pixels, HT_Pixel_Image& image) {
    // Used for inline pictures while the script is read and for PNG pictures after decoding, so
    // both kinds of source obey the same settings.
    if (pixels.palette)
        image.colors = *pixels.palette;
    if (pixels.bitonal_format)
        image.bitonal_format = *pixels.bitonal_format;
}

// One command line: its fields by name, each to be taken once; what is left over is unknown.
class Command {
public:
    // Fields are separated by white space, so a value cannot contain any. A # starts a comment
    // only at the beginning of a word; in color=#FF0000 it belongs to the value. A line that is
    // empty or starts with a comment ends up without fields, and Script_Reader::read skips it by
    // its name.
    Command(const std::string& script, int line, std::string_view text)
        : m_script(script), m_line(line) {
        std::istringstream words{std::string(text)};
        std::string word;
        words >> m_name;
        if (!m_name.empty() && m_name[0] == '#')
            return;
        while (words >> word) {
            if (word[0] == '#')
                break;
            const std::size_t equals = word.find('=');
            if (equals == 0 || equals == std::string::npos)
                fail_command("expected name=value, found " + quoted_input(word));
            // The first equals sign divides the word, so a value may itself contain others.
            const std::string field = word.substr(0, equals);
            if (!m_fields.emplace(field, word.substr(equals + 1)).second)
                fail(field, "given twice");
        }
    }

    const std::string& name() const { return m_name; }
    int line() const { return m_line; }

    // Removes the field from the map, which is how finish later tells known fields from unknown
    // ones. A field written as "name=" is an error rather than an absent field, so a returned
    // value has at least one character.
    std::optional<std::string> take(const std::string& field) {
        auto found = m_fields.find(field);
        if (found == m_fields.end())
            return std::nullopt;
        std::string value = std::move(found->second);
        m_fields.erase(found);
        if (value.empty())
            fail(field, "has no value");
        return value;
    }
    std::string require(const std::string& field) {
        std::optional<std::string> value = take(field);
        if (!value)
            fail(field, "missing");
        return *value;
    }
    // Has to run after the command's handler has taken its fields. The map is ordered, so of
    // several unknown fields the alphabetically first is reported, not the first on the line.
    void finish() const {
        if (!m_fields.empty())
            fail(m_fields.begin()->first, "unknown for " + quoted_input(m_name));
    }

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        fail_command("field " + quoted_input(field) + ": " + problem);
    }
    [[noreturn]] void fail_command(const std::string& problem) const {
        throw Plot_Script_Error(m_script + ": line " + std::to_string(m_line) + ": " + problem);
    }

private:
    // A reference, so the script's name has to outlive the command.
    const std::string& m_script;
    int m_line;
    std::string m_name;
    std::map<std::string, std::string> m_fields;
};

class Script_Reader {
public:
    Script_Reader(const std::string& name, double resolution, std::filesystem::path folder)
        : m_name(name), m_resolution(resolution), m_folder(std::move(folder)) {}

    // finish comes after the handler, so a line with an unknown field has already changed the
    // reader's state or added its primitive when the error is thrown; read_plot_script lets the
    // exception pass and returns no script.
    void read(int line, std::string_view text) {
        Command command(m_name, line, text);
        if (command.name().empty() || command.name()[0] == '#')
            return;
        run(command);
        command.finish();
    }

    // Moves the primitives out, so it is called once, after the last line has been read.
    Plot_Script take() { return std::move(m_script); }

private:
    void run(Command& c) {
        const std::string& name = c.name();
        if (name == "set")
            return set(c);
        if (name == "clip")
            return clip(c);
        if (name == "unclip")
            return m_rendition.set_clip_region(nullptr);
        if (name == "clear")
            return add(c, Plot_Clear{});
        if (name == "dot")
            return dot(c);
        if (name == "polyline")
            return polyline(c);
        if (name == "polygon")
            return polygon(c);
        if (name == "image")
            return image(c);
        if (name == "shared")
            return shared(c);
        c.fail_command("unknown command " + quoted_input(name));
    }

    // The colour of a single command goes into the primitive's copy of the rendition; the reader's
    // own colour, set by "set", stays in force for the lines that follow.
    void add(Command& c, Plot_Shape shape, std::optional<DWORD> color = std::nullopt) {
        Plot_Primitive primitive{c.line(), m_rendition, std::move(shape)};
        if (color)
            primitive.rendition.set_color(*color);
        m_script.primitives.push_back(std::move(primitive));
    }

    // Units are handled before the weight, so "set weight=3 units=px" means 3 pixels whatever the
    // order on the line. The weight is kept in pixels, so a later change of units does not rescale
    // it.
    void set(Command& c) {
        if (auto units = c.take("units")) {
            if (*units != "mm" && *units != "px")
                c.fail("units", "expected mm or px, found " + quoted_input(*units));
            m_units = *units == "mm" ? Units::millimetres : Units::pixels;
        }
        if (auto color = c.take("color"))
            m_rendition.set_color(to_color(c, "color", *color));
        if (auto weight = c.take("weight"))
            m_weight = to_weight(c, *weight);
    }

    // Contours are separated by | and their points by ;. Each contour needs a point of its own, so
    // a | at the end is an error, and the upper limit on points holds for each contour separately.
    // The corners are rounded to whole pixels before they become floats.
    void clip(Command& c) {
        std::vector<std::vector<HT_DC_Point>> contours;
        // Kept in a variable because the contours are views into it.
        const std::string points = c.require("points");
        for (std::string_view contour : split(points, '|')) {
            contours.emplace_back();
            for (const HT_DCI_Point& p : to_points(c, "points", contour, 1, Max_Points))
                contours.back().push_back(
                    HT_DC_Point{static_cast<float>(p.x), static_cast<float>(p.y), 0.0f});
        }
        m_rendition.set_clip_region(std::make_shared<HT_Contour_Set_Data>(contours));
    }

    void dot(Command& c) {
        const HT_DCI_Point at = to_point(c, "at", c.require("at"));
        add(c, Plot_Dot{at}, color_field(c));
    }

    void polyline(Command& c) {
        // One point is enough here. The weight from "set" stands unless the command has its own.
        Plot_Polyline line{to_points(c, "points", c.require("points"), 1, Max_Points), m_weight};
        if (auto weight = c.take("weight"))
            line.weight_pixels = to_weight(c, *weight);
        add(c, std::move(line), color_field(c));
    }

    void polygon(Command& c) {
        Plot_Polygon shape{to_points(c, "points", c.require("points"), 3, Max_Polygon_Points)};
        add(c, std::move(shape), color_field(c));
    }

    void image(Command& c) {
        const HT_DCI_Point at = to_point(c, "at", c.require("at"));
        Plot_Image shape{pixels(c, kind_field(c)), HT_Int_Point{at.x, at.y}};
        add(c, std::move(shape));
    }

    void shared(Command& c) {
        const std::string at_text = c.require("at");
        Plot_Shared_Image shape;
        // In pixel units the position is rounded to a whole pixel; in millimetres the fraction is
        // kept. At 300 dots per inch, at=10,10 in millimetres becomes 118.11 pixels both ways,
        // with integer_point false so that the drawing code picks the floating-point call.
        if (m_units == Units::pixels) {
            const HT_DCI_Point at = to_point(c, "at", at_text);
            shape.top_left = HT_DC_Point{static_cast<float>(at.x), static_cast<float>(at.y), 0};
        } else {
            const auto [x, y] = to_pair(c, "at", at_text);
            shape.top_left = HT_DC_Point{static_cast<float>(x), static_cast<float>(y), 0};
            shape.integer_point = false;
        }
        if (auto transparent = c.take("transparent")) {
            if (*transparent != "yes" && *transparent != "no")
                c.fail("transparent", "expected yes or no, found " + quoted_input(*transparent));
            shape.transparent = *transparent == "yes";
        }
        shape.pixels = pixels(c, kind_field(c));
        add(c, std::move(shape));
    }

    HT_Pixel_Image::Kind kind_field(Command& c) {
        const std::string kind = c.take("kind").value_or("rgb32");
        if (kind == "rgb32")
            return HT_Pixel_Image::Kind::rgb32;
        if (kind == "index8")
            return HT_Pixel_Image::Kind::index8;
        if (kind == "bitonal")
            return HT_Pixel_Image::Kind::bitonal;
        c.fail("kind", "expected rgb32, index8 or bitonal, found " + quoted_input(kind));
    }

    // Pixels come either from a PNG file or from data with size, not from both. The picture is
    // counted against the script's total in either case, then the optional palette and format are
    // read.
    Plot_Pixels pixels(Command& c, HT_Pixel_Image::Kind kind) {
        Plot_Pixels pixels;
        pixels.kind = kind;
        std::optional<std::string> file = c.take("file");
        std::int64_t count = 0;
        if (file) {
            if (c.take("data") || c.take("size"))
                c.fail("file", "given with data or size");
            // A relative name is looked up from the script's folder; an absolute one replaces the
            // folder in this operation.
            pixels.file = m_folder / *file;
            count = png_file_pixels(c, *file, pixels.file);
        } else {
            HT_Pixel_Image image = inline_pixels(c, kind);
            count = std::int64_t{image.width} * image.height;
            pixels.given = std::make_shared<HT_Pixel_Image>(std::move(image));
        }
        count_pixels(c, file ? "file" : "size", count);
        if (kind == HT_Pixel_Image::Kind::index8)
            if (auto palette = c.take("palette"))
                pixels.palette = to_palette(c, *palette);
        // The palette is taken for index8 alone, so with other kinds it is left over and finish
        // reports it as unknown. The format is taken for every kind, which allows the more exact
        // message.
        if (auto format = c.take("format")) {
            if (kind != HT_Pixel_Image::Kind::bitonal)
                c.fail("format", "only for bitonal images");
            const std::optional<double> value = to_number(*format);
            if (!value || *value < 0 || *value > 255 || *value != std::floor(*value))
                c.fail("format",
                       "expected a whole number 0 to 255, found " + quoted_input(*format));
            pixels.bitonal_format = static_cast<int>(*value);
        }
        // The shared image is const, so the settings go into a copy that replaces it. A PNG
        // picture has no pixels yet and gets its settings in load().
        if (pixels.given && (pixels.palette || pixels.bitonal_format)) {
            HT_Pixel_Image image = *pixels.given;
            apply_settings(pixels, image);
            pixels.given = std::make_shared<HT_Pixel_Image>(std::move(image));
        }
        return pixels;
    }

    // The pixels of the PNG file from its header; the file is decoded when it is drawn.
    std::int64_t png_file_pixels(Command& c, const std::string& name,
                                 const std::filesystem::path& path) {
        try {
            require_regular_file(path, "the picture");
            const std::int64_t count = png_image_pixels(path);
            if (count > Max_Image_Pixels)
                c.fail("file", "the PNG file " + quoted_input(name) + " holds " +
                                   std::to_string(count) + " pixels, more than the " +
                                   std::to_string(Max_Image_Pixels) + " of a picture");
            return count;
        } catch (const std::runtime_error& failure) {
            c.fail("file", "cannot read PNG file " + quoted_input(name) + ": " + failure.what());
        }
    }

    // Every picture is drawn in its turn, so what the script's pictures come to in all bounds
    // the plot's work, however small the script.
    void count_pixels(Command& c, const std::string& field, std::int64_t count) {
        // The same file named twice counts twice. Sixteen pictures of 4096 by 4096 reach the limit
        // exactly and pass; one more pixel fails.
        m_pixels += count;
        if (m_pixels > Max_Script_Pixels)
            c.fail(field, "the pictures of the script come to more than " +
                              std::to_string(Max_Script_Pixels) + " pixels in all (" +
                              std::to_string(m_pixels) + " with this one)");
    }

    // Reads the size first, because the number of bytes expected in data follows from it. For
    // rgb32 each group of four is reversed in place: FF112233 becomes the bytes 33 22 11 FF, the
    // blue, green, red, alpha order that the PNG reader delivers too.
    HT_Pixel_Image inline_pixels(Command& c, HT_Pixel_Image::Kind kind) {
        HT_Pixel_Image image;
        image.kind = kind;
        const std::string size = c.require("size");
        const std::vector<std::string_view> sides = split(size, 'x');
        const std::optional<double> width = sides.size() == 2 ? to_number(sides[0]) : std::nullopt;
        const std::optional<double> height = sides.size() == 2 ? to_number(sides[1]) : std::nullopt;
        // Checked as doubles, before the conversion to LONG, so fractions and large values do not
        // get that far. 32767x512 comes to 16776704 pixels and passes; 32767x513 is over the limit
        // of 16777216.
        if (!width || !height || *width < 1 || *height < 1 || *width > Max_Image_Side ||
            *height > Max_Image_Side || *width != std::floor(*width) ||
            *height != std::floor(*height) || *width * *height > Max_Image_Pixels)
            c.fail("size", "expected WIDTHxHEIGHT in pixels, 1 to 32767 each and at most " +
                               std::to_string(Max_Image_Pixels) + " pixels, found " +
                               quoted_input(size));
        image.width = static_cast<LONG>(*width);
        image.height = static_cast<LONG>(*height);
        std::optional<std::vector<BYTE>> bytes = to_bytes(c.require("data"));
        if (!bytes)
            c.fail("data", "expected hexadecimal digits in pairs");
        // The length has to match exactly, including whatever row_bytes counts for a row beyond
        // its pixels.
        if (static_cast<std::int64_t>(bytes->size()) != image.row_bytes() * image.height)
            c.fail("data", "expected " + std::to_string(image.row_bytes() * image.height) +
                               " bytes for " + quoted_input(size) + ", found " +
                               std::to_string(bytes->size()));
        // Inline true colours are written 0xAARRGGBB, most significant byte first.
        if (kind == HT_Pixel_Image::Kind::rgb32)
            for (std::size_t at = 0; at < bytes->size(); at += 4)
                std::swap((*bytes)[at], (*bytes)[at + 3]),
                    std::swap((*bytes)[at + 1], (*bytes)[at + 2]);
        image.pixels = std::move(*bytes);
        return image;
    }

    // Entry n is the colour of index n. An empty entry, as after a comma at the end, fails in
    // to_color.
    std::vector<DWORD> to_palette(Command& c, const std::string& text) {
        std::vector<DWORD> colors;
        for (std::string_view color : split(text, ','))
            colors.push_back(to_color(c, "palette", color));
        if (colors.size() > 256)
            c.fail("palette", "more than 256 colours");
        return colors;
    }

    std::optional<DWORD> color_field(Command& c) {
        if (auto color = c.take("color"))
            return to_color(c, "color", *color);
        return std::nullopt;
    }

    DWORD to_color(Command& c, const std::string& field, std::string_view text) {
        const std::optional<std::vector<BYTE>> bytes =
            text.size() > 1 && text[0] == '#' ? to_bytes(text.substr(1)) : std::nullopt;
        if (!bytes || (bytes->size() != 3 && bytes->size() != 4))
            c.fail(field, "expected #RRGGBB or #AARRGGBB, found " + quoted_input(text));
        // Six digits start from an opaque alpha that the shifts carry to the top: #102030 goes
        // through FF10 and FF1020 to FF102030. Eight digits start from 0 and bring their own
        // alpha.
        DWORD color = bytes->size() == 3 ? 0xFF : 0;
        for (BYTE byte : *bytes)
            color = color << 8 | byte;
        return color;
    }

    // An inch has 25.4 millimetres, so 50.8 millimetres at 300 dots per inch are 600 pixels. The
    // units in force at the moment of the call decide.
    double to_pixels(double value) const {
        return m_units == Units::millimetres ? value * m_resolution / 25.4 : value;
    }

    // Zero is accepted. A value so large that the conversion overflows to infinity is refused by
    // the same comparison as other large weights.
    double to_weight(Command& c, const std::string& text) {
        const std::optional<double> value = to_number(text);
        if (!value || *value < 0 || to_pixels(*value) > Max_Weight)
            c.fail("weight", "expected a weight of 0 or more, found " + quoted_input(text));
        return to_pixels(*value);
    }

    std::pair<double, double> to_pair(Command& c, const std::string& field, std::string_view text) {
        const std::vector<std::string_view> parts = split(text, ',');
        const std::optional<double> x = parts.size() == 2 ? to_number(parts[0]) : std::nullopt;
        const std::optional<double> y = parts.size() == 2 ? to_number(parts[1]) : std::nullopt;
        if (!x || !y)
            c.fail(field, "expected X,Y, found " + quoted_input(text));
        // The result is not rounded, which the shared image in millimetres needs. The limit is
        // applied in pixels, so how many millimetres it allows depends on the resolution.
        const double px = to_pixels(*x), py = to_pixels(*y);
        if (std::fabs(px) > Max_Coordinate || std::fabs(py) > Max_Coordinate)
            c.fail(field, "the point " + quoted_input(text) + " lies too far out");
        return {px, py};
    }

    // Rounds to the nearest pixel, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    // to_pair has bounded the values to 2^28, so they fit a LONG.
    HT_DCI_Point to_point(Command& c, const std::string& field, std::string_view text) {
        const auto [x, y] = to_pair(c, field, text);
        return HT_DCI_Point{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)),
                            0};
    }

    // Empty parts are skipped, so "0,0;10,0;" holds two points and a semicolon at the end does no
    // harm. The limits apply to the points that remain.
    std::vector<HT_DCI_Point> to_points(Command& c, const std::string& field, std::string_view text,
                                        std::size_t at_least, std::size_t at_most) {
        std::vector<HT_DCI_Point> points;
        for (std::string_view point : split(text, ';'))
            if (!point.empty())
                points.push_back(to_point(c, field, point));
        if (points.size() < at_least)
            c.fail(field, "expected at least " + std::to_string(at_least) + " point" +
                              (at_least == 1 ? "" : "s") + ", found " +
                              std::to_string(points.size()));
        if (points.size() > at_most)
            c.fail(field, "more than " + std::to_string(at_most) + " points");
        return points;
    }

    const std::string& m_name;
    double m_resolution;
    std::filesystem::path m_folder;
    Units m_units = Units::millimetres;
    // Pixels of the pictures read so far, inline and from files together.
    std::int64_t m_pixels = 0;
    // In device pixels, whatever the units were when it was set.
    double m_weight = 0;
    HT_Rendition m_rendition;
    Plot_Script m_script;
};

} // namespace

// Inline pixels are shared, not copied, and already carry their settings. A file is decoded anew
// on each call, and nothing here keeps the result.
std::shared_ptr<const HT_Pixel_Image> Plot_Pixels::load() const {
    if (given)
        return given;
    try {
        // The limit is passed again because the file may have changed since its header was
        // measured.
        HT_Pixel_Image image = read_png_image(file, kind, Max_Image_Pixels);
        apply_settings(*this, image);
        return std::make_shared<HT_Pixel_Image>(std::move(image));
    } catch (const std::runtime_error& failure) {
        throw std::runtime_error(file.string() + ": cannot read the PNG file: " + failure.what());
    }
}

Plot_Script read_plot_script(std::string_view text, const std::string& name, double resolution_dpi,
                             const std::filesystem::path& folder) {
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(resolution_dpi > 0 && resolution_dpi <= 100000))
        throw Plot_Script_Error(name + ": a resolution of " + std::to_string(resolution_dpi) +
                                " dots per inch cannot place millimetres");
    Script_Reader reader(name, resolution_dpi, folder);
    std::string joined;
    int first_line = 0, line = 0;
    for (std::string_view rest : split(text, '\n')) {
        ++line;
        // Removed before the test for a backslash, so that continuation also works in files with
        // CR LF line ends.
        if (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        // Errors and primitives carry the number of the line where the joined text starts. A line
        // holding nothing but a backslash adds no text, so the count then starts with the line
        // after it.
        if (joined.empty())
            first_line = line;
        const bool continues = !rest.empty() && rest.back() == '\\';
        // Lines are joined without a space: a point list can go on directly, but a new field needs
        // a space before it. A comment ending in a backslash takes in the next line as well.
        joined.append(rest.substr(0, rest.size() - (continues ? 1 : 0)));
        if (continues)
            continue;
        reader.read(first_line, joined);
        joined.clear();
    }
    // Text is left here when the last line ends in a backslash; it is read as if it were complete.
    if (!joined.empty())
        reader.read(first_line, joined);
    return reader.take();
}

// The path serves as the label in error messages, and its parent folder is where picture names are
// looked up.
Plot_Script read_plot_script_file(const std::filesystem::path& path, double resolution_dpi) {
    const std::string text = read_regular_file(path, "the plot script");
    return read_plot_script(text, path.string(), resolution_dpi, path.parent_path());
}
