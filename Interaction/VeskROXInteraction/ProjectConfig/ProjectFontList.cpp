/*
 * Converts between a list of font records and a small XML document: a ProjectFonts root, one
 * Project element that carries the project id, and one child for each font. A single table pairs
 * attribute names with record fields, so reading and writing stay in step. The project id is
 * stored once, on Project, and copied into each record on load, which is why saving insists that
 * the records share it. Loading answers trouble with an empty list, and saving builds the whole
 * text in memory before it touches the disk.
 */
#include "ProjectConfig/ProjectFontList.h"

#include "VeskGuard.h"

#include <tund/FileSystem.h>
#include <tund/StringUtil.h>

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <string_view>

namespace vesk {
namespace {

using tund::StringUtil::ToString;
using tund::StringUtil::ToWString;

struct TextAttribute
{
    const char* name;
    // A pointer to member lets one loop read or fill whichever field belongs to the attribute.
    std::wstring ProjectFont::*field;
};

// A text field added here is both read and written. The file address is not in the table, so a
// loaded record has none.
constexpr TextAttribute TextAttributes[] = {
    {"Id", &ProjectFont::id},
    {"Name", &ProjectFont::name},
    {"FileType", &ProjectFont::fileType},
    {"From", &ProjectFont::from},
    {"CreateTime", &ProjectFont::createTime},
    {"Uploader", &ProjectFont::uploader},
};
// Kept out of the table because its field is a number, while the table's pointers reach only wide
// strings.
constexpr char SizeAttribute[] = "ResourceBytes";

ProjectFont ReadFont(const pugi::xml_node& node, const std::wstring& projectId)
{
    ProjectFont font;
    font.projectId = projectId;
    // The order of the attributes does not matter, and one that is absent leaves its field as it
    // was. An unknown one costs a warning, not the record.
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        const auto* text = std::find_if(std::begin(TextAttributes), std::end(TextAttributes),
                                        [&](const TextAttribute& known) { return name == known.name; });
        if (text != std::end(TextAttributes))
            font.*text->field = ToWString(attribute.value());
        else if (name == SizeAttribute)
            font.resourceBytes = attribute.as_llong();
        else
            VESK_WARN("Unkown fontNodeAttr");
    }
    return font;
}

void WriteFont(const ProjectFont& font, pugi::xml_node node)
{
    for (const TextAttribute& attribute : TextAttributes)
        node.append_attribute(attribute.name) = ToString(font.*attribute.field).c_str();
    node.append_attribute(SizeAttribute) = static_cast<long long>(font.resourceBytes);
}

} // namespace

std::vector<ProjectFont> LoadProjectFontsXml(const std::wstring& path)
{
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_file(path.c_str());
    // A file that is not there yet is an ordinary case and gets no message, unlike one that fails
    // to parse.
    if (parsed.status == pugi::status_file_not_found)
        return {};
    VESK_CHECK(parsed, path + L"加载失败", return {});

    const pugi::xml_node project = xml.child("ProjectFonts").child("Project");
    // Saving an empty list writes a root without a Project, so this too is a valid file.
    if (!project)
        return {};

    std::wstring projectId;
    for (const pugi::xml_attribute& attribute : project.attributes()) {
        // Stricter than for fonts: one attribute other than Id rejects the file. Without any
        // attribute the id stays empty, and the check after the loop rejects it.
        VESK_CHECK(std::string_view(attribute.name()) == "Id", path + L"解析失败", return {});
        projectId = ToWString(attribute.value());
    }
    VESK_CHECK(!projectId.empty(), path + L"解析失败", return {});

    std::vector<ProjectFont> fonts;
    for (const pugi::xml_node& node : project.children())
        fonts.push_back(ReadFont(node, projectId));
    return fonts;
}

bool SaveProjectFontsXml(const std::vector<ProjectFont>& fonts, const std::wstring& path)
{
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("ProjectFonts");
    if (!fonts.empty()) {
        // The first record sets the id that the others are compared with.
        const std::wstring& projectId = fonts.front().projectId;
        VESK_CHECK(!projectId.empty(), "projectId is empty", return false);

        pugi::xml_node project = root.append_child("Project");
        project.append_attribute("Id") = ToString(projectId).c_str();
        for (const ProjectFont& font : fonts) {
            VESK_CHECK(font.projectId == projectId, "projectId error", return false);
            WriteFont(font, project.append_child("Font"));
        }
    }

    std::ostringstream text;
    xml.save(text, "\t");
    // The folder has to exist before the file can be written into it.
    tund::FileUtility::CreateDirectories(tund::FilePath::GetDirectoryName(path));
    VESK_CHECK(tund::FileUtility::Save(path, QByteArray::fromStdString(text.str())), path + L"保存失败", return false);
    return true;
}

} // namespace vesk
