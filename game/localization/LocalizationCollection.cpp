/*
 * Builds the export as an XML tree in memory, which ToXml turns into text and Save passes to the
 * atomic writer. The output is complete before any file is touched.
 */
#include "game/localization/LocalizationCollection.h"

#include <pugixml.hpp>

#include <sstream>

#include "engine/platform/AtomicFile.h"

namespace {

pugi::xml_document BuildDocument(const LocalizationCollection& collection) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("root");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    pugi::xml_node localizations = root.append_child("Localizations");
    for (const Localization& localization : collection.Localizations) {
        // Each Localization gets its own Data element, even when it holds no pairs.
        pugi::xml_node data = localizations.append_child("Localization").append_child("Data");
        for (const Pair& pair : localization.Data) {
            pugi::xml_node pairNode = data.append_child("Pair");
            // Setting the value as node text lets pugixml escape it on saving, so "Port &
            // Starboard" is written with "&amp;". Because of c_str, a value ends at its first null
            // character.
            pairNode.append_child("Key").text().set(pair.Key.c_str());
            pairNode.append_child("Phrase").text().set(pair.Phrase.c_str());
        }
    }
    return document;
}

}  // namespace

std::string LocalizationCollection::ToXml() const {
    std::ostringstream out;
    // Two spaces per level indent the output. The encoding given here has to agree with the utf-8
    // named in the declaration node.
    BuildDocument(*this).save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool LocalizationCollection::Save(const std::string& path) const {
    return engine::AtomicFile::Write(path, ToXml());
}
